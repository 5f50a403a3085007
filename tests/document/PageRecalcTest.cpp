// A page's recalculation: formulas of its shapes follow a changed cell
// through BeginRecalc, QueueRecalc and EndRecalc; the change flags; an
// exception in a run reaches the caller and leaves the page usable.
#include "document/Page.h"

#include <memory>
#include <stdexcept>

#include <gtest/gtest.h>

#include "document/Drawing.h"
#include "engine/cells/DependencyRegistry.h"
#include "tests/support/render/StandInContext.h"

namespace {

using CContext = CStandInContext;

// A group whose glue pass can be made to fail.
class CFailingGroup : public CGroup {
public:
    int RecalcGlue() override
    {
        if (m_bFail)
            throw std::runtime_error("glue failed");
        return CGroup::RecalcGlue();
    }
    bool m_bFail = false;
};

class PageRecalc : public ::testing::Test {
protected:
    PageRecalc()
    {
        auto pPage = std::make_unique<CPage>();
        pPage->SetRootGroup(std::make_unique<CGroup>());
        m_pPage = pPage.get();
        m_Drawing.AddPage(std::move(pPage));
        m_Context.SetPage(m_pPage);
        m_Context.SetDocument(&m_Drawing);
        m_pPage->GetRootGroup()->SetViewContext(&m_Context);
        m_pA = AddShape();
        m_pB = AddShape();
    }
    CFailingGroup* AddShape()
    {
        auto pShape = std::make_unique<CFailingGroup>();
        CFailingGroup* pRaw = pShape.get();
        pRaw->SetParent(m_pPage->GetRootGroup());
        pRaw->SetViewContext(&m_Context);
        pRaw->AllocateID();
        m_pPage->GetRootGroup()->AddChild(std::move(pShape));
        return pRaw;
    }
    void SetWidth(CPaint* pShape, double dWidth)
    {
        m_pPage->BeginRecalc();
        CDoubleCell& width = pShape->GetTransformCells()->Width;
        width.SetValue(dWidth);
        pShape->OnCellChanged(&width);
        EXPECT_EQ(m_pPage->QueueRecalc(&width, pShape), 1);
        m_pPage->EndRecalc();
    }

    CDrawing m_Drawing;
    CContext m_Context;
    CPage* m_pPage = nullptr;
    CFailingGroup* m_pA = nullptr;
    CFailingGroup* m_pB = nullptr;
};

TEST_F(PageRecalc, FormulasOfOtherShapesFollow)
{
    CDoubleCell& height = m_pB->GetTransformCells()->Height;
    height.SetFormulaText(CString("ObjID1.Width/2"));
    ASSERT_EQ(height.CompileFormula(m_pB), 1);
    SetWidth(m_pA, 300.0);
    EXPECT_EQ(height.GetValue(), 150.0);
    // The run ended: its cells can be queued again.
    EXPECT_EQ(m_pPage->GetDependencyRegistry()->IsRecalcInProgress(&height), 0);
}

TEST_F(PageRecalc, BeginClearsTheFlagsAndEndConsumesThemUnlessLocked)
{
    struct Row {
        const char* id;
        int nLock;
        int nFlagsAfter;
    };
    for (const Row& row : {Row{"unlocked", 0, 0}, Row{"locked", 1, 1}}) {
        SCOPED_TRACE(row.id);
        m_pPage->SetNeedsUpdate(1);
        m_pPage->SetChangeFlag(1);
        m_pPage->BeginRecalc();
        EXPECT_EQ(m_pPage->GetNeedsUpdate(), 0);
        EXPECT_EQ(m_pPage->GetChangeFlag(), 0);
        m_pPage->SetUpdateLock(row.nLock);
        m_pPage->SetNeedsUpdate(1);
        m_pPage->SetChangeFlag(1);
        m_pPage->EndRecalc();
        EXPECT_EQ(m_pPage->GetNeedsUpdate(), row.nFlagsAfter);
        EXPECT_EQ(m_pPage->GetChangeFlag(), row.nFlagsAfter);
        m_pPage->SetUpdateLock(0);
    }
}

TEST_F(PageRecalc, ExceptionInARunReachesTheCaller)
{
    CDoubleCell& height = m_pB->GetTransformCells()->Height;
    height.SetFormulaText(CString("ObjID1.Width+1"));
    ASSERT_EQ(height.CompileFormula(m_pB), 1);
    m_pB->m_bFail = true;
    m_pPage->BeginRecalc();
    m_pA->GetTransformCells()->Width.SetValue(10.0);
    EXPECT_EQ(m_pPage->QueueRecalc(&m_pA->GetTransformCells()->Width, m_pA), 1);
    EXPECT_THROW(m_pPage->EndRecalc(), std::runtime_error);
    const CDependencyRegistry& registry = *m_pPage->GetDependencyRegistry();
    EXPECT_EQ(registry.GetQueueLength(), 0);
    EXPECT_TRUE(registry.GetShapesToUpdate().empty());

    m_pB->m_bFail = false;
    SetWidth(m_pA, 20.0);
    EXPECT_EQ(height.GetValue(), 21.0);
}

TEST_F(PageRecalc, NestedBracketKeepsTheOuterOnesWork)
{
    // A bracket opened in the middle of another (a paint or a timer during
    // a batch of moves) must neither drop what the outer one queued nor its
    // flags; the inner end brings everything queued so far up to date.
    CDoubleCell& height = m_pB->GetTransformCells()->Height;
    height.SetFormulaText(CString("ObjID1.Width/2"));
    ASSERT_EQ(height.CompileFormula(m_pB), 1);
    m_pPage->SetUpdateLock(1);
    m_pPage->BeginRecalc();
    CDoubleCell& width = m_pA->GetTransformCells()->Width;
    width.SetValue(80.0);
    m_pA->OnCellChanged(&width);
    ASSERT_EQ(m_pPage->QueueRecalc(&width, m_pA), 1);
    m_pPage->SetNeedsUpdate(1);

    m_pPage->BeginRecalc();
    EXPECT_EQ(m_pPage->GetNeedsUpdate(), 1);
    EXPECT_GT(m_pPage->GetDependencyRegistry()->GetQueueLength(), 0);
    m_pPage->EndRecalc();
    EXPECT_EQ(height.GetValue(), 40.0);

    // The outer bracket goes on and ends as usual.
    width.SetValue(120.0);
    m_pA->OnCellChanged(&width);
    ASSERT_EQ(m_pPage->QueueRecalc(&width, m_pA), 1);
    m_pPage->EndRecalc();
    EXPECT_EQ(height.GetValue(), 60.0);
    EXPECT_EQ(m_pPage->GetNeedsUpdate(), 1);
    m_pPage->SetUpdateLock(0);

    // Closed: the next bracket starts afresh again.
    m_pPage->BeginRecalc();
    EXPECT_EQ(m_pPage->GetNeedsUpdate(), 0);
    m_pPage->EndRecalc();
}

}  // namespace
