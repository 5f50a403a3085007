// CloneSelectionToGroup: the selected objects copied into one new group off
// the page: the copies in the page's stacking order, the active sub-object
// alone when asked for, guides left out, a frame never thinner than one unit
// at the drawing scale, the position of the extent in unscaled page units,
// and sizes and positions without the scale.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/cells/ShapeRecords.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Guide.h"
#include "engine/shapes/ShapeCodes.h"
#include "tests/view/ViewSelectionFixture.h"

namespace {

// Fixture for copying the selection into a loose group. Its helpers put guides and thin lines on
// the page under m_pRoot and run Layout after each one, so frames are settled before a test
// selects and clones. The drawing scale lives in the shared view context and stays as set until
// the next SetScale, which is why the scaled tests set it in every case.
class ViewCloneGroup : public ViewSelectionFixture {
protected:
    // The raw pointer is taken before the move, because afterwards the root group owns the guide
    // and the local pointer is empty.
    CGuide* AddGuide(double y)
    {
        auto pGuide = std::make_unique<CGuide>(m_pRoot, CDPoint(0, y), 1);
        CGuide* pRaw = pGuide.get();
        pGuide->SetViewContext(&Context());
        m_pRoot->AddChild(std::move(pGuide));
        Layout();
        return pRaw;
    }
    // A line from a to b whose frame lies along it, as a drawn line's does:
    // as long as the line, no height, its pin in the middle.
    CTestLine* AddFramedLine(const CDPoint& a, const CDPoint& b)
    {
        CTestLine* pLine = AddLine(a, b);
        CTransformCells& t = *pLine->GetTransformCells();
        // For (100, 200) to (100, 250) this gives length 50, a quarter turn, the pin at (100, 225)
        // and the local pin at (25, 0). The zero height is what lets the frame test meet an extent
        // with no thickness.
        const double dLength = std::hypot(b.x - a.x, b.y - a.y);
        t.Width.SetValue(dLength);
        t.Height.SetValue(0.0);
        t.Angle.SetValue(std::atan2(b.y - a.y, b.x - a.x));
        t.PinX.SetValue((a.x + b.x) / 2);
        t.PinY.SetValue((a.y + b.y) / 2);
        t.LocPinX.SetValue(dLength / 2);
        t.LocPinY.SetValue(0.0);
        // The local pin cells were just written directly, so the cached pin is renewed before the
        // layout runs.
        pLine->UpdateLocPinCache();
        Layout();
        return pLine;
    }
    static double Width(const CPaint* pShape) { return pShape->GetTransformCells()->Width.GetValue(); }
    static double Height(const CPaint* pShape) { return pShape->GetTransformCells()->Height.GetValue(); }
    // A failed ASSERT here leaves only this helper, not the test that called it. The exact
    // comparison suits scales such as 1, 2 and 4, which a double holds exactly.
    void SetScale(double dScale)
    {
        ASSERT_TRUE(Context().SetDrawingScale(dScale));
        Context().UpdateScale();
        ASSERT_EQ(Context().GetDrawingScale(), dScale);
    }
};

TEST_F(ViewCloneGroup, NothingButGuidesSelectedGivesNoGroup)
{
    // A marker value: both calls below get the same point, and the check at the end shows that
    // neither wrote to it when no group came back.
    CDPoint position(-1, -1);
    EXPECT_EQ(m_pView->CloneSelectionToGroup(FALSE, &position), nullptr);
    m_pView->SelectShape(AddGuide(300), FALSE);
    m_pView->SelectShape(AddGuide(400), FALSE);
    EXPECT_EQ(m_pView->CloneSelectionToGroup(FALSE, &position), nullptr);
    EXPECT_EQ(position, CDPoint(-1, -1));
}

// Each box has its own width, so the widths read from the copies tell which box each copy came
// from and in what order.
TEST_F(ViewCloneGroup, TheCopiesFollowTheStackingOrderAndLeaveGuidesOut)
{
    CShape* pA = AddBox(100, 100, nullptr, 40, 20);
    CGuide* pGuide = AddGuide(150);
    CShape* pB = AddBox(200, 100, nullptr, 50, 20);
    CShape* pC = AddBox(300, 100, nullptr, 60, 20);
    struct Case {
        const char* id;
        std::vector<CPaint*> selected;
        std::vector<double> widths;
    };
    // The boxes were added as 40, 50, 60 wide with the guide after the first. Selecting guide, C,
    // A must therefore give 40, 60: the guide drops out and the selection order is not kept.
    const Case cases[] = {
        {"selected top down", {pC, pB, pA}, {40, 50, 60}},
        {"selected out of order", {pB, pC, pA}, {40, 50, 60}},
        {"a guide among them", {pGuide, pC, pA}, {40, 60}},
        {"one of them", {pB}, {50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // SelectShape adds to what is selected, so the previous case's objects have to be let go
        // first.
        m_pView->DeselectAll();
        for (CPaint* pShape : c.selected)
            m_pView->SelectShape(pShape, FALSE);
        std::unique_ptr<CGroup> pCopy = m_pView->CloneSelectionToGroup(FALSE, nullptr);
        ASSERT_NE(pCopy, nullptr);
        std::vector<double> widths;
        for (int i = 0; i < pCopy->GetMemberCount(); ++i) {
            CPaint* pMember = pCopy->GetMember(i);
            widths.push_back(Width(pMember));
            // Copies, not the page's objects, and none of them on the page.
            EXPECT_NE(pMember, pA);
            EXPECT_NE(pMember, pB);
            EXPECT_NE(pMember, pC);
        }
        EXPECT_EQ(widths, c.widths);
        EXPECT_EQ(pCopy->GetParent(), nullptr);
        EXPECT_EQ(pCopy->GetViewContext(), nullptr);
    }
    // The page keeps its objects.
    EXPECT_EQ(m_pRoot->GetMemberCount(), 4);
}

TEST_F(ViewCloneGroup, TheActiveSubObjectAloneWhenAskedFor)
{
    CGroup* pGroup = AddGroup(300, 300, 200, 100);
    AddBox(40, 50, pGroup, 30, 20);
    CShape* pMember = AddBox(120, 50, pGroup, 70, 20);
    m_pView->SelectShape(pGroup, FALSE);
    // The group is selected first; the member then becomes the active one inside that selection.
    // Its width of 70 sets it apart from its 30 wide neighbour.
    ASSERT_TRUE(m_pView->SetSelectedSubShape(pGroup, pMember));
    std::unique_ptr<CGroup> pSub = m_pView->CloneSelectionToGroup(TRUE, nullptr);
    ASSERT_NE(pSub, nullptr);
    ASSERT_EQ(pSub->GetMemberCount(), 1);
    EXPECT_EQ(pSub->GetMember(0)->GetType(), SHAPE_PATH);
    EXPECT_EQ(Width(pSub->GetMember(0)), 70);
    // The same selection without the flag gives the whole group as a single member, with both
    // boxes inside it.
    std::unique_ptr<CGroup> pWhole = m_pView->CloneSelectionToGroup(FALSE, nullptr);
    ASSERT_NE(pWhole, nullptr);
    ASSERT_EQ(pWhole->GetMemberCount(), 1);
    ASSERT_EQ(pWhole->GetMember(0)->GetType(), SHAPE_GROUP);
    EXPECT_EQ(pWhole->GetMember(0)->GetMemberCount(), 2);
}

TEST_F(ViewCloneGroup, TheFrameIsTheExtentAndNeverThinnerThanAUnitAtTheScale)
{
    struct Case {
        const char* id;
        double dScale;
        CDPoint a, b;  // the line's ends, page units before the scale
        CDPoint size;  // of the group
    };
    // The level line's extent is 200 by 0, so the height is raised to 1, and at scale 2 to 1 * 2 =
    // 2. The length stays 200 at either scale: only the side that is too thin changes.
    const Case cases[] = {
        {"a level line", 1.0, {100, 200}, {300, 200}, {200, 1}},
        {"an upright line", 1.0, {100, 200}, {100, 250}, {1, 50}},
        {"a level line at scale 2", 2.0, {100, 200}, {300, 200}, {200, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        SetScale(c.dScale);
        // Lines of earlier cases stay on the page, so the selection alone keeps them out of this
        // copy.
        m_pView->DeselectAll();
        CTestLine* pLine = AddFramedLine(c.a, c.b);
        m_pView->SelectShape(pLine, FALSE);
        std::unique_ptr<CGroup> pCopy = m_pView->CloneSelectionToGroup(FALSE, nullptr);
        ASSERT_NE(pCopy, nullptr);
        EXPECT_DOUBLE_EQ(Width(pCopy.get()), c.size.x);
        EXPECT_DOUBLE_EQ(Height(pCopy.get()), c.size.y);
        // The local pin stays the frame's middle.
        EXPECT_DOUBLE_EQ(pCopy->GetTransformCells()->LocPinX.GetValue(), c.size.x / 2);
        EXPECT_DOUBLE_EQ(pCopy->GetTransformCells()->LocPinY.GetValue(), c.size.y / 2);
        EXPECT_TRUE(pCopy->GetTransformCells()->LocPinX.IsRelative());
        EXPECT_TRUE(pCopy->GetTransformCells()->LocPinY.IsRelative());
    }
}

// The group's frame keeps the scaled size, while the position and the members' cells are divided
// by the scale. At scale 2 the frame is still 250 by 225, but the position is (90, 145).
TEST_F(ViewCloneGroup, ThePositionIsTheExtentsCornerWithoutTheScale)
{
    struct Case {
        const char* id;
        double dScale;
    };
    const Case cases[] = {{"scale 1", 1.0}, {"scale 2", 2.0}, {"scale 4", 4.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        SetScale(c.dScale);
        m_pView->DeselectAll();
        CShape* pA = AddBox(200, 300, nullptr, 40, 20);
        CShape* pB = AddBox(400, 500, nullptr, 60, 30);
        m_pView->SelectShape(pA, FALSE);
        m_pView->SelectShape(pB, FALSE);
        CDPoint position;
        std::unique_ptr<CGroup> pCopy = m_pView->CloneSelectionToGroup(FALSE, &position);
        ASSERT_NE(pCopy, nullptr);
        // The boxes' extent runs from (180, 290) to (430, 515).
        EXPECT_DOUBLE_EQ(position.x, 180 / c.dScale);
        EXPECT_DOUBLE_EQ(position.y, 290 / c.dScale);
        EXPECT_DOUBLE_EQ(Width(pCopy.get()), 250);
        EXPECT_DOUBLE_EQ(Height(pCopy.get()), 225);
        // The copies' plain sizes and places lose the scale; inside the
        // group the first copy's corner is the origin.
        ASSERT_EQ(pCopy->GetMemberCount(), 2);
        // Pins count from the extent's corner, then lose the scale: the second box gives 400 - 180
        // = 220 and 500 - 290 = 210, so (55, 52.5) at scale 4.
        const CTransformCells& a = *pCopy->GetMember(0)->GetTransformCells();
        const CTransformCells& b = *pCopy->GetMember(1)->GetTransformCells();
        EXPECT_DOUBLE_EQ(a.Width.GetValue(), 40 / c.dScale);
        EXPECT_DOUBLE_EQ(b.Height.GetValue(), 30 / c.dScale);
        EXPECT_DOUBLE_EQ(a.PinX.GetValue(), 20 / c.dScale);
        EXPECT_DOUBLE_EQ(a.PinY.GetValue(), 10 / c.dScale);
        EXPECT_DOUBLE_EQ(b.PinX.GetValue(), 220 / c.dScale);
        EXPECT_DOUBLE_EQ(b.PinY.GetValue(), 210 / c.dScale);
        // The group's own pin is at the origin.
        EXPECT_EQ(pCopy->GetTransformCells()->PinX.GetValue(), 0);
        EXPECT_EQ(pCopy->GetTransformCells()->PinY.GetValue(), 0);
        // The next case adds boxes at the same places, so these are deselected and then removed.
        // Each index is looked up just before its removal, since taking out the first box shifts
        // the second.
        m_pView->DeselectAll();
        m_pRoot->RemoveMember(m_pRoot->IndexOfMember(pA));
        m_pRoot->RemoveMember(m_pRoot->IndexOfMember(pB));
    }
}

TEST_F(ViewCloneGroup, UnscalingLeavesFormulasAndScaleOneAlone)
{
    CShape* pBox = AddBox(200, 300, nullptr, 40, 20);
    m_pView->SelectShape(pBox, FALSE);
    // Cloned before the scale is changed, so the halving seen later comes from UnscaleShapes
    // alone.
    std::unique_ptr<CGroup> pCopy = m_pView->CloneSelectionToGroup(FALSE, nullptr);
    ASSERT_NE(pCopy, nullptr);
    CTransformCells& x = *pCopy->GetMember(0)->GetTransformCells();
    x.Height.SetFormulaText("Width*0.5");
    // Read once the formula is in place, so the later check compares the cell with its own value
    // under that formula.
    const double dHeight = x.Height.GetValue();
    m_pView->UnscaleShapes(pCopy.get());
    EXPECT_EQ(x.Width.GetValue(), 40);
    SetScale(2.0);
    // The plain width goes from 40 to 20, while the height, which has a formula, must keep its
    // value.
    m_pView->UnscaleShapes(pCopy.get());
    EXPECT_EQ(x.Width.GetValue(), 20);
    EXPECT_EQ(x.Height.GetValue(), dHeight);
    // A null group must be accepted; returning without a crash is the whole check.
    m_pView->UnscaleShapes(nullptr);
}

}  // namespace
