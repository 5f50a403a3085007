// The Branch Wizard as the view runs it: command 1239, the active object the
// wizard marks, and the wizard on a new map's central theme.
#include "engine/shapes/Group.h"
#include "maps/BranchWizardDlg.h"
#include "view/VelmoraView.h"

void CVelmoraView::OnBranchWizard()
{
    RunBranchWizard(*this);
}

void CVelmoraView::SetMapActiveShape(CPaint* pShape)
{
    m_pActiveShape = pShape;
    if (pShape != nullptr)
        EnsureShapeVisible(pShape);
}

void CVelmoraView::StartBranchWizard()
{
    CGroup* pGroup = GetPageGroup();
    CPaint* pTheme = pGroup != nullptr ? pGroup->FindCentralTheme() : nullptr;
    if (pTheme == nullptr)
        return;
    DeselectAll();
    SelectTopShape(pTheme);
    OnBranchWizard();
}
