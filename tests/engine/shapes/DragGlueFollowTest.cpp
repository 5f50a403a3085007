// What the drags do to glue: with the view's glue switch off a dragged or
// drawn end glues to nothing, and a line glued to a member of a group
// follows the group when the group is moved or turned.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "tests/engine/shapes/EndGlueFixture.h"

namespace {

constexpr double kTol = 1e-7;

void ExpectAt(const CDPoint& got, const CDPoint& want, const char* what)
{
    EXPECT_NEAR(got.x, want.x, kTol) << what;
    EXPECT_NEAR(got.y, want.y, kTol) << what;
}

class DragGlueFollow : public GlueFixture {
protected:
    CPaint* Target(int nEnd) const
    {
        return nEnd == 0 ? m_pLine->GetConnectBegin() : m_pLine->GetConnectEnd();
    }
};

// Glue off: an end dragged over a connection point, a side middle or a
// centre stays where it is dropped, glued to nothing, and a new line's
// begin pressed on a connection point takes no glue either.
TEST_F(DragGlueFollow, WithGlueOffDraggedEndsGlueToNothing)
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
TEST_F(DragGlueFollow, LinesGluedToAGroupMemberFollowTheGroup)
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
