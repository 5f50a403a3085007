// The PNG reader and writer. libpng reports errors by calling our error
// routine, which leaves the library with longjmp to a setjmp in a small
// frame that holds nothing to unwind (ReadBody, WriteBody); the state those
// frames build lives in their caller, which frees it whatever happened. No
// C++ exception ever passes through the library.
#include "engine/render/PngFile.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdlib>

#include "engine/render/ImageDataBounds.h"
#include "engine/render/ImageFileIO.h"
#include "engine/render/PackedDib.h"
#include "platform/base/GlobalMemory.h"

namespace {

// The stream a read or write works on, handed to the data callbacks through
// the library's io pointer (no process-wide variable).
struct PngIo {
    FILE* file = nullptr;
};

struct ReadState {
    PngIo io;
    BITMAPINFOHEADER* dib = nullptr;  // owned until handed to the caller
    png_bytep* rows = nullptr;        // owned (malloc)
};

struct WriteState {
    PngIo io;
    png_bytep* rows = nullptr;  // owned (malloc)
};

[[noreturn]] void OnError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp)
{
}

// A short read is an error: a truncated file must not be read as if the
// bytes it lacks were there.
void ReadData(png_structp png, png_bytep data, size_t length)
{
    auto* io = static_cast<PngIo*>(png_get_io_ptr(png));
    if (std::fread(data, 1, length, io->file) != length)
        png_error(png, "Read error");
}

void WriteData(png_structp png, png_bytep data, size_t length)
{
    auto* io = static_cast<PngIo*>(png_get_io_ptr(png));
    if (std::fwrite(data, 1, length, io->file) != length)
        png_error(png, "Write error");
}

void FlushData(png_structp png)
{
    auto* io = static_cast<PngIo*>(png_get_io_ptr(png));
    if (std::fflush(io->file) != 0)
        png_error(png, "Write error");
}

LONG ClampResolution(png_uint_32 v)
{
    return LONG(std::min<png_uint_32>(v, 0x7FFFFFFF));
}

// Everything that may fail inside the library. The setjmp is here so that a
// longjmp only leaves frames of the library and this one.
bool ReadBody(png_structp png, png_infop info, ReadState* st)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_read_fn(png, &st->io, ReadData);
    png_set_sig_bytes(png, 8);
#ifdef KESTRAV_FUZZING
    // A mutated chunk almost never keeps a matching CRC, nor a mutated
    // stream its zlib Adler-32: the fuzz build takes the data as it is, so
    // that the fuzzer's inputs reach the chunk readers and the decoder.
    png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
#if defined(PNG_SET_OPTION_SUPPORTED) && defined(PNG_IGNORE_ADLER32)
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
#endif
    png_set_user_limits(png, kMaxImageSide, kMaxImageSide);
    png_read_info(png, info);

    png_uint_32 width = 0, height = 0;
    int depth = 0, type = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &type, nullptr, nullptr, nullptr);
    if (!ImageSizeAllowed(width, height))
        return false;
    // All the compressed data is still in the file: the reading stopped at
    // the first IDAT chunk's header.
    if (!DeflateDataCanFill(width, height, png_get_channels(png, info) * depth,
                            imagefile::RemainingBytes(st->io.file)))
        return false;
    if (type != PNG_COLOR_TYPE_GRAY && type != PNG_COLOR_TYPE_RGB && type != PNG_COLOR_TYPE_PALETTE
        && type != PNG_COLOR_TYPE_GRAY_ALPHA && type != PNG_COLOR_TYPE_RGB_ALPHA)
        return false;  // "PNG format not supported"

    if (depth == 16)
        png_set_strip_16(png);
    if (type & PNG_COLOR_MASK_ALPHA)
        png_set_strip_alpha(png);
    if ((type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) && (depth == 2 || depth == 4))
        png_set_expand_gray_1_2_4_to_8(png);
    if (type & PNG_COLOR_MASK_COLOR && type != PNG_COLOR_TYPE_PALETTE)
        png_set_bgr(png);
    if (type == PNG_COLOR_TYPE_PALETTE && (depth == 2 || depth == 4))
        png_set_packing(png);

    // Transparency is composited onto the file's background, or onto white.
    png_color_16p fileBackground = nullptr;
    if (png_get_bKGD(png, info, &fileBackground)) {
        png_set_background(png, fileBackground, PNG_BACKGROUND_GAMMA_FILE, 1, 1.0);
    } else {
        png_color_16 white{0, 255, 255, 255, 255};
        png_set_background(png, &white, PNG_BACKGROUND_GAMMA_SCREEN, 0, 1.0);
    }
    double fileGamma = 0;
    if (png_get_gAMA(png, info, &fileGamma))
        png_set_gamma(png, 2.2, fileGamma);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);

    // What the transformations deliver decides the DIB; anything else is
    // refused rather than squeezed into a DIB of another layout.
    const int outType = png_get_color_type(png, info), outDepth = png_get_bit_depth(png, info);
    const int channels = png_get_channels(png, info);
    int bits = 0;
    if ((outType == PNG_COLOR_TYPE_GRAY || outType == PNG_COLOR_TYPE_PALETTE) && channels == 1
        && (outDepth == 1 || outDepth == 8))
        bits = outDepth;
    else if (outType == PNG_COLOR_TYPE_RGB && channels == 3 && outDepth == 8)
        bits = 24;
    else
        return false;  // "PNG format not supported"

    st->dib = CreatePackedDib(int(width), int(height), bits);
    if (!st->dib || png_get_rowbytes(png, info) > DibRowBytes(st->dib))
        return false;
    RGBQUAD* table = DibColorTable(st->dib);
    if (outType == PNG_COLOR_TYPE_GRAY) {
        const int count = 1 << bits;
        for (int i = 0; i < count; ++i) {
            BYTE v = BYTE(i * 255 / (count - 1));
            table[i] = RGBQUAD{v, v, v, 0};
        }
    } else if (outType == PNG_COLOR_TYPE_PALETTE) {
        png_colorp palette = nullptr;
        int entries = 0;
        if (png_get_PLTE(png, info, &palette, &entries)) {
            entries = std::min(entries, DibColorCount(st->dib));
            for (int i = 0; i < entries; ++i)
                table[i] = RGBQUAD{palette[i].blue, palette[i].green, palette[i].red, 0};
        }
    }
    png_uint_32 resX = 0, resY = 0;
    int unit = 0;
    if (png_get_pHYs(png, info, &resX, &resY, &unit) && unit == PNG_RESOLUTION_METER) {
        st->dib->biXPelsPerMeter = ClampResolution(resX);
        st->dib->biYPelsPerMeter = ClampResolution(resY);
    }

    st->rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * height));
    if (!st->rows)
        return false;
    for (png_uint_32 i = 0; i < height; ++i)
        st->rows[i] = DibRow(st->dib, int(height - 1 - i));  // the file's first row is the top
    png_read_image(png, st->rows);
    png_read_end(png, info);
    return true;
}

bool WriteBody(png_structp png, png_infop info, const BITMAPINFOHEADER* dib, WriteState* st)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(png, &st->io, WriteData, FlushData);
    if (dib->biXPelsPerMeter != 0 && dib->biYPelsPerMeter != 0)
        png_set_pHYs(png, info, png_uint_32(dib->biXPelsPerMeter), png_uint_32(dib->biYPelsPerMeter),
                     PNG_RESOLUTION_METER);
    const int bits = DibBitCount(dib);
    const int depth = bits <= 8 ? bits : 8;
    const png_uint_32 width = png_uint_32(DibWidth(dib)), height = png_uint_32(DibHeight(dib));
    const int kind = DibColorKind(dib);
    int type = PNG_COLOR_TYPE_GRAY;
    if (kind == kDibTrueColor) {
        type = PNG_COLOR_TYPE_RGB;
    } else if (kind == kDibPaletteColor) {
        type = PNG_COLOR_TYPE_PALETTE;
        // The palette has 1 << depth entries; those the DIB's table lacks
        // are black.
        png_color palette[256] = {};
        const RGBQUAD* table = DibColorTable(dib);
        const int entries = 1 << depth, have = std::min(entries, DibColorCount(dib));
        for (int i = 0; i < have; ++i)
            palette[i] = png_color{table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue};
        png_set_PLTE(png, info, palette, entries);
    }
    png_set_IHDR(png, info, width, height, depth, type, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    if (kind == kDibInvertedMono)
        png_set_invert_mono(png);  // white first: the bits read inverted as grey
    else if (kind == kDibTrueColor)
        png_set_bgr(png);

    st->rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * height));
    if (!st->rows)
        return false;
    for (png_uint_32 i = 0; i < height; ++i)
        st->rows[i] = const_cast<png_bytep>(DibRow(dib, int(height - 1 - i)));
    png_write_image(png, st->rows);
    png_write_end(png, info);
    return true;
}

}  // namespace

BITMAPINFOHEADER* ReadPNGFile(FILE* file)
{
    if (!file)
        return nullptr;
    png_byte signature[8];
    if (std::fread(signature, 1, sizeof signature, file) != sizeof signature
        || png_sig_cmp(signature, 0, sizeof signature) != 0)
        return nullptr;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
    if (!png)
        return nullptr;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return nullptr;
    }
    ReadState st;
    st.io.file = file;
    const bool ok = ReadBody(png, info, &st);
    png_destroy_read_struct(&png, &info, nullptr);
    std::free(st.rows);
    if (!ok) {
        if (st.dib)
            GlobalFree(st.dib);
        return nullptr;
    }
    return st.dib;
}

bool WritePNGFile(const BITMAPINFOHEADER* dib, FILE* file)
{
    if (!dib || !file)
        return false;
    HGLOBAL block = GlobalHandle(dib);
    if (!block || !DibIsValid(dib, GlobalSize(block)))
        return false;
    if (dib->biBitCount == 16 || dib->biBitCount == 32)
        return false;  // "Format not supported"
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    WriteState st;
    st.io.file = file;
    const bool ok = WriteBody(png, info, dib, &st);
    png_destroy_write_struct(&png, &info);
    std::free(st.rows);
    return ok;
}
