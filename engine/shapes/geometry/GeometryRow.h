// CGeometryRow: the abstract base of the rows of a geometry section. Row 0
// of a section is its start vertex; every later row is the segment from the
// previous row's vertex to its own. The base holds the vertex cells X and Y,
// the owner shape, the section and the row's place in it, the row kind and
// the samples (the segment flattened into page coordinates), and fixes the
// operations every row class answers. The row kind and class codes are
// defined here, once.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/cells/DRect.h"
#include "engine/cells/Transform.h"
#include "engine/cells/TypedCells.h"
#include "engine/shapes/geometry/GeometryRecords.h"

class CArchive;
class CArchiveEx;
class CGeometry;
class CPaint;

// Row kinds.
enum GeometryRowKind : int32_t {
    ROW_KIND_START = 0,
    ROW_KIND_LINETO = 1,
    ROW_KIND_ARCTO = 2,
    ROW_KIND_ELLIPSETO = 3,
    ROW_KIND_SPLINEKNOT = 4,
    ROW_KIND_SPLINESTART = 5,
};

// Class codes of the row record in files (GetFileType): they choose the
// class the loader creates. 0 is the base's own answer and never stored.
enum GeometryRowClass : int32_t {
    ROW_CLASS_NONE = 0,
    ROW_CLASS_START = 1,         // CStartRow
    ROW_CLASS_SEGMENT = 2,       // CSegmentRow: LineTo, ArcTo, EllipseTo
    ROW_CLASS_SPLINE_KNOT = 4,   // CSplineKnotRow
    ROW_CLASS_SPLINE_START = 5,  // CSplineStartRow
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

// Files of this version or lower store the section and row index after a
// row's X and Y cells.
constexpr int kRowIndexesStoredUpToVersion = 34;

class CGeometryRow {
public:
    // Empty cells, no owner, no samples; used by the loader and by Clone.
    CGeometryRow() = default;
    // Stores the four, then makes X follow the owner's Width and Y its
    // Height, each with factor 0.
    CGeometryRow(CPaint* pOwner, int nRowIndex, CGeometry* pSection, int nSectionIndex);
    CGeometryRow(const CGeometryRow&) = delete;
    CGeometryRow& operator=(const CGeometryRow&) = delete;

    // The operations of the row family, in this order; the row classes keep
    // it and append their own after the last. Most do nothing here.
    virtual ~CGeometryRow();
    // Moves the row to another shape keeping its page position.
    virtual void Reparent(CPaint* pNewOwner);
    // Turns an ellipse's angle by the source shape's rotation.
    virtual void AddShapeRotation(CPaint* pSource);
    // Writes the generated parameter formulas (elliptical arcs).
    virtual void WriteParameterFormulas();
    virtual void ReservedA();
    // The row record: X and Y cell records; loading a file of version 34 or
    // lower also reads (and drops) the stored section and row index, which
    // the loader sets from its own counters. Row classes add their cells.
    // Short data throws CArchiveException(endOfFile).
    virtual void SerializeEx(CArchiveEx& ar, int nVersion);
    virtual void Serialize(CArchive& ar, int nVersion);
    // Empties the samples.
    virtual void ClearPoints();
    // RelativizeXY; row classes make further cells relative first.
    virtual void Relativize();
    // The box of a straight segment, local units (LineTo only).
    virtual void GetLineBox(CDPoint* pMin, CDPoint* pMax);
    // SetFactor with dValue on X (1), Y (2) or GetCell(nWhich - 1) (3..6);
    // nothing for another index or a cell the class lacks.
    virtual void SetCellValue(int nWhich, double dValue);
    // Sets the control point from a page point (LineTo); answers 0.
    virtual int SetControlFromPage(const CDPoint* pPagePoint);
    // Where a line end of length dLength at the section's begin (end) cuts
    // the path: see the segment rows.
    virtual void CutAtBegin(double dLength, CDPoint* pEndPoint, double* pAngle, int* pRowIndex,
                            int* pSampleIndex, CDPoint* pCutPoint, int nCut);
    virtual void CutAtEnd(double dLength, CDPoint* pEndPoint, double* pAngle, int* pRowIndex,
                          int* pSampleIndex, CDPoint* pCutPoint, int nCut);
    // The answer when no row further on can: this row's index, sample 0,
    // the last sample as the point, and the angle from the centre to it
    // (exactly pi/2 when the two share their x).
    virtual void FindPointAtDistance(DistanceQuery query);
    virtual void SmoothControlPoints();
    virtual void SetSectionIndex(int nIndex) { m_nSectionIndex = nIndex; }
    // Draws the segment through the owner's view context (from/to index -1:
    // from the pen position, to the last sample).
    virtual void DrawPath(CDPoint* pFrom, int nFromIndex, CDPoint* pTo, int nToIndex);
    // With a list: appends the segment's device points, answers 0; without:
    // 1 when the page point hits the segment.
    virtual int HitTestSegment(DevicePointList* pList, const CDPoint* pPagePoint);
    // The point of the segment nearest to the page point; 1 when answered.
    virtual int NearestPoint(CDPoint pagePoint, CDPoint* pResult);
    // 1 and the hit when the local point hits one of the row's handles.
    virtual int HitTestHandles(CDPoint localPoint, HandleHit* pHit, int nFlag);
    // nHighlight / 10 non-zero highlights the vertex, nHighlight % 10 names
    // a highlighted control handle; nGlyph is the normal glyph column.
    virtual void DrawHandles(int nHighlight, int nGlyph);
    // The point of the segment P1-P2 nearest to Q: the foot of the
    // perpendicular when it lies on the segment, else the end nearer to Q
    // (P1 on a tie).
    virtual void NearestPointOnSegment(CDPoint* pResult, CDPoint p1, CDPoint p2, CDPoint q);
    // Owner, kind, section index and row index, the section of that index
    // in the owner (null when it has none), X and Y with the cells' Copy;
    // no samples.
    virtual void CopyFrom(const CGeometryRow* pSource, CPaint* pOwner);
    // Clone, then section, section index and row index set.
    virtual std::unique_ptr<CGeometryRow> CloneInto(CPaint* pOwner, CGeometry* pSection, int nSectionIndex,
                                                    int nRowIndex) const;
    // A new row of the same class with this row's copy; null here (the base
    // knows no class to create).
    virtual std::unique_ptr<CGeometryRow> Clone(CPaint* pOwner) const;
    // Widens min and max (page units) by the samples (nExact 0) or by the
    // true geometry through the owner's local-to-parent mapping.
    virtual void ExtendBounds(const CTransform& transform, CDPoint* pMin, CDPoint* pMax, int nExact);
    virtual void AddHandleArea(CDRect* pArea, int nViewMode);
    // Recomputes what the row derives from its cells.
    virtual void UpdateGeometry();
    // A relative X gets the factor X / Width (X itself when Width is 0), a
    // relative Y Y / Height, a relative A or C of the row class the factor
    // against Width, a relative B or D against Height; other cells are left
    // alone.
    virtual void UpdateRelativeFactors();
    virtual void NormalizeArcKind();
    // Result (0, 0) here.
    virtual void EllipseParamsThrough(CDPoint* pResult, CDPoint point);
    // UpdateGeometry and RecomputeSamples on this row and, while a vertex is
    // being dragged, on the next row; the row classes first move X and Y to
    // the page point.
    virtual void MoveVertexTo(CDPoint pagePoint);
    // Moves the vertex (0) or a control point by the offset.
    virtual void MoveCell(CDPoint offset, int nWhich);
    virtual void ReservedB();
    // A relative X becomes X / Width times Width (a plain value when Width
    // is 0); a formula X is compiled for the owner, and cleared to a plain
    // value when it does not compile. Y the same with Height, then the row
    // class's A and C with Width, B and D with Height; an ArcTo row's C and
    // D count as relative whatever they hold.
    virtual void RelativizeXY();
    // The owner drops the registry references of X, Y and the row class's
    // A to D.
    virtual void DropCellReferences();
    // Adds the offset to X and Y (a locked cell keeps its value) and queues
    // both on the owner's view context.
    virtual void MoveBy(const CDPoint* pOffset);
    // Rebuilds the samples in page units.
    virtual void RecomputeSamples();
    // The class code (ROW_CLASS_*); 0 here.
    virtual int GetFileType() const;
    // The cell of a cell index: 0 X, 1 Y, 2..5 the row class's A, B, C, D
    // (those it has, see SetExtraCells); null for any other index.
    virtual CCell* GetCell(int nIndex);
    // Each sample, (sample - origin) * scale, truncated and clamped to
    // -32000..32000, is appended when it differs from *pLast, which then
    // follows it.
    virtual void AppendDevicePoints(DevicePointList* pList, POINT* pLast, const CDPoint* pOrigin,
                                    const double scale[2]);
    // The sweep of an arc; 0 here.
    virtual double GetArcAngle() const;
    // Crossings with another section (path cutting). Forward: the first of
    // this row's segments that one of pOther's rows crosses; the result is
    // that row's index, out[0] this row's segment (its later sample),
    // out[1] the other row's; -1 when none.
    virtual int FindFirstCrossing(CGeometry* pOther, CDPoint* pPoint, int out[2]);
    // This row's first segment that meets P-Q: 1, the crossing and in
    // out[1] the segment's later sample (0: the segment from the previous
    // row's end); 0 when none.
    virtual int IntersectLine(CDPoint* pP, CDPoint* pQ, CDPoint* pPoint, int out[2]);
    // Backwards, asking pOther's rows from the last.
    virtual int FindLastCrossing(CGeometry* pOther, CDPoint* pPoint, int out[2]);
    // Backwards; a crossing counts only when it differs from the incoming
    // *pPoint by more than 0.0001 in x or y.
    virtual int IntersectLineFromEnd(CDPoint* pP, CDPoint* pQ, CDPoint* pPoint, int out[2]);
    virtual void Reverse();
    virtual int FitControlPoints(CDPoint point);
    // The vertex follows control point n inside the box inset by that
    // control's x on every side: X gets
    // "=(Width-2*Controls.Xn)*f+Controls.Xn" with f = X / Width, Y the same
    // with Height (both use the control's x). When Width (Height) is 0 the
    // cell gets its value as a plain value instead.
    virtual void WriteControlFormulas(int nControl);
    // --- end of the family's table ---

    int GetKind() const { return m_nKind; }
    void SetKind(int nKind) { m_nKind = nKind; }
    int GetRowIndex() const { return m_nRowIndex; }
    void SetRowIndex(int nIndex) { m_nRowIndex = nIndex; }
    int GetSectionIndex() const { return m_nSectionIndex; }
    CPaint* GetOwner() const { return m_pOwner; }
    void SetOwner(CPaint* pOwner) { m_pOwner = pOwner; }
    CGeometry* GetSection() const { return m_pSection; }
    void SetSection(CGeometry* pSection) { m_pSection = pSection; }

    // The previous row's (X, Y) in local coordinates; row 0's own.
    CDPoint GetStartPoint() const;
    // This row's own (X, Y), the vertex, in local coordinates.
    CDPoint GetVertexPoint() const { return CDPoint(X.GetValue(), Y.GetValue()); }
    // The last sample; a row without samples answers the previous row's,
    // and (0, 0) when no earlier row has one.
    CDPoint GetEndSample() const;
    // Moves the pen of the owner's drawing device to (X, Y).
    void MoveToOnDevice() const;
    // The row before (after) this one in its section, or null.
    CGeometryRow* GetPreviousRow() const;
    CGeometryRow* GetNextRow() const;

    // The segment flattened into page coordinates.
    std::vector<CDPoint>& GetSamples() { return m_Samples; }
    const std::vector<CDPoint>& GetSamples() const { return m_Samples; }
    int GetSampleCount() const { return static_cast<int>(m_Samples.size()); }
    // Sample n, or (0, 0) outside the list.
    CDPoint GetSamplePoint(int n) const;

    CDoubleCell X;  // vertex, owner's local coordinates
    CDoubleCell Y;

protected:
    // The row class's own cells A, B, C, D in the order GetCell numbers them
    // (null for those it lacks); each class's constructors name them once.
    void SetExtraCells(CCell* pA, CCell* pB, CCell* pC = nullptr, CCell* pD = nullptr);

    // The vertex cells' relative rule of RelativizeXY for one cell against
    // a reference cell (Width or Height) of the owner; bForce treats the
    // cell as relative whatever its kind.
    void RelativizeCell(CCell& cell, CCell& reference, bool bForce = false);
    // UpdateRelativeFactors for one cell.
    void UpdateCellFactor(CCell& cell, double dReference);
    // UpdateRelativeFactors in two halves, for a row class that recomputes
    // its geometry between them: X and Y, then the row class's A to D.
    void UpdateVertexFactors();
    void UpdateExtraCellFactors();
    // The two branches of ExtendBounds. With nExact 0 the box is widened by
    // the samples; true when the caller is done: the samples were used, or
    // there is no owner to map exact points through.
    bool ExtendBySamples(CDPoint* pMin, CDPoint* pMax, int nExact) const;
    // Widens the box by a local point mapped through the owner's
    // local-to-parent mapping under the transform (the owner must be set).
    void ExtendByLocal(const CTransform& transform, const CDPoint& local, CDPoint* pMin, CDPoint* pMax) const;
    // Widens the box min-max to take in the point.
    static void WidenBox(const CDPoint& p, CDPoint* pMin, CDPoint* pMax);
    // Adds the square of side 2 around the page point to a handle area.
    static void AddHandlePoint(CDRect* pArea, const CDPoint& pagePoint);
    // WriteControlFormulas for one cell against the reference's value.
    void WriteControlFormula(CCell& cell, const char* pszReference, double dReference, int nControl);
    // Adds the offset to a point held in two cells, x to the first and y to
    // the second (a locked cell keeps its value): how MoveCell and MoveBy
    // move the vertex and the row classes' control points.
    static void OffsetPoint(CDoubleCell& x, CDoubleCell& y, CDPoint offset);
    // The owner's view context queues the cell, if there is one.
    void QueueCell(CCell& cell);
    // The owner's Width and Height cells (the owner must be set).
    CDoubleCell& OwnerWidth() const;
    CDoubleCell& OwnerHeight() const;

    std::vector<CDPoint> m_Samples;
    CPaint* m_pOwner = nullptr;       // not owned
    CGeometry* m_pSection = nullptr;  // not owned
    int32_t m_nSectionIndex = 0;
    int32_t m_nRowIndex = 0;
    int32_t m_nKind = ROW_KIND_START;

private:
    CCell* m_pExtraCells[4] = {};  // not owned: members of the row class
};
