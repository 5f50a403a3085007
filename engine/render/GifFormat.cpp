// CGifFormat: the GIF block structure (header, colour tables, extensions,
// image descriptors), the palette with its transparent entry, and the GIF87a
// file around the LZW data of GifCodec.
#include "engine/render/GifFormat.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/render/GifCodec.h"
#include "engine/render/ImageDataBounds.h"
#include "engine/render/ImageFileIO.h"
#include "engine/render/ImagePalette.h"
#include "engine/render/PackedDib.h"
#include "platform/base/SaveFile.h"
#include "platform/user/MessageBox.h"

namespace {

constexpr int kExtensionIntroducer = 0x21;
constexpr int kImageSeparator = 0x2C;
constexpr int kTrailer = 0x3B;
constexpr int kGraphicControlLabel = 0xF9;

int Le16(const BYTE* p)
{
    return p[0] | p[1] << 8;
}

void PutLe16(std::vector<BYTE>& out, int v)
{
    out.push_back(BYTE(v & 0xFF));
    out.push_back(BYTE((v >> 8) & 0xFF));
}

}  // namespace

int CGifFormat::Load(LPCTSTR name)
{
    imagefile::ReadStream in(UseName(name));
    if (!in.Get())
        return 0;
    return Read(in.Get());
}

int CGifFormat::Read(FILE* file)
{
    // Whatever happens below, the picture held before is gone.
    AttachDib(nullptr);
    m_nTransparent = -1;
    gif::Input in(file);
    BYTE header[13];
    if (in.Read(header, sizeof header) != sizeof header || std::memcmp(header, "GIF8", 4) != 0)
        return 0;

    // One table: a local table replaces the global one.
    BYTE table[3 * 256]{};
    int colorCount = 0;
    bool hasTable = false;
    auto readTable = [&](int flags) {
        colorCount = 1 << ((flags & 7) + 1);
        in.Read(table, size_t(3 * colorCount));
        hasTable = true;
    };
    if (header[10] & 0x80)
        readTable(header[10]);

    // The picture is the file's first image: the blocks after it are never
    // read, so a file of many images costs no more than its first.
    for (;;) {
        int introducer = in.Byte();
        if (introducer == kExtensionIntroducer) {
            int label = in.Byte();
            if (label < 0)
                return 0;
            if (label == kGraphicControlLabel) {
                int size = in.Byte();
                if (size < 0)
                    return 0;
                BYTE control[4]{};
                size_t want = size_t(std::min(size, 4));
                if (in.Read(control, want) < want || (size > 4 && !in.Skip(size_t(size - 4))))
                    return 0;
                if (size >= 4 && (control[0] & 1))
                    m_nTransparent = control[3];
            }
            in.SkipSubBlocks();
        } else if (introducer == kImageSeparator) {
            break;
        } else {
            return 0;  // the trailer, the end of the file or anything unknown: no image
        }
    }

    BYTE desc[9];
    if (in.Read(desc, sizeof desc) != sizeof desc)
        return 0;
    int width = Le16(desc + 4);
    int height = Le16(desc + 6);
    int flags = desc[8];
    if (flags & 0x80)
        readTable(flags);
    // A size the rest of the file cannot fill is refused before the picture
    // takes its memory.
    if (!LzwDataCanFill(int64_t(width) * height, in.Remaining()) || !Create(width, height, 8, -1))
        return 0;
    if (hasTable)
        InstallPalette(table, colorCount);
    gif::LineWriter lines(m_pBits, m_nRowBytes, width, height, (flags & 0x40) != 0);
    int badCodes = 0;
    bool terminatorRead = false;
    // Damaged or short data keeps what was decoded; the rest stays index 0.
    gif::DecodeImage(in, lines, width, badCodes, terminatorRead);
    return 1;
}

void CGifFormat::InstallPalette(const BYTE* table, int colorCount)
{
    BYTE red[256], green[256], blue[256];
    for (int i = 0; i < colorCount; ++i)
        red[i] = table[3 * i], green[i] = table[3 * i + 1], blue[i] = table[3 * i + 2];
    int count = colorCount;
    int t = m_nTransparent;
    if (t >= 0) {
        // The transparent entry is black, entries past the file's colours are
        // white (so a transparent index past them reads white), and the
        // palette has a white entry for drawing through a mask: entry 255
        // when no other is white once t is black.
        red[t] = green[t] = blue[t] = 0;
        for (int i = colorCount; i < 256; ++i)
            red[i] = green[i] = blue[i] = 255;
        bool white = false;
        for (int i = 0; i < 256; ++i)
            white = white || (red[i] == 255 && green[i] == 255 && blue[i] == 255);
        if (!white)
            red[255] = green[255] = blue[255] = 255;
        count = 256;
    }
    SetPaletteRGB(count, red, green, blue);
}

int CGifFormat::Save(LPCTSTR name)
{
    const CString& path = UseName(name);
    if (!m_pDib)
        return 0;
    if (m_nBitsPerPixel > 8) {
        AfxMessageBox("GIF Images must be 8 bit or less", MB_OK);
        return 0;
    }
    CSaveFile out;
    if (!out.Open(path)) {
        AfxMessageBox("Can't open GIF for writing", MB_OK);
        return 0;
    }
    int width = m_nWidth;
    int height = m_nHeight;

    std::vector<BYTE> head(reinterpret_cast<const BYTE*>("GIF87a"),
                           reinterpret_cast<const BYTE*>("GIF87a") + 6);
    PutLe16(head, width);
    PutLe16(head, height);
    head.push_back(0xE7);  // global table of 256 entries, colour resolution field 6
    head.push_back(0);     // background index
    head.push_back(0);     // aspect
    // The colours: the palette's, or the colour table's for an image without
    // one; entries past them are black.
    PALETTEENTRY entries[256]{};
    if (m_pPalette) {
        ::GetPaletteEntries(PaletteHandle(), 0, 256, entries);
    } else {
        const RGBQUAD* quads = DibColorTable(m_pDib);
        int n = quads ? DibColorCount(m_pDib) : 0;
        for (int i = 0; i < n; ++i)
            entries[i] = PALETTEENTRY{quads[i].rgbRed, quads[i].rgbGreen, quads[i].rgbBlue, 0};
    }
    for (const PALETTEENTRY& e : entries) {
        head.push_back(e.peRed);
        head.push_back(e.peGreen);
        head.push_back(e.peBlue);
    }
    head.push_back(kImageSeparator);
    PutLe16(head, 0);
    PutLe16(head, 0);
    PutLe16(head, width);
    PutLe16(head, height);
    head.push_back(0);  // no local table, not interlaced
    head.push_back(8);  // minimum code size
    bool ok = std::fwrite(head.data(), 1, head.size(), out.GetStream()) == head.size();

    {
        gif::Encoder encoder(out.GetStream(), 9);
        // From the top row of the picture, the last row of the pixel array.
        std::vector<BYTE> unpacked(m_nBitsPerPixel < 8 ? size_t(width) : 0);
        for (int y = height - 1; y >= 0; --y) {
            const BYTE* row = m_pBits + size_t(y) * m_nRowBytes;
            if (m_nBitsPerPixel < 8) {
                for (int x = 0; x < width; ++x)
                    unpacked[size_t(x)] = BYTE(GetPixelIndex(x, y));
                row = unpacked.data();
            }
            encoder.Add(row, size_t(width));
        }
        encoder.End();
        ok = ok && encoder.Ok();
    }
    const BYTE tail[2] = {0, kTrailer};
    ok = std::fwrite(tail, 1, sizeof tail, out.GetStream()) == sizeof tail && ok;
    if (!ok || !out.Commit()) {
        AfxMessageBox("Write Error in GIF file", MB_OK);
        return 0;
    }
    return 1;
}
