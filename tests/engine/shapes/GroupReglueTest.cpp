// A group finding the glue of its lines' ends again (ReglueEnds) on a group
// of many shapes: what each end takes by where it lies (a point, a point's
// hit square, a side middle or a centre before a later point, the earlier
// of two shapes, two-dimensional shapes first, busy and hidden shapes
// passed over, shape glue kept), with the hit squares of two scales, and the
// same targets as the plain walk over every member gives.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/cells/DependencyRegistry.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/GlueSearchIndex.h"
#include "tests/engine/shapes/EndGlueFixture.h"

namespace {

class GroupReglue : public GlueFixture {
protected:
    // The boxes of the group: a grid of 6 x 6 boxes of 20 x 10, each with
    // connection point 0 on its lower left corner.
    GroupReglue()
    {
        for (int i = 0; i < 6; i++)
            for (int j = 0; j < 6; j++)
                m_Grid.push_back(
                    AddBox(m_pOwnGroup, 20, 10, CDPoint(20 + 30 * i, 20 + 30 * j), CDPoint(0, 0)));
    }
    CGlueShape* Grid(int i, int j) const { return m_Grid[static_cast<size_t>(6 * i + j)]; }

    // A line in a row below the boxes, its begin (of the type) then put at
    // the point of the group; its end stays free, far from every shape. The
    // shapes lie close together, so that the index's cells are narrower
    // than the wider hit squares.
    CGlueShape* AddCase(const CDPoint& begin, int nType)
    {
        const double x = 30.0 * static_cast<double>(m_Lines.size());
        CGlueShape* pLine = AddLine(m_pOwnGroup, CDPoint(x, -100), CDPoint(x + 20, -100));
        m_Lines.push_back({pLine, begin, nType, CDPoint(3000 + x, 3100)});
        return pLine;
    }
    // Every line's ends as they were made, unglued.
    void ResetLines()
    {
        CDependencyRegistry* pRegistry = m_Page.m_Page.GetDependencyRegistry();
        for (const Line& line : m_Lines) {
            CPaint* pTargets[2] = {line.pLine->GetConnectBegin(), line.pLine->GetConnectEnd()};
            line.pLine->Unglue();
            for (CPaint* pTarget : pTargets)
                if (pTarget != nullptr)
                    pRegistry->RemoveReference(line.pLine, pTarget, 3);
            line.pLine->SetType(0, line.nType);
            SetEnd(line.pLine, 0, line.begin);
            SetEnd(line.pLine, 1, line.end);
        }
    }
    // Each line's glue after the group's ReglueEnds, the index on or off.
    std::vector<std::string> Reglue(bool bIndex)
    {
        ResetLines();
        CGlueSearchIndex::SetEnabled(bIndex);
        m_pOwnGroup->ReglueEnds(1);
        CGlueSearchIndex::SetEnabled(true);
        std::vector<std::string> glue;
        for (const Line& line : m_Lines)
            glue.push_back(Describe(line.pLine));
        return glue;
    }
    // "target/type/point" of each end, "-" for a free end.
    std::string Describe(CPaint* pLine) const
    {
        std::string str;
        for (int nEnd = 0; nEnd < 2; nEnd++) {
            const CPaint* pTarget = nEnd == 0 ? pLine->GetConnectBegin() : pLine->GetConnectEnd();
            if (!str.empty())
                str += " ";
            if (pTarget == nullptr) {
                str += "-";
                continue;
            }
            const CCellPoint* pPoint = FollowedPoint(pLine, nEnd);
            int nPoint = -1;
            for (size_t k = 0; k < pTarget->GetConnections().size(); k++)
                if (pTarget->GetConnections()[k].get() == pPoint)
                    nPoint = static_cast<int>(k);
            str += std::to_string(pTarget->ObjID()) + "/"
                + std::to_string(nEnd == 0 ? pLine->GetConnectTypeBegin() : pLine->GetConnectTypeEnd()) + "/"
                + std::to_string(nPoint);
        }
        return str;
    }
    static std::string PointGlue(const CPaint* pTarget, int nPoint)
    {
        return std::to_string(pTarget->ObjID()) + "/0/" + std::to_string(nPoint) + " -";
    }

    struct Line {
        CGlueShape* pLine;
        CDPoint begin;
        int nType;
        CDPoint end;
    };
    std::vector<CGlueShape*> m_Grid;
    std::vector<Line> m_Lines;
};

TEST_F(GroupReglue, EachEndTakesWhatTheWalkOverTheMembersFinds)
{
    CGroup* g = m_pOwnGroup;
    // Two boxes with a point on the same spot; a line with a point before a
    // box with one there; a busy and a hidden box before an idle one; a
    // turned box; a side middle and a centre before another box's point; a
    // box alone, far from the others; a large box whose point is far from its
    // centre and sides.
    CGlueShape* pTwinA = AddBox(g, 20, 10, CDPoint(310, 55), CDPoint(0, 0));
    CGlueShape* pTwinB = AddBox(g, 20, 10, CDPoint(290, 45), CDPoint(20, 10));
    CGlueShape* pLinePoint = AddLine(g, CDPoint(380, 120), CDPoint(420, 120));
    pLinePoint->GetConnections().push_back(std::make_unique<CCellPoint>());
    pLinePoint->SetConnectionPointTo(*pLinePoint->GetConnections().back(), g->LocalToPage(CDPoint(400, 50)));
    CGlueShape* pBoxLate = AddBox(g, 20, 10, CDPoint(410, 55), CDPoint(0, 0));
    CGlueShape* pBusy = AddBox(g, 20, 10, CDPoint(510, 55), CDPoint(0, 0));
    pBusy->SetState(INTERACT_MOVE);
    CGlueShape* pIdle = AddBox(g, 20, 10, CDPoint(516, 55), CDPoint(0, 0));
    CGlueShape* pHidden = AddBox(g, 20, 10, CDPoint(610, 55), CDPoint(0, 0));
    pHidden->m_bHidden = 1;
    CGlueShape* pShown = AddBox(g, 20, 10, CDPoint(614, 55), CDPoint(0, 0));
    CGlueShape* pTurned = AddBox(g, 40, 20, CDPoint(700, 50), CDPoint(0, 0));
    pTurned->GetTransformCells()->Angle.SetValue(std::atan(1.0) * 4.0 / 6.0);
    CGlueShape* pSideFirst = AddBox(g, 20, 10, CDPoint(800, 50), CDPoint(0, 10));
    AddBox(g, 20, 10, CDPoint(820, 55), CDPoint(0, 0));
    CGlueShape* pCentre = AddBox(g, 40, 20, CDPoint(900, 50), CDPoint(40, 20));
    AddBox(g, 20, 10, CDPoint(910, 55), CDPoint(0, 0));
    CGlueShape* pLonely = AddBox(g, 20, 10, CDPoint(1200, 50), CDPoint(0, 0));
    CGlueShape* pLarge = AddBox(g, 200, 100, CDPoint(1400, 100), CDPoint(0, 0));
    ASSERT_GT(g->GetMemberCount(), 40);
    const CDPoint turned = g->PageToLocal(pTurned->LocalToPage(CDPoint(7, 7)));

    const struct {
        const char* id;
        CDPoint begin;
        int nType;
        std::string near;  // the glue with hit squares of half side 10
        std::string wide;  // with half side 40; empty: not pinned
    } cases[] = {
        {"on-a-point", {10, 45}, 0, PointGlue(Grid(0, 1), 0), ""},
        {"a-neighbours-side-before-a-point", {130, 45}, 0, "- -", ""},
        {"in-a-points-hit-square", {46, 128}, 0, PointGlue(Grid(1, 4), 0), ""},
        {"the-earlier-of-two-points", {300, 50}, 0, PointGlue(pTwinA, 0), PointGlue(pTwinA, 0)},
        {"a-box-before-an-earlier-line", {400, 50}, 0, PointGlue(pBoxLate, 0), ""},
        {"a-busy-box-passed-over", {500, 50}, 0, PointGlue(pIdle, 0), ""},
        {"a-hidden-box-passed-over", {600, 50}, 0, PointGlue(pShown, 0), ""},
        {"in-a-turned-points-square", turned, 0, PointGlue(pTurned, 0), ""},
        {"a-side-middle-before-a-point", {810, 50}, 0, "- -", ""},
        {"a-centre-before-a-point", {900, 50}, 0, "- -", ""},
        {"shape-glue-on-a-side", {90, 110}, 1, std::to_string(Grid(2, 3)->ObjID()) + "/1/-1 -", ""},
        {"near-a-lonely-box", {1215, 70}, 0, "- -", PointGlue(pLonely, 0)},
        {"in-the-corner-of-a-wide-square", {1261, 11}, 0, "- -", PointGlue(pLarge, 0)},
        {"nothing-near", {2000, 2000}, 0, "- -", "- -"},
    };
    for (const auto& c : cases)
        AddCase(c.begin, c.nType);
    (void)pTwinB;
    (void)pSideFirst;
    (void)pCentre;
    (void)pLinePoint;
    (void)pHidden;

    for (double dHalfSide : {10.0, 40.0}) {
        SCOPED_TRACE(dHalfSide);
        // The hit squares' half side is 10 units of the drawing's scale over
        // the zoom; this view's zoom is 1.
        m_Drawing.GetScaleCell()->SetValue(dHalfSide / 10.0);
        ASSERT_NEAR(10.0 * m_Page.m_Context.GetScaleOverZoom(), dHalfSide, 1e-9);
        const std::vector<std::string> walk = Reglue(false);
        const std::vector<std::string> glue = Reglue(true);
        for (size_t i = 0; i < std::size(cases); i++) {
            SCOPED_TRACE(cases[i].id);
            EXPECT_EQ(glue[i], walk[i]) << "the same glue as the walk";
            const std::string& want = dHalfSide == 10.0 ? cases[i].near : cases[i].wide;
            if (!want.empty()) {
                EXPECT_EQ(glue[i], want);
            }
        }
    }
    m_Drawing.GetScaleCell()->SetValue(1.0);
    ResetLines();
}

}  // namespace
