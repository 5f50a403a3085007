// The branch form commands of the view: each forwards to maps/ (CBranchForm),
// which reaches the view through CMapViewRole.
#include "document/VelmoraDoc.h"
#include "maps/BranchForm.h"
#include "view/SelItem.h"
#include "view/VelmoraView.h"

CPaint* CVelmoraView::ChangeBranchForm(CPaint* pShape, int nRole)
{
    CBranchForm form(*this);
    CPaint* pNew = form.ChangeBranchForm(pShape, nRole);
    form.ReportMissingMasters();
    return pNew;
}

void CVelmoraView::SetBranchForm(int nRole)
{
    CBranchForm(*this).SetBranchForm(nRole);
}

void CVelmoraView::OnBranchForm(UINT nID)
{
    const int nRole = CBranchForm::RoleOfCommand(nID);
    if (nRole >= 0)
        SetBranchForm(nRole);
}

void CVelmoraView::ReplaceMapSelected(CPaint* pOld, CPaint* pNew)
{
    if (CVelmoraDoc* pDoc = GetDocument())
        pDoc->ReplaceInSelections(pOld, pNew);
    else
        ReplaceInSelection(pOld, pNew);
    // What was picked in the old shape means nothing in the new one.
    for (const auto& pItem : m_selection) {
        if (pItem->m_pShape != pNew)
            continue;
        pItem->m_pSubShape = pNew;
        pItem->m_points.clear();
        pItem->m_nPointKind = -1;
    }
}
