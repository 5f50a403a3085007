// CGeometry: one geometry section of a path shape, one connected run of
// segments: its rows in order (row 0 the start row), its Visible and Filled
// cells, the closed flag and where the line ends cut the path. Formulas name
// it "Geometry<n>" (section index + 1).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/cells/DRect.h"
#include "engine/cells/GeometryRow.h"
#include "engine/cells/TypedCells.h"

class CPaintBase;

// FIXME: the two line-end objects of a section (the arrowheads at its begin
// and end) come with the line ends of the drawing layer, together with the
// copy of a section into another shape.
class CGeometry {
public:
    // Visible 1, Filled 0, no rows, no cut at either end, not closed.
    explicit CGeometry(CPaintBase* pOwner = nullptr);
    CGeometry(const CGeometry&) = delete;
    CGeometry& operator=(const CGeometry&) = delete;
    // Deletes the rows from the last to the first.
    ~CGeometry();

    CPaintBase* GetOwner() const { return m_pOwner; }

    int GetRowCount() const { return static_cast<int>(m_Rows.size()); }
    // Row n from 0; null for an index outside the list.
    CGeometryRow* GetRow(int n) const;
    // Appends the row (the section owns it from now on) and ties it to the
    // section; returns its row index.
    int AddRow(std::unique_ptr<CGeometryRow> pRow);

    BOOL IsClosed() const { return m_bClosed ? TRUE : FALSE; }
    void SetClosed(BOOL bClosed) { m_bClosed = bClosed ? 1 : 0; }

    // Where the line ends cut the path; the sample indexes are -1 while no
    // cut has been computed, and the row indexes mean nothing until then.
    int32_t m_nBeginCutRow = 0;
    int32_t m_nEndCutRow = 0;
    int32_t m_nBeginCutSample = -1;
    int32_t m_nEndCutSample = -1;
    CDPoint m_BeginCutPoint;
    CDPoint m_EndCutPoint;

    CBoolCell Visible;  // 1: the section is shown
    CBoolCell Filled;   // 1: filled (only when also visible)

private:
    CPaintBase* m_pOwner = nullptr;  // not owned
    std::vector<std::unique_ptr<CGeometryRow>> m_Rows;
    BYTE m_bClosed = 0;
};
