// Fuzz target: arbitrary bytes as a packed DIB block handed to
// DIBToPicture, and as an icon record read from an archive. Both check the
// block against its size and the header before they read pixels.
#include "engine/cells/ArchiveEx.h"
#include "engine/render/BitmapUtil.h"
#include "engine/render/IconRecord.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/base/GlobalMemory.h"
#include "platform/base/MemFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    HGLOBAL block = GlobalAlloc(GMEM_FIXED, size);
    if (block) {
        std::memcpy(block, data, size);
        if (HBITMAP hbm = DIBToPicture(block))
            DeleteObject(hbm);
        GlobalFree(block);
    }
    std::vector<BYTE> bytes(data, data + size);
    CMemFile file(bytes.data(), UINT(bytes.size()));
    CArchiveEx ar(&file, CArchiveEx::load);
    CIconRecord record(nullptr, "", "");
    record.Load(ar);
    return 0;
}
