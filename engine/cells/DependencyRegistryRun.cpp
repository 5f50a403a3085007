// CDependencyRegistry: the recalculation. The queue of entries, the cells in
// progress, the depth-first marking, the run over the queue and the glue and
// end-point passes. Every step costs constant time per cell or shape.
#include "engine/cells/DependencyRegistry.h"

#include <algorithm>
#include <functional>

#include "engine/cells/Cell.h"
#include "engine/cells/CellOwner.h"

namespace {

// A shape's end points are recomputed at most this many times plus one
// between two ClearQueues: it ends chains of connectors whose ends move
// each other.
constexpr int32_t kEndPointUpdateCap = 4;

// Glue and end-point passes of one run that bring no shape new to it. A
// pass that lists a new shape is progress (a chain of glued shapes moves
// one shape a pass, and a page has only so many shapes); the cap ends the
// runs of shapes that queue cells without end.
constexpr int kMaxIdlePasses = 1000;

// The heaps of due places are min-heaps: the earliest place first.
void PushPlace(std::vector<size_t>& heap, size_t nPlace)
{
    heap.push_back(nPlace);
    std::push_heap(heap.begin(), heap.end(), std::greater<size_t>());
}

size_t PopPlace(std::vector<size_t>& heap)
{
    std::pop_heap(heap.begin(), heap.end(), std::greater<size_t>());
    const size_t nPlace = heap.back();
    heap.pop_back();
    return nPlace;
}

}  // namespace

// ---------------------------------------------------------------------------
// The queue

void CDependencyRegistry::Enqueue(CCellDependencyEntry* pEntry)
{
    // The slot is taken only once the queue has room: a failed push leaves
    // the entry unqueued.
    m_Queue.push_back(pEntry);
    pEntry->m_nQueueSlot = CCellDependencyEntry::ToPlace(m_Queue.size() - 1);
    m_nQueued++;
}

void CDependencyRegistry::Dequeue(CCellDependencyEntry* pEntry)
{
    if (pEntry->m_nQueueSlot == CCellDependencyEntry::kNoPlace)
        return;
    m_Queue[pEntry->m_nQueueSlot] = nullptr;
    pEntry->m_nQueueSlot = CCellDependencyEntry::kNoPlace;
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
            m_Queue[i]->m_nQueueSlot = CCellDependencyEntry::kNoPlace;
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
    m_ShapesToUpdate.Clear();
    ClearGlueDue();
    ClearCellQueue();
    ClearInProgress();
    m_EndPointShapes.Clear();
    m_nCountStamp = NewCountStamp();
    m_MarkStack.clear();
    m_EvalStack.clear();
    m_DeadCells.Clear();
    m_DeadShapes.Clear();
}

void CDependencyRegistry::QueueShapeUpdate(CCellOwner* pShape)
{
    if (pShape == nullptr)
        return;
    if (m_ShapesToUpdate.Append(pShape))
        MarkGlueDue(m_ShapesToUpdate.GetPlaceCount() - 1);
    else
        MarkGlueDue(m_ShapesToUpdate.PlaceOf(pShape));
}

// ---------------------------------------------------------------------------
// The glue pass

void CDependencyRegistry::MarkGlueDue(size_t nPlace)
{
    if (nPlace == CShapeQueue::kNotListed)
        return;
    if (nPlace >= m_GlueDue.size())
        m_GlueDue.resize(nPlace + 1, kNotDue);
    if (m_GlueDue[nPlace] != kNotDue)
        return;
    const bool bLater = m_nGlueCursor != kNoGlueWalk && nPlace <= m_nGlueCursor;
    // Room first: a failed push leaves the place not due.
    PushPlace(bLater ? m_DueLater : m_DueNow, nPlace);
    m_GlueDue[nPlace] = bLater ? kDueLater : kDueNow;
}

void CDependencyRegistry::MarkAllGlueDue()
{
    for (size_t i = 0; i < m_ShapesToUpdate.GetPlaceCount(); i++)
        if (m_ShapesToUpdate.GetAt(i) != nullptr)
            MarkGlueDue(i);
}

void CDependencyRegistry::ClearGlueDue()
{
    m_GlueDue.clear();
    m_DueNow.clear();
    m_DueLater.clear();
}

void CDependencyRegistry::RunGluePass()
{
    // The walk's place is given up however the pass ends: outside a walk
    // every place reached is due in the next one.
    struct WalkEnd {
        size_t& nCursor;
        ~WalkEnd() { nCursor = kNoGlueWalk; }
    } walkEnd{m_nGlueCursor};
    // Shapes listed during the pass, and those reached again before their
    // turn, run in it too; a shape deleted meanwhile leaves an empty place.
    while (!m_DueNow.empty()) {
        const size_t nPlace = PopPlace(m_DueNow);
        m_GlueDue[nPlace] = kNotDue;
        m_nGlueCursor = nPlace;
        if (CCellOwner* pShape = m_ShapesToUpdate.GetAt(nPlace))
            pShape->RecalcGlue();
    }
    m_nGlueCursor = kNoGlueWalk;
    // What the pass reached behind its walk is due in the next one.
    m_DueNow.swap(m_DueLater);
    for (size_t nPlace : m_DueNow)
        m_GlueDue[nPlace] = kDueNow;
}

// ---------------------------------------------------------------------------
// The cells in progress

bool CDependencyRegistry::IsInProgress(const CCell* pCell) const
{
    if (const CCellDependencyEntry* pEntry = FindEntry(pCell))
        return pEntry->m_nInProgressRun == m_nRun;
    return m_InProgress.Contains(pCell);
}

void CDependencyRegistry::MarkInProgress(CCell* pCell, CCellDependencyEntry* pEntry)
{
    if (pEntry != nullptr)
        pEntry->m_nInProgressRun = m_nRun;
    else
        m_InProgress.Insert(pCell);
}

void CDependencyRegistry::EndInProgress(const CCell* pCell)
{
    if (CCellDependencyEntry* pEntry = FindEntry(pCell))
        pEntry->m_nInProgressRun = 0;
    m_InProgress.Erase(pCell);
}

void CDependencyRegistry::ClearInProgress()
{
    // Every stamp of the run ends at once. Before the stamp wraps, the
    // entries forget the old ones.
    if (m_nRun == UINT32_MAX) {
        for (CCellDependencyEntry* pEntry : m_EntryStore)
            pEntry->m_nInProgressRun = 0;
        m_nRun = 0;
    }
    m_nRun++;
    m_InProgress.Clear();
}

int CDependencyRegistry::IsRecalcInProgress(const CCell* pCell) const
{
    return IsInProgress(pCell) ? 1 : 0;
}

void CDependencyRegistry::EndCellRecalc(const CCell* pCell)
{
    EndInProgress(pCell);
}

// ---------------------------------------------------------------------------
// Marking and the run

uint64_t CDependencyRegistry::NewCountStamp()
{
    // The registries serve the one thread that edits documents.
    static uint64_t nLast = 0;
    return ++nLast;
}

BOOL CDependencyRegistry::CountEndPointUpdate(CCellOwner* pShape)
{
    CQueueMark& mark = pShape->GetQueueMark();
    if (mark.nCountStamp != m_nCountStamp) {
        mark.nCountStamp = m_nCountStamp;
        mark.nCount = 0;
        return TRUE;
    }
    if (mark.nCount > kEndPointUpdateCap)
        return FALSE;
    mark.nCount++;
    return TRUE;
}

int CDependencyRegistry::QueueRecalc(CCell* pCell, CCellOwner* pShape)
{
    if (pCell == nullptr)
        return 0;
    if (IsInProgress(pCell)) {
        // Set again before the run reached it: a dependent read meanwhile
        // (which evaluates it) holds the value in between and would be
        // passed over by the run.
        if (CCellDependencyEntry* pEntry = FindEntry(pCell); pEntry != nullptr && pEntry->IsQueued())
            MarkReadDependents(pEntry);
        return 0;
    }
    QueueShapeUpdate(pShape);
    if (!pCell->HasRegistryMark())
        return 1;
    try {
        MarkInProgress(pCell, FindEntry(pCell));
        MarkForRecalc(pCell);
    } catch (...) {
        // Out of memory: the failure goes to the caller, but a value set
        // directly is not handed back to its formula.
        if (!pCell->IsLocked())
            pCell->SetUpToDate(TRUE);
        throw;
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
        while (nNext < pTop->m_Slots.size() && pTop->m_Slots[nNext].pCell == nullptr)
            nNext++;
        if (nNext >= pTop->m_Slots.size()) {
            m_MarkStack.pop_back();
            continue;
        }
        CCell* pDependent = pTop->m_Slots[nNext].pCell;
        CCellDependencyEntry* pNext = pTop->m_Slots[nNext].pEntry;
        nNext++;
        pDependent->SetUpToDate(FALSE);
        if (pNext != nullptr && !pNext->IsQueued()) {
            // Room on the stack first: an entry is queued only with its
            // dependents still to be walked.
            m_MarkStack.emplace_back(pNext, 0);
            Enqueue(pNext);
            nQueued++;
        }
    }
    return nQueued;
}

void CDependencyRegistry::MarkReadDependents(CCellDependencyEntry* pEntry)
{
    // A dependent still out of date was not read since it was marked, and
    // neither was anything that depends on it: the walk stops there.
    m_MarkStack.clear();
    m_MarkStack.emplace_back(pEntry, 0);
    while (!m_MarkStack.empty()) {
        CCellDependencyEntry* pTop = m_MarkStack.back().first;
        size_t& nNext = m_MarkStack.back().second;
        if (nNext >= pTop->m_Slots.size()) {
            m_MarkStack.pop_back();
            continue;
        }
        const CCellDependencyEntry::Slot slot = pTop->m_Slots[nNext++];
        if (slot.pCell == nullptr || !slot.pCell->IsUpToDate())
            continue;
        slot.pCell->SetUpToDate(FALSE);
        if (slot.pEntry == nullptr)
            continue;
        m_MarkStack.emplace_back(slot.pEntry, 0);
        if (!slot.pEntry->IsQueued())
            Enqueue(slot.pEntry);
    }
}

void CDependencyRegistry::RecalcEntry(CCellDependencyEntry* pEntry)
{
    Dequeue(pEntry);
    CCell* pTarget = pEntry->m_pTarget;
    uint64_t nChanges = m_nEntryChanges;
    pTarget->Evaluate();
    // A formula run by the evaluation ("setf") may have deleted the entry.
    if (nChanges != m_nEntryChanges) {
        nChanges = m_nEntryChanges;
        pEntry = FindEntry(pTarget);
        if (pEntry == nullptr) {
            MarkInProgress(pTarget, nullptr);
            return;
        }
    }
    MarkInProgress(pTarget, pEntry);
    // The dependents are copied first: a shape told of a change may recompile
    // formulas, which changes or deletes this entry and others. The
    // dependents' entries noted here hold while no entry comes or goes.
    const size_t nBase = m_EvalStack.size();
    for (const CCellDependencyEntry::Slot& slot : pEntry->m_Slots)
        if (slot.pCell != nullptr)
            m_EvalStack.push_back(EvalItem{slot.pCell, slot.pShape, slot.pEntry});
    const size_t nEnd = m_EvalStack.size();
    for (size_t i = nBase; i < nEnd; i++) {
        const EvalItem item = m_EvalStack[i];
        // Its cell or its shape deleted while the run was telling shapes.
        if (m_DeadCells.Size() + m_DeadShapes.Size() != 0
            && (m_DeadCells.Contains(item.pCell) || m_DeadShapes.Contains(item.pShape)))
            continue;
        MarkInProgress(item.pCell, nChanges == m_nEntryChanges ? item.pEntry : FindEntry(item.pCell));
        item.pCell->Evaluate();
        if (item.pShape != nullptr)
            item.pShape->OnCellChanged(item.pCell);
        QueueShapeUpdate(item.pShape);
    }
    m_EvalStack.resize(nBase);
    // The dead are only compared with the dependents still to evaluate.
    if (m_EvalStack.empty()) {
        m_DeadCells.Clear();
        m_DeadShapes.Clear();
    }
}

void CDependencyRegistry::RunPasses()
{
    // The shapes to update stay listed from one run to the next until the
    // queues are cleared; each run recomputes the glue of all of them once.
    MarkAllGlueDue();
    for (int nIdle = 0;;) {
        const size_t nListed = m_ShapesToUpdate.GetPlaceCount();
        m_bInnerRun = false;
        RunCellQueue();
        RunGluePass();
        // By index: the pass may append further shapes, which run too.
        for (size_t i = 0; i < m_EndPointShapes.GetPlaceCount(); i++) {
            CCellOwner* pShape = m_EndPointShapes.GetAt(i);
            if (pShape != nullptr && CountEndPointUpdate(pShape)) {
                pShape->RecalcEndPoints();
                // Its pending updates are the glue pass's work.
                MarkGlueDue(m_ShapesToUpdate.PlaceOf(pShape));
            }
        }
        m_EndPointShapes.Clear();
        // Again while the passes queued cells, or while a run asked for
        // inside this pass left shapes whose glue is due.
        if (m_nQueued == 0 && !(m_bInnerRun && !m_DueNow.empty()))
            break;
        if (m_ShapesToUpdate.GetPlaceCount() <= nListed && ++nIdle >= kMaxIdlePasses) {
            ClearCellQueue();
            break;
        }
    }
}

void CDependencyRegistry::RunCellQueue()
{
    while (CCellDependencyEntry* pEntry = FirstQueued())
        RecalcEntry(pEntry);
    ClearCellQueue();
}

void CDependencyRegistry::RunQueue()
{
    const bool bInner = m_bRunning;
    struct RunEnd {
        bool& bRunning;
        bool bWas;
        ~RunEnd() { bRunning = bWas; }
    } runEnd{m_bRunning, bInner};
    m_bRunning = true;
    try {
        if (bInner) {
            // Inside a run: the shapes the cells reach are the run's to
            // update, in its glue pass.
            m_bInnerRun = true;
            RunCellQueue();
        } else {
            RunPasses();
        }
    } catch (...) {
        // Nothing half-done may stay queued for the next operation: empty
        // everything, then let the caller report the failure.
        ClearQueues();
        throw;
    }
    ClearInProgress();
}
