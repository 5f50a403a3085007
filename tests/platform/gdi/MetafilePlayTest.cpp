// Playing enhanced metafiles: what a recording plays back is, pixel for
// pixel, what the same calls draw directly (at 1:1, and stretched against
// the same drawing at the stretched size); the DC's state survives playing;
// a played metafile recorded again plays the same; damaged records are
// skipped and the rest is played.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>

#include "platform/gdi/GdiDib.h"
#include "platform/gdi/GdiMetafile.h"
#include "platform/gdi/GdiText.h"
#include "tests/platform/gdi/EmfBytes.h"
#include "tests/support/ByteRecord.h"
#include "tests/support/PixelCanvas.h"

using bytetest::ByteRecord;
using pixeltest::PixelCanvas;

namespace {

constexpr int kW = 96;
constexpr int kH = 64;

// A drawing at a scale: every coordinate and width is multiplied by s.
using Drawing = std::function<void(HDC, int s)>;

// The frame of a kW x kH picture on the 96-dpi screen, in 0.01 mm.
RECT Frame()
{
    return RECT{0, 0, kW * 2540 / 96, kH * 2540 / 96};
}

HENHMETAFILE Record(const Drawing& draw)
{
    RECT frame = Frame();
    HDC hdc = CreateEnhMetaFile(nullptr, nullptr, &frame, nullptr);
    draw(hdc, 1);
    return CloseEnhMetaFile(hdc);
}

std::string Diff(const PixelCanvas& a, const PixelCanvas& b)
{
    return "direct:\n" + a.Picture() + "played:\n" + b.Picture();
}

HBITMAP Checker(int w, int h)
{
    return pixeltest::PaintedBitmap(w, h, [](int x, int y) {
        return (x + y) % 3 == 0 ? RGB(200, 30, 30) : (x * y) % 5 == 0 ? RGB(20, 20, 220) : RGB(240, 240, 0);
    });
}

struct Case {
    const char* id;
    Drawing draw;
};

// One row per recorded call (or close family of calls).
std::vector<Case> Drawings()
{
    return {
        {"lines with a dashed pen",
         [](HDC h, int s) {
             HPEN pen = CreatePen(PS_DASH, 0, RGB(200, 0, 0));
             HGDIOBJ old = SelectObject(h, pen);
             MoveToEx(h, 3 * s, 4 * s, nullptr);
             LineTo(h, 60 * s, 30 * s);
             LineTo(h, 10 * s, 50 * s);
             SelectObject(h, old);
             DeleteObject(pen);
         }},
        {"polyline and polyline-to with a wide pen",
         [](HDC h, int s) {
             HPEN pen = CreatePen(PS_SOLID, 3 * s, RGB(0, 120, 0));
             HGDIOBJ old = SelectObject(h, pen);
             POINT p[3] = {{5 * s, 5 * s}, {40 * s, 12 * s}, {20 * s, 40 * s}};
             Polyline(h, p, 3);
             MoveToEx(h, 70 * s, 10 * s, nullptr);
             POINT q[2] = {{90 * s, 50 * s}, {50 * s, 60 * s}};
             PolylineTo(h, q, 2);
             SelectObject(h, old);
             DeleteObject(pen);
         }},
        {"polygon with a hatch and winding fill",
         [](HDC h, int s) {
             HBRUSH br = CreateHatchBrush(HS_DIAGCROSS, RGB(0, 0, 200));
             HGDIOBJ old = SelectObject(h, br);
             SetPolyFillMode(h, WINDING);
             SetBkColor(h, RGB(250, 250, 0));
             POINT p[5] = {{10 * s, 10 * s},
                           {80 * s, 20 * s},
                           {20 * s, 55 * s},
                           {50 * s, 2 * s},
                           {70 * s, 60 * s}};
             Polygon(h, p, 5);
             SelectObject(h, old);
             DeleteObject(br);
         }},
        {"poly-polygon with a pattern brush and the null pen",
         [](HDC h, int s) {
             HBITMAP bm = Checker(8, 8);
             HBRUSH br = CreatePatternBrush(bm);
             HGDIOBJ oldBrush = SelectObject(h, br);
             HGDIOBJ oldPen = SelectObject(h, GetStockObject(NULL_PEN));
             POINT p[7] = {{2 * s, 2 * s},   {40 * s, 2 * s},  {40 * s, 30 * s}, {50 * s, 30 * s},
                           {90 * s, 35 * s}, {60 * s, 60 * s}, {45 * s, 50 * s}};
             int counts[2] = {3, 4};
             PolyPolygon(h, p, counts, 2);
             SelectObject(h, oldPen);
             SelectObject(h, oldBrush);
             DeleteObject(br);
             DeleteObject(bm);
         }},
        {"poly-polygon with a monochrome pattern brush",
         [](HDC h, int s) {
             const WORD rows[8] = {0xAA, 0x55, 0xAA, 0x55, 0xF0, 0x0F, 0xFF, 0x00};
             HBITMAP bm = CreateBitmap(8, 8, 1, 1, rows);
             HBRUSH br = CreatePatternBrush(bm);
             HGDIOBJ oldBrush = SelectObject(h, br);
             SetTextColor(h, RGB(0, 140, 0));
             SetBkColor(h, RGB(250, 200, 200));
             POINT p[4] = {{4 * s, 4 * s}, {90 * s, 8 * s}, {80 * s, 60 * s}, {6 * s, 50 * s}};
             int count = 4;
             PolyPolygon(h, p, &count, 1);
             SelectObject(h, oldBrush);
             DeleteObject(br);
             DeleteObject(bm);
         }},
        {"rectangle, round rectangle and ellipse",
         [](HDC h, int s) {
             HBRUSH br = CreateSolidBrush(RGB(0, 200, 200));
             HGDIOBJ old = SelectObject(h, br);
             Rectangle(h, 2 * s, 3 * s, 30 * s, 25 * s);
             RoundRect(h, 35 * s, 3 * s, 90 * s, 30 * s, 12 * s, 8 * s);
             Ellipse(h, 10 * s, 32 * s, 70 * s, 62 * s);
             SelectObject(h, old);
             DeleteObject(br);
         }},
        {"arc, arc-to, pie and chord",
         [](HDC h, int s) {
             Arc(h, 2 * s, 2 * s, 40 * s, 30 * s, 40 * s, 2 * s, 2 * s, 30 * s);
             Pie(h, 45 * s, 2 * s, 90 * s, 40 * s, 90 * s, 20 * s, 45 * s, 2 * s);
             Chord(h, 5 * s, 32 * s, 45 * s, 62 * s, 5 * s, 32 * s, 45 * s, 50 * s);
             MoveToEx(h, 50 * s, 60 * s, nullptr);
             ArcTo(h, 50 * s, 40 * s, 90 * s, 62 * s, 90 * s, 62 * s, 50 * s, 40 * s);
             LineTo(h, 94 * s, 2 * s);
         }},
        {"beziers",
         [](HDC h, int s) {
             POINT p[4] = {{2 * s, 60 * s}, {30 * s, 0}, {60 * s, 64 * s}, {94 * s, 4 * s}};
             PolyBezier(h, p, 4);
             MoveToEx(h, 5 * s, 5 * s, nullptr);
             POINT q[3] = {{40 * s, 50 * s}, {70 * s, 5 * s}, {90 * s, 40 * s}};
             PolyBezierTo(h, q, 3);
         }},
        {"text with width, escapement, alignment and opaque background",
         [](HDC h, int s) {
             LOGFONT lf{};
             lf.lfHeight = -14 * s;
             lf.lfWidth = 6 * s;
             lf.lfQuality = NONANTIALIASED_QUALITY;
             std::strcpy(lf.lfFaceName, "Arial");
             HFONT f = CreateFontIndirect(&lf);
             lf.lfEscapement = 900;
             lf.lfWidth = 0;
             HFONT up = CreateFontIndirect(&lf);
             HGDIOBJ old = SelectObject(h, f);
             SetTextColor(h, RGB(0, 0, 160));
             SetBkColor(h, RGB(255, 220, 220));
             TextOut(h, 4 * s, 4 * s, "Kestrav", 7);
             SetBkMode(h, TRANSPARENT);
             SetTextAlign(h, TA_BASELINE | TA_RIGHT);
             TextOut(h, 70 * s, 50 * s, "x\xE9y", 3);
             SelectObject(h, up);
             SetTextAlign(h, TA_TOP | TA_LEFT);
             TextOut(h, 80 * s, 60 * s, "Up", 2);
             SelectObject(h, old);
             DeleteObject(f);
             DeleteObject(up);
         }},
        {"filled rectangles: brush fills, pattern blits and opaque text",
         [](HDC h, int s) {
             RECT a{2 * s, 2 * s, 40 * s, 20 * s};
             HBRUSH br = CreateSolidBrush(RGB(120, 0, 120));
             FillRect(h, &a, br);
             SetBkColor(h, RGB(0, 180, 90));
             RECT c{50 * s, 5 * s, 90 * s, 25 * s};
             ExtTextOut(h, 0, 0, ETO_OPAQUE, &c, nullptr, 0, nullptr);
             HGDIOBJ old = SelectObject(h, GetStockObject(GRAY_BRUSH));
             PatBlt(h, 20 * s, 10 * s, 50 * s, 30 * s, PATINVERT);
             RECT d{60 * s, 30 * s, 80 * s, 50 * s};
             InvertRect(h, &d);
             SelectObject(h, old);
             DeleteObject(br);
         }},
        {"frame rectangle",
         [](HDC h, int s) {
             // One logical unit wide: at other scales not the same drawing.
             RECT b{10 * s, 30 * s, 60 * s, 60 * s};
             FrameRect(h, &b, static_cast<HBRUSH>(GetStockObject(DKGRAY_BRUSH)));
         }},
        {"blits from colour and monochrome bitmaps",
         [](HDC h, int s) {
             HDC mem = CreateCompatibleDC(nullptr);
             HBITMAP bm = Checker(12, 10);
             HGDIOBJ old = SelectObject(mem, bm);
             BitBlt(h, 3 * s, 3 * s, 12, 10, mem, 0, 0, SRCCOPY);
             StretchBlt(h, 20 * s, 3 * s, 24 * s, 20 * s, mem, 0, 0, 12, 10, SRCCOPY);
             SelectObject(mem, old);
             const WORD rows[4] = {0xF000, 0x0F00, 0x00F0, 0x000F};
             HBITMAP mono = CreateBitmap(16, 4, 1, 1, rows);
             SelectObject(mem, mono);
             SetTextColor(h, RGB(220, 0, 0));
             SetBkColor(h, RGB(0, 0, 220));
             StretchBlt(h, 50 * s, 30 * s, 32 * s, 8 * s, mem, 0, 0, 16, 4, SRCCOPY);
             SelectObject(mem, old);
             DeleteDC(mem);
             DeleteObject(bm);
             DeleteObject(mono);
         }},
        {"pixels and a DIB",
         [](HDC h, int s) {
             for (int i = 0; i < 20; ++i)
                 SetPixel(h, (3 + 4 * i) * s, (10 + i) * s, RGB(10 * i, 200, 0));
             BITMAPINFO bi{};
             bi.bmiHeader.biSize = 40;
             bi.bmiHeader.biWidth = 4;
             bi.bmiHeader.biHeight = 2;
             bi.bmiHeader.biPlanes = 1;
             bi.bmiHeader.biBitCount = 24;
             const BYTE px[24] = {0,   0,   255, 0, 255, 0,   255, 0,   0, 0,   0, 0,
                                  255, 255, 255, 0, 0,   255, 0,   255, 0, 255, 0, 0};
             StretchDIBits(h, 40 * s, 40 * s, 16 * s, 8 * s, 0, 0, 4, 2, px, &bi, DIB_RGB_COLORS, SRCCOPY);
         }},
        {"paths filled, stroked and clipped",
         [](HDC h, int s) {
             HBRUSH br = CreateSolidBrush(RGB(250, 150, 0));
             SaveDC(h);
             HGDIOBJ old = SelectObject(h, br);
             BeginPath(h);
             MoveToEx(h, 5 * s, 5 * s, nullptr);
             LineTo(h, 45 * s, 10 * s);
             LineTo(h, 20 * s, 40 * s);
             CloseFigure(h);
             EndPath(h);
             StrokeAndFillPath(h);
             BeginPath(h);
             Ellipse(h, 50 * s, 5 * s, 90 * s, 60 * s);
             EndPath(h);
             SelectClipPath(h, RGN_COPY);
             Rectangle(h, 40 * s, 20 * s, 95 * s, 40 * s);
             SelectObject(h, old);
             RestoreDC(h, -1);
             DeleteObject(br);
         }},
        {"clip rectangles and saved states",
         [](HDC h, int s) {
             SaveDC(h);
             IntersectClipRect(h, 10 * s, 10 * s, 80 * s, 50 * s);
             ExcludeClipRect(h, 30 * s, 20 * s, 50 * s, 40 * s);
             SetROP2(h, R2_XORPEN);
             HBRUSH br = CreateSolidBrush(RGB(0, 255, 255));
             HGDIOBJ old = SelectObject(h, br);
             Rectangle(h, 0, 0, 96 * s, 64 * s);
             SelectObject(h, old);
             RestoreDC(h, -1);
             Rectangle(h, 5 * s, 45 * s, 25 * s, 60 * s);
             DeleteObject(br);
         }},
        {"regions filled, framed, painted and inverted",
         [](HDC h, int s) {
             HRGN a = CreateRectRgn(5 * s, 5 * s, 40 * s, 30 * s);
             HRGN b = CreateRectRgn(20 * s, 20 * s, 70 * s, 60 * s);
             CombineRgn(a, a, b, RGN_OR);
             HBRUSH br = CreateSolidBrush(RGB(90, 90, 255));
             FillRgn(h, a, br);
             FrameRgn(h, a, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)), 2 * s, 1 * s);
             HRGN c = CreateRectRgn(60 * s, 5 * s, 90 * s, 25 * s);
             HGDIOBJ old = SelectObject(h, GetStockObject(LTGRAY_BRUSH));
             PaintRgn(h, c);
             InvertRgn(h, b);
             SelectObject(h, old);
             DeleteObject(a);
             DeleteObject(b);
             DeleteObject(c);
             DeleteObject(br);
         }},
        {"angle arcs",
         [](HDC h, int s) {
             HPEN pen = CreatePen(PS_SOLID, 2 * s, RGB(0, 90, 160));
             HGDIOBJ old = SelectObject(h, pen);
             MoveToEx(h, 4 * s, 60 * s, nullptr);
             // Each arc ends on an axis, so the current position it leaves
             // is whole in every mapping.
             AngleArc(h, 24 * s, 30 * s, DWORD(16 * s), 200, -110);
             AngleArc(h, 70 * s, 22 * s, DWORD(12 * s), 30, 240);
             LineTo(h, 94 * s, 62 * s);
             SelectObject(h, old);
             DeleteObject(pen);
         }},
        {"poly-draw figures",
         [](HDC h, int s) {
             HPEN pen = CreatePen(PS_SOLID, 2 * s, RGB(0, 90, 160));
             HGDIOBJ old = SelectObject(h, pen);
             MoveToEx(h, 4 * s, 60 * s, nullptr);
             const POINT p[] = {{45 * s, 40 * s}, {60 * s, 62 * s}, {80 * s, 30 * s},
                                {92 * s, 60 * s}, {50 * s, 58 * s}, {88 * s, 4 * s}};
             const BYTE t[] = {PT_LINETO, PT_BEZIERTO, PT_BEZIERTO, PT_BEZIERTO, PT_LINETO | PT_CLOSEFIGURE,
                               PT_LINETO};
             PolyDraw(h, p, t, 6);
             SelectObject(h, old);
             DeleteObject(pen);
         }},
        {"mitered joints under a miter limit",
         [](HDC h, int s) {
             LOGBRUSH lb{BS_SOLID, RGB(160, 0, 90), 0};
             HPEN pen = ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_JOIN_MITER, DWORD(6 * s), &lb, 0, nullptr);
             HGDIOBJ old = SelectObject(h, pen);
             const POINT p[] = {{5 * s, 55 * s}, {25 * s, 15 * s}, {45 * s, 55 * s}};
             Polyline(h, p, 3);
             SetMiterLimit(h, 1.5f, nullptr);
             const POINT q[] = {{50 * s, 55 * s}, {70 * s, 15 * s}, {90 * s, 55 * s}};
             Polyline(h, q, 3);
             SelectObject(h, old);
             DeleteObject(pen);
         }},
        {"a pattern brush from a moved brush origin",
         [](HDC h, int s) {
             HBITMAP bm = Checker(8, 8);
             HBRUSH br = CreatePatternBrush(bm);
             HGDIOBJ old = SelectObject(h, br);
             SetBrushOrgEx(h, 3, 5, nullptr);
             Rectangle(h, 4 * s, 4 * s, 60 * s, 50 * s);
             SetBrushOrgEx(h, 0, 0, nullptr);
             SelectObject(h, old);
             DeleteObject(br);
             DeleteObject(bm);
         }},
        {"flood fills bounded by a colour and of a colour",
         [](HDC h, int s) {
             HPEN pen = CreatePen(PS_SOLID, 0, RGB(200, 0, 0));
             HGDIOBJ oldPen = SelectObject(h, pen);
             HGDIOBJ oldBrush = SelectObject(h, GetStockObject(NULL_BRUSH));
             Ellipse(h, 4 * s, 4 * s, 50 * s, 60 * s);
             Rectangle(h, 56 * s, 10 * s, 90 * s, 50 * s);
             HBRUSH br = CreateHatchBrush(HS_CROSS, RGB(0, 120, 0));
             SelectObject(h, br);
             ExtFloodFill(h, 27 * s, 32 * s, RGB(200, 0, 0), FLOODFILLBORDER);
             ExtFloodFill(h, 70 * s, 30 * s, RGB(255, 255, 255), FLOODFILLSURFACE);
             SelectObject(h, oldPen);
             SelectObject(h, oldBrush);
             DeleteObject(pen);
             DeleteObject(br);
         }},
        {"a DIB set to the device",
         [](HDC h, int s) {
             BITMAPINFO bi{};
             bi.bmiHeader.biSize = 40;
             bi.bmiHeader.biWidth = 4;
             bi.bmiHeader.biHeight = 3;
             bi.bmiHeader.biPlanes = 1;
             bi.bmiHeader.biBitCount = 24;
             const BYTE px[36] = {0,   0,   255, 0,   255, 0,   255, 0,   0,   0,   0,  0,
                                  255, 255, 255, 0,   0,   255, 0,   255, 0,   255, 0,  0,
                                  90,  90,  90,  200, 0,   200, 0,   200, 200, 30,  30, 30};
             SetDIBitsToDevice(h, 10 * s, 12 * s, 4, 3, 0, 0, 0, 3, px, &bi, DIB_RGB_COLORS);
             // The top two rows only, as a band.
             SetDIBitsToDevice(h, 30 * s, 12 * s, 3, 2, 1, 1, 1, 2, px + 12, &bi, DIB_RGB_COLORS);
         }},
        {"origins move the drawing",
         [](HDC h, int s) {
             SetViewportOrgEx(h, 10 * s, 5 * s, nullptr);
             SetWindowOrgEx(h, -3 * s, 2 * s, nullptr);
             Rectangle(h, 0, 0, 30 * s, 30 * s);
             SetViewportOrgEx(h, 0, 0, nullptr);
             SetWindowOrgEx(h, 0, 0, nullptr);
         }},
    };
}

}  // namespace

TEST(EmfPlay, RecordingPlaysBackAsTheCallsDrawDirectly)
{
    for (const Case& c : Drawings()) {
        SCOPED_TRACE(c.id);
        PixelCanvas direct(kW, kH), played(kW, kH);
        c.draw(direct.m_hdc, 1);
        HENHMETAFILE emf = Record(c.draw);
        ASSERT_NE(emf, nullptr);
        RECT rc{0, 0, kW, kH};
        EXPECT_TRUE(PlayEnhMetaFile(played.m_hdc, emf, &rc));
        EXPECT_EQ(direct.Pixels(), played.Pixels()) << Diff(direct, played);
        DeleteEnhMetaFile(emf);
    }
}

TEST(EmfPlay, StretchedPlaybackDrawsAsTheDrawingAtThatSize)
{
    const char* rows[] = {"lines with a dashed pen",
                          "polyline and polyline-to with a wide pen",
                          "rectangle, round rectangle and ellipse",
                          "filled rectangles: brush fills, pattern blits and opaque text",
                          "regions filled, framed, painted and inverted",
                          "origins move the drawing"};
    for (const Case& c : Drawings()) {
        bool wanted = false;
        for (const char* r : rows)
            wanted = wanted || std::strcmp(r, c.id) == 0;
        if (!wanted)
            continue;
        SCOPED_TRACE(c.id);
        PixelCanvas direct(2 * kW, 2 * kH), played(2 * kW, 2 * kH);
        c.draw(direct.m_hdc, 2);
        HENHMETAFILE emf = Record(c.draw);
        RECT rc{0, 0, 2 * kW, 2 * kH};
        EXPECT_TRUE(PlayEnhMetaFile(played.m_hdc, emf, &rc));
        EXPECT_EQ(direct.Pixels(), played.Pixels()) << Diff(direct, played);
        DeleteEnhMetaFile(emf);
    }
}

TEST(EmfPlay, PlayingLeavesTheDCsStateAsItWas)
{
    PixelCanvas c(kW, kH);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    HGDIOBJ oldPen = SelectObject(c.m_hdc, pen);
    SetTextColor(c.m_hdc, RGB(9, 9, 9));
    SetViewportOrgEx(c.m_hdc, 4, 5, nullptr);
    HENHMETAFILE emf = Record([](HDC h, int) {
        HPEN p = CreatePen(PS_SOLID, 2, RGB(200, 0, 0));
        SelectObject(h, p);
        SetTextColor(h, RGB(0, 200, 0));
        SetBkMode(h, TRANSPARENT);
        SetViewportOrgEx(h, 30, 30, nullptr);
        IntersectClipRect(h, 0, 0, 10, 10);
        SaveDC(h);  // never restored
        LineTo(h, 20, 20);
    });
    RECT rc{0, 0, kW, kH};
    EXPECT_TRUE(PlayEnhMetaFile(c.m_hdc, emf, &rc));
    EXPECT_EQ(GetCurrentObject(c.m_hdc, OBJ_PEN), pen);
    EXPECT_EQ(GetTextColor(c.m_hdc), RGB(9, 9, 9));
    EXPECT_EQ(GetBkMode(c.m_hdc), OPAQUE);
    POINT org{};
    GetViewportOrgEx(c.m_hdc, &org);
    EXPECT_EQ(org.x, 4);
    RECT clip{};
    EXPECT_EQ(GetClipBox(c.m_hdc, &clip), SIMPLEREGION);
    EXPECT_EQ(clip.right - clip.left, kW) << "the metafile's clip is gone";
    SelectObject(c.m_hdc, oldPen);
    EXPECT_TRUE(DeleteObject(pen));
    DeleteEnhMetaFile(emf);
}

TEST(EmfPlay, PlayingIntoARecordingDCRecordsWhatPlaysTheSame)
{
    for (const Case& c : Drawings()) {
        SCOPED_TRACE(c.id);
        HENHMETAFILE emf = Record(c.draw);
        RECT frame = Frame();
        HDC again = CreateEnhMetaFile(nullptr, nullptr, &frame, nullptr);
        RECT rc{0, 0, kW, kH};
        EXPECT_TRUE(PlayEnhMetaFile(again, emf, &rc));
        HENHMETAFILE copy = CloseEnhMetaFile(again);
        PixelCanvas first(kW, kH), second(kW, kH);
        PlayEnhMetaFile(first.m_hdc, emf, &rc);
        PlayEnhMetaFile(second.m_hdc, copy, &rc);
        EXPECT_EQ(first.Pixels(), second.Pixels()) << Diff(first, second);
        DeleteEnhMetaFile(emf);
        DeleteEnhMetaFile(copy);
    }
}

TEST(EmfPlay, DamagedRecordsAreSkippedAndTheRestPlays)
{
    // Header (88 bytes, 96 x 64 reference of 25.4 x ... mm), then records.
    auto make = [](const std::string& middle) {
        ByteRecord rect1, rect2, eof;
        rect1.U32(43).U32(24).I32(2).I32(2).I32(10).I32(10);
        rect2.U32(43).U32(24).I32(20).I32(2).I32(30).I32(10);
        eof.U32(14).U32(20).U32(0).U32(16).U32(20);
        const std::string body = rect1.Str() + middle + rect2.Str() + eof.Str();
        ByteRecord h;
        h.U32(1).U32(88).I32(0).I32(0).I32(95).I32(63).I32(0).I32(0).I32(2540).I32(1693);
        h.U32(0x464D4520).U32(0x10000).U32(88 + uint32_t(body.size())).U32(4).U16(4).U16(0);
        h.U32(0).U32(0).U32(0).I32(96).I32(64).I32(25).I32(17);
        return h.Str() + body;
    };
    struct Row {
        const char* id;
        ByteRecord rec;
    } rows[] = {
        {"polyline count past the record",
         ByteRecord().U32(87).U32(32).I32(0).I32(0).I32(9).I32(9).U32(1000).U32(0)},
        {"record shorter than its type", ByteRecord().U32(42).U32(16).I32(0).I32(0)},
        {"object index outside the table", ByteRecord().U32(37).U32(12).U32(400)},
        {"face name without its end",
         [] {
             ByteRecord r;
             r.U32(82).U32(104).U32(1).I32(-12).Fill(16, 0).Fill(8, 0);
             for (int i = 0; i < 32; ++i)
                 r.U16('A');
             return r;
         }()},
        {"text offset outside the record",
         ByteRecord()
             .U32(84)
             .U32(76)
             .Fill(16, 0)
             .U32(1)
             .U32(0)
             .U32(0)
             .I32(1)
             .I32(1)
             .U32(4)
             .U32(500)
             .U32(0)
             .Fill(16, 0)
             .U32(0)},
        {"bitmap header larger than given",
         ByteRecord()
             .U32(81)
             .U32(80)
             .Fill(16, 0)
             .Fill(24, 0)
             .U32(80)
             .U32(40)
             .U32(80)
             .U32(4)
             .U32(0)
             .U32(SRCCOPY)
             .I32(4)
             .I32(4)},
        {"restoring a state never saved", ByteRecord().U32(34).U32(12).I32(-1)},
        {"zero window extent",
         ByteRecord().U32(17).U32(12).U32(MM_ANISOTROPIC).Raw("\x09\0\0\0\x10\0\0\0\0\0\0\0\x05\0\0\0", 16)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        HENHMETAFILE emf = emftest::FromBytes(make(r.rec.Str()));
        ASSERT_NE(emf, nullptr);
        PixelCanvas c(kW, kH);
        RECT rc{0, 0, kW, kH};
        EXPECT_FALSE(PlayEnhMetaFile(c.m_hdc, emf, &rc));
        EXPECT_EQ(c.Pixel(2, 2), RGB(0, 0, 0)) << "the record before";
        EXPECT_EQ(c.Pixel(20, 2), RGB(0, 0, 0)) << "the record after";
        DeleteEnhMetaFile(emf);
    }
    HENHMETAFILE good = emftest::FromBytes(make(""));
    PixelCanvas c(kW, kH);
    RECT rc{0, 0, kW, kH};
    EXPECT_TRUE(PlayEnhMetaFile(c.m_hdc, good, &rc));
    DeleteEnhMetaFile(good);
}

namespace {

// A hand-made EMF on a 96-dpi reference (1024 x 768 pixels, micrometres
// exact) with a frame of 25.4 mm square, holding the records given.
HENHMETAFILE MappedEmf(const std::string& records)
{
    ByteRecord eof;
    eof.U32(14).U32(20).U32(0).U32(16).U32(20);
    const std::string body = records + eof.Str();
    ByteRecord h;
    h.U32(1).U32(108).I32(0).I32(0).I32(95).I32(95).I32(0).I32(0).I32(2540).I32(2540);
    h.U32(0x464D4520).U32(0x10000).U32(108 + uint32_t(body.size())).U32(3).U16(1).U16(0);
    h.U32(0).U32(0).U32(0).I32(1024).I32(768).I32(271).I32(203).U32(0).U32(0).U32(0).I32(270933).I32(203200);
    return emftest::FromBytes(h.Str() + body);
}

std::string Words(std::initializer_list<uint32_t> words)
{
    ByteRecord r;
    for (uint32_t w : words)
        r.U32(w);
    return r.Str();
}

std::string Floats(uint32_t type, std::initializer_list<float> values)
{
    ByteRecord r;
    r.U32(type).U32(uint32_t(8 + 4 * values.size()));
    for (float f : values) {
        uint32_t u;
        std::memcpy(&u, &f, 4);
        r.U32(u);
    }
    return r.Str();
}

// MODIFYWORLDTRANSFORM: 1 identity, 2 left-multiply, 3 right-multiply.
std::string Modify(std::initializer_list<float> values, uint32_t mode)
{
    std::string r = Floats(36, values) + Words({mode});
    r[4] = char(36);
    return r;
}

std::string RectangleRecord(int l, int t, int r, int b)
{
    return Words({43, 24, uint32_t(l), uint32_t(t), uint32_t(r), uint32_t(b)});
}

}  // namespace

TEST(EmfPlay, MappingModesAndWorldTransformsMapTheRecords)
{
    struct Row {
        const char* id;
        std::string records;
        void (*direct)(HDC);
    } rows[] = {
        {"lometric: 0.1 mm up", Words({17, 12, MM_LOMETRIC}) + RectangleRecord(0, 0, 254, -127),
         [](HDC h) { Rectangle(h, 0, 0, 96, 48); }},
        {"twips", Words({17, 12, MM_TWIPS}) + RectangleRecord(0, 0, 1440, -720),
         [](HDC h) { Rectangle(h, 0, 0, 96, 48); }},
        {"himetric with a window origin",
         Words({17, 12, MM_HIMETRIC, 10, 16, uint32_t(-1000), 0}) + RectangleRecord(-1000, 0, 0, -1270),
         [](HDC h) { Rectangle(h, 0, 0, 38, 48); }},
        {"anisotropic",
         Words({17, 12, MM_ANISOTROPIC, 9, 16, 200, 100, 11, 16, 50, 80}) + RectangleRecord(0, 0, 200, 100),
         [](HDC h) { Rectangle(h, 0, 0, 50, 80); }},
        {"isotropic keeps the aspect",
         Words({17, 12, MM_ISOTROPIC, 9, 16, 100, 100, 11, 16, 50, 80}) + RectangleRecord(0, 0, 100, 100),
         [](HDC h) { Rectangle(h, 0, 0, 50, 50); }},
        {"viewport origin and scaled extents",
         Words({17, 12, MM_ANISOTROPIC, 11, 16, 2, 2, 12, 16, 10, 20, 32, 24, 3, 1, 3, 1})
             + RectangleRecord(0, 0, 20, 10),
         [](HDC h) { Rectangle(h, 10, 20, 23, 27); }},
        {"world transform turned a quarter",
         Floats(35, {0, 1, -1, 0, 60, 10}) + RectangleRecord(0, 0, 40, 20),
         [](HDC h) {
             POINT p[4] = {{60, 10}, {60, 50}, {40, 50}, {40, 10}};
             Polygon(h, p, 4);
         }},
        {"world transform modified and reset",
         Floats(35, {2, 0, 0, 2, 0, 0}) + Modify({1, 0, 0, 1, 5, 5}, 2) + RectangleRecord(0, 0, 10, 10)
             + Modify({0, 0, 0, 0, 0, 0}, 1) + RectangleRecord(40, 40, 50, 50),
         [](HDC h) {
             Rectangle(h, 10, 10, 30, 30);
             Rectangle(h, 40, 40, 50, 50);
         }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        HENHMETAFILE emf = MappedEmf(r.records);
        ASSERT_NE(emf, nullptr);
        PixelCanvas direct(kW, kH), played(kW, kH);
        r.direct(direct.m_hdc);
        RECT rc{0, 0, 96, 96};
        EXPECT_TRUE(PlayEnhMetaFile(played.m_hdc, emf, &rc));
        EXPECT_EQ(direct.Pixels(), played.Pixels()) << Diff(direct, played);
        DeleteEnhMetaFile(emf);
    }
}

// Figures whose boxes span more than 32-bit coordinates can add up to, under
// a turn (which the player draws point by point): they lie far off the
// canvas, draw nothing on it and leave the rest of the picture to play.
TEST(EmfPlay, HugeBoxesUnderATurnPlayWithoutOverflow)
{
    const std::string turn = Floats(35, {0, 1, -1, 0, 60, 10});
    const std::string rest = RectangleRecord(0, 0, 40, 20);
    auto arc = [](int l, int t, int r, int b) {
        return Words({45, 40, uint32_t(l), uint32_t(t), uint32_t(r), uint32_t(b), uint32_t(r), uint32_t(t),
                      uint32_t(l), uint32_t(t)});
    };
    const struct {
        const char* id;
        std::string records;
    } rows[] = {
        {"an arc whose left and right add up past the range", arc(1500000000, 0, 2100000000, 10)},
        {"an arc wider than the range", arc(-2000000000, 1000000000, 2000000000, 1000000010)},
        {"an ellipse whose top and bottom add up past the range",
         Words({42, 24, 0, 1500000000, 10, 2100000000})},
    };
    HENHMETAFILE plain = MappedEmf(turn + rest);
    ASSERT_NE(plain, nullptr);
    PixelCanvas want(kW, kH);
    RECT rc{0, 0, 96, 96};
    EXPECT_TRUE(PlayEnhMetaFile(want.m_hdc, plain, &rc));
    DeleteEnhMetaFile(plain);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.id);
        HENHMETAFILE emf = MappedEmf(turn + row.records + rest);
        ASSERT_NE(emf, nullptr);
        PixelCanvas played(kW, kH);
        PlayEnhMetaFile(played.m_hdc, emf, &rc);
        EXPECT_EQ(want.Pixels(), played.Pixels()) << Diff(want, played);
        DeleteEnhMetaFile(emf);
    }
}

namespace {

// A mapping for the whole recording, the canvas it needs, and the drawings
// whose playback still differs from direct drawing under it.
struct MappedCase {
    const char* id;
    void (*set)(HDC);
    int w, h;
    std::vector<std::string> differing;
};

void ResetMapping(HDC h)
{
    ModifyWorldTransform(h, nullptr, MWT_IDENTITY);
    SetGraphicsMode(h, GM_COMPATIBLE);
    SetMapMode(h, MM_TEXT);
    SetViewportOrgEx(h, 0, 0, nullptr);
    SetWindowOrgEx(h, 0, 0, nullptr);
}

}  // namespace

TEST(EmfPlay, RecordedUnderAMappingPlaysAsDrawnUnderIt)
{
    // Known gaps, kept out of the comparison: text advances are
    // recorded from the unscaled font; logical regions are mapped by the
    // player rectangle by rectangle; the player rounds an angle arc's
    // points in the target's units where the DC keeps them unrounded; under
    // a turn the player draws box figures, fills and clips its own way and
    // cannot turn blits.
    const std::string text = "text with width, escapement, alignment and opaque background";
    const MappedCase mappings[] = {
        {"anisotropic, twice the size",
         [](HDC h) {
             SetMapMode(h, MM_ANISOTROPIC);
             SetViewportExtEx(h, 2, 2, nullptr);
         },
         2 * kW,
         2 * kH,
         {text}},
        {"lometric from the bottom edge",
         [](HDC h) {
             SetMapMode(h, MM_LOMETRIC);
             SetViewportOrgEx(h, 0, kH, nullptr);
         },
         kW,
         kH,
         {text, "regions filled, framed, painted and inverted", "angle arcs"}},
        {"a quarter turn",
         [](HDC h) {
             SetGraphicsMode(h, GM_ADVANCED);
             XFORM xf{0, 1, -1, 0, 100, 0};
             SetWorldTransform(h, &xf);
         },
         128,
         128,
         {"rectangle, round rectangle and ellipse", "arc, arc-to, pie and chord",
          "filled rectangles: brush fills, pattern blits and opaque text", "frame rectangle",
          "blits from colour and monochrome bitmaps", "pixels and a DIB", "paths filled, stroked and clipped",
          "clip rectangles and saved states", "regions filled, framed, painted and inverted", "angle arcs",
          "flood fills bounded by a colour and of a colour", "a DIB set to the device"}},
    };
    for (const MappedCase& m : mappings) {
        for (const Case& c : Drawings()) {
            if (std::find(m.differing.begin(), m.differing.end(), c.id) != m.differing.end())
                continue;
            SCOPED_TRACE(std::string(m.id) + ": " + c.id);
            PixelCanvas direct(m.w, m.h), played(m.w, m.h);
            m.set(direct.m_hdc);
            c.draw(direct.m_hdc, 1);
            ResetMapping(direct.m_hdc);
            RECT frame{0, 0, m.w * 2540 / 96, m.h * 2540 / 96};
            HDC rec = CreateEnhMetaFile(nullptr, nullptr, &frame, nullptr);
            m.set(rec);
            c.draw(rec, 1);
            HENHMETAFILE emf = CloseEnhMetaFile(rec);
            ASSERT_NE(emf, nullptr);
            RECT rc{0, 0, m.w, m.h};
            EXPECT_TRUE(PlayEnhMetaFile(played.m_hdc, emf, &rc));
            EXPECT_EQ(direct.Pixels(), played.Pixels()) << Diff(direct, played);
            DeleteEnhMetaFile(emf);
        }
    }
}
