// A drag of a selection on the real page, run as the view runs it: the
// lines glued to boxes that move leave the drag to their glue, and the
// recalculation after the end brings their ends after the boxes.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/ShapeSet.h"
#include "tests/document/ShapeUndoFixture.h"

namespace {

constexpr double kDragTol = 1e-7;

class HandleDragPage : public ShapeUndoFixture {
protected:
    // A box with a connection point on its right middle.
    CShape* AddBox(double x)
    {
        CShape* pBox = AddLeaf();
        pBox->GetTransformCells()->PinX.SetValue(x);
        auto pPoint = std::make_unique<CCellPoint>();
        pPoint->X.SetValue(30.0);
        pPoint->Y.SetValue(10.0);
        pBox->GetConnections().push_back(std::move(pPoint));
        return pBox;
    }
    static CDPoint PointOf(const CPaint* pBox) { return pBox->LocalToPage(CDPoint(30.0, 10.0)); }
    static void ExpectNear(const CDPoint& got, const CDPoint& want, const char* what)
    {
        EXPECT_NEAR(got.x, want.x, kDragTol) << what;
        EXPECT_NEAR(got.y, want.y, kDragTol) << what;
    }
    // The view's drag of the shapes by a step, and the recalculation after.
    void Drag(const std::vector<CPaint*>& shapes, CDPoint step)
    {
        const CShapeSet set(shapes);
        m_Context.BeginRecalc();
        for (CPaint* pShape : shapes)
            pShape->SetInteractionState(INTERACT_MOVE);
        for (CPaint* pShape : shapes)
            pShape->BeginHandleDrag(&set);
        for (CPaint* pShape : shapes) {
            CDPoint p = step;
            pShape->TrackHandleDrag(p, 0);
        }
        for (CPaint* pShape : shapes)
            pShape->EndHandleDrag(0);
        m_Context.EndRecalc();
    }
};

TEST_F(HandleDragPage, GluedLinesFollowTheBoxesThatMoved)
{
    struct Case {
        const char* id;
        bool bMovesB;
    };
    const Case cases[] = {{"both-boxes", true}, {"one-box", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CShape* a = AddBox(100.0);
        CShape* b = AddBox(300.0);
        CShape* pLine = AddLeaf(std::make_unique<CLineShape>());
        const CDPoint begin = PointOf(a);
        const CDPoint end = PointOf(b);
        pLine->BeginX.SetValue(begin.x);
        pLine->BeginY.SetValue(begin.y);
        pLine->EndX.SetValue(end.x);
        pLine->EndY.SetValue(end.y);
        m_pPage1->GetRootGroup()->Recalculate(&m_Context, nullptr);
        ASSERT_EQ(pLine->GetConnectBegin(), a);
        ASSERT_EQ(pLine->GetConnectEnd(), b);

        std::vector<CPaint*> shapes = {a, pLine};
        if (c.bMovesB)
            shapes.push_back(b);
        const CDPoint step(12.0, -7.0);
        Drag(shapes, step);
        ExpectNear(PointOf(a), begin + step, "box A");
        ExpectNear(PointOf(b), c.bMovesB ? end + step : end, "box B");
        ExpectNear(CDPoint(pLine->BeginX.GetValue(), pLine->BeginY.GetValue()), PointOf(a), "begin");
        ExpectNear(CDPoint(pLine->EndX.GetValue(), pLine->EndY.GetValue()), PointOf(b), "end");
        EXPECT_EQ(pLine->GetConnectBegin(), a);
        EXPECT_EQ(pLine->GetConnectEnd(), b);
        for (const CPaint* p : shapes)
            EXPECT_EQ(p->GetInteraction(), INTERACT_IDLE);
    }
}

}  // namespace
