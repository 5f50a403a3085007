// PixelCanvas: making, clearing and reading the test surface.
#include "tests/support/PixelCanvas.h"

namespace pixeltest {

// Wraps a memory DC and its bitmap, and turns what was drawn there into colours, pixel sets or
// text. The constructor keeps the bitmap it displaces, because the destructor has to select that
// one back before it deletes the DC and its own bitmap. Drawing and reading use the same DC, so
// its current mapping and origins apply to both, while Clear sets them aside. The free functions
// at the end take loose bitmaps and select them into a temporary DC for one callback.
PixelCanvas::PixelCanvas(int width, int height, bool mono)
    : m_nWidth(width)
    , m_nHeight(height)
{
    m_dc.CreateCompatibleDC(nullptr);
    m_hdc = m_dc.GetSafeHdc();
    m_hbm = CreateBitmap(width, height, 1, mono ? 1 : 32, nullptr);
    m_hOldBitmap = SelectObject(m_hdc, m_hbm);
    SetDCAntialias(m_hdc, FALSE);
    Clear(kWhite);
}

PixelCanvas::~PixelCanvas()
{
    SelectObject(m_hdc, m_hOldBitmap);
    m_dc.DeleteDC();
    DeleteObject(m_hbm);
}

void PixelCanvas::Clear(COLORREF color)
{
    // In MM_TEXT with both origins at 0 and no clip region, logical units are bitmap pixels and
    // the rectangle covers everything; RestoreDC then undoes these changes.
    const int saved = SaveDC(m_hdc);
    SetMapMode(m_hdc, MM_TEXT);
    SetViewportOrgEx(m_hdc, 0, 0, nullptr);
    SetWindowOrgEx(m_hdc, 0, 0, nullptr);
    SelectClipRgn(m_hdc, nullptr);
    HBRUSH brush = CreateSolidBrush(color);
    RECT rc{0, 0, m_nWidth, m_nHeight};
    FillRect(m_hdc, &rc, brush);
    DeleteObject(brush);
    RestoreDC(m_hdc, saved);
}

void PixelCanvas::FillNoise(unsigned seed)
{
    unsigned s = seed * 2654435761u + 1;
    for (int y = 0; y < m_nHeight; ++y)
        for (int x = 0; x < m_nWidth; ++x) {
            // A linear congruential step in wrapping unsigned arithmetic, so the pattern depends
            // on the seed alone. The low bits of such a sequence repeat quickly, hence the shift.
            // Seed 0 starts at s = 1, and the first step gives 0x41C67EA6 and the colour 0x41C67E.
            s = s * 1103515245u + 12345u;
            SetPixel(m_hdc, x, y, COLORREF((s >> 8) & 0xFFFFFF));
        }
}

void PixelCanvas::Paint(const std::function<COLORREF(int x, int y)>& color)
{
    for (int y = 0; y < m_nHeight; ++y)
        for (int x = 0; x < m_nWidth; ++x)
            SetPixel(m_hdc, x, y, color(x, y));
}

COLORREF PixelCanvas::Pixel(int x, int y) const
{
    return GetPixel(m_hdc, x, y);
}

std::vector<COLORREF> PixelCanvas::Pixels() const
{
    std::vector<COLORREF> out;
    out.reserve(size_t(m_nWidth) * size_t(m_nHeight));
    for (int y = 0; y < m_nHeight; ++y)
        for (int x = 0; x < m_nWidth; ++x)
            out.push_back(Pixel(x, y));
    return out;
}

PixelSet PixelCanvas::PixelsOf(COLORREF color) const
{
    PixelSet s;
    for (int y = 0; y < m_nHeight; ++y)
        for (int x = 0; x < m_nWidth; ++x)
            if (Pixel(x, y) == color)
                s.insert({x, y});
    return s;
}

PixelSet PixelCanvas::PixelsNot(COLORREF color) const
{
    PixelSet s;
    for (int y = 0; y < m_nHeight; ++y)
        for (int x = 0; x < m_nWidth; ++x)
            if (Pixel(x, y) != color)
                s.insert({x, y});
    return s;
}

std::string PixelCanvas::Picture() const
{
    std::string out;
    for (int y = 0; y < m_nHeight; ++y) {
        // A 3 x 2 canvas with only (1, 0) dark gives the rows ".#." and "...".
        for (int x = 0; x < m_nWidth; ++x)
            out += Pixel(x, y) == kWhite ? '.' : '#';
        out += '\n';
    }
    return out;
}

namespace {

// Calls use with the bitmap selected into a memory DC of its own.
void WithBitmapDC(HBITMAP bitmap, const std::function<void(HDC dc, int width, int height)>& use)
{
    // For a null or unreadable bitmap the callback is not run, so BitmapPixels answers an empty
    // list and BitmapPixel answers CLR_INVALID.
    BITMAP bm{};
    if (!bitmap || GetObject(bitmap, sizeof bm, &bm) != int(sizeof bm))
        return;
    HDC dc = CreateCompatibleDC(nullptr);
    // A bitmap can be selected into one DC at a time, so it must be free on entry; it is
    // deselected again below so that the caller can delete it.
    HGDIOBJ old = SelectObject(dc, bitmap);
    use(dc, bm.bmWidth, bm.bmHeight);
    SelectObject(dc, old);
    DeleteDC(dc);
}

}  // namespace

HBITMAP PaintedBitmap(int width, int height, const std::function<COLORREF(int x, int y)>& color)
{
    HBITMAP bitmap = CreateBitmap(width, height, 1, 32, nullptr);
    WithBitmapDC(bitmap, [&](HDC dc, int w, int h) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                SetPixel(dc, x, y, color(x, y));
    });
    return bitmap;
}

std::vector<COLORREF> BitmapPixels(HBITMAP bitmap)
{
    std::vector<COLORREF> out;
    WithBitmapDC(bitmap, [&](HDC dc, int w, int h) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                out.push_back(GetPixel(dc, x, y));
    });
    return out;
}

COLORREF BitmapPixel(HBITMAP bitmap, int x, int y)
{
    COLORREF c = CLR_INVALID;
    WithBitmapDC(bitmap, [&](HDC dc, int, int) { c = GetPixel(dc, x, y); });
    return c;
}

}  // namespace pixeltest
