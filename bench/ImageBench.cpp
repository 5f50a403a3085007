// Picture file benchmarks on one 2000 x 1500 8-bit picture with a 256-colour
// palette (a map-like drawing: smooth bands, discs and thin lines).
// GIF: our encoder and decoder against giflib's, as a ratio (goal: within
// 1.5 times). PNG and JPEG: saving through our layer against the same
// library called directly (goal: our layer adds under 10 %).
// Run from a Release build; files go to a private folder under /tmp.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>
#include <unistd.h>

#include "engine/render/GifFormat.h"
#include "engine/render/ImageFile.h"
#include "engine/render/PackedDib.h"
#include "engine/render/PngFile.h"
#include "platform/base/GlobalMemory.h"

namespace {

// Benchmarks here come in pairs that do the same work on the same generated picture, once through
// the project's classes and once through a library's own calls. The picture, its CImageFile and
// packed DIB copies, the output folder and the GIF fixture are built on first use and then shared
// by later callers. Each benchmark fetches what it needs before its loop, so that building stays
// out of the timing. The picture is stored top row first, while both copies hold it bottom row
// first, so code that fills or compares them flips the row number.
constexpr int kWidth = 2000;
constexpr int kHeight = 1500;

// The picture, top row first, and its palette.
struct Picture {
    std::vector<BYTE> pixels;  // kWidth × kHeight indices
    // Three separate arrays are the form SetPaletteRGB takes; the other users repack them into
    // their own colour structs.
    BYTE red[256], green[256], blue[256];

    // Later patterns overwrite earlier ones, so the order of the steps decides the picture: bands,
    // then discs, then lines, then specks.
    Picture()
        : pixels(size_t(kWidth) * kHeight)
    {
        // Red equals the index, so no two entries share a colour. Green wraps at 256: entry 100 is
        // red 100, green 300 & 255 = 44, blue 155.
        for (int i = 0; i < 256; ++i)
            red[i] = BYTE(i), green[i] = BYTE((i * 3) & 255), blue[i] = BYTE(255 - i);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                // Gives 0 to 63. At x = 1999, y = 1499 it is (124 + 62) % 64 = 58.
                int v = (x / 16 + y / 24) % 64;  // bands
                int dx = x % 250 - 125, dy = y % 250 - 125;
                // Squared distances stay below 8100, so the discs use 64 to 84 (8099 / 400 = 20),
                // clear of the band values.
                if (dx * dx + dy * dy < 90 * 90)  // discs
                    v = 64 + (dx * dx + dy * dy) / 400;
                if (y % 97 == 0 || x % 131 == 0)  // lines
                    v = 255;
                // Specks take 200 to 239, which keeps v within a byte for the cast below.
                if ((x * 7 + y * 3) % 211 == 0)  // a few specks
                    v = 200 + (x % 40);
                pixels[size_t(y) * kWidth + x] = BYTE(v);
            }
    }
};

const Picture& ThePicture()
{
    // Built on the first call; later calls return the same object, so pointers into its pixels
    // stay valid throughout the benchmarks.
    static Picture picture;
    return picture;
}

const std::string& Folder()
{
    static std::string dir = [] {
        std::string d = "/tmp/kestrav-imagebench-" + std::to_string(::getpid());
        std::filesystem::create_directories(d);
        // The handler is registered while dir is still being initialised, so at exit it runs after
        // dir has been destroyed. It therefore builds the path again from the process id instead
        // of using dir; both spellings must stay the same.
        std::atexit(
            [] { std::filesystem::remove_all("/tmp/kestrav-imagebench-" + std::to_string(::getpid())); });
        return d;
    }();
    return dir;
}

// The picture as our image: an 8-bit image with the palette.
CImageFile& OurImage()
{
    static CImageFile* image = [] {
        auto* img = new CImageFile;
        img->Create(kWidth, kHeight, 8);
        const Picture& p = ThePicture();
        img->SetPaletteRGB(256, p.red, p.green, p.blue);
        // Picture row 0 goes to image row 1499. The target steps by GetRowBytes, which need not
        // equal the width, so rows are copied one by one.
        for (int y = 0; y < kHeight; ++y)
            std::copy_n(&p.pixels[size_t(y) * kWidth], kWidth,
                        img->GetBits() + size_t(kHeight - 1 - y) * img->GetRowBytes());
        return img;
    }();
    return *image;
}

// The picture as a packed DIB with its colours in the table.
BITMAPINFOHEADER* OurDib()
{
    static BITMAPINFOHEADER* dib = [] {
        BITMAPINFOHEADER* d = CreatePackedDib(kWidth, kHeight, 8);
        const Picture& p = ThePicture();
        RGBQUAD* table = DibColorTable(d);
        // RGBQUAD stores blue first, the reverse of the order used for giflib and libpng.
        for (int i = 0; i < 256; ++i)
            table[i] = RGBQUAD{p.blue[i], p.green[i], p.red[i], 0};
        for (int y = 0; y < kHeight; ++y)
            std::copy_n(&p.pixels[size_t(y) * kWidth], kWidth, DibRow(d, kHeight - 1 - y));
        return d;
    }();
    return dib;
}

// --- GIF ---------------------------------------------------------------------------

void BM_GifEncode_Ours(benchmark::State& state)
{
    CImageFile& image = OurImage();
    std::string path = Folder() + "/ours.gif";
    for (auto _ : state)
        if (!image.SaveAs(path.c_str()))
            state.SkipWithError("save failed");
}
BENCHMARK(BM_GifEncode_Ours)->Unit(benchmark::kMillisecond);

void BM_GifEncode_Giflib(benchmark::State& state)
{
    const Picture& p = ThePicture();
    GifColorType colors[256];
    for (int i = 0; i < 256; ++i)
        colors[i] = GifColorType{p.red[i], p.green[i], p.blue[i]};
    std::string path = Folder() + "/giflib.gif";
    for (auto _ : state) {
        int error = 0;
        GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
        ColorMapObject* map = GifMakeMapObject(256, colors);
        // The colour map is given here as the global one, so the image descriptor below passes no
        // local map.
        EGifPutScreenDesc(gif, kWidth, kHeight, 8, 0, map);
        EGifPutImageDesc(gif, 0, 0, kWidth, kHeight, false, nullptr);
        for (int y = 0; y < kHeight; ++y)
            EGifPutLine(gif, const_cast<GifPixelType*>(&p.pixels[size_t(y) * kWidth]), kWidth);
        // Closing writes the end of the file and releases gif, so it belongs in the timed work.
        // The map made above is still the caller's to free.
        EGifCloseFile(gif, &error);
        GifFreeMapObject(map);
    }
}
BENCHMARK(BM_GifEncode_Giflib)->Unit(benchmark::kMillisecond);

// Both decoders read the same file (ours), which must decode to the picture.
std::string GifFixture()
{
    std::string path = Folder() + "/fixture.gif";
    // The static makes the save happen once per process, whichever decoder benchmark asks first;
    // later calls just return the path.
    static bool made = OurImage().SaveAs(path.c_str()) != 0;
    (void)made;
    return path;
}

void BM_GifDecode_Ours(benchmark::State& state)
{
    std::string path = GifFixture();
    for (auto _ : state) {
        CGifFormat gif;
        if (!gif.Load(path.c_str()))
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(gif.GetBits());
    }
    // Loads once more after the timed loop to check the result, so the comparison costs nothing in
    // the figure. It compares kWidth indices a row, leaving out any row padding, and stops at the
    // first row that differs.
    CGifFormat gif;
    gif.Load(path.c_str());
    const Picture& p = ThePicture();
    for (int y = 0; y < kHeight; ++y)
        if (!std::equal(gif.GetBits() + size_t(kHeight - 1 - y) * gif.GetRowBytes(),
                        gif.GetBits() + size_t(kHeight - 1 - y) * gif.GetRowBytes() + kWidth,
                        &p.pixels[size_t(y) * kWidth])) {
            state.SkipWithError("decoded picture differs");
            break;
        }
}
BENCHMARK(BM_GifDecode_Ours)->Unit(benchmark::kMillisecond);

void BM_GifDecode_Giflib(benchmark::State& state)
{
    std::string path = GifFixture();
    for (auto _ : state) {
        int error = 0;
        GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
        // The tests run in order: SavedImages[0] is read only after the slurp succeeded and the
        // image count is 1. RasterBits holds one byte per pixel, top row first without padding, so
        // one comparison covers the whole picture.
        if (!gif || DGifSlurp(gif) != GIF_OK)
            state.SkipWithError("giflib failed");
        // giflib must read our file as the same picture.
        else if (gif->ImageCount != 1
                 || !std::equal(ThePicture().pixels.begin(), ThePicture().pixels.end(),
                                gif->SavedImages[0].RasterBits))
            state.SkipWithError("giflib reads another picture");
        DGifCloseFile(gif, &error);
    }
}
BENCHMARK(BM_GifDecode_Giflib)->Unit(benchmark::kMillisecond);

// --- PNG ---------------------------------------------------------------------------

void BM_PngSave_Ours(benchmark::State& state)
{
    BITMAPINFOHEADER* dib = OurDib();
    std::string path = Folder() + "/ours.png";
    for (auto _ : state) {
        // Opening and closing the file are timed here and in the libpng version alike, so their
        // cost falls on both sides.
        FILE* f = std::fopen(path.c_str(), "wb");
        if (!WritePNGFile(dib, f))
            state.SkipWithError("write failed");
        std::fclose(f);
    }
}
BENCHMARK(BM_PngSave_Ours)->Unit(benchmark::kMillisecond);

void BM_PngSave_Libpng(benchmark::State& state)
{
    const Picture& p = ThePicture();
    png_color palette[256];
    for (int i = 0; i < 256; ++i)
        palette[i] = png_color{p.red[i], p.green[i], p.blue[i]};
    // Row pointers lead straight into the shared picture, so no pixels are copied; they are set up
    // once, outside the timing.
    std::vector<png_bytep> rows(kHeight);
    for (int y = 0; y < kHeight; ++y)
        rows[size_t(y)] = const_cast<png_bytep>(&p.pixels[size_t(y) * kWidth]);
    std::string path = Folder() + "/libpng.png";
    for (auto _ : state) {
        FILE* f = std::fopen(path.c_str(), "wb");
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        png_init_io(png, f);
        png_set_IHDR(png, info, kWidth, kHeight, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        // A palette image needs its PLTE set before png_write_info, which writes it ahead of the
        // pixel data.
        png_set_PLTE(png, info, palette, 256);
        png_write_info(png, info);
        png_write_image(png, rows.data());
        png_write_end(png, info);
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
    }
}
BENCHMARK(BM_PngSave_Libpng)->Unit(benchmark::kMillisecond);

// --- JPEG --------------------------------------------------------------------------

void BM_JpegSave_Ours(benchmark::State& state)
{
    CImageFile& image = OurImage();
    std::string path = Folder() + "/ours.jpg";
    for (auto _ : state)
        if (!image.SaveAs(path.c_str()))
            state.SkipWithError("save failed");
}
BENCHMARK(BM_JpegSave_Ours)->Unit(benchmark::kMillisecond);

// What a caller would write with the library alone: each row's indices
// turned into red, green, blue, at the same quality (30).
void BM_JpegSave_Libjpeg(benchmark::State& state)
{
    const Picture& p = ThePicture();
    std::vector<BYTE> row(size_t(kWidth) * 3);
    std::string path = Folder() + "/libjpeg.jpg";
    for (auto _ : state) {
        FILE* f = std::fopen(path.c_str(), "wb");
        jpeg_compress_struct cinfo{};
        jpeg_error_mgr jerr{};
        // The error manager must be in place before jpeg_create_compress, which may already report
        // through it.
        cinfo.err = jpeg_std_error(&jerr);
        jpeg_create_compress(&cinfo);
        jpeg_stdio_dest(&cinfo, f);
        cinfo.image_width = kWidth;
        cinfo.image_height = kHeight;
        cinfo.input_components = 3;
        cinfo.in_color_space = JCS_RGB;
        // Picks its settings from in_color_space, so that must be set first. It also resets the
        // quality, so jpeg_set_quality has to follow.
        jpeg_set_defaults(&cinfo);
        jpeg_set_quality(&cinfo, 30, TRUE);
        jpeg_start_compress(&cinfo, TRUE);
        // jpeg_write_scanlines advances next_scanline, which serves as the row counter; the one
        // row buffer is refilled for each line.
        while (cinfo.next_scanline < cinfo.image_height) {
            const BYTE* src = &p.pixels[size_t(cinfo.next_scanline) * kWidth];
            for (int x = 0; x < kWidth; ++x)
                row[3 * x] = p.red[src[x]], row[3 * x + 1] = p.green[src[x]], row[3 * x + 2] = p.blue[src[x]];
            JSAMPROW r = row.data();
            jpeg_write_scanlines(&cinfo, &r, 1);
        }
        // Writes out the data still buffered, so it must come before the file is closed.
        jpeg_finish_compress(&cinfo);
        jpeg_destroy_compress(&cinfo);
        std::fclose(f);
    }
}
BENCHMARK(BM_JpegSave_Libjpeg)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
