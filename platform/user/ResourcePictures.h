// Pictures loaded from the resource chain by id: LoadBitmap and LoadIcon,
// and the program cursors that LoadCursor hands out beside the system ones.
// A missing or malformed resource gives null.
#pragma once

#include "platform/base/Resource.h"
#include "platform/base/WinTypes.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/Icon.h"

// A new colour bitmap of the BITMAP resource (MAKEINTRESOURCE(id) or "#id"),
// which the caller deletes. Unlike Windows, a null instance searches the
// chain like any other; there are no predefined OEM bitmaps.
HBITMAP LoadBitmap(HINSTANCE hInstance, LPCTSTR lpBitmapName);

// The icon of an ICON resource: of the group's images, the first 32 x 32
// one with the most colours (else the group's first image). Shared: every
// call gives the same handle, and DestroyIcon leaves it.
HICON LoadIcon(HINSTANCE hInstance, LPCTSTR lpIconName);

namespace platform {

// The cursor of a CURSOR resource with its hot spot, shared like LoadIcon's
// icons; null when no module has the id.
HCURSOR LoadCursorResource(HINSTANCE hInstance, UINT nID);

}  // namespace platform
