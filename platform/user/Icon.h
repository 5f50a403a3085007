// Icons: an HICON is a colour bitmap with an AND mask, made from two
// bitmaps and asked for them back, as the window manager's icon calls do.
// Icons made here are the caller's; those loaded from resources
// (ResourcePictures.h, LoadCursor) are shared. DrawIcon and DrawIconEx put
// them on a DC through their masks.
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

// DrawIconEx flags: the mask (ANDed), the image (XORed), or both.
#define DI_MASK 0x0001u
#define DI_IMAGE 0x0002u
#define DI_NORMAL 0x0003u

// Draws the icon with its top-left corner at (x, y), stretched to cx by cy
// (0: its own size): the mask ANDed, then the colour image XORed, so the
// mask's white pixels show what was there. The step and flicker brush are
// accepted and ignored. FALSE for an unknown icon or DC.
BOOL DrawIconEx(HDC hdc, int x, int y, HICON hIcon, int cx, int cy, UINT istepIfAniCur,
                HBRUSH hbrFlickerFreeDraw, UINT diFlags);
BOOL DrawIcon(HDC hdc, int x, int y, HICON hIcon);
// The icon's size in pixels (a monochrome icon's mask holds two images).
// FALSE for an unknown icon.
BOOL GetIconSize(HICON hIcon, SIZE* pSize);

namespace platform {

// An icon as CreateIconIndirect makes it, but shared: DestroyIcon leaves it.
HICON CreateSharedIcon(const ICONINFO* info);

}  // namespace platform
