// Tests of the drawing's settings record in both forms: round trips, every
// version gate of the native form (fields a version lacks keep the drawing's
// value), the old font list, palettes of both colour formats, the fill
// colour byte, the old character format and alignment coding, the display
// switches, the undo depth, and damaged records (every truncation, counts
// out of range).
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "document/Drawing.h"
#include "engine/cells/ArchiveEx.h"
#include "platform/base/Archive.h"
#include "platform/base/Exceptions.h"
#include "tests/document/SettingsRecordIO.h"

namespace {

using settingstest::Int;
using settingstest::Str;

// Writes a drawing's settings with the drawing's own writer and reads the bytes into another
// drawing, in the native form (SerializeSettings on a CArchiveEx) and the class library's form
// (Serialize on a CArchive). FillSettings sets up the source, Target makes the reading drawing,
// and Dump turns either into strings keyed by field number, so that whole records are compared in
// one loop. Tests that alter a single field find it by counting back from the end of the bytes,
// with the size of the closing cells measured by serializing those same cells, and assert the old
// value there before patching.
constexpr int kCurrentVersion = 37;

// --- Writing and reading the record ------------------------------------------

std::string StoreNative(CDrawing& drawing, int nVersion, CFontTable& fontMap, int nColorFormat = 0)
{
    // The version and the colour format are the caller's to give, here and in LoadNative. Bytes
    // stored with one pair have to be read with the same pair, or the fields no longer line up.
    return settingstest::Store<CArchiveEx>(
        [&](CArchiveEx& ar) { drawing.SerializeSettings(ar, nVersion, fontMap, nColorFormat); });
}

// Tests expect 0 from this where the reader must have taken everything the writer wrote.
size_t LoadNative(CDrawing& drawing, const std::string& bytes, int nVersion, CFontTable& fontMap,
                  int nColorFormat = 0)
{
    return settingstest::Load<CArchiveEx>(
        bytes, [&](CArchiveEx& ar) { drawing.SerializeSettings(ar, nVersion, fontMap, nColorFormat); });
}

std::string StoreLibrary(CDrawing& drawing, int nVersion, CFontTable& fontMap)
{
    return settingstest::Store<CArchive>([&](CArchive& ar) { drawing.Serialize(ar, nVersion, fontMap); });
}

size_t LoadLibrary(CDrawing& drawing, const std::string& bytes, int nVersion, CFontTable& fontMap)
{
    return settingstest::Load<CArchive>(bytes,
                                        [&](CArchive& ar) { drawing.Serialize(ar, nVersion, fontMap); });
}

// The bytes of the thirteen paragraph and text-block cells, which end both
// forms, and of the six character cells before them in the class library's
// form.
std::vector<CCell*> ParagraphAndBlockCells(CDrawing& d)
{
    // The order and number matter: Dump splits the list after the seven paragraph cells, and other
    // tests use the serialized length of all thirteen as a distance from the end of the record.
    CParagraphRun& p = *d.GetDefaultParagraph();
    CTextBlockFormat& b = *d.GetDefaultTextBlock();
    return {&p.LeftInd,      &p.RightInd,       &p.FirstInd,      &p.HAlign,    &p.SpacingBefore,
            &p.SpacingAfter, &p.SpacingBetween, &b.VerticalAlign, &b.TopMargin, &b.BottomMargin,
            &b.LeftMargin,   &b.RightMargin,    &b.TextBkgnd};
}

std::vector<CCell*> CharacterCells(CDrawing& d)
{
    // Size has to stay last, because Dump takes the last cell as a field of its own.
    CCharacterRun& c = *d.GetDefaultCharacter();
    return {&c.Font, &c.Color, &c.CharStyle, &c.CharAttr, &c.CharReserved, &c.Size};
}

// Measure the cells of the drawing that wrote the record, not of a fresh one, so that each cell is
// sized with the contents it was written with.
std::string NativeCellBytes(const std::vector<CCell*>& cells)
{
    return settingstest::Store<CArchiveEx>([&](CArchiveEx& ar) {
        for (CCell* pCell : cells)
            pCell->SerializeEx(ar);
    });
}

// Counterpart of NativeCellBytes for the other form. It calls Serialize instead of SerializeEx, so
// a length from one must not be used as an offset in the other.
std::string LibraryCellBytes(const std::vector<CCell*>& cells)
{
    return settingstest::Store<CArchive>([&](CArchive& ar) {
        for (CCell* pCell : cells)
            pCell->Serialize(ar);
    });
}

// --- A drawing with every setting away from its default ----------------------

CFontFace Face(const char* name, BYTE charSet)
{
    CFontFace face;
    face.Set(name, charSet, 0);
    return face;
}

// Fields of the same kind that sit side by side mostly get different values, so that two of them
// swapped in reading or writing show up in the dump.
void FillSettings(CDrawing& d)
{
    d.SetPageOrientation(1);
    d.SetShadowOffsetY(-3.25);
    d.SetShadowOffsetX(7.5);
    d.SetScaleLeft("250");
    d.SetScaleRight("3");
    d.GetScaleCell()->SetValue(83.25);
    d.SetSnapSensitive(4.5);
    d.SetAuthor("An Author");
    d.SetScaleIndex(4);
    d.SetCasePageSize(3);
    d.SetCompany("A Company");
    d.SetDesc("A description\r\nof two lines");
    d.SetSubject("A subject");
    d.SetTitle("A title");
    d.SetPageSizeType(1);
    d.SetScaleType(2);
    d.SetPageWidth(1234.5);
    d.SetPageHeight(678.25);
    d.SetActiveLayer(5);
    // Visible and Locked are opposites in each layer and Colored follows another rhythm, so
    // mixed-up flags show. Layer 3, for example, is visible, not locked and coloured, with RGB(3,
    // 6, 9).
    for (int i = 0; i < CDrawing::kLayerCount; ++i) {
        CLayer* pLayer = d.GetLayer(i);
        pLayer->Visible = static_cast<BYTE>(i % 2);
        pLayer->Locked = static_cast<BYTE>(1 - i % 2);
        pLayer->LayerName.Format("Stored layer %d", i);
        pLayer->Colored = static_cast<BYTE>(i % 3 == 0);
        pLayer->Color = RGB(i, 2 * i, 3 * i);
    }
    // The entries differ from one another, so a shifted palette is noticed. The mask keeps blue
    // within a byte: entry 255 gives 1785 & 0xFF, which is 249.
    for (int i = 0; i < CDrawing::kPaletteSize; ++i)
        d.GetPalette()[i] = RGB(255 - i, i / 2, (i * 7) & 0xFF);

    CFillRecord& fill = *d.GetDefaultFillRecord();
    fill.FillPatColor = 3;
    // Unlike the plain numbers round it this is a cell, which version 9 stores as a single byte.
    fill.FillColor.SetValue(9);
    fill.FillPattern = 52;
    fill.ShadowPatColor = 4;
    fill.ShadowColor = 6;
    fill.ShadowPattern = 2;
    CLineFormat& line = *d.GetDefaultLine();
    line.LinePattern = 5;
    line.LineWeight = 13;
    line.LineColor = 7;
    line.LineBegin = 3;
    line.LineEnd = 4;
    line.LineEndSize = 1;

    CCharacterRun& character = *d.GetDefaultCharacter();
    character.Font.SetValue(3);
    character.Color.SetValue(8);
    character.CharStyle.SetValue(5);
    character.CharAttr.SetValue(2);
    character.CharReserved.SetValue(1);
    character.Size.SetValue(24);

    d.SetShowGuides(0);
    d.SetShowConnectionPoints(0);
    // The mode is 1 here and in Target, so the 0 expected after a native read can come from
    // neither drawing.
    d.SetConnectionPointMode(1);
    d.GetUndoHistory()->SetMaxDepth(500);

    CParagraphRun& paragraph = *d.GetDefaultParagraph();
    paragraph.LeftInd.SetValue(11.5);
    paragraph.RightInd.SetValue(12.5);
    // The formula and its result are set apart, so the round trip has to carry both; CellText puts
    // both into the dump.
    paragraph.FirstInd.SetFormulaText("2*3");
    paragraph.FirstInd.SetResult(6.0);
    // Alignment 0 is the same in the old and the new coding. Any of 1, 2 or 4 would be converted
    // when versions 10 to 22 are read, and the version test could not compare it with the source.
    paragraph.HAlign.SetValue(0);
    paragraph.SpacingBefore.SetValue(1.5);
    paragraph.SpacingAfter.SetValue(2.5);
    paragraph.SpacingBetween.SetValue(120);
    CTextBlockFormat& block = *d.GetDefaultTextBlock();
    // Kept at 0 for the same reason as the paragraph's alignment. It also differs from the 1 of a
    // new drawing, so a value that was not read is noticed.
    block.VerticalAlign.SetValue(0);
    block.TopMargin.SetValue(3.5);
    block.BottomMargin.SetValue(4.5);
    block.LeftMargin.SetValue(5.5);
    block.RightMargin.SetValue(6.5);
    block.TextBkgnd.SetValue(16);

    // These go into records up to version 16 only. Later ones carry the font map instead, and a
    // drawing read from them must end with an empty list.
    d.GetFontList()->push_back(Face("Old List One", 0));
    d.GetFontList()->push_back(Face("Old List Two", 2));
}

void FillFontMap(CFontTable& fontMap)
{
    // The IDs have a gap and do not start at 0, so a reader that numbered the fonts afresh would
    // be caught.
    fontMap.InsertEntry(4, Face("Arial", 0));
    fontMap.InsertEntry(11, Face("Wingdings", 2));
}

// The drawing a record is read into: new, with a connection-point mode that
// the native form can be seen to clear.
std::unique_ptr<CDrawing> Target()
{
    auto pDrawing = std::make_unique<CDrawing>();
    pDrawing->SetConnectionPointMode(1);
    return pDrawing;
}

// --- Comparing settings field by field ----------------------------------------

// Keys of the dump below: the record's field numbers, with the character
// format's Size cell and the connection-point mode apart.
constexpr int kFieldCharacterSize = 135;
// Both extra keys are the number of the field they belong to plus 100, which keeps them clear of
// the record's own numbers, the highest of which is 40.
constexpr int kFieldConnectionMode = 137;

// Holds the formula as well as the value, so a constant 6 and the formula 2*3 with the result 6 do
// not compare equal.
std::string CellText(const CCell& cell)
{
    return Str(cell.GetExactText()) + "|" + Str(cell.GetFormulaText());
}

// Seventeen significant digits tell any two different doubles apart, so comparing the strings is
// as strict as comparing the numbers.
std::string Number(double d)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.17g", d);
    return text;
}

std::map<int, std::string> Dump(CDrawing& d)
{
    std::map<int, std::string> dump;
    dump[2] = std::to_string(d.GetPageOrientation());
    dump[3] = Number(d.GetShadowOffsetY());
    dump[4] = Number(d.GetShadowOffsetX());
    dump[5] = Str(d.GetScaleLeft());
    dump[6] = Str(d.GetScaleRight());
    dump[7] = Number(d.GetScaleCell()->GetValue());
    dump[8] = Number(d.GetSnapSensitive());
    dump[9] = Str(d.GetAuthor());
    dump[10] = std::to_string(d.GetScaleIndex());
    dump[11] = std::to_string(d.GetCasePageSize());
    dump[12] = Str(d.GetCompany());
    dump[13] = Str(d.GetDesc());
    dump[14] = Str(d.GetSubject());
    dump[15] = Str(d.GetTitle());
    dump[16] = std::to_string(d.GetPageSizeType());
    dump[17] = std::to_string(d.GetScaleType());
    dump[18] = Number(d.GetPageWidth());
    dump[19] = Number(d.GetPageHeight());
    dump[20] = std::to_string(d.GetActiveLayer());
    // The layers are joined into one string under one key, so a difference in any layer fails
    // field 21 as a whole.
    for (int i = 0; i < CDrawing::kLayerCount; ++i) {
        const CLayer* p = d.GetLayer(i);
        dump[21] += std::to_string(p->Visible) + "," + std::to_string(p->Locked) + "," + Str(p->LayerName)
            + "," + std::to_string(p->Colored) + "," + std::to_string(p->Color) + ";";
    }
    for (int i = 0; i < CDrawing::kPaletteSize; ++i)
        dump[22] += std::to_string(d.GetPalette()[i]) + ",";
    const CFillRecord& fill = *d.GetDefaultFillRecord();
    const CLineFormat& line = *d.GetDefaultLine();
    dump[23] = std::to_string(fill.FillPatColor);
    dump[24] = std::to_string(fill.FillColor.GetValue());
    dump[25] = std::to_string(fill.FillPattern);
    dump[26] = std::to_string(fill.ShadowPatColor);
    dump[27] = std::to_string(fill.ShadowColor);
    dump[28] = std::to_string(fill.ShadowPattern);
    dump[29] = std::to_string(line.LinePattern);
    dump[30] = std::to_string(line.LineWeight);
    dump[31] = std::to_string(line.LineColor);
    dump[32] = std::to_string(line.LineBegin);
    dump[33] = std::to_string(line.LineEnd);
    dump[34] = std::to_string(line.LineEndSize);
    const std::vector<CCell*> character = CharacterCells(d);
    // Stops before the last cell, Size, which gets its own key below because the native form
    // stores it from a later version than the other five.
    for (size_t i = 0; i + 1 < character.size(); ++i)
        dump[35] += CellText(*character[i]) + ";";
    dump[kFieldCharacterSize] = CellText(*character.back());
    dump[36] = std::to_string(d.GetShowGuides());
    dump[37] = std::to_string(d.GetShowConnectionPoints());
    dump[kFieldConnectionMode] = std::to_string(d.GetConnectionPointMode());
    dump[38] = std::to_string(d.GetUndoHistory()->GetMaxDepth());
    const std::vector<CCell*> cells = ParagraphAndBlockCells(d);
    // The first seven cells belong to the paragraph (39) and the remaining six to the text block
    // (40).
    for (size_t i = 0; i < cells.size(); ++i)
        dump[i < 7 ? 39 : 40] += CellText(*cells[i]) + ";";
    return dump;
}

// The first version of the native form that stores each dumped field.
int NativeFromVersion(int nField)
{
    // Tells only whether a field is present, not how it is coded: field 24, the fill colour,
    // counts from 9 although its form changes later. At version 28, for example, field 35 is
    // stored but the character size, from 29, is not.
    if (nField <= 22)
        return 0;
    if (nField <= 34)
        return 9;
    if (nField == 35 || nField == 39 || nField == 40)
        return 10;
    if (nField == 36 || nField == 37 || nField == kFieldConnectionMode)
        return 13;
    // The size is dumped apart for this gate: versions 10 to 28 store the other character cells
    // and leave the size at the drawing's value.
    if (nField == kFieldCharacterSize)
        return 29;
    return 34;  // the undo depth
}

// --- Round trips ------------------------------------------------------------------

TEST(DrawingSettingsRecord, RoundTripInBothForms)
{
    for (bool bNative : {true, false}) {
        SCOPED_TRACE(bNative ? "native" : "class library");
        CDrawing source;
        FillSettings(source);
        CFontTable sourceMap;
        FillFontMap(sourceMap);
        const std::string bytes = bNative ? StoreNative(source, kCurrentVersion, sourceMap)
                                          : StoreLibrary(source, kCurrentVersion, sourceMap);
        std::unique_ptr<CDrawing> pLoaded = Target();
        CFontTable loadedMap;
        EXPECT_EQ(bNative ? LoadNative(*pLoaded, bytes, kCurrentVersion, loadedMap)
                          : LoadLibrary(*pLoaded, bytes, kCurrentVersion, loadedMap),
                  0u);
        std::map<int, std::string> expected = Dump(source);
        // The native byte keeps only whether connection points show.
        if (bNative)
            expected[kFieldConnectionMode] = "0";
        const std::map<int, std::string> actual = Dump(*pLoaded);
        for (const auto& [nField, strValue] : expected) {
            SCOPED_TRACE(nField);
            EXPECT_EQ(actual.at(nField), strValue);
        }
        ASSERT_EQ(loadedMap.GetSize(), 2);
        EXPECT_EQ(loadedMap.GetAt(1)->GetID(), 11);
        EXPECT_EQ(Str(loadedMap.GetAt(1)->GetFace().GetName()), "Wingdings");
        // The counter comes back as the highest ID in the map, 11, and not as the number of
        // entries, 2.
        EXPECT_EQ(loadedMap.GetCounter(), 11);
        EXPECT_TRUE(pLoaded->GetFontList()->empty()) << "the font map is not the font list";
    }
}

TEST(DrawingSettingsRecord, ClassLibraryFormKeepsBothConnectionBits)
{
    struct Row {
        const char* id;
        int show;
        int mode;
    };
    const Row rows[] = {{"neither", 0, 0}, {"points", 1, 0}, {"mode", 0, 1}, {"both", 1, 1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CDrawing source;
        source.SetShowConnectionPoints(row.show);
        source.SetConnectionPointMode(row.mode);
        CFontTable map;
        const std::string bytes = StoreLibrary(source, kCurrentVersion, map);
        CDrawing loaded;
        // The reading drawing starts with the opposite of both values, so a bit that was skipped
        // in reading cannot pass by luck. For the row with the mode alone it starts with points 1
        // and mode 0.
        loaded.SetShowConnectionPoints(1 - row.show);
        loaded.SetConnectionPointMode(1 - row.mode);
        CFontTable loadedMap;
        LoadLibrary(loaded, bytes, kCurrentVersion, loadedMap);
        EXPECT_EQ(loaded.GetShowConnectionPoints(), row.show);
        EXPECT_EQ(loaded.GetConnectionPointMode(), row.mode);
    }
}

// --- The version table of the native form --------------------------------------

// Written by the record's own writer at each version: a field the version
// stores comes back, one it lacks keeps the reading drawing's value.
TEST(DrawingSettingsRecord, EveryVersionGateOfTheNativeForm)
{
    // The list holds the versions on both sides of each change in the format, such as 12 and 13 or
    // 33 and 34, so a gate that is off by one fails. A new gate needs its own pair here.
    const int versions[] = {0, 2, 8, 9, 10, 12, 13, 16, 17, 19, 20, 22, 23, 28, 29, 33, 34, 36, 37};
    for (int nVersion : versions) {
        SCOPED_TRACE(nVersion);
        CDrawing source;
        FillSettings(source);
        CFontTable sourceMap;
        FillFontMap(sourceMap);
        const std::string bytes = StoreNative(source, nVersion, sourceMap);

        std::unique_ptr<CDrawing> pLoaded = Target();
        CFontTable loadedMap;
        ASSERT_EQ(LoadNative(*pLoaded, bytes, nVersion, loadedMap), 0u)
            << "the reader takes what the writer wrote";

        const std::map<int, std::string> stored = Dump(source);
        // Taken from a fresh Target, since the drawing that was read into no longer shows what it
        // started with.
        const std::map<int, std::string> kept = Dump(*Target());
        const std::map<int, std::string> actual = Dump(*pLoaded);
        for (const auto& [nField, strValue] : actual) {
            SCOPED_TRACE(nField);
            // The connection mode shows both branches: at version 12 it is not stored and keeps
            // Target's 1, at version 13 it is read as 0.
            if (nVersion < NativeFromVersion(nField))
                EXPECT_EQ(strValue, kept.at(nField)) << "not stored: keeps the drawing's value";
            else if (nField == kFieldConnectionMode)
                EXPECT_EQ(strValue, "0") << "the mode reads 0";
            else
                EXPECT_EQ(strValue, stored.at(nField));
        }
        // The boundary lies between 16 and 17. A record fills either the drawing's font list or
        // the font map, and the other one must stay empty.
        if (nVersion <= 16) {
            EXPECT_EQ(loadedMap.GetSize(), 0);
            ASSERT_EQ(pLoaded->GetFontList()->size(), 2u);
            EXPECT_EQ(Str((*pLoaded->GetFontList())[1].GetName()), "Old List Two");
            EXPECT_EQ((*pLoaded->GetFontList())[1].GetCharSet(), 2);
        } else {
            EXPECT_EQ(loadedMap.GetSize(), 2);
            EXPECT_TRUE(pLoaded->GetFontList()->empty());
        }
    }
}

TEST(DrawingSettingsRecord, OldFontListIsAppendedToTheDrawingsFonts)
{
    CDrawing source;
    source.GetFontList()->push_back(Face("Courier New", 0));
    source.GetFontList()->push_back(Face("Symbol", 2));
    CFontTable emptyMap;
    const std::string bytes = StoreNative(source, 16, emptyMap);

    CDrawing loaded;
    loaded.GetFontList()->push_back(Face("Present", 0));
    CFontTable loadedMap;
    // A counter set beforehand shows that reading the old list leaves the font map alone, its
    // counter included.
    loadedMap.SetCounter(3);
    LoadNative(loaded, bytes, 16, loadedMap);
    const std::vector<CFontFace>& fonts = *loaded.GetFontList();
    ASSERT_EQ(fonts.size(), 3u);
    EXPECT_EQ(Str(fonts[0].GetName()), "Present");
    EXPECT_EQ(Str(fonts[1].GetName()), "Courier New");
    EXPECT_EQ(Str(fonts[2].GetName()), "Symbol");
    EXPECT_EQ(loadedMap.GetSize(), 0);
    EXPECT_EQ(loadedMap.GetCounter(), 3);
}

TEST(DrawingSettingsRecord, Version9FillColourByte)
{
    CDrawing source;
    source.GetDefaultFillRecord()->FillColor.SetValue(7);
    // The size and the indent are set only to show that version 9 does not carry them: the reading
    // drawing must keep its own 10 and 0.0.
    source.GetDefaultCharacter()->Size.SetValue(30);
    source.GetDefaultParagraph()->LeftInd.SetValue(40.0);
    CFontTable map;
    const std::string bytes = StoreNative(source, 9, map);
    const std::string bytes20 = StoreNative(source, 20, map);
    std::unique_ptr<CDrawing> pLoaded = Target();
    LoadNative(*pLoaded, bytes, 9, map);
    EXPECT_EQ(pLoaded->GetDefaultFillRecord()->FillColor.GetValue(), 7);
    EXPECT_EQ(pLoaded->GetDefaultCharacter()->Size.GetValue(), 10) << "the character default is kept";
    EXPECT_EQ(pLoaded->GetDefaultParagraph()->LeftInd.GetValue(), 0.0);
    EXPECT_EQ(pLoaded->GetDefaultTextBlock()->VerticalAlign.GetValue(), 1);
    // One byte against a cell record from version 20: the cell record is
    // longer than one byte.
    EXPECT_LT(bytes.size(), bytes20.size());
}

// Versions 10 to 22 code alignments 1, 2, 4; the reader converts the block's
// vertical and the paragraph's horizontal alignment.
TEST(DrawingSettingsRecord, OldAlignmentCoding)
{
    struct Row {
        const char* id;
        int version;
        int stored;
        int read;
    };
    // The old codes 1, 2 and 4 become 0, 1 and 2, and a value outside them, such as 0 or 3, passes
    // unchanged. The two rows that store 2 pin the boundary: version 22 reads it as 1, version 23
    // leaves it at 2.
    const Row rows[] = {
        {"v10 1 is left", 10, 1, 0}, {"v22 2 is centre", 22, 2, 1}, {"v22 4 is right", 22, 4, 2},
        {"v22 0 stays", 22, 0, 0},   {"v22 3 stays", 22, 3, 3},     {"v23 2 stays", 23, 2, 2},
        {"v37 4 stays", 37, 4, 4},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CDrawing source;
        // The writer puts the value into the stream as it stands, so an old code gets into the
        // record simply by setting it on the cell. Only the reader converts.
        source.GetDefaultParagraph()->HAlign.SetValue(static_cast<BYTE>(row.stored));
        source.GetDefaultTextBlock()->VerticalAlign.SetValue(static_cast<BYTE>(row.stored));
        CFontTable map;
        const std::string bytes = StoreNative(source, row.version, map);
        CDrawing loaded;
        LoadNative(loaded, bytes, row.version, map);
        EXPECT_EQ(loaded.GetDefaultParagraph()->HAlign.GetValue(), row.read);
        EXPECT_EQ(loaded.GetDefaultTextBlock()->VerticalAlign.GetValue(), row.read);
    }
}

// From version 13 the connection-point byte keeps bit 0 only: a stored 3
// shows connection points, and the mode is 0 whatever it was.
TEST(DrawingSettingsRecord, ConnectionPointByte)
{
    struct Row {
        const char* id;
        uint8_t stored;
        int show;
    };
    const Row rows[] = {{"0", 0, 0}, {"1", 1, 1}, {"2 has no bit 0", 2, 0}, {"3", 3, 1}, {"255", 255, 1}};
    CDrawing source;
    source.SetShowConnectionPoints(1);
    CFontTable map;
    const std::string bytes = StoreNative(source, 13, map);
    const size_t nTail = NativeCellBytes(ParagraphAndBlockCells(source)).size();
    // Version 13 has no undo depth yet, so the byte stands directly before the thirteen closing
    // cells.
    const size_t nAt = bytes.size() - nTail - 1;
    ASSERT_EQ(bytes[nAt], 1);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        std::string patched = bytes;
        patched[nAt] = static_cast<char>(row.stored);
        std::unique_ptr<CDrawing> pLoaded = Target();
        // 7 is a value no row expects, so the byte must really have been read to give 0 or 1.
        pLoaded->SetShowConnectionPoints(7);
        EXPECT_EQ(LoadNative(*pLoaded, patched, 13, map), 0u);
        EXPECT_EQ(pLoaded->GetShowConnectionPoints(), row.show);
        EXPECT_EQ(pLoaded->GetConnectionPointMode(), 0);
    }
}

TEST(DrawingSettingsRecord, UndoDepthIsClampedByTheHistory)
{
    struct Row {
        const char* id;
        int32_t stored;
        int depth;
    };
    // A depth out of range is no damage: the record still loads and the value is brought to the
    // nearest limit, so -7 gives the least and 5000 the greatest depth. Font counts out of range
    // are refused instead.
    const Row rows[] = {{"ordinary", 250, 250},
                        {"zero", 0, CUndoHistory::kMinDepth},
                        {"negative", -7, CUndoHistory::kMinDepth},
                        {"above the most", 5000, CUndoHistory::kMaxDepth},
                        {"huge", INT32_MAX, CUndoHistory::kMaxDepth}};
    CDrawing source;
    source.GetUndoHistory()->SetMaxDepth(321);
    CFontTable map;
    const std::string bytes = StoreNative(source, kCurrentVersion, map);
    // From version 34 the depth is a four-byte int directly before the closing cells. The unusual
    // value 321 lets the next line confirm the place.
    const size_t nAt = bytes.size() - NativeCellBytes(ParagraphAndBlockCells(source)).size() - 4;
    ASSERT_EQ(bytes.substr(nAt, 4), Int(321));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        std::string patched = bytes;
        patched.replace(nAt, 4, Int(row.stored));
        CDrawing loaded;
        LoadNative(loaded, patched, kCurrentVersion, map);
        EXPECT_EQ(loaded.GetUndoHistory()->GetMaxDepth(), row.depth);
    }
}

TEST(DrawingSettingsRecord, Version33KeepsTheUndoDepth)
{
    CDrawing source;
    source.GetUndoHistory()->SetMaxDepth(500);
    CFontTable map;
    const std::string bytes = StoreNative(source, 33, map);
    CDrawing loaded;
    EXPECT_EQ(LoadNative(loaded, bytes, 33, map), 0u);
    EXPECT_EQ(loaded.GetUndoHistory()->GetMaxDepth(), CUndoHistory::kDefaultMaxDepth);
    // The literal ties the constant to 30, so a changed default is noticed here.
    EXPECT_EQ(CUndoHistory::kDefaultMaxDepth, 30);
}

// Colour format 1 keeps red, green and blue in three ints, of which only the
// low bytes count.
TEST(DrawingSettingsRecord, PaletteOfColourFormat1)
{
    CDrawing source;
    // The first and the last entry are set, to show that the reader keeps in step over the whole
    // table.
    source.GetPalette()[0] = RGB(0xA1, 0xB2, 0xC3);
    source.GetPalette()[255] = RGB(1, 2, 3);
    CFontTable map;
    const std::string bytes = StoreNative(source, kCurrentVersion, map, 1);
    const std::string first = Int(0xA1) + Int(0xB2) + Int(0xC3);
    // The palette follows strings and other fields of varying length, so its start is searched for
    // by its first entry and not computed.
    const size_t nAt = bytes.find(first);
    ASSERT_NE(nAt, std::string::npos);
    // Each of the 256 entries takes three ints, 12 bytes, instead of a 4-byte colour. That is 8
    // bytes more for each entry and 2048 in all.
    EXPECT_EQ(bytes.size(), StoreNative(source, kCurrentVersion, map, 0).size() + 256 * 8);

    struct Row {
        const char* id;
        std::string ints;
        COLORREF color;
    };
    // Only the low byte of each int is used: 300 is 0x12C and gives 0x2C, or 44; -1 gives 0xFF and
    // 0x100 gives 0.
    const Row rows[] = {
        {"as written", first, RGB(0xA1, 0xB2, 0xC3)},
        {"300, 2, 3", Int(300) + Int(2) + Int(3), RGB(44, 2, 3)},
        {"high bytes ignored", Int(0x7FFFFF10) + Int(-1) + Int(0x100), RGB(0x10, 0xFF, 0)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        std::string patched = bytes;
        // Three ints replace three ints, so nothing behind them moves and entry 255 must still
        // read as written.
        patched.replace(nAt, 12, row.ints);
        CDrawing loaded;
        EXPECT_EQ(LoadNative(loaded, patched, kCurrentVersion, map, 1), 0u);
        EXPECT_EQ(loaded.GetPalette()[0], row.color);
        EXPECT_EQ(loaded.GetPalette()[255], RGB(1, 2, 3));
    }
    // Files of version 2 or less keep COLORREFs whatever the header says.
    const std::string old = StoreNative(source, 2, map, 1);
    CDrawing loaded;
    EXPECT_EQ(LoadNative(loaded, old, 2, map, 1), 0u);
    EXPECT_EQ(loaded.GetPalette()[0], RGB(0xA1, 0xB2, 0xC3));
    // Equal sizes show that the writer ignores colour format 1 at this version too, and not just
    // the reader.
    EXPECT_EQ(old.size(), StoreNative(source, 2, map, 0).size());
}

// The class library's form reads the undo depth only above version 33; a
// stream of version 33 has none.
TEST(DrawingSettingsRecord, ClassLibraryVersion33WithoutTheDepth)
{
    CDrawing source;
    FillSettings(source);
    CFontTable map;
    const std::string bytes = StoreLibrary(source, kCurrentVersion, map);
    // In this form the six character cells stand between the undo depth and the closing cells, so
    // the tail to skip has nineteen cells and not thirteen as in the native form.
    std::vector<CCell*> tailCells = CharacterCells(source);
    for (CCell* pCell : ParagraphAndBlockCells(source))
        tailCells.push_back(pCell);
    const size_t nTail = LibraryCellBytes(tailCells).size();
    const size_t nAt = bytes.size() - nTail - 4;
    ASSERT_EQ(bytes.substr(nAt, 4), Int(500));
    // The version 33 stream is made by cutting the four bytes of the depth out of a current one,
    // so it differs from that in nothing else.
    const std::string without = bytes.substr(0, nAt) + bytes.substr(nAt + 4);

    CDrawing loaded;
    CFontTable loadedMap;
    EXPECT_EQ(LoadLibrary(loaded, without, 33, loadedMap), 0u);
    EXPECT_EQ(loaded.GetUndoHistory()->GetMaxDepth(), CUndoHistory::kDefaultMaxDepth);
    std::map<int, std::string> expected = Dump(source);
    const std::map<int, std::string> actual = Dump(loaded);
    // The depth was checked on its own above and differs from the source by design, so the loop
    // compares it with itself.
    expected[38] = actual.at(38);
    for (const auto& [nField, strValue] : expected) {
        SCOPED_TRACE(nField);
        EXPECT_EQ(actual.at(nField), strValue);
    }
}

// --- Damaged records ---------------------------------------------------------------

TEST(DrawingSettingsRecord, EveryTruncationIsRefused)
{
    CDrawing source;
    FillSettings(source);
    CFontTable map;
    FillFontMap(map);
    struct Row {
        const char* id;
        bool native;
        int version;
    };
    // Version 16 brings in the old font list and version 37 the font map, so the cuts fall inside
    // both kinds of font table.
    const Row rows[] = {{"native 37", true, 37}, {"native 16", true, 16}, {"class library 37", false, 37}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        const std::string bytes = row.native ? StoreNative(source, row.version, map)
                                             : StoreLibrary(source, row.version, map);
        for (size_t nCut = 0; nCut < bytes.size(); ++nCut) {
            SCOPED_TRACE(nCut);
            // A new drawing for each cut, because a read that breaks off may already have changed
            // some of its settings.
            CDrawing loaded;
            CFontTable loadedMap;
            const std::string cut = bytes.substr(0, nCut);
            if (row.native)
                EXPECT_THROW(LoadNative(loaded, cut, row.version, loadedMap), CArchiveException);
            else
                EXPECT_THROW(LoadLibrary(loaded, cut, row.version, loadedMap), CArchiveException);
        }
    }
}

TEST(DrawingSettingsRecord, FontCountsOutOfRangeAreRefused)
{
    struct Row {
        const char* id;
        int version;
        int32_t count;
    };
    // The 1000 is a believable number with too little data behind it, so a check on the sign or on
    // a mere upper limit would not be enough to refuse it.
    const Row rows[] = {
        {"old list negative", 16, -1},    {"old list most negative", 16, INT32_MIN},
        {"old list huge", 16, INT32_MAX}, {"old list beyond the data", 16, 1000},
        {"font map negative", 37, -2},    {"font map huge", 37, 0x40000000},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CDrawing source;
        CFontTable map;
        std::string bytes = StoreNative(source, row.version, map);
        // A drawing without fonts starts its record with a count of 0 in either version, for the
        // list at 16 and for the map at 37, so one offset serves all rows.
        ASSERT_EQ(bytes.substr(0, 4), Int(0));
        bytes.replace(0, 4, Int(row.count));
        CDrawing loaded;
        CFontTable loadedMap;
        EXPECT_THROW(LoadNative(loaded, bytes, row.version, loadedMap), CArchiveException);
        // A refused count must add no font at all, neither to the list nor to the map, even if the
        // bytes behind it could pass for entries.
        EXPECT_TRUE(loaded.GetFontList()->empty());
        EXPECT_EQ(loadedMap.GetSize(), 0);
    }
}

}  // namespace
