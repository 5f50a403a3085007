// CSortOptions: what Sort Branches orders by and how deep. The application
// keeps one for the run; it is never written to the profile.
#pragma once

#include <array>

#include "platform/base/WinTypes.h"

// Byte 0 the mode (1 name A to Z, 2 name Z to A, 3 priority, 4 number),
// byte 1 only the selected maps, byte 2 every level (1) or only the main
// branches (0).
struct CSortOptions {
    std::array<BYTE, 3> m_bytes{1, 0, 0};
};
