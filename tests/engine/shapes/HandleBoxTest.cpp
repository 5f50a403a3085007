// UpdateHandles: the guide marks that stay when one axis of the guide glue
// went, and the handle box that the redraws use.
#include <gtest/gtest.h>

#include <set>

#include "engine/shapes/Group.h"
#include "tests/engine/shapes/HandleFixture.h"

namespace {

using HandleBox = HandleFixture;

// Returns the indices of the marked handles as a set, so a failing comparison prints exactly which
// marks stayed.
std::set<int> GluedHandles(const CPaint& shape)
{
    std::set<int> glued;
    for (int i = 0; i < int(shape.GetHandles().size()); i++)
        if (shape.GetHandles()[size_t(i)].m_bGlued)
            glued.insert(i);
    return glued;
}

// The cases show the numbering of the eight handles: 0, 1, 2 lie on the left, 2, 3, 4 on the
// bottom, 4, 5, 6 on the right and 6, 7, 0 on the top, with corners shared by two sides. With only
// PinX still holding a formula, {0, 1, 2, 6, 7} keeps the complete left side and loses 6 and 7.
// With only PinY it keeps the top, {0, 6, 7}, instead.
TEST_F(HandleBox, GuideMarksFollowThePinFormulas)
{
    struct Case {
        const char* name;
        bool bPinX;  // PinX holds a compiled formula
        bool bPinY;
        std::set<int> glued;
        std::set<int> expected;
    };
    const Case cases[] = {
        {"no formulas: every mark goes", false, false, {0, 1, 2}, {}},
        {"both axes still glued", true, true, {0, 1, 2, 6, 7}, {0, 1, 2, 6, 7}},
        {"y glue gone: the left side stays", true, false, {0, 1, 2, 6, 7}, {0, 1, 2}},
        {"y glue gone: the right side stays", true, false, {0, 4, 5, 6, 7}, {4, 5, 6}},
        {"x glue gone: the top stays", false, true, {0, 1, 2, 6, 7}, {0, 6, 7}},
        {"x glue gone: the bottom stays", false, true, {0, 1, 2, 3, 4}, {2, 3, 4}},
        {"one axis only: left as it is", true, false, {0, 1, 2}, {0, 1, 2}},
    };
    CHandleShape* pBox = AddBox();
    CTransformCells* pCells = pBox->GetTransformCells();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One box serves all cases, so formulas left by the previous case must go first, or a pin
        // would still look glued.
        pCells->PinX.Clear();
        pCells->PinY.Clear();
        if (c.bPinX) {
            // The formula equals 100, the box's own pin coordinate, so what differs between cases
            // is whether a formula exists, not where the box lies.
            ASSERT_TRUE(pCells->PinX.SetAndCompileFormula(CString("50+50"), pBox));
        }
        if (c.bPinY) {
            ASSERT_TRUE(pCells->PinY.SetAndCompileFormula(CString("50+50"), pBox));
        }
        // Writes all eight marks, zeros included, so that none survives from the case before.
        for (int i = 0; i < 8; i++)
            pBox->SetGlued(i, c.glued.count(i) ? 1 : 0);
        pBox->UpdateHandles();
        EXPECT_EQ(GluedHandles(*pBox), c.expected);
    }
}

TEST_F(HandleBox, TheBoxCoversBoundsAndFrameGrownBy2)
{
    // The frame spans (50, 70) to (150, 130).
    struct Case {
        const char* name;
        // Decides whether the frame joins the bounds. With shape handles or the align box shown,
        // the left edge is 50 - 2 = 48; with control handles alone the frame is ignored and it is
        // 60 - 2 = 58.
        int32_t nMisc;
        CDPoint min;
        CDPoint max;
        CDRect expected;
    };
    const Case cases[] = {
        {"bounds beyond the frame", 7, {40, 60}, {160, 140}, CDRect(38, 58, 162, 142)},
        {"bounds inside the frame, handles shown",
         SHOW_SHAPE_HANDLES,
         {60, 80},
         {140, 120},
         CDRect(48, 68, 152, 132)},
        {"bounds inside the frame, align box shown",
         SHOW_ALIGN_BOX,
         {60, 80},
         {140, 120},
         CDRect(48, 68, 152, 132)},
        {"bounds alone", SHOW_CONTROL_HANDLES, {60, 80}, {140, 120}, CDRect(58, 78, 142, 122)},
        {"bounds the wrong way round", 0, {140, 120}, {60, 80}, CDRect(58, 78, 142, 122)},
    };
    CHandleShape* pBox = AddBox();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pBox->SetMisc(c.nMisc);
        // The corners may arrive swapped: (140, 120) and (60, 80) must give the same box as the
        // ordered pair. Flags and bounds are set before UpdateHandles, which works out the box
        // read below.
        pBox->SetBounds(c.min, c.max);
        pBox->UpdateHandles();
        const CDRect& box = pBox->GetHandleBox();
        EXPECT_DOUBLE_EQ(box.left, c.expected.left);
        EXPECT_DOUBLE_EQ(box.top, c.expected.top);
        EXPECT_DOUBLE_EQ(box.right, c.expected.right);
        EXPECT_DOUBLE_EQ(box.bottom, c.expected.bottom);
    }
}

TEST_F(HandleBox, ATurnedFrameWidensTheBox)
{
    CHandleShape* pBox = AddBox();
    pBox->GetTransformCells()->Angle.SetValue(1.5707963267948966);
    // Bounds shrunk to the pin itself leave the turned frame as the only thing that can widen the
    // box.
    pBox->SetBounds(CDPoint(100, 100), CDPoint(100, 100));
    pBox->UpdateHandles();
    // Turned a quarter about the pin (100, 100): 60 wide, 100 high.
    const CDRect& box = pBox->GetHandleBox();
    // The half sizes 50 and 30 swap, giving x from 70 to 130 and y from 50 to 150 before the
    // margin of 2. The tolerance allows for rounding in the angle and its sine and cosine.
    EXPECT_NEAR(box.left, 68.0, 1e-9);
    EXPECT_NEAR(box.right, 132.0, 1e-9);
    EXPECT_NEAR(box.top, 48.0, 1e-9);
    EXPECT_NEAR(box.bottom, 152.0, 1e-9);
}

TEST_F(HandleBox, AGroupUpdatesItsMembersBoxesAndItsOwn)
{
    CGroup* pGroup = m_Page.m_pGroup;
    CPaint* pMember = pGroup->GetMember(0);
    pMember->SetBounds(CDPoint(10, 20), CDPoint(30, 40));
    // Zero flags keep the frames out, so the expected edges come from the bounds alone.
    pMember->SetMisc(0);
    pGroup->SetBounds(CDPoint(0, 0), CDPoint(50, 60));
    pGroup->SetMisc(0);
    // Called on the group only, yet the member's box must change too: its left becomes 10 - 2 = 8
    // and its bottom 40 + 2 = 42.
    pGroup->UpdateHandles();
    EXPECT_DOUBLE_EQ(pMember->GetHandleBox().left, 8.0);
    EXPECT_DOUBLE_EQ(pMember->GetHandleBox().bottom, 42.0);
    EXPECT_DOUBLE_EQ(pGroup->GetHandleBox().left, -2.0);
    EXPECT_DOUBLE_EQ(pGroup->GetHandleBox().bottom, 62.0);
}

}  // namespace
