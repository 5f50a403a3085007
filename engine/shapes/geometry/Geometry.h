// CGeometry: one geometry section of a path shape, one connected run of
// segments: its rows in order (row 0 the start row), its Visible and Filled
// cells, the two line ends at its begin and end, the closed flag and where
// the line ends cut the path. Formulas name it "Geometry<n>" (section index
// + 1).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/cells/DRect.h"
#include "engine/cells/TypedCells.h"
#include "engine/render/LineEnd.h"
#include "engine/shapes/geometry/GeometryRow.h"

class CPaint;

// A stored section has at least this many rows; a shorter one read from the
// engine's stream is dropped.
constexpr int kMinSectionRows = 2;

class CGeometry {
public:
    // Visible 1, Filled 0, no rows, no cut at either end, not closed, and
    // two line ends made by the owner (CPaint::CreateLineEnd; none
    // without an owner or for an owner that makes none).
    explicit CGeometry(CPaint* pOwner = nullptr);
    CGeometry(const CGeometry&) = delete;
    CGeometry& operator=(const CGeometry&) = delete;
    // Deletes the rows from the last to the first, then the line ends.
    ~CGeometry();

    CPaint* GetOwner() const { return m_pOwner; }

    int GetRowCount() const { return static_cast<int>(m_Rows.size()); }
    // The index of the last row; -1 for an empty section.
    int GetLastRowIndex() const { return GetRowCount() - 1; }
    // Row n from 0; null for an index outside the list.
    CGeometryRow* GetRow(int n) const;
    CGeometryRow* GetLastRow() const { return GetRow(GetLastRowIndex()); }
    // Appends the row (the section owns it from now on) and ties it to the
    // section; returns its row index.
    int AddRow(std::unique_ptr<CGeometryRow> pRow);
    // Takes the last row out of the section and hands it to the caller;
    // null for an empty section.
    std::unique_ptr<CGeometryRow> RemoveLastRow();
    // Deletes every row, the last first.
    void DeleteRows();

    // Row-list editing of the path shape's row and section operations.
    // Puts the row in at index n (clamped to the list) and ties it to the
    // section; row indexes are the caller's to renumber. Returns its index.
    int InsertRowAt(int n, std::unique_ptr<CGeometryRow> pRow);
    // Takes row n out of the list and hands it to the caller; null for an
    // index outside the list.
    std::unique_ptr<CGeometryRow> TakeRow(int n);
    // Every row gets its place in the list as row index, from row n on.
    void RenumberRows(int nFirst = 0);
    // The last row's X and Y become "Geometry<n>.X1" and "Geometry<n>.Y1"
    // (n = nSectionIndex + 1), compiled for the owner: the last vertex is
    // bound to the first. Nothing for an empty section.
    void WriteClosingFormulas(int nSectionIndex, CPaint* pOwner);
    // Whether the last row holds closing formulas of any section number.
    BOOL HoldsClosingFormulas() const;

    // The cell a formula names in this section: RC_VISIBLE and RC_FILLED
    // (engine/cells/NameTables.h) the section's own, RC_X to RC_D that of
    // row nRow (from 1). rCode gets the ReferenceCode: local x for X, A and
    // C, local y for Y, B and D, none for C and D of an EllipseTo row and for
    // the section's cells. Null when the row or the cell does not exist.
    CCell* FindCell(int nRow, int nCell, int& rCode) const;

    BOOL IsClosed() const { return m_bClosed ? TRUE : FALSE; }
    void SetClosed(BOOL bClosed) { m_bClosed = bClosed ? 1 : 0; }

    // The line ends at the section's begin and end (owned; null when the
    // owner made none).
    CLineEnd* GetBeginLineEnd() const { return m_pBeginLineEnd.get(); }
    CLineEnd* GetEndLineEnd() const { return m_pEndLineEnd.get(); }

    // A copy of the section for another shape: Filled and the closed flag
    // copied (Visible stays 1), the line ends re-targeted, the section
    // appended to the target's list (its index goes to *pNewIndex), then
    // every row cloned, moved to the target (Reparent) and appended. A
    // closed section's last row gets "Geometry<n>.X1" and "Geometry<n>.Y1"
    // (n the new index + 1), compiled for the target. Null, and the target
    // unchanged, when the target keeps no sections or a row cannot be
    // cloned.
    CGeometry* CloneInto(CPaint* pTarget, int* pNewIndex) const;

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
    CPaint* m_pOwner = nullptr;  // not owned
    std::unique_ptr<CLineEnd> m_pBeginLineEnd;
    std::unique_ptr<CLineEnd> m_pEndLineEnd;
    std::vector<std::unique_ptr<CGeometryRow>> m_Rows;
    BYTE m_bClosed = 0;
};
