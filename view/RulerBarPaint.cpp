// The ruler's picture: the band along the view, its ticks and labels, and
// the marker line drawn over the window by XOR.
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "document/Drawing.h"
#include "document/VelmoraDoc.h"
#include "engine/cells/UnitTable.h"
#include "engine/render/ViewContext.h"
#include "platform/mfc/DC.h"
#include "platform/user/Paint.h"
#include "platform/user/SystemValues.h"
#include "view/RulerBar.h"
#include "view/VelmoraView.h"

namespace {

constexpr COLORREF kBandColor = RGB(0xC8, 0xC8, 0xC8);
// The marker's pen colour value (red 0, green and blue 255).
constexpr COLORREF kMarkerColor = 0xFFFF00;
// Labels are counted as this many pixels a character.
constexpr int kCharWidth = 5;
// Values this close to 0 are labelled 0.
constexpr double kZeroLabel = 0.000001;
constexpr double kExponentLabel = 1000000.0;

// The document's unit as the rulers read it: an index outside the table
// (a damaged file) counts as millimetres, as the view's grid counts it.
int RulerUnit(CVelmoraView& view)
{
    const CVelmoraDoc* pDoc = view.GetDocument();
    const int nUnit = pDoc != nullptr ? pDoc->GetUnitsIndex() : UNIT_MILLIMETERS;
    return IsValidUnit(nUnit) ? nUnit : UNIT_MILLIMETERS;
}

}  // namespace

CString CRulerBar::FormatLabel(double dValue)
{
    if (!std::isfinite(dValue))
        return CString();
    if (std::fabs(dValue) < kZeroLabel)
        dValue = 0.0;
    // std::to_chars writes the C locale's digits whatever the user's locale.
    char buf[64];
    if (std::fabs(dValue) >= kExponentLabel) {
        // "%e"'s mantissa up to its point, then E and the exponent.
        const auto result = std::to_chars(buf, buf + sizeof buf, dValue, std::chars_format::scientific, 6);
        const std::string strText(buf, result.ptr);
        const size_t nPoint = strText.find('.');
        const size_t nE = strText.find('e');
        if (nPoint == std::string::npos || nE == std::string::npos)
            return CString();
        const int nExponent = std::atoi(strText.c_str() + nE + 1);
        CString strLabel;
        strLabel.Format("%sE%d", strText.substr(0, nPoint).c_str(), nExponent);
        return strLabel;
    }
    const auto result = std::to_chars(buf, buf + sizeof buf, dValue, std::chars_format::fixed, 5);
    std::string strText(buf, result.ptr);
    strText.resize(std::min<size_t>(strText.size(), strText[0] == '-' ? 8 : 7));
    // Only a fraction's zeros go: a value rounded up to 1000000 keeps its
    // digits.
    if (strText.find('.') != std::string::npos) {
        while (!strText.empty() && strText.back() == '0')
            strText.pop_back();
        if (!strText.empty() && strText.back() == '.')
            strText.pop_back();
    }
    if (strText == "-0")
        strText = "0";
    return CString(strText.c_str());
}

CRulerBar::Scale CRulerBar::ScaleOf(CVelmoraView& view, BOOL bHorz, int nViewStart)
{
    CViewContext* pContext = view.GetContext();
    if (pContext == nullptr || pContext->GetDrawing() == nullptr)
        return Scale();
    view.UpdateGridSpacing();
    const CDPoint& margin = *pContext->GetScrollOffset();
    const CDPoint& origin = *pContext->GetOrigin();
    return MakeScale(RulerUnit(view), pContext->GetZoom(), view.GetScaleStep(),
                     bHorz ? view.m_dRulerStepX : view.m_dRulerStepY,
                     bHorz ? margin.x + origin.x : margin.y + origin.y, nViewStart);
}

CRulerBar::Scale CRulerBar::MakeScale(int nUnit, double dZoom, double dScaleStep, double dSpacing,
                                      double dOffset, int nViewStart)
{
    if (!IsValidUnit(nUnit))
        nUnit = UNIT_MILLIMETERS;
    Scale scale;
    scale.dSpacing = dSpacing;
    scale.dValueStep = CVelmoraView::GetGridStep(GetUnitFactor(nUnit), dZoom) * dScaleStep;
    if (scale.dValueStep >= 10000.0 && scale.dSpacing <= 40.0) {
        scale.dSpacing *= 2.0;
        scale.dValueStep *= 2.0;
    }
    scale.dZeroAt = std::trunc(dOffset) + nViewStart;
    scale.bEighths = nUnit == UNIT_YARDS || nUnit == UNIT_FEET_FRACTIONAL_INCHES
        || nUnit == UNIT_INCHES_FRACTIONAL || nUnit == UNIT_MILES;
    return scale;
}

int CRulerBar::DrawScale(CDC* pDC, const Scale& scale, const CRect& rcBand, BOOL bHorz, CFont* pFont,
                         std::vector<CString>* pLabels)
{
    const double L = scale.dSpacing;
    const double dStart = bHorz ? rcBand.left : rcBand.top;
    const double dEnd = bHorz ? rcBand.right : rcBand.bottom;
    // Ticks a pixel apart would fill the band; spacings that are not
    // numbers, and page origins beyond any position, place none.
    if (!std::isfinite(L) || L < 1.0 || !std::isfinite(scale.dZeroAt) || dEnd <= dStart)
        return 0;

    // The first major tick at or before the band's start, and its value.
    const double d = dStart - scale.dZeroAt;
    const double n = std::floor(d / L);
    double s = scale.dZeroAt + n * L;
    // A page zero far beyond the band leaves too few digits to place the
    // tick: the ticks still run a major step apart from the band's start.
    if (!(s <= dStart) || dStart - s >= L) {
        double r = std::fmod(d, L);
        if (r < 0.0)
            r += L;
        s = dStart - r;
    }
    double J = n * scale.dValueStep;

    const int nDivisions = scale.bEighths ? 8 : 10;
    const double dMinor = L / nDivisions;
    // Minor ticks closer than a pixel are left out.
    const bool bMinor = dMinor >= 1.0;
    const double dStep = bMinor ? dMinor : L;
    const int nPerMajor = bMinor ? nDivisions : 1;
    const double dCount = std::ceil((dEnd - s) / dStep);
    if (!std::isfinite(dCount) || dCount < 0.0)
        return 0;
    const long nCount = static_cast<long>(dCount);

    const int h = kThickness;
    const int nOldMode = pDC->SetMapMode(MM_TEXT);
    const int nOldBk = pDC->SetBkMode(TRANSPARENT);
    CFont* pOldFont = pFont != nullptr ? pDC->SelectObject(pFont) : nullptr;
    const UINT nOldAlign = pDC->SetTextAlign(bHorz ? TA_LEFT | TA_TOP : TA_LEFT | TA_BOTTOM);

    int nVisited = 0;
    for (long k = 0; k < nCount; ++k) {
        const double x = s + static_cast<double>(k) * dStep;
        if (!(x < dEnd))
            break;
        ++nVisited;
        const long nSub = bMinor ? k % nPerMajor : 0;
        const bool bMajor = nSub == 0;
        if (x >= dStart) {
            const int xi = static_cast<int>(std::lround(x));
            int nReach = 0;  // how far the tick reaches from the far edge
            if (bMajor)
                nReach = h;
            else if (scale.bEighths)
                nReach = nSub % 4 == 0 ? h / 2 + h / 4 : nSub % 2 != 0 ? h / 2 : h / 2 + h / 8;
            else
                nReach = nSub % 5 == 0 ? h / 2 + h / 4 : h / 2;
            if (bHorz) {
                pDC->MoveTo(xi, h);
                pDC->LineTo(xi, h - nReach);
            } else {
                pDC->MoveTo(h, xi);
                pDC->LineTo(h - nReach, xi);
            }
            if (bMajor) {
                CString strLabel = FormatLabel(J);
                int nWidth = strLabel.GetLength() * kCharWidth;
                const int nEnd = static_cast<int>(dEnd);
                const int nStart = static_cast<int>(dStart);
                if (bHorz && xi + nWidth + 1 > nEnd) {
                    strLabel = strLabel.Left(std::max(0, (nEnd - xi - 1) / kCharWidth));
                    nWidth = strLabel.GetLength() * kCharWidth;
                } else if (!bHorz && xi - nWidth - 1 < nStart) {
                    strLabel = strLabel.Left(std::max(0, (xi - nStart - 1) / kCharWidth));
                    nWidth = strLabel.GetLength() * kCharWidth;
                }
                if (!strLabel.IsEmpty()) {
                    if (pLabels != nullptr)
                        pLabels->push_back(strLabel);
                    if (bHorz) {
                        CRect rcText(xi + 2, 0, xi + nWidth + 1, 10);
                        pDC->DrawText(strLabel, &rcText, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOCLIP);
                    } else {
                        // The turned font writes upward from its start; its
                        // cell's bottom lies on the column's right, so the
                        // label reads from just above the tick towards the
                        // view's top.
                        pDC->TextOut(10, xi - 1, strLabel);
                    }
                }
            }
        }
        if (bMajor)
            J += scale.dValueStep;
    }

    pDC->SetTextAlign(nOldAlign);
    if (pOldFont != nullptr)
        pDC->SelectObject(pOldFont);
    pDC->SetBkMode(nOldBk);
    pDC->SetMapMode(nOldMode);
    return nVisited;
}

void CRulerBar::DrawBackground(CDC* pDC, const CRect& rcBand, CVelmoraView& view)
{
    pDC->FillSolidRect(&rcBand, kBandColor);
    if (!IsHorizontal())
        return;
    // The unit in the square above the vertical ruler.
    CRect rcUnit;
    GetClientRect(&rcUnit);
    rcUnit.right = kThickness;
    const int nOldBk = pDC->SetBkMode(TRANSPARENT);
    CFont* pOldFont = pDC->SelectObject(m_pFontUnits.get());
    pDC->DrawText(CString(GetUnitAbbreviation(RulerUnit(view))), &rcUnit,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    pDC->SelectObject(pOldFont);
    pDC->SetBkMode(nOldBk);
}

void CRulerBar::DrawTicks(CDC* pDC, const CRect& rcBand, CVelmoraView& view)
{
    const BOOL bHorz = IsHorizontal();
    const Scale scale = ScaleOf(view, bHorz, bHorz ? rcBand.left : rcBand.top);
    DrawScale(pDC, scale, rcBand, bHorz, bHorz ? m_pFontHorz.get() : m_pFontVert.get());
}

void CRulerBar::OnPaint()
{
    PAINTSTRUCT ps;
    const HDC hdc = ::BeginPaint(m_hWnd, &ps);
    CVelmoraView* pView = GetActiveView();
    if (hdc == nullptr || pView == nullptr || pView->GetSafeHwnd() == nullptr
        || m_bmpBuffer.GetSafeHandle() == nullptr) {
        ::EndPaint(m_hWnd, &ps);
        return;
    }
    DrawMarker(CPoint(-1, -1));

    CDC* pWindowDC = CDC::FromHandle(hdc);
    CDC dcMem;
    dcMem.CreateCompatibleDC(pWindowDC);
    CBitmap* pOldBitmap = dcMem.SelectObject(&m_bmpBuffer);
    CRect rcClient;
    GetClientRect(&rcClient);
    const BOOL bHorz = IsHorizontal();
    dcMem.FillSolidRect(&rcClient, ::GetSysColor(COLOR_BTNFACE));
    CRect rcEdge = rcClient;
    if (bHorz)
        rcEdge.bottom = rcEdge.top + 2;
    else
        rcEdge.top = rcEdge.bottom - 2;
    dcMem.Draw3dRect(&rcEdge, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));

    // The band: the view's client area in ruler coordinates, across the
    // ruler's whole thickness.
    CRect rcBand;
    pView->GetClientRect(&rcBand);
    pView->ClientToScreen(&rcBand);
    ScreenToClient(&rcBand);
    if (bHorz) {
        rcBand.top = 0;
        rcBand.bottom = kThickness;
    } else {
        rcBand.left = 0;
        rcBand.right = kThickness;
    }
    DrawBackground(&dcMem, rcBand, *pView);
    DrawTicks(&dcMem, rcBand, *pView);
    dcMem.Draw3dRect(&rcBand, RGB(0, 0, 0), RGB(255, 255, 255));

    pWindowDC->BitBlt(0, 0, rcClient.Width(), rcClient.Height(), &dcMem, 0, 0, SRCCOPY);
    dcMem.SelectObject(pOldBitmap);
    ::EndPaint(m_hWnd, &ps);
}

void CRulerBar::DrawMarker(CPoint ptScreen)
{
    if (m_hWnd == nullptr)
        return;
    CPoint ptNew(-1, -1);
    if (ptScreen != CPoint(-1, -1)) {
        ptNew = ptScreen;
        ScreenToClient(&ptNew);
    }
    CDC* pDC = GetDC();
    if (pDC == nullptr)
        return;
    CRect rc;
    GetClientRect(&rc);
    CPen pen(PS_SOLID, 0, kMarkerColor);
    CPen* pOldPen = pDC->SelectObject(&pen);
    const int nOldRop = pDC->SetROP2(R2_XORPEN);
    const BOOL bHorz = IsHorizontal();
    // (-1, -1) is no marker: nothing to erase or draw.
    for (const CPoint& pt : {m_ptMarker, ptNew}) {
        if (pt == CPoint(-1, -1))
            continue;
        if (bHorz) {
            pDC->MoveTo(rc.left + pt.x, rc.top + 1);
            pDC->LineTo(rc.left + pt.x, rc.bottom - 1);
        } else {
            pDC->MoveTo(rc.left + 1, rc.top + pt.y);
            pDC->LineTo(rc.right - 1, rc.top + pt.y);
        }
    }
    pDC->SetROP2(nOldRop);
    pDC->SelectObject(pOldPen);
    ReleaseDC(pDC);
    m_ptMarker = ptNew;
}
