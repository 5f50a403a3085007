// The pen and raster operation of one inverted figure on a device, put back
// when the scope leaves: drawn twice under it, a figure is gone.
#pragma once

#include "engine/render/DeviceSelectGuard.h"
#include "engine/render/DrawDevice.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/GdiObject.h"

class CXorScope {
public:
    CXorScope(CDrawDevice* pDev, COLORREF color, int nRop = R2_XORPEN, int nWidth = 1)
        : m_pen(PS_SOLID, nWidth, color)
        , m_guard(pDev)
        , m_pDev(pDev)
    {
        m_guard.SelectPen(&m_pen);
        m_nOldRop = pDev->SetROP2(nRop);
    }
    ~CXorScope() { m_pDev->SetROP2(m_nOldRop); }
    CXorScope(const CXorScope&) = delete;
    CXorScope& operator=(const CXorScope&) = delete;

private:
    CPen m_pen;
    CDeviceSelectGuard m_guard;
    CDrawDevice* m_pDev;
    int m_nOldRop = R2_COPYPEN;
};
