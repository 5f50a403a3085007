// The two Shift keys apart. Hosts and the test driver send them as
// VK_LSHIFT and VK_RSHIFT (VK_SHIFT counts as the left one); a key message
// carries VK_SHIFT with the side's scan code (0x2A left, 0x36 right), and
// GetKeyState answers for each side, and for VK_SHIFT while either is down.
#pragma once

#include "platform/base/WinTypes.h"

#define VK_LSHIFT 0xA0u
#define VK_RSHIFT 0xA1u

namespace platform::wm {

// The key a key message carries for a key of the input: VK_LSHIFT and
// VK_RSHIFT become VK_SHIFT; other keys stay.
UINT MessageKey(UINT nVirtualKey);

}  // namespace platform::wm
