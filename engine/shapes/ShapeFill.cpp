// The fill of a path shape: every filled, visible section at once, so that
// holes and overlaps follow the device's fill rule and the pattern is
// aligned once per shape. On a screen it is one device path (a brush, or
// graded bands clipped by the path); a metafile takes polygons (and a region
// for graded fills, as does a printer); a printer finer than the screen gets
// its patterns as enlarged bitmaps tiled inside the path, since a printer's
// own 8 x 8 pattern pixels would be too small to see.
#include <algorithm>
#include <new>
#include <vector>

#include "engine/render/DeviceSelectGuard.h"
#include "engine/render/DrawDevice.h"
#include "engine/render/FillPatterns.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Shape.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/GdiObject.h"
#include "platform/mfc/ScopedGdi.h"

namespace {

bool IsFilledAndVisible(const CGeometry* pSection)
{
    return pSection->Filled.GetValue() != 0 && pSection->Visible.GetValue() != 0;
}

bool HasFilledSection(const CShape& shape)
{
    for (int i = 0; i < shape.GetGeometryCount(); i++) {
        if (IsFilledAndVisible(shape.GetSection(i)))
            return true;
    }
    return false;
}

// The brush origin that makes the pattern move with the shape: the local
// origin's pixel, within one tile.
CPoint PatternOrigin(const CShape& shape)
{
    const POINT pt = shape.LocalToDevice(CDPoint(0.0, 0.0));
    return CPoint(pt.x & 7, pt.y & 7);
}

// A pattern brush draws its clear bits in the text colour and its set bits
// in the background colour: both are set for the fill and put back after.
class CFillColors {
public:
    CFillColors(CDrawDevice& device, COLORREF clearColor, COLORREF setColor)
        : m_Device(device)
        , m_nOldBkMode(device.SetBkMode(TRANSPARENT))
        , m_OldBkColor(device.SetBkColor(setColor))
        , m_OldTextColor(device.SetTextColor(clearColor))
    {
    }
    ~CFillColors()
    {
        m_Device.SetTextColor(m_OldTextColor);
        m_Device.SetBkColor(m_OldBkColor);
        m_Device.SetBkMode(m_nOldBkMode);
    }
    CFillColors(const CFillColors&) = delete;
    CFillColors& operator=(const CFillColors&) = delete;

private:
    CDrawDevice& m_Device;
    int m_nOldBkMode;
    COLORREF m_OldBkColor;
    COLORREF m_OldTextColor;
};

// Copies the pattern, each bit an f x f square, tile after tile over the
// closed path from the top left of its clip box; then the clip is widened
// back to the box it had. Without the bitmap nothing is filled.
void TileForPrinter(CDrawDevice& device, int f, int nCode, COLORREF clearColor, COLORREF setColor)
{
    CDC* pDC = device.GetDC();
    HBITMAP hTile = CreatePatternBitmap(pDC->GetSafeHdc(), f, nCode - kFirstPatternFill, clearColor, setColor,
                                        nullptr, nullptr);
    if (hTile == nullptr) {
        pDC->AbortPath();
        return;
    }
    CRect oldBox;
    device.GetClipBox(&oldBox);
    device.SelectClipPath(RGN_AND);
    CRect box;
    device.GetClipBox(&box);
    HDC hMemory = ::CreateCompatibleDC(pDC->GetSafeHdc());
    {
        const CGdiSelectGuard tile(hMemory, hTile);
        const int nTile = 8 * f;
        for (int y = box.top; y < box.bottom; y += nTile) {
            for (int x = box.left; x < box.right; x += nTile)
                ::BitBlt(pDC->GetSafeHdc(), x, y, nTile, nTile, hMemory, 0, 0, SRCCOPY);
        }
    }
    ::DeleteDC(hMemory);
    ::DeleteObject(hTile);
    CRgn old;
    old.CreateRectRgnIndirect(&oldBox);
    device.SelectClipRgnMode(&old, RGN_OR);
}

// A solid or pattern fill through one path.
void FillWithBrush(CShape& shape, CDrawDevice& device, COLORREF clearColor, COLORREF setColor, int nCode)
{
    CBrush brush;
    if (!CreateFillBrush(brush, nCode, clearColor))
        return;
    CFillColors colors(device, clearColor, setColor);
    shape.BuildFillPath(&device);
    CDC* pDC = device.GetDC();
    const CPoint oldOrigin = pDC->SetBrushOrg(PatternOrigin(shape));
    brush.UnrealizeObject();
    {
        CDeviceSelectGuard select(&device);
        select.SelectBrush(&brush);
        const int f = shape.GetViewContext()->GetPrintPatternScale();
        if (device.IsPrinting() && nCode > kFillSolid && f > 1)
            TileForPrinter(device, f, nCode, clearColor, setColor);
        else
            device.FillPath();
    }
    pDC->SetBrushOrg(oldOrigin);
}

// Graded bands over the fill's box, clipped by the path.
void FillGradedPath(CShape& shape, CDrawDevice& device, COLORREF first, COLORREF second, int nCode)
{
    shape.BuildFillPath(&device);
    CRgn saved;
    device.GetClipRgn(&saved);
    device.SelectClipPath(RGN_AND);
    device.FillRectGradient(shape.GetFillDeviceRect(), first, second, nCode - kFirstGradedFill + 1);
    device.SelectClipRgnMode(&saved, RGN_COPY);
}

// Each filled, visible section as one polygon of its samples' device points
// (a section of fewer than two points encloses nothing and would make the
// device refuse the whole call); false when the arrays cannot be had.
bool CollectPolygons(const CShape& shape, std::vector<POINT>& points, std::vector<int>& counts)
{
    const CViewContext* pContext = shape.GetViewContext();
    try {
        size_t nTotal = 0;
        for (int i = 0; i < shape.GetGeometryCount(); i++) {
            const CGeometry* pSection = shape.GetSection(i);
            if (!IsFilledAndVisible(pSection))
                continue;
            int nCount = 0;
            for (int j = 0; j < pSection->GetRowCount(); j++)
                nCount += pSection->GetRow(j)->GetSampleCount();
            counts.push_back(nCount);
            nTotal += static_cast<size_t>(nCount);
        }
        points.reserve(nTotal);
    } catch (const std::bad_alloc&) {
        return false;
    }
    size_t nPolygon = 0;
    for (int i = 0; i < shape.GetGeometryCount(); i++) {
        const CGeometry* pSection = shape.GetSection(i);
        if (!IsFilledAndVisible(pSection))
            continue;
        if (counts[nPolygon] < 2) {
            counts.erase(counts.begin() + static_cast<std::ptrdiff_t>(nPolygon));
            continue;
        }
        for (int j = 0; j < pSection->GetRowCount(); j++) {
            for (const CDPoint& sample : pSection->GetRow(j)->GetSamples()) {
                const CPoint pt = pContext->PageToDevicePoint(sample);
                points.push_back(POINT{pt.x, pt.y});
            }
        }
        nPolygon++;
    }
    return !counts.empty();
}

// The fill as polygons: one poly-polygon call with the brush and no pen,
// or a region of them for the graded bands.
void FillWithPolygons(CShape& shape, CDrawDevice& device, COLORREF clearColor, COLORREF setColor, int nCode,
                      COLORREF first, COLORREF second)
{
    std::vector<POINT> points;
    std::vector<int> counts;
    if (!CollectPolygons(shape, points, counts))
        return;
    const int nPolygons = static_cast<int>(counts.size());
    if (nCode >= kFirstGradedFill) {
        CRgn region;
        if (region.CreatePolyPolygonRgn(points.data(), counts.data(), nPolygons, ALTERNATE))
            device.FillRgnGradient(&region, first, second, nCode - kFirstGradedFill + 1);
        return;
    }
    CBrush brush;
    if (!CreateFillBrush(brush, nCode, clearColor))
        return;
    CFillColors colors(device, clearColor, setColor);
    CDC* pDC = device.GetDC();
    const CPoint oldOrigin = pDC->SetBrushOrg(PatternOrigin(shape));
    brush.UnrealizeObject();
    {
        CDCSelectGuard pen(*pDC);
        pen.SelectStock(NULL_PEN);
        CDeviceSelectGuard select(&device);
        select.SelectBrush(&brush);
        pDC->PolyPolygon(points.data(), counts.data(), nPolygons);
    }
    pDC->SetBrushOrg(oldOrigin);
}

}  // namespace

void CShape::FillSections(int nColor1, int nColor2, int nCode)
{
    CDrawDevice* pDevice = GetReadyDevice();
    if (nCode == kFillNone || pDevice == nullptr || !HasFilledSection(*this))
        return;
    const bool bGraded = nCode >= kFirstGradedFill && nCode <= kLastGradedFill;
    // Codes without a brush leave the device untouched.
    if (!bGraded && (nCode < kFillSolid || nCode > kLastPatternFill))
        return;
    const COLORREF clearColor = m_Context->GetPaletteColor(nColor1);
    const COLORREF setColor = m_Context->GetPaletteColor(nColor2);
    // Graded fills keep the fill's own colours, in the shadow too.
    const COLORREF first = m_Context->GetPaletteColor(m_Fill.FillColor.GetValue());
    const COLORREF second = m_Context->GetPaletteColor(m_Fill.FillPatColor);
    // The path is built of plain lines whatever the outline's dashes.
    CDeviceSelectGuard select(pDevice);
    select.SetLinePattern(1);
    const int nMode = pDevice->GetDrawMode();
    if (nMode == CDrawDevice::kDrawPicture || (nMode == CDrawDevice::kDrawPrinter && bGraded))
        FillWithPolygons(*this, *pDevice, clearColor, setColor, nCode, first, second);
    else if (bGraded)
        FillGradedPath(*this, *pDevice, first, second, nCode);
    else
        FillWithBrush(*this, *pDevice, clearColor, setColor, nCode);
}

void CShape::BuildFillPath(CDrawDevice* pDevice)
{
    pDevice->BeginPath();
    for (const auto& pSection : m_Geometries) {
        const CGeometryRow* pLast = pSection->GetLastRow();
        if (!IsFilledAndVisible(pSection.get()) || pLast == nullptr || pLast->GetSampleCount() == 0)
            continue;
        // The start row moves to its point, which opens a new figure.
        for (int j = 0; j < pSection->GetRowCount(); j++)
            pSection->GetRow(j)->DrawPath(nullptr, -1, nullptr, -1);
        const CGeometryRow* pFirst = pSection->GetRow(0);
        if (pFirst->GetSampleCount() == 0)
            continue;
        const CPoint first = m_Context->PageToDevicePoint(pFirst->GetSamples().front());
        const CPoint last = m_Context->PageToDevicePoint(pLast->GetSamples().back());
        if (first != last)
            pDevice->LineToPoint(first);
    }
    pDevice->EndPath();
}

CRect CShape::GetFillDeviceRect() const
{
    bool bAny = false;
    CDPoint lo;
    CDPoint hi;
    for (const auto& pSection : m_Geometries) {
        if (pSection->Filled.GetValue() == 0)
            continue;
        for (int j = 0; j < pSection->GetRowCount(); j++) {
            for (const CDPoint& p : pSection->GetRow(j)->GetSamples()) {
                if (!bAny) {
                    lo = hi = p;
                    bAny = true;
                }
                lo = CDPoint(std::min(lo.x, p.x), std::min(lo.y, p.y));
                hi = CDPoint(std::max(hi.x, p.x), std::max(hi.y, p.y));
            }
        }
    }
    if (!bAny || m_Context == nullptr)
        return CRect(0, 0, 0, 0);
    const CPoint a = m_Context->PageToDevicePoint(lo);
    const CPoint b = m_Context->PageToDevicePoint(hi);
    return CRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}
