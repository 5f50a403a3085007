// The text box's edits on the real drawing: giving a box back its shape's
// place records a turn (kind 12), the box (14) and a move (43) that Undo
// takes back to the old turn, size and place on turned and mirrored shapes
// and Redo does again; growing a box is kind 14 alone; a box that is the
// shape's own already records nothing; fitting the shape to its text is
// one step.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/shapes/ShapeUndoData.h"
#include "engine/shapes/TextBlock.h"
#include "engine/shapes/TextMetrics.h"
#include "tests/document/ShapeUndoFixture.h"
#include "tests/support/CaseName.h"

namespace {

struct BoxState {
    double dAngle = 0;
    double dWidth = 0;
    double dHeight = 0;
    CDPoint origin;
    CDPoint corners[3];
};

class TextBoxUndo : public ShapeUndoFixture {
protected:
    TextBoxUndo()
    {
        m_pShape = AddLeaf();
        // No line and no fill: a box on the shape's own is a plain text box.
        m_pShape->GetLineFormat()->LinePattern = 0;
        m_pShape->GetFillRecord()->FillPattern = 0;
        m_pText = m_pShape->GetTextBlock(0);
        m_pText->FollowShape();
        for (CCell* pCell : {&m_pText->TextWidth, &m_pText->TextHeight, &m_pText->TextOriginX,
                             &m_pText->TextOriginY, &m_pText->TextPinX, &m_pText->TextPinY})
            pCell->Recalculate();
        m_pText->UpdateBox();
    }

    void Place(double dAngle, bool bFlipX, bool bFlipY)
    {
        CTransformCells& xf = *m_pShape->GetTransformCells();
        xf.Angle.SetValue(dAngle);
        xf.FlipX.SetValue(bFlipX ? 1 : 0);
        xf.FlipY.SetValue(bFlipY ? 1 : 0);
    }

    // The box turned, smaller and moved within its 30 x 20 shape.
    void ChangeBox(bool bTurn, bool bSize, bool bMove)
    {
        if (bTurn)
            m_pText->TextAngle.SetValue(0.6);
        if (bSize) {
            m_pText->TextWidth.Clear();
            m_pText->TextWidth.SetValue(18);
            m_pText->TextHeight.Clear();
            m_pText->TextHeight.SetValue(9);
            m_pText->TextPinX.Recalculate();
            m_pText->TextPinY.Recalculate();
        }
        if (bMove) {
            m_pText->TextOriginX.Clear();
            m_pText->TextOriginX.SetValue(5);
            m_pText->TextOriginY.Clear();
            m_pText->TextOriginY.SetValue(12);
        }
        m_pText->UpdateBox();
    }

    BoxState State() const
    {
        BoxState s;
        s.dAngle = m_pText->TextAngle.GetValue();
        s.dWidth = m_pText->TextWidth.GetValue();
        s.dHeight = m_pText->TextHeight.GetValue();
        s.origin = CDPoint(m_pText->TextOriginX.GetValue(), m_pText->TextOriginY.GetValue());
        s.corners[0] = m_pText->TextToParent(CDPoint(0, 0));
        s.corners[1] = m_pText->TextToParent(CDPoint(s.dWidth, 0));
        s.corners[2] = m_pText->TextToParent(CDPoint(s.dWidth, s.dHeight));
        return s;
    }

    static void ExpectState(const BoxState& actual, const BoxState& expected, const char* what)
    {
        SCOPED_TRACE(what);
        EXPECT_NEAR(actual.dAngle, expected.dAngle, 1e-9);
        EXPECT_NEAR(actual.dWidth, expected.dWidth, 1e-9);
        EXPECT_NEAR(actual.dHeight, expected.dHeight, 1e-9);
        EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-9);
        EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-9);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(actual.corners[i].x, expected.corners[i].x, 1e-7);
            EXPECT_NEAR(actual.corners[i].y, expected.corners[i].y, 1e-7);
        }
    }

    CShape* m_pShape = nullptr;
    CTextBlock* m_pText = nullptr;
};

struct ResetCase {
    const char* id;
    double dAngle;
    bool bFlipX;
    bool bFlipY;
    bool bTurn;
    bool bSize;
    bool bMove;
    const char* pszKinds;
};

const ResetCase kResetCases[] = {
    {"all-plain", 0.0, false, false, true, true, true, "12 14 43"},
    {"all-turned", 0.5, false, false, true, true, true, "12 14 43"},
    {"all-flip-x", 0.0, true, false, true, true, true, "12 14 43"},
    {"all-flip-y-turned", -0.8, false, true, true, true, true, "12 14 43"},
    {"all-flip-xy-turned", 2.0, true, true, true, true, true, "12 14 43"},
    {"turn-flip-x", 0.3, true, false, true, false, false, "12"},
    {"turn-and-move-flip-y", 0.0, false, true, true, false, true, "12 43"},
    {"move-flip-x-turned", 1.1, true, false, false, false, true, "43"},
    {"size-flip-y", 0.0, false, true, false, true, false, "14"},
};

class TextBoxReset : public TextBoxUndo, public ::testing::WithParamInterface<ResetCase> {};

TEST_P(TextBoxReset, UndoGivesBackTheOldTurnSizeAndPlace)
{
    const ResetCase& c = GetParam();
    Place(c.dAngle, c.bFlipX, c.bFlipY);
    ChangeBox(c.bTurn, c.bSize, c.bMove);
    const BoxState before = State();
    ASSERT_TRUE(Transaction([&] { EXPECT_EQ(m_pText->ResetBox(), 1); }));
    EXPECT_EQ(Kinds(), c.pszKinds);
    const BoxState reset = State();
    EXPECT_EQ(reset.dAngle, 0.0);
    EXPECT_EQ(reset.dWidth, 30.0);
    EXPECT_EQ(reset.dHeight, 20.0);
    EXPECT_EQ(reset.origin.x, 15.0);
    EXPECT_EQ(reset.origin.y, 10.0);
    EXPECT_TRUE(m_pText->IsPlainTextBox());

    ASSERT_TRUE(m_Document.OnEditUndo());
    ExpectState(State(), before, "undone");
    ASSERT_TRUE(m_Document.OnEditRedo());
    ExpectState(State(), reset, "redone");
    ASSERT_TRUE(m_Document.OnEditUndo());
    ExpectState(State(), before, "undone again");
}

INSTANTIATE_TEST_SUITE_P(Cases, TextBoxReset, ::testing::ValuesIn(kResetCases),
                         CaseName<::testing::TestParamInfo<ResetCase>>);

TEST_F(TextBoxUndo, TurnRecordIsThePagesTurnAboutTheOldOrigin)
{
    Place(0.4, true, false);
    ChangeBox(true, false, true);
    ASSERT_TRUE(Transaction([&] { m_pText->ResetBox(); }));
    const CUndoRotateData* pTurn = First()->GetPayloadAs<CUndoRotateData>();
    ASSERT_NE(pTurn, nullptr);
    // Mirrored on one axis: the page turns the other way.
    EXPECT_EQ(pTurn->m_dAngle, -0.6);
    EXPECT_EQ(pTurn->m_Point.x, 5.0);
    EXPECT_EQ(pTurn->m_Point.y, 12.0);
}

TEST_F(TextBoxUndo, UnchangedBoxRecordsNothing)
{
    Place(0.7, true, true);
    int nResult = -1;
    EXPECT_FALSE(Transaction([&] { nResult = m_pText->ResetBox(); }));
    EXPECT_EQ(nResult, 0);
    EXPECT_TRUE(m_pText->TextWidth.IsRelative());
    EXPECT_TRUE(m_pText->TextOriginX.IsRelative());
}

TEST_F(TextBoxUndo, GrowIsUndoneAsOneBox)
{
    Place(0.9, false, true);
    ChangeBox(true, true, true);
    const BoxState before = State();
    ASSERT_TRUE(Transaction([&] { EXPECT_EQ(m_pText->GrowBox(10, 4, 0, -1), 1); }));
    EXPECT_EQ(Kinds(), "14");
    const BoxState grown = State();
    EXPECT_EQ(grown.dWidth, 28.0);
    EXPECT_EQ(grown.dHeight, 13.0);
    ASSERT_TRUE(m_Document.OnEditUndo());
    ExpectState(State(), before, "undone");
    ASSERT_TRUE(m_Document.OnEditRedo());
    ExpectState(State(), grown, "redone");
}

TEST_F(TextBoxUndo, SizeFormulasComeBackAfterTheBox)
{
    // A size that a formula computed is a plain value while reset, and its
    // formula returns with the undo.
    m_pText->TextWidth.SetFormulaText("Width*0.5");
    ASSERT_TRUE(m_pText->TextWidth.CompileFormula(m_pShape));
    m_pText->TextWidth.Recalculate();
    ASSERT_TRUE(Transaction([&] { EXPECT_EQ(m_pText->ResetBox(), 1); }));
    EXPECT_EQ(Kinds(), "106 14");
    EXPECT_TRUE(m_pText->TextWidth.IsRelative());
    ASSERT_TRUE(m_Document.OnEditUndo());
    EXPECT_EQ(m_pText->TextWidth.GetFormulaText(), "Width*0.5");
    EXPECT_EQ(m_pText->TextWidth.GetValue(), 15.0);
}

// The text wider than its 30 x 20 shape: the box grows around it (14), the
// shape around the box (13), the box back to its place where the shape's
// local space moved (43) and the fitted box (14); one Undo takes the whole
// fit back and Redo brings it again.
TEST_F(TextBoxUndo, FittingTheShapeToItsTextIsUndoneAsOneStep)
{
    CFixedTextMetrics metrics(96, 0.5);
    SetTextMetricsSource(&metrics);
    struct Case {
        const char* id;
        int nAlign;
        double dAngle;
        bool bFlipX;
        const char* pszKinds;
    };
    const Case cases[] = {
        {"left aligned", 0, 0.0, false, "14 13 14"},
        {"centred, turned", 1, 0.7, false, "14 13 43 14"},
        {"right aligned, mirrored", 2, 0.0, true, "14 13 43 14"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Place(c.dAngle, c.bFlipX, false);
        m_pText->SetText(CString("Hello world"), nullptr);
        m_pText->GetParagraphRun(0)->HAlign.SetValue(static_cast<BYTE>(c.nAlign));
        const BoxState before = State();
        const CDPoint frameBefore = m_pShape->LocalToPage(CDPoint(0, 0));
        ASSERT_TRUE(Transaction([&] { m_pShape->RefreshText(0); }));
        EXPECT_EQ(Kinds(), c.pszKinds);
        const BoxState grown = State();
        ASSERT_GT(grown.dWidth, before.dWidth);
        EXPECT_NEAR(m_pShape->GetTransformCells()->Width.GetValue(), grown.dWidth, 1e-7);
        ASSERT_TRUE(m_Document.OnEditUndo());
        ExpectState(State(), before, "undone");
        EXPECT_DOUBLE_EQ(m_pShape->GetTransformCells()->Width.GetValue(), 30.0);
        const CDPoint frameUndone = m_pShape->LocalToPage(CDPoint(0, 0));
        EXPECT_NEAR(frameUndone.x, frameBefore.x, 1e-7);
        EXPECT_NEAR(frameUndone.y, frameBefore.y, 1e-7);
        ASSERT_TRUE(m_Document.OnEditRedo());
        ExpectState(State(), grown, "redone");
        ASSERT_TRUE(m_Document.OnEditUndo());
    }
    SetTextMetricsSource(nullptr);
}

}  // namespace
