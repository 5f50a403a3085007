// The table of undo kinds: every kind number has exactly one entry, in the
// part of its family; the families' entries have their steps; names of
// paired kinds swap on the Redo side; and every kind, applied and inverted
// without the payload or the object it expects, fails cleanly on real shapes.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "document/UndoKindTable.h"
#include "engine/render/UndoKinds.h"
#include "tests/document/ShapeUndoFixture.h"

namespace {

struct Part {
    const char* id;
    std::span<const CUndoKindEntry> entries;
    UndoFamily family;
};

std::vector<Part> Parts()
{
    return {{"structure", StructureUndoKinds(), UndoFamily::Structure},
            {"geometry", GeometryUndoKinds(), UndoFamily::Geometry},
            {"property", PropertyUndoKinds(), UndoFamily::Property},
            {"text", TextUndoKinds(), UndoFamily::Text},
            {"reserved", ReservedUndoKinds(), UndoFamily::None}};
}

TEST(UndoKindTable, EveryKindNumberHasOneEntry)
{
    std::map<int, std::vector<std::string>> partsOfKind;
    for (const Part& part : Parts())
        for (const CUndoKindEntry& entry : part.entries)
            partsOfKind[entry.nKind].push_back(part.id);
    for (const auto& [nKind, parts] : partsOfKind) {
        SCOPED_TRACE(nKind);
        EXPECT_GE(nKind, UNDO_KIND_FIRST);
        EXPECT_LE(nKind, UNDO_KIND_LAST);
        EXPECT_EQ(parts.size(), 1u) << "listed in " << parts.front() << " and " << parts.back();
    }
    for (int nKind = UNDO_KIND_FIRST; nKind <= UNDO_KIND_LAST; ++nKind) {
        SCOPED_TRACE(nKind);
        EXPECT_EQ(partsOfKind.count(nKind), 1u) << "a kind number without an entry";
        const CUndoKindEntry* pEntry = FindUndoKind(nKind);
        ASSERT_NE(pEntry, nullptr);
        EXPECT_EQ(pEntry->nKind, nKind);
    }
    EXPECT_EQ(FindUndoKind(UNDO_KIND_FIRST - 1), nullptr);
    EXPECT_EQ(FindUndoKind(UNDO_KIND_LAST + 1), nullptr);
    EXPECT_EQ(FindUndoKind(-1), nullptr);
}

TEST(UndoKindTable, EntriesHaveTheirFamilysSteps)
{
    for (const Part& part : Parts()) {
        for (const CUndoKindEntry& entry : part.entries) {
            SCOPED_TRACE(std::string(part.id) + " " + std::to_string(entry.nKind));
            EXPECT_EQ(entry.family, part.family);
            if (entry.family == UndoFamily::None) {
                EXPECT_EQ(entry.pApply, nullptr);
                EXPECT_EQ(entry.pInverse, nullptr);
                EXPECT_EQ(entry.name.rule, UndoNameRule::None);
            } else {
                EXPECT_NE(entry.pApply, nullptr) << "a kind of a family without an apply step";
            }
        }
    }
}

TEST(UndoKindTable, NamesAreWholeAndPairsSwap)
{
    for (const Part& part : Parts()) {
        for (const CUndoKindEntry& entry : part.entries) {
            SCOPED_TRACE(entry.nKind);
            const CUndoName& name = entry.name;
            EXPECT_GE(name.nPriority, 0);
            EXPECT_LE(name.nPriority, 3);
            if (name.rule == UndoNameRule::None) {
                EXPECT_EQ(name.nUndoID, 0);
                EXPECT_EQ(name.nRedoID, 0);
                continue;
            }
            // Kind 129 names its transaction with its own value.
            if (entry.nKind != UNDO_KIND_NAME) {
                EXPECT_NE(name.nUndoID, 0);
                EXPECT_NE(name.nRedoID, 0);
            }
            if (name.nUndoID == name.nRedoID)
                continue;
            // The Redo side holds the inverses: some kind is named the other
            // way round, under the same rule.
            bool bMirrored = false;
            for (const Part& other : Parts())
                for (const CUndoKindEntry& candidate : other.entries)
                    bMirrored = bMirrored
                        || (candidate.name.nUndoID == name.nRedoID && candidate.name.nRedoID == name.nUndoID
                            && candidate.name.rule == name.rule
                            && candidate.name.nPriority == name.nPriority);
            EXPECT_TRUE(bMirrored) << "a pair of names without its other half";
        }
    }
}

class UndoKindSweep : public ShapeUndoFixture {};

// A record may lack the payload its kind expects (a command's prepared
// record, a kind whose payload is still to come): applying and inverting it
// must fail cleanly (the sanitizers watch), and none may take its object out
// of the document.
TEST_F(UndoKindSweep, KindsWithoutTheirPayloadFailCleanly)
{
    for (int nKind = UNDO_KIND_FIRST; nKind <= UNDO_KIND_LAST; ++nKind) {
        SCOPED_TRACE(nKind);
        CShape* pShape = AddLeaf();
        for (int nValue : {0, 1, -1}) {
            SCOPED_TRACE(nValue);
            CUndoRecord record(nKind, pShape, nValue);
            std::unique_ptr<CUndoRecord> pInverse = m_Document.MakeInverseRecord(record);
            const int nResult = m_Document.ApplyUndoRecord(record, 1);
            EXPECT_TRUE(nResult == 0 || nResult == 1) << nResult;
            EXPECT_EQ(pShape->GetParent(), m_pPage1->GetRootGroup());
        }
    }
}

TEST_F(UndoKindSweep, KindsOfOneShapeWithoutTheObjectChangeNothing)
{
    for (int nKind = UNDO_KIND_FIRST; nKind <= UNDO_KIND_LAST; ++nKind) {
        SCOPED_TRACE(nKind);
        if (!FamilyNeedsObject(FamilyOfKind(nKind)))
            continue;
        CUndoRecord record(nKind, nullptr, 1);
        EXPECT_EQ(m_Document.MakeInverseRecord(record), nullptr);
        EXPECT_EQ(m_Document.ApplyUndoRecord(record, 1), 0);
    }
}

}  // namespace
