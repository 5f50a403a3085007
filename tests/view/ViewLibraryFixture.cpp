// The view fixture with the built-in libraries loaded (ViewLibraryFixture.h).
#include "tests/view/ViewLibraryFixture.h"

#include <filesystem>
#include <string>

#include "maps/BuiltInLibraries.h"
#include "platform/user/Messages.h"
#include "tests/support/TestEnv.h"
#include "tools/minddata/masters/MindMasters.h"

namespace viewtest {

// An ASSERT that fails returns from this function at once, so m_bLibraries stays false unless the
// load has succeeded.
void ViewLibraryFixture::SetUp()
{
    ViewFixture::SetUp();
    ASSERT_NE(NewDoc(), nullptr);
    ASSERT_TRUE(SetClientSize(800, 600));
    View()->AttachPage(0);
    Pump();
    const std::string strFolder = testenv::MakeTempDir("viewlibraries");
    std::filesystem::create_directories(strFolder + "/MindData");
    // The data must be on disk before the load, which is given the parent folder and not MindData
    // itself.
    ASSERT_TRUE(minddata::WriteMindData(strFolder + "/MindData"));
    m_bLibraries = LoadBuiltInLibraries(strFolder.c_str()) != FALSE;
    ASSERT_TRUE(m_bLibraries);
}

void ViewLibraryFixture::TearDown()
{
    // A set-up that stopped early has nothing to delete here. Loaded libraries go before the base
    // fixture is torn down.
    if (m_bLibraries)
        DeleteBuiltInLibraries();
    m_bLibraries = false;
    ViewFixture::TearDown();
}

void ViewLibraryFixture::Command(UINT nID)
{
    View()->SendMessage(WM_COMMAND, nID);
    Pump();
}

}  // namespace viewtest
