// The dependency registry: cell entries and their reverse index, the
// recalculation queue and run, glue references and connections.
#include "engine/cells/DependencyRegistry.h"

#include <algorithm>
#include <new>

#include "engine/cells/Cell.h"
#include "engine/cells/PaintBase.h"
#include "platform/base/Exceptions.h"

namespace {

// Entries with more dependents than this keep an index from dependent to
// slot; smaller ones are searched.
constexpr size_t kIndexThreshold = 16;

// A shape's end points are recomputed at most this many times plus one
// between two ClearQueues: it ends chains of connectors whose ends move
// each other.
constexpr int32_t kEndPointUpdateCap = 4;

// Glue and end-point passes of one run. Every pass must queue something not
// yet recalculated, so real pages end far sooner; the cap only guards
// against shapes that queue cells without end.
constexpr int kMaxRunPasses = 1000;

// Removes the first occurrence of the shape; true when one was there.
bool RemoveFirst(CShapePtrList& list, const CPaintBase* pShape)
{
    auto it = std::find(list.begin(), list.end(), pShape);
    if (it == list.end())
        return false;
    list.erase(it);
    return true;
}

// The registries alive in the process, for RemoveShapeEverywhere. Like the
// formula handle table, it serves the one thread that edits documents. Never
// freed, so that registries destroyed during exit still find it.
std::vector<CDependencyRegistry*>& LiveRegistries()
{
    static auto* pList = new std::vector<CDependencyRegistry*>();
    return *pList;
}

void AppendOnce(CShapePtrList& list, CPaintBase* pShape)
{
    if (std::find(list.begin(), list.end(), pShape) == list.end())
        list.push_back(pShape);
}

}  // namespace

// ---------------------------------------------------------------------------
// CCellDependencyEntry

CCellDependencyEntry::CCellDependencyEntry(CCell* pTarget, CPaintBase* pTargetShape, uint64_t nSerial)
    : m_pTarget(pTarget), m_pTargetShape(pTargetShape), m_nSerial(nSerial)
{
}

std::vector<CCell*> CCellDependencyEntry::GetDependents() const
{
    std::vector<CCell*> result;
    result.reserve(m_nLive);
    for (CCell* pCell : m_Dependents)
        if (pCell != nullptr)
            result.push_back(pCell);
    return result;
}

std::vector<CPaintBase*> CCellDependencyEntry::GetDependentShapes() const
{
    std::vector<CPaintBase*> result;
    result.reserve(m_nLive);
    for (size_t i = 0; i < m_Dependents.size(); i++)
        if (m_Dependents[i] != nullptr)
            result.push_back(m_DependentShapes[i]);
    return result;
}

size_t CCellDependencyEntry::FindDependent(const CCell* pCell) const
{
    if (pCell == nullptr)
        return kNone;
    if (!m_Index.empty()) {
        auto it = m_Index.find(pCell);
        return it != m_Index.end() ? it->second : kNone;
    }
    for (size_t i = 0; i < m_Dependents.size(); i++)
        if (m_Dependents[i] == pCell)
            return i;
    return kNone;
}

void CCellDependencyEntry::AppendDependent(CCell* pCell, CPaintBase* pShape)
{
    m_Dependents.push_back(pCell);
    m_DependentShapes.push_back(pShape);
    m_nLive++;
    if (!m_Index.empty())
        m_Index.emplace(pCell, m_Dependents.size() - 1);
    else if (m_Dependents.size() > kIndexThreshold)
        BuildIndex();
}

void CCellDependencyEntry::RemoveDependentAt(size_t nSlot)
{
    if (!m_Index.empty())
        m_Index.erase(m_Dependents[nSlot]);
    m_Dependents[nSlot] = nullptr;
    m_DependentShapes[nSlot] = nullptr;
    m_nLive--;
    // Trailing empty slots go at once; inner ones once they outnumber the
    // dependents, so that removals stay cheap on average.
    while (!m_Dependents.empty() && m_Dependents.back() == nullptr) {
        m_Dependents.pop_back();
        m_DependentShapes.pop_back();
    }
    const size_t nDead = m_Dependents.size() - m_nLive;
    if (nDead > kIndexThreshold && nDead > m_nLive)
        Compact();
}

void CCellDependencyEntry::Compact()
{
    size_t nOut = 0;
    for (size_t i = 0; i < m_Dependents.size(); i++) {
        if (m_Dependents[i] == nullptr)
            continue;
        m_Dependents[nOut] = m_Dependents[i];
        m_DependentShapes[nOut] = m_DependentShapes[i];
        nOut++;
    }
    m_Dependents.resize(nOut);
    m_DependentShapes.resize(nOut);
    m_Index.clear();
    if (m_Dependents.size() > kIndexThreshold)
        BuildIndex();
}

void CCellDependencyEntry::BuildIndex()
{
    m_Index.clear();
    m_Index.reserve(m_Dependents.size() * 2);
    for (size_t i = 0; i < m_Dependents.size(); i++)
        if (m_Dependents[i] != nullptr)
            m_Index.emplace(m_Dependents[i], i);
}

// ---------------------------------------------------------------------------
// Construction

CDependencyRegistry::CDependencyRegistry()
{
    LiveRegistries().push_back(this);
}

CDependencyRegistry::~CDependencyRegistry()
{
    std::vector<CDependencyRegistry*>& live = LiveRegistries();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    // The queue and the lists hold no ownership; the entries go with their
    // containers.
    m_Queue.clear();
    m_ReadsOf.clear();
    m_EntriesOfShape.clear();
    m_CellEntries.Clear();
    m_EntryStore.clear();
    m_ObjectEntries.clear();
    m_ConnectionEntries.clear();
}

// ---------------------------------------------------------------------------
// Cell dependencies

CCellDependencyEntry* CDependencyRegistry::FindEntry(const CCell* pCell) const
{
    return static_cast<CCellDependencyEntry*>(m_CellEntries.Find(pCell));
}

const CCellDependencyEntry* CDependencyRegistry::FindCellEntry(const CCell* pTarget) const
{
    return FindEntry(pTarget);
}

void CDependencyRegistry::AddCellDependency(CCell* pTarget, CPaintBase* pTargetShape, CCell* pDependent,
                                            CPaintBase* pDependentShape)
{
    if (pTarget == nullptr || pDependent == nullptr)
        return;
    CCellDependencyEntry* pEntry = FindEntry(pTarget);
    if (pEntry == nullptr) {
        auto pNew = std::make_unique<CCellDependencyEntry>(pTarget, pTargetShape, m_nNextSerial++);
        pEntry = pNew.get();
        pEntry->m_nStoreSlot = m_EntryStore.size();
        m_EntryStore.push_back(std::move(pNew));
        m_CellEntries.Insert(pTarget, pEntry);
        LinkShape(pTargetShape, pEntry);
        pTarget->SetRegistryMark();
        pTarget->m_bRecorded = 1;
    } else if (pEntry->FindDependent(pDependent) != CCellDependencyEntry::kNone) {
        return;
    }
    pEntry->AppendDependent(pDependent, pDependentShape);
    pDependent->m_bRecorded = 1;
    LinkShape(pDependentShape, pEntry);
    m_ReadsOf[pDependent].push_back(pEntry);
}

void CDependencyRegistry::LinkShape(const CPaintBase* pShape, CCellDependencyEntry* pEntry)
{
    if (pShape != nullptr)
        m_EntriesOfShape[pShape].push_back(pEntry);
}

void CDependencyRegistry::UnlinkShape(const CPaintBase* pShape, CCellDependencyEntry* pEntry)
{
    if (pShape == nullptr)
        return;
    auto it = m_EntriesOfShape.find(pShape);
    if (it == m_EntriesOfShape.end())
        return;
    std::vector<CCellDependencyEntry*>& entries = it->second;
    auto pos = std::find(entries.rbegin(), entries.rend(), pEntry);
    if (pos != entries.rend()) {
        *pos = entries.back();
        entries.pop_back();
    }
    if (entries.empty())
        m_EntriesOfShape.erase(it);
}

void CDependencyRegistry::ForgetRead(CCell* pDependent, CCellDependencyEntry* pEntry)
{
    auto it = m_ReadsOf.find(pDependent);
    if (it == m_ReadsOf.end())
        return;
    std::vector<CCellDependencyEntry*>& reads = it->second;
    auto pos = std::find(reads.begin(), reads.end(), pEntry);
    if (pos != reads.end()) {
        *pos = reads.back();
        reads.pop_back();
    }
    if (reads.empty())
        m_ReadsOf.erase(it);
}

std::unique_ptr<CCellDependencyEntry> CDependencyRegistry::DetachEntry(CCellDependencyEntry* pEntry)
{
    Dequeue(pEntry);
    for (size_t i = 0; i < pEntry->m_Dependents.size(); i++) {
        if (pEntry->m_Dependents[i] == nullptr)
            continue;
        ForgetRead(pEntry->m_Dependents[i], pEntry);
        UnlinkShape(pEntry->m_DependentShapes[i], pEntry);
    }
    UnlinkShape(pEntry->m_pTargetShape, pEntry);
    m_CellEntries.Erase(pEntry->m_pTarget);
    // Out of the store by swapping with the last.
    const size_t nSlot = pEntry->m_nStoreSlot;
    std::unique_ptr<CCellDependencyEntry> pOwned = std::move(m_EntryStore[nSlot]);
    if (nSlot + 1 != m_EntryStore.size()) {
        m_EntryStore[nSlot] = std::move(m_EntryStore.back());
        m_EntryStore[nSlot]->m_nStoreSlot = nSlot;
    }
    m_EntryStore.pop_back();
    pOwned->m_nStoreSlot = CCellDependencyEntry::kNone;
    return pOwned;
}

void CDependencyRegistry::ReleaseTarget(const CCellDependencyEntry& entry)
{
    // A cell of the shape being removed may be freed already.
    if (m_pDyingShape != nullptr && entry.m_pTargetShape == m_pDyingShape)
        return;
    if (entry.m_pTargetShape != nullptr)
        entry.m_pTargetShape->ReleaseRegistryMark(entry.m_pTarget);
    else
        entry.m_pTarget->ClearRegistryMark();  // a cell of no shape, the drawing's scale cell
}

void CDependencyRegistry::RemoveNameReferences(CCell* pDependent)
{
    auto it = m_ReadsOf.find(pDependent);
    if (it == m_ReadsOf.end())
        return;
    std::vector<CCellDependencyEntry*> reads = std::move(it->second);
    m_ReadsOf.erase(it);
    // The entries in the order the registry lists them, the last first.
    std::sort(reads.begin(), reads.end(), [](const CCellDependencyEntry* a, const CCellDependencyEntry* b) {
        return a->m_nSerial > b->m_nSerial;
    });
    for (CCellDependencyEntry* pEntry : reads) {
        const size_t nSlot = pEntry->FindDependent(pDependent);
        if (nSlot != CCellDependencyEntry::kNone) {
            UnlinkShape(pEntry->m_DependentShapes[nSlot], pEntry);
            pEntry->RemoveDependentAt(nSlot);
        }
        if (pEntry->m_nLive > 0)
            continue;
        std::unique_ptr<CCellDependencyEntry> pOwned = DetachEntry(pEntry);
        ReleaseTarget(*pOwned);
    }
}

void CDependencyRegistry::RemoveCellEntry(CCell* pTarget, int bFreeze)
{
    CCellDependencyEntry* pEntry = FindEntry(pTarget);
    if (pEntry == nullptr)
        return;
    // Detached first: freezing a dependent drops its references, which must
    // no longer reach this entry.
    std::unique_ptr<CCellDependencyEntry> pOwned = DetachEntry(pEntry);
    if (bFreeze) {
        for (size_t i = 0; i < pOwned->m_Dependents.size(); i++) {
            CCell* pDependent = pOwned->m_Dependents[i];
            if (pDependent == nullptr)
                continue;
            pDependent->SetLocked(FALSE);
            if (CPaintBase* pShape = pOwned->m_DependentShapes[i])
                pShape->SetCellValueUndoable(pDependent, 1);
            else
                pDependent->Clear();
        }
    }
    ReleaseTarget(*pOwned);
}

// ---------------------------------------------------------------------------
// Removing a shape
//
// The shape is half destroyed when this runs: its own cells, rows, sections
// and text block may be freed. Its cells and the shape are therefore only
// compared and used as keys; the other shapes are alive and are called as
// usual.

void CDependencyRegistry::RemoveShapeEverywhere(CPaintBase* pShape)
{
    // Nothing RemoveShape calls creates or deletes a registry; by index all
    // the same, and without a copy, since a destructor runs this.
    const std::vector<CDependencyRegistry*>& live = LiveRegistries();
    for (size_t i = 0; i < live.size(); i++)
        live[i]->RemoveShape(pShape);
}

void CDependencyRegistry::RemoveShape(CPaintBase* pShape)
{
    if (pShape == nullptr)
        return;
    const CPaintBase* pOuter = m_pDyingShape;
    m_pDyingShape = pShape;
    // Each step takes the entry out of the shape's links, so the loop ends;
    // freezing other cells may delete further entries, so the list is
    // looked up again every time.
    for (;;) {
        auto it = m_EntriesOfShape.find(pShape);
        if (it == m_EntriesOfShape.end() || it->second.empty())
            break;
        CCellDependencyEntry* pEntry = it->second.back();
        if (pEntry->m_pTargetShape == pShape)
            DropTargetOf(pShape, pEntry);
        else
            DropDependentsOf(pShape, pEntry);
    }
    m_EntriesOfShape.erase(pShape);
    DropShapeFromLists(pShape);
    m_pDyingShape = pOuter;
}

void CDependencyRegistry::DropTargetOf(CPaintBase* pShape, CCellDependencyEntry* pEntry)
{
    m_InProgress.Erase(pEntry->m_pTarget);
    auto it = m_EntriesOfShape.find(pShape);
    if (it != m_EntriesOfShape.end()) {
        std::vector<CCellDependencyEntry*>& entries = it->second;
        entries.erase(std::remove(entries.begin(), entries.end(), pEntry), entries.end());
    }
    // The target's mark is not released: the cell goes with its shape.
    FreezeDependents(pEntry, pShape, nullptr);
}

void CDependencyRegistry::FreezeDependents(CCellDependencyEntry* pEntry, const CPaintBase* pDyingShape,
                                           const CCell* pDyingCell)
{
    // Detached first, as RemoveCellEntry does: freezing a dependent drops its
    // references, which must no longer reach this entry.
    std::unique_ptr<CCellDependencyEntry> pOwned = DetachEntry(pEntry);
    for (size_t i = 0; i < pOwned->m_Dependents.size(); i++) {
        CCell* pDependent = pOwned->m_Dependents[i];
        const CPaintBase* pOwner = pOwned->m_DependentShapes[i];
        if (pDependent == nullptr)
            continue;
        if (pDependent == pDyingCell || (pDyingShape != nullptr && pOwner == pDyingShape)) {
            m_InProgress.Erase(pDependent);
            continue;
        }
        // Frozen here rather than through its shape (SetCellValueUndoable):
        // a shape reaches its registry and the undo recording through its
        // view context, which may be gone while a page is torn down. The
        // deletion is the undoable step, not this consequence of it.
        pDependent->SetLocked(FALSE);
        RemoveNameReferences(pDependent);
        pDependent->Clear();
    }
}

void CDependencyRegistry::RemoveCellEverywhere(CCell* pCell)
{
    // As RemoveShapeEverywhere: by index and without a copy.
    const std::vector<CDependencyRegistry*>& live = LiveRegistries();
    for (size_t i = 0; i < live.size(); i++)
        live[i]->RemoveCell(pCell);
}

void CDependencyRegistry::RemoveCell(CCell* pCell)
{
    if (pCell == nullptr)
        return;
    // As a target first, so that a formula reading its own cell does not
    // empty the entry and have the dying cell's mark released. The mark is
    // left alone: the cell goes.
    if (CCellDependencyEntry* pEntry = FindEntry(pCell))
        FreezeDependents(pEntry, nullptr, pCell);
    // As a dependent; entries left empty go and release their targets,
    // which are other, living cells.
    RemoveNameReferences(pCell);
    m_InProgress.Erase(pCell);
    for (auto& item : m_EvalStack)
        if (item.first == pCell)
            item.first = nullptr;
}

void CDependencyRegistry::DropDependentsOf(CPaintBase* pShape, CCellDependencyEntry* pEntry)
{
    std::vector<CCell*> cells;
    for (size_t i = 0; i < pEntry->m_Dependents.size(); i++)
        if (pEntry->m_Dependents[i] != nullptr && pEntry->m_DependentShapes[i] == pShape)
            cells.push_back(pEntry->m_Dependents[i]);
    for (CCell* pCell : cells) {
        const size_t nSlot = pEntry->FindDependent(pCell);
        if (nSlot != CCellDependencyEntry::kNone)
            pEntry->RemoveDependentAt(nSlot);
        ForgetRead(pCell, pEntry);
        m_InProgress.Erase(pCell);
    }
    // Every link of the shape to this entry goes, so that RemoveShape moves on.
    auto it = m_EntriesOfShape.find(pShape);
    if (it != m_EntriesOfShape.end()) {
        std::vector<CCellDependencyEntry*>& entries = it->second;
        entries.erase(std::remove(entries.begin(), entries.end(), pEntry), entries.end());
    }
    if (pEntry->m_nLive > 0)
        return;
    std::unique_ptr<CCellDependencyEntry> pOwned = DetachEntry(pEntry);
    ReleaseTarget(*pOwned);
}

void CDependencyRegistry::DropShapeFromLists(CPaintBase* pShape)
{
    // Width and Height keep their registry mark for the shape's life, so a
    // change queues them without any entry; the address is only a key.
    const CTransformCells* pXform = pShape->GetTransformCells();
    m_InProgress.Erase(&pXform->Width);
    m_InProgress.Erase(&pXform->Height);
    if (m_ShapesToUpdateSet.Erase(pShape))
        RemoveFirst(m_ShapesToUpdate, pShape);
    if (m_EndPointSet.Erase(pShape))
        RemoveFirst(m_EndPointShapes, pShape);
    m_EndPointCounts.erase(pShape);
    for (auto& item : m_EvalStack) {
        if (item.second == pShape) {
            item.first = nullptr;
            item.second = nullptr;
        }
    }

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
// The queue

void CDependencyRegistry::Enqueue(CCellDependencyEntry* pEntry)
{
    pEntry->m_nQueueSlot = m_Queue.size();
    m_Queue.push_back(pEntry);
    m_nQueued++;
}

void CDependencyRegistry::Dequeue(CCellDependencyEntry* pEntry)
{
    if (pEntry->m_nQueueSlot == CCellDependencyEntry::kNone)
        return;
    m_Queue[pEntry->m_nQueueSlot] = nullptr;
    pEntry->m_nQueueSlot = CCellDependencyEntry::kNone;
    m_nQueued--;
    if (m_nQueued == 0) {
        m_Queue.clear();
        m_nQueueHead = 0;
    }
}

void CDependencyRegistry::ClearCellQueue()
{
    for (size_t i = m_nQueueHead; i < m_Queue.size(); i++)
        if (m_Queue[i] != nullptr)
            m_Queue[i]->m_nQueueSlot = CCellDependencyEntry::kNone;
    m_Queue.clear();
    m_nQueueHead = 0;
    m_nQueued = 0;
}

CCellDependencyEntry* CDependencyRegistry::FirstQueued()
{
    while (m_nQueueHead < m_Queue.size() && m_Queue[m_nQueueHead] == nullptr)
        m_nQueueHead++;
    return m_nQueueHead < m_Queue.size() ? m_Queue[m_nQueueHead] : nullptr;
}

void CDependencyRegistry::ClearQueues()
{
    m_ShapesToUpdate.clear();
    m_ShapesToUpdateSet.Clear();
    ClearCellQueue();
    m_InProgress.Clear();
    m_EndPointShapes.clear();
    m_EndPointSet.Clear();
    m_EndPointCounts.clear();
    m_MarkStack.clear();
    m_EvalStack.clear();
}

void CDependencyRegistry::QueueShapeUpdate(CPaintBase* pShape)
{
    if (pShape == nullptr)
        return;
    if (m_ShapesToUpdateSet.Insert(pShape))
        m_ShapesToUpdate.push_back(pShape);
}

int CDependencyRegistry::IsRecalcInProgress(const CCell* pCell) const
{
    return m_InProgress.Contains(pCell) ? 1 : 0;
}

void CDependencyRegistry::EndCellRecalc(const CCell* pCell)
{
    m_InProgress.Erase(pCell);
}

BOOL CDependencyRegistry::CountEndPointUpdate(CPaintBase* pShape)
{
    auto result = m_EndPointCounts.emplace(pShape, 0);
    if (result.second)
        return TRUE;
    int32_t& nCount = result.first->second;
    if (nCount > kEndPointUpdateCap)
        return FALSE;
    nCount++;
    return TRUE;
}

int CDependencyRegistry::QueueRecalc(CCell* pCell, CPaintBase* pShape)
{
    if (pCell == nullptr || IsRecalcInProgress(pCell))
        return 0;
    QueueShapeUpdate(pShape);
    if (!pCell->HasRegistryMark())
        return 1;
    try {
        m_InProgress.Insert(pCell);
        MarkForRecalc(pCell);
    } catch (const std::bad_alloc&) {
        return 0;
    } catch (const CMemoryException&) {
        return 0;
    }
    // A value set directly stays; a locked cell follows its formula and is
    // evaluated again in the run.
    if (!pCell->IsLocked())
        pCell->SetUpToDate(TRUE);
    return 1;
}

int CDependencyRegistry::MarkForRecalc(CCell* pCell)
{
    CCellDependencyEntry* pEntry = FindEntry(pCell);
    if (pEntry == nullptr || pEntry->IsQueued())
        return 0;
    // Depth-first over the dependents with an explicit stack: chains of
    // formulas can be far deeper than the call stack allows. A dependent is
    // marked out of date when it is reached; nothing reads the bits before
    // the walk ends, so this is the same as marking it on the way back.
    int nQueued = 1;
    pCell->SetUpToDate(FALSE);
    Enqueue(pEntry);
    m_MarkStack.clear();
    m_MarkStack.emplace_back(pEntry, 0);
    while (!m_MarkStack.empty()) {
        CCellDependencyEntry* pTop = m_MarkStack.back().first;
        size_t& nNext = m_MarkStack.back().second;
        while (nNext < pTop->m_Dependents.size() && pTop->m_Dependents[nNext] == nullptr)
            nNext++;
        if (nNext >= pTop->m_Dependents.size()) {
            m_MarkStack.pop_back();
            continue;
        }
        CCell* pDependent = pTop->m_Dependents[nNext++];
        pDependent->SetUpToDate(FALSE);
        CCellDependencyEntry* pNext = FindEntry(pDependent);
        if (pNext != nullptr && !pNext->IsQueued()) {
            Enqueue(pNext);
            nQueued++;
            m_MarkStack.emplace_back(pNext, 0);
        }
    }
    return nQueued;
}

void CDependencyRegistry::RecalcEntry(CCellDependencyEntry* pEntry)
{
    Dequeue(pEntry);
    CCell* pTarget = pEntry->m_pTarget;
    pTarget->Evaluate();
    m_InProgress.Insert(pTarget);
    // The dependents are copied first: a shape told of a change may recompile
    // formulas, which changes or deletes this entry.
    const size_t nBase = m_EvalStack.size();
    for (size_t i = 0; i < pEntry->m_Dependents.size(); i++)
        if (pEntry->m_Dependents[i] != nullptr)
            m_EvalStack.emplace_back(pEntry->m_Dependents[i], pEntry->m_DependentShapes[i]);
    const size_t nEnd = m_EvalStack.size();
    for (size_t i = nBase; i < nEnd; i++) {
        CCell* pCell = m_EvalStack[i].first;
        CPaintBase* pShape = m_EvalStack[i].second;
        if (pCell == nullptr)
            continue;  // its shape was deleted while the run was telling shapes
        m_InProgress.Insert(pCell);
        pCell->Evaluate();
        if (pShape != nullptr)
            pShape->OnCellChanged(pCell);
        QueueShapeUpdate(pShape);
    }
    m_EvalStack.resize(nBase);
}

void CDependencyRegistry::RunPasses()
{
    for (int nPass = 0;; nPass++) {
        while (CCellDependencyEntry* pEntry = FirstQueued())
            RecalcEntry(pEntry);
        ClearCellQueue();
        // By index: the passes may append further shapes, which run too.
        for (size_t i = 0; i < m_ShapesToUpdate.size(); i++)
            m_ShapesToUpdate[i]->RecalcGlue();
        for (size_t i = 0; i < m_EndPointShapes.size(); i++) {
            CPaintBase* pShape = m_EndPointShapes[i];
            if (CountEndPointUpdate(pShape))
                pShape->RecalcEndPoints();
        }
        m_EndPointShapes.clear();
        m_EndPointSet.Clear();
        // Again while the passes queued cells; the shapes to update stay and
        // have their glue recomputed in the next pass too.
        if (m_nQueued == 0)
            break;
        if (nPass + 1 >= kMaxRunPasses) {
            ClearCellQueue();
            break;
        }
    }
}

void CDependencyRegistry::RunQueue()
{
    try {
        RunPasses();
    } catch (...) {
        // Nothing half-done may stay queued for the next operation: empty
        // everything, then let the caller report the failure.
        ClearQueues();
        throw;
    }
    m_InProgress.Clear();
}

// ---------------------------------------------------------------------------
// Glue references

CObjectReferenceEntry* CDependencyRegistry::FindIn(const CEntryIndex& index, const CPaintBase* pTarget)
{
    auto it = index.find(pTarget);
    return it != index.end() ? it->second : nullptr;
}

CObjectReferenceEntry* CDependencyRegistry::FindOrAdd(CEntryList& entries, CEntryIndex& index, CPaintBase* pTarget)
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
    auto it = std::find_if(entries.begin(), entries.end(),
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
        if (m_EndPointSet.Insert(pShape))
            m_EndPointShapes.push_back(pShape);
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
    auto collect = [&joins](CObjectReferenceEntry* pOwn, CPaintBase* pS, CPaintBase* pT, CShapePtrList& list) {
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
