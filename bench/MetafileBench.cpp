// Metafile playback against direct drawing: a recording of about 10,000
// records (mixed figures with a pen or brush change every few records, 8-bit
// text, small blits) played into a 1024 x 768 memory DC, and the same calls
// drawn directly on the same DC in the same run. The counters give both
// times per page and their ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>

#include "platform/gdi/GdiMetafile.h"
#include "platform/gdi/GdiText.h"

namespace {

// Times one drawing routine along two paths into the same memory DC. DrawPage first runs once,
// untimed, against a recording DC, and closing that DC yields the metafile. Each benchmark
// iteration then plays the metafile and calls DrawPage directly, adding each half to its own
// total. Both halves need the small source bitmap, filled before recording begins, to stay
// selected in its DC.
constexpr int kWidth = 1024;
constexpr int kHeight = 768;

// The drawing: 1,000 groups of figures, each group changing pen or brush.
void DrawPage(HDC hdc, HDC source)
{
    LOGFONT lf{};
    lf.lfHeight = -13;
    std::strcpy(lf.lfFaceName, "Arial");
    HFONT font = CreateFontIndirect(&lf);
    HGDIOBJ oldFont = SelectObject(hdc, font);
    HPEN pens[4] = {CreatePen(PS_SOLID, 0, RGB(200, 0, 0)), CreatePen(PS_SOLID, 2, RGB(0, 90, 0)),
                    CreatePen(PS_DASH, 0, RGB(0, 0, 200)), CreatePen(PS_SOLID, 1, RGB(40, 40, 40))};
    HBRUSH brushes[3] = {CreateSolidBrush(RGB(250, 230, 120)), CreateHatchBrush(HS_CROSS, RGB(0, 0, 120)),
                         CreateSolidBrush(RGB(180, 220, 250))};
    HGDIOBJ oldPen = SelectObject(hdc, pens[0]);
    HGDIOBJ oldBrush = SelectObject(hdc, brushes[0]);
    // Transparent mode covers more than the text: the gaps of the dashed pen and of the hatched
    // brush also leave what lies beneath them.
    SetBkMode(hdc, TRANSPARENT);
    for (int i = 0; i < 1000; ++i) {
        // The margins of 80 and 60 keep the figures on the page: x is at most 943 and y at most
        // 707, so the furthest corners, x + 75 and y + 58, reach 1018 and 765.
        const int x = (i * 37) % (kWidth - 80), y = (i * 53) % (kHeight - 60);
        SelectObject(hdc, pens[i % 4]);
        SelectObject(hdc, brushes[i % 3]);
        Rectangle(hdc, x, y, x + 40, y + 25);
        MoveToEx(hdc, x, y + 30, nullptr);
        LineTo(hdc, x + 60, y + 45);
        POINT tri[3] = {{x + 45, y}, {x + 75, y + 10}, {x + 50, y + 40}};
        Polygon(hdc, tri, 3);
        Ellipse(hdc, x + 5, y + 5, x + 30, y + 22);
        SetTextColor(hdc, RGB(i % 200, 0, 100));
        TextOut(hdc, x + 2, y + 40, "Kestrav map", 11);
        POINT line[3] = {{x, y + 50}, {x + 20, y + 58}, {x + 40, y + 50}};
        Polyline(hdc, line, 3);
        // One group in four blits, so a page makes 250 blits on top of ten calls per group, 10,250
        // in all.
        if (i % 4 == 0)
            BitBlt(hdc, x + 50, y + 30, 12, 10, source, 0, 0, SRCCOPY);
    }
    // The old objects go back first, because a pen, brush or font must not be deleted while a DC
    // still has it selected.
    SelectObject(hdc, oldPen);
    SelectObject(hdc, oldBrush);
    SelectObject(hdc, oldFont);
    for (HPEN p : pens)
        DeleteObject(p);
    for (HBRUSH b : brushes)
        DeleteObject(b);
    DeleteObject(font);
}

double Seconds(std::chrono::steady_clock::time_point from)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

void BM_PlayAgainstDirect(benchmark::State& state)
{
    HDC source = CreateCompatibleDC(nullptr);
    HBITMAP sourceBitmap = CreateBitmap(12, 10, 1, 32, nullptr);
    HGDIOBJ oldSource = SelectObject(source, sourceBitmap);
    // A bitmap created without bits has undefined contents, so the whole 12 x 10 area is painted
    // before the black block goes in.
    PatBlt(source, 0, 0, 12, 10, WHITENESS);
    PatBlt(source, 2, 2, 6, 5, BLACKNESS);

    // The frame is in hundredths of a millimetre, taking 96 pixels to the inch: 1024 x 768 becomes
    // 27093 x 20320.
    RECT frame{0, 0, kWidth * 2540 / 96, kHeight * 2540 / 96};
    HDC rec = CreateEnhMetaFile(nullptr, nullptr, &frame, nullptr);
    DrawPage(rec, source);
    // Closing ends the recording DC, so rec must not be used after this.
    HENHMETAFILE emf = CloseEnhMetaFile(rec);
    ENHMETAHEADER header{};
    GetEnhMetaFileHeader(emf, sizeof header, &header);

    HDC hdc = CreateCompatibleDC(nullptr);
    HBITMAP bm = CreateBitmap(kWidth, kHeight, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(hdc, bm);
    const RECT rc{0, 0, kWidth, kHeight};
    double playSeconds = 0, directSeconds = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        PlayEnhMetaFile(hdc, emf, &rc);
        playSeconds += Seconds(t0);
        auto t1 = std::chrono::steady_clock::now();
        DrawPage(hdc, source);
        directSeconds += Seconds(t1);
    }
    const double n = double(state.iterations());
    // The record count includes the header and end-of-file records.
    state.counters["records"] = header.nRecords;
    state.counters["play_ms"] = playSeconds * 1000 / n;
    state.counters["direct_ms"] = directSeconds * 1000 / n;
    // Above 1 means playback is slower: 12 ms against 8 ms gives 1.5.
    state.counters["ratio"] = directSeconds > 0 ? playSeconds / directSeconds : 0;

    SelectObject(hdc, old);
    DeleteObject(bm);
    DeleteDC(hdc);
    DeleteEnhMetaFile(emf);
    SelectObject(source, oldSource);
    DeleteObject(sourceBitmap);
    DeleteDC(source);
}

}  // namespace

BENCHMARK(BM_PlayAgainstDirect)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
