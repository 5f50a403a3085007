// CDrawDevice's graded fills: 65 colour steps painted as bands across a
// rectangle (overlapping by one unit) or across a region's bounding box
// (abutting, each band cut to the region), and the band fill itself, which
// paints the rectangles of a region's part inside a band.
#include "engine/render/DrawDevice.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <new>

#include "platform/base/Verify.h"

namespace {

// The gradient's direction and its start and end colours for a kind; false
// for the kinds that draw nothing.
bool GradientOf(int nKind, COLORREF color1, COLORREF color2, bool& alongX, COLORREF& from, COLORREF& to)
{
    switch (nKind) {
    case 1:
        alongX = true, from = color1, to = color2;
        return true;
    case 2:
        alongX = true, from = color2, to = color1;
        return true;
    case 3:
        alongX = false, from = color1, to = color2;
        return true;
    case 4:
        alongX = false, from = color2, to = color1;
        return true;
    default:
        return false;
    }
}

long long FloorDiv(long long a, long long b)
{
    long long q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Step k of 0..64 between two colours, channel by channel. The rectangle
// fill truncates the fraction toward zero, the region fill rounds it down;
// the two differ by one where a channel falls.
COLORREF StepColor(COLORREF from, COLORREF to, int k, bool bRoundDown)
{
    auto channel = [&](int s, int e) {
        long long delta = (long long)(e - s) * k;
        long long step = bRoundDown ? FloorDiv(delta, CDrawDevice::kGradientSteps)
                                    : delta / CDrawDevice::kGradientSteps;
        return BYTE(s + step);
    };
    return RGB(channel(GetRValue(from), GetRValue(to)), channel(GetGValue(from), GetGValue(to)),
               channel(GetBValue(from), GetBValue(to)));
}

// A band across the rectangle from b0 to b1 along the gradient.
CRect Band(const RECT& rc, bool alongX, long long b0, long long b1)
{
    if (alongX)
        return CRect(int(b0), rc.top, int(b1), rc.bottom);
    return CRect(rc.left, int(b0), rc.right, int(b1));
}

}  // namespace

void CDrawDevice::FillRectGradient(const CRect& rc, COLORREF color1, COLORREF color2, int nKind)
{
    bool alongX = true;
    COLORREF from = 0, to = 0;
    if (!HasDC() || !GradientOf(nKind, color1, color2, alongX, from, to))
        return;
    // Every edge lies between near and far, so the bands' edges fit an int.
    long long nearEdge = alongX ? rc.left : rc.top;
    long long farEdge = alongX ? rc.right : rc.bottom;
    long long extent = farEdge - nearEdge;
    long long prevFar = nearEdge;
    for (int k = 0; k <= kGradientSteps; ++k) {
        long long b0 = k == 0 ? nearEdge : prevFar - 1;
        long long b1 = nearEdge + (k == 0 ? extent : extent * k) / kGradientSteps;
        prevFar = b1;
        CBrush brush(StepColor(from, to, k, false));
        CRect band = Band(rc, alongX, b0, b1);
        m_pDC->FillRect(&band, &brush);
    }
}

void CDrawDevice::FillRgnGradient(CRgn* pRgn, COLORREF color1, COLORREF color2, int nKind)
{
    VERIFY(pRgn != nullptr);
    bool alongX = true;
    COLORREF from = 0, to = 0;
    if (!HasDC() || !pRgn || !GradientOf(nKind, color1, color2, alongX, from, to))
        return;
    CRect box(0, 0, 0, 0);
    if (pRgn->GetRgnBox(&box) == ERROR)
        return;
    long long nearEdge = alongX ? box.left : box.top;
    long long farEdge = alongX ? box.right : box.bottom;
    long long extent = farEdge - nearEdge;
    long long prevFar = nearEdge;
    for (int k = 0; k <= kGradientSteps; ++k) {
        long long b0 = prevFar;
        long long b1 = nearEdge + (k == 0 ? extent : extent * k) / kGradientSteps;
        prevFar = b1;
        FillRgnBand(pRgn, Band(box, alongX, b0, b1), StepColor(from, to, k, true));
    }
}

void CDrawDevice::FillRgnBand(CRgn* pRgn, const CRect& band, COLORREF color)
{
    VERIFY(pRgn != nullptr);
    if (!HasDC() || !pRgn)
        return;
    CRgn bandRgn, part;
    if (!bandRgn.CreateRectRgnIndirect(&band) || !part.CreateRectRgn(0, 0, 0, 0))
        return;
    int type = part.CombineRgn(pRgn, &bandRgn, RGN_AND);
    if (type == NULLREGION || type == ERROR)
        return;
    int nSize = part.GetRegionData(nullptr, 0);
    if (nSize <= int(sizeof(RGNDATAHEADER)))
        return;
    // DWORDs keep the header and the rectangles aligned.
    size_t nWords = (size_t(nSize) + sizeof(DWORD) - 1) / sizeof(DWORD);
    std::unique_ptr<DWORD[]> buffer(new (std::nothrow) DWORD[nWords]);
    if (!buffer)
        return;  // nothing drawn, as for an empty band
    auto* data = reinterpret_cast<RGNDATA*>(buffer.get());
    if (part.GetRegionData(data, nSize) <= 0)
        return;
    size_t nRoom = (size_t(nSize) - offsetof(RGNDATA, Buffer)) / sizeof(RECT);
    size_t nCount = std::min<size_t>(data->rdh.nCount, nRoom);
    const char* rects = data->Buffer;
    CBrush brush(color);
    for (size_t i = 0; i < nCount; ++i) {
        RECT r;
        std::memcpy(&r, rects + i * sizeof(RECT), sizeof(RECT));
        m_pDC->FillRect(&r, &brush);
    }
}
