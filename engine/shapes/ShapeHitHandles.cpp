// CShape: the handles of the outline under the drawing tools: which vertex
// or control point a press grabs, and the vertex markers with the selection
// highlighted.
#include "engine/cells/Measure.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/geometry/RowView.h"

namespace {

bool IsVertexTool(int nTool)
{
    return nTool == TOOL_SECTOR || nTool == TOOL_LINE || nTool == TOOL_ARC || nTool == TOOL_SPLINE
        || nTool == TOOL_INSERT_VERTEX;
}

// The handle is a square of half-width t, not a circle: with x = 5 and t = 0.1, p.x may run from
// 4.9 to 5.1. All the values must be in the same coordinate space.
bool IsOnHandle(const CDPoint& p, double x, double y, double t)
{
    return IsPointInBox(x - t, y - t, x + t, y + t, p.x, p.y) != 0;
}

// Only a mark with nIndex 0, the vertex itself, counts; a marked control point of the same row
// does not. Without a list nothing is marked.
bool IsVertexMarked(const std::vector<CVertexRef>* pMarks, int nSection, int nRow)
{
    if (pMarks == nullptr)
        return false;
    for (const CVertexRef& mark : *pMarks) {
        if (mark.nSection == nSection && mark.nRow == nRow && mark.nIndex == 0)
            return true;
    }
    return false;
}

}  // namespace

// The tool picks the path: text box handles, the base class, or the rows' vertices and control
// points. The first match wins, so the order of the tests decides between overlapping handles.
// Members change here only with bCommit, but hit may be written even when the result is FALSE.
int CShape::HitHandle(const CDPoint& point, HandleHit& hit, const std::vector<CVertexRef>* pMarks,
                      int bCommit)
{
    const int nTool = m_Context != nullptr ? m_Context->GetMode() : TOOL_SELECT;
    if (nTool == TOOL_TEXT_BOX) {
        if (!MakeTextBlock()->HitTestHandles(point, hit))
            return FALSE;
        if (bCommit)
            m_HotHandle = hit.nHandle;
        return TRUE;
    }
    if (!IsVertexTool(nTool))
        return CPaint::HitHandle(point, hit, pMarks, bCommit);
    if (IsVertexLocked())
        return FALSE;

    hit.nHitCode = INTERACT_VERTEX;
    // The rows hold local coordinates, so the press is converted once here, and the end-vertex and
    // knot hits convert their point back to the page.
    const CDPoint p = PageToLocal(point);
    const double t = RowHandleTolerance(this);
    // With bCommit the drag that follows edits this row.
    auto commit = [&](int nSection, CGeometryRow* pRow) {
        if (!bCommit)
            return;
        m_pCurRow = pRow;
        m_CurSection = nSection;
    };
    auto commitHot = [&](int nSection, CGeometryRow* pRow, int nHot) {
        commit(nSection, pRow);
        if (bCommit)
            m_HotHandle = nHot;
    };
    // An end vertex of an open path: moved when it is selected, else the
    // path grows from it (the Insert Vertex tool only moves it).
    auto endVertex = [&](int nSection, CGeometryRow* pRow) {
        const CDPoint vertex(pRow->X.GetValue(), pRow->Y.GetValue());
        hit.point = LocalToPage(vertex);
        hit.nHandle = 0;
        if (IsVertexMarked(pMarks, nSection, pRow->GetRowIndex())) {
            hit.nHitCode = INTERACT_VERTEX;
            commit(nSection, pRow);
            return TRUE;
        }
        hit.nHitCode = nTool == TOOL_INSERT_VERTEX ? INTERACT_VERTEX : INTERACT_EXTEND;
        commitHot(nSection, pRow, 0);
        return TRUE;
    };

    for (int s = 0; s < GetGeometryCount(); s++) {
        CGeometry* pSection = m_Geometries[static_cast<size_t>(s)].get();
        // The row count test also protects GetRow(0) and GetLastRow() below.
        if (pSection->Visible.GetValue() == 0 || pSection->GetRowCount() == 0)
            continue;
        // Only an open path has ends to grow from. Where both ends lie under the press, the first
        // row wins.
        if (!IsSectionClosed(pSection)) {
            CGeometryRow* pFirst = pSection->GetRow(0);
            CGeometryRow* pLast = pSection->GetLastRow();
            if (IsOnHandle(p, pFirst->X.GetValue(), pFirst->Y.GetValue(), t))
                return endVertex(s, pFirst);
            if (IsOnHandle(p, pLast->X.GetValue(), pLast->Y.GetValue(), t)) {
                const CCell* pA = pLast->GetCell(ROW_CELL_A);
                const CCell* pB = pLast->GetCell(ROW_CELL_B);
                // The last knot's control point is tested only when the press is also on its
                // vertex. Where the two overlap the control point wins, so it can be pulled off
                // the vertex instead of extending the path.
                if (pLast->GetKind() == ROW_KIND_SPLINEKNOT && pA != nullptr && pB != nullptr
                    && IsOnHandle(p, pA->GetNumber(), pB->GetNumber(), t)) {
                    hit.nHitCode = INTERACT_HANDLE;
                    hit.nHandle = 1;
                    hit.point = LocalToPage(CDPoint(pA->GetNumber(), pB->GetNumber()));
                    commitHot(s, pLast, 1);
                    return TRUE;
                }
                return endVertex(s, pLast);
            }
        }
        // In an open section a press on either end vertex has already returned, so this finds the
        // remaining handles.
        for (int r = 0; r < pSection->GetRowCount(); r++) {
            CGeometryRow* pRow = pSection->GetRow(r);
            if (pRow->HitTestHandles(p, &hit, bCommit)) {
                commitHot(s, pRow, hit.nHandle);
                return TRUE;
            }
        }
    }
    return FALSE;
}

void CShape::DrawHandles(const std::vector<CVertexRef>* pMarks, int nColor, int nMarkKind)
{
    if (m_Context == nullptr || CheckLayer(1) || m_InteractionState != INTERACT_IDLE)
        return;
    const int nTool = m_Context->GetMode();
    if (nTool == TOOL_EDIT_TEXT || nTool == TOOL_TEXT_BOX) {
        // The frame for both text tools, the text box's handles for the
        // Draw Text Box tool.
        MakeTextBlock()->DrawFrame(nColor);
        // Uses the member directly, so the MakeTextBlock() call above must come first.
        if (nTool == TOOL_TEXT_BOX)
            m_pTextBlock->DrawHandles(pMarks, nColor, nMarkKind);
        return;
    }
    if (!IsVertexTool(nTool)) {
        CPaint::DrawHandles(pMarks, nColor, nMarkKind);
        return;
    }
    if (GetShowAlignBox())
        DrawOutline(nColor);
    // Without a scan every row gets code 0, and the null list is never read.
    const bool bScan = pMarks != nullptr && nMarkKind != -1;
    // Runs backwards, against the order of HitHandle: where markers overlap, the one painted last
    // belongs to the row that is tested first.
    for (int s = GetGeometryCount() - 1; s >= 0; s--) {
        CGeometry* pSection = m_Geometries[static_cast<size_t>(s)].get();
        if (pSection->Visible.GetValue() == 0)
            continue;
        for (int r = pSection->GetLastRowIndex(); r >= 0; r--) {
            int nCode = 0;
            int nMatches = 0;
            // Stops after two matching marks, so further marks of the same row do not alter the
            // code.
            for (size_t i = 0; bScan && i < pMarks->size() && nMatches < 2; i++) {
                const CVertexRef& mark = (*pMarks)[i];
                if (mark.nSection != s || mark.nRow != r)
                    continue;
                // The sum tells the row which handles are marked: the vertex alone gives 10,
                // control point 1 alone gives 1, and both give 11.
                nCode += mark.nIndex == 0 ? 10 : mark.nIndex;
                nMatches++;
            }
            pSection->GetRow(r)->DrawHandles(nCode, nColor);
        }
    }
}
