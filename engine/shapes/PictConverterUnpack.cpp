// CPictConverter: unpacking the pixel data of bit and pixel maps (PackBits
// rows in bytes, in 16-bit units and in colour planes, and the unpacked
// forms) into top-down rows in the Windows byte order.
#include "engine/shapes/PictConverter.h"

#include <algorithm>
#include <cstring>

#include "engine/render/PackedDib.h"
#include "engine/shapes/PictDataCursor.h"

namespace {

// A packed row's byte count is one byte up to this row length, else a word.
constexpr int kMaxRowBytesWithByteCount = 250;
// Rows shorter than this are always stored unpacked.
constexpr int kMinPackedRowBytes = 8;
// The pack types of the pixel map record.
constexpr int kPackDefault = 0;
constexpr int kPackNone = 1;
constexpr int kPackDropPad = 2;
constexpr int kPackWords = 3;
constexpr int kPackPlanes = 4;
// The unpacked data may not take more than a 32-bit picture of the largest
// allowed size.
constexpr int64_t kMaxUnpackedBytes = kMaxImagePixels * 4;

// packType 0 is the default packing of the depth: PackBits in bytes up to 8
// bits per pixel, in 16-bit units for 16, by planes for 32.
int EffectivePackType(const CPictConverter::CPixelLayout& layout)
{
    if (!layout.bPacked || layout.nRowBytes < kMinPackedRowBytes)
        return kPackNone;
    if (layout.nPackType != kPackDefault)
        return layout.nPackType;
    if (layout.nBitsPerPixel == 16)
        return kPackWords;
    if (layout.nBitsPerPixel == 32)
        return kPackPlanes;
    return kPackDefault;
}

size_t ReadRowCount(CPictDataCursor& in, int nRowBytes)
{
    return nRowBytes > kMaxRowBytesWithByteCount ? in.U16() : in.U8();
}

// Big-endian 16- and 32-bit pixels to the Windows order, in place.
void SwapPixels(BYTE* pRow, size_t nBytes, int nBits)
{
    if (nBits == 16) {
        for (size_t i = 0; i + 1 < nBytes; i += 2)
            std::swap(pRow[i], pRow[i + 1]);
    } else if (nBits == 32) {
        for (size_t i = 0; i + 3 < nBytes; i += 4) {
            std::swap(pRow[i], pRow[i + 3]);
            std::swap(pRow[i + 1], pRow[i + 2]);
        }
    }
}

}  // namespace

int CPictConverter::UnpackedRowBytes(const CPixelLayout& layout)
{
    const int nPack = EffectivePackType(layout);
    if (layout.nBitsPerPixel == 32 && (nPack == kPackDropPad || nPack == kPackPlanes))
        return layout.nWidth * 4;
    return layout.nRowBytes;
}

void CPictConverter::UnpackBitsRow(CPictDataCursor& in, size_t nPackedBytes, BYTE* pOut, size_t nOutBytes,
                                   int nUnitBytes)
{
    const BYTE* p = in.Take(nPackedBytes);
    const BYTE* pEnd = p + nPackedBytes;
    const size_t nUnit = size_t(nUnitBytes);
    size_t nAt = 0;
    while (p < pEnd && nAt < nOutBytes) {
        const BYTE flag = *p++;
        if (flag < 0x80) {
            // A literal run: flag + 1 units, cut to the row and to the data.
            size_t nBytes = (size_t(flag) + 1) * nUnit;
            nBytes = std::min({nBytes, size_t(pEnd - p)});
            const size_t nCopy = std::min(nBytes, nOutBytes - nAt);
            std::memcpy(pOut + nAt, p, nCopy);
            p += nBytes;
            nAt += nCopy;
        } else if (flag > 0x80) {
            // A repeat: the next unit 257 - flag times. 0x80 is no run at all.
            if (size_t(pEnd - p) < nUnit)
                break;
            const size_t nRepeat = 257 - size_t(flag);
            for (size_t i = 0; i < nRepeat && nAt < nOutBytes; ++i)
                for (size_t b = 0; b < nUnit && nAt < nOutBytes; ++b)
                    pOut[nAt++] = p[b];
            p += nUnit;
        }
    }
}

bool CPictConverter::UnpackPixels(CPictDataCursor& in, const CPixelLayout& layout, std::vector<BYTE>& out)
{
    const int nBits = layout.nBitsPerPixel;
    if (nBits != 1 && nBits != 2 && nBits != 4 && nBits != 8 && nBits != 16 && nBits != 32)
        return false;
    if (layout.nWidth <= 0 || layout.nHeight <= 0 || !ImageSizeAllowed(layout.nWidth, layout.nHeight))
        return false;
    // A row must hold the pixels of the width.
    if (layout.nRowBytes <= 0 || size_t(layout.nRowBytes) < DibRowDataBytes(layout.nWidth, nBits))
        return false;
    const int nPack = EffectivePackType(layout);
    if (nPack < kPackDefault || nPack > kPackPlanes)
        return false;
    // Only the depths each packing is made for.
    if ((nPack == kPackDropPad || nPack == kPackPlanes) && nBits != 32)
        return false;
    if (nPack == kPackWords && nBits != 16)
        return false;
    if (nPack == kPackPlanes && layout.nComponents != 3 && layout.nComponents != 4)
        return false;

    const size_t nHeight = size_t(layout.nHeight);
    const size_t nOutRow = size_t(UnpackedRowBytes(layout));
    if (int64_t(nOutRow) * int64_t(nHeight) > kMaxUnpackedBytes)
        return false;
    // Every packed row takes at least its count byte, every unpacked row its
    // bytes: a file that cannot hold them fails before anything is
    // allocated for them.
    if (nPack == kPackNone || nPack == kPackDropPad) {
        const size_t nStored = nPack == kPackNone ? size_t(layout.nRowBytes) : size_t(layout.nWidth) * 3;
        if (nStored * nHeight > in.Remaining())
            throw CPictDataEnded{};
    } else if (nHeight > in.Remaining()) {
        throw CPictDataEnded{};
    }
    out.assign(nOutRow * nHeight, 0);

    const size_t nWidth = size_t(layout.nWidth);
    std::vector<BYTE> planes;
    if (nPack == kPackPlanes)
        planes.resize(nWidth * size_t(layout.nComponents));
    for (size_t y = 0; y < nHeight; ++y) {
        BYTE* pRow = out.data() + y * nOutRow;
        switch (nPack) {
        case kPackNone:
            std::memcpy(pRow, in.Take(nOutRow), nOutRow);
            SwapPixels(pRow, nOutRow, nBits);
            break;
        case kPackDropPad: {
            const BYTE* pRgb = in.Take(nWidth * 3);
            for (size_t x = 0; x < nWidth; ++x) {
                pRow[4 * x] = pRgb[3 * x + 2];
                pRow[4 * x + 1] = pRgb[3 * x + 1];
                pRow[4 * x + 2] = pRgb[3 * x];
            }
            break;
        }
        case kPackPlanes: {
            std::fill(planes.begin(), planes.end(), BYTE(0));
            UnpackBitsRow(in, ReadRowCount(in, layout.nRowBytes), planes.data(), planes.size(), 1);
            // The planes are alpha (when there are four), red, green, blue.
            const size_t nRed = size_t(layout.nComponents - 3) * nWidth;
            for (size_t x = 0; x < nWidth; ++x) {
                pRow[4 * x] = planes[nRed + 2 * nWidth + x];
                pRow[4 * x + 1] = planes[nRed + nWidth + x];
                pRow[4 * x + 2] = planes[nRed + x];
            }
            break;
        }
        default:
            UnpackBitsRow(in, ReadRowCount(in, layout.nRowBytes), pRow, nOutRow, nPack == kPackWords ? 2 : 1);
            SwapPixels(pRow, nOutRow, nBits);
            break;
        }
    }
    return true;
}
