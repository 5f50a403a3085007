// A solid brush that behaves as a stock object: DeleteObject ignores it and
// its handle stays valid for the life of the process. The window manager
// makes its system-colour brushes (GetSysColorBrush) with it.
#pragma once

#include "platform/gdi/Gdi.h"

namespace platform::gdi {

HBRUSH CreateStockSolidBrush(COLORREF color);

}  // namespace platform::gdi
