// CDC: the class library's device context wrapper, with the drawing members
// over the GDI calls. SelectObject returns the previously selected object as
// a wrapper from CGdiObject::FromHandle: the wrapper that owns that handle,
// or a temporary one that lives until CGdiObject::DeleteTempMap.
#pragma once

#include "platform/base/String.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiText.h"
#include "platform/mfc/GdiObject.h"
#include "platform/mfc/Geometry.h"
#include "platform/mfc/Object.h"

class CDC : public CObject {
    DECLARE_DYNAMIC(CDC)
public:
    CDC() = default;
    ~CDC() override;  // deletes a DC that it holds
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // Drawing goes to the output DC; queries go to the attribute DC; state
    // and mapping changes go to both. They are one DC unless SetAttribDC
    // gave another (a recording DC measures on the display).
    HDC m_hDC = nullptr;
    HDC m_hAttribDC = nullptr;
    BOOL m_bPrinting = FALSE;

    // Unlike the class library, this may not be called through a null
    // pointer: callers test the pointer first.
    HDC GetSafeHdc() const { return m_hDC; }
    operator HDC() const { return m_hDC; }

    // The CDC attached to hdc, or a temporary one that lives until
    // DeleteTempMap; null for a null handle.
    static CDC* FromHandle(HDC hdc);
    static void DeleteTempMap();
    BOOL Attach(HDC hdc);
    HDC Detach();

    // The attribute DC is borrowed: the caller deletes it after this CDC.
    virtual void SetAttribDC(HDC hdc);
    virtual void ReleaseAttribDC();  // queries go to the output DC again
    HDC AttribDC() const { return m_hAttribDC ? m_hAttribDC : m_hDC; }

    BOOL CreateCompatibleDC(CDC* dc);  // null: compatible with the screen
    BOOL DeleteDC();
    BOOL IsPrinting() const { return m_bPrinting; }
    int SaveDC();
    BOOL RestoreDC(int nSavedDC);
    int GetDeviceCaps(int index) const;
    // Our extension: antialiased drawing (on by default).
    void SetAntialias(BOOL bOn);

    // Objects.
    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    virtual CFont* SelectObject(CFont* font);
    CBitmap* SelectObject(CBitmap* bitmap);
    int SelectObject(CRgn* rgn);  // the clip region's type
    CGdiObject* SelectObject(CGdiObject* obj);
    CGdiObject* SelectStockObject(int index);
    CPalette* SelectPalette(CPalette* palette, BOOL bForceBackground);
    UINT RealizePalette();
    CPen* GetCurrentPen() const;
    CBrush* GetCurrentBrush() const;
    CFont* GetCurrentFont() const;
    CBitmap* GetCurrentBitmap() const;
    CPalette* GetCurrentPalette() const;
    COLORREF GetNearestColor(COLORREF color) const;

    // State.
    int SetBkMode(int mode);
    int GetBkMode() const;
    COLORREF SetBkColor(COLORREF color);
    COLORREF GetBkColor() const;
    COLORREF SetTextColor(COLORREF color);
    COLORREF GetTextColor() const;
    int SetROP2(int mode);
    int GetROP2() const;
    int SetPolyFillMode(int mode);
    int GetPolyFillMode() const;
    // Where pattern brushes start tiling (device pixels): fills of paths,
    // polygons and regions align their 8 x 8 patterns on it. Returns the
    // origin before.
    CPoint SetBrushOrg(int x, int y);
    CPoint SetBrushOrg(POINT pt);
    CPoint GetBrushOrg() const;
    int SetStretchBltMode(int mode);
    int GetStretchBltMode() const;
    int SetMapMode(int mode);
    int GetMapMode() const;
    CPoint SetWindowOrg(int x, int y);
    CPoint SetWindowOrg(POINT pt);
    CPoint GetWindowOrg() const;
    CPoint SetViewportOrg(int x, int y);
    CPoint SetViewportOrg(POINT pt);
    CPoint GetViewportOrg() const;
    CPoint OffsetViewportOrg(int dx, int dy);
    CPoint OffsetWindowOrg(int dx, int dy);
    // Extents count only in MM_ISOTROPIC and MM_ANISOTROPIC; each call
    // returns the extent before it.
    CSize SetWindowExt(int cx, int cy);
    CSize SetWindowExt(SIZE size);
    CSize GetWindowExt() const;
    CSize SetViewportExt(int cx, int cy);
    CSize SetViewportExt(SIZE size);
    CSize GetViewportExt() const;
    CSize ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom);
    CSize ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom);
    int SetGraphicsMode(int mode);
    int GetGraphicsMode() const;
    BOOL SetWorldTransform(const XFORM* xf);
    BOOL ModifyWorldTransform(const XFORM* xf, DWORD mode);
    BOOL GetWorldTransform(XFORM* xf) const;
    void LPtoDP(LPPOINT pts, int count = 1) const;
    void LPtoDP(LPRECT rc) const;
    // A size (lengths along the axes, signs kept) through the page
    // mapping's extents, rounded half away from zero.
    void LPtoDP(LPSIZE size) const;
    void DPtoLP(LPPOINT pts, int count = 1) const;
    void DPtoLP(LPRECT rc) const;
    void DPtoLP(LPSIZE size) const;
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT pt);
    CPoint GetCurrentPosition() const;

    // Lines and figures.
    BOOL LineTo(int x, int y);
    BOOL LineTo(POINT pt);
    BOOL Polyline(const POINT* pts, int count);
    BOOL PolylineTo(const POINT* pts, int count);
    BOOL PolyPolyline(const POINT* pts, const DWORD* counts, int nLines);
    BOOL Polygon(const POINT* pts, int count);
    BOOL PolyPolygon(const POINT* pts, const int* counts, int nPolys);
    BOOL PolyBezier(const POINT* pts, int count);
    BOOL PolyBezierTo(const POINT* pts, int count);
    BOOL Rectangle(int left, int top, int right, int bottom);
    BOOL Rectangle(const RECT* rc);
    BOOL RoundRect(int left, int top, int right, int bottom, int width, int height);
    BOOL RoundRect(const RECT* rc, POINT corner);
    BOOL Ellipse(int left, int top, int right, int bottom);
    BOOL Ellipse(const RECT* rc);
    BOOL Arc(int left, int top, int right, int bottom, int x3, int y3, int x4, int y4);
    BOOL Arc(const RECT* rc, POINT start, POINT end);
    BOOL ArcTo(int left, int top, int right, int bottom, int x3, int y3, int x4, int y4);
    BOOL ArcTo(const RECT* rc, POINT start, POINT end);
    BOOL Pie(int left, int top, int right, int bottom, int x3, int y3, int x4, int y4);
    BOOL Pie(const RECT* rc, POINT start, POINT end);
    BOOL Chord(int left, int top, int right, int bottom, int x3, int y3, int x4, int y4);
    BOOL Chord(const RECT* rc, POINT start, POINT end);

    // Rectangles and pixels.
    void FillRect(const RECT* rc, CBrush* brush);
    void FrameRect(const RECT* rc, CBrush* brush);
    void InvertRect(const RECT* rc);
    // Leaves the background colour set to color, as the class library does.
    void FillSolidRect(const RECT* rc, COLORREF color);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
    void Draw3dRect(const RECT* rc, COLORREF topLeft, COLORREF bottomRight);
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight);
    COLORREF SetPixel(int x, int y, COLORREF color);
    COLORREF SetPixel(POINT pt, COLORREF color);
    BOOL SetPixelV(int x, int y, COLORREF color);
    COLORREF GetPixel(int x, int y) const;
    COLORREF GetPixel(POINT pt) const;

    // Regions.
    BOOL FillRgn(CRgn* rgn, CBrush* brush);
    BOOL FrameRgn(CRgn* rgn, CBrush* brush, int width, int height);
    BOOL InvertRgn(CRgn* rgn);
    BOOL PaintRgn(CRgn* rgn);

    // Paths.
    BOOL BeginPath();
    BOOL EndPath();
    BOOL AbortPath();
    BOOL CloseFigure();
    BOOL FillPath();
    BOOL StrokePath();
    BOOL StrokeAndFillPath();
    BOOL SelectClipPath(int mode);

    // Clipping.
    int SelectClipRgn(CRgn* rgn);
    int SelectClipRgn(CRgn* rgn, int mode);
    int IntersectClipRect(int left, int top, int right, int bottom);
    int IntersectClipRect(const RECT* rc);
    int ExcludeClipRect(int left, int top, int right, int bottom);
    int ExcludeClipRect(const RECT* rc);
    int OffsetClipRgn(int dx, int dy);
    int GetClipBox(LPRECT rc) const;
    BOOL PtVisible(int x, int y) const;
    BOOL PtVisible(POINT pt) const;
    BOOL RectVisible(const RECT* rc) const;

    // Blits.
    BOOL BitBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, DWORD rop);
    BOOL StretchBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, int wSrc, int hSrc,
                    DWORD rop);
    BOOL PatBlt(int x, int y, int width, int height, DWORD rop);

    // --- Text (platform/mfc/DCText.cpp) ---------------------------------
    // Text is 8-bit in the code page of the selected font's charset.
    virtual BOOL TextOut(int x, int y, LPCTSTR text, int count);
    BOOL TextOut(int x, int y, const CString& str);
    virtual BOOL ExtTextOut(int x, int y, UINT options, LPCRECT rc, LPCTSTR text, UINT count, LPINT dx);
    BOOL ExtTextOut(int x, int y, UINT options, LPCRECT rc, const CString& str, LPINT dx);
    // Returns the height of the text; rc is changed by DT_CALCRECT.
    virtual int DrawText(LPCTSTR text, int count, LPRECT rc, UINT format);
    int DrawText(const CString& str, LPRECT rc, UINT format);
    CSize GetTextExtent(LPCTSTR text, int count) const;
    CSize GetTextExtent(const CString& str) const;
    CSize GetOutputTextExtent(LPCTSTR text, int count) const;
    CSize GetOutputTextExtent(const CString& str) const;
    BOOL GetTextExtentExPoint(LPCTSTR text, int count, int maxExtent, LPINT fit, LPINT dx, LPSIZE size) const;
    BOOL GetTextMetrics(LPTEXTMETRIC tm) const;
    BOOL GetOutputTextMetrics(LPTEXTMETRIC tm) const;
    BOOL GetCharWidth(UINT first, UINT last, LPINT widths) const;
    BOOL GetOutputCharWidth(UINT first, UINT last, LPINT widths) const;
    BOOL GetCharABCWidths(UINT first, UINT last, LPABC abc) const;
    UINT SetTextAlign(UINT flags);
    UINT GetTextAlign() const;
    int SetTextCharacterExtra(int extra);
    int GetTextCharacterExtra() const;
    int GetTextFace(int count, LPTSTR name) const;
    int GetTextFace(CString& name) const;
    UINT GetOutlineTextMetrics(UINT size, LPOUTLINETEXTMETRIC otm) const;
    DWORD GetGlyphOutline(UINT ch, UINT format, LPGLYPHMETRICS gm, DWORD cbBuffer, LPVOID buffer,
                          const MAT2* mat) const;
    DWORD GetFontData(DWORD table, DWORD offset, LPVOID data, DWORD cbData) const;
    // --- end of text ----------------------------------------------------
};
