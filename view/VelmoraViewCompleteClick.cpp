// The click's completion (a press on an object, a press that might have
// started a new object, a press on a free text block, each let go without
// a move): a vertex inserted, the selection changed, a click on a selected
// object's frame swapping the Select and Rotate tools, a click inside a
// selected group walking to the member under the pointer, the text-note and
// hyperlink marks, and the Edit Text tool's in-place editing.
#include "engine/render/DrawDevice.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/ShapeCodes.h"
#include "platform/user/Mouse.h"
#include "view/VelmoraView.h"

namespace {

bool IsConnectorTool(int nTool)
{
    return nTool == TOOL_CONNECTOR || nTool == TOOL_DIRECT_CONNECTOR;
}

}  // namespace

void CVelmoraView::CompleteClickSelection()
{
    const int nTool = m_pContext->GetMode();
    const bool bShift = (m_nMouseFlags & MK_SHIFT) != 0;
    const bool bCtrl = (m_nMouseFlags & MK_CONTROL) != 0;
    if (m_pContext->GetInteractionMode() == modePressTextBlock && m_pHitShape != nullptr)
        m_pHitShape->Invalidate();

    // A connector tool's press on a glue point: the point's object is the
    // one clicked, and its frame leaves the window.
    if (IsConnectorTool(nTool) && m_pHitShape != nullptr) {
        m_rcGlueFeedback.SetRectEmpty();
        DrawGlueTargetFeedback(m_pContext->GetReadyDevice());
        m_rcGlueFeedbackPrev.SetRectEmpty();
        m_pClickedShape = m_pHitShape;
    }
    if (ClickInsertVertex())
        return;

    CPaint* pObject = m_pClickedShape;
    if (pObject == nullptr) {
        if (!bShift)
            DeselectAll(-1);
        return;
    }
    const bool bWasSelected = FindInSelection(pObject) >= 0;
    // With Shift a selected object is let go, and the click ends there.
    if (!PrepareClickSelection(pObject))
        return;
    if (FindInSelection(pObject) < 0)
        SelectWithRemembered(pObject);

    if (bWasSelected && HitTestSelectedShape(pObject, m_ptCurRaw)) {
        ToggleRotateTool();
    } else if (bWasSelected) {
        // One level into the group per click, back to the whole object
        // when the active member itself is clicked again.
        CPaint* pActive = GetSelectedSubShape(pObject);
        if (pActive == nullptr)
            pActive = pObject;
        CPaint* pUnder = pActive->HitTestTopLevel(m_ptCurRaw);
        if (pUnder == pActive) {
            SetSelectedSubShape(pObject, pObject);
            MakePrimarySelection(pObject);
            pObject->Invalidate();
            pActive->Invalidate();
        } else if (pUnder != nullptr) {
            SetSelectedSubShape(pObject, pUnder);
            pObject->Invalidate();
            pUnder->Invalidate();
        } else if (pActive != pObject) {
            for (CPaint* pParent = pActive->GetParent(); pParent != nullptr; pParent = pParent->GetParent()) {
                if (pParent->HitTestTopLevel(m_ptCurRaw) != nullptr) {
                    pObject->Invalidate();
                    pParent->Invalidate();
                    if (CPaint* pMember = pParent->HitTest(m_ptCurRaw, CViewContext::kLayerHiddenOrLocked))
                        SetSelectedSubShape(pObject, pMember);
                    break;
                }
                if (pParent == pObject)
                    break;
            }
        }
    }

    CDPoint ptMark = m_ptCurRaw;
    if (pObject->HitNoteMark(ptMark, 0) != nullptr) {
        MakePrimarySelection(pObject);
        ShowTextNote(1);
    }
    ptMark = m_ptCurRaw;
    if (pObject->HitHyperlinkMark(ptMark, 0) != nullptr) {
        MakePrimarySelection(pObject);
        m_pLinkToFollow = pObject;
    }

    if (nTool == TOOL_EDIT_TEXT && m_pTextEditShape == nullptr && !bCtrl && !bShift
        && FindInSelection(pObject) >= 0)
        BeginTextEdit(pObject, nullptr, TRUE);
}
