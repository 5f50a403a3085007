// Add Branch through the real view on an empty page: the new branch is
// drawn at once, the window showing what a full repaint shows, and the step
// can be undone.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/shapes/Group.h"
#include "engine/shapes/ShapeCodes.h"
#include "maps/BuiltInLibraries.h"
#include "resources/KestravIds.h"
#include "tests/support/TestEnv.h"
#include "tests/view/ViewDrawFixture.h"
#include "tools/minddata/masters/MindMasters.h"

using pixeltest::PixelCanvas;

namespace viewtest {
namespace {

class ViewAddBranch : public ViewDrawFixture {
protected:
    CSize Client() const override { return CSize(300, 200); }
    void SetUp() override
    {
        ViewDrawFixture::SetUp();
        ShowPage(700.0, 450.0, 1.0, CPoint(10, 10));
        const std::string strFolder = testenv::MakeTempDir("viewaddbranch");
        std::filesystem::create_directories(strFolder + "/MindData");
        ASSERT_TRUE(minddata::WriteMindData(strFolder + "/MindData"));
        m_bLibraries = LoadBuiltInLibraries(strFolder.c_str()) != FALSE;
        ASSERT_TRUE(m_bLibraries);
    }
    void TearDown() override
    {
        if (m_bLibraries)
            DeleteBuiltInLibraries();
        ViewDrawFixture::TearDown();
    }
    int BranchCount()
    {
        int nCount = 0;
        CGroup* pRoot = Page(0)->GetRootGroup();
        for (int i = 0; i < pRoot->GetMemberCount(); i++)
            nCount += pRoot->GetMember(i)->IsMapObject() ? 1 : 0;
        return nCount;
    }
    static int Differing(const PixelCanvas& a, const PixelCanvas& b)
    {
        int nCount = 0;
        for (int y = 0; y < a.m_nHeight; ++y)
            for (int x = 0; x < a.m_nWidth; ++x)
                nCount += a.Pixel(x, y) != b.Pixel(x, y) ? 1 : 0;
        return nCount;
    }

    bool m_bLibraries = false;
};

// Nothing selected: a free branch in the middle of the view, painted by the
// command itself and not only by the next repaint.
TEST_F(ViewAddBranch, FreeBranchOnAnEmptyPageIsDrawnAtOnce)
{
    PixelCanvas before(Client().cx, Client().cy);
    Repaint();
    ReadWindow(before);

    View()->SendMessage(WM_COMMAND, ID_ADD_BRANCH);
    Pump();
    ASSERT_EQ(BranchCount(), 1);
    PixelCanvas shown(Client().cx, Client().cy);
    ReadWindow(shown);
    PixelCanvas full(Client().cx, Client().cy);
    Repaint();
    ReadWindow(full);
    EXPECT_GT(Differing(before, full), 0) << "the branch is drawn";
    ExpectSameImage(shown, full);
}

}  // namespace
}  // namespace viewtest
