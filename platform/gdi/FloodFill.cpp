// Flood fills: ExtFloodFill finds the area around a point (bounded by a
// colour, or of one colour) in the surface's pixels inside the clip, then
// fills it with the selected brush and the ROP2 mode as a filled rectangle
// list. The area is found before anything is painted.
#include "platform/gdi/MetafileInternal.h"

#include <algorithm>

namespace platform::gdi {

namespace {

// Surface rows of the fill: spans [left, right) per row.
struct Span {
    int y, left, right;
};

// The spans of the area around (x, y) within box, where inside(x, y) says
// whether a pixel belongs; a scanline fill with an explicit stack.
template <class Inside>
std::vector<Span> FindArea(const RECT& box, int x, int y, Inside inside)
{
    const int w = box.right - box.left, h = box.bottom - box.top;
    std::vector<uint8_t> seen(size_t(w) * size_t(h), 0);
    auto taken = [&](int px, int py) -> uint8_t& {
        return seen[size_t(py - box.top) * size_t(w) + size_t(px - box.left)];
    };
    std::vector<Span> spans;
    std::vector<POINT> stack{POINT{x, y}};
    while (!stack.empty()) {
        const POINT p = stack.back();
        stack.pop_back();
        if (taken(p.x, p.y) || !inside(p.x, p.y))
            continue;
        int l = p.x, r = p.x + 1;
        while (l > box.left && !taken(l - 1, p.y) && inside(l - 1, p.y))
            --l;
        while (r < box.right && !taken(r, p.y) && inside(r, p.y))
            ++r;
        for (int i = l; i < r; ++i)
            taken(i, p.y) = 1;
        spans.push_back(Span{p.y, l, r});
        // Seeds above and below: one per run of candidate pixels.
        for (int ny : {p.y - 1, p.y + 1}) {
            if (ny < box.top || ny >= box.bottom)
                continue;
            bool inRun = false;
            for (int i = l; i < r; ++i) {
                const bool candidate = !taken(i, ny) && inside(i, ny);
                if (candidate && !inRun)
                    stack.push_back(POINT{i, ny});
                inRun = candidate;
            }
        }
    }
    return spans;
}

}  // namespace

}  // namespace platform::gdi

using namespace platform::gdi;

BOOL ExtFloodFill(HDC hdc, int x, int y, COLORREF color, UINT type)
{
    if (type != FLOODFILLBORDER && type != FLOODFILLSURFACE)
        return FALSE;
    if (EmfRecorder* rec = RecorderOf(hdc))
        return rec->FloodFill(x, y, color, type);
    DeviceContext* dc = DCFromHandle(hdc);
    if (!dc || !dc->Data())
        return FALSE;
    const POINT start = dc->ToSurface(x, y);
    if (!dc->PixelVisible(start.x, start.y))
        return FALSE;
    const RECT box = dc->SurfaceClipBounds();
    // Which pixels the clip lets through, once for the whole search.
    const int w = box.right - box.left;
    std::vector<uint8_t> visible(size_t(w) * size_t(box.bottom - box.top), 0);
    for (const RECT& c : dc->SurfaceClip())
        for (int py = c.top; py < c.bottom; ++py)
            std::fill_n(visible.begin()
                            + ptrdiff_t(size_t(py - box.top) * size_t(w) + size_t(c.left - box.left)),
                        c.right - c.left, uint8_t(1));
    cairo_surface_flush(dc->m_pSurface);
    const uint32_t key = dc->DevicePixel(color) & 0xFFFFFF;
    const bool border = type == FLOODFILLBORDER;
    auto inside = [&](int px, int py) {
        if (!visible[size_t(py - box.top) * size_t(w) + size_t(px - box.left)])
            return false;
        const bool same = (dc->Row(py)[px] & 0xFFFFFF) == key;
        return border ? !same : same;
    };
    if (!inside(start.x, start.y))
        return FALSE;
    const std::vector<Span> spans = FindArea(box, start.x, start.y, inside);
    const BrushObject* brush = dc->m_state.brush.Get();
    for (const Span& s : spans)
        FillSurfaceRect(*dc, RECT{s.left, s.y, s.right, s.y + 1}, brush, dc->m_state.nRop2);
    return TRUE;
}

BOOL FloodFill(HDC hdc, int x, int y, COLORREF color)
{
    return ExtFloodFill(hdc, x, y, color, FLOODFILLBORDER);
}
