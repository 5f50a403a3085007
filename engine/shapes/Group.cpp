// CGroup: the member list, cloning and the operations that a group passes on
// to its members.
#include "engine/shapes/Group.h"

#include <algorithm>

#include "engine/cells/DependencyRegistry.h"
#include "engine/cells/GeometryMath.h"
#include "engine/render/ViewContext.h"

#include "engine/shapes/GlueSearchIndex.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/ShapeIdIndex.h"

namespace {
// Cells a shape of a prepared page registers, as entries and as readers,
// on the pages of mind maps.
constexpr size_t kRegisteredCellsPerShape = 4;

// A member leaving a mirrored group mirrors itself: its flip becomes a plain
// value (a formula it held is recorded for undo) and turns over, and the
// change is announced and queued like any edit of the cell.
void ToggleFlip(CPaint& member, CBoolCell& flip)
{
    member.SetCellValueUndoable(&flip, 1);
    flip.SetValue(flip.GetValue() != 0 ? 0 : 1);
    member.OnCellChanged(&flip);
    if (CViewContext* pContext = member.GetViewContext())
        pContext->QueueRecalc(&flip, &member);
}
}  // namespace

CGroup::CGroup()
{
    CGroup::InitDefaults();
}

CGroup::~CGroup()
{
    CGroup::Clear();
}

std::unique_ptr<CPaint> CGroup::Clone() const
{
    auto pGroup = std::make_unique<CGroup>();
    try {
        pGroup->CopyFrom(*this);
    } catch (...) {
        // A copy that fails half-way is dropped whole: the caller gets
        // nothing rather than a group missing some of its own cells.
        return nullptr;
    }
    pGroup->m_Level = m_Level;
    for (const auto& pMember : m_Members) {
        pMember->SetViewContext(m_Context);
        std::unique_ptr<CPaint> pClone = pMember->Clone();
        if (!pClone)
            return nullptr;  // the clones made so far go with the new group
        pClone->SetParent(pGroup.get());
        pGroup->AddChild(std::move(pClone));
    }
    return pGroup;
}

int CGroup::Draw()
{
    // A group counts as hidden through its members; a group that no other
    // holds (a page's root) draws the members that show, whatever others
    // hide.
    if ((m_Parent != nullptr && CheckLayer(CViewContext::kLayerHidden)) || IsOmittedFromOutput())
        return 0;
    int nResult = 0;
    for (const auto& pMember : m_Members) {
        if (pMember->GetType() != SHAPE_GUIDE)
            nResult |= pMember->Draw();
    }
    return nResult;
}

int CGroup::GetType() const
{
    return SHAPE_GROUP;
}

void CGroup::InitDefaults()
{
    m_DblClick = GetRole() != 0 ? 2 : 3;
}

void CGroup::Clear()
{
    CGlueSearchIndex::PlacementChanged();
    m_bBoxesValid = false;
    for (auto& pMember : m_Members) {
        pMember->Clear();
        pMember.reset();
    }
    m_Members.clear();
    m_nGuides = 0;
    m_bNumberOnMiss = false;
    CPaint::Clear();
}

int CGroup::AddChild(std::unique_ptr<CPaint> pShape)
{
    MemberJoined(pShape.get());
    if (pShape->GetType() == SHAPE_GUIDE || m_Members.empty()) {
        pShape->SetHolderSlot(static_cast<int32_t>(m_Members.size()));
        m_Members.push_back(std::move(pShape));
        return static_cast<int>(m_Members.size()) - 1;
    }
    int nIndex = 0;
    for (int i = static_cast<int>(m_Members.size()) - 1; i >= 0; i--) {
        if (m_Members[static_cast<size_t>(i)]->GetType() != SHAPE_GUIDE) {
            nIndex = i + 1;
            break;
        }
    }
    pShape->SetHolderSlot(nIndex);
    m_Members.insert(m_Members.begin() + nIndex, std::move(pShape));
    return nIndex;
}

std::unique_ptr<CPaint> CGroup::RemoveMember(int n)
{
    if (n < 0 || n >= GetMemberCount())
        return nullptr;
    std::unique_ptr<CPaint> pShape = std::move(m_Members[static_cast<size_t>(n)]);
    m_Members.erase(m_Members.begin() + n);
    MemberLeft(pShape.get());
    return pShape;
}

int CGroup::InsertMember(int n, std::unique_ptr<CPaint> pShape)
{
    if (n < 0 || n > GetMemberCount())
        n = GetMemberCount();
    MemberJoined(pShape.get());
    if (pShape)
        pShape->SetHolderSlot(n);
    m_Members.insert(m_Members.begin() + n, std::move(pShape));
    return n;
}

void CGroup::InsertMembers(std::vector<CMemberInsertion>& insertions)
{
    size_t nCount = m_Members.size();
    for (const CMemberInsertion& insertion : insertions)
        nCount += insertion.pShape ? 1 : 0;
    // Reserved first: once members start moving nothing allocates, so
    // nothing is lost half-way.
    std::vector<std::unique_ptr<CPaint>> merged;
    merged.reserve(nCount);
    for (CMemberInsertion& insertion : insertions)
        if (insertion.pShape)
            MemberJoined(insertion.pShape.get());
    size_t nNext = 0;  // the first member of the old list not yet moved
    for (CMemberInsertion& insertion : insertions) {
        if (!insertion.pShape)
            continue;
        // The index as InsertMember would take it in the list made so far:
        // the merged part, then the old members still to come.
        const size_t nTotal = merged.size() + (m_Members.size() - nNext);
        const size_t n = insertion.nIndex < 0 || static_cast<size_t>(insertion.nIndex) > nTotal
            ? nTotal
            : static_cast<size_t>(insertion.nIndex);
        while (merged.size() < n)
            merged.push_back(std::move(m_Members[nNext++]));
        insertion.pShape->SetHolderSlot(static_cast<int32_t>(n));
        // An index below one already given (indexes out of order) inserts
        // into the merged part.
        if (n == merged.size())
            merged.push_back(std::move(insertion.pShape));
        else
            merged.insert(merged.begin() + static_cast<std::ptrdiff_t>(n), std::move(insertion.pShape));
    }
    while (nNext < m_Members.size())
        merged.push_back(std::move(m_Members[nNext++]));
    m_Members.swap(merged);
}

std::vector<std::unique_ptr<CPaint>> CGroup::RemoveMembers(const std::vector<CPaint*>& shapes,
                                                           const std::function<void(CPaint*)>& beforeLeaving,
                                                           const std::function<void(CPaint*)>& afterLeaving)
{
    std::vector<std::unique_ptr<CPaint>> removed;
    // Numbered once: the members keep their slots until the list closes up.
    NumberMembers();
    std::vector<CPaint*> leaving;
    for (CPaint* pShape : shapes) {
        if (IndexOfMember(pShape) < 0)
            continue;
        if (beforeLeaving)
            beforeLeaving(pShape);
        MemberLeft(pShape);
        pShape->SetHolderSlot(kLeavingSlot);
        leaving.push_back(pShape);
        if (afterLeaving)
            afterLeaving(pShape);
    }
    if (leaving.empty())
        return removed;

    // The list closes up in one pass; the leaving shapes are gathered in
    // list order, each noting its place among them.
    std::vector<std::unique_ptr<CPaint>> gathered;
    gathered.reserve(leaving.size());
    size_t nTo = 0;
    for (size_t i = 0; i < m_Members.size(); i++) {
        CPaint* pMember = m_Members[i].get();
        if (pMember != nullptr && pMember->GetHolder() != this && pMember->GetHolderSlot() == kLeavingSlot) {
            pMember->SetHolderSlot(static_cast<int32_t>(gathered.size()));
            gathered.push_back(std::move(m_Members[i]));
            continue;
        }
        if (nTo != i)
            m_Members[nTo] = std::move(m_Members[i]);
        nTo++;
    }
    m_Members.resize(nTo);
    // Handed over in the order listed. A shape that a callback put back
    // into the group stays there.
    removed.reserve(leaving.size());
    for (CPaint* pShape : leaving) {
        const int32_t nAt = pShape->GetHolderSlot();
        if (nAt >= 0 && static_cast<size_t>(nAt) < gathered.size()
            && gathered[static_cast<size_t>(nAt)].get() == pShape) {
            pShape->SetHolderSlot(-1);
            removed.push_back(std::move(gathered[static_cast<size_t>(nAt)]));
        }
    }
    return removed;
}

BOOL CGroup::MoveMember(int nFrom, int nTo)
{
    const int nCount = GetMemberCount();
    if (nFrom < 0 || nFrom >= nCount || nTo < 0 || nTo >= nCount)
        return FALSE;
    CGlueSearchIndex::PlacementChanged();
    m_bBoxesValid = false;
    m_bNumberOnMiss = false;
    std::unique_ptr<CPaint> pShape = std::move(m_Members[static_cast<size_t>(nFrom)]);
    m_Members.erase(m_Members.begin() + nFrom);
    m_Members.insert(m_Members.begin() + nTo, std::move(pShape));
    return TRUE;
}

void CGroup::TransformChildren(CGroup* pParent, const std::vector<int32_t>& positions)
{
    if (pParent == nullptr)
        return;
    const CTransform identity;
    const CTransformCells& own = *GetTransformCells();
    const bool bOneFlip = (own.FlipX.GetValue() != 0) != (own.FlipY.GetValue() != 0);
    std::vector<std::pair<int32_t, std::unique_ptr<CPaint>>> members;
    for (size_t k = 0; k < m_Members.size(); ++k) {
        CPaint* pMember = m_Members[k].get();
        CTransformCells& cells = *pMember->GetTransformCells();
        if (own.FlipX.GetValue() != 0)
            ToggleFlip(*pMember, cells.FlipX);
        if (own.FlipY.GetValue() != 0)
            ToggleFlip(*pMember, cells.FlipY);
        CDPoint point;
        if (pMember->Is2D()) {
            LocalToParent(point, identity, CDPoint(cells.PinX.GetValue(), cells.PinY.GetValue()));
            cells.PinX.SetValue(point.x);
            cells.PinY.SetValue(point.y);
            // Through a group mirrored on one axis the member's turn runs
            // the other way.
            const double dAngle = cells.Angle.GetValue();
            cells.Angle.SetValue(
                NormalizeAngle(bOneFlip ? own.Angle.GetValue() - dAngle : own.Angle.GetValue() + dAngle));
        } else {
            LocalToParent(point, identity, CDPoint(pMember->BeginX.GetValue(), pMember->BeginY.GetValue()));
            pMember->BeginX.SetValue(point.x);
            pMember->BeginY.SetValue(point.y);
            LocalToParent(point, identity, CDPoint(pMember->EndX.GetValue(), pMember->EndY.GetValue()));
            pMember->EndX.SetValue(point.x);
            pMember->EndY.SetValue(point.y);
        }
        const int32_t nPosition = k < positions.size() ? positions[k] : pParent->GetMemberCount() + 0x7FFF;
        MemberLeft(pMember);
        members.emplace_back(nPosition, std::move(m_Members[k]));
    }
    m_Members.clear();
    // Ascending positions: each member lands at its index once the ones
    // before it are in.
    std::stable_sort(members.begin(), members.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<CPaint*> joined;
    joined.reserve(members.size());
    for (const auto& member : members)
        joined.push_back(member.second.get());
    // Without recorded positions the members join as new shapes do,
    // behind the target's guides; with them, all in one pass over the
    // target's list.
    if (positions.empty()) {
        for (auto& member : members)
            pParent->AddChild(std::move(member.second));
    } else {
        std::vector<CMemberInsertion> insertions;
        insertions.reserve(members.size());
        for (auto& [nPosition, pMember] : members)
            insertions.push_back({nPosition, std::move(pMember)});
        pParent->InsertMembers(insertions);
    }
    for (CPaint* pRaw : joined) {
        pRaw->SetParent(pParent);
        pRaw->SetParentTransform(pParent->GetLocalToPageTransform());
        pRaw->MakeRelativeToParentB();
        pRaw->MakeRelativeToParentA();
    }
}

void CGroup::MemberJoined(CPaint* pShape)
{
    CGlueSearchIndex::PlacementChanged();
    m_bBoxesValid = false;
    m_bNumberOnMiss = false;
    if (pShape == nullptr)
        return;
    if (pShape->GetType() == SHAPE_GUIDE)
        m_nGuides++;
    pShape->SetHolder(this);
    if (m_pIdIndex != nullptr)
        m_pIdIndex->Attach(pShape);
}

void CGroup::MemberLeft(CPaint* pShape)
{
    CGlueSearchIndex::PlacementChanged();
    m_bBoxesValid = false;
    m_bNumberOnMiss = false;
    if (pShape == nullptr)
        return;
    if (pShape->GetType() == SHAPE_GUIDE)
        m_nGuides--;
    pShape->SetHolder(nullptr);
    if (pShape->GetIdIndex() != nullptr)
        pShape->GetIdIndex()->Detach(pShape);
}

const std::vector<CGroup::CMemberBox>& CGroup::GetMemberBoxes() const
{
    if (m_bBoxesValid)
        return m_Boxes;
    m_Boxes.resize(m_Members.size());
    for (size_t i = 0; i < m_Members.size(); i++) {
        const CPaint& member = *m_Members[i];
        const CDPoint& a = member.GetStoredBoundsMin();
        const CDPoint& b = member.GetStoredBoundsMax();
        CMemberBox& box = m_Boxes[i];
        box.lo = CDPoint(a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y);
        box.hi = CDPoint(a.x < b.x ? b.x : a.x, a.y < b.y ? b.y : a.y);
        box.nType = member.GetType();
        const int nRole = member.GetRole();
        box.bMapNode = nRole >= ROLE_CENTRAL_THEME && nRole <= ROLE_LAST_MAP_OBJECT;
    }
    m_bBoxesValid = true;
    return m_Boxes;
}

int CGroup::GetMemberCount() const
{
    return static_cast<int>(m_Members.size());
}

CPaint* CGroup::GetMember(int n) const
{
    if (n < 0 || n >= GetMemberCount())
        return nullptr;
    return m_Members[static_cast<size_t>(n)].get();
}

int CGroup::IndexOfMember(const CPaint* pShape) const
{
    // Only the group sets a shape's holder: a shape it does not hold is not
    // in its list.
    if (pShape == nullptr || pShape->GetHolder() != this)
        return -1;
    const int32_t nSlot = pShape->GetHolderSlot();
    if (nSlot >= 0 && static_cast<size_t>(nSlot) < m_Members.size()
        && m_Members[static_cast<size_t>(nSlot)].get() == pShape)
        return nSlot;
    // The list changed since the hint was noted. A search is cheapest for
    // one lookup (the list is contiguous, the members are not); a second
    // miss before the next change is a run of lookups, which one numbering
    // of every member serves.
    if (m_bNumberOnMiss) {
        NumberMembers();
        const int32_t nNumbered = pShape->GetHolderSlot();
        if (nNumbered >= 0 && static_cast<size_t>(nNumbered) < m_Members.size()
            && m_Members[static_cast<size_t>(nNumbered)].get() == pShape)
            return nNumbered;
        return -1;
    }
    m_bNumberOnMiss = true;
    for (size_t i = 0; i < m_Members.size(); i++) {
        if (m_Members[i].get() == pShape) {
            m_Members[i]->SetHolderSlot(static_cast<int32_t>(i));
            return static_cast<int>(i);
        }
    }
    return -1;
}

void CGroup::NumberMembers() const
{
    for (size_t i = 0; i < m_Members.size(); i++) {
        if (m_Members[i])
            m_Members[i]->SetHolderSlot(static_cast<int32_t>(i));
    }
}

CPaint* CGroup::FindByID(int nID)
{
    if (m_ID == nID)
        return this;
    for (const auto& pMember : m_Members) {
        if (CPaint* pFound = pMember->FindByID(nID))
            return pFound;
    }
    return nullptr;
}

BOOL CGroup::Contains(const CPaint* pShape) const
{
    for (const auto& pMember : m_Members) {
        if (pMember->Contains(pShape))
            return TRUE;
    }
    return CPaint::Contains(pShape);
}

void CGroup::AllocateID()
{
    CPaint::AllocateID();
    for (const auto& pMember : m_Members)
        pMember->AllocateID();
}

void CGroup::ReleaseID()
{
    CPaint::ReleaseID();
    for (const auto& pMember : m_Members)
        pMember->ReleaseID();
}

void CGroup::ReclaimID()
{
    CPaint::ReclaimID();
    for (const auto& pMember : m_Members)
        pMember->ReclaimID();
}

void CGroup::AddFlags(int32_t nBits)
{
    CPaint::AddFlags(nBits);
    for (const auto& pMember : m_Members)
        pMember->AddFlags(nBits);
}

void CGroup::RemoveFlags(int32_t nBits)
{
    CPaint::RemoveFlags(nBits);
    for (const auto& pMember : m_Members)
        pMember->RemoveFlags(nBits);
}

void CGroup::CountShapes(int& nCount) const
{
    CPaint::CountShapes(nCount);
    for (const auto& pMember : m_Members)
        pMember->CountShapes(nCount);
}

void CGroup::SetViewContext(CViewContext* pContext)
{
    CPaint::SetViewContext(pContext);
    PropagateViewContext(m_Members);
}

void CGroup::SetParent(CPaint* pParent)
{
    CPaint::SetParent(pParent);
    for (const auto& pMember : m_Members)
        pMember->SetParent(this);
}

int CGroup::SetParentTransform(const CTransform& transform)
{
    CPaint::SetParentTransform(transform);
    const CTransform local = GetLocalToPageTransform();
    for (const auto& pMember : m_Members)
        pMember->SetParentTransform(local);
    return 1;
}

void CGroup::SetInteractionState(int nState)
{
    for (const auto& pMember : m_Members)
        pMember->SetInteractionState(nState);
    CPaint::SetInteractionState(nState);
}

void CGroup::SetLayer(int nLayer)
{
    for (const auto& pMember : m_Members)
        pMember->SetLayer(nLayer);
    CPaint::SetLayer(nLayer);
}

void CGroup::UpdateLocPinCache()
{
    CPaint::UpdateLocPinCache();
    for (const auto& pMember : m_Members)
        pMember->UpdateLocPinCache();
}

BOOL CGroup::IsLocked(int nKind) const
{
    if (nKind == 1 || nKind == 7 || nKind == 12 || nKind == 13) {
        for (const auto& pMember : m_Members) {
            if (pMember->IsLocked(nKind))
                return TRUE;
        }
    }
    return CPaint::IsLocked(nKind);
}

CTextBlock* CGroup::GetTextBlock(int nFlag)
{
    if (nFlag != 0)
        return nullptr;
    for (int i = GetMemberCount() - 1; i >= 0; i--) {
        if (CTextBlock* pBlock = m_Members[static_cast<size_t>(i)]->GetTextBlock(nFlag))
            return pBlock;
    }
    return nullptr;
}

CLineFormat* CGroup::GetLineStyle()
{
    return m_Members.empty() ? CPaint::GetLineStyle() : m_Members.front()->GetLineStyle();
}

void CGroup::Recalculate(CViewContext* pContext, const std::vector<CPaint*>* pInserted)
{
    // The glue searches of the members' ends share one index of the page.
    CGlueSearchScope glueIndex;
    CGroup::SetViewContext(pContext);
    // A page prepared whole sizes its registry's tables for its shapes
    // first: a few cells of each read others or are read.
    if (m_Parent == nullptr && m_ID == 0) {
        if (CDependencyRegistry* pRegistry = GetDependencyRegistry()) {
            int nShapes = 0;
            CountShapes(nShapes);
            const auto nCount = static_cast<size_t>(nShapes);
            pRegistry->Reserve(nCount * kRegisteredCellsPerShape, nCount);
        }
    }
    for (const auto& pMember : m_Members)
        pMember->Recalculate(pContext, pInserted);
    if (m_ID != 0)
        CPaint::Recalculate(pContext, pInserted);
}

void CGroup::RecalcHandles(CViewContext* pContext)
{
    CGroup::SetViewContext(pContext);
    for (const auto& pMember : m_Members)
        pMember->RecalcHandles(pContext);
    CPaint::RecalcHandles(pContext);
}

void CGroup::SerializeHyperlink(CArchiveEx& ar)
{
    CPaint::SerializeHyperlink(ar);
    for (const auto& pMember : m_Members)
        pMember->SerializeHyperlink(ar);
}

void CGroup::OnIDChanged()
{
    for (const auto& pMember : m_Members)
        pMember->OnIDChanged();
}

int CGroup::GetMaxID() const
{
    int nMax = m_ID;
    for (const auto& pMember : m_Members)
        nMax = std::max(nMax, pMember->GetMaxID());
    return nMax;
}

CPaint* CGroup::GetSymbolGroup()
{
    if (!IsMapObject() || m_Members.empty())
        return nullptr;
    const int nRole = GetRole();
    const size_t nAt = nRole >= ROLE_MAIN_ARROW && nRole <= ROLE_SUB_ARROW ? 2 : 0;
    return nAt < m_Members.size() ? m_Members[nAt].get() : nullptr;
}

int CGroup::DrawContent()
{
    if (IsOmittedFromOutput())
        return 0;
    int nResult = 0;
    for (const auto& pMember : m_Members)
        if (pMember->GetType() != SHAPE_GUIDE)
            nResult |= pMember->DrawContent();
    return nResult;
}

int CGroup::FindGlueForShape(const CDPoint& pagePoint, CPaint*& rFound, int nDim)
{
    if (rFound == this)
        return -1;
    int nAnswer = CPaint::FindGlueForShape(pagePoint, rFound, nDim);
    for (size_t i = 0; nAnswer == -1 && i < m_Members.size(); i++)
        nAnswer = m_Members[i]->FindGlueForShape(pagePoint, rFound, nDim);
    return nAnswer;
}

int CGroup::FindGlueForShapeIdle(const CDPoint& pagePoint, CPaint*& rFound, int nDim)
{
    if (rFound == this || m_InteractionState != -1)
        return -1;
    int nAnswer = CPaint::FindGlueForShapeIdle(pagePoint, rFound, nDim);
    for (size_t i = 0; nAnswer == -1 && i < m_Members.size(); i++)
        nAnswer = m_Members[i]->FindGlueForShapeIdle(pagePoint, rFound, nDim);
    return nAnswer;
}
