// Painting through the headless host: update regions merged and validated by
// BeginPaint, WM_ERASEBKGND and the class background, and window DCs clipped
// by the clip styles, read back from the windows' images and compared with
// images the tests draw themselves.
#include <gtest/gtest.h>

#include "platform/user/FrameControl.h"
#include "platform/user/Paint.h"
#include "platform/user/SystemValues.h"
#include "tests/platform/PixelColors.h"
#include "tests/platform/user/WindowFixture.h"
#include "tests/support/PixelCanvas.h"

namespace wmtest {
namespace {

using pixeltest::kBlue;
using pixeltest::kRed;
using pixeltest::PixelCanvas;

class Painting : public WindowTest {
protected:
    // A frameless top-level window whose client area is the whole window.
    HWND MakePlain(DWORD style = 0) { return MakeTop("", WS_POPUP | WS_VISIBLE | style, {50, 50, 150, 130}); }

    static void Fill(HWND hwnd, COLORREF color)
    {
        HDC hdc = GetDC(hwnd);
        HBRUSH hbr = CreateSolidBrush(color);
        RECT rc{-1000, -1000, 1000, 1000};
        FillRect(hdc, &rc, hbr);
        DeleteObject(hbr);
        ReleaseDC(hwnd, hdc);
    }

    static void FillCanvas(PixelCanvas& canvas, HRGN hrgn, COLORREF color)
    {
        HBRUSH hbr = CreateSolidBrush(color);
        FillRgn(canvas.m_hdc, hrgn, hbr);
        DeleteObject(hbr);
    }

    static void ExpectSame(HWND hwnd, const PixelCanvas& expected)
    {
        PixelCanvas actual(expected.m_nWidth, expected.m_nHeight);
        ASSERT_TRUE(CopyWindowImage(hwnd, actual.m_hdc, 0, 0));
        EXPECT_EQ(actual.Pixels(), expected.Pixels()) << "expected\n"
                                                      << expected.Picture() << "actual\n"
                                                      << actual.Picture();
    }
};

HRGN Rgn(RECT rc)
{
    return CreateRectRgnIndirect(&rc);
}

TEST_F(Painting, UpdateRegionsMergeIntoOnePaintThatValidatesThem)
{
    HWND hwnd = MakePlain();
    m_driver.RunUntilIdle();
    std::vector<RECT> painted;
    SetHandler([&](HWND h, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg != WM_PAINT)
            return std::nullopt;
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(h, &ps);
        painted.push_back(ps.rcPaint);
        RECT all{0, 0, 100, 80};
        HBRUSH hbr = CreateSolidBrush(kRed);
        FillRect(hdc, &all, hbr);  // the DC keeps it to the update region
        DeleteObject(hbr);
        EndPaint(h, &ps);
        return 0;
    });
    m_driver.Host().ClearPresented();
    const RECT a{10, 10, 20, 20};
    const RECT b{30, 30, 40, 40};
    InvalidateRect(hwnd, &a, FALSE);
    InvalidateRect(hwnd, &b, FALSE);
    m_driver.RunUntilIdle();

    ASSERT_EQ(painted.size(), 1u);
    EXPECT_EQ(painted[0].left, 10);
    EXPECT_EQ(painted[0].top, 10);
    EXPECT_EQ(painted[0].right, 40);
    EXPECT_EQ(painted[0].bottom, 40);
    EXPECT_FALSE(GetUpdateRect(hwnd, nullptr, FALSE));

    PixelCanvas expected(100, 80);
    HRGN ra = Rgn(a);
    HRGN rb = Rgn(b);
    FillCanvas(expected, ra, kRed);
    FillCanvas(expected, rb, kRed);
    DeleteObject(ra);
    DeleteObject(rb);
    ExpectSame(hwnd, expected);

    // The host was shown exactly the two painted squares, on the screen.
    const auto& presented = m_driver.Host().GetPresented();
    ASSERT_EQ(presented.size(), 2u);
    const RECT onScreen[] = {{60, 60, 70, 70}, {80, 80, 90, 90}};
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(presented[i].hwnd, hwnd);
        EXPECT_TRUE(EqualRect(&presented[i].rc, &onScreen[i])) << "rectangle " << i;
    }
}

TEST_F(Painting, EraseBackgroundAnswerDecidesWhetherTheClassBrushPaints)
{
    struct Case {
        const char* id;
        BOOL bErase;                    // InvalidateRect's
        std::optional<LRESULT> answer;  // to WM_ERASEBKGND; none: the default
        bool bClassBrush;               // the background was filled
        BOOL fErase;                    // what BeginPaint reported
    };
    const Case cases[] = {
        {"no erase asked", FALSE, std::nullopt, false, FALSE},
        {"default erase", TRUE, std::nullopt, true, FALSE},
        {"erased by the window", TRUE, 1, false, FALSE},
        {"left unerased", TRUE, 0, false, TRUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        HWND hwnd = MakePlain();
        m_driver.RunUntilIdle();
        Fill(hwnd, kBlue);
        BOOL fErase = -1;
        SetHandler([&](HWND h, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (msg == WM_ERASEBKGND)
                return c.answer;
            if (msg != WM_PAINT)
                return std::nullopt;
            PAINTSTRUCT ps;
            BeginPaint(h, &ps);
            fErase = ps.fErase;
            EndPaint(h, &ps);
            return 0;
        });
        ClearLog();
        InvalidateRect(hwnd, nullptr, c.bErase);
        m_driver.RunUntilIdle();
        EXPECT_EQ(fErase, c.fErase);
        EXPECT_EQ(Log(hwnd, WM_ERASEBKGND).size(), c.bErase ? 1u : 0u);
        PixelCanvas expected(100, 80);
        expected.Clear(c.bClassBrush ? GetSysColor(COLOR_WINDOW) : kBlue);
        ExpectSame(hwnd, expected);
        SetHandler({});
        DestroyWindow(hwnd);
    }
}

TEST_F(Painting, WindowDCsClipChildrenAndSiblingsAsTheirStylesSay)
{
    struct Case {
        const char* id;
        bool bClipChildren;  // the parent's WS_CLIPCHILDREN
        bool bClipSiblings;  // the lower child's WS_CLIPSIBLINGS
    };
    const Case cases[] = {
        {"no clip styles", false, false},
        {"clip children", true, false},
        {"clip siblings", false, true},
        {"both", true, true},
    };
    const RECT rcUpper{10, 10, 60, 50};
    const RECT rcLower{40, 30, 90, 70};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        HWND parent = MakePlain(c.bClipChildren ? WS_CLIPCHILDREN : 0);
        HWND lower =
            MakeChild(parent, 2, rcLower, WS_CHILD | WS_VISIBLE | (c.bClipSiblings ? WS_CLIPSIBLINGS : 0));
        HWND upper = MakeChild(parent, 1, rcUpper);
        SetWindowPos(upper, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        m_driver.RunUntilIdle();

        PixelCanvas before(100, 80);
        ASSERT_TRUE(CopyWindowImage(parent, before.m_hdc, 0, 0));
        // Feedback drawn twice through GetDC leaves no trace, over a child and under a sibling.
        for (HWND hwnd : {parent, lower}) {
            for (int i = 0; i < 2; ++i) {
                HDC hdc = GetDC(hwnd);
                PatBlt(hdc, 5, 5, 60, 40, DSTINVERT);
                ReleaseDC(hwnd, hdc);
            }
        }
        ExpectSame(parent, before);

        Fill(parent, kRed);
        Fill(lower, kBlue);
        PixelCanvas expected(100, 80);
        HRGN hrgnRed = Rgn({0, 0, 100, 80});
        HRGN hrgnUpper = Rgn(rcUpper);
        HRGN hrgnLower = Rgn(rcLower);
        if (c.bClipChildren) {
            CombineRgn(hrgnRed, hrgnRed, hrgnUpper, RGN_DIFF);
            CombineRgn(hrgnRed, hrgnRed, hrgnLower, RGN_DIFF);
        }
        if (c.bClipSiblings)
            CombineRgn(hrgnLower, hrgnLower, hrgnUpper, RGN_DIFF);
        FillCanvas(expected, hrgnRed, kRed);
        FillCanvas(expected, hrgnLower, kBlue);
        DeleteObject(hrgnRed);
        DeleteObject(hrgnUpper);
        DeleteObject(hrgnLower);
        ExpectSame(parent, expected);
        DestroyWindow(parent);
    }
}

TEST_F(Painting, RedrawWindowPaintsTheTreeAtOnceAndTheFrameWhenAsked)
{
    HWND parent = MakeTop("", WS_POPUP | WS_BORDER | WS_VISIBLE, {50, 50, 150, 130});
    HWND child = MakeChild(parent, 1, {10, 10, 40, 40});
    m_driver.RunUntilIdle();
    ClearLog();
    RedrawWindow(parent, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    const std::vector<UINT> only{WM_NCPAINT, WM_ERASEBKGND, WM_PAINT};
    EXPECT_EQ(Names(Messages(parent, only)), Names({WM_NCPAINT, WM_PAINT, WM_ERASEBKGND}));
    EXPECT_EQ(Names(Messages(child, only)), Names({WM_NCPAINT, WM_PAINT, WM_ERASEBKGND}));
    EXPECT_FALSE(GetUpdateRect(parent, nullptr, FALSE));
    EXPECT_FALSE(GetUpdateRect(child, nullptr, FALSE));

    // Without RDW_UPDATENOW the queue paints later; without RDW_FRAME the frame stays.
    ClearLog();
    RedrawWindow(parent, nullptr, nullptr, RDW_INVALIDATE);
    EXPECT_TRUE(Messages(parent, only).empty());
    m_driver.RunUntilIdle();
    EXPECT_EQ(Names(Messages(parent, only)), Names({WM_PAINT}));
    // The parent has no WS_CLIPCHILDREN, so it painted over the child, which
    // paints again on top; its frame (none) stays.
    EXPECT_EQ(Names(Messages(child, only)), Names({WM_PAINT, WM_ERASEBKGND}));
}

// A child shown again paints over its own children, so they paint again
// too, whether they showed with it the first time or not; hidden ones stay
// unpainted.
TEST_F(Painting, AWindowShownAgainRepaintsItsVisibleDescendants)
{
    HWND parent = MakeTop("", WS_POPUP | WS_VISIBLE, {50, 50, 250, 200});
    HWND page = MakeChild(parent, 1, {10, 10, 150, 120});
    HWND control = MakeChild(page, 2, {10, 10, 60, 40});
    HWND inner = MakeChild(control, 3, {2, 2, 20, 20});
    HWND hidden = MakeChild(page, 4, {70, 10, 120, 40}, WS_CHILD);
    m_driver.RunUntilIdle();
    ShowWindow(page, SW_HIDE);
    m_driver.RunUntilIdle();
    ClearLog();
    ShowWindow(page, SW_SHOW);
    m_driver.RunUntilIdle();
    const std::vector<UINT> only{WM_PAINT};
    for (HWND hwnd : {page, control, inner})
        EXPECT_EQ(Names(Messages(hwnd, only)), Names({WM_PAINT}));
    EXPECT_TRUE(Messages(hidden, only).empty());
}

TEST_F(Painting, TheFrameAgreesWithTheHitTest)
{
    HWND hwnd = MakeTop("", WS_CAPTION | WS_SYSMENU | WS_VISIBLE, {50, 50, 170, 130});
    m_driver.RunUntilIdle();
    PixelCanvas image(120, 80);
    ASSERT_TRUE(CopyWindowImage(hwnd, image.m_hdc, 0, 0));
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    // The close button, as DrawFrameControl draws it, two pixels in from the
    // frame and the caption's top at the right end.
    const int nFrame = GetSystemMetrics(SM_CXDLGFRAME);
    const int cxButton = GetSystemMetrics(SM_CXSIZE) - 2;
    const int cyButton = GetSystemMetrics(SM_CYSIZE) - 4;
    const RECT rcButton{120 - nFrame - 2 - cxButton, nFrame + 2, 120 - nFrame - 2, nFrame + 2 + cyButton};
    PixelCanvas button(cxButton, cyButton);
    RECT rcDraw{0, 0, cxButton, cyButton};
    ASSERT_TRUE(DrawFrameControl(button.m_hdc, &rcDraw, DFC_CAPTION, DFCS_CAPTIONCLOSE));
    int nCaption = 0;
    int nButton = 0;
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 120; ++x) {
            const LRESULT hit = SendMessage(hwnd, WM_NCHITTEST, 0, MAKELONG(50 + x, 50 + y));
            const COLORREF pixel = image.Pixel(x, y);
            SCOPED_TRACE(testing::Message() << "x " << x << " y " << y << " hit " << hit);
            switch (hit) {
            case HTCLIENT:
                ASSERT_EQ(pixel, GetSysColor(COLOR_WINDOW));
                break;
            case HTCAPTION:
                nCaption += pixel == GetSysColor(COLOR_ACTIVECAPTION);
                ASSERT_TRUE(pixel == GetSysColor(COLOR_ACTIVECAPTION) || pixel == face);
                break;
            case HTCLOSE:
                if (PtInRect(&rcButton, POINT{x, y})) {
                    ASSERT_EQ(pixel, button.Pixel(x - rcButton.left, y - rcButton.top));
                    ++nButton;
                } else {
                    ASSERT_TRUE(pixel == GetSysColor(COLOR_ACTIVECAPTION) || pixel == face);
                }
                break;
            default:
                // The frame: its raised edge's four colours on the face.
                ASSERT_TRUE(pixel == GetSysColor(COLOR_3DLIGHT) || pixel == GetSysColor(COLOR_3DDKSHADOW)
                            || pixel == GetSysColor(COLOR_BTNHIGHLIGHT)
                            || pixel == GetSysColor(COLOR_BTNSHADOW) || pixel == face);
            }
        }
    }
    EXPECT_GT(nCaption, 80 * 15);
    EXPECT_EQ(nButton, cxButton * cyButton) << "the button lies where the hit test says HTCLOSE";
    // Another window taking activation leaves this caption inactive.
    MakeTop("", WS_POPUP | WS_VISIBLE, {300, 300, 320, 320});
    m_driver.RunUntilIdle();
    ASSERT_TRUE(CopyWindowImage(hwnd, image.m_hdc, 0, 0));
    EXPECT_EQ(image.Pixel(20, 10), GetSysColor(COLOR_INACTIVECAPTION));
}

// A caption is shown as written: an ampersand is a letter, not a mnemonic
// mark ("Fill & Shadow").
TEST_F(Painting, CaptionShowsAmpersandsAsLetters)
{
    auto captionInk = [&](const char* text) {
        HWND hwnd = MakeTop(text, WS_CAPTION | WS_VISIBLE, {50, 50, 250, 130});
        m_driver.RunUntilIdle();
        PixelCanvas image(200, 80);
        EXPECT_TRUE(CopyWindowImage(hwnd, image.m_hdc, 0, 0));
        DestroyWindow(hwnd);
        // The caption band only: the client area below and the frame's
        // highlight around it may share the colour.
        const int nFrame = GetSystemMetrics(SM_CYDLGFRAME);
        const int nBottom = nFrame + GetSystemMetrics(SM_CYCAPTION) - 1;
        size_t nInk = 0;
        for (const auto& [x, y] : image.PixelsOf(GetSysColor(COLOR_CAPTIONTEXT)))
            nInk += y >= nFrame && y < nBottom && x >= nFrame && x < 200 - nFrame;
        return nInk;
    };
    const size_t nOne = captionInk("&");
    EXPECT_GT(nOne, 0u) << "a lone ampersand is drawn";
    EXPECT_EQ(captionInk("&&"), 2 * nOne) << "two ampersands are two letters";
}

}  // namespace
}  // namespace wmtest
