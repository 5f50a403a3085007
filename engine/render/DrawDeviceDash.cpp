// CDrawDevice's line engine: the clamping of end points, MoveTo and LineTo,
// and the dash table with which patterned lines are cut into dashes drawn
// with a solid pen (gaps are moves), the phase running on across segments.
#include "engine/render/DrawDevice.h"

#include <algorithm>
#include <cmath>

#include "platform/base/NumberText.h"

namespace {

// One row per line pattern 2 to 16; entry 0 is the first dash, odd entries
// are gaps. In page units (tenths of a millimetre): the pattern scale turns
// them into device units.
constexpr int kDashTable[15][CDrawDevice::kDashEntries] = {
    {80, 30, 80, 30, 80, 30, 80, 30, 80, 30, 80, 30},        // 2
    {40, 30, 10, 30, 40, 30, 10, 30, 40, 30, 10, 30},        // 3
    {40, 10, 10, 10, 10, 10, 40, 10, 10, 10, 10, 10},        // 4
    {10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10},        // 5
    {40, 10, 40, 10, 10, 10, 40, 10, 40, 10, 10, 10},        // 6
    {50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50},        // 7
    {5, 20, 5, 20, 5, 20, 5, 20, 5, 20, 5, 20},              // 8
    {100, 20, 20, 20, 20, 20, 100, 20, 20, 20, 20, 20},      // 9
    {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5},                    // 10
    {30, 20, 30, 20, 30, 20, 30, 20, 30, 20, 30, 20},        // 11
    {50, 20, 5, 20, 50, 20, 5, 20, 50, 20, 5, 20},           // 12
    {50, 10, 5, 10, 5, 10, 50, 10, 5, 10, 5, 10},            // 13
    {100, 10, 100, 10, 100, 10, 100, 10, 100, 10, 100, 10},  // 14
    {5, 40, 5, 40, 5, 40, 5, 40, 5, 40, 5, 40},              // 15
    {100, 20, 5, 20, 100, 20, 5, 20, 100, 20, 5, 20},        // 16
};

// The geometry code's value of pi, ten decimals.
constexpr double kPi = 3.1415926535;

int ClampX(int x)
{
    return std::clamp(x, CDrawDevice::kMinX, CDrawDevice::kMaxX);
}

int ClampY(int y)
{
    return std::clamp(y, CDrawDevice::kMinY, CDrawDevice::kMaxY);
}

int RoundToInt(double v)
{
    return platform::DoubleToInt(std::floor(v + 0.5));
}

}  // namespace

double CDrawDevice::DashStep(int nIndex) const
{
    return kDashTable[m_nLinePattern - kFirstDashPattern][nIndex] * m_dPatternScale + m_nPenWidth;
}

bool CDrawDevice::DashPeriodUsable() const
{
    double period = 0;
    for (int i = 0; i < kDashEntries; ++i)
        period += DashStep(i);
    // A row whose twelve steps add up to one device unit or less (a zero,
    // negative or NaN scale, or a zoom so small that the dashes are finer
    // than a pixel) would make the cutting loop run forever or for millions
    // of steps; such a line is drawn solid, which is what it looks like.
    return period > 1.0;
}

void CDrawDevice::MoveTo(int x, int y)
{
    if (!HasDC())
        return;
    x = ClampX(x);
    y = ClampY(y);
    FlushLineBatch();
    m_pDC->MoveTo(x, y);
    m_BatchPos = POINT{x, y};
    m_dCurrentX = x;
    m_dCurrentY = y;
    if (IsDashed())
        m_dDashRemaining = DashStep(0);
    m_nDashIndex = 0;
}

void CDrawDevice::LineTo(int x, int y)
{
    if (!HasDC())
        return;
    x = ClampX(x);
    y = ClampY(y);
    if (IsDashed() && DashPeriodUsable()) {
        DashedLineTo(x, y);
    } else {
        // Patterns 0 and 1 are solid; so, undefined by the table, is any
        // pattern above 16 or below 0.
        DeviceLineTo(POINT{x, y});
    }
    m_dCurrentX = x;
    m_dCurrentY = y;
}

void CDrawDevice::DashedLineTo(int x, int y)
{
    double dx = x - m_dCurrentX, dy = y - m_dCurrentY;
    // Boundaries are measured back from the end point, so the segment's end
    // is exact whatever rounding the boundaries take.
    double angle = std::atan2(dy, dx) + kPi;
    double c = std::cos(angle), s = std::sin(angle);
    double d = std::hypot(dx, dy);
    while (d > m_dDashRemaining) {
        d -= m_dDashRemaining;
        int bx = RoundToInt(x + c * d), by = RoundToInt(y + s * d);
        if (m_nDashIndex % 2 == 0)
            DeviceLineTo(POINT{bx, by});
        else
            DeviceMoveTo(POINT{bx, by});
        m_nDashIndex = (m_nDashIndex + 1) % kDashEntries;
        m_dDashRemaining = DashStep(m_nDashIndex);
    }
    if (m_nDashIndex % 2 == 0)
        DeviceLineTo(POINT{x, y});
    else
        DeviceMoveTo(POINT{x, y});
    m_dDashRemaining -= d;
}

void CDrawDevice::BeginLineBatch()
{
    m_bBatching = true;
    if (m_pDC != nullptr) {
        const CPoint at = m_pDC->GetCurrentPosition();
        m_BatchPos = POINT{at.x, at.y};
    }
}

void CDrawDevice::DeviceLineTo(POINT p)
{
    if (!m_bBatching || m_nDrawMode != kDrawScreen) {
        m_pDC->LineTo(p.x, p.y);
        return;
    }
    if (!m_bBatchLineOpen) {
        m_Batch.push_back(m_BatchPos);
        m_BatchCounts.push_back(1);
        m_bBatchLineOpen = true;
    }
    m_Batch.push_back(p);
    ++m_BatchCounts.back();
    m_BatchPos = p;
}

void CDrawDevice::DeviceMoveTo(POINT p)
{
    if (!m_bBatching || m_nDrawMode != kDrawScreen) {
        m_pDC->MoveTo(p.x, p.y);
        return;
    }
    m_bBatchLineOpen = false;
    m_BatchPos = p;
}

void CDrawDevice::FlushLineBatch()
{
    m_bBatchLineOpen = false;
    if (m_BatchCounts.empty())
        return;
    if (m_pDC != nullptr) {
        m_pDC->PolyPolyline(m_Batch.data(), m_BatchCounts.data(), static_cast<int>(m_BatchCounts.size()));
        // The lines leave the device context's position alone; the next
        // line goes on from where the batch ended.
        m_pDC->MoveTo(m_BatchPos.x, m_BatchPos.y);
    }
    m_Batch.clear();
    m_BatchCounts.clear();
}
