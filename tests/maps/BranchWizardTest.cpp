// The Branch Wizard run modally through the test driver on a real document
// with the built-in masters: topics typed and walked level by level, web
// addresses, removals in one step, how texts show, the buttons on the
// virtual clock, the tips, the placement in the registry, and its loop (the
// owner enabled, a press outside closes it and reaches nobody).
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "document/Drawing.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/TextBlock.h"
#include "maps/BranchWizardDlg.h"
#include "maps/MapHelp.h"
#include "maps/MapTrees.h"
#include "platform/base/Resource.h"
#include "platform/mfc/ToolTipCtrl.h"
#include "platform/mfc/WinApp.h"
#include "platform/os/Registry.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/ControlStyles.h"
#include "platform/user/Keyboard.h"
#include "platform/user/ModalLoop.h"
#include "platform/user/SystemValues.h"
#include "platform/user/Window.h"
#include "resources/MapsIds.h"
#include "tests/maps/MapFixture.h"

using platform::ModalKind;

namespace {

// A control's notification as WM_COMMAND's wParam carries it.
WPARAM Notify(int nID, int nCode)
{
    // The code goes in the high word and the id in the low word. The mask keeps a negative id out
    // of the code's half: -1 would become 0xFFFF there.
    return static_cast<WPARAM>((static_cast<UINT>(nCode) << 16) | static_cast<UINT>(nID & 0xFFFF));
}

// The program's main window with a child standing for the map view; the
// child logs the presses that reach it.
class CViewStandIn : public CWnd {
public:
    // Messages in the order they arrived. A test that runs several wizards in a row has to clear
    // it between runs.
    std::vector<UINT> m_presses;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Logged before the base class sees the message, so a press counts even if nothing handles
        // it. Moves, releases and double-clicks are not recorded.
        if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN)
            m_presses.push_back(message);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Each test puts shapes on the page, sets m_View.m_selection, then calls Run with a body that
// plays the user while the wizard is open. What the wizard left behind is checked after Run
// returns, through Children, TextOf and the undo history. Tests share the placement value in the
// registry, so SetUp overwrites it.
class BranchWizard : public MapFixture {
protected:
    void SetUp() override
    {
        // A failed ASSERT here makes gtest skip the test body, so the tests may rely on the
        // libraries and both windows being there.
        ASSERT_TRUE(LoadLibraries());
        ASSERT_TRUE(m_main.CreateEx(0, nullptr, "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800, 600,
                                    nullptr, nullptr));
        // The child covers client points up to 780 by 560, so a click at (300, 300) lands well
        // inside it.
        ASSERT_TRUE(
            m_mapView.Create(nullptr, "view", WS_CHILD | WS_VISIBLE, CRect(0, 0, 780, 560), &m_main, 1));
        // The thread may be missing, in which case there is no main window pointer to set, and
        // none to clear in TearDown.
        if (CWinThread* pThread = AfxGetThread())
            pThread->m_pMainWnd = &m_main;
        // One byte is too short to be a placement, so the wizard treats it as none. It also serves
        // as a marker: closing writes 44 bytes, so a value still one byte long means that the
        // wizard has not closed yet.
        WritePlacementValue(std::vector<BYTE>{0});  // no placement of an earlier test
    }
    void TearDown() override
    {
        // The pointer goes before the window does, so the thread is not left pointing at a
        // destroyed window.
        if (CWinThread* pThread = AfxGetThread())
            pThread->m_pMainWnd = nullptr;
        // The child goes first; destroying the main window would take the child's handle with it.
        m_mapView.DestroyWindow();
        m_main.DestroyWindow();
    }

    // Creates the key if it is absent. The type is a parameter so that a test can store the right
    // bytes under the wrong type. An ASSERT that fails here leaves only this helper, not the test
    // that called it.
    static void WritePlacementValue(const std::vector<BYTE>& bytes, DWORD nType = REG_BINARY)
    {
        HKEY hKey = nullptr;
        ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, CBranchWizardDlg::kPlacementKey, 0, nullptr, 0,
                                 KEY_ALL_ACCESS, nullptr, &hKey, nullptr),
                  ERROR_SUCCESS);
        RegSetValueEx(hKey, CBranchWizardDlg::kPlacementValue, 0, nType, bytes.data(),
                      static_cast<DWORD>(bytes.size()));
        RegCloseKey(hKey);
    }
    // Returns an empty vector when the key or the value is missing, when the type is not binary,
    // or when the value does not fit the buffer. Callers therefore need to look only at the size.
    static std::vector<BYTE> ReadPlacementValue()
    {
        HKEY hKey = nullptr;
        // Larger than the 44 bytes of a placement, so a value somewhat too long would show its
        // real size instead of failing to be read.
        std::vector<BYTE> bytes(64);
        if (RegOpenKeyEx(HKEY_CURRENT_USER, CBranchWizardDlg::kPlacementKey, 0, KEY_READ, &hKey)
            != ERROR_SUCCESS)
            return {};
        DWORD nType = 0;
        DWORD nBytes = static_cast<DWORD>(bytes.size());
        const LONG nResult =
            RegQueryValueEx(hKey, CBranchWizardDlg::kPlacementValue, nullptr, &nType, bytes.data(), &nBytes);
        RegCloseKey(hKey);
        if (nResult != ERROR_SUCCESS || nType != REG_BINARY)
            return {};
        // The query has put the real length in nBytes; without the cut each result would be 64
        // bytes long.
        bytes.resize(nBytes);
        return bytes;
    }
    // nFirst goes into the length field, which in this stored form carries the resolution and not
    // the size of the structure: 96 is accepted by the tests below and 120 is refused.
    static WINDOWPLACEMENT Placement(UINT nFirst, const RECT& rc)
    {
        WINDOWPLACEMENT wp;
        wp.length = nFirst;
        wp.showCmd = SW_SHOWNORMAL;
        wp.rcNormalPosition = rc;
        return wp;
    }
    // The raw structure as the registry holds it: three 4-byte fields, two points and a rectangle,
    // 12 + 16 + 16 = 44 bytes. That is the 44 the tests compare sizes with.
    static std::vector<BYTE> Bytes(const WINDOWPLACEMENT& wp)
    {
        const BYTE* p = reinterpret_cast<const BYTE*>(&wp);
        return std::vector<BYTE>(p, p + sizeof wp);
    }

    // Runs command 1239 on the fake view's selection; body answers the
    // wizard. False when no wizard ran.
    bool Run(const std::function<void(HWND)>& body)
    {
        // Set from inside the answer, so it tells a wizard that really opened from a command that
        // returned at once.
        bool bRan = false;
        // The answer must be queued before the command runs, because RunBranchWizard does not
        // return until the wizard has closed. For the same reason each body has to end the wizard
        // itself, by a button, a key, IDOK or a press outside. An ASSERT that fails in a body
        // leaves only the body.
        m_driver.AnswerModal(ModalKind::Dialog, [&](HWND hDlg) {
            bRan = true;
            body(hDlg);
        });
        RunBranchWizard(m_View);
        // Nothing left over means that the queued answer was used; one left behind could be taken
        // by the next dialog.
        EXPECT_EQ(m_driver.PendingAnswers(), 0u);
        EXPECT_FALSE(CBranchWizardDlg::IsOpen());
        return bRan;
    }
    // Enters one topic as a user would: the old text is selected so that the typing replaces it,
    // then Enter adds the topic.
    void Type(HWND hDlg, const char* pszText)
    {
        HWND hEdit = ::GetDlgItem(hDlg, IDC_BW_NEW_TOPIC);
        ::SetFocus(hEdit);
        ::SendMessage(hEdit, EM_SETSEL, 0, -1);
        // Typing nothing would leave the selected old text in place, so an empty topic is made by
        // deleting the selection.
        if (*pszText != '\0')
            m_driver.TypeText(pszText);
        else
            m_driver.PressKey(VK_DELETE);
        m_driver.PressKey(VK_RETURN);
        m_driver.RunUntilIdle();
    }
    // Sends a real click through the driver, so focus, capture and the wizard's own message loop
    // take part. A client rectangle starts at 0, 0, so half of right and bottom is the middle of
    // the control.
    void Click(HWND hDlg, int nID)
    {
        HWND hItem = ::GetDlgItem(hDlg, nID);
        RECT rc;
        ::GetClientRect(hItem, &rc);
        m_driver.Click(hItem, POINT{rc.right / 2, rc.bottom / 2});
        m_driver.RunUntilIdle();
    }
    void Press(UINT nKey)
    {
        m_driver.PressKey(nKey);
        m_driver.RunUntilIdle();
    }
    static std::vector<std::string> ListTexts(HWND hDlg)
    {
        HWND hList = ::GetDlgItem(hDlg, IDC_BW_TOPICS);
        std::vector<std::string> texts;
        const int n = static_cast<int>(::SendMessage(hList, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; i++) {
            // Enough for the short texts used here. LB_GETTEXT has no length limit of its own, so
            // the megabyte test asks for the length instead of calling this.
            char sz[256] = {};
            ::SendMessage(hList, LB_GETTEXT, i, reinterpret_cast<LPARAM>(sz));
            texts.emplace_back(sz);
        }
        return texts;
    }
    static std::vector<std::string> PathTexts(HWND hDlg)
    {
        HWND hCombo = ::GetDlgItem(hDlg, IDC_BW_LEVEL);
        std::vector<std::string> texts;
        const int n = static_cast<int>(::SendMessage(hCombo, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; i++) {
            char sz[256] = {};
            ::SendMessage(hCombo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(sz));
            texts.emplace_back(sz);
        }
        return texts;
    }
    // Selects list lines (extended selection) and tells the dialog, as a
    // click would.
    static void SelectLines(HWND hDlg, const std::vector<int>& lines)
    {
        // The whole selection is cleared first (-1 stands for every line), so the lines given are
        // the complete new selection. LB_SETSEL sends no notification to the parent, which is why
        // LBN_SELCHANGE is sent by hand at the end.
        HWND hList = ::GetDlgItem(hDlg, IDC_BW_TOPICS);
        ::SendMessage(hList, LB_SETSEL, FALSE, -1);
        for (int n : lines)
            ::SendMessage(hList, LB_SETSEL, TRUE, n);
        // front() is not allowed on an empty vector; with no lines the caret stays where it was.
        if (!lines.empty())
            ::SendMessage(hList, LB_SETCARETINDEX, lines.front(), FALSE);
        ::SendMessage(hDlg, WM_COMMAND, Notify(IDC_BW_TOPICS, LBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(hList));
    }
    // CB_SETCURSEL does not notify the parent, so the closing of the list is sent by hand, and
    // that is what makes the wizard change level. n counts from the current level: in a path of
    // Sub, Main, Theme, entry 2 is Theme.
    static void PickPathEntry(HWND hDlg, int n)
    {
        HWND hCombo = ::GetDlgItem(hDlg, IDC_BW_LEVEL);
        ::SendMessage(hCombo, CB_SETCURSEL, n, 0);
        ::SendMessage(hDlg, WM_COMMAND, Notify(IDC_BW_LEVEL, CBN_CLOSEUP), reinterpret_cast<LPARAM>(hCombo));
    }
    static std::string TextOf(CPaint* pShape)
    {
        CTextBlock* pText = pShape != nullptr ? pShape->GetTextBlock(0) : nullptr;
        return pText != nullptr ? std::string(static_cast<const char*>(pText->GetText()))
                                : std::string("<none>");
    }
    static void SetText(CPaint* pShape, const char* pszText)
    {
        ASSERT_NE(pShape->GetTextBlock(0), nullptr);
        pShape->GetTextBlock(0)->SetText(pszText, nullptr);
    }
    // The page's shapes that hang on pParent, in page order.
    std::vector<CPaint*> Children(const CPaint* pParent)
    {
        // Looks at the direct members of the root only, so a branch inside a group is not found. A
        // null parent gives the map objects that hang on nothing. Tests that index the result rely
        // on page order matching the order in which the topics were added.
        std::vector<CPaint*> out;
        for (int i = 0; i < Root()->GetMemberCount(); i++) {
            CPaint* pShape = Root()->GetMember(i);
            if (pShape->IsMapObject() && pShape->GetParentBranch() == pParent)
                out.push_back(pShape);
        }
        return out;
    }
    std::vector<std::string> ChildTexts(const CPaint* pParent)
    {
        std::vector<std::string> texts;
        for (CPaint* pShape : Children(pParent))
            texts.push_back(TextOf(pShape));
        return texts;
    }
    // The usual start: a theme at (1000, 1000) as the whole selection, which the wizard takes as
    // its first level.
    CPaint* SelectTheme(const char* pszText = "Theme")
    {
        CPaint* pTheme = AddTheme(CDPoint(1000, 1000));
        SetText(pTheme, pszText);
        m_View.m_selection = {pTheme};
        return pTheme;
    }

    CWnd m_main;
    CViewStandIn m_mapView;
};

using Strings = std::vector<std::string>;

}  // namespace

// Adds A and B under the theme, goes down into A and adds C there, then returns. This checks that
// the level decides both the parent and the role of a new topic, and that each topic can be undone
// by itself.
TEST_F(BranchWizard, TopicsUnderTheThemeThenDownAddsASubBranchEachOneUndoStep)
{
    CPaint* pTheme = SelectTheme();
    const CFormatMap& map = Drawing().GetFormatMap();
    ASSERT_TRUE(Run([&](HWND hDlg) {
        EXPECT_EQ(PathTexts(hDlg), Strings{"Theme"});
        // The view's active object follows the level the wizard stands on; it is null again after
        // closing.
        EXPECT_EQ(m_View.m_pActive, pTheme);
        Type(hDlg, "A");
        Type(hDlg, "B");
        EXPECT_EQ(ListTexts(hDlg), (Strings{"A", "B"}));
        // The focus stays in the box after Enter, so topics can be typed one after another.
        EXPECT_EQ(::GetFocus(), ::GetDlgItem(hDlg, IDC_BW_NEW_TOPIC));
        // Down enters the selected topic, so a line must be chosen first.
        SelectLines(hDlg, {0});
        Click(hDlg, IDC_BW_DOWN);
        EXPECT_EQ(PathTexts(hDlg), (Strings{"A", "Theme"}));
        // The list shows the children of the new level, and A has none yet.
        EXPECT_TRUE(ListTexts(hDlg).empty());
        Type(hDlg, "C");
        EXPECT_EQ(ListTexts(hDlg), Strings{"C"});
        Click(hDlg, IDC_BW_UP);
        EXPECT_EQ(PathTexts(hDlg), Strings{"Theme"});
        Click(hDlg, IDOK);
    }));
    EXPECT_EQ(m_View.m_pActive, nullptr) << "closing clears the active object";
    ASSERT_EQ(ChildTexts(pTheme), (Strings{"A", "B"}));
    // Taken while A exists; the pointer is used again after the first Undo, which removes C and
    // leaves A alone.
    CPaint* pA = Children(pTheme)[0];
    EXPECT_EQ(pA->GetRole(), map.GetTopicRole());
    ASSERT_EQ(ChildTexts(pA), Strings{"C"});
    EXPECT_EQ(Children(pA)[0]->GetRole(), map.GetSubTopicRole());
    EXPECT_EQ(m_View.m_selection, std::vector<CPaint*>{pTheme}) << "the wizard leaves the selection alone";

    // Undo runs from the newest step back: first C, then B, then A. One Redo after that brings
    // back A alone.
    ASSERT_TRUE(Undo());
    EXPECT_TRUE(Children(pA).empty());
    EXPECT_EQ(ChildTexts(pTheme), (Strings{"A", "B"}));
    ASSERT_TRUE(Undo());
    ASSERT_TRUE(Undo());
    EXPECT_TRUE(Children(pTheme).empty());
    ASSERT_TRUE(Redo());
    EXPECT_EQ(ChildTexts(pTheme), Strings{"A"});
}

// With nothing selected there is no level to hang a topic on. The first topic gets the topic role
// and no parent, and the wizard then stands on it, so the second becomes its child with the
// sub-topic role.
TEST_F(BranchWizard, OpenedOnNothingTheFirstTopicStandsFreeAndBecomesTheRoot)
{
    ASSERT_TRUE(Run([&](HWND hDlg) {
        EXPECT_TRUE(PathTexts(hDlg).empty());
        EXPECT_TRUE(ListTexts(hDlg).empty());
        Type(hDlg, "R");
        EXPECT_EQ(PathTexts(hDlg), Strings{"R"});
        // R became the level itself, so it shows in the path and not in the list.
        EXPECT_TRUE(ListTexts(hDlg).empty());
        Type(hDlg, "C");
        EXPECT_EQ(ListTexts(hDlg), Strings{"C"});
        // Escape closes the wizard but takes nothing back: both topics are still on the page
        // below.
        m_driver.PressKey(VK_ESCAPE);
    }));
    ASSERT_EQ(Root()->GetMemberCount(), 2);
    // R is found by its text, so the order of the two members does not matter. If neither is R,
    // the next check reports it.
    CPaint* pR = TextOf(Root()->GetMember(0)) == "R" ? Root()->GetMember(0) : Root()->GetMember(1);
    EXPECT_EQ(TextOf(pR), "R");
    EXPECT_EQ(pR->GetRole(), Drawing().GetFormatMap().GetTopicRole());
    EXPECT_EQ(pR->GetParentBranch(), nullptr);
    ASSERT_EQ(ChildTexts(pR), Strings{"C"});
    EXPECT_EQ(Children(pR)[0]->GetRole(), Drawing().GetFormatMap().GetSubTopicRole());
}

TEST_F(BranchWizard, AWebAddressInATopicBecomesItsInternetLink)
{
    struct Row {
        const char* text;
        const char* address;  // null: no link
    };
    // The address may stand among other words, and the link then holds only the address. The topic
    // keeps its whole text in each case.
    const Row rows[] = {
        {"see www.example.com today", "www.example.com"},
        {"http://a.b/c", "http://a.b/c"},
        {"plain words", nullptr},
    };
    CPaint* pTheme = SelectTheme();
    ASSERT_TRUE(Run([&](HWND hDlg) {
        for (const Row& row : rows)
            Type(hDlg, row.text);
        Click(hDlg, IDOK);
    }));
    const std::vector<CPaint*> children = Children(pTheme);
    // A fatal check, since the loop pairs children and rows by index.
    ASSERT_EQ(children.size(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); i++) {
        SCOPED_TRACE(rows[i].text);
        EXPECT_EQ(TextOf(children[i]), rows[i].text);
        // A branch follows its link through its text.
        CPaint* pHolder = children[i]->GetTextHolder();
        // The branch's own link comes first. The text holder is asked only if the branch has none,
        // and a branch with neither gives null.
        const CHyperlink* pLink = children[i]->GetHyperlink() != nullptr || pHolder == nullptr
            ? children[i]->GetHyperlink()
            : pHolder->GetHyperlink();
        if (rows[i].address == nullptr) {
            EXPECT_EQ(pLink, nullptr);
            continue;
        }
        ASSERT_NE(pLink, nullptr);
        EXPECT_EQ(pLink->m_nLinkType, LINK_INTERNET);
        EXPECT_STREQ(pLink->m_strAddress, rows[i].address);
        EXPECT_EQ(children[i]->GetDblClickAction(), 5);
    }
}

TEST_F(BranchWizard, RemovingSeveralTopicsIsOneStepFromTheLastLine)
{
    CPaint* pTheme = SelectTheme();
    for (const char* psz : {"L0", "L1", "L2", "L3"})
        SetText(Insert(Drawing().GetFormatMap().GetTopicRole(), pTheme), psz);
    // Counted after the four inserts, so that only what the wizard does is measured.
    const int nSteps = History().GetCount();
    ASSERT_TRUE(Run([&](HWND hDlg) {
        ASSERT_EQ(ListTexts(hDlg).size(), 4u);
        // The expected remainder is taken from the list as shown, so the test does not assume
        // which line each topic is on.
        const Strings before = ListTexts(hDlg);
        SelectLines(hDlg, {0, 2, 3});
        ::SetFocus(::GetDlgItem(hDlg, IDC_BW_TOPICS));
        // Delete with the focus in the list removes the selected topics, as the Remove button
        // does.
        Press(VK_DELETE);
        EXPECT_EQ(ListTexts(hDlg), Strings{before[1]});
        // Nothing selected: a beep and nothing else.
        const size_t nBeeps = m_driver.Host().GetBeeps().size();
        SelectLines(hDlg, {});
        Click(hDlg, IDC_BW_REMOVE);
        EXPECT_EQ(m_driver.Host().GetBeeps().size(), nBeeps + 1);
        Click(hDlg, IDOK);
    }));
    EXPECT_EQ(Children(pTheme).size(), 1u);
    // Three topics removed make one step, and the press on Remove with nothing selected adds none.
    // A single Undo therefore brings all four back.
    EXPECT_EQ(History().GetCount(), nSteps + 1);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Children(pTheme).size(), 4u);
}

TEST_F(BranchWizard, TextsShowWithBlanksForBreaksAndEmptyTopics)
{
    // Each break character becomes a blank of its own: \r\n shows as two blanks, a lone \n as one.
    CPaint* pTheme = SelectTheme("Two\r\nlines");
    SetText(Insert(Drawing().GetFormatMap().GetTopicRole(), pTheme), "a\nb");
    SetText(Insert(Drawing().GetFormatMap().GetTopicRole(), pTheme), "");
    ASSERT_TRUE(Run([&](HWND hDlg) {
        EXPECT_EQ(PathTexts(hDlg), Strings{"Two  lines"});
        // An empty topic is an empty line in the list, while the path further down shows it as a
        // single blank.
        EXPECT_EQ(ListTexts(hDlg), (Strings{"a b", ""}));
        // Choosing a topic puts its text in the box.
        SelectLines(hDlg, {0});
        char sz[64] = {};
        ::GetWindowText(::GetDlgItem(hDlg, IDC_BW_NEW_TOPIC), sz, sizeof sz);
        // The box gets the text as stored, with its break, not the form shown in the list.
        EXPECT_STREQ(sz, "a\nb");
        SelectLines(hDlg, {1});
        Click(hDlg, IDC_BW_DOWN);
        EXPECT_EQ(PathTexts(hDlg), (Strings{" ", "Two  lines"}));
        // Entry 0 is where the wizard stands; the last one is the root.
        PickPathEntry(hDlg, 0);
        // Picking the current level changes nothing; picking entry 1 goes up to the root and
        // shortens the path to one entry.
        EXPECT_EQ(PathTexts(hDlg).size(), 2u);
        PickPathEntry(hDlg, 1);
        EXPECT_EQ(PathTexts(hDlg), Strings{"Two  lines"});
        Click(hDlg, IDOK);
    }));
}

TEST_F(BranchWizard, AnEmptyTopicOnlyBeepsAndKeepsTheFocus)
{
    CPaint* pTheme = SelectTheme();
    ASSERT_TRUE(Run([&](HWND hDlg) {
        // Beeps are compared with a count taken just before, since the host keeps those from
        // earlier steps as well.
        const size_t nBeeps = m_driver.Host().GetBeeps().size();
        Type(hDlg, "");
        EXPECT_EQ(m_driver.Host().GetBeeps().size(), nBeeps + 1);
        EXPECT_EQ(::GetFocus(), ::GetDlgItem(hDlg, IDC_BW_NEW_TOPIC));
        // The single byte from SetUp is still there; a wizard that had closed would have replaced
        // it with 44.
        EXPECT_EQ(ReadPlacementValue().size(), 1u) << "Enter in the box never presses Close";
        Click(hDlg, IDOK);
    }));
    EXPECT_TRUE(Children(pTheme).empty());
}

TEST_F(BranchWizard, UpAndDownFollowTheTreeOnTheOneSecondTimer)
{
    CPaint* pTheme = SelectTheme();
    SetText(Insert(Drawing().GetFormatMap().GetTopicRole(), pTheme), "A");
    ASSERT_TRUE(Run([&](HWND hDlg) {
        HWND hUp = ::GetDlgItem(hDlg, IDC_BW_UP);
        HWND hDown = ::GetDlgItem(hDlg, IDC_BW_DOWN);
        EXPECT_TRUE(::IsWindowEnabled(hUp) && ::IsWindowEnabled(hDown)) << "both start enabled";
        // The first tick brings the buttons into line with the tree. Until then both are enabled,
        // whatever the level or selection.
        m_driver.Advance(1000);
        EXPECT_FALSE(::IsWindowEnabled(hUp)) << "the root has no parent";
        EXPECT_FALSE(::IsWindowEnabled(hDown)) << "no line selected";
        SelectLines(hDlg, {0});
        // The last tick was at 1000, so the next one is due at 2000. At 1999 Down is still grey
        // although a line is selected, and the next millisecond enables it.
        m_driver.Advance(999);
        EXPECT_FALSE(::IsWindowEnabled(hDown)) << "at most a second late";
        m_driver.Advance(1);
        EXPECT_TRUE(::IsWindowEnabled(hDown));
        // A double-click on the topic goes down too.
        HWND hList = ::GetDlgItem(hDlg, IDC_BW_TOPICS);
        ::SendMessage(hDlg, WM_COMMAND, Notify(IDC_BW_TOPICS, LBN_DBLCLK), reinterpret_cast<LPARAM>(hList));
        // The double-click moved the wizard down to A, which has a parent, so the next tick
        // enables Up.
        m_driver.Advance(1000);
        EXPECT_TRUE(::IsWindowEnabled(hUp));
        Click(hDlg, IDOK);
    }));
}

TEST_F(BranchWizard, TheButtonsShowIconsAndTheirCaptionsAsTips)
{
    SelectTheme();
    ASSERT_TRUE(Run([&](HWND hDlg) {
        for (int nID : {IDC_BW_ADD, IDC_BW_REMOVE, IDC_BW_UP, IDC_BW_DOWN}) {
            SCOPED_TRACE(nID);
            HWND hButton = ::GetDlgItem(hDlg, nID);
            // The message returns the icon's handle, so a button without an icon gives 0.
            EXPECT_NE(::SendMessage(hButton, BM_GETIMAGE, IMAGE_ICON, 0), 0);
        }
        CWnd* pTips = nullptr;
        // The tip window is a popup owned by the wizard and not its child, so it is looked for
        // among the top-level windows by its owner.
        for (HWND h = ::GetWindow(::GetDesktopWindow(), GW_CHILD); h != nullptr;
             h = ::GetWindow(h, GW_HWNDNEXT))
            if (::GetWindow(h, GW_OWNER) == hDlg)
                pTips = CWnd::FromHandlePermanent(h);
        auto* pCtrl = dynamic_cast<CToolTipCtrl*>(pTips);
        // Fatal, because the pointer is used below. It is also null if the owned window found is
        // of another class.
        ASSERT_NE(pCtrl, nullptr);
        // The four buttons and the level box.
        EXPECT_EQ(pCtrl->GetToolCount(), 5);
        struct Tip {
            int nID;
            const char* text;
        };
        // The level box has no caption of its own; its tip is the text of the level the wizard
        // stands on, here the selected theme.
        for (const Tip& tip : {Tip{IDC_BW_ADD, "Add topic to list"}, Tip{IDC_BW_REMOVE, "Remove topic"},
                               Tip{IDC_BW_UP, "Up"}, Tip{IDC_BW_DOWN, "Down"}, Tip{IDC_BW_LEVEL, "Theme"}}) {
            SCOPED_TRACE(tip.text);
            char szText[80] = {};
            TOOLINFO ti{};
            // The text is copied into the caller's buffer, so lpszText has to point to one before
            // the call.
            ti.lpszText = szText;
            ASSERT_TRUE(pCtrl->GetToolInfo(ti, CWnd::FromHandle(::GetDlgItem(hDlg, tip.nID))));
            EXPECT_STREQ(ti.lpszText, tip.text);
        }
        Click(hDlg, IDOK);
    }));
}

TEST_F(BranchWizard, APressOutsideClosesTheWizardAndReachesNobody)
{
    struct Row {
        const char* id;
        std::function<void(HWND)> press;
        // Whether the press itself should end the wizard. Rows with false are closed by the test
        // afterwards.
        bool bCloses;
    };
    const Row rows[] = {
        {"the view",
         [this](HWND) {
             m_driver.Click(m_mapView.m_hWnd, POINT{300, 300});
             m_driver.RunUntilIdle();
         },
         true},
        {"the view, right button",
         [this](HWND) {
             m_driver.Click(m_mapView.m_hWnd, POINT{300, 300}, platform::MouseButton::Right);
             m_driver.RunUntilIdle();
         },
         true},
        {"a control of the wizard", [this](HWND hDlg) { Click(hDlg, IDC_BW_TOPICS); }, false},
        {"the open drop-down",
         [this](HWND hDlg) {
             HWND hCombo = ::GetDlgItem(hDlg, IDC_BW_LEVEL);
             ::SendMessage(hCombo, CB_SHOWDROPDOWN, TRUE, 0);
             m_driver.RunUntilIdle();
             // The dropped list is a popup, no child of the wizard: it
             // holds the mouse.
             HWND hDrop = ::GetCapture();
             // Without a capture there is no list to click. The ASSERT leaves only this lambda,
             // and the loop below still closes the wizard.
             ASSERT_NE(hDrop, nullptr);
             ASSERT_EQ(::GetWindowLong(hDrop, GWL_STYLE) & WS_CHILD, 0);
             RECT rc;
             ::GetClientRect(hDrop, &rc);
             // Four pixels down is in the first entry, the level the wizard already stands on, so
             // the pick does not move it.
             m_driver.Click(hDrop, POINT{rc.right / 2, 4});
             m_driver.RunUntilIdle();
         },
         false},
        {"the wizard's caption",
         [this](HWND hDlg) {
             RECT rc;
             ::GetWindowRect(hDlg, &rc);
             // The middle of the caption in screen coordinates. The driver takes client
             // coordinates, so the point is converted and its y becomes negative, as the caption
             // lies above the client area.
             POINT pt{(rc.left + rc.right) / 2, rc.top + 4};
             ::ScreenToClient(hDlg, &pt);
             m_driver.Click(hDlg, pt);
             m_driver.RunUntilIdle();
         },
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        m_mapView.m_presses.clear();
        // Reset for each row, as closing the wizard of the row before left 44 bytes, which would
        // make this one look closed from the start.
        WritePlacementValue(std::vector<BYTE>{0});
        bool bOwnerEnabled = false;
        bool bStillOpen = false;
        ASSERT_TRUE(Run([&](HWND hDlg) {
            // Read before the press, while the wizard is sure to be open. The owner stays enabled,
            // unlike with an ordinary modal dialog.
            bOwnerEnabled = m_main.IsWindowEnabled() != FALSE;
            row.press(hDlg);
            // Closing saves the placement first.
            bStillOpen = ReadPlacementValue().size() != 44u;
            // The wizard has to be closed here if the press did not do it, or Run would not
            // return.
            if (bStillOpen)
                ::SendMessage(hDlg, WM_COMMAND, IDOK, 0);
        }));
        EXPECT_TRUE(bOwnerEnabled);
        EXPECT_EQ(bStillOpen, !row.bCloses);
        // Holds for each row: the press that closes the wizard is swallowed and does not go on to
        // the view under it.
        EXPECT_TRUE(m_mapView.m_presses.empty());
    }
}

TEST_F(BranchWizard, EnterInTheListClosesLikeCloseAndACommandWhileOpenDoesNothing)
{
    SelectTheme();
    ASSERT_TRUE(Run([&](HWND hDlg) {
        // A second command while the wizard runs opens none.
        RunBranchWizard(m_View);
        // The inner call returned and left the first wizard alone. No answer is queued for a
        // second one, as Run's own is already in use.
        EXPECT_TRUE(::IsWindow(hDlg));
        ::SetFocus(::GetDlgItem(hDlg, IDC_BW_TOPICS));
        // In the list Enter closes the wizard, while in the topic box the same key adds a topic.
        Press(VK_RETURN);
        EXPECT_EQ(ReadPlacementValue().size(), 44u) << "closed as by Close";
    }));
}

TEST_F(BranchWizard, ThePlacementIsSavedAtThisResolutionAndOnlyThenUsed)
{
    SelectTheme();
    const int kScreenX = ::GetSystemMetrics(SM_CXSCREEN);
    // 260 wide and 280 high; the off-screen row uses the same size.
    const RECT rcSaved{40, 50, 300, 330};
    struct Row {
        const char* id;
        std::vector<BYTE> value;
        DWORD nType;
        bool bUsed;
        RECT rcExpected;  // when used
    };
    // Only a binary value of full length with 96 in its first field is used; 40 bytes are 4 short.
    // In the last row the place is used but moved onto the screen at its full size: 5000 to 5260
    // ends at the right edge, and -900 to -620 becomes 0 to 280.
    const Row rows[] = {
        {"this resolution", Bytes(Placement(96, rcSaved)), REG_BINARY, true, rcSaved},
        {"another resolution", Bytes(Placement(120, rcSaved)), REG_BINARY, false, {}},
        {"too short", std::vector<BYTE>(40, 0), REG_BINARY, false, {}},
        {"another type", Bytes(Placement(96, rcSaved)), REG_SZ, false, {}},
        {"off the screen", Bytes(Placement(96, RECT{5000, -900, 5260, -620})), REG_BINARY, true,
         RECT{kScreenX - 260, 0, kScreenX, 280}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        WritePlacementValue(row.value, row.nType);
        RECT rcShown{};
        ASSERT_TRUE(Run([&](HWND hDlg) {
            ::GetWindowRect(hDlg, &rcShown);
            ::SendMessage(hDlg, WM_COMMAND, IDOK, 0);
        }));
        if (row.bUsed) {
            EXPECT_EQ(rcShown.left, row.rcExpected.left);
            EXPECT_EQ(rcShown.top, row.rcExpected.top);
            EXPECT_EQ(rcShown.right, row.rcExpected.right);
            EXPECT_EQ(rcShown.bottom, row.rcExpected.bottom);
        } else {
            // Asks only that the refused place was not taken; where the wizard opens instead has a
            // test of its own.
            EXPECT_FALSE(rcShown.left == rcSaved.left && rcShown.top == rcSaved.top)
                << "the template's place";
        }
        // Closing, however it happens, saves this resolution's placement.
        const std::vector<BYTE> saved = ReadPlacementValue();
        // Fatal, because the copy below reads a whole structure from these bytes.
        ASSERT_EQ(saved.size(), 44u);
        WINDOWPLACEMENT wp;
        std::memcpy(&wp, saved.data(), sizeof wp);
        // 96 is written even in the row that started with 120, so a refused value is replaced by
        // one that will be used next time.
        EXPECT_EQ(wp.length, 96u);
        EXPECT_EQ(wp.rcNormalPosition.left, rcShown.left);
        EXPECT_EQ(wp.rcNormalPosition.top, rcShown.top);
    }
}

// With no placement of its own the wizard first opens in the middle of the
// window it belongs to, wherever that window is, not at a corner.
TEST_F(BranchWizard, WithoutAPlacementTheWizardOpensCentredOnItsOwner)
{
    SelectTheme();
    // The program's main window owns the wizard.
    CWinApp app("Wizard owner");
    app.m_pMainWnd = &m_main;
    // The centres are (400, 300) and (700, 500). A wizard that always opened at one fixed spot
    // could match one of them, not both.
    const RECT places[] = {{0, 0, 800, 600}, {300, 200, 1100, 800}};
    for (const RECT& rcMain : places) {
        SCOPED_TRACE(rcMain.left);
        // Needed in each round, because closing the wizard saves a placement that the next round
        // would otherwise open at.
        WritePlacementValue(std::vector<BYTE>{0});
        m_main.MoveWindow(&rcMain);
        RECT rcShown{};
        ASSERT_TRUE(Run([&](HWND hDlg) {
            ::GetWindowRect(hDlg, &rcShown);
            ::SendMessage(hDlg, WM_COMMAND, IDOK, 0);
        }));
        const int cx = rcShown.right - rcShown.left;
        const int cy = rcShown.bottom - rcShown.top;
        // One pixel of tolerance, since halving an odd sum or size rounds.
        EXPECT_NEAR((rcShown.left + rcShown.right) / 2, (rcMain.left + rcMain.right) / 2, 1) << cx;
        EXPECT_NEAR((rcShown.top + rcShown.bottom) / 2, (rcMain.top + rcMain.bottom) / 2, 1) << cy;
    }
    app.m_pMainWnd = nullptr;
}

TEST_F(BranchWizard, EscapeSavesThePlacementToo)
{
    SelectTheme();
    // SetUp left one byte, so the 44 below can only come from closing by Escape.
    ASSERT_TRUE(Run([&](HWND) { m_driver.PressKey(VK_ESCAPE); }));
    EXPECT_EQ(ReadPlacementValue().size(), 44u);
}

// The template as tabled: every control's class, place, size and style bits.
TEST(BranchWizardTemplate, EveryControlAsTabled)
{
    // Read straight from the resource, with no window made, so the sizes are dialog units and do
    // not depend on a font or a screen.
    const platform::DialogResource* pTemplate = platform::FindDialogResource(nullptr, IDD_BRANCH_WIZARD);
    ASSERT_NE(pTemplate, nullptr);
    EXPECT_TRUE(pTemplate->extended);
    EXPECT_STREQ(pTemplate->caption, "Branch Wizard");
    EXPECT_EQ(pTemplate->cx, 128);
    EXPECT_EQ(pTemplate->cy, 137);
    EXPECT_EQ(pTemplate->font.pointSize, 8);
    EXPECT_STREQ(pTemplate->font.face, "MS Sans Serif");
    // Compared as a whole, so a style bit too many fails just like a missing one.
    EXPECT_EQ(pTemplate->style,
              DWORD(DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU));
    EXPECT_EQ(pTemplate->exStyle, DWORD(WS_EX_TOOLWINDOW));
    // The bits shared by every control in the table, the labels included.
    constexpr DWORD kBase = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    struct Row {
        int nID;
        const char* className;
        const char* text;
        // In dialog units, relative to the dialog's client area. For the combo box the height
        // includes its dropped list, hence 112 against 12 for the edit.
        SHORT x, y, cx, cy;
        DWORD style;
    };
    // In template order, which is also the tab order: the loop compares by index, so moving a
    // control fails here even if nothing else about it changes.
    const Row rows[] = {
        {IDC_BW_NEW_TOPIC, "Edit", "", 2, 41, 92, 12, kBase | WS_BORDER | ES_AUTOHSCROLL},
        {IDC_BW_ADD, "Button", "Add topic to list", 96, 40, 14, 14, kBase | BS_ICON},
        {IDC_BW_REMOVE, "Button", "Remove topic", 111, 40, 14, 14, kBase | BS_ICON},
        {IDC_BW_LEVEL, "ComboBox", "", 2, 16, 92, 112, kBase | CBS_DROPDOWNLIST | WS_VSCROLL},
        {IDC_BW_UP, "Button", "Up", 96, 15, 14, 14, kBase | BS_ICON},
        {IDC_BW_DOWN, "Button", "Down", 111, 15, 14, 14, kBase | BS_ICON},
        {IDC_BW_TOPICS, "ListBox", "", 2, 58, 123, 57,
         kBase | WS_BORDER | WS_VSCROLL | LBS_EXTENDEDSEL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT},
        {-1, "Static", "Active Level:", 2, 4, 52, 11, kBase | WS_GROUP | SS_LEFT},
        {-1, "Static", "New Topic:", 2, 31, 46, 10, kBase | WS_GROUP | SS_LEFT},
        {IDOK, "Button", "Close", 19, 118, 39, 14, kBase | BS_PUSHBUTTON},
        {57670, "Button", "Help", 68, 118, 39, 14, kBase | BS_PUSHBUTTON},
    };
    // Fatal, so that the loop does not read past the template's controls.
    ASSERT_EQ(pTemplate->controlCount, std::size(rows));
    for (size_t i = 0; i < std::size(rows); i++) {
        const Row& row = rows[i];
        const platform::DialogControlResource& control = pTemplate->controls[i];
        SCOPED_TRACE(row.text[0] != '\0' ? row.text : row.className);
        // The cast makes the id signed, so that the two labels can match -1.
        EXPECT_EQ(static_cast<int>(control.id), row.nID);
        EXPECT_STREQ(control.className, row.className);
        // A control without a text may have a null name, which counts as empty here.
        EXPECT_STREQ(control.text.name != nullptr ? control.text.name : "", row.text);
        EXPECT_EQ(control.x, row.x);
        EXPECT_EQ(control.y, row.y);
        EXPECT_EQ(control.cx, row.cx);
        EXPECT_EQ(control.cy, row.cy);
        EXPECT_EQ(control.style, row.style) << std::hex << control.style << " " << row.style;
    }
}

TEST_F(BranchWizard, OnAPlainShapeTheFirstTopicMakesItTheTheme)
{
    CPaint* pBox = AddBox(CDPoint(800, 800), true);
    SetText(pBox, "Box");
    m_View.m_selection = {pBox};
    ASSERT_TRUE(Run([&](HWND hDlg) {
        // The box is shown as the level before it is part of a map; only the first topic turns it
        // into the theme.
        EXPECT_EQ(PathTexts(hDlg), Strings{"Box"});
        Type(hDlg, "First");
        EXPECT_EQ(ListTexts(hDlg), Strings{"First"});
        Type(hDlg, "Second");
        Click(hDlg, IDOK);
    }));
    CPaint* pTheme = nullptr;
    // Looked up by role instead of through pBox, since the theme need not be the same object as
    // the box.
    for (int i = 0; i < Root()->GetMemberCount(); i++)
        if (Root()->GetMember(i)->GetRole() == ROLE_CENTRAL_THEME)
            pTheme = Root()->GetMember(i);
    ASSERT_NE(pTheme, nullptr);
    EXPECT_EQ(ChildTexts(pTheme), (Strings{"First", "Second"}));
    for (CPaint* pBranch : Children(pTheme))
        EXPECT_EQ(pBranch->GetRole(), Drawing().GetFormatMap().GetTopicRole());
}

TEST_F(BranchWizard, OnASubBranchThePathLeadsToTheThemeInOnePick)
{
    CPaint* pTheme = SelectTheme();
    CPaint* pMain = Insert(Drawing().GetFormatMap().GetTopicRole(), pTheme);
    SetText(pMain, "Main");
    CPaint* pSub = Insert(Drawing().GetFormatMap().GetSubTopicRole(), pMain);
    SetText(pSub, "Sub");
    m_View.m_selection = {pSub};
    ASSERT_TRUE(Run([&](HWND hDlg) {
        // The path is built from the selected shape up through its parents to the root.
        EXPECT_EQ(PathTexts(hDlg), (Strings{"Sub", "Main", "Theme"}));
        Type(hDlg, "Deeper");
        // Goes up two levels at once. Deeper was added under Sub before this, so it does not
        // appear in the list that follows.
        PickPathEntry(hDlg, 2);
        EXPECT_EQ(PathTexts(hDlg), Strings{"Theme"});
        EXPECT_EQ(ListTexts(hDlg), Strings{"Main"});
        EXPECT_EQ(m_View.m_pActive, pTheme);
        Click(hDlg, IDOK);
    }));
    ASSERT_EQ(ChildTexts(pSub), Strings{"Deeper"});
    EXPECT_EQ(Children(pSub)[0]->GetRole(), Drawing().GetFormatMap().GetSubTopicRole());
}

// A shape without text becomes the theme inside a new group: the wizard
// goes on from that group, so the next topic hangs on the same theme.
TEST_F(BranchWizard, OnAShapeWithoutTextLaterTopicsHangOnTheNewTheme)
{
    CPaint* pBox = AddBox(CDPoint(800, 800), false);
    m_View.m_selection = {pBox};
    ASSERT_TRUE(Run([&](HWND hDlg) {
        Type(hDlg, "First");
        Type(hDlg, "Second");
        EXPECT_EQ(ListTexts(hDlg), (Strings{"First", "Second"}));
        Click(hDlg, IDOK);
    }));
    // All themes are collected, not just the first: a second topic that started again from the
    // bare box would leave two themes, or topics split between them.
    std::vector<CPaint*> themes;
    for (int i = 0; i < Root()->GetMemberCount(); i++)
        if (Root()->GetMember(i)->GetRole() == ROLE_CENTRAL_THEME)
            themes.push_back(Root()->GetMember(i));
    ASSERT_EQ(themes.size(), 1u);
    EXPECT_EQ(ChildTexts(themes[0]), (Strings{"First", "Second"}));
}

TEST_F(BranchWizard, HelpByTheButtonAndF1ButNotWithAModifier)
{
    std::vector<std::string> topics;
    // Help requests are recorded here instead of reaching the handler set before, which is kept so
    // that it can be put back at the end.
    MapHelpHandler previous = SetMapHelpHandler(
        [&](const CString& strTopic) { topics.emplace_back(static_cast<const char*>(strTopic)); });
    SelectTheme();
    struct Row {
        const char* id;
        std::function<void(HWND)> ask;
        // How many requests the action must cause. With Ctrl held, F1 asks for nothing.
        size_t nTopics;
    };
    const Row rows[] = {
        {"button", [this](HWND hDlg) { Click(hDlg, 57670); }, 1},
        {"F1", [this](HWND) { Press(VK_F1); }, 1},
        {"Ctrl+F1",
         [this](HWND) {
             m_driver.PressKeyWith(VK_F1, {VK_CONTROL});
             m_driver.RunUntilIdle();
         },
         0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        topics.clear();
        ASSERT_TRUE(Run([&](HWND hDlg) {
            row.ask(hDlg);
            ::SendMessage(hDlg, WM_COMMAND, IDOK, 0);
        }));
        // Fatal, because topics[0] is read next.
        ASSERT_EQ(topics.size(), row.nTopics);
        if (row.nTopics != 0) {
            EXPECT_EQ(topics[0], "::/HelpHtml/Branch.html#BrWizard");
        }
    }
    SetMapHelpHandler(previous);
}

// A topic of a megabyte (pasted, say) goes onto the page and into the list
// whole.
TEST_F(BranchWizard, AMegabyteTopicIsAddedWhole)
{
    CPaint* pTheme = SelectTheme();
    // 1 << 20 is 1,048,576 characters.
    const std::string strBig(1 << 20, 'x');
    size_t nListed = 0;
    ASSERT_TRUE(Run([&](HWND hDlg) {
        // The text is set directly instead of being typed key by key; only the Enter that adds it
        // goes through the driver.
        HWND hEdit = ::GetDlgItem(hDlg, IDC_BW_NEW_TOPIC);
        ::SetWindowText(hEdit, strBig.c_str());
        ::SetFocus(hEdit);
        Press(VK_RETURN);
        HWND hList = ::GetDlgItem(hDlg, IDC_BW_TOPICS);
        // Only the length is asked for, which needs no buffer of that size. It is read before the
        // wizard closes, as the list goes with it.
        nListed = static_cast<size_t>(::SendMessage(hList, LB_GETTEXTLEN, 0, 0));
        Click(hDlg, IDOK);
    }));
    EXPECT_EQ(nListed, strBig.size());
    ASSERT_EQ(Children(pTheme).size(), 1u);
    EXPECT_EQ(TextOf(Children(pTheme)[0]).size(), strBig.size());
}
