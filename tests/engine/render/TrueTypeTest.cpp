// Tests of the TrueType reader: tables by tag, the PostScript name, glyph
// names and the byte encoding, on fonts built here byte by byte, on the
// installed Liberation and DejaVu files (checked against a plain reference
// parse), and on damaged copies of both, which must fail without reading
// outside the bytes.
#include "engine/render/TrueType.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "tests/support/ByteRecord.h"
#include "tests/support/Require.h"
#include "tests/support/TestEnv.h"

namespace {

using Bytes = std::vector<BYTE>;
using bytetest::ByteRecord;

// Builds small fonts in memory, patches bytes of these and of installed fonts at known offsets,
// and checks what the reader functions answer. The builders nest: MakeName, MakePost and MakeCmap
// give the bytes of one table, MakeFont puts tables behind a directory, and MakeCollection puts
// fonts behind a list of faces. Tests with damaged input copy the bytes to a vector of exactly
// their size before wrapping them with Buf. For installed fonts, ReadAll runs every reader over
// one such copy, and the result is compared with an undamaged reading or with the damaged bytes
// themselves.
void Set16(Bytes& b, size_t at, unsigned v)
{
    b[at] = static_cast<BYTE>(v >> 8);
    b[at + 1] = static_cast<BYTE>(v);
}

// Writes the high half first, so 0xFFFFFF00 is stored as FF FF FF 00. Like Set16 it overwrites in
// place without a bounds check; the vector must already reach at + 4.
void Set32(Bytes& b, size_t at, DWORD v)
{
    Set16(b, at, v >> 16);
    Set16(b, at + 2, v & 0xFFFF);
}

// The bytes are widened to DWORD before the shift, since a byte of 0x80 or more shifted by 24
// would not fit a signed int.
DWORD Get32(const Bytes& b, size_t at)
{
    return (DWORD(b[at]) << 24) | (DWORD(b[at + 1]) << 16) | (DWORD(b[at + 2]) << 8) | b[at + 3];
}

unsigned Get16(const Bytes& b, size_t at)
{
    return (unsigned(b[at]) << 8) | b[at + 1];
}

// The buffer only points into the vector, which must outlive it and must not be resized meanwhile.
// Passing a temporary works when the reader is called in the same expression, as EncodingNames
// does.
TtBuffer Buf(const Bytes& b)
{
    return TtBuffer{b.empty() ? nullptr : b.data(), b.size()};
}

// The data is kept without padding; MakeFont pads it and records the unpadded length.
struct Table {
    std::string tag;
    Bytes data;
};

// An sfnt font: the table directory, then each table 4-byte aligned. Table
// offsets count from nBase, where the font will start inside a collection.
Bytes MakeFont(const std::vector<Table>& tables, DWORD nBase = 0)
{
    // The header takes 12 bytes: version, table count and three search fields left at zero.
    ByteRecord font;
    font.U32Be(0x00010000).U16Be(static_cast<unsigned>(tables.size())).U16Be(0).U16Be(0).U16Be(0);
    // Each directory record takes 16 bytes, so the data of a font with one table starts at byte
    // 28. Several tests use 12 + 16 as that position.
    size_t nOffset = 12 + 16 * tables.size();
    for (const Table& t : tables) {
        // Adding four spaces and cutting at four characters turns "cvt" into "cvt ". The checksum
        // after the tag is written as zero.
        font.Text((t.tag + "    ").substr(0, 4)).U32Be(0).U32Be(static_cast<DWORD>(nBase + nOffset));
        font.U32Be(static_cast<DWORD>(t.data.size()));
        // Rounds up to a multiple of four: a table of 54 bytes moves the next one on by 56.
        nOffset += (t.data.size() + 3) & ~size_t(3);
    }
    for (const Table& t : tables) {
        font.Raw(t.data.data(), t.data.size());
        // The padding must follow the same rounding as the offsets above, or later records would
        // point beside their tables. It does because the directory's own size is a multiple of
        // four.
        font.Fill(((font.Size() + 3) & ~size_t(3)) - font.Size(), 0);
    }
    return font.Vector();
}

// A collection of fonts given by their tables.
Bytes MakeCollection(const std::vector<std::vector<Table>>& faces)
{
    ByteRecord file;
    file.Text("ttcf").U32Be(0x00010000).U32Be(static_cast<DWORD>(faces.size()));
    // The first face starts behind the 12-byte header and one 4-byte offset per face, at byte 20
    // for two faces.
    DWORD nStart = static_cast<DWORD>(12 + 4 * faces.size());
    std::vector<Bytes> built;
    for (const auto& tables : faces) {
        file.U32Be(nStart);
        // Table offsets in a collection count from the start of the file, so each font has to be
        // built with its own start already known.
        built.push_back(MakeFont(tables, nStart));
        nStart += static_cast<DWORD>(built.back().size());
    }
    for (const Bytes& b : built)
        file.Raw(b.data(), b.size());
    return file.Vector();
}

// The text holds the raw bytes to store. A name in UTF-16 has to be spelt out byte by byte, zero
// bytes included.
struct NameRecord {
    unsigned platform;
    unsigned encoding;
    unsigned language;
    unsigned nameId;
    std::string text;
};

Bytes MakeName(const std::vector<NameRecord>& records)
{
    ByteRecord t;
    t.U16Be(0).U16Be(static_cast<unsigned>(records.size()));
    // The string area follows the 6-byte header and the 12-byte records, at byte 18 for one
    // record. The tests patch this field at byte 4 and the record count at byte 2.
    t.U16Be(static_cast<unsigned>(6 + 12 * records.size()));
    std::string strings;
    for (const NameRecord& r : records) {
        t.U16Be(r.platform).U16Be(r.encoding).U16Be(r.language).U16Be(r.nameId);
        // The length stands at byte 8 of a record and the string's offset at byte 10. The offset
        // counts from the string area and is taken before the text is appended.
        t.U16Be(static_cast<unsigned>(r.text.size())).U16Be(static_cast<unsigned>(strings.size()));
        strings += r.text;
    }
    t.Text(strings);
    return t.Vector();
}

// Platform 1, encoding 0, language 0 and name id 6 mark the Macintosh record of the PostScript
// name, the combination that the reader looks for.
const NameRecord kMacPsName = {1, 0, 0, 6, "Synthetic-Regular"};

// A 'post' table: version, the rest of the 32-byte header, and for version
// 2.0 the glyph count, the name indexes and the raw string bytes.
Bytes MakePost(DWORD nVersion, const std::vector<unsigned>& indexes = {}, const std::string& strings = "",
               int nGlyphCount = -1)
{
    ByteRecord t;
    t.U32Be(nVersion).Fill(28, 0);
    // For other versions the table ends after its 32-byte header, and the indexes and strings
    // passed in are ignored.
    if (nVersion == 0x00020000) {
        // A count of zero or more replaces the true one, so that a test can announce more glyphs
        // than the table holds. The default of -1 counts the indexes.
        t.U16Be(nGlyphCount >= 0 ? unsigned(nGlyphCount) : unsigned(indexes.size()));
        for (unsigned i : indexes)
            t.U16Be(i);
        t.Text(strings);
    }
    return t.Vector();
}

// A format 0 subtable has a fixed size: three 16-bit fields and one glyph byte for each of the 256
// codes, 262 bytes together.
Bytes MakeFormat0(BYTE (*glyphOf)(int))
{
    ByteRecord s;
    s.U16Be(0).U16Be(262).U16Be(0);
    for (int c = 0; c < 256; ++c)
        s.U8(glyphOf(c));
    return s.Vector();
}

// Eight 16-bit values make up the 16 bytes given in the length field. The subtable serves as one
// that is not format 0, which the byte encoding reader has to pass over.
Bytes MakeFormat4Stub()
{
    ByteRecord s;
    s.U16Be(4).U16Be(16).U16Be(0).U16Be(2).U16Be(2).U16Be(0).U16Be(0).U16Be(0xFFFF);
    return s.Vector();
}

// Several records may carry the same platform and encoding; they are written in the order given.
struct CmapRecord {
    unsigned platform;
    unsigned encoding;
    Bytes subtable;
};

Bytes MakeCmap(const std::vector<CmapRecord>& records)
{
    ByteRecord t;
    t.U16Be(0).U16Be(static_cast<unsigned>(records.size()));
    // Subtable offsets count from the start of the table: 12 with one record, 20 with two. The
    // first record's offset field is therefore at byte 8.
    DWORD nOffset = static_cast<DWORD>(4 + 8 * records.size());
    for (const CmapRecord& r : records) {
        t.U16Be(r.platform).U16Be(r.encoding).U32Be(nOffset);
        nOffset += static_cast<DWORD>(r.subtable.size());
    }
    for (const CmapRecord& r : records)
        t.Raw(r.subtable.data(), r.subtable.size());
    return t.Vector();
}

// The exclusive or maps the 256 codes one to one and none to itself: code 0x41 gives glyph 0x1B.
// An identity table or a shifted read cannot pass for it.
BYTE ScrambledGlyph(int c)
{
    return static_cast<BYTE>(c ^ 0x5A);
}

// Gives the full map from glyph index to standard name. Comparing whole maps also catches surplus
// and absent glyphs.
TtGlyphNameMap StandardNames()
{
    TtGlyphNameMap names;
    for (int i = 0; i < kTtStandardGlyphCount; ++i)
        names[i] = TtStandardGlyphName(i);
    return names;
}

// Uses the stored length instead of the terminator, so a zero byte inside a name would show up as
// a difference.
std::string Str(const CString& s)
{
    return std::string(static_cast<LPCTSTR>(s), static_cast<size_t>(s.GetLength()));
}

// --- Scalars and the standard names --------------------------------------------

TEST(TrueType, SwapsReadBigEndian)
{
    // Three of the bytes have their top bit set, so sign extension would spoil the results. The
    // read from bytes + 1 starts at an odd distance from the one before it.
    const BYTE bytes[] = {0x12, 0x34, 0xAB, 0xCD, 0xFF};
    EXPECT_EQ(TtSwap16(bytes), 0x1234);
    EXPECT_EQ(TtSwap16(bytes + 2), 0xABCD);
    EXPECT_EQ(TtSwap32(bytes), 0x1234ABCDu);
    EXPECT_EQ(TtSwap32(bytes + 1), 0x34ABCDFFu);
}

TEST(TrueType, TagValue)
{
    struct Row {
        const char* id;
        const char* tag;
        DWORD value;
    };
    // The first character becomes the highest byte: "cvt" gives 63, 76, 74 and then 20 for the
    // added space.
    const Row rows[] = {
        {"name", "name", 0x6E616D65},
        {"collection", "ttcf", 0x74746366},
        {"slash and digit", "OS/2", 0x4F532F32},
        {"short tag padded with spaces", "cvt", 0x63767420},
        {"only the first four characters", "posts", 0x706F7374},
        {"empty tag", "", 0x20202020},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(TtTagValue(row.tag), row.value);
    }
}

TEST(TrueType, StandardNamesFollowTheMacintoshOrder)
{
    struct Row {
        int index;
        const char* name;
    };
    // Landmarks of the order: the specials, the ASCII run, the accented
    // letters, the odd ones out and the last.
    const Row rows[] = {
        {0, ".notdef"},
        {1, ".null"},
        {2, "nonmarkingreturn"},
        {3, "space"},
        {10, "quotesingle"},
        {36, "A"},
        {61, "Z"},
        {67, "grave"},
        {68, "a"},
        {97, "asciitilde"},
        {98, "Adieresis"},
        {137, "germandbls"},
        {172, "nonbreakingspace"},
        {210, "apple"},
        {215, "dotlessi"},
        {239, "minus"},
        {247, "franc"},
        {257, "dcroat"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.index);
        ASSERT_NE(TtStandardGlyphName(row.index), nullptr);
        EXPECT_STREQ(TtStandardGlyphName(row.index), row.name);
    }
    // The valid indexes run from 0 to kTtStandardGlyphCount - 1; one step outside on either side
    // gives null.
    EXPECT_EQ(TtStandardGlyphName(-1), nullptr);
    EXPECT_EQ(TtStandardGlyphName(kTtStandardGlyphCount), nullptr);
    // The letters are contiguous and every name is distinct.
    for (int i = 0; i < 26; ++i) {
        EXPECT_EQ(std::string(TtStandardGlyphName(36 + i)), std::string(1, char('A' + i)));
        EXPECT_EQ(std::string(TtStandardGlyphName(68 + i)), std::string(1, char('a' + i)));
    }
    // A repeated name would leave the set smaller than the number of glyphs.
    std::set<std::string> distinct;
    for (int i = 0; i < kTtStandardGlyphCount; ++i)
        distinct.insert(TtStandardGlyphName(i));
    EXPECT_EQ(distinct.size(), size_t(kTtStandardGlyphCount));
}

// --- The table directory -------------------------------------------------------

TEST(TrueType, FindTableByTag)
{
    // Each table has its own size and fill byte, so a result shows which record it came from. The
    // two "name" tables differ in length, 3 and 8.
    const Bytes font = MakeFont(
        {{"head", Bytes(54, 1)}, {"cvt ", Bytes(6, 2)}, {"name", Bytes(3, 3)}, {"name", Bytes(8, 4)}});
    const TtBuffer buf = Buf(font);

    const TtBuffer head = TtFindTable(buf, "head");
    ASSERT_NE(head.pData, nullptr);
    // Equal pointers show that the result is a view into the font's own bytes. With four records
    // the first table starts at 12 + 4 * 16 = 76.
    EXPECT_EQ(head.pData, font.data() + 12 + 4 * 16);
    EXPECT_EQ(head.nSize, 54u);

    const TtBuffer cvt = TtFindTable(buf, "cvt");
    ASSERT_NE(cvt.pData, nullptr);
    EXPECT_EQ(cvt.nSize, 6u);
    EXPECT_EQ(cvt.pData[0], 2);

    // The first record with the tag wins.
    const TtBuffer name = TtFindTable(buf, "name");
    ASSERT_NE(name.pData, nullptr);
    EXPECT_EQ(name.nSize, 3u);

    EXPECT_EQ(TtFindTable(buf, "post").pData, nullptr);
    // Tags are compared with their case.
    EXPECT_EQ(TtFindTable(buf, "Head").pData, nullptr);
    // A plain font has face 0 only.
    EXPECT_EQ(TtFindTable(buf, "head", 1).pData, nullptr);
    EXPECT_EQ(TtFindTable(buf, "head", -1).pData, nullptr);
}

TEST(TrueType, DamagedDirectory)
{
    const Bytes good = MakeFont({{"name", Bytes(40, 7)}});
    // The only directory record starts here. Its offset field is 8 bytes further on and its length
    // field 12.
    constexpr size_t nRecord = 12;
    struct Row {
        const char* id;
        void (*damage)(Bytes&);
        bool found;
        size_t size;  // when found
    };
    // An offset exactly at the end still counts as found, with nothing in it, while one byte
    // further does not. A length that reaches too far is cut to what is left: 40 bytes in the full
    // font, 30 once the last 10 are gone. A table count that does not fit the file fails the
    // lookup even though the wanted record comes first.
    const Row rows[] = {
        {"intact", [](Bytes&) {}, true, 40},
        {"cut inside the header", [](Bytes& b) { b.resize(5); }, false, 0},
        {"cut inside the record", [](Bytes& b) { b.resize(20); }, false, 0},
        {"no bytes", [](Bytes& b) { b.clear(); }, false, 0},
        {"huge table count", [](Bytes& b) { Set16(b, 4, 0xFFFF); }, false, 0},
        {"offset past the end", [](Bytes& b) { Set32(b, nRecord + 8, DWORD(b.size() + 1)); }, false, 0},
        {"offset far past the end", [](Bytes& b) { Set32(b, nRecord + 8, 0xFFFFFFFF); }, false, 0},
        {"offset at the end", [](Bytes& b) { Set32(b, nRecord + 8, DWORD(b.size())); }, true, 0},
        {"length past the end is cut", [](Bytes& b) { Set32(b, nRecord + 12, 0xFFFFFFFF); }, true, 40},
        {"table cut by the font's end", [](Bytes& b) { b.resize(b.size() - 10); }, true, 30},
        {"shorter recorded length", [](Bytes& b) { Set32(b, nRecord + 12, 5); }, true, 5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        Bytes font = good;
        row.damage(font);
        // An exact-size copy, so that the sanitizer sees any read past it.
        const Bytes exact(font.begin(), font.end());
        const TtBuffer table = TtFindTable(Buf(exact), "name");
        EXPECT_EQ(table.pData != nullptr, row.found);
        // The expectation above does not stop the test, so the null check keeps a wrong result
        // from being used in the pointer sum.
        if (row.found && table.pData != nullptr) {
            EXPECT_EQ(table.nSize, row.size);
            EXPECT_LE(table.pData + table.nSize, exact.data() + exact.size());
        }
    }
}

TEST(TrueType, CollectionFacesAreChosenByIndex)
{
    // The second face lists its tables in the other order, so reading it through the first face's
    // directory would not give its name.
    const Bytes file = MakeCollection({
        {{"name", MakeName({{1, 0, 0, 6, "FaceZero"}})}, {"post", MakePost(0x00030000)}},
        {{"post", MakePost(0x00030000)}, {"name", MakeName({{1, 0, 0, 6, "FaceOne"}})}},
    });
    struct Row {
        const char* id;
        int face;
        bool ok;
        const char* name;
    };
    const Row rows[] = {
        {"first face", 0, true, "FaceZero"},
        {"second face", 1, true, "FaceOne"},
        {"past the last face", 2, false, ""},
        {"negative face", -1, false, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // The starting text shows that a failed read leaves the caller's string alone. The glyph
        // map, in contrast, must come back empty for a face that does not exist.
        CString strName("untouched");
        EXPECT_EQ(TtReadPostScriptName(Buf(file), strName, row.face), row.ok);
        EXPECT_EQ(Str(strName), row.ok ? row.name : "untouched");
        TtGlyphNameMap names;
        TtReadGlyphNames(Buf(file), names, row.face);
        EXPECT_EQ(names.size(), row.ok ? size_t(kTtStandardGlyphCount) : 0u);
    }

    struct Damage {
        const char* id;
        void (*damage)(Bytes&);
    };
    // The face count is at byte 8 and the second face's offset at byte 16. Face 1 is asked for in
    // each case. The offset near the end leaves 6 bytes, less than the 12 of a font header.
    const Damage damages[] = {
        {"face count below the offsets", [](Bytes& b) { Set32(b, 8, 1); }},
        {"huge face count, offsets missing",
         [](Bytes& b) {
             Set32(b, 8, 0xFFFFFFFF);
             b.resize(20);
         }},
        {"face offset past the end", [](Bytes& b) { Set32(b, 16, DWORD(b.size() + 100)); }},
        {"face offset near the end", [](Bytes& b) { Set32(b, 16, DWORD(b.size() - 6)); }},
        {"cut inside the header", [](Bytes& b) { b.resize(10); }},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.id);
        Bytes damaged = file;
        d.damage(damaged);
        const Bytes exact(damaged.begin(), damaged.end());
        CString strName;
        EXPECT_FALSE(TtReadPostScriptName(Buf(exact), strName, 1));
        TtGlyphNameMap names;
        TtReadGlyphNames(Buf(exact), names, 1);
        EXPECT_TRUE(names.empty());
    }
}

// --- 'name' --------------------------------------------------------------------

TEST(TrueType, PostScriptNameFromTheMacintoshRecord)
{
    struct Row {
        const char* id;
        Bytes table;
        bool ok;
        const char* name;
    };
    Bytes countPastRecords = MakeName({kMacPsName});
    // The count claims 40 records where there is one. The matching record comes before the surplus
    // ones, so the name is still found; with no match, the search has to stop at the end of the
    // table.
    Set16(countPastRecords, 2, 40);
    Bytes countPastRecordsNoMatch = MakeName({{3, 1, 0x409, 6, "W"}});
    Set16(countPastRecordsNoMatch, 2, 0xFFFF);
    // The next three cases each push one value out of range: the start of the string area, the
    // string's offset in it, and the string's length.
    Bytes stringAreaOutside = MakeName({kMacPsName});
    Set16(stringAreaOutside, 4, 0xFFFF);
    Bytes stringOffsetOutside = MakeName({kMacPsName});
    Set16(stringOffsetOutside, 6 + 10, 0x7FFF);
    Bytes stringLengthOutside = MakeName({kMacPsName});
    Set16(stringLengthOutside, 6 + 8, 0xFFFF);
    // An empty name is a successful read, unlike an absent one, so the result has to be judged by
    // the return value and not by the text. The text under platform 3 is given with an explicit
    // length because it starts with a zero byte.
    const Row rows[] = {
        {"macintosh record", MakeName({kMacPsName}), true, "Synthetic-Regular"},
        {"only under platform 3", MakeName({{3, 1, 0x409, 6, std::string("\0S\0y", 4)}}), false, ""},
        {"after other records",
         MakeName({{3, 1, 0x409, 6, "W"}, {1, 0, 0, 4, "Full Name"}, {1, 0, 0, 6, "Mac-PS"}}), true,
         "Mac-PS"},
        {"first matching record wins", MakeName({{1, 0, 0, 6, "First"}, {1, 0, 0, 6, "Second"}}), true,
         "First"},
        {"language other than 0", MakeName({{1, 0, 1, 6, "Lang1"}}), false, ""},
        {"encoding other than 0", MakeName({{1, 1, 0, 6, "Enc1"}}), false, ""},
        {"other name id", MakeName({{1, 0, 0, 4, "Full"}}), false, ""},
        {"empty name", MakeName({{1, 0, 0, 6, ""}}), true, ""},
        {"no records", MakeName({}), false, ""},
        {"count past the records, match inside", countPastRecords, true, "Synthetic-Regular"},
        {"count past the records, no match", countPastRecordsNoMatch, false, ""},
        {"string area outside", stringAreaOutside, false, ""},
        {"string offset outside", stringOffsetOutside, false, ""},
        {"string length outside", stringLengthOutside, false, ""},
        {"header cut", Bytes{0, 0, 0, 1, 0}, false, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        const Bytes font = MakeFont({{"name", row.table}});
        const Bytes exact(font.begin(), font.end());
        CString strName("untouched");
        EXPECT_EQ(TtReadPostScriptName(Buf(exact), strName), row.ok);
        // On failure the string must still hold its earlier text.
        EXPECT_EQ(Str(strName), row.ok ? row.name : "untouched");
    }

    const Bytes noName = MakeFont({{"post", MakePost(0x00030000)}});
    CString strName;
    EXPECT_FALSE(TtReadPostScriptName(Buf(noName), strName));
}

// --- 'post' --------------------------------------------------------------------

TEST(TrueType, GlyphNamesOfVersionsOtherThanTwoAreTheStandardOnes)
{
    struct Row {
        const char* id;
        DWORD version;
    };
    const Row rows[] = {
        {"1.0", 0x00010000}, {"2.5", 0x00025000}, {"3.0", 0x00030000}, {"4.0", 0x00040000}, {"zero", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        const Bytes font = MakeFont({{"post", MakePost(row.version)}});
        TtGlyphNameMap names;
        // The stray entry, far beyond the standard range, shows that the reader empties the map
        // before filling it.
        names[9999] = "stale";
        TtReadGlyphNames(Buf(font), names);
        EXPECT_EQ(names, StandardNames());
    }
}

TEST(TrueType, GlyphNamesOfVersionTwo)
{
    using Names = TtGlyphNameMap;
    struct Row {
        const char* id;
        std::vector<unsigned> indexes;
        std::string strings;
        Names expected;
    };
    // Each own name is stored with a length byte before it. The literals are split after such a
    // byte because a hexadecimal escape takes in every hex digit that follows: "\x04" joined to
    // "Alfa" would read the A as part of the number. An index below 258 picks a standard name,
    // such as 3 for "space".
    const Row rows[] = {
        {"standard and own names",
         {0, 3, 258, 259, 36},
         "\x04"
         "Alfa\x05"
         "Bravo",
         {{0, ".notdef"}, {1, "space"}, {2, "Alfa"}, {3, "Bravo"}, {4, "A"}}},
        {"own names are taken in string order", {259, 258}, "\x01x\x01y", {{0, "x"}, {1, "y"}}},
        {"a byte outside printable ASCII ends a name",
         {258, 259},
         "\x05"
         "ab\x01"
         "cd\x02"
         "ef",
         {{0, "ab"}, {1, "cd"}}},
        {"a high byte ends a name",
         {258},
         "\x03"
         "a\xE9"
         "b",
         {{0, "a"}}},
        {"the last name ends at the table's end",
         {258},
         "\x03"
         "abc",
         {{0, "abc"}}},
        {"a prefix past a short tail is cut at the end",
         {258},
         "\x09"
         "abc",
         {{0, "abc"}}},
        {"empty own name", {258, 259}, std::string("\0\x01z", 3), {{0, ""}, {1, "z"}}},
        {"no glyphs", {}, "", {}},
        {"strings unused",
         {1, 2},
         "\x03"
         "abc",
         {{0, ".null"}, {1, "nonmarkingreturn"}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        const Bytes font = MakeFont({{"post", MakePost(0x00020000, row.indexes, row.strings)}});
        TtGlyphNameMap names;
        TtReadGlyphNames(Buf(font), names);
        EXPECT_EQ(names, row.expected);
    }
}

TEST(TrueType, DamagedVersionTwoTableNamesNoGlyph)
{
    struct Row {
        const char* id;
        Bytes table;
    };
    // A table that cannot be read completely names no glyph at all. In the third row glyph 0 has
    // the standard index 3, yet its name is dropped too because glyph 1 has no string.
    const Row rows[] = {
        {"glyph count past the data", MakePost(0x00020000, {1, 2}, "", 10)},
        {"huge glyph count", MakePost(0x00020000, {1}, "", 0xFFFF)},
        {"no strings for own names", MakePost(0x00020000, {3, 258}, "")},
        {"fewer strings than own names",
         MakePost(0x00020000, {258, 259},
                  "\x01"
                  "a")},
        {"string running off the end", MakePost(0x00020000, {258}, "\xC8" + std::string(40, 'a'))},
        {"header cut before the glyph count", Bytes{0, 2, 0, 0, 0, 0, 0, 0}},
        {"version cut", Bytes{0, 2}},
        {"empty table", Bytes{}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // MakeFont pads this table to a multiple of four, so the 2-byte one is followed by two
        // zero bytes. They are cut off below, or the table would not end where the font ends.
        const Bytes font = MakeFont({{"post", row.table}});
        // Exactly the table, nothing after it: the font ends where it ends.
        const Bytes exact(font.begin(), font.begin() + static_cast<long>(12 + 16 + row.table.size()));
        TtGlyphNameMap names;
        // The old entry must be gone afterwards: a failed read clears the map instead of leaving
        // it as it was.
        names[0] = "stale";
        TtReadGlyphNames(Buf(exact), names);
        EXPECT_TRUE(names.empty());
    }

    const Bytes noPost = MakeFont({{"name", MakeName({kMacPsName})}});
    TtGlyphNameMap names;
    TtReadGlyphNames(Buf(noPost), names);
    EXPECT_TRUE(names.empty());
}

// --- 'cmap' --------------------------------------------------------------------

TEST(TrueType, ByteEncodingFromFormatZeroUnderPlatformZeroEncodingThree)
{
    Bytes truncated = MakeFormat0(ScrambledGlyph);
    // The subtable still announces 262 bytes but holds only 100 of them.
    truncated.resize(100);
    Bytes countPastRecords = MakeCmap({{1, 0, MakeFormat0(ScrambledGlyph)}});
    Set16(countPastRecords, 2, 0xFFFF);
    Bytes subtableOutside = MakeCmap({{0, 3, MakeFormat0(ScrambledGlyph)}});
    // Byte 8 is the offset field of the first record. Adding the subtable's size to this value
    // would wrap round in 32 bits.
    Set32(subtableOutside, 8, 0xFFFFFFF0);
    struct Row {
        const char* id;
        Bytes table;
        bool unicode;
        int result;
    };
    // The two answers are independent. The Unicode flag is true wherever a record has platform 0
    // and encoding 3, even if its subtable cannot be used. The result is 0 only when such a record
    // leads to a complete format 0 subtable, and 1 otherwise.
    const Row rows[] = {
        {"format 0 under 0/3", MakeCmap({{0, 3, MakeFormat0(ScrambledGlyph)}}), true, 0},
        {"after a format 4 under 0/3",
         MakeCmap({{0, 3, MakeFormat4Stub()}, {0, 3, MakeFormat0(ScrambledGlyph)}}), true, 0},
        {"after other platforms", MakeCmap({{3, 1, MakeFormat4Stub()}, {0, 3, MakeFormat0(ScrambledGlyph)}}),
         true, 0},
        {"format 0 under 1/0 only", MakeCmap({{1, 0, MakeFormat0(ScrambledGlyph)}}), false, 1},
        {"format 0 under 0/4", MakeCmap({{0, 4, MakeFormat0(ScrambledGlyph)}}), false, 1},
        {"format 4 under 0/3 only", MakeCmap({{0, 3, MakeFormat4Stub()}}), true, 1},
        {"subtable cut by the table's end", MakeCmap({{0, 3, truncated}}), true, 1},
        {"subtable offset outside", subtableOutside, true, 1},
        {"record count past the records", countPastRecords, false, 1},
        {"no records", MakeCmap({}), false, 1},
        {"header cut", Bytes{0, 0, 0}, false, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        const Bytes font = MakeFont({{"cmap", row.table}});
        const Bytes exact(font.begin(), font.begin() + static_cast<long>(12 + 16 + row.table.size()));
        EXPECT_EQ(TtHasUnicodeCmap(Buf(exact)), row.unicode);
        TtByteEncodingMap encoding;
        // Code 300 lies outside the 256 codes, so the size checks below fail if the map was not
        // cleared first.
        encoding[300] = 1;
        EXPECT_EQ(TtReadByteEncoding(Buf(exact), encoding), row.result);
        if (row.result == 0) {
            ASSERT_EQ(encoding.size(), 256u);
            for (int c = 0; c < 256; ++c)
                EXPECT_EQ(encoding[c], ScrambledGlyph(c)) << "code " << c;
        } else {
            EXPECT_TRUE(encoding.empty());
        }
    }
}

TEST(TrueType, EncodingNames)
{
    // Codes map to glyphs 0 to 4 in turn; 'post' names glyphs 0 to 2 only.
    const Bytes cmap = MakeCmap({{0, 3, MakeFormat0([](int c) { return BYTE(c % 5); })}});
    // Glyph 2 has index 258 and takes the table's single own string, "own". Glyphs 3 and 4 are
    // used by the encoding but lie past the end of 'post'.
    const Bytes font = MakeFont({{"cmap", cmap}, {"post", MakePost(0x00020000, {0, 3, 258}, "\x03own")}});
    CStringArray names;
    names.Add(CString("kept"));
    // Success is 1 here, whereas TtReadByteEncoding reports it with 0.
    ASSERT_EQ(TtBuildEncodingNames(Buf(font), names), 1);
    // The 256 names are appended after the entry already in the array. A code whose glyph has no
    // name adds an empty string, so that positions still match codes.
    ASSERT_EQ(names.GetSize(), 257);
    EXPECT_EQ(Str(names[0]), "kept");
    const char* const expected[] = {".notdef", "space", "own", "", ""};
    for (int c = 0; c < 256; ++c)
        EXPECT_EQ(Str(names[1 + c]), expected[c % 5]) << "code " << c;

    // With a standard-names 'post' the identity encoding yields the standard
    // order; without a 'post' every name is empty.
    const Bytes identity = MakeCmap({{0, 3, MakeFormat0([](int c) { return BYTE(c); })}});
    CStringArray standard;
    ASSERT_EQ(
        TtBuildEncodingNames(Buf(MakeFont({{"cmap", identity}, {"post", MakePost(0x00030000)}})), standard),
        1);
    ASSERT_EQ(standard.GetSize(), 256);
    for (int c = 0; c < 256; ++c)
        EXPECT_EQ(Str(standard[c]), TtStandardGlyphName(c));
    CStringArray unnamed;
    ASSERT_EQ(TtBuildEncodingNames(Buf(MakeFont({{"cmap", identity}})), unnamed), 1);
    // Without a 'post' table the call still succeeds and adds one empty name per code.
    ASSERT_EQ(unnamed.GetSize(), 256);
    EXPECT_EQ(Str(unnamed[65]), "");

    // No byte encoding: nothing appended.
    CStringArray untouched;
    untouched.Add(CString("kept"));
    const Bytes noFormat0 =
        MakeFont({{"cmap", MakeCmap({{0, 3, MakeFormat4Stub()}})}, {"post", MakePost(0x00030000)}});
    EXPECT_EQ(TtBuildEncodingNames(Buf(noFormat0), untouched), 0);
    EXPECT_EQ(untouched.GetSize(), 1);
}

// --- Installed fonts -----------------------------------------------------------

struct InstalledFont {
    const char* file;
    const char* psName;
};

// Later tests pick entries 0 and 3 by position and report them as the Liberation and DejaVu fonts,
// so new entries belong at the end.
const InstalledFont kInstalled[] = {
    {"/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf", "LiberationSans"},
    {"/usr/share/fonts/truetype/liberation2/LiberationSerif-Bold.ttf", "LiberationSerif-Bold"},
    {"/usr/share/fonts/truetype/liberation2/LiberationMono-Italic.ttf", "LiberationMono-Italic"},
    {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "DejaVuSans"},
    {"/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf", "DejaVuSerif-Bold"},
};

Bytes LoadFont(const char* path)
{
    // The tests take an empty result to mean that the font is not installed.
    const std::string data = testenv::ReadFile(path);
    return Bytes(data.begin(), data.end());
}

// A plain reading of a 'post' version 2.0 table as the format describes it
// (an own-name index n selects string n - 258), the oracle for the reader on
// well-formed fonts.
TtGlyphNameMap ReferenceGlyphNames(const Bytes& font)
{
    TtGlyphNameMap names;
    // Nothing in this function is checked against the end of the font, so it must be given
    // undamaged fonts only.
    const unsigned nTables = Get16(font, 4);
    for (unsigned i = 0; i < nTables; ++i) {
        const size_t rec = 12 + 16 * i;
        if (std::memcmp(&font[rec], "post", 4) != 0)
            continue;
        const size_t post = Get32(font, rec + 8);
        const size_t len = Get32(font, rec + 12);
        // In a version 2.0 table the glyph count stands at byte 32, the 16-bit indexes start at
        // byte 34, and the strings follow them.
        const unsigned nGlyphs = Get16(font, post + 32);
        std::vector<std::string> strings;
        // Each step passes the length byte and the characters it counts.
        for (size_t pos = post + 34 + 2 * nGlyphs; pos < post + len; pos += 1 + font[pos])
            strings.emplace_back(reinterpret_cast<const char*>(&font[pos + 1]), font[pos]);
        for (unsigned g = 0; g < nGlyphs; ++g) {
            const unsigned index = Get16(font, post + 34 + 2 * g);
            // The first 258 indexes name standard glyphs, so index 260 picks string 2. A string
            // number out of range makes at() throw.
            names[int(g)] = index < 258 ? CString(TtStandardGlyphName(int(index)))
                                        : CString(strings.at(index - 258).c_str());
        }
    }
    return names;
}

TEST(TrueType, InstalledFonts)
{
    int nRead = 0;
    for (const InstalledFont& f : kInstalled) {
        SCOPED_TRACE(f.file);
        const Bytes font = LoadFont(f.file);
        // An absent font is passed over; the test is skipped at the end only if none could be
        // read.
        if (font.empty())
            continue;
        ++nRead;
        CString strName;
        EXPECT_TRUE(TtReadPostScriptName(Buf(font), strName));
        EXPECT_EQ(Str(strName), f.psName);

        TtGlyphNameMap names;
        TtReadGlyphNames(Buf(font), names);
        EXPECT_GT(names.size(), 2000u);
        EXPECT_EQ(names, ReferenceGlyphNames(font));
        EXPECT_EQ(Str(names[3]), "space");

        // These fonts map Unicode through format 4 and 12 subtables only.
        EXPECT_TRUE(TtHasUnicodeCmap(Buf(font)));
        TtByteEncodingMap encoding;
        // Without a format 0 subtable there is no byte encoding, and for the same reason no
        // encoding names below.
        EXPECT_EQ(TtReadByteEncoding(Buf(font), encoding), 1);
        CStringArray list;
        EXPECT_EQ(TtBuildEncodingNames(Buf(font), list), 0);
    }
    REQUIRE_OR_SKIP(nRead > 0, "the Liberation and DejaVu fonts");
}

// The installed fonts as the faces of one collection: every table offset
// moves by where the face starts.
TEST(TrueType, InstalledFontsInACollection)
{
    const Bytes sans = LoadFont(kInstalled[0].file);
    const Bytes deja = LoadFont(kInstalled[3].file);
    REQUIRE_OR_SKIP(!sans.empty() && !deja.empty(), "the Liberation and DejaVu fonts");
    // The collection header for two faces is 12 + 2 * 4 = 20 bytes, so the first font starts at 20
    // and the second directly behind it.
    const DWORD nSecond = DWORD(20 + sans.size());
    Bytes file = ByteRecord().Text("ttcf").U32Be(0x00010000).U32Be(2).U32Be(20).U32Be(nSecond).Vector();
    for (const auto& [face, start] : {std::pair{&sans, DWORD(20)}, std::pair{&deja, nSecond}}) {
        const size_t at = file.size();
        file.insert(file.end(), face->begin(), face->end());
        // The offsets are read from the untouched font and written, raised by its start, into the
        // copy. The size noted before the insertion is where that copy begins.
        for (unsigned i = 0; i < Get16(*face, 4); ++i)
            Set32(file, at + 12 + 16 * i + 8, Get32(*face, 12 + 16 * i + 8) + start);
    }
    for (int nFace = 0; nFace < 2; ++nFace) {
        SCOPED_TRACE(nFace);
        const InstalledFont& f = kInstalled[nFace == 0 ? 0 : 3];
        CString strName;
        EXPECT_TRUE(TtReadPostScriptName(Buf(file), strName, nFace));
        EXPECT_EQ(Str(strName), f.psName);
        TtGlyphNameMap names;
        TtReadGlyphNames(Buf(file), names, nFace);
        EXPECT_EQ(names, ReferenceGlyphNames(nFace == 0 ? sans : deja));
    }
}

// --- Damaged copies of an installed font ---------------------------------------

struct FullReading {
    bool hasName = false;
    CString strName;
    TtGlyphNameMap names;
    bool unicode = false;
    // The starting values of this and the next field mean failure, though the numbers differ:
    // TtReadByteEncoding fails with 1 and TtBuildEncodingNames with 0.
    int byteEncoding = 1;
    int encodingNames = 0;
};

FullReading ReadAll(const Bytes& font)
{
    // An exact-size copy, so that the sanitizer sees any read past the end.
    const Bytes exact(font.begin(), font.end());
    FullReading r;
    r.hasName = TtReadPostScriptName(Buf(exact), r.strName);
    TtReadGlyphNames(Buf(exact), r.names);
    r.unicode = TtHasUnicodeCmap(Buf(exact));
    TtByteEncodingMap encoding;
    r.byteEncoding = TtReadByteEncoding(Buf(exact), encoding);
    CStringArray list;
    r.encodingNames = TtBuildEncodingNames(Buf(exact), list);
    // Checked on each reading, damaged or not: the list gets all 256 names or stays empty, never a
    // part.
    EXPECT_EQ(list.GetSize(), r.encodingNames == 1 ? 256 : 0);
    return r;
}

// The directory record of a tag, found without the reader.
size_t RecordOf(const Bytes& font, const char* tag)
{
    // Reads the directory without bounds checks, so it is called on the intact font, before any
    // damage.
    for (unsigned i = 0; i < Get16(font, 4); ++i) {
        if (std::memcmp(&font[12 + 16 * i], tag, 4) == 0)
            return 12 + 16 * i;
    }
    // The fatal assertions need a void function, so a missing table is noted as a failure and 0 is
    // returned to let the test go on.
    ADD_FAILURE() << "no table " << tag;
    return 0;
}

TEST(TrueType, TruncatedInstalledFont)
{
    const Bytes font = LoadFont(kInstalled[0].file);
    REQUIRE_OR_SKIP(!font.empty(), "the Liberation and DejaVu fonts");
    // The reading of the whole font is the standard against which each shortened one is measured.
    const FullReading full = ReadAll(font);
    ASSERT_TRUE(full.hasName);

    // Every length through the directory and the start of the first table,
    // then coarse steps, then around each table's start and end.
    std::vector<size_t> lengths;
    for (size_t n = 0; n < 600; ++n)
        lengths.push_back(n);
    for (size_t n = 600; n < font.size(); n += 7919)
        lengths.push_back(n);
    // The edges of a table are where a wrong comparison would be off by one. Lengths that would
    // not shorten the font are left out.
    for (unsigned i = 0; i < Get16(font, 4); ++i) {
        const size_t start = Get32(font, 12 + 16 * i + 8);
        const size_t end = start + Get32(font, 12 + 16 * i + 12);
        for (size_t n :
             {start - 1, start, start + 1, start + 3, start + 7, start + 40, end - 1, end, end + 1})
            if (n < font.size())
                lengths.push_back(n);
    }
    for (size_t n : lengths) {
        SCOPED_TRACE(n);
        const FullReading cut = ReadAll(Bytes(font.begin(), font.begin() + static_cast<long>(n)));
        // A prefix of the font holds the same bytes: a reading either fails
        // or agrees with the whole font's (the last name read may be cut at
        // the new end).
        if (cut.hasName) {
            EXPECT_EQ(Str(cut.strName), Str(full.strName));
        }
        if (!cut.names.empty()) {
            // The glyph count comes from the table itself, so a reading that gives names at all
            // must give as many as the whole font.
            ASSERT_EQ(cut.names.size(), full.names.size());
            for (const auto& [glyph, name] : cut.names)
                EXPECT_EQ(Str(full.names.at(glyph)).rfind(Str(name), 0), 0u) << "glyph " << glyph;
        }
        if (cut.unicode) {
            EXPECT_TRUE(full.unicode);
        }
        // The whole font has no byte encoding, and cutting bytes off must not make one appear.
        EXPECT_EQ(cut.byteEncoding, 1);
        EXPECT_EQ(cut.encodingNames, 0);
    }
}

TEST(TrueType, DamagedInstalledFont)
{
    const Bytes font = LoadFont(kInstalled[3].file);
    REQUIRE_OR_SKIP(!font.empty(), "the Liberation and DejaVu fonts");
    const FullReading full = ReadAll(font);
    // The record and table positions are taken from the intact font, because the damage functions
    // below need them and may overwrite the directory.
    const size_t nName = RecordOf(font, "name");
    const size_t nPost = RecordOf(font, "post");
    const size_t nCmap = RecordOf(font, "cmap");
    const size_t nameTable = Get32(font, nName + 8);
    const size_t postTable = Get32(font, nPost + 8);
    const size_t cmapTable = Get32(font, nCmap + 8);

    struct Row {
        const char* id;
        // The damage functions here capture those positions, which a plain function pointer, as
        // used in the tests above, cannot do.
        std::function<void(Bytes&)> damage;
        bool hasName;
        bool hasGlyphNames;
    };
    // Damage to one table must not affect what is read from the others, so most rows lose one
    // answer and keep the other. Only the table count in the directory takes both away. The huge
    // record count in 'name' does no harm because the matching record is found among the real
    // ones.
    const Row rows[] = {
        {"huge table count", [](Bytes& b) { Set16(b, 4, 0xFFFF); }, false, false},
        {"name offset past the end", [&](Bytes& b) { Set32(b, nName + 8, DWORD(b.size() + 1)); }, false,
         true},
        {"name near the end, long length",
         [&](Bytes& b) {
             // Only 8 bytes remain behind the new offset, while the length claims 65536; the
             // reader has to go by the bytes that exist.
             Set32(b, nName + 8, DWORD(b.size() - 8));
             Set32(b, nName + 12, 0x10000);
         },
         false, true},
        {"name length cut to its header", [&](Bytes& b) { Set32(b, nName + 12, 6); }, false, true},
        {"name string area outside", [&](Bytes& b) { Set16(b, nameTable + 4, 0xFFFF); }, false, true},
        {"name record offsets outside",
         [&](Bytes& b) {
             // Byte 10 of each 12-byte record is the string offset. Moving all of them leaves no
             // record with a readable name.
             for (unsigned i = 0; i < Get16(b, nameTable + 2); ++i)
                 Set16(b, nameTable + 6 + 12 * i + 10, 0xFFF0);
         },
         false, true},
        {"name record count huge", [&](Bytes& b) { Set16(b, nameTable + 2, 0xFFFF); }, true, true},
        {"post offset outside", [&](Bytes& b) { Set32(b, nPost + 8, 0xFFFFFF00); }, true, false},
        {"post glyph count huge", [&](Bytes& b) { Set16(b, postTable + 32, 0xFFFF); }, true, false},
        {"post length cut inside the indexes", [&](Bytes& b) { Set32(b, nPost + 12, 100); }, true, false},
        {"post length cut inside the strings",
         [&](Bytes& b) { Set32(b, nPost + 12, Get32(b, nPost + 12) / 2); }, true, false},
        {"cmap record count huge", [&](Bytes& b) { Set16(b, cmapTable + 2, 0xFFFF); }, true, true},
        {"cmap offsets outside",
         [&](Bytes& b) {
             for (unsigned i = 0; i < Get16(b, cmapTable + 2); ++i)
                 Set32(b, cmapTable + 4 + 8 * i + 4, 0xFFFFFFF0);
         },
         true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        Bytes damaged = font;
        row.damage(damaged);
        const FullReading r = ReadAll(damaged);
        EXPECT_EQ(r.hasName, row.hasName);
        if (r.hasName) {
            // Where a name is still found, it must be the right one, not just some text.
            EXPECT_EQ(Str(r.strName), Str(full.strName));
        }
        EXPECT_EQ(!r.names.empty(), row.hasGlyphNames);
        if (!r.names.empty()) {
            EXPECT_EQ(r.names, full.names);
        }
        EXPECT_EQ(r.byteEncoding, 1);
    }
}

// Whether the bytes of text lie somewhere in the buffer: a reader copies
// names out of the font and never makes one up. memmem, because a scrambled
// font asks this for thousands of names a round, and an unoptimised
// std::search under the sanitizers took a minute for the test.
bool Inside(const TtBuffer& buf, const CString& text)
{
    // The search works with lengths and needs no terminator in the font. An empty name counts as
    // found.
    const std::string t = Str(text);
    if (!buf.pData)
        return false;
    return memmem(buf.pData, buf.nSize, t.data(), t.size()) != nullptr;
}

// Random bytes written over the directory and the starts of the three tables
// the reader walks: the readers stay inside, and what they answer is what
// the damaged bytes say: a name taken from the font's own bytes, the
// standard glyph names or one name per glyph of 'post' (the standard one for
// an index below 258), and an encoding of all 256 codes or none.
TEST(TrueType, ScrambledInstalledFont)
{
    const Bytes font = LoadFont(kInstalled[0].file);
    REQUIRE_OR_SKIP(!font.empty(), "the Liberation and DejaVu fonts");
    // Position 0 stands for the table directory; the starts of the three tables are added to it.
    std::vector<size_t> starts = {0};
    for (const char* tag : {"name", "post", "cmap"})
        starts.push_back(Get32(font, RecordOf(font, tag) + 8));
    // The seed is fixed, so a failing round, whose number the trace gives, can be run again.
    std::mt19937 random(20240601);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        Bytes damaged = font;
        for (int k = 0; k < 8; ++k) {
            // Each of the eight writes lands within 400 bytes of one of the four starts. Two may
            // hit the same byte, and a new value may equal the old one.
            const size_t at = starts[random() % starts.size()] + random() % 400;
            damaged[at] = static_cast<BYTE>(random());
        }
        const FullReading r = ReadAll(damaged);
        if (r.hasName) {
            // The table is looked up again in the damaged bytes, since the directory may now point
            // somewhere else.
            EXPECT_TRUE(Inside(TtFindTable(Buf(damaged), "name"), r.strName)) << Str(r.strName);
        }
        if (!r.names.empty()) {
            const TtBuffer post = TtFindTable(Buf(damaged), "post");
            // The version fills the first four bytes; names must not come from a table too short
            // to hold it.
            ASSERT_GE(post.nSize, 4u);
            if (TtSwap32(post.pData) != 0x00020000) {
                ASSERT_EQ(r.names.size(), size_t(kTtStandardGlyphCount));
                for (const auto& [glyph, name] : r.names)
                    EXPECT_EQ(Str(name), TtStandardGlyphName(glyph));
            } else {
                // 34 bytes cover the header and the glyph count, which are read next.
                ASSERT_GE(post.nSize, 34u);
                const int nGlyphs = TtSwap16(post.pData + 32);
                ASSERT_EQ(r.names.size(), size_t(nGlyphs));
                // The highest key is one less than the number of entries, so the glyph numbers
                // have no gap at the top.
                EXPECT_EQ(r.names.rbegin()->first, nGlyphs - 1);
                for (const auto& [glyph, name] : r.names) {
                    // The index is read from the damaged table, not the original, because the
                    // scrambling may have changed which name a glyph should get.
                    const int index = TtSwap16(post.pData + 34 + 2 * size_t(glyph));
                    if (index < kTtStandardGlyphCount)
                        EXPECT_EQ(Str(name), TtStandardGlyphName(index)) << "glyph " << glyph;
                    else
                        EXPECT_TRUE(name.GetLength() <= 255 && Inside(post, name)) << "glyph " << glyph;
                }
            }
        }
        TtByteEncodingMap encoding;
        // The encoding is read once more because FullReading keeps only the return value, and the
        // map is needed for its size.
        EXPECT_EQ(TtReadByteEncoding(Buf(damaged), encoding), r.byteEncoding);
        EXPECT_EQ(encoding.size(), r.byteEncoding == 0 ? 256u : 0u);
        // The names can be built exactly when the byte encoding can be read; a damaged 'post'
        // alone only makes them empty.
        EXPECT_EQ(r.encodingNames, r.byteEncoding == 0 ? 1 : 0);
    }
}

}  // namespace
