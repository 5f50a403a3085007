// The caret through the headless host: its counted showing and hiding, its
// inversion into the image (compared with images the tests invert
// themselves), and that painting, scrolling, moving and destroying leave no
// trace of it.
#include <gtest/gtest.h>

#include <optional>

#include "platform/user/Caret.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Paint.h"
#include "platform/user/Scroll.h"
#include "platform/user/SystemValues.h"
#include "tests/platform/PixelColors.h"
#include "tests/platform/user/ImageCheck.h"
#include "tests/platform/user/WindowFixture.h"

namespace wmtest {
namespace {

using pixeltest::kDarkGreen;
using pixeltest::kRed;
using pixeltest::PixelCanvas;

// Compares a window's image with a canvas on which the test has drawn the expected caret itself.
// The usual path is to snapshot the window without a caret, show one, invert the same rectangle on
// a copy of the snapshot and compare, then hide the caret and compare with the plain picture.
// Canvases are 100 by 80 like the window from MakePlain, so canvas and client coordinates agree
// there; for a caret in a child at (10, 10), 10 is added to both. The caret's own state is read
// through m_driver.Caret().
class Carets : public WindowTest {
protected:
    // A frameless top-level window, 100 by 80, whose client area is the whole window.
    HWND MakePlain(DWORD style = 0) { return MakeTop("", WS_POPUP | WS_VISIBLE | style, {50, 50, 150, 130}); }

    // What the image shows now.
    static void Snap(HWND hwnd, PixelCanvas& canvas) { ReadImage(hwnd, canvas); }

    // A solid caret inverted at rc (canvas coordinates), outside hrgnHidden.
    static void InvertSolid(PixelCanvas& canvas, const RECT& rc, HRGN hrgnHidden = nullptr)
    {
        // Saved so that the clipping set for hrgnHidden ends with this call and does not limit
        // later drawing on the same canvas.
        const int nSaved = SaveDC(canvas.m_hdc);
        if (hrgnHidden != nullptr)
            ExtSelectClipRgn(canvas.m_hdc, hrgnHidden, RGN_DIFF);
        // DSTINVERT flips the destination's bits and uses no brush, so the result depends only on
        // the pixels already there.
        PatBlt(canvas.m_hdc, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, DSTINVERT);
        RestoreDC(canvas.m_hdc, nSaved);
    }
};

TEST_F(Carets, ShowingAndHidingAreCountedAndBelongToTheCaretsWindow)
{
    HWND hwnd = MakePlain();
    HWND other = MakeChild(hwnd, 1, {60, 40, 90, 70});
    m_driver.RunUntilIdle();
    EXPECT_EQ(m_driver.Caret().hwnd, nullptr);
    EXPECT_FALSE(ShowCaret(hwnd)) << "no caret yet";
    EXPECT_FALSE(SetCaretPos(1, 1));

    ASSERT_TRUE(CreateCaret(hwnd, nullptr, 2, 12));
    platform::CaretInfo caret = m_driver.Caret();
    EXPECT_EQ(caret.hwnd, hwnd);
    EXPECT_FALSE(caret.bShown) << "a new caret is hidden";
    EXPECT_EQ(caret.rc.right - caret.rc.left, 2);
    EXPECT_EQ(caret.rc.bottom - caret.rc.top, 12);

    EXPECT_TRUE(SetCaretPos(20, 30));
    POINT pt{};
    EXPECT_TRUE(GetCaretPos(&pt));
    EXPECT_EQ(pt.x, 20);
    EXPECT_EQ(pt.y, 30);
    // The refused call must not touch the count: the single ShowCaret that follows is enough to
    // show a new caret.
    EXPECT_FALSE(ShowCaret(other)) << "not the caret's window";
    EXPECT_TRUE(ShowCaret(hwnd));
    caret = m_driver.Caret();
    EXPECT_TRUE(caret.bShown);
    EXPECT_TRUE(caret.bDrawn);
    EXPECT_EQ(caret.rc.left, 20);
    EXPECT_EQ(caret.rc.top, 30);
    EXPECT_FALSE(ShowCaret(hwnd)) << "already shown";

    // A null handle means the caret's window, whichever it is. The hide count goes 0, 1, 2 here,
    // stays 2 when the other window is refused, falls to 1 with the first ShowCaret, still hidden,
    // and to 0 with the second, when the caret is drawn again.
    EXPECT_TRUE(HideCaret(nullptr));
    EXPECT_TRUE(HideCaret(hwnd));
    EXPECT_FALSE(HideCaret(other));
    EXPECT_TRUE(ShowCaret(hwnd));
    EXPECT_FALSE(m_driver.Caret().bShown) << "hidden twice, shown once";
    EXPECT_TRUE(ShowCaret(nullptr));
    EXPECT_TRUE(m_driver.Caret().bDrawn);

    // The focus leaving does not take the caret; a new caret replaces it.
    SetFocus(other);
    EXPECT_EQ(m_driver.Caret().hwnd, hwnd);
    ASSERT_TRUE(CreateCaret(other, nullptr, 0, 0));
    caret = m_driver.Caret();
    EXPECT_EQ(caret.hwnd, other);
    // A width of 0 asks for the system's border width.
    EXPECT_EQ(caret.rc.right - caret.rc.left, GetSystemMetrics(SM_CXBORDER));
    EXPECT_EQ(caret.rc.left, 0) << "a new caret starts at the corner";

    // It goes with its window.
    DestroyWindow(other);
    EXPECT_EQ(m_driver.Caret().hwnd, nullptr);
    // No caret is left to destroy, and a destroyed window cannot be given a new one.
    EXPECT_FALSE(DestroyCaret());
    EXPECT_FALSE(CreateCaret(other, nullptr, 1, 1));
}

TEST_F(Carets, AShownCaretIsInvertedWhereItsWindowShowsAndHidingRestoresThePixels)
{
    struct Case {
        const char* id;
        bool bBitmap;
        bool bUnderSibling;  // the caret's window is clipped by a sibling over the caret's right half
    };
    const Case cases[] = {
        {"solid", false, false},
        {"bitmap", true, false},
        {"solid under a sibling", false, true},
    };
    // Rows of 4 pixels, 1 bits (white) invert: 1010, 0110, 1111, 0000, 1001, 0101.
    const WORD rows[6] = {0x00A0, 0x0060, 0x00F0, 0x0000, 0x0090, 0x0050};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        HWND top = MakePlain();
        HWND hwnd = MakeChild(top, 1, {10, 10, 90, 70}, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS);
        // The sibling starts at x = 32 in the top-level window. The caret, at 20 in a child that
        // starts at 10, spans x 30 to 34, so its columns 32 and 33 are covered. Raising the
        // sibling puts it above the caret's window, whose WS_CLIPSIBLINGS then keeps drawing out
        // of that area.
        if (c.bUnderSibling) {
            HWND sibling = MakeChild(top, 2, {32, 10, 90, 70});
            SetWindowPos(sibling, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
        // Finishes pending painting first; a WM_PAINT handled later could cover the noise and
        // spoil the snapshot.
        m_driver.RunUntilIdle();
        PaintNoise(top, 9);
        PaintNoise(hwnd, 4);
        PixelCanvas before(100, 80);
        Snap(top, before);

        // CreateBitmap reads rows padded to whole words, leftmost pixel in the highest bit of the
        // first byte. That byte is the low one of each WORD, so 0x00A0 gives the pixels 1010.
        HBITMAP hbm = c.bBitmap ? CreateBitmap(4, 6, 1, 1, rows) : nullptr;
        ASSERT_TRUE(CreateCaret(hwnd, hbm, 4, 6));
        if (hbm != nullptr)
            DeleteObject(hbm);  // the caret keeps what it needs
        SetCaretPos(20, 15);
        // Creating and placing a caret must not change the image while it is hidden.
        ExpectImage(top, before);
        ShowCaret(hwnd);

        PixelCanvas expected(100, 80);
        CopyCanvas(before, expected);
        HRGN hrgnSibling = c.bUnderSibling ? RegionOf({{32, 10, 90, 70}}) : nullptr;
        if (c.bBitmap) {
            HBITMAP hbmExpected = CreateBitmap(4, 6, 1, 1, rows);
            HDC hdcBits = CreateCompatibleDC(nullptr);
            HGDIOBJ hOld = SelectObject(hdcBits, hbmExpected);
            // SRCINVERT combines by exclusive or: white pixels of the bitmap flip what is below
            // them, black ones leave it. The place is (10 + 20, 10 + 15).
            BitBlt(expected.m_hdc, 30, 25, 4, 6, hdcBits, 0, 0, SRCINVERT);
            // The bitmap has to be out of the DC before it is deleted, since GDI does not delete a
            // selected one.
            SelectObject(hdcBits, hOld);
            DeleteDC(hdcBits);
            DeleteObject(hbmExpected);
        } else {
            InvertSolid(expected, {30, 25, 34, 31}, hrgnSibling);
        }
        ExpectImage(top, expected);

        // Moved, it is inverted at the new place only.
        SetCaretPos(40, 5);
        // Starting again from the clean snapshot makes any trace at the old place a mismatch. In
        // the sibling case the new rectangle, x 50 to 54, lies wholly under the sibling, so
        // nothing is inverted.
        CopyCanvas(before, expected);
        InvertSolid(expected, {50, 15, 54, 21}, hrgnSibling);
        // The rectangle just drawn is solid, so it describes only a caret without a bitmap.
        if (!c.bBitmap)
            ExpectImage(top, expected);

        HideCaret(hwnd);
        ExpectImage(top, before);
        // Shown again so that DestroyCaret has a drawn caret to take off the image.
        ShowCaret(hwnd);
        DestroyCaret();
        ExpectImage(top, before);
        if (hrgnSibling != nullptr)
            DeleteObject(hrgnSibling);
        DestroyWindow(top);
    }
}

TEST_F(Carets, PaintingLeavesNoResidueOfAShownCaret)
{
    // A child's rcInvalid becomes rcGreen by adding 10 to each coordinate: {40, 30, 80, 60} gives
    // {50, 40, 90, 70}. In the half case the repaint stops at y = 10, while the caret spans y 5 to
    // 15 in the child.
    struct Case {
        const char* id;
        bool bPaintParent;  // the parent paints (over its child's caret), else the caret's own window
        RECT rcInvalid;     // client coordinates of the window that paints
        RECT rcGreen;       // what turns green, in the top-level window
    };
    // The caret's window is a child at (10, 10); its caret at (5, 5), 3 by 10.
    const Case cases[] = {
        {"its own window, all of it", false, {0, 0, 80, 60}, {10, 10, 90, 70}},
        {"its own window, away from the caret", false, {40, 30, 80, 60}, {50, 40, 90, 70}},
        {"its own window, half the caret", false, {0, 0, 80, 10}, {10, 10, 90, 20}},
        {"the parent over it", true, {0, 0, 100, 80}, {0, 0, 100, 80}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        HWND top = MakePlain();
        HWND hwnd = MakeChild(top, 1, {10, 10, 90, 70});
        // The handler reads this by reference: the first paint is red, and after the change to
        // green only repainted pixels differ.
        COLORREF color = kRed;
        SetHandler([&](HWND h, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (msg != WM_PAINT)
                return std::nullopt;
            PAINTSTRUCT ps;
            HDC hdc = BeginPaint(h, &ps);
            HBRUSH hbr = CreateSolidBrush(color);
            // Larger than either window on purpose; the DC from BeginPaint is clipped to the
            // update region, so green marks exactly what was repainted.
            RECT all{0, 0, 200, 200};
            FillRect(hdc, &all, hbr);
            DeleteObject(hbr);
            EndPaint(h, &ps);
            return 0;
        });
        m_driver.RunUntilIdle();
        CreateCaret(hwnd, nullptr, 3, 10);
        SetCaretPos(5, 5);
        ShowCaret(hwnd);

        color = kDarkGreen;
        InvalidateRect(c.bPaintParent ? top : hwnd, &c.rcInvalid, FALSE);
        m_driver.RunUntilIdle();
        EXPECT_TRUE(m_driver.Caret().bDrawn) << "shown again after the paint";
        PixelCanvas expected(100, 80);
        expected.Clear(kRed);
        HRGN hrgnGreen = RegionOf({c.rcGreen});
        HBRUSH hbr = CreateSolidBrush(kDarkGreen);
        FillRgn(expected.m_hdc, hrgnGreen, hbr);
        DeleteObject(hbr);
        DeleteObject(hrgnGreen);
        PixelCanvas shown(100, 80);
        CopyCanvas(expected, shown);
        // The caret at (5, 5) in the child, 3 by 10. The inversion runs over the finished colours,
        // so a part left uninverted, or inverted before the repaint, would show.
        InvertSolid(shown, {15, 15, 18, 25});
        ExpectImage(top, shown);

        HideCaret(hwnd);
        ExpectImage(top, expected);
        SetHandler({});
        DestroyWindow(top);
    }
}

TEST_F(Carets, ScrollingTakesTheCaretOffTheImageAndScrollWindowMovesIt)
{
    struct Case {
        const char* id;
        bool bWindow;  // ScrollWindowEx, else ScrollDC on a window DC
        POINT ptAfter;
    };
    // ScrollWindowEx carries the caret's position along by the 10 pixels scrolled, from y = 10 to
    // 20; ScrollDC moves pixels only and the position stays.
    const Case cases[] = {
        {"ScrollWindowEx", true, {10, 20}},
        {"ScrollDC", false, {10, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        HWND hwnd = MakePlain();
        m_driver.RunUntilIdle();
        PaintNoise(hwnd, 2);
        PixelCanvas before(100, 80);
        Snap(hwnd, before);
        CreateCaret(hwnd, nullptr, 4, 8);
        SetCaretPos(10, 10);
        ShowCaret(hwnd);

        if (c.bWindow) {
            // With flags of 0 nothing is erased or invalidated, so the uncovered strip at the top
            // keeps its old pixels.
            ScrollWindowEx(hwnd, 0, 10, nullptr, nullptr, nullptr, nullptr, 0);
        } else {
            HDC hdc = GetDC(hwnd);
            ScrollDC(hdc, 0, 10, nullptr, nullptr, nullptr, nullptr);
            ReleaseDC(hwnd, hdc);
        }
        POINT pt;
        GetCaretPos(&pt);
        EXPECT_EQ(pt.x, c.ptAfter.x);
        EXPECT_EQ(pt.y, c.ptAfter.y);

        PixelCanvas scrolled(100, 80);
        CopyCanvas(before, scrolled);
        // Moves the upper 70 rows down by 10 and leaves rows 0 to 9 as they were. The source is
        // the snapshot without the caret, so a caret scrolled along with the pixels would be a
        // mismatch.
        BitBlt(scrolled.m_hdc, 0, 10, 100, 70, before.m_hdc, 0, 0, SRCCOPY);
        PixelCanvas expected(100, 80);
        CopyCanvas(scrolled, expected);
        InvertSolid(expected, {c.ptAfter.x, c.ptAfter.y, c.ptAfter.x + 4, c.ptAfter.y + 8});
        ExpectImage(hwnd, expected);
        HideCaret(hwnd);
        ExpectImage(hwnd, scrolled);
        DestroyWindow(hwnd);
    }
}

TEST_F(Carets, TheHeadlessCaretDoesNotBlink)
{
    HWND hwnd = MakePlain();
    m_driver.RunUntilIdle();
    const UINT nBlink = GetCaretBlinkTime();
    EXPECT_GT(nBlink, 0u);
    CreateCaret(hwnd, nullptr, 2, 10);
    ShowCaret(hwnd);
    PixelCanvas shown(100, 80);
    Snap(hwnd, shown);
    // Five periods are an odd number of toggles, so a caret that blinked would be off at this
    // moment; after an even number it would look untouched.
    m_driver.Advance(nBlink * 5 + 1);
    EXPECT_TRUE(m_driver.Caret().bDrawn);
    ExpectImage(hwnd, shown);
    // The blink time is still kept and reported back, although the caret stays steady.
    EXPECT_TRUE(SetCaretBlinkTime(200));
    EXPECT_EQ(GetCaretBlinkTime(), 200u);
}

}  // namespace
}  // namespace wmtest
