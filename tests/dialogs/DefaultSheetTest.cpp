// The preferences sheet run modally through the test driver: the members
// shown on every page and given back, the start option's two groups, the
// page-size kinds, the lenient checks of the default settings, the template
// file's check (found in the template folder, the current directory left
// alone), the unit change, help per page, and the sheet's pages.
#include "dialogs/DefaultSheet.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <span>
#include <string>

#include "dialogs/DefaultBrowsePage.h"
#include "dialogs/FilePage.h"
#include "dialogs/MeasurePage.h"
#include "dialogs/MiscellaneousPage.h"
#include "engine/cells/Measure.h"
#include "engine/cells/UnitTable.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/ControlStyles.h"
#include "platform/user/Dialog.h"
#include "platform/user/FileDialog.h"
#include "platform/user/Keyboard.h"
#include "platform/user/MessageBox.h"
#include "resources/PellomarIds.h"
#include "tests/dialogs/DialogHarness.h"
#include "tests/dialogs/SheetFixture.h"
#include "tests/support/TestEnv.h"

namespace {

// Page positions in the sheet, matching the GetPage order checked in TheSheetOwnsItsPagesInOrder.
// They serve as the constructor's start page, as GoTo targets and as the expected GetActiveIndex.
// The help test adds 2 to them for the topic, so reordering the pages moves the expected topics
// too.
constexpr int kDefault = 0;
constexpr int kFiles = 1;
constexpr int kInternet = 2;
constexpr int kMisc = 3;

constexpr const char* kCaption = "Preferences...";

// The controls the start option turns on and off as one group each.
constexpr int kDefaultSettings[] = {
    IDC_PREF_UNITS,          IDC_PREF_TIMES,       IDC_PREF_WIDTH,      IDC_PREF_HEIGHT,     IDC_PREF_SNAP,
    IDC_PREF_STANDARD_LIST,  IDC_PREF_METRIC_LIST, IDC_PREF_STANDARD,   IDC_PREF_METRIC,     IDC_PREF_CUSTOM,
    IDC_PREF_DEFAULTS_GROUP, IDC_PREF_UNITS_LABEL, IDC_PREF_SNAP_LABEL, IDC_PREF_SIZE_LABEL,
};
// IDC_PREF_SHOW_START belongs to neither this group nor kDefaultSettings, because it has to stay
// enabled whichever start option is chosen.
constexpr int kTemplateGroup[] = {IDC_PREF_TEMPLATE_GROUP, IDC_PREF_TEMPLATE_FILE, IDC_PREF_TEMPLATE_BROWSE};

// Fixture for the sheet tests. A test builds a sheet, fills the page members, adjusts the few it
// is about, then calls Run with a callback that acts as the user while the sheet is open. After
// Run returns, the window is closed but the sheet and its page objects still live, so the results
// are read from the pages' members.
class DefaultSheetTest : public dialogtest::SheetTest {
protected:
    // Declared ahead of mainWindow, so the application object is built before the window and
    // destroyed after it.
    CWinApp app{"Dialog tests"};
    dialogtest::CHelpWindow mainWindow;
    // The framework builds a new fixture object for each test, so this initializer runs anew each
    // time. The rows of one test share the folder.
    std::string m_folder = testenv::MakeTempDir("preferences");

    // basic.tvt is the file Fill names as the template. It has to exist, or pressing OK with the
    // template start chosen would raise a message box.
    void SetUp() override { testenv::WriteFile(m_folder + "/basic.tvt", "template"); }

    // The values the preferences command hands in: a custom page in
    // millimetres, the template start with a template of the folder.
    void Fill(CDefaultSheet& sheet) const
    {
        // Writes straight into the page objects, so it must run before the sheet opens and needs a
        // sheet that has its pages. On one for which IsNoValid() is true the page pointer is null.
        CMeasurePage& measure = *sheet.m_pMeasurePage;
        measure.m_nUnits = UNIT_MILLIMETERS;
        measure.m_nPageSizeKind = CPageSizeChoice::kCustom;
        measure.m_nPageSizeIndex = 0;
        measure.m_strPageWidth = "210 mm";
        measure.m_strPageHeight = "297 mm";
        measure.m_strSnap = "5";
        measure.m_strTemplateFolder = m_folder.c_str();
        measure.m_strTemplateFile = (m_folder + "/basic.tvt").c_str();
        // A fresh page has 1 here, and the symbol tips below start at 1 as well. Handing in 0
        // shows that an unchecked box came from the member and not from the constructor.
        measure.m_bShowStartDlg = 0;
        measure.m_bStartWithTemplate = 1;
        CFilePage& files = *sheet.m_pFilePage;
        files.m_strDocumentsPath = "/maps";
        files.m_strHelpPath = "/help";
        files.m_strLibrariesPath = "/libraries";
        files.m_strTemplatesPath = "/templates";
        CDefaultBrowsePage& browse = *sheet.m_pBrowsePage;
        browse.m_strBrowser = "/usr/bin/firefox";
        browse.m_strSearcher = "https://search.example/?q=";
        CMiscellaneousPage& misc = *sheet.m_pMiscPage;
        misc.m_bSymbolToolTips = 0;
        misc.m_strBranchDistance = "12 mm";
        misc.m_bNoteToolTips = 1;
        misc.m_strNickName = "Ada";
    }
    INT_PTR Run(CDefaultSheet& sheet, const std::function<void(HWND)>& answer)
    {
        // Set before the sheet is created, since the flags are read at that point; it leaves out
        // the Apply button. The flags the constructor set are kept by OR-ing. This Run hides the
        // base's three-argument one, which is why the call below is qualified.
        sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
        return SheetTest::Run(sheet, kCaption, answer);
    }
    // Every message box answered with OK, its text and type kept.
    void RecordBoxes()
    {
        // The handler appends and does not clear, so a test that loops over rows empties the
        // vectors first. It holds a pointer to this fixture, and the tests hand the driver an
        // empty handler once the sheet has closed.
        driver.AnswerEveryMessageBox([this](const CString& text, const CString&, UINT nType) {
            m_boxes.push_back(text);
            m_boxTypes.push_back(nType);
            return IDOK;
        });
    }
    // Filled in step with m_boxTypes: entry i of each describes the same message box.
    std::vector<CString> m_boxes;
    std::vector<UINT> m_boxTypes;

    // The group's controls all enabled (bEnabled) or all disabled; an edit
    // field disabled is read-only as well.
    void ExpectGroup(HWND hPage, std::span<const int> ids, bool bEnabled) const
    {
        for (int nID : ids) {
            EXPECT_EQ(Enabled(hPage, nID), bEnabled) << nID;
            // Only edit fields are asked about ES_READONLY, because the low style bits mean
            // something else for other control classes. With the template group disabled, all
            // three controls must be disabled but just IDC_PREF_TEMPLATE_FILE must be read-only.
            const bool bEdit = nID == IDC_PREF_TEMPLATE_FILE || nID == IDC_PREF_SNAP || nID == IDC_PREF_WIDTH
                || nID == IDC_PREF_HEIGHT;
            if (bEdit) {
                const LONG_PTR style = GetWindowLong(Item(hPage, nID), GWL_STYLE);
                EXPECT_EQ((style & ES_READONLY) != 0, !bEnabled) << nID;
            }
        }
    }
};

}  // namespace

// A round trip: each page is compared with what Fill put in, some controls are changed and others
// left, and after OK both sorts are read from the members. The unchanged ones matter as much,
// since they show that the transfer back does not disturb them.
TEST_F(DefaultSheetTest, ShowsItsMembersOnEveryPageAndGivesThemBackOnOK)
{
    CDefaultSheet sheet(kCaption, &mainWindow);
    ASSERT_FALSE(sheet.IsNoValid());
    Fill(sheet);
    const INT_PTR result = Run(sheet, [&](HWND hSheet) {
        EXPECT_EQ(driver.Find({.id = ID_APPLY_NOW, .hwndParent = hSheet}), nullptr);
        HWND hPage = Page(sheet);
        // The drop-down's row number is the unit constant itself, with no table between them. The
        // order of the list and the values of the constants therefore have to stay in step.
        EXPECT_EQ(Selection(hPage, IDC_PREF_UNITS), UNIT_MILLIMETERS);
        EXPECT_EQ(SendMessage(Item(hPage, IDC_PREF_UNITS), CB_GETCOUNT, 0, 0), 11);
        // Four standard and six metric sizes make 3 and 5 the last valid rows, which are the
        // indexes EachPageSizeKindShowsItsPlace uses.
        EXPECT_EQ(SendMessage(Item(hPage, IDC_PREF_STANDARD_LIST), CB_GETCOUNT, 0, 0), 4);
        EXPECT_EQ(SendMessage(Item(hPage, IDC_PREF_METRIC_LIST), CB_GETCOUNT, 0, 0), 6);
        EXPECT_TRUE(Checked(hPage, IDC_PREF_CUSTOM));
        EXPECT_EQ(ItemText(hPage, IDC_PREF_WIDTH), "210 mm");
        EXPECT_EQ(ItemText(hPage, IDC_PREF_HEIGHT), "297 mm");
        EXPECT_EQ(ItemText(hPage, IDC_PREF_SNAP), "5");
        EXPECT_EQ(ItemText(hPage, IDC_PREF_TEMPLATE_FILE), (m_folder + "/basic.tvt").c_str());
        EXPECT_FALSE(Checked(hPage, IDC_PREF_SHOW_START));
        EXPECT_TRUE(Checked(hPage, IDC_PREF_START_TEMPLATE));
        EXPECT_FALSE(Checked(hPage, IDC_PREF_START_DEFAULT));
        Click(hPage, IDC_PREF_SHOW_START);

        GoTo(sheet, kFiles);
        // Fetched again after each GoTo, because Page gives the window of the page now active and
        // the earlier handle belongs to the page just left.
        hPage = Page(sheet);
        EXPECT_EQ(ItemText(hPage, IDC_PREF_DOCUMENTS), "/maps");
        EXPECT_EQ(ItemText(hPage, IDC_PREF_HELP), "/help");
        EXPECT_EQ(ItemText(hPage, IDC_PREF_LIBRARIES), "/libraries");
        EXPECT_EQ(ItemText(hPage, IDC_PREF_TEMPLATES), "/templates");
        SetText(hPage, IDC_PREF_HELP, "/usr/share/help");

        GoTo(sheet, kInternet);
        hPage = Page(sheet);
        EXPECT_EQ(ItemText(hPage, IDC_PREF_BROWSER), "/usr/bin/firefox");
        EXPECT_EQ(ItemText(hPage, IDC_PREF_SEARCHER), "https://search.example/?q=");
        SetText(hPage, IDC_PREF_SEARCHER, "https://other.example/?s=");

        GoTo(sheet, kMisc);
        hPage = Page(sheet);
        EXPECT_FALSE(Checked(hPage, IDC_PREF_SYMBOL_TIPS));
        EXPECT_TRUE(Checked(hPage, IDC_PREF_NOTE_TIPS));
        // The raw window text is compared, with the ampersand doubled. A single one would be taken
        // as the mark of a mnemonic and not drawn.
        EXPECT_EQ(ItemText(hPage, IDC_PREF_NOTE_TIPS), "View text note && hyperlink tool tips");
        EXPECT_EQ(ItemText(hPage, IDC_PREF_BRANCH_DISTANCE), "12 mm");
        EXPECT_EQ(ItemText(hPage, IDC_PREF_NICK_NAME), "Ada");
        Click(hPage, IDC_PREF_SYMBOL_TIPS);
        Click(hPage, IDC_PREF_NOTE_TIPS);
        SetText(hPage, IDC_PREF_NICK_NAME, "Grace");
        SetText(hPage, IDC_PREF_BRANCH_DISTANCE, "2 cm");
        // OK is a button of the sheet and not of the page, so it is looked up under hSheet.
        Click(hSheet, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    const CMeasurePage& measure = *sheet.m_pMeasurePage;
    EXPECT_EQ(measure.m_nUnits, UNIT_MILLIMETERS);
    EXPECT_EQ(measure.m_nPageSizeKind, CPageSizeChoice::kCustom);
    EXPECT_EQ(measure.m_strPageWidth, "210 mm");
    EXPECT_EQ(measure.m_strPageHeight, "297 mm");
    EXPECT_EQ(measure.m_strSnap, "5");
    EXPECT_EQ(measure.m_bShowStartDlg, 1);
    EXPECT_EQ(measure.m_bStartWithTemplate, 1);
    EXPECT_EQ(measure.m_strTemplateFile, (m_folder + "/basic.tvt").c_str());
    EXPECT_EQ(sheet.m_pFilePage->m_strHelpPath, "/usr/share/help");
    EXPECT_EQ(sheet.m_pFilePage->m_strDocumentsPath, "/maps");
    EXPECT_EQ(sheet.m_pBrowsePage->m_strBrowser, "/usr/bin/firefox");
    EXPECT_EQ(sheet.m_pBrowsePage->m_strSearcher, "https://other.example/?s=");
    const CMiscellaneousPage& misc = *sheet.m_pMiscPage;
    // Both boxes were clicked once, so each value is the opposite of the one Fill gave: 0 became 1
    // and 1 became 0.
    EXPECT_EQ(misc.m_bSymbolToolTips, 1);
    EXPECT_EQ(misc.m_bNoteToolTips, 0);
    EXPECT_EQ(misc.m_strNickName, "Grace");
    EXPECT_EQ(misc.m_strBranchDistance, "2 cm");
}

// Pages never shown keep what the caller handed in; Cancel checks nothing,
// not even a bad value with the default settings in use.
TEST_F(DefaultSheetTest, CancelChecksNothingAndPagesNeverShownKeepTheirMembers)
{
    // Opening on the last page and going straight to the first leaves the File Paths and Internet
    // pages without ever being shown.
    CDefaultSheet sheet(kCaption, &mainWindow, kMisc);
    Fill(sheet);
    // Puts the default settings in use, so that the snap of 0 typed below is a value OK would
    // refuse. With the template start it would be dropped silently and Cancel would prove nothing.
    sheet.m_pMeasurePage->m_bStartWithTemplate = 0;
    EXPECT_EQ(Run(sheet,
                  [&](HWND hSheet) {
                      EXPECT_EQ(sheet.GetActiveIndex(), kMisc);
                      GoTo(sheet, kDefault);
                      SetText(Page(sheet), IDC_PREF_SNAP, "0");
                      Click(hSheet, IDCANCEL);
                  }),
              IDCANCEL);
    EXPECT_EQ(sheet.m_pMeasurePage->m_strSnap, "5");
    EXPECT_EQ(sheet.m_pFilePage->m_strTemplatesPath, "/templates");
    EXPECT_EQ(sheet.m_pBrowsePage->m_strBrowser, "/usr/bin/firefox");
    EXPECT_EQ(sheet.m_pMiscPage->m_strNickName, "Ada");

    // The File Paths page's field gives its text to the member as it loses
    // the focus.
    CDefaultSheet other(kCaption, &mainWindow, kFiles);
    Fill(other);
    Run(other, [&](HWND hSheet) {
        const HWND hPage = Page(other);
        ::SetFocus(Item(hPage, IDC_PREF_LIBRARIES));
        SetText(hPage, IDC_PREF_LIBRARIES, "/shapes");
        ::SetFocus(Item(hPage, IDC_PREF_TEMPLATES));
        // Lets the focus change be handled. The member is read while the sheet is still open, so
        // it is the loss of focus that stored the text and not OK.
        driver.RunUntilIdle();
        EXPECT_EQ(other.m_pFilePage->m_strLibrariesPath, "/shapes");
        Click(hSheet, IDCANCEL);
    });
}

// The start option enables its own group and disables the other one.
TEST_F(DefaultSheetTest, TheStartOptionSwitchesItsGroups)
{
    // Starting once from each option and clicking the other one covers the switch in both
    // directions as well as the state set up when the page opens.
    for (int bStartWithTemplate : {1, 0}) {
        SCOPED_TRACE(bStartWithTemplate);
        CDefaultSheet sheet(kCaption, &mainWindow);
        Fill(sheet);
        sheet.m_pMeasurePage->m_bStartWithTemplate = bStartWithTemplate;
        Run(sheet, [&](HWND hSheet) {
            const HWND hPage = Page(sheet);
            const bool bTemplate = bStartWithTemplate != 0;
            EXPECT_EQ(Checked(hPage, IDC_PREF_START_TEMPLATE), bTemplate);
            EXPECT_EQ(Checked(hPage, IDC_PREF_START_DEFAULT), !bTemplate);
            ExpectGroup(hPage, kTemplateGroup, bTemplate);
            ExpectGroup(hPage, kDefaultSettings, !bTemplate);
            Click(hPage, bTemplate ? IDC_PREF_START_DEFAULT : IDC_PREF_START_TEMPLATE);
            // The member follows the click at once, before OK. Code that reads it while the page
            // is open sees the option now chosen.
            EXPECT_EQ(sheet.m_pMeasurePage->m_bStartWithTemplate, bTemplate ? 0 : 1);
            ExpectGroup(hPage, kTemplateGroup, !bTemplate);
            ExpectGroup(hPage, kDefaultSettings, bTemplate);
            EXPECT_TRUE(Enabled(hPage, IDC_PREF_SHOW_START));
            Click(hSheet, IDOK);
        });
        EXPECT_EQ(sheet.m_pMeasurePage->m_bStartWithTemplate, bStartWithTemplate != 0 ? 0 : 1);
    }
}

// The page has one place for the size, taken by the standard list, the metric list or the two
// custom fields with the sign between them. Fill leaves the template start chosen, so these
// controls are disabled here; what is checked is which of them show, not whether they can be used.
TEST_F(DefaultSheetTest, EachPageSizeKindShowsItsPlace)
{
    struct Row {
        const char* id;
        int nKind;
        int nIndex;
        int nRadio;
        int nShown;  // the list shown, or the width field
        int nKindBack;
    };
    // The first row hands in kind 7, which none of the kinds has: the page falls back to the
    // standard list, still selects row 2, and gives back kStandard instead of 7. The other rows
    // come back with the kind they went in with.
    const Row rows[] = {
        {"unknown kind is standard", 7, 2, IDC_PREF_STANDARD, IDC_PREF_STANDARD_LIST,
         CPageSizeChoice::kStandard},
        {"standard", CPageSizeChoice::kStandard, 3, IDC_PREF_STANDARD, IDC_PREF_STANDARD_LIST,
         CPageSizeChoice::kStandard},
        {"metric", CPageSizeChoice::kMetric, 5, IDC_PREF_METRIC, IDC_PREF_METRIC_LIST,
         CPageSizeChoice::kMetric},
        {"custom", CPageSizeChoice::kCustom, 0, IDC_PREF_CUSTOM, IDC_PREF_WIDTH, CPageSizeChoice::kCustom},
    };
    const int places[] = {IDC_PREF_STANDARD_LIST, IDC_PREF_METRIC_LIST, IDC_PREF_WIDTH, IDC_PREF_HEIGHT,
                          IDC_PREF_TIMES};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CDefaultSheet sheet(kCaption, &mainWindow);
        Fill(sheet);
        sheet.m_pMeasurePage->m_nPageSizeKind = row.nKind;
        sheet.m_pMeasurePage->m_nPageSizeIndex = row.nIndex;
        const INT_PTR result = Run(sheet, [&](HWND hSheet) {
            const HWND hPage = Page(sheet);
            EXPECT_TRUE(Checked(hPage, row.nRadio));
            for (int nID : places) {
                const bool bCustomPart = nID == IDC_PREF_HEIGHT || nID == IDC_PREF_TIMES;
                // nShown names just the width field for the custom kind, so its two companions are
                // matched through bCustomPart. For the custom row, width, times and height are
                // expected to show and both lists to be hidden; for the metric row only the metric
                // list shows.
                const bool bExpected = nID == row.nShown || (bCustomPart && row.nShown == IDC_PREF_WIDTH);
                EXPECT_EQ(Shows(hPage, nID), bExpected) << nID;
            }
            // The width field is an edit field and has no selected row to compare.
            if (row.nShown != IDC_PREF_WIDTH) {
                EXPECT_EQ(Selection(hPage, row.nShown), row.nIndex);
            }
            Click(hSheet, IDOK);
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(sheet.m_pMeasurePage->m_nPageSizeKind, row.nKindBack);
        EXPECT_EQ(sheet.m_pMeasurePage->m_nPageSizeIndex, row.nIndex);
    }

    // Switching to the metric list and choosing a row there, with the
    // default settings in use.
    CDefaultSheet sheet(kCaption, &mainWindow);
    Fill(sheet);
    // The page-size controls are disabled under the template start, so the radio button could not
    // take the click below.
    sheet.m_pMeasurePage->m_bStartWithTemplate = 0;
    Run(sheet, [&](HWND hSheet) {
        const HWND hPage = Page(sheet);
        Click(hPage, IDC_PREF_METRIC);
        EXPECT_TRUE(Shows(hPage, IDC_PREF_METRIC_LIST));
        EXPECT_FALSE(Shows(hPage, IDC_PREF_WIDTH));
        // Fill gave index 0, so one press of the down key leads to row 1. The member is expected
        // to change right away, before OK.
        dialogtest::KeyInList(driver, hPage, IDC_PREF_METRIC_LIST, VK_DOWN);
        EXPECT_EQ(sheet.m_pMeasurePage->m_nPageSizeIndex, 1);
        Click(hSheet, IDOK);
    });
    EXPECT_EQ(sheet.m_pMeasurePage->m_nPageSizeKind, CPageSizeChoice::kMetric);
    EXPECT_EQ(sheet.m_pMeasurePage->m_nPageSizeIndex, 1);
}

// With the default settings in use a bad snap sensitivity or custom side
// keeps the page (message, old text, focus); with the template chosen it is
// dropped without a word and the sheet closes.
TEST_F(DefaultSheetTest, BadDefaultSettingsRefusedOnlyWhileInUse)
{
    struct Row {
        const char* id;
        int bStartWithTemplate;
        int nField;
        const char* typed;
        UINT nMessage;     // 0: no message
        const char* kept;  // the member after OK (or the field's text after the refusal)
        bool bByTab;       // leave the page instead of pressing OK
    };
    // Read in pairs: a snap of 0 with the defaults brings the message, puts "5" back in the field
    // and ends in Cancel, while -4 with the template brings none, closes on OK and leaves the
    // member at "5". A good value is stored under either option, and as typed: "12.7" and "11 in"
    // come back unchanged.
    const Row rows[] = {
        {"snap empty, defaults", 0, IDC_PREF_SNAP, "", IDS_INTEGER_NOT_POSITIVE, "5", false},
        {"snap 0, defaults", 0, IDC_PREF_SNAP, "0", IDS_INTEGER_NOT_POSITIVE, "5", false},
        {"snap negative, defaults", 0, IDC_PREF_SNAP, "-4", IDS_INTEGER_NOT_POSITIVE, "5", true},
        {"snap letters, defaults", 0, IDC_PREF_SNAP, "ten", IDS_INTEGER_NOT_POSITIVE, "5", false},
        {"snap 12.7, defaults", 0, IDC_PREF_SNAP, "12.7", 0, "12.7", false},
        {"width 0, defaults", 0, IDC_PREF_WIDTH, "0", IDS_VALUE_NOT_POSITIVE, "210 mm", false},
        {"height negative, defaults", 0, IDC_PREF_HEIGHT, "-3 cm", IDS_VALUE_NOT_POSITIVE, "297 mm", true},
        {"height in inches, defaults", 0, IDC_PREF_HEIGHT, "11 in", 0, "11 in", false},
        {"snap empty, template", 1, IDC_PREF_SNAP, "", 0, "5", false},
        {"snap negative, template", 1, IDC_PREF_SNAP, "-4", 0, "5", false},
        {"snap 8, template", 1, IDC_PREF_SNAP, "8", 0, "8", false},
        {"width 0, template", 1, IDC_PREF_WIDTH, "0", 0, "210 mm", false},
        {"height letters, template", 1, IDC_PREF_HEIGHT, "tall", 0, "297 mm", false},
        {"width 30 cm, template", 1, IDC_PREF_WIDTH, "30 cm", 0, "30 cm", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CDefaultSheet sheet(kCaption, &mainWindow);
        Fill(sheet);
        sheet.m_pMeasurePage->m_bStartWithTemplate = row.bStartWithTemplate;
        m_boxes.clear();
        m_boxTypes.clear();
        RecordBoxes();
        const INT_PTR result = Run(sheet, [&](HWND hSheet) {
            const HWND hPage = Page(sheet);
            if (row.bStartWithTemplate != 0) {
                EXPECT_FALSE(Enabled(hPage, row.nField)) << "typed by the program, not the user";
            }
            SetText(hPage, row.nField, row.typed);
            if (row.bByTab) {
                // Ctrl+Tab asks the sheet for the next page, so the check that runs on leaving a
                // page is covered as well as the one run by OK.
                driver.PressKeyWith(VK_TAB, {VK_CONTROL});
                driver.RunUntilIdle();
            } else {
                Click(hSheet, IDOK);
            }
            // An accepted value lets OK close the sheet, after which hPage is no longer a window
            // to ask about. The callback therefore returns here, and the member is checked after
            // Run.
            if (row.nMessage == 0) {
                if (row.bByTab)
                    Click(hSheet, IDOK);
                return;
            }
            ASSERT_EQ(m_boxes.size(), 1u);
            EXPECT_EQ(m_boxes[0], dialogtest::ResourceText(row.nMessage));
            // The mask separates the icon from the button bits held in the same value.
            EXPECT_EQ(m_boxTypes[0] & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));
            // The refusal has to keep the user where the mistake is: still on this page, with the
            // last good text back and the focus in the field.
            EXPECT_EQ(sheet.GetActiveIndex(), kDefault);
            EXPECT_EQ(ItemText(hPage, row.nField), row.kept);
            EXPECT_EQ(driver.Focus(), Item(hPage, row.nField));
            // The refusal left the sheet open, so it has to be closed here for Run to return. That
            // is why refused rows end in IDCANCEL.
            Click(hSheet, IDCANCEL);
        });
        driver.AnswerEveryMessageBox({});
        EXPECT_EQ(result, row.nMessage == 0 ? IDOK : IDCANCEL);
        if (row.nMessage != 0)
            continue;
        EXPECT_TRUE(m_boxes.empty());
        const CMeasurePage& measure = *sheet.m_pMeasurePage;
        // The rows type into one of three fields, so whatever is neither snap nor width is the
        // height.
        const CString& member = row.nField == IDC_PREF_SNAP ? measure.m_strSnap
            : row.nField == IDC_PREF_WIDTH                  ? measure.m_strPageWidth
                                                            : measure.m_strPageHeight;
        EXPECT_EQ(member, row.kept);
    }
}

// The template file named in the field: found in the template folder when
// relative, taken when it opens and ends in .tvt (any case); otherwise
// reported, but only while the template start is chosen, and the page is
// left all the same. The current directory never moves.
TEST_F(DefaultSheetTest, TheTemplateFileIsCheckedInTheTemplateFolder)
{
    // Files that separate the two conditions: UPPER.TVT tests the case of the extension, notes.txt
    // opens but has the wrong one, and the directory folder.tvt has the right one but cannot be
    // taken as a file.
    testenv::WriteFile(m_folder + "/UPPER.TVT", "template");
    testenv::WriteFile(m_folder + "/notes.txt", "text");
    ::mkdir((m_folder + "/folder.tvt").c_str(), 0700);
    const CString folder = m_folder.c_str();
    // Lies outside the template folder and matches none of the typed names, so finding it in the
    // member afterwards means the typed name was not taken.
    const CString kept = "/old/kept.tvt";
    struct Row {
        const char* id;
        int bStartWithTemplate;
        CString typed;
        UINT nMessage;  // 0: none
        CString member;
    };
    // A relative name is stored as a full path: "basic.tvt" becomes the folder plus "/basic.tvt",
    // even with the default settings chosen. A rejected name leaves the old member in both cases;
    // the start option decides only whether a message is shown.
    const Row rows[] = {
        {"relative", 1, "basic.tvt", 0, folder + "/basic.tvt"},
        {"absolute upper case", 1, folder + "/UPPER.TVT", 0, folder + "/UPPER.TVT"},
        {"not a template", 1, "notes.txt", IDS_DLG_NOT_A_TEMPLATE, kept},
        {"missing", 1, "gone.tvt", IDS_TEMPLATE_NOT_OPENED, kept},
        {"empty", 1, "", IDS_TEMPLATE_NOT_OPENED, kept},
        {"a folder", 1, "folder.tvt", IDS_TEMPLATE_NOT_OPENED, kept},
        {"relative, defaults", 0, "basic.tvt", 0, folder + "/basic.tvt"},
        {"not a template, defaults", 0, "notes.txt", 0, kept},
        {"missing, defaults", 0, "gone.tvt", 0, kept},
    };
    // Taken once before the loop and compared after each row, so a row that moved the directory is
    // reported under its own name.
    const std::string strStart = dialogtest::CurrentDirectory();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CDefaultSheet sheet(kCaption, &mainWindow);
        Fill(sheet);
        sheet.m_pMeasurePage->m_strTemplateFile = kept;
        sheet.m_pMeasurePage->m_bStartWithTemplate = row.bStartWithTemplate;
        m_boxes.clear();
        m_boxTypes.clear();
        RecordBoxes();
        const INT_PTR result = Run(sheet, [&](HWND hSheet) {
            const HWND hPage = Page(sheet);
            // Typed as a person would: the field is read-only while the
            // default settings are chosen, so it is set directly.
            SetText(hPage, IDC_PREF_TEMPLATE_FILE, row.typed);
            // The check runs as the page is left. OK is then pressed from the next page, and the
            // count of exactly one box below shows that a bad name is not reported a second time.
            driver.PressKeyWith(VK_TAB, {VK_CONTROL});
            driver.RunUntilIdle();
            EXPECT_EQ(sheet.GetActiveIndex(), kFiles) << "the page is left";
            Click(hSheet, IDOK);
        });
        driver.AnswerEveryMessageBox({});
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(dialogtest::CurrentDirectory(), strStart);
        EXPECT_EQ(sheet.m_pMeasurePage->m_strTemplateFile, row.member);
        if (row.nMessage == 0) {
            EXPECT_TRUE(m_boxes.empty());
        } else {
            ASSERT_EQ(m_boxes.size(), 1u);
            EXPECT_EQ(m_boxes[0], dialogtest::ResourceText(row.nMessage));
            EXPECT_EQ(m_boxTypes[0] & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));
        }
    }
}

// A new unit re-expresses the stored custom size in its decimal form with
// its abbreviation; what was typed since the last check is replaced.
TEST_F(DefaultSheetTest, ANewUnitReExpressesTheCustomSize)
{
    // The engine counts in tenths of a millimetre: "21 cm" is 2100, about 8.27 inches. The height
    // carries no abbreviation, so it is read in the page's current unit, and 29.7 centimetres give
    // 2970.
    CDefaultSheet sheet(kCaption, &mainWindow);
    Fill(sheet);
    sheet.m_pMeasurePage->m_bStartWithTemplate = 0;
    sheet.m_pMeasurePage->m_nUnits = UNIT_CENTIMETERS;
    sheet.m_pMeasurePage->m_strPageWidth = "21 cm";
    sheet.m_pMeasurePage->m_strPageHeight = "29.7";
    CString strWidth;
    CString strHeight;
    // Formatted with UNIT_INCHES although the test chooses UNIT_INCHES_FRACTIONAL, because the
    // page is expected to write the decimal form even for the fractional unit.
    FormatMeasure(strWidth, 2100, UNIT_INCHES, TRUE);
    FormatMeasure(strHeight, 2970, UNIT_INCHES, TRUE);
    const INT_PTR result = Run(sheet, [&](HWND hSheet) {
        const HWND hPage = Page(sheet);
        // This text has been through no check when the unit changes, so the new width must come
        // from the stored 2100 and not from the 9900 that 99 cm would give.
        SetText(hPage, IDC_PREF_WIDTH, "99 cm");
        const HWND hUnits = Item(hPage, IDC_PREF_UNITS);
        // CB_SETCURSEL does not notify the parent, so the page takes no notice of this step. It
        // only places the selection one row short; the key press after it makes the change as a
        // user would and does notify the page.
        SendMessage(hUnits, CB_SETCURSEL, UNIT_INCHES_FRACTIONAL - 1, 0);
        dialogtest::KeyInList(driver, hPage, IDC_PREF_UNITS, VK_DOWN);
        ASSERT_EQ(Selection(hPage, IDC_PREF_UNITS), UNIT_INCHES_FRACTIONAL);
        EXPECT_EQ(ItemText(hPage, IDC_PREF_WIDTH), strWidth);
        EXPECT_EQ(ItemText(hPage, IDC_PREF_HEIGHT), strHeight);
        Click(hSheet, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(strWidth.Find('/'), -1) << "the decimal form of the unit";
    EXPECT_NE(strWidth.Find("in"), -1) << strWidth;
    const CMeasurePage& measure = *sheet.m_pMeasurePage;
    EXPECT_EQ(measure.m_nUnits, UNIT_INCHES_FRACTIONAL);
    EXPECT_EQ(measure.m_strPageWidth, strWidth);
    EXPECT_EQ(measure.m_strPageHeight, strHeight);
    CString strBack = measure.m_strPageWidth;
    // 2100 / 254 has no finite decimal form, so the text cannot carry the width exactly. The
    // tolerance of 0.05 is 0.005 mm.
    EXPECT_NEAR(ParseMeasure(strBack, UNIT_INCHES), 2100, 0.05);
}

// Opens the sheet on each page in turn and asks for help by the button and by F1. Both requests
// must reach the owner window with the topic of the active page, 2 plus its position: 2 for the
// first page, 5 for the last.
TEST_F(DefaultSheetTest, HelpAsksForTheActivePagesTopic)
{
    for (int nPage : {kDefault, kFiles, kInternet, kMisc}) {
        SCOPED_TRACE(nPage);
        CDefaultSheet sheet(kCaption, &mainWindow, static_cast<UINT>(nPage));
        Fill(sheet);
        // The window outlives the sheets of this loop, so requests left from the previous page
        // would spoil the count of two.
        mainWindow.m_requests.clear();
        Run(sheet, [&](HWND hSheet) {
            EXPECT_EQ(sheet.GetActiveIndex(), nPage);
            Click(hSheet, IDHELP);
            ::SetFocus(GetNextDlgTabItem(Page(sheet), nullptr, FALSE));
            // The focus has just been put on the page's first tab stop, so the key goes to a
            // control inside the page and not to the Help button clicked before.
            driver.PressKey(VK_F1);
            driver.RunUntilIdle();
            // With Ctrl held F1 gets the default handling: no topic.
            driver.PressKeyWith(VK_F1, {VK_CONTROL});
            driver.RunUntilIdle();
            Click(hSheet, IDCANCEL);
        });
        ASSERT_EQ(mainWindow.m_requests.size(), 2u);
        for (const HELPINFO& info : mainWindow.m_requests) {
            EXPECT_EQ(info.dwContextId, static_cast<DWORD>(2 + nPage));
            EXPECT_EQ(info.cbSize, sizeof(HELPINFO));
            EXPECT_EQ(info.iContextType, 0);
        }
    }
}

TEST_F(DefaultSheetTest, TheSheetOwnsItsPagesInOrder)
{
    CDefaultSheet sheet(kCaption, &mainWindow);
    // The name is a negative: false means that the sheet has its pages and can be used.
    EXPECT_FALSE(sheet.IsNoValid());
    ASSERT_EQ(sheet.GetPageCount(), 4);
    EXPECT_EQ(sheet.GetPage(0), sheet.m_pMeasurePage);
    EXPECT_EQ(sheet.GetPage(1), sheet.m_pFilePage);
    EXPECT_EQ(sheet.GetPage(2), sheet.m_pBrowsePage);
    EXPECT_EQ(sheet.GetPage(3), sheet.m_pMiscPage);
    EXPECT_TRUE(sheet.IsKindOf(RUNTIME_CLASS(CPropertySheet)));
    // A sheet built from a string id instead of a caption text gets no pages and reports itself as
    // not valid. Its page pointer is null, so callers have to ask IsNoValid before touching the
    // pages.
    CDefaultSheet bare(IDS_DLG_NOT_ENOUGH_MEMORY, &mainWindow);
    EXPECT_TRUE(bare.IsNoValid());
    EXPECT_EQ(bare.GetPageCount(), 0);
    EXPECT_EQ(bare.m_pMeasurePage, nullptr);

    // The pages are made by name, as their constructors leave them.
    for (const char* name : {"CMeasurePage", "CFilePage", "CDefaultBrowsePage", "CMiscellaneousPage"}) {
        SCOPED_TRACE(name);
        // CreateObject hands over a heap object that the caller must delete. The unique_ptr does
        // so through CObject's virtual destructor, so the page's real type need not be known here.
        std::unique_ptr<CObject> pPage(CRuntimeClass::FromName(name)->CreateObject());
        ASSERT_NE(pPage, nullptr);
        EXPECT_TRUE(pPage->IsKindOf(RUNTIME_CLASS(CPropertyPage)));
    }
    // What a page holds before a caller fills it. A caller that skips a member gets these values;
    // the empty snap is one that OK would refuse with the default settings in use.
    const CMeasurePage measure;
    EXPECT_EQ(measure.m_nUnits, 0);
    EXPECT_EQ(measure.m_nPageSizeKind, 1);
    EXPECT_EQ(measure.m_nPageSizeIndex, 0);
    EXPECT_EQ(measure.m_bShowStartDlg, 1);
    EXPECT_EQ(measure.m_bStartWithTemplate, 1);
    EXPECT_TRUE(measure.m_strSnap.IsEmpty());
    const CMiscellaneousPage misc;
    EXPECT_EQ(misc.m_bSymbolToolTips, 1);
    EXPECT_EQ(misc.m_bNoteToolTips, 1);
}

namespace {

// The names a file dialog lists, as shown ("sub/" for a folder).
std::vector<std::string> Listed(HWND hDlg)
{
    // lst1 is the common dialogs' standard id for their main list. The names are copied into
    // strings, so the result can still be compared after the dialog has closed.
    const HWND hList = ::GetDlgItem(hDlg, lst1);
    std::vector<std::string> items;
    for (LRESULT i = 0; i < ::SendMessage(hList, LB_GETCOUNT, 0, 0); ++i) {
        char text[512] = "";
        ::SendMessage(hList, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        items.emplace_back(text);
    }
    return items;
}

bool IsFileDialog(HWND hDlg)
{
    // Passed to AnswerModal to tell a file or folder dialog from other dialogs by its list
    // control.
    return ::GetDlgItem(hDlg, lst1) != nullptr;
}

}  // namespace

// The template's Browse button: the file dialog starts in the template
// folder and lists templates; a file of another kind is refused with the
// message and the dialog opens again; Cancel leaves the template alone.
TEST_F(DefaultSheetTest, TheTemplateBrowserOffersTemplatesOfTheFolder)
{
    testenv::WriteFile(m_folder + "/notes.txt", "text");
    testenv::WriteFile(m_folder + "/plan.tvt", "template");
    const CString folder = m_folder.c_str();
    struct Row {
        const char* id;
        // The number of entries is also the number of dialogs expected. {"notes.txt", "plan.tvt"}
        // means that the first dialog is refused with one message, a second one opens by itself
        // and its choice is taken.
        std::vector<const char*> typed;  // one dialog each; null cancels it
        std::vector<UINT> messages;
        CString member;
    };
    const Row rows[] = {
        {"a template", {"plan.tvt"}, {}, folder + "/plan.tvt"},
        {"its name without the extension", {"plan"}, {}, folder + "/plan.tvt"},
        {"another kind, then a template",
         {"notes.txt", "plan.tvt"},
         {IDS_DLG_NOT_A_TEMPLATE},
         folder + "/plan.tvt"},
        {"cancelled", {nullptr}, {}, folder + "/basic.tvt"},
        {"another kind, then cancelled",
         {"notes.txt", nullptr},
         {IDS_DLG_NOT_A_TEMPLATE},
         folder + "/basic.tvt"},
    };
    const std::string strStart = dialogtest::CurrentDirectory();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CDefaultSheet sheet(kCaption, &mainWindow);
        Fill(sheet);
        m_boxes.clear();
        RecordBoxes();
        std::vector<std::vector<std::string>> listed;
        const INT_PTR result = Run(sheet, [&](HWND hSheet) {
            const HWND hPage = Page(sheet);
            for (const char* typed : row.typed) {
                // The answers are set up before the button is clicked, because the click runs the
                // dialogs modally and returns after the last has closed. typed is captured by
                // value since the loop variable is gone by the time the answer runs.
                driver.AnswerModal(
                    platform::ModalKind::Dialog,
                    [&, typed](HWND hDlg) {
                        listed.push_back(Listed(hDlg));
                        if (typed == nullptr) {
                            Click(hDlg, IDCANCEL);
                            return;
                        }
                        SetText(hDlg, edt1, typed);
                        Click(hDlg, IDOK);
                    },
                    IsFileDialog);
            }
            Click(hPage, IDC_PREF_TEMPLATE_BROWSE);
            EXPECT_EQ(ItemText(hPage, IDC_PREF_TEMPLATE_FILE), row.member);
            Click(hSheet, IDOK);
        });
        driver.AnswerEveryMessageBox({});
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(sheet.m_pMeasurePage->m_strTemplateFile, row.member);
        // One listing for each typed entry shows that no answer was left over and no dialog was
        // missing.
        ASSERT_EQ(listed.size(), row.typed.size());
        // notes.txt lies in the folder but must not be listed, though its name can still be typed.
        // The check also covers a dialog opened again after a refusal, which must keep the folder
        // and the filter.
        for (const std::vector<std::string>& items : listed)
            EXPECT_EQ(items, (std::vector<std::string>{"basic.tvt", "plan.tvt"})) << "the folder's templates";
        // Stops the test on a different count, as the loop below uses the same index in both
        // vectors.
        ASSERT_EQ(m_boxes.size(), row.messages.size());
        for (size_t i = 0; i < m_boxes.size(); ++i)
            EXPECT_EQ(m_boxes[i], dialogtest::ResourceText(row.messages[i]));
        EXPECT_EQ(dialogtest::CurrentDirectory(), strStart);
    }
}

// The browser's Browse button lists every file (programs have no
// extension here) and puts the chosen path into the field; the member
// follows when the page is left.
TEST_F(DefaultSheetTest, TheBrowserIsChosenFromEveryFile)
{
    testenv::WriteFile(m_folder + "/browser", "#!/bin/sh\n");
    const CString strPath = (m_folder + "/browser").c_str();
    for (bool bChoose : {true, false}) {
        SCOPED_TRACE(bChoose);
        CDefaultSheet sheet(kCaption, &mainWindow, kInternet);
        Fill(sheet);
        CString strFilter;
        const INT_PTR result = Run(sheet, [&](HWND hSheet) {
            const HWND hPage = Page(sheet);
            driver.AnswerModal(
                platform::ModalKind::Dialog,
                [&](HWND hDlg) {
                    // cmb1 is the standard id of the file type box, whose text is the filter in
                    // force. It has to be read while the dialog is open.
                    strFilter = ItemText(hDlg, cmb1);
                    if (!bChoose) {
                        Click(hDlg, IDCANCEL);
                        return;
                    }
                    SetText(hDlg, edt1, strPath);
                    Click(hDlg, IDOK);
                },
                IsFileDialog);
            Click(hPage, IDC_PREF_BROWSE_BROWSER);
            EXPECT_EQ(ItemText(hPage, IDC_PREF_BROWSER), bChoose ? strPath : CString("/usr/bin/firefox"));
            // The field already shows the new path while the member still holds the old one. The
            // folder buttons of the File Paths page differ: there the member changes together with
            // the field.
            EXPECT_EQ(sheet.m_pBrowsePage->m_strBrowser, "/usr/bin/firefox") << "taken when the page is left";
            Click(hSheet, IDOK);
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(strFilter, dialogtest::ResourceText(IDS_PROGRAM_FILTER));
        EXPECT_EQ(sheet.m_pBrowsePage->m_strBrowser, bChoose ? strPath : CString("/usr/bin/firefox"));
    }
}

// Each folder's Browse button starts the folder dialog in that folder and
// puts the folder chosen into its field and member; Cancel leaves both.
TEST_F(DefaultSheetTest, EachFolderIsChosenStartingFromItself)
{
    ::mkdir((m_folder + "/sub").c_str(), 0700);
    const CString folder = m_folder.c_str();
    struct Row {
        const char* id;
        int nButton;
        int nField;
        // A pointer to member lets one loop body set and check a different path in each row.
        CString CFilePage::*pMember;
        bool bIntoSub;  // opens "sub" before Select
        bool bCancel;
    };
    const Row rows[] = {
        {"documents into sub", IDC_PREF_BROWSE_DOCUMENTS, IDC_PREF_DOCUMENTS, &CFilePage::m_strDocumentsPath,
         true, false},
        {"help as it is", IDC_PREF_BROWSE_HELP, IDC_PREF_HELP, &CFilePage::m_strHelpPath, false, false},
        {"libraries into sub", IDC_PREF_BROWSE_LIBRARIES, IDC_PREF_LIBRARIES, &CFilePage::m_strLibrariesPath,
         true, false},
        {"templates cancelled", IDC_PREF_BROWSE_TEMPLATES, IDC_PREF_TEMPLATES, &CFilePage::m_strTemplatesPath,
         true, true},
    };
    const std::string strStart = dialogtest::CurrentDirectory();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CDefaultSheet sheet(kCaption, &mainWindow, kFiles);
        Fill(sheet);
        CFilePage& files = *sheet.m_pFilePage;
        // Replaces the path from Fill with the test folder, so that the dialog has a real folder
        // to start in and a known content to list.
        files.*row.pMember = folder;
        // Cancel wins over bIntoSub: the cancelled row opens "sub" and must still end with the
        // folder it began in.
        const CString strChosen = row.bCancel ? folder : row.bIntoSub ? folder + "/sub" : folder;
        std::vector<std::string> listed;
        const INT_PTR result = Run(sheet, [&](HWND hSheet) {
            const HWND hPage = Page(sheet);
            driver.AnswerModal(
                platform::ModalKind::Dialog,
                [&](HWND hDlg) {
                    // Taken before the double click, since opening "sub" changes what the list
                    // shows.
                    listed = Listed(hDlg);
                    if (row.bIntoSub) {
                        const HWND hList = ::GetDlgItem(hDlg, lst1);
                        RECT rc{};
                        ::SendMessage(hList, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&rc));
                        // Row 0 is "sub", the only entry listed. The point lies just inside the
                        // row's left edge and halfway down it.
                        driver.DoubleClick(hList, {rc.left + 5, (rc.top + rc.bottom) / 2});
                        driver.RunUntilIdle();
                    }
                    Click(hDlg, row.bCancel ? IDCANCEL : IDOK);
                },
                IsFileDialog);
            Click(hPage, row.nButton);
            EXPECT_EQ(ItemText(hPage, row.nField), strChosen);
            EXPECT_EQ(files.*row.pMember, strChosen);
            Click(hSheet, IDOK);
        });
        EXPECT_EQ(result, IDOK);
        // basic.tvt is in the same folder but is missing from the list, so the folder dialog lists
        // folders and no files.
        EXPECT_EQ(listed, std::vector<std::string>{"sub/"}) << "started in the member's folder";
        EXPECT_EQ(files.*row.pMember, strChosen);
        EXPECT_EQ(dialogtest::CurrentDirectory(), strStart);
    }
}
