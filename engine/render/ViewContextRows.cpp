// The view context's pen forwarders for the geometry rows, which draw
// through the current device without naming it (they live below it). A
// device without a device context draws nothing.
#include "engine/render/ViewContext.h"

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
