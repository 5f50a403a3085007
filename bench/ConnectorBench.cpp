// Routed connectors following the boxes they join, on the real drawing: 2,000
// boxes and 1,000 routed connectors without text, each glued at both ends
// to connection points (side middles) of two boxes that lie beside, above
// or diagonal to each other, a third of them each. Every box moves by
// MoveByUndoable in one undo transaction, then the page recalculates and
// every connector reroutes around its two boxes. Goal: under 100 ms on one
// core. BM_RerouteOne: one Reroute and WriteRoute of a connector glued to two
// diagonal boxes, alone.
//
// Measured (Release, CPU time; three runs on a machine loaded with 9 to 12
// runnable jobs on 8 cores; instructions by callgrind):
//
//                                   time             instructions
//   move and reroute, 1,000         29-34 ms         137 million
//   one Reroute + WriteRoute        1.5-1.9 us       about 20,000
//
// Both goals are met. Of a move, Reroute takes about 11% of the
// instructions and WriteRoute 4%; the rest is the recalculation of the
// connectors' cells and text origins and the boxes' moves. Before the group
// counted its guides, every moved box looked for guides among all 3,000
// members of the page: 378 million instructions and 119 ms a move, two
// thirds of it in that walk. Nothing in a reroute walks the page: it reads
// the two glued shapes only.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/BenchPage.h"
#include "document/UndoHistory.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/SmartConnector.h"
#include "engine/shapes/geometry/Geometry.h"
#include "engine/shapes/geometry/GeometryRow.h"

namespace {

constexpr double kBoxWidth = 120.0;
constexpr double kBoxHeight = 60.0;
// Each pair of boxes has a cell of the page to itself.
constexpr double kCell = 800.0;
constexpr int kCellsPerRow = 40;

// The connection points of a box: the middles of its left, bottom, right
// and top sides.
enum Side { kLeft, kBottom, kRight, kTop };

class CConnectorPage : public CBenchPage {
public:
    explicit CConnectorPage(int nConnectors)
    {
        CGroup* pRoot = GetRoot();
        for (int i = 0; i < nConnectors; i++) {
            const double x = 200.0 + kCell * (i % kCellsPerRow);
            const double y = 600.0 + kCell * (i / kCellsPerRow);
            // Beside, above and diagonal in turn; the second box to the
            // right, above, or above and to the right.
            const int nRelation = i % 3;
            const double dx = nRelation == 1 ? 30.0 : 400.0;
            const double dy = nRelation == 0 ? 20.0 : -300.0;
            CShape* pA = AddBox(x, y);
            CShape* pB = AddBox(x + dx, y + dy);
            const Side beginSide = nRelation == 1 ? kTop : kRight;
            const Side endSide = nRelation == 0 ? kLeft : kBottom;
            m_Ends.push_back({pA, beginSide, pB, endSide});
            auto pConnector = std::make_unique<CSmartConnector>(pRoot, PointOf(pA, beginSide));
            const CDPoint end = PointOf(pB, endSide);
            pConnector->EndX.SetValue(end.x);
            pConnector->EndY.SetValue(end.y);
            m_Connectors.push_back(pConnector.get());
            Add(pRoot, std::move(pConnector));
        }
        pRoot->Recalculate(&m_Context, nullptr);
        m_Drawing.GetUndoHistory()->SetMaxDepth(1000);
        // A first move there and back routes every connector.
        MoveAll(5.0, 0.0);
        MoveAll(-5.0, 0.0);
        ForgetHistory();
    }

    // The command: every box moved in one transaction, then the run.
    void MoveAll(double dx, double dy)
    {
        CUndoHistory& history = *m_Drawing.GetUndoHistory();
        history.BeginTransaction();
        m_Context.BeginRecalc();
        for (CShape* pBox : m_Boxes)
            pBox->MoveByUndoable(dx, dy);
        m_Context.EndRecalc();
        history.CommitTransaction();
    }
    void ForgetHistory() { m_Drawing.GetUndoHistory()->RemoveAll(); }

    // Every connector glued at both ends to its two boxes, its route from
    // one connection point to the other in at least two segments.
    bool IsRouted() const
    {
        for (size_t i = 0; i < m_Connectors.size(); i++) {
            const CSmartConnector& connector = *m_Connectors[i];
            const Ends& ends = m_Ends[i];
            if (connector.GetConnectBegin() != ends.pBegin || connector.GetConnectEnd() != ends.pEnd)
                return false;
            const CGeometry* pSection = connector.GetSection(0);
            if (pSection == nullptr || pSection->GetRowCount() != 6 || connector.GetSegmentCount() < 1)
                return false;
            const CGeometryRow* pFirst = pSection->GetRow(0);
            const CGeometryRow* pLast = pSection->GetRow(5);
            if (!Near(connector.LocalToPage(CDPoint(pFirst->X.GetValue(), pFirst->Y.GetValue())),
                      PointOf(ends.pBegin, ends.beginSide))
                || !Near(connector.LocalToPage(CDPoint(pLast->X.GetValue(), pLast->Y.GetValue())),
                         PointOf(ends.pEnd, ends.endSide)))
                return false;
        }
        return true;
    }

    CSmartConnector* GetConnector(size_t n) const { return m_Connectors[n]; }

private:
    struct Ends {
        CShape* pBegin;
        Side beginSide;
        CShape* pEnd;
        Side endSide;
    };

    CShape* AddBox(double x, double y)
    {
        auto pBox = std::make_unique<CShape>();
        Place(pBox.get(), kBoxWidth, kBoxHeight, x, y);
        const CDPoint points[4] = {CDPoint(0, kBoxHeight / 2), CDPoint(kBoxWidth / 2, kBoxHeight),
                                   CDPoint(kBoxWidth, kBoxHeight / 2), CDPoint(kBoxWidth / 2, 0)};
        for (const CDPoint& p : points) {
            auto pPoint = std::make_unique<CCellPoint>();
            pPoint->X.SetValue(p.x);
            pPoint->Y.SetValue(p.y);
            pBox->GetConnections().push_back(std::move(pPoint));
        }
        CShape* pRaw = pBox.get();
        m_Boxes.push_back(pRaw);
        Add(GetRoot(), std::move(pBox));
        return pRaw;
    }

    static CDPoint PointOf(const CShape* pBox, Side side)
    {
        const CCellPoint& point = *pBox->GetConnections()[static_cast<size_t>(side)];
        return pBox->LocalToPage(CDPoint(point.X.GetValue(), point.Y.GetValue()));
    }
    static bool Near(const CDPoint& a, const CDPoint& b)
    {
        return std::fabs(a.x - b.x) <= 1e-6 && std::fabs(a.y - b.y) <= 1e-6;
    }

    std::vector<CShape*> m_Boxes;
    std::vector<CSmartConnector*> m_Connectors;
    std::vector<Ends> m_Ends;
};

void BM_MoveBoxesReroute(benchmark::State& state)
{
    CConnectorPage page(static_cast<int>(state.range(0)));
    if (!page.IsRouted()) {
        state.SkipWithError("the connectors were not routed");
        return;
    }
    double dStep = 7.0;
    for (auto _ : state) {
        page.MoveAll(dStep, -3.0);
        state.PauseTiming();
        page.ForgetHistory();
        dStep = -dStep;
        state.ResumeTiming();
    }
    if (!page.IsRouted())
        state.SkipWithError("a connector did not follow its boxes");
}
BENCHMARK(BM_MoveBoxesReroute)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_RerouteOne(benchmark::State& state)
{
    CConnectorPage page(3);
    CSmartConnector& connector = *page.GetConnector(2);
    for (auto _ : state) {
        connector.Reroute();
        connector.WriteRoute();
    }
}
BENCHMARK(BM_RerouteOne)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
