// The group's line, fill and shadow setters: a value reaches every member
// (a legend's frame only) but those on hidden or locked layers, and the user
// hears once when some were left out.
#include "engine/shapes/Group.h"

#include "engine/render/DrawingBase.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/UndoHistoryLock.h"
#include "platform/user/MessageBox.h"
#include "resources/EngineIds.h"

void CGroup::ApplyStyleToMembers(const std::function<void(CPaint&)>& apply)
{
    if (IsFormatProtected())
        return;
    if (GetRole() == ROLE_LEGEND) {
        if (CPaint* pFrame = GetMember(0))
            apply(*pFrame);
        return;
    }
    bool bSkipped = false;
    for (const std::unique_ptr<CPaint>& pMember : m_Members) {
        if (pMember->CheckLayer(3) != 0) {
            bSkipped = true;
            continue;
        }
        apply(*pMember);
    }
    if (!bSkipped)
        return;
    // No transaction is committed while the warning waits for the user: the
    // command that set the value commits its own once the box is gone.
    CUndoHistoryLock lock(m_Context != nullptr ? m_Context->GetDrawing() : nullptr);
    AfxMessageBox(IDS_LAYER_PROPERTIES_PREVENT, MB_OK | MB_ICONWARNING);
}

int CGroup::SetLineWeight(int nValue)
{
    ApplyStyleToMembers([nValue](CPaint& member) { member.SetLineWeight(nValue); });
    if (GetRole() == ROLE_LEGEND && !IsFormatProtected())
        LayoutLegend();
    return 0;
}

int CGroup::SetLinePattern(int nValue)
{
    ApplyStyleToMembers([nValue](CPaint& member) { member.SetLinePattern(nValue); });
    return 0;
}

int CGroup::SetLineColor(int nValue)
{
    ApplyStyleToMembers([nValue](CPaint& member) { member.SetLineColor(nValue); });
    return 0;
}

int CGroup::SetLineBegin(int nValue)
{
    ApplyStyleToMembers([nValue](CPaint& member) { member.SetLineBegin(nValue); });
    return 0;
}

int CGroup::SetLineEnd(int nValue)
{
    ApplyStyleToMembers([nValue](CPaint& member) { member.SetLineEnd(nValue); });
    return 0;
}

int CGroup::SetLineEndSize(int nValue)
{
    ApplyStyleToMembers([nValue](CPaint& member) { member.SetLineEndSize(nValue); });
    return 0;
}

int CGroup::ShowLine()
{
    ApplyStyleToMembers([](CPaint& member) { member.ShowLine(); });
    return 0;
}

int CGroup::SetFillColor(int nValue)
{
    ApplyStyleToMembers([nValue](CPaint& member) { member.SetFillColor(nValue); });
    return 0;
}

int CGroup::SetFillPatColor(int nValue)
{
    ApplyStyleToMembers([nValue](CPaint& member) { member.SetFillPatColor(nValue); });
    return 0;
}

int CGroup::SetShadowColor(int nValue)
{
    ApplyStyleToMembers([nValue](CPaint& member) { member.SetShadowColor(nValue); });
    return 0;
}

int CGroup::SetShadowPatColor(int nValue)
{
    ApplyStyleToMembers([nValue](CPaint& member) { member.SetShadowPatColor(nValue); });
    return 0;
}

int CGroup::SetFillPattern(int nValue)
{
    ApplyStyleToMembers([nValue](CPaint& member) { member.SetFillPattern(nValue); });
    return 0;
}

int CGroup::SetShadowPattern(int nValue)
{
    ApplyStyleToMembers([nValue](CPaint& member) { member.SetShadowPattern(nValue); });
    return 0;
}

int CGroup::ShowFill()
{
    ApplyStyleToMembers([](CPaint& member) { member.ShowFill(); });
    return 0;
}
