// The branch form change and the form commands.
#include "maps/BranchForm.h"

#include "maps/MapViewRole.h"

CBranchForm::CBranchForm(CMapViewRole& view)
    : m_view(view)
{
}

CPaint* CBranchForm::ChangeBranchForm(CPaint* pBranch, int /*nRole*/)
{
    // FIXME: the form change itself is being written; until then every
    // branch keeps its form.
    return pBranch;
}

void CBranchForm::ReportMissingMasters()
{
    m_missing.clear();
}

void CBranchForm::SetBranchForm(int /*nRole*/)
{
}

int CBranchForm::RoleOfCommand(UINT /*nID*/)
{
    return -1;
}
