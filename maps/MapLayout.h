// CMapLayout: the automatic layout of one central theme and everything that
// grows out of it. Only the tips of branch shapes move; the sub-branches
// follow their parent's tip through their glue, so moving a branch carries
// its whole block along.
#pragma once

#include "engine/cells/DRect.h"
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

class CMapLayout {
public:
    // Reads the drawing scale, the gap between blocks and the arrangement
    // style from the context once; they hold for the whole run.
    explicit CMapLayout(CViewContext& context);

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

    // Control point 2 (the tip) and 1 (the start) in page coordinates.
    static CDPoint GetTip(const CPaint& branch);
    static CDPoint GetStart(const CPaint& branch);

private:
    struct Entry {
        CPaint* pBranch = nullptr;
        double dTipY = 0.0;
        CMapBlock block;
    };
    struct Column;

    void RecordTip(CPaint& branch) const;
    void MoveTip(CPaint& branch, CDPoint tip);
    // The block of a branch without children: its anchor's height widened
    // by its attached objects.
    CMapBlock OwnExtent(const CPaint& branch) const;
    // Pulls or pushes a child's tip clear of its parent; the result is the
    // new tip x.
    double ClearOfParent(const CPaint& parent, const CPaint& child, CDPoint tip) const;
    CMapBlock StackChildren(CPaint& parent, std::vector<Entry>& children, CProgressSink* pProgress);
    void StackColumn(Column& column, bool bLeft, CProgressSink* pProgress);

    CViewContext& m_Context;
    double m_dScale = 1.0;
    double m_dGap = 0.0;
    int m_nStyle = 0;
    CDPoint m_ThemeMin;
    CDPoint m_ThemeMax;
    CDPoint m_Hub;
    int m_nMoves = 0;
};
