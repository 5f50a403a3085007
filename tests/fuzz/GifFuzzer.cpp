// Fuzz target: feeds arbitrary bytes to the Gif reader of the image files.
// The reader must return a result (0 or 1) without a crash, a leak or
// undefined behaviour, whatever the bytes.
#include "engine/render/GifFormat.h"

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
    CGifFormat format;
    format.Read(in);
    std::fclose(in);
    return 0;
}
