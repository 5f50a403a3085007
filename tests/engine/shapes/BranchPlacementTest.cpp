// Branches attached and placed on the fixture page: control 1 glued to the
// parent's child point with the formulas byte for byte, the registry and
// drawing order that follow, a parent that takes no children, and the end of
// a new branch placed by map layout, side and siblings (lifts recorded one
// by one, the spread towards the start). The parents here answer their
// child point themselves, so that placement is tested apart from where the
// tree makes that point.
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/MapSettings.h"
#include "engine/shapes/Guide.h"
#include "tests/engine/shapes/BranchFixture.h"

namespace {

constexpr double kPlacementTol = 1e-6;

class CFixedMapSettings : public CMapSettings {
public:
    double GetDistanceBetweenBranches() const override { return m_dDistance; }
    double m_dDistance = 0.0;
};

// The formula text with "[glue]" or "[gen]", or "value".
std::string Holds(const CCell& cell)
{
    if (!cell.IsFormula())
        return "value";
    return std::string(cell.GetFormulaText())
        + (cell.HasFlag8() ? " [gen]" : (cell.IsFlag20Formula() ? " [glue]" : ""));
}

std::string Control1(int nAxis, int nID)
{
    const char chAxis = nAxis == 0 ? 'X' : 'Y';
    char sz[256];
    std::snprintf(sz, sizeof sz,
                  "_LOCAL%c(ObjID%d._WORLDX(ObjID%d.Connect.X1;ObjID%d.Connect.Y1);"
                  "ObjID%d._WORLDY(ObjID%d.Connect.X1;ObjID%d.Connect.Y1)) [glue]",
                  chAxis, nID, nID, nID, nID, nID, nID);
    return sz;
}

class BranchPlacement : public BranchFixture {
protected:
    static double Reevaluated(CCell& cell)
    {
        cell.SetUpToDate(FALSE);
        cell.Recalculate();
        return cell.GetNumber();
    }
    // Each case of a table starts with no records, no transaction and the
    // layout; its shapes stay on the page beside those of earlier cases.
    void StartCase(int nLayout = MAP_LAYOUT_RADIAL)
    {
        m_Drawing.m_Records.clear();
        m_Drawing.m_bOpen = FALSE;
        m_Drawing.m_nLayout = nLayout;
    }
};

TEST_F(BranchPlacement, GluingWritesTheLinkFormulasAndRegistersTheChild)
{
    struct Case {
        const char* id;
        int nParentRole;
        double dParentEnd;  // local x of the parent's control 2 from control 1
        const char* pszX2;  // %d: the parent's id
    };
    const Case cases[] = {
        {"parent-points-right", ROLE_MAIN_CURVED, 40.0,
         "_IF(ObjID%d.Controls.X2>=ObjID%d.Controls.X1;Controls.X1+150.000000;Controls.X1-150.000000) [gen]"},
        {"parent-points-left", ROLE_MAIN_CURVED, -40.0,
         "_IF(ObjID%d.Controls.X2>=ObjID%d.Controls.X1;Controls.X1+-150.000000;Controls.X1--150.000000) "
         "[gen]"},
        // A parent line straight up or down: the offset is taken on the side
        // the formula picks, so that the end stays where it is.
        {"parent-upright", ROLE_MAIN_CURVED, 0.0,
         "_IF(ObjID%d.Controls.X2>=ObjID%d.Controls.X1;Controls.X1+150.000000;Controls.X1-150.000000) [gen]"},
        {"central-theme", ROLE_CENTRAL_THEME, 40.0, "Controls.X1+150.000000 [gen]"},
        {"ordinary-shape", ROLE_NONE, -40.0, "Controls.X1+150.000000 [gen]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        StartCase();
        // The parent first, so that the branch stands above it in drawing
        // order and moves below it.
        CHubShape* pParent = AddHub(c.nParentRole, 40.0, 20.0, CDPoint(1000, 1000), CDPoint(20, 10));
        AddControl(pParent, 20.0, 10.0);
        AddControl(pParent, 20.0 + c.dParentEnd, 10.0);
        CHubShape* pBranch = AddBranch(ROLE_SUB_CURVED, CDPoint(1150, 1030));
        const int nParentIndex = pParent->GetIndexInParent();
        ASSERT_LT(nParentIndex, pBranch->GetIndexInParent());
        m_Drawing.m_bOpen = TRUE;

        pBranch->GlueToParentConnection(pParent);
        const int nID = pParent->ObjID();
        CShapeControl& first = *pBranch->GetControls()[0];
        CShapeControl& second = *pBranch->GetControls()[1];
        EXPECT_EQ(Holds(first.X), Control1(0, nID));
        EXPECT_EQ(Holds(first.Y), Control1(1, nID));
        char szX2[256];
        std::snprintf(szX2, sizeof szX2, c.pszX2, nID, nID);
        EXPECT_EQ(Holds(second.X), szX2);
        EXPECT_EQ(Holds(second.Y), "Controls.Y1+30.000000 [gen]");
        // The start sits on the parent's point, the end where it was.
        CDPoint start;
        pBranch->GetControlOnPage(0, start);
        EXPECT_NEAR(start.x, 1000.0, kPlacementTol);
        EXPECT_NEAR(start.y, 1000.0, kPlacementTol);
        const CDPoint end = EndOf(pBranch);
        EXPECT_NEAR(end.x, 1150.0, kPlacementTol);
        EXPECT_NEAR(end.y, 1030.0, kPlacementTol);
        EXPECT_NEAR(Reevaluated(second.X), Reevaluated(first.X) + 150.0, kPlacementTol);
        EXPECT_NEAR(Reevaluated(second.Y), Reevaluated(first.Y) + 30.0, kPlacementTol);

        EXPECT_EQ(pBranch->GetParentBranch(), pParent);
        const auto* pChildren = m_Page.m_Context.GetConnections(pParent);
        ASSERT_NE(pChildren, nullptr);
        EXPECT_EQ(*pChildren, std::vector<CCellOwner*>{pBranch});
        EXPECT_EQ(pBranch->GetLevel(), 1);
        EXPECT_EQ(pBranch->GetIndexInParent(), nParentIndex) << "just below the parent";
        EXPECT_EQ(pParent->GetIndexInParent(), nParentIndex + 1);
        EXPECT_EQ(m_Drawing.Kinds(), "118") << "the old place in the drawing order";
    }
}

TEST_F(BranchPlacement, ABranchMovedToAnotherParentLeavesTheFormerOnesList)
{
    CHubShape* pTheme = AddTheme();
    CHubShape* pMain = AddSibling(pTheme, CDPoint(700, 950), ROLE_MAIN_CURVED);
    CHubShape* pOther = AddSibling(pTheme, CDPoint(1300, 950), ROLE_MAIN_CURVED);
    CHubShape* pSub = AddSibling(pMain, CDPoint(500, 900));
    ASSERT_EQ(m_Page.m_Context.GetConnections(pMain)->size(), 1u);

    pSub->GlueToParentConnection(pOther);
    EXPECT_EQ(pSub->GetParentBranch(), pOther);
    EXPECT_EQ(m_Page.m_Context.GetConnections(pMain), nullptr);
    EXPECT_EQ(*m_Page.m_Context.GetConnections(pOther), std::vector<CCellOwner*>{pSub});
    EXPECT_FALSE(pMain->IsBranchDescendant(pSub));
    EXPECT_TRUE(pOther->IsBranchDescendant(pSub));

    // Glued again to the same parent, a child keeps its place in the list.
    CHubShape* pSecond = AddSibling(pOther, CDPoint(1500, 1000));
    pSub->GlueToParentConnection(pOther);
    EXPECT_EQ(*m_Page.m_Context.GetConnections(pOther), (std::vector<CCellOwner*>{pSub, pSecond}));
}

TEST_F(BranchPlacement, AParentThatTakesNoChildrenChangesNothing)
{
    auto pGuide = std::make_unique<CGuide>();
    pGuide->GetTransformCells()->PinX.SetValue(800.0);
    CPaint* pGuideRaw = m_Page.AddShape(m_Page.m_pRoot, std::move(pGuide));
    CHubShape* pRefusing = AddTheme();
    pRefusing->m_nChildPoint = -1;
    for (CPaint* pParent : {pGuideRaw, static_cast<CPaint*>(pRefusing)}) {
        SCOPED_TRACE(pParent == pGuideRaw ? "guide" : "refusing");
        CHubShape* pBranch = AddBranch(ROLE_MAIN_CURVED, CDPoint(1150, 1030));
        const int nIndex = pBranch->GetIndexInParent();
        m_Drawing.m_bOpen = TRUE;
        pBranch->GlueToParentConnection(pParent);
        for (const auto& pControl : pBranch->GetControls()) {
            EXPECT_EQ(Holds(pControl->X), "value");
            EXPECT_EQ(Holds(pControl->Y), "value");
        }
        EXPECT_DOUBLE_EQ(pBranch->GetControls()[1]->X.GetValue(), 20.0);
        EXPECT_EQ(m_Page.m_Context.GetConnections(pParent), nullptr);
        EXPECT_EQ(pBranch->GetIndexInParent(), nIndex);
        EXPECT_EQ(m_Drawing.Kinds(), "");
    }
}

TEST_F(BranchPlacement, AShapeWithoutABranchLineIsNeitherGluedNorPlaced)
{
    CHubShape* pTheme = AddTheme();
    // A map object whose control 2 was deleted has no line to link.
    CHubShape* pLone = AddBranch(ROLE_MAIN_CURVED, CDPoint(700, 950));
    pLone->GetControls().pop_back();
    pLone->GlueToParentConnection(pTheme);
    EXPECT_EQ(Holds(pLone->GetControls()[0]->X), "value");
    EXPECT_EQ(m_Page.m_Context.GetConnections(pTheme), nullptr);
    pLone->PlaceBranchEnd(pTheme, 1);
    EXPECT_EQ(pLone->GetRuntimeFlags() & kUpdControls, 0);
    // No parent: nothing either.
    CHubShape* pBranch = AddBranch(ROLE_MAIN_CURVED, CDPoint(700, 950));
    pBranch->GlueToParentConnection(nullptr);
    pBranch->PlaceBranchEnd(nullptr, 1);
    EXPECT_EQ(Holds(pBranch->GetControls()[1]->X), "value");
    EXPECT_DOUBLE_EQ(EndOf(pBranch).x, 700.0);
}

TEST_F(BranchPlacement, TheEndOfAThemesBranchFollowsLayoutSideAndSiblings)
{
    struct Case {
        const char* id;
        int nLayout;
        std::vector<CDPoint> siblings;  // their ends
        int nRole;                      // of the new branch
        int bSiblings;
        CDPoint expected;
    };
    const std::vector<CDPoint> tie{CDPoint(700, 950), CDPoint(1300, 950)};
    const Case cases[] = {
        {"first-radial", MAP_LAYOUT_RADIAL, {}, ROLE_MAIN_CURVED, 1, CDPoint(700, 950)},
        {"first-left", MAP_LAYOUT_LEFT, {}, ROLE_MAIN_CURVED, 1, CDPoint(700, 950)},
        {"first-right", MAP_LAYOUT_RIGHT, {}, ROLE_MAIN_CURVED, 1, CDPoint(1300, 950)},
        {"first-top", MAP_LAYOUT_TOP, {}, ROLE_MAIN_CURVED, 1, CDPoint(700, 900)},
        {"first-bottom", MAP_LAYOUT_BOTTOM, {}, ROLE_MAIN_CURVED, 1, CDPoint(700, 1100)},
        {"all-on-the-right-goes-left",
         MAP_LAYOUT_RADIAL,
         {CDPoint(1300, 950)},
         ROLE_MAIN_CURVED,
         1,
         CDPoint(700, 950)},
        {"layout-right-goes-below-them",
         MAP_LAYOUT_RIGHT,
         {CDPoint(1300, 950)},
         ROLE_MAIN_CURVED,
         1,
         CDPoint(1300, 1045)},
        {"more-on-the-left-goes-right",
         MAP_LAYOUT_RADIAL,
         {CDPoint(700, 950), CDPoint(700, 1045)},
         ROLE_MAIN_CURVED,
         1,
         CDPoint(1300, 950)},
        // 960 + 65 + 20: a gap below the sibling's bottom, and the topic
        // below the end.
        {"tie-goes-left-and-below", MAP_LAYOUT_RADIAL, tie, ROLE_MAIN_CURVED, 1, CDPoint(700, 1045)},
        {"tie-member-topic-centred", MAP_LAYOUT_RADIAL, tie, ROLE_MAIN_ARROW, 1, CDPoint(700, 1035)},
        {"top-goes-above-the-topmost", MAP_LAYOUT_TOP, tie, ROLE_MAIN_CURVED, 1, CDPoint(700, 875)},
        {"top-member-topic-centred", MAP_LAYOUT_TOP, tie, ROLE_MAIN_ARROW, 1, CDPoint(700, 865)},
        {"bottom-goes-below",
         MAP_LAYOUT_BOTTOM,
         {CDPoint(700, 700), CDPoint(1300, 950)},
         ROLE_MAIN_CURVED,
         1,
         CDPoint(700, 795)},
        {"siblings-not-asked", MAP_LAYOUT_RADIAL, tie, ROLE_MAIN_CURVED, 0, CDPoint(700, 950)},
        // Going down past three ends below the theme: 300 / 8 * 2.44 towards
        // the start.
        {"spread-three-below",
         MAP_LAYOUT_LEFT,
         {CDPoint(700, 700), CDPoint(700, 1100), CDPoint(700, 1160), CDPoint(700, 1220)},
         ROLE_MAIN_CURVED,
         1,
         CDPoint(791.5, 1315)},
        // Going up past one end above it: one eighth.
        {"spread-one-above",
         MAP_LAYOUT_LEFT,
         {CDPoint(700, 900), CDPoint(700, 1300)},
         ROLE_MAIN_CURVED,
         1,
         CDPoint(737.5, 825)},
        // An end level with the theme's edge is not below it.
        {"edge-is-not-beyond",
         MAP_LAYOUT_LEFT,
         {CDPoint(700, 700), CDPoint(700, 1050)},
         ROLE_MAIN_CURVED,
         1,
         CDPoint(700, 1145)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        StartCase(c.nLayout);
        CHubShape* pTheme = AddTheme();
        for (const CDPoint& end : c.siblings)
            AddSibling(pTheme, end, ROLE_MAIN_CURVED);
        CHubShape* pBranch = AddBranch(c.nRole, CDPoint(1500, 1500));
        pBranch->GlueToParentConnection(pTheme);
        pBranch->RemoveFlags(kUpdControls);
        m_Drawing.m_bOpen = TRUE;

        pBranch->PlaceBranchEnd(pTheme, c.bSiblings);
        const CDPoint end = EndOf(pBranch);
        EXPECT_NEAR(end.x, c.expected.x, kPlacementTol);
        EXPECT_NEAR(end.y, c.expected.y, kPlacementTol);
        EXPECT_EQ(m_Drawing.Kinds(), "") << "no sibling of a theme moves";
        EXPECT_NE(pBranch->GetRuntimeFlags() & kUpdControls, 0);
        // The formulas hold the end where it was put.
        CShapeControl& first = *pBranch->GetControls()[0];
        CShapeControl& second = *pBranch->GetControls()[1];
        EXPECT_NEAR(Reevaluated(second.X) - Reevaluated(first.X), c.expected.x - 1000.0, kPlacementTol);
        EXPECT_NEAR(Reevaluated(second.Y) - Reevaluated(first.Y), c.expected.y - 1000.0, kPlacementTol);
    }
}

TEST_F(BranchPlacement, TheEndFormulasOfAPlacedBranchByteForByte)
{
    CHubShape* pTheme = AddTheme();
    CHubShape* pMain = AddBranch(ROLE_MAIN_CURVED, CDPoint(1500, 1500));
    pMain->GlueToParentConnection(pTheme);
    pMain->PlaceBranchEnd(pTheme, 1);
    EXPECT_EQ(Holds(pMain->GetControls()[1]->X), "Controls.X1+-300.000000 [gen]");
    EXPECT_EQ(Holds(pMain->GetControls()[1]->Y), "Controls.Y1+-50.000000 [gen]");
    EXPECT_EQ(Holds(pMain->GetControls()[0]->X), Control1(0, pTheme->ObjID()));

    // A sub-branch of a branch that points left goes left, and its end
    // follows the parent's direction.
    CHubShape* pLeft = AddHub(ROLE_MAIN_CURVED, 40.0, 20.0, CDPoint(1200, 900), CDPoint(0, 10));
    AddControl(pLeft, 40.0, 10.0);
    AddControl(pLeft, 0.0, 10.0);
    CHubShape* pSub = AddBranch(ROLE_SUB_CURVED, CDPoint(1500, 1500));
    pSub->GlueToParentConnection(pLeft);
    pSub->PlaceBranchEnd(pLeft, 1);
    const CDPoint end = EndOf(pSub);
    EXPECT_NEAR(end.x, 980.0, kPlacementTol);
    EXPECT_NEAR(end.y, 850.0, kPlacementTol);
    char szX2[256];
    std::snprintf(
        szX2, sizeof szX2,
        "_IF(ObjID%d.Controls.X2>=ObjID%d.Controls.X1;Controls.X1+200.000000;Controls.X1-200.000000) [gen]",
        pLeft->ObjID(), pLeft->ObjID());
    EXPECT_EQ(Holds(pSub->GetControls()[1]->X), szX2);
    EXPECT_EQ(Holds(pSub->GetControls()[1]->Y), "Controls.Y1+-50.000000 [gen]");
    CShapeControl& first = *pSub->GetControls()[0];
    CShapeControl& second = *pSub->GetControls()[1];
    EXPECT_NEAR(Reevaluated(second.X), Reevaluated(first.X) - 200.0, kPlacementTol);
}

TEST_F(BranchPlacement, ASubBranchGoesBelowItsSiblingsOrLiftsThem)
{
    struct Case {
        const char* id;
        int nParentRole;
        std::vector<CDPoint> siblings;  // their ends
        CDPoint expected;
        std::vector<CDPoint> lifted;  // the siblings' ends afterwards
    };
    const Case cases[] = {
        {"first", ROLE_MAIN_CURVED, {}, CDPoint(1420, 850), {}},
        // The lowest bottom (860) lies above the start (900): a gap and the
        // topic below it.
        {"siblings-above-the-start",
         ROLE_MAIN_CURVED,
         {CDPoint(1420, 800), CDPoint(1420, 850)},
         CDPoint(1420, 945),
         {CDPoint(1420, 800), CDPoint(1420, 850)}},
        // The lowest bottom (940) lies below: every sibling of the side goes
        // up by (65 + 20) / 2.
        {"siblings-below-the-start",
         ROLE_MAIN_CURVED,
         {CDPoint(1420, 850), CDPoint(1420, 930)},
         CDPoint(1420, 982.5),
         {CDPoint(1420, 807.5), CDPoint(1420, 887.5)}},
        {"other-side-ignored",
         ROLE_MAIN_CURVED,
         {CDPoint(1000, 950)},
         CDPoint(1420, 850),
         {CDPoint(1000, 950)}},
        {"start-line-counts-as-either-side",
         ROLE_MAIN_CURVED,
         {CDPoint(1220, 950)},
         CDPoint(1420, 1002.5),
         {CDPoint(1220, 907.5)}},
        // A boxed parent: 200 past its box (1150..1250), not past the start.
        {"boxed-parent", ROLE_MAIN_RECTANGULAR, {}, CDPoint(1450, 850), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        StartCase();
        // The parent's line runs from (1180, 900) to its child point at
        // (1220, 900); a boxed parent's is 100 x 40.
        const bool bBoxed = c.nParentRole == ROLE_MAIN_RECTANGULAR;
        CHubShape* pParent = bBoxed ? AddHub(c.nParentRole, 100.0, 40.0, CDPoint(1200, 900), CDPoint(70, 20))
                                    : AddHub(c.nParentRole, 40.0, 20.0, CDPoint(1200, 900), CDPoint(40, 10));
        AddControl(pParent, bBoxed ? 30.0 : 0.0, bBoxed ? 20.0 : 10.0);
        AddControl(pParent, bBoxed ? 70.0 : 40.0, bBoxed ? 20.0 : 10.0);
        std::vector<CHubShape*> siblings;
        for (const CDPoint& end : c.siblings)
            siblings.push_back(AddSibling(pParent, end));
        CHubShape* pBranch = AddBranch(ROLE_SUB_CURVED, CDPoint(1500, 1500));
        pBranch->GlueToParentConnection(pParent);
        m_Drawing.m_bOpen = TRUE;

        pBranch->PlaceBranchEnd(pParent, 1);
        const CDPoint end = EndOf(pBranch);
        EXPECT_NEAR(end.x, c.expected.x, kPlacementTol);
        EXPECT_NEAR(end.y, c.expected.y, kPlacementTol);
        // One record per lifted sibling, with its old end.
        std::string strKinds;
        for (size_t i = 0; i < siblings.size(); ++i) {
            SCOPED_TRACE(i);
            const CDPoint now = EndOf(siblings[i]);
            EXPECT_NEAR(now.x, c.lifted[i].x, kPlacementTol);
            EXPECT_NEAR(now.y, c.lifted[i].y, kPlacementTol);
            if (std::fabs(now.y - c.siblings[i].y) < kPlacementTol)
                continue;
            strKinds += strKinds.empty() ? "112" : " 112";
            bool bFound = false;
            for (const auto& r : m_Drawing.m_Records) {
                if (r.pObject != siblings[i])
                    continue;
                bFound = true;
                EXPECT_EQ(r.nIndex, 1);
                EXPECT_NEAR(r.point.x, c.siblings[i].x, kPlacementTol);
                EXPECT_NEAR(r.point.y, c.siblings[i].y, kPlacementTol);
            }
            EXPECT_TRUE(bFound);
            // The lifted end stays linked to the parent.
            EXPECT_EQ(siblings[i]->GetParentBranch(), pParent);
            EXPECT_TRUE(siblings[i]->GetControls()[1]->Y.HasFlag8());
        }
        EXPECT_EQ(m_Drawing.Kinds(), strKinds);
    }
}

TEST_F(BranchPlacement, LiftsWithoutATransactionLeaveNoRecord)
{
    CHubShape* pParent = AddHub(ROLE_MAIN_CURVED, 40.0, 20.0, CDPoint(1200, 900), CDPoint(40, 10));
    AddControl(pParent, 0.0, 10.0);
    AddControl(pParent, 40.0, 10.0);
    CHubShape* pSibling = AddSibling(pParent, CDPoint(1420, 930));
    CHubShape* pBranch = AddBranch(ROLE_SUB_CURVED, CDPoint(1500, 1500));
    pBranch->GlueToParentConnection(pParent);
    pBranch->PlaceBranchEnd(pParent, 1);
    EXPECT_NEAR(EndOf(pSibling).y, 887.5, kPlacementTol);
    EXPECT_EQ(m_Drawing.Kinds(), "");
}

TEST_F(BranchPlacement, TheDistanceBetweenBranchesComesFromTheSettings)
{
    CFixedMapSettings settings;
    settings.m_dDistance = 15.0;
    m_Page.m_Context.SetMapSettings(&settings);
    m_Drawing.m_Scale.SetValue(2.0);
    CHubShape* pTheme = AddTheme();
    AddSibling(pTheme, CDPoint(700, 950), ROLE_MAIN_CURVED);
    AddSibling(pTheme, CDPoint(1300, 950), ROLE_MAIN_CURVED);
    CHubShape* pBranch = AddBranch(ROLE_MAIN_CURVED, CDPoint(1500, 1500));
    pBranch->GlueToParentConnection(pTheme);
    pBranch->PlaceBranchEnd(pTheme, 1);
    // 200 x 2 left of the theme; 30 (15 x 2) and 20 below the sibling.
    const CDPoint end = EndOf(pBranch);
    EXPECT_NEAR(end.x, 500.0, kPlacementTol);
    EXPECT_NEAR(end.y, 960.0 + 30.0 + 20.0, kPlacementTol);
    m_Page.m_Context.SetMapSettings(nullptr);
}

TEST_F(BranchPlacement, TopicRectangleAndExtents)
{
    // A boxed branch group: member 0 its symbols, member 1 its topic box,
    // member 2 a symbol group of two.
    CGroup* pGroup = AddGroup(m_Page.m_pRoot, CDRect(1000, 1000, 1200, 1100));
    pGroup->SetRole(ROLE_MAIN_RECTANGULAR);
    AddControl(pGroup, 0.0, 50.0);
    AddControl(pGroup, 150.0, 50.0);
    auto addMember = [&](CGroup* pInto, double w, double h, double x, double y) {
        auto pShape = std::make_unique<CTestShape>();
        pShape->Place(w, h, x, y);
        CPaint* pRaw = m_Page.AddShape(pInto, std::move(pShape));
        pRaw->UpdateBounds();
        return pRaw;
    };
    addMember(pGroup, 10.0, 10.0, 5.0, 5.0);      // page 1000..1010
    addMember(pGroup, 120.0, 60.0, 100.0, 50.0);  // topic 1040..1160, 1020..1080
    // A frame wider than the branch: page 950..1250, 980..1020.
    CGroup* pSymbols = AddGroup(pGroup, CDRect(-50, -20, 250, 20));
    addMember(pSymbols, 5.0, 5.0, 10.0, 10.0);

    CDRect rect(1.0, 2.0, 3.0, 4.0);
    pGroup->GetBranchAnchor(rect);
    // The topic box, and the symbol group only while it holds more than one.
    EXPECT_DOUBLE_EQ(rect.left, 1040.0);
    EXPECT_DOUBLE_EQ(rect.right, 1160.0);
    EXPECT_DOUBLE_EQ(rect.top, 1020.0);
    EXPECT_DOUBLE_EQ(rect.bottom, 1080.0);
    addMember(pSymbols, 5.0, 5.0, 20.0, 10.0);
    pGroup->GetBranchAnchor(rect);
    EXPECT_DOUBLE_EQ(rect.left, 950.0);
    EXPECT_DOUBLE_EQ(rect.right, 1250.0);
    EXPECT_DOUBLE_EQ(rect.top, 980.0);
    EXPECT_DOUBLE_EQ(rect.bottom, 1080.0);

    // Extents: the box and the symbols sideways only, attached objects on
    // every side, only the extents asked.
    double minX = 1050.0;
    double minY = 1050.0;
    double maxX = 1050.0;
    double maxY = 1050.0;
    pGroup->GetSubtreeExtents(&minX, &minY, &maxX, &maxY);
    EXPECT_DOUBLE_EQ(minX, 950.0);
    EXPECT_DOUBLE_EQ(maxX, 1250.0);
    EXPECT_DOUBLE_EQ(minY, 1050.0);
    EXPECT_DOUBLE_EQ(maxY, 1050.0);
    CPaint* pAttached = addMember(m_Page.m_pRoot, 20.0, 20.0, 1100.0, 1300.0);  // 1090..1110, 1290..1310
    pGroup->AddAttachedObject(pAttached);
    minY = 1050.0;
    maxY = 1050.0;
    pGroup->GetSubtreeExtents(nullptr, &minY, nullptr, &maxY);
    EXPECT_DOUBLE_EQ(minY, 1050.0) << "extents only grow";
    EXPECT_DOUBLE_EQ(maxY, 1310.0);
    pGroup->RemoveAttachedObject(pAttached);

    // A plain shape keeps what the caller set.
    CDRect plain(1.0, 2.0, 3.0, 4.0);
    m_Page.m_pGeometry->GetBranchAnchor(plain);
    EXPECT_DOUBLE_EQ(plain.left, 1.0);
    EXPECT_DOUBLE_EQ(plain.bottom, 4.0);
    CRect device(1, 2, 3, 4);
    m_Page.m_pGeometry->GetBranchAnchorDevice(device);
    EXPECT_EQ(device, CRect(1, 2, 3, 4));
    pGroup->GetBranchAnchorDevice(device);
    EXPECT_EQ(device, m_Page.m_Context.PageToDeviceRect(rect));
}

TEST_F(BranchPlacement, TheTopicOfALineBranchIsItsTextWidenedToItsEnd)
{
    // A curved branch's text shape covers 1000..1060 x 1040..1060; its line
    // ends at (1100, 1080).
    CGroup* pGroup = AddGroup(m_Page.m_pRoot, CDRect(1000, 1000, 1200, 1100));
    pGroup->SetRole(ROLE_MAIN_CURVED);
    AddControl(pGroup, 0.0, 0.0);
    AddControl(pGroup, 100.0, 80.0);
    auto pText = std::make_unique<CTestShape>();
    pText->Place(60.0, 20.0, 30.0, 50.0);
    pText->AddTextBlock();
    CPaint* pTextRaw = m_Page.AddShape(pGroup, std::move(pText));
    pTextRaw->UpdateBounds();
    CDRect rect;
    pGroup->GetBranchAnchor(rect);
    EXPECT_DOUBLE_EQ(rect.left, 1000.0);
    EXPECT_DOUBLE_EQ(rect.right, 1100.0);
    EXPECT_DOUBLE_EQ(rect.top, 1040.0);
    EXPECT_DOUBLE_EQ(rect.bottom, 1060.0) << "the end's y does not count";
    // Its symbol group (member 0, the text shape here) has one member: it
    // adds nothing.
    EXPECT_EQ(pGroup->GetSymbolGroup(), pTextRaw);
}

}  // namespace

// A branch whose box follows its end, as a topic follows the end of its
// line.
class CFollowingBranch : public CHubShape {
public:
    int MoveControlPoint(const CDPoint& point, int nIndex) override
    {
        const int nMoved = CHubShape::MoveControlPoint(point, nIndex);
        CTransformCells& cells = *GetTransformCells();
        cells.PinX.SetValue(point.x);
        cells.PinY.SetValue(point.y);
        UpdateLocPinCache();
        for (const auto& pControl : GetControls())
            for (CCell* pCell : {&pControl->X, &pControl->Y}) {
                pCell->SetUpToDate(FALSE);
                pCell->Recalculate();
            }
        UpdateBounds();
        return nMoved;
    }
};

TEST_F(BranchPlacement, ANewBranchMovesPastTheTopicsItCovers)
{
    struct Case {
        const char* id;
        std::vector<CDPoint> others;  // ends of other branches of the theme
        CDPoint end;                  // where the new branch was put
        CDPoint expected;
    };
    const Case cases[] = {
        {"clear-stays", {CDPoint(700, 950)}, CDPoint(700, 1045), CDPoint(700, 1045)},
        // Down (below its start): its top a gap (65) below the bottom of
        // what it covered.
        {"down-past-one", {CDPoint(700, 1100)}, CDPoint(700, 1110), CDPoint(700, 1185)},
        {"up-past-one", {CDPoint(700, 880)}, CDPoint(700, 870), CDPoint(700, 795)},
        // What it reaches on the way is passed too.
        {"down-past-two", {CDPoint(700, 1100), CDPoint(720, 1180)}, CDPoint(700, 1110), CDPoint(700, 1265)},
        // A branch of another main branch counts as well as a sibling.
        {"a-sub-branch-elsewhere", {}, CDPoint(1300, 1110), CDPoint(1300, 1185)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        StartCase();
        CGroup* pBoard = AddBoard();
        CHubShape* pTheme = AddTheme(pBoard);
        for (const CDPoint& end : c.others)
            AddSibling(pTheme, end, ROLE_MAIN_CURVED);
        if (c.others.empty()) {
            CHubShape* pMain = AddSibling(pTheme, CDPoint(1300, 950), ROLE_MAIN_CURVED);
            AddSibling(pMain, CDPoint(1300, 1100));
        }
        auto pOwned = std::make_unique<CFollowingBranch>();
        pOwned->Place(40.0, 20.0, c.end.x, c.end.y);
        AddControl(pOwned.get(), 0.0, 10.0);
        AddControl(pOwned.get(), 20.0, 10.0);
        auto* pBranch = static_cast<CHubShape*>(m_Page.AddShape(pBoard, std::move(pOwned)));
        pBranch->SetRole(ROLE_MAIN_CURVED);
        pBranch->UpdateBounds();
        pBranch->GlueToParentConnection(pTheme);
        const bool bClear = c.expected.y == c.end.y;
        EXPECT_EQ(pBranch->IsTopicClear() != FALSE, bClear);
        m_Drawing.m_bOpen = TRUE;

        pBranch->KeepTopicClear();
        const CDPoint end = EndOf(pBranch);
        EXPECT_NEAR(end.x, c.expected.x, kPlacementTol);
        EXPECT_NEAR(end.y, c.expected.y, kPlacementTol);
        EXPECT_TRUE(pBranch->IsTopicClear());
        // The end stays linked to the start.
        EXPECT_TRUE(pBranch->GetControls()[1]->Y.HasFlag8());
        // One record of the end it had, however many steps it took.
        EXPECT_EQ(m_Drawing.Kinds(), bClear ? "" : "112");
        if (!bClear) {
            EXPECT_EQ(m_Drawing.m_Records[0].pObject, pBranch);
            EXPECT_EQ(m_Drawing.m_Records[0].nIndex, 1);
            EXPECT_NEAR(m_Drawing.m_Records[0].point.y, c.end.y, kPlacementTol);
        }
    }
}
