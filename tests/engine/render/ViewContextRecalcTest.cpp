// Tests of the view context's recalculation forwarders (to its page, and in
// all-pages mode to every flagged page of the drawing) and of the process's
// current context.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/cells/DependencyRegistry.h"
#include "engine/render/CurrentContext.h"
#include "engine/render/RenderContext.h"
#include "engine/render/ViewContext.h"
#include "tests/engine/render/ContextDoubles.h"

namespace {

using ctxtest::CLogPage;
using ctxtest::CMapDrawing;
using ctxtest::CMarkShape;
using Log = std::vector<std::string>;

// A drawing of pages A, B and C; A and C carry the all-pages pending flag;
// the context shows B.
class ForwarderTest : public ::testing::Test {
protected:
    ForwarderTest()
    {
        // The current context belongs to the whole process, so one left behind by an earlier test
        // would be seen here unless it is cleared first.
        ResetCurrentViewContext();
        m_Drawing.m_Pages = {&m_PageA, &m_PageB, &m_PageC};
        m_PageA.SetAllPagesPending(1);
        m_PageC.SetAllPagesPending(1);
        m_Context.SetDocument(&m_Drawing);
        // B carries no pending flag while A and C do, so a logged call shows by its page letter
        // alone which of the two routes it took.
        m_Context.SetPage(&m_PageB);
    }
    ~ForwarderTest() override { ResetCurrentViewContext(); }

    // Declaration order matters: the log comes before the pages that hold its address, and the
    // context comes last, so it is destroyed before the drawing and pages it points to.
    Log m_Log;
    CLogPage m_PageA{"A", &m_Log};
    CLogPage m_PageB{"B", &m_Log};
    CLogPage m_PageC{"C", &m_Log};
    CMapDrawing m_Drawing;
    CViewContext m_Context;
};

// Runs each forwarder once in either mode and compares the pages' log: one entry from B, or one
// each from A and C in the drawing's page order.
TEST_F(ForwarderTest, EachCallReachesTheContextsPageOrTheFlaggedPages)
{
    CDoubleCell cell;
    struct Row {
        const char* id;
        std::function<void(CViewContext&)> call;
        Log onePage;
        Log allPages;
    };
    // The texts after the colon are written by the logging pages; for "changed" they include the
    // argument, so the forwarded value is checked as well as the target.
    const Row rows[] = {
        {"queue",
         [&](CViewContext& c) { c.QueueRecalc(&cell, nullptr); },
         {"B:queue"},
         {"A:queue", "C:queue"}},
        {"begin", [](CViewContext& c) { c.BeginRecalc(); }, {"B:begin"}, {"A:begin", "C:begin"}},
        {"end", [](CViewContext& c) { c.EndRecalc(); }, {"B:end"}, {"A:end", "C:end"}},
        {"changed",
         [](CViewContext& c) { c.SetShapesChanged(1); },
         {"B:changed=1"},
         {"A:changed=1", "C:changed=1"}},
        {"shape", [](CViewContext& c) { c.QueueShapeUpdate(nullptr); }, {"B:shape"}, {"A:shape", "C:shape"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // The mode is set back explicitly because the previous row leaves it at 1, and the log is
        // cleared before each call so that only that call's entries are compared.
        m_Context.SetAllPagesMode(0);
        m_Log.clear();
        row.call(m_Context);
        EXPECT_EQ(m_Log, row.onePage);
        m_Context.SetAllPagesMode(1);
        m_Log.clear();
        row.call(m_Context);
        EXPECT_EQ(m_Log, row.allPages);
    }
}

TEST_F(ForwarderTest, QueueRecalcAnswersThePagesVerdictExceptInAllPagesMode)
{
    CDoubleCell cell;
    // With one page the answer is whatever B returns, so both verdicts are tried.
    m_PageB.m_nQueueAnswer = 0;
    EXPECT_EQ(m_Context.QueueRecalc(&cell, nullptr), 0);
    m_PageB.m_nQueueAnswer = 1;
    EXPECT_EQ(m_Context.QueueRecalc(&cell, nullptr), 1);

    // Both flagged pages now refuse, yet the answer is 1: in all-pages mode the result says
    // nothing about whether a page accepted the cell.
    m_PageA.m_nQueueAnswer = 0;
    m_PageC.m_nQueueAnswer = 0;
    m_Context.SetAllPagesMode(1);
    EXPECT_EQ(m_Context.QueueRecalc(&cell, nullptr), 1);
}

TEST_F(ForwarderTest, PageFlagsAreTheContextsPageEvenInAllPagesMode)
{
    // The setter for changed shapes follows the mode and reaches A, whereas the getter reads B, so
    // the context answers 0 right after a call that set a flag elsewhere.
    m_Context.SetAllPagesMode(1);
    m_Context.SetShapesChanged(1);
    EXPECT_EQ(m_PageA.GetNeedsUpdate(), 1);
    EXPECT_EQ(m_PageB.GetNeedsUpdate(), 0);
    EXPECT_EQ(m_Context.GetPageNeedsUpdate(), 0);

    // Unlike SetShapesChanged, this setter ignores the mode: B gets the 3 and the flagged page A
    // stays at 0.
    m_Context.SetPageChangeFlag(3);
    EXPECT_EQ(m_PageB.GetChangeFlag(), 3);
    EXPECT_EQ(m_PageA.GetChangeFlag(), 0);
    EXPECT_EQ(m_Context.GetPageChangeFlag(), 3);
}

TEST_F(ForwarderTest, WithoutPageOrDrawingNothingHappens)
{
    CDoubleCell cell;
    CViewContext bare;
    // Without a page the answer is 0, but the same call in all-pages mode below answers 1 even
    // though there is no drawing to walk.
    EXPECT_EQ(bare.QueueRecalc(&cell, nullptr), 0);
    bare.BeginRecalc();
    bare.EndRecalc();
    bare.SetShapesChanged(1);
    bare.QueueShapeUpdate(nullptr);
    bare.SetPageChangeFlag(1);
    EXPECT_EQ(bare.GetPageNeedsUpdate(), 0);
    EXPECT_EQ(bare.GetPageChangeFlag(), 0);
    bare.SetAllPagesMode(1);
    EXPECT_EQ(bare.QueueRecalc(&cell, nullptr), 1);
    bare.EndRecalc();
    // The fixture's pages were never given to the bare context, so an entry here would mean a call
    // had gone astray.
    EXPECT_TRUE(m_Log.empty());
}

TEST_F(ForwarderTest, EndRecalcMakesTheContextCurrentBeforeTheRun)
{
    EXPECT_EQ(GetCurrentViewContext(), nullptr);
    // The page double throws out of its end call, so whatever the context has done by then must
    // have come before the page was told to run.
    m_PageB.m_bThrowOnEnd = true;
    // The run's failure reaches the caller; the context is current already.
    EXPECT_THROW(m_Context.EndRecalc(), std::runtime_error);
    EXPECT_EQ(GetCurrentViewContext(), &m_Context);
    EXPECT_EQ(CViewContext::GetCurrent(), &m_Context);
}

TEST_F(ForwarderTest, RegistryCallsReachThePagesRegistry)
{
    // Pages start without a registry. Only B gets one, and A is used at the end as the page that
    // has none.
    m_PageB.CreateRegistry();
    CDependencyRegistry* pRegistry = m_PageB.GetDependencyRegistry();
    CMarkShape target, connector, other;
    CDoubleCell width, formula;

    // A formula cell reads a cell: while the run holds the target it may
    // not be queued again.
    pRegistry->AddCellDependency(&width, &target, &formula, &other);
    EXPECT_EQ(m_Context.CanQueueRecalc(&width), 1);
    // The cell is queued on the registry directly, so the 0 that follows shows that the context
    // asks the page's registry and keeps no state of its own.
    ASSERT_EQ(pRegistry->QueueRecalc(&width, &target), 1);
    EXPECT_EQ(m_Context.CanQueueRecalc(&width), 0);
    // Ending the cell's recalculation releases it, and the same question is answered with 1 again.
    m_Context.EndCellRecalc(&width);
    EXPECT_EQ(m_Context.CanQueueRecalc(&width), 1);
    // The formula cell was the only reader of the width, so removing its reference makes the
    // width's whole entry disappear.
    m_Context.RemoveNameReference(&formula);
    EXPECT_EQ(pRegistry->FindCellEntry(&width), nullptr);
    // The entry is gone, so the dependency is added once more to test the removal that starts from
    // the cell being read.
    pRegistry->AddCellDependency(&width, &target, &formula, &other);
    m_Context.RemoveCellDependency(&width, 0);
    EXPECT_EQ(pRegistry->FindCellEntry(&width), nullptr);

    // Glue references.
    m_Context.AddReference(&connector, &target);
    // The connector refers to the target, so the lookup runs backwards: asking about the target
    // yields the connector.
    std::vector<CCellOwner*> glued;
    m_Context.CollectConnected(&target, glued);
    EXPECT_EQ(glued, std::vector<CCellOwner*>{&connector});
    m_Context.MarkDependentsForRecalc(&target);
    EXPECT_EQ(pRegistry->GetEndPointShapes(), std::vector<CCellOwner*>{&connector});
    // Every shape lets go of a reference it is not asked to keep.
    const int nLeft = m_Context.NotifyReferences(&target, 0);
    EXPECT_EQ(nLeft, pRegistry->GetObjectEntryCount());
    // The registry may either drop the target's list or keep it empty; both count as no references
    // left.
    const std::vector<CCellOwner*>* pLeft = pRegistry->GetReferences(&target);
    EXPECT_TRUE(pLeft == nullptr || pLeft->empty());

    // Connections.
    pRegistry->AddConnection(&target, &other);
    pRegistry->AddConnection(&target, &connector);
    // This has to be an ASSERT because the next line dereferences the pointer. The connections
    // come back in the order they were added.
    ASSERT_NE(m_Context.GetConnections(&target), nullptr);
    EXPECT_EQ(*m_Context.GetConnections(&target), (std::vector<CCellOwner*>{&other, &connector}));
    m_Context.RemoveConnection(&target, &other);
    EXPECT_EQ(*m_Context.GetConnections(&target), std::vector<CCellOwner*>{&connector});
    // Removing the last connections drops the list itself, so the lookup then gives null and not
    // an empty list.
    EXPECT_EQ(m_Context.RemoveConnections(&target), 0);
    EXPECT_EQ(m_Context.GetConnections(&target), nullptr);

    // The page of another context has no registry: nothing happens.
    CViewContext elsewhere;
    elsewhere.SetPage(&m_PageA);
    elsewhere.AddReference(&connector, &target);
    EXPECT_EQ(elsewhere.GetConnections(&target), nullptr);
    // With no registry nothing can hold the cell back, so the answer is 1.
    EXPECT_EQ(elsewhere.CanQueueRecalc(&width), 1);
    EXPECT_EQ(elsewhere.RemoveTarget(&target), 0);
    // The reference offered through the other context joined the same two shapes, so B's registry
    // is checked to show that it did not end up there.
    pLeft = pRegistry->GetReferences(&target);
    EXPECT_TRUE(pLeft == nullptr || pLeft->empty());
}

TEST(ViewContextCurrent, TheLastContextToEndARunIsCurrentUntilDestroyed)
{
    ResetCurrentViewContext();
    CViewContext first;
    // This context has no page, yet ending a run still makes it current.
    first.EndRecalc();
    EXPECT_EQ(CViewContext::GetCurrent(), &first);
    {
        // The inner block ends the second context's life while the first is still alive, which is
        // what the checks after it depend on.
        CRenderContext second;
        second.MakeCurrent();
        EXPECT_EQ(CViewContext::GetCurrent(), &second);
    }
    // A destroyed context is never left current (and the previous one does
    // not come back).
    EXPECT_EQ(GetCurrentViewContext(), nullptr);
    EXPECT_EQ(CViewContext::GetCurrent(), nullptr);

    // The first context has to be made current again, since the second one's destruction left
    // none.
    first.MakeCurrent();
    {
        CViewContext other;  // destroying another context leaves it alone
    }
    EXPECT_EQ(CViewContext::GetCurrent(), &first);
    // Clearing works while the context is still alive and does not wait for its destructor.
    ResetCurrentViewContext();
    EXPECT_EQ(GetCurrentViewContext(), nullptr);
}

}  // namespace
