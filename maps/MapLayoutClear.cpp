// CMapLayout: sub-branches pushed clear of their parent's topic once the
// stacking has put every tip in place.
#include "maps/MapLayout.h"

#include <algorithm>
#include <vector>

namespace {

// Each round moves the tips by what their topics overlap as they stand; a
// moved line turns, and its topic with it, so a few rounds settle it.
constexpr int kRounds = 4;
// Overlaps up to this are rounding, and the distance a pushed topic keeps
// from its parent's, in page units at scale 1.
constexpr double kOverlapSlack = 0.5;
constexpr double kTopicMargin = 50.0;

std::vector<CShapeTreeItem> ChildrenOf(const std::vector<CShapeTreeItem>& parents)
{
    std::vector<CShapeTreeItem> children;
    for (const CShapeTreeItem& parent : parents) {
        for (int i = 0; i < parent.GetChildCount(); i++) {
            CShapeTreeItem child;
            if (parent.GetChild(i, child))
                children.push_back(child);
        }
    }
    return children;
}

}  // namespace

void CMapLayout::ClearOfParentTopics(CShapeTreeItem root)
{
    // The main branches' sub-branches first: a push carries the pushed
    // branch's own sub-branches along, which are looked at on the next level.
    std::vector<CShapeTreeItem> parents = ChildrenOf({root});
    while (!parents.empty()) {
        for (int nRound = 0; nRound < kRounds; nRound++) {
            // The topics are read as the moves so far have left them.
            FlushMoves();
            bool bMoved = false;
            for (const CShapeTreeItem& parent : parents)
                bMoved |= PushChildrenClear(parent);
            if (!bMoved)
                break;
        }
        parents = ChildrenOf(parents);
    }
}

bool CMapLayout::PushChildrenClear(CShapeTreeItem item)
{
    CPaint* pParent = item.GetShape();
    if (!m_pShapes->IsBranch(pParent))
        return false;
    const CDPoint own = GetTip(*pParent);
    CDRect box(own.x, own.y, own.x, own.y);
    m_pShapes->GetAnchor(*pParent, box);
    const double dSlack = kOverlapSlack * m_dScale;
    const double dMargin = kTopicMargin * m_dScale;
    bool bMoved = false;
    for (int i = 0; i < item.GetChildCount(); i++) {
        CShapeTreeItem child;
        if (!item.GetChild(i, child) || !m_pShapes->IsBranch(child.GetShape()))
            continue;
        CPaint& branch = *child.GetShape();
        CDPoint tip = GetTip(branch);
        const bool bRight = tip.x > GetStart(branch).x;
        CDRect topic(tip.x, tip.y, tip.x, tip.y);
        m_pShapes->GetAnchor(branch, topic);
        // Beside the parent's topic, above or below it, nothing is in the
        // way; nor is a child already past it.
        if (topic.bottom <= box.top + dSlack || topic.top >= box.bottom - dSlack)
            continue;
        const double dOver = bRight ? box.right - topic.left : topic.right - box.left;
        if (dOver <= dSlack)
            continue;
        // A margin beyond the edge, so that the line, turning flatter as the
        // tip goes out, seldom brings the topic back.
        RecordTip(branch);
        tip.x += bRight ? dOver + dMargin : -(dOver + dMargin);
        MoveTip(branch, tip);
        bMoved = true;
    }
    return bMoved;
}
