// The end glue search of a line (UpdateEndGlue): what an end takes where it
// lies, by the flags (add a point on a side middle, glue to a centre) and
// the drawing's two glue settings; shape glue kept or let go; the order of
// the candidates, the view's extra candidates, guides, busy shapes and the
// line itself never taking the glue.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/ViewContext.h"
#include "engine/shapes/GlueSearchIndex.h"
#include "engine/shapes/Guide.h"
#include "tests/engine/shapes/EndGlueFixture.h"

namespace {

// The flags of one end: the begin's bit for end 0, the end's for end 1.
int ForEnd(int nFlags, int nEnd)
{
    return nEnd == 0 ? nFlags : (nFlags & ~kGlueSearchBegin) | kGlueSearchEnd;
}

class UpdateEndGlue : public GlueFixture {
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

TEST_F(UpdateEndGlue, AnEndTakesThePointSideOrCentreItIsDroppedOn)
{
    struct Case {
        const char* id;
        CDPoint drop;
        int nFlags;  // for the begin
        bool bTarget;
        int nType;
        int nFollows;  // the box's connection point the end follows, -1 none
        CDPoint at;    // the end afterwards
        size_t nPoints;
    };
    const int k1 = kGlueSearchBegin;
    const int kAdd = kGlueSearchAddPoint;
    const int kCentre = kGlueSearchCentre;
    const Case cases[] = {
        {"point", CDPoint(973, 783), k1, true, 0, 0, CDPoint(970, 780), 1},
        {"point-at-the-edge-of-its-square", CDPoint(980, 790), k1, true, 0, 0, CDPoint(970, 780), 1},
        {"side-middle", CDPoint(1047, 803), k1, true, 0, -1, CDPoint(1047, 803), 1},
        {"side-middle-added", CDPoint(1047, 803), k1 | kAdd, true, 0, 1, CDPoint(1050, 800), 2},
        {"side-middle-added-dragging", CDPoint(1003, 833), k1 | kAdd | kCentre, true, 0, 1,
         CDPoint(1000, 830), 2},
        {"centre", CDPoint(1003, 797), k1, true, 0, -1, CDPoint(1003, 797), 1},
        {"centre-no-point-made", CDPoint(1003, 797), k1 | kAdd, true, 0, -1, CDPoint(1003, 797), 1},
        {"centre-shape-glue", CDPoint(1003, 797), k1 | kCentre, true, 1, -1, CDPoint(1000, 800), 1},
        {"centre-shape-glue-committed", CDPoint(1003, 797), k1 | kAdd | kCentre, true, 1, -1,
         CDPoint(1000, 800), 1},
        {"nothing-there", CDPoint(1200, 900), k1 | kAdd | kCentre, false, 0, -1, CDPoint(1200, 900), 1},
        {"just-beyond-the-square", CDPoint(980.001, 780), k1 | kAdd | kCentre, false, 0, -1,
         CDPoint(980.001, 780), 1},
    };
    for (int nEnd = 0; nEnd < 2; nEnd++) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.id) + (nEnd == 0 ? " (begin)" : " (end)"));
            m_pBox->GetConnections().resize(1);
            m_pLine->Unglue();
            const CDPoint other(1300, 1000);
            SetEnd(m_pLine, 1 - nEnd, other);
            SetEnd(m_pLine, nEnd, c.drop);
            m_pLine->m_nChecks = 0;
            m_pLine->UpdateEndGlue(ForEnd(c.nFlags, nEnd));
            EXPECT_EQ(Target(nEnd), c.bTarget ? m_pBox : nullptr);
            EXPECT_EQ(Type(nEnd), c.nType);
            const CCellPoint* pFollowed = FollowedPoint(m_pLine, nEnd);
            EXPECT_EQ(pFollowed,
                      c.nFollows < 0 ? nullptr : m_pBox->GetConnections()[size_t(c.nFollows)].get());
            ExpectAt(EndOf(m_pLine, nEnd), c.at, "the searched end");
            EXPECT_EQ(m_pBox->GetConnections().size(), c.nPoints);
            // A point made on a side middle keeps its place in a resized box.
            if (c.nPoints > 1) {
                EXPECT_TRUE(m_pBox->GetConnections().back()->X.IsRelative());
            }
            // The other end was not asked.
            EXPECT_EQ(Target(1 - nEnd), nullptr);
            ExpectAt(EndOf(m_pLine, 1 - nEnd), other, "the other end");
            EXPECT_EQ(m_pLine->m_nChecks, 1);
        }
    }
}

TEST_F(UpdateEndGlue, ATwoDimensionalShapeIsLeftAlone)
{
    CGlueShape* pShape = AddBox(m_Page.m_pRoot, 10, 10, CDPoint(2000, 2000), CDPoint(0, 0));
    SetEnd(pShape, 0, CDPoint(970, 780));
    pShape->UpdateEndGlue(kGlueSearchBegin | kGlueSearchEnd | kGlueSearchAddPoint | kGlueSearchCentre);
    EXPECT_EQ(pShape->GetConnectBegin(), nullptr);
    EXPECT_EQ(pShape->m_nChecks, 0);
}

TEST_F(UpdateEndGlue, ShapeGlueStaysOnASideMiddleAndLetsGoElsewhere)
{
    struct Case {
        const char* id;
        bool bGlued;  // to the box before the search
        CDPoint at;
        bool bKeeps;
    };
    const Case cases[] = {
        {"on-its-side", true, CDPoint(1050, 800), true},
        {"on-its-top-side", true, CDPoint(1000, 770), true},
        {"off-its-sides", true, CDPoint(1040, 800), false},
        {"near-but-not-on-a-side", true, CDPoint(1050.001, 800), false},
        {"free-on-a-side", false, CDPoint(950, 800), true},
        {"free-elsewhere", false, CDPoint(1003, 797), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        m_pLine->Unglue();
        if (c.bGlued)
            m_pLine->Glue(0, m_pBox, -1);
        m_pLine->SetType(0, 1);
        SetEnd(m_pLine, 0, c.at);
        m_pLine->UpdateEndGlue(kGlueSearchBegin);
        EXPECT_EQ(m_pLine->GetConnectBegin(), c.bKeeps ? m_pBox : nullptr);
        EXPECT_EQ(m_pLine->GetConnectTypeBegin(), c.bKeeps ? 1 : 0);
        EXPECT_EQ(FollowedPoint(m_pLine, 0), nullptr);
        // Kept shape glue waits on the centre for its side to be chosen.
        ExpectAt(EndOf(m_pLine, 0), c.bKeeps ? CDPoint(1000, 800) : c.at, "begin");
    }
}

// The group's members answer only in the widest search, which the drawing's
// two settings switch on together.
TEST_F(UpdateEndGlue, TheWideSearchNeedsBothDrawingSettings)
{
    struct Case {
        const char* id;
        int nShow;
        int nMode;
        int nType;  // before the search
        CDPoint at;
        int nFlags;
        bool bFound;
        int nTypeAfter;
        int nFollows;
    };
    const int k1 = kGlueSearchBegin;
    const Case cases[] = {
        {"point", 1, 1, 0, CDPoint(1432, 742), k1, true, 0, 0},
        {"point-display-off", 0, 1, 0, CDPoint(1432, 742), k1, false, 0, -1},
        {"point-second-switch-off", 1, 0, 0, CDPoint(1432, 742), k1, false, 0, -1},
        {"centre", 1, 1, 0, CDPoint(1452, 751), k1 | kGlueSearchCentre, true, 1, -1},
        {"side-added", 1, 1, 0, CDPoint(1468, 752), k1 | kGlueSearchAddPoint, true, 0, 1},
        {"shape-glue-side", 1, 1, 1, CDPoint(1470, 750), k1, true, 1, -1},
        {"shape-glue-side-switched-off", 1, 0, 1, CDPoint(1470, 750), k1, false, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        m_pInner->GetConnections().resize(1);
        m_Drawing.m_nShow = c.nShow;
        m_Drawing.m_nMode = c.nMode;
        m_pLine->Unglue();
        m_pLine->SetType(0, c.nType);
        SetEnd(m_pLine, 0, c.at);
        m_pLine->UpdateEndGlue(c.nFlags);
        EXPECT_EQ(m_pLine->GetConnectBegin(), c.bFound ? m_pInner : nullptr);
        EXPECT_EQ(m_pLine->GetConnectTypeBegin(), c.nTypeAfter);
        const CCellPoint* pFollowed = FollowedPoint(m_pLine, 0);
        EXPECT_EQ(pFollowed, c.nFollows < 0 ? nullptr : m_pInner->GetConnections()[size_t(c.nFollows)].get());
        if (pFollowed != nullptr)
            ExpectAt(EndOf(m_pLine, 0),
                     m_pInner->LocalToPage(CDPoint(pFollowed->X.GetValue(), pFollowed->Y.GetValue())),
                     "begin on the point");
    }
}

// The container's shapes come first, two-dimensional before lines; then
// the view's extra candidates. Busy and hidden shapes and the line itself
// never take the glue.
TEST_F(UpdateEndGlue, CandidatesAnswerInTheirOrder)
{
    m_Drawing.m_nMode = 0;
    std::vector<CCellOwner*>& extras = m_Page.m_Context.GetExtraGlueCandidates();
    // Four shapes with a connection point on q: a line of the root group,
    // a box after it, a box of the other group and the searched line itself.
    const CDPoint q(1100, 950);
    CGlueShape* pOtherLine = AddLine(m_Page.m_pRoot, CDPoint(1060, 900), CDPoint(1160, 900));
    CGlueShape* pRootBox = AddBox(m_Page.m_pRoot, 40, 40, CDPoint(1120, 970), CDPoint(0, 0));
    CGlueShape* pOutside = AddBox(m_pOwnGroup, 40, 40, CDPoint(-280, 270), CDPoint(0, 0));
    for (CGlueShape* pShape : {pOtherLine, m_pLine}) {
        pShape->GetConnections().push_back(std::make_unique<CCellPoint>());
        pShape->SetConnectionPointTo(*pShape->GetConnections().back(), q);
    }
    ExpectAt(pOutside->LocalToPage(CDPoint(0, 0)), q, "the other group's point");
    struct Case {
        const char* id;
        bool bRootBoxBusy;
        bool bRootBoxHidden;
        bool bOtherLineBusy;
        std::vector<CPaint*> extras;
        CPaint* pExpected;
    };
    const Case cases[] = {
        {"a-box-before-an-earlier-line", false, false, false, {}, pRootBox},
        {"a-busy-box-is-passed-over", true, false, false, {}, pOtherLine},
        {"a-hidden-box-is-passed-over", false, true, false, {}, pOtherLine},
        {"the-group-before-an-extra-candidate", false, false, false, {pOutside}, pRootBox},
        {"an-extra-candidate-after-the-group", true, false, true, {pOutside}, pOutside},
        {"nothing-busy-answers", true, false, true, {}, nullptr},
        {"never-the-line-itself", true, false, true, {m_pLine}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        pRootBox->SetState(c.bRootBoxBusy ? INTERACT_MOVE : INTERACT_IDLE);
        pRootBox->m_bHidden = c.bRootBoxHidden ? 1 : 0;
        pOtherLine->SetState(c.bOtherLineBusy ? INTERACT_MOVE : INTERACT_IDLE);
        extras.assign(c.extras.begin(), c.extras.end());
        m_pLine->Unglue();
        SetEnd(m_pLine, 0, q + CDPoint(1, 1));
        m_pLine->UpdateEndGlue(kGlueSearchBegin | kGlueSearchAddPoint | kGlueSearchCentre);
        EXPECT_EQ(m_pLine->GetConnectBegin(), c.pExpected);
        if (c.pExpected != nullptr)
            ExpectAt(EndOf(m_pLine, 0), q, "begin on the point");
    }
    extras.clear();
}

// A preparation's index picks the members a shape-glued end may take; it
// answers what the walk over every member answers, the earlier of two
// shapes sharing a side middle and no busy shape among them.
TEST_F(UpdateEndGlue, TheIndexOfAPreparationAnswersAsTheWalk)
{
    // Boxes 15 wide at a step of 15: neighbours share their side middles.
    std::vector<CGlueShape*> boxes;
    for (int i = 0; i < 6; i++) {
        for (int j = 0; j < 6; j++) {
            boxes.push_back(AddBox(m_pOwnGroup, 15, 10, CDPoint(20 + 15 * i, 20 + 15 * j), CDPoint(0, 0)));
            if (boxes.size() % 7 == 0)
                boxes.back()->SetState(INTERACT_MOVE);
        }
    }
    CGlueShape* pLine = AddLine(m_pOwnGroup, CDPoint(0, 0), CDPoint(10, 0));
    int nFound = 0;
    for (const CGlueShape* pBox : boxes) {
        for (int nSpot : {1, 3, 5, 7, -1}) {
            const CTransformCells& t = *pBox->GetTransformCells();
            const CDPoint local = nSpot < 0 ? CDPoint(7.5, 5)
                                            : CPaint::FramePoint(nSpot, t.Width.GetValue(), 10);
            const CDPoint at = m_pOwnGroup->PageToLocal(pBox->LocalToPage(local));
            CPaint* pTargets[2] = {nullptr, nullptr};
            for (int nIndexed = 0; nIndexed < 2; nIndexed++) {
                auto pScope = nIndexed ? std::make_unique<CGlueSearchScope>() : nullptr;
                ASSERT_EQ(CGlueSearchIndex::GetActive() != nullptr, nIndexed == 1);
                pLine->Unglue();
                pLine->SetType(0, 1);
                SetEnd(pLine, 0, at);
                pLine->UpdateEndGlue(kGlueSearchBegin);
                pTargets[nIndexed] = pLine->GetConnectBegin();
            }
            EXPECT_EQ(pTargets[1], pTargets[0]);
            nFound += pTargets[0] != nullptr ? 1 : 0;
        }
    }
    // Every side middle of an idle box, or of its idle neighbour, answers.
    EXPECT_GT(nFound, 100);
}

TEST_F(UpdateEndGlue, AGuideNeverTakesGlue)
{
    auto pOwned = std::make_unique<CGuide>(m_Page.m_pRoot, CDPoint(1800, 900), 0);
    CGuide* pGuide = static_cast<CGuide*>(m_Page.AddShape(m_Page.m_pRoot, std::move(pOwned)));
    pGuide->GetConnections().push_back(std::make_unique<CCellPoint>());
    const CDPoint onGuide = pGuide->LocalToPage(CDPoint(0, 0));
    for (int nType = 0; nType < 2; nType++) {
        SCOPED_TRACE(nType == 0 ? "point glue" : "shape glue");
        m_pLine->Unglue();
        m_pLine->SetType(0, nType);
        SetEnd(m_pLine, 0, onGuide);
        m_pLine->UpdateEndGlue(kGlueSearchBegin | kGlueSearchAddPoint | kGlueSearchCentre);
        EXPECT_EQ(m_pLine->GetConnectBegin(), nullptr);
    }
    CPaint* pFound = m_pLine;
    CDPoint p = onGuide;
    EXPECT_EQ(pGuide->FindGlueTarget(p, 1), -1);
    EXPECT_EQ(pGuide->FindGluePoint(p, pFound, 1), -1);
    EXPECT_EQ(pGuide->FindGlueConnection(p, pFound, 1, 1), -1);
    EXPECT_EQ(pFound, m_pLine);
    EXPECT_EQ(pGuide->GetConnections().size(), 1u);
}

}  // namespace
