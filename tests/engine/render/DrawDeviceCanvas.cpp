// Test helpers for the drawing device: canvases and pixel sets.
#include "tests/engine/render/DrawDeviceCanvas.h"

#include <cstdio>

namespace drawtest {

// A memory DC starts with a one-pixel monochrome bitmap, so the 32-bit bitmap must be selected
// before the clear to white has anything to fill.
Canvas::Canvas(int width, int height) : m_nWidth(width), m_nHeight(height)
{
    m_dc.CreateCompatibleDC(nullptr);
    m_bitmap.CreateBitmap(width, height, 1, 32, nullptr);
    m_hOldBitmap = ::SelectObject(m_dc.GetSafeHdc(), m_bitmap.GetSafeHandle());
    m_dc.SetAntialias(FALSE);
    m_device.SetDC(&m_dc);
    Clear(kWhite);
}

Canvas::~Canvas()
{
    ::SelectObject(m_dc.GetSafeHdc(), m_hOldBitmap);
    // The old bitmap is back in the DC by now, because GDI does not delete a bitmap that is still
    // selected. The m_bitmap member frees its handle only after this body.
    m_dc.DeleteDC();
}

void Canvas::Clear(COLORREF color)
{
    CPoint org = m_dc.SetViewportOrg(0, 0);
    // The origin is put back below but the clip is not: after a Clear the DC draws on the whole
    // bitmap.
    m_dc.SelectClipRgn(nullptr);
    m_dc.FillSolidRect(0, 0, m_nWidth, m_nHeight, color);
    m_dc.SetViewportOrg(org);
}

COLORREF Canvas::Pixel(int x, int y) const
{
    return m_dc.GetPixel(x, y);
}

PixelSet Canvas::PixelsNot(COLORREF color) const
{
    PixelSet s;
    for (int y = 0; y < m_nHeight; ++y)
        for (int x = 0; x < m_nWidth; ++x)
            if (Pixel(x, y) != color)
                s.insert({x, y});
    return s;
}

std::string Canvas::Picture() const
{
    std::string out;
    for (int y = 0; y < m_nHeight; ++y) {
        for (int x = 0; x < m_nWidth; ++x)
            out += Pixel(x, y) == kWhite ? '.' : '#';
        out += '\n';
    }
    return out;
}

PixelSet LinePixels(int x0, int y0, int x1, int y1)
{
    PixelSet s;
    // Each step is -1, 0 or 1, so (120, 0) to (40, 0) walks left and leaves out x = 40. The loop
    // ends only on meeting the end point exactly, so the line must be horizontal, vertical or at
    // 45 degrees. Equal points give an empty set.
    int dx = (x1 > x0) - (x1 < x0), dy = (y1 > y0) - (y1 < y0);
    for (int x = x0, y = y0; x != x1 || y != y1; x += dx, y += dy)
        s.insert({x, y});
    return s;
}

PixelSet Block(int left, int top, int right, int bottom)
{
    PixelSet s;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            s.insert({x, y});
    return s;
}

PixelSet Union(const PixelSet& a, const PixelSet& b)
{
    PixelSet s = a;
    s.insert(b.begin(), b.end());
    return s;
}

std::string Describe(const PixelSet& s)
{
    std::string out = std::to_string(s.size()) + " pixels:";
    int n = 0;
    for (const auto& p : s) {
        // The 41st pixel becomes " ...", while the count in front stays that of the whole set.
        if (++n > 40) {
            out += " ...";
            break;
        }
        out += " (" + std::to_string(p.first) + "," + std::to_string(p.second) + ")";
    }
    return out;
}

std::string ColorText(COLORREF c)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "RGB(%u,%u,%u)", unsigned(GetRValue(c)), unsigned(GetGValue(c)),
                  unsigned(GetBValue(c)));
    return buf;
}

}  // namespace drawtest
