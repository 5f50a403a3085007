// The map's child frame passes its scroll-bar bars' clicks on to its view:
// a click on an arrow of either bar scrolls the map, and what the window
// shows then is what a full repaint shows.
#include <gtest/gtest.h>

#include "app/ChildFrame.h"
#include "app/MainFrame.h"
#include "document/VelmoraDoc.h"
#include "engine/render/ViewContext.h"
#include "platform/mfc/DocTemplate.h"
#include "platform/user/Paint.h"
#include "resources/ViewIds.h"
#include "tests/app/AppTestFixture.h"
#include "tests/support/PixelCanvas.h"
#include "view/VelmoraView.h"

namespace apptest {
namespace {

using pixeltest::PixelCanvas;

class ChildFrameScroll : public AppTest {
protected:
    void TearDown() override
    {
        Stop();
        AppTest::TearDown();
    }
    // The view's client area as the screen shows it.
    static void ReadClient(CWnd* pView, PixelCanvas& canvas)
    {
        RECT rcWindow{};
        ::GetWindowRect(pView->GetSafeHwnd(), &rcWindow);
        POINT ptClient{0, 0};
        ::ClientToScreen(pView->GetSafeHwnd(), &ptClient);
        PixelCanvas whole(rcWindow.right - rcWindow.left, rcWindow.bottom - rcWindow.top);
        ASSERT_TRUE(CopyWindowImage(pView->GetSafeHwnd(), whole.m_hdc, 0, 0));
        ::BitBlt(canvas.m_hdc, 0, 0, canvas.m_nWidth, canvas.m_nHeight, whole.m_hdc,
                 ptClient.x - rcWindow.left, ptClient.y - rcWindow.top, SRCCOPY);
    }
    static int Differing(const PixelCanvas& a, const PixelCanvas& b)
    {
        int nCount = 0;
        for (int y = 0; y < a.m_nHeight; ++y)
            for (int x = 0; x < a.m_nWidth; ++x)
                nCount += a.Pixel(x, y) != b.Pixel(x, y) ? 1 : 0;
        return nCount;
    }
};

TEST_F(ChildFrameScroll, ArrowClicksOnEitherBarScrollTheView)
{
    ASSERT_TRUE(Start());
    auto* pDoc = dynamic_cast<CVelmoraDoc*>(App().m_pDocTemplate->OpenDocumentFile(nullptr));
    m_driver.RunUntilIdle();
    ASSERT_NE(pDoc, nullptr);
    auto* pFrame = dynamic_cast<CChildFrame*>(MainFrame()->MDIGetActive());
    ASSERT_NE(pFrame, nullptr);
    auto* pView = dynamic_cast<CVelmoraView*>(pFrame->GetActiveView());
    ASSERT_NE(pView, nullptr);
    // At 200 % the page is larger than the window both ways.
    pView->SendMessage(WM_COMMAND, ID_ZOOM_200);
    m_driver.RunUntilIdle();

    struct Case {
        const char* id;
        int nBar;
    };
    const Case cases[] = {{"vertical", SB_VERT}, {"horizontal", SB_HORZ}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CScrollBar* pBar = pFrame->GetScrollBarCtrl(c.nBar);
        ASSERT_NE(pBar, nullptr);
        ASSERT_TRUE(pBar->IsWindowEnabled());
        const CDPoint before = *pView->GetViewContext()->GetOrigin();
        const int nPosBefore = pBar->GetScrollPos();
        CRect rc;
        pBar->GetClientRect(&rc);
        // The far arrow: bottom of the vertical bar, right of the horizontal.
        const POINT pt = c.nBar == SB_VERT ? POINT{rc.Width() / 2, rc.bottom - 3}
                                           : POINT{rc.right - 3, rc.Height() / 2};
        m_driver.Click(pBar->GetSafeHwnd(), pt);
        m_driver.RunUntilIdle();
        const CDPoint after = *pView->GetViewContext()->GetOrigin();
        EXPECT_GT(pBar->GetScrollPos(), nPosBefore);
        if (c.nBar == SB_VERT) {
            EXPECT_LT(after.y, before.y) << "the map moved up";
            EXPECT_EQ(after.x, before.x);
        } else {
            EXPECT_LT(after.x, before.x) << "the map moved left";
            EXPECT_EQ(after.y, before.y);
        }

        CRect rcClient;
        pView->GetClientRect(&rcClient);
        PixelCanvas shown(rcClient.Width(), rcClient.Height());
        ReadClient(pView, shown);
        pView->Invalidate(FALSE);
        m_driver.RunUntilIdle();
        PixelCanvas full(rcClient.Width(), rcClient.Height());
        ReadClient(pView, full);
        EXPECT_EQ(Differing(shown, full), 0) << "no stale strip after the scroll";
    }
}

}  // namespace
}  // namespace apptest
