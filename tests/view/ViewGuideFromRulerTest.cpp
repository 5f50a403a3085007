// A guide pulled out of a ruler into the view. A test ruler plays the
// ruler's side: it takes the pointer at its press and, once a move under
// its capture enters the view, lets it go and hands the gesture over with
// the message's key flags. The view then holds the pointer, its transaction
// is open and the guide is made, pressed and dragged.
#include <gtest/gtest.h>

#include "document/Drawing.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Guide.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Messages.h"
#include "platform/user/Window.h"
#include "tests/view/ViewFixture.h"

namespace viewtest {
namespace {

// The ruler's part of the guide drag, as a ruler does it: capture at the
// press, the hand-over once the pointer is inside the view, release at the
// button's release.
class CGuideRuler : public CWnd {
public:
    // A pop-up at the screen rectangle, above every other window.
    BOOL Make(const CRect& rcScreen, BOOL bHorizontal, CVelmoraView* pView)
    {
        m_bHorizontal = bHorizontal;
        m_pView = pView;
        LPCTSTR lpszClass = AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
        return CWnd::CreateEx(0, lpszClass, nullptr, WS_POPUP | WS_VISIBLE, rcScreen, nullptr, 0);
    }

    BOOL m_bHorizontal = TRUE;
    CVelmoraView* m_pView = nullptr;
    int m_nHandOvers = 0;
    CGuide* m_pGuide = nullptr;

protected:
    afx_msg void OnLButtonDown(UINT, CPoint) { SetCapture(); }
    afx_msg void OnLButtonUp(UINT, CPoint)
    {
        if (CWnd::GetCapture() == this)
            ReleaseCapture();
    }
    afx_msg void OnMouseMove(UINT nFlags, CPoint point)
    {
        CRect rc;
        GetClientRect(&rc);
        if (CWnd::GetCapture() != this || rc.PtInRect(point))
            return;
        ClientToScreen(&point);
        m_pView->ScreenToClient(&point);
        CRect rcView;
        m_pView->GetClientRect(&rcView);
        if (!rcView.PtInRect(point))
            return;
        ReleaseCapture();
        m_pView->m_nMouseFlags = nFlags;
        m_pGuide = m_pView->BeginGuideFromRuler(point.x, point.y, m_bHorizontal);
        m_nHandOvers++;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CGuideRuler, CWnd)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

class ViewGuideFromRuler : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        ASSERT_NE(NewDoc(), nullptr);
        ASSERT_TRUE(SetClientSize(400, 300));
        m_pBox = AddBox(400.0, 300.0);
        ASSERT_NE(m_pBox, nullptr);
        View()->Invalidate(FALSE);
        Pump();
        View()->UpdateGridSpacing();
        // The ruler lies along the top of the view, just above it.
        CPoint corner(0, 0);
        View()->ClientToScreen(&corner);
        ASSERT_TRUE(m_ruler.Make(CRect(corner.x, corner.y - 16, corner.x + 400, corner.y), TRUE, View()));
    }
    void TearDown() override
    {
        // The release is the view's own; here the gesture is simply ended.
        if (::GetCapture() != nullptr)
            ::ReleaseCapture();
        CVelmoraView* pView = View();
        if (pView->m_pHitShape != nullptr) {
            pView->m_pHitShape->EndHandleDrag(0);
            pView->m_pHitShape->SetInteractionState(INTERACT_IDLE);
        }
        pView->EndGesture();
        if (Doc()->GetDrawing()->IsUndoTransactionOpen())
            Doc()->EndUndoTransaction();
        m_ruler.DestroyWindow();
        ViewFixture::TearDown();
    }
    // Press in the ruler, move into the view at the client point.
    void DragOut(CPoint ptView)
    {
        m_driver.ButtonDown(m_ruler.GetSafeHwnd(), POINT{100, 8});
        m_driver.MoveMouse(ViewHwnd(), ptView);
        Pump();
    }
    CDPoint PagePoint(CPoint pt) const
    {
        CDPoint page(pt.x, pt.y);
        View()->GetContext()->DeviceToPagePoint(page);
        return page;
    }

    CShape* m_pBox = nullptr;
    CGuideRuler m_ruler;
};

struct GuideCase {
    const char* id;
    BOOL bHorizontal;
    bool bShift;
    bool bSnap;
    CPoint pt;  // view client pixels
};

TEST_F(ViewGuideFromRuler, TheViewTakesThePointerOpensTheTransactionAndMakesTheGuide)
{
    const GuideCase cases[] = {
        {"horizontal", TRUE, false, false, {130, 90}},
        {"vertical-with-shift", FALSE, true, false, {211, 143}},
        {"horizontal-snapped", TRUE, false, true, {123, 77}},
    };
    for (const GuideCase& c : cases) {
        SCOPED_TRACE(c.id);
        CVelmoraView* pView = View();
        pView->DeselectAll(-1);
        pView->SelectShape(m_pBox, TRUE);
        pView->m_bSnap = c.bSnap ? 1 : 0;
        m_ruler.m_bHorizontal = c.bHorizontal;
        m_ruler.m_nHandOvers = 0;
        CGroup* pRoot = pView->GetPageGroup();
        const int nMembers = pRoot->GetMemberCount();
        if (c.bShift)
            m_driver.KeyDown(VK_SHIFT);
        DragOut(c.pt);
        if (c.bShift)
            m_driver.KeyUp(VK_SHIFT);

        ASSERT_EQ(m_ruler.m_nHandOvers, 1);
        CGuide* pGuide = m_ruler.m_pGuide;
        ASSERT_NE(pGuide, nullptr);
        EXPECT_EQ(m_driver.Capture(), ViewHwnd()) << "the view holds the pointer";
        EXPECT_TRUE(Doc()->GetDrawing()->IsUndoTransactionOpen());
        EXPECT_EQ(pView->GetContext()->GetInteractionMode(), modeDragNewGuide);
        ASSERT_EQ(pRoot->GetMemberCount(), nMembers + 1);
        EXPECT_EQ(pRoot->GetMember(nMembers), pGuide) << "guides come last";
        EXPECT_EQ(pGuide->IsHorizontal(), c.bHorizontal);
        EXPECT_EQ(pGuide->GetInteraction(), INTERACT_MOVE);
        EXPECT_EQ(pGuide->GetLayer(), Doc()->GetDrawing()->GetActiveLayer());
        EXPECT_EQ(pView->m_pHitShape, pGuide);
        EXPECT_EQ(pView->m_pClickedShape, pGuide);

        // The guide lies at the press point, snapped when snapping is on.
        CDPoint expected = PagePoint(c.pt);
        if (c.bSnap)
            pView->SnapPoint(expected);
        EXPECT_EQ(pView->m_ptDown.x, expected.x);
        EXPECT_EQ(pView->m_ptDown.y, expected.y);
        EXPECT_EQ(pView->m_ptPrev.x, expected.x);
        const CDPoint local = pRoot->PageToLocal(expected);
        const CTransformCells& cells = *pGuide->GetTransformCells();
        if (c.bHorizontal)
            EXPECT_DOUBLE_EQ(cells.PinY.GetValue(), local.y);
        else
            EXPECT_DOUBLE_EQ(cells.PinX.GetValue(), local.x);

        // Shift adds the guide to the selection; without it the guide is
        // the only selected object.
        EXPECT_NE(pView->FindInSelection(pGuide), -1);
        EXPECT_EQ(pView->FindInSelection(m_pBox) != -1, c.bShift);
        EXPECT_EQ(pView->GetSelectionCount(), c.bShift ? 2 : 1);

        // The gesture is ended here as the release would end it.
        ::ReleaseCapture();
        pGuide->EndHandleDrag(0);
        pGuide->SetInteractionState(INTERACT_IDLE);
        pView->EndGesture();
        Doc()->EndUndoTransaction();
        m_driver.ButtonUp(ViewHwnd(), c.pt);
        Pump();
    }
}

TEST_F(ViewGuideFromRuler, WithGuidesHiddenNothingIsMade)
{
    Doc()->GetDrawing()->SetShowGuides(0);
    CVelmoraView* pView = View();
    CGroup* pRoot = pView->GetPageGroup();
    const int nMembers = pRoot->GetMemberCount();
    const int nSelected = pView->GetSelectionCount();
    DragOut(CPoint(150, 120));
    EXPECT_EQ(m_ruler.m_nHandOvers, 1);
    EXPECT_EQ(m_ruler.m_pGuide, nullptr);
    EXPECT_EQ(pRoot->GetMemberCount(), nMembers);
    EXPECT_EQ(pView->GetSelectionCount(), nSelected);
    EXPECT_EQ(pView->GetContext()->GetInteractionMode(), modeIdle);
    EXPECT_FALSE(Doc()->GetDrawing()->IsUndoTransactionOpen());
    EXPECT_EQ(m_driver.Capture(), nullptr);
    m_driver.ButtonUp(ViewHwnd(), POINT{150, 120});
    Pump();
    Doc()->GetDrawing()->SetShowGuides(1);
}

TEST_F(ViewGuideFromRuler, AMoveInsideTheRulerHandsNothingOver)
{
    m_driver.ButtonDown(m_ruler.GetSafeHwnd(), POINT{100, 8});
    m_driver.MoveMouse(m_ruler.GetSafeHwnd(), POINT{180, 10});
    Pump();
    EXPECT_EQ(m_ruler.m_nHandOvers, 0);
    EXPECT_EQ(m_driver.Capture(), m_ruler.GetSafeHwnd());
    m_driver.ButtonUp(m_ruler.GetSafeHwnd(), POINT{180, 10});
    Pump();
    EXPECT_EQ(m_driver.Capture(), nullptr) << "releasing over the ruler only lets the pointer go";
    EXPECT_EQ(View()->GetContext()->GetInteractionMode(), modeIdle);
}

}  // namespace
}  // namespace viewtest
