// The editor's keys and menu during a real edit of a shape's text in the map
// view, keys taken through the program's loop (the windows'
// PreTranslateMessage first): Enter ends the edit of a branch and breaks
// the line of any other shape, Esc ends every edit, the menu (Shift+F10)
// runs for the main frame and its commands reach the view, and an edit
// starts in the application's insert mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/shapes/Shape.h"
#include "platform/user/Keyboard.h"
#include "platform/user/MenuLoop.h"
#include "resources/KestravIds.h"
#include "tests/support/ProgramLoop.h"
#include "tests/view/ViewFixture.h"

namespace viewtest {
namespace {

class TextEditorInEditTest : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        ASSERT_NE(NewDoc(), nullptr);
        ASSERT_TRUE(SetClientSize(600, 400));
        m_pBox = AddBox(600.0, 400.0, 300.0, 120.0, "abc");
        ASSERT_NE(m_pBox, nullptr);
        Pump();
    }

    CTextEditCtrl& Edit() { return *View()->GetTextEditor(); }
    // An edit of the box with the caret at 1.
    void Begin()
    {
        const CHARRANGE caret{1, 1};
        ASSERT_TRUE(View()->BeginTextEdit(m_pBox, &caret, FALSE));
        Run();
        EXPECT_EQ(::GetFocus(), Edit().m_hWnd) << "the edit gives the shown editor the focus";
        // The keys below are the editor's whoever has the focus now.
        Edit().SetFocus();
        Run();
    }
    // What is queued, through the program's loop step.
    void Run()
    {
        testenv::DispatchQueued(*m_pApp);
        Pump();
    }
    void Key(UINT nKey, const std::vector<UINT>& modifiers = {})
    {
        for (UINT nModifier : modifiers)
            m_driver.KeyDown(nModifier);
        m_driver.PressKey(nKey);
        for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it)
            m_driver.KeyUp(*it);
        Run();
    }
    std::string EditorText()
    {
        CString str;
        Edit().GetWindowText(str);
        return static_cast<LPCTSTR>(str);
    }

    CShape* m_pBox = nullptr;
};

TEST_F(TextEditorInEditTest, EnterEndsABranchsEditAndBreaksOtherLines)
{
    struct Case {
        const char* id;
        int nRole;  // 0 a plain shape, 2 a branch
        UINT nKey;
        std::vector<UINT> modifiers;
        bool bEditing;     // the edit still runs afterwards
        const char* text;  // the editor's text while it runs
    };
    const Case cases[] = {
        {"Enter in a plain shape", 0, VK_RETURN, {}, true, "a\nbc"},
        {"Shift+Enter in a plain shape", 0, VK_RETURN, {VK_SHIFT}, true, "a\nbc"},
        {"Enter in a branch", 2, VK_RETURN, {}, false, ""},
        {"Shift+Enter in a branch", 2, VK_RETURN, {VK_SHIFT}, true, "a\nbc"},
        {"Esc in a plain shape", 0, VK_ESCAPE, {}, false, ""},
        {"Esc in a branch", 2, VK_ESCAPE, {}, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // A box of its own: an edit that ends writes its text back.
        m_pBox = AddBox(600.0, 400.0, 300.0, 120.0, "abc");
        m_pBox->SetRole(c.nRole);
        Pump();
        Begin();
        ASSERT_TRUE(View()->IsEditingText());
        EXPECT_EQ(Edit().m_bMapObject, c.nRole != 0 ? 1 : 0);
        Key(c.nKey, c.modifiers);
        EXPECT_EQ(View()->IsEditingText() != FALSE, c.bEditing);
        if (c.bEditing) {
            EXPECT_EQ(EditorText(), c.text);
            EXPECT_TRUE(Edit().IsWindowVisible());
            View()->EndTextEdit(TRUE);
            Run();
        } else {
            EXPECT_FALSE(Edit().IsWindowVisible());
            EXPECT_EQ(::GetFocus(), View()->GetSafeHwnd()) << "the view takes the focus back";
        }
    }
}

TEST_F(TextEditorInEditTest, TheMenusSelectAllReachesTheView)
{
    Begin();
    HWND hwndOwner = nullptr;
    m_driver.AnswerModal(platform::ModalKind::Menu, [&](HWND) {
        hwndOwner = platform::GetMenuLoopOwner();
        const std::vector<platform::MenuLoopPopup> popups = platform::GetMenuLoopPopups();
        ASSERT_EQ(popups.size(), 1u);
        ASSERT_EQ(::GetMenuItemID(popups[0].hMenu, 3), static_cast<UINT>(ID_EDIT_SELECT_ALL));
        m_driver.ClickMenuItems({3});  // Select All
    });
    Key(VK_F10, {VK_SHIFT});
    EXPECT_EQ(hwndOwner, m_pMain->m_hWnd) << "the main frame owns the menu";
    long nStart = -1;
    long nEnd = -1;
    Edit().GetSel(nStart, nEnd);
    EXPECT_EQ(nStart, 0);
    EXPECT_EQ(nEnd, 3);
    EXPECT_TRUE(View()->IsEditingText());
}

TEST_F(TextEditorInEditTest, AnEditStartsInTheApplicationsInsertMode)
{
    for (BOOL bInsert : {FALSE, TRUE}) {
        SCOPED_TRACE(bInsert ? "insert" : "overwrite");
        m_pBox = AddBox(600.0, 400.0, 300.0, 120.0, "abc");
        Pump();
        m_services.m_bInsertMode = bInsert;
        Begin();
        EXPECT_EQ(Edit().m_bInsertMode, bInsert);
        EXPECT_EQ(Edit().GetEditFlags() & CTextEditCtrl::kInsertSynthesized, 0) << "its key has come";
        m_driver.TypeText("X");
        Run();
        EXPECT_EQ(EditorText(), bInsert ? "aXbc" : "aXc");
        View()->EndTextEdit(TRUE);
        Run();
    }
}

}  // namespace
}  // namespace viewtest
