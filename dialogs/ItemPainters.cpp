// The line-style, width, arrowhead and fill-pattern painters. Lengths of the
// arrowhead table and the line weights are converted to pixels with 96 / 318
// (table unit to screen pixel), truncated, so that the lists show the same
// pictures at every size of the dialog font.
#include "dialogs/ItemPainters.h"

#include <algorithm>
#include <new>
#include <vector>

#include "dialogs/ArrowHeadTable.h"
#include "engine/render/DeviceSelectGuard.h"
#include "engine/render/DrawDevice.h"
#include "platform/base/Exceptions.h"
#include "platform/mfc/GdiObject.h"
#include "platform/mfc/Geometry.h"
#include "resources/PellomarIds.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
// Label widths at 96 dots per inch.
constexpr int kLineLabelWidth = 20;
constexpr int kPatternLabelWidth = 18;
// The gap between the label area or the item's edge and a sample line.
constexpr int kSampleGap = 4;
// The scale that makes the dash table's lengths screen pixels.
constexpr double kDashScale = 96.0 / 254.0;
// Fill codes: the first graded fill, and how far the codes of the graded
// fills lie beyond their list items.
constexpr int kFirstGradedCode = 50;
// Item nPatterns + 2 is the first graded one, so with 10 patterns item 12 gives 12 + 48 - 10 = 50,
// the first graded code.
constexpr int kGradedCodeShift = 48;
// CreateBitmap takes monochrome rows padded to 16 bits, so an 8 x 8 pattern occupies 8 x 2 bytes
// although half of each row goes unused.
constexpr int kPatternBytes = 16;

int LabelWidth(const CDrawDevice* pDevice, int nWidthAt96)
{
    // Multiplied before the integer division, so little is lost: a width of 20 becomes 25 at 120
    // dots per inch and 30 at 144.
    return pDevice->GetDeviceCaps(LOGPIXELSX) * nWidthAt96 / 96;
}

// The item without its label area.
CRect SampleArea(const CDrawDevice* pDevice, const RECT& rcItem, int nLabelWidth)
{
    CRect rc(rcItem);
    rc.left += LabelWidth(pDevice, nLabelWidth);
    return rc;
}

CString NumberLabel(int nNumber)
{
    CString str;
    str.Format("%d:", nNumber);
    return str;
}

// The sample's frame and the number label of the line painters: a black
// outline inset by 2 pixels, the label centred on an opaque background.
void DrawLineItemFrame(CDrawDevice* pDevice, const RECT& rcItem, int nNumber)
{
    CRect rcFrame = SampleArea(pDevice, rcItem, kLineLabelWidth);
    rcFrame.DeflateRect(2, 2);
    CPen pen(PS_SOLID, 1, kBlack);
    {
        // The inner block ends the guard before the pen goes out of scope; a GDI pen must not be
        // deleted while a device context still has it selected. The other painters nest their
        // guards in the same way.
        CDeviceSelectGuard guard(pDevice);
        guard.SelectPen(&pen);
        // Solid, whatever pattern the device was left with, so that the frame of a dashed sample
        // is not dashed itself.
        guard.SetLinePattern(1);
        pDevice->MoveTo(rcFrame.left, rcFrame.top);
        // The right and bottom edges of a rectangle lie just outside it, hence the - 1 on both;
        // the four lines join up at the top left corner.
        pDevice->LineTo(rcFrame.right - 1, rcFrame.top);
        pDevice->LineTo(rcFrame.right - 1, rcFrame.bottom - 1);
        pDevice->LineTo(rcFrame.left, rcFrame.bottom - 1);
        pDevice->LineTo(rcFrame.left, rcFrame.top);
    }
    CRect rcLabel(rcItem);
    rcLabel.right = rcLabel.left + LabelWidth(pDevice, kLineLabelWidth);
    // The opaque mode fills the cell behind the digits; the old mode goes back at the end, as the
    // device belongs to the caller.
    const int nOldMode = pDevice->SetBkMode(OPAQUE);
    pDevice->DrawText(NumberLabel(nNumber), &rcLabel, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    pDevice->SetBkMode(nOldMode);
}

// Shared by both arrow lists. The shaft runs between the two gaps and gives up the setback only at
// the end that carries the head; the head's tip sits exactly on the gap. The frame and label come
// last, over the sample.
void DrawArrowItem(CDrawDevice* pDevice, const RECT& rcItem, int nStyle, bool bEnd)
{
    const CRect rcSample = SampleArea(pDevice, rcItem, kLineLabelWidth);
    const int nLeft = rcSample.left + kSampleGap;
    const int nRight = rcSample.right - kSampleGap;
    // An odd sum rounds up here, while the style and width painters round down: an item from 0 to
    // 17 has its arrow at 9 and its plain lines at 8.
    const int nMiddle = (rcItem.top + rcItem.bottom + 1) / 2;
    const arrowhead::Style* pStyle = arrowhead::GetStyle(nStyle);
    // A style outside the table has no entry. The setback is then 0 and DrawArrowHead draws
    // nothing, which leaves a full-length line with its number.
    const int nSetback = pStyle != nullptr ? arrowhead::ToPixels(pStyle->nSetback) : 0;
    CPen pen(PS_SOLID, 1, kBlack);
    {
        CDeviceSelectGuard guard(pDevice);
        guard.SelectPen(&pen);
        if (bEnd) {
            pDevice->MoveTo(nLeft, nMiddle);
            pDevice->LineTo(nRight - nSetback, nMiddle);
            DrawArrowHead(pDevice, nRight, nMiddle, nStyle, TRUE);
        } else {
            pDevice->MoveTo(nLeft + nSetback, nMiddle);
            pDevice->LineTo(nRight, nMiddle);
            DrawArrowHead(pDevice, nLeft, nMiddle, nStyle, FALSE);
        }
    }
    DrawLineItemFrame(pDevice, rcItem, nStyle);
}

// The closed outline through the points.
void DrawClosedOutline(CDrawDevice* pDevice, const std::vector<POINT>& points)
{
    // front() on an empty vector is undefined, so a style without points has to leave here.
    if (points.empty())
        return;
    pDevice->MoveToPoint(points.front());
    for (size_t i = 1; i < points.size(); ++i)
        pDevice->LineToPoint(points[i]);
    pDevice->LineToPoint(points.front());
}

}  // namespace

// Sets the dash scale for the sample only. The frame is drawn after the scale and the selections
// are back, and picks its own solid pattern.
void DrawStyleItems(CDrawDevice* pDevice, const RECT& rcItem, int nIndex)
{
    const CRect rcSample = SampleArea(pDevice, rcItem, kLineLabelWidth);
    const int nMiddle = (rcItem.top + rcItem.bottom) / 2;
    CPen penLine(PS_SOLID, 1, kBlack);
    CPen penNull;
    penNull.CreateStockObject(NULL_PEN);
    {
        CDeviceSelectGuard guard(pDevice);
        // Item 0 stands for no line: the same drawing calls run, but the null pen leaves no mark,
        // so only the frame and the label "0:" show.
        guard.SelectPen(nIndex == 0 ? &penNull : &penLine);
        // The scale is saved and put back by hand, within the guard's block; a new early exit
        // between the two calls would leave the caller's device with the list's scale.
        const double dOldScale = pDevice->GetPatternScale();
        pDevice->SetPatternScale(kDashScale);
        guard.SetLinePattern(nIndex);
        pDevice->MoveTo(rcSample.left + kSampleGap, nMiddle);
        pDevice->LineTo(rcSample.right - kSampleGap, nMiddle);
        pDevice->SetPatternScale(dOldScale);
    }
    DrawLineItemFrame(pDevice, rcItem, nIndex);
}

void DrawWidthItem(CDrawDevice* pDevice, const RECT& rcItem, int nIndex)
{
    if (nIndex < 0)
        return;
    // Item 3 has weight 12, and 12 x 96 / 318 = 3.6 is cut to 3 pixels; item 7 with weight 28 gets
    // 8. Item 0 would come to 0 and is raised to 1.
    const int nWidth = std::max(1, arrowhead::ToPixels(nIndex * 4));
    const CRect rcSample = SampleArea(pDevice, rcItem, kLineLabelWidth);
    const int nMiddle = (rcItem.top + rcItem.bottom) / 2;
    const LOGBRUSH lb{BS_SOLID, kBlack, 0};
    // A geometric pen, because a cosmetic one can only be one pixel wide.
    CPen pen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_SQUARE, nWidth, &lb);
    {
        CDeviceSelectGuard guard(pDevice);
        guard.SelectPen(&pen);
        guard.SetLinePattern(1);
        pDevice->BeginPath();
        // Square caps reach half the pen width beyond each end point, so both ends move in by that
        // much. At 8 pixels the line starts 4 pixels later and its cap still begins at the gap.
        pDevice->MoveTo(rcSample.left + nWidth / 2 + kSampleGap, nMiddle);
        pDevice->LineTo(rcSample.right - nWidth / 2 - kSampleGap, nMiddle);
        pDevice->EndPath();
        // Strokes the finished path with the selected pen, so it has to follow EndPath and come
        // before the guard lets the pen go.
        pDevice->StrokePath();
    }
    // Item 0 is labelled with its weight of 1, which the i x 4 rule would show as 0.
    DrawLineItemFrame(pDevice, rcItem, nIndex == 0 ? 1 : nIndex * 4);
}

void DrawBeginArrowItem(CDrawDevice* pDevice, const RECT& rcItem, int nStyle)
{
    DrawArrowItem(pDevice, rcItem, nStyle, false);
}

void DrawEndArrowItem(CDrawDevice* pDevice, const RECT& rcItem, int nStyle)
{
    DrawArrowItem(pDevice, rcItem, nStyle, true);
}

// Turns the table's points into device points around the tip, then draws them according to the
// style's kind. Pen, brush and pattern are set here under its own guard, so callers need not
// prepare the device, and a guard of the caller may be open around it.
int DrawArrowHead(CDrawDevice* pDevice, double x, double y, int nStyle, int bEnd)
{
    const arrowhead::Style* pStyle = arrowhead::GetStyle(nStyle);
    if (pStyle == nullptr || pStyle->nKind == arrowhead::kNone)
        return 1;
    // The table describes a head that begins a line. For an end head both coordinates change sign,
    // which is a half turn about the tip and not a mirror image.
    const int d = bEnd ? -1 : 1;
    std::vector<POINT> points;
    points.reserve(pStyle->nPoints);
    for (int i = 0; i < pStyle->nPoints; ++i) {
        const int dx = arrowhead::ToPixels(d * pStyle->points[i][0]);
        const int dy = arrowhead::ToPixels(d * pStyle->points[i][1]);
        // The tip may be fractional; the sum is cut to a whole pixel only here, so 10.7 + 3
        // becomes 13.
        points.push_back({static_cast<LONG>(x + dx), static_cast<LONG>(y + dy)});
    }

    CPen pen(PS_SOLID, 1, kBlack);
    CBrush brush(kBlack);
    CDeviceSelectGuard guard(pDevice);
    guard.SetLinePattern(1);
    guard.SelectPen(&pen);
    guard.SelectBrush(&brush);
    switch (pStyle->nKind) {
    case arrowhead::kFilled: {
        CRgn region;
        // When the region cannot be made, the head is left out and the function still answers 1.
        if (region.CreatePolygonRgn(points.data(), static_cast<int>(points.size()), ALTERNATE))
            pDevice->FillRgn(&region, &brush);
        break;
    }
    case arrowhead::kOutline:
        DrawClosedOutline(pDevice, points);
        break;
    case arrowhead::kSpokes:
        // Point 0 is the hub; a separate line runs from it to each further point.
        for (size_t i = 1; i < points.size(); ++i) {
            pDevice->MoveToPoint(points.front());
            pDevice->LineToPoint(points[i]);
        }
        break;
    case arrowhead::kDisc:
    case arrowhead::kCircle: {
        // For the round kinds the first table row is no point: it holds the radius and the
        // distance of the centre from the tip along the line. With 54 in both, each becomes 16
        // pixels; an end head with its tip at x = 100 has its centre at 84 and its circle spans 68
        // to 100.
        const int nRadius = arrowhead::ToPixels(pStyle->points[0][0]);
        const int nCentreX = static_cast<int>(x + d * arrowhead::ToPixels(pStyle->points[0][1]));
        const int nCentreY = static_cast<int>(y);
        const CRect rcDisc(nCentreX - nRadius, nCentreY - nRadius, nCentreX + nRadius, nCentreY + nRadius);
        if (pStyle->nKind == arrowhead::kDisc)
            pDevice->Ellipse(rcDisc.left, rcDisc.top, rcDisc.right, rcDisc.bottom);
        else
            pDevice->EllipseOutline(rcDisc);
        // Point 0 was converted above along with the others but means nothing as a position here,
        // so the outline takes the points from index 1 on, if there are any.
        if (points.size() >= 2)
            DrawClosedOutline(pDevice, std::vector<POINT>(points.begin() + 1, points.end()));
        break;
    }
    default:
        break;
    }
    return 1;
}

// With 10 patterns, items 0 to 11 are their own codes, item 12 gives 50 and item 13 gives 51. The
// pattern codes stay clear of the graded ones as long as nPatterns is at most 48.
int PatternCodeOfItem(int nIndex, int nPatterns)
{
    return nIndex < nPatterns + 2 ? nIndex : nIndex + kGradedCodeShift - nPatterns;
}

// Undoes PatternCodeOfItem: with 10 patterns, code 50 gives 50 + 10 - 48 = 12. The round trip
// holds for codes up to nPatterns + 1 and from 50 up.
int PatternItemOfCode(int nCode, int nPatterns)
{
    return nCode >= kFirstGradedCode ? nCode + nPatterns - kGradedCodeShift : nCode;
}

void DrawPatternComboItem(CDrawDevice* pDevice, const RECT& rcItem, int nIndex, const COLORREF* pFore,
                          const COLORREF* pBack, const BYTE* pPatternBits, int nPatterns)
{
    // A list without a selection draws item -1: no code, and no pattern
    // bits before the table to read.
    if (nIndex < 0)
        return;
    const int nCode = PatternCodeOfItem(nIndex, nPatterns);
    CRect rcLabel(rcItem);
    CString strLabel = NumberLabel(nCode);
    // Code 0 has no swatch, so its label keeps the whole item width and has room for the text
    // after the number.
    if (nCode == 0) {
        CString strNone;
        strNone.LoadString(IDS_PATTERN_NONE);
        strLabel += strNone;
    } else {
        rcLabel.right = rcLabel.left + LabelWidth(pDevice, kPatternLabelWidth);
        CRect rcSwatch(rcItem);
        rcSwatch.left = rcLabel.right;
        if (nCode >= kFirstGradedCode) {
            try {
                // Code 50 asks for gradient 1, code 51 for gradient 2. pFore and pBack are read
                // without a null test wherever a swatch is drawn.
                pDevice->FillRectGradient(rcSwatch, *pFore, *pBack, nCode - kFirstGradedCode + 1);
            } catch (const CException&) {
                // A swatch that cannot be drawn leaves the label alone.
            } catch (const std::bad_alloc&) {
            }
        } else if (nCode == 1 || (nCode <= nPatterns + 1 && pPatternBits != nullptr)) {
            // The brush, the bitmap and the pen are declared outside the guard's block, so they
            // outlive their selection into the device.
            CBrush brush;
            CBitmap bitmap;
            if (nCode == 1) {
                brush.CreateSolidBrush(*pFore);
            } else {
                // Codes 0 and 1 have no bits in the table, so code 2 starts at byte 0 and code 4
                // at byte 32.
                bitmap.CreateBitmap(8, 8, 1, 1, pPatternBits + (nCode - 2) * kPatternBytes);
                brush.CreatePatternBrush(&bitmap);
            }
            // GDI paints a monochrome pattern brush with the text colour for its 0 bits and the
            // background colour for its 1 bits, so both must be set before the rectangle is drawn.
            // They are put back afterwards, so the label below appears in the caller's colours.
            const COLORREF oldBack = pDevice->SetBkColor(*pBack);
            const COLORREF oldText = pDevice->SetTextColor(*pFore);
            CPen pen(PS_SOLID, 1, kBlack);
            {
                CDeviceSelectGuard guard(pDevice);
                guard.SelectPen(&pen);
                guard.SelectBrush(&brush);
                rcSwatch.DeflateRect(1, 1);
                pDevice->Rectangle(rcSwatch);
            }
            pDevice->SetTextColor(oldText);
            pDevice->SetBkColor(oldBack);
        }
    }
    pDevice->DrawText(strLabel, &rcLabel, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}
