// A memory DC in MM_ANISOTROPIC mapping holding a DIB section, as a picture
// drawn for a metafile uses one: its window extent scales the source
// rectangle of a stretch onto a device, directly and recorded in a
// metafile, and drawing and DIB calls on it land in the section's pixels.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "platform/gdi/GdiDib.h"
#include "platform/gdi/GdiMetafile.h"
#include "tests/support/PixelCanvas.h"

using pixeltest::PixelCanvas;

namespace {

constexpr int kSectionW = 24;
constexpr int kSectionH = 12;
// A canvas whose size in 0.01 mm at 96 dpi is whole: 96 px = 2540.
constexpr int kCanvasW = 96;
constexpr int kCanvasH = 48;

COLORREF SectionColor(int x, int y)
{
    return RGB(x * 10, y * 20, (x + y) * 5);
}

// The mapping of the memory DC: window origin (0, 0), the window extent, and
// the viewport's extent and origin ((1, 1) and (0, 0) stay the defaults).
struct Mapping {
    const char* id;
    int extX, extY;
    int viewX = 1, viewY = 1;
    int orgX = 0, orgY = 0;
};
// (1, 1) is the window extent of an attribute DC in MM_TEXT: the whole
// section.
const Mapping kMappings[] = {
    {"1 x 1", 1, 1},
    {"2 x 2", 2, 2},
    {"2 x 3", 2, 3},
    {"viewport 2 x 1 of window 4 x 2", 4, 2, 2, 1},
    {"viewport origin", 2, 2, 1, 1, 6, 3},
};

// A bottom-up 24-bit section written by the caller, selected into a memory
// DC compatible with the screen and set to anisotropic mapping.
class AnisotropicSection {
public:
    explicit AnisotropicSection(const Mapping& m)
    {
        BITMAPINFO info{};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), kSectionW, kSectionH, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        m_hbm = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        m_pBits = static_cast<BYTE*>(bits);
        for (int y = 0; y < kSectionH; ++y)
            for (int x = 0; x < kSectionW; ++x)
                Put(x, y, SectionColor(x, y));
        HDC screen = GetScreenDC();
        m_hdc = CreateCompatibleDC(screen);
        DeleteDC(screen);
        SetMapMode(m_hdc, MM_ANISOTROPIC);
        SetWindowOrgEx(m_hdc, 0, 0, nullptr);
        SetWindowExtEx(m_hdc, m.extX, m.extY, nullptr);
        SetViewportExtEx(m_hdc, m.viewX, m.viewY, nullptr);
        SetViewportOrgEx(m_hdc, m.orgX, m.orgY, nullptr);
        m_hOld = SelectObject(m_hdc, m_hbm);
    }
    ~AnisotropicSection()
    {
        SelectObject(m_hdc, m_hOld);
        DeleteDC(m_hdc);
        DeleteObject(m_hbm);
    }
    AnisotropicSection(const AnisotropicSection&) = delete;
    AnisotropicSection& operator=(const AnisotropicSection&) = delete;

    static constexpr size_t kRowBytes = (kSectionW * 3 + 3) / 4 * 4;
    BYTE* At(int x, int y) const { return m_pBits + kRowBytes * size_t(kSectionH - 1 - y) + size_t(x) * 3; }
    void Put(int x, int y, COLORREF c) const
    {
        BYTE* p = At(x, y);
        p[0] = GetBValue(c);
        p[1] = GetGValue(c);
        p[2] = GetRValue(c);
    }
    COLORREF Get(int x, int y) const
    {
        const BYTE* p = At(x, y);
        return RGB(p[2], p[1], p[0]);
    }

    HDC m_hdc = nullptr;
    HBITMAP m_hbm = nullptr;

private:
    BYTE* m_pBits = nullptr;
    HGDIOBJ m_hOld = nullptr;
};

// The stretch of the whole section's logical rectangle onto the canvas.
void StretchSection(HDC dest, const AnisotropicSection& s)
{
    SetStretchBltMode(dest, COLORONCOLOR);
    ASSERT_TRUE(StretchBlt(dest, 0, 0, kCanvasW, kCanvasH, s.m_hdc, 0, 0, kSectionW, kSectionH, SRCCOPY));
}

TEST(AnisotropicMemoryDC, WindowExtentScalesTheSourceOfAStretch)
{
    for (const Mapping& m : kMappings) {
        SCOPED_TRACE(m.id);
        AnisotropicSection s(m);
        PixelCanvas canvas(kCanvasW, kCanvasH);
        StretchSection(canvas.m_hdc, s);
        // The source covers the section's size scaled by viewport over
        // window extent, from the viewport origin.
        const int fx = kCanvasW * m.extX / (kSectionW * m.viewX),
                  fy = kCanvasH * m.extY / (kSectionH * m.viewY);
        for (int y = 0; y < kCanvasH; ++y)
            for (int x = 0; x < kCanvasW; ++x)
                ASSERT_EQ(canvas.Pixel(x, y), SectionColor(m.orgX + x / fx, m.orgY + y / fy))
                    << x << ", " << y;
    }
}

TEST(AnisotropicMemoryDC, RecordedStretchPlaysAsTheDirectOne)
{
    for (const Mapping& m : kMappings) {
        SCOPED_TRACE(m.id);
        AnisotropicSection s(m);
        PixelCanvas direct(kCanvasW, kCanvasH);
        StretchSection(direct.m_hdc, s);

        RECT frame{0, 0, kCanvasW * 2540 / 96, kCanvasH * 2540 / 96};
        HDC rec = CreateEnhMetaFile(nullptr, nullptr, &frame, nullptr);
        StretchSection(rec, s);
        HENHMETAFILE emf = CloseEnhMetaFile(rec);
        ASSERT_NE(emf, nullptr);
        PixelCanvas played(kCanvasW, kCanvasH);
        RECT rc{0, 0, kCanvasW, kCanvasH};
        EXPECT_TRUE(PlayEnhMetaFile(played.m_hdc, emf, &rc));
        EXPECT_EQ(played.Pixels(), direct.Pixels());
        DeleteEnhMetaFile(emf);
    }
}

TEST(AnisotropicMemoryDC, DrawingAndDibCallsMapIntoTheSection)
{
    AnisotropicSection s(kMappings[1]);
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
    RECT rc{0, 0, 8, 6};
    FillRect(s.m_hdc, &rc, brush);
    DeleteObject(brush);
    // A 2 x 2 red DIB stretched over logical (10, 0) - (18, 8).
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 2, 2, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    const std::array<DWORD, 4> red = {0xFF0000, 0xFF0000, 0xFF0000, 0xFF0000};
    ASSERT_EQ(StretchDIBits(s.m_hdc, 10, 0, 8, 8, 0, 0, 2, 2, red.data(), &info, DIB_RGB_COLORS, SRCCOPY), 2);
    for (int y = 0; y < kSectionH; ++y) {
        for (int x = 0; x < kSectionW; ++x) {
            const bool blue = x < 4 && y < 3;
            const bool isRed = x >= 5 && x < 9 && y < 4;
            const COLORREF want = blue ? RGB(0, 0, 255) : isRed ? RGB(255, 0, 0) : SectionColor(x, y);
            ASSERT_EQ(s.Get(x, y), want) << x << ", " << y;
        }
    }
}

}  // namespace
