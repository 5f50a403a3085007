// The glue of dragged line ends: an end point dragged onto a connection
// point, a side middle, a centre or nothing, while it moves and when it is
// dropped; and the begin of a newly drawn line taking what lies under the
// press, in its order of candidates. With the view's glue switch off
// neither glues; a line glued to a member of a group follows the group's
// move or turn.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "tests/engine/shapes/EndGlueFixture.h"

namespace {

class EndPointGlueDrag : public GlueFixture {
protected:
    CPaint* Target(int nEnd) const
    {
        return nEnd == 0 ? m_pLine->GetConnectBegin() : m_pLine->GetConnectEnd();
    }
    int Type(int nEnd) const
    {
        return nEnd == 0 ? m_pLine->GetConnectTypeBegin() : m_pLine->GetConnectTypeEnd();
    }
};

TEST_F(EndPointGlueDrag, AnEndTakesGlueWhileDraggedAndKeepsItWhenDropped)
{
    struct Case {
        const char* id;
        CDPoint mouse;
        // While the end moves.
        bool bTargetMoving;
        int nTypeMoving;
        int nFollowsMoving;
        CDPoint atMoving;
        // Dropped.
        bool bTarget;
        int nType;
        int nFollows;
        CDPoint at;
        size_t nPoints;
    };
    const Case cases[] = {
        {"point", CDPoint(973, 783), true, 0, 0, CDPoint(970, 780), true, 0, 0, CDPoint(970, 780), 1},
        {"side-middle", CDPoint(1053, 797), true, 0, -1, CDPoint(1053, 797), true, 0, 1, CDPoint(1050, 800),
         2},
        {"centre", CDPoint(1002, 801), true, 1, -1, CDPoint(950, 800), true, 1, -1, CDPoint(950, 800), 1},
        {"nothing", CDPoint(1200, 900), false, 0, -1, CDPoint(1200, 900), false, 0, -1, CDPoint(1200, 900),
         1},
    };
    m_pLine->m_bToLeftSide = true;
    for (int nEnd = 0; nEnd < 2; nEnd++) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.id) + (nEnd == 0 ? " (begin)" : " (end)"));
            m_pBox->GetConnections().resize(1);
            m_pLine->Unglue();
            SetEnd(m_pLine, 0, CDPoint(1431, 741));
            SetEnd(m_pLine, 1, CDPoint(1300, 1000));
            // The dragged end was glued to the other group's box.
            m_pLine->Glue(nEnd, m_pInner, 0);
            m_pLine->SetHotHandle(nEnd);
            m_pLine->SetInteractionState(INTERACT_END_POINT);
            m_pLine->BeginHandleDrag(nullptr);
            EXPECT_EQ(Target(nEnd), nullptr);
            EXPECT_FALSE(IsRegistered(m_pLine, m_pInner));

            CDPoint mouse = c.mouse;
            m_pLine->TrackHandleDrag(mouse, 0);
            EXPECT_EQ(Target(nEnd), c.bTargetMoving ? m_pBox : nullptr);
            EXPECT_EQ(Type(nEnd), c.nTypeMoving);
            const CCellPoint* pFollowed = FollowedPoint(m_pLine, nEnd);
            EXPECT_EQ(pFollowed,
                      c.nFollowsMoving < 0 ? nullptr
                                           : m_pBox->GetConnections()[size_t(c.nFollowsMoving)].get());
            ExpectAt(EndOf(m_pLine, nEnd), c.atMoving, "the end while it moves");
            EXPECT_EQ(m_pBox->GetConnections().size(), 1u);
            // The registry learns of the glue only when the end is dropped.
            EXPECT_FALSE(IsRegistered(m_pLine, m_pBox));

            m_pLine->m_Told.clear();
            m_pLine->EndHandleDrag(0);
            EXPECT_EQ(Target(nEnd), c.bTarget ? m_pBox : nullptr);
            EXPECT_EQ(Type(nEnd), c.nType);
            ASSERT_EQ(m_pBox->GetConnections().size(), c.nPoints);
            pFollowed = FollowedPoint(m_pLine, nEnd);
            EXPECT_EQ(pFollowed,
                      c.nFollows < 0 ? nullptr : m_pBox->GetConnections()[size_t(c.nFollows)].get());
            ExpectAt(EndOf(m_pLine, nEnd), c.at, "the dropped end");
            EXPECT_EQ(IsRegistered(m_pLine, m_pBox), c.bTarget);
            EXPECT_TRUE(m_pLine->WasTold(nEnd == 0 ? m_pLine->BeginX : m_pLine->EndX));
            EXPECT_EQ(m_pLine->GetInteraction(), INTERACT_IDLE);
            m_Page.m_Context.RemoveReference(m_pLine, m_pBox, nEnd + 1);
        }
    }
}

// A new line: its begin, placed where the mouse was pressed, takes the glue
// under it before the end is dragged.
TEST_F(EndPointGlueDrag, ANewLineBeginsOnWhatLiesUnderThePress)
{
    struct Case {
        const char* id;
        CDPoint press;
        bool bTarget;
        int nType;
        int nFollows;
        CDPoint begin;
        size_t nPoints;
        int nChecks;
    };
    const Case cases[] = {
        {"point", CDPoint(972, 778), true, 0, 0, CDPoint(970, 780), 1, 0},
        {"side-middle", CDPoint(1052, 802), true, 0, 1, CDPoint(1050, 800), 2, 1},
        {"centre", CDPoint(1001, 799), true, 1, -1, CDPoint(950, 800), 1, 1},
        {"nothing", CDPoint(1200, 900), false, 0, -1, CDPoint(1200, 900), 1, 0},
    };
    m_pLine->m_bToLeftSide = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        m_pBox->GetConnections().resize(1);
        m_pLine->Unglue();
        SetEnd(m_pLine, 0, c.press);
        SetEnd(m_pLine, 1, c.press);
        m_pLine->m_nChecks = 0;
        m_pLine->SetHotHandle(0);
        m_pLine->SetInteractionState(INTERACT_DRAW_1D);
        m_pLine->BeginHandleDrag(nullptr);
        EXPECT_EQ(m_pLine->GetHotHandle(), 1);
        EXPECT_EQ(m_pLine->GetConnectBegin(), c.bTarget ? m_pBox : nullptr);
        EXPECT_EQ(m_pLine->GetConnectTypeBegin(), c.nType);
        ASSERT_EQ(m_pBox->GetConnections().size(), c.nPoints);
        const CCellPoint* pFollowed = FollowedPoint(m_pLine, 0);
        EXPECT_EQ(pFollowed, c.nFollows < 0 ? nullptr : m_pBox->GetConnections()[size_t(c.nFollows)].get());
        ExpectAt(EndOf(m_pLine, 0), c.begin, "begin");
        EXPECT_EQ(IsRegistered(m_pLine, m_pBox), c.bTarget);
        EXPECT_EQ(m_pLine->m_nChecks, c.nChecks);

        CDPoint mouse(1250, 1050);
        m_pLine->TrackHandleDrag(mouse, 0);
        m_pLine->EndHandleDrag(0);
        ExpectAt(EndOf(m_pLine, 1), CDPoint(1250, 1050), "end");
        EXPECT_EQ(m_pLine->GetConnectEnd(), nullptr);
        EXPECT_EQ(m_pLine->GetConnectBegin(), c.bTarget ? m_pBox : nullptr);
        if (c.bTarget)
            m_Page.m_Context.RemoveReference(m_pLine, m_pBox, 1);
    }
}

// The group's members from the topmost, then the view's extra candidates,
// then (with both drawing settings on) every point of the group's shapes.
TEST_F(EndPointGlueDrag, ANewLineAsksTheTopmostFirstThenTheExtrasThenEveryPoint)
{
    // A box drawn over the fixture's box, its connection point on the same
    // place (970, 780).
    CGlueShape* pOver = AddBox(m_Page.m_pRoot, 20, 20, CDPoint(980, 790), CDPoint(0, 0));
    std::vector<CCellOwner*>& extras = m_Page.m_Context.GetExtraGlueCandidates();
    struct Case {
        const char* id;
        CDPoint press;
        std::vector<CPaint*> extras;
        int nMode;
        CPaint* pExpected;
        CDPoint begin;
    };
    const Case cases[] = {
        {"the-topmost-member", CDPoint(971, 781), {}, 0, pOver, CDPoint(970, 780)},
        {"an-extra-candidate", CDPoint(1431, 742), {m_pInner}, 0, m_pInner, CDPoint(1430, 740)},
        {"every-point-when-both-settings-are-on", CDPoint(1431, 742), {}, 1, m_pInner, CDPoint(1430, 740)},
        {"not-with-the-second-setting-off", CDPoint(1431, 742), {}, 0, nullptr, CDPoint(1431, 742)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        extras.assign(c.extras.begin(), c.extras.end());
        m_Drawing.m_nMode = c.nMode;
        m_pLine->Unglue();
        SetEnd(m_pLine, 0, c.press);
        m_pLine->SetHotHandle(0);
        m_pLine->SetInteractionState(INTERACT_DRAW_1D);
        m_pLine->BeginHandleDrag(nullptr);
        EXPECT_EQ(m_pLine->GetConnectBegin(), c.pExpected);
        ExpectAt(EndOf(m_pLine, 0), c.begin, "begin");
        m_pLine->EndHandleDrag(0);
        if (c.pExpected != nullptr)
            m_Page.m_Context.RemoveReference(m_pLine, c.pExpected, 1);
    }
    extras.clear();
}

// Glue off: an end dragged over a connection point, a side middle or a
// centre stays where it is dropped, glued to nothing, and a new line's
// begin pressed on a connection point takes no glue either.
TEST_F(EndPointGlueDrag, WithGlueOffDraggedEndsGlueToNothing)
{
    m_Page.m_Context.SetGlueOn(FALSE);
    const CDPoint mice[] = {CDPoint(973, 783), CDPoint(1053, 797), CDPoint(1002, 801)};
    for (int nEnd = 0; nEnd < 2; nEnd++) {
        for (const CDPoint& at : mice) {
            SCOPED_TRACE(std::to_string(nEnd) + " at " + std::to_string(at.x));
            m_pLine->Unglue();
            SetEnd(m_pLine, 0, CDPoint(1200, 1000));
            SetEnd(m_pLine, 1, CDPoint(1300, 1000));
            m_pLine->SetHotHandle(nEnd);
            m_pLine->SetInteractionState(INTERACT_END_POINT);
            m_pLine->BeginHandleDrag(nullptr);
            CDPoint mouse = at;
            m_pLine->TrackHandleDrag(mouse, 0);
            EXPECT_EQ(Target(nEnd), nullptr) << "while it moves";
            m_pLine->EndHandleDrag(0);
            EXPECT_EQ(Target(nEnd), nullptr) << "dropped";
            EXPECT_FALSE(IsRegistered(m_pLine, m_pBox));
            EXPECT_EQ(m_pBox->GetConnections().size(), 1u) << "no side middle made a point";
            ExpectAt(EndOf(m_pLine, nEnd), at, "the end lies where it was dropped");
        }
    }

    m_pLine->Unglue();
    SetEnd(m_pLine, 0, CDPoint(970, 780));
    SetEnd(m_pLine, 1, CDPoint(970, 780));
    m_pLine->SetHotHandle(1);
    m_pLine->SetInteractionState(INTERACT_DRAW_1D);
    m_pLine->BeginHandleDrag(nullptr);
    EXPECT_EQ(Target(0), nullptr) << "a drawn line's begin";

    // Switched on again, the same drop glues.
    m_Page.m_Context.SetGlueOn(TRUE);
    m_pLine->SetInteractionState(INTERACT_IDLE);
    m_pLine->Unglue();
    SetEnd(m_pLine, 1, CDPoint(1300, 1000));
    m_pLine->SetHotHandle(1);
    m_pLine->SetInteractionState(INTERACT_END_POINT);
    m_pLine->BeginHandleDrag(nullptr);
    CDPoint mouse(973, 783);
    m_pLine->TrackHandleDrag(mouse, 0);
    m_pLine->EndHandleDrag(0);
    EXPECT_EQ(Target(1), m_pBox);
}

// A line outside a group, one end glued to a member's connection point:
// after the group's move or turn ends, the end lies on the point where the
// member now stands; the free end stays.
TEST_F(EndPointGlueDrag, LinesGluedToAGroupMemberFollowTheGroup)
{
    struct Case {
        const char* id;
        int nState;
        CDPoint step;  // a move's offset, or a turn's angle in x
    };
    const Case cases[] = {
        {"moved", INTERACT_MOVE, CDPoint(-120.0, 45.0)},
        {"turned", INTERACT_ROTATE, CDPoint(0.5, 0.0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        m_pLine->Unglue();
        SetEnd(m_pLine, 0, CDPoint(1430, 740));
        SetEnd(m_pLine, 1, CDPoint(1200, 1000));
        m_pLine->Glue(0, m_pInner, 0);
        const CDPoint free = EndOf(m_pLine, 1);

        m_Page.m_Context.BeginRecalc();
        m_pOwnGroup->SetInteractionState(c.nState);
        m_pOwnGroup->BeginHandleDrag(nullptr);
        CDPoint step = c.step;
        m_pOwnGroup->TrackHandleDrag(step, 0);
        m_pOwnGroup->EndHandleDrag(0);
        m_Page.m_Context.EndRecalc();

        const CCellPoint& point = *m_pInner->GetConnections()[0];
        const CDPoint where = m_pInner->LocalToPage(CDPoint(point.X.GetValue(), point.Y.GetValue()));
        ASSERT_GT(std::fabs(where.x - 1430.0) + std::fabs(where.y - 740.0), 1.0) << "the member moved";
        ExpectAt(EndOf(m_pLine, 0), where, "the glued end");
        ExpectAt(EndOf(m_pLine, 1), free, "the free end");
        EXPECT_EQ(Target(0), m_pInner);
    }
}

}  // namespace
