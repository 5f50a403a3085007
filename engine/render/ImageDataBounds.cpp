// The bounds of ImageDataBounds.h, computed in 128 bits so that no product
// of a hostile size and a file length can overflow.
#include "engine/render/ImageDataBounds.h"

namespace {

using Wide = __int128;

}  // namespace

bool LzwDataCanFill(int64_t pixels, int64_t dataBytes)
{
    return dataBytes >= 0 && pixels >= 0 && Wide(pixels) * 3 <= Wide(dataBytes) * 8192;
}

bool DeflateDataCanFill(int64_t width, int64_t height, int bitsPerPixel, int64_t dataBytes)
{
    constexpr int kMaxDeflateRatio = 1032;
    // No format has sides of 2^31 or pixels of more than 64 bits; within
    // those the product fits.
    if (dataBytes < 0 || width < 0 || height < 0 || width > INT32_MAX || height > INT32_MAX)
        return false;
    if (bitsPerPixel < 0 || bitsPerPixel > 64)
        return false;
    return Wide(width) * height * bitsPerPixel / 8 <= Wide(dataBytes) * kMaxDeflateRatio;
}

bool JpegDataCanFill(int64_t blocks, int minBitsPerBlock, int64_t dataBytes)
{
    if (dataBytes < 0 || blocks < 0 || minBitsPerBlock < 0)
        return false;
    return Wide(blocks) * minBitsPerBlock <= Wide(dataBytes) * 8;
}
