// Packed DIBs to bitmaps. Resource bytes carry no alignment, so the header
// and colour table are copied into an aligned BITMAPINFO and the rows into
// an aligned buffer before the DIB calls read them.
#include "platform/gdi/PackedDib.h"

#include <cstring>
#include <vector>

#include "platform/gdi/GdiDib.h"

namespace {

// Checks a bitmap held in one block of memory and makes GDI bitmaps from it. Each public function
// first has ReadLayout fill a DibLayout, which tells where the rows start and how long they are,
// then compares the rows with the bytes left in the block. AlignedInfo and AlignedRows copy
// without any check, so they must run after both tests.
struct DibLayout {
    BITMAPINFOHEADER header{};
    size_t infoBytes = 0;  // header and colour table (and masks), as stored
    size_t stride = 0;     // bytes per row
    size_t rows = 0;
};

// True means that the header is usable and that it fits with its masks and colour table; callers
// must still hold the rows against the size.
bool ReadLayout(const BYTE* dib, size_t size, DibLayout& layout)
{
    if (dib == nullptr || size < sizeof(BITMAPINFOHEADER))
        return false;
    std::memcpy(&layout.header, dib, sizeof layout.header);
    const BITMAPINFOHEADER& h = layout.header;
    const UINT bits = h.biBitCount;
    // The limits keep later arithmetic in range: the longest row, 32767 pixels of 32 bits, takes
    // 131068 bytes, and 32767 such rows stay below 2^32. The lower bound on the height keeps its
    // negation from overflowing.
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biSize > size || h.biWidth < 1 || h.biWidth > 32767
        || h.biHeight == 0 || h.biHeight < -32767 || h.biHeight > 32767 || h.biPlanes != 1)
        return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return false;
    if (h.biCompression != BI_RGB && !(h.biCompression == BI_BITFIELDS && (bits == 16 || bits == 32)))
        return false;
    if (bits <= 8 && h.biClrUsed > (1u << bits))
        return false;
    const size_t entries = bits <= 8 ? (h.biClrUsed != 0 ? h.biClrUsed : (1u << bits)) : 0;
    // Three 4-byte masks follow a 40-byte header; a longer one holds them itself, so biSize
    // already counts them.
    const size_t masks = h.biCompression == BI_BITFIELDS && h.biSize == sizeof(BITMAPINFOHEADER) ? 12 : 0;
    layout.infoBytes = h.biSize + entries * sizeof(RGBQUAD) + masks;
    // Rows are padded to 4 bytes: 5 pixels of 24 bits are 120 bits, and (120 + 31) / 32 * 4 gives
    // 16 bytes.
    layout.stride = (static_cast<size_t>(h.biWidth) * bits + 31) / 32 * 4;
    layout.rows = static_cast<size_t>(h.biHeight < 0 ? -h.biHeight : h.biHeight);
    return layout.infoBytes <= size;
}

// The header (with the height given) and colour table in aligned storage.
std::vector<uint32_t> AlignedInfo(const BYTE* dib, const DibLayout& layout, LONG height)
{
    // Room for the largest table a DIB call may read, whatever the header says.
    std::vector<uint32_t> info((layout.infoBytes + 256 * sizeof(RGBQUAD) + 3) / 4, 0);
    std::memcpy(info.data(), dib, layout.infoBytes);
    auto* header = reinterpret_cast<BITMAPINFOHEADER*>(info.data());
    // For an icon the height given is half the stored one, and a stored image size could count the
    // mask rows too, so it is cleared.
    header->biHeight = height;
    header->biSizeImage = 0;
    return info;
}

std::vector<uint32_t> AlignedRows(const BYTE* rows, size_t bytes)
{
    std::vector<uint32_t> out((bytes + 3) / 4, 0);
    std::memcpy(out.data(), rows, bytes);
    return out;
}

}  // namespace

HBITMAP platform::CreateBitmapFromPackedDib(const void* dib, size_t size)
{
    const auto* bytes = static_cast<const BYTE*>(dib);
    DibLayout layout;
    if (!ReadLayout(bytes, size, layout))
        return nullptr;
    const size_t rowBytes = layout.stride * layout.rows;
    // ReadLayout has made sure that infoBytes is no larger than size, so the subtraction can't
    // wrap.
    if (size - layout.infoBytes < rowBytes)
        return nullptr;
    std::vector<uint32_t> info = AlignedInfo(bytes, layout, layout.header.biHeight);
    std::vector<uint32_t> rows = AlignedRows(bytes + layout.infoBytes, rowBytes);
    const auto* bmi = reinterpret_cast<const BITMAPINFO*>(info.data());
    return CreateDIBitmap(nullptr, &bmi->bmiHeader, CBM_INIT, rows.data(), bmi, DIB_RGB_COLORS);
}

// The result is smaller than size when bytes trail the rows, which lets callers trim them. On
// failure pInfoBytes is left unwritten.
size_t platform::PackedDibBytes(const void* dib, size_t size, size_t* pInfoBytes)
{
    DibLayout layout;
    if (!ReadLayout(static_cast<const BYTE*>(dib), size, layout))
        return 0;
    const size_t rowBytes = layout.stride * layout.rows;
    if (size - layout.infoBytes < rowBytes)
        return 0;
    if (pInfoBytes != nullptr)
        *pInfoBytes = layout.infoBytes;
    return layout.infoBytes + rowBytes;
}

bool platform::CreateIconBitmapsFromPackedDib(const void* dib, size_t size, HBITMAP& color, HBITMAP& mask)
{
    const auto* bytes = static_cast<const BYTE*>(dib);
    DibLayout layout;
    // Icon images are bottom-up, colour rows first, with an even row count.
    if (!ReadLayout(bytes, size, layout) || layout.header.biHeight < 2 || layout.rows % 2 != 0)
        return false;
    // A 32 x 32 icon of 4 bits has biHeight 64, so height is 32: 104 bytes of header and colours,
    // 32 * 16 = 512 of colour rows and 32 * 4 = 128 of mask, 744 in all.
    const LONG height = layout.header.biHeight / 2;
    const size_t maskStride = (static_cast<size_t>(layout.header.biWidth) + 31) / 32 * 4;
    const size_t colorBytes = layout.stride * static_cast<size_t>(height);
    const size_t maskBytes = maskStride * static_cast<size_t>(height);
    if (size - layout.infoBytes < colorBytes + maskBytes)
        return false;

    std::vector<uint32_t> info = AlignedInfo(bytes, layout, height);
    std::vector<uint32_t> colorRows = AlignedRows(bytes + layout.infoBytes, colorBytes);
    const auto* bmi = reinterpret_cast<const BITMAPINFO*>(info.data());
    color = CreateDIBitmap(nullptr, &bmi->bmiHeader, CBM_INIT, colorRows.data(), bmi, DIB_RGB_COLORS);

    // The mask: a 1-bit DIB whose 0 bits are black (draw the colour) and 1 bits white.
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colors[2];
    } maskInfo{};
    maskInfo.header.biSize = sizeof(BITMAPINFOHEADER);
    maskInfo.header.biWidth = layout.header.biWidth;
    maskInfo.header.biHeight = height;
    maskInfo.header.biPlanes = 1;
    maskInfo.header.biBitCount = 1;
    maskInfo.header.biCompression = BI_RGB;
    maskInfo.colors[1] = RGBQUAD{255, 255, 255, 0};
    std::vector<uint32_t> maskRows = AlignedRows(bytes + layout.infoBytes + colorBytes, maskBytes);
    mask = CreateBitmap(layout.header.biWidth, height, 1, 1, nullptr);
    // SetDIBits returns the number of rows it set, so a partly filled mask counts as a failure
    // too.
    const bool maskSet = mask != nullptr
        && SetDIBits(nullptr, mask, 0, UINT(height), maskRows.data(),
                     reinterpret_cast<const BITMAPINFO*>(&maskInfo), DIB_RGB_COLORS)
            == height;
    // Both bitmaps or neither: the one that was made is deleted, and both handles are cleared so
    // that the caller can't delete it again.
    if (color == nullptr || !maskSet) {
        if (color != nullptr)
            DeleteObject(color);
        if (mask != nullptr)
            DeleteObject(mask);
        color = mask = nullptr;
        return false;
    }
    return true;
}
