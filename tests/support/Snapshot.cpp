// Saving a DC's surface to PNG through Cairo, for looking at test drawings.
#include "tests/support/Snapshot.h"

#include "platform/gdi/GdiInternal.h"

namespace testenv {

bool SaveSnapshot(HDC hdc, const std::string& path)
{
    cairo_surface_t* surface = platform::gdi::GetDCSurface(hdc);
    if (!surface)
        return false;
    cairo_surface_flush(surface);
    return cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace testenv
