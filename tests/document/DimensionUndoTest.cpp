// The switch between box and line and the reversal of a line's ends on the
// real drawing, inside a transaction as a command runs them: what they record
// and what Undo and Redo make of it, glue included.
#include <memory>

#include <gtest/gtest.h>

#include "engine/cells/DependencyRegistry.h"
#include "engine/render/UndoKinds.h"
#include "tests/document/ShapeUndoFixture.h"
#include "tests/support/shapes/GlueEnds.h"

namespace {

using CGluedLine = CGlueEnds<CLineShape>;

// Switches shapes between box and line and swaps a line's ends, each time inside a transaction,
// then checks the result after Undo and again after Redo. The tests share two boxes, each with one
// connection point, and a line that can be glued to them. Glue is checked in three places that
// have to agree: the target held for each end, the cell each reference points at, and the page's
// dependency registry. The order of the recorded kinds is checked too.
class DimensionUndo : public ShapeUndoFixture {
protected:
    DimensionUndo()
    {
        m_pA = AddLeaf();
        m_pB = AddLeaf();
        m_pB->GetTransformCells()->PinX.SetValue(300.0);
        for (CPaint* pBox : {static_cast<CPaint*>(m_pA), static_cast<CPaint*>(m_pB)}) {
            // The connection point is put straight into the list at local (30, 10), so its index
            // is 0, the number the tests pass to Glue.
            pBox->GetConnections().push_back(std::make_unique<CCellPoint>());
            pBox->GetConnections()[0]->X.SetValue(30.0);
            pBox->GetConnections()[0]->Y.SetValue(10.0);
        }
        // AddLeaf returns a general shape pointer; the cast back is valid because the object was
        // created as a CGluedLine just here.
        m_pLine = static_cast<CGluedLine*>(AddLeaf(std::make_unique<CGluedLine>()));
        m_pLine->BeginX.SetValue(130.0);
        m_pLine->BeginY.SetValue(50.0);
        m_pLine->EndX.SetValue(270.0);
        m_pLine->EndY.SetValue(50.0);
        // Its box where its ends put it.
        CTransformCells& x = *m_pLine->GetTransformCells();
        // The box follows from the ends: 270 - 130 = 140 wide, the pin halfway at 130 + 70 = 200,
        // and the local pin at half the width.
        x.Width.SetValue(140.0);
        x.PinX.SetValue(200.0);
        x.LocPinX.SetValue(70.0);
        x.LocPinY.SetValue(10.0);
        // Comes after the local pin cells are written, since the cache is filled from them.
        m_pLine->UpdateLocPinCache();
    }
    // Asks for exactly one dependant, the line itself, so a registration made twice fails just as
    // a missing one does.
    bool Registered(CPaint* pTarget)
    {
        std::vector<CCellOwner*> list;
        m_pPage1->GetDependencyRegistry()->CollectConnected(pTarget, list);
        return list.size() == 1 && list[0] == m_pLine;
    }

    CShape* m_pA = nullptr;
    CShape* m_pB = nullptr;
    CGluedLine* m_pLine = nullptr;
};

TEST_F(DimensionUndo, ANarrowBoxBecomesALineAndUndoGivesItsWidthBack)
{
    CTransformCells& x = *m_pA->GetTransformCells();
    // Half a unit is too narrow for the line: the switch makes it 1 long, and Undo must bring back
    // 0.5 rather than the widened value.
    x.Width.SetValue(0.5);
    x.LocPinX.SetValue(0.25);
    x.LocPinY.SetValue(10.0);
    m_pA->UpdateLocPinCache();
    ASSERT_TRUE(Transaction([&] { EXPECT_EQ(m_pA->Set2D(0), 1); }));
    EXPECT_EQ(Kinds(), "106 65");
    EXPECT_FALSE(m_pA->Is2D());
    EXPECT_EQ(x.Width.GetNumber(), 1.0);
    EXPECT_EQ(m_pA->EndX.GetValue() - m_pA->BeginX.GetValue(), 1.0);

    ASSERT_TRUE(m_Document.OnEditUndo());
    EXPECT_TRUE(m_pA->Is2D());
    // As a line, the shape has a width computed from its ends. Undo must remove that formula as
    // well as restore the number, or the width would go on following the ends.
    EXPECT_TRUE(x.Width.IsPlainValue());
    EXPECT_EQ(x.Width.GetNumber(), 0.5);
    EXPECT_TRUE(x.PinX.IsPlainValue());
    EXPECT_EQ(x.PinX.GetNumber(), 100.0);

    ASSERT_TRUE(m_Document.OnEditRedo());
    EXPECT_FALSE(m_pA->Is2D());
    EXPECT_EQ(x.Width.GetFormulaText(), "_HYP(EndX-BeginX;EndY-BeginY)");
    EXPECT_EQ(x.Width.GetNumber(), 1.0);
}

TEST_F(DimensionUndo, ALineBecomesABoxAndUndoGluesItsEndsAgain)
{
    // Point glue comes back whole: target, references and type.
    m_pLine->Glue(0, m_pA, 0);
    m_pLine->Glue(1, m_pB, 0);
    ASSERT_TRUE(Transaction([&] { EXPECT_EQ(m_pLine->Set2D(1), 1); }));
    // Both ends are released, begin before end, and the switch itself is recorded last; 65 closes
    // the list in the other Set2D tests as well.
    EXPECT_EQ(Kinds(), "113 114 65");
    EXPECT_TRUE(m_pLine->Is2D());
    EXPECT_EQ(m_pLine->GetConnectBegin(), nullptr);
    EXPECT_FALSE(Registered(m_pA));

    ASSERT_TRUE(m_Document.OnEditUndo());
    EXPECT_FALSE(m_pLine->Is2D());
    EXPECT_EQ(m_pLine->GetConnectBegin(), m_pA);
    EXPECT_EQ(m_pLine->GetConnectEnd(), m_pB);
    EXPECT_EQ(m_pLine->GetConnectTypeBegin(), 0);
    // The reference cells run begin X, begin Y, end X, end Y, so 0 and 3 check one axis of each
    // end.
    EXPECT_EQ(m_pLine->GetConnectCell(0)->GetTarget(), &m_pA->GetConnections()[0]->X);
    EXPECT_EQ(m_pLine->GetConnectCell(3)->GetTarget(), &m_pB->GetConnections()[0]->Y);
    EXPECT_TRUE(Registered(m_pA));
    EXPECT_TRUE(Registered(m_pB));
    EXPECT_EQ(m_pLine->BeginX.GetValue(), 130.0);
    EXPECT_EQ(m_pLine->EndX.GetValue(), 270.0);
    EXPECT_EQ(m_pLine->EndY.GetValue(), 50.0);

    ASSERT_TRUE(m_Document.OnEditRedo());
    EXPECT_TRUE(m_pLine->Is2D());
    EXPECT_EQ(m_pLine->GetConnectEnd(), nullptr);
    EXPECT_FALSE(Registered(m_pB));
}

TEST_F(DimensionUndo, ALineShapeGluedAtBothEndsGetsItsGlueBack)
{
    // With -1 in place of a point index the end is glued to the shape as a whole, which is connect
    // type 1 instead of 0.
    m_pLine->Glue(0, m_pA, -1);
    m_pLine->Glue(1, m_pB, -1);
    ASSERT_TRUE(Transaction([&] { EXPECT_EQ(m_pLine->Set2D(1), 1); }));
    // Compared with point glue, a 117 comes before each release, because here the type also has to
    // go from 1 back to 0.
    EXPECT_EQ(Kinds(), "117 113 117 114 65");
    EXPECT_EQ(m_pLine->GetConnectTypeBegin(), 0);
    EXPECT_EQ(m_pLine->GetConnectTypeEnd(), 0);

    ASSERT_TRUE(m_Document.OnEditUndo());
    EXPECT_FALSE(m_pLine->Is2D());
    EXPECT_EQ(m_pLine->GetConnectTypeBegin(), 1);
    EXPECT_EQ(m_pLine->GetConnectTypeEnd(), 1);
    EXPECT_EQ(m_pLine->GetConnectBegin(), m_pA);
    EXPECT_EQ(m_pLine->GetConnectEnd(), m_pB);
    EXPECT_TRUE(Registered(m_pA));
    EXPECT_TRUE(Registered(m_pB));

    ASSERT_TRUE(m_Document.OnEditRedo());
    EXPECT_TRUE(m_pLine->Is2D());
    EXPECT_EQ(m_pLine->GetConnectTypeBegin(), 0);
    EXPECT_EQ(m_pLine->GetConnectTypeEnd(), 0);
}

TEST_F(DimensionUndo, ReversingAGluedLineAndUndoingIt)
{
    m_pLine->Glue(0, m_pA, 0);
    ASSERT_TRUE(Transaction([&] {
        // The record carries no data: reversing twice gives the line back, so the same operation
        // serves Undo and Redo.
        m_Document.AddUndoRecord(std::make_unique<CUndoRecord>(UNDO_KIND_REVERSE_ENDS, m_pLine));
        m_pLine->ReverseEnds();
    }));
    // Only the begin was glued, so the swap shows clearly: the glue moves to the end, the begin is
    // left free, and 130 and 270 change places.
    EXPECT_EQ(m_pLine->GetConnectEnd(), m_pA);
    EXPECT_EQ(m_pLine->GetConnectBegin(), nullptr);
    EXPECT_EQ(m_pLine->BeginX.GetValue(), 270.0);

    ASSERT_TRUE(m_Document.OnEditUndo());
    EXPECT_EQ(m_pLine->GetConnectBegin(), m_pA);
    EXPECT_EQ(m_pLine->GetConnectEnd(), nullptr);
    EXPECT_EQ(m_pLine->GetConnectCell(0)->GetTarget(), &m_pA->GetConnections()[0]->X);
    EXPECT_EQ(m_pLine->BeginX.GetValue(), 130.0);
    EXPECT_EQ(m_pLine->EndX.GetValue(), 270.0);

    ASSERT_TRUE(m_Document.OnEditRedo());
    EXPECT_EQ(m_pLine->GetConnectEnd(), m_pA);
    EXPECT_EQ(m_pLine->BeginX.GetValue(), 270.0);
}

}  // namespace
