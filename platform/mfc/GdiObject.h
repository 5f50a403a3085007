// The class library's GDI object wrappers: CGdiObject and its kinds CPen,
// CBrush, CFont, CRgn, CBitmap and CPalette. A wrapper owns the handle it
// created or attached and deletes it when destroyed; FromHandle gives a
// temporary wrapper for a handle nobody wraps.
#pragma once

#include "platform/gdi/Gdi.h"
#include "platform/mfc/Object.h"

class CDC;
struct LOGFONT;  // declared with the fonts

class CGdiObject : public CObject {
    DECLARE_DYNAMIC(CGdiObject)
public:
    CGdiObject() = default;
    ~CGdiObject() override;
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    HGDIOBJ m_hObject = nullptr;

    operator HGDIOBJ() const { return m_hObject; }
    // Unlike the class library, this may not be called through a null
    // pointer: callers test the pointer first.
    HGDIOBJ GetSafeHandle() const { return m_hObject; }

    // The wrapper attached to h, or a temporary one (of the class of the
    // handle's kind) that lives until DeleteTempMap; null for a null handle.
    static CGdiObject* FromHandle(HGDIOBJ h);
    // Frees the temporary wrappers (the application's idle time calls it).
    static void DeleteTempMap();

    BOOL Attach(HGDIOBJ h);
    HGDIOBJ Detach();
    // Deletes the GDI object; fails (and keeps it) while it is selected.
    BOOL DeleteObject();

    int GetObject(int cb, LPVOID pv) const;
    UINT GetObjectType() const;
    BOOL CreateStockObject(int index);
    BOOL UnrealizeObject();
};

class CPen : public CGdiObject {
    DECLARE_DYNAMIC(CPen)
public:
    CPen() = default;
    CPen(int style, int width, COLORREF color);
    CPen(int style, int width, const LOGBRUSH* lb, int styleCount = 0, const DWORD* styles = nullptr);

    static CPen* FromHandle(HPEN h);
    operator HPEN() const { return static_cast<HPEN>(m_hObject); }

    BOOL CreatePen(int style, int width, COLORREF color);
    BOOL CreatePen(int style, int width, const LOGBRUSH* lb, int styleCount = 0,
                   const DWORD* styles = nullptr);
    BOOL CreatePenIndirect(const LOGPEN* lp);
    int GetLogPen(LOGPEN* lp) const;
};

class CBitmap;

class CBrush : public CGdiObject {
    DECLARE_DYNAMIC(CBrush)
public:
    CBrush() = default;
    explicit CBrush(COLORREF color);
    CBrush(int hatch, COLORREF color);
    explicit CBrush(CBitmap* bitmap);

    static CBrush* FromHandle(HBRUSH h);
    operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }

    BOOL CreateSolidBrush(COLORREF color);
    BOOL CreateHatchBrush(int hatch, COLORREF color);
    BOOL CreatePatternBrush(CBitmap* bitmap);
    BOOL CreateBrushIndirect(const LOGBRUSH* lb);
    int GetLogBrush(LOGBRUSH* lb) const;
};

// Construction, attaching and deleting live here; creating fonts and reading
// them back come with the fonts (platform/mfc/Font.cpp).
class CFont : public CGdiObject {
    DECLARE_DYNAMIC(CFont)
public:
    CFont() = default;

    static CFont* FromHandle(HFONT h);
    operator HFONT() const { return static_cast<HFONT>(m_hObject); }

    BOOL CreateFontIndirect(const LOGFONT* lf);
    BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                    BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                    BYTE quality, BYTE pitchAndFamily, LPCTSTR faceName);
    BOOL CreatePointFont(int pointSize, LPCTSTR faceName, CDC* dc = nullptr);
    BOOL CreatePointFontIndirect(const LOGFONT* lf, CDC* dc = nullptr);
    int GetLogFont(LOGFONT* lf);
};

class CRgn : public CGdiObject {
    DECLARE_DYNAMIC(CRgn)
public:
    CRgn() = default;

    static CRgn* FromHandle(HRGN h);
    operator HRGN() const { return static_cast<HRGN>(m_hObject); }

    BOOL CreateRectRgn(int left, int top, int right, int bottom);
    BOOL CreateRectRgnIndirect(const RECT* rc);
    BOOL CreateEllipticRgn(int left, int top, int right, int bottom);
    BOOL CreateEllipticRgnIndirect(const RECT* rc);
    BOOL CreatePolygonRgn(const POINT* pts, int count, int fillMode);
    BOOL CreatePolyPolygonRgn(const POINT* pts, const int* counts, int nPolys, int fillMode);
    // The DC's closed path becomes the region (and the path is discarded).
    BOOL CreateFromPath(CDC* dc);

    void SetRectRgn(int left, int top, int right, int bottom);
    void SetRectRgn(const RECT* rc);
    int CombineRgn(CRgn* a, CRgn* b, int mode);
    int CopyRgn(CRgn* src);
    BOOL EqualRgn(CRgn* other) const;
    int OffsetRgn(int dx, int dy);
    int OffsetRgn(POINT pt);
    int GetRgnBox(LPRECT rc) const;
    BOOL PtInRegion(int x, int y) const;
    BOOL PtInRegion(POINT pt) const;
    BOOL RectInRegion(const RECT* rc) const;
    int GetRegionData(RGNDATA* data, int count) const;
};

class CBitmap : public CGdiObject {
    DECLARE_DYNAMIC(CBitmap)
public:
    CBitmap() = default;

    static CBitmap* FromHandle(HBITMAP h);
    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }

    BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
    BOOL CreateBitmapIndirect(const BITMAP* bm);
    BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
    // A BITMAP resource of the chain (MAKEINTRESOURCE(id) or "#id"); FALSE
    // when it is missing or the wrapper already holds an object.
    BOOL LoadBitmap(LPCTSTR lpszResourceName);
    BOOL LoadBitmap(UINT nIDResource);
    int GetBitmap(BITMAP* bm);
    DWORD GetBitmapBits(DWORD cb, LPVOID bits) const;
    DWORD SetBitmapBits(DWORD cb, const void* bits);
};

class CPalette : public CGdiObject {
    DECLARE_DYNAMIC(CPalette)
public:
    CPalette() = default;

    static CPalette* FromHandle(HPALETTE h);
    operator HPALETTE() const { return static_cast<HPALETTE>(m_hObject); }

    BOOL CreatePalette(const LOGPALETTE* lp);
    int GetEntryCount();
    UINT GetPaletteEntries(UINT start, UINT count, PALETTEENTRY* entries) const;
    UINT SetPaletteEntries(UINT start, UINT count, const PALETTEENTRY* entries);
    UINT GetNearestPaletteIndex(COLORREF color) const;
};
