// Scoped guards for the GDI calls that come in pairs: SaveDC/RestoreDC, and
// selecting an object or a palette into a DC and putting the previous one
// back. Each guard undoes its call when it goes out of scope, so an early
// return or an exception leaves the DC as it found it.
#pragma once

#include "platform/gdi/Gdi.h"

class CDC;
class CGdiObject;

// Saves the DC's whole state and restores exactly that level on exit. Given
// a CDC, it saves and restores through the CDC, so that an attribute DC of
// its own is saved and restored with the output DC.
class CDCSaveGuard {
public:
    explicit CDCSaveGuard(HDC hdc);
    explicit CDCSaveGuard(CDC& dc);
    ~CDCSaveGuard();
    CDCSaveGuard(const CDCSaveGuard&) = delete;
    CDCSaveGuard& operator=(const CDCSaveGuard&) = delete;

    // False when SaveDC failed; the destructor then restores nothing.
    bool IsSaved() const { return m_nSaved != 0; }

private:
    HDC m_hDC = nullptr;   // not owned
    CDC* m_pDC = nullptr;  // not owned; set when saved through a CDC
    int m_nSaved = 0;
};

// Selects objects of one kind into a DC and, on exit or Restore, puts back
// the object that was there before the first selection. The guard owns
// neither the DC nor the objects; an object must outlive the guard (it cannot
// be deleted while selected). Not for regions: selecting a region copies it
// into the clip and returns a type, not the previous object.
class CGdiSelectGuard {
public:
    CGdiSelectGuard() = default;
    // A null object selects nothing.
    CGdiSelectGuard(HDC hdc, HGDIOBJ hObject);
    ~CGdiSelectGuard() { Restore(); }
    CGdiSelectGuard(const CGdiSelectGuard&) = delete;
    CGdiSelectGuard& operator=(const CGdiSelectGuard&) = delete;

    // Selects another object into hdc; the first selection's previous object
    // is the one restored. A different DC restores the old one first.
    // Answers the object the DC held before this call (null on failure).
    HGDIOBJ Select(HDC hdc, HGDIOBJ hObject);
    // Puts the original object back now; the guard is then idle.
    void Restore();

private:
    HDC m_hDC = nullptr;       // not owned
    HGDIOBJ m_hOld = nullptr;  // not owned
};

// CGdiSelectGuard for a CDC: selects through the CDC's SelectObject, so that
// an attribute DC of its own takes the object too (bitmaps go to the output
// DC only), and puts back the object from before the first selection the
// same way. The same rules: the objects and the CDC must outlive the guard,
// and a CDC that is detached or deleted first must be restored before.
class CDCSelectGuard {
public:
    explicit CDCSelectGuard(CDC& dc);
    // A null object selects nothing.
    CDCSelectGuard(CDC& dc, CGdiObject* pObject);
    ~CDCSelectGuard() { Restore(); }
    CDCSelectGuard(const CDCSelectGuard&) = delete;
    CDCSelectGuard& operator=(const CDCSelectGuard&) = delete;

    // Selects another object, or a stock object (GetStockObject's index);
    // the first selection's previous object is the one restored. Answers
    // the object the DC held before this call (null on failure).
    CGdiObject* Select(CGdiObject* pObject);
    CGdiObject* SelectStock(int nIndex);
    // Puts the original object back now; the guard is then idle.
    void Restore();

private:
    CGdiObject* Selected(CGdiObject* pPrevious);

    CDC* m_pDC = nullptr;      // not owned
    HGDIOBJ m_hOld = nullptr;  // not owned; kept as a handle, as the wrapper
                               // the CDC answers may be a temporary one
};

// Selects a palette into a DC (foreground or background as asked) and puts
// the previous palette back, with the same flag, on exit. A null palette
// selects nothing.
class CPaletteSelectGuard {
public:
    CPaletteSelectGuard(HDC hdc, HPALETTE hPalette, BOOL bForceBackground);
    ~CPaletteSelectGuard();
    CPaletteSelectGuard(const CPaletteSelectGuard&) = delete;
    CPaletteSelectGuard& operator=(const CPaletteSelectGuard&) = delete;

    bool IsSelected() const { return m_hOld != nullptr; }

private:
    HDC m_hDC = nullptr;        // not owned
    HPALETTE m_hOld = nullptr;  // not owned
    BOOL m_bForceBackground = FALSE;
};
