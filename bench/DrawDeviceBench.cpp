// The drawing device against raw Cairo: a page of mixed drawing (solid lines,
// dashed polylines, polygons, ellipses, text) drawn through CDrawDevice on a
// 1600 x 1200 memory DC, antialiased, in R2_COPYPEN, and the same figures
// drawn with Cairo directly on an image surface of the same size. Each
// benchmark reports both times per page and their ratio as counters.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/render/DrawDevice.h"
#include "platform/gdi/GdiText.h"

namespace {

// Both canvases take their size from these two, and MakePage uses them as the ranges of its random
// coordinates. Changing either one changes every figure on the page, so times taken before and
// after can't be compared.
constexpr int kWidth = 1600;
constexpr int kHeight = 1200;
// The length of kPalette and of the pen and brush arrays, and the bound for every random colour
// index. If it grows without new palette entries, the added ones are zero, which is black.
constexpr int kColors = 8;

// What a page holds, by kind; a benchmark draws a subset of the kinds.
enum Kind : unsigned {
    kLines = 1,
    kDashed = 2,
    kPolygons = 4,
    kEllipses = 8,
    kText = 16,
    // Bit masks, tested with & in both Draw methods: kSolid is 1 + 4 + 8 = 13 and kAll is 31.
    kSolid = kLines | kPolygons | kEllipses,
    kAll = kSolid | kDashed | kText,
};

struct Line {
    POINT a, b;
    int color;
    int width;  // 1 (cosmetic) or 3
};

struct Polyline {
    POINT pts[5];
    int color;
    // An index into kDashRows, 0 to 3, not the device's own pattern number: index 1 selects
    // pattern 5, with dash 10 and gap 10.
    int pattern;  // one of the patterns with a two-entry dash
};

struct Polygon {
    // Only the first count points (3 to 6) are set; the rest stay zero and neither canvas reads
    // them.
    POINT pts[6];
    int count;
    int fill, pen;
};

struct Ellipse {
    RECT rc;
    int fill, pen;
};

struct Text {
    POINT at;
    int color;
};

struct Page {
    std::vector<Line> lines;
    std::vector<Polyline> dashed;
    std::vector<Polygon> polygons;
    std::vector<Ellipse> ellipses;
    std::vector<Text> texts;
};

const COLORREF kPalette[kColors] = {RGB(0, 0, 0),     RGB(200, 30, 30),  RGB(30, 120, 200), RGB(40, 160, 60),
                                    RGB(230, 150, 0), RGB(120, 40, 160), RGB(0, 140, 140),  RGB(90, 90, 90)};

// Patterns whose rows repeat one dash and one gap, so that Cairo's dash
// array can say the same: 2 (80 30), 5 (10 10), 7 (50 50), 11 (30 20).
struct DashRow {
    int pattern;
    double on, off;
};
const DashRow kDashRows[] = {{2, 80, 30}, {5, 10, 10}, {7, 50, 50}, {11, 30, 20}};

const char kSample[] = "Kestrav mind map 0123";

// A fixed sequence, so that every run draws the same page.
class Lcg {
public:
    // Gives 0 to n - 1; n must be above zero. The product wraps modulo 2^64, as unsigned
    // arithmetic does. The shift drops the low bits, which repeat after short periods in such a
    // generator.
    int Next(int n)
    {
        m_state = m_state * 6364136223846793005ull + 1442695040888963407ull;
        return int((m_state >> 33) % uint64_t(n));
    }

private:
    uint64_t m_state = 12345;
};

// The page depends on the exact order of the Next calls, so adding or moving one changes all
// figures after it. The calls inside braces are safe to rely on, because a braced list is
// evaluated left to right; function arguments are not.
Page MakePage()
{
    Page page;
    Lcg r;
    for (int i = 0; i < 2000; ++i) {
        POINT a{r.Next(kWidth), r.Next(kHeight)};
        // Each offset is -150 to 150, so an end can lie outside the image and both sides then have
        // to clip it.
        POINT b{a.x + r.Next(301) - 150, a.y + r.Next(301) - 150};
        // Every fourth line is wide: 500 of the 2000.
        page.lines.push_back({a, b, r.Next(kColors), i % 4 == 0 ? 3 : 1});
    }
    for (int i = 0; i < 200; ++i) {
        Polyline p{};
        p.pts[0] = POINT{r.Next(kWidth), r.Next(kHeight)};
        for (int k = 1; k < 5; ++k)
            p.pts[k] = POINT{p.pts[k - 1].x + r.Next(401) - 200, p.pts[k - 1].y + r.Next(401) - 200};
        p.color = r.Next(kColors);
        // The bound must stay equal to the number of rows in kDashRows.
        p.pattern = r.Next(4);
        page.dashed.push_back(p);
    }
    for (int i = 0; i < 300; ++i) {
        Polygon p{};
        p.count = 3 + r.Next(4);
        int cx = r.Next(kWidth), cy = r.Next(kHeight), radius = 10 + r.Next(60);
        for (int k = 0; k < p.count; ++k) {
            // Corners lie evenly on a circle, cut to whole pixels towards the centre. With count 4
            // and radius 10, k = 0 gives (cx + 10, cy) and k = 1 gives (cx, cy + 10).
            double t = 6.283185307 * k / p.count;
            p.pts[k] = POINT{cx + int(radius * std::cos(t)), cy + int(radius * std::sin(t))};
        }
        p.fill = r.Next(kColors);
        p.pen = r.Next(kColors);
        page.polygons.push_back(p);
    }
    for (int i = 0; i < 200; ++i) {
        int x = r.Next(kWidth), y = r.Next(kHeight);
        // Widths are 8 to 127 and heights 8 to 87. They must stay above 1, because the Cairo side
        // scales by (size - 1) / 2 and a zero scale puts its context into an error state.
        page.ellipses.push_back(
            {RECT{x, y, x + 8 + r.Next(120), y + 8 + r.Next(80)}, r.Next(kColors), r.Next(kColors)});
    }
    for (int i = 0; i < 100; ++i)
        page.texts.push_back({POINT{r.Next(kWidth - 200), r.Next(kHeight - 20)}, r.Next(kColors)});
    return page;
}

const Page& ThePage()
{
    // Built on the first call and shared by all runs; BM_Page asks for it before its timed loop.
    static const Page s_page = MakePage();
    return s_page;
}

// ---------------------------------------------------------------------------
// Through the device
// ---------------------------------------------------------------------------

class DeviceCanvas {
public:
    DeviceCanvas()
    {
        m_dc.CreateCompatibleDC(nullptr);
        m_bitmap.CreateBitmap(kWidth, kHeight, 1, 32, nullptr);
        // The bitmap has to be selected before the white fill below, or the fill would not reach
        // it. The old one is kept for the destructor.
        m_hOldBitmap = ::SelectObject(m_dc.GetSafeHdc(), m_bitmap.GetSafeHandle());
        m_dc.SetAntialias(TRUE);
        m_dc.SetROP2(R2_COPYPEN);
        m_dc.FillSolidRect(0, 0, kWidth, kHeight, RGB(255, 255, 255));
        // Pens and brushes are made here once, so the timed Draw only selects them.
        for (int i = 0; i < kColors; ++i) {
            m_thin[i].CreatePen(PS_SOLID, 1, kPalette[i]);
            m_wide[i].CreatePen(PS_SOLID, 3, kPalette[i]);
            m_brush[i].CreateSolidBrush(kPalette[i]);
        }
        LOGFONT lf{};
        // A negative height asks for the character height without internal leading, which
        // corresponds to the font size 14 set in CairoCanvas.
        lf.lfHeight = -14;
        lf.lfWeight = FW_NORMAL;
        std::strncpy(lf.lfFaceName, "Arial", LF_FACESIZE - 1);
        m_font.CreateFontIndirect(&lf);
        m_device.SetDC(&m_dc);
    }
    // The bitmap is taken out of the DC before the DC goes, since GDI doesn't delete a bitmap that
    // is still selected.
    ~DeviceCanvas()
    {
        ::SelectObject(m_dc.GetSafeHdc(), m_hOldBitmap);
        m_dc.DeleteDC();
    }

    // Draws the kinds in the same order as CairoCanvas::Draw. Neither clears the image first, so
    // each iteration paints over the one before.
    void Draw(const Page& page, unsigned kinds)
    {
        CDrawDevice& d = m_device;
        // The previous pen and brush are put back at the end, so that the device isn't left with
        // this canvas's objects selected.
        CPen* oldPen = d.SelectPen(&m_thin[0]);
        CBrush* oldBrush = d.SelectBrush(&m_brush[0]);
        if (kinds & kLines) {
            for (const Line& l : page.lines) {
                d.SelectPenWidth(l.width == 1 ? &m_thin[l.color] : &m_wide[l.color]);
                d.MoveTo(l.a.x, l.a.y);
                d.LineTo(l.b.x, l.b.y);
            }
        }
        if (kinds & kDashed) {
            d.SetPatternScale(1.0);
            for (const Polyline& p : page.dashed) {
                d.SelectPenWidth(&m_thin[p.color]);
                int old = d.SetLinePattern(kDashRows[p.pattern].pattern);
                d.MoveTo(p.pts[0].x, p.pts[0].y);
                // The first point went in through MoveTo, so only the other four are passed.
                d.DrawPointList(p.pts + 1, 4);
                d.SetLinePattern(old);
            }
        }
        if (kinds & kPolygons) {
            for (const Polygon& p : page.polygons) {
                d.SelectBrush(&m_brush[p.fill]);
                d.SelectPen(&m_thin[p.pen]);
                d.Polygon(p.pts, p.count);
            }
        }
        if (kinds & kEllipses) {
            for (const Ellipse& e : page.ellipses) {
                d.SelectBrush(&m_brush[e.fill]);
                d.SelectPen(&m_thin[e.pen]);
                d.EllipseRect(e.rc);
            }
        }
        if (kinds & kText) {
            CFont* oldFont = d.SelectFont(&m_font);
            d.SetBkMode(TRANSPARENT);
            CString text(kSample);
            for (const Text& t : page.texts) {
                d.SetTextColor(kPalette[t.color]);
                d.TextOut(t.at.x, t.at.y, text);
            }
            d.SelectFont(oldFont);
        }
        d.SelectBrush(oldBrush);
        d.SelectPen(oldPen);
    }

private:
    CBitmap m_bitmap;  // outlives the DC
    CDC m_dc;
    HGDIOBJ m_hOldBitmap = nullptr;
    CPen m_thin[kColors];
    CPen m_wide[kColors];
    CBrush m_brush[kColors];
    CFont m_font;
    // Declared after the DC and the pens it is given, so it is destroyed before them.
    CDrawDevice m_device;
};

// ---------------------------------------------------------------------------
// With Cairo directly
// ---------------------------------------------------------------------------

void SetColor(cairo_t* cr, int index)
{
    COLORREF c = kPalette[index];
    // Cairo takes channels from 0 to 1: RGB(200, 30, 30) becomes about 0.78, 0.12, 0.12.
    cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
}

class CairoCanvas {
public:
    CairoCanvas()
    {
        m_surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
        m_cr = cairo_create(m_surface);
        cairo_set_source_rgb(m_cr, 1, 1, 1);
        cairo_paint(m_cr);
        cairo_set_antialias(m_cr, CAIRO_ANTIALIAS_DEFAULT);
        cairo_select_font_face(m_cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(m_cr, 14);
    }
    ~CairoCanvas()
    {
        // The context holds its own reference to the surface, so both must be released to free the
        // image.
        cairo_destroy(m_cr);
        cairo_surface_destroy(m_surface);
    }

    // The same figures through pixel centres, as the device draws them: thin
    // lines with flat ends, wide ones with GDI's round ends and joins.
    void Draw(const Page& page, unsigned kinds)
    {
        cairo_t* cr = m_cr;
        if (kinds & kLines) {
            for (const Line& l : page.lines) {
                SetColor(cr, l.color);
                cairo_set_line_width(cr, l.width);
                cairo_set_line_cap(cr, l.width == 1 ? CAIRO_LINE_CAP_BUTT : CAIRO_LINE_CAP_ROUND);
                cairo_set_line_join(cr, l.width == 1 ? CAIRO_LINE_JOIN_MITER : CAIRO_LINE_JOIN_ROUND);
                // Whole coordinates are pixel corners in Cairo. With the half added, a line of
                // width 1 along y = 10 covers exactly pixel row 10 instead of half of rows 9 and
                // 10.
                cairo_move_to(cr, l.a.x + 0.5, l.a.y + 0.5);
                cairo_line_to(cr, l.b.x + 0.5, l.b.y + 0.5);
                cairo_stroke(cr);
            }
        }
        // Needed even when no lines were drawn, because Cairo's default width is 2.
        cairo_set_line_width(cr, 1);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
        if (kinds & kDashed) {
            for (const Polyline& p : page.dashed) {
                double dash[2] = {kDashRows[p.pattern].on, kDashRows[p.pattern].off};
                cairo_set_dash(cr, dash, 2, 0);
                SetColor(cr, p.color);
                cairo_move_to(cr, p.pts[0].x + 0.5, p.pts[0].y + 0.5);
                for (int k = 1; k < 5; ++k)
                    cairo_line_to(cr, p.pts[k].x + 0.5, p.pts[k].y + 0.5);
                cairo_stroke(cr);
            }
            // Without this the outlines of polygons and ellipses would be dashed too.
            cairo_set_dash(cr, nullptr, 0, 0);
        }
        if (kinds & kPolygons) {
            for (const Polygon& p : page.polygons) {
                cairo_move_to(cr, p.pts[0].x + 0.5, p.pts[0].y + 0.5);
                for (int k = 1; k < p.count; ++k)
                    cairo_line_to(cr, p.pts[k].x + 0.5, p.pts[k].y + 0.5);
                cairo_close_path(cr);
                SetColor(cr, p.fill);
                // Keeps the path for the outline; cairo_stroke then clears it for the next figure.
                cairo_fill_preserve(cr);
                SetColor(cr, p.pen);
                cairo_stroke(cr);
            }
        }
        if (kinds & kEllipses) {
            for (const Ellipse& e : page.ellipses) {
                // The right and bottom edges are exclusive. For left 100 and right 108, rx is 3.5
                // and the centre 104, so the outline runs from 100.5 to 107.5, the centres of the
                // first and last pixel.
                double rx = (e.rc.right - e.rc.left - 1) / 2.0, ry = (e.rc.bottom - e.rc.top - 1) / 2.0;
                cairo_save(cr);
                cairo_translate(cr, e.rc.left + rx + 0.5, e.rc.top + ry + 0.5);
                cairo_scale(cr, rx, ry);
                cairo_arc(cr, 0, 0, 1, 0, 6.283185307);
                // The path keeps its shape, but the scale is gone before the stroke; otherwise the
                // pen would be stretched by rx and ry.
                cairo_restore(cr);
                SetColor(cr, e.fill);
                cairo_fill_preserve(cr);
                SetColor(cr, e.pen);
                cairo_stroke(cr);
            }
        }
        if (kinds & kText) {
            for (const Text& t : page.texts) {
                SetColor(cr, t.color);
                // Cairo places text by its baseline, the device by its top, hence the shift by the
                // font size.
                cairo_move_to(cr, t.at.x, t.at.y + 14);
                cairo_show_text(cr, kSample);
            }
        }
        cairo_surface_flush(m_surface);
    }

private:
    cairo_surface_t* m_surface = nullptr;
    cairo_t* m_cr = nullptr;
};

// ---------------------------------------------------------------------------
// Benchmarks
// ---------------------------------------------------------------------------

double Seconds(std::chrono::steady_clock::time_point from)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

// Each iteration draws the page both ways; the counters give the time of
// one page per way (milliseconds) and device / Cairo.
void BM_Page(benchmark::State& state)
{
    unsigned kinds = unsigned(state.range(0));
    const Page& page = ThePage();
    DeviceCanvas device;
    CairoCanvas cairo;
    double deviceSeconds = 0, cairoSeconds = 0;
    // Both ways alternate within one loop, so a change in the machine's load touches both. The
    // library's own time column covers the two together; only the counters separate them.
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        device.Draw(page, kinds);
        deviceSeconds += Seconds(t0);
        auto t1 = std::chrono::steady_clock::now();
        cairo.Draw(page, kinds);
        cairoSeconds += Seconds(t1);
    }
    double n = double(state.iterations());
    state.counters["device_ms"] = deviceSeconds * 1000 / n;
    state.counters["cairo_ms"] = cairoSeconds * 1000 / n;
    // Above 1 the device is slower than Cairo; 0 means no Cairo time was measured.
    state.counters["ratio"] = cairoSeconds > 0 ? deviceSeconds / cairoSeconds : 0;
}

// Each Arg becomes a run of its own with new canvases, named by its mask, such as kinds:31 for
// kAll.
BENCHMARK(BM_Page)
    ->ArgName("kinds")
    ->Arg(kAll)
    ->Arg(kSolid)
    ->Arg(kLines)
    ->Arg(kDashed)
    ->Arg(kPolygons)
    ->Arg(kEllipses)
    ->Arg(kText)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
