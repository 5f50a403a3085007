// Fuzz target: feeds arbitrary bytes to the PNG reader. Whatever the bytes,
// the reader returns a DIB or null without a crash, a leak or undefined
// behaviour; a DIB it returns is whole, and the writer takes it back.
#include "engine/render/PackedDib.h"
#include "engine/render/PngFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/base/GlobalMemory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    FILE* in = fmemopen(const_cast<uint8_t*>(data), size, "rb");
    if (!in)
        return 0;
    BITMAPINFOHEADER* dib = ReadPNGFile(in);
    std::fclose(in);
    if (!dib)
        return 0;
    if (!DibIsValid(dib, GlobalSize(dib)))
        std::abort();
    FILE* out = std::tmpfile();
    if (out) {
        if (!WritePNGFile(dib, out))
            std::abort();
        std::fclose(out);
    }
    GlobalFree(dib);
    return 0;
}
