// CPaintRoot and CPaintBase: the shape as the cell engine sees it. The shape
// classes live above this folder (engine/shapes); cells and formulas reach a
// shape through this base, which holds the members they read or
// write directly and declares the operations they call. CPaint derives from
// it and implements the operations; see docs/architecture.md.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/cells/CellOwner.h"
#include "engine/cells/DRect.h"
#include "engine/cells/ShapeRecords.h"
#include "engine/cells/Transform.h"
#include "engine/cells/TypedCells.h"

class CArchiveEx;
class CCellSnapshot;
class CDependencyRegistry;
class CGeometry;
class CTextBlock;
class CViewContextBase;

// The common root of shapes and text blocks: not copyable, destroyed through
// the root, drawn and stored by the derived class.
class CPaintRoot {
public:
    CPaintRoot() = default;
    CPaintRoot(const CPaintRoot&) = delete;
    CPaintRoot& operator=(const CPaintRoot&) = delete;
    virtual ~CPaintRoot();

    // Draws through the view context's device; non-zero when something was
    // drawn. The text block's version answers 0 (its owner draws it).
    virtual int Draw() = 0;
    // The object's record on the engine's stream, at the given file version.
    virtual void Serialize(CArchiveEx& ar, int nVersion) = 0;
};

// Protection bits of the protection word.
constexpr int32_t LOCK_WIDTH = 0x1;
constexpr int32_t LOCK_HEIGHT = 0x2;
constexpr int32_t LOCK_MOVE_X = 0x4;
constexpr int32_t LOCK_MOVE_Y = 0x8;
constexpr int32_t LOCK_ROTATE = 0x10;
constexpr int32_t LOCK_DELETE = 0x20;
constexpr int32_t LOCK_ASPECT = 0x80;
constexpr int32_t LOCK_BEGIN = 0x100;
constexpr int32_t LOCK_END = 0x200;
constexpr int32_t LOCK_VERTEX = 0x400;
constexpr int32_t LOCK_CALC_WH = 0x800;
constexpr int32_t LOCK_FLIP_X = 0x1000;
constexpr int32_t LOCK_FLIP_Y = 0x2000;

// Runtime (pending-update) flag bit that a change of Width or Height sets.
constexpr int32_t SHAPE_FLAG_RESIZED = 0x20;

using CCellPointList = std::vector<std::unique_ptr<CCellPoint>>;
using CShapeControlList = std::vector<std::unique_ptr<CShapeControl>>;
using CShapeVariableList = std::vector<std::unique_ptr<CShapeVariable>>;
using CShapeActionList = std::vector<std::unique_ptr<CShapeAction>>;

class CPaintBase : public CPaintRoot, public CCellOwner {
public:
    // Registers the shape in the formula handle table, so that compiled
    // formulas can name it by handle; the destructor retires the handle.
    CPaintBase();
    ~CPaintBase() override;

    // Structure and identity.
    // The containing group; null for a page's root group and a loose shape.
    CPaintBase* GetParentShape() const { return m_Parent; }
    // The object id: 0 for a page's root group, the n of "ObjID<n>".
    int32_t ObjID() const { return m_ID; }
    // Shape type code (engine/shapes/ShapeCodes.h): 0 plain, 1 group, ...
    virtual int GetType() const = 0;
    // Non-zero for a type-5 shape that acts as a connector.
    virtual int IsConnector() const = 0;
    // The shape with that id among this shape and, for groups, its members
    // at any depth; null when there is none.
    virtual CPaintBase* FindByID(int nID) = 0;
    // A group's members in drawing order, from 0; 0 and null otherwise or
    // for an index outside the list.
    virtual int GetMemberCount() const = 0;
    virtual CPaintBase* GetMember(int n) const = 0;

    // The view context in which the shape was last recalculated; null
    // before the first. Formulas reach the page, the drawing and the id-pair
    // table through it.
    CViewContextBase* GetViewContext() const { return m_Context; }
    // Gives the shape (and, for groups, its members) a view context.
    virtual void SetViewContext(CViewContextBase* pContext) = 0;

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
    virtual CTextBlock* GetTextBlock(int nFlag) = 0;
    // Whether the shape's text is shown, and the cell that the formula name
    // "showtext" reaches (null: no such cell, the reference fails).
    virtual int GetShowText() const = 0;
    virtual CCell* GetShowTextCell() = 0;
    // Geometry sections of path shapes; -1 and null for shapes without
    // sections (a count below 1 fails every "Geometry" reference).
    virtual int GetSectionCount() const = 0;
    virtual CGeometry* GetSection(int n) const = 0;
    // The cell that "Geometry<nSection>.<name><nRow>" names (both from 1;
    // nCell the name's code: RC_X to RC_D of a row, or RC_VISIBLE and
    // RC_FILLED of the section, engine/cells/NameTables.h), with its
    // ReferenceCode in rCode (0 for a cell without one). Null when there is
    // no such cell; a shape without sections (the answer here) has none.
    virtual CCell* FindGeometryCell(int nSection, int nRow, int nCell, int& rCode);
    // The number of rows of section nSection (from 1); 0 without it.
    virtual int GetGeometryRowCount(int nSection);

    // The member lists that dotted references index (from 1 in formulas,
    // from 0 here).
    CCellPointList& GetConnections() { return m_Connections; }
    CShapeControlList& GetControls() { return m_Controls; }
    CShapeVariableList& GetVariables() { return m_Variables; }
    CShapeActionList& GetActions() { return m_Actions; }
    const CCellPointList& GetConnections() const { return m_Connections; }
    const CShapeControlList& GetControls() const { return m_Controls; }
    const CShapeVariableList& GetVariables() const { return m_Variables; }
    const CShapeActionList& GetActions() const { return m_Actions; }

    // Coordinate spaces. Local space runs from (0, 0) to (Width, Height);
    // LocalToParent maps a local point through the shape's own placement
    // and then through outer, ParentToLocal is its exact inverse.
    virtual void LocalToParent(CDPoint& result, const CTransform& outer, CDPoint p) const = 0;
    virtual void ParentToLocal(CDPoint& result, const CTransform& outer, CDPoint q) const = 0;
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
    void SetLocPinCache(double x, double y) { m_LocPinOffset = CDPoint(x, y); }
    void SetLocPinCache(const CDPoint& offset) { m_LocPinOffset = offset; }
    // (Width / 2, Height / 2); connectors compute it from their rows.
    virtual CDPoint GetCenter() const = 0;
    // The corners of the bounding box, page units.
    virtual CDPoint* GetBoundsMin() = 0;
    virtual CDPoint* GetBoundsMax() = 0;

    // State words.
    // -1 idle; the codes are in engine/shapes/ShapeCodes.h.
    int GetInteraction() const { return m_InteractionState; }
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
    CLineFormat* GetLineFormat() { return &m_LineFormat; }
    CFillRecord* GetFillRecord() { return &m_Fill; }

    // CCellOwner. The recalculation and glue bodies here are those of a
    // shape without glue; CPaint overrides them.
    CFormulaContext* GetFormulaContext() const override;
    CCell* GetSizeCell(int nAxis) override { return nAxis == 0 ? &m_Xform.Width : &m_Xform.Height; }
    const CCellPoint* GetConnectionPoint(int n) const override;
    CQueueMark& GetQueueMark() const override { return m_QueueMark; }
    void ReleaseRegistryMark(CCell* pCell) override;
    int OnCellChanged(CCell* pCell) override;
    int RecalcGlue() override;
    void RecalcEndPoints() override;
    BOOL OnGlueTargetDeleted(CCellOwner* pTarget, int nFlags) override;
    int KeepReference(CCellOwner* pTarget, int nArgument) override;
    CPaintBase* GetConnectBegin() const override;
    CPaintBase* GetConnectEnd() const override;
    int GetConnectTypeBegin() const override;
    int GetConnectTypeEnd() const override;
    CConnectCell* GetConnectCell(int nIndex) override;
    void SetCellValueUndoable(CCell* pCell, int bRecord) override;

    // The dependency registry of the view context's page, or null.
    CDependencyRegistry* GetDependencyRegistry() const;
    // A formula cell (neither plain nor relative) of a shape with a view
    // context leaves every entry of the page's registry as a dependent.
    void DropCellReference(CCell* pCell);
    // --- end of the recalculation block ---

    // The begin and end of a one-dimensional shape, parent units.
    CDoubleCell BeginX;
    CDoubleCell BeginY;
    CDoubleCell EndX;
    CDoubleCell EndY;

    // --- Added for undo and the shape-bound formula functions
    // (PaintBaseUndo.cpp) ---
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
    // After "setf" stored a plain value into one of the shape's cells, the
    // shape may re-express it relative to its parent or its own size by the
    // code ResolveReference reported. The base keeps the value.
    virtual void RelateCellToParent(CCell* pCell, int nCode);
    // Records the cell's present state (undo kind 106) for this shape in the
    // drawing's open transaction; nothing while the drawing does not record.
    void RecordCellChange(CCell* pCell);
    // TRUE while the drawing of the shape's view context records.
    BOOL IsUndoRecording() const;
    // Stores the parent transform without passing anything on (the
    // coordinate functions give the page's root group the identity).
    void StoreParentTransform(const CTransform& transform) { m_ParentTransform = transform; }
    // --- end of the undo block ---

protected:
    CLineFormat m_LineFormat;
    int32_t m_Protection = 0;
    int32_t m_Misc = 7;  // display flags (low half), role code (high half)
    CDPoint m_LocPinOffset;
    CTransform m_ParentTransform;           // parent space to page space
    CPaintBase* m_Parent = nullptr;         // not owned
    CViewContextBase* m_Context = nullptr;  // not owned
    CCellPointList m_Connections;
    CShapeControlList m_Controls;
    CShapeVariableList m_Variables;
    CShapeActionList m_Actions;
    CTransformCells m_Xform;
    CFillRecord m_Fill;
    int m_InteractionState = -1;
    int32_t m_ID = 0;
    int32_t m_UpdateFlags = 0;

private:
    mutable CQueueMark m_QueueMark;  // the owner queue's, see CCellOwner
};
