// CDibBuffer: the pixels of a rendered picture for callers that read or
// convert them directly. The memory belongs to the bitmap the rendering
// returned and lives as long as it.
#pragma once

#include <cstdint>

#include "platform/base/WinTypes.h"

struct CDibBuffer {
    // 32-bit pixels, top row first.
    DWORD* bits = nullptr;
    int32_t width = 0;
    int32_t height = 0;
};
