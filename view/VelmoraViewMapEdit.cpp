// The map editing commands as the view offers them: Detach Branch, Remove
// Symbols, Turn Into Central Theme, attaching and detaching objects, the
// legend and the list operations. Each forwards to maps/.
#include "maps/BranchList.h"
#include "maps/MapAttach.h"
#include "maps/MapCentralTheme.h"
#include "maps/MapDetach.h"
#include "maps/MapLegend.h"
#include "platform/mfc/CmdUI.h"
#include "view/VelmoraView.h"

// Hands the map-editing commands to helper objects built on the view for a single call, so
// whatever must outlast a command has to live in the view or beyond it. Where a command has an
// update handler, that handler asks the same helper class whether the action is possible, and the
// answer enables or greys the item. The two branch_list calls are plain functions that work on the
// given list or on the view.
int CVelmoraView::AttachShapesToBranch(std::vector<CPaint*>& list)
{
    // The branch comes from m_pAttachTarget, not from the caller, so it must be set before this
    // call.
    return CMapAttach(*this).AttachShapesToBranch(list, m_pAttachTarget);
}

BOOL CVelmoraView::BuildLegend(CPaint* pOld)
{
    // Only Built becomes TRUE; any other result gives FALSE, so the caller cannot tell why there
    // is no legend.
    return CMapLegend(*this).BuildLegend(pOld) == CMapLegend::Result::Built ? TRUE : FALSE;
}

void CVelmoraView::RemoveBranchDescendants(std::vector<CPaint*>& list)
{
    branch_list::RemoveBranchDescendants(list);
}

void CVelmoraView::DeleteAllShapes()
{
    branch_list::DeleteAllShapes(*this);
}

void CVelmoraView::OnDetachBranch()
{
    CMapDetach(*this).DetachBranch();
}

void CVelmoraView::OnUpdateDetachBranch(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(CMapDetach(*this).CanDetachBranch());
}

void CVelmoraView::OnRemoveSymbols()
{
    CMapDetach(*this).RemoveSymbols();
}

void CVelmoraView::OnUpdateRemoveSymbols(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(CMapDetach(*this).CanRemoveSymbols());
}

void CVelmoraView::OnTurnIntoCentralTheme()
{
    CMapCentralTheme(*this).TurnIntoCentralTheme();
}

void CVelmoraView::OnUpdateTurnIntoCentralTheme(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(CMapCentralTheme(*this).CanTurnIntoCentralTheme());
}

void CVelmoraView::OnDetachObject()
{
    CMapAttach(*this).DetachObjectFromBranch();
}

void CVelmoraView::OnUpdateDetachObject(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(CMapAttach(*this).CanDetachObject());
}

void CVelmoraView::OnInsertLegend()
{
    CMapLegend(*this).InsertLegend();
}

void CVelmoraView::OnUpdateInsertLegend(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(CMapLegend(*this).CanInsertLegend());
}

void CVelmoraView::OnRefreshLegend()
{
    CMapLegend(*this).RefreshLegend();
}
