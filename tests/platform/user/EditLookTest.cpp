// What the edit control looks like: the frames its styles ask for, the
// parent's colours, the selection's highlight (hidden without the focus
// unless ES_NOHIDESEL), and the grey text and face of a disabled control.
#include <gtest/gtest.h>

#include "platform/user/Keyboard.h"
#include "platform/user/SystemValues.h"
#include "tests/platform/user/EditFixture.h"
#include "tests/platform/user/ImageCheck.h"

namespace wmtest {
namespace {

using pixeltest::PixelCanvas;

// Renders edit controls into a canvas and compares single pixels and pixel counts with the system
// colours. Each test makes a control with MakeEdit, lets Snap run the pending messages and copy
// the window's image, then samples it with Pixel or Count. The canvas sizes follow from the
// rectangles given to MakeEdit, so the two change together: {10, 10, 110, 34} goes with 100 by 24.
// A control is destroyed before the next one is made, because m_hwndEdit holds one handle at a
// time.
class EditLook : public EditTest {
protected:
    // Counts the pixels of a colour inside a rectangle of the window's image.
    static int Count(const PixelCanvas& canvas, RECT rc, COLORREF color)
    {
        int n = 0;
        // Right and bottom are outside the rectangle, so {0, 0, 80, 16} covers x 0 to 79 and y 0
        // to 15. An empty rectangle counts 0.
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x)
                n += canvas.Pixel(x, y) == color ? 1 : 0;
        return n;
    }
    void Snap(PixelCanvas& canvas)
    {
        // Painting waits for the message loop, so the queue has to run dry before the image is
        // read. Otherwise the canvas could miss the latest change.
        m_driver.RunUntilIdle();
        ReadImage(m_hwndEdit, canvas);
    }
};

TEST_F(EditLook, FramesFollowTheStyles)
{
    const COLORREF kWindow = GetSysColor(COLOR_WINDOW);
    {
        SCOPED_TRACE("border");
        MakeEdit(WS_BORDER, {10, 10, 110, 34});
        PixelCanvas canvas(100, 24);
        Snap(canvas);
        EXPECT_EQ(canvas.Pixel(0, 0), RGB(0, 0, 0));
        // The last pixel of a 100 by 24 window is (99, 23), so the frame reaches the far corner as
        // well.
        EXPECT_EQ(canvas.Pixel(99, 23), RGB(0, 0, 0));
        EXPECT_EQ(canvas.Pixel(50, 0), RGB(0, 0, 0));
        EXPECT_EQ(canvas.Pixel(5, 5), kWindow);
        DestroyWindow(m_hwndEdit);
    }
    {
        SCOPED_TRACE("client edge");
        MakeEdit(0, {10, 10, 110, 34}, "", WS_EX_CLIENTEDGE);
        PixelCanvas canvas(100, 24);
        Snap(canvas);
        EXPECT_EQ(canvas.Pixel(0, 5), GetSysColor(COLOR_3DSHADOW));
        // x 98 lies in the two-pixel edge on the right. Its exact shade is left open, it just must
        // not be the window's face.
        EXPECT_NE(canvas.Pixel(98, 5), kWindow);
        EXPECT_EQ(canvas.Pixel(10, 10), kWindow);
        RECT rc{};
        GetClientRect(m_hwndEdit, &rc);
        // The edge takes two pixels on each side: 100 - 2 * 2 = 96.
        EXPECT_EQ(rc.right, 96);
    }
}

TEST_F(EditLook, TheSelectionIsHighlightedWhileFocusedOrKept)
{
    const COLORREF kHighlight = GetSysColor(COLOR_HIGHLIGHT);
    const COLORREF kHighlightText = GetSysColor(COLOR_HIGHLIGHTTEXT);
    struct Case {
        const char* id;
        DWORD style;
        bool bFocused;
        bool bHighlighted;
    };
    for (const Case& c : {Case{"focused", 0, true, true}, Case{"not focused", 0, false, false},
                          Case{"kept without focus", ES_NOHIDESEL, false, true}}) {
        SCOPED_TRACE(c.id);
        MakeEdit(ES_AUTOHSCROLL | c.style, {10, 10, 210, 34}, "WWWW WWWW");
        SendMessage(m_hwndEdit, EM_SETSEL, 0, 4);
        // MakeEdit leaves the focus on the control, which the focused row relies on. The other
        // rows have to move it away.
        if (!c.bFocused)
            SetFocus(m_hwndParent);
        PixelCanvas canvas(200, 24);
        Snap(canvas);
        // Character 4 is the blank after the first word, so its left side is where the selection 0
        // to 4 ends. The SHORT cast keeps the sign of a packed coordinate.
        const int xEnd = static_cast<SHORT>(LOWORD(SendMessage(m_hwndEdit, EM_POSFROMCHAR, 4, 0)));
        const int xLast = static_cast<SHORT>(LOWORD(SendMessage(m_hwndEdit, EM_POSFROMCHAR, 8, 0)));
        const RECT rcSelected{1, 0, xEnd, 16};
        // Starts one pixel past the selection and runs four pixels into the last W (character 8),
        // so it holds unselected glyphs but no highlight.
        const RECT rcRest{xEnd + 1, 0, xLast + 4, 16};
        if (c.bHighlighted) {
            EXPECT_GT(Count(canvas, rcSelected, kHighlight), 0);
            EXPECT_GT(Count(canvas, rcSelected, kHighlightText), 0)
                << "the glyphs in the highlight's text colour";
        } else {
            EXPECT_EQ(Count(canvas, rcSelected, kHighlight), 0);
        }
        EXPECT_EQ(Count(canvas, rcRest, kHighlight), 0) << "only the selection";
        EXPECT_GT(Count(canvas, rcRest, GetSysColor(COLOR_WINDOWTEXT)), 0);
        DestroyWindow(m_hwndEdit);
    }
}

TEST_F(EditLook, ColoursComeFromTheParentAndTheState)
{
    const COLORREF kRed = RGB(255, 0, 0);
    const COLORREF kBlue = RGB(0, 0, 255);
    HBRUSH hRed = CreateSolidBrush(kRed);
    UINT nAsked = 0;
    // Plays the parent: it sets the text colour on the control's DC and returns the brush for the
    // background. An empty optional leaves a message to the default handling.
    SetHandler([&](HWND hwnd, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (hwnd != m_hwndParent || (message != WM_CTLCOLOREDIT && message != WM_CTLCOLORSTATIC))
            return std::nullopt;
        nAsked = message;
        if (message == WM_CTLCOLORSTATIC)
            return std::nullopt;  // the default colours
        SetTextColor(reinterpret_cast<HDC>(wParam), kBlue);
        return reinterpret_cast<LRESULT>(hRed);
    });
    struct Case {
        const char* id;
        DWORD style;
        UINT asked;
        COLORREF background;
        COLORREF text;
    };
    for (const Case& c : {
             Case{"editable", 0, WM_CTLCOLOREDIT, kRed, kBlue},
             Case{"read-only", ES_READONLY, WM_CTLCOLORSTATIC, GetSysColor(COLOR_3DFACE),
                  GetSysColor(COLOR_WINDOWTEXT)},
             Case{"disabled", WS_DISABLED, WM_CTLCOLORSTATIC, GetSysColor(COLOR_3DFACE),
                  GetSysColor(COLOR_GRAYTEXT)},
         }) {
        SCOPED_TRACE(c.id);
        // Cleared for each row, so that a control that asks nothing cannot pass on the answer of
        // the row before.
        nAsked = 0;
        MakeEdit(ES_AUTOHSCROLL | c.style, {10, 10, 210, 34}, "WWWW");
        PixelCanvas canvas(200, 24);
        Snap(canvas);
        EXPECT_EQ(nAsked, c.asked);
        // x 150 is well to the right of the four letters, so this pixel shows the background
        // alone.
        EXPECT_EQ(canvas.Pixel(150, 10), c.background);
        EXPECT_GT(Count(canvas, {0, 0, 80, 16}, c.text), 10);
        if (c.style & WS_DISABLED) {
            EXPECT_EQ(Count(canvas, {0, 0, 80, 16}, GetSysColor(COLOR_WINDOWTEXT)), 0);
            EXPECT_EQ(m_driver.Caret().hwnd, nullptr) << "no caret in a disabled control";
        }
        DestroyWindow(m_hwndEdit);
    }
    // The handler refers to locals of this test, so it goes before they do, and the brush is
    // deleted after the last control that painted with it.
    SetHandler({});
    DeleteObject(hRed);
}

}  // namespace
}  // namespace wmtest
