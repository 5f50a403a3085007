// CShape: the path shape (type code 2), a shape whose outline is a list of
// geometry sections, each a list of rows, with a text block inside it. It is
// what the drawing tools create and what every mind-map branch is. This file
// declares the object, its construction, copy and section list, and the
// section-list record of the native files.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/UndoPayload.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/TextBlock.h"
#include "engine/shapes/geometry/Geometry.h"

class CArchive;
class CDrawDevice;
class CFontFace;
class CFontTable;
class CIdMap;
class CLineEnd;

class CShape : public CPaint {
public:
    // No sections, ShowText TRUE, no current section or row. The text
    // block, one without the drawing's default formats, is made when it is
    // first reached (GetTextBlock): until then the shape answers for it as
    // that block would, so a box without text does not pay for one.
    CShape();
    // A shape that a drawing tool starts at a page point inside a group
    // (the placing construction of CPaint): one section whose start row
    // lies at the point, current section 0, that row current, hot handle 1.
    // Its text takes the drawing's default formats.
    CShape(CPaint* pParent, CDPoint pagePoint);
    // A one-dimensional line from begin to end (page points) inside a group
    // (ShapeConstruct.cpp): the ends in the parent's units, Width, Angle and
    // the pin as compiled formulas of them, Height 1, the local pin at the
    // box's centre, and one section running along the middle of the box
    // from its left to its right edge. LockHeight is set, the alignment box
    // hidden, the interaction state that of a new line. Without a parent
    // the page points are taken as they are.
    CShape(CPaint* pParent, CDPoint begin, CDPoint end);
    static std::unique_ptr<CShape> CShapeLine(CPaint* pParent, CDPoint begin, CDPoint end)
    {
        return std::make_unique<CShape>(pParent, begin, end);
    }
    // Clear, then the text block and the sections go.
    ~CShape() override;

    // A new shape with CopyFrom; null when the copy fails.
    std::unique_ptr<CPaint> Clone() const override;
    // The shadow pass when the shape casts one, the fill, the line ends and
    // the outline, then the text; the device's pen, background mode and line
    // pattern are put back. 0 when the base's visibility test says the
    // shape is not drawn. (ShapeDraw.cpp)
    int Draw() override;
    // Draw's passes; without bFill the sections stay unfilled, as a routed
    // connector's line does whatever its section says.
    int DrawPasses(BOOL bFill);
    // The shape base's record, the section-list record, then ShowText's
    // cell record (from version 23; older files keep TRUE), then the text
    // block's record. (ShapeRecord.cpp)
    void Serialize(CArchiveEx& ar, int nVersion) override;
    // The same on the class library's archive: both section cells, ShowText
    // and the text block's native record whatever the version; 0 when a
    // row's class code is unknown.
    int SerializeCells(CArchive& ar, int nVersion) override;
    // CPaint's Clear, then every section with its rows.
    void Clear() override;
    // CPaint's, then every row's relative factors.
    void EvalLocPin() override;

    int GetType() const override;
    // A point on the note or hyperlink mark of a map node hits the shape;
    // then, inside the box pre-test of CPaint, the text, the outline with
    // its line ends (when the shape has a line, or when a marquee is dragged
    // over a shape without shown text) and the filled interior.
    // (ShapeHitTest.cpp)
    CPaint* HitTest(const CDPoint& point, int nKind) override;
    // Makes the text block when the shape has none yet.
    CTextBlock* GetTextBlock(int nFlag) override;
    // The text block when it has been made, else null (the shape's text is
    // then empty and every cell of the block holds its default).
    const CTextBlock* FindTextBlock() const { return m_pTextBlock.get(); }
    int GetShowText() const override;
    CCell* GetShowTextCell() override { return &m_ShowText; }
    // Refused (1) while the cell is locked, else 0.
    int SetShowText(BOOL bShow) override;
    int GetSectionCount() const override;
    CGeometry* GetSection(int n) const override;
    std::unique_ptr<CLineEnd> CreateLineEnd() override;
    int AppendSection(std::unique_ptr<CGeometry> pSection) override;
    std::unique_ptr<CGeometry> DetachSection(int n) override;

    // Sections.
    int GetGeometryCount() const { return static_cast<int>(m_Geometries.size()); }
    // Rows of section n; -1 for an index outside the list.
    int GetRowCount(int nSection) const override;
    // A new section whose start row lies at the page point (X and Y
    // relative to Width and Height); it becomes the current section and its
    // row the current row. Returns its index.
    int AddSectionAt(CDPoint pagePoint);
    // TRUE when the last row's X formula is exactly "Geometry<n>.X1" and its
    // Y formula "Geometry<n>.Y1", n the last row's section index + 1.
    static BOOL IsSectionClosed(const CGeometry* pSection);
    // Deletes every section with its rows.
    void DeleteAllSections();
    // Queues X and then Y of every row of every section on the view context.
    void QueueRowsRecalc();
    // Every row of every section recalculates its vertex cells.
    void ForEachRowRecalc() override;
    // The line ends of a section of a path shape (made by CreateLineEnd).
    static CLineEnd* GetBeginLineEnd(const CGeometry* pSection);
    static CLineEnd* GetEndLineEnd(const CGeometry* pSection);

    // Copying (ShapeCopy.cpp): CPaint's state, the show-text cell, the text
    // block and every section with its rows cloned; no current row, current
    // section 0. The sections this shape held are deleted first.
    using CPaint::CopyFrom;
    void CopyFrom(const CShape& source);
    // The same with CPaint's style only and no section (the sections this
    // shape held are deleted).
    void CopyWithoutGeometry(const CShape& source);
    // Deletes every row of the section and then the section; the caller
    // has taken it out of the list.
    void DeleteSectionRows(std::unique_ptr<CGeometry> pSection);

    // The path shape's text and cell walks (ShapeText.cpp, ShapeCopy.cpp).
    // CPaint's, then the sections' Visible and Filled cells, the rows' cells,
    // ShowText and the text block's cells compiled for this shape; a cell
    // whose formula does not compile becomes a plain value.
    void NormalizeCells() override;
    int GetCharFormatCount() const override;
    int GetParaFormatCount() const override;
    void RelayoutText() override;
    CPaint* HasText(int) override { return this; }
    CString GetText() override;
    int CollectFontsById(CFontTable& target, const CFontTable& source) override;
    int CollectFonts(CFontTable& target, const std::vector<CFontFace>& fonts) override;
    int RemapFonts(const CIdMap& map) override;
    CCell* IsTextEmpty() override { return &m_ShowText; }

    // The section-list record: int32 count; per section the Visible and
    // Filled cell records (a file of version 13 or lower on the engine's
    // stream has one Filled byte instead of both), int32 row count, and per
    // row int32 kind, int32 class code and the row's own record. Loading
    // replaces the sections; an unknown class code throws
    // CArchiveException(badClass), a count beyond what remains of the stream
    // or short data CArchiveException(endOfFile), the shape left without
    // sections either way. On the engine's stream a section of fewer than
    // two rows is dropped (the later sections take its place). Storing
    // always writes the present layout.
    void SerializeSections(CArchiveEx& ar, int nVersion);
    void SerializeSections(CArchive& ar, int nVersion);

    // Section work that several parts of the path shape call on.
    // The bounds of section nSection in a transform, its line ends and line
    // weight included; nothing for an index outside the list.
    // (ShapeSectionEnds.cpp)
    void ClipSectionEnds(const CTransform& xform, CDPoint* pLower, CDPoint* pUpper, int nFlag, int nSection);
    // The line ends of the open sections, then the sections stroked with the
    // pen the caller selected, pulled back for them; the shadow pass skips
    // filled sections of a filled shape. (ShapeSectionEnds.cpp)
    void StrokeSections(COLORREF* pLineEndColor, BOOL bMainPass);
    void DrawLineEnds(COLORREF color);
    // A row's cells (section's Visible and Filled too for the second) leave
    // the page's dependency registry. (ShapeSectionRefs.cpp)
    void DropRowReferences(int nSection, int nRow);
    void DropAllReferences(int nFlag);
    // Whole sections: deletion (its rows from the last; the later sections
    // keep their rows' section indexes until RenumberSections), the rows'
    // section indexes from a first section on, every row's link to its
    // section with its formulas renewed. (ShapeSectionRefs.cpp)
    void DeleteSection(int nSection);
    void RenumberSections(int nFirst);
    void RelinkSections();
    BOOL HasVisibleSection() const;
    // Arcs flatter than a line (no sweep, drawn straight, or ending where
    // they start) become lines again after a handle drag, recorded as kinds
    // 17 (A, B against the chord's middle) and 16 (the old kind).
    // (ShapeRowEdit.cpp)
    void StraightenFlatArcs();

    // Outline colour and drag feedback. (ShapeSectionEnds.cpp,
    // ShapeStrokeTracking.cpp)
    // The colour of the outline pen and the line ends: the layer's colour
    // when the drawing colours the shape's layer, else LineColor's.
    COLORREF GetOutlineColor() const;
    // States 2, 4 and 7 outline the text box; 5 and 11 redraw the segments
    // next to the marked vertices and control points (pMarks: section, row,
    // and nIndex above 0 for a control point); 8 the current row and the
    // spline segments it bends; any other state CPaint's feedback.
    void DrawTracking(const std::vector<CVertexRef>* pMarks) override;
    // The rows whose segments a drag of the marks bends, each once, in
    // drawing order: the marks' own rows and their neighbours (across the
    // closing vertex of a closed section, the knot after a control point,
    // the knot after a spline start), row 0 left out; nIndex above 0 draws
    // the row as a control-point drag. Marks naming no row are dropped.
    std::vector<CVertexRef> ExpandTrackedVertices(const std::vector<CVertexRef>& marks) const;
    // Vertex and control-point drags (ShapeVertexDrag.cpp). The view hands
    // its list of marked handles to every call, as to DrawTracking: states
    // 5 and 11 move the marked handles, 8 the current row's vertex, 6 adds
    // nothing to CPaint's drag, and every other state goes on to the text
    // block. CPaint's forms drag without a list (nothing marked moves).
    // Marks naming no section or row are skipped.
    void BeginHandleDrag(const CShapeSet* pMoving) override;
    void TrackHandleDrag(CDPoint& point, int nFlags) override;
    int EndHandleDrag(int nArgument) override;
    virtual void BeginHandleDrag(const CShapeSet* pMoving, const std::vector<CVertexRef>* pMarks);
    // point: the mouse position in state 8, the step since the last report
    // in states 5 and 11 (page units).
    virtual void TrackHandleDrag(CDPoint& point, int nFlags, const std::vector<CVertexRef>* pMarks);
    // A drop that binds the last vertex of an open section to its start
    // closes and fills it; the marks of that vertex then name row 0.
    virtual int EndHandleDrag(int nArgument, std::vector<CVertexRef>* pMarks);
    // Moves the marked vertices and control points by a page offset, seen
    // along the shape's own axes (turned and flipped); each control point
    // moves exactly once, also when its vertex moves too; the elliptical
    // handles of an arc whose chord has no length stay.
    void MoveSelection(const CDPoint& offset, const std::vector<CVertexRef>& marks);
    // Sections whose closed flag differs from pClosed's are opened before
    // the marks move by the offset, or closed after it (Filled stays); then
    // the box is fitted. Undo kind 15 is applied through it.
    void OpenCloseSection(const CDPoint& offset, const std::vector<CVertexRef>& marks,
                          const std::vector<int>* pClosed) override;

    // Bounds, hit tests and handles of the outline.
    // The box of the visible sections in the transform, with their line
    // ends, half the line weight and the shown text, and the shadow; the box
    // of the frame's corners (answering 0) when there is neither geometry nor
    // text. nFlag asks for the visible geometry alone. (ShapeBounds.cpp)
    int ComputeBounds(const CTransform& transform, CDPoint& min, CDPoint& max, int nFlag) override;
    // The nearest point of any row's segment (the first of equal ones); 0
    // outside the snap band around the bounds or without a segment.
    int SnapToFrame(const CDPoint& pagePoint, CDPoint& out) override;
    // 1 when the point hits the shown text; the outline alone (line ends and
    // segments, on the layer pre-test of kind 3). (ShapeHitTest.cpp)
    int HitText(const CDPoint& point) override;
    int HitGeometry(const CDPoint& point) override;
    // The drawing tools hit and draw the vertex and control handles of the
    // visible sections; a press on an end vertex of an open section extends
    // the path unless that vertex is selected. The text tools use the text
    // box, the others CPaint's handles. With bCommit the hit row becomes
    // the current row of the drag that follows. (ShapeHitHandles.cpp)
    int HitHandle(const CDPoint& point, HandleHit& hit, const std::vector<CVertexRef>* pMarks,
                  int bCommit) override;
    // A row's marker code: 10 for a selection of its vertex plus the kind of
    // a selected control point, from the first two marks of the row. No
    // marks are read when nMarkKind is -1 (nothing marked).
    void DrawHandles(const std::vector<CVertexRef>* pMarks, int nColor, int nMarkKind) override;

    // Fills and shadow of the drawing (ShapeDraw.cpp, ShapeFill.cpp).
    // The shadow pass: the fill (when the shape has one) and the outline again
    // in the shadow colours, every point moved by the drawing's shadow
    // offset.
    using CPaint::DrawShadow;
    void DrawShadow();
    // Every filled, visible section at once with fill code nCode in palette
    // colours nColor1 (clear pattern bits) and nColor2 (set bits); graded
    // codes 50-53 always take the fill's own two colours. A recording or
    // printing device takes polygons (graded fills on a printer), the
    // others one path; a pattern on a printer finer than the screen is
    // tiled with enlarged pattern bitmaps.
    void FillSections(int nColor1, int nColor2, int nCode);
    // One device path of the filled, visible sections whose last row has a
    // sample, each figure closed when its ends fall on different pixels.
    void BuildFillPath(CDrawDevice* pDevice);
    // The device box of every sample of the filled sections (visible or
    // not); empty when there is none.
    CRect GetFillDeviceRect() const;
    // The outline pen's width in pixels for the context: 0 without a line
    // or for a hairline on screen, one page unit for a hairline on a
    // printer, else the weight in pixels rounded up.
    int GetOutlinePenWidth() const;

    // Row and vertex editing, whole-section operations and the box fit.
    // An index outside its list changes nothing and answers 0, FALSE or
    // null; taking a row or section out clears m_pCurRow and m_CurSection
    // when they name it.
    // The box (Width, Height, pin) follows the geometry unless LockCalcWH
    // is set or the shape is one-dimensional. (ShapeBoxFit.cpp)
    void ResetTransformFormulas() override;
    // Rows read and changed from the view and the undo engine: the kind, a
    // new kind, A and B moved by an offset, the vertex next to a marked one,
    // a section's Visible, a row's point in page units, a row's MoveCell,
    // X and Y moved by an offset. (ShapeRowEdit.cpp)
    int GetRowKind(int nSection, int nRow) const override;
    void SetRowKind(const CVertexRef& ref) override;
    void SetRowCells(const CUndoPointData& offset) override;
    BOOL GetNeighbourVertex(CDPoint* pOut, const CVertexRef& ref, BOOL bLeftmost) override;
    BOOL IsSectionVisible(int nSection) const override;
    CDPoint* GetVertex(CDPoint* pOut, int nSection, int nRow, int nWhich) override;
    void ForwardToRow(CDPoint offset, int nSection, int nRow, int nWhich);
    void OffsetRow(double dx, double dy, int nRow, int nSection);
    // The base's, then the row cells relative to Width (Height) follow.
    void OnWidthChanged() override;
    void OnHeightChanged() override;
    // A drawing tool's next row of a kind (1-5) at a page point, appended
    // after the current row or put in front when the current row is the
    // start row; null without a current section and row, for another kind,
    // or for a knot put in front of a section whose row 1 is not a spline
    // start. (ShapeRowInsert.cpp)
    CGeometryRow* InsertRow(const CDPoint& pagePoint, int nKind, const CDPoint& second) override;
    // A new vertex on row nRow's segment at the outline point nearest to
    // the page point, the two parts following the old segment; FALSE on top
    // of the row's own vertex.
    virtual BOOL InsertVertex(int nSection, int nRow, const CDPoint& pagePoint);
    // Sections of another shape appended (a closed copy gets its closing
    // formulas with its new number); FALSE when a row cannot be cloned.
    // (ShapeSectionOps.cpp)
    BOOL CopySections(const CShape* pSource);
    void CopySection(const CShape* pSource, int nSection);
    // Open sections whose ends touch (within one page unit) become one, and
    // an open section whose ends meet is closed and filled; TRUE when
    // something changed.
    BOOL JoinSections();
    // The source's rows go in front of the target's (the target's start row
    // goes); the source section is deleted.
    void MergeSection(CGeometry* pTarget, CGeometry* pSource);
    // Breaks section nSection at row nRow's vertex: an open section becomes
    // two, a closed one one open section that starts and ends there
    // (kinds 26 and 27 recorded).
    virtual void SplitSectionAtRow(int nSection, int nRow, const CDPoint& pagePoint);
    // A two-row line section at the origin; its index.
    int AddLineSection() override;
    // A row at the section's end vertex for a tool to drag; its row index.
    int AppendEndRow(int nSection) override;
    // The source's text formats, line, fill and ShowText, then no sections.
    void CopyFormatAndClear(const CShape* pSource);
    // Vertex deletion and row restoration (ShapeVertexDelete.cpp,
    // ShapeRowRestore.cpp). Rows and sections that leave go to the undo
    // record of their removal, or are freed when no transaction is open.
    // What a vertex deletion took out: kind 21 with a CUndoRowPoints (rows),
    // or kind 26 with a CUndoRowQuad (the whole section); the payload owns
    // them.
    struct VertexRemoval {
        int nKind = 0;
        std::unique_ptr<CUndoPayload> pPayload;
    };
    // Mode 0 deletes the marked vertices, from the last (section, row) to
    // the first, stopping at the first refusal; marks naming no row are
    // skipped. The box is fitted when a vertex went. TRUE when none was
    // refused. Other modes are CPaint's.
    virtual int PasteFormat(const std::vector<CVertexRef>& marks, int nFlag);
    int DeleteSelectedPoints(const std::vector<CVertexRef>& marks, int nMode) override;
    // Deletes one vertex (recorded while a transaction is open); the whole
    // section when too few rows would be left. FALSE, nothing changed, for
    // the shape's last section, the only knot of a three-row spline section
    // or an index naming no row. The second form hands the removal to the
    // caller instead of recording it.
    BOOL DeleteVertex(int nSection, int nRow);
    BOOL DeleteVertex(int nSection, int nRow, VertexRemoval& removal);
    // Records for the rows that SetSectionClosed with the same section,
    // direction and keep count takes out, in row order, with the present
    // frame. Direction 1 trims after the start row, any other from the end.
    void CollectSectionPoints(std::vector<std::unique_ptr<CUndoRowPoints>>& out, int nSection, int nDirection,
                              int nKeep);
    // Opens the section and cuts it down to nKeep rows, then fits the box.
    // The rows that leave go to pRecords (in row order, as collected) unless
    // bDelete is set or there is none for them; else they are freed. A keep
    // count outside 1 to the row count changes nothing. Always TRUE.
    BOOL SetSectionClosed(int nSection, int nDirection, int nKeep, BOOL bDelete,
                          const std::vector<CUndoRowPoints*>* pRecords = nullptr);
    // Puts the records' rows (all of one section) back at their row indexes
    // with the frame of the first record; the records give them up.
    void RebuildGeometry(const std::vector<CUndoRowPoints*>& records) override;
    // The box fit's last steps, which the restore repeats: connection points
    // and controls relative to the size follow it; a plain pin follows a
    // relative local pin. (ShapeBoxFit.cpp)
    void FollowSizeWithPoints();
    void FinishBoxFit();
    // The frame a row or section record keeps: Width and Height, the pin,
    // the local pin cache and the local origin in parent coordinates.
    void SaveFrame(CDPoint& size, CDPoint& pin, CDPoint& offset, CDPoint& parentPoint) const;
    template <class TRecord>
    void SaveFrame(TRecord& record) const
    {
        SaveFrame(record.m_Size, record.m_Pin, record.m_Offset, record.m_ParentPoint);
    }
    // Hands a deletion's record to the open transaction; without one the
    // rows or the section it holds are freed.
    void RecordRemoval(VertexRemoval& removal);

    // Recalculation, flips, bounds queries, exports and the undo appliers
    // of whole rows and sections. (ShapeRecalc.cpp, ShapeFlip.cpp,
    // ShapeExtents.cpp, ShapeExport.cpp, ShapeUndoApply.cpp)
    // CPaint's preparation, then every row's cells compiled and made
    // relative, its samples computed, the closed flags, ShowText and text.
    void Recalculate(CViewContext* pContext, const std::vector<CPaint*>* pInserted) override;
    void RecalcHandles(CViewContext* pContext) override;
    // A row's X, Y or A to D, a section's Visible or Filled, ShowText: their
    // pending-update bits, TRUE; any other cell goes to the text block.
    int OnCellChanged(CCell* pCell) override;
    int RecalcGlue() override;
    int DropCellReferences(int nFreeze) override;
    // The visible sections' segments into the device's current path; 0 and
    // nothing traced without an outline.
    int TraceOutline() override;
    void ForEachRowUpdate() override;
    // Every row of every section rebuilds its samples, as ForEachRowUpdate.
    void ForEachRowReset() override;
    void ForEachRowNotify(CDRect& rect, int nTool) override;
    void UpdateTextLayout() override;
    // The text block follows the shape's own placement inside the parent.
    int SetParentTransform(const CTransform& transform) override;
    void FlipHorizontal(double x0) override;
    void FlipVertical(double y0) override;
    // Moves the local origin to the bounds' corner (the upper one along a
    // flipped axis) while the geometry stays where it is on the page.
    virtual void MoveOriginToBounds(const CDPoint* pLower, const CDPoint* pUpper);
    // Every row's X and Y by the offset (nothing for (0, 0)).
    void MoveRowsBy(const CDPoint& offset);
    // The double-click action edits the text (2).
    void InitDefaults() override;
    // Nearest vertex (no spline start) to a page point, the first on a
    // tie; (0, 0) without one. Always 1.
    int FindNearestVertex(const CDPoint& pagePoint, CDPoint& out) override;
    // Something drawable: a visible section, or shown text that is not
    // empty.
    BOOL HasDrawableContent();
    int GetExtents(CDPoint& min, CDPoint& max) override;
    int UnionBounds(CDPoint& min, CDPoint& max, BOOL& bFirst) override;
    int ExtendsBeyondRect(const CDRect& rect) override;
    void OnIDChanged() override;
    // With a plain Width or Height and some text: the text box grows around
    // the text along the plain sides, then the shape grows around the box
    // (FitTextBlock).
    void RefreshText(int nFlag) override;
    // One AREA line per polygon of the outline (and of the text box) that no
    // other polygon holds, with the link builder's escaped attributes; 1
    // when at least one line was written, else 0.
    int WriteImageMapArea(CString& strOut, const CString& strBaseName, const CString& strLinkFolder,
                          const CHtmlExportContext& context, const CDPoint& origin,
                          const CDPoint& scale) override;
    // CR LF and the plain text of a shown, non-empty text; the exporter
    // escapes it.
    void WriteTextExport(CString& strOut) override;
    // A new text block copied from pSource (its text, character and
    // paragraph runs and block format), keeping the present block's text
    // placement where it holds formulas and scaling pSource's to this shape
    // (null: the present block is answered).
    CTextBlock* ReplaceTextBlock(const CTextBlock* pSource);
    // Undo appliers. Rows and sections taken out go to the caller (the undo
    // record); an index outside its list changes nothing and answers null
    // or 0. A row or section given back is refused (handed back) when its
    // place does not exist.
    std::unique_ptr<CGeometryRow> UndoRemoveRow(int nSection);
    std::unique_ptr<CGeometryRow> UndoRestoreRow(std::unique_ptr<CGeometryRow> pRow);
    std::unique_ptr<CGeometry> UndoRestoreSection(std::unique_ptr<CGeometry> pSection, int nIndex,
                                                  const CDPoint& size, const CDPoint& pin,
                                                  const CDPoint& locPinOffset);
    std::unique_ptr<CGeometry> UndoRemoveSection(int nSection);

    // Path cutting and section duplication (ShapeCut.cpp, ShapeDuplicate.cpp).
    // The first section, closed, cut along each section of a path shape in
    // turn: a knife section that crosses a piece at two distinct points
    // splits it in two. 1 with one new shape per final piece appended to the
    // result (not placed in any group); 0 with nothing appended when the
    // first section is open, nothing is cut or anything fails.
    int CutBy(CPaint* pKnife, std::vector<std::unique_ptr<CPaint>>& result) override;
    // A new shape holding every section twice, the first copies following
    // control 1 and the second control 2, which inset them on all sides;
    // the fill's colours exchanged. Null when it cannot be made.
    std::unique_ptr<CPaint> DuplicateSections() override;

    int m_CurSection = -1;              // section of an interactive edit; -1 none
    CGeometryRow* m_pCurRow = nullptr;  // row of an interactive edit; not owned

protected:
    // Line-end placement of one open section (ShapeSectionEnds.cpp): pulls
    // the stroke back at the begin and end by the marks' lengths and fills
    // the marks (their colour too when one is given). Answers which marks
    // were placed: a row without samples places none.
    static constexpr int kBeginPlaced = 1;
    static constexpr int kEndPlaced = 2;
    int PullBackSectionEnds(CGeometry& section, const COLORREF* pColor);
    // Only a visible, unfilled section of two rows or more has open ends.
    static bool HasOpenEnds(const CGeometry& section);
    // The feedback of the vertex drags and of the row being drawn
    // (ShapeStrokeTracking.cpp).
    void DrawVertexTracking(const std::vector<CVertexRef>& list);
    void DrawCurrentRowTracking();

    // The text block's transform: the parent transform with the shape's own
    // placement applied.
    void PlaceTextTransform();
    // The text block, made first when the shape has none: a new block
    // without the drawing's formats, brought to the state the shape kept
    // for it (its transform, pending-update bits and whether its empty
    // text was laid out).
    CTextBlock* MakeTextBlock();
    // Such a block, not kept: what the shape's absent block reads as.
    std::unique_ptr<CTextBlock> NewStandInTextBlock() const;
    // The shape's text block for a drag in the present interaction state:
    // made for the states that drag the text box, else the block when
    // there is one (the others leave a block untouched).
    CTextBlock* TextBlockForDrag();
    // The copies' common part: no current edit, ShowText and the text block.
    void CopyTextFrom(const CShape& source);

    std::vector<std::unique_ptr<CGeometry>> m_Geometries;
    std::unique_ptr<CTextBlock> m_pTextBlock;  // null until first reached
    // While m_pTextBlock is null: what the block would hold besides its
    // defaults. Its transform, its pending-update bits, and whether its
    // (empty) text was laid out, which gives it the extent of no text.
    CTransform m_TextTransform;
    uint32_t m_nTextFlags = 0;
    bool m_bTextLaidOut = false;
    CBoolCell m_ShowText;
};

// The row of a class code with the kind set, for the loaders: 1 start row,
// 2 segment row, 4 spline knot row, 5 spline start row; null for any other
// code.
std::unique_ptr<CGeometryRow> CreateRowForClass(int nClass, int nKind);
// A new row of a kind (0-5) for the shape, in the section at a row index,
// its cells relative to the shape's size with factor 0; null for another
// kind. (ShapeRowInsert.cpp)
std::unique_ptr<CGeometryRow> CreateRowOfKind(CShape* pOwner, int nKind, CGeometry* pSection, int nSection,
                                              int nRow);
