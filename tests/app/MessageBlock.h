// Moveable memory blocks as another program sends them with a message, for
// the tests of the application's message readers.
#pragma once

#include <cstring>
#include <string>

#include "platform/base/GlobalMemory.h"

namespace apptest {

// A moveable block holding exactly these bytes (no terminator added).
inline HGLOBAL BlockOf(const std::string& bytes)
{
    HGLOBAL hBlock = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(GlobalLock(hBlock), bytes.data(), bytes.size());
    GlobalUnlock(hBlock);
    return hBlock;
}

}  // namespace apptest
