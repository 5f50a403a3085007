// Window DCs: DCs that draw straight onto a bitmap's pixels without selecting
// it, so that several DCs can draw into one bitmap at once (every window DC
// of a top-level window draws into that window's backing image). The window
// manager's kind also keeps to a visible region whatever clip region is
// selected later, and records the rectangles its drawing changed.
#pragma once

#include "platform/gdi/Gdi.h"

using cairo_surface_t = struct _cairo_surface;

namespace platform::gdi {

// A display DC (OBJ_DC) on the bitmap's pixels, origin at its top left,
// unclipped; null for a handle that is not a bitmap. The bitmap must outlive
// the DC, which DeleteDC frees.
HDC CreateBitmapSurfaceDC(HBITMAP hbm);

// The same with the DC's device (0, 0) at origin on the bitmap, limited to
// hrgnVisible (bitmap coordinates; null: the whole bitmap), and recording
// what its drawing calls change. Null for an invalid bitmap or region.
HDC CreateBitmapSurfaceDC(HBITMAP hbm, POINT origin, HRGN hrgnVisible);

// Adds to hrgnInto (bitmap coordinates) what the DC's drawing calls changed
// since the last call, and forgets it. FALSE when nothing changed, or for a DC
// that records nothing.
BOOL TakeChangedRegion(HDC hdc, HRGN hrgnInto);

// Where the DC's device (0, 0) lies on its surface, and the region it may
// draw in there (surface coordinates): a window DC's visible part, else the
// whole surface. FALSE for an invalid DC or region.
BOOL GetSurfacePlacement(HDC hdc, POINT* pOrigin, HRGN hrgnVisible);

// The Cairo image surface (RGB24) that holds a bitmap's pixels, for a host
// that shows them without a copy; borrowed, valid while the bitmap lives.
// Null for a handle that is not a bitmap.
cairo_surface_t* GetBitmapSurface(HBITMAP hbm);

}  // namespace platform::gdi
