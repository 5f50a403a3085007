// The left button's release and the completion every gesture shares: the
// steps before and after the switch on the interaction mode, the presses
// that end without a move, hand panning's end, the rubber band's selection
// and Zoom Box's zoom. A gesture always ends: the release, the loss of the
// capture (another window took it, or a modal loop cancelled the mouse
// mode), a press that comes while it runs, the view's deactivation and its
// window going all complete it, and the capture never outlives it.
#include <algorithm>

#include "document/Page.h"
#include "document/VelmoraDoc.h"
#include "engine/render/DrawDevice.h"
#include "engine/render/PageBase.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/ShapeCodes.h"
#include "platform/mfc/GdiObject.h"
#include "platform/user/Keyboard.h"
#include "platform/user/KeyboardState.h"
#include "platform/user/Messages.h"
#include "platform/user/Mouse.h"
#include "view/MapViewServices.h"
#include "view/ReleaseCompletions.h"
#include "view/VelmoraView.h"

namespace {

// Within this many pixels of the press (squared), a release that follows
// no carried-out move counts as a click at the press point.
constexpr int kDeadZoneSquared = 9;

}  // namespace

void CVelmoraView::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_pContext == nullptr || m_bCompleting)
        return;
    const int nMode = m_pContext->GetInteractionMode();
    const BOOL bCaptured = CWnd::GetCapture() == this;
    // A release without a press does nothing, but leaves no capture.
    if (nMode == modeIdle || !IsMouseReady()) {
        if (bCaptured)
            ReleaseCapture();
        return;
    }
    if (!bCaptured && nMode != modeMoveObjects)
        return;

    CDC* pDC = GetDC();
    OnPrepareDC(pDC);
    CPoint ptUp = point;
    const CPoint ptDown = m_pContext->PageToDevicePoint(m_ptDown);
    const long dx = static_cast<long>(ptUp.x) - ptDown.x;
    const long dy = static_cast<long>(ptUp.y) - ptDown.y;
    if (dx * dx + dy * dy < kDeadZoneSquared && !m_bMoved)
        ptUp = ptDown;

    m_bCompleting = 1;
    if (bCaptured)
        ReleaseCapture();
    m_pContext->SetDC(pDC);
    const int nChanged = CompleteMouseOperation(nFlags, ptUp.x, ptUp.y);
    m_bCompleting = 0;

    CDPoint ptPage(ptUp.x, ptUp.y);
    m_pContext->DeviceToPagePoint(ptPage);
    UpdateCursor(ptPage);
    m_rcGlueFeedback.SetRectEmpty();
    m_rcGlueFeedbackPrev.SetRectEmpty();
    if (!nChanged && pDC != nullptr) {
        CDrawDevice device(pDC);
        DrawSelection(&device, TRUE);
    }
    m_pContext->SetDC(nullptr);
    if (pDC != nullptr)
        ReleaseDC(pDC);
    if (nChanged)
        InvalidateChanged();
}

int CVelmoraView::CompleteMouseOperation(UINT nFlags, double x, double y)
{
    if (m_pPageGroup != nullptr)
        m_pPageGroup->SetViewContext(m_pContext.get());
    m_nPolyPoints = 0;
    const int nMode = m_pContext->GetInteractionMode();
    // Where the moves last drew the gesture's figure.
    const CDPoint ptLastDrawn = m_ptCur;
    if (m_nAutoScrollTimer != 0) {
        m_ptPrev = m_ptCur;
        m_ptPrevRaw = m_ptCurRaw;
        TrackMouseMove(nFlags, CDPoint(x, y), TRUE);
    }
    StopDelayTimer();
    StopAutoScroll();

    CDPoint pt(x, y);
    m_pContext->DeviceToPagePoint(pt);
    m_ptCurRaw = pt;
    m_ptCur = pt;
    const bool bWait = nMode != modePan;
    if (bWait)
        BeginWaitCursor();
    m_bDragFeedback = 1;
    m_pTextDragBitmap.reset();
    m_nMouseFlags = nFlags;
    ::GetKeyboardState(m_keyboardState.data());
    if (IsSnapActive())
        SnapPoint(m_ptCur);
    CPageBase* pPage = m_pContext->GetPage();
    if (pPage != nullptr)
        pPage->SetUpdateLock(0);
    const CDPoint offset = ConstrainReleasePoint();

    int nChanged = 0;
    switch (nMode) {
    case modePressVertex:
    case modePressGeometryHandle:
        if (m_pHitShape != nullptr) {
            PickHandlePoint(m_nHitHandle, m_nHitRow, m_nHitPoint, m_pHitShape, pointVertex);
            m_pHitShape->Invalidate();
            m_pHitShape->SetInteractionState(INTERACT_IDLE);
        }
        break;
    case modePressSizeHandle:
    case modePressTextBlockSide:
    case modePressRotateHandle:
    case modePressTextBlockCorner:
    case modePressEndPoint:
    case modePressControlHandle:
    case modePressPin:
        // A handle pressed and let go: only its marks are drawn again.
        if (m_pHitShape != nullptr) {
            m_pHitShape->Invalidate();
            m_pHitShape->SetInteractionState(INTERACT_IDLE);
        }
        break;
    case modePressConnectionPoint:
    case modeAddConnectionPoint:
        if (m_pHitShape != nullptr) {
            m_pHitShape->Invalidate();
            PickHandlePoint(m_nHitHandle, m_nHitRow, m_nHitPoint, m_pHitShape, pointConnection);
        }
        if (nMode == modeAddConnectionPoint)
            nChanged = 1;
        break;
    case modeRubberBand:
        CompleteRubberBand(ptLastDrawn);
        break;
    case modePan: {
        // The strips painted while panning hold no objects: the whole
        // window is drawn again.
        m_pContext->SetShapesChanged(1);
        CRect rcClient;
        GetClientRect(&rcClient);
        m_pContext->SetInvalidRect(m_pContext->DeviceToPageRect(rcClient));
        RedrawRulers();
        nChanged = 1;
        break;
    }
    case modePressObject:
    case modePressNew:
    case modePressTextBlock:
        CompleteClickSelection();
        break;
    case modeRotateObjects:
    case modeRotateTextBlock:
        CompleteRotation(nMode);
        nChanged = 1;
        break;
    case modeRotateSelection:
        CompleteSelectionRotation();
        nChanged = 1;
        break;
    case modeDragControlHandle:
        CompleteControlDrag();
        nChanged = 1;
        break;
    case modeMoveObjects:
        CompleteMoveObjects(offset);
        nChanged = 1;
        break;
    case modeDragEndPoint:
        CompleteEndPointDrag();
        nChanged = 1;
        break;
    default:
        nChanged = CompleteHandleDrag(*this, nMode, offset);
        break;
    }

    FinishNewObject(*this, nMode);
    CVelmoraDoc* pDoc = GetDocument();
    if (pDoc != nullptr && m_pContext->IsUndoTransactionOpen())
        pDoc->EndUndoTransaction();

    if (m_pTextEdit != nullptr && (m_pTextEdit->GetEditFlags() & CTextEditCtrl::kZoomRestorePending) != 0) {
        m_pTextEdit->ClearEditFlags(CTextEditCtrl::kZoomRestorePending);
        if ((m_ptCur == m_ptDown || nMode == modePressGeometryHandle) && m_pTextEdit->m_fRestoreZoom > 0.0f) {
            SetZoomFactor(m_pTextEdit->m_fRestoreZoom);
            RestoreScrollState(m_ptSavedScroll);
            UpdateZoomPreset(1);
        }
    }

    EndGesture();
    if (bWait)
        EndWaitCursor();
    if (nChanged) {
        if (auto* pRealPage = dynamic_cast<CPage*>(pPage))
            pRealPage->UpdateChanged();
        if (pDoc != nullptr)
            pDoc->UpdateAllScrollBars();
    }

    CMapViewServices* pServices = GetMapViewServices();
    CTextNoteLink* pNotes = pServices != nullptr ? pServices->GetTextNoteBar() : nullptr;
    if (pNotes != nullptr) {
        const bool bNode = std::any_of(m_selection.begin(), m_selection.end(), [](const auto& pItem) {
            return pItem->m_pShape != nullptr
                && (pItem->m_pShape->IsRole1() || pItem->m_pShape->IsMapObject());
        });
        if (!bNode)
            pNotes->Unbind();
    }

    if (CPaint* pLinked = m_pLinkToFollow) {
        m_pLinkToFollow = nullptr;
        OpenHyperlink(pLinked);
    }
    return nChanged;
}

void CVelmoraView::CompleteRubberBand(const CDPoint& ptLastDrawn)
{
    const BOOL bShift = (m_nMouseFlags & MK_SHIFT) != 0;
    const BOOL bZoomBox = m_pContext->GetMode() == TOOL_ZOOM_BOX;
    CDRect rc;
    rc.left = std::min(m_ptDown.x, m_ptCur.x);
    rc.right = std::max(m_ptDown.x, m_ptCur.x);
    rc.top = std::min(m_ptDown.y, m_ptCur.y);
    rc.bottom = std::max(m_ptDown.y, m_ptCur.y);

    // A hyperlink mark of the first selected object under the release.
    if (!m_selection.empty() && m_selection.front()->m_pShape != nullptr) {
        CPaint* pFirst = m_selection.front()->m_pShape;
        CDPoint ptMark = m_ptCur;
        if (pFirst->HitHyperlinkMark(ptMark, 0) != nullptr) {
            MakePrimarySelection(pFirst);
            m_pLinkToFollow = pFirst;
        }
    }
    if (!bShift && !bZoomBox)
        DeselectAll(-1);

    // The band the moves drew last is taken off the window.
    CDrawDevice* pDev = m_pContext->GetReadyDevice();
    if (m_bMoved && pDev != nullptr) {
        CRect rcBand(m_pContext->PageToDevicePoint(m_ptDown), m_pContext->PageToDevicePoint(ptLastDrawn));
        rcBand.NormalizeRect();
        CPen pen;
        pen.CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
        CPen* pOldPen = pDev->SelectPen(&pen);
        const int nOldRop = pDev->SetROP2(R2_XORPEN);
        CBrush* pOldBrush =
            pDev->SelectBrush(CBrush::FromHandle(static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH))));
        pDev->Rectangle(rcBand);
        pDev->SelectBrush(pOldBrush);
        pDev->SetROP2(nOldRop);
        pDev->SelectPen(pOldPen);
    }

    CDRect* pMarquee = m_pContext->GetMarqueeRect();
    *pMarquee = rc;
    const bool bEmpty = rc.right - rc.left == 0.0 && rc.bottom - rc.top == 0.0;
    if (bZoomBox) {
        OnZoomBoxRelease();
    } else if (!bEmpty) {
        CPaint* pFirst = !m_selection.empty() ? m_selection.front()->m_pShape : nullptr;
        auto take = [&](CPaint* pObject) {
            if (pObject == nullptr
                || pObject->HitTest(m_ptCur, CViewContext::kLayerHiddenOrLocked) == nullptr)
                return;
            if (bShift && FindInSelection(pObject) >= 0)
                DeselectShape(pObject);
            else
                SelectShape(pObject, TRUE);
        };
        take(pFirst);
        const int nCount = m_pPageGroup != nullptr ? m_pPageGroup->GetMemberCount() : 0;
        for (int i = 0; i < nCount; ++i) {
            CPaint* pObject = m_pPageGroup->GetMember(i);
            if (pObject != pFirst)
                take(pObject);
        }
    }
    *pMarquee = CDRect();
    m_pContext->SetInteractionMode(modeIdle);
}

void CVelmoraView::FinishDragOnDeactivate()
{
    if (!IsGestureRunning() || m_bCompleting)
        return;
    // The last point the pointer was heard at; the press point while
    // nothing moved within the dead zone.
    CPoint pt = m_ptMouseDev;
    const CPoint ptDown = m_pContext->PageToDevicePoint(m_ptDown);
    const long dx = static_cast<long>(pt.x) - ptDown.x;
    const long dy = static_cast<long>(pt.y) - ptDown.y;
    if (dx * dx + dy * dy < kDeadZoneSquared && !m_bMoved)
        pt = ptDown;
    m_bCompleting = 1;
    if (GetSafeHwnd() != nullptr && CWnd::GetCapture() == this)
        ReleaseCapture();
    CDC* pDC = GetSafeHwnd() != nullptr ? GetDC() : nullptr;
    if (pDC != nullptr)
        OnPrepareDC(pDC);
    m_pContext->SetDC(pDC);
    const int nChanged = CompleteMouseOperation(0, pt.x, pt.y);
    m_pContext->SetDC(nullptr);
    if (pDC != nullptr)
        ReleaseDC(pDC);
    m_bCompleting = 0;
    m_rcGlueFeedbackPrev.SetRectEmpty();
    m_rcGlueFeedback.SetRectEmpty();
    if (nChanged)
        InvalidateChanged();
}

void CVelmoraView::OnCaptureChanged(CWnd* pWnd)
{
    // The capture's own release inside a completion is no loss, nor the
    // start of a move giving it up to go on without it; any other loss
    // (a move of guides, or one the view took the pointer back for, too)
    // ends the gesture.
    if (pWnd != this && !m_bCompleting && !m_bGivingUpCapture && IsGestureRunning())
        FinishDragOnDeactivate();
    CView::OnCaptureChanged(pWnd);
}

void CVelmoraView::OnCancelMode()
{
    FinishDragOnDeactivate();
    CView::OnCancelMode();
}
