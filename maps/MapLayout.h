// CMapLayout: the automatic layout of one central theme and everything that
// grows out of it. Only the tips of branch shapes move; the sub-branches
// follow their parent's tip through their glue, so moving a branch carries
// its whole block along.
#pragma once

#include "engine/cells/DRect.h"
#include <map>
#include <memory>
#include <vector>

#include "engine/shapes/ShapeTree.h"

class CPaint;
class CProgressSink;
class CViewContext;

// The vertical interval a branch and all its descendants occupy.
struct CMapBlock {
    double top = 0.0;
    double bottom = 0.0;
    double Height() const { return bottom - top; }
};

// What the layout reads of and does to branch shapes, all in page
// coordinates. CMapLayout's own works on the shapes; tests put a plain
// geometry in its place.
class CMapLayoutShapes {
public:
    virtual ~CMapLayoutShapes() = default;
    // A shape with a start and a tip.
    virtual bool IsBranch(const CPaint* pShape) const = 0;
    virtual CDPoint GetTip(const CPaint& branch) const = 0;
    virtual CDPoint GetStart(const CPaint& branch) const = 0;
    // Control point 1 lies right of control point 2 in the shape's own
    // coordinates.
    virtual bool PointsLeftLocally(const CPaint& branch) const = 0;
    // The theme's bounds.
    virtual CDRect GetBounds(const CPaint& shape) const = 0;
    // The branch's anchor rectangle (text and symbols), seeded with rect.
    virtual void GetAnchor(const CPaint& branch, CDRect& rect) const = 0;
    // Widens the values given by the branch's attached extents.
    virtual void GetAttachedExtents(const CPaint& branch, double* pMinX, double* pMinY, double* pMaxX,
                                    double* pMaxY) const = 0;
    // Roles 13 to 16.
    virtual bool IsFramed(const CPaint& branch) const = 0;
    // The tip's present place goes to the open undo transaction (kind 112).
    virtual void RecordTip(CPaint& branch) = 0;
    // The tip moves; what hangs on it follows.
    virtual void MoveTip(CPaint& branch, CDPoint tip) = 0;
    // Control point 1 lies left of control point 2 in the shape's own
    // coordinates (the raw cells of a real shape).
    virtual bool PointsRightLocally(const CPaint& branch) const;
    // The priority of the branch's symbols: 3, 2 or 1, and 0 for none.
    virtual int GetPriority(const CPaint& branch) const;
    // Between these two, what hangs on the moved tips may follow only at
    // EndMoves, all at once. The layout brackets only moves after which it
    // reads nothing that depends on them but the moved tips themselves.
    virtual void BeginMoves() {}
    virtual void EndMoves() {}
    // Whether the branch's attached extents or its topic change only once
    // its moved tip has been recalculated (objects attached to it, a box
    // arranged about it, a text beside its line's end); false when they are
    // the tip alone.
    virtual bool ExtentsFollowRecalc(const CPaint& /*branch*/) const { return true; }
};

class CMapLayout {
public:
    // Reads the drawing scale, the gap between blocks and the arrangement
    // style from the context once; they hold for the whole run.
    explicit CMapLayout(CViewContext& context);
    // The same run on other shapes, with the values given.
    CMapLayout(CMapLayoutShapes& shapes, double dScale, double dGap, int nStyle);
    ~CMapLayout();

    // Lays out the theme at the tree's root. Steps the progress window once
    // per main branch placed in the last phase; its CCancelException leaves
    // with the moves made so far in place.
    void LayoutTheme(CShapeTreeItem root, CProgressSink* pProgress);
    // Lays out the sub-branches of the item's branch, however deep, and
    // answers the branch's block. Steps once per sub-branch stacked among
    // several.
    CMapBlock LayoutBranch(CShapeTreeItem item, CProgressSink* pProgress);

    // The tip moves made so far.
    int GetMoveCount() const { return m_nMoves; }

protected:
    struct Entry {
        CPaint* pBranch = nullptr;
        double dTipY = 0.0;
        CMapBlock block;
    };
    struct Column;

    CDPoint GetTip(const CPaint& branch) const { return m_pShapes->GetTip(branch); }
    CDPoint GetStart(const CPaint& branch) const { return m_pShapes->GetStart(branch); }
    double AttachedMaxX(const CPaint& branch, double x) const;
    double AttachedMinX(const CPaint& branch, double x) const;
    void RecordTip(CPaint& branch) { m_pShapes->RecordTip(branch); }
    void Init(double dScale, double dGap, int nStyle);
    void MoveTip(CPaint& branch, CDPoint tip);
    // The block of a branch without children: its anchor's height widened
    // by its attached objects.
    CMapBlock OwnExtent(const CPaint& branch) const;
    // Pulls or pushes a child's tip clear of its parent; the result is the
    // new tip x.
    double ClearOfParent(const CPaint& parent, const CPaint& child, CDPoint tip) const;
    CMapBlock StackChildren(CPaint& parent, std::vector<Entry>& children, CProgressSink* pProgress);
    void StackColumn(Column& column, bool bLeft, CProgressSink* pProgress);
    // Once the stacked tips are recalculated: whether two neighbours of the
    // column now overlap (a topic beside its line's end moves as the line
    // turns, and may pass to its other side), and if so each block widened
    // by what its branch now covers, for stacking again.
    bool ReadColumnAgain(Column& column) const;
    // Runs step inside one bracket of moves. A Cancel out of step still
    // ends the bracket, so that the moves made so far are complete; a
    // failure of that ending must not replace the Cancel.
    template <class Step>
    void InOneBracket(Step step)
    {
        m_pShapes->BeginMoves();
        try {
            step();
        } catch (...) {
            try {
                m_pShapes->EndMoves();
            } catch (...) {
            }
            throw;
        }
        m_pShapes->EndMoves();
    }
    // Recalculates the moves made so far in the open bracket before the
    // layout reads what hangs on them.
    void FlushMoves()
    {
        m_pShapes->EndMoves();
        m_pShapes->BeginMoves();
    }
    // Reads the theme's box for a run over it.
    void SetTheme(const CPaint& theme);
    // The clearance d of a main branch in the Left and Right styles.
    double SideClearance(const CPaint& branch) const;
    // Left and Right: puts the tip at least d beyond the theme's edge on
    // the style's side, turning a branch over that points the other way.
    // Answers whether the tip moved.
    bool PlaceBeyondTheme(CPaint& branch, CDPoint tip, double d);
    // The horizontal correction of a stacked main branch, in the styles
    // that make one: the tip's new x.
    double CorrectColumnX(const CPaint& branch, CDPoint tip, bool bLeft) const;
    // Once every tip stands where the stacking put it: level by level from
    // the main branches out, pushes each sub-branch whose topic overlaps its
    // parent's outwards until it keeps clear of it. A steep line's topic
    // turns with it and may reach past its tip, which is all the stacking
    // keeps clear of.
    void ClearOfParentTopics(CShapeTreeItem root);
    // One round of that for one branch; answers whether a tip moved.
    bool PushChildrenClear(CShapeTreeItem item);

    std::unique_ptr<CMapLayoutShapes> m_pOwnShapes;
    CMapLayoutShapes* m_pShapes = nullptr;
    double m_dScale = 1.0;
    double m_dGap = 0.0;
    int m_nStyle = 0;
    CDPoint m_ThemeMin;
    CDPoint m_ThemeMax;
    CDPoint m_Hub;
    int m_nMoves = 0;
    // The span of each parent's stacked sub-branches, from its tip's y.
    std::map<const CPaint*, CMapBlock> m_Spans;
};
