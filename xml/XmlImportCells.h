// How a value the file gives reaches a cell of the document: the value is
// stored unless the cell is locked, the formula text goes to the cell, and a
// value without formula marks the cell as holding an imported value. One
// rule for every cell the shapes' part of the import fills.
#pragma once

#include "engine/cells/TypedCells.h"
#include "xml/XmlCell.h"
#include "xml/XmlImportBuilder.h"

namespace xmlimport {

// The file named the cell at all (a value, a formula or both).
template <class T>
bool IsGiven(const XmlCellValue<T>& value)
{
    return value.given || !value.formula.IsEmpty();
}

// The formula text when the element had one, else the mark of a plain
// imported value; nothing for a cell the file did not name.
template <class T>
void ApplyFormula(CCell& cell, const XmlCellValue<T>& value)
{
    if (!IsGiven(value))
        return;
    CXMLImportBuilder::SetCellFormula(cell, value.formula, !value.formula.IsEmpty());
}

inline void StoreValue(CDoubleCell& cell, double dValue)
{
    cell.SetValue(dValue);
}

inline void StoreValue(CByteCell& cell, int nValue)
{
    cell.SetValue(static_cast<BYTE>(nValue));
}

inline void StoreValue(CIntCell& cell, int nValue)
{
    cell.SetValue(nValue);
}

inline void StoreValue(CStringCell& cell, const CString& strValue)
{
    cell.SetText(strValue);
}

// The value (refused by a locked cell), then the formula rule.
template <class C, class T>
void ApplyCell(C& cell, const XmlCellValue<T>& value)
{
    if (value.given)
        StoreValue(cell, value.value);
    ApplyFormula(cell, value);
}

}  // namespace xmlimport
