// A plain geometry of branches for the layout's tests: each branch a start,
// a tip, an anchor rectangle and attached extents fixed relative to its tip,
// page and local coordinates the same. Moving a tip carries every
// descendant along, as the glue of real branches does.
#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "engine/shapes/Group.h"
#include "engine/shapes/ShapeTree.h"
#include "maps/MapLayout.h"

class CLayoutGeometry : public CMapLayoutShapes {
public:
    struct Branch {
        CDPoint start;
        CDPoint tip;
        CPaint* pParent = nullptr;
        // Relative to the tip.
        CDRect anchor{-40.0, -10.0, 40.0, 10.0};
        bool bAttached = false;
        CDRect attached;
        bool bFramed = false;
    };

    // The theme: a shape with bounds and no line.
    CPaint* AddTheme(const CDRect& bounds)
    {
        CPaint* pShape = NewShape();
        m_Theme = bounds;
        m_pTheme = pShape;
        return pShape;
    }
    // A branch from start to tip below pParent (the theme or a branch).
    CPaint* Add(CPaint* pParent, CDPoint start, CDPoint tip)
    {
        CPaint* pShape = NewShape();
        Branch& b = m_branches[pShape];
        b.start = start;
        b.tip = tip;
        b.pParent = pParent;
        m_order.push_back(pShape);
        return pShape;
    }
    Branch& Of(const CPaint* pShape) { return m_branches.at(pShape); }
    // The tree over the theme, children in the order they were added.
    std::unique_ptr<CShapeTree> Tree()
    {
        auto pTree = std::make_unique<CShapeTree>(m_pTheme);
        std::map<const CPaint*, CShapeTreeNode*> nodes{{m_pTheme, pTree->GetRoot().GetNode()}};
        for (CPaint* pShape : m_order)
            nodes[pShape] = nodes.at(Of(pShape).pParent)->AddChild(pShape);
        return pTree;
    }

    bool IsBranch(const CPaint* pShape) const override { return m_branches.count(pShape) != 0; }
    CDPoint GetTip(const CPaint& branch) const override { return m_branches.at(&branch).tip; }
    CDPoint GetStart(const CPaint& branch) const override { return m_branches.at(&branch).start; }
    bool PointsLeftLocally(const CPaint& branch) const override
    {
        return m_branches.at(&branch).start.x > m_branches.at(&branch).tip.x;
    }
    CDRect GetBounds(const CPaint&) const override { return m_Theme; }
    void GetAnchor(const CPaint& branch, CDRect& rect) const override
    {
        const Branch& b = m_branches.at(&branch);
        rect = CDRect(b.tip.x + b.anchor.left, b.tip.y + b.anchor.top, b.tip.x + b.anchor.right,
                      b.tip.y + b.anchor.bottom);
    }
    void GetAttachedExtents(const CPaint& branch, double* pMinX, double* pMinY, double* pMaxX,
                            double* pMaxY) const override
    {
        const Branch& b = m_branches.at(&branch);
        if (!b.bAttached)
            return;
        auto widen = [](double* p, double v, bool bMin) {
            if (p != nullptr)
                *p = bMin ? std::min(*p, v) : std::max(*p, v);
        };
        widen(pMinX, b.tip.x + b.attached.left, true);
        widen(pMaxX, b.tip.x + b.attached.right, false);
        widen(pMinY, b.tip.y + b.attached.top, true);
        widen(pMaxY, b.tip.y + b.attached.bottom, false);
    }
    bool IsFramed(const CPaint& branch) const override { return m_branches.at(&branch).bFramed; }
    void RecordTip(CPaint& branch) override { m_records.push_back({&branch, GetTip(branch)}); }
    void MoveTip(CPaint& branch, CDPoint tip) override
    {
        Branch& b = m_branches.at(&branch);
        const CDPoint delta(tip.x - b.tip.x, tip.y - b.tip.y);
        b.tip = tip;
        m_moves.push_back(&branch);
        // Everything below follows the tip.
        for (CPaint* pShape : m_order) {
            for (CPaint* p = Of(pShape).pParent; p != m_pTheme; p = Of(p).pParent) {
                if (p == &branch) {
                    Branch& d = Of(pShape);
                    d.start = CDPoint(d.start.x + delta.x, d.start.y + delta.y);
                    d.tip = CDPoint(d.tip.x + delta.x, d.tip.y + delta.y);
                    break;
                }
            }
        }
    }

    struct Record {
        CPaint* pBranch;
        CDPoint tip;
    };
    std::vector<Record> m_records;
    std::vector<CPaint*> m_moves;

private:
    CPaint* NewShape()
    {
        m_shapes.push_back(std::make_unique<CGroup>());
        return m_shapes.back().get();
    }

    std::vector<std::unique_ptr<CGroup>> m_shapes;
    std::map<const CPaint*, Branch> m_branches;
    std::vector<CPaint*> m_order;
    CPaint* m_pTheme = nullptr;
    CDRect m_Theme;
};
