// The data part of a geometry row: construction and the cells it reports.
#include "engine/cells/GeometryRow.h"

#include "engine/cells/PaintBase.h"

// Storing pSection does not put the row into that section's list; CGeometry::AddRow does, and it
// keeps the nRowIndex given here.
CGeometryRow::CGeometryRow(CPaintBase* pOwner, int nRowIndex, CGeometry* pSection, int nSectionIndex)
    : m_pOwner(pOwner)
    , m_pSection(pSection)
    , m_nSectionIndex(nSectionIndex)
    , m_nRowIndex(nRowIndex)
{
    // Without an owner there is no Width or Height to follow, so both cells stay
    // default-constructed.
    if (pOwner != nullptr) {
        X.SetRelative(&pOwner->GetTransformCells()->Width, 0.0);
        Y.SetRelative(&pOwner->GetTransformCells()->Height, 0.0);
    }
}

CGeometryRow::~CGeometryRow() = default;

CCell* CGeometryRow::GetCell(int nIndex)
{
    switch (nIndex) {
    case ROW_CELL_X:
        return &X;
    case ROW_CELL_Y:
        return &Y;
    default:
        return nullptr;
    }
}
