// CDC: the handle maps for device contexts and the members over the GDI
// calls.
#include "platform/mfc/DC.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <unordered_map>

#include "platform/base/Verify.h"

namespace {

// Maps each attached handle to its CDC. The pointers are raw, so an entry has to go before its
// wrapper does; Detach removes it, and ~CDC goes through Detach whenever a handle is still held.
std::unordered_map<HDC, CDC*>& PermanentMap()
{
    static std::unordered_map<HDC, CDC*> s_map;  // wrappers not owned
    return s_map;
}

// Temporary wrappers never delete their DC, not even when the process ends.
struct TempDCs {
    // The map owns the wrappers but not their DCs. The destructor body runs before the member map
    // is destroyed, so the handles are already null when each ~CDC runs and it finds nothing to
    // delete.
    std::unordered_map<HDC, std::unique_ptr<CDC>> map;
    ~TempDCs()
    {
        for (auto& entry : map)
            entry.second->m_hDC = entry.second->m_hAttribDC = nullptr;
    }
};

std::unordered_map<HDC, std::unique_ptr<CDC>>& TempMap()
{
    static TempDCs s_temp;
    return s_temp.map;
}

// The cast is unchecked: the caller picks T to match the kind of object the GDI call returns, such
// as CPen for a pen slot.
template <class T>
T* Wrap(HGDIOBJ h)
{
    return static_cast<T*>(CGdiObject::FromHandle(h));
}

// A null object becomes a null handle, so the members below can pass optional objects straight on
// to GDI.
HGDIOBJ Handle(const CGdiObject* obj)
{
    return obj ? obj->m_hObject : nullptr;
}

}  // namespace

IMPLEMENT_DYNAMIC(CDC, CObject)

CDC::~CDC()
{
    // Detach runs first as the argument, taking the wrapper out of the permanent map before the DC
    // is deleted. Code that only borrows a handle must therefore call Detach before the CDC dies,
    // as a BeginPaint DC needs.
    if (m_hDC)
        ::DeleteDC(Detach());
}

// An attached wrapper wins over a temporary one, so callers get the same object that owns the
// handle. A temporary wrapper is reused for the same handle and lives until DeleteTempMap; don't
// keep the pointer beyond that.
CDC* CDC::FromHandle(HDC hdc)
{
    if (!hdc)
        return nullptr;
    auto it = PermanentMap().find(hdc);
    if (it != PermanentMap().end())
        return it->second;
    auto& temp = TempMap();
    auto t = temp.find(hdc);
    if (t != temp.end())
        return t->second.get();
    auto dc = std::make_unique<CDC>();
    // The handles are set directly, not through Attach, which would enter this wrapper in the
    // permanent map and make it look like an attached one.
    dc->m_hDC = dc->m_hAttribDC = hdc;
    // The raw pointer is taken before the move, which leaves dc empty. It stays good if the map
    // grows, because the map holds the CDC by pointer.
    CDC* p = dc.get();
    temp.emplace(hdc, std::move(dc));
    return p;
}

void CDC::DeleteTempMap()
{
    auto& temp = TempMap();
    // Clear the handles first: clear() runs ~CDC on each wrapper, and one that still held its
    // handle would delete a DC that belongs to someone else.
    for (auto& entry : temp)
        entry.second->m_hDC = entry.second->m_hAttribDC = nullptr;
    temp.clear();
}

BOOL CDC::Attach(HDC hdc)
{
    // The wrapper must be empty here. Overwriting a held handle would lose it and leave its map
    // entry pointing at this object.
    VERIFY(m_hDC == nullptr);
    if (!hdc)
        return FALSE;
    m_hDC = m_hAttribDC = hdc;
    // Indexing replaces an entry that is already there, so the wrapper attached last is the one
    // FromHandle finds.
    PermanentMap()[hdc] = this;
    return TRUE;
}

HDC CDC::Detach()
{
    HDC hdc = m_hDC;
    if (hdc) {
        auto it = PermanentMap().find(hdc);
        // Only this wrapper's own entry is erased. If A and then B attach the same handle, the
        // entry names B, and A.Detach() must leave it alone.
        if (it != PermanentMap().end() && it->second == this)
            PermanentMap().erase(it);
    }
    m_hDC = m_hAttribDC = nullptr;
    return hdc;
}

// Splits the two roles: m_hDC is drawn on, m_hAttribDC answers queries. The attribute handle is
// not entered in the map and ~CDC does not delete it, so it stays the caller's to release and must
// outlive its use here.
void CDC::SetAttribDC(HDC hdc)
{
    m_hAttribDC = hdc;
}

void CDC::ReleaseAttribDC()
{
    // Joins the roles again without deleting the former attribute DC. When both handles are equal,
    // the mirroring branches in the setters are skipped.
    m_hAttribDC = m_hDC;
}

BOOL CDC::CreateCompatibleDC(CDC* dc)
{
    // A null dc asks GDI for a memory DC compatible with the screen. If creation fails, Attach
    // gets a null handle and returns FALSE. On success this object owns the new DC.
    return Attach(::CreateCompatibleDC(dc ? dc->m_hDC : nullptr));
}

BOOL CDC::DeleteDC()
{
    if (!m_hDC)
        return FALSE;
    // Detach empties the wrapper before the DC goes, so the object can be attached again, and a
    // second DeleteDC returns FALSE.
    return ::DeleteDC(Detach());
}

int CDC::SaveDC()
{
    // Both DCs are saved so that RestoreDC can undo both, but only the output DC's level is
    // returned.
    if (m_hAttribDC && m_hAttribDC != m_hDC)
        ::SaveDC(m_hAttribDC);
    return ::SaveDC(m_hDC);
}
BOOL CDC::RestoreDC(int nSavedDC)
{
    // The same level is applied to both DCs, which relies on their save stacks being equally deep.
    // Keep the attribute DC unchanged between a SaveDC and its RestoreDC.
    if (m_hAttribDC && m_hAttribDC != m_hDC)
        ::RestoreDC(m_hAttribDC, nSavedDC);
    return ::RestoreDC(m_hDC, nSavedDC);
}
int CDC::GetDeviceCaps(int index) const
{
    return ::GetDeviceCaps(AttribDC(), index);
}
void CDC::SetAntialias(BOOL bOn)
{
    ::SetDCAntialias(m_hDC, bOn);
}

// ---------------------------------------------------------------------------
// Objects
// ---------------------------------------------------------------------------

CPen* CDC::SelectObject(CPen* pen)
{
    // The attribute DC is set first and its old pen dropped; the caller gets the output DC's old
    // pen. The inequality test matters: selecting twice into one DC would return the new pen as
    // the previous one, and the caller could no longer restore the real one.
    if (m_hAttribDC && m_hAttribDC != m_hDC)
        ::SelectObject(m_hAttribDC, Handle(pen));
    return Wrap<CPen>(::SelectObject(m_hDC, Handle(pen)));
}
CBrush* CDC::SelectObject(CBrush* brush)
{
    if (m_hAttribDC && m_hAttribDC != m_hDC)
        ::SelectObject(m_hAttribDC, Handle(brush));
    return Wrap<CBrush>(::SelectObject(m_hDC, Handle(brush)));
}
CFont* CDC::SelectObject(CFont* font)
{
    if (m_hAttribDC && m_hAttribDC != m_hDC)
        ::SelectObject(m_hAttribDC, Handle(font));
    return Wrap<CFont>(::SelectObject(m_hDC, Handle(font)));
}
CBitmap* CDC::SelectObject(CBitmap* bitmap)
{
    // Only the output DC takes the bitmap, since GDI lets a bitmap be selected into just one DC at
    // a time.
    return Wrap<CBitmap>(::SelectObject(m_hDC, Handle(bitmap)));
}
int CDC::SelectObject(CRgn* rgn)
{
    // A region goes in as the clip region, and null removes the clipping. The result is GDI's
    // region complexity code, not a previous object as in the other overloads.
    if (m_hAttribDC && m_hAttribDC != m_hDC)
        ::SelectClipRgn(m_hAttribDC, rgn ? HRGN(*rgn) : nullptr);
    return ::SelectClipRgn(m_hDC, rgn ? HRGN(*rgn) : nullptr);
}
CGdiObject* CDC::SelectObject(CGdiObject* obj)
{
    // The static type doesn't tell what the object is, so its handle is asked: a bitmap skips the
    // attribute DC, as in the CBitmap overload.
    if (m_hAttribDC && m_hAttribDC != m_hDC && GetObjectType(Handle(obj)) != OBJ_BITMAP)
        ::SelectObject(m_hAttribDC, Handle(obj));
    return CGdiObject::FromHandle(::SelectObject(m_hDC, Handle(obj)));
}
CGdiObject* CDC::SelectStockObject(int index)
{
    HGDIOBJ h = ::GetStockObject(index);
    if (h && m_hAttribDC && m_hAttribDC != m_hDC)
        ::SelectObject(m_hAttribDC, h);
    // An index GDI doesn't know gives a null handle; then neither DC is touched and the result is
    // null.
    return h ? CGdiObject::FromHandle(::SelectObject(m_hDC, h)) : nullptr;
}
CPalette* CDC::SelectPalette(CPalette* palette, BOOL bForceBackground)
{
    if (m_hAttribDC && m_hAttribDC != m_hDC)
        ::SelectPalette(m_hAttribDC, palette ? HPALETTE(*palette) : nullptr, bForceBackground);
    return Wrap<CPalette>(::SelectPalette(m_hDC, palette ? HPALETTE(*palette) : nullptr, bForceBackground));
}
UINT CDC::RealizePalette()
{
    return ::RealizePalette(m_hDC);
}
CPen* CDC::GetCurrentPen() const
{
    return Wrap<CPen>(::GetCurrentObject(AttribDC(), OBJ_PEN));
}
CBrush* CDC::GetCurrentBrush() const
{
    return Wrap<CBrush>(::GetCurrentObject(AttribDC(), OBJ_BRUSH));
}
CFont* CDC::GetCurrentFont() const
{
    return Wrap<CFont>(::GetCurrentObject(AttribDC(), OBJ_FONT));
}
CBitmap* CDC::GetCurrentBitmap() const
{
    // Read from m_hDC, not AttribDC(), because bitmaps are selected into the output DC alone.
    return Wrap<CBitmap>(::GetCurrentObject(m_hDC, OBJ_BITMAP));
}
CPalette* CDC::GetCurrentPalette() const
{
    return Wrap<CPalette>(::GetCurrentObject(AttribDC(), OBJ_PAL));
}
COLORREF CDC::GetNearestColor(COLORREF color) const
{
    return ::GetNearestColor(AttribDC(), color);
}

// ---------------------------------------------------------------------------
// State
// ---------------------------------------------------------------------------

int CDC::SetBkMode(int mode)
{
    // The setters in this section share one pattern: mirror the value to a separate attribute DC,
    // then set the output DC and return its old value. Mirroring keeps the getters that read
    // AttribDC() in step with what drawing uses.
    if (m_hAttribDC && m_hAttribDC != m_hDC)
        ::SetBkMode(m_hAttribDC, mode);
    return ::SetBkMode(m_hDC, mode);
}
int CDC::GetBkMode() const
{
    return ::GetBkMode(AttribDC());
}
COLORREF CDC::SetBkColor(COLORREF color)
{
    if (m_hAttribDC && m_hAttribDC != m_hDC)
        ::SetBkColor(m_hAttribDC, color);
    return ::SetBkColor(m_hDC, color);
}
COLORREF CDC::GetBkColor() const
{
    return ::GetBkColor(AttribDC());
}
COLORREF CDC::SetTextColor(COLORREF color)
{
    if (m_hAttribDC && m_hAttribDC != m_hDC)
        ::SetTextColor(m_hAttribDC, color);
    return ::SetTextColor(m_hDC, color);
}
COLORREF CDC::GetTextColor() const
{
    return ::GetTextColor(AttribDC());
}
int CDC::SetROP2(int mode)
{
    if (m_hAttribDC && m_hAttribDC != m_hDC)
        ::SetROP2(m_hAttribDC, mode);
    return ::SetROP2(m_hDC, mode);
}
int CDC::GetROP2() const
{
    return ::GetROP2(AttribDC());
}
int CDC::SetPolyFillMode(int mode)
{
    if (m_hAttribDC && m_hAttribDC != m_hDC)
        ::SetPolyFillMode(m_hAttribDC, mode);
    return ::SetPolyFillMode(m_hDC, mode);
}
int CDC::GetPolyFillMode() const
{
    return ::GetPolyFillMode(AttribDC());
}
CPoint CDC::SetBrushOrg(int x, int y)
{
    // Starts at zero so that a failed call returns (0, 0) and not stray values.
    POINT old{0, 0};
    if (m_hAttribDC && m_hAttribDC != m_hDC)
        ::SetBrushOrgEx(m_hAttribDC, x, y, nullptr);
    ::SetBrushOrgEx(m_hDC, x, y, &old);
    return CPoint(old.x, old.y);
}
CPoint CDC::SetBrushOrg(POINT pt)
{
    return SetBrushOrg(pt.x, pt.y);
}
CPoint CDC::GetBrushOrg() const
{
    POINT pt{0, 0};
    ::GetBrushOrgEx(m_hDC, &pt);
    return CPoint(pt.x, pt.y);
}
int CDC::SetStretchBltMode(int mode)
{
    if (m_hAttribDC && m_hAttribDC != m_hDC)
        ::SetStretchBltMode(m_hAttribDC, mode);
    return ::SetStretchBltMode(m_hDC, mode);
}
int CDC::GetStretchBltMode() const
{
    return ::GetStretchBltMode(AttribDC());
}
int CDC::SetMapMode(int mode)
{
    if (m_hAttribDC && m_hAttribDC != m_hDC)
        ::SetMapMode(m_hAttribDC, mode);
    return ::SetMapMode(m_hDC, mode);
}
int CDC::GetMapMode() const
{
    return ::GetMapMode(AttribDC());
}
CPoint CDC::SetWindowOrg(int x, int y)
{
    if (m_hAttribDC && m_hAttribDC != m_hDC)
        ::SetWindowOrgEx(m_hAttribDC, x, y, nullptr);
    CPoint old;
    ::SetWindowOrgEx(m_hDC, x, y, &old);
    return old;
}
CPoint CDC::SetWindowOrg(POINT pt)
{
    return SetWindowOrg(pt.x, pt.y);
}
CPoint CDC::GetWindowOrg() const
{
    CPoint pt;
    ::GetWindowOrgEx(AttribDC(), &pt);
    return pt;
}
CPoint CDC::SetViewportOrg(int x, int y)
{
    if (m_hAttribDC && m_hAttribDC != m_hDC)
        ::SetViewportOrgEx(m_hAttribDC, x, y, nullptr);
    CPoint old;
    ::SetViewportOrgEx(m_hDC, x, y, &old);
    return old;
}
CPoint CDC::SetViewportOrg(POINT pt)
{
    return SetViewportOrg(pt.x, pt.y);
}
CPoint CDC::GetViewportOrg() const
{
    CPoint pt;
    ::GetViewportOrgEx(AttribDC(), &pt);
    return pt;
}
CPoint CDC::OffsetViewportOrg(int dx, int dy)
{
    // An offset is relative, so the inequality test also prevents moving one DC twice: with equal
    // handles and no test, a dx of 10 would shift the origin by 20.
    if (m_hAttribDC && m_hAttribDC != m_hDC)
        ::OffsetViewportOrgEx(m_hAttribDC, dx, dy, nullptr);
    CPoint old;
    ::OffsetViewportOrgEx(m_hDC, dx, dy, &old);
    return old;
}
CPoint CDC::OffsetWindowOrg(int dx, int dy)
{
    if (m_hAttribDC && m_hAttribDC != m_hDC)
        ::OffsetWindowOrgEx(m_hAttribDC, dx, dy, nullptr);
    CPoint old;
    ::OffsetWindowOrgEx(m_hDC, dx, dy, &old);
    return old;
}
CSize CDC::SetWindowExt(int cx, int cy)
{
    if (m_hAttribDC && m_hAttribDC != m_hDC)
        ::SetWindowExtEx(m_hAttribDC, cx, cy, nullptr);
    CSize old;
    ::SetWindowExtEx(m_hDC, cx, cy, &old);
    return old;
}
CSize CDC::SetWindowExt(SIZE size)
{
    return SetWindowExt(size.cx, size.cy);
}
CSize CDC::GetWindowExt() const
{
    CSize size;
    ::GetWindowExtEx(AttribDC(), &size);
    return size;
}
CSize CDC::SetViewportExt(int cx, int cy)
{
    if (m_hAttribDC && m_hAttribDC != m_hDC)
        ::SetViewportExtEx(m_hAttribDC, cx, cy, nullptr);
    CSize old;
    ::SetViewportExtEx(m_hDC, cx, cy, &old);
    return old;
}
CSize CDC::SetViewportExt(SIZE size)
{
    return SetViewportExt(size.cx, size.cy);
}
CSize CDC::GetViewportExt() const
{
    CSize size;
    ::GetViewportExtEx(AttribDC(), &size);
    return size;
}
CSize CDC::ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom)
{
    // Scaling builds on the current extent, so each DC must get it exactly once. Applied twice,
    // 3/2 would turn an extent of 100 into 225 instead of 150.
    if (m_hAttribDC && m_hAttribDC != m_hDC)
        ::ScaleWindowExtEx(m_hAttribDC, xNum, xDenom, yNum, yDenom, nullptr);
    CSize old;
    ::ScaleWindowExtEx(m_hDC, xNum, xDenom, yNum, yDenom, &old);
    return old;
}
CSize CDC::ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom)
{
    if (m_hAttribDC && m_hAttribDC != m_hDC)
        ::ScaleViewportExtEx(m_hAttribDC, xNum, xDenom, yNum, yDenom, nullptr);
    CSize old;
    ::ScaleViewportExtEx(m_hDC, xNum, xDenom, yNum, yDenom, &old);
    return old;
}
int CDC::SetGraphicsMode(int mode)
{
    if (m_hAttribDC && m_hAttribDC != m_hDC)
        ::SetGraphicsMode(m_hAttribDC, mode);
    return ::SetGraphicsMode(m_hDC, mode);
}
int CDC::GetGraphicsMode() const
{
    return ::GetGraphicsMode(AttribDC());
}
BOOL CDC::SetWorldTransform(const XFORM* xf)
{
    // GDI accepts a world transform only in GM_ADVANCED, so SetGraphicsMode has to come first; it
    // mirrors to the attribute DC as well.
    if (m_hAttribDC && m_hAttribDC != m_hDC)
        ::SetWorldTransform(m_hAttribDC, xf);
    return ::SetWorldTransform(m_hDC, xf);
}
BOOL CDC::ModifyWorldTransform(const XFORM* xf, DWORD mode)
{
    if (m_hAttribDC && m_hAttribDC != m_hDC)
        ::ModifyWorldTransform(m_hAttribDC, xf, mode);
    return ::ModifyWorldTransform(m_hDC, xf, mode);
}
BOOL CDC::GetWorldTransform(XFORM* xf) const
{
    return ::GetWorldTransform(AttribDC(), xf);
}

namespace {

// v * num / denom, rounded half away from zero; v when denom is 0.
LONG ScaleLength(LONG v, LONG num, LONG denom)
{
    // A zero extent has no ratio to apply, so the length passes through unchanged instead of
    // dividing by zero.
    if (denom == 0)
        return v;
    // The product is formed in 64 bits, as two 32-bit lengths can easily overflow 32.
    const long long n = (long long)v * num, d = denom;
    // Works on magnitudes and adds half the divisor before dividing. For 5 * 1 / 2 this is (10 +
    // 2) / 4 = 3; -5 gives the same 3 here and gets its sign back on the next line, so both
    // directions round alike.
    const long long q = (2 * (n < 0 ? -n : n) + (d < 0 ? -d : d)) / (2 * (d < 0 ? -d : d));
    const long long r = (n < 0) != (d < 0) ? -q : q;
    // Clamped, so a huge ratio saturates at the 32-bit limits and doesn't wrap to the opposite
    // sign.
    return LONG(std::clamp<long long>(r, INT32_MIN, INT32_MAX));
}

}  // namespace

void CDC::LPtoDP(LPSIZE size) const
{
    // A size has no position, so only the extents count, not the origins. Their absolute values
    // keep the size's own sign on a flipped axis: with window extent 100 and viewport extent -200,
    // a cx of 30 becomes 60, not -60.
    const CSize w = GetWindowExt(), v = GetViewportExt();
    size->cx = ScaleLength(size->cx, std::abs(v.cx), std::abs(w.cx));
    size->cy = ScaleLength(size->cy, std::abs(v.cy), std::abs(w.cy));
}
void CDC::DPtoLP(LPSIZE size) const
{
    // The inverse ratio of LPtoDP. Rounding can lose the way back: with window extent 3 and
    // viewport extent 1, a logical 1 becomes 0 device units and returns as 0.
    const CSize w = GetWindowExt(), v = GetViewportExt();
    size->cx = ScaleLength(size->cx, std::abs(w.cx), std::abs(v.cx));
    size->cy = ScaleLength(size->cy, std::abs(w.cy), std::abs(v.cy));
}
void CDC::LPtoDP(LPPOINT pts, int count) const
{
    ::LPtoDP(AttribDC(), pts, count);
}
// The rectangle is converted in place as two points, which relies on left, top, right and bottom
// lying in memory like two POINTs. A flipped axis can leave top greater than bottom; nothing is
// normalised here.
void CDC::LPtoDP(LPRECT rc) const
{
    ::LPtoDP(AttribDC(), reinterpret_cast<LPPOINT>(rc), 2);
}
void CDC::DPtoLP(LPPOINT pts, int count) const
{
    ::DPtoLP(AttribDC(), pts, count);
}
void CDC::DPtoLP(LPRECT rc) const
{
    ::DPtoLP(AttribDC(), reinterpret_cast<LPPOINT>(rc), 2);
}
CPoint CDC::MoveTo(int x, int y)
{
    // Both DCs move, as GetCurrentPosition reads through AttribDC(). The position returned is the
    // output DC's old one.
    if (m_hAttribDC && m_hAttribDC != m_hDC)
        ::MoveToEx(m_hAttribDC, x, y, nullptr);
    CPoint old;
    ::MoveToEx(m_hDC, x, y, &old);
    return old;
}
CPoint CDC::MoveTo(POINT pt)
{
    return MoveTo(pt.x, pt.y);
}
CPoint CDC::GetCurrentPosition() const
{
    CPoint pt;
    ::GetCurrentPositionEx(AttribDC(), &pt);
    return pt;
}

// ---------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------

BOOL CDC::LineTo(int x, int y)
{
    // From here on the members work on m_hDC alone, clipping queries included; the attribute DC
    // takes no part.
    return ::LineTo(m_hDC, x, y);
}
BOOL CDC::LineTo(POINT pt)
{
    return ::LineTo(m_hDC, pt.x, pt.y);
}
BOOL CDC::Polyline(const POINT* pts, int count)
{
    return ::Polyline(m_hDC, pts, count);
}
BOOL CDC::PolylineTo(const POINT* pts, int count)
{
    return ::PolylineTo(m_hDC, pts, count);
}

BOOL CDC::PolyPolyline(const POINT* pts, const DWORD* counts, int nLines)
{
    // The count is checked before it becomes unsigned: -1 would turn into 4294967295 lines. Zero
    // or less returns FALSE without calling GDI.
    return nLines > 0 && ::PolyPolyline(m_hDC, pts, counts, DWORD(nLines));
}
BOOL CDC::Polygon(const POINT* pts, int count)
{
    return ::Polygon(m_hDC, pts, count);
}
BOOL CDC::PolyPolygon(const POINT* pts, const int* counts, int nPolys)
{
    return ::PolyPolygon(m_hDC, pts, counts, nPolys);
}
BOOL CDC::PolyBezier(const POINT* pts, int count)
{
    // Rejects negative counts before the unsigned conversion; zero is left for GDI to judge. The
    // first point starts the curve and each segment takes three more, so one curve needs 4 points.
    return count >= 0 && ::PolyBezier(m_hDC, pts, DWORD(count));
}
BOOL CDC::PolyBezierTo(const POINT* pts, int count)
{
    // The curve starts at the current position, so one segment needs 3 points here, not 4.
    return count >= 0 && ::PolyBezierTo(m_hDC, pts, DWORD(count));
}
BOOL CDC::Rectangle(int left, int top, int right, int bottom)
{
    return ::Rectangle(m_hDC, left, top, right, bottom);
}
BOOL CDC::Rectangle(const RECT* rc)
{
    return ::Rectangle(m_hDC, rc->left, rc->top, rc->right, rc->bottom);
}
BOOL CDC::RoundRect(int left, int top, int right, int bottom, int width, int height)
{
    return ::RoundRect(m_hDC, left, top, right, bottom, width, height);
}
BOOL CDC::RoundRect(const RECT* rc, POINT corner)
{
    // The corner point is really a size: x is the width and y the height of the rounding ellipse.
    return ::RoundRect(m_hDC, rc->left, rc->top, rc->right, rc->bottom, corner.x, corner.y);
}
BOOL CDC::Ellipse(int left, int top, int right, int bottom)
{
    return ::Ellipse(m_hDC, left, top, right, bottom);
}
BOOL CDC::Ellipse(const RECT* rc)
{
    return ::Ellipse(m_hDC, rc->left, rc->top, rc->right, rc->bottom);
}
// (x3, y3) and (x4, y4) need not lie on the curve: the arc starts and ends where the rays from the
// centre through them cross the ellipse. ArcTo, Pie and Chord take them the same way.
BOOL CDC::Arc(int left, int top, int right, int bottom, int x3, int y3, int x4, int y4)
{
    return ::Arc(m_hDC, left, top, right, bottom, x3, y3, x4, y4);
}
BOOL CDC::Arc(const RECT* rc, POINT start, POINT end)
{
    return ::Arc(m_hDC, rc->left, rc->top, rc->right, rc->bottom, start.x, start.y, end.x, end.y);
}
BOOL CDC::ArcTo(int left, int top, int right, int bottom, int x3, int y3, int x4, int y4)
{
    return ::ArcTo(m_hDC, left, top, right, bottom, x3, y3, x4, y4);
}
BOOL CDC::ArcTo(const RECT* rc, POINT start, POINT end)
{
    return ::ArcTo(m_hDC, rc->left, rc->top, rc->right, rc->bottom, start.x, start.y, end.x, end.y);
}
BOOL CDC::Pie(int left, int top, int right, int bottom, int x3, int y3, int x4, int y4)
{
    return ::Pie(m_hDC, left, top, right, bottom, x3, y3, x4, y4);
}
BOOL CDC::Pie(const RECT* rc, POINT start, POINT end)
{
    return ::Pie(m_hDC, rc->left, rc->top, rc->right, rc->bottom, start.x, start.y, end.x, end.y);
}
BOOL CDC::Chord(int left, int top, int right, int bottom, int x3, int y3, int x4, int y4)
{
    return ::Chord(m_hDC, left, top, right, bottom, x3, y3, x4, y4);
}
BOOL CDC::Chord(const RECT* rc, POINT start, POINT end)
{
    return ::Chord(m_hDC, rc->left, rc->top, rc->right, rc->bottom, start.x, start.y, end.x, end.y);
}

void CDC::FillRect(const RECT* rc, CBrush* brush)
{
    ::FillRect(m_hDC, rc, brush ? HBRUSH(*brush) : nullptr);
}
void CDC::FrameRect(const RECT* rc, CBrush* brush)
{
    ::FrameRect(m_hDC, rc, brush ? HBRUSH(*brush) : nullptr);
}
void CDC::InvertRect(const RECT* rc)
{
    ::InvertRect(m_hDC, rc);
}
// Leaves the output DC's background colour set to color, which later opaque text or hatched
// brushes will show. Callers that depend on the old colour must put it back.
void CDC::FillSolidRect(const RECT* rc, COLORREF color)
{
    ::SetBkColor(m_hDC, color);
    // The brush is handed to FillRect and never selected into the DC, so it can be deleted right
    // after the fill.
    HBRUSH brush = ::CreateSolidBrush(color);
    ::FillRect(m_hDC, rc, brush);
    ::DeleteObject(brush);
}
void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color)
{
    // Negative sizes extend left and up (Draw3dRect relies on it).
    RECT rc{std::min(x, x + cx), std::min(y, y + cy), std::max(x, x + cx), std::max(y, y + cy)};
    FillSolidRect(&rc, color);
}
void CDC::Draw3dRect(const RECT* rc, COLORREF topLeft, COLORREF bottomRight)
{
    Draw3dRect(rc->left, rc->top, rc->right - rc->left, rc->bottom - rc->top, topLeft, bottomRight);
}
// The edges lie inside the rectangle. For x = 0, y = 0, cx = 10, cy = 5, the light row covers x 0
// to 8 and the light column y 0 to 3; the dark column is x = 9 and the dark row y = 4, both full
// length. So the top right and bottom left corners take bottomRight. An empty rectangle would
// paint outside itself, so callers check first, as DrawGripper does.
void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight)
{
    FillSolidRect(x, y, cx - 1, 1, topLeft);
    FillSolidRect(x, y, 1, cy - 1, topLeft);
    FillSolidRect(x + cx, y, -1, cy, bottomRight);
    FillSolidRect(x, y + cy, cx, -1, bottomRight);
}
COLORREF CDC::SetPixel(int x, int y, COLORREF color)
{
    return ::SetPixel(m_hDC, x, y, color);
}
COLORREF CDC::SetPixel(POINT pt, COLORREF color)
{
    return ::SetPixel(m_hDC, pt.x, pt.y, color);
}
BOOL CDC::SetPixelV(int x, int y, COLORREF color)
{
    // SetPixel answers with the colour it set, or CLR_INVALID on failure, such as a point outside
    // the clip region; this turns that into a success flag.
    return ::SetPixel(m_hDC, x, y, color) != CLR_INVALID;
}
COLORREF CDC::GetPixel(int x, int y) const
{
    return ::GetPixel(m_hDC, x, y);
}
COLORREF CDC::GetPixel(POINT pt) const
{
    return ::GetPixel(m_hDC, pt.x, pt.y);
}

BOOL CDC::FillRgn(CRgn* rgn, CBrush* brush)
{
    return ::FillRgn(m_hDC, rgn ? HRGN(*rgn) : nullptr, brush ? HBRUSH(*brush) : nullptr);
}
BOOL CDC::FrameRgn(CRgn* rgn, CBrush* brush, int width, int height)
{
    return ::FrameRgn(m_hDC, rgn ? HRGN(*rgn) : nullptr, brush ? HBRUSH(*brush) : nullptr, width, height);
}
BOOL CDC::InvertRgn(CRgn* rgn)
{
    return ::InvertRgn(m_hDC, rgn ? HRGN(*rgn) : nullptr);
}
BOOL CDC::PaintRgn(CRgn* rgn)
{
    return ::PaintRgn(m_hDC, rgn ? HRGN(*rgn) : nullptr);
}

BOOL CDC::BeginPath()
{
    // Drawing calls up to EndPath are recorded instead of painted. The fill, stroke and clip
    // members below need a path that EndPath has closed off.
    return ::BeginPath(m_hDC);
}
BOOL CDC::EndPath()
{
    return ::EndPath(m_hDC);
}
BOOL CDC::AbortPath()
{
    return ::AbortPath(m_hDC);
}
BOOL CDC::CloseFigure()
{
    return ::CloseFigure(m_hDC);
}
BOOL CDC::FillPath()
{
    return ::FillPath(m_hDC);
}
BOOL CDC::StrokePath()
{
    return ::StrokePath(m_hDC);
}
BOOL CDC::StrokeAndFillPath()
{
    // Not the same as FillPath followed by StrokePath: each of those uses up the path, so the
    // second would find none.
    return ::StrokeAndFillPath(m_hDC);
}
BOOL CDC::SelectClipPath(int mode)
{
    return ::SelectClipPath(m_hDC, mode);
}

int CDC::SelectClipRgn(CRgn* rgn)
{
    // Replaces the output DC's clip region, and null removes it. GDI works with a copy, so the
    // caller still owns the region.
    return ::SelectClipRgn(m_hDC, rgn ? HRGN(*rgn) : nullptr);
}
int CDC::SelectClipRgn(CRgn* rgn, int mode)
{
    // A null region is valid only with RGN_COPY, where it resets the clipping; the other modes
    // need a region to combine.
    return ::ExtSelectClipRgn(m_hDC, rgn ? HRGN(*rgn) : nullptr, mode);
}
int CDC::IntersectClipRect(int left, int top, int right, int bottom)
{
    // Can only narrow the clip region, never widen it; wrap it in SaveDC and RestoreDC to get the
    // former region back.
    return ::IntersectClipRect(m_hDC, left, top, right, bottom);
}
int CDC::IntersectClipRect(const RECT* rc)
{
    return ::IntersectClipRect(m_hDC, rc->left, rc->top, rc->right, rc->bottom);
}
int CDC::ExcludeClipRect(int left, int top, int right, int bottom)
{
    return ::ExcludeClipRect(m_hDC, left, top, right, bottom);
}
int CDC::ExcludeClipRect(const RECT* rc)
{
    return ::ExcludeClipRect(m_hDC, rc->left, rc->top, rc->right, rc->bottom);
}
int CDC::OffsetClipRgn(int dx, int dy)
{
    return ::OffsetClipRgn(m_hDC, dx, dy);
}
int CDC::GetClipBox(LPRECT rc) const
{
    return ::GetClipBox(m_hDC, rc);
}
BOOL CDC::PtVisible(int x, int y) const
{
    return ::PtVisible(m_hDC, x, y);
}
BOOL CDC::PtVisible(POINT pt) const
{
    return ::PtVisible(m_hDC, pt.x, pt.y);
}
BOOL CDC::RectVisible(const RECT* rc) const
{
    return ::RectVisible(m_hDC, rc);
}

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, DWORD rop)
{
    // A null source passes a null handle, which suits raster operations that read no source, such
    // as BLACKNESS.
    return ::BitBlt(m_hDC, x, y, width, height, src ? src->m_hDC : nullptr, xSrc, ySrc, rop);
}
BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, int wSrc, int hSrc,
                     DWORD rop)
{
    // Width or height signs that differ between source and destination mirror the image on that
    // axis. The destination's stretch mode decides how pixels merge when shrinking.
    return ::StretchBlt(m_hDC, x, y, width, height, src ? src->m_hDC : nullptr, xSrc, ySrc, wSrc, hSrc, rop);
}
BOOL CDC::PatBlt(int x, int y, int width, int height, DWORD rop)
{
    // Combines the selected brush with the destination only, so rop must be one that needs no
    // source, such as PATCOPY or DSTINVERT.
    return ::PatBlt(m_hDC, x, y, width, height, rop);
}
