// Icons: an HICON is a colour bitmap with an AND mask, made from two
// bitmaps and asked for them back, as the window manager's icon calls do.
// Icons made here are the caller's; those loaded from resources
// (ResourcePictures.h, LoadCursor) are shared. Drawing them comes with the
// window manager.
#pragma once

#include "platform/base/WinTypes.h"
#include "platform/gdi/Gdi.h"

KESTRAV_DECLARE_HANDLE(HICON);
using HCURSOR = HICON;

struct ICONINFO {
    BOOL fIcon;  // TRUE for an icon, FALSE for a cursor
    DWORD xHotspot;
    DWORD yHotspot;
    HBITMAP hbmMask;   // monochrome AND mask
    HBITMAP hbmColor;  // colour bitmap; may be null for a monochrome icon
};

// A new icon holding copies of the two bitmaps (the caller keeps and frees
// its own). Null without a mask, or when a copy cannot be made.
HICON CreateIconIndirect(const ICONINFO* info);
// Fills info with new copies of the icon's bitmaps, which the caller
// deletes. FALSE for an unknown handle.
BOOL GetIconInfo(HICON icon, ICONINFO* info);
// Frees the icon; FALSE for an unknown handle. A shared icon stays (FALSE):
// it belongs to the resource it was loaded from.
BOOL DestroyIcon(HICON icon);

namespace platform {

// An icon as CreateIconIndirect makes it, but shared: DestroyIcon leaves it.
HICON CreateSharedIcon(const ICONINFO* info);

}  // namespace platform
