// Edits of a mind map taken back by Undo, and the state they start from: a
// branch nudged with Shift and an arrow gets back the tip formulas the
// program wrote, a branch added to a plain box leaves no reader of the
// box's cells behind, a connector taken out of a group by Undo gets the
// pin its ends give, a branch the turning keys leave alone is not turned
// by Undo; the values of a new branch's tip and of a new
// connector's text pin are what their formulas give, so that nothing
// evaluating them again (an Undo among others) changes what a save writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/cells/DependencyRegistry.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/TextBlock.h"
#include "maps/BuiltInLibraries.h"
#include "platform/user/Keyboard.h"
#include "resources/KestravIds.h"
#include "resources/ViewIds.h"
#include "tests/support/TestEnv.h"
#include "tests/view/MindDataViewFixture.h"
#include "tools/minddata/masters/MindMasters.h"

namespace viewtest {
namespace {

// What a cell holds, as a save writes it.
struct CellState {
    std::string formula;
    int nKind = 0;
    double dValue = 0.0;
};

CellState StateOf(const CCell& cell)
{
    return {std::string(cell.GetFormulaText()), cell.GetKind(), cell.GetNumber()};
}

void ExpectSameCell(const CellState& a, const CellState& b, const char* pszName)
{
    SCOPED_TRACE(pszName);
    EXPECT_EQ(a.formula, b.formula);
    EXPECT_EQ(a.nKind, b.nKind);
    EXPECT_NEAR(a.dValue, b.dValue, 1e-9);
}

class MapUndo : public MindDataViewFixture {
protected:
    MapUndo()
        : MindDataViewFixture("map-undo")
    {
    }
    void SetUp() override
    {
        MindDataViewFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NE(NewDoc(), nullptr);
        ASSERT_TRUE(SetClientSize(800, 600));
        View()->AttachPage(0);
        Pump();
    }
    void Command(UINT nID)
    {
        View()->SendMessage(WM_COMMAND, nID);
        Pump();
    }
    CGroup* Root() { return Page(0)->GetRootGroup(); }
    // A central theme with one branch; the branch.
    CPaint* ThemeWithBranch()
    {
        Command(ID_ADD_BRANCH);
        if (Root()->GetMemberCount() != 1)
            return nullptr;
        View()->DeselectAll(-1);
        View()->SelectShape(Root()->GetMember(0), FALSE);
        Command(ID_ADD_BRANCH);
        View()->DeselectAll(-1);
        Pump();
        for (int i = 0; i < Root()->GetMemberCount(); ++i)
            if (Root()->GetMember(i)->GetParentBranch() != nullptr)
                return Root()->GetMember(i);
        return nullptr;
    }
    // The key pressed nRepeats + 1 times with the modifier held.
    void PressWith(UINT nModifier, UINT nKey, int nRepeats)
    {
        View()->SetFocus();
        m_driver.KeyDown(nModifier);
        for (int i = 0; i <= nRepeats; ++i)
            m_driver.KeyDown(nKey);
        Pump();
        m_driver.KeyUp(nKey);
        m_driver.KeyUp(nModifier);
        Pump();
    }
};

// A branch nudged sideways and back up: Undo puts back the tip's formulas
// as the program wrote them (relative to the parent's side), not as the
// nudge rewrote them.
TEST_F(MapUndo, NudgedBranchGetsItsTipFormulasBack)
{
    const UINT kKeys[] = {VK_RIGHT, VK_LEFT, VK_DOWN};
    for (const UINT nKey : kKeys) {
        SCOPED_TRACE("key " + std::to_string(nKey));
        CPaint* pBranch = ThemeWithBranch();
        ASSERT_NE(pBranch, nullptr);
        ASSERT_GE(pBranch->GetControls().size(), 2u);
        const CShapeControl& tip = *pBranch->GetControls()[1];
        ASSERT_TRUE(tip.X.HasFlag8()) << "the tip starts as a formula the program wrote";
        const CellState x = StateOf(tip.X);
        const CellState y = StateOf(tip.Y);

        View()->SelectShape(pBranch, FALSE);
        Pump();
        PressWith(VK_SHIFT, nKey, 2);
        Command(kIdEditUndo);

        ExpectSameCell(StateOf(tip.X), x, "tip X");
        ExpectSameCell(StateOf(tip.Y), y, "tip Y");
        m_pApp->CloseAllDocuments(TRUE);
        Pump();
        ASSERT_NE(NewDoc(), nullptr);
        View()->AttachPage(0);
        Pump();
    }
}

// A new branch's tip is written as formulas of six decimals: the values the
// cells hold are what those formulas give, so that nothing that evaluates
// them later (an Undo, a layout) moves the tip by the rounding.
TEST_F(MapUndo, NewBranchTipHoldsWhatItsFormulasGive)
{
    // Branches after the first are spread below their siblings by distances
    // that six decimals do not hold.
    ASSERT_NE(ThemeWithBranch(), nullptr);
    CPaint* pTheme = Root()->GetMember(0);
    for (int i = 0; i < 3; ++i) {
        View()->DeselectAll(-1);
        View()->SelectShape(pTheme, FALSE);
        Command(ID_ADD_BRANCH);
    }
    int nBranches = 0;
    for (int i = 0; i < Root()->GetMemberCount(); ++i) {
        CPaint* pBranch = Root()->GetMember(i);
        if (pBranch->GetParentBranch() == nullptr || pBranch->GetControls().size() < 2)
            continue;
        ++nBranches;
        CShapeControl& tip = *pBranch->GetControls()[1];
        for (CDoubleCell* pCell : {&tip.X, &tip.Y}) {
            ASSERT_TRUE(pCell->IsFormula());
            const double dHeld = pCell->GetNumber();
            pCell->SetUpToDate(FALSE);
            pCell->Evaluate();
            EXPECT_EQ(pCell->GetNumber(), dHeld) << pCell->GetFormulaText();
        }
    }
    EXPECT_EQ(nBranches, 4);
}

// Connect joins two boxes with a connector whose text box is sized by its
// formulas; the text's pin, half the box, and its layout follow at once.
TEST_F(MapUndo, ConnectorTextPinFollowsItsBox)
{
    CShape* pFrom = AddBox(300.0, 2200.0, 200.0, 100.0, "from");
    CShape* pTo = AddBox(900.0, 2500.0, 200.0, 100.0, "to");
    View()->SelectShape(pFrom, FALSE);
    View()->SelectShape(pTo, TRUE);
    Command(ID_CONNECT_FIGURES);
    CPaint* pConnector = Root()->GetMember(Root()->GetMemberCount() - 1);
    ASSERT_TRUE(pConnector->IsConnector());
    CTextBlock* pText = pConnector->GetTextBlock(0);
    ASSERT_NE(pText, nullptr);
    ASSERT_GT(pText->TextWidth.GetValue(), 0.0);
    EXPECT_DOUBLE_EQ(pText->TextPinX.GetValue(), pText->TextWidth.GetValue() * 0.5);
    EXPECT_DOUBLE_EQ(pText->TextPinY.GetValue(), pText->TextHeight.GetValue() * 0.5);
    // The empty text is laid out around the pin, as any later layout puts it.
    EXPECT_DOUBLE_EQ(pText->GetTextExtentMin().x, pText->TextPinX.GetValue());
    EXPECT_DOUBLE_EQ(pText->GetTextExtentMax().y, pText->TextHeight.GetValue());
}

// Add Branch on a plain box makes it a central theme whose cells the new
// formulas read; Undo leaves the box's cells as they were, no longer read
// by anything and without the mark of cells that are.
TEST_F(MapUndo, BranchOnABoxTakenBackLeavesItsCellsUnread)
{
    CShape* pBox = AddBox(900.0, 2500.0, 200.0, 100.0, "to");
    CTransformCells& cells = *pBox->GetTransformCells();
    CCell* const kCells[] = {&cells.Angle, &cells.FlipX, &cells.FlipY};
    std::vector<int> kinds;
    for (CCell* pCell : kCells)
        kinds.push_back(pCell->GetKind());
    View()->SelectShape(pBox, FALSE);
    Command(ID_ADD_BRANCH);
    ASSERT_GT(Root()->GetMemberCount(), 1);
    Command(kIdEditUndo);
    ASSERT_EQ(Root()->GetMemberCount(), 1);
    CDependencyRegistry* pRegistry = Page(0)->GetDependencyRegistry();
    ASSERT_NE(pRegistry, nullptr);
    for (size_t i = 0; i < std::size(kCells); ++i) {
        SCOPED_TRACE("cell " + std::to_string(i));
        EXPECT_EQ(kCells[i]->GetKind(), kinds[i]);
        EXPECT_EQ(pRegistry->FindCellEntry(kCells[i]), nullptr);
    }
}

// Group takes a connector into a group's coordinates; Undo puts its ends
// back on the page, and what the ends give (its pin, its bounds) follows.
TEST_F(MapUndo, GroupTakenBackPutsAConnectorsPinWithItsEnds)
{
    CShape* pFrom = AddBox(300.0, 2200.0, 200.0, 100.0, "from");
    CShape* pTo = AddBox(900.0, 2500.0, 200.0, 100.0, "to");
    View()->SelectShape(pFrom, FALSE);
    View()->SelectShape(pTo, TRUE);
    Command(ID_CONNECT_FIGURES);
    CPaint* pConnector = Root()->GetMember(Root()->GetMemberCount() - 1);
    ASSERT_TRUE(pConnector->IsConnector());
    const CTransformCells& cells = *pConnector->GetTransformCells();
    const CDPoint pin(cells.PinX.GetValue(), cells.PinY.GetValue());
    ASSERT_DOUBLE_EQ(pin.x, (pConnector->BeginX.GetValue() + pConnector->EndX.GetValue()) / 2.0);
    const CDPoint boundsMin = *pConnector->GetBoundsMin();

    View()->DeselectAll(-1);
    View()->SelectShape(pConnector, FALSE);
    View()->SelectShape(pTo, TRUE);
    Command(ID_GROUP);
    ASSERT_NE(pConnector->GetParent(), Root());
    Command(kIdEditUndo);
    ASSERT_EQ(pConnector->GetParent(), Root());

    EXPECT_DOUBLE_EQ(cells.PinX.GetValue(), pin.x);
    EXPECT_DOUBLE_EQ(cells.PinY.GetValue(), pin.y);
    EXPECT_NEAR(pConnector->GetBoundsMin()->x, boundsMin.x, 1e-6);
    EXPECT_NEAR(pConnector->GetBoundsMin()->y, boundsMin.y, 1e-6);
}

// Ctrl and an arrow turn the selection, but a branch keeps the direction
// the map gives it: Undo turns back the box turned with it and leaves the
// branch as it stood.
TEST_F(MapUndo, UndoTurnsBackOnlyWhatTheKeysTurned)
{
    const UINT kKeys[] = {VK_LEFT, VK_RIGHT};
    for (const UINT nKey : kKeys) {
        SCOPED_TRACE("key " + std::to_string(nKey));
        CPaint* pBranch = ThemeWithBranch();
        ASSERT_NE(pBranch, nullptr);
        CShape* pBox = AddBox(300.0, 2200.0, 200.0, 100.0, "box");
        const CTransformCells& cells = *pBranch->GetTransformCells();
        const double dAngle = cells.Angle.GetValue();
        const CDPoint pin(cells.PinX.GetValue(), cells.PinY.GetValue());
        const CellState x = StateOf(pBranch->GetControls()[1]->X);
        const CellState y = StateOf(pBranch->GetControls()[1]->Y);

        View()->SelectShape(pBranch, FALSE);
        View()->SelectShape(pBox, TRUE);
        Pump();
        PressWith(VK_CONTROL, nKey, 2);
        ASSERT_NE(pBox->GetTransformCells()->Angle.GetValue(), 0.0);
        Command(kIdEditUndo);

        EXPECT_NEAR(pBox->GetTransformCells()->Angle.GetValue(), 0.0, 1e-12);
        EXPECT_EQ(cells.Angle.GetValue(), dAngle);
        EXPECT_NEAR(cells.PinX.GetValue(), pin.x, 1e-9);
        EXPECT_NEAR(cells.PinY.GetValue(), pin.y, 1e-9);
        ExpectSameCell(StateOf(pBranch->GetControls()[1]->X), x, "tip X");
        ExpectSameCell(StateOf(pBranch->GetControls()[1]->Y), y, "tip Y");
        m_pApp->CloseAllDocuments(TRUE);
        Pump();
        ASSERT_NE(NewDoc(), nullptr);
        View()->AttachPage(0);
        Pump();
    }
}

}  // namespace
}  // namespace viewtest
