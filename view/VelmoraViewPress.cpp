// The left button's press: the guards that ignore it, the gesture's reset,
// its undo transaction and the hit tests that choose what the gesture does.
// The pointer stays captured until the release (VelmoraViewRelease.cpp);
// a press that comes while a gesture still runs completes that one first,
// so no transaction is dropped after its cells changed.
#include "document/VelmoraDoc.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/ShapeCodes.h"
#include "platform/ole/OleClientItem.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Mouse.h"
#include "view/VelmoraView.h"

BOOL CVelmoraView::IsMouseReady() const
{
    // One test for the press, the moves, the release and the double click:
    // the grid spacing (and with it the snap distance) is computed once
    // the view shows a page.
    return m_pContext != nullptr && m_pPageGroup != nullptr && m_dRulerStepX != 0.0 ? TRUE : FALSE;
}

BOOL CVelmoraView::IsGestureRunning() const
{
    return m_pContext != nullptr && m_pContext->GetInteractionMode() != modeIdle ? TRUE : FALSE;
}

void CVelmoraView::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (m_bSkipNextClick) {
        m_bSkipNextClick = 0;
        return;
    }
    if (!IsMouseReady())
        return;
    // The button came up where the view did not hear it (or a second
    // press came first): that gesture ends before this one opens its
    // transaction.
    if (IsGestureRunning())
        FinishDragOnDeactivate();
    // A click into the map first closes an object active in place.
    if (CloseInPlaceItem())
        return;
    if (m_pTextEditShape != nullptr) {
        EndTextEdit(FALSE);
        InvalidateChanged();
        UpdateWindow();
    }
    if (::GetKeyState(VK_ESCAPE) < 0)
        return;

    m_ptMouseDev = point;
    CDC* pDC = GetDC();
    m_pContext->SetDC(pDC);
    OnPrepareDC(pDC);
    BeginMouseOperation(nFlags, point.x, point.y);
    if (CWnd::GetCapture() != this)
        SetCapture();
    CDPoint pt(point.x, point.y);
    m_pContext->DeviceToPagePoint(pt);
    UpdateCursor(pt);
    if (pDC != nullptr)
        ReleaseDC(pDC);
    m_pContext->SetDC(nullptr);
}

void CVelmoraView::BeginMouseOperation(UINT nFlags, double x, double y)
{
    m_pPageGroup->SetViewContext(m_pContext.get());
    CDPoint pt(x, y);
    m_pContext->DeviceToPagePoint(pt);
    BeginGesture(nFlags, pt);
    m_pHitShape = nullptr;
    m_nHitHandle = m_nHitRow = m_nHitPoint = -1;
    m_pLinkToFollow = nullptr;

    CVelmoraDoc* pDoc = GetDocument();
    if (pDoc != nullptr)
        pDoc->RedrawAllViews();

    // The active members of selected groups are offered to glue searches
    // for this gesture.
    std::vector<CCellOwner*>& active = m_pContext->GetExtraGlueCandidates();
    active.clear();
    for (const auto& pItem : m_selection) {
        if (pItem->m_pSubShape != nullptr && pItem->m_pSubShape != pItem->m_pShape)
            active.push_back(pItem->m_pSubShape);
    }

    if (m_nKeyState != keyIdle)
        CommitKeyboardMove(0, 0, 0);

    if (m_pContext->GetConnectMode() != CViewContext::kConnectNone) {
        for (const auto& pItem : m_selection) {
            CPaint* pObject = pItem->m_pShape;
            if (pObject != nullptr && pObject->GetType() != SHAPE_GUIDE && !pObject->IsConnector()
                && !pObject->IsMapObject()) {
                m_pFirstUnlocked = pObject;
                break;
            }
        }
    }

    if (pDoc != nullptr)
        pDoc->BeginUndoTransaction();

    const BOOL bClaimed = HitTestPan() || HitTestConnectorTools() || HitTestHandles() || HitTestSelected()
        || HitTestObjects();
    m_bFirstDraw = 1;
    if (!bClaimed)
        HitTestEmpty();
    if (m_pContext->GetInteractionMode() == modePressNew)
        SnapCurrentPoint();

    // A hit test may have put m_ptCur on a handle or connection point: the
    // drag starts there.
    m_bMoved = 0;
    m_ptDown = m_ptCur;
    m_ptPrev = m_ptCur;
    m_ptPrevRaw = m_ptCurRaw;
    m_nTrackCount = 0;
}
