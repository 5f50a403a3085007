// The view context over a real drawing and its pages: the drawing's page
// list and shadow offset as the view context reaches them, and all-pages
// mode reaching exactly the pages that undo and redo flagged.
#include <memory>

#include <gtest/gtest.h>

#include "document/Drawing.h"
#include "document/Page.h"
#include "engine/render/ViewContext.h"

namespace {

class ViewContextPages : public ::testing::Test {
protected:
    ViewContextPages()
    {
        for (int i = 0; i < 3; i++) {
            auto pPage = std::make_unique<CPage>();
            pPage->SetRootGroup(std::make_unique<CGroup>());
            m_pPages[i] = pPage.get();
            m_Drawing.AddPage(std::move(pPage));
        }
        m_Context.SetDocument(&m_Drawing);
        m_Context.SetPage(m_pPages[1]);
    }

    CDrawing m_Drawing;
    CPage* m_pPages[3] = {nullptr, nullptr, nullptr};
    CViewContext m_Context;
};

TEST_F(ViewContextPages, TheDrawingHandsOutItsPagesThroughItsBase)
{
    const CDrawingBase* pBase = &m_Drawing;
    ASSERT_EQ(pBase->GetPageCount(), 3);
    for (int i = 0; i < 3; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pBase->GetPageAt(i), m_pPages[i]);
    }
    EXPECT_EQ(pBase->GetPageAt(-1), nullptr);
    EXPECT_EQ(pBase->GetPageAt(3), nullptr);
    EXPECT_DOUBLE_EQ(m_Context.GetShadowOffsetX(), m_Drawing.GetShadowOffsetX());
    EXPECT_DOUBLE_EQ(m_Context.GetShadowOffsetY(), m_Drawing.GetShadowOffsetY());
}

TEST_F(ViewContextPages, AllPagesModeReachesTheFlaggedPages)
{
    m_pPages[0]->SetAllPagesPending(1);
    m_pPages[2]->SetAllPagesPending(1);

    m_Context.SetShapesChanged(1);
    EXPECT_EQ(m_pPages[0]->GetNeedsUpdate(), 0);
    EXPECT_EQ(m_pPages[1]->GetNeedsUpdate(), 1);
    EXPECT_EQ(m_pPages[2]->GetNeedsUpdate(), 0);

    m_Context.SetAllPagesMode(1);
    m_Context.SetShapesChanged(1);
    EXPECT_EQ(m_pPages[0]->GetNeedsUpdate(), 1);
    EXPECT_EQ(m_pPages[2]->GetNeedsUpdate(), 1);

    // Beginning a recalculation clears the flagged pages' flags only.
    m_Context.BeginRecalc();
    EXPECT_EQ(m_pPages[0]->GetNeedsUpdate(), 0);
    EXPECT_EQ(m_pPages[1]->GetNeedsUpdate(), 1);
    EXPECT_EQ(m_pPages[2]->GetNeedsUpdate(), 0);

    m_pPages[2]->SetAllPagesPending(0);
    m_Context.SetShapesChanged(1);
    EXPECT_EQ(m_pPages[0]->GetNeedsUpdate(), 1);
    EXPECT_EQ(m_pPages[2]->GetNeedsUpdate(), 0);
}

}  // namespace
