// Test helpers for the GDI: canvases and pixel sets.
#include "tests/platform/gdi/GdiTestUtil.h"

namespace gditest {

// The bitmap has to be selected before anything is drawn, since a new memory DC holds only a
// one-pixel monochrome bitmap. Antialiasing is turned off so that shapes leave exact colours,
// which PixelsOf and PixelsNot compare for equality. The fill gives the new bitmap defined
// contents.
Canvas::Canvas(int width, int height, bool mono) : m_nWidth(width), m_nHeight(height)
{
    m_hdc = CreateCompatibleDC(nullptr);
    m_hbm = mono ? CreateBitmap(width, height, 1, 1, nullptr) : CreateBitmap(width, height, 1, 32, nullptr);
    m_hOldBitmap = SelectObject(m_hdc, m_hbm);
    SetDCAntialias(m_hdc, FALSE);
    Clear(RGB(255, 255, 255));
}

Canvas::~Canvas()
{
    // The bitmap leaves the DC first, so that it is no longer selected when it is deleted.
    SelectObject(m_hdc, m_hOldBitmap);
    DeleteDC(m_hdc);
    DeleteObject(m_hbm);
}

void Canvas::Clear(COLORREF color)
{
    HBRUSH brush = CreateSolidBrush(color);
    RECT rc{0, 0, m_nWidth, m_nHeight};
    POINT org;
    // The origin is set to zero for the fill and put back after it. With an origin of (10, 10) the
    // rectangle would miss the ten top rows and left columns.
    GetViewportOrgEx(m_hdc, &org);
    SetViewportOrgEx(m_hdc, 0, 0, nullptr);
    FillRect(m_hdc, &rc, brush);
    SetViewportOrgEx(m_hdc, org.x, org.y, nullptr);
    DeleteObject(brush);
}

void Canvas::FillNoise(unsigned seed)
{
    // A linear congruential sequence in wrapping unsigned arithmetic: the same seed and size
    // always ask for the same colours.
    unsigned s = seed * 2654435761u + 1;
    for (int y = 0; y < m_nHeight; ++y)
        for (int x = 0; x < m_nWidth; ++x) {
            s = s * 1103515245u + 12345u;
            // Leaves out the low eight bits, the least random ones of such a sequence.
            SetPixel(m_hdc, x, y, COLORREF((s >> 8) & 0xFFFFFF));
        }
}

// Row by row from the top, so pixel (x, y) is at index y * width + x.
std::vector<COLORREF> Canvas::Pixels() const
{
    std::vector<COLORREF> out;
    out.reserve(size_t(m_nWidth) * m_nHeight);
    for (int y = 0; y < m_nHeight; ++y)
        for (int x = 0; x < m_nWidth; ++x)
            out.push_back(GetPixel(m_hdc, x, y));
    return out;
}

PixelSet Canvas::PixelsOf(COLORREF color) const
{
    PixelSet s;
    for (int y = 0; y < m_nHeight; ++y)
        for (int x = 0; x < m_nWidth; ++x)
            if (GetPixel(m_hdc, x, y) == color)
                s.insert({x, y});
    return s;
}

PixelSet Canvas::PixelsNot(COLORREF color) const
{
    PixelSet s;
    for (int y = 0; y < m_nHeight; ++y)
        for (int x = 0; x < m_nWidth; ++x)
            if (GetPixel(m_hdc, x, y) != color)
                s.insert({x, y});
    return s;
}

std::string Canvas::Picture() const
{
    std::string out;
    for (int y = 0; y < m_nHeight; ++y) {
        // White becomes a dot and any other colour a hash, one text line per row.
        for (int x = 0; x < m_nWidth; ++x)
            out += GetPixel(m_hdc, x, y) == RGB(255, 255, 255) ? '.' : '#';
        out += '\n';
    }
    return out;
}

// right and bottom are exclusive. Frame(0, 0, 4, 4, 1) has 16 - 4 = 12 pixels; once t reaches half
// the size, the frame is the full block.
PixelSet Frame(int left, int top, int right, int bottom, int t)
{
    PixelSet s;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (x < left + t || x >= right - t || y < top + t || y >= bottom - t)
                s.insert({x, y});
    return s;
}

PixelSet Block(int left, int top, int right, int bottom)
{
    PixelSet s;
    // Half-open like Frame, so equal edges give an empty set.
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            s.insert({x, y});
    return s;
}

std::string Describe(const PixelSet& s)
{
    std::string out;
    for (const auto& p : s)
        out += "(" + std::to_string(p.first) + "," + std::to_string(p.second) + ") ";
    return out;
}

}  // namespace gditest
