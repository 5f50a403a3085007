// A guide pulled out of a ruler: the ruler lets the pointer go once it
// enters the view, and the view makes the guide there and goes on as if the
// guide had been pressed and dragged; its own moves and release place it.
#include "view/VelmoraView.h"

#include "document/Drawing.h"
#include "document/VelmoraDoc.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Guide.h"
#include "engine/shapes/ShapeCodes.h"
#include "platform/user/Window.h"

CGuide* CVelmoraView::BeginGuideFromRuler(int x, int y, BOOL bHorizontal)
{
    CVelmoraDoc* pDoc = GetDocument();
    if (pDoc == nullptr || !m_pContext || m_pPageGroup == nullptr || GetSafeHwnd() == nullptr)
        return nullptr;
    if (pDoc->GetDrawing()->GetShowGuides() == 0)
        return nullptr;
    // The ruler held the pointer, so no gesture of the view can be running;
    // should one be, it keeps its transaction and no guide is made.
    if (m_pContext->GetInteractionMode() != modeIdle)
        return nullptr;
    // A keyboard operation ends with its own transaction first.
    if (m_nKeyState != keyIdle)
        CommitKeyboardMove(0, 0, 0);

    pDoc->BeginUndoTransaction();
    CDPoint pt(x, y);
    m_pContext->DeviceToPagePoint(pt);
    BeginGesture(m_nMouseFlags, pt);
    SnapCurrentPoint();
    m_bMoved = 0;
    m_ptDown = m_ptPrev = m_ptCur;
    m_ptPrevRaw = m_ptCurRaw;

    auto pNew = std::make_unique<CGuide>(m_pPageGroup, m_ptCur, bHorizontal ? 1 : 0);
    CGuide* pGuide = pNew.get();
    pGuide->SetViewContext(m_pContext.get());
    pGuide->SetParentTransform(m_pPageGroup->GetLocalToPageTransform());
    pGuide->SetInteractionState(INTERACT_CREATE);
    pGuide->SetLayer(pDoc->GetDrawing()->GetActiveLayer());
    m_pPageGroup->AddChild(std::move(pNew));
    m_pHitShape = pGuide;

    m_pContext->BeginRecalc();
    pGuide->EndHandleDrag(0);
    pGuide->SetInteractionState(INTERACT_IDLE);
    pGuide->ResetTransformFormulas();
    pGuide->ForEachRowUpdate();
    pGuide->UpdateBounds();
    pGuide->Invalidate();
    m_pContext->SetShapesChanged(1);
    m_pContext->EndRecalc();
    m_pClickedShape = pGuide;

    if (FindInSelection(pGuide) == -1) {
        if ((m_nMouseFlags & MK_SHIFT) == 0)
            DeselectAll(-1);
        SelectShape(pGuide, TRUE);
    }

    // The delayed drag picture has nothing to show in this mode: no timer.
    m_pContext->SetInteractionMode(modeDragNewGuide);
    pGuide->SetInteractionState(INTERACT_MOVE);
    pGuide->BeginHandleDrag(nullptr);
    // Unlike the ruler's hand-over alone, the view takes the pointer (the
    // button is still down): the drag's moves and its release reach the
    // view wherever the pointer goes, and the transaction is always closed.
    SetCapture();
    return pGuide;
}
