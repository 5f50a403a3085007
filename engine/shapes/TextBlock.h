// CTextBlock: the rich text of a shape: the text cell, the seven cells that
// place the text box in the owner shape, the block format cells, and the
// character and paragraph runs that carry the formatting. Formulas reach its
// cells by name ("TextWidth", "TheText", ...) and by "Char<n>."/"Para<n>."
// references, which GetCharRunCell and GetParaRunCell answer by cell code.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/shapes/Paint.h"
#include "engine/shapes/TextChange.h"
#include "engine/shapes/TextRuns.h"
#include "platform/base/String.h"
#include "platform/mfc/Geometry.h"

class CArchive;
class CDrawDevice;
class CFont;
class CDrawingBase;
class CFontFace;
class CFontTable;
class CIdMap;
class CPaint;
class CTextSink;
class DevicePointList;
struct LOGFONT;

// The cells of a character run that "char" references reach.
enum CharRunCell : int { CHAR_CELL_FONT = 0, CHAR_CELL_SIZE = 1, CHAR_CELL_COLOR = 2, CHAR_CELL_STYLE = 3 };
// The cells of a paragraph run that "para" references reach.
enum ParaRunCell : int {
    PARA_CELL_FIRSTIND = 0,
    PARA_CELL_LEFTIND = 1,
    PARA_CELL_RIGHTIND = 2,
    PARA_CELL_HALIGN = 3,
};
// Further run cells that the text measuring functions depend on: a
// character run's two further byte cells (after Font, Size, CharStyle,
// Color; the measuring functions read the second) and a paragraph run's
// spacing. GetCharRunCell and GetParaRunCell answer null for them until the
// runs are reached through these codes.
constexpr int CHAR_CELL_EXTRA_BYTE1 = 4;
constexpr int CHAR_CELL_EXTRA_BYTE2 = 5;
constexpr int PARA_CELL_SPACING_BEFORE = 4;
constexpr int PARA_CELL_SPACING_AFTER = 5;
constexpr int PARA_CELL_SPACING_BETWEEN = 6;

class CTextBlock {
public:
    // One character run (Font 0, Size 10) and one paragraph run, both
    // ending at 0; every cell 0, no owner.
    CTextBlock();
    // The same with an owner. With bFollow set and an owner that already has
    // a view context, the box follows the shape: TextOriginX/Y at half the
    // owner's Width/Height, TextWidth/Height the owner's size, the text pin
    // at the box's centre, each as a relative cell; the origin is then
    // recomputed from the pin at the next pending update.
    CTextBlock(CPaint* pOwner, BOOL bFollow);
    virtual ~CTextBlock();
    CTextBlock(const CTextBlock&) = delete;
    CTextBlock& operator=(const CTextBlock&) = delete;

    // The owner draws the text; the block's own slot answers 0.
    virtual int Draw();
    // The block's record on the engine's stream, at the given file version
    // (TextBlockRecord.cpp): the seven transform cells, the six block cells,
    // the transform's x, y and angle, the text (a cell from version 24, a
    // string before), the character runs (int32 end, then Font, Color,
    // CharStyle, CharAttr, CharReserved cells from version 29, an int32 font
    // and four bytes before, then the Size cell), the paragraph runs (int32
    // end, LeftInd, RightInd, FirstInd, HAlign, SpacingBefore, SpacingAfter,
    // SpacingBetween) and from version 33 the text extent. Storing cleans
    // the runs, keeps one run in each list and writes the present layout.
    // Loading converts the alignments of files before version 22, makes the
    // pin relative to the box before version 5, sets the origin from the
    // pin and raises the last runs' ends to the text's length.
    virtual void Serialize(CArchiveEx& ar, int nVersion);

    // The shape that holds the block (null for a block without owner).
    CPaint* GetOwner() const { return m_Owner; }
    // The owner's drawing scale, by which text lengths are laid out (1
    // without an owner or its view context).
    double GetDrawingScale() const;
    void SetOwner(CPaint* pOwner) { m_Owner = pOwner; }

    // The text. SetText clears a formula of the text cell and stores the
    // text unless the cell is locked (returns the lock state then, else 0);
    // pFormat, when given, is copied into run 0. Every run of each list then
    // ends at the text's length: run 0 covers the text, further runs stay
    // and cover nothing. With pCharSet, while the owner's drawing is
    // reachable, a run 0 font of another charset becomes the drawing's font
    // of the same face in that charset (-1, unset, when it has none).
    int SetText(const CString& strText, const CCharacterRun* pFormat, const BYTE* pCharSet = nullptr);
    const CString& GetText() const { return TheText.GetValue(); }

    // Named cells.
    CStringCell* GetTextCell() { return &TheText; }
    CDoubleCell* GetTextWidthCell() { return &TextWidth; }
    CDoubleCell* GetTextHeightCell() { return &TextHeight; }
    CDoubleCell* GetTextAngleCell() { return &TextAngle; }
    CDoubleCell* GetTextOriginXCell() { return &TextOriginX; }
    CDoubleCell* GetTextOriginYCell() { return &TextOriginY; }
    CDoubleCell* GetTextPinXCell() { return &TextPinX; }
    CDoubleCell* GetTextPinYCell() { return &TextPinY; }
    CByteCell* GetVerticalAlignCell() { return &m_Format.VerticalAlign; }
    CDoubleCell* GetTopMarginCell() { return &m_Format.TopMargin; }
    CDoubleCell* GetBottomMarginCell() { return &m_Format.BottomMargin; }
    CDoubleCell* GetLeftMarginCell() { return &m_Format.LeftMargin; }
    CDoubleCell* GetRightMarginCell() { return &m_Format.RightMargin; }
    CByteCell* GetTextBkgndCell() { return &m_Format.TextBkgnd; }
    CTextBlockFormat* GetFormat() { return &m_Format; }

    // Runs, indexed from 0 here (from 1 in formulas). GetCharRunCell and
    // GetParaRunCell answer null for a run outside the list or a code they do
    // not reach; GetCharacterRun/GetParagraphRun fall back to run 0 for an
    // index outside the list and answer null for an empty list.
    int GetCharRunCount() const { return static_cast<int>(m_Character.size()); }
    int GetParaRunCount() const { return static_cast<int>(m_Paragraf.size()); }
    CCell* GetCharRunCell(int nRun, int nWhich);
    CCell* GetParaRunCell(int nRun, int nWhich);
    CCharacterRun* GetCharacterRun(int nIndex) const;
    CParagraphRun* GetParagraphRun(int nIndex) const;
    // Inserts the run at the index; when the index is above 0 the run
    // before it gets nEnd, so the new run starts there. With bRecord, while
    // the drawing records, the insertion is recorded (kinds 86, 87). 0, and
    // the run deleted, for an index outside 0 .. the run count.
    int InsertCharacterRun(std::unique_ptr<CCharacterRun> pRun, int nIndex, int32_t nEnd, int bRecord = 0);
    int InsertParagraphRun(std::unique_ptr<CParagraphRun> pRun, int nIndex, int32_t nEnd, int bRecord = 0);
    // Sets a run's end, recording the old one (kind 88) while the drawing
    // records and the end changes; 0 for an index outside the list.
    int SetCharacterRunEnd(int nIndex, int32_t nEnd);
    // Deletes every run of a list (the list is then empty).
    void RemoveAllCharacterRuns() { m_Character.clear(); }
    void RemoveAllParagraphRuns() { m_Paragraf.clear(); }

    // Measuring (TextBlockMeasure.cpp), through the process's text metrics
    // source at the owner's drawing scale (1 without a view context).
    // The laid-out width of the text plus the side margins; with bAlign
    // clear the lines are not broken: the width of the longest line.
    double MeasureTextWidth(const CString& strText, double dWidth, int bAlign);
    // The height of the text laid out at the width, lines broken, plus the
    // top and bottom margins.
    double MeasureTextHeight(const CString& strText, double dWidth);

    // Copies the seven transform cells of another block (TextWidth,
    // TextHeight, TextAngle, TextOriginX, TextOriginY, TextPinX, TextPinY;
    // value, formula and kind each).
    void CopyTransformCells(const CTextBlock& other);

    // Pending-update bits.
    uint32_t GetFlags() const { return m_Flags; }
    void AddFlags(uint32_t nBits) { m_Flags |= nBits; }
    void SetUpdateFlags(uint32_t nBits) { m_Flags = nBits; }

    CStringCell TheText;
    CDoubleCell TextWidth;
    CDoubleCell TextHeight;
    CDoubleCell TextAngle;
    CDoubleCell TextOriginX;
    CDoubleCell TextOriginY;
    CDoubleCell TextPinX;
    CDoubleCell TextPinY;

    // Format setters and where the box lies (TextBlockFormat.cpp,
    // TextBlockPlace.cpp).
    // Pending-update bits of GetFlags that a changed cell leaves: the text
    // laid out again, the owner's bounds and redraw, the owner invalidated,
    // the origin taken from the pin, the box and handles computed again.
    static constexpr uint32_t kTextLayout = 0x1000000;
    static constexpr uint32_t kTextBounds = 0x1;
    static constexpr uint32_t kTextInvalidate = 0x2000;
    static constexpr uint32_t kTextPinOrigin = 0x10000;
    static constexpr uint32_t kTextBox = 0x40;
    // Sets one character attribute over the change's range: the mask
    // chooses the cell (TEXT_MASK_FACE, _SIZE, _COLOR, _STYLE tried in that
    // order, else the effect bits, which change only the style bits they
    // name); runs are split at the range's ends so that the change covers
    // exactly the range. A run whose cell is locked keeps its value. With
    // bRecord, while the drawing records, each changed run is recorded
    // (kind 81 with the old value) and each run split off (86); with
    // bNotify the owner is invalidated first and every set cell queued and
    // announced. 1 when a run was reached; 0 for a mask that names no
    // attribute or a range that reaches no run (nothing changed).
    int SetCharacterFormat(const CTextChange& change, int bRecord, int bNotify);
    // Sets the paragraph cell of the code (the undo kinds 92 to 98: HAlign,
    // FirstInd, LeftInd, RightInd, SpacingBefore, SpacingAfter,
    // SpacingBetween) in every paragraph run the range touches, recorded
    // and announced as above. -1 when the range starts past the last run,
    // 0 for another code (nothing changed), else 1.
    int SetParagraphFormat(int nCode, const CParaChange& change, int bRecord, int bNotify);
    // Sets the block cell of the code (the undo kinds 99 to 104:
    // VerticalAlign, TopMargin, BottomMargin, LeftMargin, RightMargin,
    // TextBkgnd), recorded while the drawing records, queued and announced.
    // 1, also for a locked cell (it keeps its value); 0 for another code.
    int SetBlockFormat(int nCode, const CBlockChange& change);
    // The run that begins exactly at nFirst, split off the run holding
    // nFirst when needed, and itself cut at nLast when nLast lies inside it
    // (each split recorded as kind 86 with bRecord while the drawing
    // records). The scan starts at run rNext; rNext becomes the run after
    // the answer when the range goes on past it, else -1. Run 0 for a block
    // without text; null for an empty range or one past the last run.
    CCharacterRun* SplitCharacterRunAt(int nFirst, int nLast, int& rNext, int bRecord);
    // The first paragraph run the range [nFirst, nLast) touches (the last
    // run when nFirst is the text's end), and in rLast the last it touches;
    // -1 when nLast < nFirst or nFirst lies past the last run.
    int FindParagraphRuns(int nFirst, int nLast, int& rLast) const;
    // What a change of one of the block's cells leaves to redo, added to
    // GetFlags: 1 when the cell is the block's, 0 otherwise.
    int OnCellChanged(CCell* pCell);

    // Text editing, runs, whole-block formats and pending updates
    // (TextBlockEdit.cpp, TextBlockRuns.cpp, TextBlockWholeFormats.cpp,
    // TextBlockPending.cpp).
    // Replaces the characters [first, last) (clamped to the text) by the
    // request's text and moves the runs with it: runs wholly inside the
    // range go, a deleted whole character run goes too, inserted text at a
    // run's start continues the run before it, later runs shift. A formula
    // text becomes its value (recorded as a cell change); else, with
    // bRecord while the drawing records, kind 91 keeps the old characters
    // and every run end changed or run removed is recorded (88, 84, 85), so
    // that Undo gives the old runs back exactly. 1; 0, nothing changed, for
    // a locked text.
    int ReplaceText(const CTextReplace& request, int bRecord);
    // A text that a formula computes has one run in each list, covering it
    // all: the further runs are removed (recorded) and run 0 ends at the
    // text's length.
    void CollapseRuns();
    // Evaluates the text cell again; a formula text collapses the runs.
    void RecalcText();
    // The first character run the range [nFirst, nLast) touches (the last
    // run when none ends past nFirst) and in rLast the first from there
    // ending at or past nLast (else the last); -1 when nLast < nFirst or
    // there is no run.
    int FindCharacterRuns(int nFirst, int nLast, int& rLast) const;
    // Where run nIndex starts: the end of the run before it, 0 for run 0.
    int32_t GetCharacterStart(int nIndex) const;
    // Removes a run: the character run before it takes over its end (a
    // paragraph run's predecessor keeps its own), its cells drop their
    // references, and while the drawing records kind 84 or 85 takes the
    // run; otherwise it is deleted. 0 for an index outside the list.
    int RemoveCharacterRun(int nIndex);
    int RemoveParagraphRun(int nIndex);
    // The same without a record: the caller (the undo engine) takes the
    // run; null for an index outside the list. A paragraph run taken from
    // the end of its list hands its end to the run before it.
    std::unique_ptr<CCharacterRun> TakeCharacterRun(int nIndex);
    std::unique_ptr<CParagraphRun> TakeParagraphRun(int nIndex);
    // Sets, through SetCharacterFormat over the change's range (recorded
    // and announced), each of Font, Size, Color and CharStyle in that order
    // that differs between the two formats; TRUE when any differed.
    BOOL ApplyCharacterFormat(const CCharacterRun& oldFormat, const CCharacterRun& newFormat,
                              CTextChange& change);
    // Run 0 size 10, plain, colour 0; paragraph 0 centred without indents;
    // the block middle-aligned without margins or background. No undo.
    void SetDefaultFormat();
    // Every character run's colour, every paragraph run's alignment; the
    // run count.
    int SetAllColors(int nColor);
    int SetAllHAlign(int nCode);
    // The smallest and largest Size of the character runs; 0 without runs.
    int GetMinFontSize() const;
    int GetMaxFontSize() const;
    // Whether the box's size, origin or angle cells are all free of the
    // lock; the Make* forms turn the unlocked ones into plain values through
    // the owner (a formula dropped is recorded) and say whether any was.
    BOOL CanSetSize() const;
    BOOL CanSetOrigin() const;
    BOOL CanSetAngle() const;
    BOOL MakeSizePlain();
    BOOL MakeOriginPlain();
    BOOL MakeAnglePlain();
    // Appends each run's colour and the background's (when set), as the
    // owner's palette gives them, unless the list holds it already.
    void CollectColors(std::vector<COLORREF>& colors) const;
    // Every cell of the block, its runs' included, drops its references
    // and leaves the dependency registry (nFreeze as the registry takes it).
    void DropReferences(int nFreeze);
    // Does what the pending bits ask, in this order: invalidate the owner,
    // origin from the pin, m_Origin from the pin, the box, the size and the
    // origin re-based, the layout, the owner's bounds; then clears them.
    // Answers 0.
    int ApplyPendingChanges();
    // The owner's drawing while it records an undo transaction, else null.
    CDrawingBase* GetRecordingDrawing() const;
    // A point of the text box (origin at the box's corner) in the owner's
    // local space, and on the page (through the owner's placement; without
    // an owner through the transform the block holds).
    CDPoint TextToShape(CDPoint p) const;
    CDPoint TextToParent(CDPoint p) const;
    // The box is its shape's own: the shape draws no line and no fill and
    // the box has the shape's size, no turn and its centre at the shape's.
    BOOL IsPlainTextBox() const;
    // The page position of the box's pin: the shape's centre for a plain
    // box, else the pin through TextToParent.
    CDPoint GetPinInShape() const;
    // The box's pin in the owner's local space: the centre that Rotate and
    // the text-turn records take, about which the box turns in place.
    CDPoint GetPinInOwner() const;
    // The device box of the text box's four corners, each rounded, grown by
    // a pixel on every side (an empty rectangle without the owner's view
    // context).
    CRect GetDeviceRect() const;
    // The owner's local-to-page transform, which the owner keeps current
    // as its placement or its parent's changes.
    void SetTransform(const CTransform& transform) { m_Transform = transform; }
    const CTransform& GetTransform() const { return m_Transform; }

    // The outline of the text box through the owner's view context's
    // device, in the pen and line pattern the caller selected; nothing
    // without a device context. nMode is the caller's feedback mode; the
    // outline is the same in every mode. (TextBlockFrame.cpp)
    void DrawFrame(int nMode);

    // Layout (TextBlockLayout.cpp): the text laid out at TextWidth with
    // alignment, its extent kept for the box, the background and the hit
    // tests; pDevice measures when it is given, else the screen.
    void LayoutText(CDrawDevice* pDevice);

    // Text layout, fonts and drawing (TextBlockLayout.cpp,
    // TextBlockFonts.cpp, TextBlockDraw.cpp, TextBlockCharIndex.cpp). The
    // layout is made afresh for each of them and never kept.
    // The block's text laid out at TextWidth (extent kept as LayoutText
    // does): its size with the margins, each times the drawing scale, in x
    // the left and right ones, in y the top and bottom ones.
    CDPoint GetTextExtent(int bAlign);
    // Draws the text on the owner's view context's device, each run in its
    // own font, turned with the box and kept readable in flipped shapes;
    // with bRunColors each run in its own colour, else all in color (a
    // shadow). 0 without a view context or device, or for empty text.
    int Draw(BOOL bRunColors, COLORREF color);
    // The index of the character under a point of the box (origin at its
    // corner): 0 above the text or for empty text, the text's length below
    // it; a point in a character's right half gives the index after it.
    int CharIndexAtPoint(const CDPoint& point);
    // The extreme per-line difference in device pixels between the
    // laid-out and the drawn width of the last drawing; the in-place editor
    // reads and resets it.
    int32_t GetDrawnExtent() const { return m_DrawnExtent; }
    void ResetDrawnExtent() { m_DrawnExtent = 0; }
    // A run's font without its height: weight, italic, underline and
    // strike-out from its style, face (at most 31 bytes) and character set
    // from the drawing's font table (the default face without one).
    void MakeLogFont(LOGFONT& font, const CCharacterRun& run) const;
    static void ClearLogFont(LOGFONT& font);
    // Puts pPrevious back into the device, makes font anew from lf and
    // selects it; answers the font it replaced (pPrevious when that was
    // given). Nothing is selected when the font cannot be made.
    static CFont* SelectRunFont(CDrawDevice* pDevice, CFont& font, CFont* pPrevious, const LOGFONT& lf);

    // The text box: its handles, moves and turns, growing and resetting
    // (TextBlockBox.cpp), its own drags (TextBlockDrag.cpp) and how it
    // follows its owner (TextBlockFollow.cpp). Box coordinates run from the
    // box's corner; shape coordinates are the owner's local ones.
    // Pending-update bits of the box: the origin cells taken from the pin
    // (OriginFromPin), the size and the origin cells re-based on the
    // owner's size (RebaseSize, RebaseOrigin).
    static constexpr uint32_t kTextOriginFromPin = 0x1000;
    static constexpr uint32_t kTextRebaseSize = 0x100000;
    static constexpr uint32_t kTextRebaseOrigin = 0x200000;
    // The owner's interaction states of the box's own drags (the Draw Text
    // Box tool): its turn, its move and its resize.
    static constexpr int kDragRotate = 2;
    static constexpr int kDragMove = 4;
    static constexpr int kDragResize = 7;
    // A shape point in box coordinates (the inverse of TextToShape).
    CDPoint ShapeToText(CDPoint p) const;
    // A point of a resize drag's frame (axes of the box, origin at the
    // fixed corner) through the transform; the identity gives the shape
    // point. PageToDrag is its inverse for a page point.
    CDPoint DragToPage(const CTransform& transform, double x, double y) const;
    CDPoint PageToDrag(const CDPoint& pagePoint) const;
    // What the text is drawn with: the pin's place in the shape and the
    // box's turn as the page sees it (TextAngle times both flip signs).
    CTransform GetTextTransform() const;
    // The eight handles of the text box in colour nColor and its pin; the
    // first mark's handle is highlighted for mark kind 5 (an edge) or 6 (a
    // corner), and on a plain text box also for 1 (edge) and 2 (corner).
    void DrawHandles(const std::vector<CVertexRef>* pMarks, int nColor, int nMarkKind);
    // 1 when the page point lies within 10 x scale over zoom of the box's
    // border (box coordinates truncated to whole units); else 0.
    int HitTestFrame(const CDPoint& pagePoint) const;
    // 1 and the hit (handle index, page position and the drag it starts:
    // on a plain text box 6 on an edge, 0 on a corner, the shape's own
    // resize and turn; else kDragResize on an edge and kDragRotate on
    // a corner) for the first handle within
    // 10 x scale over zoom of the page point; else 0.
    int HitTestHandles(const CDPoint& pagePoint, HandleHit& hit) const;
    // Moves the box's pin by a page offset (no lock tested on the shape).
    void MoveBy(const CDPoint& pageDelta);
    // Turns the box by dAngle, as the page sees it, about a centre in shape
    // coordinates.
    void RotateAbout(double dAngle, const CDPoint& centre);
    // MoveBy and RotateAbout as edits (undo kinds 43 and 12 re-apply them):
    // the owner invalidated, the changed cells re-based, queued and
    // announced; Rotate makes TextAngle a plain value first.
    void Move(const CDPoint& pageDelta);
    void Rotate(double dAngle, const CDPoint& centre);
    // Undo kind 14: the pin's place, the box's size and m_Origin as saved.
    // The origin cells become plain values, the size cells follow the
    // owner's size again.
    void SetBoxState(const CDPoint& origin, const CDPoint& size, const CDPoint& offset);
    // The handle positions from the box's size (ComputeBox); UpdateBox
    // also resets m_Origin from the pin, Relink first rebinds every cell
    // to the owner (NormalizeCells).
    void ComputeBox();
    void UpdateBox();
    void Relink();
    const CHandleRecord& GetHandle(int n) const { return m_Handles[static_cast<size_t>(n)]; }
    void SetOrigin(const CDPoint& origin) { m_Origin = origin; }
    // The drags of the states kDragRotate, kDragMove and kDragResize,
    // which the owner passes here with the handle of its GetHotHandle.
    // pagePoint as the owner's TrackHandleDrag receives it: a turn's step
    // (radians) in x, a move's offset, a resize's mouse position. A resize
    // keeps the box at least one drawing-scale unit wide or high.
    void BeginHandleDrag();
    void TrackHandleDrag(const CDPoint& pagePoint);
    void EndHandleDrag();
    const CDPoint& GetDragSize() const { return m_DragSize; }
    const CDPoint& GetDragCorner() const { return m_DragCorner; }
    // An edge handle whose size cell is not locked moves along the line to
    // its opposite handle by the delta's y (its x when y is 0): out is its
    // new page position, 1. Any other handle: out its page position, 0.
    int ConstrainHandlePoint(CDPoint& out, const CDPoint& delta, int nHandle) const;
    // Following the owner. FollowShape: the box becomes the shape's own, as
    // a new block's. RebaseOrigin and RebaseSize re-express the origin and
    // size cells against the owner's Width and Height (a formula stays).
    // RecalcPinX/Y, FollowWidth/Height: relative cells recalculated and
    // queued after the box's or the owner's size changed. OriginFromPin
    // (kTextOriginFromPin) puts the origin under the pin as m_Origin last
    // placed the box, the cells then following the owner's size.
    // (RecalcRelativeCells is UpdateFromPin.)
    void FollowShape();
    void OriginFromPin();
    void RebaseSize();
    void RebaseOrigin();
    void RecalcPinX();
    void RecalcPinY();
    void FollowWidth();
    void FollowHeight();
    // Grows the box by dw and dh (a side whose size cell is locked stays),
    // the side the anchor names staying in place along the box's axes: -1
    // the far side, 0 the middle, 1 the near side (the corner). Recorded
    // as kind 14 while the drawing records. 0 when nothing could grow.
    int GrowBox(double dw, double dh, int nAnchorX, int nAnchorY);
    // Grows the box until the text fits: with bWidth to its longest line,
    // with bHeight to its height at that width, anchored as the first
    // paragraph and the block align the text. GrowBox's answer; 0 for an
    // empty text or one that fits.
    int GrowBoxToText(BOOL bWidth, BOOL bHeight);
    // Back to the shape's box: no turn (kind 12), the shape's size (14),
    // the pin at the box's middle (43), each recorded while the drawing
    // records so that undoing gives back the old turn, size and place. 1
    // when anything changed; 0 (nothing recorded) for an unchanged box.
    int ResetBox();
    // The text laid out on the screen, the owner's bounds and redraw.
    void RefreshLayout();
    // The owner turned one- or two-dimensional: the box keeps its cells.
    void SetDimension(int /*b2D*/) {}

    // Copying, cleaning, the record and the font lists
    // (TextBlockCopy.cpp, TextBlockRecord.cpp).
    // The handles, the text and formats with paragraphs and the seven
    // transform cells of another block; then every relative transform cell
    // measures this block's owner: TextOriginX/TextWidth its Width,
    // TextOriginY/TextHeight its Height, TextPinX/Y the box's size (a plain
    // value where that length is 0 or there is no owner).
    virtual void CopyFrom(const CTextBlock& other);
    // The text cell, copies of the character runs and, with bParagraphs, of
    // the paragraph runs, the origin, the block format and the text extent.
    // Without bParagraphs the block keeps its own background.
    void CopyTextAndFormat(const CTextBlock& source, BOOL bParagraphs);
    // Before storing: drops a missing last entry, each run equal to the one
    // before it (end and format) and, with more than one run left, a first
    // run that ends at 0. The last paragraph run always stays. TRUE when
    // anything went.
    BOOL CleanCharacterRuns();
    BOOL CleanParagraphRuns();
    // The record on the class library's archive: the engine's record with
    // every field present whatever the version, no conversions.
    virtual void SerializeNative(CArchive& ar, int nVersion);
    // Every cell compiled for the owner, one that does not compile cleared;
    // relative cells keep their base.
    void NormalizeCells();
    // The box's, its format's and its paragraphs' formulas compiled for the
    // owner's page and evaluated (one that does not compile cleared), as a shape's own are
    // when it is prepared for its page: a copy of a master keeps the
    // master's formulas (a text kept level on a turning line, say).
    void PrepareBoxFormulas();
    // The owner's pin or size moved: relative cells follow it and the
    // origin is taken from the pin again at the next update.
    void UpdateFromPin();
    const CDPoint& GetOrigin() const { return m_Origin; }

    // The laid-out text's extent and the hit tests on it. (TextBlockHit.cpp)
    // The extent of the laid-out text in the box (corner and far corner).
    void SetTextExtent(const CDPoint& min, const CDPoint& max)
    {
        m_ExtentMin = min;
        m_ExtentMax = max;
    }
    const CDPoint& GetTextExtentMin() const { return m_ExtentMin; }
    const CDPoint& GetTextExtentMax() const { return m_ExtentMax; }
    // A page point in the box's coordinates (the inverse of TextToParent).
    CDPoint PageToText(CDPoint p) const;
    // The text is drawn readable in a flipped shape, so its extent lies
    // mirrored in the box: x = TextWidth - x under a flip in x, likewise y.
    CDPoint MirrorInBox(CDPoint p) const;
    // Merges the four corners of the text extent (mirrored as drawn) into
    // the box min-max; with bStart the box starts at the first corner. The
    // corners go to the page, or through pTransform as the owner's
    // LocalToParent maps them when one is given.
    void UnionTextExtent(CDPoint& min, CDPoint& max, BOOL bStart,
                         const CTransform* pTransform = nullptr) const;
    // 0 for empty text or an empty extent. Without a marquee in the owner's
    // view context: whether the page point lies in the extent; with one:
    // whether a corner of the extent lies in the marquee or an edge meets it.
    int HitTestText(const CDPoint& pagePoint) const;
    // Appends the extent's four page corners, each (corner - offset) x
    // scale truncated to -32000..32000, and the first again to close it.
    void AppendTextPolygon(DevicePointList* pList, const CDPoint& offset, const double scale[2]) const;

    // The run lists as they stand (entries may be null only while a loader
    // or a test builds them).
    std::vector<std::unique_ptr<CCharacterRun>>& GetCharacterRuns() { return m_Character; }
    std::vector<std::unique_ptr<CParagraphRun>>& GetParagraphRuns() { return m_Paragraf; }
    // The fonts of the runs into a target table: by index into a font list
    // (id = index), or by id from another table (the default face for an id
    // it lacks); and the runs' fonts rewritten through an id map. The last
    // two answer the run count.
    void CollectFonts(CFontTable& target, const std::vector<CFontFace>& fonts) const;
    int CollectFontsById(CFontTable& target, const CFontTable& source) const;
    int RemapFonts(const CIdMap& map);
    BOOL IsTopAligned() const { return m_Format.VerticalAlign.GetValue() == 0 ? TRUE : FALSE; }
    double AngleValue() const { return TextAngle.GetValue(); }

    // The outline export's writers (TextBlockWriters.cpp): the text run by
    // run into an open stream, each run's face from the drawing's font table
    // and its colour from the palette through the owner's view context (the
    // default face and black without one). A run's range is clamped to the
    // text and never starts before the previous run's end. Both answer 1, or
    // 0 when the stream refused a write (it then holds part of the text).
    // HTML: a FONT tag with size, face and colour and the style tags around
    // each run's text, entities for '&', '<', '>' and '"' (in FACE too), a
    // newline as "<BR>"; then a line end.
    int WriteHtml(FILE* pFile) const;
    // RTF, nothing for an empty text: one group that highlights the
    // background (TextBkgnd's colour at its index in colors, when listed),
    // gives each run its style words and "\f<font>\fs<half points>\cf<index>"
    // (the run's colour at its index in colors, else the previous run's,
    // 1 at first), its text through RtfEscapeChar (7-bit; the first newline
    // also sets "\sb0 "), then "}\par\sb0". nUnused is not read.
    int WriteRtf(FILE* pFile, int nUnused, const std::vector<COLORREF>& colors) const;
    // The EPS export's writer (TextBlockPostScript.cpp): the text laid out
    // as the screen lays it out, into the sink: the background quad, then
    // for each run its colour and font, each word at its baseline, turned
    // with the box as the page sees it, and under an underlined word a
    // filled quad in the run's colour; spaces are not written. The runs and
    // cells stay as they are (the laid-out extent is kept, as any layout
    // keeps it). 1; 0, nothing written, without the owner's view context or
    // for empty text.
    int ExportPostScript(CTextSink& sink);

private:
    std::vector<CHandleRecord> m_Handles;
    CTransform m_Transform;
    CDPoint m_Origin;  // (-TextPinX, -TextPinY) after an update
    CDPoint m_ExtentMin;
    CDPoint m_ExtentMax;
    CDPoint m_DragSize;
    CDPoint m_DragCorner;
    CPaint* m_Owner = nullptr;  // not owned
    CTextBlockFormat m_Format;
    std::vector<std::unique_ptr<CCharacterRun>> m_Character;
    std::vector<std::unique_ptr<CParagraphRun>> m_Paragraf;
    uint32_t m_Flags = 0;
    int32_t m_DrawnExtent = 0;
};
