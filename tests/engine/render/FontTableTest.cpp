// Tests of the font map by id: the face record (cut at 32 bytes, equality by
// name and character set), the table's ordered insertion, lookups and id
// counter, and the default face.
#include "engine/render/FontTable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/engine/render/FontFaces.h"

namespace {

// The ids of the table in its order.
std::vector<int> Ids(const CFontTable& table)
{
    // Walks by index through GetAt, so the result shows stored order, unsorted entries included.
    // The ids are widened to int, so 0x8000 and above stay positive.
    std::vector<int> ids;
    for (int i = 0; i < table.GetSize(); ++i)
        ids.push_back(table.GetAt(i)->GetID());
    return ids;
}

// --- CFontFace -----------------------------------------------------------------

TEST(FontFace, LayoutIsNameThenTwoBytes)
{
    // 34 is the 32-byte name field plus one byte each for character set and pitch-and-family. With
    // no padding in between, the tests below can compare whole faces with memcmp.
    static_assert(sizeof(CFontFace) == 34);
    const CFontFace face = Face("Arial", 204, 0x22);
    BYTE raw[34];
    std::memcpy(raw, &face, sizeof raw);
    // Six bytes take in the terminator after the five letters of "Arial".
    EXPECT_EQ(std::memcmp(raw, "Arial", 6), 0);
    EXPECT_EQ(raw[32], 204);
    EXPECT_EQ(raw[33], 0x22);
}

TEST(FontFace, SetCutsTheNameAt32Bytes)
{
    struct Row {
        const char* id;
        const char* name;
        const char* kept;
    };
    const std::string forty = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd";
    // A name of 32 bytes fills the field and leaves no room for a terminator. The multibyte row is
    // 16 two-byte characters, 32 bytes in all, so the X behind them is the 33rd byte and is
    // dropped.
    const Row rows[] = {
        {"ordinary", "Times New Roman", "Times New Roman"},
        {"empty", "", ""},
        {"null", nullptr, ""},
        {"31 bytes", "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234", "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234"},
        {"32 bytes", "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345"},
        {"40 bytes", forty.c_str(), "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345"},
        {"multibyte cut at the byte count",
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9X",
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CFontFace face;
        // Without this fill the zero check at the end of the loop could pass on bytes that Set
        // never wrote.
        std::memset(face.m_szFaceName, 'x', sizeof face.m_szFaceName);  // stale bytes
        face.Set(row.name, 1, 2);
        // For the rows that keep 32 bytes this also proves that GetName stops at the end of the
        // field; reading on to a null would take in the character set byte, which is 1 here.
        EXPECT_EQ(Str(face.GetName()), row.kept);
        EXPECT_EQ(face.GetCharSet(), 1);
        EXPECT_EQ(face.GetPitchAndFamily(), 2);
        // The rest of the field is zero-filled.
        for (size_t i = std::strlen(row.kept); i < sizeof face.m_szFaceName; ++i)
            EXPECT_EQ(face.m_szFaceName[i], 0) << "byte " << i;
    }
}

TEST(FontFace, CopyAndClear)
{
    // The 36 characters are cut to 32, so the copy is made from a face whose name has no
    // terminator.
    const CFontFace full = Face("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", 2, 3);
    CFontFace copy = Face("Other", 9, 9);
    copy.Copy(full);
    EXPECT_EQ(std::memcmp(&copy, &full, sizeof copy), 0);
    EXPECT_EQ(copy.GetName().GetLength(), 32);
    // Copying a face onto itself must leave all 34 bytes as they were.
    copy.Copy(copy);
    EXPECT_EQ(std::memcmp(&copy, &full, sizeof copy), 0);

    copy.Clear();
    // A default-constructed face is the model for a cleared one. Comparing the whole object shows
    // that the character set 2 and pitch 3 are reset along with the name.
    const CFontFace empty;
    EXPECT_EQ(std::memcmp(&copy, &empty, sizeof copy), 0);
    EXPECT_EQ(Str(copy.GetName()), "");
}

TEST(FontFace, IsEqualComparesNameAndCharacterSet)
{
    struct Row {
        const char* id;
        CFontFace a;
        CFontFace b;
        bool equal;
    };
    // The names ending in "-one" and "-two" are equal because Set has already cut both to the same
    // 32 bytes. In the last row the 32nd byte is '5' on one side and zero on the other.
    const Row rows[] = {
        {"same", Face("Arial"), Face("Arial"), true},
        {"character sets 0 and 204", Face("Arial", 0), Face("Arial", 204), false},
        {"pitch and family ignored", Face("Arial", 0, 0), Face("Arial", 0, 1), true},
        {"case matters", Face("Arial"), Face("arial"), false},
        {"prefix is not equal", Face("Arial"), Face("Arial Black"), false},
        {"both empty", Face(""), Face(nullptr), true},
        {"equal in the first 32 bytes", Face("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345-one"),
         Face("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345-two"), true},
        {"32 bytes against 31", Face("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345"),
         Face("ABCDEFGHIJKLMNOPQRSTUVWXYZ01234"), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(row.a.IsEqual(row.b), row.equal);
        // Asked both ways round, because a comparison over the length of one name only would take
        // "Arial" for "Arial Black" in one direction.
        EXPECT_EQ(row.b.IsEqual(row.a), row.equal);
    }
}

TEST(FontFace, DefaultFaceIsArial)
{
    const CFontFace& face = GetDefaultFontFace();
    EXPECT_EQ(Str(face.GetName()), "Arial");
    EXPECT_EQ(face.GetCharSet(), 0);
    EXPECT_EQ(face.GetPitchAndFamily(), 0);
    // Both calls return the same object, not a fresh face each time.
    EXPECT_EQ(&face, &GetDefaultFontFace());
}

TEST(FontEntry, ConstructorCopiesTheFace)
{
    const CFontEntry empty;
    EXPECT_EQ(empty.GetID(), 0);
    EXPECT_EQ(Str(empty.GetFace().GetName()), "");

    CFontFace face = Face("Courier New", 238, 49);
    // 0xFFFE would come back as -2 if the id passed through a signed 16-bit value.
    const CFontEntry entry(0xFFFE, face);
    // Changing the source after construction shows that the entry holds its own copy of the face.
    face.Set("Changed", 0, 0);
    EXPECT_EQ(entry.GetID(), 0xFFFE);
    EXPECT_EQ(Str(entry.GetFace().GetName()), "Courier New");
    EXPECT_EQ(entry.GetFace().GetCharSet(), 238);
    EXPECT_EQ(entry.GetFace().GetPitchAndFamily(), 49);
}

// --- CFontTable ----------------------------------------------------------------

// Entries 1 "Arial" and 3 "Times New Roman", inserted in that order.
void FillArialTimes(CFontTable& table)
{
    // InsertEntry answers 1 when it adds an entry and 0 when the id is taken. A failed ASSERT here
    // leaves only this helper, and the calling test runs on.
    ASSERT_EQ(table.InsertEntry(1, Face("Arial")), 1);
    ASSERT_EQ(table.InsertEntry(3, Face("Times New Roman")), 1);
}

TEST(FontTable, Empty)
{
    const CFontTable table;
    EXPECT_EQ(table.GetSize(), 0);
    EXPECT_EQ(table.GetCounter(), 0);
    EXPECT_EQ(table.FindByID(0), nullptr);
    EXPECT_EQ(table.FindByFace(Face("Arial")), nullptr);
    EXPECT_EQ(table.GetAt(0), nullptr);
}

TEST(FontTable, InsertEntryKeepsIdOrder)
{
    struct Row {
        const char* id;
        WORD insert;
        int result;
        std::vector<int> ids;
        int counter;
    };
    // The counter follows the id of the last entry: 2 goes in front of 3 and leaves it at 3, while
    // 7 lands at the end and raises it to 7. Compared as signed, 0x8000 would be negative and sort
    // first.
    const Row rows[] = {
        {"between the two", 2, 1, {1, 2, 3}, 3},
        {"after the last sets the counter", 7, 1, {1, 3, 7}, 7},
        {"before the first", 0, 1, {0, 1, 3}, 3},
        {"existing id", 3, 0, {1, 3}, 3},
        {"largest id, compared unsigned", 0xFFFF, 1, {1, 3, 0xFFFF}, 0xFFFF},
        {"high bit set sorts last", 0x8000, 1, {1, 3, 0x8000}, 0x8000},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CFontTable table;
        FillArialTimes(table);
        EXPECT_EQ(table.InsertEntry(row.insert, Face("New")), row.result);
        EXPECT_EQ(Ids(table), row.ids);
        EXPECT_EQ(table.GetCounter(), row.counter);
    }

    // The existing entry keeps its face.
    CFontTable table;
    FillArialTimes(table);
    table.InsertEntry(1, Face("Other"));
    EXPECT_EQ(Str(table.FindByID(1)->GetFace().GetName()), "Arial");
}

TEST(FontTable, FindByID)
{
    CFontTable table;
    FillArialTimes(table);
    table.InsertEntry(0x9000, Face("Symbol", 2));
    struct Row {
        const char* id;
        WORD find;
        const char* name;  // null: not found
    };
    const Row rows[] = {
        {"first", 1, "Arial"},     {"gap between", 2, nullptr},   {"second", 3, "Times New Roman"},
        {"below all", 0, nullptr}, {"high id", 0x9000, "Symbol"}, {"past all", 0xFFFF, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        const CFontEntry* pEntry = table.FindByID(row.find);
        // Compares found with expected to be found, and ends the test on a mismatch, so row.name
        // is not null in the branch below.
        ASSERT_EQ(pEntry != nullptr, row.name != nullptr);
        if (pEntry != nullptr) {
            EXPECT_EQ(pEntry->GetID(), row.find);
            EXPECT_EQ(Str(pEntry->GetFace().GetName()), row.name);
        }
    }

    // The walk stops at the first greater id: an entry appended out of order
    // behind a greater one is not found.
    CFontTable unordered;
    // AppendEntry adds at the end without sorting, which is how the table gets out of order;
    // InsertEntry would put 2 in front of 5.
    unordered.AppendEntry(5, Face("Five"));
    unordered.AppendEntry(2, Face("Two"));
    EXPECT_NE(unordered.FindByID(5), nullptr);
    EXPECT_EQ(unordered.FindByID(2), nullptr);
}

TEST(FontTable, FindByFaceReturnsTheFirstEqualFace)
{
    CFontTable table;
    // Pitch 1 here and 7 in the search differ, yet the entry matches, since face equality ignores
    // that byte. Id 8 matches too but comes later.
    table.AppendEntry(4, Face("Arial", 0, 1));
    table.AppendEntry(6, Face("Arial", 204));
    table.AppendEntry(8, Face("Arial", 0));
    struct Row {
        const char* id;
        CFontFace face;
        int found;  // id, or -1
    };
    const Row rows[] = {
        {"first of two equal faces", Face("Arial", 0, 7), 4},
        {"character set tells apart", Face("Arial", 204), 6},
        {"no such face", Face("Arial", 238), -1},
        {"case-sensitive", Face("ARIAL", 0), -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        const CFontEntry* pEntry = table.FindByFace(row.face);
        // Ids are unsigned 16-bit values, so -1 cannot be mistaken for one.
        EXPECT_EQ(pEntry != nullptr ? pEntry->GetID() : -1, row.found);
    }
}

TEST(FontTable, GetOrAddID)
{
    struct Row {
        const char* id;
        WORD ask;
        CFontFace face;
        int result;
        std::vector<int> ids;
        int counter;
    };
    // The table: 1 "Arial", 3 "Times New Roman", 5 "Arial" (204); counter 7.
    const Row rows[] = {
        {"id holds the face", 3, Face("Times New Roman"), 3, {1, 3, 5}, 7},
        {"id holds the face, pitch differs", 1, Face("Arial", 0, 34), 1, {1, 3, 5}, 7},
        {"id holds another face, face found elsewhere", 3, Face("Arial"), 1, {1, 3, 5}, 7},
        {"id missing, face found", 4, Face("Arial", 204), 5, {1, 3, 5}, 7},
        {"id missing, face new", 5 + 100, Face("Courier New"), 8, {1, 3, 5, 8}, 8},
        {"id holds another face, face new", 5, Face("Symbol", 2), 8, {1, 3, 5, 8}, 8},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CFontTable table;
        FillArialTimes(table);
        table.InsertEntry(5, Face("Arial", 204));
        // Raised above the last id, 5, so that a new entry tells the two apart: counting from the
        // counter gives 8, counting from the last id would give 6.
        table.SetCounter(7);
        // The asked id counts only if it already holds an equal face. Otherwise the face is
        // searched for, and a face not found is added under the next counter value: asking for 105
        // with "Courier New" gives 8, not 105.
        EXPECT_EQ(table.GetOrAddID(row.ask, row.face), row.result);
        EXPECT_EQ(Ids(table), row.ids);
        EXPECT_EQ(table.GetCounter(), row.counter);
        const CFontEntry* pEntry = table.GetAt(table.GetSize() - 1);
        // Four ids mean that an entry was added. Its id 8 is the greatest, so it is the last one.
        if (row.ids.size() == 4) {
            EXPECT_TRUE(pEntry->GetFace().IsEqual(row.face));
        }
    }
}

TEST(FontTable, GetOrAddIDOnAnEmptyTableCountsFromOne)
{
    CFontTable table;
    EXPECT_EQ(table.GetOrAddID(40, Face("Arial")), 1);
    EXPECT_EQ(table.GetOrAddID(40, Face("Times New Roman")), 2);
    // Id 2 holds "Times New Roman" by now, so the search by face answers 1 and nothing is added.
    EXPECT_EQ(table.GetOrAddID(2, Face("Arial")), 1);
    EXPECT_EQ(Ids(table), (std::vector<int>{1, 2}));
    EXPECT_EQ(table.GetCounter(), 2);
}

TEST(FontTable, ClearEmptiesAndResetsTheCounter)
{
    CFontTable table;
    FillArialTimes(table);
    table.InsertEntry(9, Face("Nine"));
    // The counter has to be above zero first, or the reset below would prove nothing.
    ASSERT_EQ(table.GetCounter(), 9);
    table.Clear();
    EXPECT_EQ(table.GetSize(), 0);
    EXPECT_EQ(table.GetCounter(), 0);
    EXPECT_EQ(table.FindByID(1), nullptr);
    // Usable again after clearing.
    EXPECT_EQ(table.InsertEntry(2, Face("Two")), 1);
    EXPECT_EQ(Ids(table), (std::vector<int>{2}));
}

TEST(FontTable, AppendEntryKeepsFileOrderAndCounter)
{
    CFontTable table;
    table.AppendEntry(3, Face("Three"));
    table.AppendEntry(1, Face("One"));
    EXPECT_EQ(Ids(table), (std::vector<int>{3, 1}));
    // Unlike InsertEntry, AppendEntry leaves the counter alone, so code that appends entries has
    // to set it before new ids are drawn from it.
    EXPECT_EQ(table.GetCounter(), 0);
    // An index equal to the size and a negative one both answer null.
    EXPECT_EQ(table.GetAt(2), nullptr);
    EXPECT_EQ(table.GetAt(-1), nullptr);
}

}  // namespace
