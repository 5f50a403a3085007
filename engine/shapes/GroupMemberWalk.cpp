// CGroup: walks over its members that the selection commands and the map
// tools ask for: the next and previous selectable member, members by role,
// the quick symbols among them and the central theme.
#include "engine/shapes/Group.h"

#include "engine/render/ViewContext.h"
#include "engine/shapes/ShapeCodes.h"

namespace {

// A member the selection may move to: one without a layer, or whose layer
// is neither hidden nor locked.
bool IsSelectable(const CPaint& member)
{
    return member.GetLayer() == -1 || member.CheckLayer(CViewContext::kLayerHiddenOrLocked) == 0;
}

// From member n cyclically by nStep (1 or -1): the first selectable member
// after n, else member n itself; null for an empty list or n outside it.
CPaint* CyclicSelectable(const CGroup& group, int n, int nStep)
{
    const int nCount = group.GetMemberCount();
    if (n < 0 || n >= nCount)
        return nullptr;
    for (int k = 1; k < nCount; k++) {
        CPaint* pMember = group.GetMember(((n + nStep * k) % nCount + nCount) % nCount);
        if (IsSelectable(*pMember))
            return pMember;
    }
    return group.GetMember(n);
}

}  // namespace

CPaint* CGroup::GetNextMember(int n) const
{
    return CyclicSelectable(*this, n, 1);
}

CPaint* CGroup::GetPreviousMember(int n) const
{
    return CyclicSelectable(*this, n, -1);
}

BOOL CGroup::HasMemberWithRole(int nRole) const
{
    for (const auto& pMember : m_Members) {
        if (pMember->GetRole() == nRole)
            return TRUE;
    }
    return FALSE;
}

void CGroup::CountSymbolCodes(const CGroup* pGroup, std::array<int, kQuickSymbolCount>& counts)
{
    if (pGroup == nullptr)
        return;
    for (const auto& pMember : pGroup->m_Members) {
        const int nIndex = SymbolCodeToIndex(pMember->GetRole());
        if (nIndex >= 0 && nIndex < kQuickSymbolCount)
            counts[static_cast<size_t>(nIndex)]++;
    }
}

CPaint* CGroup::FindCentralTheme() const
{
    for (const auto& pMember : m_Members) {
        if (pMember->GetRole() == ROLE_CENTRAL_THEME)
            return pMember.get();
    }
    for (const auto& pMember : m_Members) {
        if (pMember->GetRole() == ROLE_NONE && pMember->GetType() != SHAPE_GUIDE)
            return pMember.get();
    }
    return nullptr;
}

void CPaint::PropagateViewContext(const std::vector<std::unique_ptr<CPaint>>& shapes) const
{
    for (const auto& pShape : shapes)
        pShape->SetViewContext(m_Context);
}
