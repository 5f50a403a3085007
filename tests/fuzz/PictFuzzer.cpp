// Fuzz target: arbitrary bytes as a PICT file. The reader must answer 0 or
// -1 without a crash, a leak or undefined behaviour; every pixel map it
// finds goes on into a raster picture (CRasterPicture::SetPixMap), which
// turns it into a bitmap.
#include <cstddef>
#include <cstdint>

#include "engine/shapes/PictConverter.h"
#include "engine/shapes/RasterPicture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CPictConverter converter(1.0);
    if (converter.ReadData(data, size) != 0)
        return 0;
    for (int i = 0; i < converter.GetPrimitiveCount(); ++i) {
        const CPicturePrimitive* pPrimitive = converter.GetPrimitive(i);
        if (pPrimitive->GetKind() != PrimitiveKind::PixMap)
            continue;
        CPixMapPrimitive map = *static_cast<const CPixMapPrimitive*>(pPrimitive);
        CRasterPicture picture;
        try {
            picture.SetPixMap(map);
        } catch (int) {
            // A map the picture refuses leaves the picture empty.
        }
    }
    return 0;
}
