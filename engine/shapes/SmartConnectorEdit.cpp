// The connector's hit tests and edits: what a point hits (the route, its
// arrowheads and text), the drags of the ends (rerouting as they go),
// restored rows, and the edits of the outline that turn a routed connector
// straight first. A two-dimensional connector, and where said a straight
// one, is a path shape.
#include "engine/shapes/SmartConnector.h"

#include "engine/render/ViewContext.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/geometry/GeometryRow.h"

namespace {

// Whether a drag in the state edits the outline's vertices or controls,
// which a routed connector leaves to the path shape as a line.
bool IsOutlineDrag(int nState)
{
    return nState == INTERACT_VERTEX || nState == INTERACT_CREATE || nState == INTERACT_HANDLE;
}

bool IsEndDrag(int nState)
{
    return nState == INTERACT_DRAW_1D || nState == INTERACT_END_POINT;
}

}  // namespace

CPaint* CSmartConnector::HitTest(const CDPoint& point, int nKind)
{
    if (m_2D)
        return CShape::HitTest(point, nKind);
    if (!IsConnector())
        return CShape::HitTest(point, CViewContext::kLayerHiddenOrLocked);
    if (CPaint::HitTest(point, nKind) == nullptr)
        return nullptr;
    // The arrowheads and the text reach beyond the line.
    for (const auto& pSection : m_Geometries) {
        for (const CLineEnd* pEnd : {pSection->GetBeginLineEnd(), pSection->GetEndLineEnd()})
            if (pEnd != nullptr && pEnd->HitTest(point))
                return this;
        for (int r = 0; r < pSection->GetRowCount(); ++r)
            if (pSection->GetRow(r)->HitTestSegment(nullptr, &point))
                return this;
    }
    return HitText(point) ? this : nullptr;
}

CPaint* CSmartConnector::HitTestDeep(const CDPoint& point)
{
    return HitTest(point, CViewContext::kLayerHiddenOrLocked);
}

void CSmartConnector::BeginHandleDrag(const CShapeSet* pMoving)
{
    CShape::BeginHandleDrag(pMoving);
}

void CSmartConnector::TrackHandleDrag(CDPoint& point, int nFlags)
{
    CShape::TrackHandleDrag(point, nFlags);
}

int CSmartConnector::EndHandleDrag(int nArgument)
{
    return CShape::EndHandleDrag(nArgument);
}

void CSmartConnector::BeginHandleDrag(const CShapeSet* pMoving, const std::vector<CVertexRef>* pMarks)
{
    // Its vertices and controls are edited as those of a line.
    if (!m_2D && IsConnector() && IsOutlineDrag(m_InteractionState))
        Straighten();
    CShape::BeginHandleDrag(pMoving, pMarks);
}

void CSmartConnector::TrackHandleDrag(CDPoint& point, int nFlags, const std::vector<CVertexRef>* pMarks)
{
    CShape::TrackHandleDrag(point, nFlags, pMarks);
    // The route follows the dragged end; the feedback draws it.
    if (!m_2D && IsConnector() && IsEndDrag(m_InteractionState))
        Reroute();
}

int CSmartConnector::EndHandleDrag(int nArgument, std::vector<CVertexRef>* pMarks)
{
    const bool bEndDrag = !m_2D && IsEndDrag(m_InteractionState);
    const int nResult = CShape::EndHandleDrag(nArgument, pMarks);
    if (bEndDrag)
        ResetTransformFormulas();
    return nResult;
}

void CSmartConnector::RebuildGeometry(const std::vector<CUndoRowPoints*>& records)
{
    CShape::RebuildGeometry(records);
    if (m_2D || !IsConnector())
        return;
    // A route's rows follow its box, which follows the ends.
    if (CGeometry* pSection = GetSection(0)) {
        for (int r = 0; r < pSection->GetRowCount(); ++r) {
            CGeometryRow* pRow = pSection->GetRow(r);
            if (r == pSection->GetLastRowIndex() && pSection->HoldsClosingFormulas())
                continue;
            SetCellFromCell(&pRow->X, &m_Xform.Width);
            SetCellFromCell(&pRow->Y, &m_Xform.Height);
        }
    }
    AddFlags(kUpdInvalidate | kUpdRows | kUpdRowRecalc);
    RecalcGlue();
}

int CSmartConnector::PasteFormat(const std::vector<CVertexRef>& marks, int nFlag)
{
    constexpr int kDeleteControls = 9;
    constexpr int kDeleteVertices = 0;
    if (m_2D)
        return CShape::PasteFormat(marks, nFlag);
    // The route handles are not the user's to delete.
    if (IsConnector() && nFlag == kDeleteControls)
        return 0;
    if (IsConnector() && nFlag == kDeleteVertices && !marks.empty())
        Straighten();
    return CShape::PasteFormat(marks, nFlag);
}

BOOL CSmartConnector::InsertVertex(int nSection, int nRow, const CDPoint& pagePoint)
{
    if (!m_2D)
        Straighten();
    return CShape::InsertVertex(nSection, nRow, pagePoint);
}

void CSmartConnector::SplitSectionAtRow(int nSection, int nRow, const CDPoint& pagePoint)
{
    if (!m_2D)
        Straighten();
    CShape::SplitSectionAtRow(nSection, nRow, pagePoint);
}
