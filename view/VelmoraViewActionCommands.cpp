// The Action1 to Action10 commands of the object context menu: each runs
// its action of the first selected object, and its item is enabled only
// when that object has the action and the action is not disabled. The rows
// are counted as RunShapeAction and the status prompt count them.
#include "engine/cells/EngineInfo.h"
#include "engine/shapes/Paint.h"
#include "platform/mfc/CmdUI.h"
#include "view/VelmoraView.h"

BOOL CVelmoraView::IsActionAvailable(int n) const
{
    const CPaint* pSubject = GetActionSubject();
    if (pSubject == nullptr)
        return FALSE;
    const int nRow = FindActionRow(*pSubject, n);
    if (nRow < 0)
        return FALSE;
    return pSubject->GetActions()[static_cast<size_t>(nRow)]->Disabled.GetNumber() == 0.0 ? TRUE : FALSE;
}

void CVelmoraView::OnAction(UINT nID)
{
    RunShapeAction(static_cast<int>(nID) - kFirstActionCommandId + 1);
}

void CVelmoraView::OnUpdateAction(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(IsActionAvailable(static_cast<int>(pCmdUI->m_nID) - kFirstActionCommandId + 1));
}
