// Keeping the glue of a line's ends on a page with its registry: an end glued
// to a whole shape sits on the side facing the other end, both ends on one
// target take sides 1 and 3, a locked end formula lets go, a line in a group
// with an id follows the group's size by formula, point-glued ends follow
// their connection points, a group finds its members' glue again, and a
// line tells the registry whether it still refers to a deleted target.
#include "engine/shapes/Paint.h"

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "engine/cells/DependencyRegistry.h"
#include "tests/support/shapes/ShapeFixture.h"

namespace {

// A line whose glue the tests set directly; its end search records the
// flags it is asked with and finds nothing.
class CGlueLine : public CTestShape {
public:
    CGlueLine() { MakeOneDimensional(); }
    // nEnd 0 begin, 1 end; a point gives point glue to it.
    void Glue(int nEnd, CPaint* pTarget, int nType, CCellPoint* pPoint = nullptr)
    {
        (nEnd == 0 ? m_ConnectBegin : m_ConnectEnd) = pTarget;
        (nEnd == 0 ? m_ConnectTypeBegin : m_ConnectTypeEnd) = nType;
        (nEnd == 0 ? m_ConnectBeginX : m_ConnectEndX).SetTarget(pPoint != nullptr ? &pPoint->X : nullptr);
        (nEnd == 0 ? m_ConnectBeginY : m_ConnectEndY).SetTarget(pPoint != nullptr ? &pPoint->Y : nullptr);
    }
    void SetEnds(const CDPoint& b, const CDPoint& e)
    {
        BeginX.SetValue(b.x);
        BeginY.SetValue(b.y);
        EndX.SetValue(e.x);
        EndY.SetValue(e.y);
    }
    CDPoint Begin() const { return CDPoint(BeginX.GetValue(), BeginY.GetValue()); }
    CDPoint End() const { return CDPoint(EndX.GetValue(), EndY.GetValue()); }
    void UpdateEndGlue(int nEnds) override { m_Searches.push_back(nEnds); }
    int OnCellChanged(CCell* pCell) override
    {
        m_Announced.push_back(pCell);
        return CTestShape::OnCellChanged(pCell);
    }

    std::vector<int> m_Searches;
    std::vector<CCell*> m_Announced;
};

class PaintEndGlue : public ::testing::Test {
protected:
    PaintEndGlue()
    {
        // The box's corner (0, 0) lies at (150, 75): its sides are 1 (150,
        // 100), 3 (200, 125), 5 (250, 100) and 7 (200, 75).
        m_pBox = AddBox(m_Page.m_pRoot, 100.0, 50.0, 200.0, 100.0);
        m_pOther = AddBox(m_Page.m_pRoot, 40.0, 20.0, 500.0, 100.0);
        m_pOther->GetConnections().push_back(std::make_unique<CCellPoint>());
        Point()->X.SetValue(40.0);
        Point()->Y.SetValue(10.0);
    }
    ~PaintEndGlue() override
    {
        // The lines let go of what the registry never heard of.
        for (CGlueLine* pLine : m_Lines) {
            pLine->Glue(0, nullptr, 0);
            pLine->Glue(1, nullptr, 0);
        }
    }
    CTestShape* AddBox(CGroup* pGroup, double w, double h, double x, double y)
    {
        auto pBox = std::make_unique<CTestShape>();
        pBox->Place(w, h, x, y);
        return static_cast<CTestShape*>(m_Page.AddShape(pGroup, std::move(pBox)));
    }
    CGlueLine* AddLine(CGroup* pGroup = nullptr)
    {
        auto pLine = std::make_unique<CGlueLine>();
        pLine->Place(10.0, 1.0, 0.0, 0.0);
        m_Lines.push_back(static_cast<CGlueLine*>(
            m_Page.AddShape(pGroup != nullptr ? pGroup : m_Page.m_pRoot, std::move(pLine))));
        return m_Lines.back();
    }
    CCellPoint* Point() { return m_pOther->GetConnections()[0].get(); }
    static CDPoint Side(const CPaint* pShape, int n)
    {
        const CTransformCells& t = *pShape->GetTransformCells();
        return pShape->LocalToPage(CPaint::FramePoint(n, t.Width.GetValue(), t.Height.GetValue()));
    }
    CDependencyRegistry& Registry() { return *m_Page.m_Page.GetDependencyRegistry(); }
    bool Lists(CPaint* pTarget, CPaint* pLine)
    {
        const CShapePtrList* pList = Registry().GetReferences(pTarget);
        return pList != nullptr && std::find(pList->begin(), pList->end(), pLine) != pList->end();
    }

    CShapePage m_Page;
    CTestShape* m_pBox = nullptr;
    CTestShape* m_pOther = nullptr;
    std::vector<CGlueLine*> m_Lines;
};

void ExpectAt(const CDPoint& p, const CDPoint& q)
{
    EXPECT_NEAR(p.x, q.x, 1e-9);
    EXPECT_NEAR(p.y, q.y, 1e-9);
}

TEST_F(PaintEndGlue, AShapeGluedEndFacesTheOtherEnd)
{
    struct Case {
        const char* id;
        int nGlued;  // 0 begin, 1 end
        CDPoint other;
        int nSide;
    };
    const Case cases[] = {
        {"right", 0, CDPoint(400, 100), 5},
        {"left", 0, CDPoint(0, 100), 1},
        {"below", 0, CDPoint(200, 300), 3},
        {"above", 0, CDPoint(200, -100), 7},
        // Equal distances: the lower handle wins.
        {"centre-ties-3-and-7", 0, CDPoint(200, 100), 3},
        {"ties-1-and-7", 0, CDPoint(150, 37.5), 1},
        {"ties-5-and-7", 0, CDPoint(250, 37.5), 5},
        {"the-end-glued", 1, CDPoint(0, 100), 1},
        {"the-end-glued-below", 1, CDPoint(210, 400), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CGlueLine* pLine = AddLine();
        // The glued end starts at the box's centre, as a drop leaves it.
        const CDPoint centre(200, 100);
        pLine->SetEnds(c.nGlued == 0 ? centre : c.other, c.nGlued == 0 ? c.other : centre);
        // A formula of the user's in the glued end gives way to the side.
        CDoubleCell& placed = c.nGlued == 0 ? pLine->BeginX : pLine->EndX;
        ASSERT_EQ(placed.SetAndCompileFormula("150+50", pLine), 1);
        pLine->Glue(c.nGlued, m_pBox, 1);
        pLine->CheckEndGlue();
        ExpectAt(c.nGlued == 0 ? pLine->Begin() : pLine->End(), Side(m_pBox, c.nSide));
        ExpectAt(c.nGlued == 0 ? pLine->End() : pLine->Begin(), c.other);
        // Under the page's root the placed end holds plain values.
        EXPECT_TRUE(placed.IsPlainValue());
    }
}

TEST_F(PaintEndGlue, BothEndsOnOneTargetTakeSides1And3)
{
    CGlueLine* pLine = AddLine();
    pLine->SetEnds(CDPoint(200, 100), CDPoint(200, 100));
    pLine->Glue(0, m_pBox, 1);
    pLine->Glue(1, m_pBox, 1);
    pLine->CheckEndGlue();
    ExpectAt(pLine->Begin(), Side(m_pBox, 1));
    ExpectAt(pLine->End(), Side(m_pBox, 3));
    // Placing again changes nothing.
    pLine->CheckEndGlue();
    ExpectAt(pLine->Begin(), Side(m_pBox, 1));
    ExpectAt(pLine->End(), Side(m_pBox, 3));
}

TEST_F(PaintEndGlue, ALockedEndFormulaLetsGoOfTheGlue)
{
    struct Case {
        const char* id;
        int nCell;  // 0 BeginX, 1 BeginY, 2 EndX, 3 EndY
        const char* pszFormula;
        bool bBeginGlued;
        bool bEndGlued;
    };
    const Case cases[] = {
        {"begin-x-locked", 0, "=150", false, true},
        {"begin-y-locked", 1, "=75", false, true},
        {"end-x-locked", 2, "=600", true, false},
        {"end-y-locked", 3, "=80", true, false},
        {"begin-x-formula-not-locked", 0, "150", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Begin shape-glued to the box, end on the other box's point.
        CGlueLine* pLine = AddLine();
        const CDPoint point = m_pOther->LocalToPage(CDPoint(40, 10));
        pLine->SetEnds(CDPoint(200, 100), point);
        pLine->Glue(0, m_pBox, 1);
        pLine->Glue(1, m_pOther, 0, Point());
        Registry().AddReference(pLine, m_pBox);
        Registry().AddReference(pLine, m_pOther);
        CDoubleCell* cells[4] = {&pLine->BeginX, &pLine->BeginY, &pLine->EndX, &pLine->EndY};
        ASSERT_EQ(cells[c.nCell]->SetAndCompileFormula(c.pszFormula, pLine), 1);
        pLine->CheckEndGlue();

        EXPECT_EQ(pLine->GetConnectBegin() != nullptr, c.bBeginGlued);
        EXPECT_EQ(pLine->GetConnectEnd() != nullptr, c.bEndGlued);
        EXPECT_EQ(Lists(m_pBox, pLine), c.bBeginGlued);
        EXPECT_EQ(Lists(m_pOther, pLine), c.bEndGlued);
        if (!c.bBeginGlued) {
            EXPECT_EQ(pLine->GetConnectTypeBegin(), 0);
            EXPECT_TRUE(pLine->GetConnectCell(0)->GetTarget() == nullptr);
        }
        if (!c.bEndGlued) {
            EXPECT_EQ(pLine->GetConnectTypeEnd(), 0);
            EXPECT_TRUE(pLine->GetConnectCell(2)->GetTarget() == nullptr);
            EXPECT_TRUE(pLine->GetConnectCell(3)->GetTarget() == nullptr);
            // The begin, still shape-glued, faces the end that is free now.
            ExpectAt(pLine->Begin(), Side(m_pBox, 5));
        }
        // The locked cell keeps its formula.
        EXPECT_EQ(cells[c.nCell]->IsFormula() != 0, c.pszFormula[0] == '=');
        Registry().RemoveTarget(m_pBox);
        Registry().RemoveTarget(m_pOther);
    }
}

TEST_F(PaintEndGlue, InAGroupWithAnIdEndsFollowTheGroupsSize)
{
    // The group (id 1, 400 x 300) holds A (40 x 20 at (100, 100)): A's side
    // 5 lies at (120, 100) in the group.
    CGroup* pGroup = m_Page.m_pGroup;
    ASSERT_NE(pGroup->ObjID(), 0);
    CPaint* pA = m_Page.m_pMemberA;
    struct Case {
        const char* id;
        double dWidth;
        double dHeight;
        const char* pszX;  // null: a plain value
        const char* pszY;
    };
    const Case cases[] = {
        {"both-sides", 400, 300, "Parent.Width*0.300000", "Parent.Height*0.333333"},
        {"no-height", 400, 0, "Parent.Width*0.300000", nullptr},
        {"negative-width", -400, 300, nullptr, "Parent.Height*0.333333"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        pGroup->GetTransformCells()->Width.SetValue(c.dWidth);
        pGroup->GetTransformCells()->Height.SetValue(c.dHeight);
        CGlueLine* pLine = AddLine(pGroup);
        pLine->SetEnds(CDPoint(100, 100), CDPoint(300, 100));
        pLine->Glue(0, pA, 1);
        pLine->CheckEndGlue();
        for (const auto& [pCell, pszText, dValue] :
             {std::tuple{&pLine->BeginX, c.pszX, 120.0}, std::tuple{&pLine->BeginY, c.pszY, 100.0}}) {
            EXPECT_NEAR(pCell->GetValue(), dValue, 1e-3);
            if (pszText == nullptr) {
                EXPECT_TRUE(pCell->IsPlainValue());
            } else {
                EXPECT_EQ(std::string(pCell->GetFormulaText()), pszText);
                EXPECT_TRUE(pCell->HasFlag8());
                pCell->Recalculate();
                EXPECT_NEAR(pCell->GetValue(), dValue, 1e-3);
            }
        }
        // The free end was not placed: it keeps its plain value.
        EXPECT_TRUE(pLine->EndX.IsPlainValue());
    }
}

TEST_F(PaintEndGlue, UpdatingGluedEndsFollowsPointsAndPlacesSides)
{
    CGlueLine* pLine = AddLine();
    pLine->SetEnds(CDPoint(0, 0), CDPoint(0, 0));
    pLine->Glue(0, m_pOther, 0, Point());
    pLine->Glue(1, m_pBox, 1);
    pLine->AddFlags(0xC00000);
    CPageBase& page = m_Page.m_Page;
    page.BeginRecalc();
    pLine->UpdateGluedEnds();
    ExpectAt(pLine->Begin(), m_pOther->LocalToPage(CDPoint(40, 10)));
    // The end faces the begin, which lies right of the box.
    ExpectAt(pLine->End(), Side(m_pBox, 5));
    // Every glued end cell is queued and announced once: the point-glued
    // begin's first, the shape-glued end's after it was placed.
    const std::vector<CCell*> announced = {&pLine->BeginX, &pLine->BeginY, &pLine->EndX, &pLine->EndY};
    EXPECT_EQ(pLine->m_Announced, announced);
    EXPECT_EQ(pLine->GetRuntimeFlags() & 0xC00400, 0x400);

    // A box has no ends: nothing is flagged.
    const int32_t nBefore = m_pBox->GetRuntimeFlags();
    m_pBox->UpdateGluedEnds();
    EXPECT_EQ(m_pBox->GetRuntimeFlags(), nBefore);
    page.EndRecalc();
}

TEST_F(PaintEndGlue, MovingTheTargetMovesTheShapeGluedEnd)
{
    CGlueLine* pLine = AddLine();
    pLine->SetEnds(CDPoint(200, 100), CDPoint(600, 100));
    pLine->Glue(0, m_pBox, 1);
    Registry().AddReference(pLine, m_pBox);
    pLine->CheckEndGlue();
    ExpectAt(pLine->Begin(), Side(m_pBox, 5));
    // The box passes the free end: the begin turns to the box's left side.
    m_Page.Edit(m_pBox, m_pBox->GetTransformCells()->PinX, 900.0);
    ExpectAt(pLine->Begin(), Side(m_pBox, 1));
    EXPECT_NEAR(pLine->Begin().x, 850.0, 1e-9);
    ExpectAt(pLine->End(), CDPoint(600, 100));
    Registry().RemoveTarget(m_pBox);
}

TEST_F(PaintEndGlue, AGroupFindsTheGlueOfItsMembersAgain)
{
    // Lines in the group and in a group inside it; a box in the group.
    CGroup* pGroup = m_Page.m_pGroup;
    auto pInnerOwned = std::make_unique<CGroup>();
    CGroup* pInner = static_cast<CGroup*>(m_Page.AddShape(pGroup, std::move(pInnerOwned)));
    CGlueLine* pOuter = AddLine(pGroup);
    CGlueLine* pDeep = AddLine(pInner);
    CGlueLine* pFree = AddLine(pGroup);
    pOuter->Glue(0, m_pBox, 1);
    pDeep->Glue(1, m_Page.m_pMemberA, 1);
    Registry().AddReference(pOuter, m_pBox);
    Registry().AddReference(pDeep, m_Page.m_pMemberA);

    for (int nFlag : {0, 1}) {
        SCOPED_TRACE(nFlag);
        for (CGlueLine* pLine : {pOuter, pDeep, pFree})
            pLine->m_Searches.clear();
        pGroup->ReglueEnds(nFlag);
        // Every member line searches both ends once, whatever the group's
        // own flag.
        for (CGlueLine* pLine : {pOuter, pDeep, pFree})
            EXPECT_EQ(pLine->m_Searches, std::vector<int>{3});
    }
    // The search found nothing: the ends are free and the registry forgot
    // them.
    EXPECT_EQ(pOuter->GetConnectBegin(), nullptr);
    EXPECT_EQ(pDeep->GetConnectEnd(), nullptr);
    EXPECT_FALSE(Lists(m_pBox, pOuter));
    EXPECT_FALSE(Lists(m_Page.m_pMemberA, pDeep));

    // A line asked with flag 0 does nothing.
    pOuter->m_Searches.clear();
    pOuter->ReglueEnds(0);
    EXPECT_TRUE(pOuter->m_Searches.empty());
}

// The end search of a line that finds the glue it had again.
class CRefindingLine : public CGlueLine {
public:
    void UpdateEndGlue(int nEnds) override
    {
        CGlueLine::UpdateEndGlue(nEnds);
        if (nEnds & 1)
            Glue(0, m_pBeginTarget, m_nBeginType, m_pBeginPoint);
        if (nEnds & 2)
            Glue(1, m_pEndTarget, 0, nullptr);
    }
    CPaint* m_pBeginTarget = nullptr;
    int m_nBeginType = 0;
    CCellPoint* m_pBeginPoint = nullptr;
    CPaint* m_pEndTarget = nullptr;
};

TEST_F(PaintEndGlue, FoundAgainAnEndRegistersOnlyWhenItHoldsOn)
{
    struct Case {
        const char* id;
        int nBeginType;
        bool bPoint;
        bool bKept;
    };
    const Case cases[] = {
        {"point-glue-to-a-point", 0, true, true},
        {"shape-glue", 1, false, true},
        {"point-glue-without-a-point", 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        auto pOwned = std::make_unique<CRefindingLine>();
        pOwned->Place(10.0, 1.0, 0.0, 0.0);
        auto* pLine = static_cast<CRefindingLine*>(m_Page.AddShape(m_Page.m_pRoot, std::move(pOwned)));
        m_Lines.push_back(pLine);
        pLine->m_pBeginTarget = m_pOther;
        pLine->m_nBeginType = c.nBeginType;
        pLine->m_pBeginPoint = c.bPoint ? Point() : nullptr;
        // The end comes back with point glue but no point: it lets go.
        pLine->m_pEndTarget = m_pBox;
        pLine->ReglueEnds(1);
        EXPECT_EQ(pLine->GetConnectBegin(), c.bKept ? m_pOther : nullptr);
        EXPECT_EQ(Lists(m_pOther, pLine), c.bKept);
        EXPECT_EQ(pLine->GetConnectEnd(), nullptr);
        EXPECT_FALSE(Lists(m_pBox, pLine));
        Registry().RemoveTarget(m_pOther);
    }
}

TEST_F(PaintEndGlue, ALineTellsWhetherItStillRefersToAGoingTarget)
{
    struct Case {
        const char* id;
        bool bBegin;  // the begin is glued to the box
        bool bEnd;    // the end is glued to the box
        int nFlags;
        BOOL bResult;
        bool bBeginAfter;
        bool bEndAfter;
    };
    const Case cases[] = {
        {"begin-released", true, false, 1, TRUE, false, false},
        {"begin-asked-for-the-end", true, false, 2, FALSE, true, false},
        {"end-released", false, true, 2, TRUE, false, false},
        {"end-asked-for-the-begin", false, true, 1, FALSE, false, true},
        {"both-released", true, true, 3, TRUE, false, false},
        {"both-only-the-begin", true, true, 1, FALSE, false, true},
        {"both-only-the-end", true, true, 2, FALSE, true, false},
        {"not-glued-to-it", false, false, 3, TRUE, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CGlueLine* pLine = AddLine();
        pLine->Glue(0, c.bBegin ? m_pBox : m_pOther, 1);
        pLine->Glue(1, c.bEnd ? m_pBox : m_pOther, 0, Point());
        EXPECT_EQ(pLine->OnGlueTargetDeleted(m_pBox, c.nFlags), c.bResult);
        EXPECT_EQ(pLine->GetConnectBegin() == m_pBox, c.bBeginAfter);
        EXPECT_EQ(pLine->GetConnectEnd() == m_pBox, c.bEndAfter);
        // The other shape's glue is untouched.
        if (!c.bBegin) {
            EXPECT_EQ(pLine->GetConnectBegin(), m_pOther);
        }
        if (!c.bEnd) {
            EXPECT_EQ(pLine->GetConnectEnd(), m_pOther);
        }
        if (c.bEnd && !c.bEndAfter) {
            EXPECT_EQ(pLine->GetConnectCell(2)->GetTarget(), nullptr);
        }
    }
}

}  // namespace
