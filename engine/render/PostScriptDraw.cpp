// The drawing entry points of the PostScript writer: colours, quadrilaterals,
// strokes, line-end figures, text, font selection and images. Each writes one
// self-contained group of operators on `pswrite`.
#include "engine/render/PostScriptWriter.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "engine/render/PostScriptDevice.h"

namespace {

// Line-end figure kinds: the high bits choose the figure, the low bits (for
// the circle, the bits from 5 up) the paint.
constexpr int kFigureMask = 0xF0;
constexpr int kPaintMask = 0x0F;
constexpr int kFigurePolygon = 0;
constexpr int kFigureDotFilled = 32;
constexpr int kFigureDotStroked = 64;
constexpr int kFigureFan = 128;

// A line-end circle's radius from the height of its box in page units. The
// factor is the system's, not the exact unit factor: circles come out about
// 2% smaller than the box, as in every file it has written.
constexpr double kCircleRadiusFactor = 10.0 / 72.0;
// The arc stops short of a full turn; closepath completes it.
constexpr double kCircleEndAngle = 358.4;

void MoveToPage(const PsPoint& pt)
{
    pswrite.MoveTo(pswrite.ToPsX(pt.x), pswrite.ToPsY(pt.y));
}

void LineToPage(const PsPoint& pt)
{
    pswrite.LineTo(pswrite.ToPsX(pt.x), pswrite.ToPsY(pt.y));
}

// newpath, the points joined, closepath, the paint.
void WriteLineEndPolygon(const std::vector<PsPoint>& points, size_t count, int paint)
{
    pswrite.BeginPath();
    for (size_t i = 0; i < count; ++i) {
        if (i == 0)
            MoveToPage(points[i]);
        else
            LineToPage(points[i]);
    }
    pswrite.ClosePath();
    pswrite.EndPath(paint);
}

}  // namespace

int PsSetColor(UINT index)
{
    if (!pswrite.IsOpen())
        return -1;
    pswrite.WriteColor(pswrite.GetColor(index));
    return 0;
}

int PsFillQuad(UINT index, double x0, double y0, double x1, double y1, double x2, double y2, double x3,
               double y3)
{
    if (!pswrite.IsOpen())
        return -1;
    pswrite.BeginPath();
    pswrite.WriteColor(pswrite.GetColor(index));
    pswrite.MoveTo(pswrite.ToPsX(x0), pswrite.ToPsY(y0));
    pswrite.LineTo(pswrite.ToPsX(x1), pswrite.ToPsY(y1));
    pswrite.LineTo(pswrite.ToPsX(x2), pswrite.ToPsY(y2));
    pswrite.LineTo(pswrite.ToPsX(x3), pswrite.ToPsY(y3));
    pswrite.ClosePath();
    pswrite.EndPath(CVectorDevice::kPaintFill);
    return 0;
}

int PsStrokePath(const PsPathRecord& path, const PsPaintRecord& paint)
{
    if (!pswrite.IsOpen())
        return -1;
    if (paint.nLinePattern == 0)
        return 0;
    pswrite.BeginPath();
    CVectorDevice& table = pswrite;
    table.SetLineWidth(paint.nLineWeight);
    pswrite.WriteColor(pswrite.GetColor(paint.nLineColor));
    pswrite.SetDash(paint.nLinePattern);
    // A closed path closes every subpath, not only the last one.
    for (size_t i = 0; i + 1 < path.starts.size(); ++i) {
        if (pswrite.WriteSubpath(path, i) && path.bClosed)
            pswrite.ClosePath();
    }
    pswrite.EndPath(CVectorDevice::kPaintStroke);
    return 0;
}

int PsLineEnd(const std::vector<PsPoint>& points, int kind, UINT color, int weight)
{
    if (!pswrite.IsOpen())
        return -1;
    int figure = kind & kFigureMask;
    bool dot = figure == kFigureDotFilled || figure == kFigureDotStroked;
    // Kinds the line-end geometry never makes, and figures without points,
    // write nothing at all (not even their width and colour).
    if ((figure != kFigurePolygon && figure != kFigureFan && !dot) || points.empty())
        return 0;
    if (dot && points.size() < 2)
        return 0;

    CVectorDevice& table = pswrite;
    table.SetLineWidth(weight);
    pswrite.WriteColor(pswrite.GetColor(color));
    int paint = kind & kPaintMask;
    // A mark is drawn solid whatever line it ends: the dash that the line's
    // stroke set is still in effect, so a figure that strokes resets it.
    size_t polygonCount = dot ? points.size() - 2 : points.size();
    bool strokesPolygon = polygonCount > 0 && paint == CVectorDevice::kPaintStroke;
    bool strokesCircle = dot && (kind >> 5) == CVectorDevice::kPaintStroke;
    if (strokesPolygon || strokesCircle)
        pswrite.SetDash(1);
    if (figure == kFigurePolygon) {
        WriteLineEndPolygon(points, points.size(), paint);
    } else if (figure == kFigureFan) {
        pswrite.BeginPath();
        for (size_t i = 1; i < points.size(); ++i) {
            MoveToPage(points[0]);
            LineToPage(points[i]);
        }
        pswrite.ClosePath();
        pswrite.EndPath(paint);
    } else {
        if (polygonCount > 0)
            WriteLineEndPolygon(points, polygonCount, paint);
        const PsPoint& a = points[points.size() - 2];
        const PsPoint& b = points[points.size() - 1];
        double cx = pswrite.ToPsX((a.x + b.x) / 2);
        double cy = pswrite.ToPsY((a.y + b.y) / 2);
        double r = std::fabs(b.y - a.y) * kCircleRadiusFactor;
        pswrite.BeginPath();
        pswrite.MoveTo(cx + r, cy);
        pswrite.Out().Printf("%g %g %g %g %g arc\n", cx, cy, r, 0.0, kCircleEndAngle);
        pswrite.ClosePath();
        pswrite.EndPath(kind >> 5);
    }
    return 0;
}

int PsText(double x, double y, const CString& text, double angle, int style)
{
    if (!pswrite.IsOpen())
        return -1;
    if (text.IsEmpty())
        return 0;
    CPsOutput& out = pswrite.Out();
    out.Write("gsave\n");
    double px = pswrite.ToPsX(x);
    double py = pswrite.ToPsY(y);
    if (angle != 0) {
        out.Printf("%g %g ", CPsDevice::RoundCoord(px), CPsDevice::RoundCoord(py));
        out.Write("translate\n");
        out.Printf("%g rotate\n", angle);
        px = 0;
        py = 0;
    }
    out.Printf(" %g %g ", px, py);
    out.Write("moveto ");
    // Every byte as an octal escape: the file stays 7-bit whatever the code
    // page, and brackets and backslashes need no other care.
    std::string literal = "(";
    literal.reserve(2 + 4 * static_cast<size_t>(text.GetLength()));
    for (unsigned char ch : text.view()) {
        literal += '\\';
        literal += static_cast<char>('0' + ((ch >> 6) & 7));
        literal += static_cast<char>('0' + ((ch >> 3) & 7));
        literal += static_cast<char>('0' + (ch & 7));
    }
    literal += ')';
    out.Write(literal);
    if ((style & 0x30) == 0) {
        out.Write(" show \n");
    } else {
        // Outlined text: the glyph outlines stroked one page unit wide.
        out.Write("true charpath\n");
        CVectorDevice& table = pswrite;
        table.SetLineWidth(1.0);
        out.Write("stroke\n");
    }
    out.Write("grestore\n");
    return 0;
}

int PsSelectFont(int fontIndex, double size, int style)
{
    if (!pswrite.IsOpen())
        return -1;
    // A key never registered gets the table's default record, the resident
    // Helvetica; it is selected but never defined.
    const PsFont& font = pswrite.m_fonts[PsFontKey(fontIndex, style & 3)];
    pswrite.Out().Printf("/%s findfont %g scalefont setfont\n", static_cast<LPCTSTR>(font.strPsName), size);
    return 0;
}

int PsDrawImage(const PsImageRecord& image)
{
    if (!pswrite.IsOpen())
        return -1;
    const int w = image.nWidth;
    const int h = image.nHeight;
    const bool rgb = image.nBitsPerPixel == 24;
    if (!image.pData || w <= 0 || h <= 0 || (!rgb && image.nBitsPerPixel != 8))
        return -1;
    // The rows must lie inside the buffer: the last row's last pixel ends at
    // (h - 1) * row + (w - 1) * step + its own bytes.
    const size_t step = static_cast<size_t>(image.nBytesPerPixel);
    const size_t row = static_cast<size_t>(image.nBytesPerRow);
    const size_t pixelBytes = rgb ? 3 : 1;
    if (image.nBytesPerPixel < static_cast<int>(pixelBytes) || image.nBytesPerRow < 0)
        return -1;
    // Both factors stay below 2^31, so the sum cannot wrap.
    const size_t lastRowStart = static_cast<size_t>(h - 1) * row;
    const size_t rowSpan = static_cast<size_t>(w - 1) * step + pixelBytes;
    if (lastRowStart + rowSpan > image.nDataSize)
        return -1;
    // The readhexstring buffer holds one row of three bytes per pixel.
    if (w > INT_MAX / 3)
        return -1;

    CPsOutput& out = pswrite.Out();
    out.Write("gsave\n");
    out.Printf("     %g %g translate\n", pswrite.ToPsX(image.x), pswrite.ToPsY(image.y));
    out.Printf("     %g %g scale\n", CPsDevice::ToPsLength(image.width), CPsDevice::ToPsLength(image.height));
    out.Printf("     %d %d 8 [ %d 0 0 %d 0 %d ]\n", w, h, w, -h, h);
    out.Write("    {  currentfile\n");
    out.Printf("       %d string readhexstring pop\n", w * 3);
    out.Write("    }\n");
    out.Write("    false 3\n");
    out.Write("    colorimage\n");

    static const char kHex[] = "0123456789ABCDEF";
    std::string line;
    line.reserve(4 + static_cast<size_t>(w) * 6 + 1);
    auto putByte = [&line](unsigned v) {
        line += kHex[(v >> 4) & 15];
        line += kHex[v & 15];
    };
    for (int yRow = 0; yRow < h; ++yRow) {
        line.assign("    ");
        const BYTE* p = image.pData + static_cast<size_t>(yRow) * row;
        for (int xPix = 0; xPix < w; ++xPix, p += step) {
            if (rgb) {
                putByte(p[0]);
                putByte(p[1]);
                putByte(p[2]);
            } else {
                const PsColor black;
                const PsColor& c = p[0] < image.palette.size() ? image.palette[p[0]] : black;
                putByte(static_cast<unsigned>(std::clamp<int>(c.red, 0, 255)));
                putByte(static_cast<unsigned>(std::clamp<int>(c.green, 0, 255)));
                putByte(static_cast<unsigned>(std::clamp<int>(c.blue, 0, 255)));
            }
        }
        line += '\n';
        out.Write(line);
    }
    out.Write("grestore\n");
    return 0;
}
