// The branch tree of map objects as the shapes answer it: the root of a
// branch, the registry's lists rebuilt from the glue formulas, where a child
// attaches, what quick symbols give a branch, the protected symbol under a
// point, the document order the arrow keys follow, and the copy of the base
// members that a path shape's copy starts from.
#include "engine/shapes/Paint.h"

#include <algorithm>
#include <unordered_set>

#include "engine/cells/Measure.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/QuickSymbolCodes.h"

namespace {

// The symbol indexes that give a branch its priority (3, 2, 1 in this
// order) and its rank (1 to 9).
constexpr int kFirstPrioritySymbol = 8;
constexpr int kLastPrioritySymbol = 10;
constexpr int kFirstRankSymbol = 37;
constexpr int kLastRankSymbol = 45;
constexpr BYTE kNoRank = 10;

// The symbol index of the first member of the branch's symbol group that
// lies in [nFirst, nLast]; -1 when none does or there is no symbol group.
int FirstSymbolIn(CPaint& branch, int nFirst, int nLast)
{
    const CPaint* pSymbols = branch.GetSymbolGroup();
    if (pSymbols == nullptr)
        return -1;
    for (int i = 0; i < pSymbols->GetMemberCount(); i++) {
        const CPaint* pMember = pSymbols->GetMember(i);
        const int nIndex = pMember != nullptr ? SymbolCodeToIndex(pMember->GetRole()) : -1;
        if (nIndex >= nFirst && nIndex <= nLast)
            return nIndex;
    }
    return -1;
}

// The index of pShape among pGroup's members, or -1.
int MemberIndex(const CPaint* pGroup, const CPaint* pShape)
{
    // A group finds its member by the slot it noted (a walk over a page of
    // thousands steps member by member); anything else is searched.
    if (const auto* pHolder = dynamic_cast<const CGroup*>(pGroup)) {
        const int i = pHolder->IndexOfMember(pShape);
        if (i >= 0)
            return i;
    }
    for (int i = 0; i < pGroup->GetMemberCount(); i++) {
        if (pGroup->GetMember(i) == pShape)
            return i;
    }
    return -1;
}

}  // namespace

CPaint* CPaint::GetRootBranch() const
{
    std::unordered_set<const CPaint*> visited{this};
    const CPaint* pShape = this;
    for (;;) {
        const CPaint* pParent = pShape->GetParentBranch();
        if (pParent == nullptr || !visited.insert(pParent).second)
            break;
        pShape = pParent;
    }
    return const_cast<CPaint*>(pShape);
}

CPaint* CPaint::LinkToParentBranch()
{
    CPaint* pParent = GetParentBranch();
    if (pParent != nullptr && m_Context != nullptr)
        m_Context->AddConnection(pParent, this, 0);
    return pParent;
}

void CPaint::UpdateParentLink()
{
    if (LinkToParentBranch() != nullptr)
        UpdateLevel();
}

int CPaint::AddChildConnection()
{
    // Where a child attaches, in local units, and the formulas of a new
    // point there: a boxed main branch at its tip (its last control, where
    // its box sits), so that its children go with the box; any other map
    // object at the end of its branch line, its last member; any other
    // shape, and a map object without those parts, at its centre,
    // following its size.
    enum class Anchor { kTip, kLineEnd, kCentre };
    Anchor anchor = Anchor::kCentre;
    CDPoint at(m_Xform.Width.GetValue() / 2, m_Xform.Height.GetValue() / 2);
    const int nMembers = GetMemberCount();
    const int nTip = static_cast<int>(std::min<size_t>(m_Controls.size(), 2));
    if (IsBigBranch()) {
        if (nTip > 0) {
            anchor = Anchor::kTip;
            const CShapeControl& tip = *m_Controls[static_cast<size_t>(nTip - 1)];
            at = CDPoint(tip.X.GetValue(), tip.Y.GetValue());
        }
    } else if (IsMapObject() && nMembers > 0) {
        if (const CPaint* pLine = GetMember(nMembers - 1)) {
            anchor = Anchor::kLineEnd;
            at = CDPoint(pLine->EndX.GetValue(), pLine->EndY.GetValue());
        }
    }

    const double dTolerance = (m_Context != nullptr ? m_Context->GetDrawingScale() : 1.0) * 0.0001;
    for (size_t i = 0; i < m_Connections.size(); i++) {
        const CCellPoint& point = *m_Connections[i];
        if (CompareWithTolerance(point.X.GetValue(), at.x, dTolerance) == 0
            && CompareWithTolerance(point.Y.GetValue(), at.y, dTolerance) == 0)
            return static_cast<int>(i);
    }

    auto pPoint = std::make_unique<CCellPoint>();
    pPoint->X.SetValue(at.x);
    pPoint->Y.SetValue(at.y);
    switch (anchor) {
    case Anchor::kTip: {
        CString strX, strY;
        strX.Format("Controls.X%d", nTip);
        strY.Format("Controls.Y%d", nTip);
        WriteGeneratedFormula(pPoint->X, strX);
        WriteGeneratedFormula(pPoint->Y, strY);
        break;
    }
    case Anchor::kLineEnd: {
        CString strX, strY;
        strX.Format("Child%d.EndX", nMembers);
        strY.Format("Child%d.EndY", nMembers);
        WriteGeneratedFormula(pPoint->X, strX);
        WriteGeneratedFormula(pPoint->Y, strY);
        break;
    }
    case Anchor::kCentre:
        SetCellFromCell(&pPoint->X, &m_Xform.Width);
        SetCellFromCell(&pPoint->Y, &m_Xform.Height);
        break;
    }
    return AppendConnectionPoint(std::move(pPoint));
}

BYTE CPaint::GetSymbolPriority()
{
    const int nIndex = FirstSymbolIn(*this, kFirstPrioritySymbol, kLastPrioritySymbol);
    return nIndex < 0 ? 0 : static_cast<BYTE>(kLastPrioritySymbol + 1 - nIndex);
}

BYTE CPaint::GetSymbolRank()
{
    const int nIndex = FirstSymbolIn(*this, kFirstRankSymbol, kLastRankSymbol);
    return nIndex < 0 ? kNoRank : static_cast<BYTE>(nIndex - (kFirstRankSymbol - 1));
}

CPaint* CPaint::HitIfProtected(const CDPoint& point)
{
    return IsFormatProtected() && HitTest(point, 1) != nullptr ? this : nullptr;
}

int CPaint::PlaceByRole(std::vector<CPaint*>& slots)
{
    const int nSlot = GetRole() - ROLE_FIRST_QUICK_SYMBOL;
    if (nSlot < 0 || static_cast<size_t>(nSlot) >= slots.size())
        return 0;
    if (slots[static_cast<size_t>(nSlot)] == nullptr)
        slots[static_cast<size_t>(nSlot)] = this;
    return 1;
}

void CPaint::AddIDToSortedList(std::vector<int32_t>& ids)
{
    // The first larger id, by a plain search: the rule holds for any list.
    const int32_t nID = m_ID;
    ids.insert(std::find_if(ids.begin(), ids.end(), [nID](int32_t n) { return n > nID; }), nID);
}

CPaint* CPaint::GetChildAfter(int)
{
    return this;
}

CPaint* CPaint::FirstSelectableMember(int nFrom, int nTo, int bBackwards) const
{
    const int nStep = bBackwards ? -1 : 1;
    for (int i = nFrom; bBackwards ? i >= nTo : i <= nTo; i += nStep) {
        CPaint* pMember = GetMember(i);
        if (pMember == nullptr || pMember->CheckLayer(CViewContext::kLayerHiddenOrLocked))
            continue;
        if (CPaint* pFound = pMember->GetChildAfter(bBackwards))
            return pFound;
    }
    return nullptr;
}

CPaint* CPaint::GetNextSibling(const CPaint* pStop, int bBackwards)
{
    // A loop rather than the climb's recursion: each step goes one group up.
    CPaint* pFrom = this;
    for (;;) {
        CPaint* pGroup = pFrom->m_Parent;
        if (pGroup == nullptr)
            return nullptr;
        const int i = MemberIndex(pGroup, pFrom);
        if (i < 0)
            return pGroup->GetChildAfter(bBackwards);
        const int nLast = pGroup->GetMemberCount() - 1;
        if (CPaint* pFound = bBackwards ? pGroup->FirstSelectableMember(i - 1, 0, bBackwards)
                                        : pGroup->FirstSelectableMember(i + 1, nLast, bBackwards))
            return pFound;
        if (pGroup->m_Parent == pStop) {
            CPaint* pFound = bBackwards ? pGroup->FirstSelectableMember(nLast, i + 1, bBackwards)
                                        : pGroup->FirstSelectableMember(0, i - 1, bBackwards);
            return pFound != nullptr ? pFound : pFrom;
        }
        pFrom = pGroup;
    }
}

CPaint* CPaint::CopyStyleFrom(const CPaint* pSource)
{
    if (pSource == nullptr || pSource == this)
        return this;
    const CPaint& other = *pSource;
    m_Context = other.m_Context;
    m_LayerInd = other.m_LayerInd;
    m_Parent = other.m_Parent;
    SetLocPinCache(other.m_LocPinOffset);
    CPaint::SetParentTransform(other.m_ParentTransform);
    m_Handles = other.m_Handles;

    CTransformCells& x = m_Xform;
    x.Copy(other.m_Xform);
    // A copied local pin still measures the other shape's size.
    RepointCopiedCell(x.LocPinX, x.Width);
    RepointCopiedCell(x.LocPinY, x.Height);
    if (other.m_Hyperlink != nullptr) {
        m_Hyperlink = std::make_unique<CHyperlink>();
        m_Hyperlink->Copy(*other.m_Hyperlink);
    }

    m_LineFormat = other.m_LineFormat;
    m_Protection = other.m_Protection;
    m_Misc = other.m_Misc;
    m_ResizeBehaviour = other.m_ResizeBehaviour;
    m_DblClick = other.m_DblClick;
    m_DblClickTarget = other.m_DblClickTarget;
    SetName(other.GetName());
    SetDesc(other.GetDesc());
    m_Fill.Copy(other.m_Fill);
    ClearConnectionPoints();
    ClearControls();

    m_2D = other.m_2D;
    BeginX.Copy(other.BeginX);
    BeginY.Copy(other.BeginY);
    EndX.Copy(other.EndX);
    EndY.Copy(other.EndY);
    m_ConnectTypeBegin = other.m_ConnectTypeBegin;
    m_ConnectTypeEnd = other.m_ConnectTypeEnd;
    SetID(other.m_ID);
    return this;
}
