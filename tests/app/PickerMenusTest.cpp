// Tests of the toolbars' picker menus loaded from the program's resources:
// the popups and their items, the off and full-dialog items showing their
// words (and keeping "N" and "M"), the width samples, the dash patterns and
// the hatches on pixels, selected and not, against pictures the test draws.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/FillPatternMenu.h"
#include "app/LineStyleMenu.h"
#include "app/LineWidthMenu.h"
#include "engine/render/ArrowStyleMenu.h"
#include "platform/host/TestDriver.h"
#include "platform/mfc/GdiObject.h"
#include "platform/mfc/Wnd.h"
#include "resources/KestravIds.h"
#include "tests/engine/render/MenuItemDrawing.h"
#include "tests/support/PixelCanvas.h"
#include "tests/support/PixelSet.h"

namespace {

using menutest::DrawExpectedTextItem;
using menutest::DrawMenuItem;
using pixeltest::Block;
using pixeltest::Frame;
using pixeltest::PixelCanvas;
using pixeltest::PixelSet;

// Draws picker-menu items into off-screen canvases and compares them pixel by pixel with pictures
// built from GDI calls or pixel sets worked out in the tests. The menus come from the resource
// popups; the item records behind them supply ids and stored texts, while an item's look is judged
// only from its canvas. The drawing tests that loop over selection run each item in both states,
// since selection changes the ink, the frame or both. Rectangles often start away from the canvas
// corner, so drawing that ignores the item's position shows up as a difference.
constexpr COLORREF kBlack = RGB(0, 0, 0);

COLORREF Highlight()
{
    return ::GetSysColor(COLOR_HIGHLIGHT);
}
COLORREF MenuColor()
{
    return ::GetSysColor(COLOR_MENU);
}

// The resource id picks the class, and an id outside the three cases gets the pattern menu. The
// load is checked with EXPECT because ASSERT cannot be used in a function that returns a value;
// after a failed load the caller still receives the menu object.
std::unique_ptr<COwnerDrawMenu> MakeMenu(UINT nIDResource)
{
    std::unique_ptr<COwnerDrawMenu> menu;
    switch (nIDResource) {
    case IDR_LINEWIDTH_MENU:
        menu = std::make_unique<CLineWidthMenu>();
        break;
    case IDR_LINESTYLE_MENU:
        menu = std::make_unique<CLineStyleMenu>();
        break;
    case IDR_ARROWSTYLE_MENU:
        menu = std::make_unique<CArrowStyleMenu>();
        break;
    default:
        menu = std::make_unique<CFillPatternMenu>();
        break;
    }
    EXPECT_TRUE(menu->LoadMenu(nIDResource));
    return menu;
}

// The ids and texts of a popup, "-" for a separator.
std::vector<std::pair<UINT, std::string>> ItemsOf(const COwnerDrawMenu& menu)
{
    std::vector<std::pair<UINT, std::string>> items;
    HMENU hPopup = menu.GetPopupMenu();
    for (int i = 0; i < ::GetMenuItemCount(hPopup); ++i) {
        // A separator reports id 0, which is how it is told apart from a command below.
        const UINT nID = ::GetMenuItemID(hPopup, i);
        // Data is fetched by position because the separators share one id and could not be told
        // apart by command.
        const ULONG_PTR data = ::GetMenuItemData(hPopup, UINT(i), MF_BYPOSITION);
        if (nID == 0) {
            items.emplace_back(0, "-");
        } else {
            const auto* record = reinterpret_cast<const COwnerDrawItemData*>(data);
            // The text comes from the record the item data points to. An item with no record
            // becomes "?", which equals no expected text, so the comparison fails with a readable
            // entry instead of reading through a null pointer.
            items.emplace_back(nID, record != nullptr ? std::string(record->m_pItem->m_strText) : "?");
        }
    }
    return items;
}

TEST(PickerMenus, LoadTheirPopupsWithEveryItemOwnerDrawn)
{
    using Items = std::vector<std::pair<UINT, std::string>>;
    struct Row {
        const char* id;
        UINT nIDResource;
        Items items;
    };
    const Row rows[] = {
        {"width",
         IDR_LINEWIDTH_MENU,
         {{ID_LINE_WIDTH_NONE, "N"},
          {0, "-"},
          {ID_LINE_WIDTH_1, "1"},
          {ID_LINE_WIDTH_4, "4"},
          {ID_LINE_WIDTH_8, "8"},
          {ID_LINE_WIDTH_12, "12"},
          {ID_LINE_WIDTH_16, "16"},
          {ID_LINE_WIDTH_20, "20"},
          {ID_LINE_WIDTH_24, "24"},
          {ID_LINE_WIDTH_28, "28"},
          {0, "-"},
          {ID_LINE_WIDTH_MORE, "M"}}},
        {"style",
         IDR_LINESTYLE_MENU,
         {{ID_LINE_STYLE_NONE, "N"},
          {0, "-"},
          {ID_LINE_STYLE_1, "1"},
          {ID_LINE_STYLE_2, "2"},
          {ID_LINE_STYLE_3, "3"},
          {ID_LINE_STYLE_4, "4"},
          {ID_LINE_STYLE_5, "5"},
          {0, "-"},
          {ID_LINE_STYLE_MORE, "M"}}},
        {"arrow",
         IDR_ARROWSTYLE_MENU,
         {{ID_ARROW_NONE, "N"},
          {0, "-"},
          {ID_ARROW_1, "1"},
          {ID_ARROW_2, "2"},
          {ID_ARROW_3, "3"},
          {ID_ARROW_4, "4"},
          {ID_ARROW_5, "5"},
          {ID_ARROW_6, "6"},
          {ID_ARROW_7, "7"},
          {ID_ARROW_8, "8"},
          {ID_ARROW_9, "9"},
          {ID_ARROW_10, "10"},
          {ID_ARROW_11, "11"},
          {ID_ARROW_12, "12"},
          {0, "-"},
          {ID_ARROW_MORE, "M"}}},
        {"pattern",
         IDR_PATTERNSTYLE_MENU,
         {{ID_PATTERN_NONE, "N"},
          {0, "-"},
          {ID_PATTERN_1, "1"},
          {ID_PATTERN_2, "2"},
          {ID_PATTERN_3, "3"},
          {ID_PATTERN_4, "4"},
          {ID_PATTERN_5, "5"},
          {ID_PATTERN_6, "6"},
          {ID_PATTERN_7, "7"},
          {0, "-"},
          {ID_PATTERN_MORE, "M"}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        auto menu = MakeMenu(row.nIDResource);
        EXPECT_EQ(ItemsOf(*menu), row.items);
        // Each table has two separators, and they are not converted: the width popup lists 12
        // entries, so 10 are counted. A row added to a table keeps this true only while the number
        // of separators stays at two.
        EXPECT_EQ(menu->GetConvertedCount(), int(row.items.size()) - 2);
        // A second load fails and leaves the first menu converted.
        EXPECT_FALSE(menu->LoadMenu(row.nIDResource));
        EXPECT_EQ(ItemsOf(*menu), row.items);
    }
}

TEST(PickerMenus, OffAndMoreItemsShowTheirWordsAndKeepTheirTexts)
{
    // The words are what the item must show on screen; the text is the letter its record must
    // still hold afterwards.
    struct Row {
        const char* id;
        UINT nIDResource;
        UINT nID;
        const char* words;
        const char* text;
    };
    const Row rows[] = {
        {"widthOff", IDR_LINEWIDTH_MENU, ID_LINE_WIDTH_NONE, "No Line", "N"},
        {"widthMore", IDR_LINEWIDTH_MENU, ID_LINE_WIDTH_MORE, "More Line Width...", "M"},
        {"styleOff", IDR_LINESTYLE_MENU, ID_LINE_STYLE_NONE, "No Line", "N"},
        {"styleMore", IDR_LINESTYLE_MENU, ID_LINE_STYLE_MORE, "More Line Style...", "M"},
        {"arrowOff", IDR_ARROWSTYLE_MENU, ID_ARROW_NONE, "No Arrows", "N"},
        {"arrowMore", IDR_ARROWSTYLE_MENU, ID_ARROW_MORE, "More Arrows...", "M"},
        {"patternOff", IDR_PATTERNSTYLE_MENU, ID_PATTERN_NONE, "No Pattern", "N"},
        {"patternMore", IDR_PATTERNSTYLE_MENU, ID_PATTERN_MORE, "More Pattern...", "M"},
    };
    for (const Row& row : rows) {
        auto menu = MakeMenu(row.nIDResource);
        const RECT rc = {3, 2, 103, 2 + menu->GetItemHeight()};
        for (bool bSelected : {false, true}) {
            SCOPED_TRACE(std::string(row.id) + (bSelected ? " selected" : ""));
            PixelCanvas drawn(120, 30);
            PixelCanvas expected(120, 30);
            // A third canvas shows the stored letter drawn in the same way. Differing from it
            // proves that the words and the letter give distinct pictures, so the match with the
            // expected canvas means something.
            PixelCanvas letter(120, 30);
            DrawMenuItem(*menu, row.nID, drawn, rc, bSelected);
            DrawExpectedTextItem(expected, rc, row.words, bSelected);
            DrawExpectedTextItem(letter, rc, row.text, bSelected);
            EXPECT_EQ(drawn.Pixels(), expected.Pixels()) << drawn.Picture();
            EXPECT_NE(drawn.Pixels(), letter.Pixels());
            // Read after drawing, so a menu that put the words into the record in order to draw
            // them would fail here.
            const ULONG_PTR data = ::GetMenuItemData(menu->GetPopupMenu(), row.nID, MF_BYCOMMAND);
            EXPECT_EQ(std::string(reinterpret_cast<const COwnerDrawItemData*>(data)->m_pItem->m_strText),
                      row.text);
        }
    }
}

TEST(PickerMenus, AnOwnerWindowDrawsTheItemsThroughTheClassLibrary)
{
    platform::CTestDriver driver;
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "Owner", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr));
    CFillPatternMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_PATTERNSTYLE_MENU));
    const RECT rc = {0, 0, 100, menu.GetItemHeight()};
    PixelCanvas sent(100, rc.bottom);
    PixelCanvas direct(100, rc.bottom);
    // WM_DRAWITEM names the item's menu (the popup) in hwndItem.
    DRAWITEMSTRUCT dis = menutest::DrawRecord(menu, ID_PATTERN_6, sent.m_hdc, rc, true);
    // The owner is a plain CWnd with no handler of its own, so the class library's default
    // handling has to find the menu from the record and have it draw the item.
    owner.SendMessage(WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis));
    DrawMenuItem(menu, ID_PATTERN_6, direct, rc, true);
    // Without this check two blank canvases would compare equal and the test would pass with
    // nothing drawn. Black is searched for because the hatch stays black on a selected item.
    EXPECT_FALSE(sent.PixelsOf(kBlack).empty()) << sent.Picture();
    EXPECT_EQ(sent.Pixels(), direct.Pixels()) << sent.Picture();
    owner.DestroyWindow();
}

// The line-width items: the label left, then the sample from the label
// column's end to 4 pixels before the item's end, and a frame around the
// item.
class LineWidthMenuTest : public testing::Test {
protected:
    // A fatal failure here keeps the test body from running with an unloaded menu.
    void SetUp() override { ASSERT_TRUE(m_menu.LoadMenu(IDR_LINEWIDTH_MENU)); }

    // The picture of a width item as the test expects it.
    void DrawExpected(PixelCanvas& canvas, const RECT& rc, int number, int sampleHeight, bool bSelected)
    {
        const COLORREF ink = bSelected ? Highlight() : kBlack;
        CDC& dc = canvas.m_dc;
        // The column is as wide as "20: " whatever the item's own number, so the samples of all
        // widths start at the same x.
        SIZE column{};
        ::GetTextExtentPoint32(canvas.m_hdc, "20: ", 4, &column);
        RECT rcLabel = rc;
        rcLabel.right = rc.left + column.cx;
        const std::string label = std::to_string(number) + ":";
        // Transparent mode leaves the background between the letters alone. The old mode and
        // colour are put back after the text, so the label's settings do not stay on the canvas's
        // DC.
        const int oldMode = dc.SetBkMode(TRANSPARENT);
        const COLORREF oldColor = dc.SetTextColor(ink);
        ::DrawText(canvas.m_hdc, label.c_str(), int(label.size()), &rcLabel,
                   DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        dc.SetTextColor(oldColor);
        dc.SetBkMode(oldMode);
        const int height = rc.bottom - rc.top;
        // The bar is centred with integer division, so an odd remainder puts the spare row below
        // it. In an item 20 high, a sample of 3 starts 8 rows down and one of 10 starts 5 rows
        // down. Height 0 still has to show something, so it becomes a single row at half the
        // height, row 10 here.
        if (sampleHeight > 0)
            dc.FillSolidRect(rcLabel.right, rc.top + (height - sampleHeight) / 2,
                             rc.right - 4 - rcLabel.right, sampleHeight, ink);
        else
            dc.FillSolidRect(rcLabel.right, rc.top + height / 2, rc.right - 4 - rcLabel.right, 1, ink);
        CBrush frame;
        frame.CreateSolidBrush(bSelected ? Highlight() : MenuColor());
        dc.FrameRect(&rc, &frame);
    }

    CLineWidthMenu m_menu;
};

TEST_F(LineWidthMenuTest, DrawsEachWidthAsABarOfItsHeight)
{
    struct Row {
        const char* id;
        UINT nID;
        int number;
        int height;  // 0: a one-pixel line
    };
    // The pairs all fit number * 3 / 8 rounded down: 20 gives 7, 28 gives 10, and 1 gives 0, the
    // case drawn as a thin line.
    const Row rows[] = {
        {"w1", ID_LINE_WIDTH_1, 1, 0},    {"w4", ID_LINE_WIDTH_4, 4, 1},     {"w8", ID_LINE_WIDTH_8, 8, 3},
        {"w12", ID_LINE_WIDTH_12, 12, 4}, {"w16", ID_LINE_WIDTH_16, 16, 6},  {"w20", ID_LINE_WIDTH_20, 20, 7},
        {"w24", ID_LINE_WIDTH_24, 24, 9}, {"w28", ID_LINE_WIDTH_28, 28, 10},
    };
    const RECT rc = {4, 4, 104, 4 + m_menu.GetItemHeight()};
    for (const Row& row : rows) {
        EXPECT_EQ(CLineWidthMenu::SampleHeight(row.number), row.height) << row.id;
        for (bool bSelected : {false, true}) {
            SCOPED_TRACE(std::string(row.id) + (bSelected ? " selected" : ""));
            PixelCanvas drawn(112, 32);
            PixelCanvas expected(112, 32);
            // Both canvases start in the same colour, so pixels that neither drawing touches
            // agree.
            drawn.Clear(MenuColor());
            expected.Clear(MenuColor());
            DrawMenuItem(m_menu, row.nID, drawn, rc, bSelected);
            DrawExpected(expected, rc, row.number, row.height, bSelected);
            EXPECT_EQ(drawn.Pixels(), expected.Pixels()) << drawn.Picture();
        }
    }
}

TEST_F(LineWidthMenuTest, WidthOneIsAOnePixelLineAndTwentyEightATenPixelBar)
{
    const RECT rc = {0, 0, 100, m_menu.GetItemHeight()};
    // A column right of every label: only the sample lies there.
    const int x = 80;
    struct Row {
        const char* id;
        UINT nID;
        int rows;
    };
    // The inked rows are counted straight from the canvas, without the expected picture, so a
    // mistake shared by the menu and DrawExpected would still be noticed.
    for (const Row& row : {Row{"one", ID_LINE_WIDTH_1, 1}, Row{"twentyEight", ID_LINE_WIDTH_28, 10}}) {
        SCOPED_TRACE(row.id);
        PixelCanvas drawn(100, rc.bottom);
        drawn.Clear(MenuColor());
        DrawMenuItem(m_menu, row.nID, drawn, rc, false);
        // The unselected frame has the menu colour, so its top and bottom rows in this column do
        // not count as ink.
        int inked = 0;
        for (int y = 0; y < rc.bottom; ++y)
            inked += drawn.Pixel(x, y) == kBlack ? 1 : 0;
        EXPECT_EQ(inked, row.rows) << drawn.Picture();
        // The sample stops 4 pixels before the item's end.
        EXPECT_EQ(drawn.Pixel(rc.right - 5, rc.bottom / 2), kBlack);
        // The right edge of the fill is exclusive: with an item 100 wide it is 96, so 95 is the
        // last inked column and 96 already shows the background.
        EXPECT_EQ(drawn.Pixel(rc.right - 4, rc.bottom / 2), MenuColor());
    }
}

TEST(LineStyleMenu, FillsTheBarWithEachStylesDashes)
{
    CLineStyleMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_LINESTYLE_MENU));
    // Offsets are counted from the start of the period, in pixels.
    struct Segment {
        int start;
        int length;
    };
    struct Row {
        const char* id;
        UINT nID;
        int period;  // 0: solid
        std::vector<Segment> segments;
    };
    // Dashes are 19 pixels, dots 8, and each is followed by a gap of 7, so a period is the sum of
    // its parts: dash-dot is 19 + 7 + 8 + 7 = 41, and one more dot with its gap makes 56.
    const Row rows[] = {
        {"solid", ID_LINE_STYLE_1, 0, {}},
        {"dashes", ID_LINE_STYLE_2, 26, {{0, 19}}},
        {"dots", ID_LINE_STYLE_3, 15, {{0, 8}}},
        {"dashDot", ID_LINE_STYLE_4, 41, {{0, 19}, {26, 8}}},
        {"dashDotDot", ID_LINE_STYLE_5, 56, {{0, 19}, {26, 8}, {41, 8}}},
    };
    const int height = menu.GetItemHeight();
    const RECT rc = {2, 1, 102, 1 + height};
    // The bar is inset 4 pixels at both ends, from x 6 up to but not including 98, and is 4 pixels
    // high in the middle of the item.
    const int left = rc.left + 4;
    const int right = rc.right - 4;
    const int top = rc.top + (height - 4) / 2;
    for (const Row& row : rows) {
        // The bar's pixels, each segment cut at the bar's right end.
        PixelSet bar;
        if (row.period == 0)
            bar = Block(left, top, right, top + 4);
        // A solid row has period 0, which would never advance x, so the loop condition shuts it
        // out. For the dashes x runs 6, 32, 58, 84, and the last dash is cut from 103 to 98. A
        // segment that would begin past the end is skipped: in the dash-dot-dot row's second
        // period, at 62, the last dot would start at 103.
        for (int x = left; row.period > 0 && x < right; x += row.period)
            for (const Segment& s : row.segments)
                if (x + s.start < right)
                    for (const auto& p :
                         Block(x + s.start, top, std::min(x + s.start + s.length, right), top + 4))
                        bar.insert(p);
        for (bool bSelected : {false, true}) {
            SCOPED_TRACE(std::string(row.id) + (bSelected ? " selected" : ""));
            const COLORREF ink = bSelected ? Highlight() : kBlack;
            PixelCanvas drawn(104, height + 2);
            // White rather than the menu colour, because the unselected frame is looked up by the
            // menu colour and the background would otherwise be counted with it.
            drawn.Clear(pixeltest::kWhite);
            DrawMenuItem(menu, row.nID, drawn, rc, bSelected);
            // The frame sits one pixel inside the item's rectangle, unlike the width items, whose
            // frame runs along the edge.
            const PixelSet frame = Frame(rc.left + 1, rc.top + 1, rc.right - 1, rc.bottom - 1);
            if (bSelected) {
                // The ink and the frame share the highlight colour.
                PixelSet both = frame;
                both.insert(bar.begin(), bar.end());
                EXPECT_EQ(drawn.PixelsOf(ink), both) << drawn.Picture();
            } else {
                EXPECT_EQ(drawn.PixelsOf(MenuColor()), frame);
                // Comparing whole sets catches stray ink as well as missing ink: a dash one pixel
                // too long fails just as a missing one does.
                EXPECT_EQ(drawn.PixelsOf(ink), bar) << drawn.Picture();
            }
        }
    }
}

// Each item is checked twice: first against a picture made with the same kind of brush, then by
// the colours of its frame and inside, which do not depend on that picture.
TEST(FillPatternMenu, FillsEachItemWithItsHatchInsideATwoPixelFrame)
{
    CFillPatternMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_PATTERNSTYLE_MENU));
    struct Row {
        const char* id;
        UINT nID;
        int hatch;  // -1: solid white
    };
    const Row rows[] = {
        {"white", ID_PATTERN_1, -1},
        {"horizontal", ID_PATTERN_2, HS_HORIZONTAL},
        {"vertical", ID_PATTERN_3, HS_VERTICAL},
        {"forward", ID_PATTERN_4, HS_FDIAGONAL},
        {"backward", ID_PATTERN_5, HS_BDIAGONAL},
        {"cross", ID_PATTERN_6, HS_CROSS},
        {"diagonalCross", ID_PATTERN_7, HS_DIAGCROSS},
    };
    const int height = menu.GetItemHeight();
    const RECT rc = {3, 5, 103, 5 + height};
    for (const Row& row : rows) {
        for (bool bSelected : {false, true}) {
            SCOPED_TRACE(std::string(row.id) + (bSelected ? " selected" : ""));
            PixelCanvas drawn(110, height + 10);
            PixelCanvas expected(110, height + 10);
            // A background unlike white, to show the hatch lies on white.
            drawn.Clear(MenuColor());
            expected.Clear(MenuColor());
            ::SetBkColor(drawn.m_hdc, RGB(200, 0, 0));
            DrawMenuItem(menu, row.nID, drawn, rc, bSelected);

            CBrush fill;
            if (row.hatch < 0)
                fill.CreateSolidBrush(pixeltest::kWhite);
            else
                fill.CreateHatchBrush(row.hatch, kBlack);
            // Two pixels in from each side, so what stays visible of the solid rectangle painted
            // first is the frame. Painting in the other order would cover the hatch.
            const RECT rcFill = {rc.left + 2, rc.top + 2, rc.right - 2, rc.bottom - 2};
            expected.m_dc.FillSolidRect(&rc, bSelected ? Highlight() : MenuColor());
            // The hatch's gaps take the background colour.
            ::SetBkColor(expected.m_hdc, pixeltest::kWhite);
            // GDI lines a hatch up with the DC's brush origin, not with the rectangle being
            // filled. The expected fill therefore has to use the same coordinates as the drawn
            // item, or the lines would be shifted against each other.
            expected.m_dc.FillRect(&rcFill, &fill);
            EXPECT_EQ(drawn.Pixels(), expected.Pixels()) << drawn.Picture();

            // The frame is two pixels of the frame colour; inside there is
            // only black and white.
            const COLORREF frame = bSelected ? Highlight() : MenuColor();
            for (const auto& [x, y] : Frame(rc.left, rc.top, rc.right, rc.bottom, 2))
                ASSERT_EQ(drawn.Pixel(x, y), frame) << x << "," << y;
            // The inner area is walked pixel by pixel, and a third colour there, such as the red
            // background set before drawing, stops the test at that point.
            const PixelSet inside = Block(rcFill.left, rcFill.top, rcFill.right, rcFill.bottom);
            PixelSet black;
            for (const auto& [x, y] : inside) {
                const COLORREF c = drawn.Pixel(x, y);
                ASSERT_TRUE(c == kBlack || c == pixeltest::kWhite) << x << "," << y;
                if (c == kBlack)
                    black.insert({x, y});
            }
            // Only the solid white item may be without black. This also catches a hatch that came
            // out blank on both canvases, which the picture comparison would accept.
            EXPECT_EQ(black.empty(), row.hatch < 0);
            // The DC's background colour is as it was.
            EXPECT_EQ(::GetBkColor(drawn.m_hdc), RGB(200, 0, 0));
        }
    }
}

}  // namespace
