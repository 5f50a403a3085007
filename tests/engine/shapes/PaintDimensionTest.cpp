// One- and two-dimensional shapes on the page of shapes: the formulas that
// make a line's box follow its ends (byte for byte, also under a
// decimal-comma locale), a box turned into a line and a line into a box with
// what each records, the reversal of a glued line, and a master detached from
// its page.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/cells/CellSnapshot.h"
#include "engine/cells/DependencyRegistry.h"
#include "engine/cells/EngineMath.h"
#include "tests/engine/shapes/EditDoubles.h"
#include "tests/support/NumericLocale.h"
#include "tests/support/Require.h"

namespace {

// Renders a cell as one string so that a single comparison covers both its content and its origin:
// the formula text followed by a mark for HasFlag8, or the word value and the number. A cell that
// should have lost its formula therefore fails even when its number is right.
std::string Holds(const CCell& cell)
{
    if (cell.IsFormula())
        return std::string(cell.GetFormulaText()) + (cell.HasFlag8() ? " [gen]" : " [user]");
    // %g drops trailing zeros and keeps six significant digits, so 40.0 reads "value 40". The
    // numbers expected through it are whole, which keeps the text the same under a decimal-comma
    // locale.
    char sz[64];
    std::snprintf(sz, sizeof sz, "value %g", cell.GetNumber());
    return sz;
}

// Gives "106 65" for {106, 65} and an empty string for an empty list. The order of the records is
// part of what the tests compare.
std::string Joined(const std::vector<int>& values)
{
    std::string str;
    for (int n : values)
        str += (str.empty() ? "" : " ") + std::to_string(n);
    return str;
}

// Also keeps the cell records (kind 106) among the kinds.
class CCellRecordingDrawing : public CRecordingDrawing {
public:
    // The snapshot arrives by value and is destroyed on return; only the fact of the record is
    // kept. The 0 pushed to m_Values keeps both lists the same length, so an index, or back(),
    // means the same record in both.
    void RecordCellChange(CCellOwner*, std::unique_ptr<CCellSnapshot>) override
    {
        m_Kinds.push_back(106);
        m_Values.push_back(0);
    }
};

class PaintDimension : public ::testing::Test {
protected:
    // The drawing must be attached before a test changes a shape, or the records it expects would
    // not reach m_Recording.
    PaintDimension() { m_Page.m_Context.SetDocument(&m_Recording); }

    // Ownership passes to the page, so the returned pointer is only borrowed. The size and pin are
    // set before the shape joins its group; a null pGroup means the page's root group. The
    // downcast holds because the object was created here as a CEditShape.
    CEditShape* AddShape(double dWidth, double dHeight, double dPinX, double dPinY, CGroup* pGroup = nullptr)
    {
        auto pShape = std::make_unique<CEditShape>();
        pShape->Place(dWidth, dHeight, dPinX, dPinY);
        return static_cast<CEditShape*>(
            m_Page.AddShape(pGroup != nullptr ? pGroup : m_Page.m_pRoot, std::move(pShape)));
    }
    // Sets the four end cells only. The box cells get no end-point formulas here, so a test that
    // needs them calls WriteEndPointFormulas or a method that writes them.
    CEditShape* AddLine(CDPoint begin, CDPoint end)
    {
        CEditShape* pLine = AddShape(10, 0, 0, 0);
        pLine->MakeOneDimensional();
        pLine->BeginX.SetValue(begin.x);
        pLine->BeginY.SetValue(begin.y);
        pLine->EndX.SetValue(end.x);
        pLine->EndY.SetValue(end.y);
        return pLine;
    }
    // The cells of the shape's box evaluated as a run would.
    static void Evaluate(CPaint* pShape)
    {
        CTransformCells& x = *pShape->GetTransformCells();
        // Angle comes before the pins because the pin formulas read it; a pin evaluated first
        // would use the old angle. Height is left out, since it gets no end-point formula.
        for (CCell* pCell : {&x.Width, &x.Angle, &x.PinX, &x.PinY}) {
            pCell->SetUpToDate(FALSE);
            pCell->Recalculate();
        }
    }
    // Asks the page's registry which owners are connected to the target. This is the target's side
    // of the glue, so it can catch a reference left behind after the line's own pointers are
    // cleared.
    std::vector<CCellOwner*> GluedTo(CPaint* pTarget)
    {
        std::vector<CCellOwner*> list;
        m_Page.m_Page.GetDependencyRegistry()->CollectConnected(pTarget, list);
        return list;
    }

    // Declared before m_Page, so it is destroyed after it: the page's context holds a pointer to
    // this drawing.
    CCellRecordingDrawing m_Recording;
    CShapePage m_Page;
};

// LocPinX picks the formula: 0 ties the pin to the begin, the full width to the end, and a place
// between weights the two by r = LocPinX / (Width - LocPinX). For 10 of 40, r = 10/30 = 0.333333,
// and (10 + r*50) / (1 + r) gives 20. A zero width takes the begin form.
TEST_F(PaintDimension, EndPointFormulasByLocalPinByteForByte)
{
    struct Case {
        const char* id;
        double dWidth;
        double dLocPinX, dLocPinY;
        const char* pszPinX;
        const char* pszPinY;
        // The line is level, so the sine term vanishes and the cosine term adds d to y alone. With
        // LocPinY 13, d is 3 and the pin lies at 20 + 3 = 23.
        CDPoint pin;  // evaluated, for the line (10, 20)-(50, 20)
    };
    // Height 20: d = LocPinY - 10.
    const Case cases[] = {
        {"at-the-begin", 40, 0, 10, "BeginX+(_SIN(-Angle)*0.000000) [gen]",
         "BeginY+(_COS(-Angle)*0.000000) [gen]", CDPoint(10, 20)},
        {"at-the-end", 40, 40, 13, "EndX+(_SIN(-Angle)*3.000000) [gen]", "EndY+(_COS(-Angle)*3.000000) [gen]",
         CDPoint(50, 23)},
        {"in-the-middle", 40, 20, 10, "(BeginX+1.000000*EndX)/2.000000+(_SIN(-Angle)*0.000000) [gen]",
         "(BeginY+1.000000*EndY)/2.000000+(_COS(-Angle)*0.000000) [gen]", CDPoint(30, 20)},
        {"a-quarter-in-and-above", 40, 10, 5,
         "(BeginX+0.333333*EndX)/1.333333+(_SIN(-Angle)*-5.000000) [gen]",
         "(BeginY+0.333333*EndY)/1.333333+(_COS(-Angle)*-5.000000) [gen]", CDPoint(20, 15)},
        // A segment of no length is not divided.
        {"no-length", 0, 5, 10, "BeginX+(_SIN(-Angle)*0.000000) [gen]",
         "BeginY+(_COS(-Angle)*0.000000) [gen]", CDPoint(10, 20)},
    };
    // The formula text must carry decimal points under both locales, because the expected strings
    // are compared exactly.
    for (const char* pszLocale : {"C", kCommaLocale}) {
        CNumericLocale locale(pszLocale);
        REQUIRE_OR_SKIP(locale.ok(), "a locale with a decimal comma (de_DE.UTF-8, which the build compiles)");
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.id) + " in " + pszLocale);
            CEditShape* pLine = AddLine(CDPoint(10, 20), CDPoint(50, 20));
            CTransformCells& x = *pLine->GetTransformCells();
            x.Width.SetValue(c.dWidth);
            x.Height.SetValue(20);
            // Gives Height a formula that WriteEndPointFormulas has to replace by the plain
            // number. It is compiled but not recalculated, so 20 stays stored even in the
            // no-length case, where Width/2 would be 0.
            x.Height.SetFormulaText("Width/2");
            ASSERT_EQ(x.Height.CompileFormula(pLine), 1);
            x.LocPinX.SetValue(c.dLocPinX);
            x.LocPinY.SetValue(c.dLocPinY);
            pLine->WriteEndPointFormulas();
            EXPECT_EQ(Holds(x.Width), "_HYP(EndX-BeginX;EndY-BeginY) [gen]");
            EXPECT_EQ(Holds(x.Angle), "FlipX*_PI()+_ATAN2(EndY-BeginY;EndX-BeginX) [gen]");
            EXPECT_EQ(Holds(x.Height), "value 20");
            EXPECT_EQ(Holds(x.PinX), c.pszPinX);
            EXPECT_EQ(Holds(x.PinY), c.pszPinY);
            Evaluate(pLine);
            // Width is 40 even for the no-length case, since the new formula measures the ends and
            // not the width the cell held before.
            EXPECT_DOUBLE_EQ(x.Width.GetValue(), 40);
            EXPECT_DOUBLE_EQ(x.Angle.GetValue(), 0);
            // The tolerance allows for weights written with six decimals: (10 + 0.333333*50) /
            // 1.333333 is about 19.9999925, which is 7.5e-6 short of 20.
            EXPECT_NEAR(x.PinX.GetValue(), c.pin.x, 1e-5);
            EXPECT_NEAR(x.PinY.GetValue(), c.pin.y, 1e-5);
        }
    }
    // A box keeps its cells.
    CEditShape* pBox = AddShape(40, 20, 100, 100);
    pBox->WriteEndPointFormulas();
    EXPECT_EQ(Holds(pBox->GetTransformCells()->Width), "value 40");
    EXPECT_EQ(Holds(pBox->GetTransformCells()->PinX), "value 100");
}

TEST_F(PaintDimension, ABoxBecomesALineAlongItsMidLine)
{
    struct Case {
        const char* id;
        double dWidth, dAngle;
        bool bRelativeLocPin;
        CDPoint begin, end;
        double dLength;
        const char* pszKinds;
    };
    // Height 20, pin (100, 50).
    const Case cases[] = {
        // Too short: the width becomes 1 first (recorded, so that undo gives
        // the box its width back).
        {"narrow", 0.5, 0.0, false, CDPoint(99.75, 50), CDPoint(100.75, 50), 1.0, "106 65"},
        // A local pin that follows the width stays in the middle.
        {"narrow-relative-pin", 0.5, 0.0, true, CDPoint(99.5, 50), CDPoint(100.5, 50), 1.0, "106 65"},
        {"wide", 40, 0.0, false, CDPoint(80, 50), CDPoint(120, 50), 40, "65"},
        {"turned", 40, kEnginePi / 2, false, CDPoint(100, 30), CDPoint(100, 70), 40, "65"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The cases share one recording drawing, so both lists are emptied to keep an earlier case
        // out of this one's expected kinds.
        m_Recording.m_Kinds.clear();
        m_Recording.m_Values.clear();
        CEditShape* pBox = AddShape(c.dWidth, 20, 100, 50);
        CTransformCells& x = *pBox->GetTransformCells();
        x.Angle.SetValue(c.dAngle);
        if (c.bRelativeLocPin)
            pBox->SetCellFromCell(&x.LocPinX, &x.Width);
        // Opened before Set2D so that the changed ends wait in the queue. The checks up to
        // EndRecalc see the ends and formulas as Set2D wrote them; those after it see the
        // evaluated box.
        m_Page.m_Page.BeginRecalc();
        EXPECT_EQ(pBox->Set2D(0), 1);
        EXPECT_FALSE(pBox->Is2D());
        EXPECT_EQ(Joined(m_Recording.m_Kinds), c.pszKinds);
        EXPECT_EQ(m_Recording.m_Values.back(), 1) << "the old kind";
        EXPECT_NEAR(pBox->BeginX.GetValue(), c.begin.x, 1e-6);
        EXPECT_NEAR(pBox->BeginY.GetValue(), c.begin.y, 1e-6);
        EXPECT_NEAR(pBox->EndX.GetValue(), c.end.x, 1e-6);
        EXPECT_NEAR(pBox->EndY.GetValue(), c.end.y, 1e-6);
        EXPECT_EQ(Holds(x.Width), "_HYP(EndX-BeginX;EndY-BeginY) [gen]");
        // The run the ends were queued for places the box on them.
        m_Page.m_Page.EndRecalc();
        EXPECT_NEAR(x.Width.GetValue(), c.dLength, 1e-6);
        EXPECT_NEAR(x.Angle.GetValue(), c.dAngle, 1e-6);
        EXPECT_NEAR(x.PinX.GetValue(), 100, 1e-5);
        EXPECT_NEAR(x.PinY.GetValue(), 50, 1e-5);
        // Already a line: nothing changes, nothing is recorded.
        m_Recording.m_Kinds.clear();
        EXPECT_EQ(pBox->Set2D(0), 0);
        EXPECT_TRUE(m_Recording.m_Kinds.empty());
    }
}

TEST_F(PaintDimension, ALineBecomesABoxAndLetsGoOfItsGlue)
{
    CEditShape* pA = AddShape(40, 20, 100, 100);
    CEditShape* pB = AddShape(40, 20, 300, 100);
    CEditShape* pLine = AddLine(CDPoint(120, 100), CDPoint(280, 100));
    // Width 160 is the distance from 120 to 280, and a local pin of 80 is its middle, so the pin
    // evaluates to (120 + 280) / 2 = 200. That is the value the box must still hold at the end.
    pLine->GetTransformCells()->Width.SetValue(160);
    pLine->GetTransformCells()->LocPinX.SetValue(80);
    pLine->GetTransformCells()->LocPinY.SetValue(0);
    pLine->WriteEndPointFormulas();
    Evaluate(pLine);
    // An index of -1 glues to the shape itself; an index from 0 up picks one of its connection
    // points, as the reversal test does.
    pLine->Glue(0, pA, -1);
    pLine->Glue(1, pB, -1);
    // Another shape's formula reads the line's end.
    CEditShape* pReader = AddShape(10, 10, 0, 0);
    CCell& reader = pReader->GetTransformCells()->PinX;
    CString strFormula;
    strFormula.Format("ObjID%d.EndX/2", pLine->ObjID());
    reader.SetFormulaText(strFormula);
    ASSERT_EQ(reader.CompileFormula(pReader), 1);
    reader.Recalculate();
    // 280 / 2 = 140. This has to hold before the conversion, because the later check expects the
    // same number to survive as a plain value.
    ASSERT_DOUBLE_EQ(reader.GetNumber(), 140);

    EXPECT_EQ(pLine->Set2D(1), 1);
    EXPECT_TRUE(pLine->Is2D());
    // Each shape-glued end recorded its type, then its glue as released;
    // the reader lost its formula; last the old kind.
    EXPECT_EQ(Joined(m_Recording.m_Kinds), "117 113 117 114 106 65");
    // Read position by position with the kinds above. The closing 0 belongs to 65 and says the
    // shape was a line, where a converted box records 1.
    EXPECT_EQ(Joined(m_Recording.m_Values), "0 0 1 0 0 0");
    EXPECT_EQ(pLine->GetConnectBegin(), nullptr);
    EXPECT_EQ(pLine->GetConnectEnd(), nullptr);
    EXPECT_EQ(pLine->GetConnectTypeBegin(), 0);
    EXPECT_EQ(pLine->GetConnectTypeEnd(), 0);
    EXPECT_TRUE(GluedTo(pA).empty());
    EXPECT_TRUE(GluedTo(pB).empty());
    EXPECT_EQ(Holds(reader), "value 140");
    // The box keeps the place, size and angle the ends gave it, as values.
    CTransformCells& x = *pLine->GetTransformCells();
    for (CCell* pCell : {&x.Width, &x.Angle, &x.PinX, &x.PinY, &pLine->BeginX, &pLine->EndX})
        EXPECT_TRUE(pCell->IsPlainValue());
    EXPECT_DOUBLE_EQ(x.Width.GetValue(), 160);
    EXPECT_DOUBLE_EQ(x.PinX.GetValue(), 200);
    EXPECT_EQ(pLine->Set2D(1), 0);
}

TEST_F(PaintDimension, ReversalMovesTheGlueWithTheEnds)
{
    CEditShape* pA = AddShape(40, 20, 100, 100);
    // The point must exist before Glue names it by index 0.
    pA->GetConnections().push_back(std::make_unique<CCellPoint>());
    CEditShape* pLine = AddLine(CDPoint(120, 100), CDPoint(280, 100));
    pLine->Glue(0, pA, 0);
    pLine->ReverseEnds();
    EXPECT_EQ(pLine->GetConnectBegin(), nullptr);
    EXPECT_EQ(pLine->GetConnectEnd(), pA);
    EXPECT_EQ(pLine->GetConnectTypeEnd(), 0);
    // A connect type of 0 is also what a released end reports, so the targets are checked too: the
    // end's references must now lead to the connection point's cells.
    EXPECT_EQ(pLine->m_ConnectEndX.GetTarget(), &pA->GetConnections()[0]->X);
    EXPECT_EQ(pLine->m_ConnectEndY.GetTarget(), &pA->GetConnections()[0]->Y);
    EXPECT_EQ(pLine->BeginX.GetValue(), 280);
    EXPECT_EQ(pLine->EndX.GetValue(), 120);
    // The registry's reference is the target's, whichever end holds it.
    EXPECT_EQ(GluedTo(pA), std::vector<CCellOwner*>{pLine});
    EXPECT_TRUE(pLine->WasTold(pLine->BeginX));
    // EndY counts as told although both ends have y 100 and the swap leaves its number unchanged.
    EXPECT_TRUE(pLine->WasTold(pLine->EndY));
}

TEST_F(PaintDimension, AMasterIsCentredUngluedAndDetached)
{
    CEditShape* pA = AddShape(40, 20, 100, 100);
    CEditShape* pB = AddShape(40, 20, 300, 100);
    CEditShape* pLine = AddLine(CDPoint(10, 0), CDPoint(30, 0));
    pLine->Glue(0, pA, -1);
    pLine->Glue(1, pB, -1);
    pLine->SetInteractionState(INTERACT_MOVE);
    // Cleared here so that the closing check covers PrepareAsMaster alone.
    m_Recording.m_Kinds.clear();
    pLine->PrepareAsMaster();
    // The midpoint (20, 0) moves to the origin, which takes the ends from 10 and 30 to -10 and 10;
    // the length stays 20.
    EXPECT_EQ(pLine->BeginX.GetValue(), -10);
    EXPECT_EQ(pLine->EndX.GetValue(), 10);
    EXPECT_EQ(pLine->BeginY.GetValue(), 0);
    EXPECT_EQ(pLine->GetConnectBegin(), nullptr);
    EXPECT_EQ(pLine->GetConnectEnd(), nullptr);
    for (CConnectCell* pRef :
         {&pLine->m_ConnectBeginX, &pLine->m_ConnectBeginY, &pLine->m_ConnectEndX, &pLine->m_ConnectEndY})
        EXPECT_EQ(pRef->GetTarget(), nullptr);
    EXPECT_EQ(pLine->GetParent(), nullptr);
    EXPECT_EQ(pLine->GetViewContext(), nullptr);
    EXPECT_EQ(pLine->GetParentTransform(), CTransform());
    EXPECT_EQ(pLine->GetInteraction(), INTERACT_IDLE);
    EXPECT_TRUE(GluedTo(pA).empty());
    EXPECT_TRUE(GluedTo(pB).empty());
    EXPECT_TRUE(m_Recording.m_Kinds.empty()) << "a master records nothing";

    // A box in a group: the pin goes to (0, 0) where its cells allow.
    CEditShape* pBox = AddShape(40, 20, 100, 100, m_Page.m_pGroup);
    // The locked PinX keeps its 100 while the free PinY goes to 0, so each coordinate follows its
    // own lock.
    pBox->GetTransformCells()->PinX.SetLocked(TRUE);
    pBox->PrepareAsMaster();
    EXPECT_EQ(pBox->GetTransformCells()->PinX.GetValue(), 100);
    EXPECT_EQ(pBox->GetTransformCells()->PinY.GetValue(), 0);
    EXPECT_EQ(pBox->GetParent(), nullptr);
    EXPECT_EQ(pBox->GetParentTransform(), CTransform());
}

TEST_F(PaintDimension, ALineReTiedToItsGroupFollowsItsEndsAgain)
{
    auto* pLine = AddShape(10, 20, 0, 0, m_Page.m_pGroup);
    pLine->MakeOneDimensional();
    pLine->BeginX.SetValue(40);
    pLine->BeginY.SetValue(30);
    pLine->EndX.SetValue(200);
    pLine->EndY.SetValue(30);
    // A local pin at 0 selects the begin form of the pin formula, which the last check of this
    // line expects.
    pLine->GetTransformCells()->LocPinX.SetValue(0);
    pLine->OnIDChanged();
    CTransformCells& x = *pLine->GetTransformCells();
    // 40 is a tenth of the group's width, so the begin is stored as a share of the parent and not
    // as a fixed number.
    EXPECT_EQ(Holds(pLine->BeginX), "Parent.Width*0.100000 [gen]");
    EXPECT_EQ(Holds(x.Width), "_HYP(EndX-BeginX;EndY-BeginY) [gen]");
    EXPECT_EQ(Holds(x.PinX), "BeginX+(_SIN(-Angle)*0.000000) [gen]");
    // In the page's root group too.
    CEditShape* pRootLine = AddLine(CDPoint(0, 0), CDPoint(10, 0));
    pRootLine->OnIDChanged();
    EXPECT_EQ(Holds(pRootLine->GetTransformCells()->Width), "_HYP(EndX-BeginX;EndY-BeginY) [gen]");
}

}  // namespace
