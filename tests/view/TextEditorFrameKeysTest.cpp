// The in-place editor of a map view among the frame's keys: the program's
// loop offers each key to the editor first, then to the frames, whose
// accelerator table (here the map's clipboard, Tab and Ctrl+M entries)
// turns the clipboard keys into the view's commands, so the control never
// cuts, copies or pastes by itself; the keys the editor keeps (Tab, Ctrl+M)
// never become the view's commands; and with the main window's own table,
// no caret or scroll key ends an edit or takes its keyboard.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "platform/mfc/CmdUI.h"
#include "platform/ole/Clipboard.h"
#include "platform/user/Accelerator.h"
#include "platform/user/Keyboard.h"
#include "resources/KestravIds.h"
#include "resources/ViewIds.h"
#include "tests/view/ViewFixture.h"

namespace viewtest {

// A map view that logs the clipboard and key commands that reach it; the
// clipboard commands stay enabled whatever the editor and the clipboard
// hold, so that only the keys' way to the view is tested.
class CKeyLoggingView : public CVelmoraView {
    DECLARE_DYNCREATE(CKeyLoggingView)
public:
    std::vector<std::string> m_commands;

protected:
    afx_msg void OnCut() { m_commands.push_back("cut"); }
    afx_msg void OnCopy() { m_commands.push_back("copy"); }
    afx_msg void OnPaste() { m_commands.push_back("paste"); }
    afx_msg void OnNextObject() { m_commands.push_back("next object"); }
    afx_msg void OnFill() { m_commands.push_back("fill"); }
    afx_msg void OnUpdateClipboard(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }
    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(CKeyLoggingView, CVelmoraView)

BEGIN_MESSAGE_MAP(CKeyLoggingView, CVelmoraView)
ON_COMMAND(ID_EDIT_CUT, OnCut)
ON_COMMAND(ID_EDIT_COPY, OnCopy)
ON_COMMAND(ID_EDIT_PASTE, OnPaste)
ON_COMMAND(ID_SELECT_NEXT_OBJECT, OnNextObject)
ON_COMMAND(ID_FILL_PROPERTIES, OnFill)
ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, OnUpdateClipboard)
ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, OnUpdateClipboard)
ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, OnUpdateClipboard)
END_MESSAGE_MAP()

namespace {

// The key taken through the program's loop step, where the windows'
// PreTranslateMessage (the editor's, then the frames' accelerators) comes
// first.
void KeyThroughLoop(platform::CTestDriver& driver, CWinApp& app, UINT nKey,
                    const std::vector<UINT>& modifiers)
{
    for (UINT nModifier : modifiers)
        driver.KeyDown(nModifier);
    driver.PressKey(nKey);
    for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it)
        driver.KeyUp(*it);
    MSG msg;
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE) && msg.message != WM_QUIT)
        app.PumpMessage();
}

class TextEditorFrameKeysTest : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        platform::ResetClipboard();
        // The map's entries for these keys.
        const ACCEL keys[] = {
            {FVIRTKEY | FCONTROL, 'X', ID_EDIT_CUT},        {FVIRTKEY | FCONTROL, 'C', ID_EDIT_COPY},
            {FVIRTKEY | FCONTROL, 'V', ID_EDIT_PASTE},      {FVIRTKEY, VK_TAB, ID_SELECT_NEXT_OBJECT},
            {FVIRTKEY | FCONTROL, 'M', ID_FILL_PROPERTIES},
        };
        m_hAccel = ::CreateAcceleratorTable(keys, static_cast<int>(std::size(keys)));
        ASSERT_NE(m_hAccel, nullptr);
        m_pMain->m_hAccelTable = m_hAccel;

        auto* pTemplate = new CMultiDocTemplate(
            7741, RUNTIME_CLASS(CVelmoraDoc), RUNTIME_CLASS(CViewTestFrame), RUNTIME_CLASS(CKeyLoggingView));
        m_pApp->AddDocTemplate(pTemplate);
        CDocument* pDoc = pTemplate->OpenDocumentFile(nullptr);
        ASSERT_NE(pDoc, nullptr);
        POSITION pos = pDoc->GetFirstViewPosition();
        m_pLoggingView = dynamic_cast<CKeyLoggingView*>(pDoc->GetNextView(pos));
        ASSERT_NE(m_pLoggingView, nullptr);
        Pump();
    }
    void TearDown() override
    {
        if (m_pMain != nullptr && m_pApp != nullptr && m_pApp->m_pMainWnd == m_pMain)
            m_pMain->m_hAccelTable = nullptr;
        ViewFixture::TearDown();
        if (m_hAccel != nullptr)
            ::DestroyAcceleratorTable(m_hAccel);
    }

    // The editor shown over the view with the text, all of it selected, and
    // the focus.
    CTextEditCtrl& ShowEditor(LPCTSTR text)
    {
        CTextEditCtrl& edit = *m_pLoggingView->GetTextEditor();
        edit.SetWindowPos(nullptr, 20, 20, 240, 80, SWP_NOZORDER | SWP_SHOWWINDOW);
        edit.SetWindowText(text);
        edit.SetSel(0, -1);
        edit.SetFocus();
        Pump();
        return edit;
    }
    void Key(UINT nKey, const std::vector<UINT>& modifiers)
    {
        KeyThroughLoop(m_driver, *m_pApp, nKey, modifiers);
        Pump();
    }
    std::string Text(CTextEditCtrl& edit)
    {
        CString str;
        edit.GetWindowText(str);
        return static_cast<LPCTSTR>(str);
    }

    HACCEL m_hAccel = nullptr;
    CKeyLoggingView* m_pLoggingView = nullptr;
};

TEST_F(TextEditorFrameKeysTest, ClipboardKeysReachTheViewNotTheControl)
{
    struct Case {
        const char* id;
        UINT nKey;
        std::vector<UINT> modifiers;
        const char* command;
    };
    const Case cases[] = {
        {"Ctrl+C", 'C', {VK_CONTROL}, "copy"},
        {"Ctrl+X", 'X', {VK_CONTROL}, "cut"},
        {"Ctrl+V", 'V', {VK_CONTROL}, "paste"},
        {"Ctrl+Insert", VK_INSERT, {VK_CONTROL}, "copy"},
        {"Shift+Insert", VK_INSERT, {VK_SHIFT}, "paste"},
        {"Shift+Delete", VK_DELETE, {VK_SHIFT}, "cut"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CTextEditCtrl& edit = ShowEditor("abc");
        platform::ResetClipboard();
        m_pLoggingView->m_commands.clear();
        Key(c.nKey, c.modifiers);
        EXPECT_EQ(m_pLoggingView->m_commands, std::vector<std::string>{c.command});
        EXPECT_EQ(Text(edit), "abc");
        EXPECT_TRUE(platform::ClipboardFormatList().empty()) << "the control's own WM_COPY";
        EXPECT_EQ(edit.m_bInsertMode, 1);
    }
}

TEST_F(TextEditorFrameKeysTest, TheEditorsOwnKeysComeBeforeTheFrames)
{
    struct Case {
        const char* id;
        UINT nKey;
        std::vector<UINT> modifiers;
        const char* text;
    };
    const Case cases[] = {
        {"Tab", VK_TAB, {}, "a\tc"},
        {"Ctrl+M", 'M', {VK_CONTROL}, "a\nc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CTextEditCtrl& edit = ShowEditor("abc");
        edit.SetSel(1, 2);
        m_pLoggingView->m_commands.clear();
        Key(c.nKey, c.modifiers);
        EXPECT_TRUE(m_pLoggingView->m_commands.empty());
        EXPECT_EQ(Text(edit), c.text);
    }
}

// The caret and scroll keys while a text is edited in place, with the main
// window's own table: the keys it turns into the view's commands (Ctrl+Home,
// Ctrl+End, the page keys, the plain arrows) and those it leaves to the
// editor all leave the edit running with the keyboard, so what is typed next
// goes into the text and not to the map.
class TextEditorMoveKeysTest : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        m_pMain->m_hAccelTable = ::LoadAccelerators(nullptr, MAKEINTRESOURCE(IDR_MAINFRAME));
        ASSERT_NE(m_pMain->m_hAccelTable, nullptr);
        ASSERT_NE(NewDoc(), nullptr);
        ASSERT_TRUE(SetClientSize(800, 600));
        View()->AttachPage(0);
        Pump();
    }
    void TearDown() override
    {
        if (m_pMain != nullptr && m_pApp != nullptr && m_pApp->m_pMainWnd == m_pMain)
            m_pMain->m_hAccelTable = nullptr;
        ViewFixture::TearDown();
    }
    void Key(UINT nKey, const std::vector<UINT>& modifiers = {})
    {
        KeyThroughLoop(m_driver, *m_pApp, nKey, modifiers);
        Pump();
    }
    std::string EditorText()
    {
        CString str;
        View()->GetTextEditor()->GetWindowText(str);
        return static_cast<LPCTSTR>(str);
    }
};

TEST_F(TextEditorMoveKeysTest, TheEditKeepsTheKeyboardAfterEveryMoveKey)
{
    struct Case {
        const char* id;
        UINT nKey;
        std::vector<UINT> modifiers;
    };
    const Case cases[] = {
        {"Ctrl+End", VK_END, {VK_CONTROL}},
        {"Ctrl+Home", VK_HOME, {VK_CONTROL}},
        {"Ctrl+Shift+End", VK_END, {VK_CONTROL, VK_SHIFT}},
        {"Ctrl+Shift+Home", VK_HOME, {VK_CONTROL, VK_SHIFT}},
        {"Home", VK_HOME, {}},
        {"End", VK_END, {}},
        {"Shift+Home", VK_HOME, {VK_SHIFT}},
        {"Shift+End", VK_END, {VK_SHIFT}},
        {"Left", VK_LEFT, {}},
        {"Shift+Right", VK_RIGHT, {VK_SHIFT}},
        {"Ctrl+Left", VK_LEFT, {VK_CONTROL}},
        {"Page Down", VK_NEXT, {}},
        {"Page Up", VK_PRIOR, {}},
    };
    CShape* pBox = AddBox(1000, 1400, 400, 120, "abc");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        View()->SelectShape(pBox);
        const CHARRANGE caret{2, 2};
        ASSERT_TRUE(View()->BeginTextEdit(pBox, &caret, FALSE));
        Pump();
        CWnd* pEditor = View()->GetTextEditor()->GetEditorWindow();
        ASSERT_EQ(::GetFocus(), pEditor->GetSafeHwnd());

        Key(c.nKey, c.modifiers);
        EXPECT_EQ(View()->IsEditingTextShape(), pBox) << "the edit goes on";
        EXPECT_TRUE(pEditor->IsWindowVisible());
        EXPECT_EQ(::GetFocus(), pEditor->GetSafeHwnd()) << "the editor keeps the keyboard";
        // What is typed next lands in the text being edited (a shifted key
        // may have selected part of it, which the letter replaces).
        Key('Q');
        const std::string text = EditorText();
        EXPECT_GT(text.size(), 1u) << text;
        EXPECT_NE(text.find_first_of("qQ"), std::string::npos) << text;
        EXPECT_EQ(View()->IsEditingTextShape(), pBox);
        View()->EndTextEdit(TRUE);
        Pump();
    }
}

}  // namespace
}  // namespace viewtest
