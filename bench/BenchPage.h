// CBenchPage: one page of the real drawing for the benchmarks that prepare or
// drag the shapes of a page: the drawing, its page with a root group, and
// the view context, the process's current one while the page lives. Shapes
// are placed and added the way the document adds them; lines are path
// shapes placed by their ends; a hub is a box with a connection point on
// each frame point, for the benchmarks that glue many lines to one shape.
#pragma once

#include <memory>
#include <vector>

#include "document/Drawing.h"
#include "document/Page.h"
#include "engine/render/CurrentContext.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Shape.h"

// A line: a path shape placed by its ends.
class CBenchLine : public CShape {
public:
    CBenchLine() { m_2D = 0; }
};

class CBenchPage {
public:
    CBenchPage()
    {
        auto pPage = std::make_unique<CPage>();
        pPage->SetRootGroup(std::make_unique<CGroup>());
        m_pPage = pPage.get();
        m_Drawing.AddPage(std::move(pPage));
        m_Drawing.SetCurrentPage(m_pPage);
        m_Context.SetDocument(&m_Drawing);
        m_Context.SetPage(m_pPage);
        m_Context.MakeCurrent();
        m_pPage->GetRootGroup()->SetViewContext(&m_Context);
    }
    ~CBenchPage() { ResetCurrentViewContext(); }
    CBenchPage(const CBenchPage&) = delete;
    CBenchPage& operator=(const CBenchPage&) = delete;

    CGroup* GetRoot() const { return m_pPage->GetRootGroup(); }
    CViewContext* GetContext() { return &m_Context; }

    // Plain values: the size, the pin and a local pin at the centre.
    static void Place(CPaint* p, double w, double h, double x, double y)
    {
        CTransformCells* t = p->GetTransformCells();
        t->Width.SetValue(w);
        t->Height.SetValue(h);
        t->PinX.SetValue(x);
        t->PinY.SetValue(y);
        t->LocPinX.SetValue(w / 2);
        t->LocPinY.SetValue(h / 2);
        p->UpdateLocPinCache();
    }
    // A connection point at (x, y) in the shape's local units.
    static void AddConnectionPoint(CPaint* p, double x, double y)
    {
        auto pPoint = std::make_unique<CCellPoint>();
        pPoint->X.SetValue(x);
        pPoint->Y.SetValue(y);
        p->GetConnections().push_back(std::move(pPoint));
    }
    // A line 10 x 1 with its pin at the origin, its ends where given.
    static void PlaceLine(CPaint* pLine, const CDPoint& begin, const CDPoint& end)
    {
        Place(pLine, 10, 1, 0, 0);
        pLine->BeginX.SetValue(begin.x);
        pLine->BeginY.SetValue(begin.y);
        pLine->EndX.SetValue(end.x);
        pLine->EndY.SetValue(end.y);
    }
    // A hub for lines to glue to: a w x h box with its pin at the origin and
    // a connection point on each of its eight frame points
    // (CPaint::FramePoint 0 to 7), added to pGroup.
    CShape* AddHub(CGroup* pGroup, double w, double h)
    {
        auto pHub = std::make_unique<CShape>();
        CShape* pRaw = pHub.get();
        Place(pRaw, w, h, 0, 0);
        for (int i = 0; i < 8; i++) {
            const CDPoint p = CPaint::FramePoint(i, w, h);
            AddConnectionPoint(pRaw, p.x, p.y);
        }
        Add(pGroup, std::move(pHub));
        return pRaw;
    }
    // Parent, context, parent transform, a new id, then the group takes it.
    void Add(CGroup* pGroup, std::unique_ptr<CPaint> pShape)
    {
        CPaint* pRaw = pShape.get();
        pRaw->SetParent(pGroup);
        pRaw->SetViewContext(&m_Context);
        pRaw->SetParentTransform(pGroup->GetLocalToPageTransform());
        pRaw->AllocateID();
        pGroup->AddChild(std::move(pShape));
    }

protected:
    // The context outlives the drawing: shapes reach it as they go.
    CViewContext m_Context;
    CDrawing m_Drawing;
    CPage* m_pPage = nullptr;
};

// The generated maps: at most this many levels below the root, and at most
// this many children to a branch.
constexpr int kMapMaxDepth = 8;
constexpr int kMapMaxFanOut = 12;

// A generated map's tree, breadth first below a root: each node's parent
// (-1: the root), depth (1 below the root), place among its parent's
// children and their number.
struct CMapTreeNode {
    int nParent;
    int nDepth;
    int nChild;
    int nChildren;
};

// nNodes nodes at most nMaxDepth levels below the root; fanOut(q) gives the
// number of children of the q-th node taken in breadth-first order (the
// root is 0), asked only of nodes above the last level.
template <typename FanOut>
std::vector<CMapTreeNode> MakeMapTree(int nNodes, int nMaxDepth, FanOut fanOut)
{
    std::vector<CMapTreeNode> nodes;
    nodes.reserve(static_cast<size_t>(nNodes));
    struct Pending {
        int nIndex;
        int nDepth;
    };
    std::vector<Pending> queue{{-1, 0}};
    for (size_t q = 0; q < queue.size() && static_cast<int>(nodes.size()) < nNodes; q++) {
        const Pending node = queue[q];
        if (node.nDepth >= nMaxDepth)
            continue;
        const int nChildren = fanOut(q);
        for (int k = 0; k < nChildren && static_cast<int>(nodes.size()) < nNodes; k++) {
            queue.push_back({static_cast<int>(nodes.size()), node.nDepth + 1});
            nodes.push_back({node.nIndex, node.nDepth + 1, k, nChildren});
        }
    }
    return nodes;
}
