// Boxes glued to guide lines: the corner formulas written into the pin, the
// tolerance from the snap sensitivity, zoom and scale, which guide wins, the
// switches and layers that keep a box free, the shapes that never glue, the
// handles marked on the guide, and a box following its guide through the
// page's recalculation. Also the guide's own answers (moves along one axis,
// no bounds, the line hit test).
#include <cmath>
#include <memory>
#include <set>

#include <gtest/gtest.h>

#include "engine/shapes/Guide.h"
#include "engine/shapes/ShapeCodes.h"
#include "tests/support/shapes/ShapeFixture.h"

namespace {

// A drawing whose snap sensitivity, show-guides switch and layers the test
// sets: layer 3 may be hidden, layer 4 locked.
class CGuideDrawing : public CTestDrawing {
public:
    double GetSnapSensitive() const override { return m_dSnap; }
    int GetShowGuides() const override { return m_nShowGuides; }
    BOOL IsLayerVisible(int n) const override { return n == 3 && m_bHide3 ? FALSE : TRUE; }
    BOOL IsLayerLocked(int n) const override { return n == 4 && m_bLock4 ? TRUE : FALSE; }

    double m_dSnap = 5.0;
    int m_nShowGuides = 1;
    BOOL m_bHide3 = FALSE;
    BOOL m_bLock4 = FALSE;
};

// The shapes' test page seen through a drawing of the test's own, with a
// box of 100 x 50 added to the root group with its pin at (500, 400) in the
// middle, so its top edge (corners 0 and 6) lies at y 375 and its left edge
// (corners 0 and 2) at x 450. One page unit is one pixel at zoom 1.
class GuideGlue : public ::testing::Test {
protected:
    GuideGlue()
    {
        m_Page.m_Context.SetDocument(&m_Drawing);
        m_Page.m_Context.SetZoom(1.0);
        m_Page.m_Context.SetResolutionX(1.0);
        m_Page.m_Context.SetResolutionY(1.0);
        m_pRoot = m_Page.m_pRoot;
        m_pBox = AddBox(m_pRoot, 100.0, 50.0, 500.0, 400.0);
    }

    CTestShape* AddBox(CGroup* pGroup, double w, double h, double x, double y)
    {
        auto pBox = std::make_unique<CTestShape>();
        pBox->Place(w, h, x, y);
        pBox->ResetHandles();
        return static_cast<CTestShape*>(m_Page.AddShape(pGroup, std::move(pBox)));
    }
    // A guide at page coordinate d (y of a horizontal, x of a vertical one).
    CGuide* AddGuide(bool bHorizontal, double d, CGroup* pGroup = nullptr)
    {
        CGroup* pInto = pGroup != nullptr ? pGroup : m_pRoot;
        const CDPoint at = bHorizontal ? CDPoint(0.0, d) : CDPoint(d, 0.0);
        auto pGuide = std::make_unique<CGuide>(pInto, at, bHorizontal ? 1 : 0);
        return static_cast<CGuide*>(m_Page.AddShape(pInto, std::move(pGuide)));
    }
    // Moves the box's pin to where it already is: the recalculation that a
    // placement runs.
    void Touch(CPaint* pShape)
    {
        CDoubleCell& pinY = pShape->GetTransformCells()->PinY;
        m_Page.Edit(pShape, pinY, pinY.GetValue());
    }
    static CString Formula(const char* pszTemplate, const CPaint* pGuide)
    {
        CString str;
        str.Format(pszTemplate, pGuide->ObjID());
        return str;
    }
    static CDPoint CornerOnPage(const CPaint* pShape, int nCorner)
    {
        const CTransformCells& x = *pShape->GetTransformCells();
        return pShape->LocalToPage(CPaint::FramePoint(nCorner, x.Width.GetValue(), x.Height.GetValue()));
    }
    static std::set<int> GluedHandles(const CPaint* pShape)
    {
        std::set<int> glued;
        const auto& handles = pShape->GetHandles();
        for (size_t i = 0; i < handles.size(); i++)
            if (handles[i].m_bGlued != 0)
                glued.insert(static_cast<int>(i));
        return glued;
    }
    static bool IsFree(const CPaint* pShape)
    {
        const CTransformCells& x = *pShape->GetTransformCells();
        return x.PinX.IsPlainValue() && x.PinY.IsPlainValue();
    }

    CGuideDrawing m_Drawing;  // outlives the page's shapes
    CShapePage m_Page;
    CGroup* m_pRoot = nullptr;
    CTestShape* m_pBox = nullptr;
};

const char* const kPinY0 =
    "ObjID%d.OriginY+_IF(FlipX;-1;1)*LocPinX*_SIN(Angle)+_IF(FlipY;-1;1)*LocPinY*_COS(Angle)";
const char* const kPinX0 =
    "ObjID%d.OriginX+_IF(FlipX;-1;1)*LocPinX*_COS(Angle)-_IF(FlipY;-1;1)*LocPinY*_SIN(Angle)";

TEST_F(GuideGlue, EachCornerGetsItsOwnFormulaAndLandsOnTheGuide)
{
    struct Case {
        const char* id;
        bool bHorizontal;
        int nCorner;
        const char* pszFormula;
    };
    const Case kCases[] = {
        {"y-corner-0", true, 0, kPinY0},
        {"y-corner-2", true, 2,
         "ObjID%d.OriginY+_IF(FlipX;-1;1)*LocPinX*_SIN(Angle)+_IF(FlipY;-1;1)*(LocPinY-Height)*_COS(Angle)"},
        {"y-corner-4", true, 4,
         "ObjID%d.OriginY+_IF(FlipX;-1;1)*(LocPinX-Width)*_SIN(Angle)+_IF(FlipY;-1;1)*(LocPinY-Height)*_COS("
         "Angle)"},
        {"y-corner-6", true, 6,
         "ObjID%d.OriginY+_IF(FlipX;-1;1)*(LocPinX-Width)*_SIN(Angle)+_IF(FlipY;-1;1)*LocPinY*_COS(Angle)"},
        {"x-corner-0", false, 0, kPinX0},
        {"x-corner-2", false, 2,
         "ObjID%d.OriginX+_IF(FlipX;-1;1)*LocPinX*_COS(Angle)-_IF(FlipY;-1;1)*(LocPinY-Height)*_SIN(Angle)"},
        {"x-corner-4", false, 4,
         "ObjID%d.OriginX+_IF(FlipX;-1;1)*(LocPinX-Width)*_COS(Angle)-_IF(FlipY;-1;1)*(LocPinY-Height)*_SIN("
         "Angle)"},
        {"x-corner-6", false, 6,
         "ObjID%d.OriginX+_IF(FlipX;-1;1)*(LocPinX-Width)*_COS(Angle)-_IF(FlipY;-1;1)*LocPinY*_SIN(Angle)"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        // Turned and mirrored, each corner has an x and a y of its own; the
        // guide lies 2 units from the corner, far from the others.
        m_pBox->Place(100.0, 50.0, 500.0, 400.0);
        CTransformCells& x = *m_pBox->GetTransformCells();
        x.Angle.SetValue(0.7);
        x.FlipX.SetValue(1);
        m_pBox->SetParentTransform(m_pBox->GetParentTransform());
        const CDPoint corner = CornerOnPage(m_pBox, c.nCorner);
        CGuide* pGuide = AddGuide(c.bHorizontal, (c.bHorizontal ? corner.y : corner.x) + 2.0);
        Touch(m_pBox);

        CDoubleCell& pin = c.bHorizontal ? x.PinY : x.PinX;
        EXPECT_EQ(pin.GetFormulaText(), Formula(c.pszFormula, pGuide));
        EXPECT_TRUE(pin.HasFlag8());
        EXPECT_TRUE((c.bHorizontal ? x.PinX : x.PinY).IsPlainValue());
        const CDPoint moved = CornerOnPage(m_pBox, c.nCorner);
        EXPECT_NEAR(c.bHorizontal ? moved.y : moved.x, c.bHorizontal ? corner.y + 2.0 : corner.x + 2.0, 1e-9);
        EXPECT_NEAR(c.bHorizontal ? moved.x : moved.y, c.bHorizontal ? corner.x : corner.y, 1e-9);

        x.PinX.Clear();
        x.PinY.Clear();
        m_pRoot->RemoveMember(m_pRoot->IndexOfMember(pGuide));
        x.Angle.SetValue(0.0);
        x.FlipX.SetValue(0);
    }
}

TEST_F(GuideGlue, ToleranceFollowsSnapSensitivityZoomResolutionAndScale)
{
    struct Case {
        const char* id;
        double dSnap;
        double dZoom;
        double dPixelsPerUnitY;
        double dScale;
        double dDistance;  // of the guide above the top edge
        bool bGlued;
    };
    const Case kCases[] = {
        {"at-tolerance", 5.0, 1.0, 1.0, 1.0, 5.0, true},
        {"just-outside", 5.0, 1.0, 1.0, 1.0, 5.01, false},
        {"zoom-2-inside", 5.0, 2.0, 1.0, 1.0, 2.5, true},
        {"zoom-2-outside", 5.0, 2.0, 1.0, 1.0, 2.51, false},
        {"zoom-half-inside", 5.0, 0.5, 1.0, 1.0, 10.0, true},
        {"snap-15-inside", 15.0, 1.0, 1.0, 1.0, 15.0, true},
        {"snap-15-outside", 15.0, 1.0, 1.0, 1.0, 15.01, false},
        {"resolution-4-outside", 5.0, 1.0, 4.0, 1.0, 1.26, false},
        {"resolution-4-inside", 5.0, 1.0, 4.0, 1.0, 1.25, true},
        {"scale-2-inside", 5.0, 1.0, 1.0, 2.0, 10.0, true},
        {"scale-2-outside", 5.0, 1.0, 1.0, 2.0, 10.01, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        m_Drawing.m_dSnap = c.dSnap;
        m_Drawing.m_Scale.SetValue(c.dScale);
        m_Page.m_Context.SetZoom(c.dZoom);
        m_Page.m_Context.SetResolutionY(c.dPixelsPerUnitY);
        m_pBox->Place(100.0, 50.0, 500.0, 400.0);
        CGuide* pGuide = AddGuide(true, 375.0 - c.dDistance);
        Touch(m_pBox);
        EXPECT_EQ(!m_pBox->GetTransformCells()->PinY.IsPlainValue(), c.bGlued);
        EXPECT_NEAR(CornerOnPage(m_pBox, 0).y, c.bGlued ? 375.0 - c.dDistance : 375.0, 1e-9);
        m_pBox->GetTransformCells()->PinY.Clear();
        m_pRoot->RemoveMember(m_pRoot->IndexOfMember(pGuide));
    }
}

TEST_F(GuideGlue, TheNearestGuideWinsAndTheEarlierOfEqualOnes)
{
    struct Case {
        const char* id;
        double dFirst;   // y of the guide added first
        double dSecond;  // y of the guide added second
        int nWinner;     // 0 the first, 1 the second
    };
    const Case kCases[] = {
        {"equal-above-below", 372.0, 378.0, 0},
        {"equal-below-above", 378.0, 372.0, 0},
        {"second-nearer", 371.0, 376.0, 1},
        {"first-nearer", 376.0, 371.0, 0},
        // The bottom edge (y 425) is as near to the second guide.
        {"equal-other-edge", 372.0, 428.0, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        m_pBox->Place(100.0, 50.0, 500.0, 400.0);
        CGuide* pGuides[2] = {AddGuide(true, c.dFirst), AddGuide(true, c.dSecond)};
        Touch(m_pBox);
        EXPECT_EQ(m_pBox->GetTransformCells()->PinY.GetFormulaText(), Formula(kPinY0, pGuides[c.nWinner]));
        EXPECT_NEAR(CornerOnPage(m_pBox, 0).y, c.nWinner == 0 ? c.dFirst : c.dSecond, 1e-9);
        m_pBox->GetTransformCells()->PinY.Clear();
        for (CGuide* pGuide : pGuides)
            m_pRoot->RemoveMember(m_pRoot->IndexOfMember(pGuide));
    }
}

TEST_F(GuideGlue, ABoxNearAHorizontalAndAVerticalGuideTakesBoth)
{
    CGuide* pVertical = AddGuide(false, 447.0);
    CGuide* pHorizontal = AddGuide(true, 378.0);
    Touch(m_pBox);
    const CTransformCells& x = *m_pBox->GetTransformCells();
    EXPECT_EQ(x.PinY.GetFormulaText(), Formula(kPinY0, pHorizontal));
    EXPECT_EQ(x.PinX.GetFormulaText(), Formula(kPinX0, pVertical));
    EXPECT_NEAR(CornerOnPage(m_pBox, 0).x, 447.0, 1e-9);
    EXPECT_NEAR(CornerOnPage(m_pBox, 0).y, 378.0, 1e-9);
    // The handles on both guides: the top edge and the left edge.
    EXPECT_EQ(GluedHandles(m_pBox), (std::set<int>{0, 1, 2, 6, 7}));
}

TEST_F(GuideGlue, HandlesOnTheGuideAreMarked)
{
    struct Case {
        const char* id;
        bool bHorizontal;
        double d;
        std::set<int> glued;
    };
    const Case kCases[] = {
        {"top-edge", true, 373.0, {0, 6, 7}},
        {"bottom-edge", true, 427.0, {2, 3, 4}},
        {"left-edge", false, 452.0, {0, 1, 2}},
        {"right-edge", false, 548.0, {4, 5, 6}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        m_pBox->Place(100.0, 50.0, 500.0, 400.0);
        CGuide* pGuide = AddGuide(c.bHorizontal, c.d);
        Touch(m_pBox);
        EXPECT_EQ(GluedHandles(m_pBox), c.glued);
        m_pBox->GetTransformCells()->PinX.Clear();
        m_pBox->GetTransformCells()->PinY.Clear();
        m_pRoot->RemoveMember(m_pRoot->IndexOfMember(pGuide));
    }
}

TEST_F(GuideGlue, MarkingComparesWholeUnitsWithTwoPixels)
{
    // 2 device pixels are 2 page units here: a difference that truncates
    // to 1 marks, one that truncates to 2 does not. The top edge lies at
    // y 375, the left edge at x 450.
    struct Case {
        const char* id;
        CDPoint point;
        int nKind;
        std::set<int> glued;
    };
    const Case kCases[] = {
        {"y-1.9-below", {0.0, 376.9}, 2, {0, 6, 7}}, {"x-1.99-right", {451.99, 0.0}, 1, {0, 1, 2}},
        {"x-2-left", {448.0, 0.0}, 1, {}},           {"y-on-the-middle", {0.0, 400.0}, 2, {1, 5}},
        {"kind-3", {450.0, 375.0}, 3, {}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        CTestShape* pBox = AddBox(m_pRoot, 100.0, 50.0, 500.0, 400.0);
        pBox->MarkHandlesOnGuide(c.point, c.nKind);
        EXPECT_EQ(GluedHandles(pBox), c.glued);
    }
}

TEST_F(GuideGlue, SwitchesAndLayersKeepTheBoxFree)
{
    struct Case {
        const char* id;
        BOOL bGlueOn;
        BOOL bGuideGlueOn;
        int nShowGuides;
        int nLayer;  // of the guide: 3 hidden, 4 locked
    };
    const Case kCases[] = {
        {"glue-off", FALSE, TRUE, 1, 0},     {"guide-glue-off", TRUE, FALSE, 1, 0},
        {"guides-hidden", TRUE, TRUE, 0, 0}, {"hidden-layer", TRUE, TRUE, 1, 3},
        {"locked-layer", TRUE, TRUE, 1, 4},
    };
    m_Drawing.m_bHide3 = TRUE;
    m_Drawing.m_bLock4 = TRUE;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        m_Page.m_Context.SetGlueOn(c.bGlueOn);
        m_Page.m_Context.SetGuideGlueOn(c.bGuideGlueOn);
        m_Drawing.m_nShowGuides = c.nShowGuides;
        CGuide* pGuide = AddGuide(true, 374.0);
        pGuide->SetLayer(c.nLayer);
        Touch(m_pBox);
        EXPECT_TRUE(IsFree(m_pBox));
        EXPECT_EQ(CornerOnPage(m_pBox, 0).y, 375.0);
        EXPECT_TRUE(GluedHandles(m_pBox).empty());
        m_pRoot->RemoveMember(m_pRoot->IndexOfMember(pGuide));
    }
    // The same guide glues once every switch is on and its layer is plain.
    m_Page.m_Context.SetGlueOn(TRUE);
    m_Page.m_Context.SetGuideGlueOn(TRUE);
    m_Drawing.m_nShowGuides = 1;
    AddGuide(true, 374.0);
    Touch(m_pBox);
    EXPECT_FALSE(IsFree(m_pBox));
}

TEST_F(GuideGlue, ShapesThatNeverGlueToGuides)
{
    AddGuide(true, 374.0);
    AddGuide(false, 449.0);

    // A member of the page's group (id 1), though a guide of its group and
    // guides of the root lie on its edges.
    CTestShape* pMember = m_Page.m_pMemberA;
    const CDPoint top = CornerOnPage(pMember, 0);
    AddGuide(true, top.y - 1.0, m_Page.m_pGroup);
    AddGuide(true, top.y + 1.0);
    AddGuide(false, top.x + 1.0);

    CTestShape* pLine = AddBox(m_pRoot, 100.0, 50.0, 500.0, 400.0);
    pLine->MakeOneDimensional();
    CTestShape* pMapObject = AddBox(m_pRoot, 100.0, 50.0, 500.0, 400.0);
    pMapObject->SetRole(ROLE_SUB_CURVED);
    CTestShape* pAttached = AddBox(m_pRoot, 100.0, 50.0, 500.0, 400.0);
    pAttached->SetRole(ROLE_ATTACHED);
    CGuide* pGuide = AddGuide(true, 376.0);

    const struct {
        const char* id;
        CPaint* pShape;
    } kCases[] = {{"member-of-group-with-id", pMember},
                  {"one-dimensional", pLine},
                  {"map-object", pMapObject},
                  {"attached", pAttached},
                  {"guide", pGuide}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.id);
        Touch(c.pShape);
        EXPECT_TRUE(IsFree(c.pShape));
    }
    // The root's box glues: the guides are there.
    Touch(m_pBox);
    EXPECT_FALSE(IsFree(m_pBox));
}

TEST_F(GuideGlue, AGroupOfTheRootGluesAndCarriesItsMembers)
{
    // The page's group: 400 x 300 about (500, 400), its top edge at y 250.
    CGroup* pGroup = m_Page.m_pGroup;
    const CDPoint member = CornerOnPage(m_Page.m_pMemberA, 0);
    CGuide* pGuide = AddGuide(true, 253.0);
    Touch(pGroup);
    EXPECT_EQ(pGroup->GetTransformCells()->PinY.GetFormulaText(), Formula(kPinY0, pGuide));
    EXPECT_NEAR(CornerOnPage(pGroup, 0).y, 253.0, 1e-9);
    const CDPoint moved = CornerOnPage(m_Page.m_pMemberA, 0);
    EXPECT_NEAR(moved.x, member.x, 1e-9);
    EXPECT_NEAR(moved.y, member.y + 3.0, 1e-9);
}

TEST_F(GuideGlue, AFormulaOfTheUserStays)
{
    CTransformCells& x = *m_pBox->GetTransformCells();
    ASSERT_TRUE(x.PinY.SetAndCompileFormula("=374+26", m_pBox));  // locked
    ASSERT_TRUE(x.PinX.SetAndCompileFormula("449+50", m_pBox));
    x.PinY.Recalculate();
    x.PinX.Recalculate();
    AddGuide(true, 374.0);
    AddGuide(false, 449.0);
    Touch(m_pBox);
    EXPECT_EQ(x.PinY.GetFormulaText(), CString("=374+26"));
    EXPECT_EQ(x.PinX.GetFormulaText(), CString("449+50"));
}

TEST_F(GuideGlue, TheBoxFollowsItsGuideThroughRecalculation)
{
    CGuide* pHorizontal = AddGuide(true, 373.0);
    CGuide* pVertical = AddGuide(false, 553.0);
    Touch(m_pBox);
    const CTransformCells& x = *m_pBox->GetTransformCells();
    ASSERT_EQ(x.PinY.GetFormulaText(), Formula(kPinY0, pHorizontal));
    EXPECT_NEAR(CornerOnPage(m_pBox, 0).y, 373.0, 1e-9);
    EXPECT_NEAR(CornerOnPage(m_pBox, 6).x, 553.0, 1e-9);

    // Far beyond the tolerance: the formula carries the box along.
    m_Page.Edit(pHorizontal, pHorizontal->GetTransformCells()->PinY, 900.0);
    EXPECT_NEAR(CornerOnPage(m_pBox, 0).y, 900.0, 1e-9);
    EXPECT_NEAR(CornerOnPage(m_pBox, 6).x, 553.0, 1e-9);
    EXPECT_NEAR(m_pBox->GetStoredBoundsMin().y, 900.0, 1e-9);
    EXPECT_EQ(x.PinY.GetFormulaText(), Formula(kPinY0, pHorizontal));

    // A move of the guide as the view makes it (along its axis only).
    m_Page.m_Page.BeginRecalc();
    pVertical->MoveWithGlue(CDPoint(-100.0, 30.0), {pVertical});
    m_Page.m_Page.EndRecalc();
    EXPECT_NEAR(pVertical->GetTransformCells()->PinX.GetValue(), 453.0, 1e-9);
    EXPECT_NEAR(CornerOnPage(m_pBox, 6).x, 453.0, 1e-9);
    EXPECT_NEAR(CornerOnPage(m_pBox, 0).y, 900.0, 1e-9);
}

TEST_F(GuideGlue, ADeletedGuideLeavesTheBoxFreeWhereItIs)
{
    CGuide* pGuide = AddGuide(true, 372.0);
    Touch(m_pBox);
    ASSERT_FALSE(IsFree(m_pBox));
    // What deleting a shape does: its cells leave the registry, and the
    // cells that used them keep their values.
    pGuide->DropCellReferences(1);
    m_pRoot->RemoveMember(m_pRoot->IndexOfMember(pGuide));
    EXPECT_TRUE(IsFree(m_pBox));
    EXPECT_NEAR(CornerOnPage(m_pBox, 0).y, 372.0, 1e-9);
    Touch(m_pBox);
    EXPECT_TRUE(IsFree(m_pBox));
    EXPECT_NEAR(CornerOnPage(m_pBox, 0).y, 372.0, 1e-9);
}

// The group counts its guides, so that a box in a group without any looks
// at no member; a guide taken out and put back (anywhere in the list, as
// undo does) counts again.
TEST_F(GuideGlue, AGuideTakenOutAndPutBackIsFoundAgain)
{
    EXPECT_EQ(m_pRoot->GetGuideCount(), 0);
    CGuide* pGuide = AddGuide(true, 372.0);
    EXPECT_EQ(m_pRoot->GetGuideCount(), 1);
    std::unique_ptr<CPaint> pTaken = m_pRoot->RemoveMember(m_pRoot->IndexOfMember(pGuide));
    EXPECT_EQ(m_pRoot->GetGuideCount(), 0);
    Touch(m_pBox);
    EXPECT_TRUE(IsFree(m_pBox));
    m_pRoot->InsertMember(0, std::move(pTaken));
    EXPECT_EQ(m_pRoot->GetGuideCount(), 1);
    Touch(m_pBox);
    EXPECT_FALSE(IsFree(m_pBox));
    EXPECT_NEAR(CornerOnPage(m_pBox, 0).y, 372.0, 1e-9);
}

// A shape that counts its row updates.
class CRowCounter : public CTestShape {
public:
    void ForEachRowUpdate() override { ++m_nRows; }
    int m_nRows = 0;
};

TEST_F(GuideGlue, AGroupUpdatesTheRowsOfItsMembersAtEveryDepth)
{
    // The page's group holds a group that holds the counter.
    auto pInner = std::make_unique<CGroup>();
    CGroup* pNested = pInner.get();
    m_Page.AddShape(m_Page.m_pGroup, std::move(pInner));
    auto* pCounter = static_cast<CRowCounter*>(m_Page.AddShape(pNested, std::make_unique<CRowCounter>()));
    EXPECT_EQ(m_Page.m_pGroup->ForEachChildReset(), 3);
    EXPECT_EQ(pCounter->m_nRows, 1);
    // The recalculation's row step walks the same way.
    m_Page.m_pGroup->SetFlags(kUpdRows);
    m_Page.m_pGroup->RecalcGlue();
    EXPECT_EQ(pCounter->m_nRows, 2);
}

TEST_F(GuideGlue, AGuideMovesAlongItsOneAxis)
{
    struct Case {
        const char* id;
        int nHorizontal;
        int32_t nLocks;
        CDPoint expected;  // the pin after a move by (30, -20) from (0, 0)
    };
    const Case kCases[] = {
        {"vertical", 0, 0, {30.0, 0.0}},
        {"horizontal", 1, 0, {0.0, -20.0}},
        {"horizontal-docking-bits", 0x2800, 0, {0.0, -20.0}},
        {"vertical-locked-x", 0, LOCK_MOVE_X, {0.0, 0.0}},
        {"vertical-locked-y", 0, LOCK_MOVE_Y, {30.0, 0.0}},
        {"horizontal-locked-y", 1, LOCK_MOVE_Y, {0.0, 0.0}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        CGuide guide;
        guide.SetHorizontal(c.nHorizontal);
        guide.SetProtection(c.nLocks);
        guide.MoveBy(CDPoint(30.0, -20.0));
        EXPECT_EQ(guide.GetTransformCells()->PinX.GetValue(), c.expected.x);
        EXPECT_EQ(guide.GetTransformCells()->PinY.GetValue(), c.expected.y);
        EXPECT_EQ(guide.GetHorizontal(), c.nHorizontal);
        auto pCopy = guide.Clone();
        EXPECT_EQ(static_cast<CGuide*>(pCopy.get())->GetHorizontal(), c.nHorizontal);
    }
}

TEST_F(GuideGlue, AGuideAddsNoBoundsAndIsHitAcrossItsLine)
{
    CGuide* pGuide = AddGuide(false, 300.0);
    CDPoint lo(1.0, 2.0), hi(3.0, 4.0);
    BOOL bFirst = FALSE;
    EXPECT_EQ(pGuide->UnionBounds(lo, hi, bFirst), 0);
    EXPECT_EQ(pGuide->GetExtents(lo, hi), 0);
    EXPECT_EQ(lo, CDPoint(1.0, 2.0));
    EXPECT_EQ(hi, CDPoint(3.0, 4.0));

    // Tolerance 10 (scale 1, zoom 1), strict; the line is endless.
    struct Case {
        const char* id;
        CDPoint point;
        bool bHit;
    };
    const Case kCases[] = {
        {"on-line", {300.0, 50.0}, true},
        {"far-along", {300.0, 90000.0}, true},
        {"inside-left", {290.5, 0.0}, true},
        {"at-tolerance-left", {290.0, 0.0}, false},
        {"at-tolerance-right", {310.0, 0.0}, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(pGuide->HitTest(c.point, CViewContext::kLayerHiddenOrLocked) == pGuide, c.bHit);
    }
    m_Drawing.m_nShowGuides = 0;
    EXPECT_EQ(pGuide->IsDisplayed(), 0);
    EXPECT_EQ(pGuide->HitTest(CDPoint(300.0, 0.0), CViewContext::kLayerHiddenOrLocked), nullptr);
    m_Drawing.m_nShowGuides = 1;
    EXPECT_EQ(pGuide->IsDisplayed(), 1);

    // Inside a group with an id the guide is inert.
    CGuide* pInert = AddGuide(false, 300.0, m_Page.m_pGroup);
    EXPECT_FALSE(pInert->IsActive());
    EXPECT_EQ(pInert->HitTest(CDPoint(300.0, 0.0), CViewContext::kLayerHiddenOrLocked), nullptr);
}

}  // namespace
