// Property sheets in wizard mode through the driver: no tabs, the title bar
// naming the page, the buttons a page asks for, Back and Next after
// OnKillActive with the page they answer, Finish that a page may refuse,
// the keys that a page takes before the sheet, and Help.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Resource.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/PropertySheet.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/ControlStyles.h"
#include "platform/user/Keyboard.h"
#include "platform/user/MessageBox.h"
#include "tests/platform/mfc/SheetPages.h"
#include "tests/platform/mfc/WndFixture.h"
#include "tests/support/DialogResources.h"

namespace mfctest {
namespace {

using platform::ModalKind;

constexpr UINT kIddFirst = 23210;
constexpr UINT kIddSecond = 23211;
constexpr UINT kIddThird = 23212;
constexpr int kName = 211;
constexpr int kCount = 212;
constexpr int kKeep = 213;

// Each wizard page has a single field, at the same place. One page class can therefore serve all
// three and tell them apart by which control it finds.
platform::DialogControlResource Field(const char* className, int nID, DWORD style)
{
    return testdialog::Control(className, className, nID, 7, 7, 80, 12,
                               WS_CHILD | WS_VISIBLE | WS_TABSTOP | style);
}

const platform::DialogControlResource s_first[] = {Field("Edit", kName, WS_BORDER | ES_AUTOHSCROLL)};
const platform::DialogControlResource s_second[] = {Field("Edit", kCount, WS_BORDER | ES_AUTOHSCROLL)};
const platform::DialogControlResource s_third[] = {Field("Button", kKeep, BS_AUTOCHECKBOX)};

// No page is the largest both ways: the first is the widest at 200, the second the highest at 100.
// The captions appear in the title bar, as a wizard has no tabs to carry them.
const platform::DialogResource s_wizardPages[] = {
    Page(kIddFirst, "Setup: Step1", s_first, 200, 80),
    Page(kIddSecond, "Setup: Step2", s_second, 160, 100),
    Page(kIddThird, "Setup: Step3", s_third, 120, 60),
};

const platform::ResourceModule s_wizardModule = {"wizard-tests",           3,       nullptr, 0, s_wizardPages,
                                                 std::size(s_wizardPages), nullptr, 0};

// A page that asks for its buttons when shown, logs what the sheet asks of
// it and answers Back, Next and Finish as told. The count field takes 1 to
// 9; Enter in the name field is the page's own key.
class CStepPage : public CPropertyPage {
public:
    CStepPage(UINT nIDTemplate, const char* name, DWORD dwButtons)
        : CPropertyPage(nIDTemplate)
        , m_name(name)
        , m_dwButtons(dwButtons)
    {
    }

    BOOL OnSetActive() override
    {
        Events().push_back("set " + m_name);
        // Asked for on each showing, because the buttons belong to the sheet and would otherwise
        // stay as the page before left them, for instance after going Back.
        GetParentSheet()->SetWizardButtons(m_dwButtons);
        return CPropertyPage::OnSetActive();
    }
    BOOL OnKillActive() override
    {
        // Logged before the base class checks the field, so a refused attempt leaves its "kill"
        // too, with no "next" after it.
        Events().push_back("kill " + m_name);
        return CPropertyPage::OnKillActive();
    }
    LRESULT OnWizardBack() override
    {
        Events().push_back("back " + m_name);
        return m_nBack;
    }
    LRESULT OnWizardNext() override
    {
        Events().push_back("next " + m_name);
        return m_nNext;
    }
    BOOL OnWizardFinish() override
    {
        Events().push_back("finish " + m_name);
        return m_bFinish;
    }
    void OnReset() override { Events().push_back("reset " + m_name); }
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        // Takes Enter only from the name field. The other pages have no such control, GetDlgItem
        // gives null there, and Enter goes on to the sheet.
        if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN
            && pMsg->hwnd == ::GetDlgItem(m_hWnd, kName)) {
            Events().push_back("enter " + m_name);
            // TRUE marks the message as handled, which keeps Enter from pressing the default
            // button.
            return TRUE;
        }
        return CPropertyPage::PreTranslateMessage(pMsg);
    }

    // The answers to Back and Next: 0 takes the neighbouring page, -1 stays, and a template id
    // jumps to that page. An id that no page has also stays.
    LRESULT m_nBack = 0;
    LRESULT m_nNext = 0;
    // FALSE keeps the wizard open on its page.
    BOOL m_bFinish = TRUE;
    int m_nCount = 1;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        // Only the second page has the count field; the others have nothing to exchange and so
        // always pass OnKillActive.
        if (GetDlgItem(kCount) == nullptr)
            return;
        DDX_Text(pDX, kCount, m_nCount);
        DDV_MinMaxInt(pDX, m_nCount, 1, 9);
    }

private:
    std::string m_name;
    DWORD m_dwButtons;
};

class CWizardSheet : public CPropertySheet {
public:
    using CPropertySheet::CPropertySheet;

protected:
    // The button clicked in the tests has the id IDHELP, while the map below takes ID_HELP. The
    // entry in the log shows that the click arrives as that command.
    afx_msg void OnHelp() { Events().push_back("help " + std::to_string(GetActiveIndex())); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CWizardSheet, CPropertySheet)
ON_COMMAND(ID_HELP, OnHelp)
END_MESSAGE_MAP()

class Wizards : public WndTest {
protected:
    void SetUp() override
    {
        WndTest::SetUp();
        m_resources = std::make_unique<platform::ResourceModuleRegistrar>(s_wizardModule);
        Events().clear();
        for (CStepPage* pPage : {&m_first, &m_second, &m_third})
            m_sheet.AddPage(pPage);
        // Has to come before DoModal, since the mode decides which controls the sheet makes:
        // wizard buttons and no tabs.
        m_sheet.SetWizardMode();
    }

    INT_PTR Run(const std::function<void(HWND)>& body)
    {
        m_driver.AnswerModal(ModalKind::Dialog, [&](HWND hSheet) {
            // Lets the first page settle before the body looks at focus, title and buttons, which
            // several tests check at once.
            m_driver.RunUntilIdle();
            body(hSheet);
            m_driver.RunUntilIdle();
        });
        return m_sheet.DoModal();
    }

    void Click(HWND hSheet, int nID)
    {
        const HWND hButton = ::GetDlgItem(hSheet, nID);
        // Checks only that the button exists. A disabled one is still clicked, and one test uses
        // this to show that nothing happens.
        ASSERT_NE(hButton, nullptr) << nID;
        RECT rc{};
        ::GetClientRect(hButton, &rc);
        m_driver.Click(hButton, {rc.right / 2, rc.bottom / 2});
        m_driver.RunUntilIdle();
    }

    static std::string Caption(HWND hWnd)
    {
        char text[64] = "";
        ::GetWindowText(hWnd, text, sizeof text);
        return text;
    }

    // "B N F" for the wizard buttons: upper case shown and enabled, lower
    // case shown but disabled, "-" hidden.
    static std::string Buttons(HWND hSheet)
    {
        std::string out;
        // Back shown but disabled, Next enabled and Finish hidden give "b N -". Visibility is
        // tested first, so a hidden button is "-" whether enabled or not. Lower case comes from
        // adding the distance between 'a' and 'A'.
        for (auto [nID, c] : {std::pair{ID_WIZBACK, 'B'}, {ID_WIZNEXT, 'N'}, {ID_WIZFINISH, 'F'}}) {
            const HWND hButton = ::GetDlgItem(hSheet, nID);
            if (!out.empty())
                out += ' ';
            if (hButton == nullptr || !::IsWindowVisible(hButton))
                out += '-';
            else
                out += ::IsWindowEnabled(hButton) ? c : static_cast<char>(c + ('a' - 'A'));
        }
        return out;
    }

    // Declared first so that it goes last, after the sheet and the pages that use its templates.
    std::unique_ptr<platform::ResourceModuleRegistrar> m_resources;
    // Each page carries the buttons that suit its place: no Back on the first, Finish in place of
    // Next on the last.
    CStepPage m_first{kIddFirst, "first", PSWIZB_NEXT};
    CStepPage m_second{kIddSecond, "second", PSWIZB_BACK | PSWIZB_NEXT};
    CStepPage m_third{kIddThird, "third", PSWIZB_BACK | PSWIZB_FINISH};
    CWizardSheet m_sheet{"Setup", nullptr, 0};
};

TEST_F(Wizards, PagesFollowUnderTheButtonsTheyAskFor)
{
    const INT_PTR nResult = Run([&](HWND hSheet) {
        EXPECT_EQ(m_sheet.GetTabControl(), nullptr) << "no tabs";
        EXPECT_EQ(Caption(hSheet), "Setup: Step1") << "the title bar names the page";
        EXPECT_EQ(Buttons(hSheet), "b N -");
        // GetDefID returns the button's id in the low word and a flag in the high word, so the
        // whole value would not compare equal.
        EXPECT_EQ(LOWORD(m_sheet.GetDefID()), ID_WIZNEXT);
        ASSERT_NE(::GetDlgItem(hSheet, IDCANCEL), nullptr);
        ASSERT_NE(::GetDlgItem(hSheet, IDHELP), nullptr);
        // The pages lie above the line, the buttons below it, Back before
        // Next, Next before Cancel, Finish in Next's place.
        RECT rcPage{};
        RECT rcBack{};
        RECT rcNext{};
        RECT rcFinish{};
        RECT rcCancel{};
        ::GetWindowRect(m_first.GetSafeHwnd(), &rcPage);
        ::GetWindowRect(::GetDlgItem(hSheet, ID_WIZBACK), &rcBack);
        ::GetWindowRect(::GetDlgItem(hSheet, ID_WIZNEXT), &rcNext);
        ::GetWindowRect(::GetDlgItem(hSheet, ID_WIZFINISH), &rcFinish);
        ::GetWindowRect(::GetDlgItem(hSheet, IDCANCEL), &rcCancel);
        EXPECT_LT(rcPage.bottom, rcNext.top);
        EXPECT_LT(rcBack.left, rcNext.left);
        // The added 1 allows the two buttons to touch, but not to overlap.
        EXPECT_LT(rcNext.right, rcCancel.left + 1);
        // The two can share one place because no page here asks for both.
        EXPECT_EQ(rcFinish.left, rcNext.left);
        EXPECT_EQ(m_driver.Focus(), ::GetDlgItem(m_first.GetSafeHwnd(), kName));

        Click(hSheet, ID_WIZNEXT);
        EXPECT_EQ(m_sheet.GetActivePage(), &m_second);
        EXPECT_EQ(Caption(hSheet), "Setup: Step2");
        EXPECT_EQ(Buttons(hSheet), "B N -");
        EXPECT_FALSE(m_first.IsWindowVisible());

        // A value out of range keeps the page before Next is asked.
        m_second.SetDlgItemText(kCount, "12");
        // Queued before the click, because the range box opens while the click is being handled
        // and would otherwise have no answer.
        m_driver.AnswerMessageBox(IDOK);
        Click(hSheet, ID_WIZNEXT);
        EXPECT_EQ(m_sheet.GetActivePage(), &m_second);
        m_second.SetDlgItemText(kCount, "4");

        Click(hSheet, ID_WIZNEXT);
        EXPECT_EQ(m_sheet.GetActivePage(), &m_third);
        EXPECT_EQ(Buttons(hSheet), "B - F");
        EXPECT_EQ(LOWORD(m_sheet.GetDefID()), ID_WIZFINISH);

        Click(hSheet, ID_WIZBACK);
        EXPECT_EQ(m_sheet.GetActivePage(), &m_second);
        EXPECT_EQ(Buttons(hSheet), "B N -");
        Click(hSheet, ID_WIZNEXT);
        // The first click on Finish is refused and the wizard stays; the flag is then turned back
        // so that Enter can end it.
        m_third.m_bFinish = FALSE;
        Click(hSheet, ID_WIZFINISH);
        EXPECT_EQ(m_sheet.GetActivePage(), &m_third) << "a page may refuse Finish";
        m_third.m_bFinish = TRUE;
        m_driver.PressKey(VK_RETURN);  // the default button: Finish
    });
    // A finished wizard returns the id of the Finish button, not IDOK as a tabbed sheet does.
    EXPECT_EQ(nResult, ID_WIZFINISH);
    EXPECT_EQ(m_second.m_nCount, 4);
    // The doubled "kill second" is the refused 12 followed by the accepted 4; only the second is
    // followed by "next". The doubled "kill third, finish third" is the refused Finish and then
    // Enter. Back also goes through OnKillActive first.
    EXPECT_EQ(
        Joined(Events()),
        Joined({"set first", "kill first", "next first", "set second", "kill second", "kill second",
                "next second", "set third", "kill third", "back third", "set second", "kill second",
                "next second", "set third", "kill third", "finish third", "kill third", "finish third"}));
}

TEST_F(Wizards, BackAndNextGoWhereThePageAnswers)
{
    struct Case {
        const char* name;
        LRESULT nNext;  // what the first page's OnWizardNext answers
        CPropertyPage* pExpected;
    };
    const Case cases[] = {
        {"0: the next page", 0, &m_second},
        {"-1: stays", -1, &m_first},
        {"a template id", kIddThird, &m_third},
        {"an unknown template id: stays", 9999, &m_first},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_first.m_nNext = c.nNext;
        // Taken while the sheet is still running, then compared after it has ended.
        CPropertyPage* pShown = nullptr;
        Run([&](HWND hSheet) {
            Click(hSheet, ID_WIZNEXT);
            pShown = m_sheet.GetActivePage();
            m_driver.PressKey(VK_ESCAPE);
        });
        EXPECT_EQ(pShown, c.pExpected);
        // The sheet remembers the page last shown, so without this the next case would start where
        // the last one stopped.
        m_sheet.SetActivePage(0);
    }
    // Back from the third page to the first by its template id.
    m_third.m_nBack = kIddFirst;
    m_sheet.SetActivePage(2);
    CPropertyPage* pShown = nullptr;
    Run([&](HWND hSheet) {
        EXPECT_EQ(Buttons(hSheet), "B - F");
        Click(hSheet, ID_WIZBACK);
        pShown = m_sheet.GetActivePage();
        // The first page's own buttons, which shows that a jump activates its target just as a
        // plain step does.
        EXPECT_EQ(Buttons(hSheet), "b N -");
        Click(hSheet, ID_WIZBACK);  // disabled: nothing
        m_driver.PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(pShown, &m_first);
}

TEST_F(Wizards, KeysReachThePageFirstThenTheDefaultButton)
{
    const INT_PTR nResult = Run([&](HWND hSheet) {
        m_driver.PressKey(VK_RETURN);  // in the name field: the page's key
        m_driver.RunUntilIdle();
        EXPECT_EQ(m_sheet.GetActivePage(), &m_first);
        // Control+Tab does not change a wizard's page.
        m_driver.PressKeyWith(VK_TAB, {VK_CONTROL});
        m_driver.RunUntilIdle();
        EXPECT_EQ(m_sheet.GetActivePage(), &m_first);
        Click(hSheet, IDHELP);
        m_driver.PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(nResult, IDCANCEL);
    // Enter left no "kill" or "next", so it never reached the Next button, and Control+Tab left no
    // trace at all. Esc resets only the first page, the one page that was made.
    EXPECT_EQ(Joined(Events()), Joined({"set first", "enter first", "help 0", "reset first"}));
}

TEST_F(Wizards, EnterOnTheSecondPagePressesNext)
{
    const INT_PTR nResult = Run([&](HWND hSheet) {
        Click(hSheet, ID_WIZNEXT);
        // Makes sure that Enter is typed into a field the page does not claim, as it does the name
        // field. The count starts at 1, within 1 to 9, so nothing holds the page back.
        ASSERT_EQ(m_driver.Focus(), ::GetDlgItem(m_second.GetSafeHwnd(), kCount));
        m_driver.PressKey(VK_RETURN);
        m_driver.RunUntilIdle();
        EXPECT_EQ(m_sheet.GetActivePage(), &m_third);
        // Next is gone on the third page and Finish is the default button, so the same key now
        // ends the wizard.
        m_driver.PressKey(VK_RETURN);
    });
    EXPECT_EQ(nResult, ID_WIZFINISH);
}

}  // namespace
}  // namespace mfctest
