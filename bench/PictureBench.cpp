// A raster picture of 4000 x 3000 32-bit pixels drawn through its Draw on a
// 2000 x 1500 memory DC, its box mapped to 1800 x 1350 device pixels in the
// middle, unturned (argument "turned" 0) and turned by 30 degrees with FlipX
// (1), against Cairo painting the same pixels from an image surface with the
// same scale, mirror and turn and the nearest filter onto an image surface
// of the same size, in the same run. The picture's packed DIB is kept with
// its bitmap, so the first drawing alone makes it. The counters give one
// drawing's time per way (milliseconds), picture / Cairo, and the first
// drawing's time.
//
// Release, a machine loaded with 7 to 10 runnable jobs on 8 cores, three
// repetitions: unturned 4.9 to 5.3 ms against Cairo's 4.0 to 4.1 (ratio
// 1.18 to 1.33); turned 20.9 to 25.2 ms against 19.2 to 21.1 (ratio 1.08 to
// 1.19). Sections in the rows' bottom-up order cost 35 times Cairo: GDI then
// converts the pixels at each call, where a top-down 32-bit section is the
// surface's own memory. The first drawing makes the packed DIB with
// GetDIBits: 18M instructions under callgrind (2.4G before its rows were
// copied whole instead of packed field by field), the first drawing and one
// more 64M together. Its 440 to 620 ms on the loaded machine are mostly not
// instructions: a run spends 0.57 s in the kernel, on 47k page faults of the
// new buffers.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "bench/BenchPage.h"
#include "engine/shapes/RasterPicture.h"

namespace {

constexpr int kPictureWidth = 4000;
constexpr int kPictureHeight = 3000;
constexpr int kWidth = 2000;
constexpr int kHeight = 1500;
constexpr int kBoxWidth = 1800;
constexpr int kBoxHeight = 1350;
constexpr double kTurn = 3.14159265358979323846 / 6;

// The picture's pixels, top row first: bands, rings and a grid, so that a
// wrongly sampled picture would show.
std::vector<uint32_t> PicturePixels()
{
    std::vector<uint32_t> pixels(size_t(kPictureWidth) * kPictureHeight);
    for (int y = 0; y < kPictureHeight; ++y)
        for (int x = 0; x < kPictureWidth; ++x) {
            const int dx = x % 400 - 200, dy = y % 400 - 200;
            uint32_t red = uint32_t(x * 255 / kPictureWidth);
            uint32_t green = uint32_t(y * 255 / kPictureHeight);
            uint32_t blue = uint32_t((dx * dx + dy * dy) / 160 & 255);
            if (x % 250 == 0 || y % 250 == 0)
                red = green = blue = 0;
            pixels[size_t(y) * kPictureWidth + x] = red << 16 | green << 8 | blue;
        }
    return pixels;
}

double Seconds(std::chrono::steady_clock::time_point from)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

void BM_RasterPicture(benchmark::State& state)
{
    const bool bTurned = state.range(0) != 0;
    CBenchPage page;
    CViewContext* pContext = page.GetContext();
    // One page unit a device pixel.
    pContext->SetResolutionX(1.0);
    pContext->SetResolutionY(1.0);
    pContext->UpdateScale();

    std::vector<uint32_t> pixels = PicturePixels();
    auto pOwned = std::make_unique<CRasterPicture>();
    CRasterPicture* pPicture = pOwned.get();
    CBenchPage::Place(pPicture, kBoxWidth, kBoxHeight, kWidth / 2.0, kHeight / 2.0);
    if (bTurned) {
        pPicture->GetTransformCells()->Angle.SetValue(kTurn);
        pPicture->GetTransformCells()->FlipX.SetValue(1);
    }
    page.Add(page.GetRoot(), std::move(pOwned));
    pPicture->SetBitmapHandle(::CreateBitmap(kPictureWidth, kPictureHeight, 1, 32, pixels.data()), nullptr, 0,
                              0, FALSE);

    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateBitmap(kWidth, kHeight, 1, 32, nullptr);
    HGDIOBJ hOldBitmap = ::SelectObject(dc.GetSafeHdc(), bitmap.GetSafeHandle());
    dc.FillSolidRect(0, 0, kWidth, kHeight, RGB(255, 255, 255));
    pContext->SetDC(&dc);
    pContext->SetInvalidRect(CDRect(0, 0, kWidth, kHeight));

    cairo_surface_t* source = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(pixels.data()), CAIRO_FORMAT_RGB24, kPictureWidth, kPictureHeight,
        kPictureWidth * 4);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    // The box's centre at the page point of the pin, turned, mirrored and
    // scaled about it.
    cairo_translate(cr, kWidth / 2.0, kHeight / 2.0);
    if (bTurned) {
        cairo_rotate(cr, kTurn);
        cairo_scale(cr, -1, 1);
    }
    cairo_scale(cr, double(kBoxWidth) / kPictureWidth, double(kBoxHeight) / kPictureHeight);
    cairo_translate(cr, -kPictureWidth / 2.0, -kPictureHeight / 2.0);
    cairo_set_source_surface(cr, source, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);

    int nDrawn = 0;
    double pictureSeconds = 0, cairoSeconds = 0;
    // The first drawing makes the packed DIB the others keep.
    const auto tFirst = std::chrono::steady_clock::now();
    pPicture->Draw();
    state.counters["first_ms"] = Seconds(tFirst) * 1000;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        nDrawn += pPicture->Draw();
        pictureSeconds += Seconds(t0);
        auto t1 = std::chrono::steady_clock::now();
        cairo_paint(cr);
        cairo_surface_flush(surface);
        cairoSeconds += Seconds(t1);
    }
    const double n = double(state.iterations());
    state.counters["picture_ms"] = pictureSeconds * 1000 / n;
    state.counters["cairo_ms"] = cairoSeconds * 1000 / n;
    state.counters["ratio"] = cairoSeconds > 0 ? pictureSeconds / cairoSeconds : 0;
    // The picture's centre is no longer the white the DC started with.
    if (nDrawn != state.iterations() || dc.GetPixel(kWidth / 2, kHeight / 2) == RGB(255, 255, 255))
        state.SkipWithError("the picture did not draw");

    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    cairo_surface_destroy(source);
    pContext->SetDC(nullptr);
    ::SelectObject(dc.GetSafeHdc(), hOldBitmap);
    dc.DeleteDC();
}

BENCHMARK(BM_RasterPicture)->ArgName("turned")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
