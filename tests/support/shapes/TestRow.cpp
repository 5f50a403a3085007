// The geometry row of TestRow.h.
#include "tests/support/shapes/TestRow.h"

// Gives a geometry row of a freely chosen kind the extra cells A to D, answering for their indexes
// itself and leaving all others to the base row.
CTestRow::CTestRow(int nKind)
{
    SetKind(nKind);
}

CTestRow::CTestRow(CPaint* pOwner, int nKind, double x, double y)
    : CTestRow(nKind)
{
    SetOwner(pOwner);
    X.SetValue(x);
    Y.SetValue(y);
}

CCell* CTestRow::GetCell(int nIndex)
{
    switch (nIndex) {
    case ROW_CELL_A:
        return &A;
    case ROW_CELL_B:
        return &B;
    case ROW_CELL_C:
        return &C;
    case ROW_CELL_D:
        return &D;
    default:
        return CGeometryRow::GetCell(nIndex);
    }
}
