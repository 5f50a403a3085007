// Reading a map's branch tree back from its glue formulas on the real
// drawing, as after loading a document: UpdateParentLink on the page's root
// group lists every branch under its parent in the page's registry and
// numbers the levels from the central theme.
//   BM_UpdateParentLink: a central theme and N branch groups (a topic box
//     and a branch line each), the tree made breadth first with 1 to 12
//     children per branch and at most 8 levels; the shapes are made in a
//     shuffled drawing order, as a file holds them, with the ids the file
//     gives, and control 1 of each branch is glued by formulas to a
//     connection point of its parent. The registry's lists are emptied
//     before each run (not measured). Goal: 10,000 branches under 20 ms,
//     40,000 within 4.5 times that.
//
// Measured (Release, CPU time, medians of three runs, three times, while
// other builds kept the load average at 4 to 7 on 8 cores):
//
//                  10,000       20,000       40,000
//   as built       6.2-7.0 ms   14.6-16 ms   39-43 ms
//
// Each parent is found through the page's id index (an open-addressed
// table: one slot read per look-up) and derived once per run: the root
// links every shape in drawing order, then numbers the levels in one pass
// over the links, meeting the shapes in the order they lie in memory. The
// 40,000 run stays under 4.5 times the goal, but at about six times the
// 10,000 one: the map's shapes take about 12 KB each (500 MB at 40,000),
// and the parents, the id table and the registry are reached in no order
// the caches can follow.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchPage.h"
#include "engine/shapes/Shape.h"

namespace {

class CMapPage : public CBenchPage {
public:
    explicit CMapPage(int nBranches)
    {
        // The tree first, breadth first: each parent gets 1 to 12 children
        // until the count is reached; branches on the last level get none.
        // Branch k has id k + 2 and its parent's index in parents[k] (-1:
        // the theme, id 1).
        uint32_t nSeed = 12345;
        auto next = [&nSeed](uint32_t nBound) {
            nSeed = nSeed * 1103515245u + 12345u;
            return (nSeed >> 16) % nBound;
        };
        std::vector<int> parents;
        for (const CMapTreeNode& node : MakeMapTree(nBranches, kMapMaxDepth, [&next](size_t) {
                 return 1 + static_cast<int>(next(kMapMaxFanOut));
             }))
            parents.push_back(node.nParent);

        // Then the shapes, made in the order a file holds them: the theme,
        // then the branches in a shuffled drawing order (children are often
        // moved below their parents), each with the id the file gives it.
        auto pTheme = std::make_unique<CShape>();
        pTheme->SetRole(ROLE_CENTRAL_THEME);
        Place(pTheme.get(), 200, 100, 0, 0);
        AddPoint(pTheme.get(), CDPoint(100, 50));
        m_pTheme = pTheme.get();
        Load(GetRoot(), std::move(pTheme), 1);
        std::vector<int> order(parents.size());
        for (size_t i = 0; i < order.size(); i++)
            order[i] = static_cast<int>(i);
        for (size_t i = order.size(); i > 1; i--)
            std::swap(order[i - 1], order[next(static_cast<uint32_t>(i))]);
        const int nFirstMemberID = static_cast<int>(parents.size()) + 2;
        for (int k : order) {
            CGroup* pBranch = AddBranch(k + 2, parents[static_cast<size_t>(k)] + 2, nFirstMemberID + 2 * k);
            if (k + 1 == static_cast<int>(parents.size()))
                m_pLast = pBranch;
        }
        m_nBranches = static_cast<int>(parents.size());
    }

    // Every list of the registry emptied, as before a load.
    void ForgetConnections()
    {
        CGroup* pRoot = GetRoot();
        for (int i = 0; i < pRoot->GetMemberCount(); i++)
            m_Context.RemoveConnections(pRoot->GetMember(i));
    }

    CPaint* m_pTheme = nullptr;
    CPaint* m_pLast = nullptr;  // the last branch made by the tree
    int m_nBranches = 0;

private:
    static void AddPoint(CPaint* pShape, CDPoint at)
    {
        auto pPoint = std::make_unique<CCellPoint>();
        pPoint->X.SetValue(at.x);
        pPoint->Y.SetValue(at.y);
        pShape->GetConnections().push_back(std::move(pPoint));
    }
    // Parent, context, parent transform and the id a file gives, then the
    // group takes the shape.
    void Load(CGroup* pGroup, std::unique_ptr<CPaint> pShape, int nID)
    {
        CPaint* pRaw = pShape.get();
        pRaw->SetParent(pGroup);
        pRaw->SetViewContext(&m_Context);
        pRaw->SetParentTransform(pGroup->GetLocalToPageTransform());
        pRaw->SetID(nID);
        pGroup->AddChild(std::move(pShape));
    }
    // A branch group glued to the first connection point of the shape with
    // id nParentID: a topic box and a branch line, two controls, a point at
    // the line's end.
    CGroup* AddBranch(int nID, int nParentID, int nMemberID)
    {
        auto pGroup = std::make_unique<CGroup>();
        CGroup* pBranch = pGroup.get();
        pBranch->SetRole(ROLE_MAIN_CURVED);
        Place(pBranch, 120, 40, 0, 0);
        for (int i = 0; i < 2; i++)
            pBranch->GetControls().push_back(CPaint::NewControlRecord());
        const std::string strID = "ObjID" + std::to_string(nParentID);
        CShapeControl& start = *pBranch->GetControls()[0];
        start.X.SetFormulaText((strID + ".Connect.X1").c_str());
        start.Y.SetFormulaText((strID + ".Connect.Y1").c_str());
        start.X.SetFlag20();
        start.Y.SetFlag20();
        AddPoint(pBranch, CDPoint(120, 20));
        Load(GetRoot(), std::move(pGroup), nID);
        auto pBox = std::make_unique<CShape>();
        Place(pBox.get(), 80, 30, 60, 20);
        Load(pBranch, std::move(pBox), nMemberID);
        auto pLine = std::make_unique<CBenchLine>();
        pLine->EndX.SetValue(120);
        pLine->EndY.SetValue(20);
        Load(pBranch, std::move(pLine), nMemberID + 1);
        return pBranch;
    }
};

void BM_UpdateParentLink(benchmark::State& state)
{
    CMapPage page(static_cast<int>(state.range(0)));
    CGroup* pRoot = page.GetRoot();
    for (auto _ : state) {
        state.PauseTiming();
        page.ForgetConnections();
        state.ResumeTiming();
        pRoot->UpdateParentLink();
    }
    // The tree is whole: every branch lies below the theme.
    const CPaint* pLast = page.m_pLast;
    if (pLast->GetRootBranch() != page.m_pTheme || pLast->GetLevel() < 1)
        state.SkipWithError("the tree was not read back");
    state.counters["branches"] = static_cast<double>(page.m_nBranches);
    state.counters["deepest"] = static_cast<double>(pLast->GetLevel());
}

}  // namespace

BENCHMARK(BM_UpdateParentLink)->Arg(10000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
