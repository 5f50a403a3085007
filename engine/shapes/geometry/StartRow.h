// CStartRow: row 0 of every geometry section, the vertex where the
// section's figure begins (kind 0, class code 1). It has no segment of its
// own: its one sample is its vertex in page units. Moving it keeps the rows
// that depend on it in step: the next row, the spline pieces that start from
// it and, in a closed section, the closing row that follows it.
#pragma once

#include <memory>

#include "engine/shapes/geometry/GeometryRow.h"

class CStartRow : public CGeometryRow {
public:
    // Kind 0, one sample (0, 0), empty cells; used by the loader and Clone.
    CStartRow();
    // The base construction (X, Y relative to the owner's Width and Height
    // with factor 0), then row index 0 whatever nRowIndex says, kind 0, one
    // sample (0, 0).
    CStartRow(CPaint* pOwner, int nRowIndex, CGeometry* pSection, int nSectionIndex);
    ~CStartRow() override;

    // The family's operations where the start row differs from the base.
    // X and Y become plain values at the same page position in the new
    // owner, then relative to its Width and Height with factor 0.
    void Reparent(CPaint* pNewOwner) override;
    // Moves the pen to the sample: the start of the figure. The arguments
    // are not used.
    void DrawPath(CDPoint* pFrom, int nFromIndex, CDPoint* pTo, int nToIndex) override;
    // With a list: appends the sample's device point (clamped to
    // -32000..32000) and answers 0. Without: 0, the start row is never hit
    // as a segment.
    int HitTestSegment(DevicePointList* pList, const CDPoint* pPagePoint) override;
    // The vertex handle: {0, INTERACT_VERTEX, its page point} for a local
    // point within ten device pixels of (X, Y) (edges included); 0 when the
    // owner's vertices are locked.
    int HitTestHandles(CDPoint localPoint, HandleHit* pHit, int nFlag) override;
    // The vertex glyph: the cross when the vertices are locked (highlighted
    // or not), else column 5 when nHighlight / 10 is non-zero, else nGlyph.
    void DrawHandles(int nHighlight, int nGlyph) override;
    std::unique_ptr<CGeometryRow> Clone(CPaint* pOwner) const override;
    // nExact non-zero: (X, Y) through the owner's local-to-parent mapping
    // with the transform; 0: the sample.
    void ExtendBounds(const CTransform& transform, CDPoint* pMin, CDPoint* pMax, int nExact) override;
    // X, Y from the page point; this row and row 1 are brought up to date;
    // while the shape is drawn the spline knots after a spline start are
    // smoothed, otherwise a closed section's closing row follows.
    void MoveVertexTo(CDPoint pagePoint) override;
    // nWhich 0 only: the vertex moves by the offset; a closed section's
    // closing row follows, and a closing spline knot takes its two control
    // points along by the same change.
    void MoveCell(CDPoint offset, int nWhich) override;
    // One sample: the vertex in page units.
    void RecomputeSamples() override;
    int GetFileType() const override;  // ROW_CLASS_START
    // The sample is appended even when it equals *pLast.
    void AppendDevicePoints(DevicePointList* pList, POINT* pLast, const CDPoint* pOrigin,
                            const double scale[2]) override;
    // No segment: no crossing (-1, 0).
    int FindFirstCrossing(CGeometry* pOther, CDPoint* pPoint, int out[2]) override;
    int IntersectLine(CDPoint* pP, CDPoint* pQ, CDPoint* pPoint, int out[2]) override;
    int FindLastCrossing(CGeometry* pOther, CDPoint* pPoint, int out[2]) override;
    int IntersectLineFromEnd(CDPoint* pP, CDPoint* pQ, CDPoint* pPoint, int out[2]) override;
    // --- the start row's own operations, after the family's table ---
    // The base copy (CopyFrom).
    virtual void CopyAllFrom(const CStartRow* pSource, CPaint* pOwner);
    // Adds the offset to X and Y (a locked cell keeps its value); queues
    // nothing.
    virtual void OffsetAll(const CDPoint& offset);
};
