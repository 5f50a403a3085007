// Tests of the arrowhead picker menu: its item size, and every arrowhead
// item drawn on pixels, selected and not, against the marks the test draws
// itself from the item's table of ends and insets.
#include "engine/render/ArrowStyleMenu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/mfc/GdiObject.h"
#include "resources/KestravIds.h"
#include "tests/engine/render/MenuItemDrawing.h"
#include "tests/support/PixelCanvas.h"

namespace {

using menutest::DrawMenuItem;
using pixeltest::PixelCanvas;

// The ids are listed one by one, so the tests don't rely on their values being consecutive. Their
// order gives the texts "1" to "12".
constexpr UINT kArrowIds[] = {ID_ARROW_1, ID_ARROW_2, ID_ARROW_3, ID_ARROW_4,  ID_ARROW_5,  ID_ARROW_6,
                              ID_ARROW_7, ID_ARROW_8, ID_ARROW_9, ID_ARROW_10, ID_ARROW_11, ID_ARROW_12};

// The arrowhead popup as its resource lays it out (the texts are the
// resource's placeholders).
HMENU BuildArrowMenu()
{
    HMENU hPopup = ::CreatePopupMenu();
    ::AppendMenu(hPopup, MF_STRING, ID_ARROW_NONE, "N");
    ::AppendMenu(hPopup, MF_SEPARATOR, 0, nullptr);
    int n = 1;
    for (UINT nID : kArrowIds) {
        const std::string text = std::to_string(n++);
        ::AppendMenu(hPopup, MF_STRING, nID, text.c_str());
    }
    ::AppendMenu(hPopup, MF_SEPARATOR, 0, nullptr);
    ::AppendMenu(hPopup, MF_STRING, ID_ARROW_MORE, "M");
    // The popup hangs in a bar under its marker text. It belongs to the bar from then on, and
    // destroying the bar destroys it as well.
    HMENU hBar = ::CreateMenu();
    ::AppendMenu(hBar, MF_POPUP, reinterpret_cast<UINT_PTR>(hPopup), "__ARROWSTYLE__");
    return hBar;
}

// Gives each test a freshly built and converted menu. If the conversion fails, the assertion in
// SetUp keeps the test body from running.
class ArrowStyleMenuTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_menu.AttachAndConvert(BuildArrowMenu())); }

    CArrowStyleMenu m_menu;
};

// Samples both text items and the first and last arrowheads. Each must report a width of 100 and a
// height 4 below GetItemHeight, the size the drawing tests use for their rectangles.
TEST_F(ArrowStyleMenuTest, ItemsAreFourPixelsLowerThanTextItems)
{
    // The casts give the list a single element type, which the loop needs to deduce it.
    for (UINT nID : {UINT(ID_ARROW_NONE), UINT(ID_ARROW_1), UINT(ID_ARROW_12), UINT(ID_ARROW_MORE)}) {
        SCOPED_TRACE(nID);
        MEASUREITEMSTRUCT mis;
        mis.CtlType = ODT_MENU;
        mis.itemID = nID;
        // MeasureItem gets the item's own data along with its id, as Windows passes both for an
        // owner-drawn item.
        mis.itemData = ::GetMenuItemData(m_menu.GetPopupMenu(), nID, MF_BYCOMMAND);
        m_menu.MeasureItem(&mis);
        EXPECT_EQ(mis.itemWidth, 100u);
        EXPECT_EQ(int(mis.itemHeight), m_menu.GetItemHeight() - 4);
    }
}

// The mark at one end of an arrow item's line. The table below gives each item one value per end.
enum End { kNone, kFilled, kOpen, kHollow, kCircle };

// Draws one end's mark with the DC's pen and brush; tip is the end of the
// band, dir +1 at the left end, -1 at the right.
void DrawExpectedEnd(CDC& dc, End end, int tip, int mid, int dir)
{
    // A mark is 10 pixels long and points outwards: a tip at 9 with dir +1 has its back at 19, a
    // tip at 101 with dir -1 has it at 91.
    const int back = tip + 10 * dir;
    switch (end) {
    case kNone:
        break;
    case kFilled:
        // FillPath fills the enclosed area with the brush and draws no outline with the pen, so
        // this triangle's edge pixels can differ from those of a stroked one.
        dc.BeginPath();
        dc.MoveTo(tip, mid);
        dc.LineTo(back, mid + 5);
        dc.LineTo(back, mid - 5);
        dc.LineTo(tip, mid);
        dc.EndPath();
        dc.FillPath();
        break;
    case kOpen:
        // Two separate strokes from the tip, with no back edge. LineTo leaves out its end pixel,
        // so the direction of each stroke affects the picture.
        dc.MoveTo(tip, mid);
        dc.LineTo(back, mid + 5);
        dc.MoveTo(tip, mid);
        dc.LineTo(back, mid - 5);
        break;
    case kHollow:
        // The same triangle as the filled one, but stroked with the pen, so the inside keeps the
        // background.
        dc.MoveTo(tip, mid);
        dc.LineTo(back, mid + 5);
        dc.LineTo(back, mid - 5);
        dc.LineTo(tip, mid);
        break;
    case kCircle:
        // At the right end back is less than tip, so min and max put the box's edges in order. The
        // brush fills the circle.
        dc.Ellipse(std::min(tip, back), mid - 5, std::max(tip, back), mid + 5);
        break;
    }
}

// Draws each item through the menu and again by hand on a second canvas, then compares all pixels.
// A few single pixels are checked besides, so that a mistake shared by both drawings is still
// caught.
TEST_F(ArrowStyleMenuTest, DrawsEachItemsMarksAndLine)
{
    struct Row {
        const char* id;
        UINT nID;
        End left;
        End right;
        int leftInset;
        int rightInset;
    };
    // The inset is where the line stops short of the band's end: 10 at a closed mark, so the line
    // meets its back, and 0 at an open mark or a bare end, where it runs the whole way.
    const Row rows[] = {
        {"filledLeft", ID_ARROW_1, kFilled, kNone, 10, 0},
        {"filledRight", ID_ARROW_2, kNone, kFilled, 0, 10},
        {"filledBoth", ID_ARROW_3, kFilled, kFilled, 10, 10},
        {"openLeft", ID_ARROW_4, kOpen, kNone, 0, 0},
        {"openRight", ID_ARROW_5, kNone, kOpen, 0, 0},
        {"openBoth", ID_ARROW_6, kOpen, kOpen, 0, 0},
        {"hollowLeft", ID_ARROW_7, kHollow, kNone, 10, 0},
        {"hollowRight", ID_ARROW_8, kNone, kHollow, 0, 10},
        {"hollowBoth", ID_ARROW_9, kHollow, kHollow, 10, 10},
        {"circleLeft", ID_ARROW_10, kCircle, kNone, 10, 0},
        {"circleRight", ID_ARROW_11, kNone, kCircle, 0, 10},
        {"circleBoth", ID_ARROW_12, kCircle, kCircle, 10, 10},
    };
    const int height = m_menu.GetItemHeight() - 4;
    // The rectangle is 100 wide and off the origin, so drawing that ignores its left or top shows.
    const RECT rc = {5, 3, 105, 3 + height};
    const COLORREF menuColor = ::GetSysColor(COLOR_MENU);
    for (const Row& row : rows) {
        for (bool bSelected : {false, true}) {
            SCOPED_TRACE(std::string(row.id) + (bSelected ? " selected" : ""));
            // The canvases are larger than the item, so marks that stray outside its rectangle
            // also fail the comparison.
            PixelCanvas drawn(112, height + 8);
            PixelCanvas expected(112, height + 8);
            drawn.Clear(menuColor);
            expected.Clear(menuColor);
            DrawMenuItem(m_menu, row.nID, drawn, rc, bSelected);

            const COLORREF ink = bSelected ? ::GetSysColor(COLOR_HIGHLIGHT) : RGB(0, 0, 0);
            // An unselected item has its frame in the menu colour, which wipes out the highlight
            // frame if the item was selected before.
            const COLORREF frame = bSelected ? ::GetSysColor(COLOR_HIGHLIGHT) : menuColor;
            CDC& dc = expected.m_dc;
            CBrush frameBrush;
            frameBrush.CreateSolidBrush(frame);
            const RECT rcFrame = {rc.left + 1, rc.top + 1, rc.right - 1, rc.bottom - 1};
            dc.FrameRect(&rcFrame, &frameBrush);
            // The marks sit in a band 4 pixels high, centred in the item. For a height of 20 the
            // band starts at 3 + 8 = 11 and the middle row is 13.
            const int bandTop = rc.top + (height - 4) / 2;
            const int mid = (bandTop + bandTop + 4) / 2;
            const int left = rc.left + 4;
            const int right = rc.right - 4;
            CPen pen;
            pen.CreatePen(PS_SOLID, 1, ink);
            CBrush brush;
            brush.CreateSolidBrush(ink);
            CPen* oldPen = dc.SelectObject(&pen);
            CBrush* oldBrush = dc.SelectObject(&brush);
            DrawExpectedEnd(dc, row.left, left, mid, +1);
            DrawExpectedEnd(dc, row.right, right, mid, -1);
            // With both ends closed the line runs from 19 to 91, and LineTo leaves 91 itself
            // undrawn.
            dc.MoveTo(left + row.leftInset, mid);
            dc.LineTo(right - row.rightInset, mid);
            // The old pen and brush go back before the local ones are destroyed, since GDI won't
            // delete an object that is still selected.
            dc.SelectObject(oldPen);
            dc.SelectObject(oldBrush);
            EXPECT_EQ(drawn.Pixels(), expected.Pixels()) << drawn.Picture();

            // Independent of the drawing calls: the line runs on the middle
            // row between the insets, and a closed mark is 10 pixels long.
            for (int x = left + row.leftInset; x < right - row.rightInset; ++x)
                ASSERT_EQ(drawn.Pixel(x, mid), ink) << x;
            // Seven pixels behind the tip a filled triangle reaches about 3.5 pixels above the
            // middle, so a point 2 above lies inside it, as it does inside the circle. The hollow
            // mark is left out because its inside is not inked.
            if (row.left == kFilled || row.left == kCircle) {
                EXPECT_EQ(drawn.Pixel(left + 7, mid - 2), ink);
            }
            // The line stays on the middle row, so a point 2 above it near a bare end must still
            // be background.
            if (row.right == kNone) {
                EXPECT_EQ(drawn.Pixel(right - 3, mid - 2), menuColor);
            }
            EXPECT_EQ(drawn.Pixel(rc.left + 1, rc.top + 1), frame);
            // The DC's pen, brush and background mode are as they were.
            EXPECT_EQ(::GetBkMode(drawn.m_hdc), OPAQUE);
            // These stock objects are what a new DC starts with, so finding them again shows that
            // DrawItem selected its own out.
            EXPECT_EQ(::GetCurrentObject(drawn.m_hdc, OBJ_PEN), ::GetStockObject(BLACK_PEN));
            EXPECT_EQ(::GetCurrentObject(drawn.m_hdc, OBJ_BRUSH), ::GetStockObject(WHITE_BRUSH));
        }
    }
}

// The two text items must look the same as plain text items drawn by the shared helper, both
// selected and not.
TEST_F(ArrowStyleMenuTest, OffAndMoreItemsDrawTheirTextThroughTheBase)
{
    // This test program has no program module: without their strings the two
    // items show their own texts, and keep them.
    const int height = m_menu.GetItemHeight() - 4;
    const RECT rc = {2, 2, 102, 2 + height};
    for (UINT nID : {UINT(ID_ARROW_NONE), UINT(ID_ARROW_MORE)}) {
        for (bool bSelected : {false, true}) {
            SCOPED_TRACE(nID);
            PixelCanvas drawn(110, height + 4);
            PixelCanvas expected(110, height + 4);
            DrawMenuItem(m_menu, nID, drawn, rc, bSelected);
            menutest::DrawExpectedTextItem(expected, rc, nID == ID_ARROW_NONE ? "N" : "M", bSelected);
            EXPECT_EQ(drawn.Pixels(), expected.Pixels()) << drawn.Picture();
        }
    }
}

}  // namespace
