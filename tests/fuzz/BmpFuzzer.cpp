// Fuzz target: feeds arbitrary bytes to the Bmp reader of the image files and
// to the raster picture's .bmp reader, which marks the blocks out by the file
// header's offsets before the image layer's reader sees them. Both must
// return a result without a crash, a leak or undefined behaviour, whatever
// the bytes.
#include "engine/render/BmpFormat.h"
#include "engine/shapes/RasterPicture.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    FILE* in = fmemopen(const_cast<uint8_t*>(data), size, "rb");
    if (!in)
        return 0;
    CBmpFormat format;
    format.Read(in);
    std::fclose(in);
    if (HBITMAP hBitmap = ReadBitmapBytes(data, size))
        DeleteObject(hBitmap);
    return 0;
}
