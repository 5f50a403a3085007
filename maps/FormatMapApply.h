// ApplyFormatMap: a format map made the drawing's and applied to every
// branch of the page, or of the selection, in one undo step.
#pragma once

#include "platform/base/WinTypes.h"

class CFormatMap;
class CMapViewRole;

namespace format_map {

// Throws CCancelException to the caller when the user cancels; the run is
// then taken back whole with nothing left to redo.
void ApplyFormatMap(CMapViewRole& view, const CFormatMap& map, BOOL bSelectionOnly);

}  // namespace format_map
