// Two questions about the item selected in the main frame's library bar,
// asked by the commands that place a library item into a map.
#pragma once

#include "platform/base/WinTypes.h"

// 0 when the library bar has no selected item or the item has no master
// shape; otherwise 2 for a two-dimensional master shape and 1 for a
// one-dimensional one.
int GetLibraryItemPlacementKind();

// The LockAspect protection flag of the selected item's master shape under
// the same conditions; 0 otherwise.
BOOL IsSelectedLibraryItemFlagged();
