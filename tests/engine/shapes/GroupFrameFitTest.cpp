// Fitting a group's frame to its members: the frame spans the members'
// frames (never thinner than one unit) while every member stays where it is
// on the page, also in turned and mirrored groups and after the pin follows
// the new local pin; moving the members inside the group (locked pins going
// back to their formulas) or on to the page; a group just filled with
// shapes.
#include <algorithm>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/shapes/ShapeCodes.h"
#include "tests/engine/shapes/GroupPageFixture.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// The page points of the four frame corners of every member.
std::vector<CDPoint> MemberCorners(const CGroup& group)
{
    std::vector<CDPoint> corners;
    for (int i = 0; i < group.GetMemberCount(); i++) {
        const CPaint* pMember = group.GetMember(i);
        const double w = pMember->GetTransformCells()->Width.GetValue();
        const double h = pMember->GetTransformCells()->Height.GetValue();
        for (const CDPoint& p : {CDPoint(0, 0), CDPoint(w, 0), CDPoint(0, h), CDPoint(w, h)})
            corners.push_back(pMember->LocalToPage(p));
    }
    return corners;
}

void ExpectSamePoints(const std::vector<CDPoint>& got, const std::vector<CDPoint>& want)
{
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); i++) {
        EXPECT_NEAR(got[i].x, want[i].x, 1e-9) << "corner " << i;
        EXPECT_NEAR(got[i].y, want[i].y, 1e-9) << "corner " << i;
    }
}

TEST(GroupFrameFit, FrameSpansTheMembersWhoStayInPlace)
{
    struct Case {
        const char* id;
        double dAngle;
        int nFlipX;
        int nFlipY;
        bool bThin;  // a single member without width
        double dWidth;
        double dHeight;
    };
    // The members: A (20 x 10 at (50, 50)) and B (10 x 40 at (150, 20)),
    // which span (40, 0)-(155, 55) of the old frame; the thin one is a
    // vertical line of height 100.
    const Case cases[] = {
        {"plain", 0, 0, 0, false, 115, 55},      {"turned", 0.7, 0, 0, false, 115, 55},
        {"mirrored-x", 0, 1, 0, false, 115, 55}, {"mirrored-both-turned", -1.2, 1, 1, false, 115, 55},
        {"thin", 0.3, 0, 0, true, 1.0, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CGroupPage page;
        CGroup* pGroup = page.AddGroup(200, 100, 300, 200, c.dAngle);
        CTransformCells& g = *pGroup->GetTransformCells();
        g.FlipX.SetValue(c.nFlipX);
        g.FlipY.SetValue(c.nFlipY);
        pGroup->SetParentTransform(pGroup->GetParentTransform());
        if (c.bThin) {
            page.AddBox(pGroup, 0, 100, 70, 60);
        } else {
            page.AddBox(pGroup, 20, 10, 50, 50);
            page.AddBox(pGroup, 10, 40, 150, 20);
        }
        page.AddGuide(pGroup, 900, -900);
        const std::vector<CDPoint> before = MemberCorners(*pGroup);

        pGroup->ResetTransformFormulas();
        EXPECT_DOUBLE_EQ(g.Width.GetValue(), c.dWidth);
        EXPECT_DOUBLE_EQ(g.Height.GetValue(), c.dHeight);
        EXPECT_DOUBLE_EQ(g.LocPinX.GetValue(), c.dWidth / 2) << "the local pin follows the size";
        EXPECT_DOUBLE_EQ(g.LocPinY.GetValue(), c.dHeight / 2);
        ExpectSamePoints(MemberCorners(*pGroup), before);
        // The members' frames now start at the frame's origin.
        CDPoint min(1e9, 1e9);
        CDPoint max(-1e9, -1e9);
        for (int i = 0; i < pGroup->GetMemberCount(); i++) {
            const CPaint* pMember = pGroup->GetMember(i);
            if (pMember->GetType() == SHAPE_GUIDE)
                continue;
            CDPoint lo;
            CDPoint hi;
            pMember->GetTransformedBox(CTransform(), lo, hi);
            min = CDPoint(std::min(min.x, lo.x), std::min(min.y, lo.y));
            max = CDPoint(std::max(max.x, hi.x), std::max(max.y, hi.y));
        }
        EXPECT_NEAR(min.x, 0, 1e-9);
        EXPECT_NEAR(min.y, 0, 1e-9);
        EXPECT_NEAR(max.x, c.bThin ? 0.0 : c.dWidth, 1e-9);
        EXPECT_NEAR(max.y, c.dHeight, 1e-9);

        // The pending updates put the pin under the new local pin; nothing
        // moves on the page.
        EXPECT_NE(pGroup->GetRuntimeFlags() & kUpdReanchor, 0);
        EXPECT_EQ(pGroup->GetRuntimeFlags() & kUpdPath, 0);
        pGroup->RecalcGlue();
        EXPECT_DOUBLE_EQ(pGroup->GetLocPinCache().x, -c.dWidth / 2);
        ExpectSamePoints(MemberCorners(*pGroup), before);
    }
}

TEST(GroupFrameFit, MembersMoveByAnOffsetOrOnToThePage)
{
    // The group's pin is (100, 300). Members: a box at (20, 30), a line from
    // (55, 60) to (65, 60), a box at (80, 80) whose X follows the locked
    // formula "=45".
    struct Case {
        const char* id;
        std::function<void(CGroup&)> move;
        CDPoint box;
        CDPoint begin;
        CDPoint end;
        CDPoint locked;
    };
    const Case cases[] = {
        {"offset-keeps-locked-pins",
         [](CGroup& g) { g.OffsetMembers(7, -3); },
         {27, 27},
         {62, 57},
         {72, 57},
         {45, 77}},
        {"to-the-page",
         [](CGroup& g) { g.ChildrenToPage(); },
         {120, 330},
         {155, 360},
         {165, 360},
         {180, 380}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CGroupPage page;
        CGroup* pGroup = page.AddGroup(200, 200, 100, 300);
        CBoxShape* pBox = page.AddBox(pGroup, 10, 10, 20, 30);
        CBoxShape* pLine = page.AddBox(pGroup, 10, 1, 60, 60);
        pLine->MakeOneDimensional();
        pLine->BeginX.SetValue(55);
        pLine->BeginY.SetValue(60);
        pLine->EndX.SetValue(65);
        pLine->EndY.SetValue(60);
        CBoxShape* pLocked = page.AddBox(pGroup, 10, 10, 80, 80);
        pLocked->GetTransformCells()->PinX.SetFormulaText("=45");
        c.move(*pGroup);
        EXPECT_DOUBLE_EQ(pBox->GetTransformCells()->PinX.GetValue(), c.box.x);
        EXPECT_DOUBLE_EQ(pBox->GetTransformCells()->PinY.GetValue(), c.box.y);
        EXPECT_DOUBLE_EQ(pBox->BeginX.GetValue(), 0) << "a box's ends are not its position";
        EXPECT_DOUBLE_EQ(pLine->BeginX.GetValue(), c.begin.x);
        EXPECT_DOUBLE_EQ(pLine->BeginY.GetValue(), c.begin.y);
        EXPECT_DOUBLE_EQ(pLine->EndX.GetValue(), c.end.x);
        EXPECT_DOUBLE_EQ(pLine->EndY.GetValue(), c.end.y);
        EXPECT_DOUBLE_EQ(pLocked->GetTransformCells()->PinX.GetValue(), c.locked.x);
        EXPECT_DOUBLE_EQ(pLocked->GetTransformCells()->PinY.GetValue(), c.locked.y);
    }
}

TEST(GroupFrameFit, InitFromMembersTakesTheirBoundsAndClearsTheirFlags)
{
    CGroupPage page;
    CGroup* pGroup = page.AddGroup(200, 200, 100, 100);
    CBoxShape* pA = page.AddBox(pGroup, 10.4, 10, 20, 30);
    CBoxShape* pB = page.AddBox(pGroup, 10, 10, 150, 150);
    pA->m_dGrow = 0.3;
    pA->AddFlags(kUpdRows);
    pB->AddFlags(kUpdHandles);
    pGroup->InitFromMembers();
    // A: the frame (14.8, 25)-(25.2, 35) grown by 0.3.
    EXPECT_NEAR(pA->GetStoredBoundsMin().x, 14.5, 1e-9);
    EXPECT_NEAR(pA->GetStoredBoundsMax().x, 25.5, 1e-9);
    EXPECT_NEAR(pGroup->GetStoredBoundsMin().x, 14.5, 1e-9);
    EXPECT_NEAR(pGroup->GetStoredBoundsMin().y, 24.7, 1e-9);
    EXPECT_DOUBLE_EQ(pGroup->GetStoredBoundsMax().x, 155);
    EXPECT_DOUBLE_EQ(pGroup->GetStoredBoundsMax().y, 155);
    // The handle box: whole units, grown by 2.
    const CDRect& box = pA->GetHandleBox();
    EXPECT_DOUBLE_EQ(box.left, 13);
    EXPECT_DOUBLE_EQ(box.top, 23);
    EXPECT_DOUBLE_EQ(box.right, 28);
    EXPECT_DOUBLE_EQ(box.bottom, 37);
    EXPECT_EQ(pA->GetRuntimeFlags(), 0);
    EXPECT_EQ(pB->GetRuntimeFlags(), 0);
}

}  // namespace
