// The GDI object wrappers: the map from handles to the wrappers that own
// them, temporary wrappers for handles nobody wraps, and the thin members
// over the GDI calls.
#include "platform/mfc/GdiObject.h"

#include <memory>
#include <unordered_map>

#include "platform/base/Verify.h"
#include "platform/mfc/DC.h"
#include "platform/user/ResourcePictures.h"

namespace {

// Handles attached to a wrapper; the wrappers are not owned.
std::unordered_map<HGDIOBJ, CGdiObject*>& PermanentMap()
{
    // Made on first use, so a wrapper constructed during static initialization finds the map
    // ready.
    static std::unordered_map<HGDIOBJ, CGdiObject*> s_map;
    return s_map;
}

// Temporary wrappers, owned until DeleteTempMap. They never delete their
// handle, not even when the process ends.
struct TempWrappers {
    std::unordered_map<HGDIOBJ, std::unique_ptr<CGdiObject>> map;
    // Runs before the member map is destroyed. With the handles cleared, ~CGdiObject finds nothing
    // to delete; otherwise the end of the process would delete GDI objects that belong to others.
    ~TempWrappers()
    {
        for (auto& entry : map)
            entry.second->m_hObject = nullptr;
    }
};

// Hands out the inner map only; the TempWrappers around it stays in place for its destructor.
std::unordered_map<HGDIOBJ, std::unique_ptr<CGdiObject>>& TempMap()
{
    static TempWrappers s_temp;
    return s_temp.map;
}

// The class made here is what the typed FromHandle functions downcast to. A type not listed, or 0
// for a handle GDI does not know, gives a plain CGdiObject.
std::unique_ptr<CGdiObject> NewWrapper(int type)
{
    switch (type) {
    case OBJ_PEN:
        return std::make_unique<CPen>();
    case OBJ_BRUSH:
        return std::make_unique<CBrush>();
    case OBJ_FONT:
        return std::make_unique<CFont>();
    case OBJ_REGION:
        return std::make_unique<CRgn>();
    case OBJ_BITMAP:
        return std::make_unique<CBitmap>();
    case OBJ_PAL:
        return std::make_unique<CPalette>();
    default:
        return std::make_unique<CGdiObject>();
    }
}

}  // namespace

IMPLEMENT_DYNAMIC(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CRgn, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)
IMPLEMENT_DYNAMIC(CPalette, CGdiObject)

CGdiObject::~CGdiObject()
{
    // A handle still held goes with the wrapper. Call Detach first if the GDI object must outlive
    // it.
    DeleteObject();
}

// Looks among the attached wrappers first, so an owner wins over a temporary wrapper made before
// it attached. Failing both maps, it makes a temporary one, which later calls for the same handle
// return again. The caller must not delete the result, nor keep a temporary one past
// DeleteTempMap.
CGdiObject* CGdiObject::FromHandle(HGDIOBJ h)
{
    if (!h)
        return nullptr;
    auto it = PermanentMap().find(h);
    if (it != PermanentMap().end())
        return it->second;
    auto& temp = TempMap();
    auto t = temp.find(h);
    if (t != temp.end())
        return t->second.get();
    std::unique_ptr<CGdiObject> wrapper = NewWrapper(::GetObjectType(h));
    // Set directly, not through Attach, which would enter the wrapper in the permanent map as the
    // handle's owner.
    wrapper->m_hObject = h;
    // Taken before the move below empties the unique_ptr. The object itself stays where it is,
    // even when the map rehashes.
    CGdiObject* p = wrapper.get();
    temp.emplace(h, std::move(wrapper));
    return p;
}

// Pointers to temporary wrappers that FromHandle gave out dangle after this; attached wrappers are
// not touched.
void CGdiObject::DeleteTempMap()
{
    auto& temp = TempMap();
    for (auto& entry : temp)
        entry.second->m_hObject = nullptr;  // temporary wrappers own nothing
    temp.clear();
}

// The Create functions pass their new handle straight in, so a failed GDI call arrives here as
// null, gives FALSE and leaves the wrapper empty.
BOOL CGdiObject::Attach(HGDIOBJ h)
{
    // The wrapper must be empty: the assignment below neither deletes an earlier handle nor drops
    // its map entry.
    VERIFY(m_hObject == nullptr);
    if (!h)
        return FALSE;
    m_hObject = h;
    // The last wrapper to attach a handle takes over its entry.
    PermanentMap()[h] = this;
    return TRUE;
}

// Ownership passes to the caller, who must delete the handle. An empty wrapper gives null.
HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ h = m_hObject;
    if (h) {
        auto it = PermanentMap().find(h);
        // The entry may belong to another wrapper by now. If A and then B attach the same handle,
        // the entry is B's: A's Detach leaves it, and B's removes it.
        if (it != PermanentMap().end() && it->second == this)
            PermanentMap().erase(it);
    }
    m_hObject = nullptr;
    return h;
}

// Detach runs before the GDI call, so the map entry is gone by the time GDI can reuse the handle
// value for a new object. A second call finds no handle and returns FALSE.
BOOL CGdiObject::DeleteObject()
{
    if (!m_hObject)
        return FALSE;
    // A selected object is not deleted by GDI; the wrapper lets go of it
    // all the same, as the class library does.
    return ::DeleteObject(Detach());
}

int CGdiObject::GetObject(int cb, LPVOID pv) const
{
    return ::GetObject(m_hObject, cb, pv);
}

UINT CGdiObject::GetObjectType() const
{
    return UINT(::GetObjectType(m_hObject));
}

// Stock handles are shared: two wrappers of the same index hold one handle and one map entry, and
// FromHandle returns the later of them.
BOOL CGdiObject::CreateStockObject(int index)
{
    return Attach(::GetStockObject(index));
}

BOOL CGdiObject::UnrealizeObject()
{
    return m_hObject != nullptr;  // brush origins and palettes need no resetting here
}

// ---------------------------------------------------------------------------
// CPen
// ---------------------------------------------------------------------------

CPen::CPen(int style, int width, COLORREF color)
{
    // A constructor cannot report failure; m_hObject is then left null, which is what the caller
    // can test.
    CreatePen(style, width, color);
}
CPen::CPen(int style, int width, const LOGBRUSH* lb, int styleCount, const DWORD* styles)
{
    CreatePen(style, width, lb, styleCount, styles);
}
CPen* CPen::FromHandle(HPEN h)
{
    // The cast is unchecked, here and in the other typed FromHandle functions: the handle must be
    // of the matching kind.
    return static_cast<CPen*>(CGdiObject::FromHandle(h));
}
BOOL CPen::CreatePen(int style, int width, COLORREF color)
{
    return Attach(::CreatePen(style, width, color));
}
BOOL CPen::CreatePen(int style, int width, const LOGBRUSH* lb, int styleCount, const DWORD* styles)
{
    return Attach(::ExtCreatePen(DWORD(style), DWORD(width), lb, DWORD(styleCount), styles));
}
BOOL CPen::CreatePenIndirect(const LOGPEN* lp)
{
    return Attach(::CreatePenIndirect(lp));
}
int CPen::GetLogPen(LOGPEN* lp) const
{
    return ::GetObject(m_hObject, sizeof(LOGPEN), lp);
}

// ---------------------------------------------------------------------------
// CBrush
// ---------------------------------------------------------------------------

CBrush::CBrush(COLORREF color)
{
    CreateSolidBrush(color);
}
CBrush::CBrush(int hatch, COLORREF color)
{
    CreateHatchBrush(hatch, color);
}
CBrush::CBrush(CBitmap* bitmap)
{
    CreatePatternBrush(bitmap);
}
CBrush* CBrush::FromHandle(HBRUSH h)
{
    return static_cast<CBrush*>(CGdiObject::FromHandle(h));
}
BOOL CBrush::CreateSolidBrush(COLORREF color)
{
    return Attach(::CreateSolidBrush(color));
}
BOOL CBrush::CreateHatchBrush(int hatch, COLORREF color)
{
    return Attach(::CreateHatchBrush(hatch, color));
}
BOOL CBrush::CreatePatternBrush(CBitmap* bitmap)
{
    // Only the bitmap's handle is read; the bitmap stays the caller's.
    return bitmap ? Attach(::CreatePatternBrush(static_cast<HBITMAP>(bitmap->m_hObject))) : FALSE;
}
BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* lb)
{
    return Attach(::CreateBrushIndirect(lb));
}
int CBrush::GetLogBrush(LOGBRUSH* lb) const
{
    return ::GetObject(m_hObject, sizeof(LOGBRUSH), lb);
}

// ---------------------------------------------------------------------------
// CFont
// ---------------------------------------------------------------------------

CFont* CFont::FromHandle(HFONT h)
{
    return static_cast<CFont*>(CGdiObject::FromHandle(h));
}

// ---------------------------------------------------------------------------
// CRgn
// ---------------------------------------------------------------------------

CRgn* CRgn::FromHandle(HRGN h)
{
    return static_cast<CRgn*>(CGdiObject::FromHandle(h));
}
// The right and bottom edges lie outside the region: (0, 0, 10, 10) holds the points 0 to 9 each
// way.
BOOL CRgn::CreateRectRgn(int left, int top, int right, int bottom)
{
    return Attach(::CreateRectRgn(left, top, right, bottom));
}
BOOL CRgn::CreateRectRgnIndirect(const RECT* rc)
{
    return Attach(::CreateRectRgnIndirect(rc));
}
BOOL CRgn::CreateEllipticRgn(int left, int top, int right, int bottom)
{
    return Attach(::CreateEllipticRgn(left, top, right, bottom));
}
BOOL CRgn::CreateEllipticRgnIndirect(const RECT* rc)
{
    // The rectangle is read here rather than by GDI, hence the null check.
    return rc ? CreateEllipticRgn(rc->left, rc->top, rc->right, rc->bottom) : FALSE;
}
BOOL CRgn::CreatePolygonRgn(const POINT* pts, int count, int fillMode)
{
    return Attach(::CreatePolygonRgn(pts, count, fillMode));
}
// The polygons' points follow one another in pts: counts of 3 and 4 take pts[0] to pts[2], then
// pts[3] to pts[6].
BOOL CRgn::CreatePolyPolygonRgn(const POINT* pts, const int* counts, int nPolys, int fillMode)
{
    return Attach(::CreatePolyPolygonRgn(pts, counts, nPolys, fillMode));
}
BOOL CRgn::CreateFromPath(CDC* dc)
{
    // The path must have been closed with EndPath, and the conversion uses it up.
    return dc ? Attach(::PathToRegion(dc->m_hDC)) : FALSE;
}
void CRgn::SetRectRgn(int left, int top, int right, int bottom)
{
    ::SetRectRgn(*this, left, top, right, bottom);
}
void CRgn::SetRectRgn(const RECT* rc)
{
    ::SetRectRgn(*this, rc->left, rc->top, rc->right, rc->bottom);
}
// This region is overwritten, not created, so it must already hold a region, an empty one being
// enough. It may also be one of the sources. The result is the kind of region or ERROR, not a
// BOOL.
int CRgn::CombineRgn(CRgn* a, CRgn* b, int mode)
{
    return ::CombineRgn(*this, a ? HRGN(*a) : nullptr, b ? HRGN(*b) : nullptr, mode);
}
int CRgn::CopyRgn(CRgn* src)
{
    // Copies the area, not the handle: both wrappers go on owning their own region.
    return ::CombineRgn(*this, src ? HRGN(*src) : nullptr, nullptr, RGN_COPY);
}
BOOL CRgn::EqualRgn(CRgn* other) const
{
    return other ? ::EqualRgn(*this, *other) : FALSE;
}
int CRgn::OffsetRgn(int dx, int dy)
{
    return ::OffsetRgn(*this, dx, dy);
}
int CRgn::OffsetRgn(POINT pt)
{
    return ::OffsetRgn(*this, pt.x, pt.y);
}
int CRgn::GetRgnBox(LPRECT rc) const
{
    return ::GetRgnBox(*this, rc);
}
BOOL CRgn::PtInRegion(int x, int y) const
{
    return ::PtInRegion(*this, x, y);
}
BOOL CRgn::PtInRegion(POINT pt) const
{
    return ::PtInRegion(*this, pt.x, pt.y);
}
BOOL CRgn::RectInRegion(const RECT* rc) const
{
    return ::RectInRegion(*this, rc);
}
// With data null the result is the buffer size in bytes to pass as count on a second call.
int CRgn::GetRegionData(RGNDATA* data, int count) const
{
    return int(::GetRegionData(*this, DWORD(count), data));
}

// ---------------------------------------------------------------------------
// CBitmap
// ---------------------------------------------------------------------------

CBitmap* CBitmap::FromHandle(HBITMAP h)
{
    return static_cast<CBitmap*>(CGdiObject::FromHandle(h));
}
BOOL CBitmap::CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
{
    return Attach(::CreateBitmap(width, height, planes, bitsPerPixel, bits));
}
BOOL CBitmap::CreateBitmapIndirect(const BITMAP* bm)
{
    return Attach(::CreateBitmapIndirect(bm));
}
// The format follows what the DC has selected. A fresh memory DC holds a monochrome bitmap, so
// pass a window's DC for a colour one.
BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height)
{
    return dc ? Attach(::CreateCompatibleBitmap(dc->m_hDC, width, height)) : FALSE;
}
BOOL CBitmap::LoadBitmap(LPCTSTR lpszResourceName)
{
    // Checked before loading, so a wrapper in use keeps its bitmap and nothing is loaded in vain.
    if (m_hObject != nullptr)
        return FALSE;
    HBITMAP hbm = ::LoadBitmap(nullptr, lpszResourceName);
    // The loaded bitmap has no owner until Attach accepts it, so a refusal must delete it here.
    if (hbm != nullptr && !Attach(hbm)) {
        ::DeleteObject(hbm);
        return FALSE;
    }
    return hbm != nullptr;
}
BOOL CBitmap::LoadBitmap(UINT nIDResource)
{
    return LoadBitmap(MAKEINTRESOURCE(nIDResource));
}
int CBitmap::GetBitmap(BITMAP* bm)
{
    return ::GetObject(m_hObject, sizeof(BITMAP), bm);
}
DWORD CBitmap::GetBitmapBits(DWORD cb, LPVOID bits) const
{
    return DWORD(::GetBitmapBits(*this, LONG(cb), bits));
}
DWORD CBitmap::SetBitmapBits(DWORD cb, const void* bits)
{
    return DWORD(::SetBitmapBits(*this, cb, bits));
}

// ---------------------------------------------------------------------------
// CPalette
// ---------------------------------------------------------------------------

CPalette* CPalette::FromHandle(HPALETTE h)
{
    return static_cast<CPalette*>(CGdiObject::FromHandle(h));
}
BOOL CPalette::CreatePalette(const LOGPALETTE* lp)
{
    return Attach(::CreatePalette(lp));
}
int CPalette::GetEntryCount()
{
    WORD n = 0;
    // For a palette, GetObject writes just a WORD, the number of entries. An empty wrapper or a
    // failed call gives 0.
    return ::GetObject(m_hObject, sizeof n, &n) ? n : 0;
}
UINT CPalette::GetPaletteEntries(UINT start, UINT count, PALETTEENTRY* entries) const
{
    return ::GetPaletteEntries(*this, start, count, entries);
}
UINT CPalette::SetPaletteEntries(UINT start, UINT count, const PALETTEENTRY* entries)
{
    // Changes the logical palette only; a DC using it shows the new colours once the palette is
    // realized again.
    return ::SetPaletteEntries(*this, start, count, entries);
}
UINT CPalette::GetNearestPaletteIndex(COLORREF color) const
{
    return ::GetNearestPaletteIndex(*this, color);
}
