// CPaint: the abstract drawable object from which every shape class derives.
// It holds what all shapes share (transform, end-point and glue cells, line
// and fill formats, protection and display flags, role code, handles,
// connection and control points, variables, actions, identity, layer and
// bounds) on top of CPaintBase, which keeps the members the cell engine
// reads. This file declares the object model, identity and the coordinate
// spaces; the other operations come with their own files.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/cells/PaintBase.h"
#include "engine/render/LineEndOwner.h"
#include "platform/base/String.h"

class CGeometryRow;
class CLineEnd;
class CPageBase;

// FIXME: of the shape's 215 virtual operations, only those that identity,
// transforms, groups, text blocks and the cell engine need are declared so
// far; later work adds the rest in their fixed order (moving, style
// setters, undo, recalculation, handles, glue, drawing, hit tests, hyperlinks,
// branch trees), with the hyperlink record, the attached-object list and the
// glue members' operations.
class CPaint : public CPaintBase, public CLineEndOwner {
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
    ~CPaint() override;

    // A copy of the shape in the same class (null when it cannot be made).
    virtual std::unique_ptr<CPaint> Clone() const = 0;

    // Contents and lifecycle.
    // Deletes every connection point, control, variable and action record,
    // connection points first.
    virtual void FreeContents();
    // FreeContents, then empties the selection handles.
    virtual void Clear();
    // The defaults a class sets up on construction; the base sets the
    // double-click action to the default action (1).
    virtual void InitDefaults();

    // Identity. Ids are handed out per page through the view context.
    CPaintBase* FindByID(int nID) override;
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
    void SetID(int32_t nID) { m_ID = nID; }

    // Pending-update flags.
    virtual void AddFlags(int32_t nBits);
    virtual void RemoveFlags(int32_t nBits);
    void SetFlags(int32_t nBits) { m_UpdateFlags = nBits; }

    // Structure and context; groups pass these on to their members.
    void SetViewContext(CViewContextBase* pContext) override;
    virtual void SetParent(CPaint* pParent);
    // Stores the map from the parent's local space to the page.
    virtual int SetParentTransform(const CTransform& transform);
    virtual void SetInteractionState(int nState);
    virtual void SetLayer(int nLayer);
    int GetLayer() const { return m_LayerInd; }
    // The containing group as a shape of this level.
    CPaint* GetParent() const;

    // Protection kinds 0-13 (see IsLocked in Paint.cpp); any other kind is
    // never locked.
    virtual BOOL IsLocked(int nKind) const;

    // Answers of the base class that derived classes override.
    int GetType() const override;
    int IsConnector() const override;
    CTextBlock* GetTextBlock(int nFlag) override;
    int GetShowText() const override;
    CCell* GetShowTextCell() override;
    int GetMemberCount() const override;
    CPaintBase* GetMember(int n) const override;
    int GetSectionCount() const override;
    CGeometry* GetSection(int n) const override;
    // Through GetSection, for every shape class that keeps sections.
    CCell* FindGeometryCell(int nSection, int nRow, int nCell, int& rCode) override;
    int GetGeometryRowCount(int nSection) override;
    CDPoint GetCenter() const override;
    CDPoint* GetBoundsMin() override { return &m_BoundsMin; }
    CDPoint* GetBoundsMax() override { return &m_BoundsMax; }
    virtual CLineFormat* GetLineStyle() { return &m_LineFormat; }
    // Adds 1 (groups add their members).
    virtual void CountShapes(int& nCount) const;
    virtual int GetDblClickAction() const { return m_DblClick; }
    virtual int GetHotHandle() const { return m_HotHandle; }
    // Writes the present field of all eight handle records.
    virtual void SetHandlesPresent(int bPresent);

    // Geometry sections and line ends (PaintGeometry.cpp). The answers here
    // are those of a shape that keeps no sections and draws no line ends or
    // handle glyphs; the path shape overrides them.
    // A line end for one of the shape's sections; null: none.
    virtual std::unique_ptr<CLineEnd> CreateLineEnd();
    // Appends a section to the shape's list and answers its index. A shape
    // that keeps no sections refuses with -1 and the section is deleted.
    virtual int AppendSection(std::unique_ptr<CGeometry> pSection);
    // Takes section n out of the list (the later ones move up) and hands it
    // to the caller; null when there is no such section.
    virtual std::unique_ptr<CGeometry> DetachSection(int n);
    // Draws column nColumn of a row of the shape's handle bitmap (GLYPH_ROW_*
    // of engine/shapes/geometry/GeometryRecords.h) centred on the device
    // point, through the view context's device. Nothing here.
    virtual void DrawHandleGlyph(int nGlyphRow, POINT pt, int nColumn);
    // LocalToPage, then the view context's page-to-device conversion; the
    // page point rounded without a view context.
    POINT LocalToDevice(CDPoint p) const;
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
    void LocalToParent(CDPoint& result, const CTransform& outer, CDPoint p) const override;
    void ParentToLocal(CDPoint& result, const CTransform& outer, CDPoint q) const override;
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
    // FIXME: the hyperlink record comes with the hyperlinks; until then no
    // shape has one, the target reads 0 and setting it does nothing.
    int GetHyperlinkTarget() const { return 0; }
    void SetHyperlinkTarget(int) {}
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
    void SetResizeBehaviour(int nBehaviour) { m_ResizeBehaviour = nBehaviour; }
    const CString& GetName() const { return m_Name; }
    void SetName(const CString& strName) { m_Name = strName; }
    const CString& GetDesc() const { return m_Desc; }
    void SetDesc(const CString& strDesc) { m_Desc = strDesc; }
    const std::vector<CHandleRecord>& GetHandles() const { return m_Handles; }
    BOOL Is2D() const { return m_2D ? TRUE : FALSE; }
    int GetIndex() const { return m_Index; }
    void SetIndex(int nIndex) { m_Index = nIndex; }
    const CDRect& GetHandleBox() const { return m_HandleBox; }
    CPaint* GetOwner() const { return m_Owner; }
    // The glue of the two ends: the target shapes, the glue types (0 point
    // glue, 1 shape glue) and the cells that hold the references to the X
    // and Y cell of the target's connection point.
    CPaint* GetConnectBegin() const override { return m_ConnectBegin; }
    CPaint* GetConnectEnd() const override { return m_ConnectEnd; }
    int GetConnectTypeBegin() const override { return m_ConnectTypeBegin; }
    int GetConnectTypeEnd() const override { return m_ConnectTypeEnd; }
    // 0 begin X, 1 begin Y, 2 end X, 3 end Y; null for another index.
    CConnectCell* GetConnectCell(int nIndex) override;
    int32_t GetReserved1() const { return m_Reserved1; }
    int32_t GetReserved2() const { return m_Reserved2; }

    CConnectCell m_ConnectBeginX;
    CConnectCell m_ConnectBeginY;
    CConnectCell m_ConnectEndX;
    CConnectCell m_ConnectEndY;

    // Recalculation (PaintRecalc.cpp). The page's registry re-evaluates a
    // cell and calls OnCellChanged, which records in the pending-update flags
    // what must be rebuilt; after the cells of a run, RecalcGlue performs the
    // recorded updates and RecalcEndPoints moves point-glued ends onto their
    // connection points.
    // FIXME: of the pending updates, only the local-pin cache, the parent
    // transform, the page's flags and the notice to glued shapes are done;
    // redraws, handles, rows and bounds, the relative cells of controls and
    // connection points, pin re-anchoring, parent-relative formulas, guide
    // and branch glue and the end glue search come with their own parts;
    // SetCellValueUndoable (in CPaintBase) records no undo yet and lacks the
    // step of mind-map branches.
    int OnCellChanged(CCell* pCell) override;
    int RecalcGlue() override;
    void RecalcEndPoints() override;
    // FIXME: the undo records of the released glue come with the undo
    // history.
    BOOL OnGlueTargetDeleted(CCellOwner* pTarget, int nFlags) override;
    // Every shape glued to this one has its end points recomputed.
    virtual void NotifyPage();
    // Cells relative to Width (LocPinX, then the X of connection points and
    // of controls) or to Height (the Y cells) are re-evaluated and queued,
    // unless the run already holds them.
    virtual void OnWidthChanged();
    virtual void OnHeightChanged();

protected:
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

    CPaint* m_Owner = nullptr;  // branch this object is attached to; not owned
    CDRect m_HandleBox;
    int m_ResizeBehaviour = 2;
    int m_DblClick = 1;
    int m_DblClickTarget = -1;
    CString m_Name;
    CString m_Desc;
    int m_LayerInd = -1;
    CDPoint m_DragSize;
    CDPoint m_DragAnchor;
    std::vector<CHandleRecord> m_Handles;
    int m_HotHandle = -1;
    CDPoint m_BoundsMin;
    CDPoint m_BoundsMax;
    int32_t m_Reserved1 = -1;  // stored with the shape; nothing reads them
    int32_t m_Reserved2 = 0;
    int m_Level = 0;
    int m_ConnectTypeBegin = 0;
    int m_ConnectTypeEnd = 0;
    CPaint* m_ConnectBegin = nullptr;  // not owned
    CPaint* m_ConnectEnd = nullptr;    // not owned
    int m_2D = 1;
    int32_t m_ImportTag = 0;
    int m_Index = 0xFFFF;
};
