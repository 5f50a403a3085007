// Property sheets through the driver: pages made when first shown, page
// changes and OK that the active page may refuse, Cancel that checks
// nothing, Apply and Help, and a page that ends the sheet while it is being
// made. Pages log what the sheet asks of them.
#include "platform/mfc/PropertySheet.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Resource.h"
#include "platform/mfc/DataExchange.h"
#include "platform/user/CommonControls.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/ControlStyles.h"
#include "platform/user/Dialog.h"
#include "platform/user/Keyboard.h"
#include "platform/user/MessageBox.h"
#include "platform/user/SystemValues.h"
#include "tests/platform/mfc/SheetPages.h"
#include "tests/platform/mfc/WndFixture.h"
#include "tests/platform/user/ImageCheck.h"
#include "tests/support/DialogResources.h"
#include "tests/support/PixelCanvas.h"

namespace mfctest {
namespace {

using platform::ModalKind;

constexpr UINT kIddSize = 23200;
constexpr UINT kIddColour = 23201;
constexpr UINT kIddNote = 23202;
constexpr int kWidth = 201;
constexpr int kShadow = 202;
constexpr int kNote = 203;

// A page's one control: a field 80 by 12 at the left, named by its class.
platform::DialogControlResource Control(const char* className, int nID, SHORT y, DWORD style)
{
    // The class name serves as the text too. That gives the check box a label, which the repaint
    // check in the first test looks for.
    return testdialog::Control(className, className, nID, 7, y, 80, 12,
                               WS_CHILD | WS_VISIBLE | WS_TABSTOP | style);
}

const platform::DialogControlResource s_size[] = {Control("Edit", kWidth, 7, WS_BORDER | ES_AUTOHSCROLL)};
const platform::DialogControlResource s_colour[] = {Control("Button", kShadow, 7, BS_AUTOCHECKBOX)};
const platform::DialogControlResource s_note[] = {Control("Edit", kNote, 20, WS_BORDER | ES_AUTOHSCROLL)};

// Note is the largest page both ways, 180 by 90, yet the sheet opens on Colour. The sheet
// therefore has to be sized from templates whose pages are not made yet.
const platform::DialogResource s_pages[] = {
    Page(kIddSize, "Size", s_size, 150, 60),
    Page(kIddColour, "Colour", s_colour, 120, 40),
    Page(kIddNote, "Note", s_note, 180, 90),
};

const platform::ResourceModule s_module = {"sheet-tests",      3,       nullptr, 0, s_pages,
                                           std::size(s_pages), nullptr, 0};

// A page that logs "<what> <name>", exchanges a width from 1 to 100 when it
// has that field, and may refuse to be left or end the sheet as it starts.
class CLogPage : public CPropertyPage {
public:
    CLogPage(UINT nIDTemplate, const char* name)
        : CPropertyPage(nIDTemplate)
        , m_name(name)
    {
    }

    BOOL OnInitDialog() override
    {
        // Events() is one list shared by all pages and the sheet, so the tests can check the order
        // of calls across pages and not just within one.
        Events().push_back("init " + m_name);
        CPropertyPage::OnInitDialog();
        // Ends the sheet only after the base class has set the page up, so the end comes from
        // within a page that is otherwise complete.
        if (m_bEndAtInit)
            EndDialog(IDCANCEL);
        // FALSE says that this page has seen to the focus itself. The first test checks that the
        // sheet still puts it on the page's first tab stop.
        return FALSE;
    }
    BOOL OnSetActive() override
    {
        Events().push_back("set " + m_name);
        return CPropertyPage::OnSetActive();
    }
    BOOL OnKillActive() override
    {
        Events().push_back("kill " + m_name);
        // A refusing page never reaches the base class, so no data is exchanged and no message box
        // opens. Otherwise the base call reads the fields and refuses when the range check fails.
        return !m_bRefuse && CPropertyPage::OnKillActive();
    }
    BOOL OnApply() override
    {
        Events().push_back("apply " + m_name);
        return CPropertyPage::OnApply();
    }
    void OnReset() override { Events().push_back("reset " + m_name); }

    int m_nWidth = 10;
    bool m_bRefuse = false;
    bool m_bEndAtInit = false;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        // Only the Size page has the width field. The other two share this class and have nothing
        // to exchange.
        if (GetDlgItem(kWidth) == nullptr)
            return;
        // The range check must directly follow the exchange it belongs to. Typed as "500", the
        // width fails the 1 to 100 check, a box opens, and OnKillActive refuses; "40" passes and
        // is kept in m_nWidth.
        DDX_Text(pDX, kWidth, m_nWidth);
        DDV_MinMaxInt(pDX, m_nWidth, 1, 100);
    }

private:
    std::string m_name;
};

// A sheet whose Help button and F1 are logged with the active page.
class CHelpSheet : public CPropertySheet {
public:
    using CPropertySheet::CPropertySheet;

protected:
    // The index tells which page was active, so "help 1" means Help pressed while Colour was
    // shown.
    afx_msg void OnMyHelp() { Events().push_back("help " + std::to_string(GetActiveIndex())); }
    afx_msg BOOL OnHelpInfo(HELPINFO*)
    {
        Events().push_back("F1 " + std::to_string(GetActiveIndex()));
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CHelpSheet, CPropertySheet)
ON_COMMAND(IDHELP, OnMyHelp)
ON_WM_HELPINFO()
END_MESSAGE_MAP()

class PropertySheets : public WndTest {
protected:
    void SetUp() override
    {
        WndTest::SetUp();
        // Comes before any sheet is run, because the pages look up their templates by id in the
        // registered modules.
        m_resources = std::make_unique<platform::ResourceModuleRegistrar>(s_module);
        Events().clear();
        // The order fixes the page numbers used throughout: 0 is Size, 1 is Colour, 2 is Note.
        for (CLogPage* pPage : {&m_size, &m_colour, &m_note})
            m_sheet.AddPage(pPage);
    }

    // Runs the sheet; body runs inside its loop with the sheet's window.
    INT_PTR Run(const std::function<void(HWND)>& body)
    {
        // Capturing body by reference holds only because DoModal below uses the answer before Run
        // returns. If the sheet ends before its loop starts, the answer would stay queued, so such
        // a case must call DoModal directly.
        m_driver.AnswerModal(ModalKind::Dialog, [&](HWND hSheet) {
            body(hSheet);
            // Lets a key or click from the end of the body take effect, so that the sheet closes
            // without each test having to wait for it.
            m_driver.RunUntilIdle();
        });
        return m_sheet.DoModal();
    }

    void ClickTab(int nTab)
    {
        const HWND hTabs = m_sheet.GetTabControl();
        RECT rc{};
        ::SendMessage(hTabs, TCM_GETITEMRECT, static_cast<WPARAM>(nTab), reinterpret_cast<LPARAM>(&rc));
        // The middle of the tab's rectangle: a tab from 10 to 50 is clicked at 30. The strip gives
        // it in its own client coordinates, which is what the click is made in.
        m_driver.Click(hTabs, {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
        m_driver.RunUntilIdle();
    }

    void Click(HWND hParent, int nID)
    {
        const HWND hItem = ::GetDlgItem(hParent, nID);
        // Leaves only this helper when it fails; the calling test goes on.
        ASSERT_NE(hItem, nullptr) << nID;
        RECT rc{};
        ::GetClientRect(hItem, &rc);
        m_driver.Click(hItem, {rc.right / 2, rc.bottom / 2});
        m_driver.RunUntilIdle();
    }

    static int CurrentTab(HWND hTabs) { return static_cast<int>(::SendMessage(hTabs, TCM_GETCURSEL, 0, 0)); }

    // Declared first and so destroyed last, which keeps the templates registered for as long as
    // the pages and the sheet exist.
    std::unique_ptr<platform::ResourceModuleRegistrar> m_resources;
    CLogPage m_size{kIddSize, "size"};
    CLogPage m_colour{kIddColour, "colour"};
    CLogPage m_note{kIddNote, "note"};
    // Declared after the pages because it keeps pointers to them and must be destroyed first. The
    // last argument makes Colour, page 1, the one to start on.
    CHelpSheet m_sheet{"Options", nullptr, 1};
};

TEST_F(PropertySheets, PagesAreMadeWhenFirstShownAndOkAppliesTheMadeOnes)
{
    EXPECT_EQ(m_sheet.GetActivePage(), &m_colour) << "before the run: the page to show first";
    const INT_PTR nResult = Run([&](HWND hSheet) {
        char caption[64] = "";
        ::GetWindowText(hSheet, caption, sizeof caption);
        EXPECT_STREQ(caption, "Options");
        const HWND hTabs = m_sheet.GetTabControl();
        ASSERT_NE(hTabs, nullptr);
        EXPECT_EQ(::SendMessage(hTabs, TCM_GETITEMCOUNT, 0, 0), 3);
        char title[32] = "";
        TCITEM item;
        item.mask = TCIF_TEXT;
        item.pszText = title;
        item.cchTextMax = sizeof title;
        ::SendMessage(hTabs, TCM_GETITEM, 2, reinterpret_cast<LPARAM>(&item));
        EXPECT_STREQ(title, "Note") << "the template's caption names the tab";
        EXPECT_EQ(CurrentTab(hTabs), 1);
        // Being in the sheet is not enough to get a window: the two pages not yet shown have none.
        EXPECT_EQ(m_size.GetSafeHwnd(), nullptr);
        EXPECT_EQ(m_note.GetSafeHwnd(), nullptr);
        ASSERT_NE(m_colour.GetSafeHwnd(), nullptr);
        EXPECT_TRUE(m_colour.IsWindowVisible());
        EXPECT_EQ(::GetParent(m_colour.GetSafeHwnd()), hSheet);
        EXPECT_EQ(m_driver.Focus(), ::GetDlgItem(m_colour.GetSafeHwnd(), kShadow))
            << "the page's first tab stop";
        // The largest page fits inside the tab strip's frame.
        RECT rcTabs{};
        RECT rcNote{};
        ::GetWindowRect(hTabs, &rcTabs);
        ClickTab(0);
        EXPECT_EQ(m_sheet.GetActiveIndex(), 0);
        EXPECT_EQ(m_sheet.GetActivePage(), &m_size);
        EXPECT_FALSE(m_colour.IsWindowVisible());
        EXPECT_TRUE(m_size.IsWindowVisible());
        // Note gets its window only with this click, so its rectangle can be read only from here
        // on.
        ClickTab(2);
        ::GetWindowRect(m_note.GetSafeHwnd(), &rcNote);
        EXPECT_GT(rcNote.top, rcTabs.top) << "under the tabs";
        EXPECT_LE(rcNote.right, rcTabs.right);
        EXPECT_LE(rcNote.bottom, rcTabs.bottom);
        ClickTab(1);
        // The page shown again paints its controls again: the check box's
        // label shows in the text colour.
        const HWND hCheck = ::GetDlgItem(m_colour.GetSafeHwnd(), kShadow);
        RECT rcCheck{};
        ::GetWindowRect(hCheck, &rcCheck);
        pixeltest::PixelCanvas image(rcCheck.right - rcCheck.left, rcCheck.bottom - rcCheck.top);
        wmtest::ReadImage(hCheck, image);
        // One pixel in the text colour is enough: a check box left unpainted after the page came
        // back would have none.
        EXPECT_FALSE(image.PixelsOf(::GetSysColor(COLOR_WINDOWTEXT)).empty());
        // Enter presses the default button, OK. It is handled in Run once this body returns.
        m_driver.PressKey(VK_RETURN);
    });
    EXPECT_EQ(nResult, IDOK);
    // The second "set colour" has no "init" before it, since the page kept its window. OK asks
    // only the active page to let go, then applies all made pages in sheet order: size, colour,
    // note, not in the order they were visited.
    EXPECT_EQ(Joined(Events()),
              Joined({"init colour", "set colour", "kill colour", "init size", "set size", "kill size",
                      "init note", "set note", "kill note", "set colour", "kill colour", "apply size",
                      "apply colour", "apply note"}));
    EXPECT_EQ(m_size.GetSafeHwnd(), nullptr) << "the pages' windows close with the sheet";
    EXPECT_EQ(m_sheet.GetActiveIndex(), 1) << "after the run: the page last shown";
    // There are three pages, 0 to 2, so 3 is just past the end and gives null, not an error.
    EXPECT_EQ(m_sheet.GetPage(3), nullptr);
    EXPECT_EQ(m_sheet.GetPageIndex(&m_note), 2);
}

TEST_F(PropertySheets, EachWayOfEndingAndWhatThePagesAreAsked)
{
    struct Row {
        const char* id;
        std::function<void(HWND)> end;
        INT_PTR nResult;
        std::vector<std::string> events;  // after "init colour", "set colour"
    };
    const Row rows[] = {
        {"OK", [&](HWND h) { Click(h, IDOK); }, IDOK, {"kill colour", "apply colour"}},
        {"Enter", [&](HWND) { m_driver.PressKey(VK_RETURN); }, IDOK, {"kill colour", "apply colour"}},
        {"Cancel", [&](HWND h) { Click(h, IDCANCEL); }, IDCANCEL, {"reset colour"}},
        {"Esc", [&](HWND) { m_driver.PressKey(VK_ESCAPE); }, IDCANCEL, {"reset colour"}},
        {"close box",
         [](HWND h) { ::SendMessage(h, WM_SYSCOMMAND, SC_CLOSE, 0); },
         IDCANCEL,
         {"reset colour"}},
        {"a refusing page still cancels",
         [&](HWND h) {
             // Cancel and Esc do not ask OnKillActive, so the refusal is never consulted and "kill
             // colour" must not appear in the log.
             m_colour.m_bRefuse = true;
             Click(h, IDCANCEL);
         },
         IDCANCEL,
         {"reset colour"}},
    };
    // The same sheet runs six times. Each log starts with "init colour" again, so a run makes its
    // page's window anew. No row changes the tab, so each run opens on Colour.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        Events().clear();
        // The last row turns refusal on from inside the sheet; clearing it here keeps the rows
        // independent of their order.
        m_colour.m_bRefuse = false;
        EXPECT_EQ(Run(row.end), row.nResult);
        std::vector<std::string> expected = {"init colour", "set colour"};
        expected.insert(expected.end(), row.events.begin(), row.events.end());
        EXPECT_EQ(Joined(Events()), Joined(expected));
    }
}

TEST_F(PropertySheets, ARefusingPageKeepsTheSheetOnIt)
{
    // Starts on Size, the only page with a value that can be out of range.
    m_sheet.SetActivePage(0);
    int nBoxes = 0;
    m_driver.AnswerEveryMessageBox([&](const CString&, const CString&, UINT) {
        ++nBoxes;
        return IDOK;
    });
    const INT_PTR nResult = Run([&](HWND hSheet) {
        const HWND hTabs = m_sheet.GetTabControl();
        // A width out of range: the page's own check refuses, with its box.
        ::SetDlgItemText(m_size.GetSafeHwnd(), kWidth, "500");
        ClickTab(2);
        // The count shows who refused: each refusal by the range check opens exactly one box. The
        // tab click makes it 1, Enter makes it 2 and Control+Tab makes it 3.
        EXPECT_EQ(nBoxes, 1);
        EXPECT_EQ(CurrentTab(hTabs), 0) << "the tab stays";
        EXPECT_EQ(m_note.GetSafeHwnd(), nullptr) << "the other page is not made";
        m_driver.PressKey(VK_RETURN);
        m_driver.RunUntilIdle();
        EXPECT_EQ(nBoxes, 2);
        EXPECT_TRUE(::IsWindowVisible(hSheet)) << "OK refused too";
        // Control+Tab is refused the same way.
        m_driver.PressKeyWith(VK_TAB, {VK_CONTROL});
        m_driver.RunUntilIdle();
        EXPECT_EQ(m_sheet.GetActiveIndex(), 0);
        // Corrected, the page lets go.
        ::SetDlgItemText(m_size.GetSafeHwnd(), kWidth, "40");
        m_driver.PressKeyWith(VK_TAB, {VK_CONTROL});
        m_driver.RunUntilIdle();
        EXPECT_EQ(m_sheet.GetActiveIndex(), 1);
        // Shift turns the direction round, from page 1 back to page 0, so that OK is then pressed
        // on the page with the corrected value.
        m_driver.PressKeyWith(VK_TAB, {VK_CONTROL, VK_SHIFT});
        m_driver.RunUntilIdle();
        EXPECT_EQ(m_sheet.GetActiveIndex(), 0);
        Click(hSheet, IDOK);
    });
    EXPECT_EQ(nResult, IDOK);
    // Still 3 at the end: neither the page changes after the correction nor OK opened another box.
    EXPECT_EQ(nBoxes, 3) << "the Control+Tab refusal";
    EXPECT_EQ(m_size.m_nWidth, 40);
    // The handler refers to the local nBoxes, so it must be taken out before this test returns.
    m_driver.AnswerEveryMessageBox({});
}

TEST_F(PropertySheets, APageMayEndTheSheetAsItIsMade)
{
    struct Row {
        const char* id;
        int nStart;
        bool bLaterPage;  // the page that ends is shown by a tab click
    };
    // Start page 2 is Note itself, which ends the sheet while DoModal is still setting up. In the
    // other row the sheet starts on page 0 and is already running when a tab click makes Note.
    const Row rows[] = {{"the first page", 2, false}, {"a page shown later", 0, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        Events().clear();
        m_note.m_bEndAtInit = true;
        m_sheet.SetActivePage(row.nStart);
        // Ended before its loop, the sheet needs no answer.
        const INT_PTR nResult = row.bLaterPage ? Run([&](HWND) { ClickTab(2); }) : m_sheet.DoModal();
        EXPECT_EQ(nResult, IDCANCEL);
        // Confirms both paths: the first row queued nothing, and the second row's answer was used,
        // so that sheet did get as far as its loop.
        EXPECT_EQ(m_driver.PendingAnswers(), 0u);
        EXPECT_EQ(m_note.GetSafeHwnd(), nullptr);
    }
}

TEST_F(PropertySheets, ApplyFollowsTheChangesAndHelpGoesToTheSheet)
{
    const INT_PTR nResult = Run([&](HWND hSheet) {
        const HWND hApply = ::GetDlgItem(hSheet, ID_APPLY_NOW);
        ASSERT_NE(hApply, nullptr);
        EXPECT_FALSE(::IsWindowEnabled(hApply)) << "nothing changed yet";
        m_colour.SetModified();
        EXPECT_TRUE(::IsWindowEnabled(hApply));
        // Drops the "init" and "set" entries from the start of the run, so that only what Apply
        // causes is compared.
        Events().clear();
        Click(hSheet, ID_APPLY_NOW);
        // Apply goes through OnKillActive as OK does, so a page can refuse it as well. The sheet
        // stays open with the same page, and no new "set" is logged.
        EXPECT_EQ(Joined(Events()), Joined({"kill colour", "apply colour"}));
        EXPECT_FALSE(::IsWindowEnabled(hApply)) << "applied";

        Events().clear();
        Click(hSheet, IDHELP);
        ::SetFocus(::GetDlgItem(m_colour.GetSafeHwnd(), kShadow));
        m_driver.PressKey(VK_F1);
        m_driver.RunUntilIdle();
        EXPECT_EQ(Joined(Events()), Joined({"help 1", "F1 1"})) << "F1 on a page's control reaches the sheet";
        EXPECT_TRUE(::IsWindowVisible(hSheet));
        m_driver.PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(nResult, IDCANCEL);

    // Without the Apply flag and without help, neither button is there.
    m_sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    // Help is asked for by each page, so the flag has to go from all three for the button to
    // disappear.
    for (CLogPage* pPage : {&m_size, &m_colour, &m_note})
        pPage->m_psp.dwFlags &= ~PSP_HASHELP;
    Run([&](HWND hSheet) {
        EXPECT_EQ(::GetDlgItem(hSheet, ID_APPLY_NOW), nullptr);
        EXPECT_EQ(::GetDlgItem(hSheet, IDHELP), nullptr);
        EXPECT_NE(::GetDlgItem(hSheet, IDCANCEL), nullptr);
        m_driver.PressKey(VK_ESCAPE);
    });
}

TEST_F(PropertySheets, ASheetWithoutPagesOrWithAMissingTemplateDoesNotRun)
{
    CPropertySheet empty("Empty");
    EXPECT_EQ(empty.DoModal(), -1);
    // No template in s_module has this id. The sheet now has a page, so the second -1 comes from
    // the template and not from an empty page list.
    CLogPage missing(23299, "missing");
    empty.AddPage(&missing);
    EXPECT_EQ(empty.DoModal(), -1);
}

}  // namespace
}  // namespace mfctest
