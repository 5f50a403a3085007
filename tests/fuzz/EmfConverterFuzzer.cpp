// Fuzz target: arbitrary bytes as an enhanced metafile through the metafile
// converter. The EMF object takes them only after the walker's checks; the
// converter then reads every record the platform's enumeration hands it and
// collects primitives (a walk that yields none throws, as it should).
#include <cstddef>
#include <cstdint>

#include "engine/shapes/EmfConverter.h"
#include "platform/gdi/GdiMetafile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    HENHMETAFILE emf = SetEnhMetaFileBits(UINT(size), data);
    if (!emf)
        return 0;
    try {
        CEmfConverter converter(emf, 100, 80, 1);
        for (int i = 0; i < converter.GetPrimitiveCount(); ++i)
            (void)converter.GetPrimitive(i)->GetKind();
    } catch (int) {
    }
    DeleteEnhMetaFile(emf);
    return 0;
}
