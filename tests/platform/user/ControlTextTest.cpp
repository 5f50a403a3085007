// How statics and buttons draw their text: a static's alignment, wrapping
// and mnemonic forms against DrawText on a canvas with the same font,
// disabled text grey and embossed, a check box's text in the colour its
// parent chose, a push button's picture and focus rectangle, and a picture
// static named by its template text.
#include <gtest/gtest.h>

#include <vector>

#include "platform/base/Resource.h"
#include "platform/gdi/GdiText.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/ControlStyles.h"
#include "platform/user/FrameControl.h"
#include "platform/user/Keyboard.h"
#include "platform/user/SystemValues.h"
#include "tests/data/resources/TestResourceIds.h"
#include "tests/platform/user/ImageCheck.h"
#include "tests/platform/user/WindowFixture.h"

namespace {

using pixeltest::PixelCanvas;

// Creates real controls under one visible parent, lets the driver paint them and reads their
// pixels back. Where the whole look can be drawn by hand, a test paints the same thing on a canvas
// of the control's size and compares the images; elsewhere it counts the pixels of telling
// colours. The painting happens in RunUntilIdle, so styles, focus, handlers and pictures are set
// before that call and pixels are read after it.
class ControlText : public wmtest::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        m_hwndParent = MakeTop("parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {100, 100, 500, 400});
    }

    // The rectangle gives edges in the parent's client area, so the size is their difference: {10,
    // 10, 110, 60} makes a control of 100 by 50. For a child window the menu argument carries the
    // control id.
    HWND Make(const char* cls, DWORD style, const char* text, RECT rc, int id = 300)
    {
        HWND hwnd = CreateWindowEx(0, cls, text, WS_CHILD | WS_VISIBLE | style, rc.left, rc.top,
                                   rc.right - rc.left, rc.bottom - rc.top, m_hwndParent,
                                   reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
        // EXPECT and not ASSERT, because a fatal assertion can only stand in a function returning
        // void.
        EXPECT_NE(hwnd, nullptr);
        return hwnd;
    }

    HWND m_hwndParent = nullptr;
};

// What a window shows, as a canvas.
void Shown(HWND hwnd, PixelCanvas& canvas)
{
    wmtest::ReadImage(hwnd, canvas);
}

size_t CountOf(const PixelCanvas& canvas, COLORREF color)
{
    size_t n = 0;
    // Adds one for each exact match; a blended or nearly equal colour does not count.
    for (COLORREF c : canvas.Pixels())
        n += c == color;
    return n;
}

}  // namespace

TEST_F(ControlText, AStaticDrawsItsTextAsItsStyleSays)
{
    struct Case {
        const char* id;
        DWORD style;
        const char* text;
        UINT format;  // what DrawText must be given to draw the same
    };
    // The last case needs DT_SINGLELINE beside DT_VCENTER, as DrawText centres vertically only on
    // a single line.
    const Case cases[] = {
        {"left, wrapped", SS_LEFT, "Some words to wrap here", DT_LEFT | DT_WORDBREAK},
        {"centred, wrapped", SS_CENTER, "Some words to wrap here", DT_CENTER | DT_WORDBREAK},
        {"right, wrapped", SS_RIGHT, "Some words to wrap here", DT_RIGHT | DT_WORDBREAK},
        {"left, not wrapped", SS_LEFTNOWORDWRAP, "Some words to wrap here", DT_LEFT},
        {"a mnemonic underlined, && a literal &", SS_LEFT, "&File && more", DT_LEFT},
        {"no prefix: & shown", SS_LEFT | SS_NOPREFIX, "&File && more", DT_LEFT | DT_NOPREFIX},
        {"centred on one line", SS_LEFT | SS_CENTERIMAGE, "Middle", DT_LEFT | DT_SINGLELINE | DT_VCENTER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        HWND hwnd = Make("Static", c.style, c.text, {10, 10, 110, 60});
        m_driver.RunUntilIdle();
        PixelCanvas expected(100, 50);
        // The control fills its background with the face colour, so the canvas must start from the
        // same one.
        expected.Clear(GetSysColor(COLOR_3DFACE));
        HGDIOBJ hOld = SelectObject(expected.m_hdc, GetStockObject(SYSTEM_FONT));
        // In opaque mode DrawText would fill the cells behind the letters with the canvas's own
        // background colour.
        SetBkMode(expected.m_hdc, TRANSPARENT);
        SetTextColor(expected.m_hdc, GetSysColor(COLOR_WINDOWTEXT));
        RECT rc{0, 0, 100, 50};
        DrawText(expected.m_hdc, c.text, -1, &rc, c.format | DT_EXPANDTABS);
        SelectObject(expected.m_hdc, hOld);
        wmtest::ExpectImage(hwnd, expected);
        DestroyWindow(hwnd);
    }
}

TEST_F(ControlText, DisabledTextIsGreyAndEmbossed)
{
    struct Case {
        const char* id;
        const char* cls;
        DWORD style;
    };
    const Case cases[] = {
        {"static", "Static", SS_LEFT},
        {"push button", "Button", BS_PUSHBUTTON},
        {"check box", "Button", BS_AUTOCHECKBOX},
        {"group box", "Button", BS_GROUPBOX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        HWND hwnd = Make(c.cls, c.style | WS_DISABLED, "Wide Text", {10, 10, 130, 40});
        m_driver.RunUntilIdle();
        PixelCanvas shown(120, 30);
        Shown(hwnd, shown);
        EXPECT_EQ(CountOf(shown, GetSysColor(COLOR_WINDOWTEXT)), 0u) << shown.Picture();
        // A push button writes in the button text colour and the other controls in the window text
        // colour, so neither may be left.
        EXPECT_EQ(CountOf(shown, GetSysColor(COLOR_BTNTEXT)), 0u);
        // The same window is painted again enabled, which gives a measure of its ink that does not
        // depend on the font.
        EnableWindow(hwnd, TRUE);
        m_driver.RunUntilIdle();
        PixelCanvas enabled(120, 30);
        Shown(hwnd, enabled);
        const size_t nInk = CountOf(enabled, GetSysColor(COLOR_WINDOWTEXT));
        EXPECT_GT(nInk, 20u) << "the text in the text colour once enabled";
        // Disabled, the same letters in the shadow colour, with a light copy
        // showing a pixel down and right of them.
        EXPECT_GE(CountOf(shown, GetSysColor(COLOR_3DSHADOW)), nInk / 2);
        // Compared with the enabled picture and not with zero, since the edges of a push button, a
        // check box or a group box hold highlight pixels of their own.
        EXPECT_GT(CountOf(shown, GetSysColor(COLOR_3DHILIGHT)),
                  CountOf(enabled, GetSysColor(COLOR_3DHILIGHT)));
        DestroyWindow(hwnd);
    }
}

TEST_F(ControlText, ACheckBoxWritesInTheColourItsParentChose)
{
    // Strong colours that are not expected elsewhere in the controls, so that a pixel count points
    // to the parent's choice alone.
    constexpr COLORREF kInk = RGB(200, 0, 0);
    constexpr COLORREF kBack = RGB(0, 0, 120);
    HBRUSH hbr = CreateSolidBrush(kBack);
    std::vector<UINT> asked;
    wmtest::SetHandler([&](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        // The WM_CTLCOLOR messages have consecutive numbers, so one range test catches them all
        // and shows which kind was sent.
        if (message < WM_CTLCOLORMSGBOX || message > WM_CTLCOLORSTATIC)
            return std::nullopt;
        asked.push_back(message);
        SetTextColor(reinterpret_cast<HDC>(wParam), kInk);
        // The brush stays the test's own: the control only paints with it, and it must live until
        // both windows are gone.
        return reinterpret_cast<LRESULT>(hbr);
    });
    HWND hwndBox = Make("Button", BS_AUTOCHECKBOX, "Colour", {10, 10, 130, 30});
    m_driver.RunUntilIdle();
    // A check box asks as a static does, and just once for one painting.
    EXPECT_EQ(asked, std::vector<UINT>{WM_CTLCOLORSTATIC});
    PixelCanvas shown(120, 20);
    Shown(hwndBox, shown);
    EXPECT_GT(CountOf(shown, kInk), 20u);
    // The box covers 120 * 20 = 2400 pixels, so the brush must fill well over a third of it.
    EXPECT_GT(CountOf(shown, kBack), 1000u) << "the background in the parent's brush";

    asked.clear();
    // Placed below the check box, from y 40 where that ends at 30, so the box need not paint again
    // and add to the messages.
    HWND hwndPush = Make("Button", BS_PUSHBUTTON, "Push", {10, 40, 130, 64}, 301);
    m_driver.RunUntilIdle();
    EXPECT_EQ(asked, std::vector<UINT>{WM_CTLCOLORBTN});
    PixelCanvas push(120, 24);
    Shown(hwndPush, push);
    EXPECT_EQ(CountOf(push, kInk), 0u) << "a push button keeps the button text colour";
    EXPECT_EQ(CountOf(push, kBack), 0u);
    // The handler refers to locals of this test and must be gone before they are.
    wmtest::SetHandler({});
    DestroyWindow(hwndBox);
    DestroyWindow(hwndPush);
    DeleteObject(hbr);
}

TEST_F(ControlText, APushButtonShowsItsPictureAndFocus)
{
    // Red grows with x and green with y, so all 24 pixels differ and a shifted or mirrored picture
    // cannot pass.
    HBITMAP hbm = pixeltest::PaintedBitmap(6, 4, [](int x, int y) { return RGB(40 * x, 50 * y, 7); });
    HWND hwnd = Make("Button", BS_PUSHBUTTON | BS_BITMAP, "", {10, 10, 50, 34});
    SendMessage(hwnd, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(hbm));
    SetFocus(hwnd);
    m_driver.RunUntilIdle();
    PixelCanvas expected(40, 24);
    RECT rc{0, 0, 40, 24};
    DrawFrameControl(expected.m_hdc, &rc, DFC_BUTTON, DFCS_BUTTONPUSH);
    // The edge leaves 36 by 20 of the 40 by 24 button, so the picture's corner falls at x = 2 + 15
    // = 17 and y = 2 + 8 = 10.
    HDC hdcMem = CreateCompatibleDC(expected.m_hdc);
    HGDIOBJ hOld = SelectObject(hdcMem, hbm);
    // Centred in what the edge leaves (two pixels each side).
    BitBlt(expected.m_hdc, 2 + (36 - 6) / 2, 2 + (20 - 4) / 2, 6, 4, hdcMem, 0, 0, SRCCOPY);
    // A bitmap still selected into a device context cannot be deleted, so it is taken out first.
    SelectObject(hdcMem, hOld);
    DeleteDC(hdcMem);
    // Three pixels in from each side: 40 - 3 = 37 and 24 - 3 = 21.
    RECT rcFocus{3, 3, 37, 21};
    // The focus rectangle inverts what lies under it, so it comes after the frame and the picture.
    DrawFocusRect(expected.m_hdc, &rcFocus);
    wmtest::ExpectImage(hwnd, expected);
    DestroyWindow(hwnd);
    DeleteObject(hbm);
}

TEST_F(ControlText, APictureStaticLoadsTheBitmapItsTextNames)
{
    struct Case {
        const char* id;
        const char* text;
        bool bKeepsText;
    };
    // A dialog template names a resource by 0xFF and then its number, low byte first; the closing
    // zero ends it as a string.
    const char ordinal[] = {char(0xFF), char(IDB_TEST_8 & 0xFF), char(IDB_TEST_8 >> 8), 0};
    // The first case spells the number out in decimal and has to change together with IDB_TEST_8.
    const Case cases[] = {
        {"#id", "#21100", true},
        {"template ordinal", ordinal, false},
        {"resource number", MAKEINTRESOURCE(IDB_TEST_8), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        HWND hwnd = Make("Static", SS_BITMAP, c.text, {10, 10, 100, 100});
        EXPECT_NE(SendMessage(hwnd, STM_GETIMAGE, IMAGE_BITMAP, 0), 0);
        RECT rc;
        GetWindowRect(hwnd, &rc);
        // The control was asked for at 90 by 90 and takes the size of its bitmap instead.
        EXPECT_EQ(rc.right - rc.left, 13);
        EXPECT_EQ(rc.bottom - rc.top, 7);
        EXPECT_EQ(GetWindowTextLength(hwnd) != 0, c.bKeepsText) << "a number is no text";
        DestroyWindow(hwnd);
    }
}

TEST_F(ControlText, ASunkenStaticHasAStaticEdge)
{
    HWND hwnd = Make("Static", SS_LEFT | SS_SUNKEN, "edge", {10, 10, 110, 40});
    EXPECT_NE(GetWindowLong(hwnd, GWL_EXSTYLE) & WS_EX_STATICEDGE, 0);
    RECT rc;
    GetClientRect(hwnd, &rc);
    // The static edge takes one pixel on each side, so 100 by 30 leaves a client area of 98 by 28.
    EXPECT_EQ(rc.right, 98);
    EXPECT_EQ(rc.bottom, 28);
}
