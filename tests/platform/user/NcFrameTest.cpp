// The non-client frame in the classic 3-D look, on pixels: raised sizing
// and dialog frames, the single WS_BORDER line, the sunken client and
// static edges, each against rings this test draws itself, with the client
// area the frame leaves (WM_NCCALCSIZE) and AdjustWindowRectEx agreeing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/user/Paint.h"
#include "platform/user/SystemValues.h"
#include "tests/platform/user/WindowFixture.h"
#include "tests/support/PixelCanvas.h"

namespace wmtest {
namespace {

using pixeltest::PixelCanvas;

class NcFrame : public WindowTest {};

// One ring of the frame, outermost first: the colours of its top and left
// lines and of its bottom and right lines (which run through the corners).
struct Ring {
    int nTopLeft;
    int nBottomRight;
};

const Ring kRaisedOuter{COLOR_3DLIGHT, COLOR_3DDKSHADOW};
const Ring kRaisedInner{COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW};
const Ring kSunkenOuter{COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT};
const Ring kSunkenInner{COLOR_3DDKSHADOW, COLOR_3DLIGHT};
const Ring kFace{COLOR_BTNFACE, COLOR_BTNFACE};
const Ring kLine{COLOR_WINDOWFRAME, COLOR_WINDOWFRAME};

std::string Hex(COLORREF color)
{
    char sz[16];
    std::snprintf(sz, sizeof sz, "%06X", static_cast<unsigned>(color));
    return sz;
}

TEST_F(NcFrame, FramesAndEdgesAreDrawnAsRingsOfTheClassicLook)
{
    struct Case {
        const char* id;
        DWORD style;
        DWORD exStyle;
        std::vector<Ring> rings;
    };
    const Case cases[] = {
        {"border line", WS_BORDER, 0, {kLine}},
        {"dialog frame", WS_DLGFRAME, 0, {kRaisedOuter, kRaisedInner, kFace}},
        {"modal dialog frame", 0, WS_EX_DLGMODALFRAME, {kRaisedOuter, kRaisedInner, kFace}},
        {"sizing frame", WS_THICKFRAME, 0, {kRaisedOuter, kRaisedInner, kFace, kFace}},
        {"client edge", 0, WS_EX_CLIENTEDGE, {kSunkenOuter, kSunkenInner}},
        {"static edge", 0, WS_EX_STATICEDGE, {kSunkenOuter}},
        {"border and client edge", WS_BORDER, WS_EX_CLIENTEDGE, {kLine, kSunkenOuter, kSunkenInner}},
        {"sizing frame and client edge",
         WS_THICKFRAME,
         WS_EX_CLIENTEDGE,
         {kRaisedOuter, kRaisedInner, kFace, kFace, kSunkenOuter, kSunkenInner}},
    };
    constexpr int kWidth = 60;
    constexpr int kHeight = 40;
    for (bool bChild : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.id) + (bChild ? " (child)" : " (pop-up)"));
            HWND hTop = nullptr;
            HWND hwnd = nullptr;
            if (bChild) {
                hTop = MakeTop("top", WS_POPUP | WS_VISIBLE, {200, 200, 400, 400});
                hwnd = MakeChild(hTop, 1, {20, 30, 20 + kWidth, 30 + kHeight},
                                 WS_CHILD | WS_VISIBLE | c.style, c.exStyle);
            } else {
                hwnd = MakeTop("framed", WS_POPUP | WS_VISIBLE | c.style, {10, 10, 10 + kWidth, 10 + kHeight},
                               nullptr, c.exStyle);
            }
            m_driver.RunUntilIdle();

            // The client area is what the rings leave, as AdjustWindowRectEx
            // counts them.
            const int nRings = static_cast<int>(c.rings.size());
            RECT rcClient;
            GetClientRect(hwnd, &rcClient);
            EXPECT_EQ(rcClient.right, kWidth - 2 * nRings);
            EXPECT_EQ(rcClient.bottom, kHeight - 2 * nRings);
            RECT rcAdjusted{0, 0, 10, 10};
            AdjustWindowRectEx(&rcAdjusted, c.style, FALSE, c.exStyle);
            EXPECT_EQ(rcAdjusted.left, -nRings);
            EXPECT_EQ(rcAdjusted.bottom, 10 + nRings);

            PixelCanvas canvas(kWidth, kHeight);
            ASSERT_TRUE(CopyWindowImage(hwnd, canvas.m_hdc, 0, 0));
            int nWrong = 0;
            std::string strFirst;
            for (int y = 0; y < kHeight; ++y) {
                for (int x = 0; x < kWidth; ++x) {
                    const int d = std::min({x, y, kWidth - 1 - x, kHeight - 1 - y});
                    if (d >= nRings)
                        continue;  // the client area
                    const Ring& ring = c.rings[static_cast<size_t>(d)];
                    const bool bFar = x == kWidth - 1 - d || y == kHeight - 1 - d;
                    const COLORREF expected = GetSysColor(bFar ? ring.nBottomRight : ring.nTopLeft);
                    const COLORREF got = canvas.Pixel(x, y);
                    if (got != expected && nWrong++ == 0)
                        strFirst = "(" + std::to_string(x) + "," + std::to_string(y) + ") " + Hex(got)
                            + " not " + Hex(expected);
                }
            }
            EXPECT_EQ(nWrong, 0) << "first: " << strFirst;
            DestroyWindow(hTop != nullptr ? hTop : hwnd);
        }
    }
}

}  // namespace
}  // namespace wmtest
