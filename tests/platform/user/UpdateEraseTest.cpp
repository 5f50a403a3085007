// Erasing asked of GetUpdateRect and GetUpdateRgn: the background of a region
// still to be erased is erased at once, through a DC clipped to the update
// region, and only once; the paint that follows sends no second
// WM_ERASEBKGND and reports whether the answer left it unerased.
#include <gtest/gtest.h>

#include "platform/user/Paint.h"
#include "platform/user/SystemValues.h"
#include "tests/platform/PixelColors.h"
#include "tests/platform/user/WindowFixture.h"
#include "tests/support/PixelCanvas.h"

namespace wmtest {
namespace {

using pixeltest::kRed;
using pixeltest::PixelCanvas;

// Paints directly through a window DC, outside WM_PAINT, to give the client area a known colour.
// The rectangle is larger than the test windows, and the DC clips it to the client area.
void FillClient(HWND hwnd, COLORREF color)
{
    HDC hdc = GetDC(hwnd);
    HBRUSH hbr = CreateSolidBrush(color);
    RECT rc{0, 0, 1000, 1000};
    FillRect(hdc, &rc, hbr);
    DeleteObject(hbr);
    ReleaseDC(hwnd, hdc);
}

// Asks for the update region's bounds with bErase, one way or the other.
BOOL AskRect(HWND hwnd, BOOL bErase)
{
    RECT rc;
    return GetUpdateRect(hwnd, &rc, bErase);
}

// Has the same signature as AskRect, so the table can hold either. GetUpdateRgn returns a kind of
// region, not a BOOL: both NULLREGION and 0, its error value, count as nothing to paint.
BOOL AskRgn(HWND hwnd, BOOL bErase)
{
    HRGN hrgn = CreateRectRgn(0, 0, 0, 0);
    const int kind = GetUpdateRgn(hwnd, hrgn, bErase);
    DeleteObject(hrgn);
    return kind != NULLREGION && kind != 0;
}

using UpdateErase = WindowTest;

TEST_F(UpdateErase, AskingWithEraseErasesTheUpdateRegionOnce)
{
    struct Case {
        const char* id;
        BOOL (*ask)(HWND, BOOL);
        BOOL bEraseAsked;               // GetUpdateRect/GetUpdateRgn's
        BOOL bEraseInvalidated;         // InvalidateRect's
        std::optional<LRESULT> answer;  // to WM_ERASEBKGND; none: the default
        size_t nErasesBeforePaint;
        bool bClassBrush;  // the update rectangle shows the class background
        BOOL fErase;       // BeginPaint's
    };
    // In "rgn left unerased" the handler draws nothing and answers 0: asking sends one
    // WM_ERASEBKGND, the pixels stay red, and BeginPaint reports fErase TRUE without sending
    // another. Answering 1 leaves the same red pixels but counts as erased, so fErase is FALSE.
    const Case cases[] = {
        {"rect default", AskRect, TRUE, TRUE, std::nullopt, 1, true, FALSE},
        {"rgn default", AskRgn, TRUE, TRUE, std::nullopt, 1, true, FALSE},
        {"rect erased by the window", AskRect, TRUE, TRUE, 1, 1, false, FALSE},
        {"rgn left unerased", AskRgn, TRUE, TRUE, 0, 1, false, TRUE},
        {"rect left unerased", AskRect, TRUE, TRUE, 0, 1, false, TRUE},
        {"rect not asked to erase", AskRect, FALSE, TRUE, std::nullopt, 0, true, FALSE},
        {"rgn nothing to erase", AskRgn, TRUE, FALSE, std::nullopt, 0, false, FALSE},
    };
    const RECT rcUpdate{10, 20, 30, 40};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        HWND hwnd = MakeTop("", WS_POPUP | WS_VISIBLE, {50, 50, 150, 130});
        m_driver.RunUntilIdle();
        // Red differs from the class background, so an erased rectangle shows up in the pixel
        // comparison.
        FillClient(hwnd, kRed);
        RECT rcClip{};
        // Neither TRUE nor FALSE, so the later comparison fails if WM_PAINT never comes.
        BOOL fErase = -1;
        size_t nErasesInPaint = 0;
        bool bPainting = false;
        SetHandler([&](HWND h, UINT msg, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
            if (msg == WM_ERASEBKGND) {
                // BeginPaint sends WM_ERASEBKGND from inside the WM_PAINT branch, while bPainting
                // is set. That tells the paint's own erase from one caused by asking.
                nErasesInPaint += bPainting;
                GetClipBox(reinterpret_cast<HDC>(wParam), &rcClip);
                return c.answer;
            }
            if (msg != WM_PAINT)
                return std::nullopt;
            bPainting = true;
            PAINTSTRUCT ps;
            BeginPaint(h, &ps);
            fErase = ps.fErase;
            EndPaint(h, &ps);
            bPainting = false;
            return 0;
        });
        InvalidateRect(hwnd, &rcUpdate, c.bEraseInvalidated);
        ClearLog();
        EXPECT_TRUE(c.ask(hwnd, c.bEraseAsked));
        // Asking does not validate the region, so the second call is TRUE as well, but the erase
        // count checked next must not have grown.
        EXPECT_TRUE(c.ask(hwnd, c.bEraseAsked)) << "the region stays to be painted";
        EXPECT_EQ(Log(hwnd, WM_ERASEBKGND).size(), c.nErasesBeforePaint);
        if (c.nErasesBeforePaint > 0) {
            EXPECT_TRUE(EqualRect(&rcClip, &rcUpdate))
                << rcClip.left << "," << rcClip.top << " " << rcClip.right << "," << rcClip.bottom;
        }

        // The popup has no frame, so its client area is the whole window: 150 - 50 by 130 - 50, or
        // 100 by 80.
        PixelCanvas expected(100, 80);
        expected.Clear(kRed);
        // In the row that does not ask for an erase the class brush is used only in the later
        // paint, so at this point the rectangle is still red.
        if (c.bClassBrush && c.nErasesBeforePaint > 0) {
            HBRUSH hbr = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
            FillRect(expected.m_hdc, &rcUpdate, hbr);
            DeleteObject(hbr);
        }
        PixelCanvas actual(100, 80);
        // The image is taken before messages run again, so it shows what asking did and nothing of
        // WM_PAINT.
        ASSERT_TRUE(CopyWindowImage(hwnd, actual.m_hdc, 0, 0));
        EXPECT_EQ(actual.Pixels(), expected.Pixels()) << "expected\n"
                                                      << expected.Picture() << "actual\n"
                                                      << actual.Picture();

        m_driver.RunUntilIdle();
        EXPECT_EQ(fErase, c.fErase);
        // The paint erases only if an erase was requested and asking has not done it yet: 1 for
        // "rect not asked to erase", 0 for the other rows.
        const size_t nErasesInPaintExpected = c.bEraseInvalidated && c.nErasesBeforePaint == 0 ? 1 : 0;
        EXPECT_EQ(nErasesInPaint, nErasesInPaintExpected);
        // The handler refers to this iteration's variables, so it is removed before DestroyWindow
        // sends messages and before they go out of scope.
        SetHandler({});
        DestroyWindow(hwnd);
    }
}

TEST_F(UpdateErase, AnEraseThatDestroysTheWindowEndsTheCallQuietly)
{
    HWND hwnd = MakeTop("", WS_POPUP | WS_VISIBLE, {50, 50, 150, 130});
    m_driver.RunUntilIdle();
    // The window goes away in the middle of GetUpdateRect, which must notice this after the
    // handler returns and answer FALSE, although the handler's 1 says the background was erased.
    SetHandler([](HWND h, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg != WM_ERASEBKGND)
            return std::nullopt;
        DestroyWindow(h);
        return 1;
    });
    InvalidateRect(hwnd, nullptr, TRUE);
    RECT rc{1, 1, 1, 1};
    EXPECT_FALSE(GetUpdateRect(hwnd, &rc, TRUE));
    EXPECT_TRUE(IsRectEmpty(&rc));
    EXPECT_FALSE(IsWindow(hwnd));
    HWND other = MakeTop("", WS_POPUP | WS_VISIBLE, {50, 50, 150, 130});
    m_driver.RunUntilIdle();
    InvalidateRect(other, nullptr, TRUE);
    HRGN hrgn = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetUpdateRgn(other, hrgn, TRUE), 0);  // ERROR: the window is gone
    DeleteObject(hrgn);
}

}  // namespace
}  // namespace wmtest
