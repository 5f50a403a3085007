// Preparing a loaded page: Recalculate on the root group of a generated page
// of N branches (a group each holding a topic box, a branch line and a text
// shape, with two controls whose first follows the parent branch's pin by
// "ObjID" formulas) and N / 10 top-level lines whose ends lie on connection
// points of the topic boxes. The goal: 10,000 branches under 200 ms on one
// core, and four times as many in under 4.5 times that.
//
// Measured (Release, one core shared with other builds, CPU time, one run):
//
//                   2,500 branches   10,000 branches
//   Recalculate         249 ms           9,296 ms
//
// FIXME: the goal is not met. The compiler finds each "ObjID" shape
// through the page's FindByID, and the third and fourth passes of the glue
// search ask the whole page for every end that no sibling holds: both walk
// the page, so the time grows with N squared. The page is to keep an id
// index (updated where ids are allocated, released and reclaimed and where
// shapes join or leave a group) and the preparation a search index of the
// connection points and sides, each answering as the walk does.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "document/Drawing.h"
#include "document/Page.h"
#include "engine/render/CurrentContext.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Shape.h"

namespace {

// A line: a path shape placed by its ends.
class CBenchLine : public CShape {
public:
    CBenchLine() { m_2D = 0; }
};

class CPreparedPage {
public:
    explicit CPreparedPage(int nBranches)
    {
        auto pPage = std::make_unique<CPage>();
        pPage->SetRootGroup(std::make_unique<CGroup>());
        m_pPage = pPage.get();
        m_Drawing.AddPage(std::move(pPage));
        m_Drawing.SetCurrentPage(m_pPage);
        m_Context.SetDocument(&m_Drawing);
        m_Context.SetPage(m_pPage);
        m_Context.MakeCurrent();
        CGroup* pRoot = m_pPage->GetRootGroup();
        pRoot->SetViewContext(&m_Context);

        std::vector<CGroup*> branches;
        std::vector<CShape*> boxes;
        for (int i = 0; i < nBranches; i++) {
            auto pBranch = std::make_unique<CGroup>();
            CGroup* pGroup = pBranch.get();
            Place(pGroup, 120, 40, 200.0 * (i % 100), 80.0 * (i / 100));
            Add(pRoot, std::move(pBranch));
            for (int c = 0; c < 2; c++)
                pGroup->GetControls().push_back(std::make_unique<CShapeControl>());
            if (!branches.empty()) {
                // Control 1 follows the parent branch.
                const int nParent = branches[static_cast<size_t>((i - 1) / 3)]->ObjID();
                SetFormula(pGroup->GetControls()[0]->X, "ObjID" + std::to_string(nParent) + ".PinX");
                SetFormula(pGroup->GetControls()[0]->Y, "ObjID" + std::to_string(nParent) + ".PinY");
            }
            auto pBox = std::make_unique<CShape>();
            CShape* pBoxRaw = pBox.get();
            Place(pBoxRaw, 120, 40, 60, 20);
            auto pPoint = std::make_unique<CCellPoint>();
            pPoint->X.SetValue(0.0);
            pPoint->Y.SetValue(20.0);
            pBoxRaw->GetConnections().push_back(std::move(pPoint));
            Add(pGroup, std::move(pBox));
            auto pLine = std::make_unique<CShape>();
            Place(pLine.get(), 10, 1, 0, 0);
            Add(pGroup, std::move(pLine));
            auto pText = std::make_unique<CShape>();
            Place(pText.get(), 100, 30, 60, 20);
            SetFormula(pText->GetTransformCells()->Width, "Parent.Width*0.8");
            Add(pGroup, std::move(pText));
            branches.push_back(pGroup);
            boxes.push_back(pBoxRaw);
        }
        for (int i = 0; i < nBranches / 10; i++) {
            auto pLine = std::make_unique<CBenchLine>();
            CShape* pRaw = pLine.get();
            Place(pRaw, 10, 1, 0, 0);
            const CDPoint b = boxes[static_cast<size_t>(i)]->LocalToPage(CDPoint(0.0, 20.0));
            const CDPoint e = boxes[static_cast<size_t>(nBranches - 1 - i)]->LocalToPage(CDPoint(0.0, 20.0));
            pRaw->BeginX.SetValue(b.x);
            pRaw->BeginY.SetValue(b.y);
            pRaw->EndX.SetValue(e.x);
            pRaw->EndY.SetValue(e.y);
            Add(pRoot, std::move(pLine));
        }
    }
    ~CPreparedPage() { ResetCurrentViewContext(); }

    CGroup* GetRoot() const { return m_pPage->GetRootGroup(); }
    CViewContext* GetContext() { return &m_Context; }

private:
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
    static void SetFormula(CCell& cell, const std::string& text) { cell.SetFormulaText(text.c_str()); }
    void Add(CGroup* pGroup, std::unique_ptr<CPaint> pShape)
    {
        CPaint* pRaw = pShape.get();
        pRaw->SetParent(pGroup);
        pRaw->SetViewContext(&m_Context);
        pRaw->SetParentTransform(pGroup->GetLocalToPageTransform());
        pRaw->AllocateID();
        pGroup->AddChild(std::move(pShape));
    }

    CDrawing m_Drawing;
    CPage* m_pPage = nullptr;
    CViewContext m_Context;
};

void BM_PreparePage(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto pPage = std::make_unique<CPreparedPage>(static_cast<int>(state.range(0)));
        state.ResumeTiming();
        pPage->GetRoot()->Recalculate(pPage->GetContext(), nullptr);
        state.PauseTiming();
        pPage.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PreparePage)->Arg(2500)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
