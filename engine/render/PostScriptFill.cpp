// PsPolygon and its parts: the base fill, the hatch tiles as uncoloured
// pattern dictionaries, the hatch figures as clipped strokes, and graded
// fills as axial shadings or as clipped bands of colour.
#include "engine/render/PostScriptFill.h"

#include <algorithm>
#include <cmath>

#include "engine/render/FillPatterns.h"
#include "engine/render/PostScriptDevice.h"
#include "platform/base/NumberText.h"

// The hatch tiles are the stock fill patterns under the same codes.
static_assert(kPsFirstHatch == kFirstPatternFill && kPsLastTile == kLastPatternFill);

namespace {

// Hatch figures and graded bands repeat across the shape's box. A box so
// large (or not finite) that a row would take more steps than this is drawn
// with this many, so that a damaged size cannot make the file endless.
constexpr long kMaxSteps = 20000;

// The box of the fill in points; y0 <= y1 after Order().
struct Box {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    void OrderY()
    {
        if (y1 < y0)
            std::swap(y0, y1);
    }
};

// How many steps of size d fit from 'from' while the value stays below
// 'limit' (strictly, or not above it when inclusive is set).
long StepCount(double from, double limit, double d, bool inclusive)
{
    if (!(d > 0) || !std::isfinite(from) || !std::isfinite(limit))
        return 0;
    long n = 0;
    while (n < kMaxSteps) {
        double v = from + double(n) * d;
        if (inclusive ? !(v <= limit) : !(v < limit))
            break;
        ++n;
    }
    return n;
}

// Writes the figure lines of a hatch. None of the values is rounded.
class HatchWriter {
public:
    explicit HatchWriter(CPsOutput& out)
        : m_out(out)
    {
    }

    void Move(double x, double y) { m_out.Printf(" %g %g moveto \n", x, y); }
    void Line(double x, double y) { m_out.Printf(" %g %g lineto \n", x, y); }
    void Rel(double dx, double dy) { m_out.Printf(" %g %g rlineto \n", dx, dy); }
    void Close() { m_out.Write(" closepath \n"); }
    void Arc(double cx, double cy, double r, double a0, double a1)
    {
        m_out.Printf(" %g %g %g %g %g arc \n", cx, cy, r, a0, a1);
    }
    void Segment(double xa, double ya, double xb, double yb)
    {
        Move(xa, ya);
        Line(xb, yb);
    }

private:
    CPsOutput& m_out;
};

// Calls fig(x, y) for the corner of every 8-point cell, column by column.
template <typename Fig>
void ForEachCell(const Box& b, double step, Fig fig)
{
    long columns = StepCount(b.x0, b.x1, step, true);
    long rows = StepCount(b.y0, b.y1, step, true);
    for (long i = 0; i < columns; ++i) {
        for (long j = 0; j < rows; ++j)
            fig(b.x0 + double(i) * step, b.y0 + double(j) * step, i, j);
    }
}

void Horizontal(HatchWriter& w, const Box& b, double d)
{
    long n = StepCount(b.y0 + d, b.y1, d, false);
    for (long k = 0; k < n; ++k) {
        double y = b.y0 + double(k + 1) * d;
        w.Segment(b.x0, y, b.x1, y);
    }
}

void Vertical(HatchWriter& w, const Box& b, double d)
{
    long n = StepCount(b.x0 + d, b.x1, d, false);
    for (long k = 0; k < n; ++k) {
        double x = b.x0 + double(k + 1) * d;
        w.Segment(x, b.y0, x, b.y1);
    }
}

// Lines falling to the left from the bottom edge, long enough to cross the
// whole box.
void Falling(HatchWriter& w, const Box& b, double d)
{
    double p = std::max(b.x1 - b.x0, b.y1 - b.y0);
    long n = StepCount(b.x0 + d, b.x1 + p, d, false);
    for (long k = 0; k < n; ++k) {
        double x = b.x0 + double(k + 1) * d;
        w.Segment(x, b.y0, x - p, b.y0 + p);
    }
}

void Rising(HatchWriter& w, const Box& b, double d)
{
    double p = std::max(b.x1 - b.x0, b.y1 - b.y0);
    long n = StepCount(b.x0 + d - p, b.x1 - d, d, false);
    for (long k = 0; k < n; ++k) {
        double x = b.x0 + d - p + double(k) * d;
        w.Segment(x, b.y0, x + p, b.y0 + p);
    }
}

// Short dashes in rows: every second slot, counting on across the rows and
// starting with the second, holds a dash.
void Dashes(HatchWriter& w, const Box& b, double length, double slot, double rowStep)
{
    long rows = StepCount(b.y0, b.y1, rowStep, true);
    long slots = StepCount(b.x0, b.x1, slot, true);
    long count = 0;
    for (long r = 0; r < rows; ++r) {
        double y = b.y0 + double(r) * rowStep;
        for (long s = 0; s < slots; ++s) {
            if (count++ % 2 == 1) {
                double x = b.x0 + double(s) * slot;
                w.Segment(x, y, x + length, y);
            }
        }
    }
}

void Square(HatchWriter& w, double x, double y, double side)
{
    w.Move(x, y);
    w.Rel(side, 0);
    w.Rel(0, side);
    w.Rel(-side, 0);
    w.Rel(0, -side);
    w.Close();
}

// Rows every 8 points from y0 + 8 up to the row that reaches past y1; the
// figures of odd rows start 8 points further right.
template <typename Fig>
void ShiftedRows(const Box& b, Fig fig)
{
    long rows = StepCount(b.y0 + 8, b.y1 + 8, 8, false);
    for (long k = 0; k < rows; ++k) {
        double t = b.y0 + double(k + 1) * 8;
        double first = b.x0 + 8.0 * double((k + 1) % 2);
        long n = StepCount(first, b.x1, 16, false);
        fig(t, first, n);
    }
}

void Hexagon(HatchWriter& w, double x, double y, bool flat)
{
    constexpr double k = 4.0 / 3.0;
    if (flat) {
        w.Move(x, y + 4);
        w.Rel(k, 1);
        w.Rel(k, 0);
        w.Rel(k, -1);
        w.Rel(-k, -1);
        w.Rel(-k, 0);
        w.Rel(-k, 1);
    } else {
        w.Move(x, y);
        w.Rel(1, -k);
        w.Rel(0, -k);
        w.Rel(-1, -k);
        w.Rel(-1, k);
        w.Rel(0, k);
        w.Rel(1, k);
    }
    w.Close();
}

void Diamond(HatchWriter& w, double x, double y)
{
    w.Move(x + 4, y);
    w.Rel(3.6, 3.6);
    w.Rel(-3.6, 3.6);
    w.Rel(-3.6, -3.6);
    w.Rel(3.6, -3.6);
}

// The line width of a hatch figure in page units; 0 keeps the width set
// before the figure.
double HatchWidth(int code)
{
    switch (code) {
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 30:
    case 31:
    case 32:
    case 33:
    case 38:
        return 1;
    case 12:
        return 7;
    case 14:
        return 9;
    case 19:
    case 21:
    case 36:
        return 2.2;
    case 22:
    case 23:
        return 8;
    case 24:
    case 25:
        return 5.25;
    case 26:
        return 14;
    case 27:
        return 15;
    case 28:
        return 8;
    case 29:
        return 4.4;
    default:
        return 0;
    }
}

void WriteHatchFigure(HatchWriter& w, int code, const Box& b)
{
    switch (code) {
    case 2:
        Horizontal(w, b, 8);
        break;
    case 3:
        Vertical(w, b, 8);
        break;
    case 4:
        Falling(w, b, 8);
        break;
    case 5:
        Rising(w, b, 8);
        break;
    case 6:
    case 28:
        Horizontal(w, b, 8);
        Vertical(w, b, 8);
        break;
    case 7:
        Falling(w, b, 8);
        Rising(w, b, 8);
        break;
    case 8:
        Dashes(w, b, 2, 4, 2);
        break;
    case 9:
        Dashes(w, b, 1, 4, 2);
        break;
    case 10:
        Dashes(w, b, 1, 8, 2);
        break;
    case 11:
        Dashes(w, b, 1, 2, 2);
        break;
    case 38:
        Dashes(w, b, 1, 16, 4);
        break;
    case 12:
    case 26:
        ForEachCell(b, 8, [&](double x, double y, long, long) { Square(w, x, y, 7); });
        break;
    case 27: {
        long count = 0;
        ForEachCell(b, 20, [&](double x, double y, long, long) {
            if (count++ % 2 == 0)
                Square(w, x, y, 5);
        });
        break;
    }
    case 13:
        // Bricks: a course every 8 points, joints every 16, staggered.
        ShiftedRows(b, [&](double t, double first, long n) {
            if (t < b.y1)
                w.Segment(b.x0, t, b.x1, t);
            for (long i = 0; i < n; ++i) {
                double x = first + double(i) * 16;
                w.Segment(x, t, x, t - 8);
            }
        });
        break;
    case 14:
        ForEachCell(b, 8, [&](double x, double y, long, long) {
            w.Move(x + 2, y + 2);
            w.Rel(6, -4);
            w.Rel(4, 6);
            w.Rel(-6, 4);
            w.Rel(-4, -6);
            w.Close();
            w.Move(x + 6, y + 6);
            w.Rel(6, 4);
            w.Rel(-4, 6);
            w.Rel(-6, -4);
            w.Rel(4, -6);
            w.Close();
        });
        break;
    case 15: {
        long columns = StepCount(b.x0, b.x1, 8, true);
        for (long c = 0; c < columns; ++c) {
            double x = b.x0 + double(c) * 8;
            double first = b.y0 + 4.0 * double(c % 2);
            long rows = StepCount(first, b.y1, 8, true);
            for (long r = 0; r < rows; ++r) {
                double y = first + double(r) * 8;
                if (c % 2 == 0)
                    w.Segment(x + 2, y + 0.8, x + 6, y + 7.2);
                else
                    w.Segment(x + 2, y + 7.2, x + 6, y + 0.8);
            }
        }
        break;
    }
    case 16: {
        constexpr double arm = 1.9512195121951221;
        ForEachCell(b, 8, [&](double x, double y, long, long) {
            const double arms[4][4] = {{1, 1, arm, 0}, {-1, 1, 0, arm}, {-1, -1, -arm, 0}, {1, -1, 0, -arm}};
            for (const auto& a : arms) {
                w.Move(x + 2, y + 2);
                w.Rel(a[0], a[1]);
                w.Rel(a[2], a[3]);
            }
        });
        break;
    }
    case 17:
    case 21:
        ForEachCell(b, 8, [&](double x, double y, long column, long) { Hexagon(w, x, y, column % 2 == 0); });
        break;
    case 18:
        ShiftedRows(b, [&](double t, double first, long n) {
            for (long i = 0; i < n; ++i) {
                double x = first + double(i) * 16;
                w.Move(x, t);
                w.Arc(x + 8, t, 8, 180, 359.9);
            }
        });
        break;
    case 19: {
        long count = 0;
        ForEachCell(b, 8, [&](double x, double y, long, long) {
            if (count++ % 2 != 0)
                return;
            w.Move(x + 8, y + 4);
            w.Arc(x + 4, y + 4, 4, 0, 359.9);
            w.Move(x + 6, y + 6);
            w.Arc(x + 4, y + 6, 2, 0, 359.9);
        });
        break;
    }
    case 20:
        ForEachCell(b, 8, [&](double x, double y, long, long) {
            w.Move(x, y);
            w.Rel(2, 2);
            w.Rel(4, 0);
            w.Rel(0, 4);
            w.Rel(-4, 0);
            w.Rel(0, -4);
            w.Move(x + 8, y);
            w.Rel(-2, 2);
            w.Move(x, y + 8);
            w.Rel(2, -2);
            w.Move(x + 8, y + 8);
            w.Rel(-2, -2);
        });
        break;
    case 22:
        Horizontal(w, b, 4);
        break;
    case 23:
        Vertical(w, b, 4);
        break;
    case 24:
        Falling(w, b, 4);
        break;
    case 25:
        Rising(w, b, 4);
        break;
    case 29:
    case 36:
        ForEachCell(b, 8, [&](double x, double y, long, long) { Diamond(w, x, y); });
        break;
    case 30:
        Horizontal(w, b, 4);
        break;
    case 31:
        Vertical(w, b, 4);
        break;
    case 32:
        Falling(w, b, 4);
        break;
    case 33:
        Rising(w, b, 4);
        break;
    case 34:
        ForEachCell(b, 8, [&](double x, double y, long, long) {
            w.Move(x, y);
            w.Line(x + 4, y + 4);
            w.Line(x, y + 8);
        });
        break;
    case 35:
        ForEachCell(b, 8, [&](double x, double y, long, long) {
            w.Move(x, y);
            w.Line(x + 4, y + 4);
            w.Line(x + 8, y);
        });
        break;
    case 37:
        ForEachCell(b, 8, [&](double x, double y, long, long) {
            w.Move(x, y);
            w.Rel(0, 8);
            w.Rel(6, 0);
            w.Rel(0, -4);
            w.Rel(-2, 0);
            w.Move(x + 8, y + 1);
            w.Rel(-6, 0);
            w.Rel(0, 4);
            w.Rel(2, 0);
        });
        break;
    default:
        // No figure of its own: the box's two diagonals.
        w.Segment(b.x0, b.y0, b.x1, b.y1);
        w.Segment(b.x0, b.y1, b.x1, b.y0);
        break;
    }
}

// The hatch figure as strokes, inside the clip the caller set.
void WriteHatchLines(CPsDevice& dev, int code, Box b)
{
    CPsOutput& out = dev.Out();
    b.OrderY();
    out.Write("clippath\nnewpath\n");
    double width = HatchWidth(code);
    if (width > 0)
        dev.SetLineWidth(width);
    HatchWriter w(out);
    WriteHatchFigure(w, code, b);
    switch (code) {
    case 16:
    case 17:
    case 20:
    case 21:
    case 29:
    case 36:
    case 37:
        out.Write(" stroke\n");
        break;
    default:
        out.Write("stroke\n");
        break;
    }
}

// The tile as an uncoloured pattern, painted in the given colour.
void WritePatternTile(CPsDevice& dev, int code, const PsColor& color)
{
    CPsOutput& out = dev.Out();
    out.Printf("%g ", color.red / 255.0);
    out.Printf("%g ", color.green / 255.0);
    out.Printf("%g ", color.blue / 255.0);
    out.Write("\n/velm_patdict\n"
              "<< /PatternType 1\n"
              "   /PaintType 2\n"
              "\t  /TilingType 1\n");
    out.Printf("   /BBox [ %g %g %g %g]\n", 0.0, 0.0, 8.0, 8.0);
    out.Printf("   /XStep %g\n", 8.0);
    out.Printf("   /YStep %g\n", 8.0);
    out.Write("   /PaintProc\n"
              "     {\n"
              "      gsave\n");
    out.Printf(" %g %g translate ", 0.0, 0.0);
    out.Printf(" %g %g scale\n", 8.0, 8.0);
    out.Printf(" %d %d true", 8, 8);
    out.Printf(" [%d 0 0 %d 0 %d]\n", 8, -8, 8);
    out.Write(" { < ");
    const BYTE* tile = PsHatchTile(code);
    for (int i = 0; i < 8; ++i)
        out.Printf("%02X", unsigned(tile[i] ^ 0xFF));
    out.Write(" > } imagemask\n"
              "     grestore } bind\n"
              ">> def \n"
              "velm_patdict matrix makepattern\n"
              "/velm_pattern_02d exch def\n"
              "velm_pattern_02d setpattern\n");
}

PsColor Blend(const PsColor& p, double a, const PsColor& f, double b)
{
    auto mix = [&](int pc, int fc) {
        return int16_t(std::clamp(platform::DoubleToInt(pc * a + fc * b), 0, 255));
    };
    PsColor c;
    c.red = mix(p.red, f.red);
    c.green = mix(p.green, f.green);
    c.blue = mix(p.blue, f.blue);
    return c;
}

// Bands 10 points apart, each a stroke 40 page units wide in the colour
// between the pattern colour (weight a) and the fill colour (weight b).
void WriteGradientLines(CPsDevice& dev, int code, Box b, const PsColor& fill, const PsColor& pattern)
{
    CPsOutput& out = dev.Out();
    b.OrderY();
    if (code >= kPsFirstGradient && code <= kPsLastGradient) {
        dev.SetLineWidth(40);
        const bool vertical = code == 50 || code == 51;
        const double from = vertical ? b.x0 : b.y0;
        const double to = vertical ? b.x1 : b.y1;
        // A box without extent gets one band in the starting colour.
        const double c = to > from ? 10 / (to - from) : 0;
        const bool patternFirst = code == 50 || code == 53;
        long n = StepCount(from, to, 10, true);
        for (long k = 0; k < n; ++k) {
            const double t = from + double(k) * 10;
            const double rise = double(k) * c;
            const double a = patternFirst ? 1 - rise : rise;
            const double wf = patternFirst ? rise : 1 - rise;
            dev.SetStrokeColor(Blend(pattern, a, fill, wf));
            if (vertical) {
                out.Printf(" %g %g moveto \n", t, b.y0);
                out.Printf("%g %g lineto\n", t, b.y1);
            } else {
                out.Printf(" %g %g moveto \n", b.x0, t);
                out.Printf("%g %g lineto\n", b.x1, t);
            }
            out.Write("stroke\n");
        }
    }
}

// An axial shading from the fill colour at the start of the axis to the
// pattern colour at its end, set as the current colour.
void WriteShadingPattern(CPsDevice& dev, const Box& b, const PsColor& fill, const PsColor& pattern, int code)
{
    CPsOutput& out = dev.Out();
    const double xm = (b.x0 + b.x1) / 2, ym = (b.y0 + b.y1) / 2;
    double axis[4] = {0, 0, 0, 0};
    switch (code) {
    case 50:
        axis[0] = b.x0;
        axis[1] = ym;
        axis[2] = b.x1;
        axis[3] = ym;
        break;
    case 51:
        axis[0] = b.x1;
        axis[1] = ym;
        axis[2] = b.x0;
        axis[3] = ym;
        break;
    case 52:
        axis[0] = xm;
        axis[1] = b.y0;
        axis[2] = xm;
        axis[3] = b.y1;
        break;
    case 53:
        axis[0] = xm;
        axis[1] = b.y1;
        axis[2] = xm;
        axis[3] = b.y0;
        break;
    default:
        break;
    }
    out.Write("/tv_grad_fill\n"
              "<< \n"
              "   /PatternType 2\n"
              "   /Shading \n"
              "   << \n"
              "      /ShadingType 2\n"
              "      /ColorSpace /DeviceRGB\n"
              "      /AntiAlias true\n");
    out.Printf("      /Coords [ %g %g %g %g]\n", axis[0], axis[1], axis[2], axis[3]);
    out.Write("      /Extend [ true true]\n"
              "      /Function \n"
              "        << \n"
              "           /FunctionType 0\n"
              "           /Domain [ 0 1 ]\n"
              " \t\t   /Range [ 0 1 0 1 0 1]\n"
              "           /DataSource <\n");
    out.Printf("              %02X %02X %02X\n", unsigned(fill.red & 0xFF), unsigned(fill.green & 0xFF),
               unsigned(fill.blue & 0xFF));
    out.Printf("              %02X %02X %02X\n", unsigned(pattern.red & 0xFF), unsigned(pattern.green & 0xFF),
               unsigned(pattern.blue & 0xFF));
    out.Write("           >\n"
              "           /BitsPerSample 8\n"
              "           /Size [ 2 ]\n"
              "        >> \n"
              "   >> \n"
              ">> def \n"
              "tv_grad_fill matrix makepattern\n"
              "/velm_grad_inst exch def\n"
              "velm_grad_inst setpattern\n");
}

// newpath and the width (and a solid dash); the caller adds the path and
// what paints it.
void StartArea(CPsDevice& dev, double width, bool solidDash)
{
    dev.BeginPath();
    dev.SetLineWidth(width);
    if (solidDash)
        dev.SetDash(1);
}

// The area as a clip: the hatch and band strokes stay inside it. The
// graphics state is saved first and EndClippedStrokes restores it, so that
// the clip ends with the strokes without touching a clip that a document
// placing the EPS file has set around it (initclip would drop that one too).
// The colour, width and dash the strokes set end with it: the entry points
// after a fill set their own.
void ClipToArea(CPsDevice& dev, const PsPathRecord& path)
{
    dev.Out().Write("gsave\n");
    StartArea(dev, 0.21, true);
    dev.WritePath(path);
    dev.ClosePath();
    dev.EndPath(CVectorDevice::kPaintClip);
}

void EndClippedStrokes(CPsDevice& dev)
{
    dev.Out().Write("grestore\n");
}

}  // namespace

const BYTE* PsHatchTile(int nPattern)
{
    if (nPattern < kPsFirstHatch || nPattern > kPsLastTile)
        return nullptr;
    return StockFillPattern(nPattern - kFirstPatternFill);
}

int PsPolygon(const PsPathRecord& path, const PsPaintRecord& paint)
{
    CPsDevice& dev = pswrite;
    if (!dev.IsOpen())
        return -1;
    const int pattern = paint.nFillPattern;
    if (!path.bFilling || pattern == kPsFillNone)
        return 0;

    // The box moves with the path, so that a shadow's hatch covers the
    // shadow and not the shape it falls from.
    Box box;
    box.x0 = dev.ToPsX(path.lower.x + path.dOffsetX);
    box.y0 = dev.ToPsY(path.lower.y + path.dOffsetY);
    box.x1 = dev.ToPsX(path.upper.x + path.dOffsetX);
    box.y1 = dev.ToPsY(path.upper.y + path.dOffsetY);

    UINT patternIndex = UINT(paint.nPatternColor);
    UINT fillIndex = UINT(paint.nFillColor);
    if (pattern == kPsFillSolid)
        std::swap(patternIndex, fillIndex);
    const PsColor& patternColor = dev.GetColor(patternIndex);
    const PsColor& fillColor = dev.GetColor(fillIndex);

    // The whole area in the background colour.
    StartArea(dev, 0.01, false);
    dev.WriteColor(patternColor);
    dev.WritePath(path);
    dev.ClosePath();
    dev.EndPath(CVectorDevice::kPaintFill);

    if (pattern >= kPsFirstHatch && pattern <= kPsLastHatch) {
        if (dev.m_bPatternLines || pattern > kPsLastTile) {
            ClipToArea(dev, path);
            dev.WriteColor(fillColor);
            WriteHatchLines(dev, pattern, box);
            EndClippedStrokes(dev);
        } else {
            StartArea(dev, 0.01, false);
            WritePatternTile(dev, pattern, fillColor);
            dev.WritePath(path);
            dev.ClosePath();
            dev.EndPath(CVectorDevice::kPaintFill);
        }
    } else if (pattern >= kPsFirstGradient && pattern <= kPsLastGradient) {
        if (dev.m_bGradientLines) {
            ClipToArea(dev, path);
            WriteGradientLines(dev, pattern, box, fillColor, patternColor);
            EndClippedStrokes(dev);
        } else {
            StartArea(dev, 0.01, false);
            WriteShadingPattern(dev, box, fillColor, patternColor, pattern);
            dev.WritePath(path);
            dev.ClosePath();
            dev.EndPath(CVectorDevice::kPaintFill);
        }
    }
    return 0;
}
