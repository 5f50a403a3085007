// The path-shape page (bench/BenchPathPage.h, 10,000 shapes) drawn through
// the root group's Draw on a 2000 x 1500 memory DC with the DC's default
// (antialiased) drawing, against the same device primitives drawn straight
// with Cairo on an image surface of the same size in the same run: the
// shadows and fills as polygons in their colours, 8 x 8 patterns as
// repeating surfaces from the shape's origin, graded fills as 65 bands
// clipped by the path, and (argument "outline" 1) the strokes with their
// widths and dashes and the arrowheads as small filled triangles. Each
// iteration draws the page both ways; the counters give one page's time per
// way (milliseconds), shapes / Cairo, and the share of pixels each painted.
//
// The page's open paths end in the table's filled arrowheads, as the
// reference's triangles do. The second benchmark gives the open paths of
// the same page every line-end style (1-60) at the end and half of them
// one at the begin, as the page had them when the line ends came (then
// styles 1-40), and its reference draws the same marks where the line
// ends place them: filled polygons, outlines, spokes and circles. The goal
// of both is at most 1.5 times the reference.
//
// Instructions of one page (callgrind, "outline" 1): the shapes' Draw took
// 2.56G while every dash was a stroke of its own (157,000 strokes) and the
// open paths carried all 40 line-end styles and begin marks on half of
// them; with a section's dashes stroked at once 2.09G, against about 1.5G
// for the reference. With arrowheads only: 1.33G against 1.56G (the line
// ends 0.23G). Time (CPU, a machine loaded with 4 runnable jobs on 8
// cores, four runs): shapes 179 to 248 ms, Cairo 190 to 233 ms, ratio 0.94
// to 1.06.
//
// Every line-end style (Release, a machine loaded with 23 to 27 runnable
// jobs on 8 cores, medians of 5 runs, wall time): shapes 637 ms, Cairo
// 498 ms, ratio 1.18 (goal met); in two runs under heavier load the
// medians of the ratio were 1.21 and 1.69 (3 runs), the runs themselves
// spreading by 15 to 40 %. The arrowhead page in the same runs: 0.89 to
// 1.23. Instructions of one page (callgrind): the shapes' Draw 2.57G, of
// which the line ends 1.44G; the reference 2.40G (strokes and marks 1.82G,
// fills 0.58G), a ratio of 1.07.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "bench/BenchPathPage.h"
#include "engine/render/DrawDevice.h"
#include "engine/render/FillPatterns.h"
#include "engine/render/LineEnd.h"
#include "engine/render/LineEndTable.h"
#include "engine/render/PostScriptLineEnd.h"
#include "engine/render/PostScriptRecords.h"

namespace {

constexpr int kWidth = 2000;
constexpr int kHeight = 1500;
constexpr int kShapes = 10000;

// What one shape puts on the device, in device pixels.
struct Figure {
    std::vector<std::vector<CPoint>> polygons;  // one a section
    bool bClosed = false;
    COLORREF fill1 = 0, fill2 = 0;  // fill colour, pattern colour
    COLORREF shadow1 = 0, shadow2 = 0;
    COLORREF line = 0;
    int nFill = 0;
    int nShadow = 0;
    int nLinePattern = 0;
    int nPenWidth = 0;
    CPoint origin;  // the shape's local origin: where its pattern starts
    double dArrow = 0;
    // The line-end marks as the line ends place them (the page of every
    // style); the arrowhead page draws its triangle from dArrow instead.
    struct Mark {
        int nKind = 0;  // a kPsLineEnd* figure
        std::vector<CPoint> points;
    };
    std::vector<Mark> marks;
    double dMarkWidth = 1;
};

struct Reference {
    std::vector<Figure> figures;
    CPoint shadowOffset;
};

// The marks of the shape's open sections, placed as its drawing places
// them, in device pixels.
void AddMarks(CShape* pShape, CViewContext* pContext, Figure& f)
{
    const CLineFormat* pLine = pShape->GetLineFormat();
    f.dMarkWidth = std::max(1.0,
                            std::ceil(std::max(pLine->LineWeight, 0) * pContext->GetPixelsPerScaledUnitX()
                                      * pContext->GetDrawingScale()));
    std::vector<PsPoint> outline;
    for (int s = 0; s < pShape->GetGeometryCount(); s++) {
        CGeometry* pSection = pShape->GetSection(s);
        if (pSection->Filled.GetValue() != 0 || pSection->GetRowCount() < 2)
            continue;
        CDPoint lower;
        CDPoint upper;
        pShape->ClipSectionEnds(pShape->GetParentTransform(), &lower, &upper, 0, s);
        const struct {
            const CLineEnd* pMark;
            int nStyle;
        } ends[] = {{pSection->GetBeginLineEnd(), pLine->LineBegin},
                    {pSection->GetEndLineEnd(), pLine->LineEnd}};
        for (const auto& end : ends) {
            Figure::Mark mark;
            if (end.pMark == nullptr || end.nStyle == 0
                || end.pMark->ComputeOutline(outline, mark.nKind) == 0)
                continue;
            for (const PsPoint& p : outline)
                mark.points.push_back(pContext->PageToDevicePoint(CDPoint(p.x, p.y)));
            f.marks.push_back(std::move(mark));
        }
    }
}

Reference MakeReference(CBenchPage& page, bool bMarks)
{
    Reference ref;
    CViewContext* pContext = page.GetContext();
    const CPoint zero = pContext->PageToDevicePoint(CDPoint(0, 0));
    const CPoint shifted =
        pContext->PageToDevicePoint(CDPoint(pContext->GetShadowOffsetX(), pContext->GetShadowOffsetY()));
    ref.shadowOffset = CPoint(shifted.x - zero.x, shifted.y - zero.y);
    CGroup* pRoot = page.GetRoot();
    for (int i = 0; i < pRoot->GetMemberCount(); i++) {
        auto* pShape = static_cast<CShape*>(pRoot->GetMember(i));
        Figure f;
        for (int s = 0; s < pShape->GetGeometryCount(); s++) {
            const CGeometry* pSection = pShape->GetSection(s);
            f.bClosed = pSection->Filled.GetValue() != 0;
            std::vector<CPoint> points;
            for (int r = 0; r < pSection->GetRowCount(); r++) {
                for (const CDPoint& p : pSection->GetRow(r)->GetSamples())
                    points.push_back(pContext->PageToDevicePoint(p));
            }
            f.polygons.push_back(points);
        }
        const CFillRecord* pFill = pShape->GetFillRecord();
        const CLineFormat* pLine = pShape->GetLineFormat();
        f.fill1 = pContext->GetPaletteColor(pFill->FillColor.GetValue());
        f.fill2 = pContext->GetPaletteColor(pFill->FillPatColor);
        f.shadow1 = pContext->GetPaletteColor(pFill->ShadowColor);
        f.shadow2 = pContext->GetPaletteColor(pFill->ShadowPatColor);
        f.line = pContext->GetPaletteColor(pLine->LineColor);
        f.nFill = pFill->FillPattern;
        f.nShadow = pFill->ShadowPattern;
        f.nLinePattern = pLine->LinePattern;
        f.nPenWidth = std::max(1, pShape->GetOutlinePenWidth());
        const POINT o = pShape->LocalToDevice(CDPoint(0, 0));
        f.origin = CPoint(o.x, o.y);
        f.dArrow = pContext->PageToDeviceX(LineEndLength(pLine->LineEnd, pLine->LineEndSize));
        if (bMarks) {
            f.dArrow = 0;
            AddMarks(pShape, pContext, f);
        }
        ref.figures.push_back(std::move(f));
    }
    return ref;
}

void SetColor(cairo_t* cr, COLORREF c)
{
    cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
}

void AddPolygons(cairo_t* cr, const Figure& f, CPoint shift)
{
    for (const std::vector<CPoint>& poly : f.polygons) {
        if (poly.empty())
            continue;
        cairo_move_to(cr, poly[0].x + shift.x, poly[0].y + shift.y);
        for (size_t k = 1; k < poly.size(); k++)
            cairo_line_to(cr, poly[k].x + shift.x, poly[k].y + shift.y);
        cairo_close_path(cr);
    }
}

// The fill of one code in two colours, as the device would paint it.
void FillReference(cairo_t* cr, const Figure& f, int nCode, COLORREF c1, COLORREF c2, CPoint shift)
{
    cairo_new_path(cr);
    AddPolygons(cr, f, shift);
    if (nCode == kFillSolid) {
        SetColor(cr, c1);
        cairo_fill(cr);
    } else if (nCode >= kFirstPatternFill && nCode <= kLastPatternFill) {
        // An 8 x 8 tile from the stock pattern, repeated from the origin.
        uint32_t pixels[64];
        const BYTE* pRows = StockFillPattern(nCode - kFirstPatternFill);
        const uint32_t clear = (GetRValue(c1) << 16) | (GetGValue(c1) << 8) | GetBValue(c1);
        const uint32_t set = (GetRValue(c2) << 16) | (GetGValue(c2) << 8) | GetBValue(c2);
        for (int y = 0; y < 8; y++) {
            for (int x = 0; x < 8; x++)
                pixels[y * 8 + x] = (pRows[y] >> (7 - x)) & 1 ? set : clear;
        }
        cairo_surface_t* tile = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels),
                                                                    CAIRO_FORMAT_RGB24, 8, 8, 32);
        cairo_pattern_t* pattern = cairo_pattern_create_for_surface(tile);
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
        cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
        cairo_matrix_t m;
        cairo_matrix_init_translate(&m, -(f.origin.x + shift.x), -(f.origin.y + shift.y));
        cairo_pattern_set_matrix(pattern, &m);
        cairo_set_source(cr, pattern);
        cairo_fill(cr);
        cairo_pattern_destroy(pattern);
        cairo_surface_destroy(tile);
    } else if (nCode >= kFirstGradedFill && nCode <= kLastGradedFill) {
        // 65 bands over the box, clipped by the path.
        double x0, y0, x1, y1;
        cairo_path_extents(cr, &x0, &y0, &x1, &y1);
        cairo_save(cr);
        cairo_clip(cr);
        const bool bAlongX = nCode <= 51;
        const bool bSwap = nCode == 51 || nCode == 53;
        const COLORREF a = bSwap ? f.fill2 : f.fill1, b = bSwap ? f.fill1 : f.fill2;
        const double extent = bAlongX ? x1 - x0 : y1 - y0;
        for (int k = 0; k <= CDrawDevice::kGradientSteps; k++) {
            const double t = double(k) / CDrawDevice::kGradientSteps;
            cairo_set_source_rgb(cr, (GetRValue(a) + t * (GetRValue(b) - GetRValue(a))) / 255.0,
                                 (GetGValue(a) + t * (GetGValue(b) - GetGValue(a))) / 255.0,
                                 (GetBValue(a) + t * (GetBValue(b) - GetBValue(a))) / 255.0);
            const double from =
                (bAlongX ? x0 : y0) + extent * (k == 0 ? 0 : k - 1) / CDrawDevice::kGradientSteps;
            const double to =
                (bAlongX ? x0 : y0) + extent * (k == 0 ? 1 : double(k) / CDrawDevice::kGradientSteps);
            if (bAlongX)
                cairo_rectangle(cr, std::floor(from), y0, std::ceil(to) - std::floor(from), y1 - y0);
            else
                cairo_rectangle(cr, x0, std::floor(from), x1 - x0, std::ceil(to) - std::floor(from));
            cairo_fill(cr);
        }
        cairo_restore(cr);
    }
    cairo_new_path(cr);
}

// A closed outline through the points.
void AddClosed(cairo_t* cr, const std::vector<CPoint>& points, size_t nCount, CPoint shift)
{
    for (size_t k = 0; k < nCount; k++) {
        const double x = points[k].x + shift.x + 0.5;
        const double y = points[k].y + shift.y + 0.5;
        if (k == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

// The line-end marks as the device draws them: a solid pen of the mark's
// width and a brush of its colour; filled polygons without outline, closed
// outlines, spokes, and circles (filled and outlined, or outlined) before
// their outline.
void DrawMarks(cairo_t* cr, const Figure& f, CPoint shift)
{
    cairo_set_line_width(cr, f.dMarkWidth);
    for (const Figure::Mark& mark : f.marks) {
        const std::vector<CPoint>& pts = mark.points;
        switch (mark.nKind) {
        case kPsLineEndFilled:
            AddClosed(cr, pts, pts.size(), shift);
            cairo_fill(cr);
            break;
        case kPsLineEndStroked:
            AddClosed(cr, pts, pts.size(), shift);
            cairo_stroke(cr);
            break;
        case kPsLineEndFan:
            for (size_t k = 1; k < pts.size(); k += 2) {
                cairo_move_to(cr, pts[k - 1].x + shift.x + 0.5, pts[k - 1].y + shift.y + 0.5);
                cairo_line_to(cr, pts[k].x + shift.x + 0.5, pts[k].y + shift.y + 0.5);
            }
            cairo_stroke(cr);
            break;
        case kPsLineEndDotFilled:
        case kPsLineEndDot: {
            if (pts.size() < 2)
                break;
            const CPoint a = pts[pts.size() - 2];
            const CPoint b = pts[pts.size() - 1];
            const double rx = std::abs(b.x - a.x) / 2.0;
            const double ry = std::abs(b.y - a.y) / 2.0;
            if (rx > 0 && ry > 0) {
                cairo_save(cr);
                cairo_translate(cr, (a.x + b.x) / 2.0 + shift.x, (a.y + b.y) / 2.0 + shift.y);
                cairo_scale(cr, rx, ry);
                cairo_arc(cr, 0, 0, 1, 0, 6.283185307);
                cairo_restore(cr);
                if (mark.nKind == kPsLineEndDotFilled)
                    cairo_fill_preserve(cr);
                cairo_stroke(cr);
            }
            if (pts.size() > 2) {
                AddClosed(cr, pts, pts.size() - 2, shift);
                cairo_stroke(cr);
            }
            break;
        }
        default:
            break;
        }
    }
}

// The outline with its width and dashes, and an arrowhead triangle at the
// end of an open path (or the marks of every style).
void StrokeReference(cairo_t* cr, const Figure& f, COLORREF color, CPoint shift)
{
    if (f.nLinePattern == 0)
        return;
    SetColor(cr, color);
    cairo_set_line_width(cr, f.nPenWidth);
    if (f.nLinePattern > 1) {
        const double dash[2] = {6.0 * f.nPenWidth, 3.0 * f.nPenWidth};
        cairo_set_dash(cr, dash, 2, 0);
    }
    for (const std::vector<CPoint>& poly : f.polygons) {
        if (poly.empty())
            continue;
        cairo_move_to(cr, poly[0].x + shift.x + 0.5, poly[0].y + shift.y + 0.5);
        for (size_t k = 1; k < poly.size(); k++)
            cairo_line_to(cr, poly[k].x + shift.x + 0.5, poly[k].y + shift.y + 0.5);
        cairo_stroke(cr);
        if (!f.bClosed && f.dArrow > 0 && poly.size() >= 2) {
            const CPoint tip = poly.back();
            const CPoint prev = poly[poly.size() - 2];
            const double angle = std::atan2(tip.y - prev.y, tip.x - prev.x);
            const double l = f.dArrow;
            cairo_move_to(cr, tip.x + shift.x, tip.y + shift.y);
            cairo_line_to(cr, tip.x + shift.x - l * std::cos(angle - 0.4),
                          tip.y + shift.y - l * std::sin(angle - 0.4));
            cairo_line_to(cr, tip.x + shift.x - l * std::cos(angle + 0.4),
                          tip.y + shift.y - l * std::sin(angle + 0.4));
            cairo_close_path(cr);
            cairo_fill(cr);
        }
    }
    cairo_set_dash(cr, nullptr, 0, 0);
    if (!f.marks.empty())
        DrawMarks(cr, f, shift);
}

void DrawReference(cairo_t* cr, const Reference& ref, bool bOutline)
{
    for (const Figure& f : ref.figures) {
        if (f.nShadow != 0) {
            if (f.nFill != 0)
                FillReference(cr, f, f.nShadow, f.shadow1, f.shadow2, ref.shadowOffset);
            if (bOutline)
                StrokeReference(cr, f, f.shadow1, ref.shadowOffset);
        }
        if (f.bClosed)
            FillReference(cr, f, f.nFill, f.fill1, f.fill2, CPoint(0, 0));
        if (bOutline)
            StrokeReference(cr, f, f.line, CPoint(0, 0));
    }
}

// The share of the pixels that are not white, so that a run shows that both
// ways painted about as much.
double PaintedShare(const uint32_t* pPixels, size_t nCount)
{
    size_t nPainted = 0;
    for (size_t i = 0; i < nCount; i++)
        nPainted += (pPixels[i] & 0xFFFFFFu) != 0xFFFFFFu ? 1 : 0;
    return double(nPainted) / double(nCount);
}

double Seconds(std::chrono::steady_clock::time_point from)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

// One page both ways; bOutline: the reference draws the outlines and marks.
void RunPage(benchmark::State& state, bool bOutline, PathPageMarks marks)
{
    CBenchPage page;
    CViewContext* pContext = page.GetContext();
    pContext->SetResolutionX(CViewContext::ResolutionFromDpi(96));
    pContext->SetResolutionY(CViewContext::ResolutionFromDpi(96));
    pContext->UpdateScale();
    MakePathShapePage(page, kShapes, marks);

    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateBitmap(kWidth, kHeight, 1, 32, nullptr);
    HGDIOBJ hOldBitmap = ::SelectObject(dc.GetSafeHdc(), bitmap.GetSafeHandle());
    dc.FillSolidRect(0, 0, kWidth, kHeight, RGB(255, 255, 255));
    pContext->SetDC(&dc);
    pContext->SetInvalidRect(CDRect(0, 0, kPathPageWidth, kPathPageHeight));
    const Reference ref = MakeReference(page, marks == PathPageMarks::kEveryLineEnd);

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);

    double shapeSeconds = 0, cairoSeconds = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        page.GetRoot()->Draw();
        shapeSeconds += Seconds(t0);
        auto t1 = std::chrono::steady_clock::now();
        DrawReference(cr, ref, bOutline);
        cairo_surface_flush(surface);
        cairoSeconds += Seconds(t1);
    }
    const double n = double(state.iterations());
    state.counters["shapes_ms"] = shapeSeconds * 1000 / n;
    state.counters["cairo_ms"] = cairoSeconds * 1000 / n;
    state.counters["ratio"] = cairoSeconds > 0 ? shapeSeconds / cairoSeconds : 0;

    std::vector<uint32_t> pixels(size_t(kWidth) * kHeight);
    bitmap.GetBitmapBits(DWORD(pixels.size() * 4), pixels.data());
    state.counters["shapes_painted"] = PaintedShare(pixels.data(), pixels.size());
    cairo_surface_flush(surface);
    state.counters["cairo_painted"] =
        PaintedShare(reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface)), pixels.size());

    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    pContext->SetDC(nullptr);
    ::SelectObject(dc.GetSafeHdc(), hOldBitmap);
    dc.DeleteDC();
}

void BM_PathShapePage(benchmark::State& state)
{
    RunPage(state, state.range(0) != 0, PathPageMarks::kArrowheads);
}

// The page whose open paths carry every line-end style (1-60) at the end
// and half of them one at the begin, against the same marks drawn with
// Cairo: filled polygons, outlines, spokes and circles, placed where the
// line ends place them. The reference strokes each path whole, as on the
// arrowhead page.
void BM_PathShapePageEveryLineEnd(benchmark::State& state)
{
    RunPage(state, true, PathPageMarks::kEveryLineEnd);
}

// The shapes always draw their outlines and line ends: only argument 1
// compares like with like (argument 0 shows what the fills cost Cairo).
BENCHMARK(BM_PathShapePage)->ArgName("outline")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PathShapePageEveryLineEnd)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
