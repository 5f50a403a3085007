// A procedure that throws with a DC open: the DC is released as the
// exception leaves the call that ran the procedure, what it validated stays
// valid, and the window paints normally afterwards. DCs taken outside that
// call stay the caller's.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/user/Caret.h"
#include "platform/user/Paint.h"
#include "platform/user/SystemValues.h"
#include "tests/platform/PixelColors.h"
#include "tests/platform/user/WindowFixture.h"
#include "tests/support/PixelCanvas.h"

namespace wmtest {
namespace {

using pixeltest::kDarkGreen;
using pixeltest::PixelCanvas;

struct Thrown : std::runtime_error {
    Thrown()
        : std::runtime_error("thrown by a procedure")
    {
    }
};

enum class Take { BeginPaint, ClientDC, WindowDC, ScreenDC };

HDC TakeDC(Take take, HWND hwnd, PAINTSTRUCT& ps)
{
    switch (take) {
    case Take::BeginPaint:
        return BeginPaint(hwnd, &ps);
    case Take::ClientDC:
        return GetDC(hwnd);
    case Take::WindowDC:
        return GetWindowDC(hwnd);
    case Take::ScreenDC:
        return GetDC(nullptr);
    }
    return nullptr;
}

using PaintUnwind = WindowTest;

TEST_F(PaintUnwind, ThrowingWithADCOpenReleasesItAndPaintingGoesOn)
{
    struct Case {
        const char* id;
        Take take;
        UINT message;      // the message whose handler takes the DC and throws
        bool bRepaintDue;  // the update region survived the throw
    };
    const Case cases[] = {
        {"BeginPaint in WM_PAINT", Take::BeginPaint, WM_PAINT, false},
        {"GetDC in WM_PAINT", Take::ClientDC, WM_PAINT, true},
        {"GetWindowDC in WM_PAINT", Take::WindowDC, WM_PAINT, true},
        {"screen DC in WM_PAINT", Take::ScreenDC, WM_PAINT, true},
        {"BeginPaint's DC in WM_ERASEBKGND", Take::BeginPaint, WM_ERASEBKGND, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        HWND hwnd = MakeTop("", WS_POPUP | WS_VISIBLE, {50, 50, 150, 130});
        m_driver.RunUntilIdle();
        HDC hdcKept = GetDC(hwnd);  // taken before: not the procedure's to lose
        HDC hdcTaken = nullptr;
        bool bThrow = true;
        SetHandler([&](HWND h, UINT msg, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
            if (!bThrow || msg != c.message)
                return std::nullopt;
            if (msg == WM_ERASEBKGND) {
                hdcTaken = reinterpret_cast<HDC>(wParam);  // BeginPaint's, open in WM_PAINT's default
            } else {
                PAINTSTRUCT ps;
                hdcTaken = TakeDC(c.take, h, ps);
            }
            throw Thrown();
        });
        InvalidateRect(hwnd, nullptr, TRUE);
        EXPECT_THROW(m_driver.RunUntilIdle(), Thrown);
        ASSERT_NE(hdcTaken, nullptr);
        EXPECT_EQ(GetObjectType(hdcTaken), 0) << "the DC the procedure took was released";
        EXPECT_NE(GetObjectType(hdcKept), 0) << "a DC taken outside the call stays open";
        EXPECT_EQ(GetUpdateRect(hwnd, nullptr, FALSE), c.bRepaintDue);

        // What was validated is not painted again; what was not comes, and
        // paints through a sound DC.
        bThrow = false;
        ClearLog();
        SetHandler([&](HWND h, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (msg != WM_PAINT)
                return std::nullopt;
            PAINTSTRUCT ps;
            HDC hdc = BeginPaint(h, &ps);
            HBRUSH hbr = CreateSolidBrush(kDarkGreen);
            FillRect(hdc, &ps.rcPaint, hbr);
            DeleteObject(hbr);
            EndPaint(h, &ps);
            return 0;
        });
        m_driver.RunUntilIdle();
        EXPECT_EQ(Log(hwnd, WM_PAINT).size(), c.bRepaintDue ? 1u : 0u);
        const RECT rc{5, 5, 25, 25};
        InvalidateRect(hwnd, &rc, FALSE);
        m_driver.RunUntilIdle();
        PixelCanvas image(100, 80);
        ASSERT_TRUE(CopyWindowImage(hwnd, image.m_hdc, 0, 0));
        EXPECT_EQ(image.Pixel(5, 5), kDarkGreen);
        EXPECT_EQ(image.Pixel(24, 24), kDarkGreen);
        EXPECT_FALSE(GetUpdateRect(hwnd, nullptr, FALSE));
        ReleaseDC(hwnd, hdcKept);
        SetHandler({});
        DestroyWindow(hwnd);
    }
}

TEST_F(PaintUnwind, EachCallReleasesWhatWasTakenInsideIt)
{
    // The outer procedure takes a DC, sends to another window whose procedure
    // takes one and throws; the outer one catches and goes on drawing.
    HWND outer = MakeTop("", WS_POPUP | WS_VISIBLE, {50, 50, 150, 130});
    HWND inner = MakeTop("", WS_POPUP | WS_VISIBLE, {200, 50, 300, 130});
    m_driver.RunUntilIdle();
    constexpr UINT kPoke = WM_USER + 1;
    HDC hdcInner = nullptr;
    HDC hdcOuter = nullptr;
    bool bOuterStillOpen = false;
    SetHandler([&](HWND h, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg != kPoke)
            return std::nullopt;
        if (h == inner) {
            hdcInner = GetDC(h);
            throw Thrown();
        }
        hdcOuter = GetDC(h);
        try {
            SendMessage(inner, kPoke, 0, 0);
        } catch (const Thrown&) {
        }
        bOuterStillOpen = GetObjectType(hdcOuter) != 0;
        ReleaseDC(h, hdcOuter);
        return 0;
    });
    SendMessage(outer, kPoke, 0, 0);
    EXPECT_EQ(GetObjectType(hdcInner), 0);
    EXPECT_TRUE(bOuterStillOpen);
    EXPECT_EQ(GetObjectType(hdcOuter), 0);
}

TEST_F(PaintUnwind, ATimerProcedureThatThrowsLosesItsDC)
{
    HWND hwnd = MakeTop("", WS_POPUP | WS_VISIBLE, {50, 50, 150, 130});
    m_driver.RunUntilIdle();
    static HDC s_hdc = nullptr;
    s_hdc = nullptr;
    SetTimer(hwnd, 1, 100, [](HWND h, UINT, UINT_PTR id, DWORD) {
        KillTimer(h, id);
        s_hdc = GetDC(h);
        throw Thrown();
    });
    EXPECT_THROW(m_driver.Advance(100), Thrown);
    ASSERT_NE(s_hdc, nullptr);
    EXPECT_EQ(GetObjectType(s_hdc), 0);
}

TEST_F(PaintUnwind, ACaretHeldBackByAThrowingPaintComesBack)
{
    // BeginPaint takes the caret off the image until EndPaint, which a
    // throwing procedure never reaches; the caret must not stay hidden.
    HWND hwnd = MakeTop("", WS_POPUP | WS_VISIBLE, {50, 50, 150, 130});
    m_driver.RunUntilIdle();
    ASSERT_TRUE(CreateCaret(hwnd, nullptr, 2, 12));
    ASSERT_TRUE(SetCaretPos(10, 10));
    ASSERT_TRUE(ShowCaret(hwnd));
    PixelCanvas before(100, 80);
    ASSERT_TRUE(CopyWindowImage(hwnd, before.m_hdc, 0, 0));
    ASSERT_TRUE(platform::GetCaretInfo().bDrawn);

    bool bThrow = true;
    SetHandler([&](HWND h, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg != WM_PAINT || !bThrow)
            return std::nullopt;
        PAINTSTRUCT ps;
        BeginPaint(h, &ps);
        EXPECT_FALSE(platform::GetCaretInfo().bDrawn) << "off the image while painting";
        throw Thrown();
    });
    const RECT rc{40, 40, 60, 60};  // away from the caret
    InvalidateRect(hwnd, &rc, FALSE);
    EXPECT_THROW(m_driver.RunUntilIdle(), Thrown);
    bThrow = false;

    EXPECT_TRUE(platform::GetCaretInfo().bDrawn) << "back on the image";
    PixelCanvas after(100, 80);
    ASSERT_TRUE(CopyWindowImage(hwnd, after.m_hdc, 0, 0));
    for (int y = 8; y < 24; ++y) {
        for (int x = 8; x < 14; ++x)
            EXPECT_EQ(after.Pixel(x, y), before.Pixel(x, y)) << x << "," << y;
    }
    SetHandler({});
    DestroyCaret();
    DestroyWindow(hwnd);
}

}  // namespace
}  // namespace wmtest
