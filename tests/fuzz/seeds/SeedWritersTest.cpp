// The seeds of the record, font, glyph-list and clipboard fuzz targets, made
// with the program's own writers (a shape stored by its Serialize, a link by
// CHyperlink::Write, clipboard blocks by CopyTextToClipboard) or built here
// field by field where the program writes no such file (fonts, the glyph
// list). The corpus must hold what the writers write now: a changed record
// layout fails here until the seeds are written again with
//   KESTRAV_WRITE_FUZZ_SEEDS=1 build/debug/tests/fuzz/fuzz_seed_tests
// Files the corpus holds beyond these (kept from fuzz runs) are left alone.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/cells/FormulaEngine.h"
#include "engine/cells/TypedCells.h"
#include "engine/render/ClipboardText.h"
#include "engine/shapes/Hyperlink.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/SmartConnector.h"
#include "engine/shapes/TextBlock.h"
#include "engine/shapes/geometry/Geometry.h"
#include "engine/shapes/geometry/GeometryRow.h"
#include "platform/base/GlobalMemory.h"
#include "platform/ole/Clipboard.h"
#include "tests/fuzz/ArchiveFuzz.h"
#include "tests/fuzz/seeds/SeedCorpus.h"
#include "tests/support/TestEnv.h"
#include "tests/support/TestWindow.h"
#include "tests/support/shapes/PathSections.h"
#include "tests/support/shapes/ShapeFixture.h"
#include "tests/support/shapes/TextRunsFixture.h"

namespace {

namespace fs = std::filesystem;
using Seeds = std::map<std::string, std::string>;
using fuzz_archive::kStoreVersion;
using fuzz_archive::StoreBytes;

// A record seed: the version byte, then the record as stored.
template <typename Write>
std::string Record(Write write)
{
    // Puts the version in front of the stored bytes, while each callback passes the same constant
    // to the writer, so prefix and layout have to change together. The seed makers below return
    // maps from file name to bytes; the parameterized test at the end runs one maker per target
    // and writes or compares its map.
    return std::string(1, static_cast<char>(kStoreVersion)) + StoreBytes(write);
}

// --- Records ---------------------------------------------------------------

// A shape with a closed polyline and a second section with a row of every
// other class and kind (arcs, an ellipse whose C and D are formulas, a
// spline).
CShape* AddShapeWithSections(CShapePage& page)
{
    CShape* pShape = AddPlacedPathShape(page, page.m_pRoot, 100.0, 50.0, 200.0, 100.0);
    // The last point repeats the first, so the outline already ends where it began before the
    // section is closed.
    CGeometry* pSection = AddPolyline(*pShape, {{0, 0}, {100, 0}, {100, 50}, {0, 50}, {0, 0}});
    CloseSection(*pSection);
    auto pCurves = std::make_unique<CGeometry>(pShape);
    // The order matters: the formulas below are set on the row at index 2, the ellipse, and the
    // spline's start comes before its knot.
    const std::pair<int32_t, int32_t> rows[] = {{ROW_CLASS_START, ROW_KIND_START},
                                                {ROW_CLASS_SEGMENT, ROW_KIND_ARCTO},
                                                {ROW_CLASS_SEGMENT, ROW_KIND_ELLIPSETO},
                                                {ROW_CLASS_SPLINE_START, ROW_KIND_SPLINESTART},
                                                {ROW_CLASS_SPLINE_KNOT, ROW_KIND_SPLINEKNOT}};
    // X runs 0, 20, 40, 60, 80 and Y is half of it, so each row has its own point; the ellipse
    // gets 40 and 20.
    double x = 0.0;
    for (const auto& [nClass, nKind] : rows) {
        std::unique_ptr<CGeometryRow> pRow = CreateRowForClass(nClass, nKind);
        pRow->X.SetValue(x);
        pRow->Y.SetValue(x / 2);
        x += 20.0;
        pCurves->AddRow(std::move(pRow));
    }
    // Needs a row that has C and D cells, since the result of GetCell is used without a test for
    // null. Adding a row before the ellipse means changing this index.
    pCurves->GetRow(2)->GetCell(ROW_CELL_C)->SetFormulaText("Width*0.5");
    pCurves->GetRow(2)->GetCell(ROW_CELL_D)->SetFormulaText("Height/4");
    // The section is filled first, because pCurves is null once it has been moved into the shape.
    pShape->AppendSection(std::move(pCurves));
    return pShape;
}

Seeds ShapeSeeds()
{
    Seeds seeds;
    // A shape made without a page or parent, stored just as its constructor leaves it.
    CShape empty;
    seeds["empty"] = Record([&](CArchiveEx& ar) { empty.Serialize(ar, kStoreVersion); });
    CShapePage page;
    CShape* pSections = AddShapeWithSections(page);
    seeds["sections"] = Record([&](CArchiveEx& ar) { pSections->Serialize(ar, kStoreVersion); });
    CShape* pText = AddPlacedPathShape(page, page.m_pRoot, 60.0, 30.0, 50.0, 50.0);
    FillHelloWorld(*pText->GetTextBlock(0));
    seeds["text"] = Record([&](CArchiveEx& ar) { pText->Serialize(ar, kStoreVersion); });
    // Declared after page, so it is destroyed first, while the root it was given still exists.
    auto pLine = std::make_unique<CShape>(page.m_pRoot, CDPoint(10.0, 10.0), CDPoint(90.0, 40.0));
    seeds["line"] = Record([&](CArchiveEx& ar) { pLine->Serialize(ar, kStoreVersion); });
    return seeds;
}

Seeds ConnectorSeeds()
{
    Seeds seeds;
    // The plain connector is stored as constructed; the routed one has a parent, a point and
    // automatic routing switched on, so the two records take different settings through the same
    // Serialize.
    CSmartConnector manual;
    seeds["manual"] = Record([&](CArchiveEx& ar) { manual.Serialize(ar, kStoreVersion); });
    CShapePage page;
    auto pRouted = std::make_unique<CSmartConnector>(page.m_pRoot, CDPoint(20.0, 20.0));
    pRouted->SetAutoRoute(1);
    seeds["routed"] = Record([&](CArchiveEx& ar) { pRouted->Serialize(ar, kStoreVersion); });
    return seeds;
}

Seeds TextBlockSeeds()
{
    Seeds seeds;
    CTextBlock empty;
    seeds["empty"] = Record([&](CArchiveEx& ar) { empty.Serialize(ar, kStoreVersion); });
    CShapePage page;
    CTextBlock* pBlock = page.m_pText->GetTextBlock(0);
    FillHelloWorld(*pBlock);
    // Stored before the formula is set, because the next seed changes this same block in place.
    seeds["runs"] = Record([&](CArchiveEx& ar) { pBlock->Serialize(ar, kStoreVersion); });
    // Without the C++ escapes the formula is "Width: "+_VALTOTEXT(Width): a quoted text joined to
    // a number turned into text.
    pBlock->TheText.SetFormulaText("\"Width: \"+_VALTOTEXT(Width)");
    seeds["text_formula"] = Record([&](CArchiveEx& ar) { pBlock->Serialize(ar, kStoreVersion); });
    return seeds;
}

Seeds RowSeeds()
{
    Seeds seeds;
    // One entry for each row form, so a new row kind needs its own line. The formula column also
    // covers X with and without a formula, once with a reference to another geometry cell.
    const struct {
        const char* pszName;
        int32_t nClass;
        int32_t nKind;
        const char* pszFormula;  // for X, or null
    } rows[] = {
        {"start", ROW_CLASS_START, ROW_KIND_START, nullptr},
        {"lineto", ROW_CLASS_SEGMENT, ROW_KIND_LINETO, "Width*0.25"},
        {"arcto", ROW_CLASS_SEGMENT, ROW_KIND_ARCTO, nullptr},
        {"ellipseto", ROW_CLASS_SEGMENT, ROW_KIND_ELLIPSETO, "Geometry1.X1+Width"},
        {"spline_start", ROW_CLASS_SPLINE_START, ROW_KIND_SPLINESTART, nullptr},
        {"spline_knot", ROW_CLASS_SPLINE_KNOT, ROW_KIND_SPLINEKNOT, nullptr},
    };
    for (const auto& row : rows) {
        std::unique_ptr<CGeometryRow> pRow = CreateRowForClass(row.nClass, row.nKind);
        // The same fixed point goes into each row, and a formula, where there is one, is set on X
        // after its value.
        pRow->X.SetValue(40.0);
        pRow->Y.SetValue(25.0);
        if (row.pszFormula != nullptr)
            pRow->X.SetFormulaText(row.pszFormula);
        // Row classes differ in the cells they have, and GetCell returns null for one that is
        // absent. Each present cell gets its own number as its result, so two cells stored in
        // swapped order would change the bytes.
        for (int nCell = ROW_CELL_A; nCell <= ROW_CELL_D; ++nCell)
            if (CCell* pCell = pRow->GetCell(nCell))
                pCell->SetResult(nCell);
        // Kind and file type go in front of the row's own fields, so the seed itself says which
        // row follows. Both are asked of the row, not copied from the table.
        seeds[row.pszName] = Record([&](CArchiveEx& ar) {
            ar.WriteInt(pRow->GetKind());
            ar.WriteInt(pRow->GetFileType());
            pRow->SerializeEx(ar, kStoreVersion);
        });
    }
    return seeds;
}

// The cell seeds begin with the type byte of the cell fuzzer (0 number,
// 1 int, 2 byte, 3 bool, 4 text, 5 connection, 6 no data).
template <typename Cell>
std::string CellSeed(int nType, Cell& cell)
{
    // Unlike Record, this adds no version byte. Nothing checks that nType fits the class of the
    // cell, so the caller has to pass a matching pair.
    return std::string(1, static_cast<char>(nType))
        + StoreBytes([&](CArchiveEx& ar) { cell.SerializeEx(ar); });
}

Seeds CellSeeds()
{
    Seeds seeds;
    // One cell serves two seeds: the plain number has to be stored before the formula is set on
    // it. The text cell below is reused in the same way.
    CDoubleCell number;
    number.SetValue(12.5);
    seeds["number"] = CellSeed(0, number);
    number.SetFormulaText("Width*2+_SQRT(Height)");
    seeds["number_formula"] = CellSeed(0, number);
    CIntCell integer;
    // A negative number, so the sign has to pass through the stored form.
    integer.SetValue(-7);
    seeds["int"] = CellSeed(1, integer);
    CByteCell byte;
    // 200 does not fit a signed byte, so this covers the upper half of the range.
    byte.SetValue(200);
    seeds["byte"] = CellSeed(2, byte);
    CBoolCell flag;
    flag.SetValue(1);
    flag.SetFormulaText("Width>Height");
    seeds["bool_formula"] = CellSeed(3, flag);
    CStringCell text;
    text.SetText("Hello");
    seeds["text"] = CellSeed(4, text);
    text.SetFormulaText("\"a\"+_VALTOTEXT(Width)");
    seeds["text_formula"] = CellSeed(4, text);
    // The connection cell and the no-data cell are stored as constructed, with nothing set.
    CConnectCell connect;
    seeds["connect"] = CellSeed(5, connect);
    CNoDataCell nodata;
    seeds["nodata"] = CellSeed(6, nodata);
    return seeds;
}

Seeds HyperlinkSeeds()
{
    Seeds seeds;
    // A null link is a valid input of Write, and its seed differs in kind from switched_off below,
    // where a record exists but its type is LINK_NONE.
    seeds["none"] = Record([&](CArchiveEx& ar) { CHyperlink::Write(ar, nullptr, kStoreVersion, 0); });
    // The types without an address give an empty string, not null, since the pointer is assigned
    // to the record's text.
    const struct {
        const char* pszName;
        int32_t nType;
        const char* pszAddress;
    } links[] = {
        {"document", LINK_DOCUMENT, "/home/user/maps/plan.kmap"},
        {"file", LINK_FILE, "\"/usr/bin/editor\" notes.txt"},
        {"internet", LINK_INTERNET, "https://example.org/page"},
        {"page", LINK_PAGE, ""},
        {"switched_off", LINK_NONE, ""},
    };
    for (const auto& link : links) {
        CHyperlink record;
        record.m_nLinkType = link.nType;
        record.m_strAddress = link.pszAddress;
        // Set for every type, not just for page links, so the field holds something other than
        // zero in each of these records.
        record.m_nPage = 2;
        // Zero for the internet link and 1 for the others, so both states of the flag occur among
        // the seeds.
        record.m_bUrlAutoParse = link.nType == LINK_INTERNET ? 0 : 1;
        seeds[link.pszName] =
            Record([&](CArchiveEx& ar) { CHyperlink::Write(ar, &record, kStoreVersion, 2); });
    }
    return seeds;
}

// --- Fonts -----------------------------------------------------------------

void Put16(std::string& s, unsigned v)
{
    // Font files are big-endian: 258 is written as 01 02. Bits above the lowest 16 are dropped.
    s += static_cast<char>((v >> 8) & 0xFF);
    s += static_cast<char>(v & 0xFF);
}

void Put32(std::string& s, uint32_t v)
{
    // High half first, which keeps the whole number big-endian: 0x00020000 becomes 00 02 00 00.
    Put16(s, v >> 16);
    Put16(s, v & 0xFFFF);
}

// An sfnt font of the tables (tag, bytes), each 4-byte aligned; table
// offsets count from nBase, where the font starts inside a collection.
std::string MakeFont(const std::vector<std::pair<std::string, std::string>>& tables, uint32_t nBase = 0)
{
    std::string font;
    Put32(font, 0x00010000);
    Put16(font, static_cast<unsigned>(tables.size()));
    Put16(font, 16);
    Put16(font, 0);
    Put16(font, 0);
    // The first table starts after the 12-byte header and 16 bytes for each directory entry. A
    // font of three tables at base 0 has its first table at 12 + 48 = 60.
    uint32_t nOffset = nBase + 12 + 16 * static_cast<uint32_t>(tables.size());
    std::string body;
    for (const auto& [tag, bytes] : tables) {
        // The tag has to be exactly four characters; otherwise the entry is not 16 bytes long and
        // the offsets no longer fit.
        font += tag;
        Put32(font, 0);  // checksum: not read
        // Taken before the bytes are added, so body.size() is still the start of this table.
        Put32(font, nOffset + static_cast<uint32_t>(body.size()));
        // The true length without padding, while the next offset counts the padding as well.
        Put32(font, static_cast<uint32_t>(bytes.size()));
        body += bytes;
        // Rounds up to a multiple of four. The cmap table of 274 bytes grows to 276, so in a
        // three-table font the table after it starts at 60 + 276 = 336.
        body.resize((body.size() + 3) & ~size_t(3), '\0');
    }
    return font + body;
}

// A 'name' table with the PostScript name (platform 1, encoding 0,
// language 0, id 6) after a Windows record.
std::string MakeName(const std::string& strPsName)
{
    std::string table;
    // Big-endian UTF-16, two bytes for each letter. It begins with a zero byte, so without the
    // length the string would be empty.
    const std::string wide = std::string("\0K\0e\0s\0t", 8);
    Put16(table, 0);
    Put16(table, 2);
    // Where the texts start: a 6-byte header and two records of 12 bytes give 30. A third record
    // would need this number and the count above changed.
    Put16(table, 6 + 2 * 12);
    // Offsets count from the start of the texts. The wide text fills bytes 0 to 7, so the
    // PostScript name starts at 8, or 38 from the start of the table. The two texts differ, so
    // taking the wrong record gives a different name.
    for (const auto& [nPlatform, nEncoding, nLanguage, nLength, nOffset] :
         {std::tuple<unsigned, unsigned, unsigned, size_t, size_t>{3, 1, 0x409, wide.size(), 0},
          {1, 0, 0, strPsName.size(), wide.size()}}) {
        Put16(table, nPlatform);
        Put16(table, nEncoding);
        Put16(table, nLanguage);
        // Both records have name id 6, so only platform, encoding and language tell them apart.
        Put16(table, 6);
        Put16(table, static_cast<unsigned>(nLength));
        Put16(table, static_cast<unsigned>(nOffset));
    }
    return table + wide + strPsName;
}

// A 'post' table of version 2.0 naming glyphs 0 to 4: three standard names
// and two of its own.
std::string MakePost2()
{
    std::string table;
    Put32(table, 0x00020000);
    // With the version this makes the fixed 32-byte header of a post table; the glyph count
    // follows it.
    table.append(28, '\0');
    // An index below 258 picks a name from the standard Macintosh list; from 258 on, subtracting
    // 258 gives the position among the table's own names. So glyph 2 is alpha and glyph 4 is
    // uni20AC.
    const unsigned indexes[] = {0, 36, 258, 68, 259};
    Put16(table, 5);
    for (unsigned n : indexes)
        Put16(table, n);
    for (const char* pszName : {"alpha", "uni20AC"}) {
        // Each name is stored as a length byte and its letters without a closing zero, so a name
        // may have at most 255.
        table += static_cast<char>(std::strlen(pszName));
        table += pszName;
    }
    return table;
}

std::string MakePost3()
{
    // Version 3.0 states that the font gives no glyph names, so the table ends after its header.
    std::string table;
    Put32(table, 0x00030000);
    table.append(28, '\0');
    return table;
}

// A 'cmap' with a format 0 subtable under platform 0, encoding 3, mapping
// 'A' to glyph 1, 'a' to 3, 0x80 to 4 and 0xE1 to 2.
std::string MakeCmap()
{
    std::string table;
    Put16(table, 0);
    Put16(table, 1);
    Put16(table, 0);
    Put16(table, 3);
    // Offset of the subtable: 4 bytes of header and one record of 8 bytes.
    Put32(table, 12);
    Put16(table, 0);
    // Length of the whole subtable, 6 bytes of its own header and 256 glyph numbers.
    Put16(table, 262);
    Put16(table, 0);
    // Codes not set below map to glyph 0, the missing glyph. Together with MakePost2, code 0xE1
    // leads to glyph 2 and so to the name alpha, and 0x80 to glyph 4 and uni20AC.
    std::string glyphs(256, '\0');
    glyphs['A'] = 1;
    glyphs['a'] = 3;
    glyphs[0x80] = 4;
    glyphs[0xE1] = 2;
    return table + glyphs;
}

Seeds TrueTypeSeeds()
{
    Seeds seeds;
    seeds["post2"] =
        MakeFont({{"cmap", MakeCmap()}, {"name", MakeName("KestravSans-Bold")}, {"post", MakePost2()}});
    seeds["post3"] =
        MakeFont({{"cmap", MakeCmap()}, {"name", MakeName("KestravSerif")}, {"post", MakePost3()}});
    // A collection of two faces: the header, two offsets, then the fonts.
    const std::string first = MakeFont({{"name", MakeName("First")}, {"post", MakePost3()}}, 20);
    // The second face starts after the 12-byte header, two 4-byte offsets and the first face,
    // which is why that one is built first. It takes 120 bytes, so nSecond is 140.
    const uint32_t nSecond = 20 + static_cast<uint32_t>(first.size());
    const std::string second = MakeFont({{"cmap", MakeCmap()}, {"post", MakePost2()}}, nSecond);
    // The faces have to be appended in the order of these offsets, since their tables count from
    // the start of the collection.
    std::string collection = "ttcf";
    Put32(collection, 0x00010000);
    Put32(collection, 2);
    Put32(collection, 20);
    Put32(collection, nSecond);
    seeds["collection"] = collection + first + second;
    return seeds;
}

Seeds GlyphListSeeds()
{
    Seeds seeds;
    seeds["list"] = "# Glyph names of a few characters\n"
                    "0020;space;SPACE\n"
                    "0041;A;LATIN CAPITAL LETTER A\n"
                    "00C5;Aring;LATIN CAPITAL LETTER A WITH RING ABOVE\n"
                    "0161;scaron;LATIN SMALL LETTER S WITH CARON\n"
                    "20AC;Euro;EURO SIGN\n"
                    "FB01;fi;LATIN SMALL LIGATURE FI\n";
    // Here lines end in CR LF, 00A0 comes twice with different names, one code has five digits,
    // and the last line would be an entry but for its leading #.
    seeds["crlf_duplicates"] = "0041;A;LATIN CAPITAL LETTER A\r\n"
                               "00A0;space;NO-BREAK SPACE\r\n"
                               "00A0;nbspace;NO-BREAK SPACE\r\n"
                               "1F600;grinning;GRINNING FACE\r\n"
                               "#0042;B;commented out\r\n";
    return seeds;
}

// --- The clipboard ---------------------------------------------------------

// The clipboard fuzzer's input: flags (1 text, 2 locale, 4 multi-line),
// the locale block's length and bytes, the text block's bytes.
std::string ClipboardInput(int nFlags, const std::string& strLocale, const std::string& strText)
{
    // The locale's length is a single byte, so it must not exceed 255. The text needs no length
    // because it runs to the end of the input.
    return std::string(1, static_cast<char>(nFlags)) + std::string(1, static_cast<char>(strLocale.size()))
        + strLocale + strText;
}

std::string BlockBytes(UINT nFormat)
{
    // The clipboard has to be open. The handle stays the clipboard's, so the block is only locked,
    // copied and unlocked, never freed.
    HANDLE block = GetClipboardData(nFormat);
    if (block == nullptr)
        return std::string();
    // Copies the whole block by its size, with zero bytes included, instead of stopping at the
    // first zero.
    std::string bytes(static_cast<const char*>(GlobalLock(block)), GlobalSize(block));
    GlobalUnlock(block);
    return bytes;
}

// What the text editor's Copy puts on the clipboard for the text in the
// character set, as the fuzzer's input.
std::string CopiedInput(const char* pszText, BYTE nCharset, int nFlags)
{
    // Clears what an earlier copy left, so a locale block found below comes from this copy.
    platform::ResetClipboard();
    HWND hwnd = testenv::TestWindow("seeds");
    // A failure gives an empty string, which the test rejects by asserting that a seed is not
    // empty.
    if (!CopyTextToClipboard(hwnd, pszText, &nCharset) || !OpenClipboard(hwnd))
        return std::string();
    const std::string strText = BlockBytes(CF_TEXT);
    const std::string strLocale = BlockBytes(CF_LOCALE);
    CloseClipboard();
    platform::ResetClipboard();
    // The text flag is always added, the locale flag only when a block was found: flags 4 with a
    // locale become 7.
    return ClipboardInput(nFlags | 1 | (strLocale.empty() ? 0 : 2), strLocale, strText);
}

Seeds ClipboardSeeds()
{
    Seeds seeds;
    seeds["copied_western"] = CopiedInput("Hello, world", ANSI_CHARSET, 0);
    seeds["copied_cyrillic"] = CopiedInput("\xcf\xf0\xe8\xe2\xe5\xf2\r\n\xec\xe8\xf0", RUSSIAN_CHARSET, 4);
    seeds["unterminated"] = ClipboardInput(1, "", "no terminator");
    // Flags 3 announce both blocks, but the locale has just one byte, and the text has a zero byte
    // in its middle.
    seeds["short_locale"] = ClipboardInput(3, std::string("\x19", 1), std::string("abc\0def", 7));
    // A full four-byte locale, 0x0407 in little-endian order, with the text flag off.
    seeds["locale_only"] = ClipboardInput(2, std::string("\x07\x04\x00\x00", 4), "");
    testenv::DestroyTestWindows();
    return seeds;
}

// --- The corpus ------------------------------------------------------------

class SeedWriters : public ::testing::TestWithParam<std::pair<const char*, Seeds (*)()>> {};

TEST_P(SeedWriters, CorpusHoldsWhatTheWritersWrite)
{
    // Comes before the maker runs, so its formulas start from a reset engine whichever target ran
    // earlier in the process.
    ResetFormulaEngine();
    const auto [pszTarget, make] = GetParam();
    const fs::path folder = fs::path(seedtest::FuzzCorpus()) / pszTarget;
    const Seeds seeds = make();
    ASSERT_FALSE(seeds.empty());
    const char* pszWrite = std::getenv("KESTRAV_WRITE_FUZZ_SEEDS");
    const bool bWrite = pszWrite != nullptr && std::strcmp(pszWrite, "1") == 0;
    if (bWrite)
        fs::create_directories(folder);
    for (const auto& [name, bytes] : seeds) {
        SCOPED_TRACE(name);
        // Stops a failed maker from writing an empty file to the corpus.
        ASSERT_FALSE(bytes.empty());
        const fs::path path = folder / name;
        if (bWrite) {
            std::ofstream(path, std::ios::binary) << bytes;
            continue;
        }
        // A missing file ends the test for this target, while differing bytes are recorded and the
        // loop goes on to the next seed.
        ASSERT_TRUE(fs::exists(path)) << "write the seeds again (see the top of this file)";
        EXPECT_TRUE(testenv::ReadFile(path) == bytes) << "write the seeds again (see the top of this file)";
    }
}

// The first string is both the corpus folder and the end of the test's name, so it has to be
// unique and made of characters that GoogleTest allows in names.
INSTANTIATE_TEST_SUITE_P(Targets, SeedWriters,
                         ::testing::Values(std::make_pair("ShapeRecord", &ShapeSeeds),
                                           std::make_pair("ConnectorRecord", &ConnectorSeeds),
                                           std::make_pair("TextBlockRecord", &TextBlockSeeds),
                                           std::make_pair("RowRecord", &RowSeeds),
                                           std::make_pair("CellRecord", &CellSeeds),
                                           std::make_pair("HyperlinkRecord", &HyperlinkSeeds),
                                           std::make_pair("TrueType", &TrueTypeSeeds),
                                           std::make_pair("GlyphList", &GlyphListSeeds),
                                           std::make_pair("Clipboard", &ClipboardSeeds)),
                         [](const auto& info) { return std::string(info.param.first); });

}  // namespace
