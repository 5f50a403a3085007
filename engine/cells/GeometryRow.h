// CGeometryRow: one row of a geometry section, the data part that names and
// formulas reach: the vertex cells X and Y, the owner shape, the section and
// the row's place in it, and the row kind. Row 0 of a section is its start
// vertex; every later row is the segment to its own vertex. The row kind
// codes are defined here, once.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/cells/DRect.h"
#include "engine/cells/TypedCells.h"

class CGeometry;
class CPaintBase;

// Row kinds.
enum GeometryRowKind : int32_t {
    ROW_KIND_START = 0,
    ROW_KIND_LINETO = 1,
    ROW_KIND_ARCTO = 2,
    ROW_KIND_ELLIPSETO = 3,
    ROW_KIND_SPLINEKNOT = 4,
    ROW_KIND_SPLINESTART = 5,
};

// Cell indexes of GetCell: X, Y, then A, B, C, D of the row classes.
enum GeometryRowCell : int {
    ROW_CELL_X = 0,
    ROW_CELL_Y = 1,
    ROW_CELL_A = 2,
    ROW_CELL_B = 3,
    ROW_CELL_C = 4,
    ROW_CELL_D = 5,
};

// FIXME: the row classes (start, segment, spline rows) with their sampling,
// drawing, hit tests and records derive from this and add their operations
// in the order of the row family's table.
class CGeometryRow {
public:
    // Empty cells, no owner; used by the loader and by cloning.
    CGeometryRow() = default;
    // Stores the four, then makes X follow the owner's Width and Y its
    // Height, each with factor 0.
    CGeometryRow(CPaintBase* pOwner, int nRowIndex, CGeometry* pSection, int nSectionIndex);
    CGeometryRow(const CGeometryRow&) = delete;
    CGeometryRow& operator=(const CGeometryRow&) = delete;
    virtual ~CGeometryRow();

    // The cell of a cell index: 0 X, 1 Y; null for any other index here
    // (the row classes add 2 to 5).
    virtual CCell* GetCell(int nIndex);
    virtual void SetSectionIndex(int nIndex) { m_nSectionIndex = nIndex; }

    int GetKind() const { return m_nKind; }
    void SetKind(int nKind) { m_nKind = nKind; }
    int GetRowIndex() const { return m_nRowIndex; }
    void SetRowIndex(int nIndex) { m_nRowIndex = nIndex; }
    int GetSectionIndex() const { return m_nSectionIndex; }
    CPaintBase* GetOwner() const { return m_pOwner; }
    void SetOwner(CPaintBase* pOwner) { m_pOwner = pOwner; }
    CGeometry* GetSection() const { return m_pSection; }
    void SetSection(CGeometry* pSection) { m_pSection = pSection; }

    // The segment flattened into page coordinates.
    std::vector<CDPoint>& GetSamples() { return m_Samples; }

    CDoubleCell X;  // vertex, owner's local coordinates
    CDoubleCell Y;

protected:
    std::vector<CDPoint> m_Samples;
    CPaintBase* m_pOwner = nullptr;   // not owned
    CGeometry* m_pSection = nullptr;  // not owned
    int32_t m_nSectionIndex = 0;
    int32_t m_nRowIndex = 0;
    int32_t m_nKind = ROW_KIND_START;
};
