// The drawing device's selection guard.
#include "engine/render/DeviceSelectGuard.h"

#include "engine/render/DrawDevice.h"

// Remembers what the device held before the first pen, brush or line pattern change made through
// the guard, and puts it back on destruction. Flags, not the stored pointers, tell whether a kind
// was changed, so a previous null pen or brush is restored too.
CDeviceSelectGuard::CDeviceSelectGuard(CDrawDevice* pDevice)
    : m_pDevice(pDevice)
{
}

CDeviceSelectGuard::~CDeviceSelectGuard()
{
    if (!m_pDevice)
        return;
    if (m_bBrush)
        m_pDevice->SelectBrush(m_pOldBrush);
    if (m_bPen)
        m_pDevice->SelectPen(m_pOldPen);
    if (m_bPattern)
        m_pDevice->SetLinePattern(m_nOldPattern);
}

CPen* CDeviceSelectGuard::SelectPen(CPen* pPen)
{
    return KeepPen(m_pDevice->SelectPen(pPen));
}

CPen* CDeviceSelectGuard::SelectPenWidth(CPen* pPen)
{
    return KeepPen(m_pDevice->SelectPenWidth(pPen));
}

CPen* CDeviceSelectGuard::KeepPen(CPen* pPrevious)
{
    // With P on the device, selecting A and then B stores P once; the second call still returns A.
    if (!m_bPen) {
        m_pOldPen = pPrevious;
        m_bPen = true;
    }
    return pPrevious;
}

void CDeviceSelectGuard::SelectBrush(CBrush* pBrush)
{
    CBrush* pPrevious = m_pDevice->SelectBrush(pBrush);
    if (!m_bBrush) {
        m_pOldBrush = pPrevious;
        m_bBrush = true;
    }
}

void CDeviceSelectGuard::SetLinePattern(int nPattern)
{
    const int nPrevious = m_pDevice->SetLinePattern(nPattern);
    if (!m_bPattern) {
        m_nOldPattern = nPrevious;
        m_bPattern = true;
    }
}
