// The device chain's operations: the root's empty defaults and colour table,
// the short operator forms, and the PostScript device's drawing operations,
// transform and building blocks. The document structure is in
// PostScriptDocument.cpp.
#include "engine/render/PostScriptDevice.h"

#include <algorithm>
#include <cmath>

namespace {

// Dash and gap lengths of line patterns 2..16, written as they stand.
struct DashRow {
    int count;
    double lengths[6];
};

// Indexed by pattern - kFirstDash, so the rows must stay in order without gaps: pattern 5 reads
// row 3, {10, 10}.
constexpr DashRow kDashTable[] = {
    {2, {80, 30}},                   // 2
    {4, {40, 30, 10, 30}},           // 3
    {6, {40, 10, 10, 10, 10, 10}},   // 4
    {2, {10, 10}},                   // 5
    {6, {40, 10, 40, 10, 10, 10}},   // 6
    {2, {50, 50}},                   // 7
    {2, {5, 20}},                    // 8
    {6, {100, 20, 20, 20, 20, 20}},  // 9
    {2, {5, 5}},                     // 10
    {2, {30, 20}},                   // 11
    {4, {50, 20, 5, 20}},            // 12
    {6, {50, 10, 5, 10, 5, 10}},     // 13
    {2, {100, 10}},                  // 14
    {2, {5, 40}},                    // 15
    {4, {100, 20, 5, 20}},           // 16
};
constexpr int kFirstDash = 2;
// Must grow with kDashTable: SetDash checks patterns against it alone, and 2..16 matches the 15
// rows.
constexpr int kLastDash = 16;

// Clamps as int before narrowing. Cast first, 40000 would wrap to -25536 and end as 0 instead of
// 255.
int16_t ClampComponent(int v)
{
    return static_cast<int16_t>(std::clamp(v, 0, 255));
}

double RoundToThousandths(double v)
{
    return std::floor(v * 1000.0 + 0.5) * 0.001;
}

}  // namespace

// --- CVectorDevice -------------------------------------------------------

CVectorDevice::CVectorDevice(LPCTSTR pszName)
    : m_strDeviceName(pszName)
{
    m_colors.reserve(256);
    SetDefaultPage();
}

CVectorDevice::~CVectorDevice() = default;

// 720 dots per inch times 0.1 gives 72 points per inch. The width is 595.27 cut to 595, the height
// 841.89 cut to 841; the double copies take the cut values, not the fractions.
void CVectorDevice::SetDefaultPage()
{
    // A4 as the inches the system takes for it; truncated to whole points.
    m_nPageWidth = static_cast<int>(8.2677 * m_nResolutionX * 0.1);
    m_nPageHeight = static_cast<int>(11.6929 * m_nResolutionY * 0.1);
    m_dPageWidth = m_nPageWidth;
    m_dPageHeight = m_nPageHeight;
}

int CVectorDevice::Open()
{
    return 0;
}

void CVectorDevice::GetInitialMatrix(float matrix[6]) const
{
    const float identity[6] = {1, 0, 0, 1, 0, 0};
    std::copy(identity, identity + 6, matrix);
}

void CVectorDevice::SetScale(double scale)
{
    m_dScale = scale;
}

void CVectorDevice::SetLineWidth(double)
{
}
void CVectorDevice::SetLineCap(int)
{
}
void CVectorDevice::SetLineJoin(int)
{
}
void CVectorDevice::SetMiterLimit(double)
{
}
void CVectorDevice::SetDashArray(const double*, int, double)
{
}
void CVectorDevice::SetFlat(double)
{
}
void CVectorDevice::SetFillColor(const PsColor&)
{
}
void CVectorDevice::SetStrokeColor(const PsColor&)
{
}
void CVectorDevice::BeginPath()
{
}
void CVectorDevice::MoveTo(double, double)
{
}
void CVectorDevice::LineTo(double, double)
{
}
void CVectorDevice::CurveTo(double, double, double, double, double, double)
{
}
void CVectorDevice::ClosePath()
{
}
void CVectorDevice::EndPath(int)
{
}
void CVectorDevice::WriteColorOperands(const PsColor&, LPCTSTR)
{
}

// A colour's index is its place in the order of calls; equal colours are not merged.
// CPsDevice::Close and Reset empty the table, so indexes start again at 0.
void CVectorDevice::AddColor(int red, int green, int blue)
{
    PsColor color;
    color.red = ClampComponent(red);
    color.green = ClampComponent(green);
    color.blue = ClampComponent(blue);
    m_colors.push_back(color);
}

// The reference may point into m_colors, so it must not be kept across an AddColor that makes the
// vector grow, or across Close or Reset.
const PsColor& CVectorDevice::GetColor(UINT index) const
{
    if (index < m_colors.size())
        return m_colors[index];
    return m_defaultColor;
}

// --- CVectorFileDevice ---------------------------------------------------

CVectorFileDevice::CVectorFileDevice(LPCTSTR pszName)
    : CVectorDevice(pszName)
{
    m_dBoxRight = m_nPageWidth;
    m_dBoxTop = m_nPageHeight;
}

CVectorFileDevice::~CVectorFileDevice() = default;

// --- CPsOperatorDevice ---------------------------------------------------

CPsOperatorDevice::CPsOperatorDevice(LPCTSTR pszName)
    : CVectorFileDevice(pszName)
{
}

CPsOperatorDevice::~CPsOperatorDevice() = default;

void CPsOperatorDevice::SetLineWidth(double width)
{
    m_out.Printf("%g w\n", width);
}

void CPsOperatorDevice::SetLineCap(int cap)
{
    m_out.Printf("%d J\n", cap);
}

void CPsOperatorDevice::SetLineJoin(int join)
{
    m_out.Printf("%d j\n", join);
}

void CPsOperatorDevice::SetMiterLimit(double limit)
{
    m_out.Printf("%g M\n", limit);
}

void CPsOperatorDevice::SetDashArray(const double* pDash, int count, double offset)
{
    m_out.Write("[ ");
    // A null pointer or a count of 0 leaves the array empty, which PostScript takes as a solid
    // line.
    for (int i = 0; pDash && i < count; ++i)
        m_out.Printf("%g ", pDash[i]);
    m_out.Printf("] %g d\n", offset);
}

void CPsOperatorDevice::SetFlat(double flatness)
{
    m_out.Printf("%g i\n", flatness);
}

void CPsOperatorDevice::SetFillColor(const PsColor& color)
{
    WriteColorOperands(color, "rg");
}

void CPsOperatorDevice::SetStrokeColor(const PsColor& color)
{
    WriteColorOperands(color, "RG");
}

void CPsOperatorDevice::MoveTo(double x, double y)
{
    m_out.Printf("%g %g m\n", x, y);
}

void CPsOperatorDevice::LineTo(double x, double y)
{
    m_out.Printf("%g %g l\n", x, y);
}

void CPsOperatorDevice::CurveTo(double x1, double y1, double x2, double y2, double x3, double y3)
{
    m_out.Printf("%g %g %g %g %g %g c\n", x1, y1, x2, y2, x3, y3);
}

void CPsOperatorDevice::ClosePath()
{
    m_out.Write("h\n");
}

void CPsOperatorDevice::EndPath(int paint)
{
    // Codes are compared whole, not as bits: 3 (fill plus stroke) writes nothing.
    switch (paint) {
    case kPaintFill:
        m_out.Write("f*\n");
        break;
    case kPaintStroke:
        m_out.Write("S\n");
        break;
    case kPaintClip:
        m_out.Write("Y*\n");
        break;
    default:
        break;
    }
}

void CPsOperatorDevice::WriteColorOperands(const PsColor& color, LPCTSTR pszOperator)
{
    m_out.Printf("%g %g %g %s\n", RoundToThousandths(color.red / 255.0),
                 RoundToThousandths(color.green / 255.0), RoundToThousandths(color.blue / 255.0),
                 pszOperator ? pszOperator : "");
}

// --- CPsDevice: drawing operations ----------------------------------------

void CPsDevice::GetInitialMatrix(float matrix[6]) const
{
    // 72 / 254, points per page unit. The negative y factor turns a y that grows downwards into
    // PostScript's, which grows upwards. Scale and offsets are not part of this matrix; ToPsX and
    // ToPsY apply those themselves.
    matrix[0] = 0.2834646f;
    matrix[1] = 0;
    matrix[2] = 0;
    matrix[3] = -0.2834646f;
    matrix[4] = 0;
    matrix[5] = static_cast<float>(-m_dPageHeight);
}

void CPsDevice::SetLineWidth(double width)
{
    // A width of 10 gives 2.83 points, a width of 0 gives 0.1. The negated comparison below also
    // catches NaN, for which points <= 0.1 would be false.
    double points = ToPsLength(width);
    // Hairlines vanish on fine printers; nothing is thinner than 0.1 point.
    if (!(points > 0.1))
        points = 0.1;
    m_out.Printf("%g setlinewidth\n", points);
}

void CPsDevice::SetFillColor(const PsColor& color)
{
    WriteColor(color);
}

void CPsDevice::SetStrokeColor(const PsColor& color)
{
    // PostScript has one current colour for fills and strokes, so this also replaces the fill
    // colour; set the colour just before the paint it is for.
    WriteColor(color);
}

void CPsDevice::BeginPath()
{
    m_out.Write("newpath\n");
}

void CPsDevice::MoveTo(double x, double y)
{
    m_out.Printf("%g %g ", RoundCoord(x), RoundCoord(y));
    m_out.Write("moveto \n");
}

void CPsDevice::LineTo(double x, double y)
{
    m_out.Printf("%g %g ", RoundCoord(x), RoundCoord(y));
    m_out.Write(" lineto\n");
}

void CPsDevice::CurveTo(double x1, double y1, double x2, double y2, double x3, double y3)
{
    m_out.Printf(" %g %g %g %g %g %g curveto\n", x1, y1, x2, y2, x3, y3);
}

void CPsDevice::ClosePath()
{
    m_out.Write("closepath\n");
}

void CPsDevice::EndPath(int paint)
{
    switch (paint) {
    case kPaintFill:
        m_out.Write("eofill\n");
        break;
    case kPaintStroke:
        m_out.Write("stroke\n");
        break;
    case kPaintClip:
        // eoclip keeps the current path, where eofill and stroke clear it. Without a BeginPath
        // next, the clip outline would become part of the following path.
        m_out.Write("eoclip\n");
        break;
    default:
        break;
    }
}

double CPsDevice::ToPsX(double x) const
{
    // The offset is taken off after scaling, so it counts in scaled units: with s = 2, offset 254
    // and x = 254, (508 - 254) * 72 / 254 = 72 points.
    return (m_dScale * x - m_dOffsetX) * kPsPointsPerUnit;
}

double CPsDevice::ToPsY(double y) const
{
    // Flips the axis: with s = 1 and offset 2970, y = 0 lands at 841.89 points and y = 2970 at 0.
    return (m_dOffsetY - m_dScale * y) * kPsPointsPerUnit;
}

double CPsDevice::RoundCoord(double v)
{
    // Halves go up, also below zero: 0.125 gives 0.13 and -0.125 gives -0.12.
    return std::floor(v * 100.0 + 0.5) * 0.01;
}

void CPsDevice::WriteColor(const PsColor& color)
{
    m_out.Printf("%g %g %g setrgbcolor\n", color.red / 255.0, color.green / 255.0, color.blue / 255.0);
}

void CPsDevice::SetDash(int pattern)
{
    if (pattern == 1) {
        m_out.Write("[ ] 0 setdash\n");
        return;
    }
    // Must come before the lookup, which has no bounds check of its own: 0 or 17 would index
    // outside kDashTable.
    if (pattern < kFirstDash || pattern > kLastDash)
        return;
    const DashRow& row = kDashTable[pattern - kFirstDash];
    m_out.Write("[");
    for (int i = 0; i < row.count; ++i)
        m_out.Printf(" %f", row.lengths[i]);
    m_out.Write("] 0 setdash\n");
}

// Entries index and index + 1 of starts bound the subpath, so N subpaths need N + 1 entries: with
// starts {0, 4, 7}, index 1 covers points 4 to 6 and index 2 is refused.
bool CPsDevice::WriteSubpath(const PsPathRecord& path, size_t index)
{
    if (index + 1 >= path.starts.size())
        return false;
    int first = path.starts[index];
    int end = path.starts[index + 1];
    // The record comes from the canvas, but a start list that disagrees with
    // the points must not read outside them.
    if (first < 0 || end <= first || static_cast<size_t>(end) > path.points.size())
        return false;
    for (int i = first; i < end; ++i) {
        const PsPoint& pt = path.points[i];
        double x = ToPsX(pt.x + path.dOffsetX);
        double y = ToPsY(pt.y + path.dOffsetY);
        if (i == first)
            MoveTo(x, y);
        else
            LineTo(x, y);
    }
    return true;
}

void CPsDevice::WritePath(const PsPathRecord& path)
{
    // Comparing i + 1 rather than size() - 1 avoids unsigned wrap on an empty list. A refused
    // subpath is skipped and the rest still written; all join one current path, so an even-odd
    // fill leaves inner outlines as holes.
    for (size_t i = 0; i + 1 < path.starts.size(); ++i)
        WriteSubpath(path, i);
}
