// A format map applied to the page or the selection.
#include "maps/FormatMapApply.h"

#include "document/FormatMap.h"
#include "maps/MapViewRole.h"

namespace format_map {

void ApplyFormatMap(CMapViewRole& /*view*/, const CFormatMap& /*map*/, BOOL /*bSelectionOnly*/)
{
    // FIXME: being written.
}

}  // namespace format_map
