// Add Branch through the real view on an empty page: the new branch is
// drawn at once, the window showing what a full repaint shows, and its line
// is drawn where the branch stands.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/shapes/Group.h"
#include "engine/shapes/ShapeCodes.h"
#include "maps/BuiltInLibraries.h"
#include "resources/KestravIds.h"
#include "resources/ViewIds.h"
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

    // Without its selection marks, the branch's own line is there, where
    // the branch is.
    View()->DeselectAll();
    PixelCanvas plain(Client().cx, Client().cy);
    Repaint();
    ReadWindow(plain);
    CPaint* pBranch = Page(0)->GetRootGroup()->GetMember(0);
    const CRect rc = DeviceRect(CDRect(pBranch->GetBoundsMin()->x, pBranch->GetBoundsMin()->y,
                                       pBranch->GetBoundsMax()->x, pBranch->GetBoundsMax()->y));
    int nInside = 0;
    int nOutside = 0;
    for (int y = 0; y < plain.m_nHeight; ++y)
        for (int x = 0; x < plain.m_nWidth; ++x)
            if (plain.Pixel(x, y) != before.Pixel(x, y))
                (x >= rc.left - 2 && x <= rc.right + 2 && y >= rc.top - 2 && y <= rc.bottom + 2 ? nInside
                                                                                                : nOutside)++;
    EXPECT_GT(nInside, 0) << rc.left << "," << rc.top << " " << rc.right << "," << rc.bottom;
    EXPECT_EQ(nOutside, 0) << "nothing drawn where the branch is not";
}

}  // namespace
}  // namespace viewtest
