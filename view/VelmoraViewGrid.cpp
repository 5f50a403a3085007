// The grid and ruler spacing in pixels from the unit, the zoom, the drawing
// scale and the grid settings. The grid drawing, the rulers and the snapping
// all read the four values UpdateGridSpacing leaves in the view; the zoom
// rounds its factors with the step table.
#include "view/VelmoraView.h"

#include <cmath>

#include "engine/cells/UnitTable.h"
#include "engine/render/DrawingBase.h"
#include "engine/render/ViewContext.h"
#include "platform/base/String.h"

namespace {

// One band of the step table: the first row whose bound holds gives the
// step; bInclusive tells "z <= bound" from "z < bound". The last row's
// bound is infinite.
struct GridStepRow {
    double dBound;
    bool bInclusive;
    double dStep;
};

constexpr double kInf = HUGE_VAL;

constexpr GridStepRow kBandMetric[] = {
    {0.02, false, 1000}, {0.05, true, 500}, {0.07, true, 200}, {0.15, true, 100}, {0.37, true, 50},
    {0.76, true, 20},    {1.53, false, 10}, {3.8, false, 5},   {7.62, false, 2},  {kInf, false, 1},
};
constexpr GridStepRow kBandTo100[] = {
    {0.02, false, 100}, {0.03, true, 50}, {0.06, true, 20}, {0.15, true, 10},  {0.37, true, 5},
    {0.76, true, 2},    {4, false, 1},    {8, false, 0.5},  {16, false, 0.25}, {kInf, false, 0.125},
};
constexpr GridStepRow kBandTo255[] = {
    {0.015, false, 50}, {0.03, true, 25},    {0.06, true, 10},       {0.15, true, 5},
    {0.29, true, 2.5},  {0.76, true, 1},     {1.45, false, 0.5},     {2.8, false, 0.25},
    {6, false, 0.125},  {15, false, 0.0625}, {kInf, false, 0.03125},
};
constexpr GridStepRow kBandTo1000[] = {
    {0.03, true, 50}, {0.1, true, 10},  {0.15, true, 5},    {0.25, true, 2},       {2, false, 1},
    {4, false, 0.5},  {8, false, 0.25}, {16, false, 0.125}, {kInf, false, 0.0625},
};
constexpr GridStepRow kBandTo3050[] = {
    {0.02, false, 1},    {0.05, false, 0.5}, {0.15, true, 0.1},  {0.37, true, 0.05},
    {2.25, false, 0.02}, {8, false, 0.01},   {16, false, 0.005}, {kInf, false, 0.0025},
};
constexpr GridStepRow kBandTo100000[] = {
    {0.02, false, 2},    {0.1, false, 1},  {0.14, true, 0.2}, {0.55, true, 0.1},
    {2.25, false, 0.04}, {8, false, 0.02}, {16, false, 0.01}, {kInf, false, 0.005},
};
constexpr GridStepRow kBandTo1500000[] = {
    {0.02, false, 0.01}, {0.05, false, 0.005}, {0.15, true, 0.002},
    {0.37, true, 0.001}, {0.75, true, 0.0005}, {2.25, false, 0.0002},
    {8, false, 0.0001},  {16, false, 0.00005}, {kInf, false, 0.000025},
};
constexpr GridStepRow kBandAbove[] = {
    {0.02, false, 0.001}, {0.05, false, 0.0005}, {0.15, true, 0.0002},
    {0.27, true, 0.0001}, {0.75, true, 0.00005}, {2.25, false, 0.00002},
    {8, false, 0.00001},  {16, false, 0.000005}, {kInf, false, 0.0000025},
};

template <size_t N>
double LookUpStep(const GridStepRow (&band)[N], double z)
{
    for (const GridStepRow& row : band)
        if (row.bInclusive ? z <= row.dBound : z < row.dBound)
            return row.dStep;
    // Only a NaN zoom passes every row: the finest step.
    return band[N - 1].dStep;
}

// n × floor(p / n + 0.5), truncated to an integer value.
double RoundToMultiple(double p, double n)
{
    return std::trunc(n * std::floor(p / n + 0.5));
}

// A divisor that is never 0, negative or not finite.
double SafeDivisor(double d)
{
    return d > 0.0 && std::isfinite(d) ? d : 1.0;
}

}  // namespace

double CVelmoraView::GetGridStep(double u, double z)
{
    if (u <= 10)
        return LookUpStep(kBandMetric, z);
    if (u <= 100)
        return LookUpStep(kBandTo100, z);
    if (u <= 255)
        return LookUpStep(kBandTo255, z);
    if (u < 1000)
        return LookUpStep(kBandTo1000, z);
    if (u < 3050)
        return LookUpStep(kBandTo3050, z);
    if (u < 100000)
        return LookUpStep(kBandTo100000, z);
    if (u < 1500000)
        return LookUpStep(kBandTo1500000, z);
    // Also a NaN factor, which no band above takes.
    return LookUpStep(kBandAbove, z);
}

double CVelmoraView::GetScaleStepOf(double dScale)
{
    // The decimal text of the scale decides, so that 0.25 gives 0.2 exactly
    // as it reads. Infinity and NaN print no digit and give 0, as 0 does.
    if (!std::isfinite(dScale))
        return 0.0;
    CString strText;
    strText.Format("%.15f", dScale);
    const char* psz = static_cast<LPCTSTR>(strText);
    const int nLength = strText.GetLength();
    int nPoint = nLength;
    for (int i = 0; i < nLength; ++i)
        if (psz[i] == '.' || psz[i] == ',') {
            nPoint = i;
            break;
        }
    for (int i = 0; i < nLength; ++i) {
        const char c = psz[i];
        if (c < '1' || c > '9')
            continue;
        const double d = c == '1' ? 1.0 : c == '2' ? 2.0 : c <= '5' ? 5.0 : 10.0;
        const int nExponent = i < nPoint ? nPoint - i - 1 : nPoint - i;
        return d * std::pow(10.0, nExponent);
    }
    return 0.0;
}

double CVelmoraView::GetScaleStep() const
{
    return GetScaleStepOf(m_pContext->GetDrawingScale());
}

BOOL CVelmoraView::IsEighthsUnit() const
{
    const CDrawingBase* pDrawing = m_pContext->GetDrawing();
    const int nUnit = pDrawing != nullptr ? pDrawing->GetMeasureIndex() : UNIT_MILLIMETERS;
    return nUnit == UNIT_YARDS || nUnit == UNIT_FEET_FRACTIONAL_INCHES || nUnit == UNIT_INCHES_FRACTIONAL
            || nUnit == UNIT_MILES
        ? TRUE
        : FALSE;
}

void CVelmoraView::UpdateGridSpacing()
{
    const CDrawingBase* pDrawing = m_pContext->GetDrawing();
    if (pDrawing == nullptr)
        return;
    // A unit index the table does not hold (a damaged file) counts as
    // millimetres.
    const int nUnit = pDrawing->GetMeasureIndex();
    const double u = GetUnitFactor(IsValidUnit(nUnit) ? nUnit : UNIT_MILLIMETERS);
    const double z = m_pContext->GetZoom();
    const double dStep = GetGridStep(u, z);
    double px = u * m_pContext->GetPixelsPerUnitX() * dStep * z;
    double py = u * m_pContext->GetPixelsPerUnitY() * dStep * z;

    // The context's scale is always positive and finite; the step of a
    // scale without digits is 0, which leaves the ruler without a step
    // rather than dividing by it.
    const double ds = SafeDivisor(m_pContext->GetDrawingScale());
    const double dScaleStep = GetScaleStep();
    px = dScaleStep / ds * px;
    py = dScaleStep / ds * py;

    const BOOL bEighths = IsEighthsUnit();
    if (z != 1.0 && z != m_dZoom) {
        const double n = bEighths ? 8.0 : 10.0;
        px = RoundToMultiple(px, n);
        py = RoundToMultiple(py, n);
    }

    auto followZoom = [bEighths](double p, int nDensity) {
        double g = p;
        if (bEighths) {
            // Halving a positive value ends; a value that is not (NaN, or
            // infinite) stays as it is.
            while (g > 25.0 && std::isfinite(g))
                g /= 2.0;
        } else if (g > 25.0) {
            g /= 2.0;
            if (g > 25.0) {
                g = p / 10.0;
                if (g < 15.0)
                    g *= 2.0;
                g = -g;
            }
        }
        if (nDensity == 0) {
            g /= 2.0;
        } else if (nDensity == 2) {
            if (g >= 0.0) {
                g *= 2.0;
            } else {
                g = -5.0 * g;
                if (g > 35.0)
                    g /= 2.0;
            }
        }
        return g;
    };

    if (m_bShowFineGrid == 0) {
        m_dGridSpacingX = std::max(1.0, m_pContext->GetPixelsPerUnitX() * m_dGridBaseX * z / ds);
        m_dGridSpacingY = std::max(1.0, m_pContext->GetPixelsPerUnitY() * m_dGridBaseY * z / ds);
    } else {
        m_dGridSpacingX = followZoom(px, m_bGridFlagA);
        m_dGridSpacingY = followZoom(py, m_bGridFlagB);
    }
    m_dRulerStepX = px;
    m_dRulerStepY = py;
}
