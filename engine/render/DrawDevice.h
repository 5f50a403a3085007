// CDrawDevice: the one object through which shapes, connectors, line ends,
// handles and text blocks draw. It wraps a borrowed CDC and adds what the DC
// does not do by itself: it keeps line end points inside the range GDI
// accepts, cuts patterned lines into dashes from a fixed table (the pen stays
// solid), and paints graded fills as colour bands. Its 24 virtual operations
// let a derived device receive every ordinary drawing call.
#pragma once

#include <vector>

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/GdiObject.h"
#include "platform/mfc/Geometry.h"

class CDrawDevice {
public:
    // Limits of the points given to MoveTo and LineTo, in device units. The
    // lower y limit is -20000, not -30000.
    static constexpr int kMinX = -30000;
    static constexpr int kMaxX = 30000;
    static constexpr int kMinY = -20000;
    static constexpr int kMaxY = 30000;
    // Line patterns: 0 and 1 are solid, 2 to 16 are rows of the dash table.
    static constexpr int kFirstDashPattern = 2;
    static constexpr int kLastDashPattern = 16;
    static constexpr int kDashEntries = 12;
    // Colour steps of a graded fill: 0 to kGradientSteps, both ends included.
    static constexpr int kGradientSteps = 64;
    // What a device draws for; shapes read it to adapt their output.
    static constexpr int kDrawScreen = 1;
    static constexpr int kDrawPrinter = 2;  // for the duration of a printout
    static constexpr int kDrawPicture = 3;  // picture and metafile export, the server item's drawing

    CDrawDevice() = default;
    explicit CDrawDevice(CDC* pDC);
    CDrawDevice(const CDrawDevice&) = delete;
    CDrawDevice& operator=(const CDrawDevice&) = delete;

    // The table of virtual operations, in this order. Every operation but
    // SelectPen requires a device context (a missing one fails a VERIFY and
    // draws nothing).
    virtual ~CDrawDevice();  // never touches the device context
    // Clamps the point, moves the DC there, stores it and restarts the dash
    // pattern at its first entry.
    virtual void MoveTo(int x, int y);
    // Clamps the point; a solid pattern draws the DC's line, a dashed one cuts
    // the segment into dashes, carrying the phase on from the last segment.
    // Patterns outside 2..16, and rows whose twelve steps add up to one
    // device unit or less, are drawn solid.
    virtual void LineTo(int x, int y);
    virtual BOOL Polygon(const POINT* pts, int count);  // no clamping, no dashes
    virtual int SetBkMode(int mode);
    virtual COLORREF SetBkColor(COLORREF color);
    virtual COLORREF SetTextColor(COLORREF color);
    virtual CFont* SelectFont(CFont* pFont);
    virtual CBrush* SelectBrush(CBrush* pBrush);
    // Null without a device context (no VERIFY).
    virtual CPen* SelectPen(CPen* pPen);
    virtual int SelectClipRgnMode(CRgn* pRgn, int mode);
    virtual int SelectClipRgn(CRgn* pRgn);
    virtual BOOL SelectClipPath(int mode);
    virtual int GetClipBox(LPRECT rc);
    // Makes pRgn a rectangular region equal to the clip box (creating it
    // when the wrapper holds no region yet).
    virtual void GetClipRgn(CRgn* pRgn);
    virtual BOOL EllipseRect(const RECT& rc);  // filled and outlined
    virtual BOOL Ellipse(int x1, int y1, int x2, int y2);
    // Outline only: the rectangle is normalised and one arc is drawn whose
    // start and end are both (left, (top + bottom) / 2).
    virtual BOOL EllipseOutline(CRect rc);
    virtual BOOL BeginPath();
    virtual BOOL EndPath();
    virtual BOOL FillPath();
    virtual BOOL StrokePath();
    virtual BOOL TextOut(int x, int y, const CString& str);
    virtual BOOL FillRgn(CRgn* pRgn, CBrush* pBrush);
    // Kind 1: colour 1 at the left edge to colour 2 at the right; 2: the same
    // with the colours exchanged; 3: colour 1 at the top to colour 2 at the
    // bottom; 4: 3 exchanged; other kinds draw nothing. 65 bands, each
    // overlapping the previous one by one unit so that no seam shows.
    virtual void FillRectGradient(const CRect& rc, COLORREF color1, COLORREF color2, int nKind);

    // Operations a derived device inherits unchanged.
    void SetDC(CDC* pDC) { m_pDC = pDC; }
    CDC* GetDC() const { return m_pDC; }
    void MoveToPoint(CPoint pt) { MoveTo(pt.x, pt.y); }
    void LineToPoint(CPoint pt) { LineTo(pt.x, pt.y); }
    // Callers force pattern 1 for outlines, handles and marks and restore the
    // returned value afterwards.
    int SetLinePattern(int nPattern);
    int GetLinePattern() const { return m_nLinePattern; }
    // Multiplies the dash table; shapes set it to the view's device scale.
    void SetPatternScale(double dScale) { m_dPatternScale = dScale; }
    double GetPatternScale() const { return m_dPatternScale; }
    // Records the pen's width (added to every dash and gap), then selects it
    // through SelectPen. A pen selected through SelectPen alone leaves the
    // recorded width as it was.
    CPen* SelectPenWidth(CPen* pPen);
    int GetPenWidth() const { return m_nPenWidth; }
    int GetDrawMode() const { return m_nDrawMode; }
    void SetDrawMode(int nMode) { m_nDrawMode = nMode; }
    BOOL IsPrinting() const;
    // The last point given to MoveTo or LineTo, after clamping.
    double GetCurrentX() const { return m_dCurrentX; }
    double GetCurrentY() const { return m_dCurrentY; }
    // LineTo to each point in order, without a MoveTo first.
    void DrawPointList(const POINT* pts, int count);
    // While a batch is open, the lines drawn on the screen, solid or cut
    // into dashes, go to the device context as polylines stroked at once
    // (one stroke instead of one per segment or dash); MoveTo, a pen, a line
    // pattern or the end of the batch hand the pending lines over. Batches
    // do not nest.
    void BeginLineBatch();
    void EndLineBatch()
    {
        FlushLineBatch();
        m_bBatching = false;
    }

    int GetBkMode() const;
    COLORREF GetBkColor() const;
    COLORREF GetTextColor() const;
    int GetStretchBltMode() const;
    int SetStretchBltMode(int mode);
    int GetDeviceCaps(int index) const;
    BOOL GetTextMetrics(LPTEXTMETRIC tm) const;
    // 0 without a device context (no VERIFY).
    int SetROP2(int mode);

    // Refuses (0, nothing drawn) unless x > -30000, x + width < 30000,
    // y > -30000 and y + height < 30000.
    BOOL BitBlt(int x, int y, int width, int height, CDrawDevice* pSrc, int xSrc, int ySrc, DWORD rop);
    // Transparent copy: the mask with SRCAND, then the image with SRCPAINT,
    // to the same place (white mask pixels keep the destination, where the
    // image must be black). No range check; returns 1.
    BOOL MaskBlt(int x, int y, int width, int height, CDrawDevice* pImage, int xImage, int yImage,
                 CDrawDevice* pMask, int xMask, int yMask);
    BOOL StretchBlt(int x, int y, int width, int height, CDrawDevice* pSrc, int xSrc, int ySrc, int wSrc,
                    int hSrc,
                    DWORD rop);  // no range check
    BOOL Rectangle(const RECT& rc);
    void FillSolidRect(const RECT& rc, COLORREF color);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
    BOOL Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    BOOL Arc(const RECT& rc, POINT ptStart, POINT ptEnd);
    BOOL ArcTo(const RECT& rc, POINT ptStart, POINT ptEnd);
    BOOL StrokeAndFillPath();
    void Draw3dRect(const RECT& rc, COLORREF topLeft, COLORREF bottomRight);
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight);
    int DrawText(const CString& str, LPRECT rc, UINT nFormat);  // the text height
    CSize GetTextExtent(const CString& str) const;              // of the whole string
    void FillRect(const RECT& rc, CBrush* pBrush);
    // The kinds of FillRectGradient over the region's bounding box; the bands
    // do not overlap and are painted through FillRgnBand, so nothing outside
    // the region is touched.
    void FillRgnGradient(CRgn* pRgn, COLORREF color1, COLORREF color2, int nKind);
    // Fills the part of the region inside the band with one solid brush of
    // the colour; draws nothing when they do not meet.
    void FillRgnBand(CRgn* pRgn, const CRect& band, COLORREF color);

private:
    // VERIFYs the device context; false when there is none.
    bool HasDC() const;
    bool IsDashed() const
    {
        return m_nLinePattern >= kFirstDashPattern && m_nLinePattern <= kLastDashPattern;
    }
    // Length in device units of a step of the current pattern's row.
    double DashStep(int nIndex) const;
    // Whether the current row's steps add up to a usable period (see LineTo).
    bool DashPeriodUsable() const;
    void DashedLineTo(int x, int y);
    // The device context's LineTo and MoveTo, or their batched forms.
    void DeviceLineTo(POINT p);
    void DeviceMoveTo(POINT p);
    void FlushLineBatch();

    CDC* m_pDC = nullptr;              // not owned
    std::vector<POINT> m_Batch;        // points of the lines not yet drawn
    std::vector<DWORD> m_BatchCounts;  // points of each line
    POINT m_BatchPos{0, 0};            // where the device context would stand
    bool m_bBatchLineOpen = false;     // the last line goes on from m_BatchPos
    bool m_bBatching = false;
    double m_dDashRemaining = 0;  // still to run of the current dash or gap
    double m_dCurrentX = 0;
    double m_dCurrentY = 0;
    int m_nDashIndex = 0;  // even: a dash (drawn), odd: a gap
    int m_nPenWidth = 0;   // from SelectPenWidth, added to every step
    int m_nLinePattern = 1;
    double m_dPatternScale = 1.0;
    int m_nDrawMode = kDrawScreen;
};
