// CDependencyRegistry: one per page. It records which cells' formulas read
// which cells, which shapes are glued to which (object entries) and which are
// connected (connection entries), and it runs the page's recalculation: the
// queue of changed cells whose dependents are evaluated, then the glue and
// end-point passes of the shapes involved, until nothing new is queued.
// CCellDependencyEntry and CObjectReferenceEntry are its records. The run's
// work per cell is constant: no list is searched, and the cells of the run
// are found through their entries rather than through a table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/cells/DependencySink.h"
#include "engine/cells/PointerMap.h"
#include "engine/cells/RegistryArena.h"
#include "engine/cells/ShapeQueue.h"
#include "engine/cells/ShapeRefList.h"
#include "platform/base/WinTypes.h"

class CCell;
class CCellOwner;

// The cells whose formulas read one target cell, in the order registered,
// each with its shape. Removing a dependent leaves an empty slot that a
// later compaction squeezes out, so that large fans lose dependents in
// constant time on average; the accessors skip empty slots. Each slot also
// keeps the dependent's own entry, so that the run needs no lookup.
class CCellDependencyEntry {
public:
    // The dependents' slots live in the registry's arena, which frees them
    // before the entry goes (they are the registry's to release).
    CCellDependencyEntry(CCell* pTarget, CCellOwner* pTargetShape, uint32_t nSerial);
    CCellDependencyEntry(const CCellDependencyEntry&) = delete;
    CCellDependencyEntry& operator=(const CCellDependencyEntry&) = delete;

    CCell* GetTarget() const { return m_pTarget; }
    // The shape given with the first reference; told when the entry goes.
    CCellOwner* GetTargetShape() const { return m_pTargetShape; }
    // The number of dependents.
    int GetDependentCount() const { return static_cast<int>(m_nLive); }
    // The dependents in registration order (empty slots skipped).
    std::vector<CCell*> GetDependents() const;
    std::vector<CCellOwner*> GetDependentShapes() const;
    BOOL HasDependent(const CCell* pCell) const { return FindDependent(pCell) != kNone ? TRUE : FALSE; }
    BOOL IsQueued() const { return m_nQueueSlot != kNoPlace ? TRUE : FALSE; }

private:
    friend class CDependencyRegistry;
    static constexpr size_t kNone = static_cast<size_t>(-1);

    // A dependent.
    struct Slot {
        CCell* pCell = nullptr;        // not owned; null in an empty slot
        CCellOwner* pShape = nullptr;  // not owned
        // The dependent's own entry (as a target), or null; the registry
        // keeps it current as entries come and go.
        CCellDependencyEntry* pEntry = nullptr;  // not owned
    };

    size_t FindDependent(const CCell* pCell) const;
    // The new dependent's slot.
    size_t AppendDependent(CRegistryArena& arena, CCell* pCell, CCellOwner* pShape,
                           CCellDependencyEntry* pCellEntry);
    void RemoveDependentAt(size_t nSlot);
    void Compact();
    void BuildIndex();

    // A page holds an entry for nearly every cell that formulas read, 64
    // bytes each: the places and stamps below are 32-bit (kNoPlace for
    // none), which no list of a registry outgrows; the registry renumbers
    // the serials and stamps before its counters would wrap.
    static constexpr uint32_t kNoPlace = UINT32_MAX;
    static uint32_t ToPlace(size_t n) { return n == kNone ? kNoPlace : static_cast<uint32_t>(n); }
    static size_t FromPlace(uint32_t n) { return n == kNoPlace ? kNone : n; }

    CCell* m_pTarget = nullptr;            // not owned
    CCellOwner* m_pTargetShape = nullptr;  // not owned
    CArenaArray<Slot> m_Slots;
    // Dependent to slot, kept only for entries with many dependents (null
    // for the others).
    std::unique_ptr<std::unordered_map<const CCell*, size_t>> m_Index;
    uint32_t m_nTargetLink = kNoPlace;  // place among the target shape's links
    uint32_t m_nLive = 0;
    uint32_t m_nQueueSlot = kNoPlace;  // position in the registry's queue
    uint32_t m_nStoreSlot = kNoPlace;  // position in the registry's store
    uint32_t m_nSerial = 0;            // creation order among the cell entries
    // The run in which the target is in progress (see the registry's
    // m_nRun); any other value: not in progress.
    uint32_t m_nInProgressRun = 0;
};

// A target shape and the shapes that reference it: the connectors glued to
// it (object entries) or the shapes connected to it (connection entries),
// each once, in the order they were listed.
class CObjectReferenceEntry {
public:
    explicit CObjectReferenceEntry(CCellOwner* pTarget)
        : m_pTarget(pTarget)
    {
    }

    CCellOwner* GetTarget() const { return m_pTarget; }
    const CShapePtrList& GetReferences() const { return m_References.GetShapes(); }

private:
    friend class CDependencyRegistry;

    CCellOwner* m_pTarget = nullptr;  // not owned
    CShapeRefList m_References;       // not owned
    size_t m_nSlot = 0;               // position in the registry's list of its kind
};

class CDependencyRegistry : public CDependencySink {
public:
    CDependencyRegistry();
    CDependencyRegistry(const CDependencyRegistry&) = delete;
    CDependencyRegistry& operator=(const CDependencyRegistry&) = delete;
    // Deletes every entry; touches no cell or shape.
    ~CDependencyRegistry() override;

    // --- Cell dependencies (the compiler's sink) ---
    bool IsRemovalOn() const override { return m_bRemovalOn; }
    void Prefetch(const CCell* pCell) const override
    {
        m_CellEntries.Prefetch(pCell);
        m_ReadsOf.Prefetch(pCell);
    }
    // Off while a page is first bound to a view: recompiled formulas then
    // keep their old entries.
    void SetRemovalOn(bool bOn) { m_bRemovalOn = bOn; }
    // The dependent's formula reads the target. The target gets the registry
    // mark when its entry is created; a dependent is recorded once.
    void AddCellDependency(CCell* pTarget, CCellOwner* pTargetShape, CCell* pDependent,
                           CCellOwner* pDependentShape) override;
    // Makes room for the entries and reads of about nCells cells of nShapes
    // shapes before a page is prepared, so that its tables do not grow
    // step by step while the formulas register.
    void Reserve(size_t nCells, size_t nShapes);
    // Removes the cell from every entry's dependents; an entry left without
    // dependents is deleted and its target's shape releases the mark.
    void RemoveNameReferences(CCell* pDependent) override;
    // Removes the target's entry. With bFreeze, each dependent is first
    // unlocked and turned into a plain value through its shape.
    void RemoveCellEntry(CCell* pTarget, int bFreeze);
    // The target's entry, or null.
    const CCellDependencyEntry* FindCellEntry(const CCell* pTarget) const;
    // The shape is being destroyed (the shape base's destructor calls this;
    // derived members may be gone already). Every formula cell of another
    // shape that reads one of its cells becomes a plain value keeping its
    // value; the shape's cells leave every entry, the queues, the run's
    // lists and counters; its glue and connection entries go, the shapes
    // glued to it letting go of it. The shape and its cells are only
    // compared, never read.
    void RemoveShape(CCellOwner* pShape);
    // RemoveShape on every registry alive in the process. The shape base's
    // destructor calls this rather than asking its view context for the
    // page: the context may be gone before its shapes, and a registry where
    // the shape never took part costs a few lookups.
    static void RemoveShapeEverywhere(CCellOwner* pShape);
    // The cell is being destroyed while its shape may live on (a row, a
    // section, a text block or a record removed): every formula cell that
    // reads it becomes a plain value keeping its value, as for a removed
    // shape; it leaves every entry it is a dependent of (entries left
    // without dependents go), the queue and the run's lists. The cell is
    // only compared, never read. Its destructor calls this.
    void RemoveCell(CCell* pCell);
    // RemoveCell on every registry alive in the process.
    static void RemoveCellEverywhere(CCell* pCell);
    int GetCellEntryCount() const { return static_cast<int>(m_EntryStore.size()); }

    // --- Recalculation ---
    // Queues the dependents of the changed cell and notes the shape for
    // the glue pass: 0 when the cell is already part of the running
    // recalculation (while its entry still waits in the queue, the
    // dependents evaluated since they were marked are marked again), else
    // 1. A locked cell is left out of date so that its
    // formula is evaluated again; a value set directly stays. Allocation
    // failure throws (std::bad_alloc or CMemoryException) and leaves the
    // registry consistent: the shape, the dependents marked out of date and
    // the entries queued before the failure stay so (a later run evaluates
    // them), the cell itself is handled as on success, dependents not
    // reached yet keep their state.
    int QueueRecalc(CCell* pCell, CCellOwner* pShape);
    // Queues the cell's entry and, depth-first, those of its dependents,
    // marking all of them out of date; stops at entries already queued.
    // Answers the number of entries queued.
    int MarkForRecalc(CCell* pCell);
    // Evaluates everything queued, then runs the glue pass of the shapes to
    // update and the end-point pass, again while those passes queue cells.
    // Asked again while it runs (a shape's update ending a recalculation of
    // its own), it evaluates the cells queued and ends the cells in
    // progress, and leaves the glue and end-point passes to the run in
    // progress, which goes on while they have work: runs never nest, so
    // the call stack stays bounded however many shapes a run updates.
    // An exception from a cell or a shape empties every queue (ClearQueues)
    // and is passed on to the caller.
    void RunQueue();
    // Empties the shapes to update, the queue, the cells in progress, the
    // end-point shapes and the end-point counters.
    void ClearQueues();
    // Appends the shape to the shapes to update unless it is null or there.
    void QueueShapeUpdate(CCellOwner* pShape);
    // Whether the cell was queued or recalculated in the current run.
    int IsRecalcInProgress(const CCell* pCell) const;
    // Lets the cell be queued again in the current run.
    void EndCellRecalc(const CCell* pCell);
    // Answers whether the shape's end points may be recomputed once more:
    // at most six times between two ClearQueues.
    BOOL CountEndPointUpdate(CCellOwner* pShape);

    int GetQueueLength() const { return static_cast<int>(m_nQueued); }
    CShapePtrList GetShapesToUpdate() const { return m_ShapesToUpdate.GetShapes(); }
    CShapePtrList GetEndPointShapes() const { return m_EndPointShapes.GetShapes(); }

    // --- Glue references (object entries) ---
    // The referencing shape (a connector) is glued to the target.
    void AddReference(CCellOwner* pReferencing, CCellOwner* pTarget);
    // The target goes: every referencing shape lets go of both ends glued
    // to it and the entry is deleted. Answers the object entries left.
    int RemoveTarget(CCellOwner* pTarget);
    // Drops the referencing shape from the target's entry when it releases
    // the ends named by nFlags (1 begin, 2 end, 3 both) and no end is glued
    // to the target any more.
    void RemoveReference(CCellOwner* pReferencing, CCellOwner* pTarget, int nFlags);
    // Releases the connector ends glued to connection point n (from 0) of
    // the target.
    void RemoveCellReferences(CCellOwner* pTarget, int nPoint);
    // Every shape glued to the target has its end points recomputed after
    // the cells of the run.
    void MarkDependentsForRecalc(CCellOwner* pTarget);
    // Drops each referencing shape that does not keep its reference
    // (CCellOwner::KeepReference); answers the object entries left.
    int NotifyReferences(CCellOwner* pTarget, int nArgument);
    // Into each list, the shapes joined to A (to B) by a connector whose two
    // ends are both shape-glued (type 1).
    void FindConnectorEnds(CCellOwner* pA, CShapePtrList& listA, CCellOwner* pB, CShapePtrList& listB);
    // Appends every other target of the shape's connectors; answers the
    // number of connectors glued to the shape.
    int CheckConnection(CCellOwner* pShape, CShapePtrList& list);
    // Copies the shapes glued to the shape into the list.
    void CollectConnected(CCellOwner* pShape, CShapePtrList& list);
    // The shapes glued to the target, or null.
    const CShapePtrList* GetReferences(const CCellOwner* pTarget) const;
    int GetObjectEntryCount() const { return static_cast<int>(m_ObjectEntries.nLive); }

    // --- Connections ---
    void AddConnection(CCellOwner* pA, CCellOwner* pB);
    // Removes the first occurrence of B from A's entry.
    void RemoveConnection(CCellOwner* pA, CCellOwner* pB);
    // Deletes C's own entry and removes C from every other entry (the last
    // occurrence); answers the connection entries left.
    int RemoveConnections(CCellOwner* pC);
    // The shapes connected to C, or null when C has none.
    const CShapePtrList* GetConnections(const CCellOwner* pC) const;

private:
    // The object (connection) entries: in the order created, null where one
    // was deleted until the list is squeezed; by target; and for each shape,
    // the entries that list it, so that a shape leaves them without a search
    // of every entry.
    struct CEntryTable {
        std::vector<std::unique_ptr<CObjectReferenceEntry>> entries;
        size_t nLive = 0;
        std::unordered_map<const CCellOwner*, CObjectReferenceEntry*> byTarget;
        std::unordered_map<const CCellOwner*, std::vector<CObjectReferenceEntry*>> byListed;
    };

    // A dependent cell linked to its shape, or the target of an entry: what
    // RemoveShape has to undo. The read list and the entry record the link's
    // place (ReadList::nLink, m_nTargetLink). One word, a shape has a link
    // for nearly each of its cells: the address, its lowest bit set for a
    // cell (cells and entries lie at even addresses).
    class ShapeLink {
    public:
        // One of the two is null.
        ShapeLink(CCellDependencyEntry* pEntry, CCell* pCell)
            : m_nBits(pCell != nullptr ? reinterpret_cast<uintptr_t>(pCell) | 1
                                       : reinterpret_cast<uintptr_t>(pEntry))
        {
        }
        // Null for a cell's link.
        CCellDependencyEntry* Entry() const
        {
            return (m_nBits & 1) != 0 ? nullptr : reinterpret_cast<CCellDependencyEntry*>(m_nBits);
        }
        // Null for an entry's link; only compared.
        CCell* Cell() const
        {
            return (m_nBits & 1) != 0 ? reinterpret_cast<CCell*>(m_nBits & ~uintptr_t{1}) : nullptr;
        }

    private:
        uintptr_t m_nBits = 0;
    };
    // The entries one dependent cell reads, and the cell's one link among
    // its shape's links however many it reads. Most cells read one cell:
    // the first read is kept in place (nCapacity 1), more in an array in
    // the arena.
    struct ReadList {
        union {
            CCellDependencyEntry* pOne = nullptr;
            CCellDependencyEntry** pMany;
        };
        uint32_t nSize = 0;
        uint32_t nCapacity = 1;
        const CCellOwner* pShape = nullptr;  // not owned; only compared
        size_t nLink = CCellDependencyEntry::kNone;
        CCellDependencyEntry** begin() { return nCapacity > 1 ? pMany : &pOne; }
        CCellDependencyEntry** end() { return begin() + nSize; }
        bool empty() const { return nSize == 0; }
    };
    // The lists kept per cell and per shape, in the arena.
    using LinkList = CArenaArray<ShapeLink>;
    LinkList* NewLinks();
    void DeleteLinks(LinkList* pLinks);
    ReadList* NewReads();
    void DeleteReads(ReadList* pReads);
    void PushRead(ReadList& reads, CCellDependencyEntry* pEntry);
    // Cell entries are made in the arena; a detached one is held by an
    // EntryHolder until its caller is done with it.
    struct EntryDeleter {
        CDependencyRegistry* pRegistry = nullptr;
        void operator()(CCellDependencyEntry* pEntry) const;
    };
    using EntryHolder = std::unique_ptr<CCellDependencyEntry, EntryDeleter>;
    EntryHolder NewEntry(CCell* pTarget, CCellOwner* pTargetShape);

    // A dependent being evaluated by RecalcEntry, with its own entry as it
    // was when the dependents were copied.
    struct EvalItem {
        CCell* pCell = nullptr;                  // not owned
        CCellOwner* pShape = nullptr;            // not owned
        CCellDependencyEntry* pEntry = nullptr;  // not owned
    };

    CCellDependencyEntry* FindEntry(const CCell* pCell) const;
    // The entries the dependent reads: FindReads gives null when it has no
    // list, ReadsOf makes one, linked to the shape; EraseReads drops it and
    // its link.
    ReadList* FindReads(const CCell* pDependent);
    // bMayHaveList false: the caller knows the cell has no list (it was
    // never recorded), and the lookup is spared.
    ReadList& ReadsOf(CCell* pDependent, const CCellOwner* pShape, bool bMayHaveList = true);
    void EraseReads(const CCell* pDependent);
    // The cells of the run: a cell with an entry carries the run's stamp
    // there, any other is in m_InProgress. An entry made or deleted moves
    // its target between the two.
    bool IsInProgress(const CCell* pCell) const;
    // Marks out of date again, depth-first, the dependents of a queued
    // entry that were evaluated since they were marked, and queues their
    // entries.
    void MarkReadDependents(CCellDependencyEntry* pEntry);
    void MarkInProgress(CCell* pCell, CCellDependencyEntry* pEntry);
    void EndInProgress(const CCell* pCell);
    void ClearInProgress();
    // Points every entry that lists the target as a dependent at its entry
    // (or at null).
    void SetDependentEntry(const CCell* pTarget, CCellDependencyEntry* pEntry);
    void Enqueue(CCellDependencyEntry* pEntry);
    void Dequeue(CCellDependencyEntry* pEntry);
    void ClearCellQueue();
    CCellDependencyEntry* FirstQueued();
    void RecalcEntry(CCellDependencyEntry* pEntry);
    void RunPasses();
    // Takes the entry out of the cell entries, the queue and the dependents'
    // read lists; the caller holds it.
    EntryHolder DetachEntry(CCellDependencyEntry* pEntry);
    void ReleaseTarget(const CCellDependencyEntry& entry);
    void ForgetRead(CCell* pDependent, CCellDependencyEntry* pEntry);
    // The dependent's slot leaves the entry (its read list is the caller's
    // to keep); an entry left without dependents goes.
    void LeaveEntry(CCellDependencyEntry* pEntry, const CCell* pDependent);
    // The by-shape index: one link per entry whose target belongs to the
    // shape and one per cell of the shape with a read list.
    // LinkShape answers the link's place (kNone without a shape);
    // UnlinkShape takes it, and tells the link moved into it its new place.
    size_t LinkShape(const CCellOwner* pShape, CCellDependencyEntry* pEntry, CCell* pCell);
    void UnlinkShape(const CCellOwner* pShape, size_t nLink, const CCellDependencyEntry* pEntry,
                     const CCell* pCell);
    // RemoveShape's steps, one link each.
    void DropReaderOf(CCell* pCell);
    void DropTargetOf(CCellOwner* pShape, CCellDependencyEntry* pEntry);
    // Detaches the entry and turns each dependent into a plain value keeping
    // its value; the dependents of pDyingShape and the cell pDyingCell (both
    // may be null) are only taken out of the cells in progress.
    void FreezeDependents(CCellDependencyEntry* pEntry, const CCellOwner* pDyingShape,
                          const CCell* pDyingCell);
    void DropShapeFromLists(CCellOwner* pShape);
    // The shape's glue and connection entries go, and it leaves the others'.
    void ForgetGlue(CCellOwner* pShape);

    static CObjectReferenceEntry* FindIn(const CEntryTable& table, const CCellOwner* pTarget);
    static CObjectReferenceEntry* FindOrAdd(CEntryTable& table, CCellOwner* pTarget);
    static void DeleteEntry(CEntryTable& table, CObjectReferenceEntry* pEntry);
    // Appends the shape to the entry's list unless it is there.
    static void ListIn(CEntryTable& table, CObjectReferenceEntry* pEntry, CCellOwner* pShape);
    // Takes the shape out of the entry's list (nothing when it is not
    // there); the others keep their order.
    static void Unlist(CEntryTable& table, CObjectReferenceEntry* pEntry, const CCellOwner* pShape);
    // Forgets that the shape is listed in the entry.
    static void ForgetListed(CEntryTable& table, CObjectReferenceEntry* pEntry, const CCellOwner* pShape);

    // First in, last out: every record below that lives in it.
    CRegistryArena m_Arena;
    bool m_bRemovalOn = true;
    // The cell entries (in no particular order; owned, in the arena), the
    // index from target cell to entry, and the reverse: for each dependent,
    // the entries it is a dependent of.
    std::vector<CCellDependencyEntry*> m_EntryStore;
    CPointerMap m_CellEntries;
    // Dependent cell to its ReadList (in the arena): one probe of a flat
    // table, since a page holds a list for nearly every formula cell.
    CPointerMap m_ReadsOf;
    // The last dependent looked up there and its list: a compile removes a
    // cell's reads and adds them again one by one, and the table is large.
    // Lists keep their addresses until erased, and erasing goes through
    // EraseReads.
    const CCell* m_pLastReader = nullptr;  // not owned; only compared
    ReadList* m_pLastReads = nullptr;      // a list of m_ReadsOf
    // For each shape, the entries it takes part in (see LinkShape), so that
    // a shape's removal needs no scan of every entry or dependent: shape to
    // its LinkList (in the arena).
    CPointerMap m_EntriesOfShape;
    // The last shape looked up there and its list, as for the reads: a
    // compile links the cells of one shape one after the other.
    const CCellOwner* m_pLastLinked = nullptr;  // not owned; only compared
    LinkList* m_pLastLinks = nullptr;           // a list of m_EntriesOfShape
    LinkList* FindLinks(const CCellOwner* pShape);
    void EraseLinks(const CCellOwner* pShape);
    // The shape RemoveShape is removing: entries emptied meanwhile leave its
    // cells' registry marks alone.
    const CCellOwner* m_pDyingShape = nullptr;  // not owned
    uint32_t m_nNextSerial = 0;
    // Numbers the entries 0, 1, ... in their order of creation, when the
    // serials would run out.
    void RenumberSerials();
    // Counts entries made and deleted, so that RecalcEntry knows when the
    // entries it noted may be gone.
    uint64_t m_nEntryChanges = 0;

    CEntryTable m_ObjectEntries;
    CEntryTable m_ConnectionEntries;

    // The queue: entries from m_nQueueHead on, null where one was removed.
    std::vector<CCellDependencyEntry*> m_Queue;
    size_t m_nQueueHead = 0;
    size_t m_nQueued = 0;

    CShapeQueue m_ShapesToUpdate;
    CShapeQueue m_EndPointShapes{1};
    // The glue pass. A run's first pass recomputes the glue of every shape
    // to update; a later pass only that of the shapes reached again since
    // their last turn (listed anew, queued again or their end points
    // recomputed): the others have nothing pending, and a chain of glue
    // that moves one shape a pass costs constant time per pass. The places
    // due (of m_ShapesToUpdate) are kept in two min-heaps, so that a pass
    // runs them in the order listed: a place after the one running joins
    // this pass, one at or before it the next.
    enum : uint8_t { kNotDue, kDueNow, kDueLater };
    static constexpr size_t kNoGlueWalk = static_cast<size_t>(-1);
    void MarkGlueDue(size_t nPlace);
    void MarkAllGlueDue();
    void ClearGlueDue();
    void RunGluePass();
    std::vector<uint8_t> m_GlueDue;  // by place
    std::vector<size_t> m_DueNow;
    std::vector<size_t> m_DueLater;
    size_t m_nGlueCursor = kNoGlueWalk;  // the place whose glue is running
    // A run is in progress; a run was asked for inside it during this pass.
    bool m_bRunning = false;
    bool m_bInnerRun = false;
    void RunCellQueue();
    // The cells of the run without an entry, and the run's stamp (bumped
    // when the cells of the run are forgotten).
    CPointerMap m_InProgress;
    uint32_t m_nRun = 1;
    // The stamp of the end-point counts the shapes keep in their queue
    // marks, new each time the queues are emptied and unique among the
    // registries, so that a run over many lines touches no table.
    uint64_t m_nCountStamp;
    static uint64_t NewCountStamp();

    // Work stacks of the depth-first marking and of the dependents being
    // evaluated, kept between calls to spare allocations.
    std::vector<std::pair<CCellDependencyEntry*, size_t>> m_MarkStack;
    std::vector<EvalItem> m_EvalStack;
    // Cells and shapes deleted while m_EvalStack holds dependents; only
    // compared, and emptied with it.
    CPointerMap m_DeadCells;
    CPointerMap m_DeadShapes;
};
