// The benchmarks' mind-map trees: N nodes (the central theme included; the
// theme has 8 children, every other node up to 5, filled level by level, the
// last level spread evenly over its parents; node i, breadth first, reads
// "Node i"), made of the built-in libraries' masters. Header-only; the
// prepared tree's shapes are on no page until a map is generated from it.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/ShapeTree.h"
#include "engine/shapes/TextBlock.h"
#include "tools/minddata/masters/MindMasters.h"

namespace benchtree {

// The children each node of the tree gets, breadth first.
inline std::vector<int> ChildCounts(int nNodes)
{
    std::vector<int> counts(static_cast<size_t>(nNodes), 0);
    int nPlaced = 1;
    int nLevelStart = 0;
    int nLevelSize = 1;
    while (nPlaced < nNodes) {
        const int nPerParent = nLevelStart == 0 ? 8 : 5;
        const int nCapacity = nLevelSize * nPerParent;
        const int nLeft = nNodes - nPlaced;
        const int nNext = std::min(nCapacity, nLeft);
        // A full level fills every parent; the last one is spread evenly.
        for (int i = 0; i < nLevelSize; i++) {
            const int nShare = nNext / nLevelSize + (i < nNext % nLevelSize ? 1 : 0);
            counts[static_cast<size_t>(nLevelStart + i)] = nShare;
        }
        nPlaced += nNext;
        nLevelStart += nLevelSize;
        nLevelSize = nNext;
    }
    return counts;
}

inline std::unique_ptr<CPaint> NewNode(int nIndex, int nLevel)
{
    std::unique_ptr<CPaint> pShape = nLevel == 0
        ? minddata::NewCentralTheme()
        : minddata::NewBranchMaster(nLevel == 1 ? ROLE_MAIN_CURVED : ROLE_SUB_CURVED);
    if (CTextBlock* pText = pShape->GetTextBlock(0))
        pText->SetText(CString(("Node " + std::to_string(nIndex)).c_str()), nullptr);
    return pShape;
}

// The prepared tree: shapes not on any page, owned by the map once it is
// generated.
inline std::unique_ptr<CShapeTree> BuildTree(int nNodes)
{
    const std::vector<int> counts = ChildCounts(nNodes);
    auto pTree = std::make_unique<CShapeTree>(NewNode(0, 0).release());
    std::vector<CShapeTreeNode*> queue{pTree->GetRoot().GetNode()};
    std::vector<int> levels{0};
    int nNext = 1;
    for (size_t i = 0; i < queue.size(); i++) {
        for (int c = 0; c < counts[i]; c++) {
            queue.push_back(queue[i]->AddChild(NewNode(nNext++, levels[i] + 1).release()));
            levels.push_back(levels[i] + 1);
        }
    }
    return pTree;
}

}  // namespace benchtree
