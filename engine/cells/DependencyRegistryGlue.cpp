// CDependencyRegistry: glue references (the connectors glued to each target
// shape) and connections (the shapes connected to each shape). An entry
// finds a shape in its list without a walk, and each table keeps, for every
// shape, the entries that list it, so that gluing a shape, letting it go and
// deleting it cost time proportional to its own glue, however long the
// lists of its targets.
#include "engine/cells/DependencyRegistry.h"

#include <algorithm>
#include <unordered_set>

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
    if (pEntry->m_References.Add(pShape))
        table.byListed[pShape].push_back(pEntry);
}

void CDependencyRegistry::ForgetListed(CEntryTable& table, CObjectReferenceEntry* pEntry,
                                       const CCellOwner* pShape)
{
    // A shape is listed once per entry, and in few entries: the ends of a
    // connector, the parent of a branch.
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

void CDependencyRegistry::Unlist(CEntryTable& table, CObjectReferenceEntry* pEntry, const CCellOwner* pShape)
{
    if (pEntry->m_References.Remove(pShape))
        ForgetListed(table, pEntry, pShape);
}

void CDependencyRegistry::DeleteEntry(CEntryTable& table, CObjectReferenceEntry* pEntry)
{
    CShapeRefList& list = pEntry->m_References;
    for (size_t i = 0; i < list.GetPlaceCount(); i++)
        if (const CCellOwner* pShape = list.GetAt(i))
            ForgetListed(table, pEntry, pShape);
    list.Clear();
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
        const CShapePtrList references = pEntry->m_References.GetCopy();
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
    // A shape is listed once: it is found without a walk of the list.
    if (pEntry->m_References.Contains(pReferencing) && pReferencing->OnGlueTargetDeleted(pTarget, nFlags))
        Unlist(m_ObjectEntries, pEntry, pReferencing);
    if (pEntry->m_References.IsEmpty())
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
    CShapeRefList& list = pEntry->m_References;
    for (CCellOwner* pShape : list.GetCopy()) {
        if (!list.Contains(pShape))
            continue;
        int nFlags = 0;
        if (pShape->GetConnectBegin() == pTarget && refersToPoint(pShape, 0))
            nFlags |= 1;
        if (pShape->GetConnectEnd() == pTarget && refersToPoint(pShape, 2))
            nFlags |= 2;
        // The shape leaves the entry only when no end stays glued to the
        // target: an end glued to another point of it still refers to it.
        if (nFlags != 0 && pShape->OnGlueTargetDeleted(pTarget, nFlags))
            Unlist(m_ObjectEntries, pEntry, pShape);
    }
    if (list.IsEmpty())
        DeleteEntry(m_ObjectEntries, pEntry);
}

void CDependencyRegistry::MarkDependentsForRecalc(CCellOwner* pTarget)
{
    CObjectReferenceEntry* pEntry = FindIn(m_ObjectEntries, pTarget);
    if (pEntry == nullptr)
        return;
    const CShapeRefList& list = pEntry->m_References;
    for (size_t i = 0; i < list.GetPlaceCount(); i++)
        m_EndPointShapes.Append(list.GetAt(i));
}

int CDependencyRegistry::NotifyReferences(CCellOwner* pTarget, int nArgument)
{
    if (CObjectReferenceEntry* pEntry = FindIn(m_ObjectEntries, pTarget)) {
        CShapeRefList& list = pEntry->m_References;
        for (CCellOwner* pShape : list.GetCopy())
            if (list.Contains(pShape) && pShape->KeepReference(pTarget, nArgument) == 0)
                Unlist(m_ObjectEntries, pEntry, pShape);
        if (list.IsEmpty())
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
        const CShapeRefList& refs = pOwn->m_References;
        for (size_t i = 0; i < refs.GetPlaceCount(); i++) {
            CCellOwner* pC = refs.GetAt(i);
            if (pC == nullptr || pC->GetConnectTypeBegin() != 1 || pC->GetConnectTypeEnd() != 1)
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
    // For each connector in turn, the other targets it is glued to in the
    // order their entries were made, each listed once.
    std::unordered_set<const CCellOwner*> listed(list.begin(), list.end());
    std::vector<CObjectReferenceEntry*> others;
    const CShapeRefList& refs = pEntry->m_References;
    for (size_t i = 0; i < refs.GetPlaceCount(); i++) {
        const CCellOwner* pConnector = refs.GetAt(i);
        auto it = pConnector != nullptr ? m_ObjectEntries.byListed.find(pConnector)
                                        : m_ObjectEntries.byListed.end();
        if (it == m_ObjectEntries.byListed.end())
            continue;
        others = it->second;
        std::sort(others.begin(), others.end(),
                  [](const CObjectReferenceEntry* a, const CObjectReferenceEntry* b) {
                      return a->m_nSlot < b->m_nSlot;
                  });
        for (CObjectReferenceEntry* pOther : others)
            if (pOther != pEntry && listed.insert(pOther->m_pTarget).second)
                list.push_back(pOther->m_pTarget);
    }
    return static_cast<int>(refs.GetCount());
}

void CDependencyRegistry::CollectConnected(CCellOwner* pShape, CShapePtrList& list)
{
    if (CObjectReferenceEntry* pEntry = FindIn(m_ObjectEntries, pShape)) {
        const CShapePtrList& references = pEntry->m_References.GetShapes();
        list.insert(list.end(), references.begin(), references.end());
    }
}

const CShapePtrList* CDependencyRegistry::GetReferences(const CCellOwner* pTarget) const
{
    const CObjectReferenceEntry* pEntry = FindIn(m_ObjectEntries, pTarget);
    return pEntry != nullptr ? &pEntry->m_References.GetShapes() : nullptr;
}

void CDependencyRegistry::ForgetGlue(CCellOwner* pShape)
{
    // The connectors glued to the shape let go of it.
    if (CObjectReferenceEntry* pEntry = FindIn(m_ObjectEntries, pShape)) {
        const CShapePtrList references = pEntry->m_References.GetCopy();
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
            Unlist(m_ObjectEntries, pEntry, pShape);
            if (pEntry->m_References.IsEmpty())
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
    Unlist(m_ConnectionEntries, pEntry, pB);
    if (pEntry->m_References.IsEmpty())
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
            Unlist(m_ConnectionEntries, pEntry, pC);
            if (pEntry->m_References.IsEmpty())
                DeleteEntry(m_ConnectionEntries, pEntry);
        }
    }
    return static_cast<int>(m_ConnectionEntries.nLive);
}

const CShapePtrList* CDependencyRegistry::GetConnections(const CCellOwner* pC) const
{
    const CObjectReferenceEntry* pEntry = FindIn(m_ConnectionEntries, pC);
    return pEntry != nullptr ? &pEntry->m_References.GetShapes() : nullptr;
}
