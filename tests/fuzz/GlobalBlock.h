// A global memory block holding exactly the bytes given, as another program
// leaves one on the clipboard or in a drag: no terminator is added, so a
// reader that passes the block's end is caught.
#pragma once

#include <cstddef>
#include <cstring>

#include "platform/base/GlobalMemory.h"

namespace fuzz_block {

inline HGLOBAL Block(const void* data, size_t size)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    if (block != nullptr && size > 0) {
        std::memcpy(GlobalLock(block), data, size);
        GlobalUnlock(block);
    }
    return block;
}

}  // namespace fuzz_block
