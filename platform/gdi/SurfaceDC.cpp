// CreateBitmapSurfaceDC: a display DC on a bitmap's own surface, leaving the
// bitmap unselected (see SurfaceDC.h).
#include "platform/gdi/SurfaceDC.h"

#include "platform/gdi/GdiInternal.h"

namespace platform::gdi {

HDC CreateBitmapSurfaceDC(HBITMAP hbm)
{
    auto* bm = static_cast<BitmapObject*>(LookupObject(hbm, OBJ_BITMAP));
    if (bm == nullptr || bm->m_pSurface == nullptr)
        return nullptr;
    return CreateSurfaceDC(bm->m_pSurface, POINT{0, 0}, nullptr);
}

}  // namespace platform::gdi
