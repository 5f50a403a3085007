// Objects attached to a branch on the fixture page: the two links and the
// role, the drawing order an attachment may change (kind 118), the formulas
// that tie an object to the end of its branch and mirror it with the branch,
// the object found again when a page is prepared, the links let go when
// either shape is destroyed, and the size limits of a central theme.
#include <limits>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/UndoKinds.h"
#include "engine/shapes/ShapeCodes.h"
#include "tests/engine/shapes/EditDoubles.h"

namespace {

constexpr double kTol = 1e-7;

// The two templates with the branch's id 6 and the offsets as "%f" writes
// them.
std::string XFormula(const char* pszOffset)
{
    const std::string at = "ObjID6._WorldX(ObjID6.Controls.X2;ObjID6.Controls.Y2)";
    return "_IF(ObjID6.Controls.X2>=ObjID6.Controls.X1;" + at + "+" + pszOffset + ";" + at + "-" + pszOffset
        + ")";
}

std::string YFormula(const char* pszOffset)
{
    return std::string("ObjID6._WorldY(ObjID6.Controls.X2;ObjID6.Controls.Y2)+") + pszOffset;
}

class AttachedObjects : public ::testing::Test {
protected:
    // Root members after the fixture's group (id 1), geometry (4) and text
    // shape (5): branch 1 (id 6) at index 3, branch 2 (id 7) at index 4,
    // the object (id 8) at index 5.
    AttachedObjects()
    {
        m_Page.m_Context.SetDocument(&m_Recording);
        m_pBranch = AddBranch(CDPoint(0, 10), CDPoint(40, 10));
        m_pBranch2 = AddBranch(CDPoint(0, 10), CDPoint(40, 10));
        m_pObject = Add(m_Page.m_pRoot);
        m_pObject->Place(10, 10, 150, 130);
    }

    CEditShape* Add(CGroup* pGroup)
    {
        auto pShape = std::make_unique<CEditShape>();
        CEditShape* pRaw = pShape.get();
        m_Page.AddShape(pGroup, std::move(pShape));
        return pRaw;
    }
    // A map object (role 3) of 40 x 20 with its pin at (100, 100), so that
    // its local origin is the page point (80, 90); controls 1 and 2 at the
    // local points given.
    CEditShape* AddBranch(const CDPoint& c1, const CDPoint& c2)
    {
        CEditShape* pBranch = Add(m_Page.m_pRoot);
        pBranch->SetRole(ROLE_MAIN_CURVED);
        pBranch->Place(40, 20, 100, 100);
        for (const CDPoint& c : {c1, c2}) {
            auto pControl = std::make_unique<CShapeControl>();
            pControl->X.SetValue(c.x);
            pControl->Y.SetValue(c.y);
            pBranch->GetControls().push_back(std::move(pControl));
        }
        return pBranch;
    }
    int IndexOf(const CPaint* pShape) const { return m_Page.m_pRoot->IndexOfMember(pShape); }
    static void Evaluate(CCell& cell)
    {
        ASSERT_TRUE(cell.IsFormula()) << std::string(cell.GetFormulaText());
        cell.Recalculate();
    }

    CRecordingDrawing m_Recording;
    CShapePage m_Page;
    CEditShape* m_pBranch = nullptr;
    CEditShape* m_pBranch2 = nullptr;
    CEditShape* m_pObject = nullptr;
};

TEST_F(AttachedObjects, AttachingAndDetachingKeepBothLinks)
{
    EXPECT_EQ(m_pObject->SetOwnerObject(m_pBranch, 0), 1);
    EXPECT_EQ(m_pObject->GetOwner(), m_pBranch);
    EXPECT_EQ(m_pObject->GetRole(), ROLE_ATTACHED);
    EXPECT_EQ(m_pBranch->GetAttachedObjects(), std::vector<CPaint*>{m_pObject});

    // Attached again to the same branch: listed once. To another: it
    // leaves the first list.
    m_pObject->SetOwnerObject(m_pBranch, 0);
    EXPECT_EQ(m_pBranch->GetAttachedObjects().size(), 1u);
    m_pObject->SetOwnerObject(m_pBranch2, 0);
    EXPECT_TRUE(m_pBranch->GetAttachedObjects().empty());
    EXPECT_EQ(m_pBranch2->GetAttachedObjects(), std::vector<CPaint*>{m_pObject});

    // A second object, then both detached: the branch keeps no list.
    CEditShape* pSecond = Add(m_Page.m_pRoot);
    pSecond->SetOwnerObject(m_pBranch2, 0);
    EXPECT_EQ(m_pBranch2->GetAttachedObjects(), (std::vector<CPaint*>{m_pObject, pSecond}));
    m_pObject->SetOwnerObject(nullptr, 0);
    EXPECT_EQ(m_pObject->GetOwner(), nullptr);
    EXPECT_EQ(m_pObject->GetRole(), ROLE_NONE);
    EXPECT_EQ(m_pBranch2->GetAttachedObjects(), std::vector<CPaint*>{pSecond});
    pSecond->SetOwnerObject(nullptr, 0);
    EXPECT_TRUE(m_pBranch2->GetAttachedObjects().empty());
    EXPECT_EQ(m_pBranch2->GetAttachedObjects().capacity(), 0u) << "the list itself is gone";

    // The list alone answers 0 for what it holds already or does not hold.
    EXPECT_EQ(m_pBranch->AddAttachedObject(m_pObject), 1);
    EXPECT_EQ(m_pBranch->AddAttachedObject(m_pObject), 0);
    EXPECT_EQ(m_pBranch->RemoveAttachedObject(pSecond), 0);
    EXPECT_EQ(m_pBranch->RemoveAttachedObject(m_pObject), 1);
    EXPECT_EQ(m_pBranch->RemoveAttachedObject(m_pObject), 0);
}

TEST_F(AttachedObjects, ReorderingPutsTheObjectBelowTheFirstBranchOfItsGroup)
{
    struct Case {
        const char* id;
        int nFrom;  // the object's index in the root; -1: in the fixture's group
        int bReorder;
        int nTo;
        std::vector<int> kinds;
    };
    const Case cases[] = {
        {"above-every-branch", 5, 1, 3, {UNDO_KIND_CHILD_INDEX}},
        {"reorder-off", 5, 0, 5, {}},
        {"between-the-branches", 4, 1, 3, {UNDO_KIND_CHILD_INDEX}},
        {"below-every-branch", 0, 1, 0, {}},
        {"another-container", -1, 1, -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        m_pObject->SetOwnerObject(nullptr, 0);
        CPaint* pObject = c.nFrom < 0 ? m_Page.m_pMemberB : m_pObject;
        if (c.nFrom >= 0)
            m_pObject->MoveToZIndex(c.nFrom);
        const std::vector<int> before = {IndexOf(m_pBranch), IndexOf(m_pBranch2)};
        const int nGroupIndex = m_Page.m_pGroup->IndexOfMember(m_Page.m_pMemberB);
        m_Recording.m_Kinds.clear();
        m_Recording.m_Values.clear();

        pObject->SetOwnerObject(m_pBranch2, c.bReorder);
        EXPECT_EQ(pObject->GetOwner(), m_pBranch2);
        EXPECT_EQ(m_Recording.m_Kinds, c.kinds);
        if (!c.kinds.empty()) {
            EXPECT_EQ(m_Recording.m_Values[0], c.nFrom) << "the old index";
        }
        if (c.nFrom < 0) {
            EXPECT_EQ(m_Page.m_pGroup->IndexOfMember(m_Page.m_pMemberB), nGroupIndex);
            EXPECT_EQ((std::vector<int>{IndexOf(m_pBranch), IndexOf(m_pBranch2)}), before);
            m_Page.m_pMemberB->SetOwnerObject(nullptr, 0);
        } else {
            EXPECT_EQ(IndexOf(m_pObject), c.nTo);
        }
    }
}

TEST_F(AttachedObjects, FormulasTieTheObjectToTheEndOfItsBranch)
{
    // Branch 1's controls lie at the page points (80, 100) and (120, 100):
    // it points right. The object's pin is (150, 130).
    m_pObject->SetOwnerObject(m_pBranch, 0);
    CTransformCells& x = *m_pObject->GetTransformCells();
    EXPECT_EQ(m_pObject->GlueToOwnerBranch(), 1);
    EXPECT_EQ(std::string(x.PinX.GetFormulaText()), XFormula("30.000000"));
    EXPECT_EQ(std::string(x.PinY.GetFormulaText()), YFormula("30.000000"));
    // Not marked generated: preparing the page would make it a value.
    EXPECT_EQ(x.PinX.GetKindBits(), CELL_KIND_FORMULA);
    Evaluate(x.PinX);
    Evaluate(x.PinY);
    EXPECT_NEAR(x.PinX.GetValue(), 150.0, kTol);
    EXPECT_NEAR(x.PinY.GetValue(), 130.0, kTol);

    // The branch turns to the left: the object mirrors about its end.
    m_pBranch->GetControls()[1]->X.SetValue(-40.0);
    Evaluate(x.PinX);
    EXPECT_NEAR(x.PinX.GetValue(), 40.0 - 30.0, kTol);
    // The end moves down: the object follows.
    m_pBranch->GetControls()[1]->Y.SetValue(25.0);
    Evaluate(x.PinY);
    EXPECT_NEAR(x.PinY.GetValue(), 145.0, kTol);
}

TEST_F(AttachedObjects, ABranchPointingLeftWritesTheMirroredOffset)
{
    // Controls at the page points (120, 100) and (80, 100).
    CEditShape* pLeft = AddBranch(CDPoint(40, 10), CDPoint(0, 10));
    m_pObject->SetOwnerObject(pLeft, 0);
    CTransformCells& x = *m_pObject->GetTransformCells();
    ASSERT_EQ(m_pObject->GlueToOwnerBranch(), 1);
    const std::string at = "ObjID9._WorldX(ObjID9.Controls.X2;ObjID9.Controls.Y2)";
    EXPECT_EQ(std::string(x.PinX.GetFormulaText()),
              "_IF(ObjID9.Controls.X2>=ObjID9.Controls.X1;" + at + "+-70.000000;" + at + "--70.000000)");
    Evaluate(x.PinX);
    EXPECT_NEAR(x.PinX.GetValue(), 150.0, kTol);
}

TEST_F(AttachedObjects, APositionThatIsNoNumberKeepsItsValue)
{
    m_pObject->SetOwnerObject(m_pBranch, 0);
    CTransformCells& x = *m_pObject->GetTransformCells();
    x.PinX.SetValue(std::numeric_limits<double>::infinity());
    EXPECT_EQ(m_pObject->GlueToOwnerBranch(), 1);
    EXPECT_TRUE(x.PinX.IsPlainValue());
    EXPECT_EQ(std::string(x.PinY.GetFormulaText()), YFormula("30.000000"));
}

TEST_F(AttachedObjects, OnlyPlainCellsOfFreeEndsAreWritten)
{
    struct Case {
        const char* id;
        bool b2D;
        bool bOwner;
        int nOwnerRole;
        const char* pszKeptX;  // a formula already in PinX or BeginX
        int nGlued;            // line ends glued: bit 1 begin, bit 2 end
        int nResult;
        std::vector<std::string> formulas;  // PinX, PinY or BeginX, BeginY, EndX, EndY
    };
    const std::string x0 = XFormula("0.000000");
    const std::string y0 = YFormula("0.000000");
    const std::string x10 = XFormula("10.000000");
    const std::string y10 = YFormula("10.000000");
    const Case cases[] = {
        {"box", true, true, ROLE_MAIN_CURVED, nullptr, 0, 1, {x10, y10}},
        {"box-pin-x-kept", true, true, ROLE_MAIN_CURVED, "Width*15", 0, 1, {"Width*15", y10}},
        {"no-owner", true, false, ROLE_MAIN_CURVED, nullptr, 0, 0, {"", ""}},
        {"owner-not-a-branch", true, true, ROLE_CENTRAL_THEME, nullptr, 0, 0, {"", ""}},
        {"line-free", false, true, ROLE_MAIN_CURVED, nullptr, 0, 1, {x0, y0, x10, y10}},
        {"line-begin-kept", false, true, ROLE_MAIN_CURVED, "Width*12", 0, 1, {"Width*12", y0, x10, y10}},
        {"line-begin-glued", false, true, ROLE_MAIN_CURVED, nullptr, 1, 1, {"", "", x10, y10}},
        {"line-end-glued", false, true, ROLE_MAIN_CURVED, nullptr, 2, 1, {x0, y0, "", ""}},
        {"line-glued-at-both-ends", false, true, ROLE_MAIN_CURVED, nullptr, 3, 0, {"", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Begin on the branch's end (120, 100), end and pin 10 further.
        CEditShape* pShape = Add(m_Page.m_pRoot);
        pShape->Place(10, 10, 130, 110);
        if (!c.b2D) {
            pShape->MakeOneDimensional();
            pShape->BeginX.SetValue(120.0);
            pShape->BeginY.SetValue(100.0);
            pShape->EndX.SetValue(130.0);
            pShape->EndY.SetValue(110.0);
            if (c.nGlued & 1)
                pShape->Glue(0, m_Page.m_pGeometry, -1);
            if (c.nGlued & 2)
                pShape->Glue(1, m_Page.m_pGeometry, -1);
        }
        CCell& firstX = c.b2D ? static_cast<CCell&>(pShape->GetTransformCells()->PinX) : pShape->BeginX;
        if (c.pszKeptX != nullptr) {
            firstX.SetFormulaText(c.pszKeptX);
            ASSERT_TRUE(firstX.CompileFormula(pShape));
        }
        if (c.bOwner)
            pShape->SetOwnerObject(m_pBranch, 0);
        m_pBranch->SetRole(c.nOwnerRole);

        EXPECT_EQ(pShape->GlueToOwnerBranch(), c.nResult);
        std::vector<CCell*> cells = {&pShape->GetTransformCells()->PinX, &pShape->GetTransformCells()->PinY};
        if (!c.b2D)
            cells = {&pShape->BeginX, &pShape->BeginY, &pShape->EndX, &pShape->EndY};
        std::vector<std::string> formulas;
        for (CCell* pCell : cells)
            formulas.push_back(pCell->IsPlainValue() ? std::string() : std::string(pCell->GetFormulaText()));
        EXPECT_EQ(formulas, c.formulas);
        m_pBranch->SetRole(ROLE_MAIN_CURVED);
        m_Page.m_pRoot->RemoveMember(IndexOf(pShape));
    }
}

TEST_F(AttachedObjects, AnObjectMovedToValuesGetsItsFormulasBackWhenThePageRecalculates)
{
    m_pObject->SetOwnerObject(m_pBranch, 0);
    CTransformCells& x = *m_pObject->GetTransformCells();
    m_pObject->SetCellValueUndoable(&x.PinY, 0);
    m_Page.Edit(m_pObject, x.PinX, 160.0);
    EXPECT_EQ(std::string(x.PinX.GetFormulaText()), XFormula("40.000000"));
    EXPECT_EQ(std::string(x.PinY.GetFormulaText()), YFormula("30.000000"));
    EXPECT_NEAR(x.PinX.GetValue(), 160.0, kTol);

    // A shape attached to nothing keeps its values.
    m_pObject->SetOwnerObject(nullptr, 0);
    m_pObject->SetCellValueUndoable(&x.PinX, 0);
    m_Page.Edit(m_pObject, x.PinX, 170.0);
    EXPECT_TRUE(x.PinX.IsPlainValue());
}

TEST_F(AttachedObjects, PreparingThePageAttachesTheObjectItsFormulasName)
{
    m_pObject->SetOwnerObject(m_pBranch, 0);
    ASSERT_EQ(m_pObject->GlueToOwnerBranch(), 1);
    // As loaded: the role, the formulas, no links yet.
    m_pObject->SetOwnerObject(nullptr, 0);
    m_pObject->SetRole(ROLE_ATTACHED);
    m_Page.m_pRoot->Recalculate(&m_Page.m_Context, nullptr);
    EXPECT_EQ(m_pObject->GetOwner(), m_pBranch);
    EXPECT_EQ(m_pObject->GetRole(), ROLE_ATTACHED);
    EXPECT_EQ(m_pBranch->GetAttachedObjects(), std::vector<CPaint*>{m_pObject});
    EXPECT_EQ(std::string(m_pObject->GetTransformCells()->PinX.GetFormulaText()), XFormula("30.000000"));

    // Prepared again after its pin was made a value: it lets go of the
    // branch with its role, and the branch lists it no more.
    m_pObject->SetCellValueUndoable(&m_pObject->GetTransformCells()->PinX, 0);
    m_Page.m_pRoot->Recalculate(&m_Page.m_Context, nullptr);
    EXPECT_EQ(m_pObject->GetRole(), ROLE_NONE);
    EXPECT_EQ(m_pObject->GetOwner(), nullptr);
    EXPECT_TRUE(m_pBranch->GetAttachedObjects().empty());
}

TEST_F(AttachedObjects, APreparedLineIsAttachedByTheFormulasOfAFreeEnd)
{
    struct Case {
        const char* id;
        bool bBeginNamesBranch;
        bool bEndNamesBranch;
    };
    const Case cases[] = {
        {"begin", true, false},
        {"end", false, true},
        {"neither", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CEditShape* pLine = Add(m_Page.m_pRoot);
        pLine->Place(10, 10, 0, 0);
        pLine->MakeOneDimensional();
        pLine->BeginX.SetValue(1000.0);
        pLine->BeginY.SetValue(1000.0);
        pLine->EndX.SetValue(1100.0);
        pLine->EndY.SetValue(1000.0);
        const char* pszX = "ObjID6.Controls.X2+5";
        const char* pszY = "ObjID6.Controls.Y2+5";
        for (auto [bNames, pX, pY] : {std::tuple{c.bBeginNamesBranch, &pLine->BeginX, &pLine->BeginY},
                                      std::tuple{c.bEndNamesBranch, &pLine->EndX, &pLine->EndY}}) {
            if (!bNames)
                continue;
            pX->SetFormulaText(pszX);
            pY->SetFormulaText(pszY);
        }
        pLine->SetRole(ROLE_ATTACHED);
        m_Page.m_pRoot->Recalculate(&m_Page.m_Context, nullptr);
        CPaint* pExpected = c.bBeginNamesBranch || c.bEndNamesBranch ? m_pBranch : nullptr;
        EXPECT_EQ(pLine->GetOwner(), pExpected);
        EXPECT_EQ(pLine->GetRole(), pExpected != nullptr ? ROLE_ATTACHED : ROLE_NONE);
        m_Page.m_pRoot->RemoveMember(IndexOf(pLine));
        EXPECT_TRUE(m_pBranch->GetAttachedObjects().empty()) << "the destroyed line left the list";
    }
}

TEST_F(AttachedObjects, DestroyingEitherShapeLeavesNoAddressOfIt)
{
    // Branch first: the objects forget it and keep their role.
    {
        std::unique_ptr<CPaint> pBranch = m_Page.m_pRoot->RemoveMember(IndexOf(m_pBranch));
        CEditShape* pLine = Add(m_Page.m_pRoot);
        pLine->MakeOneDimensional();
        m_pObject->SetOwnerObject(pBranch.get(), 0);
        pLine->SetOwnerObject(pBranch.get(), 0);
        pBranch.reset();
        EXPECT_EQ(m_pObject->GetOwner(), nullptr);
        EXPECT_EQ(pLine->GetOwner(), nullptr);
        EXPECT_EQ(m_pObject->GetRole(), ROLE_ATTACHED);
        // Nothing reaches the freed branch from here on.
        EXPECT_EQ(m_pObject->GlueToOwnerBranch(), 0);
        m_pObject->SetOwnerObject(m_pBranch2, 0);
        EXPECT_EQ(m_pBranch2->GetAttachedObjects(), std::vector<CPaint*>{m_pObject});
    }
    // Object first: the branch lists only the one that stays.
    {
        CEditShape* pLine = Add(m_Page.m_pRoot);
        pLine->SetOwnerObject(m_pBranch2, 0);
        m_Page.m_pRoot->RemoveMember(IndexOf(m_pObject));
        EXPECT_EQ(m_pBranch2->GetAttachedObjects(), std::vector<CPaint*>{pLine});
        m_Page.m_pRoot->RemoveMember(IndexOf(pLine));
        EXPECT_TRUE(m_pBranch2->GetAttachedObjects().empty());
    }
    // A branch and its object in one group, gone together with it.
    {
        auto pGroup = std::make_unique<CGroup>();
        CGroup* pRaw = pGroup.get();
        m_Page.AddShape(m_Page.m_pRoot, std::move(pGroup));
        CEditShape* pObject = Add(pRaw);
        CEditShape* pBranch = Add(pRaw);
        pBranch->SetRole(ROLE_SUB_CURVED);
        pObject->SetOwnerObject(pBranch, 0);
        CEditShape* pOutside = Add(m_Page.m_pRoot);
        pOutside->SetOwnerObject(pBranch, 0);
        m_Page.m_pRoot->RemoveMember(IndexOf(pRaw));
        EXPECT_EQ(pOutside->GetOwner(), nullptr);
    }
}

TEST_F(AttachedObjects, ACentralThemeIsBroughtWithinItsSizeLimits)
{
    struct Case {
        const char* id;
        double dScale;
        int nRole;
        double w, h;
        int nResult;
        double wantW, wantH;
    };
    const Case cases[] = {
        {"too-small", 1, ROLE_CENTRAL_THEME, 80, 40, 1, 200, 100},
        {"too-small-upright", 1, ROLE_CENTRAL_THEME, 40, 80, 1, 100, 200},
        {"too-large", 1, ROLE_CENTRAL_THEME, 1000, 600, 1, 500, 300},
        {"inside", 1, ROLE_CENTRAL_THEME, 300, 200, 1, 300, 200},
        {"on-both-limits", 1, ROLE_CENTRAL_THEME, 500, 100, 1, 500, 100},
        // The smaller side wins when the sides are too far apart for both.
        {"too-narrow-and-too-long", 1, ROLE_CENTRAL_THEME, 50, 600, 1, 100, 1200},
        {"scale-2-too-small", 2, ROLE_CENTRAL_THEME, 80, 40, 1, 400, 200},
        {"scale-2-too-large", 2, ROLE_CENTRAL_THEME, 2000, 1000, 1, 1000, 500},
        // A side of 0 first becomes 0.1 times the scale.
        {"no-width", 1, ROLE_CENTRAL_THEME, 0, 5, 1, 100, 5000},
        {"no-height", 2, ROLE_CENTRAL_THEME, 20, 0, 1, 20000, 200},
        {"no-size", 1, ROLE_CENTRAL_THEME, 0, 0, 1, 100, 100},
        {"ordinary-shape", 1, ROLE_NONE, 80, 40, 0, 80, 40},
        {"branch", 1, ROLE_MAIN_CURVED, 80, 40, 0, 80, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        m_Recording.GetScaleCell()->SetValue(c.dScale);
        CEditShape* pTheme = Add(m_Page.m_pRoot);
        pTheme->Place(c.w, c.h, 500, 500);
        pTheme->SetRole(c.nRole);
        CTransformCells& x = *pTheme->GetTransformCells();
        m_Page.m_Page.BeginRecalc();
        EXPECT_EQ(pTheme->FitCentralThemeSize(), c.nResult);
        EXPECT_NEAR(x.Width.GetValue(), c.wantW, 1e-6);
        EXPECT_NEAR(x.Height.GetValue(), c.wantH, 1e-6);
        EXPECT_EQ(pTheme->WasTold(x.Width) && pTheme->WasTold(x.Height), c.nResult == 1);
        m_Page.m_Page.EndRecalc();
        m_Page.m_pRoot->RemoveMember(IndexOf(pTheme));
    }
}

}  // namespace
