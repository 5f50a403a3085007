// The GDI's object model, private to the platform: the object base class and
// its handle registry, pens, brushes, bitmaps, palettes, and the device
// context with its state and its Cairo drawing machinery. Other platform
// files (regions, fonts, the window manager) include it to reach the objects
// behind handles; nothing outside platform/ may.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <cwchar>
#include <memory>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/MappingInternal.h"

namespace platform::gdi {

// Sets n pixels to one value through the C library's wide memset, which is
// vectorised in every build (a plain loop is not in an unoptimised one, and
// solid fills are most of what a window's painting does).
inline void FillPixels(uint32_t* pixels, size_t n, uint32_t value)
{
    static_assert(sizeof(wchar_t) == sizeof(uint32_t));
    std::wmemset(reinterpret_cast<wchar_t*>(pixels), static_cast<wchar_t>(value), n);
}

// ---------------------------------------------------------------------------
// Objects and handles
// ---------------------------------------------------------------------------

constexpr uint32_t kObjectMagic = 0x4B474449;  // "KGDI"

// Every GDI object (pens, brushes, bitmaps, palettes, fonts, regions and the
// device contexts themselves) derives from GdiObject and is registered with
// RegisterObject, which gives it a handle. Handles are serial numbers that are
// never reused, so a stale handle can neither touch freed memory nor reach an
// object created later at the same address: the call simply fails.
class GdiObject {
public:
    explicit GdiObject(int nType)
        : m_nType(nType)
    {
    }
    virtual ~GdiObject();
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;

    // GetObject: copies the object's description to pv (at most cb bytes)
    // and returns the bytes copied, or the bytes needed when pv is null.
    virtual int GetObjectData(int cb, void* pv) const;

    uint32_t m_magic = kObjectMagic;
    int m_nType = 0;              // OBJ_*
    bool m_bStock = false;        // stock objects are never deleted
    int m_nRefs = 0;              // references from DC states (current and saved)
    HGDIOBJ m_hHandle = nullptr;  // given by RegisterObject
};

// Takes ownership and returns the object's new handle.
HGDIOBJ RegisterObject(std::unique_ptr<GdiObject> obj);
// Takes ownership and returns the object itself (its handle is HandleOf).
template <class T>
T* RegisterObjectPtr(std::unique_ptr<T> obj)
{
    T* p = obj.get();
    return RegisterObject(std::move(obj)) ? p : nullptr;
}
// The handle of a registered object, null for null.
inline HGDIOBJ HandleOf(const GdiObject* obj)
{
    return obj ? obj->m_hHandle : nullptr;
}
// The live object behind a handle, or null.
GdiObject* LookupObject(HGDIOBJ h);
// The live object of the given OBJ_* type, or null.
GdiObject* LookupObject(HGDIOBJ h, int nType);
// Unregisters and frees a registered object.
void DestroyObject(GdiObject* obj);
// The registered objects that are not stock objects (GetGuiResources).
size_t CountLiveObjects();

// A counted reference held by a DC state: the object cannot be deleted while
// any state (current or saved) holds it.
template <class T>
class ObjRef {
public:
    ObjRef() = default;
    explicit ObjRef(T* p)
        : m_p(p)
    {
        Retain();
    }
    ObjRef(const ObjRef& o)
        : m_p(o.m_p)
    {
        Retain();
    }
    ObjRef& operator=(const ObjRef& o)
    {
        if (this != &o) {
            Release();
            m_p = o.m_p;
            Retain();
        }
        return *this;
    }
    ~ObjRef() { Release(); }
    T* Get() const { return m_p; }
    T* operator->() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }

private:
    void Retain()
    {
        if (m_p)
            ++m_p->m_nRefs;
    }
    void Release()
    {
        if (m_p)
            --m_p->m_nRefs;
    }
    T* m_p = nullptr;  // not owned: the registry owns objects
};

// ---------------------------------------------------------------------------
// Pixels
// ---------------------------------------------------------------------------

// Surface pixels are Cairo's 32-bit native words (0xAARRGGBB; the alpha byte
// is 0xFF on ARGB32 surfaces and ignored on RGB24 ones). Raster operations
// work on the low 24 bits.
inline uint32_t ColorToPixel(COLORREF c)
{
    return 0xFF000000u | (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) | GetBValue(c);
}
inline COLORREF PixelToColor(uint32_t p)
{
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}
// Monochrome surfaces hold only black and white: a colour is white when its
// luminance is at least half.
uint32_t MonoPixel(uint32_t pixel);

// Binary raster operation (R2_*) of pen P over destination D.
uint32_t ApplyRop2(int rop2, uint32_t p, uint32_t d);
// Ternary raster operation: index (P << 2 | S << 1 | D) of bits 16..23.
uint32_t ApplyRop3(DWORD rop, uint32_t p, uint32_t s, uint32_t d);
// Whether a ternary code reads the source / the pattern.
bool Rop3UsesSource(DWORD rop);
bool Rop3UsesPattern(DWORD rop);

// True when rc holds no pixel (an upside-down rectangle holds none either).
inline bool IsEmptyRect(const RECT& rc)
{
    return rc.left >= rc.right || rc.top >= rc.bottom;
}

// ---------------------------------------------------------------------------
// Drawing objects
// ---------------------------------------------------------------------------

class PenObject : public GdiObject {
public:
    PenObject()
        : GdiObject(OBJ_PEN)
    {
    }
    int GetObjectData(int cb, void* pv) const override;
    int Style() const { return int(m_style & PS_STYLE_MASK); }
    bool IsCosmetic() const { return m_nWidth <= 1 && Style() != PS_INSIDEFRAME; }

    UINT m_style = PS_SOLID;  // with the end-cap, join and type flags
    int m_nWidth = 0;         // 0 draws one pixel wide
    COLORREF m_color = 0;
};

// DIB sections (DIBSection.cpp, DIBSectionSync.cpp).
struct DibSection;
struct DibSectionDeleter {
    void operator()(DibSection* p) const;
};

class BitmapObject : public GdiObject {
public:
    BitmapObject()
        : GdiObject(OBJ_BITMAP)
    {
    }
    ~BitmapObject() override;
    int GetObjectData(int cb, void* pv) const override;
    int WidthBytes() const { return ((m_nWidth * m_nBitsPixel + 15) / 16) * 2; }
    bool IsMono() const { return m_nBitsPixel == 1; }

    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nBitsPixel = 32;                  // 1, 24 or 32; all are stored as RGB24
    cairo_surface_t* m_pSurface = nullptr;  // owned
    GdiObject* m_pSelectedIn = nullptr;     // the DC that holds it, not owned

    // DIB sections: the DIB's header, colour table and pixels. Unless the
    // pixels are the surface's own memory (m_bDibSync false), they are kept
    // beside the surface and the two are synchronised at each GDI call.
    std::unique_ptr<DibSection, DibSectionDeleter> m_pDib;
    bool m_bDibSync = false;
};

// DIB sections whose pixels are kept beside the surface: brings the
// caller's writes into the surface (only rows that changed since the last
// synchronisation), notes a surface box GDI is drawing in, and writes what
// GDI changed in the noted boxes (or in box) back to the caller's pixels.
void SyncDibSectionIn(BitmapObject& bm);
void DibSectionTouched(BitmapObject& bm, const RECT& box);
void WriteBackDibSection(BitmapObject& bm);
void WriteBackDibSection(BitmapObject& bm, const RECT& box);
// GetObject of a section: its DIBSECTION when cb holds one, else its BITMAP.
int DibSectionObjectData(const BitmapObject& bm, int cb, void* pv);
// The depth GetDIBits reports: a section's own, else the bitmap's.
int BitmapDibDepth(const BitmapObject& bm);
// GetDIBits of an indexed section at its own depth and size, with RGB
// colours: its colour table and its pixels as they are (no colour matching,
// so repeated colours keep their indices). -1 when the request is another.
int IndexedSectionDIBits(const BitmapObject& bm, UINT start, UINT lines, void* bits, BITMAPINFO* bmi,
                         UINT usage);

class BrushObject : public GdiObject {
public:
    BrushObject()
        : GdiObject(OBJ_BRUSH)
    {
    }
    int GetObjectData(int cb, void* pv) const override;

    // The brush's pattern for the given DC colours: one word per pattern
    // pixel, Cairo pixel with alpha 0xFF, or 0 where the pattern is
    // transparent (hatch gaps in TRANSPARENT mode). Cached for the last key.
    const std::vector<uint32_t>& Pattern(COLORREF text, COLORREF bk, int bkMode, bool mono) const;
    int PatternWidth() const { return m_style == BS_PATTERN ? m_nPatWidth : 8; }
    int PatternHeight() const { return m_style == BS_PATTERN ? m_nPatHeight : 8; }

    UINT m_style = BS_SOLID;
    COLORREF m_color = 0;
    int m_nHatch = 0;
    HBITMAP m_hPatternBitmap = nullptr;  // reported by GetObject only; may be gone
    // Pattern brushes keep their own copy of the bitmap's pixels.
    std::vector<uint32_t> m_patPixels;
    int m_nPatWidth = 0;
    int m_nPatHeight = 0;
    bool m_bPatMono = false;

private:
    mutable std::vector<uint32_t> m_cache;
    mutable uint64_t m_cacheKey = ~uint64_t(0);
};

class PaletteObject : public GdiObject {
public:
    PaletteObject()
        : GdiObject(OBJ_PAL)
    {
    }
    int GetObjectData(int cb, void* pv) const override;
    std::vector<PALETTEENTRY> m_entries;
};

// The stock font of a stock index (OEM_FIXED_FONT .. DEFAULT_GUI_FONT); the
// font objects themselves live in FontInternal.h.
std::unique_ptr<GdiObject> MakeStockFont(int index);

// Stock objects, created once on first use.
GdiObject* StockObject(int index);
BitmapObject* StockBitmap();  // the 1x1 monochrome bitmap of new memory DCs

// ---------------------------------------------------------------------------
// The screen
// ---------------------------------------------------------------------------

// The numbers that describe the screen: 96 dpi in 32 bits on every host.
// Its size comes from the installed source (ScreenSize.h), else it is the
// headless screen's 1024 x 768.
struct ScreenMetrics {
    int nWidth = 1024;
    int nHeight = 768;
    int nDpiX = 96;
    int nDpiY = 96;
    int nBitsPixel = 32;
};
ScreenMetrics GetScreenMetrics();

// ---------------------------------------------------------------------------
// Device contexts
// ---------------------------------------------------------------------------

struct PointD {
    double x = 0;
    double y = 0;
};

// Figures in surface coordinates: a flat list of points with a count and a
// closed flag per figure. Reused between calls so drawing does not allocate.
struct Figures {
    std::vector<PointD> pts;
    std::vector<int> counts;
    std::vector<uint8_t> closed;

    void Clear()
    {
        pts.clear();
        counts.clear();
        closed.clear();
    }
    void Begin() { counts.push_back(0), closed.push_back(0); }
    void Add(double x, double y)
    {
        pts.push_back({x, y});
        ++counts.back();
    }
    void Close() { closed.back() = 1; }
    bool Empty() const { return pts.empty(); }
};

// What SaveDC saves.
struct DCState {
    ObjRef<PenObject> pen;
    ObjRef<BrushObject> brush;
    ObjRef<GdiObject> font;
    ObjRef<BitmapObject> bitmap;  // null on DCs of a host surface
    ObjRef<PaletteObject> palette;
    int nBkMode = OPAQUE;
    COLORREF bkColor = RGB(255, 255, 255);
    COLORREF textColor = RGB(0, 0, 0);
    int nRop2 = R2_COPYPEN;
    int nPolyFillMode = ALTERNATE;
    int nStretchMode = BLACKONWHITE;
    int nMapMode = MM_TEXT;
    POINT windowOrg;
    POINT viewportOrg;
    SIZE windowExt{1, 1};
    SIZE viewportExt{1, 1};
    int nGraphicsMode = GM_COMPATIBLE;
    Affine world;
    POINT curPos;
    POINT brushOrg;          // device units: where pattern brushes start
    float fMiterLimit = 10;  // miter length over pen width
    bool bHasClip = false;
    std::vector<RECT> clip;  // device coordinates, y-x banded, when bHasClip
    bool bAntialias = true;
    UINT nTextAlign = 0;  // TA_LEFT | TA_TOP | TA_NOUPDATECP
    int nCharExtra = 0;   // SetTextCharacterExtra
};

// A recorded path (BeginPath .. EndPath), in device coordinates, curves
// flattened.
struct PathState {
    enum Mode { kNone, kOpen, kClosed };
    Mode mode = kNone;
    Figures figs;
    bool bFigureOpen = false;
};

class EmfRecorder;
// Frees a recording DC's recorder (defined with the recorder).
struct RecorderDeleter {
    void operator()(EmfRecorder* p) const;
};

class DeviceContext : public GdiObject {
public:
    // kMetafile: a recording DC, which has no surface; its calls go to
    // m_pRecorder. kPrinter: a printer's DC, which records as well.
    enum Kind { kMemory, kScreen, kSurface, kMetafile, kPrinter };
    DeviceContext(Kind kind);
    ~DeviceContext() override;

    // Points the DC at a surface (a bitmap's or the host's). Not owned.
    void AttachSurface(cairo_surface_t* surface);

    // Coordinates: logical -> device -> surface. m_xform maps logical to
    // device units; while it is a whole-pixel shift (MM_TEXT, identity
    // world transform, the common case) OffsetX/OffsetY are that shift and
    // the drawing code takes its fast paths.
    int OffsetX() const { return int(m_xform.dx); }
    int OffsetY() const { return int(m_xform.dy); }
    bool ShiftOnly() const { return m_bShiftOnly; }
    POINT ToSurface(int x, int y) const;
    // Unrounded, for figures built in logical units and then mapped.
    PointD ToSurfaceD(double x, double y) const
    {
        return PointD{m_xform.X(x, y) + m_origin.x, m_xform.Y(x, y) + m_origin.y};
    }
    // A logical rectangle on the surface (axis-aligned mappings; the bounding
    // box otherwise), normalised.
    RECT RectToSurface(const RECT& rc) const;
    // A surface point back in logical units.
    PointD FromSurface(double x, double y) const;
    // A surface rectangle back in logical units (the bounding box), normalised.
    RECT RectFromSurface(const RECT& rc) const;
    // A length along x in logical units as device pixels (pen widths).
    double ScaleLength(double v) const;
    // The page mapping part of the state.
    PageMapping PageState() const;
    // Recomputes m_xform after any change to the mapping state.
    void UpdateMapping();
    // The device's size in millimetres (HORZSIZE, VERTSIZE), rounded.
    int SizeMmX() const { return (m_nHorzRes * 254 + m_nDpiX * 5) / (m_nDpiX * 10); }
    int SizeMmY() const { return (m_nVertRes * 254 + m_nDpiY * 5) / (m_nDpiY * 10); }
    Affine m_xform;

    // The effective clip in surface coordinates (surface bounds, the host's
    // visible region and the DC's clip region), recomputed when dirty.
    const std::vector<RECT>& SurfaceClip();
    const RECT& SurfaceClipBounds();
    bool PixelVisible(int x, int y);  // surface coordinates
    void InvalidateClip()
    {
        m_bClipDirty = true;
        m_bCairoClipValid = false;
    }

    // Direct Cairo drawing (R2_COPYPEN with a solid colour): the DC's
    // cairo_t with clip and antialiasing set, source set to the colour.
    cairo_t* PrepareDirect(uint32_t pixel, bool antialias);
    // Sets the stroke's width, cap and join on the DC's cairo_t when they
    // differ from the last ones set.
    void SetStrokeStyle(double width, int cap, int join);
    // Mask drawing: a cleared A8 mask over the box (surface coordinates,
    // clipped), ready for Cairo to render a figure into with alpha 1.
    cairo_t* PrepareMask(RECT& box);
    cairo_t* MaskCairo() const { return m_pMaskCairo; }
    // After drawing on the cairo_t with a source other than a colour.
    void InvalidateSource() { m_bSourceValid = false; }
    // Applies source through the mask in box with the ROP2 mode.
    void ApplyMask(const RECT& box, int rop2, const struct PaintSource& src);

    // What drawing changed. Each drawing call reports the surface box it may
    // have touched; Touched keeps the part inside the clip and adds it to the
    // bounds rectangle (SetBoundsRect, while enabled) and to the record of
    // changed rectangles (window DCs).
    bool TracksDrawing() const { return m_bBoundsEnabled || m_bTrackChanges || SyncedSection(); }
    void Touched(const RECT& box);
    // Touched for what filling (or stroking) the current path on cr covers,
    // grown by nGrow pixels and kept within pLimit when given.
    void TouchedPath(cairo_t* cr, bool bStroke, const RECT* pLimit = nullptr, int nGrow = 0);
    // The same for a box of surface coordinates already known.
    void TouchedExtents(double x0, double y0, double x1, double y1, const RECT* pLimit = nullptr,
                        int nGrow = 0);

    // DIB sections: the section selected, when its pixels are kept beside
    // the surface. Drawing notes what it touches (Touched), and
    // WriteBackSection puts that into the section's pixels.
    BitmapObject* SyncedSection() const
    {
        BitmapObject* bm = m_state.bitmap.Get();
        return bm && bm->m_bDibSync ? bm : nullptr;
    }
    void WriteBackSection()
    {
        if (BitmapObject* bm = SyncedSection())
            WriteBackDibSection(*bm);
    }

    // The colour used on this DC for a COLORREF (black or white on mono).
    uint32_t DevicePixel(COLORREF c) const;
    bool Antialias() const { return m_state.bAntialias && !m_bMono; }
    // A vector DC has no pixels: a drawing that needs them notes it, so
    // that its caller can draw the page again on pixels.
    unsigned char* Data() const
    {
        if (!m_pData && m_bVector)
            m_bPixelsMissed = true;
        return m_pData;
    }
    int Stride() const { return m_nStride; }
    uint32_t* Row(int y) const { return reinterpret_cast<uint32_t*>(m_pData + size_t(y) * m_nStride); }

    Kind m_kind = kMemory;
    std::unique_ptr<EmfRecorder, RecorderDeleter> m_pRecorder;  // recording DCs only
    DCState m_state;
    std::vector<DCState> m_saved;
    PathState m_path;

    cairo_surface_t* m_pSurface = nullptr;  // not owned
    cairo_t* m_pCairo = nullptr;            // owned
    unsigned char* m_pData = nullptr;       // the surface's pixels
    int m_nStride = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    bool m_bMono = false;
    bool m_bVector = false;                // a vector surface of m_nWidth x m_nHeight
    mutable bool m_bPixelsMissed = false;  // a drawing on it needed pixels

    // Where the DC's device origin lies on the surface, and the host's
    // visible region there (surface coordinates); set by the window manager.
    POINT m_origin;
    bool m_bHasVisRgn = false;
    std::vector<RECT> m_visRgn;

    // Bounds accumulation (surface coordinates; not part of the saved state).
    bool m_bBoundsEnabled = false;  // DCB_ENABLE
    RECT m_bounds{};                // empty when reset
    bool m_bTrackChanges = false;   // a window DC: what each call changed is kept
    std::vector<RECT> m_changed;    // banded, until the window manager takes it

    // Device capabilities: those of the device the DC draws for (memory DCs
    // take the reference DC's).
    int m_nDpiX = 96;
    int m_nDpiY = 96;
    int m_nHorzRes = 1024;
    int m_nVertRes = 768;
    int m_nBitsPixel = 32;
    int m_nTechnology = DT_RASDISPLAY;
    // A printer's paper and where its printable area (HORZRES x VERTRES)
    // starts on it, device pixels; 0 on other devices.
    int m_nPhysWidth = 0;
    int m_nPhysHeight = 0;
    int m_nPhysOffsetX = 0;
    int m_nPhysOffsetY = 0;
    // A DC made compatible with another, or recording for it, answers for
    // that device.
    void TakeCapabilitiesOf(const DeviceContext& ref)
    {
        m_nDpiX = ref.m_nDpiX;
        m_nDpiY = ref.m_nDpiY;
        m_nHorzRes = ref.m_nHorzRes;
        m_nVertRes = ref.m_nVertRes;
        m_nBitsPixel = ref.m_nBitsPixel;
        m_nTechnology = ref.m_nTechnology;
        m_nPhysWidth = ref.m_nPhysWidth;
        m_nPhysHeight = ref.m_nPhysHeight;
        m_nPhysOffsetX = ref.m_nPhysOffsetX;
        m_nPhysOffsetY = ref.m_nPhysOffsetY;
    }

    // Scratch, reused between calls.
    Figures m_figs;
    struct PenPixel {
        int x, y;
        bool fg;  // false: a gap of a styled line (drawn in OPAQUE mode)
    };
    std::vector<PenPixel> m_penPixels;

private:
    void ResetCairoCache();

    bool m_bShiftOnly = true;
    bool m_bClipDirty = true;
    std::vector<RECT> m_surfaceClip;
    RECT m_surfaceClipBounds;

    bool m_bCairoClipValid = false;
    uint32_t m_cachedSource = 0;
    bool m_bSourceValid = false;
    int m_nCachedAntialias = -1;
    double m_dLineWidth = -1;
    int m_nLineCap = -1;
    int m_nLineJoin = -1;

    cairo_surface_t* m_pMask = nullptr;  // owned, A8 of the surface's size
    cairo_t* m_pMaskCairo = nullptr;     // owned
};

// Declared first in a function that draws on a DC: what it drew in a DIB
// section selected in the DC is in the section's pixels when it returns.
class SectionWriteBack {
public:
    explicit SectionWriteBack(DeviceContext& dc)
        : m_dc(dc)
    {
    }
    ~SectionWriteBack() { m_dc.WriteBackSection(); }
    SectionWriteBack(const SectionWriteBack&) = delete;
    SectionWriteBack& operator=(const SectionWriteBack&) = delete;

private:
    DeviceContext& m_dc;
};

// The source of a mask or pixel fill: a solid pixel or a brush pattern.
struct PaintSource {
    uint32_t pixel = 0;
    const uint32_t* pattern = nullptr;  // null: solid
    int nPatW = 0;
    int nPatH = 0;
    int nOrgX = 0;  // surface position of the pattern's origin
    int nOrgY = 0;

    uint32_t At(int x, int y) const
    {
        if (!pattern)
            return pixel;
        int px = (x - nOrgX) % nPatW;
        int py = (y - nOrgY) % nPatH;
        if (px < 0)
            px += nPatW;
        if (py < 0)
            py += nPatH;
        return pattern[py * nPatW + px];
    }
};

DeviceContext* DCFromHandle(HDC hdc);
// The DC of hdc when it has a surface to draw on, null for any other handle.
DeviceContext* DrawingDC(HDC hdc);
// The recorder of a recording DC, null for any other handle.
EmfRecorder* RecorderOf(HDC hdc);

// A DC on a host's surface (a window's backing image): origin is where the
// DC's device (0,0) lies on the surface, visRgn (surface coordinates, y-x
// banded, may be null for the whole surface) what the DC may touch.
HDC CreateSurfaceDC(cairo_surface_t* surface, POINT origin, const std::vector<RECT>* visRgn);

// A DC on a vector surface (a recording or PDF surface) of cx by cy device
// pixels. What it cannot draw without pixels is left out and noted:
// VectorDCMissedPixels tells whether anything was.
HDC CreateVectorDC(cairo_surface_t* surface, int cx, int cy);
bool VectorDCMissedPixels(HDC hdc);
cairo_surface_t* GetDCSurface(HDC hdc);

// Brush fills and pen drawing shared by the drawing files. Surface
// coordinates: a fill covers the pixels whose centres lie inside the figures
// (pixel (x, y) is the square from (x, y) to (x + 1, y + 1)); a stroke runs
// through the centres of the pixels named by its points.
void FillFigures(DeviceContext& dc, const Figures& figs, int fillMode, const BrushObject* brush,
                 double offset = 0);
// Strokes figures with the DC's pen; the phase of a styled pen runs on
// across the figures.
void StrokeFigures(DeviceContext& dc, const Figures& figs);
// Adds figures to a Cairo path, shifted by offset.
void AddCairoPath(cairo_t* cr, const Figures& figs, double offset);
// Flattening of curves into figures (surface coordinates).
void AddEllipseArc(Figures& figs, double cx, double cy, double rx, double ry, double t0, double sweep,
                   bool withStart);
void AddBezier(Figures& figs, PointD p0, PointD p1, PointD p2, PointD p3);
// The start angle and the counter-clockwise sweep of an arc of the ellipse
// (cx, cy, rx, ry) from the radial through (xs, ys) to the one through (xe, ye).
void ArcAngles(double cx, double cy, double rx, double ry, double xs, double ys, double xe, double ye,
               double& t0, double& sweep);
// Fills a rectangle in surface coordinates with a brush (right/bottom
// excluded) using the ROP2 mode given.
void FillSurfaceRect(DeviceContext& dc, RECT rc, const BrushObject* brush, int rop2);

// Fast blits (DCBlitFill.cpp): fills a rectangle of surface pixels for the
// raster codes whose result is a constant (BLACKNESS, WHITENESS); false,
// with nothing drawn, for any other code.
bool BlitWithoutDestination(DeviceContext& dc, const RECT& rc, DWORD rop);

PaintSource MakeBrushSource(DeviceContext& dc, const BrushObject* brush);
// Fills a logical rectangle through the DC's mapping (a mapped polygon under
// rotation or shear).
void FillLogicalRectWith(DeviceContext& dc, const RECT& rc, const BrushObject* brush, int rop2);
// A pen's width in device pixels: 0 stays 0 (one pixel), others scale.
double DevicePenWidth(const DeviceContext& dc, const PenObject& pen);

// Path recording (BeginPath .. EndPath): drawing calls add their figures
// to the path instead of drawing.
inline bool PathIsOpen(const DeviceContext& dc)
{
    return dc.m_path.mode == PathState::kOpen;
}
// Adds whole figures; the figure that line calls were extending ends.
void PathAddFigures(DeviceContext& dc, const Figures& figs);
// Extends the open figure (or starts one at start) with points.
void PathLineFrom(DeviceContext& dc, PointD start, const PointD* pts, size_t n);

// Banded rectangle lists (device or surface coordinates).
bool RectsContain(const std::vector<RECT>& rects, int x, int y);
RECT RectsBounds(const std::vector<RECT>& rects);

}  // namespace platform::gdi
