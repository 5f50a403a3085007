// CSplineStartRow: the row that opens a spline (kind 5, class code 5). It
// draws nothing of its own: its point (X, Y) copies the previous row's point
// S, where the spline begins, and its cells (A, B) hold the spline's first
// control point, the tangent handle at S. The first knot after it draws the
// first span.
#pragma once

#include <memory>

#include "engine/shapes/geometry/GeometryRow.h"

class CSplineStartRow : public CGeometryRow {
public:
    // Kind 5, cells empty, one sample (0, 0).
    CSplineStartRow();
    // The base construction, then A follows the owner's Width and B its
    // Height with factor 0.
    CSplineStartRow(CPaint* pOwner, int nRowIndex, CGeometry* pSection, int nSectionIndex);
    ~CSplineStartRow() override;

    // The family's operations (see CGeometryRow), in its order.
    // (X, Y) and (A, B) become plain values at the same page positions in
    // the new owner, then follow its Width and Height (SetCellFromCell).
    void Reparent(CPaint* pNewOwner) override;
    // The base record, then A, B.
    void SerializeEx(CArchiveEx& ar, int nVersion) override;
    void Serialize(CArchive& ar, int nVersion) override;
    // The line end at the section's begin: a length of 0 reports no cut
    // (row 1, sample -1); with nCut the first knot's walk finds where the
    // circle around S cuts the curve; without it only the direction in
    // which the first span leaves S.
    void CutAtBegin(double dLength, CDPoint* pEndPoint, double* pAngle, int* pRowIndex, int* pSampleIndex,
                    CDPoint* pCutPoint, int nCut) override;
    // Hands the walk on in its direction; a backward walk that reaches the
    // section's first row through this one ends here, at the walk's centre,
    // turned towards S.
    void FindPointAtDistance(DistanceQuery query) override;
    // The handle points from S towards the first knot's incoming handle, at
    // half the distance from S to that knot; nothing without a knot after.
    void SmoothControlPoints() override;
    // While the curve is drawn or a vertex or handle dragged: the handle
    // line when this row is edited, and the first knot's whole span.
    void DrawPath(CDPoint* pFrom, int nFromIndex, CDPoint* pTo, int nToIndex) override;
    // The handle (A, B) within ten device pixels gives {1, INTERACT_HANDLE}
    // while the tool shows spline handles and the vertices are unlocked.
    // The caller records the hit part: nFlag is not used.
    int HitTestHandles(CDPoint localPoint, HandleHit* pHit, int nFlag) override;
    // The handle line and the handle's glyph, then the pen to S; only while
    // the tool shows spline handles.
    void DrawHandles(int nHighlight, int nGlyph) override;
    std::unique_ptr<CGeometryRow> Clone(CPaint* pOwner) const override;
    // nExact 0: the sample (S, already the previous row's end); otherwise
    // nothing, S being the previous row's to add.
    void ExtendBounds(const CTransform& transform, CDPoint* pMin, CDPoint* pMax, int nExact) override;
    // The handle's page position, one unit each way.
    void AddHandleArea(CDRect* pArea, int nViewMode) override;
    // X, Y back onto S; during an interaction the handle moves by as much
    // as S did.
    void UpdateGeometry() override;
    // The base rule for X and Y, UpdateGeometry, then A against Width and B
    // against Height.
    void UpdateRelativeFactors() override;
    // The handle (hit part not 0) or the point moves to the page point, then
    // the base part.
    void MoveVertexTo(CDPoint pagePoint) override;
    // 0 the point, 1 the handle; then UpdateGeometry and RecomputeSamples.
    void MoveCell(CDPoint offset, int nWhich) override;
    // The offset to X, Y, A, B; the four are queued.
    void MoveBy(const CDPoint* pOffset) override;
    // One sample, S in page units; then the first knot, whose span depends
    // on the handle.
    void RecomputeSamples() override;
    int GetFileType() const override;  // ROW_CLASS_SPLINE_START
    // 2 A, 3 B, else the base's answer.
    // No segment of its own: no crossing (-1, 0).
    int FindFirstCrossing(CGeometry* pOther, CDPoint* pPoint, int out[2]) override;
    int IntersectLine(CDPoint* pP, CDPoint* pQ, CDPoint* pPoint, int out[2]) override;
    int FindLastCrossing(CGeometry* pOther, CDPoint* pPoint, int out[2]) override;
    int IntersectLineFromEnd(CDPoint* pP, CDPoint* pQ, CDPoint* pPoint, int out[2]) override;
    // The base formulas for X and Y, then A against Width and B against
    // Height (a plain value where that size is 0).
    void WriteControlFormulas(int nControl) override;
    // --- the spline start row's own operations, after the family's table ---
    // The base copy, then A and B.
    virtual void CopyAllFrom(const CSplineStartRow* pSource, CPaint* pOwner);

    CDoubleCell A;  // the spline's first control point, local units
    CDoubleCell B;

protected:
    // S, the previous row's point (this row's own without one), local units.
    CDPoint GetSplineStart() const;
    // The grey line from S to the handle.
    void DrawHandleLine();
};
