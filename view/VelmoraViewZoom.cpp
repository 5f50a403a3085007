// The zoom factor: its limits, the ladder, the fitting to whole-pixel grid
// steps, the re-centring after every change, the preset bookkeeping with
// the zoom combo's text, and the zoom that follows a change of the drawing
// scale.
#include "view/VelmoraView.h"

#include <cmath>
#include <cstdio>

#include "dialogs/ComboEx.h"
#include "engine/cells/UnitTable.h"
#include "engine/render/DrawingBase.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Paint.h"
#include "platform/base/NumberText.h"
#include "view/MapViewServices.h"

namespace {

// The smallest zoom and the largest whatever the page.
constexpr double kMinZoom = 0.01;
constexpr double kMaxZoom = 25.0;
// The page plus this many page units must fit in a 16-bit pixel extent.
constexpr double kZoomLimitMargin = 200.0;
constexpr double kMaxPixelExtent = 32767.0;
// Scroll positions stay within this many pixels of 0, as the extents do.
constexpr double kMaxScrollPosition = 1073741824.0;

bool IsUsable(double d)
{
    return std::isfinite(d) && d > 0.0;
}

int HoldPosition(double d)
{
    if (!(d > -kMaxScrollPosition))
        return -static_cast<int>(kMaxScrollPosition);
    if (!(d < kMaxScrollPosition))
        return static_cast<int>(kMaxScrollPosition);
    return platform::DoubleToInt(d);
}

// The lowest factor a page side allows: the side plus the margin at zoom 1
// in pixels must fit kMaxPixelExtent at that zoom.
void LowerLimitForSide(double& dLimit, double dPixelsPerUnit, double dSide)
{
    const double dExtent = dPixelsPerUnit * kZoomLimitMargin + dSide * dPixelsPerUnit;
    if (!IsUsable(dExtent))
        return;
    const double dSideLimit = kMaxPixelExtent / dExtent;
    if (dSideLimit < dLimit)
        dLimit = dSideLimit;
}

}  // namespace

double CVelmoraView::GetZoomPageWidth() const
{
    const double d = m_pContext->GetPageWidth();
    return std::isfinite(d) && d > 0.0 ? d : 0.0;
}

double CVelmoraView::GetZoomPageHeight() const
{
    const double d = m_pContext->GetPageHeight();
    return std::isfinite(d) && d > 0.0 ? d : 0.0;
}

double CVelmoraView::GetZoomDrawingScale() const
{
    const double d = m_pContext->GetDrawingScale();
    return IsUsable(d) ? d : 1.0;
}

int CVelmoraView::GetZoomPercent() const
{
    return platform::DoubleToInt(std::floor(m_dZoom * 100.0 + 0.5));
}

double CVelmoraView::GetZoomLimit() const
{
    double dLimit = kMaxZoom;
    LowerLimitForSide(dLimit, m_pContext->GetPixelsPerUnitX(), GetZoomPageWidth());
    LowerLimitForSide(dLimit, m_pContext->GetPixelsPerUnitY(), GetZoomPageHeight());
    dLimit = std::floor(dLimit * 100.0) / 100.0;
    return dLimit > kMinZoom ? dLimit : kMinZoom;
}

BOOL CVelmoraView::ClampZoom(double* pZoom)
{
    const double dLimit = GetZoomLimit();
    if (*pZoom > dLimit) {
        *pZoom = dLimit;
        return dLimit != m_dZoom;
    }
    if (*pZoom >= kMinZoom)
        return TRUE;
    // Below the lower limit, and NaN.
    *pZoom = kMinZoom;
    return m_dZoom != kMinZoom;
}

double CVelmoraView::GetNextZoomStep(BOOL bUp) const
{
    // The ladder; a factor between two steps goes to the next one in the
    // chosen direction. The ends (32 and 0.005) are cut by ClampZoom.
    static constexpr double kLadder[] = {0.01, 0.02, 0.03, 0.06, 0.125, 0.25, 0.5,  0.75,
                                         1.0,  1.25, 1.5,  2.0,  4.0,   8.0,  16.0, 32.0};
    constexpr int nSteps = static_cast<int>(sizeof(kLadder) / sizeof(kLadder[0]));
    const double a = m_dZoom;
    if (bUp) {
        for (int i = nSteps - 2; i >= 0; --i) {
            if (a >= kLadder[i])
                return kLadder[i + 1];
        }
        return kLadder[0];
    }
    for (int i = 0; i < nSteps - 1; ++i) {
        if (a <= kLadder[i])
            return i == 0 ? kLadder[0] / 2.0 : kLadder[i - 1];
    }
    return kLadder[nSteps - 2];
}

double CVelmoraView::FitZoomToUnits(double dZoom)
{
    if (dZoom == 1.0 || m_bZoomUpdate == 0)
        return dZoom;
    const CDrawingBase* pDrawing = m_pContext->GetDrawing();
    if (pDrawing == nullptr)
        return dZoom;
    const int nUnit = pDrawing->GetMeasureIndex();
    if (!IsValidUnit(nUnit))
        return dZoom;
    const double u = GetUnitFactor(nUnit);
    // The device length of one major grid step at the requested factor.
    const double e = m_pContext->GetPixelsPerUnitX() * u * dZoom * GetGridStep(u, dZoom)
        * (GetScaleStep() / GetZoomDrawingScale());
    // A scale that shows no digit gives no step length to fit to: the
    // requested factor is used as it is.
    if (!IsUsable(e))
        return dZoom;
    const double n = (nUnit == 0 || nUnit == 3 || nUnit == 5 || nUnit == 10) ? 8.0 : 10.0;
    const double t = std::floor(e / n + 0.5) * n;
    const double v = t * dZoom / e;
    if (!IsUsable(v))
        return dZoom;
    // A fitted factor never crosses 100 %.
    if ((dZoom > 1.0 && v < 1.0) || (dZoom < 1.0 && v > 1.0))
        return 1.0;
    return v;
}

BOOL CVelmoraView::SetZoomFactor(double dZoom)
{
    if (!ClampZoom(&dZoom))
        return FALSE;
    m_dZoomPrev = m_dZoom;
    m_dZoomBase = m_pContext->GetZoom();
    const double dFitted = FitZoomToUnits(dZoom);
    if (m_dZoom == dZoom && m_pContext->GetZoom() == dFitted)
        return FALSE;
    // The editor sits over text at the old zoom: keep its text and hide it
    // until the next paint places it again.
    if (m_pTextEditShape != nullptr && m_pTextEdit) {
        if (m_pTextEdit->GetModify())
            CommitTextEdit(FALSE, TRUE);
        m_pTextEdit->SetEditFlags(CTextEditCtrl::kRebuildAfterPaint);
        if (CWnd* pEditor = m_pTextEdit->GetEditorWindow();
            pEditor != nullptr && pEditor->GetSafeHwnd() != nullptr)
            pEditor->ShowWindow(SW_HIDE);
    }
    m_dZoom = dZoom;
    m_pContext->SetZoom(dFitted);
    m_pContext->UpdateScale();
    return TRUE;
}

BOOL CVelmoraView::ZoomCenterOn(const CDPoint* pPoint, int nKeepScreenPosition)
{
    CDPoint pt;
    if (pPoint != nullptr)
        pt = *pPoint;
    else
        GetExtentsCenter(&pt, GetSelectedTopShapes());

    CRect rcClient(0, 0, 0, 0);
    if (GetSafeHwnd() != nullptr)
        GetClientRect(&rcClient);
    const double cw = rcClient.Width();
    const double ch = rcClient.Height();
    const CDPoint offset = m_pContext->GetPageOffset();

    // Where the point was before the change: a point that was visible stays
    // under its pixel.
    CDPoint correction;
    if (nKeepScreenPosition == 1) {
        const double dSavedScale = IsUsable(m_dZoomSaved) ? m_dZoomSaved : 1.0;
        const CDPoint margin = *m_pContext->GetScrollOffset();
        const CDPoint origin = *m_pContext->GetOrigin();
        const double fx = m_dZoomBase / dSavedScale * m_pContext->GetPixelsPerUnitX();
        const double fy = m_dZoomBase / dSavedScale * m_pContext->GetPixelsPerUnitY();
        const CPoint ptOld(HoldPosition((pt.x - offset.x) * fx + margin.x + origin.x),
                           HoldPosition((pt.y - offset.y) * fy + margin.y + origin.y));
        if (rcClient.PtInRect(ptOld)) {
            CPoint ptCenter;
            GetClientCenter(&ptCenter);
            correction = CDPoint(ptCenter.x - ptOld.x, ptCenter.y - ptOld.y);
        }
    }

    // A page smaller than the window is centred in it.
    CalcPageDeviceSize();
    const double pw = GetZoomPageWidth() * m_pContext->GetZoom() * m_pContext->GetPixelsPerUnitX();
    const double ph = GetZoomPageHeight() * m_pContext->GetZoom() * m_pContext->GetPixelsPerUnitY();
    CScrollState state;
    if (m_bInPlace == 0) {
        state.margin.x = pw < cw ? HoldPosition((cw - pw) / 2.0) : 0.0;
        state.margin.y = ph < ch ? HoldPosition((ch - ph) / 2.0) : 0.0;
    }

    const double sx = m_pContext->GetPixelsPerScaledUnitX();
    const double sy = m_pContext->GetPixelsPerScaledUnitY();
    const double x = state.margin.x - offset.x * sx + pt.x * sx;
    const double y = state.margin.y - offset.y * sy + pt.y * sy;
    state.positions.cx = HoldPosition(x + 0.5 - cw / 2.0 + correction.x);
    state.positions.cy = HoldPosition(y + 0.5 - ch / 2.0 + correction.y);
    return RestoreScrollState(state);
}

BOOL CVelmoraView::RestoreScrollState(const CScrollState& state)
{
    CalcPageDeviceSize();
    // In the in-place frame the page is never centred and the container
    // keeps the extents.
    if (m_bInPlace == 0) {
        *m_pContext->GetScrollOffset() = state.margin;
        // A zero extent makes UpdateScrollSizes rebuild the bars.
        m_totalLog = CSize(0, 0);
        UpdateScrollSizes();
    }
    ScrollToPosition(state.positions.cx, state.positions.cy, FALSE);
    return TRUE;
}

void CVelmoraView::ZoomAndCenter(int nForce)
{
    ZoomCenterOn(nullptr, 1);
    UpdateZoomPreset(nForce);
}

void CVelmoraView::UpdateZoomPreset(int nForce)
{
    m_rcGlueFeedbackPrev.SetRectEmpty();
    m_rcGlueFeedback.SetRectEmpty();
    if (nForce != 0 || (m_nZoomPreset != 7 && m_nZoomPreset != 8 && m_nZoomPreset != 9)) {
        switch (GetZoomPercent()) {
        case 50:
            m_nZoomPreset = 6;
            break;
        case 75:
            m_nZoomPreset = 5;
            break;
        case 100:
            m_nZoomPreset = 0;
            break;
        case 125:
            m_nZoomPreset = 1;
            break;
        case 150:
            m_nZoomPreset = 2;
            break;
        case 200:
            m_nZoomPreset = 3;
            break;
        case 400:
            m_nZoomPreset = 4;
            break;
        default:
            if (nForce != 0)
                m_nZoomPreset = 10;
            break;
        }
    }
    UpdateZoomCombo();
    RedrawRulers();
    InvalidateView();
}

void CVelmoraView::UpdateZoomCombo()
{
    CMapViewServices* pServices = GetMapViewServices();
    CComboEx* pCombo = pServices != nullptr ? pServices->GetZoomCombo() : nullptr;
    if (pCombo == nullptr || pCombo->GetSafeHwnd() == nullptr)
        return;
    char szText[32];
    std::snprintf(szText, sizeof(szText), "%d%%", GetZoomPercent());
    pCombo->SetText(szText, 1);
}

void CVelmoraView::ZoomToRect(const CDRect& rcZoom, BOOL bZoomIn)
{
    CDRect rc = rcZoom;
    rc.Normalize();
    const double rw = rc.right - rc.left;
    const double rh = rc.bottom - rc.top;
    if (!(rw > 0.0 || rh > 0.0) || !std::isfinite(rw) || !std::isfinite(rh))
        return;
    CRect rcClient(0, 0, 0, 0);
    if (GetSafeHwnd() != nullptr)
        GetClientRect(&rcClient);
    CDRect c = m_pContext->DeviceToPageRect(rcClient);
    c.Normalize();
    const double cw = c.right - c.left;
    const double ch = c.bottom - c.top;
    double r = 0.0;
    if (bZoomIn) {
        r = std::fmax(rw / cw, rh / ch);
    } else {
        const double dw = cw - rw > 1.0 ? std::trunc(cw - rw) : 1.0;
        const double dh = ch - rh > 1.0 ? std::trunc(ch - rh) : 1.0;
        r = std::fmax(cw / dw, ch / dh);
    }
    // A client without size gives no ratio.
    if (!IsUsable(r))
        return;
    if (SetZoomFactor(m_pContext->GetZoom() / r)) {
        const CDPoint ptCenter((rc.left + rc.right) / 2.0, (rc.top + rc.bottom) / 2.0);
        ZoomCenterOn(&ptCenter, 0);
        UpdateZoomPreset(1);
    }
}

void CVelmoraView::OnZoomBoxRelease()
{
    const CDRect* pMarquee = m_pContext->GetMarqueeRect();
    const BOOL bAlt = IsAltDown();
    if (pMarquee->right - pMarquee->left != 0.0 || pMarquee->bottom - pMarquee->top != 0.0) {
        ZoomToRect(*pMarquee, !bAlt);
        return;
    }
    // A click: one ladder step at the click point.
    m_bZoomUpdate = 0;
    if (SetZoomFactor(GetNextZoomStep(!bAlt))) {
        ZoomCenterOn(&m_ptCur, 0);
        UpdateZoomPreset(1);
    }
    m_bZoomUpdate = 1;
}

BOOL CVelmoraView::SetZoomAndScale(double dZoom, double dScale)
{
    BOOL bChanged = SetZoomFactor(dZoom);
    if (m_pContext->GetDrawingScale() != dScale)
        bChanged = TRUE;
    m_dZoomSaved = m_pContext->GetDrawingScale();
    // A damaged scale is never written back into the drawing.
    if (IsUsable(dScale))
        m_pContext->SetDrawingScale(dScale);
    m_pContext->UpdateScale();
    return bChanged;
}

void CVelmoraView::ResetZoom()
{
    const double dZoom = std::fmin(GetZoomLimit(), 1.0);
    m_dZoomBase = m_pContext->GetZoom();
    CDPoint ptCenter;
    GetExtentsCenter(&ptCenter, GetSelectedTopShapes());
    if (SetZoomAndScale(dZoom, m_pContext->GetDrawingScale())) {
        m_dZoom = dZoom;
        ZoomAndCenter(1);
        m_pContext->UpdateScale();
    }
    RefreshAll();
    ZoomCenterOn(&ptCenter, 0);
    UpdateZoomPreset(1);
}

double CVelmoraView::ParseZoomText(const char* pszText)
{
    // Blanks around the number and one '%' after it are allowed; anything
    // else (signs, exponents, letters, "inf", "nan", a second number) makes
    // the text no number.
    if (pszText == nullptr)
        return 0.0;
    const char* p = pszText;
    while (*p == ' ' || *p == '\t')
        ++p;
    double dMantissa = 0.0;
    int nDigits = 0;
    int nFraction = 0;
    for (; *p >= '0' && *p <= '9'; ++p, ++nDigits)
        dMantissa = dMantissa * 10.0 + (*p - '0');
    if (nDigits == 0)
        return 0.0;
    if (*p == '.') {
        for (++p; *p >= '0' && *p <= '9'; ++p, ++nFraction)
            dMantissa = dMantissa * 10.0 + (*p - '0');
    }
    while (*p == ' ' || *p == '\t')
        ++p;
    if (*p == '%')
        ++p;
    while (*p == ' ' || *p == '\t')
        ++p;
    if (*p != '\0')
        return 0.0;
    // One division, so that whole percentages give exact factors (75 →
    // 0.75).
    const double dValue = dMantissa / std::pow(10.0, nFraction + 2);
    return std::isfinite(dValue) ? dValue : 0.0;
}
