// The view context's pen forwarders and guide line for the geometry rows,
// which draw through the context's current device. A device without a
// device context draws nothing.
#include "engine/render/ViewContext.h"

#include "engine/render/DeviceSelectGuard.h"

void CViewContext::DeviceMoveTo(int x, int y)
{
    if (m_pDevice->GetDC() != nullptr)
        m_pDevice->MoveTo(x, y);
}

void CViewContext::DeviceLineTo(int x, int y)
{
    if (m_pDevice->GetDC() != nullptr)
        m_pDevice->LineTo(x, y);
}

void CViewContext::DeviceLineWithPen(int x1, int y1, int x2, int y2, int nWidth, COLORREF color)
{
    if (m_pDevice->GetDC() == nullptr)
        return;
    CPen pen(PS_SOLID, nWidth, color);
    CDeviceSelectGuard selectPen(m_pDevice.get());
    selectPen.SelectPen(&pen);
    // A guide line is solid whatever pattern the shape's outline uses.
    CDeviceSelectGuard selectPattern(m_pDevice.get());
    selectPattern.SetLinePattern(1);
    m_pDevice->MoveTo(x1, y1);
    m_pDevice->LineTo(x2, y2);
}
