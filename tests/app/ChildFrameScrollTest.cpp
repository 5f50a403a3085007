// The map's child frame passes its scroll-bar bars' clicks on to its view:
// a click on an arrow of either bar scrolls the map.
#include <gtest/gtest.h>

#include "app/ChildFrame.h"
#include "app/MainFrame.h"
#include "document/VelmoraDoc.h"
#include "engine/render/ViewContext.h"
#include "platform/mfc/DocTemplate.h"
#include "resources/ViewIds.h"
#include "tests/app/AppTestFixture.h"
#include "view/VelmoraView.h"

namespace apptest {
namespace {

class ChildFrameScroll : public AppTest {
protected:
    void TearDown() override
    {
        Stop();
        AppTest::TearDown();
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
    }
}

}  // namespace
}  // namespace apptest
