// Recalculation through a view context and its page's dependency registry
// on a page of N shapes, a fan (every shape's Height reads the first shape's
// Width) or a chain (each Height reads the shape before it): one editing
// operation, building and deleting the page, deleting its shapes after an
// edit, and deleting a page of glued connectors. The work per shape is
// constant, so the cost should grow linearly with N.
//
// Measured (Release, one core, median of 3, in ms; "was" is the registry
// that searched its lists, measured alongside):
//
//                           1,000   10,000   100,000   300,000   100k/10k
//   operation, fan           0.109    1.25      27.2      91.3     x22
//                 was        0.098    1.22      31.2     110       x26
//   operation, chain         0.081    0.937     17.5      56.4     x19
//                 was        0.082    1.05      32.9     133       x31
//   touching the shapes      0.006    0.085      2.98     13.2     x35
//   delete after edit, fan   0.389    7.76     152                 x20
//                 was        0.472   14.1      642                 x46
//   delete after edit, chain 0.448    7.00     140                 x20
//                 was        0.536   15.4      723                 x47
//   build and delete, fan    1.49    17.4      335                 x19
//                 was        1.34    18.2      479                 x26
//   delete glued page        0.304    4.97      99.2               x20
//                 was        1.17   125     15,500 to 23,300       x150
//
// A chain of glued lines (each begin glued to the line before, so that a
// move of the first line reaches one more line each pass of the run): the
// page built and the first line moved (BM_BuildGlueChain), and the move
// alone (BM_RecalcGlueChain). Release, CPU time, median of 3, in ms, on a
// machine loaded with about 22 runnable jobs on 8 cores:
//
//                           1,000   10,000   100,000   100k/10k
//   build and move           2.31    53.4      522       x10
//   move                     0.49     9.73     315       x32
//
// Before, a run stopped after 1,000 passes (the chain's later lines stayed
// where they were) and each pass recomputed the glue of every line moved
// so far, so a chain of 100,000 did not follow. A move now costs constant
// work per line; from 10,000 lines to 100,000 it grows as the memory
// touched does (BM_TouchShapes below).
//
// From 100,000 shapes to 300,000 an operation grows x3.2 to x3.4. From
// 10,000 to 100,000 every row grows x19 or more on this machine, because
// 100,000 shapes of 1.1 KB each outgrow its caches: the same cells and
// shapes touched as a run touches them, with no registry or formula work at
// all (BM_TouchShapes), grow x35 there. Every step left costs constant time
// per shape; what an operation adds beyond x10 there is the memory's.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/cells/DependencyRegistry.h"
#include "engine/cells/ShapeRecords.h"
#include "engine/cells/TypedCells.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Paint.h"
#include "tests/support/render/StandInDrawing.h"
#include "tests/support/render/StandInPage.h"

namespace {

// A bare shape; the root finds its members by id in
// constant time so that setting up 100,000 formulas stays quick.
class BenchShape : public CPaint {
public:
    BenchShape(int nID, CViewContext* pContext)
    {
        m_ID = nID;
        m_Context = pContext;
    }

    std::unique_ptr<CPaint> Clone() const override { return nullptr; }
    int Draw() override { return 0; }
    void Serialize(CArchiveEx&, int) override {}
    int GetType() const override { return m_Members.empty() ? 0 : 1; }
    int IsConnector() const override { return 0; }
    CPaint* FindByID(int nID) override
    {
        if (nID == m_ID)
            return this;
        auto it = m_ById.find(nID);
        return it != m_ById.end() ? it->second : nullptr;
    }
    int GetMemberCount() const override { return static_cast<int>(m_Members.size()); }
    CPaint* GetMember(int n) const override { return m_Members[static_cast<size_t>(n)].get(); }
    void SetViewContext(CViewContext* pContext) override { m_Context = pContext; }
    CTextBlock* GetTextBlock(int) override { return nullptr; }
    int GetShowText() const override { return 0; }
    CCell* GetShowTextCell() override { return nullptr; }
    int GetSectionCount() const override { return -1; }
    CGeometry* GetSection(int) const override { return nullptr; }
    void LocalToParent(CDPoint& result, const CTransform&, CDPoint p) const override { result = p; }
    void ParentToLocal(CDPoint& result, const CTransform&, CDPoint q) const override { result = q; }
    CDPoint GetCenter() const override { return CDPoint(); }
    const CDPoint* GetBoundsMin() const override { return &m_Min; }
    const CDPoint* GetBoundsMax() const override { return &m_Max; }
    // A real shape records pending updates here.
    int OnCellChanged(CCell*) override
    {
        m_UpdateFlags |= 0x1;
        return 1;
    }

    BenchShape* AddMember(int nID) { return AddOwned(std::make_unique<BenchShape>(nID, m_Context)); }
    template <class TShape>
    TShape* AddOwned(std::unique_ptr<TShape> pOwned)
    {
        TShape* pMember = pOwned.get();
        m_Members.push_back(std::move(pOwned));
        pMember->m_Parent = this;
        m_ById.emplace(pMember->ObjID(), pMember);
        return pMember;
    }

private:
    std::vector<std::unique_ptr<BenchShape>> m_Members;
    std::unordered_map<int, BenchShape*> m_ById;
    CDPoint m_Min, m_Max;
};

class BenchDrawing : public CStandInDrawing {
public:
    double GetPageWidth() const override { return 2970.0; }
    double GetPageHeight() const override { return 2100.0; }
    const CLineFormat* GetDefaultLineFormat() const override { return &m_Line; }
    const CFillRecord* GetDefaultFill() const override { return &m_Fill; }

    CLineFormat m_Line;
    CFillRecord m_Fill;
};

class BenchPage : public CStandInPage {
public:
    BenchPage() { CreateRegistry(); }
    CPaint* GetRootGroup() const override { return m_pRoot.get(); }
    CCellOwner* FindByID(int nID) const override
    {
        return m_pRoot != nullptr ? m_pRoot->FindByID(nID) : nullptr;
    }
    std::unique_ptr<BenchShape> m_pRoot;
};

// A page of N shapes with ids 1..N under the root, seen through a view
// context; every shape's Height gets a formula.
struct BenchPageSetup {
    BenchPageSetup(int nShapes, bool bChain)
    {
        m_Context.SetDocument(&m_Drawing);
        m_Context.SetPage(&m_Page);
        m_Page.m_pRoot = std::make_unique<BenchShape>(0, &m_Context);
        for (int i = 1; i <= nShapes; i++)
            m_Shapes.push_back(m_Page.m_pRoot->AddMember(i));
        m_Page.SetIdCounter(nShapes);
        for (int i = 1; i < nShapes; i++) {
            BenchShape* pShape = m_Shapes[static_cast<size_t>(i)];
            const std::string strText = bChain ? "ObjID" + std::to_string(i) + ".Height+1"
                                               : "ObjID1.Width*0.5+" + std::to_string(i);
            CDoubleCell& height = pShape->GetTransformCells()->Height;
            height.SetFormulaText(CString(strText.c_str()));
            if (!height.CompileFormula(pShape))
                m_bOk = false;
        }
    }

    // The changed cell: the fan's source Width, the chain's first Height.
    CDoubleCell& Source(bool bChain)
    {
        CTransformCells* x = m_Shapes.front()->GetTransformCells();
        return bChain ? x->Height : x->Width;
    }

    BenchDrawing m_Drawing;
    BenchPage m_Page;
    CViewContext m_Context;
    std::vector<BenchShape*> m_Shapes;
    bool m_bOk = true;
};

void RunOperations(benchmark::State& state, bool bChain)
{
    const int nShapes = static_cast<int>(state.range(0));
    BenchPageSetup setup(nShapes, bChain);
    if (!setup.m_bOk) {
        state.SkipWithError("a formula did not compile");
        return;
    }
    CDoubleCell& source = setup.Source(bChain);
    CViewContext& context = setup.m_Context;
    // The first operation on a page grows the registry's tables; it is not
    // what an edit costs afterwards.
    context.BeginRecalc();
    source.SetValue(0.5);
    context.QueueRecalc(&source, setup.m_Shapes.front());
    context.EndRecalc();
    double dValue = 1.0;
    for (auto _ : state) {
        context.BeginRecalc();
        source.SetValue(dValue);
        context.QueueRecalc(&source, setup.m_Shapes.front());
        context.EndRecalc();
        dValue += 1.0;
    }
    // The last shape must have followed the last change.
    const double dLast = setup.m_Shapes.back()->GetTransformCells()->Height.GetValue();
    const double dExpected = bChain ? dValue - 1.0 + (nShapes - 1) : (dValue - 1.0) * 0.5 + (nShapes - 1);
    if (dLast != dExpected)
        state.SkipWithError("the dependents did not follow");
    state.SetItemsProcessed(state.iterations() * nShapes);
}

void BM_RecalcFan(benchmark::State& state)
{
    RunOperations(state, false);
}

void BM_RecalcChain(benchmark::State& state)
{
    RunOperations(state, true);
}

// The floor under an operation: the cells and shapes of the same page
// touched as a run touches them (marked out of date, then given a value,
// the shape told and its glue recomputed), without any registry or formula
// work. It shows what the memory of the machine adds as the page grows.
void BM_TouchShapes(benchmark::State& state)
{
    const int nShapes = static_cast<int>(state.range(0));
    BenchPageSetup setup(nShapes, true);
    double dValue = 1.0;
    for (auto _ : state) {
        for (BenchShape* pShape : setup.m_Shapes)
            pShape->GetTransformCells()->Height.SetUpToDate(FALSE);
        for (BenchShape* pShape : setup.m_Shapes) {
            CDoubleCell& height = pShape->GetTransformCells()->Height;
            height.SetUpToDate(TRUE);
            height.SetResult(dValue);
            pShape->OnCellChanged(&height);
        }
        for (BenchShape* pShape : setup.m_Shapes)
            pShape->RecalcGlue();
        dValue += 1.0;
    }
    state.SetItemsProcessed(state.iterations() * nShapes);
}

// A page built (every formula compiled and registered) and deleted again.
void BuildAndDelete(benchmark::State& state, bool bChain)
{
    const int nShapes = static_cast<int>(state.range(0));
    for (auto _ : state) {
        auto pSetup = std::make_unique<BenchPageSetup>(nShapes, bChain);
        if (!pSetup->m_bOk) {
            state.SkipWithError("a formula did not compile");
            return;
        }
        pSetup.reset();
    }
    state.SetItemsProcessed(state.iterations() * nShapes);
}

void BM_BuildAndDeleteFan(benchmark::State& state)
{
    BuildAndDelete(state, false);
}

void BM_BuildAndDeleteChain(benchmark::State& state)
{
    BuildAndDelete(state, true);
}

// Deleting every shape of a page after an operation, while the shapes it
// updated are still listed: only the deletion is timed.
void DeleteAfterEdit(benchmark::State& state, bool bChain)
{
    const int nShapes = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto pSetup = std::make_unique<BenchPageSetup>(nShapes, bChain);
        CViewContext& context = pSetup->m_Context;
        context.BeginRecalc();
        pSetup->Source(bChain).SetValue(2.0);
        context.QueueRecalc(&pSetup->Source(bChain), pSetup->m_Shapes.front());
        context.EndRecalc();
        state.ResumeTiming();
        pSetup->m_Page.m_pRoot.reset();
        state.PauseTiming();
        pSetup.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * nShapes);
}

void BM_DeleteAfterEditFan(benchmark::State& state)
{
    DeleteAfterEdit(state, false);
}

void BM_DeleteAfterEditChain(benchmark::State& state)
{
    DeleteAfterEdit(state, true);
}

// A mind map's page: every other shape a connector glued to the shapes on
// either side and connected to them. Only deleting every shape is timed.
void BM_DeleteGluedPage(benchmark::State& state)
{
    const int nShapes = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto pSetup = std::make_unique<BenchPageSetup>(0, false);
        BenchShape& root = *pSetup->m_Page.m_pRoot;
        std::vector<BenchShape*> shapes;
        for (int i = 1; i <= nShapes; i++)
            shapes.push_back(root.AddMember(i));
        CDependencyRegistry& registry = *pSetup->m_Page.GetDependencyRegistry();
        for (size_t i = 1; i + 1 < shapes.size(); i += 2) {
            registry.AddReference(shapes[i], shapes[i - 1]);
            registry.AddReference(shapes[i], shapes[i + 1]);
            registry.AddConnection(shapes[i - 1], shapes[i + 1]);
            registry.AddConnection(shapes[i + 1], shapes[i - 1]);
        }
        state.ResumeTiming();
        pSetup->m_Page.m_pRoot.reset();
        state.PauseTiming();
        pSetup.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * nShapes);
}

// A line of a chain of glued shapes: its begin is glued to the connection
// point of the line before, and its own connection point lies on its begin
// (relative to it), so that moving the first line's begin moves every line,
// one more in each pass of the run.
class GlueChainLine : public BenchShape {
public:
    GlueChainLine(int nID, CViewContext* pContext, CDependencyRegistry& registry)
        : BenchShape(nID, pContext)
    {
        m_2D = 0;
        auto pPoint = std::make_unique<CCellPoint>();
        for (auto [pCell, pEnd] : {std::pair{&pPoint->X, &BeginX}, std::pair{&pPoint->Y, &BeginY}}) {
            pCell->SetRelative(pEnd, 1.0);
            pCell->Recalculate();
            registry.AddCellDependency(pEnd, this, pCell, this);
        }
        m_Connections.push_back(std::move(pPoint));
    }
    // The real change notice: a moved connection point tells what is glued
    // to the shape.
    int OnCellChanged(CCell* pCell) override { return CPaint::OnCellChanged(pCell); }
    void GlueBeginTo(CPaint* pTarget)
    {
        const CCellPoint& point = *pTarget->GetConnections()[0];
        m_ConnectBegin = pTarget;
        m_ConnectTypeBegin = 0;
        m_ConnectBeginX.SetTarget(const_cast<CDoubleCell*>(&point.X));
        m_ConnectBeginY.SetTarget(const_cast<CDoubleCell*>(&point.Y));
    }
};

// A page of N lines chained by glue, seen through a view context.
struct GlueChainSetup {
    explicit GlueChainSetup(int nLines)
        : page(0, false)
    {
        BenchShape& root = *page.m_Page.m_pRoot;
        CDependencyRegistry& registry = *page.m_Page.GetDependencyRegistry();
        for (int i = 1; i <= nLines; i++) {
            auto* pLine = root.AddOwned(std::make_unique<GlueChainLine>(i, &page.m_Context, registry));
            if (!lines.empty()) {
                pLine->GlueBeginTo(lines.back());
                registry.AddReference(pLine, lines.back());
            }
            lines.push_back(pLine);
        }
    }
    // One editing operation: the first line's begin moves down to y.
    void Move(double y)
    {
        CViewContext& context = page.m_Context;
        GlueChainLine* pFirst = lines.front();
        context.BeginRecalc();
        pFirst->BeginY.SetValue(y);
        pFirst->OnCellChanged(&pFirst->BeginY);
        context.QueueRecalc(&pFirst->BeginY, pFirst);
        context.EndRecalc();
    }
    bool Followed(double y) const { return lines.back()->BeginY.GetValue() == y; }

    BenchPageSetup page;
    std::vector<GlueChainLine*> lines;
};

// A page of N glued lines built, then recalculated as its first line moves
// and every other follows; deleting the page is not timed.
void BM_BuildGlueChain(benchmark::State& state)
{
    const int nLines = static_cast<int>(state.range(0));
    for (auto _ : state) {
        auto pSetup = std::make_unique<GlueChainSetup>(nLines);
        pSetup->Move(5.0);
        if (!pSetup->Followed(5.0)) {
            state.SkipWithError("the chain did not follow");
            return;
        }
        state.PauseTiming();
        pSetup.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * nLines);
}

// The move alone, back and forth, on a page built once.
void BM_RecalcGlueChain(benchmark::State& state)
{
    const int nLines = static_cast<int>(state.range(0));
    GlueChainSetup setup(nLines);
    double y = 0.0;
    for (auto _ : state) {
        y = y == 0.0 ? 5.0 : 0.0;
        setup.Move(y);
    }
    if (!setup.Followed(y))
        state.SkipWithError("the chain did not follow");
    state.SetItemsProcessed(state.iterations() * nLines);
}

BENCHMARK(BM_RecalcFan)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(300000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecalcChain)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(300000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TouchShapes)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(300000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildAndDeleteFan)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildAndDeleteChain)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteAfterEditFan)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteAfterEditChain)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteGluedPage)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildGlueChain)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecalcGlueChain)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
