// The HTML export options dialog run modally through the test driver: what
// it shows from its members, the format and size choices switching their
// controls, the quality slider, the picture's sides taken within their
// limits, the background colour through the colour dialog, the members
// after OK and after Cancel, and help.
#include "dialogs/HTMLProp.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/host/TestDriver.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/ColorDialog.h"
#include "platform/user/CommonControls.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/ControlStyles.h"
#include "platform/user/Keyboard.h"
#include "resources/PellomarIds.h"
#include "tests/dialogs/DialogHarness.h"

namespace {

// Each test builds a CHTMLProp, queues a callback that plays the user, and opens the dialog
// modally through Run. The callback runs while DoModal is still waiting, so controls are read and
// clicked inside it, and the dialog's members are checked after Run returns. The helpers below
// find controls by ID under the dialog's window handle, so they are of use only while that window
// exists.
class HTMLPropTest : public ::testing::Test {
protected:
    // Members are built in the order declared and destroyed in reverse, so the driver exists
    // before the application and main window and outlives both.
    platform::CTestDriver driver;
    CWinApp app{"Dialog tests"};
    dialogtest::CHelpWindow mainWindow;

    INT_PTR Run(CHTMLProp& dlg, const std::function<void(HWND)>& answer)
    {
        // The answer has to be queued first, because DoModal does not return until the dialog
        // closes. The answer must therefore end the dialog itself, by OK, Cancel or Escape.
        // Callers may capture locals by reference, since Run returns only after the dialog is
        // done.
        driver.AnswerModal(platform::ModalKind::Dialog, answer);
        return dlg.DoModal();
    }
    HWND Item(HWND hDlg, int nID) const { return driver.Get({.id = nID, .hwndParent = hDlg}); }
    CString Text(HWND hDlg, int nID) const { return dialogtest::WindowText(Item(hDlg, nID)); }
    bool Checked(HWND hDlg, int nID) const
    {
        return SendMessage(Item(hDlg, nID), BM_GETCHECK, 0, 0) == BST_CHECKED;
    }
    bool Enabled(HWND hDlg, int nID) const { return IsWindowEnabled(Item(hDlg, nID)) != FALSE; }
    bool ReadOnly(HWND hDlg, int nID) const
    {
        // Read-only is a style bit of the edit control and separate from being enabled: a
        // read-only field still counts as enabled, so Enabled could not tell the two states of the
        // size fields apart.
        return (GetWindowLong(Item(hDlg, nID), GWL_STYLE) & ES_READONLY) != 0;
    }
    int Quality(HWND hDlg) const
    {
        // Asks the slider for its own position, independent of the number shown beside it, so the
        // two can be checked against each other.
        return static_cast<int>(SendMessage(Item(hDlg, IDC_HTML_QUALITY), TBM_GETPOS, 0, 0));
    }
    void Click(HWND hDlg, int nID) { dialogtest::ClickItem(driver, hDlg, nID); }
    // Replaces a size field's text as typed.
    void TypeInto(HWND hDlg, int nID, const char* text)
    {
        // The click moves the focus here, and so takes it from the field used before, which is
        // what makes that field apply its limits.
        Click(hDlg, nID);
        // Selecting from 0 to -1 marks the whole text, so the keys that follow replace it instead
        // of adding to it.
        SendMessage(Item(hDlg, nID), EM_SETSEL, 0, -1);
        // Typing an empty string would send no key and leave the old text selected but still
        // there, so Delete clears it.
        if (*text == '\0')
            driver.PressKey(VK_DELETE);
        else
            driver.TypeText(text);
        driver.RunUntilIdle();
    }
};

// What the dialog shows of its members.
struct Shown {
    // The fields are filled by position, both in the case table and from the live dialog. A change
    // of order here must be made in both places, as two swapped bools would still compile.
    bool bGIF, bPNG, bJPEG;
    int nQuality;
    CString quality;
    // True when the slider, its number and the group box are all enabled.
    bool bQualityOn;
    // bZoom is the check mark and bZoomOn whether the box can be used; a fitted size can show it
    // checked and disabled at once.
    bool bOriginal, bFit, bZoom, bZoomOn;
    CString width, height;
    bool bSizeReadOnly;
    bool bSelected, bAll, bWhole, bSelectedOn;
    bool bHyperlinks, bLinkedDocs, bNewFolder;
};

TEST_F(HTMLPropTest, ShowsItsMembersAndGivesThemBackOnOK)
{
    struct Case {
        const char* id;
        // Applied to two dialogs, the one opened and the one kept for comparison, so it must have
        // the same effect each time.
        std::function<void(CHTMLProp&)> set;
        Shown shown;
    };
    const Case cases[] = {
        {"as constructed", [](CHTMLProp&) {}, {true,  false, false, 75,    "75",  false, true,
                                               false, false, true,  "200", "200", true,  false,
                                               false, true,  true,  true,  true,  true}},
        {"JPEG, fitted size, all objects, switches off",
         [](CHTMLProp& d) {
             // The format numbers do not follow the order of the fields in Shown: 1 checks JPEG
             // and 2 checks PNG, while a fresh dialog has GIF.
             d.m_nFormat = 1;
             d.m_nQuality = 30;
             d.m_bOriginalSize = 0;
             // Zoom is set together with a fitted size, so the box is expected checked but
             // disabled, and OK must still give back 1 from the disabled box.
             d.m_bUseZoom = 1;
             d.m_nWidth = 640;
             d.m_nHeight = 480;
             // 1 checks the All choice and 2 the Selected one; a fresh dialog checks the whole
             // page.
             d.m_nObjects = 1;
             d.m_bHyperlinks = 0;
             d.m_bLinkedDocs = 0;
             d.m_bNewFolder = 0;
         },
         {false, false, true,  30,    "30", true,  false, true,  true,  false,
          "640", "480", false, false, true, false, true,  false, false, false}},
        {"PNG, selected objects of one page",
         [](CHTMLProp& d) {
             d.m_nFormat = 2;
             d.m_nQuality = 100;
             d.m_nObjects = 2;
             // A single page name leaves Selected enabled, just as an empty list does; the next
             // case shows that two names disable it.
             d.m_arrPageNames.Add("Page-1");
             d.m_bNewFolder = 0;
         },
         {false, true,  false, 100,  "100", false, true, false, false, true,
          "200", "200", true,  true, false, false, true, true,  true,  false}},
        {"several pages: Selected is off",
         [](CHTMLProp& d) {
             d.m_arrPageNames.Add("Page-1");
             d.m_arrPageNames.Add("Page-2");
         },
         {true,  false, false, 75,    "75",  false, true,  false, false, true,
          "200", "200", true,  false, false, true,  false, true,  true,  true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CHTMLProp dlg(&mainWindow);
        c.set(dlg);
        // This second dialog is never opened. It holds the constructor's values plus the case's
        // changes, which is what the opened one must match after OK.
        CHTMLProp given(&mainWindow);
        c.set(given);
        // Starts with everything false, zero or empty, so an answer that never ran fails the
        // comparisons instead of reading undefined values.
        Shown s{};
        CString caption;
        const INT_PTR result = Run(dlg, [&](HWND hDlg) {
            caption = dialogtest::WindowText(hDlg);
            // Everything is read before OK is clicked, since the controls are gone once the dialog
            // closes.
            s = {Checked(hDlg, IDC_HTML_GIF),
                 Checked(hDlg, IDC_HTML_PNG),
                 Checked(hDlg, IDC_HTML_JPEG),
                 Quality(hDlg),
                 Text(hDlg, IDC_HTML_QUALITY_VALUE),
                 Enabled(hDlg, IDC_HTML_QUALITY) && Enabled(hDlg, IDC_HTML_QUALITY_VALUE)
                     && Enabled(hDlg, IDC_HTML_QUALITY_GROUP),
                 Checked(hDlg, IDC_HTML_ORIGINAL_SIZE),
                 Checked(hDlg, IDC_HTML_FIT_TO_SIZE),
                 Checked(hDlg, IDC_HTML_USE_ZOOM),
                 Enabled(hDlg, IDC_HTML_USE_ZOOM),
                 Text(hDlg, IDC_HTML_WIDTH),
                 Text(hDlg, IDC_HTML_HEIGHT),
                 ReadOnly(hDlg, IDC_HTML_WIDTH) && ReadOnly(hDlg, IDC_HTML_HEIGHT),
                 Checked(hDlg, IDC_HTML_SELECTED),
                 Checked(hDlg, IDC_HTML_ALL),
                 Checked(hDlg, IDC_HTML_WHOLE_PAGE),
                 Enabled(hDlg, IDC_HTML_SELECTED),
                 Checked(hDlg, IDC_HTML_HYPERLINKS),
                 Checked(hDlg, IDC_HTML_LINKED_DOCS),
                 Checked(hDlg, IDC_HTML_NEW_FOLDER)};
            Click(hDlg, IDOK);
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(caption, "HTML Properties");
        const Shown& e = c.shown;
        EXPECT_EQ(s.bGIF, e.bGIF);
        EXPECT_EQ(s.bPNG, e.bPNG);
        EXPECT_EQ(s.bJPEG, e.bJPEG);
        EXPECT_EQ(s.nQuality, e.nQuality);
        EXPECT_EQ(s.quality, e.quality);
        EXPECT_EQ(s.bQualityOn, e.bQualityOn);
        EXPECT_EQ(s.bOriginal, e.bOriginal);
        EXPECT_EQ(s.bFit, e.bFit);
        EXPECT_EQ(s.bZoom, e.bZoom);
        EXPECT_EQ(s.bZoomOn, e.bZoomOn);
        EXPECT_EQ(s.width, e.width);
        EXPECT_EQ(s.height, e.height);
        EXPECT_EQ(s.bSizeReadOnly, e.bSizeReadOnly);
        EXPECT_EQ(s.bSelected, e.bSelected);
        EXPECT_EQ(s.bAll, e.bAll);
        EXPECT_EQ(s.bWhole, e.bWhole);
        EXPECT_EQ(s.bSelectedOn, e.bSelectedOn);
        EXPECT_EQ(s.bHyperlinks, e.bHyperlinks);
        EXPECT_EQ(s.bLinkedDocs, e.bLinkedDocs);
        EXPECT_EQ(s.bNewFolder, e.bNewFolder);
        // OK without a change gives every member back as handed in.
        EXPECT_EQ(dlg.m_nFormat, given.m_nFormat);
        EXPECT_EQ(dlg.m_nQuality, given.m_nQuality);
        EXPECT_EQ(dlg.m_nObjects, given.m_nObjects);
        EXPECT_EQ(dlg.m_bUseZoom, given.m_bUseZoom);
        EXPECT_EQ(dlg.m_bOriginalSize, given.m_bOriginalSize);
        EXPECT_EQ(dlg.m_nWidth, given.m_nWidth);
        EXPECT_EQ(dlg.m_nHeight, given.m_nHeight);
        EXPECT_EQ(dlg.m_bHyperlinks, given.m_bHyperlinks);
        EXPECT_EQ(dlg.m_bLinkedDocs, given.m_bLinkedDocs);
        EXPECT_EQ(dlg.m_bNewFolder, given.m_bNewFolder);
        // Stays 0 even in the cases that add one or two page names, so it is not a count of
        // m_arrPageNames.
        EXPECT_EQ(dlg.m_nPageCount, 0);
        EXPECT_EQ(dlg.m_nWriterFlag, 1);
        EXPECT_EQ(dlg.m_pGIF, nullptr) << "the wrappers go with the window";
    }
}

// The quality's controls follow the format; the slider keeps its value
// while switched off. Fitting to a size opens the size fields and switches
// "Use zoom" off; the original size the reverse.
TEST_F(HTMLPropTest, ChoicesSwitchTheirControls)
{
    CHTMLProp dlg(&mainWindow);
    // Differs from the constructor's 75, so a slider reset to its default while switched off would
    // be noticed.
    dlg.m_nQuality = 42;
    struct Step {
        const char* id;
        int nClick;
        bool bQualityOn;
        bool bSizeOpen;
    };
    // The steps share one open dialog and build on each other, so their order matters. "JPEG
    // again" expects open size fields only because "fit to size" came before it, and the last step
    // ends with GIF and the original size.
    const Step steps[] = {
        {"JPEG", IDC_HTML_JPEG, true, false},
        {"PNG", IDC_HTML_PNG, false, false},
        {"fit to size", IDC_HTML_FIT_TO_SIZE, false, true},
        {"JPEG again", IDC_HTML_JPEG, true, true},
        {"original size", IDC_HTML_ORIGINAL_SIZE, true, false},
        {"GIF", IDC_HTML_GIF, false, false},
    };
    Run(dlg, [&](HWND hDlg) {
        for (const Step& step : steps) {
            SCOPED_TRACE(step.id);
            Click(hDlg, step.nClick);
            // Checked one by one, so a single control left in the wrong state is named by its ID.
            for (int nID : {IDC_HTML_QUALITY, IDC_HTML_QUALITY_VALUE, IDC_HTML_QUALITY_GROUP})
                EXPECT_EQ(Enabled(hDlg, nID), step.bQualityOn) << nID;
            EXPECT_EQ(Quality(hDlg), 42);
            EXPECT_EQ(ReadOnly(hDlg, IDC_HTML_WIDTH), !step.bSizeOpen);
            EXPECT_EQ(ReadOnly(hDlg, IDC_HTML_HEIGHT), !step.bSizeOpen);
            EXPECT_EQ(Enabled(hDlg, IDC_HTML_USE_ZOOM), !step.bSizeOpen);
        }
        // The steps ended on GIF and the original size, which are also the starting values. These
        // two clicks move both members away from them, so the 2 and 0 expected below must come
        // from the dialog.
        Click(hDlg, IDC_HTML_PNG);
        Click(hDlg, IDC_HTML_FIT_TO_SIZE);
        Click(hDlg, IDOK);
    });
    EXPECT_EQ(dlg.m_nFormat, 2);
    EXPECT_EQ(dlg.m_bOriginalSize, 0);
}

// The slider moved with the keys shows its value beside it; OK gives it.
TEST_F(HTMLPropTest, QualitySliderShowsAndGivesItsValue)
{
    struct Case {
        const char* id;
        std::vector<UINT> keys;
        int nQuality;
    };
    // Each case starts from 50. Right gives 51, Home gives 1 and not 0 because the range starts at
    // 1, and a Right after End stays at 100.
    const Case cases[] = {
        {"one step right", {VK_RIGHT}, 51},
        {"home", {VK_HOME}, 1},
        {"end", {VK_END}, 100},
        {"past the end", {VK_END, VK_RIGHT}, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CHTMLProp dlg(&mainWindow);
        // With JPEG the slider is enabled; a disabled control cannot take the focus and would get
        // no keys.
        dlg.m_nFormat = 1;
        dlg.m_nQuality = 50;
        CString shown;
        const INT_PTR result = Run(dlg, [&](HWND hDlg) {
            // The focus is set directly because a click on the slider could itself move it.
            SetFocus(Item(hDlg, IDC_HTML_QUALITY));
            for (UINT key : c.keys)
                driver.PressKey(key);
            driver.RunUntilIdle();
            shown = Text(hDlg, IDC_HTML_QUALITY_VALUE);
            Click(hDlg, IDOK);
        });
        EXPECT_EQ(result, IDOK);
        CString expected;
        expected.Format("%d", c.nQuality);
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(dlg.m_nQuality, c.nQuality);
    }
}

// A side typed outside 1 to 8192 pixels is shown and given back as the
// nearer limit: when its field loses the focus, and on OK.
TEST_F(HTMLPropTest, PictureSidesAreTakenWithinTheLimits)
{
    struct Case {
        const char* id;
        const char* typed;
        int nSide;
    };
    // The last entry does not fit in a 32-bit int, so it must end at the upper limit and not wrap
    // to some other number. An empty field counts as 0 and is raised to 1.
    const Case cases[] = {
        {"inside", "640", 640},     {"zero", "0", 1},
        {"empty", "", 1},           {"the largest", "8192", 8192},
        {"one more", "8193", 8192}, {"far too many digits", "99999999999", 8192},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CHTMLProp dlg(&mainWindow);
        // The size fields are read-only while the original size is chosen, so typing needs the
        // fitted size.
        dlg.m_bOriginalSize = 0;
        CString widthShown;
        const INT_PTR result = Run(dlg, [&](HWND hDlg) {
            // The width goes first: the click into the height then takes the focus from it, so the
            // text read below is already limited.
            TypeInto(hDlg, IDC_HTML_WIDTH, c.typed);
            TypeInto(hDlg, IDC_HTML_HEIGHT, c.typed);
            widthShown = Text(hDlg, IDC_HTML_WIDTH);  // the focus left it
            Click(hDlg, IDOK);
        });
        EXPECT_EQ(result, IDOK);
        CString expected;
        expected.Format("%d", c.nSide);
        EXPECT_EQ(widthShown, expected);
        EXPECT_EQ(dlg.m_nWidth, c.nSide);
        EXPECT_EQ(dlg.m_nHeight, c.nSide);
    }
    // Text that is no number, set by a program, counts as 0; a size handed
    // in outside the limits comes back within them.
    CHTMLProp dlg(&mainWindow);
    // This 0 is left alone in the dialog and comes back as 1. The height handed in, 20000, is
    // replaced by the text below, so its 1 comes from "12x" counted as 0 and then raised, not from
    // 20000, whose nearer limit is 8192.
    dlg.m_nWidth = 0;
    dlg.m_nHeight = 20000;
    Run(dlg, [&](HWND hDlg) {
        // Setting the text directly works although the original size keeps the field read-only
        // against typing.
        SetWindowText(Item(hDlg, IDC_HTML_HEIGHT), "12x");
        Click(hDlg, IDOK);
    });
    EXPECT_EQ(dlg.m_nWidth, 1);
    EXPECT_EQ(dlg.m_nHeight, 1);
}

// The background button runs the colour dialog on the present colour; OK
// there changes the member and the swatch, Escape changes nothing.
TEST_F(HTMLPropTest, BackgroundButtonRunsTheColourDialog)
{
    struct Case {
        const char* id;
        bool bCancel;
        COLORREF expected;
    };
    const Case cases[] = {
        {"OK", false, RGB(10, 20, 30)},
        {"Escape", true, RGB(200, 100, 50)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CHTMLProp dlg(&mainWindow);
        dlg.m_crBackground = RGB(200, 100, 50);
        // Black is neither expected colour, so a swatch that was never read fails the check.
        COLORREF swatch = 0;
        Run(dlg, [&](HWND hDlg) {
            // Queued before the click, because the click opens a second modal dialog and does not
            // come back until that one is answered.
            dialogtest::AnswerColorDialog(driver, RGB(10, 20, 30), c.bCancel);
            Click(hDlg, IDC_HTML_BACKGROUND);
            const HWND hButton = Item(hDlg, IDC_HTML_BACKGROUND);
            // dialogtest::Shown is a function giving a window's pixels and has nothing to do with
            // the struct Shown above; the qualifier keeps them apart.
            const std::vector<COLORREF> pixels = dialogtest::Shown(driver, hButton);
            const POINT middle = dialogtest::Middle(hButton);
            RECT rc;
            GetClientRect(hButton, &rc);
            // The pixels run row by row, and rc.right is the row width because a client area
            // starts at 0. In a button 60 wide, the point (30, 10) is entry 10 * 60 + 30 = 630. An
            // index past the end throws instead of reading foreign memory.
            swatch = pixels.at(static_cast<size_t>(middle.y * rc.right + middle.x));
            Click(hDlg, IDOK);
        });
        EXPECT_EQ(dlg.m_crBackground, c.expected);
        EXPECT_EQ(swatch, c.expected);
    }
}

// The colour dialog starts on the background colour.
TEST_F(HTMLPropTest, ColourDialogStartsOnTheBackground)
{
    CHTMLProp dlg(&mainWindow);
    // Three different values, so swapped channels would show.
    dlg.m_crBackground = RGB(1, 2, 3);
    std::vector<CString> fields;
    Run(dlg, [&](HWND hDlg) {
        // The last argument ties this answer to the window captioned "Color", so it is not used up
        // by another dialog.
        driver.AnswerModal(
            platform::ModalKind::Dialog,
            [&](HWND hColorDlg) {
                for (int nID : {COLOR_RED, COLOR_GREEN, COLOR_BLUE})
                    fields.push_back(dialogtest::WindowText(GetDlgItem(hColorDlg, nID)));
                driver.PressKey(VK_ESCAPE);
            },
            [](HWND h) { return dialogtest::WindowText(h) == "Color"; });
        Click(hDlg, IDC_HTML_BACKGROUND);
        // The click above returns once the colour dialog has closed, so this second Escape reaches
        // the HTML dialog and ends it.
        driver.PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(fields, (std::vector<CString>{"1", "2", "3"}));
}

// Cancel, however it comes, gives every member back as handed in, even
// those the choices changed as they were made.
TEST_F(HTMLPropTest, CancelKeepsTheMembersGiven)
{
    struct Case {
        const char* id;
        std::function<void(HWND)> cancel;
    };
    const Case cases[] = {
        {"Escape", [this](HWND) { driver.PressKey(VK_ESCAPE); }},
        {"Cancel button", [this](HWND hDlg) { Click(hDlg, IDCANCEL); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CHTMLProp dlg(&mainWindow);
        // Not the constructor's 75, so getting 60 back shows that the value handed in is restored,
        // not a default.
        dlg.m_nQuality = 60;
        const INT_PTR result = Run(dlg, [&](HWND hDlg) {
            // The order matters twice here: JPEG enables the slider before it gets the focus, and
            // fitting to size opens the width field before it is typed into.
            Click(hDlg, IDC_HTML_JPEG);
            SetFocus(Item(hDlg, IDC_HTML_QUALITY));
            driver.PressKey(VK_END);
            dialogtest::AnswerColorDialog(driver, RGB(1, 1, 1));
            Click(hDlg, IDC_HTML_BACKGROUND);
            Click(hDlg, IDC_HTML_FIT_TO_SIZE);
            TypeInto(hDlg, IDC_HTML_WIDTH, "999");
            Click(hDlg, IDC_HTML_HYPERLINKS);
            Click(hDlg, IDC_HTML_LINKED_DOCS);
            c.cancel(hDlg);
        });
        EXPECT_EQ(result, IDCANCEL);
        // Apart from the quality, the expected values are those the constructor sets, since
        // nothing else was changed before the dialog opened.
        EXPECT_EQ(dlg.m_nFormat, 0);
        EXPECT_EQ(dlg.m_nQuality, 60);
        EXPECT_EQ(dlg.m_crBackground, RGB(255, 255, 255));
        EXPECT_EQ(dlg.m_bOriginalSize, 1);
        EXPECT_EQ(dlg.m_nWidth, 200);
        EXPECT_EQ(dlg.m_bHyperlinks, 1);
        EXPECT_EQ(dlg.m_bLinkedDocs, 1);
    }
}

// The switches clicked come back with OK.
TEST_F(HTMLPropTest, SwitchesComeBackWithOK)
{
    CHTMLProp dlg(&mainWindow);
    Run(dlg, [&](HWND hDlg) {
        // Zoom can be clicked because a fresh dialog has the original size chosen. Each box is
        // clicked once, so zoom goes from 0 to 1 and the other three from 1 to 0.
        Click(hDlg, IDC_HTML_USE_ZOOM);
        Click(hDlg, IDC_HTML_ALL);
        Click(hDlg, IDC_HTML_HYPERLINKS);
        Click(hDlg, IDC_HTML_LINKED_DOCS);
        Click(hDlg, IDC_HTML_NEW_FOLDER);
        Click(hDlg, IDOK);
    });
    EXPECT_EQ(dlg.m_bUseZoom, 1);
    EXPECT_EQ(dlg.m_nObjects, 1);
    EXPECT_EQ(dlg.m_bHyperlinks, 0);
    EXPECT_EQ(dlg.m_bLinkedDocs, 0);
    EXPECT_EQ(dlg.m_bNewFolder, 0);
}

// The Help button and F1 ask the main window for topic 16.
TEST_F(HTMLPropTest, HelpAsksTheMainWindowForTheHTMLTopic)
{
    struct Case {
        const char* id;
        std::function<void(HWND)> ask;
    };
    const Case cases[] = {
        {"Help button", [this](HWND hDlg) { Click(hDlg, ID_HELP); }},
        {"F1", [this](HWND) { driver.PressKey(VK_F1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The main window is shared by both cases and keeps its requests, so it is emptied to let
        // the count below be exactly one per case.
        mainWindow.m_requests.clear();
        CHTMLProp dlg(&mainWindow);
        Run(dlg, [&](HWND hDlg) {
            c.ask(hDlg);
            // Asking for help leaves the dialog open, so it still has to be closed for Run to
            // return.
            driver.PressKey(VK_ESCAPE);
        });
        // An ASSERT, so that a missing request ends the test before element 0 is read.
        ASSERT_EQ(mainWindow.m_requests.size(), 1u);
        EXPECT_EQ(mainWindow.m_requests[0].dwContextId, 16u);
        EXPECT_EQ(mainWindow.m_requests[0].iContextType, 0);
    }
}

}  // namespace
