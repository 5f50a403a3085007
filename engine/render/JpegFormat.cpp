// CJpegFormat: JPEG files read and written through the JPEG library. The
// functions that call the library keep no object with a destructor alive
// between their setjmp and the library calls, so a fatal error's jump back
// skips nothing that needs unwinding.
#include "engine/render/JpegFormat.h"

#include <cstdint>
#include <vector>

#include "engine/render/ImageDataBounds.h"
#include "engine/render/ImageFileIO.h"
#include "engine/render/ImagePalette.h"
#include "engine/render/JpegErrors.h"
#include "engine/render/PackedDib.h"
#include "platform/base/SaveFile.h"

namespace {

// One decoded scanline into a row of the image.
void StoreScanline(const JSAMPLE* src, BYTE* dst, int width, int components)
{
    switch (components) {
    case 1:
        for (int x = 0; x < width; ++x)
            dst[x] = src[x];
        break;
    case 3:  // red, green, blue to blue, green, red
        for (int x = 0; x < width; ++x, src += 3, dst += 3)
            dst[0] = src[2], dst[1] = src[1], dst[2] = src[0];
        break;
    case 4:  // CMYK as Adobe stores it (inverted) to blue, green, red
        for (int x = 0; x < width; ++x, src += 4, dst += 3) {
            int k = src[3];
            dst[0] = BYTE(src[2] * k / 255), dst[1] = BYTE(src[1] * k / 255), dst[2] = BYTE(src[0] * k / 255);
        }
        break;
    default:
        break;
    }
}

// Whether the data after the headers can code every block of the first
// scan (read by jpeg_read_header, which stops at the scan's data). Each 8 × 8
// block that a Huffman-coded sequential scan holds costs at least 2 bits: a
// DC difference code and an end-of-block code (or 63 coefficients), each at
// least one bit long; restart markers only add bytes. A progressive file's
// first scan of a component is its DC scan, at least one bit per block; one
// that starts with an AC scan (invalid, though the library takes it) may
// code 32767 blocks in one run, and arithmetic coding can make a block cost
// almost nothing, so for those nothing is promised. The blocks counted are
// the components' own, fewer than the MCUs' padded ones.
bool EntropyDataCanFill(const jpeg_decompress_struct& cinfo, FILE* file)
{
    int64_t blocks = 0;
    for (int i = 0; i < cinfo.comps_in_scan; ++i) {
        const jpeg_component_info* c = cinfo.cur_comp_info[i];
        blocks += int64_t(c->width_in_blocks) * c->height_in_blocks;
    }
    int bitsPerBlock = 0;
    if (!cinfo.arith_code)
        bitsPerBlock = !cinfo.progressive_mode ? 2 : cinfo.Ss == 0 ? 1 : 0;
    long rest = imagefile::RemainingBytes(file);
    int64_t bytes = rest < 0 ? -1 : int64_t(rest) + int64_t(cinfo.src->bytes_in_buffer);
    return JpegDataCanFill(blocks, bitsPerBlock, bytes);
}

}  // namespace

int CJpegFormat::Load(LPCTSTR name)
{
    imagefile::ReadStream in(UseName(name));
    if (!in.Get())
        return 0;
    return Read(in.Get());
}

int CJpegFormat::Read(FILE* file)
{
    jpeg_decompress_struct cinfo{};
    jpegerr::Manager jerr;
    cinfo.err = jpegerr::Install(jerr);
    if (setjmp(jerr.jump)) {
        // The library failed: its message is in jerr.message, not shown.
        jpeg_destroy_decompress(&cinfo);
        AttachDib(nullptr);
        return 0;
    }
    jpeg_create_decompress(&cinfo);
    cinfo.mem->max_memory_to_use = jpegerr::kMaxLibraryMemory;
    jpeg_stdio_src(&cinfo, file);
    jpeg_read_header(&cinfo, TRUE);
    // The picture must be allowed, and the rest of the file able to fill it,
    // before the library takes memory for it.
    if (!ImageSizeAllowed(cinfo.image_width, cinfo.image_height) || !EntropyDataCanFill(cinfo, file)) {
        jpeg_destroy_decompress(&cinfo);
        AttachDib(nullptr);
        return 0;
    }
    if (cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK)
        cinfo.out_color_space = JCS_CMYK;
    jpeg_start_decompress(&cinfo);

    int width = int(cinfo.output_width);
    int height = int(cinfo.output_height);
    int components = cinfo.output_components;
    int bits = components == 1 ? 8 : 24;
    if ((components != 1 && components != 3 && components != 4) || !Create(width, height, bits, -1)) {
        jpeg_destroy_decompress(&cinfo);
        AttachDib(nullptr);
        return 0;
    }
    if (components == 1) {
        BYTE grey[256];
        for (int i = 0; i < 256; ++i)
            grey[i] = BYTE(i);
        SetPaletteRGB(256, grey, grey, grey);
    }
    JSAMPARRAY buffer = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE,
                                                   JDIMENSION(width * components), 1);
    // The first scanline is the top of the picture: the last row in memory.
    while (cinfo.output_scanline < cinfo.output_height) {
        int y = height - 1 - int(cinfo.output_scanline);
        if (jpeg_read_scanlines(&cinfo, buffer, 1) != 1)
            break;
        StoreScanline(buffer[0], m_pBits + size_t(y) * m_nRowBytes, width, components);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return 1;
}

int CJpegFormat::Save(LPCTSTR name)
{
    const CString& path = UseName(name);
    if (!m_pDib)
        return 0;
    CSaveFile out;
    if (!out.Open(path))
        return 0;
    const int width = m_nWidth;
    const int height = m_nHeight;

    // The colours of index pixels, looked up once: the palette's, or the
    // colour table's for an image without one.
    BYTE colors[256][3]{};
    if (m_nBitsPerPixel <= 8) {
        if (m_pPalette) {
            PALETTEENTRY entries[256]{};
            ::GetPaletteEntries(PaletteHandle(), 0, 256, entries);
            for (int i = 0; i < 256; ++i)
                colors[i][0] = entries[i].peRed, colors[i][1] = entries[i].peGreen,
                colors[i][2] = entries[i].peBlue;
        } else {
            const RGBQUAD* quads = DibColorTable(m_pDib);
            int n = DibColorCount(m_pDib);
            for (int i = 0; i < n; ++i)
                colors[i][0] = quads[i].rgbRed, colors[i][1] = quads[i].rgbGreen,
                colors[i][2] = quads[i].rgbBlue;
        }
    }
    std::vector<BYTE> row(size_t(width) * 3);
    JSAMPROW rowPointer = row.data();

    jpeg_compress_struct cinfo{};
    jpegerr::Manager jerr;
    cinfo.err = jpegerr::Install(jerr);
    if (setjmp(jerr.jump)) {
        // The library failed: nothing replaces the target (out drops the
        // temporary file).
        jpeg_destroy_compress(&cinfo);
        return 0;
    }
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, out.GetStream());
    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, m_nQuality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        int y = height - 1 - int(cinfo.next_scanline);
        const BYTE* src = m_pBits + size_t(y) * m_nRowBytes;
        BYTE* dst = rowPointer;
        switch (m_nBitsPerPixel) {
        case 24:
        case 32: {
            int step = m_nBitsPerPixel / 8;
            for (int x = 0; x < width; ++x, src += step, dst += 3)
                dst[0] = src[2], dst[1] = src[1], dst[2] = src[0];
            break;
        }
        case 8:
            for (int x = 0; x < width; ++x, dst += 3) {
                const BYTE* c = colors[src[x]];
                dst[0] = c[0], dst[1] = c[1], dst[2] = c[2];
            }
            break;
        case 16:
            for (int x = 0; x < width; ++x, dst += 3)
                GetPixelRGB(x, y, dst[0], dst[1], dst[2]);
            break;
        default:
            for (int x = 0; x < width; ++x, dst += 3) {
                const BYTE* c = colors[GetPixelIndex(x, y) & 0xFF];
                dst[0] = c[0], dst[1] = c[1], dst[2] = c[2];
            }
            break;
        }
        jpeg_write_scanlines(&cinfo, &rowPointer, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return out.Commit() ? 1 : 0;
}
