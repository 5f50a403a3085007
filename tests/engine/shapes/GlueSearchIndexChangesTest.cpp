// The glue search index kept open while the page changes under it, as a
// recalculation run keeps it: a box resized, a connection point moved, a box
// moved off a point it shared with another, a box deleted and put back. Each
// end then finds what the plain walk finds, with the index and without.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/shapes/GlueSearchIndex.h"
#include "engine/shapes/ShapeCodes.h"
#include "tests/support/shapes/ShapeFixture.h"

namespace {

// Enough boxes far from the line for the root's members to be indexed.
constexpr int kIndexChangeFillers = 40;

class CChangingGluePage {
public:
    CChangingGluePage()
    {
        CGroup* pRoot = m_Page.m_pRoot;
        // A and B share their right side middle at (120, 100).
        m_pA = AddBox(20, 10, 110, 100);
        m_pB = AddBox(40, 10, 100, 100);
        auto pPoint = std::make_unique<CCellPoint>();
        m_pB->GetConnections().push_back(std::move(pPoint));
        for (int i = 0; i < kIndexChangeFillers; i++)
            AddBox(10, 10, 1000.0 + 30.0 * i, 1000);
        auto pLine = std::make_unique<CTestShape>();
        pLine->Place(10, 1, 0, 0);
        pLine->MakeOneDimensional();
        m_pLine = static_cast<CTestShape*>(m_Page.AddShape(pRoot, std::move(pLine)));
        m_pLine->EndX.SetValue(500);
        m_pLine->EndY.SetValue(500);
    }

    CTestShape* AddBox(double w, double h, double x, double y)
    {
        auto pBox = std::make_unique<CTestShape>();
        pBox->Place(w, h, x, y);
        return static_cast<CTestShape*>(m_Page.AddShape(m_Page.m_pRoot, std::move(pBox)));
    }

    // The begin's target after a search from (x, y): "A", "B" or "-".
    std::string FindFrom(double x, double y)
    {
        m_pLine->BeginX.SetValue(x);
        m_pLine->BeginY.SetValue(y);
        m_pLine->SetGlueTypes(0, 0);
        m_pLine->UpdateEndGlue(kGlueSearchBegin);
        const CPaint* pTarget = m_pLine->GetConnectBegin();
        return pTarget == m_pA ? "A" : pTarget == m_pB ? "B" : pTarget == nullptr ? "-" : "?";
    }

    CShapePage m_Page;
    CTestShape* m_pA = nullptr;
    CTestShape* m_pB = nullptr;
    CTestShape* m_pLine = nullptr;
};

class GlueSearchIndexChanges : public ::testing::TestWithParam<bool> {
protected:
    GlueSearchIndexChanges() { CGlueSearchIndex::SetEnabled(GetParam()); }
    ~GlueSearchIndexChanges() override { CGlueSearchIndex::SetEnabled(true); }
};

TEST_P(GlueSearchIndexChanges, FirstOfSeveralCandidatesFollowsMovesAndResizes)
{
    CChangingGluePage page;
    CGlueSearchScope scope;
    // Both lie under the point: the first member wins.
    EXPECT_EQ(page.FindFrom(120, 100), "A");
    // A moves away: B alone is left there.
    page.m_Page.Edit(page.m_pA, page.m_pA->GetTransformCells()->PinX, 300);
    EXPECT_EQ(page.FindFrom(120, 100), "B");
    // A widened about its unchanged local pin: its right side reaches on.
    EXPECT_EQ(page.FindFrom(330, 100), "-");
    page.m_Page.Edit(page.m_pA, page.m_pA->GetTransformCells()->Width, 40);
    EXPECT_EQ(page.FindFrom(330, 100), "A");
    // Back in place, it comes first again.
    page.m_Page.Edit(page.m_pA, page.m_pA->GetTransformCells()->PinX, 100);
    EXPECT_EQ(page.FindFrom(130, 100), "A");
}

TEST_P(GlueSearchIndexChanges, MovedConnectionPointIsFoundWhereItNowLies)
{
    CChangingGluePage page;
    CGlueSearchScope scope;
    // B's point starts at its local origin, (80, 95) on the page; nothing
    // lies at (280, 95) until the point moves there.
    EXPECT_EQ(page.FindFrom(80, 95), "B");
    EXPECT_EQ(page.FindFrom(280, 95), "-");
    CCellPoint& point = *page.m_pB->GetConnections()[0];
    page.m_Page.Edit(page.m_pB, point.X, 200);
    EXPECT_EQ(page.FindFrom(280, 95), "B");
}

TEST_P(GlueSearchIndexChanges, DeletedAndRestoredBoxLeavesAndRetakesItsTurn)
{
    CChangingGluePage page;
    CGlueSearchScope scope;
    CGroup* pRoot = page.m_Page.m_pRoot;
    EXPECT_EQ(page.FindFrom(120, 100), "A");
    const int nIndex = pRoot->IndexOfMember(page.m_pA);
    std::unique_ptr<CPaint> pA = pRoot->RemoveMember(nIndex);
    EXPECT_EQ(page.FindFrom(120, 100), "B");
    pRoot->InsertMember(nIndex, std::move(pA));
    EXPECT_EQ(page.FindFrom(120, 100), "A");
}

INSTANTIATE_TEST_SUITE_P(IndexedAndPlain, GlueSearchIndexChanges, ::testing::Bool());

}  // namespace
