// A few pixels of the list and combo boxes' look: the selected item in the
// highlight colour, the dotted focus rectangle, the owner's colours from
// WM_CTLCOLORLISTBOX, and the combo box's field, edge and arrow button.
#include <gtest/gtest.h>

#include <optional>

#include "platform/gdi/Gdi.h"
#include "platform/user/Keyboard.h"
#include "platform/user/SystemValues.h"
#include "tests/platform/user/ImageCheck.h"
#include "tests/platform/user/ListFixture.h"
#include "tests/support/PixelCanvas.h"

using namespace listtest;
using namespace wmtest;
using pixeltest::PixelCanvas;

namespace {

// Paints real controls and compares chosen pixels with the system colours or the owner's. Image
// lets pending painting finish and copies the whole window, so each picture is a snapshot and has
// to be taken again after a change of selection, focus or enabled state. ItemRect answers in
// client coordinates, which serve directly as picture coordinates because the lists here are made
// without a border.
class ListLook : public ListTest {
protected:
    // Keeps the three colour bytes only, so the high byte can't upset a comparison.
    COLORREF Sys(int index) const { return GetSysColor(index) & 0xFFFFFF; }

    // The window's pixels, read after everything painted.
    std::unique_ptr<PixelCanvas> Image(HWND hwnd)
    {
        m_driver.RunUntilIdle();
        RECT rc{};
        GetWindowRect(hwnd, &rc);
        auto canvas = std::make_unique<PixelCanvas>(rc.right - rc.left, rc.bottom - rc.top);
        ReadImage(hwnd, *canvas);
        return canvas;
    }

    RECT ItemRect(HWND hwnd, int nIndex) const
    {
        RECT rc{};
        SendMessage(hwnd, LB_GETITEMRECT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&rc));
        return rc;
    }
};

}  // namespace

TEST_F(ListLook, SelectedItemsAreHighlightedAndTheCaretDotted)
{
    HWND hwnd = MakeList(0);
    AddStrings(hwnd, {"a", "b", "c"});
    SendMessage(hwnd, LB_SETCURSEL, 1, 0);
    const RECT rc0 = ItemRect(hwnd, 0);
    const RECT rc1 = ItemRect(hwnd, 1);
    const int x = rc1.right - 5;  // right of any text
    auto image = Image(hwnd);
    EXPECT_EQ(image->Pixel(x, rc0.top + 3), Sys(COLOR_WINDOW));
    EXPECT_EQ(image->Pixel(x, rc1.top + 3), Sys(COLOR_HIGHLIGHT));
    // The item's top row is where a focus rectangle would run, so plain highlight here means that
    // none was drawn.
    EXPECT_EQ(image->Pixel(x, rc1.top), Sys(COLOR_HIGHLIGHT)) << "no focus, no focus rectangle";
    EXPECT_EQ(image->Pixel(x, ItemRect(hwnd, 2).bottom + 5), Sys(COLOR_WINDOW)) << "below the items";
    EXPECT_EQ(image->PixelsOf(Sys(COLOR_HIGHLIGHTTEXT)).empty(), false) << "the selected text";

    SetFocus(hwnd);
    image = Image(hwnd);
    // The top edge of the caret item alternates: every other pixel inverted.
    const COLORREF inverted = ~Sys(COLOR_HIGHLIGHT) & 0xFFFFFF;
    int nInverted = 0;
    // Each pixel must be one of the two colours and differ from its left neighbour, which together
    // force a strict alternation along the whole edge.
    for (int px = rc1.left; px < rc1.right; ++px) {
        const COLORREF c = image->Pixel(px, rc1.top);
        EXPECT_TRUE(c == inverted || c == Sys(COLOR_HIGHLIGHT)) << px;
        nInverted += c == inverted ? 1 : 0;
        if (px > rc1.left) {
            EXPECT_NE(c, image->Pixel(px - 1, rc1.top)) << "dotted at " << px;
        }
    }
    // An item 150 wide has 75 inverted pixels, whichever colour the row starts with.
    EXPECT_EQ(nInverted, (rc1.right - rc1.left) / 2);
    EXPECT_EQ(image->Pixel(x, rc1.top + 3), Sys(COLOR_HIGHLIGHT)) << "inside the rectangle";

    SendMessage(hwnd, LB_SETCURSEL, 0, 0);
    image = Image(hwnd);
    EXPECT_EQ(image->Pixel(x, rc1.top), Sys(COLOR_WINDOW)) << "the old caret item lost its rectangle";
    // Two neighbours are compared because either one may be the inverted pixel.
    EXPECT_NE(image->Pixel(x, rc0.top), image->Pixel(x + 1, rc0.top)) << "the new one has it";
}

TEST_F(ListLook, TheOwnerGivesTheColours)
{
    HBRUSH green = CreateSolidBrush(RGB(200, 255, 200));
    HWND hwnd = nullptr;
    // The handler holds hwnd by reference and it is null until MakeList returns, so a colour
    // request sent during creation gets the default answer.
    SetHandler([&](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
        if (message != WM_CTLCOLORLISTBOX || reinterpret_cast<HWND>(lParam) != hwnd)
            return std::nullopt;
        SetTextColor(reinterpret_cast<HDC>(wParam), RGB(255, 0, 0));
        return reinterpret_cast<LRESULT>(green);
    });
    hwnd = MakeList(0);
    AddStrings(hwnd, {"WWW", "b"});
    auto image = Image(hwnd);
    const RECT rc0 = ItemRect(hwnd, 0);
    EXPECT_EQ(image->Pixel(rc0.right - 3, rc0.top + 3), RGB(200, 255, 200));
    EXPECT_EQ(image->Pixel(rc0.right - 3, ItemRect(hwnd, 1).bottom + 4), RGB(200, 255, 200))
        << "the empty part";
    EXPECT_GT(image->PixelsOf(RGB(255, 0, 0)).size(), 0u) << "the owner's text colour";
    // The handler refers to this test's locals and hands out the brush, so it goes first, then the
    // window that paints with the brush, and the brush last.
    SetHandler({});
    DestroyWindow(hwnd);
    DeleteObject(green);
}

TEST_F(ListLook, ComboFieldShowsTheEdgeTheButtonAndTheFocus)
{
    HWND hwnd = MakeCombo(CBS_DROPDOWNLIST);
    AddStrings(hwnd, {"one", "two"}, CB_ADDSTRING);
    // Without a selection the field would have no text, and the text colour checks below need
    // some.
    SendMessage(hwnd, CB_SETCURSEL, 0, 0);
    RECT rc{};
    GetClientRect(hwnd, &rc);
    const int cxButton = GetSystemMetrics(SM_CXVSCROLL);
    // With a client 150 wide and a button 16 wide this is 128, four pixels left of the button,
    // which starts at 132 inside the two pixel edge.
    const int xField = rc.right - cxButton - 6;  // inside the item, right of the text
    const int yMid = rc.bottom / 2;
    auto image = Image(hwnd);
    EXPECT_EQ(image->Pixel(10, 0), Sys(COLOR_BTNSHADOW)) << "the sunken edge";
    EXPECT_EQ(image->Pixel(10, 1), Sys(COLOR_3DDKSHADOW));
    // Dark at the top and light at the bottom is what makes the edge look sunken.
    EXPECT_EQ(image->Pixel(10, rc.bottom - 1), Sys(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(image->Pixel(xField, yMid), Sys(COLOR_WINDOW));
    // Three pixels into the button: 150 - 2 - 16 + 3 = 135 with the same widths.
    EXPECT_EQ(image->Pixel(rc.right - 2 - cxButton + 3, 4), Sys(COLOR_BTNFACE)) << "the arrow button";
    EXPECT_GT(image->PixelsOf(Sys(COLOR_WINDOWTEXT)).size(), 0u);

    SetFocus(hwnd);
    image = Image(hwnd);
    EXPECT_EQ(image->Pixel(xField, yMid), Sys(COLOR_HIGHLIGHT)) << "focused: the item highlighted";
    EXPECT_GT(image->PixelsOf(Sys(COLOR_HIGHLIGHTTEXT)).size(), 0u);
    // The field was highlighted a moment ago, so this also checks that the disabled look replaces
    // the highlight.
    EnableWindow(hwnd, FALSE);
    image = Image(hwnd);
    EXPECT_EQ(image->Pixel(xField, yMid), Sys(COLOR_BTNFACE)) << "disabled";
    EXPECT_GT(image->PixelsOf(Sys(COLOR_GRAYTEXT)).size(), 0u);
}
