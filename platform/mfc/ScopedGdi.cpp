// The scoped guards for paired GDI calls.
#include "platform/mfc/ScopedGdi.h"

#include "platform/mfc/DC.h"

// Each guard records what it needs to undo a DC change and undoes it once. A zero level or null
// handle means there is nothing to undo, which is how failed or skipped calls are carried to the
// destructor. The select guards can be used repeatedly, but keep only the object found at the
// first successful selection.
CDCSaveGuard::CDCSaveGuard(HDC hdc)
    : m_hDC(hdc)
    , m_nSaved(hdc ? ::SaveDC(hdc) : 0)
{
}

CDCSaveGuard::CDCSaveGuard(CDC& dc)
    : m_hDC(dc.GetSafeHdc())
    , m_pDC(&dc)
    , m_nSaved(dc.GetSafeHdc() ? dc.SaveDC() : 0)
{
}

CDCSaveGuard::~CDCSaveGuard()
{
    if (m_nSaved == 0)
        return;
    // Restores by the same route as the save, since a level from the CDC's SaveDC belongs to the
    // CDC's RestoreDC.
    if (m_pDC != nullptr)
        m_pDC->RestoreDC(m_nSaved);
    else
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
    // Only the first success is recorded: if the DC held A and then takes B and C, Restore puts A
    // back.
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
    // Cleared so that the destructor does nothing after an explicit Restore, and a later Select
    // starts afresh.
    m_hDC = nullptr;
    m_hOld = nullptr;
}

CDCSelectGuard::CDCSelectGuard(CDC& dc)
    : m_pDC(&dc)
{
}

CDCSelectGuard::CDCSelectGuard(CDC& dc, CGdiObject* pObject)
    : m_pDC(&dc)
{
    Select(pObject);
}

CGdiObject* CDCSelectGuard::Select(CGdiObject* pObject)
{
    if (pObject == nullptr || pObject->GetSafeHandle() == nullptr || m_pDC->GetSafeHdc() == nullptr)
        return nullptr;
    return Selected(m_pDC->SelectObject(pObject));
}

CGdiObject* CDCSelectGuard::SelectStock(int nIndex)
{
    if (m_pDC->GetSafeHdc() == nullptr)
        return nullptr;
    return Selected(m_pDC->SelectStockObject(nIndex));
}

CGdiObject* CDCSelectGuard::Selected(CGdiObject* pPrevious)
{
    // Shared by Select and SelectStock, so mixing them still keeps the first object.
    if (pPrevious != nullptr && m_hOld == nullptr)
        m_hOld = pPrevious->GetSafeHandle();
    return pPrevious;
}

void CDCSelectGuard::Restore()
{
    if (m_hOld != nullptr && m_pDC->GetSafeHdc() != nullptr)
        m_pDC->SelectObject(CGdiObject::FromHandle(m_hOld));
    m_hOld = nullptr;
}

CPaletteSelectGuard::CPaletteSelectGuard(HDC hdc, HPALETTE hPalette, BOOL bForceBackground)
    : m_hDC(hdc)
    , m_bForceBackground(bForceBackground)
{
    // Without a DC or palette m_hOld stays null, and the destructor skips its call.
    if (hdc && hPalette)
        m_hOld = ::SelectPalette(hdc, hPalette, bForceBackground);
}

CPaletteSelectGuard::~CPaletteSelectGuard()
{
    if (m_hOld)
        ::SelectPalette(m_hDC, m_hOld, m_bForceBackground);
}
