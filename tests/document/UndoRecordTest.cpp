// Undo records: what each kind owns while it waits in the history and what it
// leaves to the document once applied (a liveness oracle: the formula handle
// table answers null for a cell or shape that was deleted), values in place,
// and adoption of objects that leave the document.
#include "document/UndoRecord.h"

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "document/UndoPayloads.h"
#include "engine/cells/FormulaHandles.h"
#include "engine/shapes/Group.h"

namespace {

// What one case builds: a record and the handle of a cell or shape it owns.
struct Built {
    // The tests destroy this on purpose to see what goes with it, so giveBack may be called only
    // while it still exists.
    std::unique_ptr<CUndoRecord> pRecord;
    // A handle can still be asked about after its cell or shape is gone, where a pointer would
    // dangle. 0 means that no handle was set, and the tests refuse it.
    FormulaHandle hOwned = 0;
    // Takes the owned thing out, as applying the record would (the document
    // owns it again), and returns it so that the test keeps it alive.
    std::function<std::shared_ptr<void>()> giveBack;
};

FormulaHandle CellHandle(CCell& cell)
{
    return CFormulaHandles::GetCellHandle(&cell);
}

// Builds a record whose payload owns one element of a shape's list: a connection point, control,
// variable or action. The element stays at the same heap address while its unique_ptr is moved
// into the payload, so the handle taken first goes on naming the same cell.
template <class TElement, class TPayload = CUndoListEntry<TElement>>
Built ListEntry(int nKind)
{
    auto pElement = std::make_unique<TElement>();
    Built built;
    // The branch has to be chosen at compile time: the one not taken is not instantiated, so an
    // element type needs only the cell that its own branch reads.
    if constexpr (std::is_same_v<TElement, CShapeAction>)
        built.hOwned = CellHandle(pElement->Action);
    else
        built.hOwned = CellHandle(pElement->X);
    auto pEntry = std::make_unique<TPayload>(std::move(pElement), 3);
    // Taken before the payload is moved into the record. The move changes the owner and not the
    // address, so the lambda can reach the payload for as long as the record lives.
    TPayload* pRaw = pEntry.get();
    built.pRecord = std::make_unique<CUndoRecord>(nKind, nullptr, std::move(pEntry));
    // The shared_ptr<void> made from a unique_ptr keeps the deleter of the real type, so elements
    // of different types can be returned through one signature and still be destroyed properly.
    // The payload is left with a null pointer.
    built.giveBack = [pRaw] { return std::shared_ptr<void>(std::move(pRaw->m_pElement)); };
    return built;
}

// Builds a record that owns a whole shape, in one of two ways: a list payload holds it in its
// entry, while for the single-object kinds the record holds it through TakeObject and the payload
// owns nothing.
Built Deleted(int nKind)
{
    Built built;
    auto pObject = std::make_unique<CGroup>();
    built.hOwned = CFormulaHandles::GetShapeHandle(pObject.get());
    if (nKind == UNDO_KIND_OBJECTS_DELETED) {
        auto pList = std::make_unique<CUndoPlacementList>();
        CUndoPlacementList::Entry entry;
        // The plain pointer must be read before the next line moves the shape away; afterwards
        // pObject.get() would be null.
        entry.pObject = pObject.get();
        entry.pOwned = std::move(pObject);
        entry.nIndex = 1;
        pList->m_Entries.push_back(std::move(entry));
        CUndoPlacementList* pRaw = pList.get();
        built.pRecord = std::make_unique<CUndoRecord>(nKind, nullptr, std::move(pList));
        built.giveBack = [pRaw] { return std::shared_ptr<void>(std::move(pRaw->m_Entries[0].pOwned)); };
        return built;
    }
    std::unique_ptr<CUndoPayload> pPayload;
    // The payload type follows the kind: a group put aside carries group data, a deleted object
    // its placement.
    if (nKind == UNDO_KIND_REGROUP)
        pPayload = std::make_unique<CUndoGroupData>();
    else
        pPayload = std::make_unique<CUndoPlacement>();
    built.pRecord = std::make_unique<CUndoRecord>(nKind, nullptr, std::move(pPayload));
    built.pRecord->TakeObject(std::move(pObject));
    CUndoRecord* pRecord = built.pRecord.get();
    // Goes through ReleaseObject, since here the record and not its payload is the owner.
    built.giveBack = [pRecord] { return std::shared_ptr<void>(pRecord->ReleaseObject()); };
    return built;
}

// Builds a record that owns a geometry row at a depth set by its kind: directly in the row data,
// in the row points, or in row points that are themselves an entry of a section's list. A cell of
// the row serves as the sign of life in all three.
Built RemovedRow(int nKind)
{
    auto pRow = std::make_unique<CGeometryRow>();
    Built built;
    built.hOwned = CellHandle(pRow->X);
    if (nKind == UNDO_KIND_ROW_REMOVED) {
        auto pData = std::make_unique<CUndoRowData>();
        pData->m_pRow = std::move(pRow);
        CUndoRowData* pRaw = pData.get();
        built.pRecord = std::make_unique<CUndoRecord>(nKind, nullptr, std::move(pData));
        built.giveBack = [pRaw] { return std::shared_ptr<void>(std::move(pRaw->m_pRow)); };
        return built;
    }
    auto pPoints = std::make_unique<CUndoRowPoints>();
    pPoints->m_pRow = std::move(pRow);
    // Read before the branches, because both of them move pPoints away. It stays valid inside
    // m_Rows too, as the vector stores owning pointers and not the objects themselves.
    CUndoRowPoints* pRaw = pPoints.get();
    if (nKind == UNDO_KIND_SECTION_ROWS) {
        auto pSection = std::make_unique<CUndoSectionData>();
        pSection->m_Rows.push_back(std::move(pPoints));
        built.pRecord = std::make_unique<CUndoRecord>(nKind, nullptr, std::move(pSection));
    } else {
        built.pRecord = std::make_unique<CUndoRecord>(nKind, nullptr, std::move(pPoints));
    }
    built.giveBack = [pRaw] { return std::shared_ptr<void>(std::move(pRaw->m_pRow)); };
    return built;
}

// Character and paragraph runs have separate payload types, so the branches differ in the type and
// in the cell watched: Size for one, HAlign for the other.
Built RemovedRun(int nKind)
{
    Built built;
    if (nKind == UNDO_KIND_CHAR_RUN_REMOVED) {
        auto pData = std::make_unique<CUndoCharRunData>();
        pData->m_pRun = std::make_unique<CCharacterRun>();
        built.hOwned = CellHandle(pData->m_pRun->Size);
        CUndoCharRunData* pRaw = pData.get();
        built.pRecord = std::make_unique<CUndoRecord>(nKind, nullptr, std::move(pData));
        built.giveBack = [pRaw] { return std::shared_ptr<void>(std::move(pRaw->m_pRun)); };
    } else {
        auto pData = std::make_unique<CUndoParaRunData>();
        pData->m_pRun = std::make_unique<CParagraphRun>();
        built.hOwned = CellHandle(pData->m_pRun->HAlign);
        CUndoParaRunData* pRaw = pData.get();
        built.pRecord = std::make_unique<CUndoRecord>(nKind, nullptr, std::move(pData));
        built.giveBack = [pRaw] { return std::shared_ptr<void>(std::move(pRaw->m_pRun)); };
    }
    return built;
}

// Here the payload owns a whole geometry section, and its Visible cell shows whether the section
// is alive. The handle is taken before pData is moved into the record.
Built RemovedSection(int nKind)
{
    auto pData = std::make_unique<CUndoRowQuad>();
    pData->m_pSection = std::make_unique<CGeometry>();
    Built built;
    built.hOwned = CFormulaHandles::GetCellHandle(&pData->m_pSection->Visible);
    CUndoRowQuad* pRaw = pData.get();
    built.pRecord = std::make_unique<CUndoRecord>(nKind, nullptr, std::move(pData));
    built.giveBack = [pRaw] { return std::shared_ptr<void>(std::move(pRaw->m_pSection)); };
    return built;
}

struct OwnershipCase {
    const char* id;
    int nKind;
    // A plain function pointer, which the builders fit since they capture nothing. The kind is
    // passed in because one builder serves several kinds and picks the payload by it.
    Built (*build)(int nKind);
};

// Both tests below run over this table, so a row added here is checked for deletion with the
// record and for survival after it was applied. The kind must be one its builder handles: the
// builders send a kind they do not test for into their last branch.
const OwnershipCase kOwnershipCases[] = {
    {"2-group-put-aside", UNDO_KIND_REGROUP, Deleted},
    {"47-deleted-object", UNDO_KIND_OBJECT_DELETED, Deleted},
    {"49-deleted-objects", UNDO_KIND_OBJECTS_DELETED, Deleted},
    {"21-deleted-vertex-row", UNDO_KIND_VERTEX_DELETED, RemovedRow},
    {"22-section-rows", UNDO_KIND_SECTION_ROWS, RemovedRow},
    {"25-removed-row", UNDO_KIND_ROW_REMOVED, RemovedRow},
    {"26-removed-section", UNDO_KIND_SECTION_DELETED, RemovedSection},
    {"28-connection-point", UNDO_KIND_CONNECTION_REMOVED, ListEntry<CCellPoint>},
    {"30-control", UNDO_KIND_CONTROL_REMOVED, ListEntry<CShapeControl>},
    {"32-variable", UNDO_KIND_VARIABLE_REMOVED, ListEntry<CShapeVariable>},
    {"34-action", UNDO_KIND_ACTION_REMOVED, ListEntry<CShapeAction>},
    {"84-character-run", UNDO_KIND_CHAR_RUN_REMOVED, RemovedRun},
    {"85-paragraph-run", UNDO_KIND_PARA_RUN_REMOVED, RemovedRun},
};

bool IsLive(FormulaHandle h)
{
    return CFormulaHandles::IsLive(h) != FALSE;
}

// Covers a record dropped without being applied: it is the last owner, so the thing it holds must
// go with it.
TEST(UndoRecordOwnership, WaitingRecordDeletesWhatItHolds)
{
    for (const OwnershipCase& c : kOwnershipCases) {
        SCOPED_TRACE(c.id);
        Built built = c.build(c.nKind);
        // Without these two checks a handle that was never set, or was dead from the start, would
        // pass the final EXPECT_FALSE.
        ASSERT_NE(built.hOwned, 0);
        ASSERT_TRUE(IsLive(built.hOwned));
        built.pRecord.reset();
        EXPECT_FALSE(IsLive(built.hOwned));
    }
}

// Follows the order of applying a record: the thing is taken out first, then the record is
// detached, then destroyed. Destroying it earlier would leave giveBack with a dangling pointer.
TEST(UndoRecordOwnership, AppliedAndDetachedRecordLeavesItToTheDocument)
{
    for (const OwnershipCase& c : kOwnershipCases) {
        SCOPED_TRACE(c.id);
        Built built = c.build(c.nKind);
        std::shared_ptr<void> pBackInDocument = built.giveBack();
        built.pRecord->Detach();
        EXPECT_EQ(built.pRecord->GetObject(), nullptr);
        built.pRecord.reset();
        // The record is gone and pBackInDocument is the only owner left. Dropping it below must
        // kill the handle, which shows that the handle was really following the thing.
        EXPECT_TRUE(IsLive(built.hOwned));
        pBackInDocument.reset();
        EXPECT_FALSE(IsLive(built.hOwned));
    }
}

TEST(UndoRecordOwnership, ValuesAndReferencesInPlaceFreeNothing)
{
    // The owner lives on the stack, so a record that deleted it would be freeing memory that never
    // came from the heap. The inner block ends the records before the handle is asked.
    CGroup owner;
    const FormulaHandle hOwner = CFormulaHandles::GetShapeHandle(&owner);
    {
        CUndoRecord weight(UNDO_KIND_LINE_WEIGHT, &owner, 12);
        CUndoRecord role(UNDO_KIND_ROLE, &owner, 0x0001);
        CUndoRecord attached(UNDO_KIND_OWNER_DETACHED, &owner, std::make_unique<CUndoShapeRef>(&owner));
        CUndoRecord added(UNDO_KIND_OBJECT_ADDED, &owner, std::make_unique<CUndoShapeRef>(&owner));
        // A number is kept in the record itself, which is why the payload is null. A CUndoShapeRef
        // only points to the shape.
        EXPECT_EQ(weight.GetValue(), 12);
        EXPECT_EQ(weight.GetPayload(), nullptr);
        EXPECT_EQ(role.GetValue(), 1);
        EXPECT_FALSE(attached.OwnsObject());
    }
    EXPECT_TRUE(IsLive(hOwner));
}

// The payload has two pointers to a page: m_pPage names it and m_pOwned owns it. The first block
// sets only m_pPage, and the page outlives the record; the second sets both, and the page goes
// with the record. The page's root group, which the page owns, gives the handle to watch.
TEST(UndoRecordOwnership, KindSixMadeForAPageInTheDrawingDoesNotOwnIt)
{
    auto pPage = std::make_unique<CPage>();
    pPage->SetRootGroup(std::make_unique<CGroup>());
    const FormulaHandle hRoot = CFormulaHandles::GetShapeHandle(pPage->GetRootGroup());
    {
        auto pData = std::make_unique<CUndoPageData>();
        pData->m_pPage = pPage.get();
        CUndoRecord record(UNDO_KIND_PAGE_DELETED, nullptr, std::move(pData));
    }
    EXPECT_TRUE(IsLive(hRoot));
    {
        auto pData = std::make_unique<CUndoPageData>();
        // Must come before the move on the next line, which empties pPage.
        pData->m_pPage = pPage.get();
        pData->m_pOwned = std::move(pPage);
        CUndoRecord record(UNDO_KIND_PAGE_DELETED, nullptr, std::move(pData));
    }
    EXPECT_FALSE(IsLive(hRoot));
}

// Adopt gets the caller's unique_ptr by reference. A record that names the shape empties it and
// answers TRUE; otherwise the caller keeps the shape. Kinds 48 and 118 refuse even the shape they
// name.
TEST(UndoRecordOwnership, AdoptionTakesOnlyWhatTheRecordNames)
{
    struct Case {
        const char* id;
        int nKind;
        bool bNamesObject;  // the record's object is the shape
        bool bInList;       // the shape is in a kind-49 list
        bool bTaken;
    };
    const Case cases[] = {
        {"47-its-object", UNDO_KIND_OBJECT_DELETED, true, false, true},
        {"47-another-shape", UNDO_KIND_OBJECT_DELETED, false, false, false},
        {"2-its-group", UNDO_KIND_REGROUP, true, false, true},
        {"49-listed", UNDO_KIND_OBJECTS_DELETED, false, true, true},
        {"49-not-listed", UNDO_KIND_OBJECTS_DELETED, false, false, false},
        {"48-never-owns", UNDO_KIND_OBJECT_ADDED, true, false, false},
        {"118-never-owns", UNDO_KIND_CHILD_INDEX, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        std::unique_ptr<CPaint> pShape = std::make_unique<CGroup>();
        CPaint* pRaw = pShape.get();
        const FormulaHandle h = CFormulaHandles::GetShapeHandle(pRaw);
        std::unique_ptr<CUndoPayload> pPayload;
        if (c.nKind == UNDO_KIND_OBJECTS_DELETED) {
            auto pList = std::make_unique<CUndoPlacementList>();
            CUndoPlacementList::Entry entry;
            // The unlisted case still has an entry, but a null one, so the refusal comes from
            // finding no match and not from an empty list.
            entry.pObject = c.bInList ? pRaw : nullptr;
            pList->m_Entries.push_back(std::move(entry));
            pPayload = std::move(pList);
        }
        auto pRecord =
            std::make_unique<CUndoRecord>(c.nKind, c.bNamesObject ? pRaw : nullptr, std::move(pPayload));
        EXPECT_EQ(pRecord->Adopt(pShape) != FALSE, c.bTaken);
        // The answer and the pointer must agree: a TRUE that left the shape with the caller would
        // give it two owners, and a FALSE that took it would lose it for the caller.
        EXPECT_EQ(pShape == nullptr, c.bTaken);
        // With the record gone, a taken shape is dead, and a refused one is still held by pShape
        // until the end of this pass.
        pRecord.reset();
        EXPECT_EQ(IsLive(h), !c.bTaken) << "an adopted shape goes with its record";
    }
}

}  // namespace
