// The searches one shape answers for a dropped line end: its centre, side
// middles (with or without a connection point made there) and connection
// points within the hit square, and who is left out; a group answering for
// itself and then its members in member order.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/shapes/EndGlueFixture.h"

namespace {

using GlueSearch = GlueFixture;

// FindGlueTarget and FindGlueConnection share the centre and side tests;
// they differ in who is asked at all.
TEST_F(GlueSearch, TheCentreAndSideMiddlesUnderAnEnd)
{
    struct Case {
        const char* id;
        CDPoint point;
        int bAdd;
        int nAnswer;
        CDPoint moved;  // the point afterwards
    };
    const Case cases[] = {
        {"centre", CDPoint(1000, 800), 0, -2, CDPoint(1000, 800)},
        {"near-the-centre", CDPoint(1009, 791), 1, -2, CDPoint(1000, 800)},
        {"centre-square-edge", CDPoint(1010, 810), 0, -2, CDPoint(1000, 800)},
        {"left-side", CDPoint(945, 806), 0, 1, CDPoint(950, 800)},
        {"bottom-side", CDPoint(1000, 835), 0, 3, CDPoint(1000, 830)},
        {"right-side", CDPoint(1055, 795), 0, 5, CDPoint(1050, 800)},
        {"top-side", CDPoint(993, 762), 0, 7, CDPoint(1000, 770)},
        {"right-side-made-a-point", CDPoint(1055, 795), 1, 1, CDPoint(1050, 800)},
        {"beyond-the-square", CDPoint(1060.001, 800), 1, -1, CDPoint(1060.001, 800)},
        {"a-corner", CDPoint(950, 770), 1, -1, CDPoint(950, 770)},
    };
    for (int nSearch = 0; nSearch < 2; nSearch++) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.id) + (nSearch == 0 ? " (target)" : " (connection)"));
            m_pBox->GetConnections().resize(1);
            CDPoint p = c.point;
            CPaint* pFound = m_pLine;
            const int nAnswer = nSearch == 0 ? m_pBox->FindGlueTarget(p, c.bAdd)
                                             : m_pBox->FindGlueConnection(p, pFound, c.bAdd, 1);
            EXPECT_EQ(nAnswer, c.nAnswer);
            ExpectAt(p, c.moved, "point");
            EXPECT_EQ(pFound, nSearch == 1 && nAnswer != -1 ? m_pBox : m_pLine);
            const bool bMade = c.bAdd && nAnswer >= 0;
            ASSERT_EQ(m_pBox->GetConnections().size(), bMade ? 2u : 1u);
            if (bMade) {
                const CCellPoint& made = *m_pBox->GetConnections()[1];
                ExpectAt(m_pBox->LocalToPage(CDPoint(made.X.GetValue(), made.Y.GetValue())), c.moved,
                         "point made");
            }
        }
    }
}

// The squares lie in the shape's own frame: a turned and mirrored box is
// asked where its side middles and points now lie on the page.
TEST_F(GlueSearch, ATurnedMirroredBoxIsAskedInItsOwnFrame)
{
    CTransformCells& t = *m_pBox->GetTransformCells();
    t.Angle.SetValue(1.5707963267948966);
    t.FlipX.SetValue(1);
    m_pBox->UpdateLocPinCache();
    const CDPoint side = m_pBox->LocalToPage(CDPoint(100, 30));
    const CDPoint point = m_pBox->LocalToPage(CDPoint(20, 10));
    ASSERT_GT(std::fabs(side.x - 1050) + std::fabs(side.y - 800), 20);
    struct Case {
        const char* id;
        CDPoint at;
        int nTarget;
        int nPoint;
    };
    const Case cases[] = {
        {"right-side-where-it-lies-now", side + CDPoint(4, -4), 5, -1},
        {"point-where-it-lies-now", point + CDPoint(-3, 5), -1, 0},
        {"where-the-right-side-was", CDPoint(1052, 801), -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CDPoint p = c.at;
        EXPECT_EQ(m_pBox->FindGlueTarget(p, 0), c.nTarget);
        if (c.nTarget >= 0)
            ExpectAt(p, side, "moved onto the side");
        p = c.at;
        CPaint* pFound = m_pLine;
        EXPECT_EQ(m_pBox->FindGluePoint(p, pFound, 1), c.nPoint);
        if (c.nPoint >= 0)
            ExpectAt(p, point, "moved onto the point");
    }
}

TEST_F(GlueSearch, WhoIsNotAsked)
{
    struct Case {
        const char* id;
        bool bHidden;
        bool bBusy;
        bool bConnector;
        int nRole;
        int nDim;
        bool bLeftOut;
        int nTarget;      // FindGlueTarget
        int nPoint;       // FindGluePoint
        int nConnection;  // FindGlueConnection
    };
    // The end lies on the edges of the squares of the box's connection
    // point 0 and of its left side middle.
    const CDPoint at(960, 790);
    const Case cases[] = {
        {"plain", false, false, false, 0, 1, false, 1, 0, 1},
        {"hidden", true, false, false, 0, 1, false, -1, -1, -1},
        {"busy", false, true, false, 0, 1, false, 1, -1, -1},
        {"connector", false, false, true, 0, 1, false, -1, 0, -1},
        {"map-object", false, false, false, 2, 1, false, -1, 0, 1},
        {"asked-for-lines", false, false, false, 0, 0, false, 1, -1, -1},
        {"left-out", false, false, false, 0, 1, true, 1, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        m_pBox->m_bHidden = c.bHidden ? 1 : 0;
        m_pBox->SetState(c.bBusy ? INTERACT_MOVE : INTERACT_IDLE);
        m_pBox->m_bConnector = c.bConnector ? TRUE : FALSE;
        m_pBox->SetRole(c.nRole);
        CDPoint p = at;
        EXPECT_EQ(m_pBox->FindGlueTarget(p, 0), c.nTarget);
        for (int nSearch = 0; nSearch < 2; nSearch++) {
            CPaint* pFound = c.bLeftOut ? static_cast<CPaint*>(m_pBox) : m_pLine;
            p = at;
            const int nAnswer = nSearch == 0 ? m_pBox->FindGluePoint(p, pFound, c.nDim)
                                             : m_pBox->FindGlueConnection(p, pFound, 0, c.nDim);
            EXPECT_EQ(nAnswer, nSearch == 0 ? c.nPoint : c.nConnection);
            EXPECT_EQ(pFound, nAnswer != -1 || c.bLeftOut ? static_cast<CPaint*>(m_pBox) : m_pLine);
        }
    }
}

// Two points in one place: the end glues to the earlier, while the mouse
// finds the later (drawn on top).
TEST_F(GlueSearch, TheEarlierOfTwoPointsTakesTheEnd)
{
    m_pBox->GetConnections().push_back(std::make_unique<CCellPoint>());
    m_pBox->SetConnectionPointTo(*m_pBox->GetConnections()[1], CDPoint(970, 780));
    CDPoint p(975, 776);
    CPaint* pFound = m_pLine;
    EXPECT_EQ(m_pBox->FindGluePoint(p, pFound, 1), 0);
    ExpectAt(p, CDPoint(970, 780), "point");
    EXPECT_EQ(pFound, m_pBox);
    EXPECT_EQ(m_pBox->FindConnectionPointAt(CDPoint(975, 776)), 1);
}

TEST_F(GlueSearch, AGroupAnswersForItselfThenItsMembersInOrder)
{
    // A second member whose connection point lies on the first's (1430,
    // 740), and a third whose centre lies on the first's (1450, 750).
    CGlueShape* pSecond = AddBox(m_pOwnGroup, 10, 10, CDPoint(35, 45), CDPoint(0, 0));
    CGlueShape* pThird = AddBox(m_pOwnGroup, 10, 10, CDPoint(50, 50), CDPoint(5, 5));
    ExpectAt(pSecond->LocalToPage(CDPoint(0, 0)), CDPoint(1430, 740), "second member's point");
    struct Case {
        const char* id;
        CDPoint point;
        bool bConnection;  // FindGlueConnection, else FindGluePoint
        CPaint* pLeftOut;
        bool bGroupPoint;  // the group has a point of its own on the first's
        CPaint* pExpected;
        int nAnswer;
    };
    const CDPoint onPoint(1433, 737);
    const Case cases[] = {
        {"first-member", onPoint, false, m_pLine, false, m_pInner, 0},
        {"first-member-left-out", onPoint, false, m_pInner, false, pSecond, 0},
        {"group-itself-first", onPoint, false, m_pLine, true, m_pOwnGroup, 0},
        {"group-left-out", onPoint, false, m_pOwnGroup, true, nullptr, -1},
        {"centre-of-the-first", CDPoint(1451, 749), true, m_pLine, false, m_pInner, -2},
        {"centre-of-the-next", CDPoint(1451, 749), true, m_pInner, false, pThird, -2},
        {"group-left-out-centres", CDPoint(1451, 749), true, m_pOwnGroup, false, nullptr, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        m_pOwnGroup->GetConnections().clear();
        if (c.bGroupPoint) {
            m_pOwnGroup->GetConnections().push_back(std::make_unique<CCellPoint>());
            m_pOwnGroup->SetConnectionPointTo(*m_pOwnGroup->GetConnections()[0], CDPoint(1430, 740));
        }
        CDPoint p = c.point;
        CPaint* pFound = c.pLeftOut;
        const int nAnswer = c.bConnection ? m_pOwnGroup->FindGlueConnection(p, pFound, 0, 1)
                                          : m_pOwnGroup->FindGluePoint(p, pFound, 1);
        EXPECT_EQ(nAnswer, c.nAnswer);
        EXPECT_EQ(pFound, c.pExpected != nullptr ? c.pExpected : c.pLeftOut);
    }
    // A busy group answers nothing for its members.
    m_pOwnGroup->SetInteractionState(INTERACT_MOVE);
    CDPoint p = onPoint;
    CPaint* pFound = m_pLine;
    EXPECT_EQ(m_pOwnGroup->FindGluePoint(p, pFound, 1), -1);
    EXPECT_EQ(m_pOwnGroup->FindGlueConnection(p, pFound, 0, 1), -1);
    EXPECT_EQ(pFound, m_pLine);
    m_pOwnGroup->SetInteractionState(INTERACT_IDLE);
}

}  // namespace
