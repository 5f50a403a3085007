// CSplineKnotRow: one knot of a spline (kind 4, class code 4). The row draws
// the cubic Bezier span from the previous row's point to its own (X, Y) and
// keeps the knot's two tangent handles: (A, B) comes in, the second control
// point of its own span; (C, D) goes out, the first control point of the next
// span when the next row is a knot too. Also the two view helpers that the
// spline rows share (the tools that show their handles, the guide line).
#pragma once

#include <memory>

#include "engine/shapes/geometry/GeometryRow.h"

// The span is flattened at t = i / 32: sample 0 is the span's start, sample
// i + 1 is the curve at i / 32, so sample 1 repeats the start.
constexpr int kSplineSteps = 32;
constexpr int kSplineSampleCount = kSplineSteps + 2;

class CSplineKnotRow : public CGeometryRow {
public:
    // Kind 4, cells empty, 34 samples (0, 0) not yet valid.
    CSplineKnotRow();
    // The base construction, then A and C follow the owner's Width and B and
    // D its Height, each with factor 0.
    CSplineKnotRow(CPaint* pOwner, int nRowIndex, CGeometry* pSection, int nSectionIndex);
    ~CSplineKnotRow() override;

    // The family's operations (see CGeometryRow), in its order.
    // The six cells become plain values at the same page positions in the
    // new owner, then X, A, C follow its Width and Y, B, D its Height with
    // factor 0 (the factors come with the next UpdateRelativeFactors).
    void Reparent(CPaint* pNewOwner) override;
    // The base record, then A, B, C, D.
    void SerializeEx(CArchiveEx& ar, int nVersion) override;
    void Serialize(CArchive& ar, int nVersion) override;
    // The line end at the section's end: a length of 0 reports no cut
    // (the last row, sample -1); with nCut the circle of that length around
    // the last sample cuts the curve (walking backwards); without it only
    // the direction from the last sample to the sample two before it.
    void CutAtEnd(double dLength, CDPoint* pEndPoint, double* pAngle, int* pRowIndex, int* pSampleIndex,
                  CDPoint* pCutPoint, int nCut) override;
    // The first sample beyond the query's distance from its centre ends the
    // walk at the circle's crossing with that pair of samples; otherwise the
    // neighbouring row in the walk's direction goes on (or, at the end of
    // the section, the last sample answers).
    void FindPointAtDistance(DistanceQuery query) override;
    // Places both handles from the neighbouring rows; the samples are not
    // valid again until RecomputeSamples.
    void SmoothControlPoints() override;
    // Draws the samples (nothing while they are not valid); see the source
    // for the partial forms a line end asks for.
    void DrawPath(CDPoint* pFrom, int nFromIndex, CDPoint* pTo, int nToIndex) override;
    // With a list: every sample's device point (clamped), answer 0. Without:
    // 1 when the page point lies on a pair of samples (or, with a marquee,
    // when a pair touches it).
    int HitTestSegment(DevicePointList* pList, const CDPoint* pPagePoint) override;
    // The sample nearest to the page point (the first one on ties); 1.
    int NearestPoint(CDPoint pagePoint, CDPoint* pResult) override;
    // The incoming handle (part 1), the knot (part 0), then the outgoing
    // handle (part 2, only when a knot follows), each within ten device
    // pixels; only while the tool shows spline handles and the vertices are
    // unlocked. nFlag stores the part as the owner's hit part.
    int HitTestHandles(CDPoint localPoint, HandleHit* pHit, int nFlag) override;
    // The control lines, the knot's glyph and its handles' glyphs (only
    // while the tool shows spline handles), then the pen to the knot.
    void DrawHandles(int nHighlight, int nGlyph) override;
    std::unique_ptr<CGeometryRow> Clone(CPaint* pOwner) const override;
    // UpdateGeometry first; nExact 0: the stored samples; otherwise the
    // span's local samples through the owner's local-to-parent mapping.
    void ExtendBounds(const CTransform& transform, CDPoint* pMin, CDPoint* pMax, int nExact) override;
    // The two handles' page positions, one unit each way.
    void AddHandleArea(CDRect* pArea, int nViewMode) override;
    // Keeps the handles of the knot being edited on one line through it:
    // the outgoing handle mirrors the incoming one (state 6, or the incoming
    // handle was hit) or the other way round (the outgoing one was hit).
    // Nothing while vertices are moved.
    void UpdateGeometry() override;
    // UpdateGeometry, then the base rule.
    void UpdateRelativeFactors() override;
    // Moves the part the last handle hit recorded (the knot takes its
    // handles along) to the page point; while a curve is drawn the knots
    // behind it are smoothed again; then the base part.
    void MoveVertexTo(CDPoint pagePoint) override;
    // 0 the knot (its handles follow on an axis whose cell is not locked),
    // 1 the incoming handle, 2 the outgoing one.
    void MoveCell(CDPoint offset, int nWhich) override;
    // The offset to all six cells; the six are queued.
    void MoveBy(const CDPoint* pOffset) override;
    // The 34 samples in page units, now valid.
    void RecomputeSamples() override;
    int GetFileType() const override;  // ROW_CLASS_SPLINE_KNOT
    // 2 A, 3 B, 4 C, 5 D, else the base's answer.
    // The base formulas for X and Y, then A, C against Width and B, D
    // against Height (a plain value where that size is 0).
    void WriteControlFormulas(int nControl) override;
    // --- the knot row's own operations, after the family's table ---
    // The offset to all six cells (a locked cell keeps its value); queues
    // nothing.
    virtual void OffsetAll(const CDPoint& offset);
    // The base copy, then A, B, C, D.
    virtual void CopyAllFrom(const CSplineKnotRow* pSource, CPaint* pOwner);

    // The two control points of a cubic from sample nFirst to sample nLast
    // that passes through the samples a third and two thirds of the way
    // (whole sample steps, rounded down), page units. 0, and nothing
    // written, when fewer than three steps lie between the two or an index
    // is outside the samples.
    int FitControlPoints(int nFirst, int nLast, CDPoint* pFirst, CDPoint* pSecond);
    using CGeometryRow::FitControlPoints;

    // The span's control polygon, local units: the previous row's point
    // (the row before a spline start), the previous knot's outgoing handle
    // or the spline start's handle, this row's (A, B) and (X, Y).
    void GetControlPolygon(CDPoint polygon[4]) const;
    // The curve point at nStep / 32 of a control polygon, by de Casteljau
    // subdivision at that fixed step.
    static CDPoint CurvePoint(const CDPoint polygon[4], int nStep);
    // TRUE after RecomputeSamples, FALSE after construction and smoothing.
    BOOL AreSamplesValid() const { return m_nSamplesValid != 0 ? TRUE : FALSE; }

    CDoubleCell A;  // incoming handle, local units
    CDoubleCell B;
    CDoubleCell C;  // outgoing handle, local units
    CDoubleCell D;

protected:
    // A knot row follows this one (its outgoing handle is in use).
    bool IsFollowedByKnot() const;
    // The 34 samples of the span in local units.
    void ComputeLocalSamples(CDPoint samples[kSplineSampleCount]);
    // The grey lines between the handles; 1 when the tool shows them.
    int DrawControlLines();

    int32_t m_nSamplesValid = 0;
};

// TRUE while the view's tool is one of those that show and hit the handles
// of spline rows (5, 6, 7, 9, 14).
bool SplineHandleToolActive(const CPaint* pOwner);

// The guide line between two local points of the owner (a knot and its
// handle) on the owner's view context's device.
void DrawSplineGuideLine(CPaint* pOwner, const CDPoint& localFrom, const CDPoint& localTo);
