// CGroup: text formats and font-size steps handed to every member, from the
// last member to the first.
#include "engine/shapes/Group.h"

#include "engine/shapes/ShapeCodes.h"

namespace {

// The count is taken once, before the walk, so apply must not shrink the list below the indexes
// still to come. Three members are visited as 2, 1, 0 and give 3; an empty group gives 0.
template <class TApply>
int ForMembersFromLast(const CGroup& group, TApply apply)
{
    const int nCount = group.GetMemberCount();
    for (int i = nCount - 1; i >= 0; --i)
        apply(*group.GetMember(i));
    return nCount;
}

}  // namespace

int CGroup::ApplyTextFormat(int nValue, uint32_t nMask, int nFirst, int nLast)
{
    const int nCount = ForMembersFromLast(
        *this, [&](CPaint& member) { member.ApplyTextFormat(nValue, nMask, nFirst, nLast); });
    // Only after the members have the new format: the layout recalculates each label's width and
    // height and stacks the entries by them.
    if (GetRole() == ROLE_LEGEND)
        LayoutLegend();
    return nCount;
}

int CGroup::ApplyParagraphFormat(int nKind, double dValue, int nFirst, int nLast)
{
    return ForMembersFromLast(
        *this, [&](CPaint& member) { member.ApplyParagraphFormat(nKind, dValue, nFirst, nLast); });
}

int CGroup::ApplyTextBlockFormat(int nKind, double dValue)
{
    // The result counts the direct members visited; what each member's own call returns is
    // dropped.
    return ForMembersFromLast(*this, [&](CPaint& member) { member.ApplyTextBlockFormat(nKind, dValue); });
}

void CGroup::StepFontSize(int bLarger)
{
    ForMembersFromLast(*this, [bLarger](CPaint& member) { member.StepFontSize(bLarger); });
    // A font step can change label sizes, so the legend's entries and frame are laid out
    // afterwards.
    if (GetRole() == ROLE_LEGEND)
        LayoutLegend();
}
