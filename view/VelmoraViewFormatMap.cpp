// The view's format-map application: forwarded to maps/.
#include "document/FormatMap.h"
#include "maps/FormatMapApply.h"
#include "view/VelmoraView.h"

void CVelmoraView::ApplyFormatMap(const CFormatMap& map, BOOL bSelectionOnly)
{
    format_map::ApplyFormatMap(*this, map, bSelectionOnly);
}
