// CreateBitmapSurfaceDC: a display DC on a bitmap's own surface, leaving the
// bitmap unselected (see SurfaceDC.h).
#include "platform/gdi/SurfaceDC.h"

#include "platform/gdi/GdiInternal.h"
#include "platform/gdi/RegionInternal.h"

namespace platform::gdi {

HDC CreateBitmapSurfaceDC(HBITMAP hbm)
{
    auto* bm = static_cast<BitmapObject*>(LookupObject(hbm, OBJ_BITMAP));
    // A bitmap object that has no surface is refused like a bad handle, since there would be no
    // pixels to draw on.
    if (bm == nullptr || bm->m_pSurface == nullptr)
        return nullptr;
    return CreateSurfaceDC(bm->m_pSurface, POINT{0, 0}, nullptr);
}

BOOL GetSurfacePlacement(HDC hdc, POINT* pOrigin, HRGN hrgnVisible)
{
    DeviceContext* dc = DCFromHandle(hdc);
    Region* visible = RegionFromHandle(hrgnVisible);
    // Both handles are checked before anything is written, so on FALSE the caller's point and
    // region are unchanged.
    if (dc == nullptr || visible == nullptr)
        return FALSE;
    if (pOrigin != nullptr)
        *pOrigin = dc->m_origin;
    // The caller's region is replaced, not added to. Without a visible region the DC's full width
    // and height stand in for it.
    if (dc->m_bHasVisRgn)
        *visible = Region::FromCanonical(dc->m_visRgn);
    else
        *visible = Region::FromCanonical({RECT{0, 0, dc->m_nWidth, dc->m_nHeight}});
    return TRUE;
}

cairo_surface_t* GetBitmapSurface(HBITMAP hbm)
{
    auto* bm = static_cast<BitmapObject*>(LookupObject(hbm, OBJ_BITMAP));
    return bm != nullptr ? bm->m_pSurface : nullptr;
}

}  // namespace platform::gdi
