// The EPS options dialog run modally through the test driver: the objects
// row and the selection rule, the pattern switch returned in all three
// pattern members, Cancel, and help.
#include "dialogs/EPSProp.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/user/ControlCodes.h"
#include "platform/user/Keyboard.h"
#include "resources/PellomarIds.h"
#include "tests/dialogs/ModalDialogTest.h"

namespace {

using EPSPropTest = dialogtest::ModalDialogTest;

// The radio button of each objects mode, by mode.
constexpr int kObjectButtons[] = {IDC_EPS_WHOLE_PAGE, IDC_EPS_ALL, IDC_EPS_SELECTED};

// The mode shown at the start; without a selection "Selected" is off and a
// remembered "selected" opens as "All". OK gives the mode shown back.
TEST_F(EPSPropTest, ObjectsFollowTheSelection)
{
    struct Case {
        const char* id;
        int nObjects;
        BYTE bHasSelection;
        int nShown;
    };
    const Case cases[] = {
        {"selected with a selection", 2, 1, 2},   {"selected without a selection", 2, 0, 1},
        {"all without a selection", 1, 0, 1},     {"whole page without a selection", 0, 0, 0},
        {"whole page with a selection", 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CEPSProp dlg(&mainWindow);
        dlg.m_nObjects = c.nObjects;
        dlg.m_bHasSelection = c.bHasSelection;
        const INT_PTR result = Run(dlg, [&](HWND hDlg) {
            EXPECT_EQ(dialogtest::WindowText(hDlg), "EPS Properties");
            for (int nMode = 0; nMode < 3; ++nMode)
                EXPECT_EQ(Checked(hDlg, kObjectButtons[nMode]), nMode == c.nShown) << "mode " << nMode;
            EXPECT_EQ(Enabled(hDlg, IDC_EPS_SELECTED), c.bHasSelection != 0);
            EXPECT_TRUE(Enabled(hDlg, IDC_EPS_ALL));
            EXPECT_TRUE(Enabled(hDlg, IDC_EPS_WHOLE_PAGE));
            driver.PressKey(VK_RETURN);
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(dlg.m_nObjects, c.nShown);
    }
}

// A click on a mode and on the switches; OK reads them back, the pattern
// switch into all three pattern members.
TEST_F(EPSPropTest, OKReadsTheModeAndTheSwitches)
{
    struct Case {
        const char* id;
        BYTE bAIPatterns;
        BYTE bEmbedFonts;
        int nClickedMode;
        BYTE bPatternsBack;
        BYTE bFontsBack;
    };
    const Case cases[] = {
        {"patterns ticked", 0, 0, 0, 1, 0},
        {"patterns cleared", 1, 1, 2, 0, 1},
        {"fonts ticked", 1, 0, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CEPSProp dlg(&mainWindow);
        dlg.m_bAIPatterns = c.bAIPatterns;
        dlg.m_bEmbedFonts = c.bEmbedFonts;
        // Whatever the caller left in the writer's switches.
        dlg.m_bPsOption1 = c.bAIPatterns ? 0 : 1;
        dlg.m_bPsOption2 = c.bAIPatterns ? 0 : 1;
        const INT_PTR result = Run(dlg, [&](HWND hDlg) {
            EXPECT_EQ(Checked(hDlg, IDC_EPS_AI_PATTERNS), c.bAIPatterns != 0);
            EXPECT_EQ(Checked(hDlg, IDC_EPS_EMBED_FONTS), c.bEmbedFonts != 0);
            Click(hDlg, kObjectButtons[c.nClickedMode]);
            if (c.bPatternsBack != c.bAIPatterns)
                Click(hDlg, IDC_EPS_AI_PATTERNS);
            if (c.bFontsBack != c.bEmbedFonts)
                Click(hDlg, IDC_EPS_EMBED_FONTS);
            Click(hDlg, IDOK);
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(dlg.m_nObjects, c.nClickedMode);
        EXPECT_EQ(dlg.m_bAIPatterns, c.bPatternsBack);
        EXPECT_EQ(dlg.m_bPsOption1, c.bPatternsBack);
        EXPECT_EQ(dlg.m_bPsOption2, c.bPatternsBack);
        EXPECT_EQ(dlg.m_bEmbedFonts, c.bFontsBack);
    }
}

// Cancel leaves every member as handed in, whatever was clicked.
TEST_F(EPSPropTest, CancelKeepsTheMembers)
{
    CEPSProp dlg(&mainWindow);
    dlg.m_nObjects = 0;
    dlg.m_bEmbedFonts = 1;
    const INT_PTR result = Run(dlg, [&](HWND hDlg) {
        Click(hDlg, IDC_EPS_SELECTED);
        Click(hDlg, IDC_EPS_AI_PATTERNS);
        Click(hDlg, IDC_EPS_EMBED_FONTS);
        Click(hDlg, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(dlg.m_nObjects, 0);
    EXPECT_EQ(dlg.m_bAIPatterns, 0);
    EXPECT_EQ(dlg.m_bPsOption1, 0);
    EXPECT_EQ(dlg.m_bEmbedFonts, 1);
}

// A disabled "Selected" cannot be chosen by a click.
TEST_F(EPSPropTest, DisabledSelectedIgnoresClicks)
{
    CEPSProp dlg(&mainWindow);
    dlg.m_nObjects = 0;
    dlg.m_bHasSelection = 0;
    Run(dlg, [&](HWND hDlg) {
        Click(hDlg, IDC_EPS_SELECTED);
        driver.PressKey(VK_RETURN);
    });
    EXPECT_EQ(dlg.m_nObjects, 0);
}

// The Help button and F1 ask the main window for topic 8.
TEST_F(EPSPropTest, HelpAsksTheMainWindowForTheEpsTopic)
{
    ExpectHelpTopic([this] { return std::make_unique<CEPSProp>(&mainWindow); }, 8);
}

}  // namespace
