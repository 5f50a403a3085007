// CMapSortedLayout: the layout of a theme whose branches were put in a
// sorted order. It is CMapLayout's with the order kept: the main branches
// fill their columns in tree order, nothing changes sides afterwards, and
// under the priority method the priority levels stand apart by a gap.
#pragma once

#include "maps/MapLayout.h"

class CMapSortedLayout : public CMapLayout {
public:
    // nMethod: 1 name A to Z, 2 name Z to A, 3 priority, 4 number.
    // bAllLevels: the sub-branches were sorted too, so every level keeps
    // the tree's order; otherwise below the main branches the placement
    // decides, as in an arrangement.
    CMapSortedLayout(CViewContext& context, int nMethod, bool bAllLevels);
    CMapSortedLayout(CMapLayoutShapes& shapes, double dScale, double dGap, int nStyle, int nMethod,
                     bool bAllLevels);

    // Lays out the theme at the tree's root in the tree's order. Steps the
    // progress window once per main branch placed and as the branches'
    // layouts step it; its CCancelException leaves with the moves made so
    // far in place. A root that is a branch has its sub-branches laid out.
    void LayoutSortedTheme(CShapeTreeItem root, CProgressSink* pProgress);
    // Lays out the sub-branches of the item's branch in the tree's order,
    // however deep, and answers the branch's block.
    CMapBlock LayoutSortedBranch(CShapeTreeItem item, CProgressSink* pProgress);

private:
    // Which column the priority levels 0 to 3 go to when they stand apart.
    enum class Grouping { None, A, C, D };

    // The block of a main branch's sub-levels, in the order the options say.
    CMapBlock LayoutSubLevels(CShapeTreeItem item, CProgressSink* pProgress);
    // Several children in list order with the priority gaps between them;
    // the parent's block.
    CMapBlock StackSorted(CPaint& parent, std::vector<Entry>& children, CProgressSink* pProgress);
    // Stacks one column: bForward walks it from its first entry.
    void StackSortedColumn(std::vector<Entry>& column, bool bLeft, bool bForward, double dExtra,
                           CProgressSink* pProgress);
    int Priority(const CPaint& branch) const;

    int m_nMethod = 1;
    bool m_bAllLevels = false;
};
