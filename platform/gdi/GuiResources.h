// GetGuiResources: how many GDI objects the process holds, the count a
// program watches to find a leak of bitmaps, DCs or pens. GetCurrentProcess
// gives the pseudo-handle of the calling process, the only process the
// platform knows.
#pragma once

#include "platform/base/WinTypes.h"

#define GR_GDIOBJECTS 0
#define GR_USEROBJECTS 1

// The pseudo-handle (HANDLE)-1, as on Windows; never closed.
HANDLE GetCurrentProcess();
// GR_GDIOBJECTS: the GDI objects made and not yet deleted (DCs, bitmaps,
// pens, brushes, fonts, regions, palettes, metafiles); stock objects and the
// system colour brushes are not counted. Unlike Windows, GR_USEROBJECTS and
// any other flag answer 0, and so does a handle other than
// GetCurrentProcess's.
DWORD GetGuiResources(HANDLE hProcess, DWORD uiFlags);
