// Device contexts: the handle registry, creating and deleting DCs, the GDI
// state (colours, modes, origins, current position), SaveDC/RestoreDC, device
// capabilities, and the DC's Cairo context and clip caches.
#include "platform/gdi/GdiInternal.h"
#include "platform/gdi/MetafileInternal.h"
#include "platform/gdi/ScreenSize.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <unordered_map>

namespace platform::gdi {

// ---------------------------------------------------------------------------
// Registry
// ---------------------------------------------------------------------------

namespace {

// The live objects. At the end of the process the DCs still alive let go of
// their objects first, so that no object is freed while a DC refers to it.
// Live objects by handle value. Handle values count up from a base that no
// small integer (a region type, a stock index) can be mistaken for.
struct ObjectRegistry {
    // Owns the objects. Since the map holds pointers, an object stays at its address when the map
    // grows, and a pointer from LookupObject is good until the object is destroyed.
    std::unordered_map<uintptr_t, std::unique_ptr<GdiObject>> objects;
    // Steps by 4 for each object (0x10000, 0x10004, 0x10008) and does not go back, so the handle
    // of a destroyed object is not given to a new one.
    uintptr_t next = 0x10000;
    ~ObjectRegistry()
    {
        // The map frees its entries in no set order. This body runs before the map is destroyed,
        // so the references are dropped while their targets still exist.
        for (auto& entry : objects)
            if (entry.second->m_nType == OBJ_DC || entry.second->m_nType == OBJ_MEMDC
                || entry.second->m_nType == OBJ_ENHMETADC) {
                auto* dc = static_cast<DeviceContext*>(entry.second.get());
                dc->m_saved.clear();
                dc->m_state = DCState();
            }
    }
};

// A function-local static, so the registry is built at its first use, even when that is during
// another static's initialisation.
ObjectRegistry& Registry()
{
    static ObjectRegistry s_registry;
    return s_registry;
}

}  // namespace

GdiObject::~GdiObject()
{
    m_magic = 0;
}

int GdiObject::GetObjectData(int, void*) const
{
    return 0;
}

// Takes ownership and returns the handle, or null for a null object. The handle is a key into the
// registry and not an address, so it must go through LookupObject.
HGDIOBJ RegisterObject(std::unique_ptr<GdiObject> obj)
{
    if (!obj)
        return nullptr;
    ObjectRegistry& reg = Registry();
    const uintptr_t value = reg.next;
    reg.next += 4;
    // The object keeps its own key, which DestroyObject needs to find the entry.
    obj->m_hHandle = reinterpret_cast<HGDIOBJ>(value);
    reg.objects.emplace(value, std::move(obj));
    return reinterpret_cast<HGDIOBJ>(value);
}

GdiObject* LookupObject(HGDIOBJ h)
{
    if (!h)
        return nullptr;
    auto& objects = Registry().objects;
    auto it = objects.find(reinterpret_cast<uintptr_t>(h));
    if (it == objects.end() || it->second->m_magic != kObjectMagic)
        return nullptr;
    return it->second.get();
}

// The type must match exactly: asking for OBJ_DC does not find a memory DC. DCFromHandle is the
// look-up that accepts the three kinds of DC.
GdiObject* LookupObject(HGDIOBJ h, int nType)
{
    GdiObject* p = LookupObject(h);
    if (!p || p->m_nType != nType)
        return nullptr;
    // A synced DIB section is brought up to date before the caller gets to its pixels; the untyped
    // look-up above does not do this.
    if (nType == OBJ_BITMAP && static_cast<BitmapObject*>(p)->m_bDibSync)
        SyncDibSectionIn(*static_cast<BitmapObject*>(p));
    return p;
}

// Erasing the entry frees the object, so obj and other pointers to it dangle afterwards. Null is
// ignored.
void DestroyObject(GdiObject* obj)
{
    if (obj)
        Registry().objects.erase(reinterpret_cast<uintptr_t>(obj->m_hHandle));
}

// DCs count as well as drawing objects; stock objects do not.
size_t CountLiveObjects()
{
    size_t n = 0;
    for (const auto& entry : Registry().objects)
        n += entry.second->m_bStock ? 0 : 1;
    return n;
}

// Null both for a handle that is not a DC and for a DC that is not recording.
EmfRecorder* RecorderOf(HDC hdc)
{
    DeviceContext* dc = DCFromHandle(hdc);
    return dc ? dc->m_pRecorder.get() : nullptr;
}

DeviceContext* DCFromHandle(HDC hdc)
{
    GdiObject* p = LookupObject(hdc);
    if (!p || (p->m_nType != OBJ_DC && p->m_nType != OBJ_MEMDC && p->m_nType != OBJ_ENHMETADC))
        return nullptr;
    auto* dc = static_cast<DeviceContext*>(p);
    // Done at each look-up, so functions that reach their DC through here need no sync of their
    // own before they read or draw.
    if (BitmapObject* section = dc->SyncedSection())
        SyncDibSectionIn(*section);
    return dc;
}

// For calls that need something to draw on. State calls use DCFromHandle instead, which also
// accepts a DC without a surface.
DeviceContext* DrawingDC(HDC hdc)
{
    DeviceContext* dc = DCFromHandle(hdc);
    return dc && dc->m_pSurface ? dc : nullptr;
}

// ---------------------------------------------------------------------------
// Screen
// ---------------------------------------------------------------------------

namespace {

// Returns a reference, so SetScreenSizeSource assigns to the same static that GetScreenMetrics
// reads.
ScreenSizeSource& SizeSource()
{
    static ScreenSizeSource s_source = nullptr;
    return s_source;
}

// The surface that screen DCs draw on when there is no real screen. Drawing
// on the screen DC is allowed and harmless.
struct ScreenSurface {
    cairo_surface_t* pSurface = nullptr;  // owned
    ~ScreenSurface()
    {
        if (pSurface)
            cairo_surface_destroy(pSurface);
    }
};

// Made at the first call and then shared: the DCs from GetScreenDC draw on the same pixels.
cairo_surface_t* SharedScreenSurface()
{
    static ScreenSurface s_screen;
    if (!s_screen.pSurface)
        s_screen.pSurface =
            cairo_image_surface_create(CAIRO_FORMAT_RGB24, ScreenMetrics().nWidth, ScreenMetrics().nHeight);
    return s_screen.pSurface;
}

}  // namespace

// A size source replaces only the width and height; the resolution and colour depth keep the
// defaults of ScreenMetrics.
ScreenMetrics GetScreenMetrics()
{
    ScreenMetrics metrics;
    if (SizeSource() != nullptr) {
        const SIZE size = SizeSource()();
        metrics.nWidth = size.cx;
        metrics.nHeight = size.cy;
    }
    return metrics;
}

// Null brings the default size back. A DC copies the metrics when it is constructed, so existing
// DCs keep their old size.
void SetScreenSizeSource(ScreenSizeSource source)
{
    SizeSource() = source;
}

// ---------------------------------------------------------------------------
// DeviceContext
// ---------------------------------------------------------------------------

DeviceContext::DeviceContext(Kind kind)
    : GdiObject(kind == kMemory         ? OBJ_MEMDC
                    : kind == kMetafile ? OBJ_ENHMETADC
                                        : OBJ_DC)
    , m_kind(kind)
{
    // Starting values only: CreateCompatibleDC replaces them with those of its reference DC.
    const ScreenMetrics m = GetScreenMetrics();
    m_nDpiX = m.nDpiX;
    m_nDpiY = m.nDpiY;
    m_nHorzRes = m.nWidth;
    m_nVertRes = m.nHeight;
    m_nBitsPixel = m.nBitsPixel;
    // Pen, brush, font and palette are filled from the stock objects. The bitmap reference stays
    // empty until CreateCompatibleDC or a later selection sets it.
    m_state.pen = ObjRef<PenObject>(static_cast<PenObject*>(StockObject(BLACK_PEN)));
    m_state.brush = ObjRef<BrushObject>(static_cast<BrushObject*>(StockObject(WHITE_BRUSH)));
    m_state.font = ObjRef<GdiObject>(StockObject(SYSTEM_FONT));
    m_state.palette = ObjRef<PaletteObject>(static_cast<PaletteObject*>(StockObject(DEFAULT_PALETTE)));
}

// m_pSurface is left alone because the DC only borrows it. The two Cairo contexts and the mask are
// the DC's own.
DeviceContext::~DeviceContext()
{
    if (m_pCairo)
        cairo_destroy(m_pCairo);
    if (m_pMaskCairo)
        cairo_destroy(m_pMaskCairo);
    if (m_pMask)
        cairo_surface_destroy(m_pMask);
}

// Points the DC at another surface and rebuilds what depends on it. m_state.bitmap must already
// hold the new bitmap, because the mono flag is read from it below; CreateCompatibleDC and
// RestoreDC keep to that order.
void DeviceContext::AttachSurface(cairo_surface_t* surface)
{
    if (m_pCairo) {
        cairo_destroy(m_pCairo);
        m_pCairo = nullptr;
    }
    m_pSurface = surface;
    // Cleared first, so a null surface, one that is no image or one in another pixel format ends
    // with no pixel pointer and a size of 0 by 0, and hence an empty clip.
    m_pData = nullptr;
    m_nWidth = m_nHeight = m_nStride = 0;
    if (surface && cairo_surface_get_type(surface) == CAIRO_SURFACE_TYPE_IMAGE) {
        cairo_format_t fmt = cairo_image_surface_get_format(surface);
        // The row code writes whole 32-bit pixels, so only the two formats laid out that way give
        // direct access.
        if (fmt == CAIRO_FORMAT_RGB24 || fmt == CAIRO_FORMAT_ARGB32) {
            m_pData = cairo_image_surface_get_data(surface);
            m_nStride = cairo_image_surface_get_stride(surface);
            m_nWidth = cairo_image_surface_get_width(surface);
            m_nHeight = cairo_image_surface_get_height(surface);
        }
    }
    if (surface)
        m_pCairo = cairo_create(surface);
    BitmapObject* bm = m_state.bitmap.Get();
    m_bMono = bm && bm->IsMono();
    // The mask shares the surface's coordinates, so one of another size is dropped; PrepareMask
    // makes a new one when it is next needed.
    if (m_pMask
        && (cairo_image_surface_get_width(m_pMask) != m_nWidth
            || cairo_image_surface_get_height(m_pMask) != m_nHeight)) {
        cairo_destroy(m_pMaskCairo);
        cairo_surface_destroy(m_pMask);
        m_pMask = nullptr;
        m_pMaskCairo = nullptr;
    }
    // A fresh Cairo context has default settings, and the cached values describe the old one. If
    // they were kept, needed settings would be skipped.
    ResetCairoCache();
    InvalidateClip();
}

void DeviceContext::ResetCairoCache()
{
    m_bCairoClipValid = false;
    m_bSourceValid = false;
    // -1 matches no real setting, so the next request is sent to Cairo. Zero would not do: it is
    // the value of CAIRO_ANTIALIAS_DEFAULT and of the butt line cap.
    m_nCachedAntialias = -1;
    m_dLineWidth = -1;
    m_nLineCap = -1;
    m_nLineJoin = -1;
}

// Passes on only what differs from the last call. Code that changes these settings directly on
// m_pCairo must call ResetCairoCache, or the cached values no longer match. m_pCairo must not be
// null.
void DeviceContext::SetStrokeStyle(double width, int cap, int join)
{
    if (width != m_dLineWidth) {
        cairo_set_line_width(m_pCairo, width);
        m_dLineWidth = width;
    }
    if (cap != m_nLineCap) {
        cairo_set_line_cap(m_pCairo, cairo_line_cap_t(cap));
        m_nLineCap = cap;
    }
    if (join != m_nLineJoin) {
        cairo_set_line_join(m_pCairo, cairo_line_join_t(join));
        m_nLineJoin = join;
    }
}

namespace {

// Edges that only touch do not overlap: 0..10 and 10..20 give left 10 and right 10, so false. out
// is written even then and is not meant for use.
bool Intersect(const RECT& a, const RECT& b, RECT& out)
{
    out.left = std::max(a.left, b.left);
    out.top = std::max(a.top, b.top);
    out.right = std::min(a.right, b.right);
    out.bottom = std::min(a.bottom, b.bottom);
    return out.left < out.right && out.top < out.bottom;
}

// Intersects a list of disjoint rectangles with another one.
void IntersectLists(const std::vector<RECT>& a, const std::vector<RECT>& b, std::vector<RECT>& out)
{
    // out is emptied before the inputs are read, so it must be neither a nor b. SurfaceClip
    // therefore goes through a temporary list and swaps.
    out.clear();
    // Pieces of disjoint lists are disjoint too, so later loops over the result visit a pixel at
    // most once. That matters for raster operations such as XOR, where a second pass would undo
    // the first.
    for (const RECT& ra : a)
        for (const RECT& rb : b) {
            RECT r;
            if (Intersect(ra, rb, r))
                out.push_back(r);
        }
}

}  // namespace

// Left and top belong to a rectangle, right and bottom do not, so a point on the edge between two
// neighbours is in just one of them.
bool RectsContain(const std::vector<RECT>& rects, int x, int y)
{
    for (const RECT& r : rects)
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom)
            return true;
    return false;
}

// {0, 0, 10, 10} and {20, 5, 30, 15} give {0, 0, 30, 15}. An empty list gives the all-zero RECT,
// which contains no point.
RECT RectsBounds(const std::vector<RECT>& rects)
{
    RECT b;
    bool first = true;
    for (const RECT& r : rects) {
        if (first) {
            b = r;
            first = false;
            continue;
        }
        b.left = std::min(b.left, r.left);
        b.top = std::min(b.top, r.top);
        b.right = std::max(b.right, r.right);
        b.bottom = std::max(b.bottom, r.bottom);
    }
    return b;
}

// The drawable area in surface pixels: the whole surface, cut by the visible region, then by the
// clip of the DC state. It is worked out only when marked dirty. The returned reference is to the
// cached list, so it changes with the next recalculation.
const std::vector<RECT>& DeviceContext::SurfaceClip()
{
    if (m_bClipDirty) {
        m_surfaceClip.clear();
        RECT whole{0, 0, m_nWidth, m_nHeight};
        if (m_nWidth > 0 && m_nHeight > 0)
            m_surfaceClip.push_back(whole);
        std::vector<RECT> tmp;
        // The flag and the list are separate on purpose of meaning: a set flag with an empty list
        // leaves nothing visible, while an unset flag means no restriction. The same goes for
        // bHasClip.
        if (m_bHasVisRgn) {
            IntersectLists(m_surfaceClip, m_visRgn, tmp);
            m_surfaceClip.swap(tmp);
        }
        if (m_state.bHasClip) {
            // The state's clip is relative to the DC's origin, while the visible region is already
            // in surface pixels. With the origin at x = 100, a clip of 0..20 becomes 100..120. A
            // copy is shifted, so the state's own clip stays relative.
            std::vector<RECT> shifted = m_state.clip;
            for (RECT& r : shifted) {
                r.left += m_origin.x;
                r.right += m_origin.x;
                r.top += m_origin.y;
                r.bottom += m_origin.y;
            }
            IntersectLists(m_surfaceClip, shifted, tmp);
            m_surfaceClip.swap(tmp);
        }
        m_surfaceClipBounds = RectsBounds(m_surfaceClip);
        m_bClipDirty = false;
    }
    return m_surfaceClip;
}

const RECT& DeviceContext::SurfaceClipBounds()
{
    // Called for its effect: it refreshes the bounds along with the list.
    SurfaceClip();
    return m_surfaceClipBounds;
}

bool DeviceContext::PixelVisible(int x, int y)
{
    // Must come before the bounds are read, since it may recalculate them.
    const std::vector<RECT>& clip = SurfaceClip();
    const RECT& b = m_surfaceClipBounds;
    if (x < b.left || x >= b.right || y < b.top || y >= b.bottom)
        return false;
    // With one rectangle the bounds are that rectangle, so the test above has settled it. An empty
    // clip has all-zero bounds and has already been refused.
    return clip.size() == 1 || RectsContain(clip, x, y);
}

// Readies the surface's own Cairo context for drawing in one colour, with the clip set and an
// empty path, and returns it. Each setting is sent only when it differs from the cached one. The
// DC must have a surface, or m_pCairo is null.
cairo_t* DeviceContext::PrepareDirect(uint32_t pixel, bool antialias)
{
    cairo_t* cr = m_pCairo;
    if (!m_bCairoClipValid) {
        cairo_reset_clip(cr);
        const std::vector<RECT>& clip = SurfaceClip();
        // One rectangle over the whole surface needs no Cairo clip, as drawing ends at the
        // surface's edge anyway.
        bool whole = clip.size() == 1 && clip[0].left == 0 && clip[0].top == 0 && clip[0].right == m_nWidth
            && clip[0].bottom == m_nHeight;
        if (!whole) {
            // cairo_clip takes in the whole current path, so leftovers must go first. With an
            // empty clip list no rectangle is added, and clipping to an empty path shuts out all
            // drawing.
            cairo_new_path(cr);
            for (const RECT& r : clip)
                cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
            cairo_clip(cr);
        }
        m_bCairoClipValid = true;
    }
    int aa = antialias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE;
    if (aa != m_nCachedAntialias) {
        cairo_set_antialias(cr, cairo_antialias_t(aa));
        m_nCachedAntialias = aa;
    }
    if (!m_bSourceValid || pixel != m_cachedSource) {
        // The pixel is 0xRRGGBB: 0xFF8000 gives red 1.0, green about 0.5 and blue 0.
        cairo_set_source_rgb(cr, ((pixel >> 16) & 0xFF) / 255.0, ((pixel >> 8) & 0xFF) / 255.0,
                             (pixel & 0xFF) / 255.0);
        m_cachedSource = pixel;
        m_bSourceValid = true;
    }
    cairo_new_path(cr);
    return cr;
}

// First half of drawing with a raster operation: the caller draws a shape into the returned
// context, then ApplyMask paints through it. The box is not clamped here, so it must lie within
// the mask.
cairo_t* DeviceContext::PrepareMask(RECT& box)
{
    if (!m_pMask) {
        // At least 1 by 1, so a DC without pixels still gets a usable mask.
        m_pMask = cairo_image_surface_create(CAIRO_FORMAT_A8, std::max(m_nWidth, 1), std::max(m_nHeight, 1));
        m_pMaskCairo = cairo_create(m_pMask);
        cairo_set_antialias(m_pMaskCairo, CAIRO_ANTIALIAS_NONE);
        cairo_set_source_rgba(m_pMaskCairo, 0, 0, 0, 1);
        cairo_set_line_cap(m_pMaskCairo, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(m_pMaskCairo, CAIRO_LINE_JOIN_ROUND);
    }
    cairo_surface_flush(m_pMask);
    unsigned char* data = cairo_image_surface_get_data(m_pMask);
    int stride = cairo_image_surface_get_stride(m_pMask);
    // Only the box is cleared. Older shapes may remain outside it, so ApplyMask must be given a
    // box no larger than this one.
    for (int y = box.top; y < box.bottom; ++y)
        std::memset(data + size_t(y) * stride + box.left, 0, size_t(box.right - box.left));
    // The bytes were changed behind Cairo's back: the flush before and this mark after keep its
    // view of the mask correct.
    cairo_surface_mark_dirty_rectangle(m_pMask, box.left, box.top, box.right - box.left,
                                       box.bottom - box.top);
    cairo_new_path(m_pMaskCairo);
    return m_pMaskCairo;
}

// Second half: combines the source with the surface wherever the mask is set, inside both the box
// and the clip.
void DeviceContext::ApplyMask(const RECT& box, int rop2, const PaintSource& src)
{
    // Declared first, so it is destroyed last: after the pixels are written, and on the early
    // return too.
    SectionWriteBack writeBack(*this);
    if (!m_pMask || !Data())
        return;
    cairo_surface_flush(m_pMask);
    cairo_surface_flush(m_pSurface);
    const unsigned char* mdata = cairo_image_surface_get_data(m_pMask);
    int mstride = cairo_image_surface_get_stride(m_pMask);
    // Inside out to begin with, so the first painted pixel sets all four sides: (5, 7) alone gives
    // {5, 7, 6, 8}. It stays inside out when nothing is painted.
    RECT touched{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (const RECT& c : SurfaceClip()) {
        RECT r;
        if (!Intersect(c, box, r))
            continue;
        for (int y = r.top; y < r.bottom; ++y) {
            const unsigned char* m = mdata + size_t(y) * mstride;
            uint32_t* d = Row(y);
            for (int x = r.left; x < r.right; ++x) {
                // Coverage becomes a yes or no: 127 is skipped and 128 painted, since a raster
                // operation works on whole pixels.
                if (m[x] < 128)
                    continue;
                // Zero is reserved for "leave this pixel", so opaque black has to arrive as a
                // nonzero value, with bits set above the colour.
                uint32_t s = src.At(x, y);
                if (!s)
                    continue;  // transparent part of a pattern
                // The top byte is forced to opaque, whatever the raster operation did to it.
                d[x] = 0xFF000000u | ApplyRop2(rop2, s, d[x]);
                touched = RECT{std::min<LONG>(touched.left, x), std::min<LONG>(touched.top, y),
                               std::max<LONG>(touched.right, x + 1), std::max<LONG>(touched.bottom, y + 1)};
            }
        }
    }
    cairo_surface_mark_dirty_rectangle(m_pSurface, box.left, box.top, box.right - box.left,
                                       box.bottom - box.top);
    Touched(touched);
}

uint32_t DeviceContext::DevicePixel(COLORREF c) const
{
    // The top byte of a COLORREF can hold flags and not colour, so it is cut off before the
    // conversion.
    uint32_t p = ColorToPixel(c & 0x00FFFFFF);
    return m_bMono ? MonoPixel(p) : p;
}

// The surface stays the caller's and must outlive its use through this DC. The visible region is
// copied. A null visRgn means no restriction; an empty list hides everything.
HDC CreateSurfaceDC(cairo_surface_t* surface, POINT origin, const std::vector<RECT>* visRgn)
{
    auto dc = std::make_unique<DeviceContext>(DeviceContext::kSurface);
    dc->m_origin = origin;
    if (visRgn) {
        dc->m_bHasVisRgn = true;
        dc->m_visRgn = *visRgn;
    }
    dc->AttachSurface(surface);
    return static_cast<HDC>(RegisterObject(std::move(dc)));
}

HDC CreateVectorDC(cairo_surface_t* surface, int cx, int cy)
{
    auto dc = std::make_unique<DeviceContext>(DeviceContext::kSurface);
    dc->AttachSurface(surface);
    dc->m_bVector = true;
    // Set after AttachSurface, which leaves the size at 0 by 0 for a surface that is no image. The
    // clip depends on the size, so it is marked dirty again.
    dc->m_nWidth = cx;
    dc->m_nHeight = cy;
    dc->InvalidateClip();
    return static_cast<HDC>(RegisterObject(std::move(dc)));
}

// Also false for a handle that is not a DC.
bool VectorDCMissedPixels(HDC hdc)
{
    DeviceContext* dc = DCFromHandle(hdc);
    return dc && dc->m_bPixelsMissed;
}

// The surface comes without a reference of its own, so the caller must not destroy it.
cairo_surface_t* GetDCSurface(HDC hdc)
{
    DeviceContext* dc = DCFromHandle(hdc);
    return dc ? dc->m_pSurface : nullptr;
}

}  // namespace platform::gdi

using namespace platform::gdi;

// ---------------------------------------------------------------------------
// Creating and deleting DCs
// ---------------------------------------------------------------------------

HDC CreateCompatibleDC(HDC hdc)
{
    DeviceContext* ref = nullptr;
    if (hdc) {
        ref = DCFromHandle(hdc);
        // Null asks for a DC with the screen's capabilities, but a handle that is given and not
        // valid is an error.
        if (!ref)
            return nullptr;
    }
    auto dc = std::make_unique<DeviceContext>(DeviceContext::kMemory);
    if (ref)
        dc->TakeCapabilitiesOf(*ref);
    BitmapObject* bm = StockBitmap();
    // Goes before AttachSurface, which reads the bitmap to decide whether the DC is mono.
    dc->m_state.bitmap = ObjRef<BitmapObject>(bm);
    dc->AttachSurface(bm->m_pSurface);
    return static_cast<HDC>(RegisterObject(std::move(dc)));
}

// Each call registers a new DC, which the caller must release with DeleteDC.
HDC GetScreenDC()
{
    auto dc = std::make_unique<DeviceContext>(DeviceContext::kScreen);
    dc->AttachSurface(SharedScreenSurface());
    return static_cast<HDC>(RegisterObject(std::move(dc)));
}

BOOL DeleteDC(HDC hdc)
{
    DeviceContext* dc = DCFromHandle(hdc);
    if (!dc)
        return FALSE;
    // Fetched before the state is reset, as the reset drops the DC's hold on it.
    BitmapObject* bm = dc->m_state.bitmap.Get();
    // Saved states hold references too. Both they and the current state must let go before the
    // count below can reach zero.
    dc->m_saved.clear();
    dc->m_state = DCState();
    if (bm && bm->m_nRefs == 0 && bm->m_pSelectedIn == dc)
        bm->m_pSelectedIn = nullptr;
    // Saved states may have held other bitmaps of this DC.
    DestroyObject(dc);
    return TRUE;
}

// Pushes a copy of the state and returns the new depth: 1 for the first save. Only DCState is
// copied; the surface origin and the path belong to the DC itself and are not saved.
int SaveDC(HDC hdc)
{
    DeviceContext* dc = DCFromHandle(hdc);
    if (!dc)
        return 0;
    if (dc->m_pRecorder)
        dc->m_pRecorder->Simple(emr::SAVEDC);
    dc->m_saved.push_back(dc->m_state);
    return int(dc->m_saved.size());
}

BOOL RestoreDC(HDC hdc, int nSavedDC)
{
    DeviceContext* dc = DCFromHandle(hdc);
    if (!dc)
        return FALSE;
    int n = int(dc->m_saved.size());
    // A negative number counts back from the latest save: with three saved, -1 gives 3 and -3
    // gives 1. Zero and -4 give 0, which is refused below.
    int target = nSavedDC < 0 ? n + 1 + nSavedDC : nSavedDC;
    if (target < 1 || target > n)
        return FALSE;
    // Recorded as a relative number, whichever form the caller used: level 2 of 3 becomes -2. It
    // is worked out from n, the depth before the resize.
    if (dc->m_pRecorder)
        dc->m_pRecorder->Value(emr::RESTOREDC, uint32_t(target - 1 - n));
    BitmapObject* oldBitmap = dc->m_state.bitmap.Get();
    dc->m_state = dc->m_saved[size_t(target - 1)];
    // Drops the restored level and those above it, so one level can be restored only once.
    dc->m_saved.resize(size_t(target - 1));
    BitmapObject* newBitmap = dc->m_state.bitmap.Get();
    // Tested after the resize, because the dropped states may have held the last references to the
    // old bitmap.
    if (oldBitmap && oldBitmap != newBitmap && !oldBitmap->m_bStock && oldBitmap->m_nRefs == 0)
        oldBitmap->m_pSelectedIn = nullptr;
    if (newBitmap != oldBitmap && newBitmap)
        dc->AttachSurface(newBitmap->m_pSurface);
    dc->UpdateMapping();
    return TRUE;
}

int GetObjectType(HGDIOBJ h)
{
    GdiObject* p = LookupObject(h);
    return p ? p->m_nType : 0;
}

// A bad handle and an unknown index both return 0, so 0 alone does not tell a failure from a real
// value.
int GetDeviceCaps(HDC hdc, int index)
{
    DeviceContext* dc = DCFromHandle(hdc);
    if (!dc)
        return 0;
    switch (index) {
    case DRIVERVERSION:
        return 0x400;
    case TECHNOLOGY:
        return dc->m_nTechnology;
    case HORZRES:
        return dc->m_nHorzRes;
    case VERTRES:
        return dc->m_nVertRes;
    case HORZSIZE:
        return dc->SizeMmX();
    case VERTSIZE:
        return dc->SizeMmY();
    case LOGPIXELSX:
        return dc->m_nDpiX;
    case LOGPIXELSY:
        return dc->m_nDpiY;
    case BITSPIXEL:
        return dc->m_nBitsPixel;
    case PLANES:
        return 1;
    case NUMCOLORS:
        return -1;  // more than 256 colours
    case SIZEPALETTE:
        return 0;  // not a palette device
    case RASTERCAPS:
        return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB;
    case PHYSICALWIDTH:
        return dc->m_nPhysWidth;
    case PHYSICALHEIGHT:
        return dc->m_nPhysHeight;
    case PHYSICALOFFSETX:
        return dc->m_nPhysOffsetX;
    case PHYSICALOFFSETY:
        return dc->m_nPhysOffsetY;
    default:
        return 0;
    }
}

// Kept in the DC state, so SaveDC and RestoreDC cover it. It is not written to a recording.
void SetDCAntialias(HDC hdc, BOOL bOn)
{
    if (DeviceContext* dc = DCFromHandle(hdc))
        dc->m_state.bAntialias = bOn != FALSE;
}

BOOL GetDCAntialias(HDC hdc)
{
    DeviceContext* dc = DCFromHandle(hdc);
    return dc && dc->m_state.bAntialias;
}

// ---------------------------------------------------------------------------
// State
// ---------------------------------------------------------------------------

namespace {

// Sets a state member and returns the old value, 0 for a bad handle or a value
// outside [lo, hi].
int SetMode(HDC hdc, int DCState::*member, int value, int lo, int hi, uint32_t record)
{
    DeviceContext* dc = DCFromHandle(hdc);
    // Checked before recording, so a refused value changes neither the state nor the metafile.
    if (!dc || value < lo || value > hi)
        return 0;
    if (dc->m_pRecorder)
        dc->m_pRecorder->Value(record, uint32_t(value));
    int old = dc->m_state.*member;
    dc->m_state.*member = value;
    return old;
}

int GetMode(HDC hdc, int DCState::*member)
{
    DeviceContext* dc = DCFromHandle(hdc);
    return dc ? dc->m_state.*member : 0;
}

COLORREF SetColor(HDC hdc, COLORREF DCState::*member, COLORREF value, uint32_t record)
{
    DeviceContext* dc = DCFromHandle(hdc);
    // Failure is CLR_INVALID and not 0, because 0 is black. The colour itself is not checked.
    if (!dc)
        return CLR_INVALID;
    if (dc->m_pRecorder)
        dc->m_pRecorder->Value(record, value);
    COLORREF old = dc->m_state.*member;
    dc->m_state.*member = value;
    return old;
}

COLORREF GetColor(HDC hdc, COLORREF DCState::*member)
{
    DeviceContext* dc = DCFromHandle(hdc);
    return dc ? dc->m_state.*member : CLR_INVALID;
}

BOOL GetPoint(HDC hdc, POINT DCState::*member, LPPOINT pt)
{
    DeviceContext* dc = DCFromHandle(hdc);
    if (!dc || !pt)
        return FALSE;
    *pt = dc->m_state.*member;
    return TRUE;
}

}  // namespace

int SetBkMode(HDC hdc, int mode)
{
    // The limits passed here and by the other mode setters start at 1, so an old value of 0 can
    // only mean failure.
    return SetMode(hdc, &DCState::nBkMode, mode, TRANSPARENT, OPAQUE, emr::SETBKMODE);
}
int GetBkMode(HDC hdc)
{
    return GetMode(hdc, &DCState::nBkMode);
}
COLORREF SetBkColor(HDC hdc, COLORREF color)
{
    return SetColor(hdc, &DCState::bkColor, color, emr::SETBKCOLOR);
}
COLORREF GetBkColor(HDC hdc)
{
    return GetColor(hdc, &DCState::bkColor);
}
COLORREF SetTextColor(HDC hdc, COLORREF color)
{
    return SetColor(hdc, &DCState::textColor, color, emr::SETTEXTCOLOR);
}
COLORREF GetTextColor(HDC hdc)
{
    return GetColor(hdc, &DCState::textColor);
}
int SetROP2(HDC hdc, int mode)
{
    return SetMode(hdc, &DCState::nRop2, mode, R2_BLACK, R2_WHITE, emr::SETROP2);
}
int GetROP2(HDC hdc)
{
    return GetMode(hdc, &DCState::nRop2);
}
int SetPolyFillMode(HDC hdc, int mode)
{
    return SetMode(hdc, &DCState::nPolyFillMode, mode, ALTERNATE, WINDING, emr::SETPOLYFILLMODE);
}
int GetPolyFillMode(HDC hdc)
{
    return GetMode(hdc, &DCState::nPolyFillMode);
}
int SetStretchBltMode(HDC hdc, int mode)
{
    return SetMode(hdc, &DCState::nStretchMode, mode, BLACKONWHITE, HALFTONE, emr::SETSTRETCHBLTMODE);
}
int GetStretchBltMode(HDC hdc)
{
    return GetMode(hdc, &DCState::nStretchMode);
}
BOOL SetMiterLimit(HDC hdc, float limit, float* old)
{
    DeviceContext* dc = DCFromHandle(hdc);
    // A miter shorter than the pen is wide makes no sense: refused.
    if (!dc || !(limit >= 1) || !std::isfinite(limit))
        return FALSE;
    // Written only on success; a refused limit leaves the caller's variable as it was.
    if (old)
        *old = dc->m_state.fMiterLimit;
    dc->m_state.fMiterLimit = limit;
    // The record holds a whole number, so 10.7 is recorded as 10 while the state keeps 10.7. The
    // cap keeps the conversion in range, as a float too large for uint32_t has no defined result.
    if (dc->m_pRecorder)
        dc->m_pRecorder->Value(emr::SETMITERLIMIT, uint32_t(std::min(limit, 1e9f)));
    return TRUE;
}

BOOL GetMiterLimit(HDC hdc, float* limit)
{
    DeviceContext* dc = DCFromHandle(hdc);
    if (!dc || !limit)
        return FALSE;
    *limit = dc->m_state.fMiterLimit;
    return TRUE;
}

BOOL SetBrushOrgEx(HDC hdc, int x, int y, LPPOINT old)
{
    DeviceContext* dc = DCFromHandle(hdc);
    if (!dc)
        return FALSE;
    if (old)
        *old = dc->m_state.brushOrg;
    dc->m_state.brushOrg = POINT{x, y};
    if (dc->m_pRecorder)
        dc->m_pRecorder->Point(emr::SETBRUSHORGEX, x, y);
    return TRUE;
}

BOOL GetBrushOrgEx(HDC hdc, LPPOINT pt)
{
    DeviceContext* dc = DCFromHandle(hdc);
    if (!dc || !pt)
        return FALSE;
    *pt = dc->m_state.brushOrg;
    return TRUE;
}

BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT old)
{
    DeviceContext* dc = DCFromHandle(hdc);
    if (!dc)
        return FALSE;
    if (old)
        *old = dc->m_state.curPos;
    dc->m_state.curPos = POINT{x, y};
    if (dc->m_pRecorder)
        dc->m_pRecorder->Point(emr::MOVETOEX, x, y);
    // A move inside an open path ends the current figure, so the next line starts a new one at
    // this position.
    if (dc->m_path.mode == PathState::kOpen)
        dc->m_path.bFigureOpen = false;
    return TRUE;
}

BOOL GetCurrentPositionEx(HDC hdc, LPPOINT pt)
{
    // Gives the position as it was stored, with no mapping applied.
    return GetPoint(hdc, &DCState::curPos, pt);
}
