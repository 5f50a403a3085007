// CDrawDevice: construction, the operations forwarded to the device context,
// the blits with their range check and the elliptic outline. The line engine
// (clamping and dashes) is in DrawDeviceDash.cpp, the graded fills in
// DrawDeviceGradient.cpp.
#include "engine/render/DrawDevice.h"

#include "platform/base/Verify.h"

// Forwards drawing calls to a borrowed CDC, with a check in front so that a device without one
// draws nothing and answers a neutral value. Lines may still wait in a batch, so SelectPen,
// SetLinePattern and ArcTo flush it before they change what the pending lines depend on. The blits
// take other devices as sources and read their contexts directly. Clamping and dashing happen in
// MoveTo and LineTo, so figures, text and blits go out with the coordinates they were given.
CDrawDevice::CDrawDevice(CDC* pDC)
    : m_pDC(pDC)
{
}

CDrawDevice::~CDrawDevice() = default;

bool CDrawDevice::HasDC() const
{
    // The VERIFY reports a missing context; the returned value is what keeps callers from using
    // the null pointer.
    VERIFY(m_pDC != nullptr);
    return m_pDC != nullptr;
}

// ---------------------------------------------------------------------------
// Virtual operations
// ---------------------------------------------------------------------------

BOOL CDrawDevice::Polygon(const POINT* pts, int count)
{
    return HasDC() ? m_pDC->Polygon(pts, count) : FALSE;
}

int CDrawDevice::SetBkMode(int mode)
{
    // 0 is neither TRANSPARENT (1) nor OPAQUE (2), so it cannot be mistaken for a former mode.
    return HasDC() ? m_pDC->SetBkMode(mode) : 0;
}

COLORREF CDrawDevice::SetBkColor(COLORREF color)
{
    // CLR_INVALID instead of 0, because 0 is black and could be a real former colour.
    return HasDC() ? m_pDC->SetBkColor(color) : CLR_INVALID;
}

COLORREF CDrawDevice::SetTextColor(COLORREF color)
{
    return HasDC() ? m_pDC->SetTextColor(color) : CLR_INVALID;
}

CFont* CDrawDevice::SelectFont(CFont* pFont)
{
    return HasDC() ? m_pDC->SelectObject(pFont) : nullptr;
}

CBrush* CDrawDevice::SelectBrush(CBrush* pBrush)
{
    return HasDC() ? m_pDC->SelectObject(pBrush) : nullptr;
}

CPen* CDrawDevice::SelectPen(CPen* pPen)
{
    // Devices are made before their DC is known (the view context embeds
    // one), and shapes restore pens on them unconditionally.
    FlushLineBatch();
    // Selection comes after the flush because a polyline is stroked with the pen selected at that
    // moment; the other way round, pending lines would take the new pen.
    return m_pDC ? m_pDC->SelectObject(pPen) : nullptr;
}

int CDrawDevice::SelectClipRgnMode(CRgn* pRgn, int mode)
{
    return HasDC() ? m_pDC->SelectClipRgn(pRgn, mode) : ERROR;
}

int CDrawDevice::SelectClipRgn(CRgn* pRgn)
{
    return HasDC() ? m_pDC->SelectClipRgn(pRgn) : ERROR;
}

BOOL CDrawDevice::SelectClipPath(int mode)
{
    return HasDC() ? m_pDC->SelectClipPath(mode) : FALSE;
}

int CDrawDevice::GetClipBox(LPRECT rc)
{
    return HasDC() ? m_pDC->GetClipBox(rc) : ERROR;
}

// The result is only the bounding box of the clipping. A clip of any other shape is not preserved,
// so selecting this region later can let drawing reach parts that were clipped before.
void CDrawDevice::GetClipRgn(CRgn* pRgn)
{
    VERIFY(pRgn != nullptr);
    if (!HasDC() || !pRgn)
        return;
    CRect box(0, 0, 0, 0);
    m_pDC->GetClipBox(&box);
    // SetRectRgn needs an existing region, while creating one is only right for a wrapper that
    // holds none; hence the two branches.
    if (pRgn->GetSafeHandle())
        pRgn->SetRectRgn(&box);
    else
        pRgn->CreateRectRgnIndirect(&box);
}

BOOL CDrawDevice::EllipseRect(const RECT& rc)
{
    return HasDC() ? m_pDC->Ellipse(&rc) : FALSE;
}

BOOL CDrawDevice::Ellipse(int x1, int y1, int x2, int y2)
{
    return HasDC() ? m_pDC->Ellipse(x1, y1, x2, y2) : FALSE;
}

BOOL CDrawDevice::EllipseOutline(CRect rc)
{
    if (!HasDC())
        return FALSE;
    // rc is a copy, so exchanging reversed edges does not reach the caller. (50, 40, 10, 20)
    // becomes (10, 20, 50, 40), and the arc starts and ends at (10, 30).
    rc.NormalizeRect();
    // Equal start and end points make GDI draw the whole ellipse, without
    // the brush that Ellipse would use.
    CPoint pt(rc.left, (rc.top + rc.bottom) / 2);
    return m_pDC->Arc(&rc, pt, pt);
}

BOOL CDrawDevice::BeginPath()
{
    return HasDC() ? m_pDC->BeginPath() : FALSE;
}

BOOL CDrawDevice::EndPath()
{
    return HasDC() ? m_pDC->EndPath() : FALSE;
}

BOOL CDrawDevice::FillPath()
{
    return HasDC() ? m_pDC->FillPath() : FALSE;
}

BOOL CDrawDevice::StrokePath()
{
    return HasDC() ? m_pDC->StrokePath() : FALSE;
}

BOOL CDrawDevice::TextOut(int x, int y, const CString& str)
{
    return HasDC() ? m_pDC->TextOut(x, y, str) : FALSE;
}

BOOL CDrawDevice::FillRgn(CRgn* pRgn, CBrush* pBrush)
{
    return HasDC() ? m_pDC->FillRgn(pRgn, pBrush) : FALSE;
}

// ---------------------------------------------------------------------------
// State
// ---------------------------------------------------------------------------

int CDrawDevice::SetLinePattern(int nPattern)
{
    FlushLineBatch();
    int nOld = m_nLinePattern;
    // Only the number changes, unchecked. The dash phase stays as it was until the next MoveTo
    // loads the first step of the new row.
    m_nLinePattern = nPattern;
    return nOld;
}

CPen* CDrawDevice::SelectPenWidth(CPen* pPen)
{
    VERIFY(pPen != nullptr);
    // Zeroed so that a null pen records width 0 instead of an undefined one.
    LOGPEN lp{};
    if (pPen)
        pPen->GetLogPen(&lp);
    // Recorded even when no context is there to select into. With a table entry of 10, a scale of
    // 1.0 and a width of 3, each such step becomes 13 units long.
    m_nPenWidth = lp.lopnWidth.x;
    return SelectPen(pPen);
}

BOOL CDrawDevice::IsPrinting() const
{
    return HasDC() ? m_pDC->IsPrinting() : FALSE;
}

void CDrawDevice::DrawPointList(const POINT* pts, int count)
{
    // The first point is joined to the current position, and the dash phase runs on through all
    // points. A count of zero or less draws nothing.
    for (int i = 0; i < count; ++i)
        LineTo(pts[i].x, pts[i].y);
}

int CDrawDevice::GetBkMode() const
{
    return HasDC() ? m_pDC->GetBkMode() : 0;
}

COLORREF CDrawDevice::GetBkColor() const
{
    return HasDC() ? m_pDC->GetBkColor() : CLR_INVALID;
}

COLORREF CDrawDevice::GetTextColor() const
{
    return HasDC() ? m_pDC->GetTextColor() : CLR_INVALID;
}

int CDrawDevice::GetStretchBltMode() const
{
    return HasDC() ? m_pDC->GetStretchBltMode() : 0;
}

int CDrawDevice::SetStretchBltMode(int mode)
{
    return HasDC() ? m_pDC->SetStretchBltMode(mode) : 0;
}

int CDrawDevice::GetDeviceCaps(int index) const
{
    // Callers that divide by a capability must allow for this 0.
    return HasDC() ? m_pDC->GetDeviceCaps(index) : 0;
}

BOOL CDrawDevice::GetTextMetrics(LPTEXTMETRIC tm) const
{
    return HasDC() ? m_pDC->GetTextMetrics(tm) : FALSE;
}

int CDrawDevice::SetROP2(int mode)
{
    return m_pDC ? m_pDC->SetROP2(mode) : 0;
}

// ---------------------------------------------------------------------------
// Blits
// ---------------------------------------------------------------------------

BOOL CDrawDevice::BitBlt(int x, int y, int width, int height, CDrawDevice* pSrc, int xSrc, int ySrc,
                         DWORD rop)
{
    if (!HasDC())
        return FALSE;
    // Destinations beyond the range the device keeps its lines in are
    // refused, not handed to the DC. The sums are taken in 64 bits so that
    // a huge width cannot wrap back into range.
    long long xEnd = (long long)x + width, yEnd = (long long)y + height;
    // Both limits are exclusive: x = 29000 with width 999 passes, with width 1000 it is refused.
    if (!(x > -30000 && xEnd < 30000 && y > -30000 && yEnd < 30000))
        return FALSE;
    VERIFY(pSrc != nullptr && pSrc->m_pDC != nullptr);
    if (!pSrc || !pSrc->m_pDC)
        return FALSE;
    return m_pDC->BitBlt(x, y, width, height, pSrc->m_pDC, xSrc, ySrc, rop);
}

BOOL CDrawDevice::MaskBlt(int x, int y, int width, int height, CDrawDevice* pImage, int xImage, int yImage,
                          CDrawDevice* pMask, int xMask, int yMask)
{
    if (!HasDC())
        return FALSE;
    VERIFY(pImage != nullptr && pImage->m_pDC != nullptr && pMask != nullptr && pMask->m_pDC != nullptr);
    if (!pImage || !pImage->m_pDC || !pMask || !pMask->m_pDC)
        return FALSE;
    // The mask must go first: it blackens the places the image will fill, and the OR then adds the
    // image. For a destination byte 0x55, mask 0xFF and image 0 leave 0x55; mask 0 and image 0xC0
    // give 0xC0.
    m_pDC->BitBlt(x, y, width, height, pMask->m_pDC, xMask, yMask, SRCAND);
    m_pDC->BitBlt(x, y, width, height, pImage->m_pDC, xImage, yImage, SRCPAINT);
    // The results of the two blits are not looked at, so TRUE means only that all three contexts
    // were present.
    return TRUE;
}

BOOL CDrawDevice::StretchBlt(int x, int y, int width, int height, CDrawDevice* pSrc, int xSrc, int ySrc,
                             int wSrc, int hSrc, DWORD rop)
{
    if (!HasDC())
        return FALSE;
    VERIFY(pSrc != nullptr && pSrc->m_pDC != nullptr);
    if (!pSrc || !pSrc->m_pDC)
        return FALSE;
    return m_pDC->StretchBlt(x, y, width, height, pSrc->m_pDC, xSrc, ySrc, wSrc, hSrc, rop);
}

// ---------------------------------------------------------------------------
// Figures and rectangles
// ---------------------------------------------------------------------------

BOOL CDrawDevice::Rectangle(const RECT& rc)
{
    return HasDC() ? m_pDC->Rectangle(&rc) : FALSE;
}

void CDrawDevice::FillSolidRect(const RECT& rc, COLORREF color)
{
    if (HasDC())
        m_pDC->FillSolidRect(&rc, color);
}

void CDrawDevice::FillSolidRect(int x, int y, int cx, int cy, COLORREF color)
{
    if (HasDC())
        m_pDC->FillSolidRect(x, y, cx, cy, color);
}

BOOL CDrawDevice::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    // The last two points only give directions from the ellipse's centre and need not lie on the
    // curve.
    return HasDC() ? m_pDC->Arc(x1, y1, x2, y2, x3, y3, x4, y4) : FALSE;
}

BOOL CDrawDevice::Arc(const RECT& rc, POINT ptStart, POINT ptEnd)
{
    return HasDC() ? m_pDC->Arc(&rc, ptStart, ptEnd) : FALSE;
}

BOOL CDrawDevice::ArcTo(const RECT& rc, POINT ptStart, POINT ptEnd)
{
    if (!HasDC())
        return FALSE;
    // The arc goes on from the pending lines' end and moves the position.
    FlushLineBatch();
    const BOOL bDrawn = m_pDC->ArcTo(&rc, ptStart, ptEnd);
    // Read back because the arc ends where the ray through ptEnd meets the ellipse, not at ptEnd
    // itself. The next batched line starts from m_BatchPos, which must therefore match.
    const CPoint at = m_pDC->GetCurrentPosition();
    m_BatchPos = POINT{at.x, at.y};
    return bDrawn;
}

BOOL CDrawDevice::StrokeAndFillPath()
{
    // One call does both because filling or stroking alone uses up the path, leaving nothing for a
    // second call.
    return HasDC() ? m_pDC->StrokeAndFillPath() : FALSE;
}

void CDrawDevice::Draw3dRect(const RECT& rc, COLORREF topLeft, COLORREF bottomRight)
{
    if (HasDC())
        m_pDC->Draw3dRect(&rc, topLeft, bottomRight);
}

void CDrawDevice::Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight)
{
    if (HasDC())
        m_pDC->Draw3dRect(x, y, cx, cy, topLeft, bottomRight);
}

int CDrawDevice::DrawText(const CString& str, LPRECT rc, UINT nFormat)
{
    // With DT_CALCRECT in nFormat, rc is adjusted to the text and nothing is drawn.
    return HasDC() ? m_pDC->DrawText(str, rc, nFormat) : 0;
}

CSize CDrawDevice::GetTextExtent(const CString& str) const
{
    // Measured with the font now selected, so select the font first.
    return HasDC() ? m_pDC->GetTextExtent(str) : CSize(0, 0);
}

void CDrawDevice::FillRect(const RECT& rc, CBrush* pBrush)
{
    // The right and bottom edges are left out: (0, 0, 10, 10) paints pixels 0 to 9 each way.
    if (HasDC())
        m_pDC->FillRect(&rc, pBrush);
}
