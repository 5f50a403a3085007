// The walk of a branch tree as the page's registry records it: from a shape
// down its child branches, depth first in the order they were registered.
// Glue formulas of a loaded document can form a cycle, so the walk visits
// each shape at most once.
#pragma once

#include <unordered_set>
#include <vector>

#include "engine/render/ViewContext.h"
#include "engine/shapes/Paint.h"

// Calls visit(pShape) for pStart and every branch below it, a parent before
// its children, skipping the shapes already in visited (which the walk adds
// to); visit may add shapes of its own. Without a context only pStart is
// visited.
template <class Visit>
void WalkBranchesOnce(CPaint* pStart, const CViewContext* pContext,
                      std::unordered_set<const CPaint*>& visited, Visit visit)
{
    std::vector<CPaint*> pending{pStart};
    while (!pending.empty()) {
        CPaint* pShape = pending.back();
        pending.pop_back();
        if (!visited.insert(pShape).second)
            continue;
        visit(pShape);
        const std::vector<CCellOwner*>* pChildren = pContext != nullptr ? pContext->GetConnections(pShape)
                                                                        : nullptr;
        if (pChildren == nullptr)
            continue;
        for (auto it = pChildren->rbegin(); it != pChildren->rend(); ++it)
            pending.push_back(CPaint::FromOwner(*it));
    }
}
