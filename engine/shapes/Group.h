// CGroup (type 1): the composite shape. It owns an ordered member list
// (index 0 drawn first, guides always behind the other members) and passes
// its context, parent, transform, state, flags and identity operations on to
// its members. Every page keeps its shapes in one root group (object id 0).
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/shapes/Paint.h"
#include "engine/shapes/QuickSymbolCodes.h"

class CGroup : public CPaint {
public:
    // The base construction, an empty member list, then the group's defaults.
    CGroup();
    // Deletes the members it still holds.
    ~CGroup() override;

    // A new group with this group's own members copied and every member
    // cloned; null when a member cannot be cloned.
    std::unique_ptr<CPaint> Clone() const override;
    // Nothing (0) while the group's members hide it (not for a group that
    // no other holds, a page's root) or, on a printer or in an export, while
    // it is NonPrinting; else every member that is not a guide, in drawing
    // order, the answers ORed. The update rectangle is left to the members.
    int Draw() override;
    void Serialize(CArchiveEx& ar, int nVersion) override;
    int SerializeCells(CArchive& ar, int nVersion) override;
    // The hyperlink descriptions of the group and its members as one block
    // on the class library's archive (copies through the clipboard); 1.
    virtual int SerializeMembers(CArchive& ar);
    int GetType() const override;
    // The double-click action: 2 for a group with a role code, else 3.
    void InitDefaults() override;
    // Every member's Clear, then the member is deleted; then the base Clear.
    void Clear() override;

    // Members. AddChild takes the shape over and returns its index: a guide,
    // or any shape into an empty group, is appended; any other shape goes
    // right after the last member that is not a guide (index 0 when all are
    // guides). The caller sets the member's parent and context.
    virtual int AddChild(std::unique_ptr<CPaint> pShape);
    // Takes member n out of the list and hands it to the caller; null for
    // an index outside the list.
    std::unique_ptr<CPaint> RemoveMember(int n);
    int GetMemberCount() const override;
    // Member n, or null when n is negative or not below the count.
    CPaint* GetMember(int n) const override;
    // The member's index, or -1. Constant time while the list is unchanged
    // (each member keeps where it was last seen); after a change one search
    // finds it, and a further miss numbers every member once.
    int IndexOfMember(const CPaint* pShape) const;
    // Takes the shape over at index n (0..count; another index appends);
    // returns the index it got. The caller sets its parent and context.
    int InsertMember(int n, std::unique_ptr<CPaint> pShape);
    // InsertMember of each shape in turn (null ones skipped), in one pass
    // over the list when the indexes ascend.
    struct CMemberInsertion {
        int nIndex = 0;
        std::unique_ptr<CPaint> pShape;
    };
    void InsertMembers(std::vector<CMemberInsertion>& insertions);
    // Takes the listed shapes that are members out of the list and hands
    // them over in the order listed; a shape that is not a member (or is
    // listed again) is skipped. For each in turn, beforeLeaving runs while
    // it is still a member, then it leaves the group (it is no longer held
    // and leaves the page's id index), then afterLeaving runs. The list
    // closes up once, at the end: until then the leaving shapes keep their
    // slots, so that the whole batch costs one pass.
    std::vector<std::unique_ptr<CPaint>> RemoveMembers(const std::vector<CPaint*>& shapes,
                                                       const std::function<void(CPaint*)>& beforeLeaving,
                                                       const std::function<void(CPaint*)>& afterLeaving);
    // Moves member nFrom so that it ends at index nTo; FALSE (nothing
    // changed) when either lies outside the list.
    BOOL MoveMember(int nFrom, int nTo);
    // Dissolves the group into pParent: member k goes to index positions[k]
    // of pParent (members beyond the list are appended), re-expressed in
    // pParent's coordinates (pins and end points through the group's
    // placement, the group's angle added, a flip of the group inverting the
    // member's). The group keeps no members.
    void TransformChildren(CGroup* pParent, const std::vector<int32_t>& positions);

    // The members first (with the same list), then the group itself unless
    // it is a page's root group (id 0).
    void Recalculate(CViewContext* pContext, const std::vector<CPaint*>* pInserted) override;
    void RecalcHandles(CViewContext* pContext) override;
    // The group's own hyperlink entry, then its members' in member order.
    void SerializeHyperlink(CArchiveEx& ar) override;
    // Only the members are re-expressed, each in this group.
    void OnIDChanged() override;
    // The largest id of the group and its members at any depth.
    int GetMaxID() const override;
    // A map object's symbol group: member 2 for the styles whose topic is a
    // member (roles 12 to 17), else member 0; null without that member.
    CPaint* GetSymbolGroup() override;
    // Draw for previews and off-screen output: the same without the layer
    // test, each member but the guides drawn through its own DrawContent;
    // the answers ORed.
    int DrawContent() override;
    // -1 when the group is the shape to leave out (and, asked for sides,
    // when it is not idle); else the group's own answer, then each member's
    // in order; the first that is not -1 wins.
    int FindGlueForShape(const CDPoint& pagePoint, CPaint*& rFound, int nDim) override;
    int FindGlueForShapeIdle(const CDPoint& pagePoint, CPaint*& rFound, int nDim) override;

    // Own first, then the members (FindByID stops at the first hit).
    CPaint* FindByID(int nID) override;
    BOOL Contains(const CPaint* pShape) const override;
    void AllocateID() override;
    void ReleaseID() override;
    void ReclaimID() override;
    void AddFlags(int32_t nBits) override;
    void RemoveFlags(int32_t nBits) override;
    void CountShapes(int& nCount) const override;

    // Passed on to the members: the context, the group itself as parent,
    // the group's local-to-page transform, the interaction state, the layer.
    void SetViewContext(CViewContext* pContext) override;
    void SetParent(CPaint* pParent) override;
    int SetParentTransform(const CTransform& transform) override;
    void SetInteractionState(int nState) override;
    void SetLayer(int nLayer) override;
    void UpdateLocPinCache() override;

    // Rotation, deletion and flips are refused when any member refuses them;
    // otherwise the group's own protection decides.
    BOOL IsLocked(int nKind) const override;
    // Hit tests: the group's own box first (CPaint::HitTest), then the
    // members from the top, guides skipped. HitTest answers the deepest
    // member hit, HitTestTopLevel the member held directly.
    CPaint* HitTest(const CDPoint& point, int nKind) override;
    CPaint* HitTestTopLevel(const CDPoint& point) override;
    CPaint* HitTestDeep(const CDPoint& point) override;
    // A group is hidden or locked through its members (its own layer is not
    // tested) and, for kinds 1 and 3, by its own branch level.
    int CheckLayer(int nKind) const override;
    // 0 when non-printing; else whether any member reaches outside.
    int ExtendsBeyondRect(const CDRect& rect) override;
    // The branch-level filter a page's root group keeps: branch levels above
    // it are hidden; negative (the default) shows every level.
    int GetBranchLevels() const { return m_BranchLevels; }
    void SetBranchLevels(int nLevels) { m_BranchLevels = nLevels; }

    // With a non-zero flag null; otherwise the first text block of the
    // members from the top.
    CTextBlock* GetTextBlock(int nFlag) override;
    // The line format of member 0, or the group's own without members.
    CLineFormat* GetLineStyle() override;

    // The style setters (GroupStyle.cpp) leave a format-protected group
    // alone, give a legend's value to its frame (member 0) only, and
    // otherwise to every member in order but those whose layer hides or
    // locks them; when any was skipped the user is warned once.
    int SetLineWeight(int nValue) override;
    int SetLinePattern(int nValue) override;
    int SetLineColor(int nValue) override;
    int SetLineBegin(int nValue) override;
    int SetLineEnd(int nValue) override;
    int SetLineEndSize(int nValue) override;
    int ShowLine() override;
    int SetFillColor(int nValue) override;
    int SetFillPatColor(int nValue) override;
    int SetShadowColor(int nValue) override;
    int SetShadowPatColor(int nValue) override;
    int SetFillPattern(int nValue) override;
    int SetShadowPattern(int nValue) override;
    int ShowFill() override;
    // Lays a legend's entries out below one another beside their symbols.
    void LayoutLegend();

    // Text formats (GroupText.cpp): every member takes the change, from the
    // last to the first; a legend then lays its entries out again after a
    // character format or a font-size step. The member count.
    int ApplyTextFormat(int nValue, uint32_t nMask, int nFirst, int nLast) override;
    int ApplyParagraphFormat(int nKind, double dValue, int nFirst, int nLast) override;
    int ApplyTextBlockFormat(int nKind, double dValue) override;
    void StepFontSize(int bLarger) override;

    // The members' boxes side by side, in member order, for the hit walks:
    // reading them touches no member. Made again after a member's bounds or
    // the member list changed.
    struct CMemberBox {
        CDPoint lo;  // the bounds' corners in ascending order
        CDPoint hi;
        int nType = 0;
        // A node of a map (role 1 to 17): its marks lie outside its box.
        bool bMapNode = false;
    };
    const std::vector<CMemberBox>& GetMemberBoxes() const;
    // A held member's bounds changed.
    void MemberBoundsChanged() { m_bBoxesValid = false; }
    // The guides among the members, counted as they join and leave: the
    // glue of a moved shape to guides looks at no member of a group
    // without guides.
    int GetGuideCount() const { return m_nGuides; }

    // Selection handles (GroupHandles.cpp): every member's handle box, then
    // the group's own.
    void UpdateHandles() override;
    // Handle drags (GroupDrag.cpp): the group's own drag; a vertex drag
    // (state 5) also puts every member into it. A group that was moved or
    // turned brings its glued ends up to date (RecalcEndPoints) first.
    void BeginHandleDrag(const CShapeSet* pMoving) override;
    int EndHandleDrag(int nArgument) override;
    // Repainting: the group's own area, then every member's.
    void Invalidate() override;

    // Guides and the glue to them (GroupGuide.cpp). Every member that is a
    // group is walked the same way, every other member updates its rows;
    // answers the member count.
    int ForEachChildReset();
    // Keeping glue (GroupReglue.cpp): the group's own ends, then every
    // member's with flag 1.
    void ReglueEnds(int nFlag) override;
    // Glue of dropped line ends (GroupGlueSearch.cpp): -1 when the group is
    // the shape to leave out or busy; else the group's own answer, then each
    // member's in order, the first that is not -1 winning. The highlight
    // goes to every member, then to the group's own points unless it is
    // pOther.
    int FindGluePoint(CDPoint& pagePoint, CPaint*& rFound, int nDim) override;
    int FindGlueConnection(CDPoint& pagePoint, CPaint*& rFound, int bAdd, int nDim) override;
    void DrawGlueHighlight(int nColor, CPaint* pOther) override;
    // Hyperlinks and image-map areas (GroupHyperlink.cpp).
    // The group's own link; then, from another group, each member takes the
    // link of the other's member at the same place counted from the top;
    // between two map objects the text holders and the symbol groups too.
    void CopyHyperlinkFrom(const CPaint& other) override;
    // The group's own link (not a page's root group's), then the members'.
    void CollectLinksTo(int nPageID, std::vector<CPaint*>& shapes) override;
    // The group's own link, then the members' from the top.
    void CollectFileLinks(std::vector<CPaint*>& shapes) override;
    // Each member's area from the top; 1 when any was written.
    int WriteImageMapArea(CString& strOut, const CString& strBaseName, const CString& strLinkFolder,
                          const CHtmlExportContext& context, const CDPoint& origin,
                          const CDPoint& scale) override;

    // The branch tree (GroupBranchTree.cpp). UpdateParentLink: a group with
    // an id links itself, then every member links; a page's root group
    // then sets the levels from every member without a parent branch.
    // HitIfProtected: the group when it is a protected symbol under the
    // point, else the first answer of its members from the top.
    // PlaceByRole: nothing for a legend; a group that takes a slot itself
    // answers 1, else every member is asked. AddIDToSortedList: its own id,
    // then its members'. GetChildAfter: a map object or the central theme
    // is itself; otherwise the first answer of its members on shown,
    // unlocked layers, from the first (from the last with bBackwards).
    void UpdateParentLink() override;
    CPaint* HitIfProtected(const CDPoint& point) override;
    int PlaceByRole(std::vector<CPaint*>& slots) override;
    void AddIDToSortedList(std::vector<int32_t>& ids) override;
    CPaint* GetChildAfter(int bBackwards) override;
    // A page's root group: every branch on the page linked to its parent,
    // then the levels numbered from the roots (UpdateParentLink of id 0).
    void RelinkPage();

    // Bounds, the frame fit, member walks and the rest of what a group passes
    // on to its members.
    // Bounds (GroupBounds.cpp); guides never count. ComputeBounds: the
    // members' drawn bounds (with nFlag the boxes of their frames) in the
    // coordinates of transform; without a member that answers, the group's
    // own frame and 0. GetBoundsRect makes the group's box from its members'
    // and adds it to the caller's pair; a group of guides only keeps its
    // frame as its box and adds nothing (0). GetExtents: the members' union,
    // 0 (outputs untouched) when none answers.
    int ComputeBounds(const CTransform& transform, CDPoint& min, CDPoint& max, int nFlag) override;
    // A member has left (removed, still alive): the group's own bounds are
    // made again (its members' left as they are) only when the removed
    // shape's stored bounds reached an edge of them that no remaining
    // member's reaches. TRUE when they were made again.
    BOOL UpdateBoundsAfterRemoval(const CPaint& removed);
    // A member has joined with its stored bounds made: the group's own
    // bounds grow to take them in, the other members' left as they are.
    void UpdateBoundsAfterInsertion(const CPaint& added);
    int GetBoundsRect(CDPoint& min, CDPoint& max, BOOL& bFirst) override;
    int UnionBounds(CDPoint& min, CDPoint& max, BOOL& bFirst) override;
    void UpdateBounds() override;
    int GetExtents(CDPoint& min, CDPoint& max) override;
    // The frame fit (GroupFrameFit.cpp). ResetTransformFormulas fits the
    // frame to the members' frames (never thinner than one unit) without
    // moving them on the page. MoveOriginToBounds puts the frame's origin at
    // min, a point of the frame, the members staying in place.
    // OffsetMembers moves the members by (dx, dy) of the frame; locked pins
    // follow their formulas again. InitFromMembers prepares a group just
    // filled with shapes. ChildrenToPage adds the group's pin to the
    // members' pins (and ends). HitOwnHandle: the shape base's handle test.
    void ResetTransformFormulas() override;
    void MoveOriginToBounds(const CDPoint& min, const CDPoint& max);
    void OffsetMembers(double dx, double dy);
    void InitFromMembers();
    virtual void ChildrenToPage();
    virtual int HitOwnHandle(const CDPoint& point, HandleHit& hit, const std::vector<CVertexRef>* pMarks,
                             int bRecordHot);
    // Member walks (GroupMemberWalk.cpp). The next (previous) member from
    // index n, cyclically, that no hidden or locked layer holds; member n
    // itself when the walk comes round; null for an empty group or an index
    // outside the list.
    CPaint* GetNextMember(int n) const;
    CPaint* GetPreviousMember(int n) const;
    BOOL HasMemberWithRole(int nRole) const;
    // Counts the quick symbols among pGroup's members (none for null).
    static void CountSymbolCodes(const CGroup* pGroup, std::array<int, kQuickSymbolCount>& counts);
    // The first member that is the central theme, else the first plain
    // member (role 0) that is not a guide; null when there is none.
    CPaint* FindCentralTheme() const;
    // Snaps and text hits (GroupSnap.cpp): the nearest answer of the members
    // (SnapToNearestPoint asks the group's own points too).
    int SnapToFrame(const CDPoint& pagePoint, CDPoint& out) override;
    int SnapToNearestPoint(const CDPoint& pagePoint, CDPoint& out) override;
    int HitText(const CDPoint& point) override;
    // Passed on to every member (GroupForward.cpp); see each body for the
    // order and how the answers combine.
    int DropCellReferences(int nFreeze) override;
    void SetEditMode(int nMode) override;
    void NotifyPage() override;
    void ForEachRowRecalc() override;
    void ForEachRowReset() override;
    void RelayoutText() override;
    void UpdateTextLayout() override;
    void RefreshText(int nFlag) override;
    // The font lists of the members' text; the answer is the member count.
    int CollectFontsById(CFontTable& target, const CFontTable& source) override;
    int CollectFonts(CFontTable& target, const std::vector<CFontFace>& fonts) override;
    int RemapFonts(const CIdMap& map) override;
    void SaveObjectData(CEmbeddedItemHost* pHost) override;
    void LoadObjectData(CEmbeddedItemHost* pHost) override;
    void NormalizeCells() override;
    void WriteTextExport(CString& strOut) override;
    CPaint* FindByObjectKey(const void* pKey) override;
    CPaint* HasText(int nSelector) override;
    CString GetText() override;
    // The three marks of a boxed main branch along the part of its line
    // outside the parent branch (GroupLegend.cpp).
    void ArrangeMembers() override;

private:
    // A shape joining the member list: it joins the page's id index with
    // everything below it when the group is in a page, and the group holds
    // it. One leaving: it leaves the index and is no longer held.
    void MemberJoined(CPaint* pShape);
    void MemberLeft(CPaint* pShape);
    // Notes every member's index in the member's slot hint.
    void NumberMembers() const;

    // A member taken out by RemoveMembers whose slot is not closed yet.
    static constexpr int32_t kLeavingSlot = -2;

    // The walk of the style setters: apply runs on each member that takes
    // the value.
    void ApplyStyleToMembers(const std::function<void(CPaint&)>& apply);

    std::vector<std::unique_ptr<CPaint>> m_Members;
    int m_BranchLevels = -1;
    mutable std::vector<CMemberBox> m_Boxes;
    mutable bool m_bBoxesValid = false;
    int m_nGuides = 0;
    // Set by a lookup that missed its hint and searched; the next miss
    // before the list changes numbers every member.
    mutable bool m_bNumberOnMiss = false;
};
