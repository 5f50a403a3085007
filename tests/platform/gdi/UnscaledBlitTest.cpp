// Unscaled blits (the view's picture copies, scrolls and glyph masks)
// against a per-pixel reference: each source code, between two surfaces and
// within one surface moved by a few pixels either way, with the source
// partly off its surface and with the destination clipped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/PixelCanvas.h"

using pixeltest::PixelCanvas;

namespace {

constexpr int kWidth = 23;
constexpr int kHeight = 17;

// Bit i of the result is bit (S << 1 | D) of the code's table (no pattern).
COLORREF Reference(DWORD rop, COLORREF s, COLORREF d)
{
    COLORREF r = 0;
    for (int bit = 0; bit < 24; ++bit) {
        const int idx = int((s >> bit) & 1) << 1 | int((d >> bit) & 1);
        r |= COLORREF((rop >> (16 + idx)) & 1) << bit;
    }
    return r;
}

struct BlitCase {
    const char* id;
    bool bSameSurface;
    int x, y, w, h;  // destination
    int sx, sy;      // source
    RECT clip;       // destination clip; empty: none
};

TEST(GdiUnscaledBlit, EverySourceCodeMatchesThePerPixelReference)
{
    const DWORD codes[] = {SRCCOPY, SRCAND, SRCPAINT, SRCINVERT, NOTSRCCOPY, MERGEPAINT, SRCERASE};
    const BlitCase cases[] = {
        {"other surface", false, 2, 3, 12, 9, 5, 1, {}},
        {"other surface, source off its left and top", false, 1, 1, 10, 8, -4, -3, {}},
        {"other surface, source off its right and bottom", false, 4, 5, 15, 11, 15, 10, {}},
        {"other surface, clipped", false, 0, 0, kWidth, kHeight, 0, 0, {3, 2, 11, 9}},
        {"same surface, down", true, 0, 3, kWidth, kHeight - 3, 0, 0, {}},
        {"same surface, up", true, 0, 0, kWidth, kHeight - 4, 0, 4, {}},
        {"same surface, right", true, 5, 0, kWidth - 5, kHeight, 0, 0, {}},
        {"same surface, left and up, clipped", true, 0, 0, kWidth - 2, kHeight - 1, 2, 1, {1, 1, 15, 12}},
    };
    for (DWORD rop : codes)
        for (const BlitCase& c : cases) {
            SCOPED_TRACE(std::string(c.id) + ", code " + std::to_string(rop >> 16));
            PixelCanvas dst(kWidth, kHeight);
            dst.FillNoise(7);
            PixelCanvas src(kWidth, kHeight);
            src.FillNoise(11);
            PixelCanvas& from = c.bSameSurface ? dst : src;
            const std::vector<COLORREF> before = dst.Pixels();
            const std::vector<COLORREF> sources = from.Pixels();
            const bool bClip = c.clip.right > c.clip.left;
            if (bClip)
                IntersectClipRect(dst.m_hdc, c.clip.left, c.clip.top, c.clip.right, c.clip.bottom);
            EXPECT_TRUE(BitBlt(dst.m_hdc, c.x, c.y, c.w, c.h, from.m_hdc, c.sx, c.sy, rop));
            SelectClipRgn(dst.m_hdc, nullptr);
            int nWrong = 0;
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x) {
                    COLORREF want = before[size_t(y) * kWidth + x];
                    const int sx = x - c.x + c.sx, sy = y - c.y + c.sy;
                    const bool bInside = x >= c.x && x < c.x + c.w && y >= c.y && y < c.y + c.h;
                    const bool bClipped = bClip
                        && !(x >= c.clip.left && x < c.clip.right && y >= c.clip.top && y < c.clip.bottom);
                    if (bInside && !bClipped && sx >= 0 && sx < kWidth && sy >= 0 && sy < kHeight)
                        want = Reference(rop, sources[size_t(sy) * kWidth + sx], want);
                    if (dst.Pixel(x, y) != want && nWrong++ < 3)
                        ADD_FAILURE() << "pixel (" << x << ", " << y << ")";
                }
            EXPECT_EQ(nWrong, 0);
        }
}

}  // namespace
