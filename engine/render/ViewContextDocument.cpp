// The view context's operations that change the document with undo: the
// connection of a branch to its parent (with the drawing order) and the
// current page.
#include "engine/cells/CellOwner.h"
#include "engine/cells/DependencyRegistry.h"
#include "engine/render/DrawingBase.h"
#include "engine/render/UndoKinds.h"
#include "engine/render/UndoPayload.h"
#include "engine/render/ViewContext.h"

// Links branches and changes drawing-wide state, saving the old child index or arrangement style
// before overwriting it. Those records are added only while an undo transaction is open; otherwise
// the change still happens, unrecorded. The methods here add no record for the registry link or
// the current page.
void CViewContext::AddConnection(CCellOwner* pParent, CCellOwner* pChild, int bReorder)
{
    if (pParent == nullptr || pChild == nullptr)
        return;
    if (CDependencyRegistry* pRegistry = GetRegistry())
        pRegistry->AddConnection(pParent, pChild);
    if (!bReorder)
        return;
    CCellOwner* pGroup = pParent->GetParentOwner();
    const int nParent = pParent->GetIndexInParent();
    const int nChild = pChild->GetIndexInParent();
    // A child already below its parent stays put. With parent at 2 and child at 5, the record
    // keeps 5 and the child moves to 2.
    if (pGroup != nullptr && pChild->GetParentOwner() == pGroup && nParent >= 0 && nChild > nParent) {
        if (m_pDrawing != nullptr && m_pDrawing->IsUndoTransactionOpen())
            m_pDrawing->AddUndoRecord(UNDO_KIND_CHILD_INDEX, pChild, nChild, nullptr);
        pChild->MoveToZIndex(nParent);
    }
    // Reached even when nothing moved, but not when bReorder is 0.
    pChild->UpdateLevel();
}

void CViewContext::SetCurrentPage(CPageBase* pPage)
{
    if (m_pDrawing == nullptr)
        return;
    m_pDrawing->SetCurrentPageBase(pPage);
}

int CViewContext::GetArrangeStyle() const
{
    return m_pDrawing != nullptr ? m_pDrawing->GetMapLayout() : MAP_LAYOUT_RADIAL;
}

void CViewContext::SetArrangeStyle(int nStyle)
{
    if (m_pDrawing == nullptr)
        return;
    // Must precede SetMapLayout, since the record reads the former style from the drawing.
    if (m_pDrawing->IsUndoTransactionOpen())
        m_pDrawing->AddUndoRecord(UNDO_KIND_ARRANGE_STYLE, nullptr, m_pDrawing->GetMapLayout(), nullptr);
    m_pDrawing->SetMapLayout(nStyle);
}
