// CSegmentRow: the row class of the three plain segment kinds, 1 LineTo (a
// straight line), 2 ArcTo (a circular arc) and 3 EllipseTo (an elliptical
// arc), class code 2. It adds the cells A, B, C, D and the cached arc
// parameters to the row base. Operations that depend on the segment's shape
// are routed by kind: the branches are in SegmentRowLineTo.cpp,
// SegmentRowArcTo.cpp and SegmentRowEllipseTo.cpp; what the three kinds
// share (cells, copying, moving, reparenting, the vertex handle, the
// line-end walk, generated formulas) is in SegmentRow.cpp.
#pragma once

#include <memory>

#include "engine/shapes/geometry/GeometryRow.h"

class CSegmentRow : public CGeometryRow {
public:
    // Empty cells, every cached member 0, kind 1; used by the loader (the
    // kind is set from the record before the cells are read) and Clone.
    CSegmentRow();
    // The base construction (X, Y relative to Width and Height, factor 0),
    // then by kind: 1 makes A relative to Width and B to Height; 2 and 3
    // make A and C relative to Width and B and D to Height (factor 0). For
    // kinds 1 to 3 the sweep starts at pi/2 and the mid angle at pi/4.
    CSegmentRow(CPaint* pOwner, int nRowIndex, CGeometry* pSection, int nSectionIndex, int nKind);
    ~CSegmentRow() override;

    // The family's operations (see CGeometryRow), in its order.
    // All six cells become plain values; (X, Y) and (A, B) keep their page
    // position in the new owner, C and D their values; then X, A, C follow
    // the new Width and Y, B, D the new Height with factor 0.
    void Reparent(CPaint* pNewOwner) override;
    // D is turned by the source shape's Angle (against it when exactly one
    // of its flips is set) and brought into [0, 2*pi).
    void AddShapeRotation(CPaint* pSource) override;
    // EllipseTo only: C and D get the generated "_ELLIPSE_ASPECT" and
    // "_ELLIPSE_ANGLE" formulas unless they hold a user formula or a plain
    // value (a kept formula is marked up to date).
    void WriteParameterFormulas() override;
    // The base record, then A, B (ArcTo) or A, B, C, D (EllipseTo); a
    // LineTo row stores X and Y only. A loaded C or D of an EllipseTo row
    // that carries the mark 0x08 becomes a generated formula again.
    void SerializeEx(CArchiveEx& ar, int nVersion) override;
    void Serialize(CArchive& ar, int nVersion) override;
    // LineTo: A and B relative with factor 0 first; then RelativizeXY.
    void Relativize() override;
    // LineTo: the box of the previous vertex and this one (local units).
    void GetLineBox(CDPoint* pMin, CDPoint* pMax) override;
    // LineTo: A, B from the page point. Answers 0.
    int SetControlFromPage(const CDPoint* pPagePoint) override;
    // The line-end cut at the section's begin (called on row 1) and at its
    // end (called on the last row). A length of 0 reports no cut (sample
    // index -1) and leaves the angle and the points alone. With nCut 0 only
    // the direction of the path at that end is reported.
    void CutAtBegin(double dLength, CDPoint* pEndPoint, double* pAngle, int* pRowIndex, int* pSampleIndex,
                    CDPoint* pCutPoint, int nCut) override;
    void CutAtEnd(double dLength, CDPoint* pEndPoint, double* pAngle, int* pRowIndex, int* pSampleIndex,
                  CDPoint* pCutPoint, int nCut) override;
    // Where the circle of the query's distance around its centre first cuts
    // the path, walking forwards (direction >= 0) or backwards; rows
    // further on answer when this one cannot.
    void FindPointAtDistance(DistanceQuery query) override;
    // Routed by kind. For the arcs a from point is a line-end cut: the pen
    // moves there and drawing goes on from the sample after nFromIndex, so
    // that -1 (what the walk reports for a cut between the previous row's
    // end and the first sample) starts at sample 0; callers pass no from
    // point when there is no cut, and the arc continues from the pen. With
    // a to point and a to index other than -1 the arc draws the samples
    // before that index (never its last one: a cut lies before the end)
    // and ends at the to point.
    void DrawPath(CDPoint* pFrom, int nFromIndex, CDPoint* pTo, int nToIndex) override;
    int HitTestSegment(DevicePointList* pList, const CDPoint* pPagePoint) override;
    // The kind's nearest point and 1; 0 for a kind without one.
    int NearestPoint(CDPoint pagePoint, CDPoint* pResult) override;
    // 0 when the vertices are locked; the vertex within ten device pixels
    // (edges included) gives {0, INTERACT_VERTEX}; else, while the tool is
    // sector or arc, the kind's control-handle test decides.
    int HitTestHandles(CDPoint localPoint, HandleHit* pHit, int nFlag) override;
    // The control handles (tool sector or arc only), then the vertex; see
    // SegmentRow.cpp for the glyphs.
    void DrawHandles(int nHighlight, int nGlyph) override;
    std::unique_ptr<CGeometryRow> Clone(CPaint* pOwner) const override;
    void ExtendBounds(const CTransform& transform, CDPoint* pMin, CDPoint* pMax, int nExact) override;
    // With view code 5 or 7 (the sector and arc tools), whatever the kind:
    // unites the two-unit squares around the EllipseTo aspect handles (page
    // units) into the area.
    void AddHandleArea(CDRect* pArea, int nViewMode) override;
    void UpdateGeometry() override;
    // Switches an arc row between ArcTo and EllipseTo by the ellipse fit
    // (engine/shapes/geometry/EllipseFit.h) at the row's reference pair.
    void NormalizeArcKind() override;
    // The ellipse fit of the row's points around the centre
    // (Width * point.x, Height * point.y): aspect (>= 1) and angle in
    // [0, pi); (0, 0) when nothing fits.
    void EllipseParamsThrough(CDPoint* pResult, CDPoint point) override;
    // X, Y from the page point, then the base part.
    void MoveVertexTo(CDPoint pagePoint) override;
    // 0 the vertex, 1 the control point (A, B), 2 and 3 the EllipseTo
    // aspect handles (from the drag reference); other values nothing.
    void MoveCell(CDPoint offset, int nWhich) override;
    // X, A by offset.x and Y, B by offset.y; the four are queued.
    void MoveBy(const CDPoint* pOffset) override;
    void RecomputeSamples() override;
    int GetFileType() const override;  // ROW_CLASS_SEGMENT
    // 2 A, 3 B, 4 C, 5 D, else the base's answer.
    double GetArcAngle() const override { return m_dSweep; }
    // ArcTo, EllipseTo: the arc runs the other way round.
    void Reverse() override;
    // The base formulas for X and Y, then A and B; an EllipseTo row whose
    // axis lies along x or y (D within 0.0001 of 0 or pi/2) with C >= 1
    // also gets aspect and angle formulas that follow the inset box.
    void WriteControlFormulas(int nControl) override;
    // --- the segment row's own operations, after the family's table ---
    // The base copy, then A-D and the cached arc members (not the drag
    // reference).
    virtual void CopyAllFrom(const CSegmentRow* pSource, CPaint* pOwner);

    // EllipseTo handle 2 (nSide 2) or 3 (any other side), local units, at
    // the unclamped handle distance.
    CDPoint GetEllipseHandle(int nSide) const;
    // The path shape sets it when a drag of EllipseTo handle 2 or 3 starts.
    void SetDragReference(const CDPoint& point) { m_DragReference = point; }
    const CDPoint& GetDragReference() const { return m_DragReference; }

    // The cached arc parameters (valid after UpdateGeometry).
    const CDPoint& GetCentre() const { return m_Centre; }
    double GetRadius() const { return m_dRadius; }
    double GetDegenerate() const { return m_dDegenerate; }
    double GetStartAngle() const { return m_dStartAngle; }
    double GetSweep() const { return m_dSweep; }
    double GetMidAngle() const { return m_dMidAngle; }
    const CDPoint& GetReferencePair() const { return m_ReferencePair; }
    const CDPoint& GetSecondPair() const { return m_SecondPair; }

    CDoubleCell A;  // LineTo: midpoint handle x; arcs: control point x
    CDoubleCell B;  // the matching y
    CDoubleCell C;  // ArcTo: x of the point drawn through; EllipseTo: aspect
    CDoubleCell D;  // ArcTo: its y; EllipseTo: axis angle (radians)

protected:
    // The LineTo branches (SegmentRowLineTo.cpp).
    void LineToRecomputeSamples();
    void LineToUpdateGeometry();
    void LineToDrawPath(CDPoint* pFrom, int nFromIndex, CDPoint* pTo, int nToIndex);
    int LineToHitTestSegment(DevicePointList* pList, const CDPoint* pPagePoint);
    CDPoint LineToNearestPoint(CDPoint pagePoint);
    void LineToExtendBounds(const CTransform& transform, CDPoint* pMin, CDPoint* pMax, int nExact);
    int LineToHitControl(CDPoint localPoint, HandleHit* pHit);

    // The ArcTo branches (SegmentRowArcTo.cpp).
    void ArcToUpdateGeometry();
    void ArcToRecomputeSamples();
    void ArcToExtendBounds(const CTransform& transform, CDPoint* pMin, CDPoint* pMax, int nExact);
    // UpdateGeometry by the owner's interaction state: a vertex dragged
    // (the arc keeps its sweep), the arc being drawn through (C, D), the
    // path shape rebuilding it around a preset centre, and the cells
    // driving it through (A, B). ArcFinish is their common tail.
    void ArcKeepSweep();
    void ArcThroughPoint();
    void ArcRebuild();
    void ArcThroughControl();
    void ArcFinish();
    // What both arc kinds draw and test the same way: their samples, drawn
    // from the pen (thinned to about four points per device pixel of
    // dRadius), the polyline from the previous row's end through them as
    // the segments to hit, and the nearest point on it.
    void ArcDrawSamples(CDPoint* pFrom, int nFromIndex, CDPoint* pTo, int nToIndex, double dRadius);
    int ArcHitTestSegment(DevicePointList* pList, const CDPoint* pPagePoint);
    CDPoint ArcNearestPoint(CDPoint pagePoint);
    // The point of the circle at the angle, local units.
    CDPoint CirclePoint(double dAngle) const;

    // The EllipseTo branches (SegmentRowEllipseTo.cpp).
    void EllipseToUpdateGeometry();
    void EllipseToRecomputeSamples();
    void EllipseToDrawPath(CDPoint* pFrom, int nFromIndex, CDPoint* pTo, int nToIndex);
    void EllipseToExtendBounds(const CTransform& transform, CDPoint* pMin, CDPoint* pMax, int nExact);
    int EllipseToHitControl(CDPoint localPoint, HandleHit* pHit, int nFlag);
    // The grey line between the two aspect handles at the drawn distance.
    void DrawAspectLine();
    // UpdateGeometry cases of the EllipseTo kind.
    void EllipsePlace();
    void EllipseFitQuarter(bool bVertexDrag);
    void EllipseFollowChord();
    void EllipseRebuild();
    void EllipseThroughPoints();
    // The point of the ellipse at parameter t, local units (exact rotation
    // by D).
    CDPoint EllipsePoint(double t) const;

    // Writes the value unless the cell is locked; a relative cell's factor
    // follows (the value itself when the reference is 0).
    void StoreCell(CDoubleCell& cell, double dValue, double dReference);
    // (A, B) = the point, each then made relative to Width and Height.
    void StoreControlRelative(const CDPoint& point);
    // (A, B) = the point, keeping the cells' kinds.
    void StoreControl(const CDPoint& point);
    // (p.x / Width, p.y / Height), each only where that size is not 0.
    void StoreRelativePair(CDPoint& pair, const CDPoint& point) const;

    // The kind's control-handle test (HitTestHandles step 3).
    int HitControlHandles(CDPoint localPoint, HandleHit* pHit, int nFlag);
    // The line-end walk of each kind (FindPointAtDistance).
    void LineToFindPointAtDistance(const DistanceQuery& query);
    void ArcFindPointAtDistance(const DistanceQuery& query);
    // The EllipseTo handle distance: sqrt(| |C| - 1 |) times the distance
    // from the chord's middle to (A, B), local units; with bClamp no more
    // than 6400 device pixels.
    double EllipseHandleDistance(bool bClamp) const;
    // The middle of the previous vertex and (X, Y), local units.
    CDPoint ChordMiddle() const;

    CDPoint m_Centre;  // arc centre, local units
    double m_dRadius = 0.0;
    double m_dDegenerate = 0.0;  // -1.0: an arc drawn as a straight segment
    double m_dStartAngle = 0.0;
    double m_dSweep = 0.0;  // also GetArcAngle
    double m_dMidAngle = 0.0;
    CDPoint m_ReferencePair;  // first two arguments of the EllipseTo formulas
    CDPoint m_SecondPair;     // a working pair of the arc kinds
    CDPoint m_DragReference;  // EllipseTo handle position when its drag started
};
