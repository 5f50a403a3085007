// Icons: an HICON is a colour bitmap with an AND mask, made from two
// bitmaps and asked for them back, as the window manager's icon calls do.
// Loading icons from resources and drawing them come with the window
// manager; for now icons are made with CreateIconIndirect.
#pragma once

#include "platform/base/WinTypes.h"
#include "platform/gdi/Gdi.h"

KESTRAV_DECLARE_HANDLE(HICON);
using HCURSOR = HICON;

struct ICONINFO {
    BOOL fIcon;        // TRUE for an icon, FALSE for a cursor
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
// Frees the icon; FALSE for an unknown handle.
BOOL DestroyIcon(HICON icon);
