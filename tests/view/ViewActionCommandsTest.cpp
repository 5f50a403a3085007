// The Action1 to Action10 commands through the real view: which items are
// enabled (rows whose Action value is not 0 passed over, disabled rows
// keeping their numbers, a group's active member's rows, nothing selected,
// ten thousand rows all passed over) and that the enabled item runs the
// row it names, as its prompt describes it.
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "document/Drawing.h"
#include "document/UndoHistory.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Shape.h"
#include "platform/mfc/CmdUI.h"
#include "resources/ViewIds.h"
#include "tests/view/CommandProbe.h"
#include "tests/view/ViewFixture.h"

namespace viewtest {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The states of Action1 to Action10 (1 enabled, 0 disabled).
using ItemStates = std::array<int, 10>;

struct Row {
    double dAction;  // the Action cell's value: not 0 passes the row over
    bool bDisabled;
};

using CStateProbe = CCommandProbe;

class ViewActionCommands : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        ASSERT_NE(NewDoc(), nullptr);
        ASSERT_TRUE(SetClientSize(800, 600));
        View()->AttachPage(0);
        Pump();
    }

    static void AddRows(CPaint* pObject, const std::vector<Row>& rows)
    {
        for (const Row& row : rows) {
            auto pAction = std::make_unique<CShapeAction>();
            pAction->Action.SetValue(row.dAction);
            pAction->Prompt.SetText(("row " + std::to_string(pObject->GetActions().size() + 1)).c_str());
            pAction->Disabled.SetValue(static_cast<BYTE>(row.bDisabled ? 1 : 0));
            pObject->GetActions().push_back(std::move(pAction));
        }
    }
    ItemStates States()
    {
        ItemStates states{};
        for (int i = 0; i < 10; ++i) {
            CStateProbe probe;
            probe.m_nID = ID_ACTION_FIRST + static_cast<UINT>(i);
            View()->OnCmdMsg(probe.m_nID, CN_UPDATE_COMMAND_UI, &probe, nullptr);
            states[static_cast<size_t>(i)] = probe.m_nEnabled;
        }
        return states;
    }
    std::string Prompt(int n) const
    {
        CString strText = "none";
        View()->GetActionPrompt(ID_ACTION_FIRST + static_cast<UINT>(n - 1), strText);
        return std::string(strText);
    }
    CGroup* Root() const { return Page()->GetRootGroup(); }
    // A group on the root holding the box, taken off the root.
    CGroup* GroupOf(CShape* pMember)
    {
        auto pOwned = std::make_unique<CGroup>();
        CTransformCells* t = pOwned->GetTransformCells();
        t->Width.SetValue(400);
        t->Height.SetValue(400);
        t->PinX.SetValue(300);
        t->PinY.SetValue(300);
        t->LocPinX.SetValue(200);
        t->LocPinY.SetValue(200);
        pOwned->UpdateLocPinCache();
        auto* pGroup = static_cast<CGroup*>(AddShape(std::move(pOwned)));
        std::unique_ptr<CPaint> pTaken = Root()->RemoveMember(Root()->IndexOfMember(pMember));
        pMember->SetParent(pGroup);
        pMember->SetParentTransform(pGroup->GetLocalToPageTransform());
        pGroup->AddChild(std::move(pTaken));
        return pGroup;
    }
};

// Rows passed over raise the numbers of the rows after them; a disabled
// row keeps its number; a value that is not a number counts; the prompt of
// an enabled item is its row's.
TEST_F(ViewActionCommands, ItemsCountTheRowsAsTheActionsRun)
{
    struct Case {
        const char* id;
        std::vector<Row> rows;
        ItemStates states;
        std::vector<std::string> prompts;  // of Action1, Action2, ...
    };
    const Case cases[] = {
        {"no rows", {}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {"none"}},
        {"the second of three passed over",
         {{0, false}, {5, false}, {0, false}},
         {1, 1, 0, 0, 0, 0, 0, 0, 0, 0},
         {"row 1", "row 3", "none"}},
        {"a disabled row keeps its number",
         {{0, false}, {0, true}, {0, false}},
         {1, 0, 1, 0, 0, 0, 0, 0, 0, 0},
         {"row 1", "row 2", "row 3"}},
        {"passed over and disabled",
         {{-1, false}, {0, true}, {2, true}, {0, false}},
         {0, 1, 0, 0, 0, 0, 0, 0, 0, 0},
         {"row 2", "row 4", "none"}},
        {"a value that is no number counts", {{kNaN, false}, {0, false}}, {1, 1, 0, 0, 0, 0, 0, 0, 0, 0}, {}},
        {"twelve rows: ten items", std::vector<Row>(12, Row{0, false}), {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CShape* pBox = AddBox(300, 300);
        AddRows(pBox, c.rows);
        View()->DeselectAll();
        View()->SelectShape(pBox);
        EXPECT_EQ(States(), c.states);
        for (size_t i = 0; i < c.prompts.size(); ++i)
            EXPECT_EQ(Prompt(static_cast<int>(i) + 1), c.prompts[i]) << "Action" << i + 1;
    }
}

// Nothing selected: every item is disabled.
TEST_F(ViewActionCommands, NothingSelectedDisablesAll)
{
    CShape* pBox = AddBox(300, 300);
    AddRows(pBox, {{0, false}, {0, false}});
    View()->DeselectAll();
    EXPECT_EQ(States(), (ItemStates{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

// With a member of a group active the member's rows count, not the
// group's.
TEST_F(ViewActionCommands, AnActiveMembersRowsCount)
{
    CShape* pMember = AddBox(300, 300);
    AddRows(pMember, {{0, false}, {0, false}, {0, false}});
    CGroup* pGroup = GroupOf(pMember);
    AddRows(pGroup, {{0, false}});
    View()->DeselectAll();
    View()->SelectShape(pGroup);
    EXPECT_EQ(States(), (ItemStates{1, 0, 0, 0, 0, 0, 0, 0, 0, 0})) << "the group's own row";
    ASSERT_TRUE(View()->SetSelectedSubShape(pGroup, pMember));
    EXPECT_EQ(States(), (ItemStates{1, 1, 1, 0, 0, 0, 0, 0, 0, 0})) << "the member's rows";
}

// Ten thousand rows all passed over: the walk ends at the last row, every
// item is disabled and no command runs anything.
TEST_F(ViewActionCommands, TenThousandRowsPassedOverEnableNothing)
{
    CShape* pBox = AddBox(300, 300);
    AddRows(pBox, std::vector<Row>(10000, Row{1, false}));
    View()->SelectShape(pBox);
    EXPECT_EQ(States(), (ItemStates{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    const int nSteps = Doc()->GetDrawing()->GetUndoHistory()->GetCount();
    for (int i = 0; i < 10; ++i)
        View()->RunShapeAction(i + 1);
    EXPECT_EQ(Doc()->GetDrawing()->GetUndoHistory()->GetCount(), nSteps);

    // One counted row after them is Action1, and the only one.
    AddRows(pBox, {{0, false}});
    EXPECT_EQ(States(), (ItemStates{1, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Prompt(1), "row 10001");
}

// The command runs the row its item names: Action2 with the second row
// passed over runs the third, as one undo step.
TEST_F(ViewActionCommands, TheCommandRunsTheRowItNames)
{
    CShape* pBox = AddBox(300, 300);
    const std::vector<const char*> formulas = {"_SETF(\"Width\";10)", nullptr, "_SETF(\"Width\";30)"};
    for (const char* pszFormula : formulas) {
        auto pAction = std::make_unique<CShapeAction>();
        if (pszFormula != nullptr) {
            pAction->Action.SetFormulaText(pszFormula);
            pAction->Action.CompileFormula(pBox);
        } else {
            pAction->Action.SetValue(5.0);
        }
        pBox->GetActions().push_back(std::move(pAction));
    }
    View()->SelectShape(pBox);
    const double dBefore = pBox->GetTransformCells()->Width.GetValue();
    View()->SendMessage(WM_COMMAND, ID_ACTION_FIRST + 1);
    Pump();
    EXPECT_EQ(pBox->GetTransformCells()->Width.GetValue(), 30.0);
    View()->SendMessage(WM_COMMAND, ID_ACTION_FIRST + 2);
    Pump();
    EXPECT_EQ(pBox->GetTransformCells()->Width.GetValue(), 30.0) << "Action3 is disabled";
    ASSERT_TRUE(Doc()->OnEditUndo());
    EXPECT_EQ(pBox->GetTransformCells()->Width.GetValue(), dBefore);
}

}  // namespace
}  // namespace viewtest
