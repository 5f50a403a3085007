// CDependencyRegistry: glue references (the connectors glued to each target
// shape) and connections (the shapes connected to each shape). Each table
// keeps, for every shape, the entries that list it, so that a deleted shape
// leaves them in time proportional to its own glue.
#include "engine/cells/DependencyRegistry.h"

#include <algorithm>

#include "engine/cells/CellOwner.h"
#include "engine/cells/ShapeRecords.h"
#include "engine/cells/TypedCells.h"

namespace {

// Deleted entries leave an empty place in the list of their kind until they
// outnumber the others by this much; then the list is squeezed.
constexpr size_t kSqueezeThreshold = 16;

}  // namespace

// ---------------------------------------------------------------------------
// The tables

CObjectReferenceEntry* CDependencyRegistry::FindIn(const CEntryTable& table, const CCellOwner* pTarget)
{
    auto it = table.byTarget.find(pTarget);
    return it != table.byTarget.end() ? it->second : nullptr;
}

CObjectReferenceEntry* CDependencyRegistry::FindOrAdd(CEntryTable& table, CCellOwner* pTarget)
{
    if (CObjectReferenceEntry* pEntry = FindIn(table, pTarget))
        return pEntry;
    auto pNew = std::make_unique<CObjectReferenceEntry>(pTarget);
    CObjectReferenceEntry* pEntry = pNew.get();
    pEntry->m_nSlot = table.entries.size();
    table.entries.push_back(std::move(pNew));
    table.nLive++;
    table.byTarget.emplace(pTarget, pEntry);
    return pEntry;
}

void CDependencyRegistry::ListIn(CEntryTable& table, CObjectReferenceEntry* pEntry, CCellOwner* pShape)
{
    CShapePtrList& list = pEntry->m_References;
    if (std::find(list.begin(), list.end(), pShape) != list.end())
        return;
    list.push_back(pShape);
    table.byListed[pShape].push_back(pEntry);
}

void CDependencyRegistry::UnlistAt(CEntryTable& table, CObjectReferenceEntry* pEntry, size_t i)
{
    CShapePtrList& list = pEntry->m_References;
    const CCellOwner* pShape = list[i];
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    // A shape is listed once per entry, so the entry leaves the shape's
    // entries with it.
    auto it = table.byListed.find(pShape);
    if (it == table.byListed.end())
        return;
    std::vector<CObjectReferenceEntry*>& entries = it->second;
    auto pos = std::find(entries.begin(), entries.end(), pEntry);
    if (pos != entries.end()) {
        *pos = entries.back();
        entries.pop_back();
    }
    if (entries.empty())
        table.byListed.erase(it);
}

void CDependencyRegistry::DeleteEntry(CEntryTable& table, CObjectReferenceEntry* pEntry)
{
    while (!pEntry->m_References.empty())
        UnlistAt(table, pEntry, pEntry->m_References.size() - 1);
    table.byTarget.erase(pEntry->m_pTarget);
    table.entries[pEntry->m_nSlot].reset();
    table.nLive--;
    // The places are squeezed once the empty ones outnumber the entries, so
    // that deleting stays cheap on average; the order created is kept.
    std::vector<std::unique_ptr<CObjectReferenceEntry>>& entries = table.entries;
    while (!entries.empty() && !entries.back())
        entries.pop_back();
    const size_t nEmpty = entries.size() - table.nLive;
    if (nEmpty > kSqueezeThreshold && nEmpty > table.nLive) {
        size_t nOut = 0;
        for (size_t i = 0; i < entries.size(); i++) {
            if (!entries[i])
                continue;
            entries[i]->m_nSlot = nOut;
            entries[nOut++] = std::move(entries[i]);
        }
        entries.resize(nOut);
    }
}

// ---------------------------------------------------------------------------
// Glue references

void CDependencyRegistry::AddReference(CCellOwner* pReferencing, CCellOwner* pTarget)
{
    if (pReferencing == nullptr || pTarget == nullptr)
        return;
    ListIn(m_ObjectEntries, FindOrAdd(m_ObjectEntries, pTarget), pReferencing);
}

int CDependencyRegistry::RemoveTarget(CCellOwner* pTarget)
{
    CObjectReferenceEntry* pEntry = FindIn(m_ObjectEntries, pTarget);
    if (pEntry != nullptr) {
        // Detached first: a shape letting go may ask the registry again.
        const CShapePtrList references = pEntry->m_References;
        DeleteEntry(m_ObjectEntries, pEntry);
        for (CCellOwner* pShape : references)
            pShape->OnGlueTargetDeleted(pTarget, 3);
    }
    return GetObjectEntryCount();
}

void CDependencyRegistry::RemoveReference(CCellOwner* pReferencing, CCellOwner* pTarget, int nFlags)
{
    CObjectReferenceEntry* pEntry = FindIn(m_ObjectEntries, pTarget);
    if (pEntry == nullptr)
        return;
    CShapePtrList& list = pEntry->m_References;
    for (size_t i = 0; i < list.size();) {
        if (list[i] == pReferencing && pReferencing->OnGlueTargetDeleted(pTarget, nFlags))
            UnlistAt(m_ObjectEntries, pEntry, i);
        else
            i++;
    }
    if (list.empty())
        DeleteEntry(m_ObjectEntries, pEntry);
}

void CDependencyRegistry::RemoveCellReferences(CCellOwner* pTarget, int nPoint)
{
    CObjectReferenceEntry* pEntry = FindIn(m_ObjectEntries, pTarget);
    const CCellPoint* pPoint = pTarget != nullptr ? pTarget->GetConnectionPoint(nPoint) : nullptr;
    if (pEntry == nullptr || pPoint == nullptr)
        return;
    const CCellPoint& point = *pPoint;
    auto refersToPoint = [&point](CCellOwner* pShape, int nFirst) {
        for (int k = nFirst; k < nFirst + 2; k++) {
            const CConnectCell* pRef = pShape->GetConnectCell(k);
            const CCell* pCell = pRef != nullptr ? pRef->GetTarget() : nullptr;
            if (pCell != nullptr && (pCell == &point.X || pCell == &point.Y))
                return true;
        }
        return false;
    };
    CShapePtrList& list = pEntry->m_References;
    for (size_t i = 0; i < list.size();) {
        CCellOwner* pShape = list[i];
        int nFlags = 0;
        if (pShape->GetConnectBegin() == pTarget && refersToPoint(pShape, 0))
            nFlags |= 1;
        if (pShape->GetConnectEnd() == pTarget && refersToPoint(pShape, 2))
            nFlags |= 2;
        // The shape leaves the entry only when no end stays glued to the
        // target: an end glued to another point of it still refers to it.
        if (nFlags != 0 && pShape->OnGlueTargetDeleted(pTarget, nFlags))
            UnlistAt(m_ObjectEntries, pEntry, i);
        else
            i++;
    }
    if (list.empty())
        DeleteEntry(m_ObjectEntries, pEntry);
}

void CDependencyRegistry::MarkDependentsForRecalc(CCellOwner* pTarget)
{
    CObjectReferenceEntry* pEntry = FindIn(m_ObjectEntries, pTarget);
    if (pEntry == nullptr)
        return;
    for (CCellOwner* pShape : pEntry->m_References)
        m_EndPointShapes.Append(pShape);
}

int CDependencyRegistry::NotifyReferences(CCellOwner* pTarget, int nArgument)
{
    if (CObjectReferenceEntry* pEntry = FindIn(m_ObjectEntries, pTarget)) {
        CShapePtrList& list = pEntry->m_References;
        for (size_t i = 0; i < list.size();) {
            if (list[i]->KeepReference(pTarget, nArgument) == 0)
                UnlistAt(m_ObjectEntries, pEntry, i);
            else
                i++;
        }
        if (list.empty())
            DeleteEntry(m_ObjectEntries, pEntry);
    }
    return GetObjectEntryCount();
}

void CDependencyRegistry::FindConnectorEnds(CCellOwner* pA, CShapePtrList& listA, CCellOwner* pB,
                                            CShapePtrList& listB)
{
    CObjectReferenceEntry* pEntryA = FindIn(m_ObjectEntries, pA);
    CObjectReferenceEntry* pEntryB = FindIn(m_ObjectEntries, pB);
    if (pEntryA == nullptr && pEntryB == nullptr)
        return;
    // The shapes that a connector glued to pS joins to it, both its ends
    // shape-glued, each once and in the order of their entries: only the
    // connectors glued to pS are looked at.
    auto collect = [this](CObjectReferenceEntry* pOwn, CCellOwner* pS, CShapePtrList& list) {
        if (pOwn == nullptr)
            return;
        std::vector<std::pair<size_t, CCellOwner*>> found;
        for (CCellOwner* pC : pOwn->m_References) {
            if (pC->GetConnectTypeBegin() != 1 || pC->GetConnectTypeEnd() != 1)
                continue;
            CCellOwner* pT = nullptr;
            if (pC->GetConnectBegin() == pS)
                pT = pC->GetConnectEnd();
            else if (pC->GetConnectEnd() == pS)
                pT = pC->GetConnectBegin();
            if (pT == nullptr || pT == pS)
                continue;
            if (const CObjectReferenceEntry* pEntryT = FindIn(m_ObjectEntries, pT))
                found.emplace_back(pEntryT->m_nSlot, pT);
        }
        std::sort(found.begin(), found.end());
        found.erase(std::unique(found.begin(), found.end()), found.end());
        for (const auto& [nSlot, pT] : found)
            list.push_back(pT);
    };
    collect(pEntryA, pA, listA);
    collect(pEntryB, pB, listB);
}

int CDependencyRegistry::CheckConnection(CCellOwner* pShape, CShapePtrList& list)
{
    CObjectReferenceEntry* pEntry = FindIn(m_ObjectEntries, pShape);
    if (pEntry == nullptr)
        return 0;
    for (CCellOwner* pConnector : pEntry->m_References) {
        for (const auto& pOther : m_ObjectEntries.entries) {
            if (!pOther || pOther.get() == pEntry)
                continue;
            const CShapePtrList& refs = pOther->m_References;
            if (std::find(refs.begin(), refs.end(), pConnector) != refs.end()
                && std::find(list.begin(), list.end(), pOther->m_pTarget) == list.end())
                list.push_back(pOther->m_pTarget);
        }
    }
    return static_cast<int>(pEntry->m_References.size());
}

void CDependencyRegistry::CollectConnected(CCellOwner* pShape, CShapePtrList& list)
{
    if (CObjectReferenceEntry* pEntry = FindIn(m_ObjectEntries, pShape))
        list.insert(list.end(), pEntry->m_References.begin(), pEntry->m_References.end());
}

const CShapePtrList* CDependencyRegistry::GetReferences(const CCellOwner* pTarget) const
{
    const CObjectReferenceEntry* pEntry = FindIn(m_ObjectEntries, pTarget);
    return pEntry != nullptr ? &pEntry->m_References : nullptr;
}

void CDependencyRegistry::ForgetGlue(CCellOwner* pShape)
{
    // The connectors glued to the shape let go of it.
    if (CObjectReferenceEntry* pEntry = FindIn(m_ObjectEntries, pShape)) {
        const CShapePtrList references = pEntry->m_References;
        DeleteEntry(m_ObjectEntries, pEntry);
        for (CCellOwner* pReferencing : references)
            if (pReferencing != pShape)
                pReferencing->OnGlueTargetDeleted(pShape, 3);
    }
    // The shape, when it is a connector, leaves the entries of its targets;
    // an entry left empty goes.
    auto it = m_ObjectEntries.byListed.find(pShape);
    if (it != m_ObjectEntries.byListed.end()) {
        const std::vector<CObjectReferenceEntry*> entries = it->second;
        for (CObjectReferenceEntry* pEntry : entries) {
            CShapePtrList& list = pEntry->m_References;
            auto pos = std::find(list.begin(), list.end(), pShape);
            if (pos != list.end())
                UnlistAt(m_ObjectEntries, pEntry, static_cast<size_t>(pos - list.begin()));
            if (list.empty())
                DeleteEntry(m_ObjectEntries, pEntry);
        }
    }
    RemoveConnections(pShape);
}

// ---------------------------------------------------------------------------
// Connections

void CDependencyRegistry::AddConnection(CCellOwner* pA, CCellOwner* pB)
{
    if (pA == nullptr || pB == nullptr)
        return;
    ListIn(m_ConnectionEntries, FindOrAdd(m_ConnectionEntries, pA), pB);
}

void CDependencyRegistry::RemoveConnection(CCellOwner* pA, CCellOwner* pB)
{
    CObjectReferenceEntry* pEntry = FindIn(m_ConnectionEntries, pA);
    if (pEntry == nullptr)
        return;
    CShapePtrList& list = pEntry->m_References;
    auto pos = std::find(list.begin(), list.end(), pB);
    if (pos != list.end())
        UnlistAt(m_ConnectionEntries, pEntry, static_cast<size_t>(pos - list.begin()));
    if (list.empty())
        DeleteEntry(m_ConnectionEntries, pEntry);
}

int CDependencyRegistry::RemoveConnections(CCellOwner* pC)
{
    // C's own entry goes; C leaves every other entry, and one left empty goes.
    if (CObjectReferenceEntry* pOwn = FindIn(m_ConnectionEntries, pC))
        DeleteEntry(m_ConnectionEntries, pOwn);
    auto it = m_ConnectionEntries.byListed.find(pC);
    if (it != m_ConnectionEntries.byListed.end()) {
        const std::vector<CObjectReferenceEntry*> entries = it->second;
        for (CObjectReferenceEntry* pEntry : entries) {
            CShapePtrList& list = pEntry->m_References;
            auto pos = std::find(list.rbegin(), list.rend(), pC);
            if (pos != list.rend())
                UnlistAt(m_ConnectionEntries, pEntry, static_cast<size_t>(list.rend() - pos) - 1);
            if (list.empty())
                DeleteEntry(m_ConnectionEntries, pEntry);
        }
    }
    return static_cast<int>(m_ConnectionEntries.nLive);
}

const CShapePtrList* CDependencyRegistry::GetConnections(const CCellOwner* pC) const
{
    const CObjectReferenceEntry* pEntry = FindIn(m_ConnectionEntries, pC);
    return pEntry != nullptr ? &pEntry->m_References : nullptr;
}
