// CBenchPage: one page of the real drawing for the benchmarks that prepare or
// drag the shapes of a page: the drawing, its page with a root group, and
// the view context, the process's current one while the page lives. Shapes
// are placed and added the way the document adds them; lines are path
// shapes placed by their ends.
#pragma once

#include <memory>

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
