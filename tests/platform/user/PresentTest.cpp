// Presenting through the headless host: the rectangles each drawing call
// changed reach the host before the loop waits, LockWindowUpdate holds back
// one window's, and the virtual screen composites the windows as presented,
// compared with images the tests draw themselves and read back from PNG.
#include <gtest/gtest.h>

#include <cairo.h>

#include <map>
#include <string>

#include "platform/user/Paint.h"
#include "platform/user/SystemValues.h"
#include "tests/platform/PixelColors.h"
#include "tests/platform/user/WindowFixture.h"
#include "tests/support/PixelCanvas.h"
#include "tests/support/TestEnv.h"

namespace wmtest {
namespace {

using pixeltest::kBlack;
using pixeltest::kBlue;
using pixeltest::kGreen;
using pixeltest::kRed;
using pixeltest::PixelCanvas;

// Tests what reaches the headless host when windows are drawn on, and how its virtual screen shows
// them. The fixture's handler paints each window in the colour kept for it in m_colors, so an
// expected image is just coloured rectangles. The tests let the first paint settle and drop its
// records where they check rectangles, then draw, run the loop and compare what was presented.
// Rectangles are compared as text through this function or as regions; images are compared pixel
// by pixel with a canvas drawn by the test or with a PNG read back.
std::string Text(const RECT& rc)
{
    return "{" + std::to_string(rc.left) + ", " + std::to_string(rc.top) + ", " + std::to_string(rc.right)
        + ", " + std::to_string(rc.bottom) + "}";
}

// A part of the screen as the test expects it: the desktop, then windows'
// rectangles (screen coordinates) painted bottom first.
struct Scene {
    // Later entries cover earlier ones, so their order is the windows' Z order from the bottom up.
    std::vector<std::pair<RECT, COLORREF>> layers;
};

class Presenting : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // Windows paint themselves in their colour and erase nothing.
        SetHandler([this](HWND h, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
            // Nonzero says the background is done, so the only pixels a repaint changes are those
            // the WM_PAINT branch fills.
            if (msg == WM_ERASEBKGND)
                return 1;
            if (msg != WM_PAINT)
                return std::nullopt;
            PAINTSTRUCT ps;
            HDC hdc = BeginPaint(h, &ps);
            // Larger than the windows made here; the paint DC clips the fill to the part that
            // needs painting.
            const RECT all{0, 0, 1000, 1000};
            FillColor(hdc, all, m_colors[h]);
            EndPaint(h, &ps);
            return 0;
        });
    }

    // A frameless top-level window whose client area is the whole window.
    HWND MakePlain(RECT rc, COLORREF color, DWORD style = WS_VISIBLE)
    {
        HWND hwnd = MakeTop("", WS_POPUP | style, rc);
        // Recorded only once the window exists, so painting has to wait for the loop. A window
        // without an entry would get one with the value 0, which is black.
        m_colors[hwnd] = color;
        return hwnd;
    }
    HWND MakePlainChild(HWND parent, RECT rc, COLORREF color)
    {
        // The number of windows recorded so far serves as the child's id: with only the parent in
        // the map, the first child gets 1.
        HWND hwnd = MakeChild(parent, static_cast<int>(m_colors.size()), rc);
        m_colors[hwnd] = color;
        return hwnd;
    }

    static void FillColor(HDC hdc, const RECT& rc, COLORREF color)
    {
        HBRUSH hbr = CreateSolidBrush(color);
        FillRect(hdc, &rc, hbr);
        DeleteObject(hbr);
    }

    // Draws through GetDC, as drag feedback does.
    static void DrawInto(HWND hwnd, const RECT& rc, COLORREF color)
    {
        HDC hdc = GetDC(hwnd);
        FillColor(hdc, rc, color);
        ReleaseDC(hwnd, hdc);
    }

    // The presented rectangles since the last call, as text, one per call.
    std::vector<std::string> TakePresented(HWND hwnd = nullptr)
    {
        std::vector<std::string> out;
        for (const auto& p : m_driver.Host().GetPresented()) {
            if (hwnd == nullptr || p.hwnd == hwnd)
                out.push_back(Text(p.rc));
        }
        // Clears the records of every window, even when hwnd selected one, so a second call for
        // another window finds nothing.
        m_driver.Host().ClearPresented();
        return out;
    }

    // Whether the rectangles presented for a window since the last call
    // cover exactly the pixels of the expected ones.
    bool PresentedCover(HWND hwnd, const std::vector<RECT>& expected)
    {
        // Both sides are united into regions, so the order, number and overlap of the presented
        // rectangles do not matter, only the pixels they cover.
        HRGN hrgnPresented = CreateRectRgn(0, 0, 0, 0);
        for (const auto& p : m_driver.Host().GetPresented()) {
            if (p.hwnd != hwnd)
                continue;
            HRGN hrgn = CreateRectRgnIndirect(&p.rc);
            CombineRgn(hrgnPresented, hrgnPresented, hrgn, RGN_OR);
            DeleteObject(hrgn);
        }
        // As in TakePresented, the other windows' records go as well.
        m_driver.Host().ClearPresented();
        HRGN hrgnExpected = CreateRectRgn(0, 0, 0, 0);
        for (const RECT& rc : expected) {
            HRGN hrgn = CreateRectRgnIndirect(&rc);
            CombineRgn(hrgnExpected, hrgnExpected, hrgn, RGN_OR);
            DeleteObject(hrgn);
        }
        const bool bSame = EqualRgn(hrgnPresented, hrgnExpected) != FALSE;
        DeleteObject(hrgnPresented);
        DeleteObject(hrgnExpected);
        return bSame;
    }

    // Compares the top-left part of the screen with the scene.
    void ExpectScreen(const Scene& scene, int cx = 320, int cy = 300)
    {
        PixelCanvas expected(cx, cy);
        // Where no layer covers it, the expected image shows the desktop colour.
        expected.Clear(GetSysColor(COLOR_BACKGROUND));
        for (const auto& [rc, color] : scene.layers)
            FillColor(expected.m_hdc, rc, color);
        PixelCanvas actual(cx, cy);
        // A failed ASSERT returns from this helper only; the calling test goes on with its next
        // step.
        ASSERT_TRUE(m_driver.Host().Screen().CopyScreen(actual.m_hdc, 0, 0));
        EXPECT_EQ(actual.Pixels(), expected.Pixels());
    }

    std::map<HWND, COLORREF> m_colors;
};

// A PNG file's pixels, row by row, read through Cairo.
std::vector<COLORREF> ReadPng(const std::string& path, int& cx, int& cy)
{
    // Cairo returns a surface object even when the file cannot be read, so the status tells
    // success and the surface is destroyed either way. On failure the size is 0 by 0 and the
    // result is empty.
    cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
    std::vector<COLORREF> out;
    cx = cy = 0;
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
        cx = cairo_image_surface_get_width(surface);
        cy = cairo_image_surface_get_height(surface);
        // Rows are stepped by the stride in bytes, which may be larger than cx * 4.
        const int stride = cairo_image_surface_get_stride(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        for (int y = 0; y < cy; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
            // Cairo keeps a pixel as a 32-bit value with red in bits 16 to 23 and blue lowest,
            // while a COLORREF has red lowest, so the channels are taken apart and put together
            // again.
            for (int x = 0; x < cx; ++x)
                out.push_back(RGB((row[x] >> 16) & 0xFF, (row[x] >> 8) & 0xFF, row[x] & 0xFF));
        }
    }
    cairo_surface_destroy(surface);
    return out;
}

TEST_F(Presenting, EachDrawingCallPresentsWhatItChangedWithinTheWindow)
{
    struct Case {
        const char* id;
        std::function<void(HDC)> draw;
        std::vector<std::string> presented;  // screen coordinates; the window is at (50, 50)
    };
    const Case cases[] = {
        {"short line",
         [](HDC hdc) {
             // LineTo leaves out its end point, so pixels 10 to 19 of row 10 change. Moved by the
             // window's position that is {60, 60, 70, 61}, with right and bottom exclusive.
             MoveToEx(hdc, 10, 10, nullptr);
             LineTo(hdc, 20, 10);
         },
         {"{60, 60, 70, 61}"}},
        {"two pixels far apart",
         [](HDC hdc) {
             // Each call gives its own rectangle; one box around both would present everything
             // between them too.
             SetPixel(hdc, 5, 5, kBlack);
             SetPixel(hdc, 90, 70, kBlack);
         },
         {"{55, 55, 56, 56}", "{140, 120, 141, 121}"}},
        {"nothing drawn", [](HDC) {}, {}},
        {"outside the window",
         [](HDC hdc) {
             FillColor(hdc, {-50, -50, -10, -10}, kBlack);
         },
         {}},
        {"kept by a clip region",
         [](HDC hdc) {
             IntersectClipRect(hdc, 0, 0, 10, 10);
             FillColor(hdc, {0, 0, 50, 50}, kBlack);
         },
         {"{50, 50, 60, 60}"}},
        {"clip region removed",
         [](HDC hdc) {
             SelectClipRgn(hdc, nullptr);
             // Removing the clip region does not let the DC out of its window: the huge fill is
             // presented as the window's own rectangle.
             FillColor(hdc, {-1000, -1000, 1000, 1000}, kBlack);
         },
         {"{50, 50, 150, 130}"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        HWND hwnd = MakePlain({50, 50, 150, 130}, kRed);
        m_driver.RunUntilIdle();
        // Drops what the first paint presented, so that only the case's own drawing is compared.
        TakePresented();
        HDC hdc = GetDC(hwnd);
        c.draw(hdc);
        ReleaseDC(hwnd, hdc);
        // Drawing and releasing the DC only note the change; the host hears of it when the loop
        // runs.
        EXPECT_TRUE(TakePresented().empty()) << "presented at the release";
        m_driver.RunUntilIdle();
        EXPECT_EQ(TakePresented(hwnd), c.presented);
        DestroyWindow(hwnd);
    }
}

TEST_F(Presenting, WindowDCsKeepToTheVisiblePartAndMayBeOpenTogether)
{
    HWND parent = MakePlain({50, 50, 150, 130}, kRed);
    HWND child = MakePlainChild(parent, {10, 10, 40, 40}, kGreen);
    m_driver.RunUntilIdle();
    TakePresented();
    // Two DCs on the same window image draw at once; the child's DC keeps to
    // the child even with its clip region removed and its origin moved.
    HDC hdcParent = GetDC(parent);
    HDC hdcChild = GetDC(child);
    SelectClipRgn(hdcChild, nullptr);
    // The moved origin shifts logical points by -5, so the fill starts at -1005 and still reaches
    // 995, beyond every edge of the child. What limits it must be the child's visible part.
    SetViewportOrgEx(hdcChild, -5, -5, nullptr);
    FillColor(hdcChild, {-1000, -1000, 1000, 1000}, kBlue);
    // Lies to the right of and below the child, which ends at (40, 40), so neither fill hides the
    // other.
    FillColor(hdcParent, {60, 50, 70, 60}, kBlack);
    ReleaseDC(child, hdcChild);
    ReleaseDC(parent, hdcParent);
    m_driver.RunUntilIdle();

    PixelCanvas expected(100, 80);
    expected.Clear(kRed);
    FillColor(expected.m_hdc, {10, 10, 40, 40}, kBlue);
    FillColor(expected.m_hdc, {60, 50, 70, 60}, kBlack);
    PixelCanvas actual(100, 80);
    ASSERT_TRUE(CopyWindowImage(parent, actual.m_hdc, 0, 0));
    EXPECT_EQ(actual.Pixels(), expected.Pixels()) << "expected\n"
                                                  << expected.Picture() << "actual\n"
                                                  << actual.Picture();
    // The child's drawing is recorded under the parent, since they share one window image. Its
    // rectangle {10, 10, 40, 40} becomes {60, 60, 90, 90} on the screen.
    EXPECT_EQ(TakePresented(parent), (std::vector<std::string>{"{60, 60, 90, 90}", "{110, 100, 120, 110}"}));
}

TEST_F(Presenting, ChangesArePresentedBeforeTheLoopWaits)
{
    struct Case {
        const char* id;
        bool bReleaseFirst;  // else the DC stays open across the wait
    };
    const Case cases[] = {{"released DC", true}, {"DC still open", false}};
    HWND hwnd = MakePlain({50, 50, 150, 130}, kRed);
    m_driver.RunUntilIdle();
    TakePresented();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        HDC hdc = GetDC(hwnd);
        PatBlt(hdc, 10, 10, 5, 5, BLACKNESS);
        if (c.bReleaseFirst)
            ReleaseDC(hwnd, hdc);
        EXPECT_TRUE(TakePresented().empty());
        // The answer runs inside the wait: what it sees was presented before.
        std::vector<std::string> seen;
        // The answer has to end the modal loop itself, or RunModalLoop below would not return.
        // TakePresented also clears the records, so the check after the loop sees only a second
        // presentation.
        m_driver.AnswerModal(platform::ModalKind::Other, [&](HWND h) {
            seen = TakePresented();
            platform::EndModalLoop(h);
        });
        EXPECT_TRUE(platform::RunModalLoop(platform::ModalKind::Other, hwnd, {}, {}));
        EXPECT_EQ(seen, std::vector<std::string>{"{60, 60, 65, 65}"});
        // The open DC is released only after the wait, which shows that presenting does not depend
        // on the release.
        if (!c.bReleaseFirst)
            ReleaseDC(hwnd, hdc);
        m_driver.RunUntilIdle();
        EXPECT_TRUE(TakePresented().empty()) << "presented twice";
    }
}

TEST_F(Presenting, LockWindowUpdateHoldsBackOneWindowUntilUnlocked)
{
    HWND locked = MakePlain({50, 50, 150, 130}, kRed);
    HWND inside = MakePlainChild(locked, {10, 10, 40, 40}, kGreen);
    HWND other = MakePlain({200, 50, 300, 130}, kBlue);
    m_driver.RunUntilIdle();
    TakePresented();
    const Scene before{
        {{{50, 50, 150, 130}, kRed}, {{60, 60, 90, 90}, kGreen}, {{200, 50, 300, 130}, kBlue}}};

    ASSERT_TRUE(LockWindowUpdate(locked));
    EXPECT_FALSE(LockWindowUpdate(other)) << "one window at a time";
    // On the screen this is {110, 60, 130, 80}, and the child's square below is {65, 65, 75, 75},
    // as the child starts at (60, 60). Both return as expected rectangles after the unlock.
    DrawInto(locked, {60, 10, 80, 30}, kBlack);
    DrawInto(inside, {5, 5, 15, 15}, kBlack);
    DrawInto(other, {10, 10, 30, 30}, kBlack);
    m_driver.RunUntilIdle();
    // Only the other window was presented; the locked one's image has it all.
    EXPECT_TRUE(TakePresented(locked).empty());
    // Only the other window's square is added: on the screen the locked window still looks as it
    // did before the lock.
    Scene afterOther = before;
    afterOther.layers.push_back({{210, 60, 230, 80}, kBlack});
    ExpectScreen(afterOther);
    PixelCanvas image(100, 80);
    ASSERT_TRUE(CopyWindowImage(locked, image.m_hdc, 0, 0));
    // The image is in window coordinates: (65, 15) lies in the square drawn on the window, and
    // (20, 20) in the child's, which covers {15, 15, 25, 25} there.
    EXPECT_EQ(image.Pixel(65, 15), kBlack);
    EXPECT_EQ(image.Pixel(20, 20), kBlack);

    ASSERT_TRUE(LockWindowUpdate(nullptr));
    m_driver.RunUntilIdle();
    // The unlock presents what was held back. Only the pixels covered are compared, not how they
    // were divided into rectangles.
    EXPECT_TRUE(PresentedCover(locked, {{65, 65, 75, 75}, {110, 60, 130, 80}}));
    Scene afterAll = afterOther;
    afterAll.layers.push_back({{110, 60, 130, 80}, kBlack});
    afterAll.layers.push_back({{65, 65, 75, 75}, kBlack});
    ExpectScreen(afterAll);

    // A locked window that goes away takes its lock with it.
    ASSERT_TRUE(LockWindowUpdate(inside));
    DestroyWindow(inside);
    // Only one window can be locked at a time, so this succeeds only if the destroyed child's lock
    // is gone.
    EXPECT_TRUE(LockWindowUpdate(other));
    EXPECT_TRUE(LockWindowUpdate(nullptr));
}

TEST_F(Presenting, TheScreenCompositesTopLevelWindowsInZOrder)
{
    const RECT rcBottom{40, 40, 200, 160};
    // Not const, because the step that moves the window changes it.
    RECT rcMiddle{120, 100, 280, 220};
    const RECT rcTop{80, 140, 240, 260};
    HWND bottom = MakePlain(rcBottom, kRed);
    HWND middle = MakePlain(rcMiddle, kBlue);
    HWND top = MakePlain(rcTop, kGreen);
    MakePlain({0, 0, 60, 60}, kBlack, 0);  // never shown
    m_driver.RunUntilIdle();

    struct Step {
        const char* id;
        std::function<void()> act;
        // Pointers, so a step's layers are read after its action has run and show the rectangle as
        // it is then.
        std::vector<std::pair<const RECT*, COLORREF>> layers;  // bottom first
    };
    // Each step starts from the state the one before left, so their order matters.
    const Step steps[] = {
        {"as created", [] {}, {{&rcBottom, kRed}, {&rcMiddle, kBlue}, {&rcTop, kGreen}}},
        {"bottom raised",
         [&] { SetWindowPos(bottom, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); },
         {{&rcMiddle, kBlue}, {&rcTop, kGreen}, {&rcBottom, kRed}}},
        {"middle moved",
         [&] {
             // Keeps the size of 160 by 120, because SWP_NOSIZE below changes only the position.
             rcMiddle = RECT{150, 20, 310, 140};
             SetWindowPos(middle, nullptr, 150, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
         },
         {{&rcMiddle, kBlue}, {&rcTop, kGreen}, {&rcBottom, kRed}}},
        {"top hidden", [&] { ShowWindow(top, SW_HIDE); }, {{&rcMiddle, kBlue}, {&rcBottom, kRed}}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.id);
        step.act();
        m_driver.RunUntilIdle();
        Scene scene;
        for (const auto& [pRect, color] : step.layers)
            scene.layers.push_back({*pRect, color});
        // The default area of 320 by 300 takes in every window, as the farthest edges reached are
        // 310 and 260.
        ExpectScreen(scene);
    }
}

TEST_F(Presenting, SavedPicturesReadBackAsShown)
{
    HWND under = MakePlain({40, 40, 200, 160}, kRed);
    HWND over = MakePlain({120, 100, 280, 220}, kBlue);
    // On the screen this is {140, 90, 190, 140}, mostly covered by over, which starts at (120,
    // 100). The saved window and child must show it whole all the same.
    HWND child = MakePlainChild(under, {100, 50, 150, 100}, kGreen);
    HWND hidden = MakePlain({0, 0, 60, 60}, kBlack, 0);
    m_driver.RunUntilIdle();
    const std::string dir = testenv::MakeTempDir("present");

    // The screen, whole.
    const std::string screenPath = dir + "/screen.png";
    ASSERT_TRUE(m_driver.SaveScreenPng(screenPath.c_str()));
    HBITMAP hbmScreen = m_driver.Host().Screen().ScreenBitmap();
    const std::vector<COLORREF> shown = pixeltest::BitmapPixels(hbmScreen);
    // The bitmap from ScreenBitmap belongs to the caller, and its pixels have been copied by now.
    DeleteObject(hbmScreen);
    int cx = 0;
    int cy = 0;
    const std::vector<COLORREF> read = ReadPng(screenPath, cx, cy);
    EXPECT_EQ(cx, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(cy, GetSystemMetrics(SM_CYSCREEN));
    EXPECT_TRUE(read == shown) << "the screen read back differs";

    // A window as presented, whatever covers it; a child cut from its parent's.
    struct Case {
        const char* id;
        HWND hwnd;
        std::vector<std::pair<RECT, COLORREF>> layers;  // window coordinates
    };
    const Case cases[] = {
        {"covered window", under, {{{0, 0, 160, 120}, kRed}, {{100, 50, 150, 100}, kGreen}}},
        {"child window", child, {{{0, 0, 50, 50}, kGreen}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        RECT rc;
        GetWindowRect(c.hwnd, &rc);
        // Sized from the window's rectangle; the layers fill it completely, so no background
        // colour is needed.
        PixelCanvas expected(rc.right - rc.left, rc.bottom - rc.top);
        for (const auto& [rcLayer, color] : c.layers)
            Presenting::FillColor(expected.m_hdc, rcLayer, color);
        const std::string path = dir + "/" + c.id + ".png";
        ASSERT_TRUE(m_driver.SaveWindowPng(c.hwnd, path.c_str()));
        const std::vector<COLORREF> pixels = ReadPng(path, cx, cy);
        EXPECT_EQ(cx, expected.m_nWidth);
        EXPECT_EQ(cy, expected.m_nHeight);
        EXPECT_TRUE(pixels == expected.Pixels());
    }

    // Nothing to save: a window never presented, a folder that is not there.
    EXPECT_FALSE(m_driver.SaveWindowPng(hidden, (dir + "/hidden.png").c_str()));
    EXPECT_FALSE(m_driver.SaveWindowPng(over, (dir + "/missing/over.png").c_str()));
}

}  // namespace
}  // namespace wmtest
