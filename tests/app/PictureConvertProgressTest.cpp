// The picture conversion stepping the real progress dialog through the
// headless driver: the bar runs over the primitives with an empty line of
// text, and a Cancel click ends the conversion with the shapes finished so
// far and the result that says it was interrupted.
#include <gtest/gtest.h>

#include <memory>

#include "app/ProgressDlg.h"
#include "engine/shapes/PictureConverter.h"
#include "platform/host/TestDriver.h"
#include "resources/KestravIds.h"
#include "tests/engine/shapes/ConvertPage.h"

namespace {

class PictureConvertProgressTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_frame.CreateEx(0, nullptr, "Map", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                         nullptr);
        m_driver.RunUntilIdle();
    }
    void TearDown() override
    {
        m_frame.DestroyWindow();
        m_driver.RunUntilIdle();
    }

    // The dialog as the convert commands show it, its line still holding an
    // earlier operation's text.
    std::unique_ptr<CProgressDlg> Start()
    {
        auto pDlg = std::make_unique<CProgressDlg>();
        EXPECT_TRUE(pDlg->Create(IDD_PROGRESS, &m_frame));
        pDlg->ShowWindow(SW_SHOWNORMAL);
        pDlg->m_text.SetWindowText("Saving map.kst");
        m_driver.RunUntilIdle();
        return pDlg;
    }

    // Two closed squares, six primitives each.
    static void AddSquares(CPictureConverter& conv)
    {
        converttest::AddSquare(conv, 0.0);
        converttest::AddSquare(conv, 100.0);
    }

    platform::CTestDriver m_driver;
    CWnd m_frame;
};

}  // namespace

TEST_F(PictureConvertProgressTest, TheBarRunsOverThePrimitivesWithAnEmptyLine)
{
    converttest::CConvertPage page;
    converttest::CTestConverter conv;
    AddSquares(conv);
    auto pDlg = Start();
    EXPECT_EQ(conv.ConvertToShapes(page.m_pGroup, pDlg.get()), 0);
    int nLower = -1;
    int nUpper = -1;
    pDlg->m_progress.GetRange(nLower, nUpper);
    EXPECT_EQ(nLower, 0);
    EXPECT_EQ(nUpper, conv.GetPrimitiveCount());
    EXPECT_EQ(pDlg->m_progress.GetPos(), conv.GetPrimitiveCount());
    char text[64] = "x";
    pDlg->m_text.GetWindowText(text, sizeof text);
    EXPECT_STREQ(text, "");
    EXPECT_EQ(page.m_pGroup->GetMemberCount(), 2);
    pDlg->DestroyWindow();
}

TEST_F(PictureConvertProgressTest, CancelPressedEndsTheConversion)
{
    converttest::CConvertPage page;
    converttest::CTestConverter conv;
    AddSquares(conv);
    auto pDlg = Start();
    // The user presses Cancel while the conversion runs: the first step's
    // pump meets the click.
    m_driver.Click(::GetDlgItem(pDlg->GetSafeHwnd(), IDCANCEL), POINT{10, 5});
    EXPECT_EQ(conv.ConvertToShapes(page.m_pGroup, pDlg.get()), 1);
    EXPECT_TRUE(conv.IsCancelled());
    EXPECT_TRUE(pDlg->IsCancelled());
    EXPECT_EQ(page.m_pGroup->GetMemberCount(), 0);
    EXPECT_FALSE(pDlg->IsWindowVisible());
    pDlg->DestroyWindow();
}
