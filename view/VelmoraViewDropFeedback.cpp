// What a drag hovering over the view shows: the outlines of the temporary
// objects (one frame round them above twelve), the frame of the branch
// they would attach to, and the two timers of the hover: one scrolls while
// the pointer rests in the window's border, the other shows the objects'
// picture once it rests elsewhere. The timers' callbacks come from the
// application and run on this thread, between the drag's messages.
#include "document/VelmoraDoc.h"
#include "engine/render/DrawDevice.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/ShapeCodes.h"
#include "platform/mfc/DC.h"
#include "platform/user/MultimediaTimer.h"
#include "platform/user/ScrollBar.h"
#include "view/DropDrawScope.h"
#include "view/MapViewServices.h"
#include "view/VelmoraView.h"
#include "view/ViewInternal.h"
#include "view/XorScope.h"

namespace {

using view_support::kMaxOutlinedObjects;
// The border (pixels) where a resting pointer scrolls, the scroll's period
// and the rest before the picture shows (ms).
constexpr int kScrollBorder = 10;
constexpr UINT kScrollPeriod = 150;
constexpr UINT kScrollResolution = 5;
constexpr UINT kPictureDelay = 250;
// The branch frame: red, 3 pixels, inverting.
constexpr COLORREF kBranchFrameColor = RGB(255, 0, 0);
constexpr int kBranchFrameWidth = 3;
// The scroll code that scrolls nothing.
constexpr UINT kNoScroll = 0xFF;

void DrawFrame(CDrawDevice* pDev, const CRect& rc)
{
    pDev->MoveTo(rc.left, rc.top);
    pDev->LineTo(rc.right, rc.top);
    pDev->LineTo(rc.right, rc.bottom);
    pDev->LineTo(rc.left, rc.bottom);
    pDev->LineTo(rc.left, rc.top);
}

// Strictly inside the border: the window's own edge is not in it.
bool IsInScrollBorder(const CRect& rc, CPoint pt)
{
    return (pt.x > 0 && pt.x < kScrollBorder) || (pt.y > 0 && pt.y < kScrollBorder)
        || (pt.x > rc.right - kScrollBorder && pt.x < rc.right)
        || (pt.y > rc.bottom - kScrollBorder && pt.y < rc.bottom);
}

}  // namespace

void CVelmoraView::DrawDropOutlines(BOOL bSkipObjects)
{
    if (m_nTrackCount > kMaxOutlinedObjects) {
        DrawRubberBand();
        return;
    }
    for (CPaint* pShape : m_dropShapes) {
        // An embedded object's outline stays over its picture.
        if (bSkipObjects && pShape->GetType() == SHAPE_OLE)
            continue;
        pShape->DrawTracking(nullptr);
    }
}

void CVelmoraView::StepDropFeedback(CPoint point)
{
    if (m_bFeedbackShown) {
        m_bFeedbackShown = 0;
        ShowDragPicture(FALSE);
    }
    KillDropTimers();

    m_ptPrev = m_ptCur;
    m_ptPrevRaw = m_ptCurRaw;
    m_ptMouseDevPrev = m_ptMouseDev;
    m_ptMouseDev = point;
    CDPoint pt(point.x, point.y);
    m_pContext->DeviceToPagePoint(pt);
    m_ptCurRaw = pt;
    const CDPoint step = SnapDropOffset();

    if (step.x != 0.0 || step.y != 0.0) {
        CDropDrawScope scope(*this);
        if (scope.IsReady()) {
            const bool bFrame = m_nTrackCount > kMaxOutlinedObjects;
            for (CPaint* pShape : m_dropShapes) {
                // An object not yet shown joins the drag; the others'
                // outlines come off before they move.
                if (pShape->GetInteraction() == INTERACT_IDLE)
                    pShape->SetInteractionState(INTERACT_MOVE);
                else if (m_bOutlinesDrawn && !bFrame)
                    pShape->DrawTracking(nullptr);
                pShape->MoveBy(step);
                if (!bFrame)
                    pShape->DrawTracking(nullptr);
            }
            if (bFrame) {
                if (m_bOutlinesDrawn && m_bMoved)
                    DrawRubberBand();
                m_rcRubberBand.left += step.x;
                m_rcRubberBand.right += step.x;
                m_rcRubberBand.top += step.y;
                m_rcRubberBand.bottom += step.y;
                DrawRubberBand();
            }
            if (m_nAttachKind == 2)
                UpdateDropBranchFrame(scope.GetDevice());
            m_bOutlinesDrawn = 1;
        } else {
            // Nothing can be drawn now: the objects follow all the same.
            for (CPaint* pShape : m_dropShapes)
                pShape->MoveBy(step);
            m_rcRubberBand.left += step.x;
            m_rcRubberBand.right += step.x;
            m_rcRubberBand.top += step.y;
            m_rcRubberBand.bottom += step.y;
        }
    }

    CMapViewServices* pServices = GetMapViewServices();
    CRect rcClient;
    GetClientRect(&rcClient);
    if (IsInScrollBorder(rcClient, point) && HasScrollBarCtrl(point)) {
        m_ptAutoScroll = point;
        if (LPTIMECALLBACK pProc = pServices != nullptr ? pServices->GetDragScrollTimerProc() : nullptr)
            m_nAutoScrollTimer = ::timeSetEvent(kScrollPeriod, kScrollResolution, pProc, 0, TIME_PERIODIC);
    } else if (m_nDropKind != 4) {
        // An embedded object never shows a picture.
        if (LPTIMECALLBACK pProc = pServices != nullptr ? pServices->GetDragHoverTimerProc() : nullptr)
            m_nHoverTimer = ::timeSetEvent(kPictureDelay, 0, pProc, 0, TIME_ONESHOT);
    }
}

void CVelmoraView::UpdateDropBranchFrame(CDrawDevice* pDev)
{
    m_pAttachTarget = nullptr;
    const int nCount = m_pPageGroup != nullptr ? m_pPageGroup->GetMemberCount() : 0;
    for (int i = nCount - 1; i >= 0; --i) {
        CPaint* pObject = m_pPageGroup->GetMember(i);
        if (pObject == nullptr || pObject->HitTest(m_ptCurRaw, CViewContext::kLayerHiddenOrLocked) == nullptr)
            continue;
        if (pObject->IsMapObject())
            m_pAttachTarget = pObject;
        break;
    }
    m_rcGlueFeedback.SetRectEmpty();
    if (m_pAttachTarget != nullptr)
        m_pAttachTarget->GetBranchAnchorDevice(m_rcGlueFeedback);
    if (m_rcGlueFeedback == m_rcGlueFeedbackPrev || pDev == nullptr)
        return;
    {
        CXorScope scope(pDev, kBranchFrameColor, R2_NOT, kBranchFrameWidth);
        const int nOldPattern = pDev->SetLinePattern(1);
        // The new frame, then the old one inverted back.
        if (!m_rcGlueFeedback.IsRectEmpty())
            DrawFrame(pDev, m_rcGlueFeedback);
        if (!m_rcGlueFeedbackPrev.IsRectEmpty())
            DrawFrame(pDev, m_rcGlueFeedbackPrev);
        pDev->SetLinePattern(nOldPattern);
    }
    m_rcGlueFeedbackPrev = m_rcGlueFeedback;
}

void CVelmoraView::EraseDropFeedback()
{
    if (m_bOutlinesDrawn || !m_rcGlueFeedbackPrev.IsRectEmpty()) {
        CDropDrawScope scope(*this);
        if (scope.IsReady()) {
            if (m_bOutlinesDrawn)
                DrawDropOutlines(FALSE);
            if (!m_rcGlueFeedbackPrev.IsRectEmpty())
                InvertShownGlueFrame(scope.GetDevice());
        }
    }
    m_nAttachKind = 0;
    m_pAttachTarget = nullptr;
    m_rcGlueFeedback.SetRectEmpty();
    m_rcGlueFeedbackPrev.SetRectEmpty();
    m_bOutlinesDrawn = 0;
}

void CVelmoraView::OnDragScrollTimer()
{
    if (!m_bDropHover || m_bDragBusy || !m_pContext)
        return;
    // The window's pixels move: the figures come off first and the next
    // move draws them again where they belong.
    if (m_bOutlinesDrawn || !m_rcGlueFeedbackPrev.IsRectEmpty()) {
        CDropDrawScope scope(*this);
        if (scope.IsReady()) {
            if (m_bOutlinesDrawn)
                DrawDropOutlines(FALSE);
            InvertShownGlueFrame(scope.GetDevice());
            m_bOutlinesDrawn = 0;
            m_rcGlueFeedback.SetRectEmpty();
            m_rcGlueFeedbackPrev.SetRectEmpty();
        }
    }
    CRect rcClient;
    GetClientRect(&rcClient);
    UINT nHorz = kNoScroll;
    if (m_ptAutoScroll.x < kScrollBorder)
        nHorz = SB_LINEUP;
    else if (m_ptAutoScroll.x > rcClient.right - kScrollBorder)
        nHorz = SB_LINEDOWN;
    UINT nVert = kNoScroll;
    if (m_ptAutoScroll.y < kScrollBorder)
        nVert = SB_LINEUP;
    else if (m_ptAutoScroll.y > rcClient.bottom - kScrollBorder)
        nVert = SB_LINEDOWN;
    if (nHorz == kNoScroll && nVert == kNoScroll)
        return;
    DoScroll(MAKEWORD(nHorz, nVert), 0);
}
