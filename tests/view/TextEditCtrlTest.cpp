// The in-place text editor as a window: its keys (Tab, Enter, Esc, Insert,
// Ctrl+M, the clipboard keys), the right-button menu for the top-level
// window, the dotted one-pixel frame and the input language; and its text
// ranges read and written in the code pages of their charsets. The editor
// sits in a child window (the view's place) of a top-level window (the
// frame's), and keys go through a loop that offers them to the windows'
// PreTranslateMessage first, as the program's loop does.
#include "view/TextEditCtrl.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/base/CodePage.h"
#include "platform/base/GlobalMemory.h"
#include "platform/gdi/Gdi.h"
#include "platform/host/TestDriver.h"
#include "platform/mfc/WinApp.h"
#include "platform/mfc/Wnd.h"
#include "platform/ole/Clipboard.h"
#include "platform/ole/OleIPFrameWnd.h"
#include "platform/user/ControlMessages.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Menu.h"
#include "platform/user/MenuLoop.h"
#include "platform/user/Paint.h"
#include "resources/KestravIds.h"

namespace {

constexpr UINT kEditorId = CTextEditCtrl::kControlId;

std::vector<std::string>& Log()
{
    static std::vector<std::string> s_log;
    return s_log;
}

// The frame's part: the insert-mode report (kept as the application keeps
// its mode) and the commands that reach it.
class CTopWindow : public CWnd {
public:
    int m_bInsertMode = 1;
    HWND m_hwndReporter = nullptr;

    afx_msg void OnInsertToggled(NMHDR* pNMHDR, LRESULT* pResult)
    {
        m_bInsertMode = m_bInsertMode ? 0 : 1;
        m_hwndReporter = pNMHDR->hwndFrom;
        Log().push_back("insert toggled");
        *pResult = 0;
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        Log().push_back("cmd " + std::to_string(LOWORD(wParam)));
        return CWnd::OnCommand(wParam, lParam);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTopWindow, CWnd)
ON_NOTIFY(CTextEditCtrl::kInsertModeToggled, kEditorId, OnInsertToggled)
END_MESSAGE_MAP()

// The view's part: the editor's NM_RETURN, and whether the editor was busy
// when it announced a change of protected text.
class CViewWindow : public CWnd {
public:
    CTextEditCtrl m_edit;
    HWND m_hwndReporter = nullptr;

    afx_msg void OnEditorReturn(NMHDR* pNMHDR, LRESULT* pResult)
    {
        m_hwndReporter = pNMHDR->hwndFrom;
        Log().push_back("return");
        *pResult = 0;
    }
    afx_msg void OnProtected(NMHDR*, LRESULT* pResult)
    {
        Log().push_back(m_edit.m_bBusy ? "protected busy" : "protected");
        *pResult = 0;
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (lParam == 0)
            Log().push_back("view cmd " + std::to_string(LOWORD(wParam)));
        return CWnd::OnCommand(wParam, lParam);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CViewWindow, CWnd)
ON_NOTIFY(NM_RETURN, kEditorId, OnEditorReturn)
ON_NOTIFY(EN_PROTECTED, kEditorId, OnProtected)
END_MESSAGE_MAP()

// The frame of a map edited in place, a child of its container's window:
// the commands it gets.
class CInPlaceTestFrame : public COleIPFrameWnd {
public:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        Log().push_back("in place cmd " + std::to_string(LOWORD(wParam)));
        return COleIPFrameWnd::OnCommand(wParam, lParam);
    }
};

class TextEditCtrlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::ResetClassLibrary();
        platform::ResetClipboard();
        Log().clear();
        ASSERT_TRUE(
            m_top.CreateEx(0, nullptr, "frame", WS_POPUP | WS_VISIBLE, 20, 20, 500, 360, nullptr, nullptr));
        ASSERT_TRUE(m_view.CreateEx(0, nullptr, "view", WS_CHILD | WS_VISIBLE, CRect(10, 10, 410, 310),
                                    &m_top, 59648));
        ASSERT_TRUE(Edit().Create(WS_VISIBLE | ES_MULTILINE | ES_WANTRETURN | ES_NOHIDESEL,
                                  CRect(20, 20, 260, 140), &m_view, kEditorId));
        Edit().SetEventMask(ENM_PROTECTED);
        Edit().SetFocus();
        Pump();
        Log().clear();
    }
    void TearDown() override
    {
        if (m_top.m_hWnd != nullptr)
            m_top.DestroyWindow();
        platform::ResetClassLibrary();
    }

    CTextEditCtrl& Edit() { return m_view.m_edit; }

    // The program's loop: each message goes to PreTranslateMessage along
    // the window tree first.
    void Pump()
    {
        MSG msg;
        while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (CWnd::WalkPreTranslateTree(m_top.m_hWnd, &msg))
                continue;
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
    }
    // The modifiers go down in order, the key is pressed, they come up in
    // reverse order.
    void Press(UINT nKey, const std::vector<UINT>& modifiers = {})
    {
        for (UINT nModifier : modifiers)
            m_driver.KeyDown(nModifier);
        m_driver.PressKey(nKey);
        for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it)
            m_driver.KeyUp(*it);
        Pump();
    }
    void Type(LPCTSTR text)
    {
        m_driver.TypeText(text);
        Pump();
    }
    std::string Text()
    {
        CString str;
        Edit().GetWindowText(str);
        return static_cast<LPCTSTR>(str);
    }
    void SetText(LPCTSTR text, long nCaret)
    {
        Edit().SetWindowText(text);
        Edit().SetSel(nCaret, nCaret);
        Edit().EmptyUndoBuffer();
        Log().clear();
    }
    static CHARFORMAT Format(DWORD dwMask, DWORD dwEffects = 0, BYTE nCharSet = ANSI_CHARSET,
                             LONG yHeight = 200, COLORREF cr = RGB(0, 0, 0))
    {
        CHARFORMAT cf{};
        cf.cbSize = sizeof(cf);
        cf.dwMask = dwMask;
        cf.dwEffects = dwEffects;
        cf.yHeight = yHeight;
        cf.crTextColor = cr;
        cf.bCharSet = nCharSet;
        strcpy(cf.szFaceName, "Arial");
        return cf;
    }
    // The characters start .. end as the control holds them (UTF-16), read
    // through the clipboard's Unicode text.
    std::u16string WideText(long nStart, long nEnd)
    {
        Edit().SetSel(nStart, nEnd);
        Edit().Copy();
        HANDLE hData = platform::PeekClipboardData(CF_UNICODETEXT);
        if (hData == nullptr)
            return {};
        const auto* p = static_cast<const char16_t*>(::GlobalLock(hData));
        std::u16string text = p != nullptr ? std::u16string(p) : std::u16string();
        ::GlobalUnlock(hData);
        return text;
    }

    platform::CTestDriver m_driver;
    CTopWindow m_top;
    CViewWindow m_view;
};

// ---- Keys ----

TEST_F(TextEditCtrlTest, TabEnterAndEscape)
{
    struct Case {
        const char* id;
        bool bMapObject;
        UINT nKey;
        std::vector<UINT> modifiers;
        const char* text;
        bool bUndoable;  // the control can take the key's change back
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {"Tab", false, VK_TAB, {}, "a\tb", false, {}},
        {"Shift+Tab", false, VK_TAB, {VK_SHIFT}, "a\tb", false, {}},
        {"Tab in a branch", true, VK_TAB, {}, "a\tb", false, {}},
        {"Enter in a plain shape", false, VK_RETURN, {}, "a\nb", true, {}},
        {"Shift+Enter in a plain shape", false, VK_RETURN, {VK_SHIFT}, "a\nb", true, {}},
        {"Shift+Enter in a branch", true, VK_RETURN, {VK_SHIFT}, "a\nb", true, {}},
        {"Enter in a branch", true, VK_RETURN, {}, "ab", false, {"return"}},
        {"Esc", false, VK_ESCAPE, {}, "ab", false, {"return"}},
        {"Esc in a branch", true, VK_ESCAPE, {}, "ab", false, {"return"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        SetText("ab", 1);
        Edit().m_bMapObject = c.bMapObject ? 1 : 0;
        m_view.m_hwndReporter = nullptr;
        Press(c.nKey, c.modifiers);
        EXPECT_EQ(Text(), c.text);
        EXPECT_EQ(Edit().CanUndo() != FALSE, c.bUndoable);
        EXPECT_EQ(Log(), c.log);
        if (!c.log.empty()) {
            EXPECT_EQ(m_view.m_hwndReporter, Edit().m_hWnd);
            EXPECT_EQ(Edit().m_bMapObject, 0) << "ending the edit forgets the branch";
        } else {
            EXPECT_EQ(Edit().m_bMapObject, c.bMapObject ? 1 : 0);
        }
        EXPECT_EQ(::GetFocus(), Edit().m_hWnd) << "the focus never moves on";
    }
}

TEST_F(TextEditCtrlTest, InsertFollowsTheApplicationsMode)
{
    SetText("abc", 0);
    Press(VK_INSERT);
    EXPECT_EQ(Log(), std::vector<std::string>{"insert toggled"})
        << "the top-level window hears it, not the view";
    EXPECT_EQ(m_top.m_hwndReporter, Edit().m_hWnd);
    EXPECT_EQ(Edit().m_bInsertMode, 0);
    EXPECT_EQ(m_top.m_bInsertMode, 0);
    Type("X");
    EXPECT_EQ(Text(), "Xbc") << "overwrite";

    // A new edit in the application's mode, which the control has: nothing
    // is pressed, nothing reported.
    Log().clear();
    Edit().ResetEditState();
    Edit().SetInsertMode(m_top.m_bInsertMode);
    EXPECT_EQ(Edit().GetEditFlags() & CTextEditCtrl::kInsertSynthesized, 0);
    Pump();
    Type("Y");
    EXPECT_EQ(Text(), "XYc") << "still overwriting";

    // The application went back to insert elsewhere: the next edit switches
    // the control by a key of its own, which is not reported again.
    m_top.m_bInsertMode = 1;
    Edit().SetInsertMode(m_top.m_bInsertMode);
    EXPECT_NE(Edit().GetEditFlags() & CTextEditCtrl::kInsertSynthesized, 0);
    Pump();
    EXPECT_TRUE(Log().empty());
    EXPECT_EQ(Edit().GetEditFlags() & CTextEditCtrl::kInsertSynthesized, 0);
    EXPECT_EQ(Edit().m_bInsertMode, 1);
    EXPECT_EQ(m_top.m_bInsertMode, 1);
    Type("Z");
    EXPECT_EQ(Text(), "XYZc") << "inserting";

    // The user's next Insert is the user's again.
    Press(VK_INSERT);
    EXPECT_EQ(Log(), std::vector<std::string>{"insert toggled"});
    EXPECT_EQ(m_top.m_bInsertMode, 0);
}

TEST_F(TextEditCtrlTest, ClipboardKeysBecomeTheViewsCommands)
{
    // Shift and Ctrl with Insert, and Shift+Delete, neither switch the mode
    // nor let the control cut or paste by itself: the frame gets the
    // commands that route to the view.
    struct Case {
        const char* id;
        UINT nKey;
        std::vector<UINT> modifiers;
        UINT nCommand;
    };
    const Case cases[] = {
        {"Shift+Insert", VK_INSERT, {VK_SHIFT}, ID_EDIT_PASTE},
        {"Ctrl+Insert", VK_INSERT, {VK_CONTROL}, ID_EDIT_COPY},
        {"Shift+Delete", VK_DELETE, {VK_SHIFT}, ID_EDIT_CUT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        platform::ResetClipboard();
        SetText("abc", 0);
        Edit().SetSel(0, 2);
        Press(c.nKey, c.modifiers);
        EXPECT_EQ(Log(), std::vector<std::string>{"cmd " + std::to_string(c.nCommand)});
        EXPECT_EQ(Text(), "abc");
        EXPECT_EQ(platform::ClipboardFormatList().size(), 0u) << "the control's own clipboard work";
        EXPECT_EQ(Edit().m_bInsertMode, 1);
        Edit().SetSel(0, 0);
        Type("x");
        EXPECT_EQ(Text(), "xabc") << "still inserting";
    }
}

TEST_F(TextEditCtrlTest, CtrlMKeepsTheFormatBeforeTheBreak)
{
    SetText("ab", 0);
    CHARFORMAT bold = Format(CFM_BOLD | CFM_ITALIC | CFM_PROTECTED, CFE_BOLD | CFE_PROTECTED);
    Edit().SetSel(0, -1);
    Edit().SetSelectionCharFormat(bold);
    // Italic chosen at the caret behind the bold "a" (as Ctrl+I does) is
    // the format in force: the new line keeps it.
    Edit().SetSel(1, 1);
    CHARFORMAT italic = Format(CFM_BOLD | CFM_ITALIC | CFM_PROTECTED, CFE_ITALIC | CFE_PROTECTED);
    Edit().SetSelectionCharFormat(italic);
    Log().clear();
    Press('M', {VK_CONTROL});
    EXPECT_EQ(Text(), "a\nb");
    EXPECT_FALSE(Edit().CanUndo()) << "the break is not the control's to undo";
    EXPECT_EQ(Log(), std::vector<std::string>{"protected"}) << "the break is the user's change";
    Type("c");
    EXPECT_EQ(Text(), "a\ncb");
    CHARFORMAT cf{};
    cf.cbSize = sizeof(cf);
    for (long nAt : {1L, 2L}) {
        SCOPED_TRACE(nAt == 1 ? "the break" : "the new line");
        Edit().SetSel(nAt, nAt + 1);
        Edit().GetSelectionCharFormat(cf);
        EXPECT_EQ(cf.dwEffects & (CFE_BOLD | CFE_ITALIC), static_cast<DWORD>(CFE_ITALIC));
    }

    // M alone is a letter.
    SetText("", 0);
    Type("m");
    EXPECT_EQ(Text(), "m");
}

// ---- The menu ----

TEST_F(TextEditCtrlTest, TheMenuOpensForTheTopLevelWindow)
{
    SetText("abc", 0);
    CPoint corner(5, 5);
    Edit().ClientToScreen(&corner);
    CPoint click(60, 30);
    Edit().ClientToScreen(&click);
    struct Case {
        const char* id;
        std::function<void()> open;
        CPoint pt;
        UINT nCommand;
    };
    const Case cases[] = {
        {"Shift+F10", [&] { Press(VK_F10, {VK_SHIFT}); }, corner, ID_EDIT_COPY},
        {"the menu key", [&] { Press(VK_APPS); }, corner, ID_TEXT_BOLD},
        {"a right click",
         [&] {
             m_driver.Click(Edit().m_hWnd, {60, 30}, platform::MouseButton::Right);
             Pump();
         },
         click, 32926},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Log().clear();
        CRect rcPopup;
        std::vector<std::string> items;
        HWND hwndOwner = nullptr;
        m_driver.AnswerModal(platform::ModalKind::Menu, [&](HWND) {
            const std::vector<platform::MenuLoopPopup> popups = platform::GetMenuLoopPopups();
            ASSERT_EQ(popups.size(), 1u);
            ::GetWindowRect(popups[0].hwnd, &rcPopup);
            hwndOwner = platform::GetMenuLoopOwner();
            const int nCount = ::GetMenuItemCount(popups[0].hMenu);
            int nChosen = -1;
            for (int i = 0; i < nCount; ++i) {
                char text[64] = {};
                ::GetMenuString(popups[0].hMenu, static_cast<UINT>(i), text, sizeof(text), MF_BYPOSITION);
                items.emplace_back(text);
                if (::GetMenuItemID(popups[0].hMenu, i) == c.nCommand)
                    nChosen = i;
            }
            ASSERT_GE(nChosen, 0);
            m_driver.ClickMenuItems({nChosen});
        });
        c.open();
        EXPECT_EQ(m_driver.PendingAnswers(), 0u) << "a menu opened";
        EXPECT_EQ(rcPopup.TopLeft(), c.pt);
        EXPECT_EQ(hwndOwner, m_top.m_hWnd);
        const std::vector<std::string> expected = {"Cu&t\tCtrl+X",
                                                   "&Copy\tCtrl+C",
                                                   "&Paste\tCtrl+V",
                                                   "Select &All\tCtrl+A",
                                                   "",
                                                   "&Bold",
                                                   "&Italic",
                                                   "&Underline",
                                                   "",
                                                   "&Text...\tCtrl+Shift+T"};
        EXPECT_EQ(items, expected);
        EXPECT_EQ(Log(), std::vector<std::string>{"cmd " + std::to_string(c.nCommand)});
        EXPECT_EQ(Text(), "abc");
    }
}

TEST_F(TextEditCtrlTest, InPlaceTheCommandsGoToTheInPlaceFrame)
{
    // Top-level window > in-place frame > view > editor: the menu's and the
    // clipboard keys' commands stop at the in-place frame, which routes them
    // to its own view; the top-level window runs the menu and keeps the
    // insert mode.
    auto* pFrame = new CInPlaceTestFrame;  // deletes itself with its window
    ASSERT_TRUE(pFrame->Create(nullptr, "in place", WS_CHILD | WS_VISIBLE, CRect(0, 0, 450, 330), &m_top));
    m_view.SetParent(pFrame);
    Edit().SetFocus();
    SetText("abc", 0);
    HWND hwndOwner = nullptr;
    m_driver.AnswerModal(platform::ModalKind::Menu, [&](HWND) {
        hwndOwner = platform::GetMenuLoopOwner();
        m_driver.ClickMenuItems({1});
    });
    m_driver.Click(Edit().m_hWnd, {30, 20}, platform::MouseButton::Right);
    Pump();
    EXPECT_EQ(hwndOwner, m_top.m_hWnd);
    Press(VK_INSERT, {VK_SHIFT});
    Press(VK_INSERT);
    EXPECT_EQ(Log(),
              (std::vector<std::string>{"in place cmd " + std::to_string(ID_EDIT_COPY),
                                        "in place cmd " + std::to_string(ID_EDIT_PASTE), "insert toggled"}));
}

// ---- The frame and the input language ----

TEST_F(TextEditCtrlTest, TheFrameIsOneDottedPixel)
{
    constexpr COLORREF kGreen = RGB(0, 255, 0);
    constexpr COLORREF kRed = RGB(255, 0, 0);
    CRect rcWindow;
    CRect rcClient;
    Edit().GetWindowRect(&rcWindow);
    Edit().GetClientRect(&rcClient);
    EXPECT_EQ(rcClient.Size(), CSize(rcWindow.Width() - 2, rcWindow.Height() - 2));
    CPoint origin(0, 0);
    Edit().ClientToScreen(&origin);
    EXPECT_EQ(origin, rcWindow.TopLeft() + CPoint(1, 1));

    // Everything green first; the frame then paints only its ring.
    Edit().m_crFrame = kRed;
    HDC hdc = ::GetWindowDC(Edit().m_hWnd);
    HBRUSH hGreen = ::CreateSolidBrush(kGreen);
    RECT rcAll = {0, 0, rcWindow.Width(), rcWindow.Height()};
    ::FillRect(hdc, &rcAll, hGreen);
    ::DeleteObject(hGreen);
    Edit().SendMessage(WM_NCPAINT, 1);
    const int cx = rcWindow.Width();
    const int cy = rcWindow.Height();
    struct Side {
        const char* id;
        int x0, y0, dx, dy, n;
    };
    const Side sides[] = {
        {"top", 0, 0, 1, 0, cx},
        {"bottom", 0, cy - 1, 1, 0, cx},
        {"left", 0, 0, 0, 1, cy},
        {"right", cx - 1, 0, 0, 1, cy},
    };
    for (const Side& side : sides) {
        SCOPED_TRACE(side.id);
        int nRed = 0;
        for (int i = 0; i < side.n; ++i)
            nRed += ::GetPixel(hdc, side.x0 + side.dx * i, side.y0 + side.dy * i) == kRed ? 1 : 0;
        EXPECT_GT(nRed, side.n / 4);
        EXPECT_LT(nRed, side.n) << "dotted, not solid";
    }
    EXPECT_EQ(::GetPixel(hdc, 0, 0), kRed);
    int nInside = 0;
    for (int y = 1; y < cy - 1; ++y)
        for (int x = 1; x < cx - 1; ++x)
            nInside += ::GetPixel(hdc, x, y) != kGreen ? 1 : 0;
    EXPECT_EQ(nInside, 0) << "nothing drawn inside the frame";
    ::ReleaseDC(Edit().m_hWnd, hdc);
}

TEST_F(TextEditCtrlTest, TheInputLanguageGivesTheCharset)
{
    SetText("", 0);
    m_driver.TypeUnicode("\xce\xb1");  // Greek alpha
    Pump();
    EXPECT_EQ(Edit().m_nCharSet, GREEK_CHARSET);
    m_driver.TypeUnicode("\xd0\x96");  // Cyrillic Zhe
    Pump();
    EXPECT_EQ(Edit().m_nCharSet, RUSSIAN_CHARSET);
}

// ---- Text ranges ----

TEST_F(TextEditCtrlTest, GreekAndLatinRunsKeepTheirCodePages)
{
    SetText("", 0);
    CHARFORMAT greek = Format(CFM_FACE | CFM_CHARSET, 0, GREEK_CHARSET);
    CHARFORMAT latin = Format(CFM_FACE | CFM_CHARSET, 0, ANSI_CHARSET);
    CHARFORMAT before{};
    before.cbSize = sizeof(before);
    Edit().GetDefaultCharFormat(before);
    // Alpha, beta, gamma in code page 1253; the same bytes in 1252 would be
    // a-acute, a-circumflex, a-tilde.
    Edit().ReplaceRange("\xe1\xe2\xe3", greek, 0, 0);
    Edit().ReplaceRange("\xe1z", latin, 3, 3);
    EXPECT_EQ(Edit().m_nCharSet, ANSI_CHARSET);
    EXPECT_EQ(WideText(0, 5), u"\u03b1\u03b2\u03b3\u00e1z");
    EXPECT_EQ(static_cast<LPCTSTR>(Edit().GetTextRange(0, 5)), std::string("\xe1\xe2\xe3\xe1z"));
    EXPECT_EQ(static_cast<LPCTSTR>(Edit().GetTextRange(2, 4)), std::string("\xe3\xe1"));
    long nStart = 0;
    long nEnd = 0;
    Edit().GetSel(nStart, nEnd);
    EXPECT_EQ(nStart, 2);
    EXPECT_EQ(nEnd, 4);
    EXPECT_TRUE(Edit().GetTextRange(4, 4).IsEmpty());
    EXPECT_TRUE(Edit().GetTextRange(4, 2).IsEmpty());
    Edit().SetSel(1, 4);
    EXPECT_EQ(static_cast<LPCTSTR>(Edit().GetSelectedText()), std::string("\xe2\xe3\xe1"));

    // Each run carries its own charset; the default format is as it was.
    Edit().SetSel(0, 3);
    CHARFORMAT cf{};
    cf.cbSize = sizeof(cf);
    Edit().GetSelectionCharFormat(cf);
    EXPECT_EQ(cf.bCharSet, GREEK_CHARSET);
    CHARFORMAT after{};
    after.cbSize = sizeof(after);
    Edit().GetDefaultCharFormat(after);
    EXPECT_EQ(after.bCharSet, before.bCharSet);
    EXPECT_STREQ(after.szFaceName, before.szFaceName);

    // Replacing a stretch in the middle: Greek letters in place of "\xe3\xe1".
    Edit().ReplaceRange("\xe4\xe5\xe6", greek, 2, 4);
    EXPECT_EQ(WideText(0, 6), u"\u03b1\u03b2\u03b4\u03b5\u03b6z");
}

TEST_F(TextEditCtrlTest, TextThatTheCodePageLacksGoesInAsItIs)
{
    struct Case {
        const char* id;
        const char* bytes;
        DWORD dwMask;
        BYTE nCharSet;
    };
    const Case cases[] = {
        {"a byte code page 1253 leaves undefined", "a\xaa", CFM_FACE | CFM_CHARSET, GREEK_CHARSET},
        {"a charset without a code page", "ab", CFM_FACE | CFM_CHARSET, SYMBOL_CHARSET},
        {"no charset in the format", "ab", CFM_FACE, GREEK_CHARSET},
        {"nothing", "", CFM_FACE | CFM_CHARSET, GREEK_CHARSET},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        SetText("xy", 0);
        CHARFORMAT cf = Format(c.dwMask, 0, c.nCharSet);
        Edit().ReplaceRange(c.bytes, cf, 1, 1);
        const auto nLength = static_cast<long>(strlen(c.bytes));
        EXPECT_EQ(Edit().GetTextLength(), 2 + nLength) << "a character a byte";
        EXPECT_STREQ(Edit().GetTextRange(0, 1), "x");
        EXPECT_STREQ(Edit().GetTextRange(1 + nLength, 2 + nLength), "y");
    }
}

TEST_F(TextEditCtrlTest, UniformStretchesEndWhereTheirFormatsDo)
{
    // One format: the whole range at once, the format complete.
    SetText("hello world", 0);
    CHARFORMAT cf{};
    EXPECT_EQ(Edit().FindUniformEnd(cf, 0, 11), 11);
    EXPECT_EQ(cf.dwMask & (CFM_BOLD | CFM_FACE | CFM_SIZE | CFM_CHARSET),
              CFM_BOLD | CFM_FACE | CFM_SIZE | CFM_CHARSET);
    EXPECT_EQ(Edit().FindUniformEnd(cf, 3, 7), 7);

    // Many runs of different lengths, each differing from the one before in
    // one attribute.
    const CHARFORMAT formats[] = {
        Format(CFM_BOLD, CFE_BOLD),
        Format(CFM_BOLD | CFM_ITALIC, 0),
        Format(CFM_SIZE, 0, 0, 300),
        Format(CFM_COLOR, 0, 0, 200, RGB(200, 0, 0)),
        Format(CFM_CHARSET, 0, GREEK_CHARSET),
        Format(CFM_UNDERLINE, CFE_UNDERLINE),
        Format(CFM_STRIKEOUT, CFE_STRIKEOUT),
    };
    std::string text;
    std::vector<long> ends;
    for (int i = 0; i < 21; ++i) {
        text += std::string(static_cast<size_t>(1 + (i * 7) % 12), static_cast<char>('a' + i));
        ends.push_back(static_cast<long>(text.size()));
    }
    SetText(text.c_str(), 0);
    long nStart = 0;
    for (size_t i = 0; i < ends.size(); ++i) {
        CHARFORMAT f = formats[i % std::size(formats)];
        // Toggling keeps neighbours apart even where a format repeats.
        f.dwMask |= CFM_BOLD;
        f.dwEffects = (f.dwEffects & ~CFE_BOLD) | (i % 2 != 0 ? CFE_BOLD : 0);
        Edit().SetSel(nStart, ends[i]);
        Edit().SetSelectionCharFormat(f);
        nStart = ends[i];
    }
    const long nEnd = ends.back();
    nStart = 0;
    for (size_t i = 0; i < ends.size(); ++i) {
        SCOPED_TRACE("run " + std::to_string(i));
        CHARFORMAT found{};
        EXPECT_EQ(Edit().FindUniformEnd(found, nStart, nEnd), ends[i]);
        EXPECT_EQ(found.dwEffects & CFE_BOLD, i % 2 != 0 ? static_cast<DWORD>(CFE_BOLD) : 0u);
        // From inside the run, and with the range ending inside it.
        if (ends[i] - nStart > 2) {
            EXPECT_EQ(Edit().FindUniformEnd(found, nStart + 1, nEnd), ends[i]);
            EXPECT_EQ(Edit().FindUniformEnd(found, nStart, ends[i] - 1), ends[i] - 1);
        }
        nStart = ends[i];
    }
    // A single character, and a range that is empty or reversed.
    CHARFORMAT one{};
    EXPECT_EQ(Edit().FindUniformEnd(one, 0, 1), 1);
    EXPECT_EQ(Edit().FindUniformEnd(one, 5, 5), 6);
    EXPECT_EQ(Edit().FindUniformEnd(one, 5, 3), 6);
}

TEST_F(TextEditCtrlTest, DeleteCharacterTakesOneOrTheSelection)
{
    struct Case {
        const char* id;
        long nSelStart, nSelEnd;
        int nDelta;
        const char* text;
    };
    const Case cases[] = {
        {"Delete in the middle", 1, 1, 1, "ac"},     {"Backspace in the middle", 1, 1, -1, "bc"},
        {"Backspace at the start", 0, 0, -1, "abc"}, {"Delete at the end", 3, 3, 1, "abc"},
        {"Backspace at the end", 3, 3, -1, "ab"},    {"a selection, forwards", 0, 2, 1, "c"},
        {"a selection, backwards", 1, 3, -1, "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        SetText("abc", 0);
        Edit().SetSel(c.nSelStart, c.nSelEnd);
        Edit().DeleteCharacter(c.nDelta);
        EXPECT_EQ(Text(), c.text);
    }
}

TEST_F(TextEditCtrlTest, TextTopFollowsTheVerticalAlignment)
{
    struct Case {
        BYTE nVAlign;
        int nTop, nBottom, h;
        int expected;
    };
    const Case cases[] = {
        {0, 10, 50, 20, 10},
        {1, 10, 50, 20, 20},
        {2, 10, 50, 20, 30},
        {1, 10, 50, 21, 19},
        // Taller than the box: the half rounds towards zero.
        {1, 10, 15, 20, 3},
        {2, 10, 15, 20, -5},
        {7, 10, 50, 20, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.nVAlign) + " " + std::to_string(c.h));
        Edit().m_nVAlign = c.nVAlign;
        Edit().m_nTextTop = c.nTop;
        Edit().m_nTextBottom = c.nBottom;
        EXPECT_EQ(Edit().GetTextTop(c.h), c.expected);
    }
}

TEST_F(TextEditCtrlTest, CaretFormatAndResetWorkAsTheProgramsOwnChanges)
{
    // The caret format: busy while the control announces it, pending after.
    SetText("abc", 0);
    CHARFORMAT protect = Format(CFM_PROTECTED, CFE_PROTECTED);
    Edit().SetSel(0, -1);
    Edit().SetSelectionCharFormat(protect);
    Edit().SetSel(0, 2);
    Log().clear();
    CHARFORMAT bold = Format(CFM_BOLD, CFE_BOLD);
    Edit().SetCaretFormat(bold);
    EXPECT_EQ(Log(), std::vector<std::string>{"protected busy"});
    EXPECT_EQ(Edit().m_bBusy, 0);
    EXPECT_NE(Edit().GetEditFlags() & CTextEditCtrl::kCaretFormatPending, 0);

    // A reset leaves nothing to undo, nothing modified, no branch.
    SetText("", 0);
    Type("xy");
    ASSERT_TRUE(Edit().CanUndo());
    Edit().m_bMapObject = 1;
    Edit().m_nLastChangeKind = 3;
    Edit().m_LastRange = CHARRANGE{1, 2};
    Edit().m_ChangeRange = CHARRANGE{1, 2};
    Edit().m_nReplacedLength = 4;
    Edit().ResetEditState();
    EXPECT_FALSE(Edit().CanUndo());
    EXPECT_FALSE(Edit().GetModify());
    EXPECT_EQ(Edit().m_bMapObject, 0);
    EXPECT_EQ(Edit().m_nLastChangeKind, 1);
    EXPECT_EQ(Edit().m_LastRange.cpMax, 0);
    EXPECT_EQ(Edit().m_ChangeRange.cpMin, 0);
    EXPECT_EQ(Edit().m_nReplacedLength, 0);
}

}  // namespace
