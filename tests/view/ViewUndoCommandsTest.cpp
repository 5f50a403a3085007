// Undo and Redo from the view's menu and toolbar: their states follow the
// document's history and the running text edit, the commands step through
// the history, and a text edit is settled before its object can go.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/shapes/Group.h"
#include "maps/BuiltInLibraries.h"
#include "platform/mfc/CmdUI.h"
#include "resources/KestravIds.h"
#include "resources/ViewIds.h"
#include "tests/support/TestEnv.h"
#include "tests/view/CommandProbe.h"
#include "tests/view/ViewFixture.h"
#include "tools/minddata/masters/MindMasters.h"

namespace viewtest {
namespace {

using CStateProbe = CCommandProbe;

class ViewUndoCommands : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        ASSERT_NE(NewDoc(), nullptr);
        ASSERT_TRUE(SetClientSize(800, 600));
        View()->AttachPage(0);
        Pump();
        const std::string strFolder = testenv::MakeTempDir("viewundo");
        std::filesystem::create_directories(strFolder + "/MindData");
        ASSERT_TRUE(minddata::WriteMindData(strFolder + "/MindData"));
        m_bLibraries = LoadBuiltInLibraries(strFolder.c_str()) != FALSE;
        ASSERT_TRUE(m_bLibraries);
    }
    void TearDown() override
    {
        if (m_bLibraries)
            DeleteBuiltInLibraries();
        ViewFixture::TearDown();
    }
    // 1 enabled, 0 disabled, -1 no handler answered.
    int State(UINT nID)
    {
        CStateProbe probe;
        probe.m_nID = nID;
        View()->OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &probe, nullptr);
        return probe.m_nEnabled;
    }
    void Command(UINT nID)
    {
        View()->SendMessage(WM_COMMAND, nID);
        Pump();
    }
    int Members() { return Page()->GetRootGroup()->GetMemberCount(); }
    CTextEditCtrl* Editor() { return View()->GetTextEditor(); }

    bool m_bLibraries = false;
};

// A blank map has nothing to take back; Add Branch makes one step, which
// Undo takes back and Redo repeats, the two states following each step.
TEST_F(ViewUndoCommands, StatesFollowTheHistory)
{
    struct Step {
        const char* id;
        UINT nCommand;  // 0: none, the states of a blank map
        int nMembers;
        int nUndo;
        int nRedo;
    };
    const Step steps[] = {
        {"blank map", 0, 0, 0, 0},
        {"after Add Branch", ID_ADD_BRANCH, 1, 1, 0},
        {"after Undo", ID_EDIT_UNDO, 0, 0, 1},
        {"after Redo", ID_EDIT_REDO, 1, 1, 0},
        {"Redo again does nothing", ID_EDIT_REDO, 1, 1, 0},
        {"after a second Undo", ID_EDIT_UNDO, 0, 0, 1},
        {"Undo again does nothing", ID_EDIT_UNDO, 0, 0, 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.id);
        if (step.nCommand != 0)
            Command(step.nCommand);
        EXPECT_EQ(Members(), step.nMembers);
        EXPECT_EQ(State(ID_EDIT_UNDO), step.nUndo);
        EXPECT_EQ(State(ID_EDIT_REDO), step.nRedo);
        for (int i = 0; i < View()->GetSelectionCount(); ++i)
            EXPECT_NE(Page()->GetRootGroup()->IndexOfMember(View()->GetSelectedObject(i)), -1)
                << "only objects of the page are selected";
    }
}

// While the new branch's text is edited, Undo stays available: with the
// text untouched the edit ends and the branch goes; a modified text alone
// enables Undo even with an empty history.
TEST_F(ViewUndoCommands, UndoDuringATextEdit)
{
    Command(ID_ADD_BRANCH);
    ASSERT_EQ(Members(), 1);
    CPaint* pBranch = Page()->GetRootGroup()->GetMember(0);
    if (!View()->IsEditingText()) {
        ASSERT_TRUE(View()->BeginTextEdit(pBranch, nullptr, TRUE));
    }
    ASSERT_NE(Editor(), nullptr);
    Editor()->SetModify(FALSE);
    EXPECT_EQ(State(ID_EDIT_UNDO), 1);
    Command(ID_EDIT_UNDO);
    EXPECT_FALSE(View()->IsEditingText());
    EXPECT_EQ(Members(), 0);
    EXPECT_EQ(State(ID_EDIT_REDO), 1);

    // With the history emptied only a modified text enables Undo.
    Command(ID_EDIT_REDO);
    ASSERT_EQ(Members(), 1);
    pBranch = Page()->GetRootGroup()->GetMember(0);
    Doc()->GetUndoHistory()->RemoveAll();
    ASSERT_TRUE(View()->BeginTextEdit(pBranch, nullptr, TRUE));
    EXPECT_EQ(State(ID_EDIT_UNDO), 0) << "nothing to undo, the text untouched";
    Editor()->SetModify(TRUE);
    EXPECT_EQ(State(ID_EDIT_UNDO), 1) << "the modified text can be taken back";
    View()->EndTextEdit(TRUE);
}

// Undo during a modified edit never leaves the editor open over an object
// the step removed.
TEST_F(ViewUndoCommands, NoEditStaysOverARemovedObject)
{
    Command(ID_ADD_BRANCH);
    ASSERT_EQ(Members(), 1);
    CPaint* pBranch = Page()->GetRootGroup()->GetMember(0);
    if (!View()->IsEditingText()) {
        ASSERT_TRUE(View()->BeginTextEdit(pBranch, nullptr, TRUE));
    }
    ASSERT_NE(Editor(), nullptr);
    Editor()->SetModify(TRUE);
    Command(ID_EDIT_UNDO);
    EXPECT_FALSE(View()->IsEditingText() && Page()->GetRootGroup()->IndexOfMember(pBranch) == -1)
        << "no edit over an object the Undo removed";
}

}  // namespace
}  // namespace viewtest
