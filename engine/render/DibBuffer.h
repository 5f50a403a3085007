// CDibBuffer: the pixels of a rendered picture for callers that read or
// convert them directly. The memory belongs to the bitmap the rendering
// returned and lives as long as it.
#pragma once

#include <cstdint>

#include "platform/base/WinTypes.h"

struct CDibBuffer {
    // 32-bit pixels (blue in the low byte), rows of width pixels from the
    // bottom row up, as a section of positive height holds them.
    DWORD* bits = nullptr;
    int32_t width = 0;
    int32_t height = 0;
};
