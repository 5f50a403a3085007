// CDependencyRegistry: glue references (the connectors glued to each target
// shape) and connections (the shapes connected to each shape).
#include "engine/cells/DependencyRegistry.h"

#include <algorithm>

#include "engine/cells/PaintBase.h"

namespace {

// Removes the first occurrence of the shape; true when one was there.
bool RemoveFirst(CShapePtrList& list, const CPaintBase* pShape)
{
    auto it = std::find(list.begin(), list.end(), pShape);
    if (it == list.end())
        return false;
    list.erase(it);
    return true;
}

void AppendOnce(CShapePtrList& list, CPaintBase* pShape)
{
    if (std::find(list.begin(), list.end(), pShape) == list.end())
        list.push_back(pShape);
}

}  // namespace

// ---------------------------------------------------------------------------
// Glue references

CObjectReferenceEntry* CDependencyRegistry::FindIn(const CEntryIndex& index, const CPaintBase* pTarget)
{
    auto it = index.find(pTarget);
    return it != index.end() ? it->second : nullptr;
}

CObjectReferenceEntry* CDependencyRegistry::FindOrAdd(CEntryList& entries, CEntryIndex& index,
                                                      CPaintBase* pTarget)
{
    if (CObjectReferenceEntry* pEntry = FindIn(index, pTarget))
        return pEntry;
    entries.push_back(std::make_unique<CObjectReferenceEntry>(pTarget));
    index.emplace(pTarget, entries.back().get());
    return entries.back().get();
}

void CDependencyRegistry::DeleteEntry(CEntryList& entries, CEntryIndex& index, CObjectReferenceEntry* pEntry)
{
    index.erase(pEntry->m_pTarget);
    auto it =
        std::find_if(entries.begin(), entries.end(),
                     [pEntry](const std::unique_ptr<CObjectReferenceEntry>& p) { return p.get() == pEntry; });
    if (it != entries.end())
        entries.erase(it);
}

void CDependencyRegistry::AddReference(CPaintBase* pReferencing, CPaintBase* pTarget)
{
    if (pReferencing == nullptr || pTarget == nullptr)
        return;
    AppendOnce(FindOrAdd(m_ObjectEntries, m_ObjectIndex, pTarget)->m_References, pReferencing);
}

int CDependencyRegistry::RemoveTarget(CPaintBase* pTarget)
{
    CObjectReferenceEntry* pEntry = FindIn(m_ObjectIndex, pTarget);
    if (pEntry != nullptr) {
        // Detached first: a shape letting go may ask the registry again.
        const CShapePtrList references = pEntry->m_References;
        DeleteEntry(m_ObjectEntries, m_ObjectIndex, pEntry);
        for (CPaintBase* pShape : references)
            pShape->OnGlueTargetDeleted(pTarget, 3);
    }
    return GetObjectEntryCount();
}

void CDependencyRegistry::RemoveReference(CPaintBase* pReferencing, CPaintBase* pTarget, int nFlags)
{
    CObjectReferenceEntry* pEntry = FindIn(m_ObjectIndex, pTarget);
    if (pEntry == nullptr)
        return;
    CShapePtrList& list = pEntry->m_References;
    for (size_t i = 0; i < list.size();) {
        if (list[i] == pReferencing && pReferencing->OnGlueTargetDeleted(pTarget, nFlags))
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        else
            i++;
    }
    if (list.empty())
        DeleteEntry(m_ObjectEntries, m_ObjectIndex, pEntry);
}

void CDependencyRegistry::RemoveCellReferences(CPaintBase* pTarget, int nPoint)
{
    CObjectReferenceEntry* pEntry = FindIn(m_ObjectIndex, pTarget);
    if (pEntry == nullptr || pTarget == nullptr || nPoint < 0
        || nPoint >= static_cast<int>(pTarget->GetConnections().size()))
        return;
    const CCellPoint& point = *pTarget->GetConnections()[static_cast<size_t>(nPoint)];
    auto refersToPoint = [&point](CPaintBase* pShape, int nFirst) {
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
        CPaintBase* pShape = list[i];
        int nFlags = 0;
        if (pShape->GetConnectBegin() == pTarget && refersToPoint(pShape, 0))
            nFlags |= 1;
        if (pShape->GetConnectEnd() == pTarget && refersToPoint(pShape, 2))
            nFlags |= 2;
        // The shape leaves the entry only when no end stays glued to the
        // target: an end glued to another point of it still refers to it.
        if (nFlags != 0 && pShape->OnGlueTargetDeleted(pTarget, nFlags))
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        else
            i++;
    }
    if (list.empty())
        DeleteEntry(m_ObjectEntries, m_ObjectIndex, pEntry);
}

void CDependencyRegistry::MarkDependentsForRecalc(CPaintBase* pTarget)
{
    CObjectReferenceEntry* pEntry = FindIn(m_ObjectIndex, pTarget);
    if (pEntry == nullptr)
        return;
    for (CPaintBase* pShape : pEntry->m_References)
        m_EndPointShapes.Append(pShape);
}

int CDependencyRegistry::NotifyReferences(CPaintBase* pTarget, int nArgument)
{
    if (CObjectReferenceEntry* pEntry = FindIn(m_ObjectIndex, pTarget)) {
        CShapePtrList& list = pEntry->m_References;
        for (size_t i = 0; i < list.size();) {
            if (list[i]->KeepReference(pTarget, nArgument) == 0)
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            else
                i++;
        }
        if (list.empty())
            DeleteEntry(m_ObjectEntries, m_ObjectIndex, pEntry);
    }
    return GetObjectEntryCount();
}

void CDependencyRegistry::FindConnectorEnds(CPaintBase* pA, CShapePtrList& listA, CPaintBase* pB,
                                            CShapePtrList& listB)
{
    CObjectReferenceEntry* pEntryA = FindIn(m_ObjectIndex, pA);
    CObjectReferenceEntry* pEntryB = FindIn(m_ObjectIndex, pB);
    if (pEntryA == nullptr && pEntryB == nullptr)
        return;
    // A connector whose one end is shape-glued to the first shape and whose
    // other end is shape-glued to the second.
    auto joins = [](const CPaintBase* pC, const CPaintBase* pS, const CPaintBase* pT) {
        const bool bBothShapeGlue = pC->GetConnectTypeBegin() == 1 && pC->GetConnectTypeEnd() == 1;
        if (!bBothShapeGlue)
            return false;
        return (pC->GetConnectBegin() == pS && pC->GetConnectEnd() == pT)
            || (pC->GetConnectBegin() == pT && pC->GetConnectEnd() == pS);
    };
    auto collect = [&joins](CObjectReferenceEntry* pOwn, CPaintBase* pS, CPaintBase* pT,
                            CShapePtrList& list) {
        if (pOwn == nullptr || pT == pS)
            return;
        for (CPaintBase* pC : pOwn->m_References) {
            if (joins(pC, pS, pT)) {
                list.push_back(pT);
                return;
            }
        }
    };
    for (const auto& pEntry : m_ObjectEntries) {
        CPaintBase* pT = pEntry->m_pTarget;
        collect(pEntryA, pA, pT, listA);
        collect(pEntryB, pB, pT, listB);
    }
}

int CDependencyRegistry::CheckConnection(CPaintBase* pShape, CShapePtrList& list)
{
    CObjectReferenceEntry* pEntry = FindIn(m_ObjectIndex, pShape);
    if (pEntry == nullptr)
        return 0;
    for (CPaintBase* pConnector : pEntry->m_References) {
        for (const auto& pOther : m_ObjectEntries) {
            if (pOther.get() == pEntry)
                continue;
            const CShapePtrList& refs = pOther->m_References;
            if (std::find(refs.begin(), refs.end(), pConnector) != refs.end())
                AppendOnce(list, pOther->m_pTarget);
        }
    }
    return static_cast<int>(pEntry->m_References.size());
}

void CDependencyRegistry::CollectConnected(CPaintBase* pShape, CShapePtrList& list)
{
    if (CObjectReferenceEntry* pEntry = FindIn(m_ObjectIndex, pShape))
        list.insert(list.end(), pEntry->m_References.begin(), pEntry->m_References.end());
}

const CShapePtrList* CDependencyRegistry::GetReferences(const CPaintBase* pTarget) const
{
    const CObjectReferenceEntry* pEntry = FindIn(m_ObjectIndex, pTarget);
    return pEntry != nullptr ? &pEntry->m_References : nullptr;
}

void CDependencyRegistry::ForgetGlue(CPaintBase* pShape)
{
    // Glue: the connectors glued to the shape let go of it; the shape, when
    // it is a connector, leaves the entries of its targets.
    if (CObjectReferenceEntry* pEntry = FindIn(m_ObjectIndex, pShape)) {
        const CShapePtrList references = pEntry->m_References;
        DeleteEntry(m_ObjectEntries, m_ObjectIndex, pEntry);
        for (CPaintBase* pReferencing : references)
            if (pReferencing != pShape)
                pReferencing->OnGlueTargetDeleted(pShape, 3);
    }
    for (size_t i = m_ObjectEntries.size(); i-- > 0;) {
        CObjectReferenceEntry* pEntry = m_ObjectEntries[i].get();
        CShapePtrList& list = pEntry->m_References;
        if (std::find(list.begin(), list.end(), pShape) == list.end())
            continue;
        list.erase(std::remove(list.begin(), list.end(), pShape), list.end());
        if (list.empty())
            DeleteEntry(m_ObjectEntries, m_ObjectIndex, pEntry);
    }
    RemoveConnections(pShape);
}

// ---------------------------------------------------------------------------
// Connections

void CDependencyRegistry::AddConnection(CPaintBase* pA, CPaintBase* pB)
{
    if (pA == nullptr || pB == nullptr)
        return;
    AppendOnce(FindOrAdd(m_ConnectionEntries, m_ConnectionIndex, pA)->m_References, pB);
}

void CDependencyRegistry::RemoveConnection(CPaintBase* pA, CPaintBase* pB)
{
    CObjectReferenceEntry* pEntry = FindIn(m_ConnectionIndex, pA);
    if (pEntry == nullptr)
        return;
    RemoveFirst(pEntry->m_References, pB);
    if (pEntry->m_References.empty())
        DeleteEntry(m_ConnectionEntries, m_ConnectionIndex, pEntry);
}

int CDependencyRegistry::RemoveConnections(CPaintBase* pC)
{
    for (size_t i = m_ConnectionEntries.size(); i-- > 0;) {
        CObjectReferenceEntry* pEntry = m_ConnectionEntries[i].get();
        bool bDelete = pEntry->m_pTarget == pC;
        if (!bDelete) {
            CShapePtrList& list = pEntry->m_References;
            auto it = std::find(list.rbegin(), list.rend(), pC);
            if (it != list.rend())
                list.erase(std::next(it).base());
            bDelete = list.empty();
        }
        if (bDelete) {
            m_ConnectionIndex.erase(pEntry->m_pTarget);
            m_ConnectionEntries.erase(m_ConnectionEntries.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    return static_cast<int>(m_ConnectionEntries.size());
}

const CShapePtrList* CDependencyRegistry::GetConnections(const CPaintBase* pC) const
{
    const CObjectReferenceEntry* pEntry = FindIn(m_ConnectionIndex, pC);
    return pEntry != nullptr ? &pEntry->m_References : nullptr;
}
