// "Sort Branches" run modally through the test driver: the options shown,
// read back on OK and kept on Cancel, the last choice shown again, and the
// help topic by the Help button and F1 but not by Ctrl+F1.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "maps/SortBranchesDlg.h"
#include "platform/host/TestDriver.h"
#include "platform/mfc/WinApp.h"
#include "platform/mfc/Wnd.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/Keyboard.h"
#include "resources/MapsIds.h"

namespace {

// The main window, keeping each help request it gets.
class CHelpMain : public CWnd {
public:
    // The window takes the thread's main-window place for its lifetime and remembers the one
    // before, because help requests go to the main window. It needs a thread object to do so,
    // which is why the fixture declares app before m_main.
    CHelpMain()
    {
        CreateEx(0, nullptr, "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr);
        if (CWinThread* pThread = AfxGetThread()) {
            m_pPrevious = pThread->m_pMainWnd;
            pThread->m_pMainWnd = this;
        }
    }
    ~CHelpMain() override
    {
        // The earlier window comes back only if this one still holds the place, so a main window
        // set by someone else in the meantime is not overwritten.
        if (CWinThread* pThread = AfxGetThread(); pThread != nullptr && pThread->m_pMainWnd == this)
            pThread->m_pMainWnd = m_pPrevious;
        DestroyWindow();
    }

    // Copies, not pointers: the structure behind a WM_HELP message belongs to its sender and need
    // not outlive the message.
    std::vector<HELPINFO> m_requests;

protected:
    afx_msg LRESULT OnHelp(WPARAM, LPARAM lParam)
    {
        // A request without a structure is still answered as handled, but leaves no entry to
        // count.
        if (lParam != 0)
            m_requests.push_back(*reinterpret_cast<const HELPINFO*>(lParam));
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()

private:
    CWnd* m_pPrevious = nullptr;
};

// clang-format off
BEGIN_MESSAGE_MAP(CHelpMain, CWnd)
    ON_MESSAGE(WM_HELP, OnHelp)
END_MESSAGE_MAP()
// clang-format on

constexpr int kModeButtons[] = {IDC_SORT_BY_PRIORITY, IDC_SORT_BY_NAME_AZ, IDC_SORT_BY_NAME_ZA,
                                IDC_SORT_BY_NUMBER};

class SortBranchesDlgTest : public ::testing::Test {
public:
    // The answer has to be handed to the driver before DoModal, which returns only once the dialog
    // has closed. Each answer must therefore end the dialog itself, here with Return or Escape.
    // The options are passed by reference, so a test reads the outcome from its own object after
    // the call.
    INT_PTR Run(CSortOptions& options, const std::function<void(HWND)>& answer)
    {
        CSortBranchesDlg dlg(options, &m_main);
        driver.AnswerModal(platform::ModalKind::Dialog, answer);
        return dlg.DoModal();
    }
    HWND Item(HWND hDlg, int nID) const { return driver.Get({.id = nID, .hwndParent = hDlg}); }
    bool Checked(HWND hDlg, int nID) const
    {
        return SendMessage(Item(hDlg, nID), BM_GETCHECK, 0, 0) == BST_CHECKED;
    }
    void Click(HWND hDlg, int nID)
    {
        const HWND hItem = Item(hDlg, nID);
        RECT rect{};
        GetClientRect(hItem, &rect);
        // A client rectangle starts at (0, 0), so half of right and bottom is the item's centre:
        // 80 x 20 gives (40, 10).
        driver.Click(hItem, POINT{rect.right / 2, rect.bottom / 2});
        // The click's messages are worked off here, so the next check or key press meets the
        // dialog in its new state.
        driver.RunUntilIdle();
    }
    // The mode button checked, 0 for none.
    int CheckedMode(HWND hDlg) const
    {
        // The first checked button in table order wins; if two were checked, only the earlier
        // would be reported.
        for (int nID : kModeButtons)
            if (Checked(hDlg, nID))
                return nID;
        return 0;
    }

    platform::CTestDriver driver;
    CWinApp app{"Sort tests"};
    CHelpMain m_main;
};

TEST_F(SortBranchesDlgTest, ShowsTheOptionsAndReadsThemBackOnOK)
{
    struct Case {
        const char* id;
        BYTE nMode;
        // The reverse of the box: 0 opens with "main only" checked, 1 with it clear.
        BYTE nEveryLevel;
        int nShown;       // the mode button checked when it opens
        bool bMainOnly;   // the box checked when it opens
        int nClick;       // the mode button clicked, 0 for none
        bool bToggleBox;  // the box clicked
        BYTE nModeAfter;
        BYTE nEveryLevelAfter;
    };
    // The mode byte is 1 for A to Z, 2 for Z to A, 3 for priority and 4 for number, which is not
    // the order of kModeButtons. In "number-every-level" the dialog opens on A to Z with the box
    // checked; the two clicks pick number and clear the box, so 1, 0 becomes 4, 1.
    const Case cases[] = {
        {"first-use", 1, 0, IDC_SORT_BY_NAME_AZ, true, 0, false, 1, 0},
        {"number-every-level", 1, 0, IDC_SORT_BY_NAME_AZ, true, IDC_SORT_BY_NUMBER, true, 4, 1},
        {"priority-shown", 3, 1, IDC_SORT_BY_PRIORITY, false, 0, false, 3, 1},
        {"z-a-shown", 2, 0, IDC_SORT_BY_NAME_ZA, true, IDC_SORT_BY_NAME_AZ, false, 1, 0},
        {"number-shown", 4, 1, IDC_SORT_BY_NUMBER, false, IDC_SORT_BY_PRIORITY, true, 3, 0},
        // A mode outside the four checks none; OK reads "Z to A".
        {"unknown-mode", 9, 0, 0, true, 0, false, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CSortOptions options;
        // The middle byte starts at 1 rather than its default 0, so a dialog that reset it on OK
        // would be noticed.
        options.m_bytes = {c.nMode, 1, c.nEveryLevel};
        const INT_PTR result = Run(options, [&](HWND hDlg) {
            EXPECT_EQ(CheckedMode(hDlg), c.nShown);
            EXPECT_EQ(Checked(hDlg, IDC_SORT_MAIN_ONLY), c.bMainOnly);
            if (c.nClick != 0)
                Click(hDlg, c.nClick);
            if (c.bToggleBox)
                Click(hDlg, IDC_SORT_MAIN_ONLY);
            driver.PressKey(VK_RETURN);
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(options.m_bytes[0], c.nModeAfter);
        EXPECT_EQ(options.m_bytes[1], 1) << "no control sets it";
        EXPECT_EQ(options.m_bytes[2], c.nEveryLevelAfter);
    }
}

TEST_F(SortBranchesDlgTest, CancelKeepsTheOptionsAndTheNextUseShowsTheLastChoice)
{
    CSortOptions options;
    ASSERT_EQ(Run(options,
                  [&](HWND hDlg) {
                      Click(hDlg, IDC_SORT_BY_NUMBER);
                      Click(hDlg, IDC_SORT_MAIN_ONLY);
                      driver.PressKey(VK_ESCAPE);
                  }),
              IDCANCEL);
    // These are also the values of a fresh CSortOptions: the two clicks before Escape would have
    // made them 4 and 1.
    EXPECT_EQ(options.m_bytes, (std::array<BYTE, 3>{1, 0, 0}));

    ASSERT_EQ(Run(options,
                  [&](HWND hDlg) {
                      Click(hDlg, IDC_SORT_BY_NUMBER);
                      Click(hDlg, IDC_SORT_MAIN_ONLY);
                      driver.PressKey(VK_RETURN);
                  }),
              IDOK);
    // The same options object, now 4, 0, 1, opens the dialog a third time; the choice is
    // remembered there.
    Run(options, [&](HWND hDlg) {
        EXPECT_EQ(CheckedMode(hDlg), IDC_SORT_BY_NUMBER);
        EXPECT_FALSE(Checked(hDlg, IDC_SORT_MAIN_ONLY));
        driver.PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(options.m_bytes, (std::array<BYTE, 3>{4, 0, 1}));
}

TEST_F(SortBranchesDlgTest, HelpAsksTheMainWindowForTopic43)
{
    struct Case {
        const char* id;
        // The fixture comes as a parameter because the table's lambdas capture nothing.
        std::function<void(SortBranchesDlgTest&, HWND)> ask;
        size_t nRequests;
    };
    const Case cases[] = {
        {"button", [](SortBranchesDlgTest& t, HWND hDlg) { t.Click(hDlg, 57670); }, 1},
        {"f1", [](SortBranchesDlgTest& t, HWND) { t.driver.PressKey(VK_F1); }, 1},
        {"ctrl-f1", [](SortBranchesDlgTest& t, HWND) { t.driver.PressKeyWith(VK_F1, {VK_CONTROL}); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The main window serves all three cases, so requests of the case before must not be
        // counted again.
        m_main.m_requests.clear();
        CSortOptions options;
        Run(options, [&](HWND hDlg) {
            c.ask(*this, hDlg);
            driver.PressKey(VK_ESCAPE);
        });
        // An assertion, not an expectation: the first element is read next and must exist.
        ASSERT_EQ(m_main.m_requests.size(), c.nRequests);
        if (c.nRequests == 1) {
            const HELPINFO& info = m_main.m_requests[0];
            EXPECT_EQ(info.cbSize, sizeof(HELPINFO));
            // The request names neither a window nor a menu item and no control; the topic number
            // alone says what to show.
            EXPECT_EQ(info.iContextType, 0);
            EXPECT_EQ(info.iCtrlId, 0);
            EXPECT_EQ(info.dwContextId, 43u);
        }
    }
}

}  // namespace
