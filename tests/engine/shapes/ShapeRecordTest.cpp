// The path shape's data after its base record and sections on both
// archives: the show-text cell and the text block's record, read at each
// file version where a field changes and written in the present layout; the
// cleaning of the run lists before storing.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/cells/ArchiveEx.h"
#include "engine/shapes/Shape.h"
#include "platform/base/Archive.h"
#include "platform/base/MemFile.h"
#include "tests/engine/shapes/RecordBytes.h"
#include "tests/engine/shapes/ShapeArchive.h"

namespace {

using recordtest::Byte;
using recordtest::Int32;
using shapetest::kCurrentVersion;
using shapetest::LoadShape;
using shapetest::StoreShape;

// Field encodings: little-endian integers and doubles; a cell is its value
// followed by its kind byte (4: a plain value, 2: a relative value).
std::string Dbl(double d)
{
    std::string s(8, '\0');
    std::memcpy(s.data(), &d, 8);
    return s;
}

std::string DoubleCell(double d, int nKind = 4)
{
    return Dbl(d) + Byte(nKind);
}

std::string ByteCell(int v)
{
    return Byte(v) + Byte(4);
}

std::string IntCell(int32_t v)
{
    return Int32(v) + Byte(4);
}

// A string on the engine's stream (int32 length) or on the class library's
// archive (a length byte for short strings).
std::string Str(const std::string& s, bool bNative)
{
    return (bNative ? Byte(static_cast<int>(s.size())) : Int32(static_cast<int32_t>(s.size()))) + s;
}

// The shape base's record of a new path shape, which every path shape's
// record begins with.
std::string BaseRecord(int nVersion, bool bNative)
{
    CShape shape;
    CMemFile file;
    if (bNative) {
        CArchive ar(&file, CArchive::store);
        shape.CPaint::SerializeCells(ar, nVersion);
        ar.Close();
    } else {
        CArchiveEx ar(&file, CArchiveEx::store);
        shape.CPaint::Serialize(ar, nVersion);
        ar.Close();
    }
    std::string bytes(file.GetLength(), '\0');
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

struct Run {
    int32_t nEnd;
    int32_t nFont;
    int nColor;
    int nStyle;
    int32_t nSize;
};

// The record of a shape without sections whose text is "Hello": two
// character runs, one paragraph run, the box 100 x 50 with its pin at the
// centre, VerticalAlign and HAlign holding 2, at the version's layout.
std::string ShapeRecord(int nVersion, bool bNative, int nShowText, int32_t nLastCharEnd)
{
    std::string s = BaseRecord(nVersion, bNative);
    s += Int32(0);  // no sections
    if (bNative || nVersion >= 23)
        s += Byte(nShowText) + Byte(4);
    s += DoubleCell(100) + DoubleCell(50) + DoubleCell(50) + DoubleCell(25) + DoubleCell(0.25)  //
        + DoubleCell(50) + DoubleCell(25);
    s += ByteCell(2) + DoubleCell(1) + DoubleCell(2) + DoubleCell(3) + DoubleCell(4) + ByteCell(6);
    s += Dbl(11) + Dbl(12) + Dbl(0.5);
    s += (bNative || nVersion >= 24) ? Str("Hello", bNative) + Byte(4) : Str("Hello", bNative);
    const Run runs[] = {{2, 3, 4, 1, 12}, {nLastCharEnd, 0, 7, 0, 10}};
    s += Int32(2);
    for (const Run& r : runs) {
        s += Int32(r.nEnd);
        if (bNative || nVersion >= 29)
            s += IntCell(r.nFont) + ByteCell(r.nColor) + ByteCell(r.nStyle) + ByteCell(9) + ByteCell(0);
        else
            s += Int32(r.nFont) + Byte(r.nColor) + Byte(r.nStyle) + Byte(9) + Byte(0);
        s += IntCell(r.nSize);
    }
    s += Int32(1) + Int32(5) + DoubleCell(1.5) + DoubleCell(0) + DoubleCell(0) + ByteCell(2)  //
        + DoubleCell(0) + DoubleCell(0) + IntCell(0);
    if (bNative || nVersion >= 33)
        s += Dbl(-1) + Dbl(-2) + Dbl(30) + Dbl(40);
    return s;
}

TEST(ShapeRecord, EnginesStreamAtEachVersion)
{
    struct Case {
        int nVersion;
        int nShowText;      // what the loaded shape shows
        int nVAlign;        // VerticalAlign and HAlign after the alignment coding
        bool bPinRelative;  // the box's pin made relative to its size
        bool bExtent;
    };
    const Case cases[] = {
        {4, 1, 1, true, false},
        {5, 1, 1, false, false},
        {21, 1, 1, false, false},
        {22, 1, 2, false, false},
        {23, 0, 2, false, false},
        {24, 0, 2, false, false},
        {28, 0, 2, false, false},
        {29, 0, 2, false, false},
        {32, 0, 2, false, false},
        {33, 0, 2, false, true},
        {kCurrentVersion, 0, 2, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nVersion);
        CShape shape;
        LoadShape(shape, ShapeRecord(c.nVersion, false, 0, 3), c.nVersion, false);
        CTextBlock* pBlock = shape.GetTextBlock(0);
        EXPECT_EQ(shape.GetShowText(), c.nShowText);
        EXPECT_EQ(shape.GetText(), "Hello");
        EXPECT_EQ(pBlock->TextWidth.GetValue(), 100.0);
        EXPECT_EQ(pBlock->TextOriginY.GetValue(), 25.0);
        EXPECT_EQ(pBlock->AngleValue(), 0.25);
        EXPECT_EQ(pBlock->GetRightMarginCell()->GetValue(), 4.0);
        EXPECT_EQ(pBlock->GetTextBkgndCell()->GetValue(), 6);
        EXPECT_EQ(pBlock->GetVerticalAlignCell()->GetValue(), c.nVAlign);
        EXPECT_EQ(pBlock->GetTransform(), CTransform(11, 12, 0.5));

        ASSERT_EQ(shape.GetCharFormatCount(), 2);
        const CCharacterRun* pFirst = pBlock->GetCharacterRun(0);
        EXPECT_EQ(pFirst->m_nEnd, 2);
        EXPECT_EQ(pFirst->Font.GetValue(), 3);
        EXPECT_EQ(pFirst->Color.GetValue(), 4);
        EXPECT_EQ(pFirst->CharStyle.GetValue(), 1);
        EXPECT_EQ(pFirst->CharAttr.GetValue(), 9);
        EXPECT_EQ(pFirst->Size.GetValue(), 12);
        // The last run reaches the end of the text.
        EXPECT_EQ(pBlock->GetCharacterRun(1)->m_nEnd, 5);
        ASSERT_EQ(shape.GetParaFormatCount(), 1);
        EXPECT_EQ(pBlock->GetParagraphRun(0)->LeftInd.GetValue(), 1.5);
        EXPECT_EQ(pBlock->GetParagraphRun(0)->HAlign.GetValue(), c.nVAlign);

        EXPECT_EQ(pBlock->TextPinX.IsRelative() != FALSE, c.bPinRelative);
        EXPECT_EQ(pBlock->TextPinY.IsRelative() != FALSE, c.bPinRelative);
        const double dPinX = c.bPinRelative ? 0.0 : 50.0;
        const double dPinY = c.bPinRelative ? 0.0 : 25.0;
        EXPECT_EQ(pBlock->TextPinX.GetValue(), dPinX);
        EXPECT_EQ(pBlock->GetOrigin(), CDPoint(-dPinX, -dPinY));
        if (c.bPinRelative) {
            // Factor 0: the pin stays at the box's corner whatever its size.
            pBlock->TextWidth.SetValue(300.0);
            pBlock->TextPinX.Recalculate();
            EXPECT_EQ(pBlock->TextPinX.GetValue(), 0.0);
        }
        EXPECT_EQ(pBlock->GetTextExtentMin(), c.bExtent ? CDPoint(-1, -2) : CDPoint());
        EXPECT_EQ(pBlock->GetTextExtentMax(), c.bExtent ? CDPoint(30, 40) : CDPoint());
    }
}

TEST(ShapeRecord, CurrentLayoutRoundTripsOnBothArchives)
{
    for (bool bNative : {false, true}) {
        SCOPED_TRACE(bNative ? "class library" : "engine");
        CShape shape;
        LoadShape(shape, ShapeRecord(kCurrentVersion, bNative, 0, 5), kCurrentVersion, bNative);
        EXPECT_EQ(StoreShape(shape, kCurrentVersion, bNative), ShapeRecord(kCurrentVersion, bNative, 0, 5));
        CShape again;
        LoadShape(again, StoreShape(shape, kCurrentVersion, bNative), kCurrentVersion, bNative);
        EXPECT_EQ(again.GetText(), "Hello");
        EXPECT_EQ(again.GetShowText(), 0);
        EXPECT_EQ(again.GetTextBlock(0)->GetOrigin(), CDPoint(-50, -25));
    }
}

TEST(ShapeRecord, ClassLibraryFormConvertsNothing)
{
    // Whatever the version: the alignment coding, the pin and a last run
    // short of the text stay as stored.
    for (int nVersion : {4, 21, kCurrentVersion}) {
        SCOPED_TRACE(nVersion);
        CShape shape;
        LoadShape(shape, ShapeRecord(nVersion, true, 1, 3), nVersion, true);
        CTextBlock* pBlock = shape.GetTextBlock(0);
        EXPECT_EQ(pBlock->GetVerticalAlignCell()->GetValue(), 2);
        EXPECT_EQ(pBlock->GetParagraphRun(0)->HAlign.GetValue(), 2);
        EXPECT_FALSE(pBlock->TextPinX.IsRelative());
        EXPECT_EQ(pBlock->GetCharacterRun(1)->m_nEnd, 3);
        EXPECT_EQ(pBlock->GetTextExtentMax(), CDPoint(30, 40));
        EXPECT_EQ(pBlock->GetOrigin(), CDPoint(-50, -25));
    }
}

TEST(ShapeRecord, OldTextStringLeavesALockedTextAlone)
{
    for (int nVersion : {23, 24}) {
        SCOPED_TRACE(nVersion);
        CShape shape;
        CTextBlock* pBlock = shape.GetTextBlock(0);
        pBlock->SetText("Kept", nullptr);
        pBlock->TheText.SetLocked(TRUE);
        LoadShape(shape, ShapeRecord(nVersion, false, 0, 5), nVersion, false);
        // A string of an old file cannot replace a locked text; the cell
        // record of a newer file replaces the cell whole.
        EXPECT_EQ(shape.GetText(), nVersion == 23 ? "Kept" : "Hello");
    }
}

TEST(ShapeRecord, CutRecordThrows)
{
    const std::string bytes = ShapeRecord(kCurrentVersion, false, 0, 5);
    for (size_t nCut : {size_t{2}, bytes.size() / 2, bytes.size() - 1}) {
        SCOPED_TRACE(nCut);
        CShape shape;
        EXPECT_THROW(LoadShape(shape, bytes.substr(0, nCut), kCurrentVersion, false), CArchiveException);
    }
}

// Character runs of the given ends; run i has Size 10 + size[i].
void SetCharRuns(CTextBlock& block, std::initializer_list<std::pair<int, int>> runs)
{
    auto& list = block.GetCharacterRuns();
    list.clear();
    for (const auto& [nEnd, nSize] : runs) {
        auto pRun = std::make_unique<CCharacterRun>();
        pRun->m_nEnd = nEnd;
        pRun->Size.SetValue(10 + nSize);
        list.push_back(std::move(pRun));
    }
}

void SetParaRuns(CTextBlock& block, std::initializer_list<std::pair<int, int>> runs)
{
    auto& list = block.GetParagraphRuns();
    list.clear();
    for (const auto& [nEnd, nAlign] : runs) {
        auto pRun = std::make_unique<CParagraphRun>();
        pRun->m_nEnd = nEnd;
        pRun->HAlign.SetValue(static_cast<BYTE>(nAlign));
        list.push_back(std::move(pRun));
    }
}

std::vector<int> Ends(CTextBlock& block, bool bParagraphs)
{
    std::vector<int> ends;
    if (bParagraphs) {
        for (const auto& p : block.GetParagraphRuns())
            ends.push_back(p ? p->m_nEnd : -1);
    } else {
        for (const auto& p : block.GetCharacterRuns())
            ends.push_back(p ? p->m_nEnd : -1);
    }
    return ends;
}

TEST(TextRunCleaning, CharacterRuns)
{
    struct Case {
        const char* id;
        std::initializer_list<std::pair<int, int>> runs;
        std::vector<int> want;
        BOOL bRemoved;
    };
    const Case cases[] = {
        {"empty twin, then empty first", {{0, 0}, {5, 1}, {5, 1}}, {5}, TRUE},
        {"equal neighbours", {{3, 0}, {3, 0}, {7, 1}}, {3, 7}, TRUE},
        {"same format, other ends", {{3, 0}, {7, 0}}, {3, 7}, FALSE},
        {"lone empty run stays", {{0, 0}}, {0}, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CTextBlock block;
        SetCharRuns(block, c.runs);
        EXPECT_EQ(block.CleanCharacterRuns(), c.bRemoved);
        EXPECT_EQ(Ends(block, false), c.want);
    }
    // Missing entries go, the last one first.
    CTextBlock block;
    SetCharRuns(block, {{2, 0}, {4, 1}});
    block.GetCharacterRuns().insert(block.GetCharacterRuns().begin() + 1, nullptr);
    block.GetCharacterRuns().push_back(nullptr);
    EXPECT_TRUE(block.CleanCharacterRuns());
    EXPECT_EQ(Ends(block, false), (std::vector<int>{2, 4}));
}

TEST(TextRunCleaning, ParagraphRunsKeepTheirLastRun)
{
    struct Case {
        const char* id;
        std::initializer_list<std::pair<int, int>> runs;
        std::vector<int> want;
    };
    const Case cases[] = {
        {"last equals its predecessor", {{5, 1}, {5, 1}}, {5, 5}},
        {"earlier twins go", {{2, 0}, {2, 0}, {5, 1}}, {2, 5}},
        {"empty first goes", {{0, 0}, {5, 1}}, {5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CTextBlock block;
        SetParaRuns(block, c.runs);
        block.CleanParagraphRuns();
        EXPECT_EQ(Ends(block, true), c.want);
    }
}

TEST(TextRunCleaning, StoringCleansAndKeepsOneRunEach)
{
    CShape shape;
    CTextBlock* pBlock = shape.GetTextBlock(0);
    pBlock->SetText("Hello", nullptr);
    SetCharRuns(*pBlock, {{0, 0}, {5, 2}, {5, 2}});
    pBlock->GetParagraphRuns().clear();
    StoreShape(shape, kCurrentVersion, false);
    EXPECT_EQ(Ends(*pBlock, false), (std::vector<int>{5}));
    EXPECT_EQ(pBlock->GetCharacterRun(0)->Size.GetValue(), 12);
    // An empty list is stored, and kept, as one default run.
    ASSERT_EQ(pBlock->GetParaRunCount(), 1);
    EXPECT_EQ(pBlock->GetParagraphRun(0)->m_nEnd, 0);
    CShape again;
    LoadShape(again, StoreShape(shape, kCurrentVersion, false), kCurrentVersion, false);
    EXPECT_EQ(again.GetCharFormatCount(), 1);
    EXPECT_EQ(again.GetParaFormatCount(), 1);
    EXPECT_EQ(again.GetTextBlock(0)->GetParagraphRun(0)->m_nEnd, 5);
}

}  // namespace
