// A frame's command prompts: WM_SETMESSAGESTRING with an id or a text, the
// ids a frame remembers, the prompts that menu selections ask for (commands,
// system commands, the window list, separators and submenus, the idle prompt
// when the menu closes), the message bar a frame finds, and a child frame's
// prompts shown in the bar of the frame around it.
#include <gtest/gtest.h>

#include <string>

#include "platform/mfc/CmdUI.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/user/Menu.h"
#include "platform/user/SysCommand.h"
#include "resources/PlatformIds.h"
#include "tests/data/TestStringIds.h"
#include "tests/platform/mfc/WndFixture.h"

using namespace mfctest;

namespace {

class FramePrompts : public WndTest {};

class CPromptFrame : public CFrameWnd {
public:
    BOOL Make(CWnd* pParent = nullptr)
    {
        const DWORD dwStyle = pParent != nullptr ? WS_CHILD | WS_VISIBLE | WS_CAPTION
                                                 : WS_OVERLAPPEDWINDOW | WS_VISIBLE;
        return Create(nullptr, "prompts", dwStyle, CRect(0, 0, 400, 300), pParent);
    }
    // Frames delete themselves with their windows; these live on the stack.
    void PostNcDestroy() override {}
};

void NoClose(CFrameWnd*)
{
}

CString TextOf(HWND hWnd)
{
    char sz[256] = {};
    ::GetWindowText(hWnd, sz, static_cast<int>(sizeof sz));
    return sz;
}

TEST_F(FramePrompts, TheMessageBarShowsThePromptOfWhatIsAskedFor)
{
    CPromptFrame frame;
    ASSERT_TRUE(frame.Make());
    const HWND hBar = MakePlain(frame.m_hWnd, AFX_IDW_STATUS_BAR);
    ASSERT_EQ(frame.GetMessageBar()->m_hWnd, hBar);
    const LPARAM hMenu = reinterpret_cast<LPARAM>(::CreatePopupMenu());

    struct Case {
        const char* id;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        bool bPreview;         // print preview holds the close
        const char* expected;  // the bar's text
        UINT nTracking;
        UINT nLast;
    };
    const auto Select = [](UINT nItem, UINT nFlags) { return static_cast<WPARAM>(MAKELONG(nItem, nFlags)); };
    const Case cases[] = {
        {"a command's prompt ends at the newline", WM_SETMESSAGESTRING, IDS_TEST_PROMPT, 0, false,
         "Opens a note", IDS_TEST_PROMPT, IDS_TEST_PROMPT},
        {"a text as it is", WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>("Loading\nall"), false,
         "Loading\nall", 0, 0},
        {"a missing string shows nothing", WM_SETMESSAGESTRING, IDS_TEST_MISSING, 0, false, "",
         IDS_TEST_MISSING, IDS_TEST_MISSING},
        {"a menu command", WM_MENUSELECT, Select(IDS_TEST_PROMPT, MF_STRING), hMenu, false, "Opens a note",
         IDS_TEST_PROMPT, IDS_TEST_PROMPT},
        {"a separator", WM_MENUSELECT, Select(0, MF_SEPARATOR), hMenu, false, "", 0, 0},
        {"a submenu next: the same empty prompt is not set again", WM_MENUSELECT, Select(3, MF_POPUP), hMenu,
         false, "old", 0, 0},
        {"a system command", WM_MENUSELECT, Select(SC_CLOSE, MF_SYSMENU), hMenu, false, "Closes the window",
         AFX_IDS_SCCLOSE, AFX_IDS_SCCLOSE},
        {"a window of the window list", WM_MENUSELECT, Select(AFX_IDM_FIRST_MDICHILD + 2, MF_CHECKED), hMenu,
         false, "Activates this window", AFX_IDS_MDICHILD, AFX_IDS_MDICHILD},
        {"the system close in print preview", WM_MENUSELECT, Select(SC_CLOSE, MF_SYSMENU), hMenu, true,
         "Closes the preview", AFX_IDS_SCCLOSE, AFX_IDS_SCCLOSE},
        {"the menu closes", WM_MENUSELECT, Select(0, 0xFFFF), 0, false, "Ready", AFX_IDS_IDLEMESSAGE,
         AFX_IDS_IDLEMESSAGE},
    };
    UINT nLastBefore = frame.m_nIDLastMessage;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ::SetWindowText(hBar, "old");
        frame.m_lpfnCloseProc = c.bPreview ? NoClose : nullptr;
        const LRESULT lResult = frame.SendMessage(c.message, c.wParam, c.lParam);
        EXPECT_EQ(TextOf(hBar), c.expected);
        EXPECT_EQ(frame.m_nIDTracking, c.nTracking);
        EXPECT_EQ(frame.m_nIDLastMessage, c.nLast);
        if (c.message == WM_SETMESSAGESTRING) {
            EXPECT_EQ(static_cast<UINT>(lResult), nLastBefore) << "answers the id shown before";
        }
        nLastBefore = frame.m_nIDLastMessage;
    }
    frame.m_lpfnCloseProc = nullptr;

    // A prompt asked for while the menu waits catches up at its idle time.
    frame.m_nIDTracking = IDS_TEST_PROMPT;
    frame.SendMessage(WM_ENTERIDLE, MSGF_MENU, 0);
    EXPECT_EQ(TextOf(hBar), "Opens a note");
    EXPECT_EQ(frame.m_nIDLastMessage, static_cast<UINT>(IDS_TEST_PROMPT));
    // The members that programs call.
    frame.SetMessageText("typed");
    EXPECT_EQ(TextOf(hBar), "typed");
    frame.SetMessageText(AFX_IDS_IDLEMESSAGE);
    EXPECT_EQ(TextOf(hBar), "Ready");
    CString strPrompt;
    frame.GetMessageString(AFX_IDS_SCCLOSE, strPrompt);
    EXPECT_EQ(strPrompt, "Closes the window");
    ::DestroyMenu(reinterpret_cast<HMENU>(hMenu));
    frame.DestroyWindow();
}

TEST_F(FramePrompts, TheMessageBarIsFoundBelowTheFrameOrInTheFrameAroundIt)
{
    CPromptFrame main;
    ASSERT_TRUE(main.Make());
    EXPECT_EQ(main.GetMessageBar(), nullptr);
    // Without a bar the ids are still remembered.
    main.SendMessage(WM_SETMESSAGESTRING, IDS_TEST_PROMPT);
    EXPECT_EQ(main.m_nIDLastMessage, static_cast<UINT>(IDS_TEST_PROMPT));

    // A bar inside another window (a dock bar's) is found too, but a direct
    // child of the id comes first.
    const HWND hHolder = MakePlain(main.m_hWnd, 0xE81B);
    const HWND hNested = MakePlain(hHolder, AFX_IDW_STATUS_BAR);
    ASSERT_EQ(main.GetMessageBar()->m_hWnd, hNested);
    const HWND hBar = MakePlain(main.m_hWnd, AFX_IDW_STATUS_BAR);
    ASSERT_EQ(main.GetMessageBar()->m_hWnd, hBar);

    // A frame inside the main one shows its prompts in the main frame's bar,
    // and the main frame knows what it shows.
    CPromptFrame child;
    ASSERT_TRUE(child.Make(&main));
    ASSERT_EQ(child.GetMessageBar()->m_hWnd, hBar);
    child.SendMessage(WM_MENUSELECT, MAKELONG(SC_CLOSE, MF_SYSMENU), 1);
    EXPECT_EQ(TextOf(hBar), "Closes the window");
    EXPECT_EQ(child.m_nIDLastMessage, static_cast<UINT>(AFX_IDS_SCCLOSE));
    EXPECT_EQ(main.m_nIDLastMessage, static_cast<UINT>(AFX_IDS_SCCLOSE));
    EXPECT_EQ(main.m_nIDTracking, static_cast<UINT>(AFX_IDS_SCCLOSE));
    child.DestroyWindow();
    main.DestroyWindow();
}

}  // namespace
