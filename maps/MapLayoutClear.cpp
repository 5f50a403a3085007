// CMapLayout: sub-branches pushed clear of their parent's topic once the
// stacking has put every tip in place.
#include "maps/MapLayout.h"

#include <algorithm>
#include <vector>

namespace {

// Each round moves the tips by what their topics overlap as they stand; a
// moved line turns, and its topic with it, so a few rounds settle it.
constexpr int kRounds = 4;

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

    struct Child {
        CPaint* pBranch;
        bool bRight;
    };
    std::vector<Child> children;
    // How far the children of each side must go: left, right.
    double dPush[2] = {0.0, 0.0};
    for (int i = 0; i < item.GetChildCount(); i++) {
        CShapeTreeItem child;
        if (!item.GetChild(i, child) || !m_pShapes->IsBranch(child.GetShape()))
            continue;
        CPaint& branch = *child.GetShape();
        const CDPoint tip = GetTip(branch);
        const bool bRight = tip.x > GetStart(branch).x;
        children.push_back({&branch, bRight});
        CDRect topic(tip.x, tip.y, tip.x, tip.y);
        m_pShapes->GetAnchor(branch, topic);
        // Beside the parent's topic, above or below it, nothing is in the way.
        if (topic.bottom <= box.top || topic.top >= box.bottom)
            continue;
        const double dShort = bRight ? box.right - topic.left : topic.right - box.left;
        double& dSide = dPush[bRight ? 1 : 0];
        dSide = std::max(dSide, dShort);
    }
    if (dPush[0] <= 0.0 && dPush[1] <= 0.0)
        return false;
    // The whole side goes, so that its topics stay in one column.
    bool bMoved = false;
    for (const Child& child : children) {
        const double d = dPush[child.bRight ? 1 : 0];
        if (d <= 0.0)
            continue;
        RecordTip(*child.pBranch);
        CDPoint tip = GetTip(*child.pBranch);
        tip.x += child.bRight ? d : -d;
        MoveTip(*child.pBranch, tip);
        bMoved = true;
    }
    return bMoved;
}
