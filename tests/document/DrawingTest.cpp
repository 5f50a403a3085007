// Drawing data: defaults and the settings they come from, the drawing scale
// a:b and its cell with the recalculation of the pages, paper sizes, the
// palette, layers and fonts, the page list, page names and the current
// page, and the order of destruction.
#include "document/Drawing.h"

#include <string>

#include <gtest/gtest.h>

#include "document/DrawingDefaults.h"
#include "document/Page.h"
#include "engine/cells/FormulaEngine.h"
#include "platform/user/SystemValues.h"
#include "tests/support/render/StandInContext.h"

namespace {

// A drawing built with no setup must be consistent in itself: the scale texts, the scale index,
// the scale cell and the page size describe one state here, so changing one default means changing
// its partners.
TEST(Drawing, NewDrawingDefaults)
{
    CDrawing drawing;
    EXPECT_EQ(drawing.GetScaleLeft(), CString("1"));
    EXPECT_EQ(drawing.GetScaleRight(), CString("1"));
    // Preset 11 of scale type 1 is the 1 to 1 row, which is why both texts read 1 and the cell
    // holds 1.0.
    EXPECT_EQ(drawing.GetScaleIndex(), 11);
    EXPECT_EQ(drawing.GetScaleType(), 1);
    EXPECT_EQ(drawing.GetDrawingScale(), 1.0);
    EXPECT_EQ(drawing.GetScaleCell()->GetValue(), 1.0);
    // Lengths are in tenths of a millimetre: A4 is 210 by 297 mm. Orientation 2 puts the long side
    // across, and size type 2 with case 1 selects A4, as checked further down.
    EXPECT_EQ(drawing.GetPageWidth(), 2970.0);
    EXPECT_EQ(drawing.GetPageHeight(), 2100.0);
    EXPECT_EQ(drawing.GetShadowOffsetX(), 20.0);
    EXPECT_EQ(drawing.GetShadowOffsetY(), 20.0);
    EXPECT_EQ(drawing.GetPageCount(), 0);
    EXPECT_EQ(drawing.GetCurrentPage(), nullptr);
    EXPECT_EQ(drawing.GetDefaultFill()->FillColor.GetValue(), 15);
    EXPECT_EQ(*drawing.GetDefaultLineFormat(), CLineFormat());
    EXPECT_EQ(drawing.GetDefaultCharacter()->Size.GetValue(), 10);
    EXPECT_EQ(drawing.GetDefaultParagraph()->HAlign.GetValue(), 1);
    EXPECT_EQ(drawing.GetDefaultTextBlock()->VerticalAlign.GetValue(), 1);
    EXPECT_EQ(drawing.GetSnapSensitive(), 15.0);
    EXPECT_EQ(drawing.GetPrintSize(), 0);
    EXPECT_EQ(drawing.GetPrintSizeCount(), 0);
    EXPECT_EQ(drawing.GetPageOrientation(), 2);
    EXPECT_EQ(drawing.GetPageSizeType(), 2);
    EXPECT_EQ(drawing.GetCasePageSize(), 1);
    EXPECT_EQ(drawing.GetActiveLayer(), 0);
    EXPECT_EQ(drawing.GetShowGuides(), 1);
    EXPECT_EQ(drawing.GetShowConnectionPoints(), 1);
    EXPECT_EQ(drawing.GetConnectionPointMode(), 0);
    EXPECT_EQ(drawing.GetMapLayout(), MAP_LAYOUT_RADIAL);
    // IDs are handed out from 0, so the first page added to a fresh drawing gets ID 0.
    EXPECT_EQ(drawing.GetNextPageID(), 0);
    EXPECT_TRUE(drawing.GetFontList()->empty());
    EXPECT_EQ(drawing.GetFontTable(), nullptr);
    EXPECT_EQ(drawing.GetDocument(), nullptr);
    EXPECT_EQ(drawing.GetProgressDlg(), nullptr);
    EXPECT_EQ(drawing.GetUndoHistory()->GetMaxDepth(), 30);
    EXPECT_EQ(drawing.GetUndoHistory()->GetCount(), 0);
    EXPECT_TRUE(drawing.GetSubject().IsEmpty());
    EXPECT_TRUE(drawing.GetDesc().IsEmpty());
}

// Puts the process's drawing defaults back after a test changed them.
class DrawingDefaults : public ::testing::Test {
protected:
    // The defaults are shared by the whole process. Restoring them in the destructor also covers a
    // test that ends early, which would otherwise leave 1000 by 1500 pages to later tests.
    ~DrawingDefaults() override { ResetDrawingDefaults(); }
};

// A drawing copies the settings while it is constructed and does not look at them again, so one
// drawing is built before the change and one after it.
TEST_F(DrawingDefaults, ANewDrawingTakesTheSettingsOfItsTime)
{
    struct Row {
        const char* id;
        int nOrientation;
        double dWantWidth;
        double dWantHeight;
    };
    // The settings hold the portrait size. Only orientation 2 exchanges the sides, turning 1000 by
    // 1500 into 1500 by 1000; the value 7 is stored as given but leaves the sides alone.
    const Row rows[] = {
        {"portrait-as-set", 1, 1000.0, 1500.0},
        {"landscape-swaps", 2, 1500.0, 1000.0},
        {"other-value-is-portrait", 7, 1000.0, 1500.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CDrawing before;
        // This must be a reference: a copy would leave the process's settings, which the next
        // constructor reads, unchanged.
        CDrawingDefaults& defaults = GetDrawingDefaults();
        defaults.dPageSizeX = 1000.0;
        defaults.dPageSizeY = 1500.0;
        defaults.nPageOrientation = row.nOrientation;
        defaults.nPageSizeIndex = 1;
        defaults.nCasePageSize = 3;
        defaults.dSnapSensitive = 7.5;
        defaults.nPrintSize = 1;
        defaults.nPrintSizeCount = 4;
        CDrawing after;
        EXPECT_EQ(after.GetPageWidth(), row.dWantWidth);
        EXPECT_EQ(after.GetPageHeight(), row.dWantHeight);
        EXPECT_EQ(after.GetPageOrientation(), row.nOrientation);
        // The size type comes from nPageSizeIndex, although the two names differ.
        EXPECT_EQ(after.GetPageSizeType(), 1);
        EXPECT_EQ(after.GetCasePageSize(), 3);
        EXPECT_EQ(after.GetSnapSensitive(), 7.5);
        EXPECT_EQ(after.GetPrintSize(), 1);
        EXPECT_EQ(after.GetPrintSizeCount(), 4);
        // A drawing made before the change keeps what it was given.
        EXPECT_EQ(before.GetPageWidth(), 2970.0);
        EXPECT_EQ(before.GetSnapSensitive(), 15.0);
        EXPECT_EQ(before.GetPrintSize(), 0);
        // The next row builds its first drawing at the top of the loop and expects the standard
        // 2970 width, so waiting for the fixture's destructor would be too late.
        ResetDrawingDefaults();
    }
}

// Type 1 looks up a preset by index and overwrites both scale texts; type 0 keeps the texts and
// parses them. In both cases the scale is left divided by right.
TEST(Drawing, ScalePresetsAndCustomScales)
{
    struct Row {
        const char* id;
        int nType;
        int nIndex;
        const char* pszLeft;  // custom texts (type 0)
        const char* pszRight;
        const char* pszWantLeft;
        const char* pszWantRight;
        double dWant;
    };
    // Preset 16 gives 1 / 50 = 0.02 and the custom pair 3 and 4 gives 0.75. A comma counts as a
    // decimal mark, so 1,5 reads as 1.5. Results are held between 1e-12 and 1e18: 0 / 5 ends at
    // the floor, 5 / 0 and 1e30 at the ceiling, and texts without numbers at the floor.
    const Row rows[] = {
        {"preset-0", 1, 0, "", "", "1000", "1", 1000.0},
        {"preset-9", 1, 9, "", "", "2.5", "1", 2.5},
        {"preset-11", 1, 11, "", "", "1", "1", 1.0},
        {"preset-16", 1, 16, "", "", "1", "50", 0.02},
        {"custom", 0, 0, "3", "4", "3", "4", 0.75},
        {"custom-comma", 0, 0, "1,5", "1", "1,5", "1", 1.5},
        {"custom-zero", 0, 0, "0", "5", "0", "5", 1e-12},
        {"custom-by-zero", 0, 0, "5", "0", "5", "0", 1e18},
        {"custom-no-numbers", 0, 0, "x", "y", "x", "y", 1e-12},
        {"custom-huge", 0, 0, "1e30", "1", "1e30", "1", 1e18},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CDrawing drawing;
        drawing.SetScaleType(row.nType);
        drawing.SetScaleIndex(row.nIndex);
        // Preset rows set no texts, so the texts compared below can only come from the preset
        // itself.
        if (row.nType != 1) {
            drawing.SetScaleLeft(row.pszLeft);
            drawing.SetScaleRight(row.pszRight);
        }
        // The result says whether the scale value changed. A new drawing starts at 1.0, so preset
        // 11 is the one row that expects FALSE.
        const BOOL bChanged = drawing.UpdateScaleAndPaper();
        EXPECT_EQ(drawing.GetScaleLeft(), CString(row.pszWantLeft));
        EXPECT_EQ(drawing.GetScaleRight(), CString(row.pszWantRight));
        EXPECT_DOUBLE_EQ(drawing.GetScaleCell()->GetValue(), row.dWant);
        EXPECT_DOUBLE_EQ(drawing.GetDrawingScale(), row.dWant);
        EXPECT_EQ(bChanged != FALSE, row.dWant != 1.0);
    }
}

// The cell stores what it is given, even 0, and the floor of 1e-12 is applied when GetDrawingScale
// reads it. Code that reads the cell directly must therefore expect a zero.
TEST(Drawing, ScaleCellCanBeSetDirectlyAndNeverReadsBelowTheFloor)
{
    CDrawing drawing;
    drawing.SetScaleValue(0.0);
    EXPECT_EQ(drawing.GetScaleCell()->GetValue(), 0.0);
    EXPECT_EQ(drawing.GetDrawingScale(), 1e-12);
    drawing.SetScaleValue(4.0);
    EXPECT_EQ(drawing.GetDrawingScale(), 4.0);
}

// The size type picks a paper table, the case a row in it, and orientation 2 swaps the sides. Type
// 2 holds the A sizes growing with the index (0 is A5, 1 is A4, 5 is A0); type 1 holds the inch
// formats.
TEST(Drawing, PaperSizes)
{
    struct Row {
        const char* id;
        int nType;
        int nCase;
        int nOrientation;
        double dWidth;
        double dHeight;
    };
    // Letter is 215.9 by 279.4 mm, so its landscape row expects 2794 by 2159. Type 0 has no table
    // and type 1 has no row 4, and in both cases the page keeps the size it had.
    const Row rows[] = {
        {"a4-portrait", 2, 1, 1, 2100.0, 2970.0},      {"a4-landscape", 2, 1, 2, 2970.0, 2100.0},
        {"a5-portrait", 2, 0, 1, 1480.0, 2100.0},      {"a0-landscape", 2, 5, 2, 11890.0, 8410.0},
        {"letter-landscape", 1, 0, 2, 2794.0, 2159.0}, {"tabloid-portrait", 1, 3, 1, 2794.0, 4318.0},
        {"custom-keeps", 0, 1, 1, 1234.0, 567.0},      {"row-outside-keeps", 1, 4, 1, 1234.0, 567.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CDrawing drawing;
        // This size matches none of the papers in the rows, so a page that was left alone can be
        // told from one that was looked up.
        drawing.SetPageWidth(1234.0);
        drawing.SetPageHeight(567.0);
        drawing.SetPageSizeType(row.nType);
        drawing.SetCasePageSize(row.nCase);
        drawing.SetPageOrientation(row.nOrientation);
        drawing.UpdateScaleAndPaper();
        EXPECT_DOUBLE_EQ(drawing.GetPageWidth(), row.dWidth);
        EXPECT_DOUBLE_EQ(drawing.GetPageHeight(), row.dHeight);
    }
}

// A shape that counts how often its text is laid out again.
class CLayoutCounter : public CGroup {
public:
    // The base version is not called: the override only counts, which lets the test see how many
    // layouts a scale change causes.
    void RelayoutText() override { ++m_nLayouts; }
    int m_nLayouts = 0;
};

// Two pages, each with its own context and one shape whose width depends on the scale, show that
// an update reaches every page and not just one of them.
TEST(Drawing, ScaleChangeRecalculatesEveryPageAndLaysOutItsTexts)
{
    // The formula engine keeps state beyond a single drawing, so it is reset before and after. The
    // inner braces make sure the drawing and its shapes are gone before the second reset.
    ResetFormulaEngine();
    {
        CDrawing drawing;
        CStandInContext contexts[2];
        CLayoutCounter* shapes[2] = {nullptr, nullptr};
        for (int i = 0; i < 2; i++) {
            auto pPage = std::make_unique<CPage>();
            pPage->SetRootGroup(std::make_unique<CGroup>());
            // AddPage takes ownership and leaves pPage empty, so the raw pointer for the later
            // calls has to be taken first. The shape below is handled in the same way.
            CPage* pRaw = pPage.get();
            drawing.AddPage(std::move(pPage));
            contexts[i].SetPage(pRaw);
            contexts[i].SetDocument(&drawing);
            pRaw->GetRootGroup()->SetViewContext(&contexts[i]);
            auto pShape = std::make_unique<CLayoutCounter>();
            shapes[i] = pShape.get();
            pShape->SetParent(pRaw->GetRootGroup());
            pShape->SetViewContext(&contexts[i]);
            pShape->AllocateID();
            pRaw->GetRootGroup()->AddChild(std::move(pShape));
            CDoubleCell& width = shapes[i]->GetTransformCells()->Width;
            // The formulas differ so that the pages cannot be confused: with a scale of 50 the
            // first width becomes 50 * 10 = 500 and the second 50 + 1 = 51.
            width.SetFormulaText(CString(i == 0 ? "scale*10" : "scale+1"));
            // A result of 1 means the formula compiled. Without that the scale change would have
            // nothing to recalculate, so the test stops here.
            ASSERT_EQ(width.CompileFormula(shapes[i]), 1);
        }
        // Setting the index does not touch the scale cell yet; the update on the next line turns
        // the preset into the value 50 and starts the recalculation.
        drawing.SetScaleIndex(4);  // 1:50
        ASSERT_TRUE(drawing.UpdateScaleAndPaper());
        EXPECT_DOUBLE_EQ(shapes[0]->GetTransformCells()->Width.GetValue(), 500.0);
        EXPECT_DOUBLE_EQ(shapes[1]->GetTransformCells()->Width.GetValue(), 51.0);
        // Each page's texts once, through its root group.
        EXPECT_EQ(shapes[0]->m_nLayouts, 1);
        EXPECT_EQ(shapes[1]->m_nLayouts, 1);
        // No change of value, no recalculation and no new layout.
        shapes[1]->GetTransformCells()->Width.SetValue(3.0);
        EXPECT_FALSE(drawing.UpdateScaleAndPaper());
        EXPECT_DOUBLE_EQ(shapes[1]->GetTransformCells()->Width.GetValue(), 3.0);
        EXPECT_EQ(shapes[1]->m_nLayouts, 1);
    }
    ResetFormulaEngine();
}

// The palette entries as the layout of the default palette describes them,
// computed independently of the drawing's tables.
COLORREF ExpectedPaletteEntry(int n)
{
    static const COLORREF base[16] = {
        RGB(0, 0, 0),       RGB(255, 0, 0),   RGB(255, 255, 0), RGB(0, 255, 0),
        RGB(0, 255, 255),   RGB(0, 127, 255), RGB(255, 0, 255), RGB(191, 191, 191),
        RGB(127, 127, 127), RGB(255, 191, 0), RGB(255, 127, 0), RGB(127, 127, 0),
        RGB(0, 127, 127),   RGB(0, 0, 191),   RGB(127, 0, 127), RGB(255, 255, 255),
    };
    // Within each run of 16 entries green falls from 255 to 0 and rises back to 255, while red
    // stays the same for the whole run.
    static const int greens[16] = {255, 208, 176, 143, 111, 64, 31, 0, 0, 31, 64, 111, 143, 176, 208, 255};
    static const int redsLow[7] = {255, 208, 160, 127, 80, 32, 0};
    static const int redsHigh[7] = {0, 32, 80, 127, 160, 208, 255};
    static const int greys[16] = {0, 15, 31, 47, 63, 79, 95, 111, 127, 143, 160, 175, 191, 207, 223, 239};
    if (n < 16)
        return base[n];
    // The last 16 entries, 240 to 255, are greys with three equal parts; 250 gives greys[10],
    // which is 160.
    if (n >= 240)
        return RGB(greys[n - 240], greys[n - 240], greys[n - 240]);
    // Entries 16 to 127 and 128 to 239 are two halves of seven runs each, so k stays within 0 to 6
    // and fits the red tables. For 135 the half is high, k is 0 and j is 7, which gives red 0,
    // green 0 and blue 0.
    const bool bHigh = n >= 128;
    const int k = (n - (bHigh ? 128 : 16)) / 16;
    const int j = (n - (bHigh ? 128 : 16)) % 16;
    const int red = bHigh ? redsHigh[k] : redsLow[k];
    // Blue changes once inside a run, at its middle: from 160 to 255 in the low half and from 0 to
    // 80 in the high half.
    const int blue = bHigh ? (j < 8 ? 0 : 80) : (j < 8 ? 160 : 255);
    return RGB(red, greens[j], blue);
}

TEST(Drawing, DefaultPaletteAndColourLookups)
{
    CDrawing drawing;
    for (int n = 0; n < 256; n++) {
        SCOPED_TRACE(n);
        EXPECT_EQ(drawing.GetPaletteColor(n), ExpectedPaletteEntry(n));
    }
    // A few entries spelled out, so that a slip shared with the oracle shows.
    EXPECT_EQ(drawing.GetPaletteColor(5), RGB(0, 127, 255));
    EXPECT_EQ(drawing.GetPaletteColor(16), RGB(255, 255, 160));
    EXPECT_EQ(drawing.GetPaletteColor(31), RGB(255, 255, 255));
    EXPECT_EQ(drawing.GetPaletteColor(127), RGB(0, 255, 255));
    EXPECT_EQ(drawing.GetPaletteColor(135), RGB(0, 0, 0));
    EXPECT_EQ(drawing.GetPaletteColor(239), RGB(255, 255, 80));
    EXPECT_EQ(drawing.GetPaletteColor(250), RGB(160, 160, 160));

    struct Row {
        const char* id;
        int nIndex;
        COLORREF want;
    };
    // An index just outside either end answers black instead of reading past the 256 entries.
    const Row outside[] = {{"below", -1, RGB(0, 0, 0)}, {"past", 256, RGB(0, 0, 0)}};
    for (const Row& row : outside) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(drawing.GetPaletteColor(row.nIndex), row.want);
    }

    struct Find {
        const char* id;
        COLORREF color;
        int nWant;
    };
    // The search returns the nearest entry, and the lowest index among equals: black is also at
    // 135 and 240, white also at 31. For blue 180 entry 13 (191) is 11 away and beats entry 119
    // (160), which is 20 away.
    const Find finds[] = {
        {"black-first-of-several", RGB(0, 0, 0), 0}, {"white-first-of-several", RGB(255, 255, 255), 15},
        {"exact-grey", RGB(143, 143, 143), 249},     {"near-red", RGB(250, 3, 2), 1},
        {"near-dark-blue", RGB(0, 0, 180), 13},
    };
    for (const Find& f : finds) {
        SCOPED_TRACE(f.id);
        EXPECT_EQ(drawing.FindColor(f.color), f.nWant);
    }

    // A reader's palette replaces the default; the reset writes it back.
    drawing.GetPalette()[3] = RGB(1, 2, 3);
    EXPECT_EQ(drawing.FindColor(RGB(1, 2, 3)), 3);
    drawing.ResetColorPalette();
    EXPECT_EQ(drawing.GetPaletteColor(3), RGB(0, 255, 0));
}

// Layers copy the system's inactive border colour when the drawing is constructed. Each drawing
// here is built after a different setting and must keep the colour it found.
TEST(Drawing, NineLayersTakeTheSystemColourOfTheirTime)
{
    const int nIndex = COLOR_INACTIVEBORDER;
    const COLORREF first = RGB(10, 20, 30);
    ASSERT_TRUE(SetSysColors(1, &nIndex, &first));
    CDrawing drawing;
    const COLORREF second = RGB(40, 50, 60);
    SetSysColors(1, &nIndex, &second);
    CDrawing later;
    // The colours are put back before the checks, so a failing ASSERT cannot leave them changed
    // for other tests. It also shows that the layers do not read the system colour afresh.
    platform::ResetSystemColors();

    for (int n = 0; n < CDrawing::kLayerCount; n++) {
        SCOPED_TRACE(n);
        const CLayer* pLayer = drawing.GetLayer(n);
        ASSERT_NE(pLayer, nullptr);
        // Indexes start at 0 but names at 1, so layer 0 is called Layer 1.
        EXPECT_EQ(std::string(pLayer->LayerName), "Layer " + std::to_string(n + 1));
        EXPECT_TRUE(drawing.IsLayerVisible(n));
        EXPECT_FALSE(drawing.IsLayerLocked(n));
        EXPECT_FALSE(drawing.IsLayerColored(n));
        EXPECT_EQ(drawing.GetLayerColor(n), first);
        EXPECT_EQ(later.GetLayerColor(n), second);
    }

    // Indexes outside the nine, a shape's -1 among them, answer as a
    // visible, unlocked, uncoloured layer; the layers themselves are set.
    for (int n = 0; n < CDrawing::kLayerCount; n++) {
        // All three flags are turned to the opposite of their defaults, so an outside index that
        // wrongly landed on a real layer would give itself away below.
        drawing.GetLayer(n)->Visible = 0;
        drawing.GetLayer(n)->Locked = 1;
        drawing.GetLayer(n)->Colored = 1;
    }
    // The list has the values next to both ends, a large one and the smallest int. That last one
    // is written as a subtraction because 2147483648 does not fit an int as a literal.
    for (int n : {-1, 9, 1000, -2147483647 - 1}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(drawing.GetLayer(n), nullptr);
        EXPECT_TRUE(drawing.IsLayerVisible(n));
        EXPECT_FALSE(drawing.IsLayerLocked(n));
        EXPECT_FALSE(drawing.IsLayerColored(n));
        EXPECT_EQ(drawing.GetLayerColor(n), 0u);
    }
    // These confirm that the flags set above did take effect, without which the checks on outside
    // indexes would prove nothing.
    EXPECT_FALSE(drawing.IsLayerVisible(8));
    EXPECT_TRUE(drawing.IsLayerLocked(0));
    EXPECT_TRUE(drawing.IsLayerColored(4));
}

// A font index is tried first as a place in the drawing's list, then as an ID in the font table if
// one is set, and ends at Arial. For output, a listed face that is not installed is skipped and
// the search goes on with the table.
TEST(Drawing, FontFacesByIndexIdAndName)
{
    CDrawing drawing;
    std::vector<CFontFace>& fonts = *drawing.GetFontList();
    fonts.resize(4);
    fonts[0].Set("Tahoma", 0, 0);
    fonts[1].Set("Courier", 0, 1);  // not installed: passed over for output
    fonts[2].Set("Tahoma", 204, 0);
    fonts[3].Set("tahoma", 0, 0);
    CFontTable table;
    table.InsertEntry(7, [] {
        CFontFace face;
        face.Set("Symbol", 2, 0);
        return face;
    }());
    // ID 1 equals the list index of Courier, so index 1 gives Courier as the face but Wingdings
    // for output once the table is set.
    table.InsertEntry(1, [] {
        CFontFace face;
        face.Set("Wingdings", 2, 0);
        return face;
    }());

    struct Row {
        const char* id;
        bool bTable;
        int nIndex;
        const char* pszFace;
        const char* pszOutputFace;
    };
    // IDs are 16 bits wide. Cut down to that width, 65536 + 7 would become 7 and find Symbol, so
    // the lookup must reject it and answer Arial.
    const Row rows[] = {
        {"list", false, 0, "Tahoma", "Tahoma"},
        {"not-installed-no-table", false, 1, "Courier", "Arial"},
        {"not-installed-by-id", true, 1, "Courier", "Wingdings"},
        {"past-list-no-table", false, 7, "Arial", "Arial"},
        {"past-list-by-id", true, 7, "Symbol", "Symbol"},
        {"past-list-id-missing", true, 8, "Arial", "Arial"},
        {"negative", true, -1, "Arial", "Arial"},
        {"beyond-16-bit-ids", true, 65536 + 7, "Arial", "Arial"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        drawing.SetFontTable(row.bTable ? &table : nullptr);
        EXPECT_EQ(std::string(drawing.GetFontFace(row.nIndex).GetName()), row.pszFace);
        EXPECT_EQ(std::string(drawing.GetOutputFontFace(row.nIndex).GetName()), row.pszOutputFace);
    }
    // The table is declared after the drawing and is destroyed before it, so it is detached here
    // to avoid leaving the drawing with a dangling pointer.
    drawing.SetFontTable(nullptr);

    struct Find {
        const char* id;
        const char* pszName;
        int nCharSet;
        int nWant;
    };
    // Name and character set must both match and letter case counts, so tahoma passes over entry 0
    // and finds 3. A failed search gives -1, even where the name exists with another character
    // set.
    const Find finds[] = {
        {"first-match", "Tahoma", 0, 0},    {"charset-decides", "Tahoma", 204, 2},
        {"case-counts", "tahoma", 0, 3},    {"charset-missing", "Courier", 204, -1},
        {"name-missing", "Verdana", 0, -1},
    };
    for (const Find& f : finds) {
        SCOPED_TRACE(f.id);
        EXPECT_EQ(drawing.FindFont(f.pszName, static_cast<BYTE>(f.nCharSet)), f.nWant);
    }
}

TEST(Drawing, IndentUnits)
{
    // Measures 1 to 3 share indent unit 1, and 4 and 5 share unit 4. The others map to themselves,
    // including -1, which is not mapped to a valid unit.
    const struct {
        int nMeasure;
        int nWant;
    } rows[] = {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 4}, {5, 4}, {6, 6}, {7, 7}, {-1, -1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.nMeasure);
        CDrawing drawing;
        drawing.SetMeasureIndex(row.nMeasure);
        EXPECT_EQ(drawing.GetIndentUnitsIndex(), row.nWant);
    }
}

// A page without a name of its own is called by its stored number plus one, so number 2 gives
// Page-3. A page with a name ignores its number.
TEST(Drawing, PageNames)
{
    CDrawing drawing;
    const struct {
        const char* pszName;
        int nNumber;
    } pages[] = {{"", 0}, {"", 2}, {"Overview", 5}, {"", -1}, {"", 2147483647}};
    for (const auto& page : pages) {
        auto pPage = std::make_unique<CPage>();
        pPage->SetName(page.pszName);
        pPage->SetPageNumber(page.nNumber);
        drawing.AddPage(std::move(pPage));
    }
    struct Row {
        const char* id;
        int nIndex;
        const char* pszWant;
    };
    // The largest int plus one gives 2147483648, which needs a type wider than int for the
    // addition. An index outside the list gives an empty text.
    const Row rows[] = {
        {"number-0", 0, "Page-1"},
        {"number-2", 1, "Page-3"},
        {"own-name", 2, "Overview"},
        {"damaged-negative", 3, "Page-0"},
        {"largest-number", 4, "Page-2147483648"},
        {"before", -1, ""},
        {"past", 5, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(std::string(drawing.GetPageName(row.nIndex)), row.pszWant);
    }
}

// A shape that, when it is destroyed, reads the drawing through its view
// context: the drawing's other members must still be alive then.
class CProbeGroup : public CGroup {
public:
    ~CProbeGroup() override
    {
        // The probe can be destroyed without a context or without a drawing behind it; then it
        // records nothing and the statics keep their earlier values.
        const CDrawingBase* pDrawing = GetViewContext() != nullptr ? GetViewContext()->GetDrawing() : nullptr;
        if (pDrawing == nullptr)
            return;
        s_strFace = std::string(pDrawing->GetFontFace(0).GetName());
        s_color = pDrawing->GetPaletteColor(2);
        s_bRecording = pDrawing->IsUndoTransactionOpen() != FALSE;
    }
    // The results are static because the test reads them after the probe itself is gone.
    static std::string s_strFace;
    static COLORREF s_color;
    static bool s_bRecording;
};
std::string CProbeGroup::s_strFace;
COLORREF CProbeGroup::s_color = 0;
bool CProbeGroup::s_bRecording = false;

// The pages must be destroyed while the font list, palette and undo history still exist, since
// shapes can reach all three from their destructors. Moving a member of the drawing can break this
// order.
TEST(Drawing, PagesGoBeforeTheRestOfTheDrawing)
{
    // The context stands outside the block so that it outlives the drawing; the probe goes through
    // it during the drawing's destruction.
    CStandInContext context;
    {
        CDrawing drawing;
        // Garamond differs from the Arial fallback, so seeing it in the probe shows that the list
        // still had its entry.
        drawing.GetFontList()->resize(1);
        (*drawing.GetFontList())[0].Set("Garamond", 0, 0);
        // The transaction stays open until the drawing is destroyed, which gives the probe a TRUE
        // to read from the undo history.
        drawing.GetUndoHistory()->BeginTransaction();
        auto pPage = std::make_unique<CPage>();
        pPage->SetRootGroup(std::make_unique<CGroup>());
        context.SetDocument(&drawing);
        context.SetPage(pPage.get());
        auto pProbe = std::make_unique<CProbeGroup>();
        pProbe->SetViewContext(&context);
        pPage->GetRootGroup()->AddChild(std::move(pProbe));
        drawing.AddPage(std::move(pPage));
    }
    EXPECT_EQ(CProbeGroup::s_strFace, "Garamond");
    // Entry 2 of the default palette is yellow, which cannot be mistaken for the static's starting
    // value of 0.
    EXPECT_EQ(CProbeGroup::s_color, RGB(255, 255, 0));
    EXPECT_TRUE(CProbeGroup::s_bRecording);
}

TEST(Drawing, PageListAndCurrentPage)
{
    CDrawing drawing;
    CPage* pages[3];
    for (int i = 0; i < 3; i++) {
        auto pPage = std::make_unique<CPage>();
        // The drawing hands out the IDs 0, 1 and 2 in turn, so in this test the ID of a page
        // equals its index.
        pPage->SetID(drawing.NewPageID());
        pPage->SetRootGroup(std::make_unique<CGroup>());
        pages[i] = pPage.get();
        // AddPage appends the page and returns its index.
        EXPECT_EQ(drawing.AddPage(std::move(pPage)), i);
    }
    EXPECT_EQ(drawing.GetPageCount(), 3);
    EXPECT_EQ(drawing.GetPage(1), pages[1]);
    EXPECT_EQ(drawing.GetPage(3), nullptr);
    EXPECT_EQ(drawing.GetPage(-1), nullptr);
    EXPECT_EQ(drawing.FindPage(pages[2]), 2);
    // A page that was not added to the drawing is looked up by address and must give -1.
    CPage stray;
    EXPECT_EQ(drawing.FindPage(&stray), -1);
    EXPECT_EQ(drawing.GetPageID(2), 2);
    // Missing entries answer by kind: -1 where an ID or index is asked for, null where a page is.
    EXPECT_EQ(drawing.GetPageID(3), -1);
    EXPECT_EQ(drawing.FindPageByID(1), 1);
    EXPECT_EQ(drawing.GetPageByID(7), nullptr);
    drawing.SetCurrentPage(pages[1]);
    EXPECT_EQ(drawing.GetCurrentPage(), pages[1]);
    EXPECT_EQ(pages[1]->GetRootGroup()->GetType(), 1);
}

}  // namespace
