// CCellSnapshot: the saved state of one cell, kept by undo records and used
// to put a formula back on a cell. The undo records own the snapshot; the
// cell it names belongs to its shape and is named by its formula handle, so
// that a snapshot outliving its cell finds none instead of freed memory.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

class CCell;

class CCellSnapshot {
public:
    // The kind bits that a snapshot keeps of the cell's kind.
    static constexpr DWORD kKindMask = 0x8F;

    // The cell, or null once it was destroyed (or for no cell).
    CCell* GetCell() const;

    uint64_t m_hCell = 0;       // the cell's formula handle (FormulaHandles.h); 0 for none
    double m_dNumber = 0.0;     // the cell's number
    CString m_strFormula;       // the cell's formula text
    CString m_strText;          // a second text
    DWORD m_nKind = 0;          // the cell's kind bits masked with kKindMask
    BYTE m_bReserved = 0;       // recorders set it to 0
    BYTE m_bFlag20Formula = 0;  // the cell held a formula marked 0x20
};

// The cell's present state as undo records keep it: the cell, its number,
// its formula text, its text value, its kind bits (masked with kKindMask),
// whether it holds a formula marked 0x20, and the given reserved byte.
std::unique_ptr<CCellSnapshot> MakeCellSnapshot(CCell* pCell, BYTE bReserved = 0);
