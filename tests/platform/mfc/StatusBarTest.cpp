// The class library's status bar: panes made from ids with their strings
// and widths, the stretching pane and the grip's corner, pane texts and
// styles, the bar's window text as the message pane (where the frame's
// prompts land), owner-drawn panes, double-clicks reaching the frame, and
// the idle update of the indicator panes as the lock keys toggle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/gdi/GdiText.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/StatusBar.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Paint.h"
#include "platform/user/SystemValues.h"
#include "tests/data/TestStringIds.h"
#include "tests/platform/mfc/WndFixture.h"

using namespace mfctest;

namespace {

// Checks a status bar inside a real frame. Each test puts a frame on the stack and calls Make,
// which creates the window, the bar and its five panes and lays them out. Pane state is then read
// in two ways, through the bar's members and by asking the control itself, because a disabled pane
// keeps its text while the control shows none. Idle updates are started by hand with Idle, after
// the driver has processed any key presses. The bar's drawing and the frame's double-click handler
// both write to the shared log.
class StatusBars : public WndTest {};

// The order fixes the pane indexes the tests use: 0 message, 1 CAP, 2 NUM, 3 SCRL, 4 OVR. Make
// passes the count as a literal 5, which must follow the list.
const UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL,
                            ID_INDICATOR_OVR};

// A bar that logs the panes it is asked to draw.
class CTestStatusBar : public CStatusBar {
public:
    // Paints nothing: itemID is the pane's index, so pane 2 gives "draw 2
    // {left,top,right,bottom}".
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override
    {
        const RECT& rc = lpDIS->rcItem;
        Log().push_back("draw " + std::to_string(lpDIS->itemID) + " {" + std::to_string(rc.left) + ","
                        + std::to_string(rc.top) + "," + std::to_string(rc.right) + ","
                        + std::to_string(rc.bottom) + "}");
    }
};

class CStatusFrame : public CFrameWnd {
public:
    CTestStatusBar m_bar;

    // The frame window comes first because it is the bar's parent. A failing step gives FALSE, and
    // the tests stop on that.
    BOOL Make(DWORD dwStyle = WS_OVERLAPPEDWINDOW | WS_VISIBLE)
    {
        if (!Create(nullptr, "status", dwStyle, CRect(0, 0, 400, 300)))
            return FALSE;
        if (!m_bar.Create(this) || !m_bar.SetIndicators(kIndicators, 5))
            return FALSE;
        RecalcLayout();
        return TRUE;
    }
    // Sent, not posted, so the panes are up to date when it returns. TRUE asks for items without a
    // handler to be disabled.
    void Idle() { m_bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE); }
    // Frames delete themselves with their windows; these live on the stack.
    void PostNcDestroy() override {}

    afx_msg void OnUpdateOverwrite(CCmdUI* pCmdUI) { pCmdUI->Enable(m_bOverwrite); }
    afx_msg void OnUpdatePrompt(CCmdUI* pCmdUI)
    {
        pCmdUI->SetCheck(1);
        pCmdUI->SetText("set");
    }
    afx_msg void OnBarDoubleClick(NMHDR* pNMHDR, LRESULT*)
    {
        // NMMOUSE starts with the NMHDR, so the cast reaches dwItemSpec, which holds the pane's
        // index.
        Log().push_back(
            "double-click pane "
            + std::to_string(static_cast<INT_PTR>(reinterpret_cast<NMMOUSE*>(pNMHDR)->dwItemSpec)));
    }
    BOOL m_bOverwrite = FALSE;
    DECLARE_MESSAGE_MAP()
};

// The lock-key panes have no entry here, so their updates go on to CFrameWnd's map.
BEGIN_MESSAGE_MAP(CStatusFrame, CFrameWnd)
ON_UPDATE_COMMAND_UI(ID_INDICATOR_OVR, OnUpdateOverwrite)
ON_UPDATE_COMMAND_UI(IDS_TEST_PROMPT, OnUpdatePrompt)
ON_NOTIFY(NM_DBLCLK, AFX_IDW_STATUS_BAR, OnBarDoubleClick)
END_MESSAGE_MAP()

int TextWidth(HWND hWnd, const char* psz)
{
    // Pane widths are compared with this result, which holds only while the bar measures its
    // strings in SYSTEM_FONT.
    HDC hdc = ::GetDC(hWnd);
    HGDIOBJ hOld = ::SelectObject(hdc, ::GetStockObject(SYSTEM_FONT));
    SIZE size{};
    ::GetTextExtentPoint32(hdc, psz, static_cast<int>(strlen(psz)), &size);
    ::SelectObject(hdc, hOld);
    ::ReleaseDC(hWnd, hdc);
    return size.cx;
}

// What the control shows in a part (empty while the pane is disabled).
std::string ControlText(CStatusBar& bar, int nPart)
{
    // SB_GETTEXT is given no buffer size, so a pane's text must stay under 256 characters.
    char sz[256] = {};
    bar.SendMessage(SB_GETTEXT, static_cast<WPARAM>(nPart), reinterpret_cast<LPARAM>(sz));
    return sz;
}

TEST_F(StatusBars, IndicatorsTakeTheirStringsAndTheMessagePaneStretches)
{
    CStatusFrame frame;
    ASSERT_TRUE(frame.Make());
    CStatusBar& bar = frame.m_bar;
    EXPECT_EQ(bar.GetDlgCtrlID(), static_cast<int>(AFX_IDW_STATUS_BAR));
    EXPECT_NE(bar.GetStyle() & SBARS_SIZEGRIP, 0u) << "the frame has a sizing border";
    EXPECT_EQ(bar.GetBarStyle() & CBRS_ALIGN_ANY, CBRS_ALIGN_BOTTOM);
    ASSERT_EQ(bar.GetCount(), 5);
    struct Row {
        const char* id;
        UINT nID;
        const char* text;
        UINT nStyle;
    };
    const Row rows[] = {
        {"the message pane", ID_SEPARATOR, "", SBPS_NOBORDERS | SBPS_STRETCH},
        {"caps", ID_INDICATOR_CAPS, "CAP", SBPS_NORMAL},
        {"num", ID_INDICATOR_NUM, "NUM", SBPS_NORMAL},
        {"scroll", ID_INDICATOR_SCRL, "SCRL", SBPS_NORMAL},
        {"overwrite", ID_INDICATOR_OVR, "OVR", SBPS_NORMAL},
    };
    int nIndex = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // Start values that no row expects, so one that GetPaneInfo left unwritten would show.
        UINT nID = 1;
        UINT nStyle = 1;
        int cxWidth = -1;
        bar.GetPaneInfo(nIndex, nID, nStyle, cxWidth);
        EXPECT_EQ(nID, row.nID);
        EXPECT_EQ(nStyle, row.nStyle);
        // The stretching pane reports the width set for it, 0, not the room it was given.
        EXPECT_EQ(cxWidth, row.nID == ID_SEPARATOR ? 0 : TextWidth(bar.m_hWnd, row.text));
        EXPECT_EQ(std::string(bar.GetPaneText(nIndex)), row.text);
        EXPECT_EQ(bar.GetItemID(nIndex), row.nID);
        EXPECT_EQ(bar.CommandToIndex(row.nID), nIndex);
        ++nIndex;
    }
    EXPECT_EQ(bar.CommandToIndex(12345), -1);

    // Along the bottom of the client area, the message pane taking the rest
    // up to the grip's corner.
    CRect rcClient;
    frame.GetClientRect(&rcClient);
    CRect rcBar;
    bar.GetWindowRect(&rcBar);
    frame.ScreenToClient(&rcBar);
    EXPECT_EQ(rcBar.bottom, rcClient.bottom);
    EXPECT_EQ(rcBar.Width(), rcClient.Width());
    EXPECT_EQ(rcBar.Height(), bar.CalcFixedLayout(TRUE, TRUE).cy);
    // Asked to stretch, the bar answers a width of 32767, far beyond this frame; only the height
    // is a real measure.
    EXPECT_EQ(bar.CalcFixedLayout(TRUE, TRUE).cx, 32767);
    CRect rcLast;
    bar.GetItemRect(4, &rcLast);
    // Pane rectangles count from the bar's left edge, so the bar's width is its right edge; the
    // grip takes one scroll bar's width off that.
    EXPECT_EQ(rcLast.right, rcBar.Width() - ::GetSystemMetrics(SM_CXVSCROLL));
    CRect rcCaps;
    bar.GetItemRect(1, &rcCaps);
    EXPECT_EQ(rcCaps.Width(), TextWidth(bar.m_hWnd, "CAP") + 6) << "border and margin on each side";
    for (int i = 1; i < 5; ++i) {
        CRect rcBefore;
        CRect rc;
        bar.GetItemRect(i - 1, &rcBefore);
        bar.GetItemRect(i, &rc);
        EXPECT_EQ(rc.left, rcBefore.right + 2) << "pane " << i;
    }

    // A wider pane moves the others; the stretch can move to another pane.
    bar.SetPaneInfo(1, ID_INDICATOR_CAPS, SBPS_NORMAL, 60);
    bar.GetItemRect(1, &rcCaps);
    // 60 + 6: the width set leaves out the 3 on each side. The stretching pane 0 gives up the
    // room, so the last pane keeps its right edge.
    EXPECT_EQ(rcCaps.Width(), 66);
    bar.GetItemRect(4, &rcLast);
    EXPECT_EQ(rcLast.right, rcBar.Width() - ::GetSystemMetrics(SM_CXVSCROLL));
    // Pane 0 becomes fixed at 100 + 6 = 106 and pane 2 takes up the rest, so the last pane still
    // ends at the grip.
    bar.SetPaneInfo(0, ID_SEPARATOR, SBPS_NORMAL, 100);
    bar.SetPaneInfo(2, ID_INDICATOR_NUM, SBPS_STRETCH, 0);
    CRect rcFirst;
    bar.GetItemRect(0, &rcFirst);
    EXPECT_EQ(rcFirst.Width(), 106);
    bar.GetItemRect(4, &rcLast);
    EXPECT_EQ(rcLast.right, rcBar.Width() - ::GetSystemMetrics(SM_CXVSCROLL));

    // Maximised, the grip goes and the panes reach the edge.
    frame.ShowWindow(SW_MAXIMIZE);
    bar.GetWindowRect(&rcBar);
    bar.GetItemRect(4, &rcLast);
    EXPECT_EQ(rcLast.right, rcBar.Width());

    // ID_SEPARATOR needs no string, so the failure comes from the second id.
    const UINT missing[] = {ID_SEPARATOR, IDS_TEST_MISSING};
    EXPECT_FALSE(bar.SetIndicators(missing, 2)) << "an indicator without a string";
}

TEST_F(StatusBars, TheWindowTextIsTheMessagePaneWhereTheFramesPromptsLand)
{
    CStatusFrame frame;
    ASSERT_TRUE(frame.Make());
    CStatusBar& bar = frame.m_bar;
    ASSERT_EQ(frame.GetMessageBar(), &bar);
    // The text goes from the frame to the bar's window text and so to pane 0; the pane, the window
    // text and the control are each read to show that they agree.
    frame.SetMessageText("Loading");
    EXPECT_EQ(std::string(bar.GetPaneText(0)), "Loading");
    CString strText;
    bar.GetWindowText(strText);
    EXPECT_EQ(std::string(strText), "Loading");
    EXPECT_EQ(ControlText(bar, 0), "Loading") << "the control shows it";
    frame.SetMessageText(IDS_TEST_PROMPT);
    EXPECT_EQ(std::string(bar.GetPaneText(0)), "Opens a note");
    bar.SetWindowText("Direct");
    EXPECT_EQ(std::string(bar.GetPaneText(0)), "Direct");
    EXPECT_EQ(bar.GetWindowTextLength(), 6);

    // No idle update runs in this test, so the pane is not disabled and the control shows its text
    // whatever the state of the scroll lock.
    EXPECT_TRUE(bar.SetPaneText(3, "pane"));
    EXPECT_EQ(ControlText(bar, 3), "pane");
    // Index 9 is past the five panes: setting fails, and reading gives an empty text.
    EXPECT_FALSE(bar.SetPaneText(9, "none"));
    EXPECT_EQ(std::string(bar.GetPaneText(9)), "");

    // A bar without a pane of id 0 has no window text to show.
    const UINT noMessage[] = {ID_INDICATOR_CAPS};
    ASSERT_TRUE(bar.SetIndicators(noMessage, 1));
    bar.SetWindowText("lost");
    // The message pane is found by its id, not by its position: CAP now sits at index 0 and keeps
    // its text.
    EXPECT_EQ(bar.GetWindowTextLength(), 0);
    EXPECT_EQ(std::string(bar.GetPaneText(0)), "CAP");
}

TEST_F(StatusBars, IndicatorPanesFollowTheLockKeysAtIdleTime)
{
    CStatusFrame frame;
    ASSERT_TRUE(frame.Make());
    CStatusBar& bar = frame.m_bar;
    // The low bit of GetKeyState is the toggle state; the high bit would tell whether the key is
    // held down.
    const auto locked = [](UINT nVK) { return (::GetKeyState(static_cast<int>(nVK)) & 1) != 0; };
    // Start with every lock off.
    for (UINT nVK : {VK_CAPITAL, VK_NUMLOCK, VK_SCROLL}) {
        if (locked(nVK))
            m_driver.PressKey(nVK);
    }
    m_driver.RunUntilIdle();
    frame.Idle();
    struct Row {
        const char* id;
        UINT nVK;  // 0: none pressed
        bool bCaps, bNum, bScroll;
    };
    // The rows build on each other: each presses at most one key and keeps the locks set by the
    // rows before, so their order matters.
    const Row rows[] = {
        {"all off", 0, false, false, false},
        {"caps on", VK_CAPITAL, true, false, false},
        {"num on too", VK_NUMLOCK, true, true, false},
        {"scroll on too", VK_SCROLL, true, true, true},
        {"caps off again", VK_CAPITAL, false, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        if (row.nVK != 0)
            m_driver.PressKey(row.nVK);
        // The key message has to be taken from the queue before GetKeyState shows the new toggle,
        // so the idle update comes second.
        m_driver.RunUntilIdle();
        frame.Idle();
        const bool expected[] = {row.bCaps, row.bNum, row.bScroll};
        const char* texts[] = {"CAP", "NUM", "SCRL"};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ((bar.GetPaneStyle(i + 1) & SBPS_DISABLED) == 0, expected[i]) << texts[i];
            EXPECT_EQ(ControlText(bar, i + 1), expected[i] ? texts[i] : "") << texts[i];
            EXPECT_EQ(std::string(bar.GetPaneText(i + 1)), texts[i]) << "the pane keeps its text";
        }
    }
    // Overwrite is the program's: here the frame's own handler decides.
    EXPECT_NE(bar.GetPaneStyle(4) & SBPS_DISABLED, 0u);
    frame.m_bOverwrite = TRUE;
    frame.Idle();
    EXPECT_EQ(ControlText(bar, 4), "OVR");
    // A handler's check pops the pane out, its text replaces the pane's.
    const UINT custom[] = {ID_SEPARATOR, IDS_TEST_PROMPT};
    ASSERT_TRUE(bar.SetIndicators(custom, 2));
    frame.Idle();
    EXPECT_NE(bar.GetPaneStyle(1) & SBPS_POPOUT, 0u);
    EXPECT_EQ(ControlText(bar, 1), "set");
    m_driver.PressKey(VK_CAPITAL);
    m_driver.PressKey(VK_NUMLOCK);
    m_driver.PressKey(VK_SCROLL);
    m_driver.RunUntilIdle();
}

TEST_F(StatusBars, OwnerDrawnPanesAreDrawnByTheBarAndDoubleClicksReachTheFrame)
{
    CStatusFrame frame;
    ASSERT_TRUE(frame.Make());
    CStatusBar& bar = frame.m_bar;
    bar.SetPaneInfo(2, ID_INDICATOR_NUM, SBPS_OWNERDRAW, 40);
    m_driver.RunUntilIdle();
    CRect rc;
    bar.GetItemRect(2, &rc);
    // DrawItem is expected to get the pane's rectangle less 1 pixel on every side.
    rc.DeflateRect(1, 1);
    const std::string expected = "draw 2 {" + std::to_string(rc.left) + "," + std::to_string(rc.top) + ","
        + std::to_string(rc.right) + "," + std::to_string(rc.bottom) + "}";
    EXPECT_NE(std::find(Log().begin(), Log().end(), expected), Log().end());
    // Any other line fails the test, so nothing else may have logged by now. The space after the 2
    // keeps "draw 20" from matching.
    for (const std::string& line : Log())
        EXPECT_EQ(line.rfind("draw 2 ", 0), 0u) << "only the owner-drawn pane: " << line;

    Log().clear();
    bar.GetItemRect(3, &rc);
    m_driver.DoubleClick(bar.m_hWnd, rc.CenterPoint());
    m_driver.RunUntilIdle();
    EXPECT_EQ(std::count(Log().begin(), Log().end(), "double-click pane 3"), 1);
}

}  // namespace
