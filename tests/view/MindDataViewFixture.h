// A view fixture whose process has the built-in mind-map libraries the build
// draws, written into a folder of the test's and loaded, so that Add Branch
// and the other map commands find their masters; let go at the end.
#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/shapes/Group.h"
#include "engine/shapes/Shape.h"
#include "maps/BuiltInLibraries.h"
#include "resources/KestravIds.h"
#include "resources/ViewIds.h"
#include "tests/support/TestEnv.h"
#include "tests/view/ViewFixture.h"
#include "tools/minddata/masters/MindMasters.h"

namespace viewtest {

class MindDataViewFixture : public ViewFixture {
protected:
    // pszFolder names the test's folder (MindData below it).
    explicit MindDataViewFixture(const char* pszFolder)
        : m_pszFolder(pszFolder)
    {
    }
    void SetUp() override
    {
        ViewFixture::SetUp();
        m_folder = testenv::MakeTempDir(m_pszFolder);
        std::filesystem::create_directories(m_folder + "/MindData");
        ASSERT_TRUE(minddata::WriteMindData(m_folder + "/MindData"));
        m_bLibraries = LoadBuiltInLibraries(m_folder.c_str()) != FALSE;
        ASSERT_TRUE(m_bLibraries);
    }
    void TearDown() override
    {
        if (m_bLibraries)
            DeleteBuiltInLibraries();
        ViewFixture::TearDown();
    }

    // The command through the view; a text edit it opened (a new branch's)
    // is ended, keeping what it holds.
    void Command(UINT nID)
    {
        View()->SendMessage(WM_COMMAND, nID);
        Pump();
        if (View()->IsEditingText()) {
            View()->EndTextEdit(TRUE);
            Pump();
        }
    }
    // A central theme made by Add Branch on the empty page, two branches
    // added to it, and two boxes of the texts at the points joined by
    // Connect; nothing left selected.
    void BuildThemeAndLinkedBoxes(const CDPoint& from, const CDPoint& to, const char* pszFrom,
                                  const char* pszTo)
    {
        Command(ID_ADD_BRANCH);
        CGroup* pRoot = Page(0)->GetRootGroup();
        ASSERT_EQ(pRoot->GetMemberCount(), 1);
        CPaint* pTheme = pRoot->GetMember(0);
        for (int i = 0; i < 2; ++i) {
            View()->DeselectAll(-1);
            View()->SelectShape(pTheme, FALSE);
            Command(ID_ADD_BRANCH);
        }
        View()->DeselectAll(-1);
        CShape* pFrom = AddBox(from.x, from.y, 200.0, 100.0, pszFrom);
        CShape* pTo = AddBox(to.x, to.y, 200.0, 100.0, pszTo);
        pRoot->UpdateBounds();
        View()->SelectShape(pFrom, FALSE);
        View()->SelectShape(pTo, TRUE);
        Command(ID_CONNECT_FIGURES);
        View()->DeselectAll(-1);
        Pump();
    }

    const char* m_pszFolder;
    bool m_bLibraries = false;
    std::string m_folder;
};

}  // namespace viewtest
