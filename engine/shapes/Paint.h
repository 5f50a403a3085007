// CPaint: the abstract drawable object from which every shape class derives.
// It holds what all shapes share (transform, end-point and glue cells, line
// and fill formats, protection and display flags, role code, handles,
// connection and control points, variables, actions, identity, layer and
// bounds). The cell engine reaches it as a CCellOwner, the line ends as a
// CLineEndOwner. This file declares the object model, identity and the
// coordinate spaces; the other operations come with their own files.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/cells/CellOwner.h"
#include "engine/cells/DRect.h"
#include "engine/cells/ShapeRecords.h"
#include "engine/cells/Transform.h"
#include "engine/cells/TypedCells.h"
#include "engine/render/LineEndOwner.h"
#include "engine/shapes/HandleSet.h"
#include "engine/shapes/Hyperlink.h"
#include "engine/shapes/ShapeCodes.h"
#include "platform/base/String.h"

class CArchiveEx;
class CCellSnapshot;
class CDependencyRegistry;
class CDocumentBase;
class CDrawDevice;
class CEmbeddedItemHost;
class CFontFace;
class CFontTable;
class CGeometry;
class CGroup;
class CGeometryRow;
struct CHtmlExportContext;
class CIdMap;
class CLineEnd;
class CPageBase;
class CPositionFormulas;
class CPen;
class CRect;
class CShapeIdIndex;
class CShapeSet;
class CTextBlock;
class CUndoGlueData;
class CUndoPointData;
class CUndoRowPoints;
class CViewContext;
struct HandleHit;

// A marked handle of a selection: section and row (-1 for the handles of the
// shape base; path shapes mark vertices with them) and the handle's index.
struct CVertexRef {
    int32_t nSection = -1;
    int32_t nRow = -1;
    int32_t nIndex = -1;
};

using CCellPointList = std::vector<std::unique_ptr<CCellPoint>>;
using CShapeControlList = std::vector<std::unique_ptr<CShapeControl>>;
using CShapeVariableList = std::vector<std::unique_ptr<CShapeVariable>>;
using CShapeActionList = std::vector<std::unique_ptr<CShapeAction>>;

class CPaint : public CCellOwner, public CLineEndOwner {
public:
    // The shape behind a cell owner: every owner the engine meets is a shape.
    static CPaint* FromOwner(CCellOwner* pOwner) { return static_cast<CPaint*>(pOwner); }

    // Every member at its initial value, then SetDefaults.
    CPaint();
    // A shape to be drawn at a page point inside a group (the user draws or
    // inserts a new object). The parent must have a view context: the shape
    // takes it, a new id from its page, a size of one drawing-scale unit, a
    // pin at the page point in the parent's local space, the parent's
    // local-to-page transform, the creation state and a local pin at its
    // centre, re-anchored at the next pending update.
    CPaint(CPaint* pParent, CDPoint pagePoint);
    // Also takes the shape out of every dependency registry and retires its
    // formula handle: other shapes' formulas hold its cells by address.
    virtual ~CPaint();
    CPaint(const CPaint&) = delete;
    CPaint& operator=(const CPaint&) = delete;

    // Draws through the view context's device; non-zero when something was
    // drawn. Every class draws only when the base's answer, the visibility
    // test of one drawing pass, is 1: 0 for a shape on a hidden layer or
    // branch level, for a NonPrinting shape on a printer or in an export,
    // while the update rectangle is empty, and when it meets neither the
    // frame as the cells place it now nor the stored handle box or bounds
    // (those that were made; edges that touch meet).
    virtual int Draw() = 0;
    // The shape's record on the engine's stream, at the given file version:
    // here the base record every class's record begins with (a group's
    // ends with it). Reading throws on data it cannot take.
    virtual void Serialize(CArchiveEx& ar, int nVersion);
    // The same record on the class library's archive (the "Contents"
    // stream, the clipboard, a library's items): 1, or 0 when a member type
    // or row class code is unknown.
    virtual int SerializeCells(CArchive& ar, int nVersion);
    // What reading a base record ends with on either archive: the eight
    // selection handles at the frame points of Width and Height, and the
    // local-pin cache at (-LocPinX, -LocPinY).
    void FinishLoadedBase();

    // Structure and identity.
    // The containing group; null for a page's root group and a loose shape.
    CPaint* GetParent() const { return m_Parent; }
    // The object id: 0 for a page's root group, the n of "ObjID<n>".
    int32_t ObjID() const { return m_ID; }
    // Shape type code (engine/shapes/ShapeCodes.h): 0 plain, 1 group, ...
    virtual int GetType() const;
    // Non-zero for a type-5 shape that acts as a connector.
    virtual int IsConnector() const;
    // The shape with that id among this shape and, for groups, its members
    // at any depth; null when there is none.
    virtual CPaint* FindByID(int nID);
    // A group's members in drawing order, from 0; 0 and null otherwise or
    // for an index outside the list.
    virtual int GetMemberCount() const;
    virtual CPaint* GetMember(int n) const;

    // The view context in which the shape was last recalculated; null
    // before the first. Formulas reach the page, the drawing and the id-pair
    // table through it.
    CViewContext* GetViewContext() const { return m_Context; }
    // Gives the shape (and, for groups, its members) a view context.
    virtual void SetViewContext(CViewContext* pContext);

    // Cells that formulas name directly.
    CTransformCells* GetTransformCells() { return &m_Xform; }
    const CTransformCells* GetTransformCells() const { return &m_Xform; }
    // The fill foreground colour cell ("FillForegnd").
    CByteCell* GetFillForegroundCell() { return &m_Fill.FillColor; }
    // The text block, or null. The compiler passes 1 for cell names and 0
    // for "char" and "para" references. A leaf shape ignores the flag; a
    // group answers null for a non-zero flag and otherwise the block of its
    // topmost member that has one, so on a group "TextWidth" fails while
    // "Char1.Size" reaches a member's runs.
    virtual CTextBlock* GetTextBlock(int nFlag);
    // Whether the shape's text is shown, and the cell that the formula name
    // "showtext" reaches (null: no such cell, the reference fails).
    virtual int GetShowText() const;
    virtual CCell* GetShowTextCell();
    // Geometry sections of path shapes; -1 and null for shapes without
    // sections (a count below 1 fails every "Geometry" reference).
    virtual int GetSectionCount() const;
    virtual CGeometry* GetSection(int n) const;
    // The cell that "Geometry<nSection>.<name><nRow>" names (both from 1;
    // nCell the name's code: RC_X to RC_D of a row, or RC_VISIBLE and
    // RC_FILLED of the section, engine/cells/NameTables.h), with its
    // ReferenceCode in rCode (0 for a cell without one). Null when there is
    // no such cell. Both go through GetSection.
    virtual CCell* FindGeometryCell(int nSection, int nRow, int nCell, int& rCode);
    // The number of rows of section nSection (from 1); 0 without it.
    virtual int GetGeometryRowCount(int nSection);

    // The member lists that dotted references index (from 1 in formulas,
    // from 0 here).
    CCellPointList& GetConnections() { return m_Connections; }
    CShapeControlList& GetControls() { return m_Controls; }
    // The variables and actions lists are made when first reached through
    // these; the const forms answer an empty list until then.
    CShapeVariableList& GetVariables() { return ExtraLists().variables; }
    CShapeActionList& GetActions() { return ExtraLists().actions; }
    const CCellPointList& GetConnections() const { return m_Connections; }
    const CShapeControlList& GetControls() const { return m_Controls; }
    const CShapeVariableList& GetVariables() const
    {
        return m_pExtraLists ? m_pExtraLists->variables : EmptyExtraLists().variables;
    }
    const CShapeActionList& GetActions() const
    {
        return m_pExtraLists ? m_pExtraLists->actions : EmptyExtraLists().actions;
    }

    // Coordinate spaces. Local space runs from (0, 0) to (Width, Height);
    // LocalToParent maps a local point through the shape's own placement
    // and then through outer, ParentToLocal is its exact inverse.
    // (PaintTransform.cpp)
    virtual void LocalToParent(CDPoint& result, const CTransform& outer, CDPoint p) const;
    virtual void ParentToLocal(CDPoint& result, const CTransform& outer, CDPoint q) const;
    // LocalToParent/ParentToLocal with the stored parent transform: local
    // point to page point (page units, y downwards) and back.
    CDPoint LocalToPage(CDPoint p) const;
    CDPoint PageToLocal(CDPoint q) const;
    // The shape's own placement: (PinX, PinY, Angle, -1 where flipped).
    CTransform GetTransform() const;
    const CTransform& GetParentTransform() const { return m_ParentTransform; }
    // The cached local-pin offset, normally (-LocPinX, -LocPinY); the
    // mappings add it instead of reading the two cells.
    const CDPoint& GetLocPinCache() const { return m_LocPinOffset; }
    void SetLocPinCache(double x, double y) { SetLocPinCache(CDPoint(x, y)); }
    void SetLocPinCache(const CDPoint& offset);
    // (Width / 2, Height / 2); connectors compute it from their rows.
    virtual CDPoint GetCenter() const;
    // The corners of the bounding box, page units.
    virtual const CDPoint* GetBoundsMin() const { return &m_BoundsMin; }
    virtual const CDPoint* GetBoundsMax() const { return &m_BoundsMax; }
    // Every write of the bounds goes through here, so that the group holding
    // the shape keeps its members' boxes current for the hit walks.
    void SetBounds(const CDPoint& min, const CDPoint& max);
    void SetBoundsMin(const CDPoint& min) { SetBounds(min, m_BoundsMax); }
    void SetBoundsMax(const CDPoint& max) { SetBounds(m_BoundsMin, max); }
    // The bounds as stored, which the box pre-test of the hit tests reads,
    // whatever a class's GetBoundsMin and GetBoundsMax answer.
    const CDPoint& GetStoredBoundsMin() const { return m_BoundsMin; }
    const CDPoint& GetStoredBoundsMax() const { return m_BoundsMax; }
    // The group whose member list holds this shape, or null; only the group
    // sets it.
    CGroup* GetHolder() const { return m_pHolder; }
    void SetHolder(CGroup* pGroup) { m_pHolder = pGroup; }
    // Where the holder last saw the shape in its member list: a hint that
    // the holder checks before it trusts it, so that finding a member's
    // index takes no search while the list is unchanged.
    int32_t GetHolderSlot() const { return m_nHolderSlot; }
    void SetHolderSlot(int32_t nSlot) { m_nHolderSlot = nSlot; }

    // State words.
    // -1 idle; the codes are in engine/shapes/ShapeCodes.h.
    int GetInteraction() const { return m_InteractionState; }
    // Whether the shape takes part in a mouse operation (not idle); the point
    // snapping passes over such shapes.
    BOOL IsInInteraction() const { return m_InteractionState != INTERACT_IDLE ? TRUE : FALSE; }
    int32_t GetRuntimeFlags() const { return m_UpdateFlags; }
    int32_t GetProtection() const { return m_Protection; }
    BOOL IsVertexLocked() const { return (m_Protection & LOCK_VERTEX) ? TRUE : FALSE; }
    // The mind-map role code, the high half of the flag word.
    int GetRole() const { return static_cast<int>((static_cast<uint32_t>(m_Misc) >> 16) & 0xFFFF); }
    // Replaces the role code and keeps the display flags.
    void SetRole(int nRole);
    BOOL IsRole1() const { return GetRole() == 1 ? TRUE : FALSE; }
    // Map objects are roles 2 to 17.
    BOOL IsMapObject() const;
    // The central theme or a branch topic (roles 1 to 17): what carries a
    // text note and is searched, selected and edited as one unit.
    BOOL IsMapNode() const { return IsRole1() || IsMapObject() ? TRUE : FALSE; }
    CLineFormat* GetLineFormat() { return &m_LineFormat; }
    CFillRecord* GetFillRecord() { return &m_Fill; }

    // CCellOwner (recalculation and glue: PaintRecalc.cpp). The page's
    // registry re-evaluates a cell and calls OnCellChanged, which records in
    // the pending-update flags what must be rebuilt; after the cells of a
    // run, RecalcGlue performs the recorded updates and RecalcEndPoints moves
    // point-glued ends onto their connection points.
    CFormulaContext* GetFormulaContext() const override;
    CCell* GetSizeCell(int nAxis) override { return nAxis == 0 ? &m_Xform.Width : &m_Xform.Height; }
    const CCellPoint* GetConnectionPoint(int n) const override;
    CQueueMark& GetQueueMark() const override { return m_QueueMark; }
    void ReleaseRegistryMark(CCell* pCell) override;
    int OnCellChanged(CCell* pCell) override;
    int RecalcGlue() override;
    void RecalcEndPoints() override;
    // Releases the begin (flag 1) or the end (flag 2) glued to pTarget; while
    // the drawing records, each released end's glue state is saved first
    // (undo kinds 113 and 114).
    BOOL OnGlueTargetDeleted(CCellOwner* pTarget, int nFlags) override;
    // No shape keeps its reference to a target that lets go.
    int KeepReference(CCellOwner* pTarget, int nArgument) override;
    // The glue of the two ends: the target shapes, the glue types (0 point
    // glue, 1 shape glue) and the cells that hold the references to the X
    // and Y cell of the target's connection point (0 begin X, 1 begin Y,
    // 2 end X, 3 end Y; null for another index).
    CPaint* GetConnectBegin() const override { return m_ConnectBegin; }
    CPaint* GetConnectEnd() const override { return m_ConnectEnd; }
    int GetConnectTypeBegin() const override { return m_ConnectTypeBegin; }
    int GetConnectTypeEnd() const override { return m_ConnectTypeEnd; }
    CConnectCell* GetConnectCell(int nIndex) override;
    void SetCellValueUndoable(CCell* pCell, int bRecord) override;

    // The dependency registry of the view context's page, or null.
    CDependencyRegistry* GetDependencyRegistry() const;
    // A formula cell (neither plain nor relative) of a shape with a view
    // context leaves every entry of the page's registry as a dependent.
    void DropCellReference(CCell* pCell);

    // The begin and end of a one-dimensional shape, parent units.
    CDoubleCell BeginX;
    CDoubleCell BeginY;
    CDoubleCell EndX;
    CDoubleCell EndY;

    // Undo and the shape-bound formula functions (PaintUndo.cpp).
    // Makes the cell relative to pBase (Width or Height), keeping its value.
    // A relative cell only gets the new factor; a locked formula is left
    // alone; a formula cell without the mark 0x08 is recorded (kind 106)
    // while the drawing records. A base within 0.0001 of 0 cannot carry a
    // relative cell: the cell becomes a plain value instead.
    void SetCellFromCell(CCell* pCell, CCell* pBase);
    // Puts a cell back as the snapshot saved it (plain value, relative value,
    // generated formula or formula) and queues it. 0 when a saved formula no
    // longer compiles (the cell is unchanged) or evaluates to no number.
    virtual int RestoreCellSnapshot(const CCellSnapshot& snapshot);
    // Parent- and size-relative formulas (PaintRelative.cpp).
    // After "setf" stored a plain value into one of the shape's cells, the
    // cell is re-expressed by the code ResolveReference reported for it
    // (ReferenceCodes.h): relative to the shape's own Width or Height (1, 2)
    // or its text box (7, 8), as a generated formula of the parent's size
    // (3 to 6) or of the distance from an edge or the middle (9 to 14). Any
    // other code, or a code whose reference is missing, leaves the value.
    void SetRelativeFormula(CCell* pCell, int nCode);
    // Rewrites the position cells (and, unless the shape keeps its size, the
    // size cells) as generated formulas of the parent's size, as when the
    // parent got an id. A formula of the user and a locked cell stay.
    void MakeCellsRelativeToParent();
    // Undoable moves and turns (PaintEdit.cpp). Whether PinX, PinY or Angle
    // may change: not while the cell is locked or the protection forbids it.
    BOOL CanMovePinX() const;
    BOOL CanMovePinY() const;
    BOOL CanRotate() const;
    // Moves the pin by (dx, dy) where allowed, recording the move (kind 42)
    // and each pin cell's formula (106) while the drawing records.
    void MoveByUndoable(double dx, double dy);
    // Turns the shape about its pin (kind 11 and Angle's formula, 106). An
    // angle that normalises to 0 changes and records nothing.
    void RotateByUndoable(double dAngle);
    // Deletes the connection points (nMode 8) or controls (9) whose indexes
    // the marks name, from the highest index down, recording each (kinds 28,
    // 30) while the drawing records. 1 for those modes with marks (even when
    // none matched), 0 otherwise (nothing changed).
    virtual int DeleteSelectedPoints(const std::vector<CVertexRef>& marks, int nMode);
    // A control with the defaults of a new row.
    static std::unique_ptr<CShapeControl> NewControlRecord();

    // Branch links read from the glue formulas of control 1 (PaintBranch.cpp).
    // The shape that the first "ObjID<n>." of the text names, looked up from
    // the topmost group above this shape; null when there is none, n is 0
    // or the shape has no group.
    CPaint* FindShapeByFormula(const CString& strFormula) const;
    // The branch whose connection point control 1 of this map object is
    // glued to (both cells naming the same shape, not a guide), or null.
    CPaint* GetParentBranch() const;
    // Whether the cell is control 1's X or Y of a two-dimensional map object
    // with at least two controls, holding a glue formula.
    BOOL IsBranchLinkCell(const CCell* pCell) const;
    // Takes this branch out of the registry's list under the shape that the
    // glue formula of a control-1 cell names.
    void DropBranchConnection(const CCell* pCell);
    // Records the cell's present state (undo kind 106) for this shape in the
    // drawing's open transaction; nothing while the drawing does not record.
    void RecordCellChange(CCell* pCell);
    // TRUE while the drawing of the shape's view context records.
    BOOL IsUndoRecording() const;
    // Stores the parent transform without passing anything on (the
    // coordinate functions give the page's root group the identity).
    void StoreParentTransform(const CTransform& transform) { m_ParentTransform = transform; }

    // Re-applying undo records (PaintReapply.cpp). The document's undo
    // engine calls these with a record's values; each says which kind.
    // Protection locks, one bit each of the protection word (51 to 60, 119).
    BOOL GetLockBegin() const { return TestProtection(LOCK_BEGIN); }
    BOOL GetLockDelete() const { return TestProtection(LOCK_DELETE); }
    BOOL GetLockEnd() const { return TestProtection(LOCK_END); }
    BOOL GetLockHeight() const { return TestProtection(LOCK_HEIGHT); }
    BOOL GetLockAspect() const { return TestProtection(LOCK_ASPECT); }
    BOOL GetLockRotate() const { return TestProtection(LOCK_ROTATE); }
    BOOL GetLockWidth() const { return TestProtection(LOCK_WIDTH); }
    BOOL GetLockMoveX() const { return TestProtection(LOCK_MOVE_X); }
    BOOL GetLockMoveY() const { return TestProtection(LOCK_MOVE_Y); }
    BOOL GetLockCalcWH() const { return TestProtection(LOCK_CALC_WH); }
    void SetLockBegin(BOOL bOn) { SetProtectionBit(LOCK_BEGIN, bOn); }
    void SetLockDelete(BOOL bOn) { SetProtectionBit(LOCK_DELETE, bOn); }
    void SetLockEnd(BOOL bOn) { SetProtectionBit(LOCK_END, bOn); }
    void SetLockHeight(BOOL bOn) { SetProtectionBit(LOCK_HEIGHT, bOn); }
    void SetLockAspect(BOOL bOn) { SetProtectionBit(LOCK_ASPECT, bOn); }
    // Overridable: a shape that cannot rotate ignores the lock.
    virtual void SetLockRotate(BOOL bOn) { SetProtectionBit(LOCK_ROTATE, bOn); }
    void SetLockWidth(BOOL bOn) { SetProtectionBit(LOCK_WIDTH, bOn); }
    void SetLockMoveX(BOOL bOn) { SetProtectionBit(LOCK_MOVE_X, bOn); }
    void SetLockMoveY(BOOL bOn) { SetProtectionBit(LOCK_MOVE_Y, bOn); }
    void SetLockVertex(BOOL bOn) { SetProtectionBit(LOCK_VERTEX, bOn); }
    void SetLockCalcWH(BOOL bOn) { SetProtectionBit(LOCK_CALC_WH, bOn); }
    // Display switches, bits of the low half of the flag word (61 to 63, 67).
    BOOL GetShowAlignBox() const { return TestMisc(SHOW_ALIGN_BOX); }
    BOOL GetShowControlHandles() const { return TestMisc(SHOW_CONTROL_HANDLES); }
    BOOL GetShowShapeHandles() const { return TestMisc(SHOW_SHAPE_HANDLES); }
    BOOL GetNonPrinting() const { return TestMisc(NON_PRINTING); }
    void SetShowAlignBox(BOOL bOn) { SetMiscBit(SHOW_ALIGN_BOX, bOn); }
    void SetShowControlHandles(BOOL bOn) { SetMiscBit(SHOW_CONTROL_HANDLES, bOn); }
    void SetShowShapeHandles(BOOL bOn) { SetMiscBit(SHOW_SHAPE_HANDLES, bOn); }
    void SetNonPrinting(BOOL bOn) { SetMiscBit(NON_PRINTING, bOn); }
    // Kind 68: the double-click action and its target; answers 1.
    int ApplyActionRecord(int nAction, int nTarget);
    // Kinds 32 to 35: a variable or action goes back into its list at the
    // index (the list takes it; an index outside 0..count leaves it with the
    // caller and answers 0), or leaves the list and is handed to the caller
    // (null for an index outside the list).
    int InsertVariableAt(std::unique_ptr<CShapeVariable>& pVariable, int nIndex);
    std::unique_ptr<CShapeVariable> RemoveVariableAt(int nIndex);
    int InsertActionAt(std::unique_ptr<CShapeAction>& pAction, int nIndex);
    std::unique_ptr<CShapeAction> RemoveActionAt(int nIndex);
    // Kind 118: moves the shape within its group's member list so that it
    // ends at the index; nothing when it is there already, has no group or
    // the index lies outside the list. 1 when the shape ended there.
    int MoveToZIndex(int nIndex) override;
    CCellOwner* GetParentOwner() const override { return m_Parent; }
    int GetIndexInParent() const override;
    // The level of this branch (its parent branch's plus 1, or 0) and then,
    // in the registry's order, of the branches connected below it. Each
    // shape is visited at most once per call, so glue formulas of a loaded
    // document that form a cycle end.
    void UpdateLevel() override;
    // Kind 117: inverts the glue type of the begin (0) or the end (other).
    void ToggleGlueType(int nEnd);
    // Kinds 113 and 114: the end (0 begin, 1 end) gets its saved target,
    // references and glue type back, and the registry the reference to the
    // target; the end is recomputed at the next run. 0 when the target is
    // gone.
    virtual int RestoreEndGlue(const CUndoGlueData& glue, int nEnd);
    // Kind 123: a one-dimensional shape swaps its begin and end, values and
    // glue; nothing for a two-dimensional one.
    virtual void ReverseEnds();

    // Inverts the FlipY (FlipX) cell's value unless the cell is locked, and
    // answers the cell. Nothing else follows: the caller queues the cell.
    // (PaintObjectModel.cpp)
    virtual CCell* ToggleFlipY();
    virtual CCell* ToggleFlipX();

    // Moving, turning, flipping, snapping and bounds (PaintMove.cpp,
    // PaintBounds.cpp). "Set" below means the value setter that leaves a
    // locked cell unchanged; the operations queue and announce (through
    // OnCellChanged) the cells they set unless they say otherwise, and leave
    // the rest to the next recalculation run.
    // Moves by an offset in page units, converted to the parent's axes;
    // honours LockMoveX/LockMoveY and, for a one-dimensional shape,
    // LockBegin/LockEnd and the end held by the hot handle (-2 begin, -3 end).
    virtual void MoveBy(const CDPoint& offset);
    // One member of a selection turning by dAngle about a centre in parent
    // units: its placement cells become plain values (undoable); a glued end
    // stays glued only when its target is among the turned shapes.
    virtual int RotateInSelection(const CDPoint& centre, double dAngle, const std::vector<CPaint*>& turned);
    // Turns the shape about a centre in parent units; no lock is tested.
    virtual void RotateAbout(double dAngle, const CDPoint& centre);
    // Turns the shape about its own pin; a parent mirrored on one axis turns
    // it the other way. Answers SetParentTransform's result.
    virtual int RotateBy(double dAngle);
    // Kind 13: the pin, the size and the local-pin offset back as saved.
    virtual int SetPinAndSize(const CDPoint& pin, const CDPoint& size, const CDPoint& offset);
    // Mirrors the pin (or the ends) about x0 (y0), in parent units; the
    // flip value itself is left to FlipXAbout/FlipYAbout.
    virtual void FlipHorizontal(double x0);
    virtual void FlipVertical(double y0);
    // Kinds 38, 39: mirrors the shape and toggles its flip, unless
    // LockFlipX/LockFlipY forbids it. Answers 1 when it flipped.
    virtual int FlipXAbout(double dAxis);
    virtual int FlipYAbout(double dAxis);
    // Kind 37: moves the pin to a page point without moving the shape.
    virtual int MovePinTo(const CDPoint& pagePoint);
    // Puts the local pin under a page point and makes it follow the size.
    void MoveLocPinTo(const CDPoint& pagePoint);
    // Keeps the shape in place after its local pin changed (pending 0x1000).
    void ReanchorPin();
    // Takes the shape out of its group into pNew (the group is dissolved):
    // the placement is re-expressed in the old group's parent space.
    virtual int FitToParent(CPaint* pNew);
    // The nearest of the connection points, side middles and centre, in
    // page units; 0 (out untouched) only for a hidden shape.
    virtual int SnapToNearestPoint(const CDPoint& pagePoint, CDPoint& out);
    // The nearest point of the frame's four edges; 0 (out untouched) when
    // the point lies outside the snap band around the bounds.
    virtual int SnapToFrame(const CDPoint& pagePoint, CDPoint& out);
    // Whether the page point lies within the snap sensitivity of the bounds.
    BOOL IsNearBounds(const CDPoint& pagePoint) const;
    // Copies the placement, format, identity and lists of another shape
    // (not its glue targets, owner, level, state or bounds).
    virtual void CopyFrom(const CPaint& other);
    // Recalculates the Action cell of action n and answers its value; 0 for
    // an index outside the list.
    double RunAction(int n);

    // Places the ends of shape glue on the targets' sides (undoable, and
    // relative to a parent with an id); an end whose cell holds a locked
    // formula lets go of its glue first (PaintEndGlue.cpp).
    virtual void CheckEndGlue();
    // A connector takes the user's route-handle positions from where the
    // handles are now (when its parent changes); other shapes have none.
    virtual void ResetRoute();
    // After a paste, insertion or load: every cell compiled against this
    // shape, relative cells re-bound to its own size.
    virtual void NormalizeCells();
    // Kind 42: moves the shape by an offset in parent units as one of the
    // moved shapes; an end glued to a shape that does not move lets go.
    virtual int MoveWithGlue(const CDPoint& offset, const std::vector<CPaint*>& moved);

    // Preparing a shape for its page (PaintPrepare.cpp).
    // Once per load or insertion: takes the context (and makes it the
    // formula engine's current one), compiles every formula against the
    // shape, re-binds relative cells to its size, rebuilds handles and
    // cached transforms, checks the map role and, for a one-dimensional
    // shape, finds the glue of its ends again from where they lie. pInserted
    // lists the shapes inserted together (null on a page load).
    virtual void Recalculate(CViewContext* pContext, const std::vector<CPaint*>* pInserted);
    // The lighter preparation of a dropped shape: handles, transforms, end
    // and pin formulas, role.
    virtual void RecalcHandles(CViewContext* pContext);
    // The lines of this shape (itself, or its members at any depth) let go
    // of their glue and find it again from where their ends lie, searching
    // the whole page as a page load does: a shape made in place is then
    // glued as it is once its file is read.
    void FindEndGlueAsLoaded();
    // The free ends of those lines search their glue as a page load does,
    // without touching their cells: a connection point made where an end
    // lies takes it.
    void GlueFreeEndsAsLoaded();
    // The glue searches. FindConnectionPointNear: the first connection point
    // within 0.0001 of the page point on both axes (layers and state
    // ignored). FindGlueSide: the first side handle (1, 3, 5, 7) as near of
    // an idle shape that is no connector; the point becomes the side's page
    // position. FindGlueForShape: the first connection point within 1e-6,
    // when m_2D is nDim and the shape is not rFound (the shape to leave
    // out); a hit stores the shape in rFound. FindGlueForShapeIdle: the same
    // with the side handles (within 0.0001) of an idle shape that is no
    // connector. -1 when nothing matches; groups answer for their members.
    virtual int FindConnectionPointNear(const CDPoint& pagePoint);
    virtual int FindGlueSide(CDPoint& pagePoint);
    virtual int FindGlueForShape(const CDPoint& pagePoint, CPaint*& rFound, int nDim);
    virtual int FindGlueForShapeIdle(const CDPoint& pagePoint, CPaint*& rFound, int nDim);
    // The searches of a dropped or moved line end (PaintGlueSearch.cpp):
    // FindGlueTarget (the point's in/out, bAdd: a side middle hit becomes a
    // connection point), FindGluePoint (a connection point's hit square) and
    // FindGlueConnection (centre and side middles, storing the answering
    // shape in rFound). Each answers a connection-point index, a side handle
    // (1, 3, 5, 7), -2 for the centre or -1 for nothing.
    virtual int FindGlueTarget(CDPoint& pagePoint, int bAdd);
    virtual int FindGluePoint(CDPoint& pagePoint, CPaint*& rFound, int nDim);
    virtual int FindGlueConnection(CDPoint& pagePoint, CPaint*& rFound, int bAdd, int nDim);
    // Routing of shape-glued ends (PaintRouting.cpp), in page units on the
    // current side handles (1, 3, 5, 7: the middles of the frame's edges).
    // Directions: 0 least page x, 1 greatest page y, 2 greatest page x,
    // 3 least page y. Neighbour lists are the registry's FindConnectorEnds
    // answers: the shapes joined to a target by lines shape-glued at both
    // ends (the other target of the routed line among them).
    // The box spanned by the four side handles.
    CDRect GetSideBounds() const;
    // The side handle most extreme in the direction, the earlier of equals.
    int ExtremeSideHandle(int nDirection) const;
    // The side handle nearest the point, the earlier of equals.
    int NearestSideHandle(const CDPoint& pagePoint) const;
    // The side facing the point: straight across when the point lies
    // beyond one edge of the side bounds (grown by twice the drawing
    // scale), else the nearest side.
    int ChooseSideToward(const CDPoint& pagePoint) const;
    // On the line: the closest pair of side handles of its two targets,
    // the earlier pair of equals (begin handle the outer loop); -1 each
    // without both targets.
    void NearestSidePair(int& nBeginSide, int& nEndSide) const;
    // On target S: its side in direction nDirA, or nDirB when the first
    // list (S's neighbours, then T's; S and T themselves left out) with a
    // shape in either straight box, from S's side nDirA or nDirB to T's
    // side nDirQ (shrunk by the drawing scale), blocks only the one from
    // nDirA.
    int ChooseSideAvoiding(const std::vector<CCellOwner*>& listS, const CPaint& target,
                           const std::vector<CCellOwner*>& listT, int nDirA, int nDirB, int nDirQ) const;
    // On the line: the sides of the begin and end targets from where the
    // two lie and where their neighbours lie; -1 each when the ends are not
    // both shape-glued.
    void ChooseGlueSides(int& nBeginSide, int& nEndSide) const;
    // On the first target F of two whose side bounds overlap along one
    // axis in part (G the second, with their neighbour lists, bounds and
    // the comparison tolerance): the sides of F and of G.
    void ChooseSidesRightHigher(const CPaint& second, const std::vector<CCellOwner*>& listF,
                                const std::vector<CCellOwner*>& listG, const CDRect& rectF,
                                const CDRect& rectG, double dTolerance, int& nFirst, int& nSecond) const;
    void ChooseSidesRightLower(const CPaint& second, const std::vector<CCellOwner*>& listF,
                               const std::vector<CCellOwner*>& listG, const CDRect& rectF,
                               const CDRect& rectG, double dTolerance, int& nFirst, int& nSecond) const;
    void ChooseSidesHigherRight(const CPaint& second, const std::vector<CCellOwner*>& listF,
                                const std::vector<CCellOwner*>& listG, const CDRect& rectF,
                                const CDRect& rectG, double dTolerance, int& nFirst, int& nSecond) const;
    void ChooseSidesHigherLeft(const CPaint& second, const std::vector<CCellOwner*>& listF,
                               const std::vector<CCellOwner*>& listG, const CDRect& rectF,
                               const CDRect& rectG, double dTolerance, int& nFirst, int& nSecond) const;
    // One- and two-dimensional shapes (PaintDimension.cpp; Set2D above).
    // A one-dimensional shape's box follows its ends: Width and Angle by
    // formula from the ends, Height a plain value, the pin by the formulas
    // that keep it where the local pin divides the segment (and at
    // LocPinY - Height/2 across it). Nothing for a two-dimensional shape.
    void WriteEndPointFormulas();
    // Detaches the shape from its page for a library: a line loses its glue
    // and is centred on the origin; every shape loses parent, view context
    // and parent transform, becomes idle and gets its pin at (0, 0).
    virtual void PrepareAsMaster();

    // Bounds (PaintBounds.cpp), page units.
    // The frame's box through the transform, grown by the shadow offset
    // when the shape casts a shadow; classes with geometry compute their own
    // box and then call AddShadowBounds.
    virtual int ComputeBounds(const CTransform& transform, CDPoint& min, CDPoint& max, int nFlag);
    // The box of the frame's four corners mapped through LocalToParent with t.
    void GetTransformedBox(const CTransform& t, CDPoint& min, CDPoint& max) const;
    // min and max, or grows them, by the stored box (first says which and is
    // cleared). UnionBounds skips (answers 0) a NonPrinting or hidden shape.
    virtual int GetBoundsRect(CDPoint& min, CDPoint& max, BOOL& bFirst);
    virtual int UnionBounds(CDPoint& min, CDPoint& max, BOOL& bFirst);
    // Stores the box of ComputeBounds with the parent transform.
    virtual void UpdateBounds();
    // The stored box; 1.
    virtual int GetExtents(CDPoint& min, CDPoint& max);
    // The box of the eight handle positions on the page.
    void GetHandlesPageBox(CDPoint& min, CDPoint& max) const;

    // Kind 18: the end (0 begin, 1 end) lets go of its glue and takes the
    // point (parent units); the other end is queued and announced.
    virtual int UnglueEndAt(double x, double y, int nEnd);
    // A keyboard step of an end (0 begin, else end): it takes the page point
    // as plain values and lets go of its glue without looking for new glue
    // (which would pull it back onto a point it is leaving); both cells are
    // queued and announced. Nothing is recorded.
    void StepEndTo(const CDPoint& pagePoint, int nEnd);
    // Kind 19: connection point nIndex moves to a page point and keeps its
    // place relative to the size; ends glued to it follow at the next run
    // and the shape becomes idle. Records nothing (the caller records the
    // old point). 0 for an index outside the list.
    virtual int MoveConnectionPoint(const CDPoint& point, int nIndex);
    // Kind 112: control nIndex moves to the page point, glues (a map
    // object's control 2 does not), keeps its behaviour and, on a branch,
    // control 2 follows control 1 again; while the drawing records, moving
    // a branch's control 1 carries control 2 along (its old place recorded
    // as kind 112). The shape becomes idle. 0 for an index outside the list.
    virtual int MoveControlPoint(const CDPoint& point, int nIndex);
    // Kinds 28 to 31. The list takes the element when it succeeds (1);
    // otherwise (an index outside 0..count) it stays with the caller.
    virtual int InsertConnectionPointAt(std::unique_ptr<CCellPoint>& pPoint, int nIndex);
    // With bDelete the point is deleted, otherwise handed to the caller;
    // null for an index outside the list.
    virtual std::unique_ptr<CCellPoint> RemoveConnectionPointAt(int nIndex, int bDelete);
    // The control's cells that follow the size are re-derived against the
    // size they follow, its formulas compiled for this shape again.
    virtual int InsertControlAt(std::unique_ptr<CShapeControl>& pControl, int nIndex);
    // The control leaves the list and its cells' references; the caller
    // gets it.
    virtual std::unique_ptr<CShapeControl> RemoveControlAt(int nIndex);
    // Kinds 108 and 109: stores the behaviour of control nIndex's Y (bY)
    // or X, turns that cell into a plain value and applies the behaviour.
    // 0 for an index outside the list.
    virtual int SetControlBehaviour(int nIndex, int nValue, int bY);
    // Kind 65: makes the shape two-dimensional (b2D 1) or one-dimensional
    // (0); 1 when the kind changed (PaintDimension.cpp).
    virtual int Set2D(int b2D);
    // Undo kinds 7, 8 and 40: no shape class keeps a record of its own for
    // them, so every class answers 0 and the undo step changes nothing.
    virtual int ApplyShapeRecord();
    // Attaches this shape to the branch pOwner (role 24) or, with null,
    // detaches it (role 0); the re-apply of kinds 132 and 133. With
    // bReorder, a shape in the branch's own group that is drawn above the
    // group's first branch moves to that branch's index (kind 118 while the
    // drawing records). Answers 1. (PaintAttach.cpp)
    virtual int SetOwnerObject(CPaint* pOwner, int bReorder);
    // Style setters (PaintStyle.cpp). Each leaves a format-protected shape
    // unchanged and answers non-zero; otherwise it records the value it
    // replaces while the drawing records (the kind in brackets) and stores
    // the new one, answering 0. Colours keep the low byte, the line-end
    // size is clamped to 0..4, the fill colour goes through its cell's
    // setter (a locked cell keeps its value). A group passes them on.
    virtual int SetLineWeight(int nValue);   // 70
    virtual int SetLinePattern(int nValue);  // 69
    virtual int SetLineColor(int nValue);    // 71
    virtual int SetLineBegin(int nValue);    // 72
    virtual int SetLineEnd(int nValue);      // 73
    virtual int SetLineEndSize(int nValue);  // 74
    // A shape without a line (pattern 0) gets pattern 1 through
    // SetLinePattern; any other shape is left as it is.
    virtual int ShowLine();
    virtual int SetFillColor(int nValue);       // 80
    virtual int SetFillPatColor(int nValue);    // 78
    virtual int SetShadowColor(int nValue);     // 76
    virtual int SetShadowPatColor(int nValue);  // 77
    virtual int SetFillPattern(int nValue);     // 79
    virtual int SetShadowPattern(int nValue);   // 75
    // A shape without a fill (pattern 0) gets fill pattern 1.
    virtual int ShowFill();
    // Special and quick symbols (role 22, 25 and above) keep their own
    // format: no style setter or wrapper changes them.
    BOOL IsFormatProtected() const;
    // The wrappers through which the undo engine and the commands apply a
    // style value: the setter with the redraws around it, and for what
    // changes the shape's extent the bounds and the page's changed flag.
    // Nothing for a format-protected shape (answer 0); 1 otherwise. The
    // fill colour's first turns a formula in its cell into a value (kind
    // 106) and leaves a locked cell alone.
    virtual int SetLinePatternUndoable(int nValue);
    virtual int SetLineWeightUndoable(int nValue);
    virtual int SetLineColorUndoable(int nValue);
    virtual int SetLineBeginUndoable(int nValue);
    virtual int SetLineEndUndoable(int nValue);
    virtual int SetLineEndSizeUndoable(int nValue);
    virtual int SetShadowPatternUndoable(int nValue);
    virtual int SetShadowColorUndoable(int nValue);
    virtual int SetShadowPatColorUndoable(int nValue);
    virtual int SetFillPatColorUndoable(int nValue);
    virtual int SetFillPatternUndoable(int nValue);
    virtual int SetFillColorUndoable(int nValue);
    // Kind 64. Behaviour 1 keeps the size when the parent is resized: Height
    // (and, for a two-dimensional shape, Width) becomes a plain value with
    // undo. Any other behaviour makes the size follow the parent again.
    void SetResizeBehaviour(int nBehaviour);
    // Kinds 81, 92 to 98 and 99 to 104: a character attribute over a range
    // (nLast -1: to the end), a paragraph attribute over the paragraphs a
    // range touches, a text block attribute, handed to the text block with
    // undo recording and notification (CTextBlock::SetCharacterFormat,
    // SetParagraphFormat, SetBlockFormat, whose result they answer). 0 and
    // nothing changed without a text block. A group passes them to its
    // members.
    virtual int ApplyTextFormat(int nValue, uint32_t nMask, int nFirst, int nLast);
    virtual int ApplyParagraphFormat(int nKind, double dValue, int nFirst, int nLast);
    virtual int ApplyTextBlockFormat(int nKind, double dValue);
    // Re-expressing the shape in its parent (PaintRelative.cpp), called B
    // first when the shape enters a group. In the page's root group
    // (id 0) the cells become plain values keeping their values, recorded
    // for undo, unless they hold a formula of the user; in a group with an
    // id they become generated formulas of the parent's size unless they
    // hold a formula of the user or are locked. A: the position cells (PinX
    // and PinY; a one-dimensional shape's ends); a parent side of 0 or less
    // makes a position a plain value. B: Width and Height of a
    // two-dimensional shape, unless its resize behaviour is 1 (it keeps its
    // size). Nothing without a parent.
    virtual void MakeRelativeToParentA();
    virtual void MakeRelativeToParentB();
    // After the shape's or its parent's id changed: in a group with an id
    // the cells are rewritten relative to the parent and compiled again.
    virtual void OnIDChanged();
    // A map object whose control 1 is glued to a parent branch is listed
    // under it in the page's registry (the drawing order kept) and its
    // subtree's levels are set; anything else is left alone. A page's root
    // group does it for every shape and then numbers the levels from the
    // roots: after a load, paste, undo or redo the lists follow the
    // formulas again. (PaintBranchTree.cpp)
    virtual void UpdateParentLink();
    // The rows updated, the bounds recomputed, the area invalidated.
    virtual void RefreshAll();
    // Joins the shape's area into the view context's update rectangle: the
    // handle box, a square of 1 unit around each connection point, and for
    // the central theme and a map object with text the place of its note
    // and hyperlink marks. Nothing without a context or for a shape that
    // was never laid out (all bounds 0). (PaintInvalidate.cpp)
    virtual void Invalidate();

    // A copy of the shape in the same class (null when it cannot be made).
    virtual std::unique_ptr<CPaint> Clone() const = 0;
    // Clone's usual body: a new T made a copy of source by its CopyFrom;
    // null, with nothing leaked, when making or copying it throws.
    template <typename T>
    static std::unique_ptr<CPaint> CloneByCopy(const T& source)
    {
        try {
            auto pCopy = std::make_unique<T>();
            pCopy->CopyFrom(source);
            return pCopy;
        } catch (...) {
            return nullptr;
        }
    }

    // What the shape base answers for the family's operations that path
    // shapes, connectors, guides, embedded objects and groups answer
    // themselves (in the family's order; the family's unnamed slots are
    // left out). The shape base has no geometry rows, text, route or
    // embedded object: it draws, finds and changes none.
    virtual int IsDisplayed() const { return 1; }
    // Puts recorded rows of one section back.
    virtual void RebuildGeometry(const std::vector<CUndoRowPoints*>&) {}
    // The number of rows of section nSection (from 0).
    virtual int GetRowCount(int) const { return -1; }
    virtual int GetCharFormatCount() const { return -1; }
    virtual int GetParaFormatCount() const { return -1; }
    virtual void RerouteConnector() {}
    virtual int CountRouteSegments() const { return 0; }
    virtual int SetShowText(BOOL) { return 0; }
    virtual void RelayoutText() {}
    virtual void ResetTransformFormulas() {}
    virtual void SetEditMode(int) {}
    // Draws the shape for a preview or off-screen output.
    virtual int DrawContent() { return Draw(); }
    // An embedded object's state kept while the document's storage is
    // replaced, the shape holding an item, and its view refreshed.
    virtual void SaveObjectData(CEmbeddedItemHost*) {}
    virtual void LoadObjectData(CEmbeddedItemHost*) {}
    virtual CPaint* FindByObjectKey(const void*) { return nullptr; }
    virtual void UpdateObjectView() {}
    // Geometry rows: a row's kind (section, row), a new kind for a row (the
    // reference's index), a row's A and B moved by an offset, the vertex
    // next to a marked one (page units), whether a section is shown.
    virtual int GetRowKind(int, int) const { return 0; }
    virtual void SetRowKind(const CVertexRef&) {}
    virtual void SetRowCells(const CUndoPointData&) {}
    virtual BOOL GetNeighbourVertex(CDPoint*, const CVertexRef&, BOOL) { return FALSE; }
    virtual BOOL IsSectionVisible(int) const { return FALSE; }
    // Brings the state of the geometry rows up to date with the cells
    // (path shapes rebuild every row's samples, groups ask every member);
    // nothing for a shape without rows. Running it twice changes nothing.
    virtual void ForEachRowReset() {}
    virtual void DrawShadow(int, int) {}
    // Fits the text box to the text.
    virtual void RefreshText(int) {}
    // The nearest vertex of the geometry to a page point.
    virtual int FindNearestVertex(const CDPoint&, CDPoint&) { return 0; }
    virtual void RerouteEnds() {}
    // Whether a page point lies on the text or on the geometry.
    virtual int HitText(const CDPoint&) { return 0; }
    virtual int HitGeometry(const CDPoint&) { return 0; }
    // The shape that holds text (a path shape answers itself), or null.
    virtual CPaint* HasText(int) { return nullptr; }
    // The shape's text, and replacing or clearing it.
    virtual CString GetText() { return CString(); }
    virtual void SetText(const CString&, int) {}
    virtual void SetTextFormatted(const CString&, int) {}
    virtual void ClearText(int) {}
    // The show-text cell through which formulas reach it; null without.
    virtual CCell* IsTextEmpty() { return nullptr; }
    virtual void UpdateTextLayout() {}
    // Path shapes join the marks of their vertices for a vertex tool.
    virtual void ForEachRowNotify(CDRect&, int) {}
    // Adds a row at the end vertex of section n for a tool to drag; its
    // row index, -1 when the shape has no rows.
    virtual int AppendEndRow(int) { return -1; }
    // Inserts a row of a kind at a page point (with its extra point): the
    // new row, null when none was made.
    virtual CGeometryRow* InsertRow(const CDPoint&, int, const CDPoint&) { return nullptr; }
    // The largest id of the shape (and, for a group, of its members).
    virtual int GetMaxID() const { return m_ID; }
    // Appends the shape's text to a text export.
    virtual void WriteTextExport(CString&) {}
    virtual int HasGeometry(int) { return 0; }
    // The object that the arrow keys select within this shape, searching
    // from its first member (from its last with bBackwards): a plain shape,
    // a map object or the central theme is itself; a group asks its members
    // that no hidden or locked layer holds. Null when there is none.
    // (PaintBranchTree.cpp)
    virtual CPaint* GetChildAfter(int bBackwards);
    // The group holding a branch's symbol; null when there is none.
    virtual CPaint* GetSymbolGroup() { return nullptr; }
    // Appends a two-row line section; its index, -1 without sections.
    virtual int AddLineSection() { return -1; }
    // Applies a prepared move with each section's closed state.
    virtual void OpenCloseSection(const CDPoint&, const std::vector<CVertexRef>&, const std::vector<int>*) {}
    // A row's point in page units into *pOut (which: 0 the vertex, 1 the
    // first control point, 2 and above the second); returns pOut.
    virtual CDPoint* GetVertex(CDPoint* pOut, int, int, int) { return pOut; }
    // A routed connector's moved route handles shifted by an offset, and
    // the states of its three route handles packed as one decimal number.
    virtual void RouteConnector(const CDPoint&) {}
    virtual void SetRouteHandleStates(int) {}
    virtual int GetRouteHandleStates() const { return 0; }
    // A connector computes its route again.
    virtual void Reroute() {}
    // Cuts the shape by another path shape into new shapes.
    virtual int CutBy(CPaint*, std::vector<std::unique_ptr<CPaint>>&) { return 0; }
    virtual std::unique_ptr<CPaint> DuplicateSections() { return nullptr; }
    // The outline of the shape's geometry traced into the device's current
    // path (no pens, fills or closing lines); 0 when nothing was traced.
    virtual int TraceOutline() { return 0; }

    // Contents and lifecycle.
    // Deletes every connection point, control, variable and action record,
    // connection points first, then the hyperlink.
    virtual void FreeContents();
    // FreeContents, then empties the selection handles.
    virtual void Clear();
    // The defaults a class sets up on construction; the base sets the
    // double-click action to the default action (1).
    virtual void InitDefaults();

    // Identity. Ids are handed out per page through the view context.
    // Whether pShape is this shape (groups: or a member at any depth).
    virtual BOOL Contains(const CPaint* pShape) const;
    // A new id from the page. While the context has an id-pair table (a
    // paste or load), the pair (old id, new id) is recorded first. Without a
    // page the id becomes 0.
    virtual void AllocateID();
    // Gives the id back to the page's free list (the shape is taken out of
    // its group, but may come back through undo).
    virtual void ReleaseID();
    // Takes the id off the page's free list again (the shape is put back).
    virtual void ReclaimID();
    // Every write of the id goes through here, so that the page's id index
    // follows it.
    void SetID(int32_t nID);
    // The id index of the page whose root group holds this shape; null
    // while the shape is outside a page. Only the index sets it.
    CShapeIdIndex* GetIdIndex() const { return m_pIdIndex; }
    void SetIdIndex(CShapeIdIndex* pIndex) { m_pIdIndex = pIndex; }

    // Pending-update flags.
    virtual void AddFlags(int32_t nBits);
    virtual void RemoveFlags(int32_t nBits);
    void SetFlags(int32_t nBits) { m_UpdateFlags = nBits; }

    // Structure and context; groups pass these on to their members.
    virtual void SetParent(CPaint* pParent);
    // Stores the map from the parent's local space to the page.
    virtual int SetParentTransform(const CTransform& transform);
    virtual void SetInteractionState(int nState);
    virtual void SetLayer(int nLayer);
    int GetLayer() const { return m_LayerInd; }

    // Layers and hit tests (PaintHitTest.cpp). Points are page units.
    // Whether the shape is hidden (kind 1), locked (kind 2) or either (kind
    // 3). For kinds 1 and 3 a map object on a branch level that the page's
    // level filter hides is hidden, and so is an object attached to a branch
    // (role 24) whose owner is on such a level; otherwise the view context's
    // test of the shape's layer answers (0 without a context).
    virtual int CheckLayer(int nKind) const;
    // The pre-test every shape class runs first: while no marquee is
    // dragged, null for a shape on a layer that CheckLayer(nKind) reports;
    // while one is, the shape itself (the class tests the marquee); else the
    // shape when the point lies in the bounding box grown on each side by
    // the page length of 10 device pixels (at least 1 unit, whole units).
    virtual CPaint* HitTest(const CDPoint& point, int nKind);
    // HitTest with kind 3: hidden and locked layers do not answer. A group
    // answers the member it holds directly, not the one deepest down.
    virtual CPaint* HitTestTopLevel(const CDPoint& point);
    virtual CPaint* HitTestDeep(const CDPoint& point);
    // Whether the point lies within 3 device pixels of an edge of the local
    // box (0, 0)-(Width, Height); 0 unless the shape shows its align box.
    virtual int HitAlignBox(const CDPoint& point);
    // Whether the point, in local units truncated toward zero, lies in the
    // local box; outside it the text block's text test answers.
    virtual int HitBoundsRect(const CDPoint& point);
    // Whether the bounding box reaches outside the rectangle; 0 for a hidden
    // or non-printing shape. (The view asks whether anything lies beyond a
    // page area.)
    virtual int ExtendsBeyondRect(const CDRect& rect);
    // The growth of the box pre-test: the page length of 10 device pixels
    // along each axis, at least 1 unit, truncated to whole units (10 units
    // without a context).
    static CDPoint HitTolerance(CViewContext* pContext);
    // Whether the point lies in the bounding box (corners in either order)
    // grown by grow on each side, edges included (within 1e-8).
    bool BoundsContain(const CDPoint& point, const CDPoint& grow) const
    {
        constexpr double kEdge = 1e-8;
        const double left = (m_BoundsMin.x < m_BoundsMax.x ? m_BoundsMin.x : m_BoundsMax.x) - grow.x - kEdge;
        const double right = (m_BoundsMin.x < m_BoundsMax.x ? m_BoundsMax.x : m_BoundsMin.x) + grow.x + kEdge;
        const double top = (m_BoundsMin.y < m_BoundsMax.y ? m_BoundsMin.y : m_BoundsMax.y) - grow.y - kEdge;
        const double bottom =
            (m_BoundsMin.y < m_BoundsMax.y ? m_BoundsMax.y : m_BoundsMin.y) + grow.y + kEdge;
        return point.x >= left && point.x <= right && point.y >= top && point.y <= bottom;
    }

    // Protection kinds 0-13 (see IsLocked in Paint.cpp); any other kind is
    // never locked.
    virtual BOOL IsLocked(int nKind) const;

    virtual CLineFormat* GetLineStyle() { return &m_LineFormat; }
    // Adds 1 (groups add their members).
    virtual void CountShapes(int& nCount) const;
    virtual int GetDblClickAction() const { return m_DblClick; }
    virtual int GetHotHandle() const { return m_HotHandle; }
    // The handle a drag works on (-1 none); a shape built outside a drag
    // sets it when done.
    void SetHotHandle(int nHandle) { m_HotHandle = nHandle; }
    // Writes the present field of all eight handle records.
    virtual void SetHandlesPresent(int bPresent);

    // Geometry sections and line ends (PaintGeometry.cpp). The answers here
    // are those of a shape that keeps no sections and draws no line ends;
    // the path shape overrides them.
    // A line end for one of the shape's sections; null: none.
    virtual std::unique_ptr<CLineEnd> CreateLineEnd();
    // Appends a section to the shape's list and answers its index. A shape
    // that keeps no sections refuses with -1 and the section is deleted.
    virtual int AppendSection(std::unique_ptr<CGeometry> pSection);
    // Takes section n out of the list (the later ones move up) and hands it
    // to the caller; null when there is no such section.
    virtual std::unique_ptr<CGeometry> DetachSection(int n);
    // Draws column nColumn of a row of the shape's handle bitmap (GLYPH_ROW_*
    // of engine/shapes/HandleGlyphs.h) centred on the device point, through
    // the view context's device.
    virtual void DrawHandleGlyph(int nGlyphRow, POINT pt, int nColumn);
    // LocalToPage, then the view context's page-to-device conversion; the
    // page point rounded without a view context.
    POINT LocalToDevice(CDPoint p) const;
    // LocalToPage, then the view context's conversion that keeps fractions
    // of a pixel; the page point itself without a view context.
    CDPoint LocalToDeviceD(CDPoint p) const;
    // The segment test of the line ends and the geometry rows: the
    // tolerance from the drawing scale, the line weight and the context's
    // scale over zoom (SegmentTolerance); scale and zoom are 1 without a
    // view context.
    int HitSegment(const CDPoint& p, const CDPoint& a, const CDPoint& b) const override;
    // The view context when it is a view (CViewContext), else null.
    CViewContext* GetLineEndContext() const override;

    // Geometry editing state the rows share with the shape: the part of a
    // row that the last handle hit selected (0 vertex, 1 first control
    // handle, 2 second), the handle a drag moves, the row being edited.
    int m_nHitPart = 0;
    int m_nDragHandle = 0;
    CGeometryRow* m_pCurrentRow = nullptr;  // not owned

    // Coordinate spaces (PaintTransform.cpp).
    // The frame's centre in parent space and in page space.
    CDPoint GetParentCenter() const;
    CDPoint GetPageCenter() const;
    // The mappings about the drag anchor instead of the pin, without the
    // local-pin offset: the frame in which handle drags work.
    void AnchorLocalToParent(CDPoint& result, const CTransform& outer, CDPoint p) const;
    CDPoint PageToAnchorLocal(CDPoint q) const;
    // The map from this shape's local space to the page: what a group
    // hands its members as their parent transform.
    CTransform GetLocalToPageTransform() const;
    // Recomputes the local-pin cache from LocPinX and LocPinY.
    virtual void UpdateLocPinCache();
    // Re-evaluates LocPinX and then LocPinY where they are relative cells.
    virtual void EvalLocPin();

    // Non-virtual accessors.
    int GetDblClickTarget() const { return m_DblClickTarget; }
    void SetDblClickTarget(int nTarget) { m_DblClickTarget = nTarget; }
    void SetDblClickAction(int nAction) { m_DblClick = nAction; }
    // Hyperlinks (PaintHyperlink.cpp).
    // The shape's hyperlink record, or null.
    CHyperlink* GetHyperlink() const { return m_Hyperlink.get(); }
    // Gives the shape the record (null: none) and hands back the one it
    // held.
    std::unique_ptr<CHyperlink> ReplaceHyperlink(std::unique_ptr<CHyperlink> pLink);
    // ReplaceHyperlink as a change the user can undo: while the drawing
    // records, the record replaced goes into an undo record of kind nKind
    // (121 removed, 122 edited); otherwise it is deleted.
    void SetHyperlinkUndoable(std::unique_ptr<CHyperlink> pLink, int nKind);
    // This shape's hyperlink becomes a copy of the other's (CHyperlink::Copy:
    // this shape's file alias stays), made first when there is none; a
    // shape whose other has none loses its own.
    virtual void CopyHyperlinkFrom(const CPaint& other);
    // The shape's entry in the document's hyperlink chunk, on a storing
    // archive: its id, a byte saying whether the link names a target page
    // and then that page's name. Nothing for a shape without a link or on a
    // loading archive; a group writes its own entry and then its members'.
    virtual void SerializeHyperlink(CArchiveEx& ar);
    // The page id a page link leads to: 0 without a hyperlink; stored only
    // when the shape has one.
    int GetHyperlinkTarget() const { return m_Hyperlink != nullptr ? m_Hyperlink->m_nPage : 0; }
    void SetHyperlinkTarget(int nPage)
    {
        if (m_Hyperlink != nullptr)
            m_Hyperlink->m_nPage = nPage;
    }
    int GetLevel() const { return m_Level; }
    void SetLevel(int nLevel) { m_Level = nLevel; }
    BOOL GetLockFlipX() const { return (m_Protection & LOCK_FLIP_X) ? TRUE : FALSE; }
    BOOL GetLockFlipY() const { return (m_Protection & LOCK_FLIP_Y) ? TRUE : FALSE; }
    void SetProtection(int32_t nBits) { m_Protection = nBits; }
    double GetLocPinX() const { return m_Xform.LocPinX.GetValue(); }
    double GetLocPinY() const { return m_Xform.LocPinY.GetValue(); }
    // The page position of the local pin.
    CDPoint GetPagePin() const;
    // Role codes 13 to 16, the boxed main branches.
    BOOL IsBigBranch() const;
    int32_t GetMisc() const { return m_Misc; }
    void SetMisc(int32_t nMisc) { m_Misc = nMisc; }
    int GetResizeBehaviour() const { return m_ResizeBehaviour; }
    // Name and description ("" until set). A reference handed out stays
    // valid while the shape lives, whatever is set later.
    const CString& GetName() const { return m_pNames ? m_pNames->strName : EmptyText(); }
    void SetName(const CString& strName);
    const CString& GetDesc() const { return m_pNames ? m_pNames->strDesc : EmptyText(); }
    void SetDesc(const CString& strDesc);
    const CHandleSet& GetHandles() const { return m_Handles; }
    BOOL Is2D() const { return m_2D ? TRUE : FALSE; }
    int GetIndex() const { return m_Index; }
    void SetIndex(int nIndex) { m_Index = nIndex; }
    const CDRect& GetHandleBox() const { return m_HandleBox; }
    // The document's page preparation takes the margin UpdateHandles adds
    // back off a page root's box.
    void SetHandleBox(const CDRect& box) { m_HandleBox = box; }
    CPaint* GetOwner() const { return m_Owner; }
    int32_t GetReserved1() const { return m_Reserved1; }
    int32_t GetReserved2() const { return m_Reserved2; }

    CConnectCell m_ConnectBeginX;
    CConnectCell m_ConnectBeginY;
    CConnectCell m_ConnectEndX;
    CConnectCell m_ConnectEndY;

    // Recalculation helpers (PaintRecalc.cpp).
    // Positions the eight handle records at the frame points of the current
    // Width and Height; their present and glued fields stay.
    void ResetHandles();
    // A branch group: its members follow its controls, which its placement
    // moves without moving its frame, so its handles are shown and grabbed
    // round its bounds.
    bool HasHandlesOnBounds() const;
    // Where handle n is shown and grabbed, in local units: its record's
    // place, or for a branch group the point of its bounds' box.
    CDPoint HandlePoint(int nHandle) const;
    // Handle n's frame point (0 (0, 0), 1 (0, h/2), ... 7 (w/2, 0)).
    static CDPoint FramePoint(int nHandle, double w, double h);
    // The handles by what they change: the even ones are corners, 1 and 5
    // (on the left and right sides) change the width, 3 and 7 the height.
    static bool IsCornerHandle(int nHandle) { return nHandle % 2 == 0; }
    static bool IsWidthHandle(int nHandle) { return nHandle == 1 || nHandle == 5; }
    static bool IsHeightHandle(int nHandle) { return nHandle == 3 || nHandle == 7; }
    // The side handles, the middles of the four edges, in the order every
    // glue search and the routing ask them.
    static constexpr int kSideHandles[4] = {1, 3, 5, 7};
    static bool IsSideHandle(int nHandle)
    {
        return nHandle == 1 || nHandle == 3 || nHandle == 5 || nHandle == 7;
    }
    // Handle n's frame point at the present Width and Height, on the page
    // (the handle records may not have caught up with the size yet).
    CDPoint GetHandlePagePoint(int nHandle) const;
    // The page point of the connection point of pTarget that an end's glue
    // references (refX, refY) name; FALSE, with page untouched, while the
    // end follows no point (no target, or a reference without a cell) or,
    // with bUpToDate, while either cell waits for its recalculation.
    static BOOL GetFollowedPagePoint(const CPaint* pTarget, const CConnectCell& refX,
                                     const CConnectCell& refY, BOOL bUpToDate, CDPoint& page);
    // The steps of the pending updates: finding again what an end (flags:
    // 1 begin, 2 end, 4 a side middle becomes a point, 8 a centre takes
    // shape glue) lies on (PaintEndGlueSearch.cpp), gluing a box to guide
    // lines (PaintGuideGlue.cpp), an attached object's formulas back to its
    // branch (PaintAttach.cpp), a control's new behaviour (bX: of its X
    // cell; PaintControls.cpp), a map object's parts laid out.
    // GlueToOwnerBranch gives the plain position cells of an attached
    // object (PinX and PinY, or a free end's two cells) formulas that follow
    // control 2 of its branch and mirror with it; 0 when the shape has no
    // branch owner or is a line glued at both ends, else 1.
    virtual void UpdateEndGlue(int nEnds);
    virtual void GlueToGuide();
    virtual int GlueToOwnerBranch();
    virtual void ApplyControlBehaviour(int nControl, int bX);
    // A map object's parts laid out; a single shape has none.
    virtual void ArrangeMembers();
    // The geometry rows recalculated and refreshed; a shape without rows
    // has none.
    virtual void ForEachRowRecalc();
    virtual void ForEachRowUpdate();
    // Takes the shape's cells, glue references and (for a map object) its
    // connection records out of the page's registry when it leaves the
    // page; with nFreeze, cells of other shapes that used its cells become
    // plain values (recorded for undo). Answers the connection records'
    // removal for a map object, else 0.
    virtual int DropCellReferences(int nFreeze);
    // Turns the placement cells into plain values (recorded for undo)
    // before the shape changes group.
    virtual void FreezePlacement();
    // The cell the registry's entry stands for: Width and Height stand for
    // themselves; any other cell loses its registry mark 0x10.
    virtual CCell* MapCell(CCell* pCell);
    // Every shape glued to this one has its end points recomputed.
    virtual void NotifyPage();
    // Cells relative to Width (LocPinX, then the X of connection points and
    // of controls) or to Height (the Y cells) are re-evaluated and queued,
    // unless the run already holds them.
    virtual void OnWidthChanged();
    virtual void OnHeightChanged();

    // Connection points, operation checks, nudges and position snapshots.
    // Points are page units. (PaintConnections.cpp)
    // Appends a connection point at the page point, relative to the size
    // (kind 29 while the drawing records).
    virtual void AddConnectionPoint(const CDPoint& pagePoint);
    // The point's cells take the local position of the page point as values
    // relative to Width and Height (plain values over a side within 0.0001
    // of 0); a locked formula stays.
    void SetConnectionPointTo(CCellPoint& point, const CDPoint& pagePoint);
    // The connection point whose hit square (half side 10 x scale over
    // zoom, edges included) holds the page point, the later of two; -1 when
    // none does or the shape is hidden.
    virtual int FindConnectionPointAt(const CDPoint& pagePoint);
    // The first control offered to the mouse (behaviours below 5) whose hit
    // square holds a point given in the parent's coordinates; -1 when none
    // does or the shape hides its control handles.
    virtual int FindControlAt(const CDPoint& parentPoint);
    // Delete every connection point or control record.
    void ClearConnectionPoints();
    void ClearControls();
    // Whether the view may start operation nOperation through handle
    // nHandle: 1 allowed, 0 refused by a lock, a display flag or the kind
    // of shape. (PaintOperationChecks.cpp)
    virtual int CanDo(int nOperation, int nHandle);
    // Where selection handle nHandle (0 to 7) or control nControl goes when
    // nudged by delta (page units): it stays where its cells are locked and
    // slides along the line its constraints leave. A number naming no handle
    // or control answers the page pin.
    CDPoint NudgeHandle(const CDPoint& delta, int nHandle);
    CDPoint NudgeControlPoint(const CDPoint& delta, int nControl);
    // The formulas and glue that place the shape, saved before an
    // interaction that may be cancelled, and put back (a record of another
    // shape is ignored). (PaintPositionSnapshot.cpp)
    std::unique_ptr<CPositionFormulas> SavePositionFormulas();
    void RestorePositionFormulas(const CPositionFormulas& snapshot);
    // Resizing to text, the drawing scale and text formats (PaintResize.cpp).
    // Whether Width (Height) may change for the text: the cell is not locked,
    // the shape is two-dimensional and LockWidth (LockHeight) is off.
    BOOL IsWidthResizable() const;
    BOOL IsHeightResizable() const;
    // Grows the shape by dw and dh (negative: shrinks it), a side that may
    // not change keeping its size. The anchor keeps the far side (-1: the
    // shape grows toward its local origin), the middle (0) or the near side
    // (any other value) where it is on the page, turned and mirrored with
    // the shape. With LockAspect the larger step decides and the other side
    // follows at the same ratio, unless the deciding side is within 0.0001
    // of 0: then the steps stay as given. A plain pin keeps the local pin
    // where the size puts it; otherwise the pin is re-anchored at the next
    // pending update. Recorded (kind 13, after the formulas it replaces) while the
    // drawing records.
    void ResizeBy(double dw, double dh, int nAnchorX, int nAnchorY);
    // Grows the shape (ResizeBy) until it holds its text box, along each side
    // whose size is a plain value: toward the side the box reaches past, by
    // as much as it reaches. The box keeps its place on the page (kind 43
    // while the drawing records). Nothing for a one-dimensional shape, one
    // without text or a box inside the shape.
    void FitTextBlock();
    // A newly placed shape takes the drawing scale: plain Width and Height,
    // and the plain ends of a one-dimensional shape (about the middle when
    // both are plain), are multiplied by it. No undo record; the moved ends
    // do not look for glue again.
    void ApplyDrawingScale();
    // A shape refitted to the drawing scale after it was placed: the size
    // cells that hold formulas (those that read the scale) are evaluated
    // again and queued, the members' too; plain sizes stay. Inside a
    // recalculation; no undo record.
    void ApplyAutoSize();
    // 1 when both shapes have the same size and the corners (0, 0),
    // (Width, 0) and (Width, Height) of this shape lie on the same page
    // points under both placements, all within 0.001; else 0.
    int IsSamePlacement(const CPaint& other) const;
    // Every character run of the text takes the next larger (bLarger) or
    // smaller standard font size, unless its size cell is locked or the size
    // lies beyond the list's ends. A group passes it to its members.
    virtual void StepFontSize(int bLarger);
    // After a resize: with a relative local pin and a plain pin the pin
    // moves to where the local pin now lies (each change queued and
    // reported), else the pin is re-anchored at the next pending update;
    // the size's parent-relative formulas and the end points follow then.
    void PlacePinAfterResize();
    // Selection handles (PaintHandles.cpp). Tools are the view context's
    // (GetMode); without a context the select tool counts.
    // After a recalculation: handles no longer on a guide the pin follows
    // lose their glued mark, and the handle box becomes the bounds (with the
    // frame's corners when the shape shows its align box or handles) grown
    // by 2 page units on each side.
    virtual void UpdateHandles();
    // Draws the handles of the selected shape for the current tool: colour
    // 1 the first selected object, 2 the others, 3 one selected inside a
    // group; the first of the marks (pMarks may be null) is highlighted as
    // nMarkKind says (1 a selection or thickness handle, 2 a rotation
    // handle, 3 an end point, 4 the rotation pin, 9 control points: every
    // mark). Nothing while the shape is hidden or not idle.
    virtual void DrawHandles(const std::vector<CVertexRef>* pMarks, int nColor, int nMarkKind);
    // Which handle lies within 10 x scale over zoom of the page point: 1
    // and the hit (index and HANDLE_HIT_* kind; an end point's page
    // position), else 0. Control points first, then by tool the selection,
    // thickness and end handles or the rotation pin and handles. A flipped
    // shape reports the corner drawn at that place. With bRecordHot the hot
    // handle becomes the index hit (unmirrored; -1 for none and the pin).
    virtual int HitHandle(const CDPoint& point, HandleHit& hit, const std::vector<CVertexRef>* pMarks,
                          int bRecordHot);
    // Handle drags (PaintDrag.cpp, PaintDragResize.cpp). The view sets the
    // state of every shape taking part (SetInteractionState), then calls
    // BeginHandleDrag once, TrackHandleDrag on every mouse move and
    // EndHandleDrag on release. The drag writes plain values; the end
    // queues the cells it changed, announces them and leaves pending-update
    // bits for the recalculation. The undo records are those that freezing
    // the cells at the begin made (and kind 117 for released shape glue).
    // pMoving: the shapes that move or turn together, or null.
    virtual void BeginHandleDrag(const CShapeSet* pMoving);
    // point: page units; a rotation's step (radians) in its x, a move's
    // offset, else the mouse position. nFlags: the mouse message's key
    // flags, which choose the aspect rule of a resize.
    virtual void TrackHandleDrag(CDPoint& point, int nFlags);
    // nArgument is for the derived classes. The shape is idle again; 1.
    virtual int EndHandleDrag(int nArgument);
    // Whether the shape moves by itself among the shapes: TRUE for a
    // two-dimensional shape or a line with a free end; FALSE for a line
    // glued at both ends one of whose targets lies in one of the shapes (it
    // follows its glue). The list form makes the set of the list (a shape
    // belongs when it or a group holding it is listed); a drag makes it
    // once and asks it for every line.
    BOOL IsGlueTargetIn(const std::vector<CPaint*>& shapes) const;
    BOOL IsGlueTargetIn(const CShapeSet& shapes) const;
    // Drawing a shape: outline and drag feedback (PaintDraw.cpp), the marks
    // a tool shows (PaintInvalidate.cpp), the class-wide drawing resources
    // (PaintResources.cpp). The feedback draws with the pen and raster
    // operation the caller selected, so drawing it twice in an XOR mode
    // erases it; mode 3 draws with the base's own grey dotted pen instead.
    // The frame (or, while a selection handle is dragged, the tracked box)
    // with the line pattern forced solid; nothing for a shape on a hidden
    // layer.
    virtual void DrawOutline(int nMode);
    virtual void DrawTrackedOutline(int nMode);
    // The frame of the shape's box through its transform; a box narrower
    // (lower) than half a pixel is one vertical (horizontal) line. A map
    // object draws its branch line instead.
    virtual void DrawFrame();
    // The view context's device while it has a device context to draw on,
    // else null.
    CDrawDevice* GetReadyDevice() const;
    // The shadow and the frame of a box shape given its four device corners
    // (PaintFrameDraw.cpp). The shadow fills them with the shadow pattern in
    // the shadow colours, with no pen; nothing when the brush cannot be made.
    // The frame joins them in the line format's pattern and width (a null
    // pen for pattern 0) in the layer's colour when the drawing colours the
    // layer, else the line colour; a hairline on paper is dPaperHairline
    // pixels wide. Both put back what they change on the device.
    void DrawShadowPolygon(CDrawDevice& device, const POINT (&corners)[4]) const;
    void DrawFramePolygon(CDrawDevice& device, const POINT (&corners)[4], double dPaperHairline) const;
    // Pen widths round up, forgiving the last bits of a product that should
    // be whole (5 units at 0.4 pixels a unit are 2 pixels, not 3).
    static int CeilPixels(double dPixels);
    // The box of m_DragSize placed at m_DragAnchor with the shape's angle
    // and flips.
    virtual void DrawTrackedFrame();
    // DrawOutline, only while the shape is idle.
    virtual void DrawOutlineIfIdle(int nMode);
    // The feedback of the interaction state: the moved outline (a line for a
    // one-dimensional shape, a cross for a shape without extent), the
    // tracked box while resizing, a white dotted line from begin to end
    // while an end is drawn or dragged. The marked vertices (the view's
    // selection of handles; may be null) are not read here.
    virtual void DrawTracking(const std::vector<CVertexRef>* pMarks);
    // Joins into rc (page units) the marks of tool nTool: the rotation
    // centre (1), the text box (2, 3) and its pin (3), the vertices of the
    // vertex tools (5, 6, 7, 9, 14); then the control points when they are
    // shown, and the ends of a one-dimensional shape.
    virtual void InvalidateRect(CDRect& rc, int nTool);
    // Whether the shape is NonPrinting and the pass draws for a printer or
    // an export.
    BOOL IsOmittedFromOutput() const;
    // The hyperlink that applies to the shape: its own, else for a map
    // object that of the shape holding its text; null when none.
    CHyperlink* GetEffectiveHyperlink();
    // The dotted pen of selection frames. (The handle glyphs' size is the
    // view context's, with its glyph device.)
    static CPen* GetSelectionPen();

    // Control points and control glue (PaintControls.cpp,
    // PaintControlGlue.cpp).
    // Behaviours 1 and 6 hold their coordinate where it is; so does a
    // locked cell when a control is dragged.
    static bool IsHeldBehaviour(int nBehaviour) { return nBehaviour == 1 || nBehaviour == 6; }
    static bool IsControlAxisHeld(const CByteCell& behaviour, const CCell& cell)
    {
        return IsHeldBehaviour(behaviour.GetValue()) || cell.IsLocked();
    }
    // Where control nControl goes when dragged to the page point: a held
    // coordinate keeps its value. Answers out (the page point itself for an
    // index outside the list).
    CDPoint& ConstrainControlPoint(CDPoint& out, CDPoint pagePoint, int nControl) const;
    // A dropped control glues, while the view's glue switch is on and one of
    // its coordinates is a plain value, to the first connection point of
    // another member of its group (not a branch below this one) whose hit
    // square holds it, else (at the top level of a page, and not the first
    // control of a map object) to the vertical and horizontal guides within
    // reach. Glued cells hold glue formulas (mark 0x20). The first control
    // of a map object glued to a point makes the target its parent branch;
    // while the drawing records, the branch moves below its parent (kind
    // 118) and an ordinary target becomes a central theme (kind 134).
    void GlueControl(CShapeControl* pControl);
    // Whether pOther lies in the subtree below this branch, as the
    // registry's child lists say; both must be map objects. Each branch is
    // visited once, so loaded glue formulas that form a cycle end.
    BOOL IsBranchDescendant(const CPaint* pOther) const;
    // The branch tree (PaintBranchTree.cpp).
    // The topmost branch above this one, this shape when it has no parent.
    // Each shape is met once: glue formulas of a loaded document that form
    // a cycle end at the last shape before the cycle closes.
    CPaint* GetRootBranch() const;
    // Lists this map object under the parent branch its glue formulas name
    // (the drawing order kept), without numbering levels; the parent, or
    // null when there is none. UpdateParentLink numbers the levels too.
    CPaint* LinkToParentBranch();
    // The index of this shape's connection point at which a child branch
    // attaches, the point made when none lies there; -1 when a child cannot
    // attach (a guide). A map object's children attach at the end of its
    // branch line (Child<n>.EndX/EndY of its last member), a boxed main
    // branch's at its tip (control 2, where its box sits), any other
    // shape's at its centre, following its size. A point within 0.0001
    // drawing-scale units of the place is reused; a new one is recorded
    // (kind 29) while the drawing records.
    virtual int AddChildConnection();
    // Appends a connection point, recorded (kind 29) while the drawing
    // records; answers its index. (PaintConnections.cpp)
    int AppendConnectionPoint(std::unique_ptr<CCellPoint> pPoint);
    // What the quick symbols of the branch's symbol group give it: the
    // priority of the first priority symbol (3, 2, 1; 0 without one) and
    // the rank of the first rank symbol (1 to 9; 10 without one).
    BYTE GetSymbolPriority();
    BYTE GetSymbolRank();
    // This shape when it is a special or quick symbol under the point (page
    // units); a group asks its members from the top. Null otherwise.
    virtual CPaint* HitIfProtected(const CDPoint& point);
    // A quick symbol takes slot (role - 25) of the list when the slot is
    // empty (the first one found keeps it); 1 when the role names a slot of
    // the list, whether or not it was taken. A group collects its members'
    // symbols too; a legend's own are not collected.
    virtual int PlaceByRole(std::vector<CPaint*>& slots);
    // Inserts the id in front of the first larger id of the ascending list,
    // after equal ones; a group adds its own, then its members'.
    virtual void AddIDToSortedList(std::vector<int32_t>& ids);
    // The next object (the previous with bBackwards) in document order that
    // the arrow keys select, or null. The walk leaves the shape's group for
    // the levels above it until the group whose holder is pStop (null: the
    // page's top level), where it wraps around; an object alone there is
    // its own next.
    CPaint* GetNextSibling(const CPaint* pStop, int bBackwards);
    // The first answer of GetChildAfter(bBackwards) of members nFrom to nTo
    // (nFrom down to nTo with bBackwards; none when the range is empty) that
    // no hidden or locked layer holds.
    CPaint* FirstSelectableMember(int nFrom, int nTo, int bBackwards) const;
    // Copies the shape base's members of the source (not its connection
    // points or controls: this shape's are emptied); returns this shape.
    virtual CPaint* CopyStyleFrom(const CPaint* pSource);
    // The topic rectangle of a map object on the page; for any other shape
    // rect (or the device rectangle) is left as the caller set it. The
    // extents are widened by the parts of this branch outside its own
    // bounds and by its attached objects; a null pointer is not asked.
    // (PaintBranchPlace.cpp)
    void GetBranchAnchor(CDRect& rect) const;
    void GetBranchAnchorDevice(CRect& rect) const;
    void GetSubtreeExtents(double* pMinX, double* pMinY, double* pMaxX, double* pMaxY) const;
    // The objects attached to this branch: adding answers 0 when the shape
    // is already there, removing 0 when it is not; the list is freed when it
    // becomes empty. (PaintAttach.cpp)
    int AddAttachedObject(CPaint* pShape);
    int RemoveAttachedObject(CPaint* pShape);
    const std::vector<CPaint*>& GetAttachedObjects() const
    {
        return m_pExtraLists ? m_pExtraLists->attached : EmptyExtraLists().attached;
    }
    // A central theme (role 1) is scaled, keeping its proportions, until its
    // smaller side is at least 100 and its larger side at most 500 times the
    // drawing scale, the smaller limit first; a side of 0 counts as 0.1
    // times the scale. 0 for any other shape.
    int FitCentralThemeSize();
    // A shape that goes lets go of both links: its attached objects forget
    // it (they keep their role) and its owner drops it from the list.
    void ReleaseAttachmentLinks();
    // Control 2 of a map object with two controls follows control 1 by
    // formula, keeping its present place. Below a map object pParent with
    // two controls the line points away on whichever side of pParent's own
    // line it lies; otherwise (pParent null or ordinary) by a plain offset.
    void LinkSecondControl(const CPaint* pParent);
    // Glue of a box to guide lines (PaintGuideGlue.cpp). GlueToGuide (above)
    // gives the pin of a two-dimensional shape of a page's root group the
    // formula that keeps its box corner nearest a shown guide of that group
    // on the guide, when it lies within the snap sensitivity; the view's two
    // glue switches must be on. MarkHandlesOnGuide sets the glued mark of
    // every handle within 2 device pixels of the parent-space point along y
    // (nKind 2, a horizontal guide) or x (nKind 1, a vertical one).
    void MarkHandlesOnGuide(const CDPoint& parentPoint, int nKind);
    // Keeping the glue of a line's ends (PaintEndGlue.cpp).
    // Point-glued ends take their connection points' places, CheckEndGlue
    // places the shape-glued ones, and every glued end's cells are queued
    // and announced. Nothing for a two-dimensional shape.
    virtual void UpdateGluedEnds();
    // With a non-zero flag a line lets go of its targets, searches both ends
    // again (UpdateEndGlue with 3) and registers the ends still glued; a
    // group does it for every member.
    virtual void ReglueEnds(int nFlag);
    // Glue of dropped line ends: the marks and the search state the view and
    // the drags use (PaintGlueDraw.cpp, PaintEndGlueSearch.cpp).
    // Glue of line ends: the points the view draws and the centre the
    // searches glue to (PaintGlueDraw.cpp, PaintGlueSearch.cpp).
    // DrawConnectionPoints: every connection point's glyph in nColor, a point
    // whose index a mark of pMarks (may be null) names in the marked colour;
    // nothing while the shape is busy or hidden or the drawing hides
    // connection points. DrawGlueHighlight: every connection point in nColor
    // unless the shape is pOther (the line being glued), busy or hidden.
    virtual void DrawConnectionPoints(int nColor, const std::vector<CVertexRef>* pMarks);
    virtual void DrawGlueHighlight(int nColor, CPaint* pOther);
    // Whether a mark of the list (may be null) names the index.
    static bool IsMarkedIndex(const std::vector<CVertexRef>* pMarks, int nIndex);
    // Hyperlink addresses, the HTML image-map areas and the shapes that link
    // somewhere (PaintLinkTargets.cpp, PaintImageMap.cpp).
    // The shape holding the text block of GetTextBlock(0), or null.
    CPaint* GetTextHolder();
    // The first of pShape (for a map object the shape holding its text) and
    // its ancestors below pStop whose link has a kind other than -1 and 4;
    // null when the climb reaches pStop (which is not asked) or the top.
    static CPaint* FindLinkedShape(CPaint* pShape, const CPaint* pStop);
    // The effective link's address for kinds 1, 2 and 3; else empty.
    CString GetHyperlinkAddress();
    // The effective link's address as the outline HTML export links to it:
    // a document path with a drive or scheme as "file:///", a program with
    // its argument as "file:///" URL, an internet address with "mailto:" or
    // "http://" when it has no scheme, other kinds trimmed. Empty without a
    // link, for an empty address, an unmatched quote, and for an address
    // that would run as script.
    CString GetHyperlinkURL();
    // The attributes of the shape's image-map area: HREF with the first
    // usable link of the shape and its ancestors (never the root group's),
    // its address made into what the exported pages reach, then TITLE and
    // ALT with the first braced name or note of the shape and its
    // ancestors. Every value is HTML-escaped, and an address that would run
    // as script gives no HREF. strOut is replaced; 1 when it holds anything.
    int BuildAreaAttributes(CString& strOut, const CString& strBaseName, const CHtmlExportContext& context);
    // 1 for a page link whose page (looked up in the shape's drawing) is not
    // among the exported pages; 0 for any other link and for null.
    int IsLinkToUnexportedPage(const CHyperlink* pLink, const std::vector<int>& pages) const;
    // Appends the shape's area, a polygon of its box's corners in picture
    // pixels ((page point - origin) x scale, truncated toward zero), as one
    // "<AREA SHAPE=POLY COORDS=...>" line ending in CR LF; 0, with nothing
    // written, for a shape on a hidden layer, a NonPrinting one or one
    // without attributes. strLinkFolder is for the classes that need it.
    virtual int WriteImageMapArea(CString& strOut, const CString& strBaseName, const CString& strLinkFolder,
                                  const CHtmlExportContext& context, const CDPoint& origin,
                                  const CDPoint& scale);
    // Adds the shape when its own link names a document of this program
    // (an address ending in "tvd", any letter case).
    virtual void CollectFileLinks(std::vector<CPaint*>& shapes);
    // Adds the shape when its own link leads to the page nPageID, and once
    // more when a double-click jumps to that page (action 9).
    virtual void CollectLinksTo(int nPageID, std::vector<CPaint*>& shapes);
    // A link made from a line of outline text: nKind, or with -1 guessed (an
    // internet address in the text, a document of this program by its
    // extension, else a file). A map object's link goes to the shape that
    // holds its text and a copy to its symbol group. A double-click then
    // follows the link.
    void SetHyperlinkFromText(const CString& strAddress, int nKind);

    // Map marks and selection extras (PaintMapMarks.cpp,
    // PaintSelectionExtras.cpp). A node of a map (the central theme or a
    // map object) with a text block shows a note mark while it has a text
    // note and a hyperlink mark while its effective hyperlink is of a kind
    // other than -1 and 4 (a page of this document), right of its text's
    // top edge; a shape on a hidden layer shows neither.
    // The shape when the point (page units) hits the mark: inside its
    // rectangle, edges included, or, while the view drags a marquee, when
    // the marquee meets the rectangle. With nSnap a hit moves the point to
    // the rectangle's centre. Null when the mark is not shown.
    CPaint* HitNoteMark(CDPoint& point, int nSnap);
    CPaint* HitHyperlinkMark(CDPoint& point, int nSnap);
    // Whether the point hits either mark: the hit tests of path shapes and
    // groups answer the node for it before their own geometry.
    BOOL HitMapMarks(const CDPoint& point);
    // The marks from the bitmap in the view context's mark source device:
    // the note picture copied, the hyperlink mask ANDed and its picture
    // ORed (the lower row for an Internet link).
    void DrawNoteMark();
    void DrawHyperlinkMark();
    // The first selected object's frame in a solid red pen: the text box of
    // a map object with text, else DrawFrame.
    void DrawPrimaryFrame();
    // For an object attached to a branch: lines in the caller's pen from
    // the centre of the owner's topic rectangle to the pin, or to each free
    // end of a line. Nothing while the owner has no topic rectangle.
    void DrawAttachmentLinks();
    // ForEachRowReset on the shape, its attached objects and every branch
    // the registry lists below it, each shape once per call (loaded glue
    // formulas may form a cycle).
    void ResetRowsOfBranch();
    // The point the marks are measured from: for a map object the top
    // right corner of its text box, for the central theme the top right
    // corner of its box, on the page. FALSE for any other shape and for a
    // node without a text block.
    BOOL GetMarkAnchor(CDPoint& anchor);

    // Branch attachment, placement and arrow keys (PaintBranchPlace.cpp,
    // PaintArrowKeys.cpp).
    // Glues control 1 of this branch by formulas to the connection point at
    // which pParent takes children (AddChildConnection), registers the link
    // (moving this branch just below pParent in drawing order) and lets
    // control 2 follow control 1. Nothing without a parent, a view context
    // or two controls, and nothing when pParent takes no children (a guide).
    void GlueToParentConnection(CPaint* pParent);
    // Puts control 2 of a new branch, whose control 1 is glued to pParent,
    // beside its siblings: past the parent's box on the side and row the
    // map layout and the siblings choose. With bSiblings the siblings count;
    // lifting the siblings of a sub-branch records each one's old end (kind
    // 112) while the drawing records.
    void PlaceBranchEnd(CPaint* pParent, int bSiblings);
    // Whether the topic of this branch, as now drawn, keeps ahead of the
    // branch's start and clear of every other topic of its group (the
    // other map objects and the central themes, its own sub-branches
    // aside).
    BOOL IsTopicClear() const;
    // Moves the end of a new branch out along its side until its topic
    // keeps ahead of its start, then on past the topics its own topic now
    // covers, the way it was placed from its start (down or up), a branch
    // distance clear: its text, known or typed only after the placement,
    // grows back from the end and may reach past what the placement
    // measured.
    void KeepTopicClear();
    // The object the selection moves to with arrow key nKey (VK_LEFT to
    // VK_DOWN): along the branch tree for a map object, else the nearest
    // object of the same group in that direction; this object when none
    // qualifies (any other key too).
    CPaint* FindArrowKeyTarget(int nKey);
    // Control n on the page; FALSE (point untouched) without that control.
    BOOL GetControlOnPage(int n, CDPoint& point) const;
    // A branch below a shape and the end of its line (control 2) on the page.
    struct BranchEnd {
        CPaint* pBranch = nullptr;
        CDPoint end;
    };
    // The branches the registry lists below this shape, in its order, but
    // pSkip and any branch without an end.
    std::vector<BranchEnd> GetBranchEndsBelow(const CPaint* pSkip) const;
    // What placement and the arrow keys measure a shape by: the topic
    // rectangle of a map object, the bounds of any other shape.
    CDRect GetTopicOrBounds() const;
    // The glue formula of the X (nAxis 0) or Y (1) cell of a point held on
    // connection point nPoint (from 0) of the shape with id nID.
    static CString FormatConnectionGlue(int nAxis, int nID, int nPoint);
    // The cell takes the text as a glue formula (mark 0x20) compiled for
    // this shape, after the cell's old references; a text that does not
    // compile leaves a plain value keeping the cell's value.
    void WriteGlueFormula(CCell& cell, const CString& strFormula);

    // Fonts of a shape's text (path shapes forward them to their text
    // block): collected into a table by id from another table or by index
    // from a font list, and rewritten through an id map. A shape without
    // text collects nothing; the answers are the run counts.
    virtual int CollectFontsById(CFontTable&, const CFontTable&) { return 0; }
    virtual int CollectFonts(CFontTable&, const std::vector<CFontFace>&) { return 0; }
    virtual int RemapFonts(const CIdMap&) { return 0; }
    // The mind-map level (0 for a branch without a parent branch) and the
    // value of the Width cell, page units.
    int GetMapLevel() const { return m_Level; }
    double Width() const { return m_Xform.Width.GetValue(); }
    // What groups fit, bound and hand down their members with.
    // The map from this shape's local space through its own placement and
    // then outer (GetLocalToPageTransform with the stored parent transform).
    CTransform GetLocalToParentTransform(const CTransform& outer) const;
    // The handle box of a shape just gathered into a group: its bounds with
    // each coordinate rounded to a whole unit, normalised, grown by 2.
    void SetHandleBoxFromRoundedBounds();
    // Every shape of the list takes this shape's view context.
    void PropagateViewContext(const std::vector<std::unique_ptr<CPaint>>& shapes) const;

protected:
    BOOL TestProtection(int32_t nBit) const { return (m_Protection & nBit) ? TRUE : FALSE; }
    void SetProtectionBit(int32_t nBit, BOOL bOn)
    {
        m_Protection = bOn ? (m_Protection | nBit) : (m_Protection & ~nBit);
    }
    BOOL TestMisc(int32_t nBit) const { return (m_Misc & nBit) ? TRUE : FALSE; }
    void SetMiscBit(int32_t nBit, BOOL bOn) { m_Misc = bOn ? (m_Misc | nBit) : (m_Misc & ~nBit); }

    // The parent space of the shape and the page, through the stored parent
    // transform.
    CDPoint ParentToPagePoint(const CDPoint& p) const;
    CDPoint PageToParentPoint(const CDPoint& q) const;
    // Announces a cell the shape set (OnCellChanged) and queues it.
    void TouchCell(CCell& cell);
    // MoveBy with the step between two parent-space points.
    void MoveByParentOffset(const CDPoint& from, const CDPoint& to);
    // The end (0 begin, 1 end) lets go of its target: type 0, no target, no
    // references, the registry's reference removed. With bRecordType a
    // shape-glue type is recorded first (kind 117) while the drawing records.
    void ReleaseEnd(int nEnd, BOOL bRecordType);
    // Both targets and the four glue references dropped as they stand:
    // nothing recorded, the glue types and the registry left to the caller.
    void ForgetEndTargets();
    // Compiles the cell against this shape; a formula that fails to compile
    // is cleared (a plain value keeping its value).
    void CompileOrClear(CCell& cell);
    // The cell, keeping its value, becomes relative to base with the factor
    // value / base, or a plain value when base is 0.
    void RelateToBase(CCell& cell, CCell& base);
    // The X and Y of every variable and the cells of every action compiled
    // or cleared.
    void CompileVariablesAndActions();
    // The transform's cells and the fill colour compiled or cleared, the
    // local pin rebound to the size.
    void CompileTransformCells();
    // The connection points' and controls' cells rebound to the size (their
    // behaviours compiled), then the variables and actions.
    void CompileListCells();
    // A relative cell becomes relative to base (Width or Height) with the
    // factor value / base, or a plain value when base is 0; any other cell
    // is compiled or cleared.
    void RebindToSize(CCell& cell, CCell& base);
    // A copied cell of exactly the relative kind is re-pointed to this
    // shape's base (cleared when the base is 0); other cells are left.
    void RepointCopiedCell(CCell& cell, CCell& base);
    // Grows the box by the document's shadow offset when the shape casts a
    // shadow (ShadowPattern not 0).
    void AddShadowBounds(CDPoint& min, CDPoint& max) const;
    // Recalculate's hyperlink steps: a page link to a page id that no page
    // of the drawing has is switched off (type -1); a map object hands
    // its link on to the shape that holds its text and to its symbol group
    // and keeps none itself.
    void CheckPageLink();
    void HandOverHyperlink();
    // An object attached to a branch is attached again to the shape its
    // position formulas name (PinX and PinY, or a free end's two cells);
    // one whose formulas name no one shape, or a line glued at both ends,
    // becomes an ordinary shape. (PaintBranch.cpp)
    void CheckAttachment();
    // Recalculate's steps: the cells in their order, the role check, and
    // the ends of a one-dimensional shape with their glue search (nEnd 0
    // begin, 1 end).
    void PrepareCells();
    void CheckRole();
    void PrepareEnds(const std::vector<CPaint*>* pInserted);
    void SearchEndGlue(int nEnd, const std::vector<CPaint*>* pInserted);
    // The ends (bits: 1 begin, 2 end) leave the registry, are searched
    // again together and register again when they are still glued.
    void RefindEndGlue(int nEnds);
    // A relative cell takes the factor of its present value over base.
    void RederiveRelative(CCell& cell, CCell& base);
    // FlipXAbout (nAxis 0) and FlipYAbout (1).
    int FlipAbout(int nAxis, double dAxis);
    // FlipHorizontal (nAxis 0) and FlipVertical (1).
    void FlipOnAxis(int nAxis, double d0);

    // The settings both constructors end with (and a path shape's own
    // constructor): handles, layer, flags, protection, names, double-click,
    // the drawing's default line and fill when there is a context, the
    // registry mark of Width and Height, and the glue and map members.
    void SetDefaults();
    // The page of the view context, or null.
    CPageBase* GetContextPage() const;
    // A cell relative to Width or Height that the run does not hold yet is
    // re-evaluated and queued.
    void FollowSizeCell(CCell& cell);
    // Generated formulas of the parent's size (PaintRelative.cpp). A
    // parent side of 0 or less never enters a division: a position cell
    // over it becomes a plain value that keeps its value, and a size ratio
    // over it counts as 0.
    // "Parent.Width*%f" (nAxis 0) or "Parent.Height*%f" (1) with
    // dValue / side; no parent: nothing.
    void WriteParentPositionFormula(CCell& cell, int nAxis, double dValue);
    // The formula that keeps a length along the shape's Width (nAxis 0) or
    // Height (1), turned by Angle, in step with the parent: one side's
    // ratio when the other's is at most 1e-6, else "_HYP" of both; a plain
    // value when both are.
    void WriteParentSizeFormula(CCell& cell, int nAxis, double dLength);
    // Steps of the style setters and their wrappers (PaintStyle.cpp).
    // Records the value a style setter replaces (kind nKind) while the
    // drawing records; FALSE, with nothing recorded, for a format-protected
    // shape.
    BOOL BeginStyleChange(int nKind, int nOldValue);
    // A wrapper's steps around pSetter with nValue (STYLE_* bits).
    int ApplyStyleUndoable(int (CPaint::*pSetter)(int), int nValue, int nSteps);
    // Stores the text as a generated formula (mark 0x08) compiled for this
    // shape, after the cell's old references; a text that does not compile
    // leaves a plain value keeping the cell's value.
    void WriteGeneratedFormula(CCell& cell, const CString& strFormula);

    CLineFormat m_LineFormat;
    int32_t m_Protection = 0;
    int32_t m_Misc = 7;  // display flags (low half), role code (high half)
    CDPoint m_LocPinOffset;
    CTransform m_ParentTransform;       // parent space to page space
    CPaint* m_Parent = nullptr;         // not owned
    CViewContext* m_Context = nullptr;  // not owned
    CCellPointList m_Connections;
    CShapeControlList m_Controls;
    CTransformCells m_Xform;
    CFillRecord m_Fill;
    int m_InteractionState = -1;
    int32_t m_ID = 0;
    int32_t m_UpdateFlags = 0;
    int32_t m_nHolderSlot = -1;
    CShapeIdIndex* m_pIdIndex = nullptr;  // not owned
    CGroup* m_pHolder = nullptr;          // not owned

    CPaint* m_Owner = nullptr;  // branch this object is attached to; not owned
    // Lists that few shapes hold, made when one is first reached for a
    // change: the variables and actions, and the objects attached to this
    // branch, in order (not owned: they are members of a group; emptied
    // with the shape). Three lists held in place made every shape 64 bytes
    // larger. Once made the record stays, as references to its lists may
    // be held.
    struct CExtraLists {
        CShapeVariableList variables;
        CShapeActionList actions;
        std::vector<CPaint*> attached;
    };
    std::unique_ptr<CExtraLists> m_pExtraLists;
    CExtraLists& ExtraLists();
    static const CExtraLists& EmptyExtraLists();
    CDRect m_HandleBox;
    int m_ResizeBehaviour = 2;
    int m_DblClick = 1;
    int m_DblClickTarget = -1;
    int m_LayerInd = -1;
    // The name and description, made when one is first set: most shapes
    // have neither, and two strings held in place made every shape 56
    // bytes larger. Once made the record stays, as references to its
    // strings may be held.
    struct CNames {
        CString strName;
        CString strDesc;
    };
    std::unique_ptr<CNames> m_pNames;
    CNames& Names();
    static const CString& EmptyText();
    std::unique_ptr<CHyperlink> m_Hyperlink;  // null when the shape has none
    CDPoint m_DragSize;
    CDPoint m_DragAnchor;
    CHandleSet m_Handles;
    CDPoint m_BoundsMin;
    CDPoint m_BoundsMax;
    int32_t m_Reserved1 = -1;  // stored with the shape; nothing reads them
    int32_t m_Reserved2 = 0;
    int m_Level = 0;
    int m_ConnectTypeBegin = 0;
    int m_ConnectTypeEnd = 0;
    int m_HotHandle = -1;
    CPaint* m_ConnectBegin = nullptr;  // not owned
    CPaint* m_ConnectEnd = nullptr;    // not owned
    int m_2D = 1;
    int32_t m_ImportTag = 0;
    int m_Index = 0xFFFF;

    // Handle drag steps (PaintDrag.cpp, PaintDragResize.cpp).
    // A line's part in a rotation (state 0) or a move (state 3) of a set.
    void BeginLineDrag(const CShapeSet* pMoving);
    // State 9: the begin of a new line takes the glue under it.
    void BeginDrawnLine();
    // State 6: the box that a selection handle or a line's thickness
    // handle drags, in the frame about m_DragAnchor.
    void BeginResize();
    void TrackResize(const CDPoint& point, int nFlags);
    void TrackThickness(double py);
    void EndResize();
    // States 9 and 14: the dragged end takes its glue and is announced.
    void EndEndPointDrag();
    // A map object moved under its parent branch: control 2 follows
    // control 1 by formula again.
    void RelinkBranchEnd();

private:
    mutable CQueueMark m_QueueMark;  // the owner queue's, see CCellOwner
};
