// A window that scrolls as a map view does: ScrollDC by one amount on its DC
// and on its screen-compatible picture, with or without a child over it,
// uncovers exactly the strip (and what lay under the child), and any series
// of scrolls, each composing only the uncovered strip, leaves the window
// equal to a full repaint at the final origin.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/user/Paint.h"
#include "tests/platform/user/ImageCheck.h"
#include "tests/platform/user/PictureWindow.h"
#include "tests/platform/user/WindowFixture.h"

namespace wmtest {
namespace {

using pixeltest::PixelCanvas;

constexpr COLORREF kChildColor = RGB(0, 0, 255);
constexpr RECT kWindow{50, 50, 150, 130};  // a 100 by 80 popup, all client area
constexpr RECT kChild{30, 20, 50, 40};

std::string Describe(HRGN hrgn)
{
    const DWORD n = GetRegionData(hrgn, 0, nullptr);
    std::vector<BYTE> bytes(std::max<DWORD>(n, sizeof(RGNDATA)));
    auto* pData = reinterpret_cast<RGNDATA*>(bytes.data());
    GetRegionData(hrgn, n, pData);
    const auto* pRects = reinterpret_cast<const RECT*>(pData->Buffer);
    std::string out;
    for (DWORD i = 0; i < pData->rdh.nCount; ++i)
        out += "{" + std::to_string(pRects[i].left) + "," + std::to_string(pRects[i].top) + ","
            + std::to_string(pRects[i].right) + "," + std::to_string(pRects[i].bottom) + "} ";
    return out.empty() ? "empty" : out;
}

void ExpectRegion(HRGN actual, const std::vector<RECT>& expected)
{
    HRGN want = RegionOf(expected);
    EXPECT_TRUE(EqualRgn(actual, want)) << "expected " << Describe(want) << "\nactual   " << Describe(actual);
    DeleteObject(want);
}

// Where a child stands over the scrolled window.
enum class ChildKind {
    None,
    Clipped,    // the window has WS_CLIPCHILDREN: its DC leaves the child out
    Unclipped,  // its DC draws over the child, as on Windows
};

class PictureScroll : public WindowTest {
protected:
    // The picture window, with its child (solid kChildColor) when asked.
    std::unique_ptr<CPictureWindow> MakeWindow(ChildKind kind)
    {
        const DWORD style = WS_POPUP | WS_VISIBLE | (kind == ChildKind::Clipped ? WS_CLIPCHILDREN : 0u);
        auto wnd = std::make_unique<CPictureWindow>(nullptr, kWindow, style);
        if (kind != ChildKind::None) {
            m_hwndChild = MakeChild(wnd->Handle(), 1, kChild);
            SetHandler([this](HWND h, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
                if (h != m_hwndChild || msg != WM_PAINT)
                    return std::nullopt;
                PAINTSTRUCT ps;
                HDC hdc = BeginPaint(h, &ps);
                HBRUSH hbr = CreateSolidBrush(kChildColor);
                const RECT all{0, 0, 100, 100};
                FillRect(hdc, &all, hbr);
                DeleteObject(hbr);
                EndPaint(h, &ps);
                return 0;
            });
        }
        m_driver.RunUntilIdle();
        return wnd;
    }

    // What a full repaint at the origin shows: the pattern, and the child.
    void ExpectFullRepaint(const CPictureWindow& wnd, bool bChild)
    {
        PixelCanvas expected(100, 80);
        CPictureWindow::Compose(expected.m_hdc, {0, 0, 100, 80}, wnd.Origin());
        if (bChild) {
            HBRUSH hbr = CreateSolidBrush(kChildColor);
            FillRect(expected.m_hdc, &kChild, hbr);
            DeleteObject(hbr);
        }
        PixelCanvas actual(100, 80);
        ReadImage(wnd.Handle(), actual);
        size_t nWrong = 0;
        std::string first;
        for (int y = 0; y < 80; ++y) {
            for (int x = 0; x < 100; ++x) {
                if (actual.Pixel(x, y) != expected.Pixel(x, y)) {
                    if (nWrong++ == 0)
                        first = std::to_string(x) + "," + std::to_string(y);
                }
            }
        }
        EXPECT_EQ(nWrong, 0u) << "first wrong pixel at " << first;
    }

    HWND m_hwndChild = nullptr;
};

TEST_F(PictureScroll, ScrollDCUncoversExactlyTheStripOnTheWindowAndOnThePicture)
{
    struct Case {
        const char* id;
        ChildKind child;
        int dx;
        int dy;
        std::vector<RECT> window;   // uncovered on the window's DC
        std::vector<RECT> picture;  // uncovered on the picture
    };
    const Case cases[] = {
        {"one line down", ChildKind::None, 0, -10, {{0, 70, 100, 80}}, {{0, 70, 100, 80}}},
        {"one line up", ChildKind::None, 0, 10, {{0, 0, 100, 10}}, {{0, 0, 100, 10}}},
        {"left and up",
         ChildKind::None,
         -15,
         -5,
         {{85, 0, 100, 80}, {0, 75, 85, 80}},
         {{85, 0, 100, 80}, {0, 75, 85, 80}}},
        {"farther than the client", ChildKind::None, 0, 300, {{0, 0, 100, 80}}, {{0, 0, 100, 80}}},
        {"nothing", ChildKind::None, 0, 0, {}, {}},
        // What lay under the child has no pixels to move: it is uncovered too.
        {"up past a clipped child",
         ChildKind::Clipped,
         0,
         10,
         {{0, 0, 100, 10}, {30, 40, 50, 50}},
         {{0, 0, 100, 10}}},
        {"right past a clipped child",
         ChildKind::Clipped,
         15,
         0,
         {{0, 0, 15, 80}, {50, 20, 65, 40}},
         {{0, 0, 15, 80}}},
        {"down onto a clipped child",
         ChildKind::Clipped,
         0,
         -30,
         {{0, 50, 100, 80}, {30, 0, 50, 10}},
         {{0, 50, 100, 80}}},
        // Without WS_CLIPCHILDREN the DC draws over the child, whose pixels
        // move along, as on Windows.
        {"up over an unclipped child", ChildKind::Unclipped, 0, 10, {{0, 0, 100, 10}}, {{0, 0, 100, 10}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        auto wnd = MakeWindow(c.child);
        HRGN hrgnWindow = CreateRectRgn(0, 0, 0, 0);
        HRGN hrgnPicture = CreateRectRgn(0, 0, 0, 0);
        wnd->ScrollBy(c.dx, c.dy, hrgnWindow, hrgnPicture);
        ExpectRegion(hrgnWindow, c.window);
        ExpectRegion(hrgnPicture, c.picture);
        DeleteObject(hrgnWindow);
        DeleteObject(hrgnPicture);
        EXPECT_FALSE(GetUpdateRect(wnd->Handle(), nullptr, FALSE)) << "ScrollDC invalidates nothing";
        if (c.child != ChildKind::Unclipped) {
            m_driver.RunUntilIdle();
            ExpectFullRepaint(*wnd, c.child != ChildKind::None);
        }
    }
}

TEST_F(PictureScroll, AnySeriesOfScrollsEndsEqualToAFullRepaintAtTheFinalOrigin)
{
    // A fixed pseudo-random walk: steps of a line, of a page and beyond the
    // client, in both directions, one axis or both at once.
    std::vector<POINT> walk;
    uint32_t seed = 12345;
    for (int i = 0; i < 40; ++i) {
        seed = seed * 1103515245u + 12345u;
        const int kind = static_cast<int>((seed >> 16) % 4);
        const int range = kind == 0 ? 12 : kind == 1 ? 90 : kind == 2 ? 250 : 3;
        seed = seed * 1103515245u + 12345u;
        const int dx = static_cast<int>((seed >> 16) % (2 * range + 1)) - range;
        seed = seed * 1103515245u + 12345u;
        const int dy = static_cast<int>((seed >> 16) % (2 * range + 1)) - range;
        walk.push_back({(i % 3 == 0) ? 0 : dx, (i % 5 == 0) ? 0 : dy});
    }
    struct Case {
        const char* id;
        ChildKind child;
        std::vector<POINT> steps;
    };
    const Case cases[] = {
        {"lines down", ChildKind::None, {{0, -10}, {0, -10}, {0, -10}, {0, -10}}},
        {"lines down past a child", ChildKind::Clipped, {{0, -10}, {0, -10}, {0, -10}, {0, -10}}},
        {"back and forth", ChildKind::Clipped, {{7, 3}, {-7, -3}, {-1, 0}, {1, 0}, {0, 1}}},
        {"pages and jumps", ChildKind::Clipped, {{0, -72}, {-90, 0}, {400, -300}, {-1, 79}}},
        {"walk", ChildKind::None, walk},
        {"walk past a child", ChildKind::Clipped, walk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        auto wnd = MakeWindow(c.child);
        int nStep = 0;
        for (const POINT& d : c.steps) {
            SCOPED_TRACE("after step " + std::to_string(++nStep));
            wnd->ScrollBy(d.x, d.y);
            m_driver.RunUntilIdle();  // the child repaints what it was given
            ExpectFullRepaint(*wnd, c.child != ChildKind::None);
            if (HasFailure())
                break;
        }
        // And the full repaint itself shows the same.
        InvalidateRect(wnd->Handle(), nullptr, FALSE);
        m_driver.RunUntilIdle();
        ExpectFullRepaint(*wnd, c.child != ChildKind::None);
    }
}

}  // namespace
}  // namespace wmtest
