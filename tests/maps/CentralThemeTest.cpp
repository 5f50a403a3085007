// Central themes both ways: a shape with its own text keeps its identity and
// takes the text formulas and a "Reposition Text" control; a shape without
// text becomes a group with a "Main Idea" text box. Each with Undo and Redo,
// and a missing text-box master refused with a message.
#include <string>

#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/TextBlock.h"
#include "maps/BuiltInLibraries.h"
#include "tests/maps/MapFixture.h"
#include "tools/minddata/masters/MindMasters.h"

namespace {

// Turns plain boxes into central themes through m_Branches and compares formulas, controls, page
// order and undo records before and after. Each conversion runs inside an undo transaction, whose
// end returns 0 when nothing was recorded. A box with text is changed in place, while one without
// text is wrapped in a group and needs the branches library loaded first. Undo and Redo then have
// to restore both the roles and the page's members.
class CentralTheme : public MapFixture {
protected:
    static std::string Formula(const CCell& cell) { return static_cast<const char*>(cell.GetFormulaText()); }
};

TEST_F(CentralTheme, ShapeWithTextKeepsItsIdentity)
{
    CPaint* pBox = AddBox(CDPoint(800, 600), true);
    CTextBlock* pText = pBox->GetTextBlock(0);
    ASSERT_NE(pText, nullptr);
    const size_t nControls = pBox->GetControls().size();
    // Decides which outcome is expected: with both text origins relative the conversion adds a
    // control, otherwise it leaves the controls alone.
    const bool bRelative = pText->TextOriginX.IsRelative() && pText->TextOriginY.IsRelative();

    m_Doc.BeginUndoTransaction();
    EXPECT_EQ(m_Branches.MakeCentralTheme(pBox), pBox);
    m_Doc.EndUndoTransaction();
    EXPECT_EQ(pBox->GetRole(), ROLE_CENTRAL_THEME);
    EXPECT_EQ(Formula(pText->TextWidth), "=_textwidth(thetext)");
    EXPECT_EQ(Formula(pText->TextHeight), "=_textheight(thetext;Width)");
    EXPECT_EQ(Formula(pText->TextAngle), "=_if(_xor(FlipX;FlipY);Angle;-Angle)");
    if (bRelative) {
        ASSERT_EQ(pBox->GetControls().size(), nControls + 1);
        const CShapeControl& control = *pBox->GetControls().back();
        EXPECT_EQ(static_cast<const char*>(control.m_strComment), std::string("Reposition Text"));
        // Control numbers in formulas count from 1, so the appended control's number equals the
        // new size: with none before, the origin reads "=Controls.X1".
        const std::string n = std::to_string(nControls + 1);
        EXPECT_EQ(Formula(pText->TextOriginX), "=Controls.X" + n);
        EXPECT_EQ(Formula(pText->TextOriginY), "=Controls.Y" + n);
        // The order of the undo records is part of the check; the added control accounts for three
        // more records than the other case.
        EXPECT_EQ(Kinds(), "106 106 31 106 106 106 134");
    } else {
        EXPECT_EQ(Kinds(), "106 106 106 134");
    }
    // A theme stays a theme.
    m_Doc.BeginUndoTransaction();
    // The second call returns the same shape and records nothing, so the Undo below reverts the
    // first conversion.
    EXPECT_EQ(m_Branches.MakeCentralTheme(pBox), pBox);
    EXPECT_EQ(m_Doc.EndUndoTransaction(), 0);

    ASSERT_TRUE(Undo());
    EXPECT_EQ(pBox->GetRole(), ROLE_NONE);
    EXPECT_EQ(pBox->GetControls().size(), nControls);
    EXPECT_NE(Formula(pText->TextWidth), "=_textwidth(thetext)");
    ASSERT_TRUE(Redo());
    EXPECT_EQ(pBox->GetRole(), ROLE_CENTRAL_THEME);
    EXPECT_EQ(Formula(pText->TextWidth), "=_textwidth(thetext)");
    EXPECT_EQ(pBox->GetControls().size(), nControls + (bRelative ? 1 : 0));
}

TEST_F(CentralTheme, ShapeWithoutTextBecomesAGroupWithATextBox)
{
    // The text box is copied from the "TextBox" master, so the conversion fails without the
    // libraries.
    ASSERT_TRUE(LoadLibraries());
    // A bystander below the box, to show that the regrouping leaves other members on the page.
    CPaint* pOther = AddBox(CDPoint(200, 200), true);
    CPaint* pBox = AddBox(CDPoint(800, 600), false);
    ASSERT_EQ(pBox->GetTextBlock(0), nullptr);
    m_View.m_selection = {pBox};
    // Counts both boxes. The group comes in as the shape goes out, so the total must not change.
    const int nMembers = Root()->GetMemberCount();

    m_Doc.BeginUndoTransaction();
    CPaint* pTheme = m_Branches.MakeCentralTheme(pBox);
    m_Doc.EndUndoTransaction();
    ASSERT_NE(pTheme, nullptr);
    ASSERT_NE(pTheme, pBox);
    EXPECT_EQ(pTheme->GetRole(), ROLE_CENTRAL_THEME);
    EXPECT_EQ(pBox->GetRole(), ROLE_NONE);
    EXPECT_EQ(pBox->GetParent(), pTheme);
    // On top of the page, in the shape's stead.
    EXPECT_EQ(Root()->GetMemberCount(), nMembers);
    EXPECT_EQ(MemberIndex(pTheme), nMembers - 1);
    // The shape is now a member of the group, no longer of the page itself.
    EXPECT_EQ(MemberIndex(pBox), -1);
    EXPECT_NE(MemberIndex(pOther), -1);
    ASSERT_EQ(pTheme->GetMemberCount(), 2);
    CPaint* pTextBox = pTheme->GetMember(1);
    EXPECT_EQ(static_cast<const char*>(pTextBox->GetTextBlock(0)->GetText()), std::string("Main Idea"));
    // The repositioning control is the last one, so the count is also its number in the text box's
    // pin formulas.
    const std::string n = std::to_string(pTheme->GetControls().size());
    EXPECT_EQ(Formula(pTextBox->GetTransformCells()->PinX), "Parent.Controls.X" + n);
    EXPECT_EQ(Formula(pTextBox->GetTransformCells()->PinY), "Parent.Controls.Y" + n);
    EXPECT_EQ(static_cast<const char*>(pTheme->GetControls().back()->m_strComment),
              std::string("Reposition Text"));
    // Action 2 edits the text on a double-click.
    EXPECT_EQ(pTheme->GetDblClickAction(), 2);
    EXPECT_EQ(Kinds(), "3 48 134");

    ASSERT_TRUE(Undo());
    EXPECT_EQ(MemberIndex(pTheme), -1);
    EXPECT_NE(MemberIndex(pBox), -1);
    EXPECT_EQ(Root()->GetMemberCount(), nMembers);
    EXPECT_EQ(pBox->GetRole(), ROLE_NONE);
    ASSERT_TRUE(Redo());
    ASSERT_EQ(Root()->GetMemberCount(), nMembers);
    // Fetched from the page again, so the check does not assume that Redo brings back the same
    // object as pTheme.
    CPaint* pAgain = Root()->GetMember(nMembers - 1);
    EXPECT_EQ(pAgain->GetRole(), ROLE_CENTRAL_THEME);
    EXPECT_TRUE(pAgain->Contains(pBox));
}

// LoadLibraries is deliberately not called here, so the lookup of the master finds nothing.
TEST_F(CentralTheme, MissingTextBoxMasterChangesNothing)
{
    CPaint* pBox = AddBox(CDPoint(800, 600), false);
    std::vector<std::string> boxes;
    m_driver.AnswerMessageBox([&](const CString& text, const CString&, UINT) {
        boxes.emplace_back(static_cast<const char*>(text));
        return IDOK;
    });
    m_Doc.BeginUndoTransaction();
    EXPECT_EQ(m_Branches.MakeCentralTheme(pBox), nullptr);
    // 0 shows that the refused conversion left no undo record.
    EXPECT_EQ(m_Doc.EndUndoTransaction(), 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("\"TextBox\""), std::string::npos) << boxes[0];
    EXPECT_NE(boxes[0].find("Branches.tvl"), std::string::npos) << boxes[0];
    EXPECT_EQ(pBox->GetRole(), ROLE_NONE);
    EXPECT_NE(MemberIndex(pBox), -1);

    // A branch asked for under it is refused as a whole.
    auto pShape = minddata::NewBranchMaster(ROLE_MAIN_CURVED);
    // The second attempt raises a message of its own, which needs its own answer.
    m_driver.AnswerMessageBox(IDOK);
    m_Doc.BeginUndoTransaction();
    // The branch needs its parent to become a theme first; as that fails, the branch is not
    // inserted either.
    EXPECT_FALSE(m_Branches.InsertBranchShape(pShape.get(), nullptr, pBox));
    m_Doc.CancelUndoTransaction();
    EXPECT_EQ(pBox->GetRole(), ROLE_NONE);
}

}  // namespace
