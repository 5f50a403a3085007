// Preparing a loaded or inserted page: formulas compiled, relative cells
// re-bound to the size, handles rebuilt, map roles checked, and the glue of
// lines found again from where their ends lie, first and last match as the
// end's walk order says.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/shapes/ShapeFixture.h"

namespace {

class PaintPrepare : public ::testing::Test {
protected:
    // A box with one connection point at local (px, py).
    CTestShape* AddBox(CGroup* pGroup, double x, double y, double px, double py)
    {
        auto pBox = std::make_unique<CTestShape>();
        pBox->Place(40, 20, x, y);
        auto pPoint = std::make_unique<CCellPoint>();
        pPoint->X.SetValue(px);
        pPoint->Y.SetValue(py);
        pBox->GetConnections().push_back(std::move(pPoint));
        return static_cast<CTestShape*>(m_Page.AddShape(pGroup, std::move(pBox)));
    }
    // A one-dimensional line on the root from b to e.
    CTestShape* AddLine(CDPoint b, CDPoint e, int nType = 0)
    {
        auto pLine = std::make_unique<CTestShape>();
        pLine->Place(10, 1, 0, 0);
        pLine->MakeOneDimensional();
        pLine->BeginX.SetValue(b.x);
        pLine->BeginY.SetValue(b.y);
        pLine->EndX.SetValue(e.x);
        pLine->EndY.SetValue(e.y);
        pLine->SetGlueTypes(nType, nType);
        return static_cast<CTestShape*>(m_Page.AddShape(m_Page.m_pRoot, std::move(pLine)));
    }

    CShapePage m_Page;
};

TEST_F(PaintPrepare, CellsAreCompiledOrClearedAndRelativeCellsReboundToTheSize)
{
    CTestShape* p = m_Page.m_pGeometry;  // Width 100, Height 50
    CTransformCells& x = *p->GetTransformCells();
    x.PinX.SetFormulaText("Width*3");
    x.PinY.SetFormulaText("no such name");
    x.Width.SetValue(0.0);
    CCellPoint& point = *p->GetConnections()[0];
    point.X.SetValue(7.0);
    point.X.SetRelative(&x.Width, 1.0);
    point.X.SetResult(7.0);
    point.Y.SetValue(5.0);
    point.Y.SetRelative(&m_Page.m_pMemberA->GetTransformCells()->Height, 0.25);
    m_Page.m_pRoot->Recalculate(&m_Page.m_Context, nullptr);
    EXPECT_FALSE(x.PinX.IsUncompiled());
    EXPECT_TRUE(x.PinY.IsPlainValue());
    EXPECT_DOUBLE_EQ(x.PinY.GetValue(), 100.0);
    // Width 0 cannot carry a relative X: it keeps its value as a plain one.
    EXPECT_TRUE(point.X.IsPlainValue());
    EXPECT_DOUBLE_EQ(point.X.GetValue(), 7.0);
    // Y now measures this shape's Height (50), not the member's.
    EXPECT_TRUE(point.Y.IsRelative());
    x.Height.SetValue(100.0);
    point.Y.Recalculate();
    EXPECT_DOUBLE_EQ(point.Y.GetNumber(), 10.0);
}

TEST_F(PaintPrepare, HandlesSitOnTheFrameAndMapRolesAreChecked)
{
    struct Row {
        const char* id;
        bool bGroup;
        int nControls;
        int nRole;  // after the preparation
    };
    const Row rows[] = {
        {"map-group-two-controls", true, 2, 5},
        {"map-group-one-control", true, 1, 0},
        {"map-leaf", false, 2, 0},
        {"plain", false, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        std::unique_ptr<CPaint> pShape;
        if (row.bGroup)
            pShape = std::make_unique<CGroup>();
        else
            pShape = std::make_unique<CTestShape>();
        pShape->GetTransformCells()->Width.SetValue(30);
        pShape->GetTransformCells()->Height.SetValue(10);
        for (int i = 0; i < row.nControls; i++)
            pShape->GetControls().push_back(std::make_unique<CShapeControl>());
        pShape->SetRole(row.nControls > 0 ? 5 : 0);
        CPaint* p = m_Page.AddShape(m_Page.m_pRoot, std::move(pShape));
        p->Recalculate(&m_Page.m_Context, nullptr);
        EXPECT_EQ(p->GetRole(), row.nRole);
        ASSERT_EQ(p->GetHandles().size(), 8u);
        EXPECT_EQ(p->GetHandles()[3].m_Pos, CDPoint(15, 10));
        EXPECT_EQ(p->GetHandles()[6].m_Pos, CDPoint(30, 0));
    }
}

TEST_F(PaintPrepare, PointGlueIsFoundAgainFirstForTheBeginLastForTheEnd)
{
    // Two boxes whose connection points lie on the same page point (300, 500).
    CTestShape* first = AddBox(m_Page.m_pRoot, 300, 500, 20, 10);
    CTestShape* second = AddBox(m_Page.m_pRoot, 290, 495, 30, 15);
    CTestShape* line = AddLine(CDPoint(300, 500), CDPoint(300.00001, 500));
    m_Page.m_pRoot->Recalculate(&m_Page.m_Context, nullptr);
    EXPECT_EQ(line->GetConnectBegin(), first);
    EXPECT_EQ(line->GetConnectEnd(), second);
    EXPECT_EQ(line->GetConnectCell(0)->GetTarget(), &first->GetConnections()[0]->X);
    EXPECT_EQ(line->GetConnectCell(3)->GetTarget(), &second->GetConnections()[0]->Y);
    // The end sits exactly on its point now.
    EXPECT_DOUBLE_EQ(line->EndX.GetValue(), 300.0);
}

TEST_F(PaintPrepare, AnEndOnNothingIsFree)
{
    CTestShape* line = AddLine(CDPoint(5, 5), CDPoint(6, 6), 1);
    m_Page.m_pRoot->Recalculate(&m_Page.m_Context, nullptr);
    EXPECT_EQ(line->GetConnectBegin(), nullptr);
    EXPECT_EQ(line->GetConnectEnd(), nullptr);
    EXPECT_EQ(line->GetConnectTypeBegin(), 0);
    EXPECT_EQ(line->GetConnectTypeEnd(), 0);
}

TEST_F(PaintPrepare, ShapeGlueOnASideTakesTheSideFacingTheOtherEnd)
{
    // The box's left side middle lies at page (280, 500), its centre at (300, 500).
    // The end found there takes the centre; then, the other end being free,
    // the side nearest it: the left one for an end on the left, the right
    // one (320, 500) for an end on the right.
    const struct {
        const char* id;
        CDPoint other;
        double dBeginX;
    } cases[] = {{"other-end-left", CDPoint(50, 500), 280.0}, {"other-end-right", CDPoint(900, 500), 320.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        CTestShape* box = AddBox(m_Page.m_pRoot, 300, 500, 0, 0);
        CTestShape* line = AddLine(CDPoint(280, 500), c.other, 1);
        m_Page.m_pRoot->Recalculate(&m_Page.m_Context, nullptr);
        EXPECT_EQ(line->GetConnectBegin(), box);
        EXPECT_EQ(line->GetConnectTypeBegin(), 1);
        EXPECT_DOUBLE_EQ(line->BeginX.GetValue(), c.dBeginX);
        EXPECT_DOUBLE_EQ(line->BeginY.GetValue(), 500.0);
        m_Page.m_pRoot->RemoveMember(m_Page.m_pRoot->IndexOfMember(line)).reset();
        m_Page.m_pRoot->RemoveMember(m_Page.m_pRoot->IndexOfMember(box)).reset();
    }
}

TEST_F(PaintPrepare, AnEndOnAPointInsideAnotherGroupIsFoundThroughThePage)
{
    // Member A of the group: its connection point at local (0, 0).
    m_Page.m_pMemberA->GetConnections().push_back(std::make_unique<CCellPoint>());
    const CDPoint target = m_Page.m_pMemberA->LocalToPage(CDPoint(0, 0));
    CTestShape* line = AddLine(CDPoint(1, 1), target);
    m_Page.m_pRoot->Recalculate(&m_Page.m_Context, nullptr);
    EXPECT_EQ(line->GetConnectEnd(), m_Page.m_pMemberA);
    EXPECT_EQ(line->GetConnectBegin(), nullptr);
}

TEST_F(PaintPrepare, InsertedShapesAreTheCandidates)
{
    CTestShape* box = AddBox(m_Page.m_pRoot, 300, 500, 20, 10);
    CTestShape* line = AddLine(CDPoint(300, 500), CDPoint(0, 0));
    const std::vector<CPaint*> without = {line};
    line->Recalculate(&m_Page.m_Context, &without);
    EXPECT_EQ(line->GetConnectBegin(), nullptr);
    const std::vector<CPaint*> with = {box, line};
    line->Recalculate(&m_Page.m_Context, &with);
    EXPECT_EQ(line->GetConnectBegin(), box);
}

TEST_F(PaintPrepare, GroupsAnswerTheSearchesForTheirMembers)
{
    m_Page.m_pMemberB->GetConnections().push_back(std::make_unique<CCellPoint>());
    const CDPoint p = m_Page.m_pMemberB->LocalToPage(CDPoint(0, 0));
    CPaint* pFound = nullptr;
    EXPECT_EQ(m_Page.m_pGroup->FindGlueForShape(p, pFound, 1), 0);
    EXPECT_EQ(pFound, m_Page.m_pMemberB);
    pFound = m_Page.m_pGroup;
    EXPECT_EQ(m_Page.m_pGroup->FindGlueForShape(p, pFound, 1), -1);
    // A side of member A, asked of an idle group.
    const CDPoint side = m_Page.m_pMemberA->LocalToPage(CDPoint(20, 0));
    pFound = nullptr;
    EXPECT_EQ(m_Page.m_pGroup->FindGlueForShapeIdle(side, pFound, 1), 7);
    EXPECT_EQ(pFound, m_Page.m_pMemberA);
    m_Page.m_pGroup->SetInteractionState(3);
    pFound = nullptr;
    EXPECT_EQ(m_Page.m_pGroup->FindGlueForShapeIdle(side, pFound, 1), -1);
}

}  // namespace
