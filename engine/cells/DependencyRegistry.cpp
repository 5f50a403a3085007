// CDependencyRegistry: the cell entries and their indexes (by target, by
// dependent, by shape), and the removal of dependents, targets, shapes and
// cells. The run is in DependencyRegistryRun.cpp, glue references and
// connections in DependencyRegistryGlue.cpp.
#include "engine/cells/DependencyRegistry.h"

#include <algorithm>
#include <utility>

#include "engine/cells/Cell.h"
#include "engine/cells/CellOwner.h"
#include "platform/base/Verify.h"

namespace {

// Entries with more dependents than this keep an index from dependent to
// slot; smaller ones are searched.
constexpr size_t kIndexThreshold = 16;

// The registries alive in the process, for RemoveShapeEverywhere. Like the
// formula handle table, it serves the one thread that edits documents. Never
// freed, so that registries destroyed during exit still find it.
std::vector<CDependencyRegistry*>& LiveRegistries()
{
    static auto* pList = new std::vector<CDependencyRegistry*>();
    return *pList;
}

}  // namespace

// ---------------------------------------------------------------------------
// CCellDependencyEntry

static_assert(sizeof(CCellDependencyEntry) <= 64,
              "a page holds an entry for nearly every cell formulas read");

CCellDependencyEntry::CCellDependencyEntry(CCell* pTarget, CCellOwner* pTargetShape, uint32_t nSerial)
    : m_pTarget(pTarget)
    , m_pTargetShape(pTargetShape)
    , m_nSerial(nSerial)
{
}

std::vector<CCell*> CCellDependencyEntry::GetDependents() const
{
    std::vector<CCell*> result;
    result.reserve(m_nLive);
    for (const Slot& slot : m_Slots)
        if (slot.pCell != nullptr)
            result.push_back(slot.pCell);
    return result;
}

std::vector<CCellOwner*> CCellDependencyEntry::GetDependentShapes() const
{
    std::vector<CCellOwner*> result;
    result.reserve(m_nLive);
    for (const Slot& slot : m_Slots)
        if (slot.pCell != nullptr)
            result.push_back(slot.pShape);
    return result;
}

size_t CCellDependencyEntry::FindDependent(const CCell* pCell) const
{
    if (pCell == nullptr)
        return kNone;
    if (m_Index) {
        auto it = m_Index->find(pCell);
        return it != m_Index->end() ? it->second : kNone;
    }
    for (size_t i = 0; i < m_Slots.size(); i++)
        if (m_Slots[i].pCell == pCell)
            return i;
    return kNone;
}

size_t CCellDependencyEntry::AppendDependent(CRegistryArena& arena, CCell* pCell, CCellOwner* pShape,
                                             CCellDependencyEntry* pCellEntry)
{
    m_Slots.PushBack(arena, Slot{pCell, pShape, pCellEntry});
    m_nLive++;
    if (m_Index)
        m_Index->emplace(pCell, m_Slots.size() - 1);
    else if (m_Slots.size() > kIndexThreshold)
        BuildIndex();
    return m_Slots.size() - 1;
}

void CCellDependencyEntry::RemoveDependentAt(size_t nSlot)
{
    if (m_Index)
        m_Index->erase(m_Slots[nSlot].pCell);
    m_Slots[nSlot] = Slot{};
    m_nLive--;
    // Trailing empty slots go at once; inner ones once they outnumber the
    // dependents, so that removals stay cheap on average.
    while (!m_Slots.empty() && m_Slots.back().pCell == nullptr)
        m_Slots.PopBack();
    const size_t nDead = m_Slots.size() - m_nLive;
    if (nDead > kIndexThreshold && nDead > m_nLive)
        Compact();
}

void CCellDependencyEntry::Compact()
{
    size_t nOut = 0;
    for (size_t i = 0; i < m_Slots.size(); i++)
        if (m_Slots[i].pCell != nullptr)
            m_Slots[nOut++] = m_Slots[i];
    m_Slots.Truncate(nOut);
    m_Index.reset();
    if (m_Slots.size() > kIndexThreshold)
        BuildIndex();
}

void CCellDependencyEntry::BuildIndex()
{
    m_Index = std::make_unique<std::unordered_map<const CCell*, size_t>>();
    m_Index->reserve(m_Slots.size() * 2);
    for (size_t i = 0; i < m_Slots.size(); i++)
        if (m_Slots[i].pCell != nullptr)
            m_Index->emplace(m_Slots[i].pCell, i);
}

// ---------------------------------------------------------------------------
// Construction

CDependencyRegistry::CDependencyRegistry()
    : m_nCountStamp(NewCountStamp())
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
    m_pLastReader = nullptr;
    m_pLastReads = nullptr;
    m_pLastLinked = nullptr;
    m_pLastLinks = nullptr;
    m_ReadsOf.ForEach([this](const void*, void* pList) { DeleteReads(static_cast<ReadList*>(pList)); });
    m_ReadsOf.Clear();
    m_EntriesOfShape.ForEach(
        [this](const void*, void* pList) { DeleteLinks(static_cast<LinkList*>(pList)); });
    m_EntriesOfShape.Clear();
    m_CellEntries.Clear();
    for (CCellDependencyEntry* pEntry : m_EntryStore)
        EntryDeleter{this}(pEntry);
    m_EntryStore.clear();
    m_ObjectEntries = CEntryTable{};
    m_ConnectionEntries = CEntryTable{};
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

void CDependencyRegistry::EntryDeleter::operator()(CCellDependencyEntry* pEntry) const
{
    pEntry->m_Slots.Release(pRegistry->m_Arena);
    pEntry->~CCellDependencyEntry();
    pRegistry->m_Arena.Deallocate(pEntry, sizeof(CCellDependencyEntry));
}

CDependencyRegistry::EntryHolder CDependencyRegistry::NewEntry(CCell* pTarget, CCellOwner* pTargetShape)
{
    if (m_nNextSerial == UINT32_MAX)
        RenumberSerials();
    void* p = m_Arena.Allocate(sizeof(CCellDependencyEntry));
    return EntryHolder(::new (p) CCellDependencyEntry(pTarget, pTargetShape, m_nNextSerial++),
                       EntryDeleter{this});
}

void CDependencyRegistry::RenumberSerials()
{
    // Only the order of the serials counts (RemoveNameReferences).
    std::vector<CCellDependencyEntry*> entries = m_EntryStore;
    std::sort(entries.begin(), entries.end(),
              [](const CCellDependencyEntry* a, const CCellDependencyEntry* b) {
                  return a->m_nSerial < b->m_nSerial;
              });
    for (size_t i = 0; i < entries.size(); i++)
        entries[i]->m_nSerial = static_cast<uint32_t>(i);
    m_nNextSerial = static_cast<uint32_t>(entries.size());
}

CDependencyRegistry::LinkList* CDependencyRegistry::NewLinks()
{
    return ::new (m_Arena.Allocate(sizeof(LinkList))) LinkList();
}

void CDependencyRegistry::DeleteLinks(LinkList* pLinks)
{
    pLinks->Release(m_Arena);
    pLinks->~LinkList();
    m_Arena.Deallocate(pLinks, sizeof(LinkList));
}

CDependencyRegistry::ReadList* CDependencyRegistry::NewReads()
{
    return ::new (m_Arena.Allocate(sizeof(ReadList))) ReadList();
}

void CDependencyRegistry::DeleteReads(ReadList* pReads)
{
    if (pReads->nCapacity > 1)
        m_Arena.Deallocate(pReads->pMany, pReads->nCapacity * sizeof(CCellDependencyEntry*));
    m_Arena.Deallocate(pReads, sizeof(ReadList));
}

void CDependencyRegistry::PushRead(ReadList& reads, CCellDependencyEntry* pEntry)
{
    if (reads.nSize == reads.nCapacity) {
        const uint32_t nCapacity = reads.nCapacity * 2;
        auto** pNew =
            static_cast<CCellDependencyEntry**>(m_Arena.Allocate(nCapacity * sizeof(CCellDependencyEntry*)));
        std::copy(reads.begin(), reads.end(), pNew);
        if (reads.nCapacity > 1)
            m_Arena.Deallocate(reads.pMany, reads.nCapacity * sizeof(CCellDependencyEntry*));
        reads.pMany = pNew;
        reads.nCapacity = nCapacity;
    }
    reads.begin()[reads.nSize++] = pEntry;
}

CDependencyRegistry::ReadList* CDependencyRegistry::FindReads(const CCell* pDependent)
{
    if (pDependent != m_pLastReader || m_pLastReads == nullptr) {
        auto* pReads = static_cast<ReadList*>(m_ReadsOf.Find(pDependent));
        if (pReads == nullptr)
            return nullptr;
        m_pLastReader = pDependent;
        m_pLastReads = pReads;
    }
    return m_pLastReads;
}

CDependencyRegistry::ReadList& CDependencyRegistry::ReadsOf(CCell* pDependent, const CCellOwner* pShape,
                                                            bool bMayHaveList)
{
    if (pDependent != m_pLastReader || m_pLastReads == nullptr) {
        auto* pReads = bMayHaveList ? static_cast<ReadList*>(m_ReadsOf.Find(pDependent)) : nullptr;
        if (pReads == nullptr) {
            pReads = NewReads();
            m_ReadsOf.Insert(pDependent, pReads);
            pReads->pShape = pShape;
            pReads->nLink = LinkShape(pShape, nullptr, pDependent);
        }
        m_pLastReads = pReads;
        m_pLastReader = pDependent;
    }
    ReadList& reads = *m_pLastReads;
    // A cell reads for the one shape it belongs to; should another shape
    // compile it, its link follows.
    if (pShape != nullptr && reads.pShape != pShape) {
        UnlinkShape(reads.pShape, reads.nLink, nullptr, pDependent);
        reads.pShape = pShape;
        reads.nLink = LinkShape(pShape, nullptr, pDependent);
    }
    return reads;
}

void CDependencyRegistry::EraseReads(const CCell* pDependent)
{
    auto* pReads = static_cast<ReadList*>(m_ReadsOf.Find(pDependent));
    if (pReads == nullptr)
        return;
    // Unlinked first: the unlink may look up the list of the link it moves.
    UnlinkShape(pReads->pShape, pReads->nLink, nullptr, pDependent);
    if (pDependent == m_pLastReader) {
        m_pLastReader = nullptr;
        m_pLastReads = nullptr;
    }
    m_ReadsOf.Erase(pDependent);
    DeleteReads(pReads);
}

CDependencyRegistry::LinkList* CDependencyRegistry::FindLinks(const CCellOwner* pShape)
{
    if (pShape != m_pLastLinked || m_pLastLinks == nullptr) {
        auto* pLinks = static_cast<LinkList*>(m_EntriesOfShape.Find(pShape));
        if (pLinks == nullptr)
            return nullptr;
        m_pLastLinked = pShape;
        m_pLastLinks = pLinks;
    }
    return m_pLastLinks;
}

void CDependencyRegistry::EraseLinks(const CCellOwner* pShape)
{
    if (pShape == m_pLastLinked) {
        m_pLastLinked = nullptr;
        m_pLastLinks = nullptr;
    }
    if (auto* pLinks = static_cast<LinkList*>(m_EntriesOfShape.Find(pShape))) {
        m_EntriesOfShape.Erase(pShape);
        DeleteLinks(pLinks);
    }
}

void CDependencyRegistry::AddCellDependency(CCell* pTarget, CCellOwner* pTargetShape, CCell* pDependent,
                                            CCellOwner* pDependentShape)
{
    if (pTarget == nullptr || pDependent == nullptr)
        return;
    // A cell the registry never recorded has neither an entry nor reads:
    // the lookups are spared.
    CCellDependencyEntry* pEntry = pTarget->m_bRecorded ? FindEntry(pTarget) : nullptr;
    if (pEntry == nullptr) {
        const bool bTargetRecorded = pTarget->m_bRecorded != 0;
        EntryHolder pNew = NewEntry(pTarget, pTargetShape);
        pNew->m_nStoreSlot = CCellDependencyEntry::ToPlace(m_EntryStore.size());
        m_EntryStore.push_back(pNew.get());
        pEntry = pNew.release();
        m_CellEntries.Insert(pTarget, pEntry);
        pEntry->m_nTargetLink = CCellDependencyEntry::ToPlace(LinkShape(pTargetShape, pEntry, nullptr));
        pTarget->SetRegistryMark();
        pTarget->m_bRecorded = 1;
        m_nEntryChanges++;
        // A target already part of the run now says so in its entry, and
        // the entries it is a dependent of point at the new entry.
        if (m_InProgress.Erase(pTarget))
            pEntry->m_nInProgressRun = m_nRun;
        if (bTargetRecorded)
            SetDependentEntry(pTarget, pEntry);
    } else if (pEntry->FindDependent(pDependent) != CCellDependencyEntry::kNone) {
        return;
    }
    const bool bDependentRecorded = pDependent->m_bRecorded != 0;
    CCellDependencyEntry* pOwnEntry = bDependentRecorded ? FindEntry(pDependent) : nullptr;
    pEntry->AppendDependent(m_Arena, pDependent, pDependentShape, pOwnEntry);
    pDependent->m_bRecorded = 1;
    PushRead(ReadsOf(pDependent, pDependentShape, bDependentRecorded), pEntry);
}

void CDependencyRegistry::Reserve(size_t nCells, size_t nShapes)
{
    m_CellEntries.Reserve(nCells);
    m_ReadsOf.Reserve(nCells);
    m_EntriesOfShape.Reserve(nShapes);
    m_EntryStore.reserve(nCells);
}

void CDependencyRegistry::SetDependentEntry(const CCell* pTarget, CCellDependencyEntry* pEntry)
{
    ReadList* pReads = FindReads(pTarget);
    if (pReads == nullptr)
        return;
    for (CCellDependencyEntry* pReader : *pReads) {
        const size_t nSlot = pReader->FindDependent(pTarget);
        if (nSlot != CCellDependencyEntry::kNone)
            pReader->m_Slots[nSlot].pEntry = pEntry;
    }
}

size_t CDependencyRegistry::LinkShape(const CCellOwner* pShape, CCellDependencyEntry* pEntry, CCell* pCell)
{
    if (pShape == nullptr)
        return CCellDependencyEntry::kNone;
    LinkList* pLinks = FindLinks(pShape);
    if (pLinks == nullptr) {
        pLinks = NewLinks();
        m_EntriesOfShape.Insert(pShape, pLinks);
        m_pLastLinked = pShape;
        m_pLastLinks = pLinks;
    }
    pLinks->PushBack(m_Arena, ShapeLink(pEntry, pCell));
    return pLinks->size() - 1;
}

void CDependencyRegistry::UnlinkShape(const CCellOwner* pShape, size_t nLink,
                                      const CCellDependencyEntry* pEntry, const CCell* pCell)
{
    if (pShape == nullptr || nLink == CCellDependencyEntry::kNone)
        return;
    LinkList* pLinks = FindLinks(pShape);
    if (pLinks == nullptr || nLink >= pLinks->size())
        return;
    // The last link takes the place, and its entry learns where it went.
    LinkList& links = *pLinks;
    ASSERT(links[nLink].Entry() == (pCell == nullptr ? pEntry : nullptr) && links[nLink].Cell() == pCell);
    (void)pEntry;
    (void)pCell;
    const ShapeLink moved = links.back();
    links.PopBack();
    if (nLink < links.size()) {
        links[nLink] = moved;
        if (moved.Cell() == nullptr)
            moved.Entry()->m_nTargetLink = CCellDependencyEntry::ToPlace(nLink);
        else if (ReadList* pMoved = FindReads(moved.Cell()))
            pMoved->nLink = nLink;
    }
    if (links.empty())
        EraseLinks(pShape);
}

void CDependencyRegistry::ForgetRead(CCell* pDependent, CCellDependencyEntry* pEntry)
{
    ReadList* pReads = FindReads(pDependent);
    if (pReads == nullptr)
        return;
    ReadList& reads = *pReads;
    auto* pos = std::find(reads.begin(), reads.end(), pEntry);
    if (pos != reads.end())
        *pos = reads.begin()[--reads.nSize];
    if (reads.empty())
        EraseReads(pDependent);
}

CDependencyRegistry::EntryHolder CDependencyRegistry::DetachEntry(CCellDependencyEntry* pEntry)
{
    Dequeue(pEntry);
    for (const CCellDependencyEntry::Slot& slot : pEntry->m_Slots)
        if (slot.pCell != nullptr)
            ForgetRead(slot.pCell, pEntry);
    const size_t nTargetLink = CCellDependencyEntry::FromPlace(pEntry->m_nTargetLink);
    pEntry->m_nTargetLink = CCellDependencyEntry::kNoPlace;
    UnlinkShape(pEntry->m_pTargetShape, nTargetLink, pEntry, nullptr);
    m_CellEntries.Erase(pEntry->m_pTarget);
    // Without its entry the target stays part of the run through the table,
    // and the entries it is a dependent of no longer point here.
    if (pEntry->m_nInProgressRun == m_nRun)
        m_InProgress.Insert(pEntry->m_pTarget);
    SetDependentEntry(pEntry->m_pTarget, nullptr);
    m_nEntryChanges++;
    // Out of the store by swapping with the last.
    const size_t nSlot = pEntry->m_nStoreSlot;
    EntryHolder pOwned(m_EntryStore[nSlot], EntryDeleter{this});
    if (nSlot + 1 != m_EntryStore.size()) {
        m_EntryStore[nSlot] = m_EntryStore.back();
        m_EntryStore[nSlot]->m_nStoreSlot = CCellDependencyEntry::ToPlace(nSlot);
    }
    m_EntryStore.pop_back();
    pOwned->m_nStoreSlot = CCellDependencyEntry::kNoPlace;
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
    if (pDependent == nullptr || !pDependent->m_bRecorded)
        return;
    ReadList* pReads = FindReads(pDependent);
    if (pReads == nullptr || pReads->empty())
        return;
    // The cell keeps its (empty) list and its link: a recompiled formula,
    // which calls this first, registers its references again at once.
    // RemoveCell drops them.
    const uint32_t nTaken = std::exchange(pReads->nSize, 0);
    const uint32_t nCapacity = std::exchange(pReads->nCapacity, 1);
    CCellDependencyEntry* pInPlace = pReads->pOne;
    CCellDependencyEntry** const pTaken = nCapacity > 1 ? pReads->pMany : &pInPlace;
    pReads->pOne = nullptr;
    // The entries in the order the registry lists them, the last first.
    std::sort(pTaken, pTaken + nTaken, [](const CCellDependencyEntry* a, const CCellDependencyEntry* b) {
        return a->m_nSerial > b->m_nSerial;
    });
    for (uint32_t i = 0; i < nTaken; i++)
        LeaveEntry(pTaken[i], pDependent);
    // The array goes back to the cell, unless its list was dropped or took
    // reads meanwhile.
    if (nCapacity <= 1)
        return;
    pReads = FindReads(pDependent);
    if (pReads != nullptr && pReads->nCapacity == 1 && pReads->nSize == 0) {
        pReads->pMany = pTaken;
        pReads->nCapacity = nCapacity;
    } else {
        m_Arena.Deallocate(pTaken, nCapacity * sizeof(CCellDependencyEntry*));
    }
}

void CDependencyRegistry::LeaveEntry(CCellDependencyEntry* pEntry, const CCell* pDependent)
{
    const size_t nSlot = pEntry->FindDependent(pDependent);
    if (nSlot != CCellDependencyEntry::kNone)
        pEntry->RemoveDependentAt(nSlot);
    if (pEntry->m_nLive > 0)
        return;
    EntryHolder pOwned = DetachEntry(pEntry);
    ReleaseTarget(*pOwned);
}

void CDependencyRegistry::RemoveCellEntry(CCell* pTarget, int bFreeze)
{
    CCellDependencyEntry* pEntry = FindEntry(pTarget);
    if (pEntry == nullptr)
        return;
    // Detached first: freezing a dependent drops its references, which must
    // no longer reach this entry.
    EntryHolder pOwned = DetachEntry(pEntry);
    if (bFreeze) {
        for (const CCellDependencyEntry::Slot& slot : pOwned->m_Slots) {
            CCell* pDependent = slot.pCell;
            if (pDependent == nullptr)
                continue;
            pDependent->SetLocked(FALSE);
            if (CCellOwner* pShape = slot.pShape)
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

void CDependencyRegistry::RemoveShapeEverywhere(CCellOwner* pShape)
{
    // Nothing RemoveShape calls creates or deletes a registry; by index all
    // the same, and without a copy, since a destructor runs this.
    const std::vector<CDependencyRegistry*>& live = LiveRegistries();
    for (size_t i = 0; i < live.size(); i++)
        live[i]->RemoveShape(pShape);
}

void CDependencyRegistry::RemoveShape(CCellOwner* pShape)
{
    if (pShape == nullptr)
        return;
    const CCellOwner* pOuter = m_pDyingShape;
    m_pDyingShape = pShape;
    // Each step takes the entry out of the shape's links, so the loop ends;
    // freezing other cells may delete further entries, so the list is
    // looked up again every time.
    for (;;) {
        const LinkList* pLinks = FindLinks(pShape);
        if (pLinks == nullptr || pLinks->empty())
            break;
        const ShapeLink link = pLinks->back();
        if (link.Cell() == nullptr) {
            DropTargetOf(pShape, link.Entry());
        } else if (FindReads(link.Cell()) != nullptr) {
            DropReaderOf(link.Cell());
        } else {
            // A link without its list cannot be; dropped all the same, so
            // that the loop ends.
            VERIFY(false);
            UnlinkShape(pShape, pLinks->size() - 1, nullptr, link.Cell());
        }
    }
    EraseLinks(pShape);
    DropShapeFromLists(pShape);
    m_pDyingShape = pOuter;
}

void CDependencyRegistry::DropTargetOf(CCellOwner* pShape, CCellDependencyEntry* pEntry)
{
    // The target's mark is not released: the cell goes with its shape.
    // Detaching the entry takes away every link to it, this one included.
    EndInProgress(pEntry->m_pTarget);
    FreezeDependents(pEntry, pShape, nullptr);
}

void CDependencyRegistry::FreezeDependents(CCellDependencyEntry* pEntry, const CCellOwner* pDyingShape,
                                           const CCell* pDyingCell)
{
    // Detached first, as RemoveCellEntry does: freezing a dependent drops its
    // references, which must no longer reach this entry.
    EntryHolder pOwned = DetachEntry(pEntry);
    for (const CCellDependencyEntry::Slot& slot : pOwned->m_Slots) {
        CCell* pDependent = slot.pCell;
        const CCellOwner* pOwner = slot.pShape;
        if (pDependent == nullptr)
            continue;
        if (pDependent == pDyingCell || (pDyingShape != nullptr && pOwner == pDyingShape)) {
            EndInProgress(pDependent);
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
    EraseReads(pCell);
    EndInProgress(pCell);
    // A dependent RecalcEntry still has to evaluate is skipped.
    if (!m_EvalStack.empty())
        m_DeadCells.Insert(pCell);
}

void CDependencyRegistry::DropReaderOf(CCell* pCell)
{
    // The cell may be freed: it leaves the entries it reads, the last read
    // first, without being read itself. Entries left without dependents go.
    for (ReadList* pReads = FindReads(pCell); pReads != nullptr && !pReads->empty();
         pReads = FindReads(pCell))
        LeaveEntry(pReads->begin()[--pReads->nSize], pCell);
    EraseReads(pCell);
    EndInProgress(pCell);
}

void CDependencyRegistry::DropShapeFromLists(CCellOwner* pShape)
{
    // Width and Height keep their registry mark for the shape's life, so a
    // change queues them without any entry; the address is only a key.
    EndInProgress(pShape->GetSizeCell(0));
    EndInProgress(pShape->GetSizeCell(1));
    m_ShapesToUpdate.Remove(pShape);
    m_EndPointShapes.Remove(pShape);
    pShape->GetQueueMark().nCountStamp = 0;
    // The dependents of the shape RecalcEntry still has to evaluate are
    // skipped.
    if (!m_EvalStack.empty())
        m_DeadShapes.Insert(pShape);
    ForgetGlue(pShape);
}
