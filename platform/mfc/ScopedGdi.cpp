// The scoped guards for paired GDI calls.
#include "platform/mfc/ScopedGdi.h"

#include "platform/mfc/DC.h"

CDCSaveGuard::CDCSaveGuard(HDC hdc)
    : m_hDC(hdc)
    , m_nSaved(hdc ? ::SaveDC(hdc) : 0)
{
}

CDCSaveGuard::CDCSaveGuard(CDC& dc)
    : CDCSaveGuard(dc.GetSafeHdc())
{
}

CDCSaveGuard::~CDCSaveGuard()
{
    if (m_nSaved != 0)
        ::RestoreDC(m_hDC, m_nSaved);
}

CGdiSelectGuard::CGdiSelectGuard(HDC hdc, HGDIOBJ hObject)
{
    Select(hdc, hObject);
}

HGDIOBJ CGdiSelectGuard::Select(HDC hdc, HGDIOBJ hObject)
{
    if (!hdc || !hObject)
        return nullptr;
    if (m_hDC && m_hDC != hdc)
        Restore();
    HGDIOBJ hPrevious = ::SelectObject(hdc, hObject);
    if (hPrevious && !m_hDC) {
        m_hDC = hdc;
        m_hOld = hPrevious;
    }
    return hPrevious;
}

void CGdiSelectGuard::Restore()
{
    if (m_hDC && m_hOld)
        ::SelectObject(m_hDC, m_hOld);
    m_hDC = nullptr;
    m_hOld = nullptr;
}

CPaletteSelectGuard::CPaletteSelectGuard(HDC hdc, HPALETTE hPalette, BOOL bForceBackground)
    : m_hDC(hdc)
    , m_bForceBackground(bForceBackground)
{
    if (hdc && hPalette)
        m_hOld = ::SelectPalette(hdc, hPalette, bForceBackground);
}

CPaletteSelectGuard::~CPaletteSelectGuard()
{
    if (m_hOld)
        ::SelectPalette(m_hDC, m_hOld, m_bForceBackground);
}
