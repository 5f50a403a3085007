// Message maps: the class's own entries before its base class's, the first
// matching entry winning, command ranges and _EX answers, control
// notifications and WM_NOTIFY by id and code, registered messages, the
// parameters each window message entry unpacks, and notifications reflected
// to the control's own object.
#include <gtest/gtest.h>

#include "platform/mfc/DC.h"
#include "platform/mfc/GdiObject.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/Paint.h"
#include "tests/platform/mfc/WndFixture.h"

using namespace mfctest;

namespace {

// Windows whose handlers each append a line to the shared Log() are sent messages directly, and
// the tests compare the logged lines, and often the returned result, with what is expected.
// CDerivedWnd sits on CBaseWnd, so a lookup can fall through from one table to the next.
// CReflectingControl lives inside CParentWnd, so a notification sent to the parent can be seen at
// either end. The log has to be cleared once the windows exist, because their creation may write
// to it too, and HandlerLog() then drops the lines of plain child windows.
const UINT WM_TEST_REGISTERED = ::RegisterWindowMessage("MfcTest Registered");

// The lower half of the lookup chain. Id 100 is also claimed by CDerivedWnd, while 101, WM_USER +
// 1 and WM_SIZE have entries only here, so they are reached after the derived table has found
// nothing.
class CBaseWnd : public CWnd {
public:
    afx_msg void OnBase100() { Log().push_back("base 100"); }
    afx_msg void OnBase101() { Log().push_back("base 101"); }
    // The 11 comes back as the result of SendMessage, which shows that an ON_MESSAGE handler's
    // answer is passed through unchanged.
    afx_msg LRESULT OnBaseUser(WPARAM, LPARAM)
    {
        Log().push_back("base user");
        return 11;
    }
    // The entry splits lParam into its two words: SIZE_MAXIMIZED with MAKELONG(30, 40) logs "base
    // size 2 30 40".
    afx_msg void OnSize(UINT nType, int cx, int cy)
    {
        Log().push_back("base size " + std::to_string(nType) + " " + std::to_string(cx) + " "
                        + std::to_string(cy));
    }
    DECLARE_MESSAGE_MAP()
};

// CWnd ends the chain of tables. An id that neither table holds, such as 102, logs nothing and
// WM_COMMAND returns 0.
BEGIN_MESSAGE_MAP(CBaseWnd, CWnd)
ON_COMMAND(100, OnBase100)
ON_COMMAND(101, OnBase101)
ON_MESSAGE(WM_USER + 1, OnBaseUser)
ON_WM_SIZE()
END_MESSAGE_MAP()

class CDerivedWnd : public CBaseWnd {
public:
    // What OnEx answers. TRUE ends the routing of id 300; FALSE counts as not handled, and as no
    // other entry has that id, OnCmdMsg then returns FALSE.
    BOOL m_bExAnswer = TRUE;
    afx_msg void OnFirst100() { Log().push_back("derived 100"); }
    // Shares id 100 with OnFirst100 but stands later in the table, so "second 100" in a log would
    // mean that the search went on past its first match.
    afx_msg void OnSecond100() { Log().push_back("second 100"); }
    // One handler serves ids 200 to 209, both ends included, so it needs the id as a parameter to
    // tell them apart.
    afx_msg void OnRange(UINT nID) { Log().push_back("range " + std::to_string(nID)); }
    afx_msg BOOL OnEx(UINT nID)
    {
        Log().push_back("ex " + std::to_string(nID));
        return m_bExAnswer;
    }
    afx_msg void OnClicked() { Log().push_back("clicked"); }
    afx_msg void OnEditChange() { Log().push_back("edit change"); }
    afx_msg void OnListRange(UINT nID) { Log().push_back("list selchange " + std::to_string(nID)); }
    // The value stored through pResult becomes the result of WM_NOTIFY, 5 here; the handler itself
    // returns nothing.
    afx_msg void OnClickNotify(NMHDR* pNMHDR, LRESULT* pResult)
    {
        Log().push_back("notify click " + std::to_string(pNMHDR->idFrom));
        *pResult = 5;
    }
    afx_msg LRESULT OnRegistered(WPARAM wParam, LPARAM)
    {
        Log().push_back("registered " + std::to_string(wParam));
        return 22;
    }
    // The repeat count is the low word of lParam and the flags the high word: 'A' with MAKELONG(2,
    // 0x1E) logs "key 65 2 30".
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
    {
        Log().push_back("key " + std::to_string(nChar) + " " + std::to_string(nRepCnt) + " "
                        + std::to_string(nFlags));
    }
    // Each coordinate is a signed word of lParam. The low word 0xFFFB has to arrive as -5; read as
    // unsigned it would be 65531.
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point)
    {
        Log().push_back("lbutton " + std::to_string(nFlags) + " " + std::to_string(point.x) + " "
                        + std::to_string(point.y));
    }
    // The key flags are the low word of wParam and the delta is the signed high word. TRUE becomes
    // the message result 1.
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
    {
        Log().push_back("wheel " + std::to_string(nFlags) + " " + std::to_string(zDelta) + " "
                        + std::to_string(pt.x) + " " + std::to_string(pt.y));
        return TRUE;
    }
    // The pointer comparison matters: when the message names this window's own handle, the object
    // passed must be this very CWnd and not another wrapper around the same handle.
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
    {
        Log().push_back("activate " + std::to_string(nState) + " " + (pWndOther == this ? "self" : "other")
                        + " " + std::to_string(bMinimized));
    }
    afx_msg BOOL OnHelpInfo(HELPINFO* pHelpInfo)
    {
        Log().push_back("help " + std::to_string(pHelpInfo->dwContextId));
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()
};

// The order of the two entries for 100 decides which handler runs. ON_REGISTERED_MESSAGE takes a
// variable because RegisterWindowMessage hands out the number only at run time.
BEGIN_MESSAGE_MAP(CDerivedWnd, CBaseWnd)
ON_COMMAND(100, OnFirst100)
ON_COMMAND(100, OnSecond100)
ON_COMMAND_RANGE(200, 209, OnRange)
ON_COMMAND_EX(300, OnEx)
ON_BN_CLICKED(400, OnClicked)
ON_EN_CHANGE(401, OnEditChange)
ON_CONTROL_RANGE(LBN_SELCHANGE, 410, 419, OnListRange)
ON_NOTIFY(NM_CLICK, 402, OnClickNotify)
ON_REGISTERED_MESSAGE(WM_TEST_REGISTERED, OnRegistered)
ON_WM_KEYDOWN()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEWHEEL()
ON_WM_ACTIVATE()
ON_WM_HELPINFO()
END_MESSAGE_MAP()

// A control that takes its own notifications back from its parent.
class CReflectingControl : public CWnd {
public:
    // TRUE makes the click handler answer FALSE, so that the parent's own BN_CLICKED entry runs
    // after it.
    BOOL m_bPassOn = FALSE;
    // Null declines to choose colours, and the parent then answers as DefWindowProc would.
    HBRUSH m_hbr = nullptr;
    afx_msg BOOL OnReflectedClick()
    {
        Log().push_back("child clicked");
        return m_bPassOn ? FALSE : TRUE;
    }
    // The type is the message's distance from WM_CTLCOLORMSGBOX, so WM_CTLCOLORBTN logs 3 and
    // WM_CTLCOLORSTATIC logs 6.
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor)
    {
        Log().push_back(std::string("child ctlcolor ") + std::to_string(nCtlColor)
                        + (pDC ? " dc" : " no dc"));
        return m_hbr;
    }
    // WM_DRAWITEM goes to the parent; the handler runs here because hwndItem in the record names
    // this control.
    afx_msg void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
    {
        Log().push_back("child draw " + std::to_string(lpDrawItemStruct->itemID));
    }
    afx_msg void OnReflectedNotify(NMHDR*, LRESULT* pResult)
    {
        Log().push_back("child notify");
        *pResult = 9;
    }
    DECLARE_MESSAGE_MAP()
};

// Of the two notification entries only the click is an _EX one, so it alone can hand its
// notification on; the NM_DBLCLK entry keeps what it gets.
BEGIN_MESSAGE_MAP(CReflectingControl, CWnd)
ON_CONTROL_REFLECT_EX(BN_CLICKED, OnReflectedClick)
ON_WM_CTLCOLOR_REFLECT()
ON_WM_DRAWITEM_REFLECT()
ON_NOTIFY_REFLECT(NM_DBLCLK, OnReflectedNotify)
END_MESSAGE_MAP()

class CParentWnd : public CWnd {
public:
    // Serves both 500, the reflecting control, and 501, a plain window. For 500 it must log only
    // after the child has declined.
    afx_msg void OnClicked() { Log().push_back("parent clicked"); }
    // Expected to stay silent: the control's reflected entry takes NM_DBLCLK before the parent's
    // table is searched.
    afx_msg void OnDblClk(NMHDR*, LRESULT*) { Log().push_back("parent notify"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CParentWnd, CWnd)
ON_BN_CLICKED(500, OnClicked)
ON_BN_CLICKED(501, OnClicked)
ON_NOTIFY(NM_DBLCLK, 500, OnDblClk)
END_MESSAGE_MAP()

// The log without what the plain class's procedure wrote.
std::vector<std::string> HandlerLog()
{
    std::vector<std::string> out;
    for (const std::string& line : Log()) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test; a line with "plain " further in is kept.
        if (line.rfind("plain ", 0) != 0)
            out.push_back(line);
    }
    return out;
}

class MessageMap : public WndTest {};

}  // namespace

// The children come from MakePlain and have no objects of their own, so their notifications are
// answered by the parent's table with no reflection in between.
TEST_F(MessageMap, EntriesMatchByMessageCodeAndIdOwnTableFirst)
{
    CDerivedWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "maps", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr));
    const HWND hEdit = MakePlain(wnd.m_hWnd, 401);
    const HWND hButton = MakePlain(wnd.m_hWnd, 400);
    const HWND hList = MakePlain(wnd.m_hWnd, 415);
    const HWND hNotifier = MakePlain(wnd.m_hWnd, 402);
    NMHDR click;
    click.hwndFrom = hNotifier;
    click.idFrom = 402;
    click.code = NM_CLICK;
    HELPINFO help;
    help.dwContextId = 32;
    // Copied after click is filled in, so the two records differ in their code alone and a match
    // on the id only would be caught.
    NMHDR otherCode = click;
    otherCode.code = NM_RCLICK;

    struct Row {
        const char* id;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        std::vector<std::string> expected;
        LRESULT result;
    };
    // WM_COMMAND carries the id in the low word and the notification code in the high word; code 0
    // stands for a menu command.
    auto command = [](int nID, int nCode) { return static_cast<WPARAM>(MAKELONG(nID, nCode)); };
    auto control = [](HWND h) { return reinterpret_cast<LPARAM>(h); };
    // For WM_COMMAND a result of 1 means that an entry took it and 0 that none did. In the wheel
    // row the cast to DWORD is needed because MAKELONG is signed: with a delta of -120 it is
    // negative and would otherwise fill the upper half of a 64-bit WPARAM with ones.
    const Row rows[] = {
        {"own entry before the base's", WM_COMMAND, command(100, 0), 0, {"derived 100"}, 1},
        {"base entry when the class has none", WM_COMMAND, command(101, 0), 0, {"base 101"}, 1},
        {"no entry at all", WM_COMMAND, command(102, 0), 0, {}, 0},
        {"first id of a range", WM_COMMAND, command(200, 0), 0, {"range 200"}, 1},
        {"last id of a range", WM_COMMAND, command(209, 0), 0, {"range 209"}, 1},
        {"past the range", WM_COMMAND, command(210, 0), 0, {}, 0},
        {"_EX handler that takes it", WM_COMMAND, command(300, 0), 0, {"ex 300"}, 1},
        {"button click", WM_COMMAND, command(400, BN_CLICKED), control(hButton), {"clicked"}, 1},
        {"edit change", WM_COMMAND, command(401, EN_CHANGE), control(hEdit), {"edit change"}, 1},
        {"a code without an entry", WM_COMMAND, command(401, EN_UPDATE), control(hEdit), {}, 0},
        {"a command entry ignores notifications", WM_COMMAND, command(100, EN_CHANGE), control(hEdit), {}, 0},
        {"control range", WM_COMMAND, command(415, LBN_SELCHANGE), control(hList), {"list selchange 415"}, 1},
        {"WM_NOTIFY by id and code",
         WM_NOTIFY,
         402,
         reinterpret_cast<LPARAM>(&click),
         {"notify click 402"},
         5},
        {"WM_NOTIFY of another code", WM_NOTIFY, 402, reinterpret_cast<LPARAM>(&otherCode), {}, 0},
        {"base ON_MESSAGE", WM_USER + 1, 0, 0, {"base user"}, 11},
        {"registered message", WM_TEST_REGISTERED, 3, 0, {"registered 3"}, 22},
        {"key with repeat count and flags", WM_KEYDOWN, 'A', MAKELONG(2, 0x1E), {"key 65 2 30"}, 0},
        {"mouse point is signed", WM_LBUTTONDOWN, MK_SHIFT, MAKELONG(-5, 7), {"lbutton 4 -5 7"}, 0},
        {"wheel delta is signed",
         WM_MOUSEWHEEL,
         static_cast<WPARAM>(static_cast<DWORD>(MAKELONG(MK_CONTROL, -120))),
         MAKELONG(300, 400),
         {"wheel 8 -120 300 400"},
         1},
        {"help record", WM_HELP, 0, reinterpret_cast<LPARAM>(&help), {"help 32"}, 1},
        {"size from the base class", WM_SIZE, SIZE_MAXIMIZED, MAKELONG(30, 40), {"base size 2 30 40"}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        Log().clear();
        EXPECT_EQ(::SendMessage(wnd.m_hWnd, row.message, row.wParam, row.lParam), row.result);
        EXPECT_EQ(HandlerLog(), row.expected);
    }
}

// Calls OnCmdMsg directly, without a message, to see its BOOL answer and to use the parameters
// that SendMessage cannot supply.
TEST_F(MessageMap, CommandRoutingAnswersAndHandlerQueries)
{
    CDerivedWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "maps", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr));
    wnd.m_bExAnswer = FALSE;
    Log().clear();
    EXPECT_FALSE(wnd.OnCmdMsg(300, CN_COMMAND, nullptr, nullptr));  // the _EX handler declined
    EXPECT_EQ(Log(), std::vector<std::string>{"ex 300"});

    Log().clear();
    AFX_CMDHANDLERINFO info;
    // Passing an info record turns the call into a question: pTarget and pmf are filled in with
    // the handler that would run.
    EXPECT_TRUE(wnd.OnCmdMsg(100, CN_COMMAND, nullptr, &info));
    EXPECT_EQ(info.pTarget, &wnd);
    EXPECT_NE(info.pmf, nullptr);
    EXPECT_TRUE(Log().empty());  // asked, not called

    // A notification entry reached without its record is not called.
    EXPECT_FALSE(wnd.OnCmdMsg(402, static_cast<int>(MAKELONG(NM_CLICK, WM_NOTIFY)), nullptr, nullptr));
    // OnClickNotify reads idFrom through its record, so running it with a null one would fail; the
    // entry has to be passed over.
    EXPECT_TRUE(Log().empty());
}

// The low word of wParam is the state and the high word the minimized flag, so
// MAKELONG(WA_CLICKACTIVE, 1) logs 2 and 1. The second message names the window itself, which logs
// "self".
TEST_F(MessageMap, ActivationPassesTheOtherWindowAsAnObject)
{
    CDerivedWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "maps", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr));
    const HWND hOther = MakePlain();
    Log().clear();
    ::SendMessage(wnd.m_hWnd, WM_ACTIVATE, MAKELONG(WA_CLICKACTIVE, 1), reinterpret_cast<LPARAM>(hOther));
    ::SendMessage(wnd.m_hWnd, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(wnd.m_hWnd));
    EXPECT_EQ(HandlerLog(), (std::vector<std::string>{"activate 2 other 1", "activate 1 self 0"}));
    EXPECT_EQ(CWnd::FromHandle(hOther)->m_hWnd, hOther);
}

TEST_F(MessageMap, NotificationsAreReflectedToTheControlsOwnObject)
{
    CParentWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "parent", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr));
    CReflectingControl control;
    ASSERT_TRUE(control.Create(nullptr, "control", WS_VISIBLE, CRect(5, 5, 50, 30), &parent, 500));
    const HWND hPlain = MakePlain(parent.m_hWnd, 501);
    CBrush brush(RGB(1, 2, 3));
    const HDC hdc = ::GetDC(parent.m_hWnd);

    DRAWITEMSTRUCT draw;
    draw.CtlType = ODT_BUTTON;
    draw.CtlID = 500;
    draw.itemID = 7;
    draw.hwndItem = control.m_hWnd;
    draw.hDC = hdc;
    // Differs from draw only in its type. It still names the control in hwndItem, so the empty log
    // shows that the type alone keeps menu drawing from being reflected.
    DRAWITEMSTRUCT menuDraw = draw;
    menuDraw.CtlType = ODT_MENU;
    NMHDR dblclk;
    dblclk.hwndFrom = control.m_hWnd;
    dblclk.idFrom = 500;
    dblclk.code = NM_DBLCLK;

    struct Row {
        const char* id;
        BOOL bPassOn;
        bool bBrush;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        std::vector<std::string> expected;
    };
    const LPARAM lControl = reinterpret_cast<LPARAM>(control.m_hWnd);
    const WPARAM wClick = MAKELONG(500, BN_CLICKED);
    // The first two rows send the same click and differ only in bPassOn, so the extra "parent
    // clicked" comes from the handler's answer and from nothing else.
    const Row rows[] = {
        {"the control takes its click", FALSE, false, WM_COMMAND, wClick, lControl, {"child clicked"}},
        {"an _EX answer FALSE passes it on",
         TRUE,
         false,
         WM_COMMAND,
         wClick,
         lControl,
         {"child clicked", "parent clicked"}},
        {"a control without an object",
         FALSE,
         false,
         WM_COMMAND,
         MAKELONG(501, BN_CLICKED),
         reinterpret_cast<LPARAM>(hPlain),
         {"parent clicked"}},
        {"colours from the control",
         FALSE,
         true,
         WM_CTLCOLORBTN,
         reinterpret_cast<WPARAM>(hdc),
         lControl,
         {"child ctlcolor 3 dc"}},
        {"colours declined by the control",
         FALSE,
         false,
         WM_CTLCOLORSTATIC,
         reinterpret_cast<WPARAM>(hdc),
         lControl,
         {"child ctlcolor 6 dc"}},
        {"owner drawing", FALSE, false, WM_DRAWITEM, 500, reinterpret_cast<LPARAM>(&draw), {"child draw 7"}},
        {"menus are not reflected", FALSE, false, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&menuDraw), {}},
        {"WM_NOTIFY", FALSE, false, WM_NOTIFY, 500, reinterpret_cast<LPARAM>(&dblclk), {"child notify"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        Log().clear();
        control.m_bPassOn = row.bPassOn;
        // Set anew for each row, since the control object and its fields are shared by all of
        // them.
        control.m_hbr = row.bBrush ? static_cast<HBRUSH>(brush) : nullptr;
        const LRESULT lResult = ::SendMessage(parent.m_hWnd, row.message, row.wParam, row.lParam);
        EXPECT_EQ(HandlerLog(), row.expected);
        if (row.message == WM_CTLCOLORBTN) {
            EXPECT_EQ(lResult, reinterpret_cast<LRESULT>(static_cast<HBRUSH>(brush)));
        } else if (row.message == WM_CTLCOLORSTATIC) {
            // The declined colour is compared with a direct DefWindowProc call, so the test does
            // not depend on which brush that is.
            EXPECT_EQ(lResult, ::DefWindowProc(parent.m_hWnd, row.message, row.wParam, row.lParam));
        } else if (row.message == WM_NOTIFY) {
            EXPECT_EQ(lResult, 9);
        }
    }
    ::ReleaseDC(parent.m_hWnd, hdc);
}
