// The outline options dialog run modally through the test driver: what
// each target offers, the indent check box switching the indent
// character's buttons, the options read back on OK, Cancel, the check box
// standing as its group box's title, and help.
#include "dialogs/OutlinePrompt.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/user/ControlCodes.h"
#include "platform/user/ControlStyles.h"
#include "platform/user/Keyboard.h"
#include "resources/PellomarIds.h"
#include "tests/dialogs/ModalDialogTest.h"

namespace {

using OutlinePromptTest = dialogtest::ModalDialogTest;

// Plain text offers the indents and not the formatting; HTML and RTF the
// reverse. Cleared indents grey the indent character. The boxes show the
// members, and OK gives them back untouched, greyed ones too.
TEST_F(OutlinePromptTest, TargetChoosesWhatIsOffered)
{
    struct Case {
        const char* id;
        BYTE nTarget;
        int32_t bUseIndents;
        char chIndent;
        bool bIndentsOn;
        bool bCharOn;
        bool bFormattingOn;
    };
    const Case cases[] = {
        {"text with indents", 0, 1, '\t', true, true, false},
        {"text without indents", 0, 0, ' ', true, false, false},
        {"HTML", 1, 1, ' ', false, false, true},
        {"RTF without indents", 2, 0, '\t', false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        COutlinePrompt dlg;
        dlg.m_nTarget = c.nTarget;
        dlg.m_bUseIndents = c.bUseIndents;
        dlg.m_chIndent = c.chIndent;
        dlg.m_bHyperlinks = 0;
        dlg.m_bTextNotes = 1;
        dlg.m_bNumbering = 1;
        dlg.m_bFormatting = 0;
        const INT_PTR result = Run(dlg, [&](HWND hDlg) {
            EXPECT_EQ(dialogtest::WindowText(hDlg), "Export to Outline");
            EXPECT_EQ(Enabled(hDlg, IDC_OUTLINE_USE_INDENTS), c.bIndentsOn);
            EXPECT_EQ(Enabled(hDlg, IDC_OUTLINE_TABS), c.bCharOn);
            EXPECT_EQ(Enabled(hDlg, IDC_OUTLINE_SPACES), c.bCharOn);
            EXPECT_EQ(Enabled(hDlg, IDC_OUTLINE_FORMATTING), c.bFormattingOn);
            EXPECT_TRUE(Enabled(hDlg, IDC_OUTLINE_HYPERLINKS));
            EXPECT_EQ(Checked(hDlg, IDC_OUTLINE_USE_INDENTS), c.bUseIndents != 0);
            EXPECT_EQ(Checked(hDlg, IDC_OUTLINE_TABS), c.chIndent == '\t');
            EXPECT_EQ(Checked(hDlg, IDC_OUTLINE_SPACES), c.chIndent == ' ');
            EXPECT_FALSE(Checked(hDlg, IDC_OUTLINE_HYPERLINKS));
            EXPECT_TRUE(Checked(hDlg, IDC_OUTLINE_NOTES));
            EXPECT_TRUE(Checked(hDlg, IDC_OUTLINE_NUMBERING));
            EXPECT_FALSE(Checked(hDlg, IDC_OUTLINE_FORMATTING));
            driver.PressKey(VK_RETURN);
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(dlg.m_bUseIndents, c.bUseIndents);
        EXPECT_EQ(dlg.m_chIndent, c.chIndent);
        EXPECT_EQ(dlg.m_bHyperlinks, 0);
        EXPECT_EQ(dlg.m_bTextNotes, 1);
        EXPECT_EQ(dlg.m_bNumbering, 1);
        EXPECT_EQ(dlg.m_bFormatting, 0);
    }
}

// Clearing "Use indents" greys the indent character; ticking it again,
// by the mouse or the space bar, brings it back.
TEST_F(OutlinePromptTest, UseIndentsSwitchesTheIndentCharacter)
{
    COutlinePrompt dlg;
    std::vector<bool> seen;
    const INT_PTR result = Run(dlg, [&](HWND hDlg) {
        auto note = [&] {
            const bool bTabs = Enabled(hDlg, IDC_OUTLINE_TABS);
            EXPECT_EQ(Enabled(hDlg, IDC_OUTLINE_SPACES), bTabs);
            EXPECT_EQ(Checked(hDlg, IDC_OUTLINE_USE_INDENTS), bTabs);
            seen.push_back(bTabs);
        };
        note();
        Click(hDlg, IDC_OUTLINE_USE_INDENTS);
        note();
        Click(hDlg, IDC_OUTLINE_USE_INDENTS);
        note();
        // The box has the focus after the click: the space bar toggles it.
        driver.PressKey(VK_SPACE);
        driver.RunUntilIdle();
        note();
        driver.PressKey(VK_RETURN);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(dlg.m_bUseIndents, 0);
}

// The options chosen come back on OK: "Space" gives 32, "Tabulation" 9.
TEST_F(OutlinePromptTest, OKReadsTheChoices)
{
    struct Case {
        const char* id;
        int nIndentButton;
        char chExpected;
    };
    const Case cases[] = {
        {"space", IDC_OUTLINE_SPACES, ' '},
        {"tabulation", IDC_OUTLINE_TABS, '\t'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        COutlinePrompt dlg;
        dlg.m_chIndent = c.chExpected == ' ' ? '\t' : ' ';
        const INT_PTR result = Run(dlg, [&](HWND hDlg) {
            Click(hDlg, c.nIndentButton);
            for (int nID : {IDC_OUTLINE_HYPERLINKS, IDC_OUTLINE_NOTES, IDC_OUTLINE_NUMBERING})
                Click(hDlg, nID);
            Click(hDlg, IDOK);
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(dlg.m_chIndent, c.chExpected);
        EXPECT_EQ(dlg.m_bUseIndents, 1);
        EXPECT_EQ(dlg.m_bHyperlinks, 0);
        EXPECT_EQ(dlg.m_bTextNotes, 0);
        EXPECT_EQ(dlg.m_bNumbering, 1);
        EXPECT_EQ(dlg.m_bFormatting, 1) << "greyed for plain text, it keeps its value";
    }
}

// Cancel leaves every member as handed in.
TEST_F(OutlinePromptTest, CancelKeepsTheMembers)
{
    COutlinePrompt dlg;
    const INT_PTR result = Run(dlg, [&](HWND hDlg) {
        Click(hDlg, IDC_OUTLINE_SPACES);
        Click(hDlg, IDC_OUTLINE_HYPERLINKS);
        driver.PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(dlg.m_chIndent, '\t');
    EXPECT_EQ(dlg.m_bHyperlinks, 1);
    EXPECT_EQ(dlg.m_bUseIndents, 1);
}

// "Use indents" is the title of the group box around the indent character:
// it sits on the box's top edge, and the box, repainted, does not paint
// over it.
TEST_F(OutlinePromptTest, UseIndentsIsTheGroupBoxTitle)
{
    COutlinePrompt dlg;
    Run(dlg, [&](HWND hDlg) {
        const HWND hCheck = Item(hDlg, IDC_OUTLINE_USE_INDENTS);
        const HWND hGroup = GetNextWindow(hCheck, GW_HWNDNEXT);
        ASSERT_NE(hGroup, nullptr);
        ASSERT_EQ(GetWindowLong(hGroup, GWL_STYLE) & 0x0F, static_cast<LONG>(BS_GROUPBOX));
        const CRect rcCheck = dialogtest::ClientRectOf(hDlg, hCheck);
        const CRect rcGroup = dialogtest::ClientRectOf(hDlg, hGroup);
        EXPECT_LT(rcCheck.top, rcGroup.top + 4);
        EXPECT_GT(rcCheck.bottom, rcGroup.top + 4);
        EXPECT_GT(rcCheck.left, rcGroup.left);
        EXPECT_LT(rcCheck.right, rcGroup.right);
        for (int nID : {IDC_OUTLINE_TABS, IDC_OUTLINE_SPACES}) {
            const CRect rcRadio = dialogtest::ClientRectOf(hDlg, Item(hDlg, nID));
            EXPECT_TRUE(CRect().IntersectRect(&rcRadio, &rcGroup)) << nID;
            EXPECT_GT(rcRadio.top, rcCheck.bottom) << nID;
        }

        // The box's top line, as presented, runs on both sides of the check
        // box but not through its text, also after the box alone repainted.
        InvalidateRect(hGroup, nullptr, TRUE);
        UpdateWindow(hGroup);
        const std::vector<COLORREF> shown = dialogtest::Shown(driver, hDlg);
        RECT rcWindow;
        GetWindowRect(hDlg, &rcWindow);
        POINT ptClient{0, 0};
        ClientToScreen(hDlg, &ptClient);
        const int cx = rcWindow.right - rcWindow.left;
        ASSERT_EQ(shown.size(), static_cast<size_t>(cx * (rcWindow.bottom - rcWindow.top)));
        auto pixel = [&](int x, int y) {
            return shown[static_cast<size_t>((y + ptClient.y - rcWindow.top) * cx + x + ptClient.x
                                             - rcWindow.left)];
        };
        const COLORREF face = pixel(rcGroup.right - 4, rcGroup.top);
        int nLine = rcGroup.top;
        while (nLine < rcCheck.bottom && pixel(rcGroup.right - 4, nLine) == face)
            ++nLine;
        ASSERT_LT(nLine, rcCheck.bottom) << "the line crosses the check box's height";
        const COLORREF line = pixel(rcGroup.right - 4, nLine);
        EXPECT_EQ(pixel(rcGroup.left + 2, nLine), line);
        EXPECT_EQ(pixel(rcCheck.right + 2, nLine), line);
        // The text starts after the square of the box.
        int nOnLine = 0;
        for (int x = rcCheck.left + rcCheck.Height() + 2; x < rcCheck.right; ++x)
            nOnLine += pixel(x, nLine) == line ? 1 : 0;
        EXPECT_LT(nOnLine, (rcCheck.right - rcCheck.left - rcCheck.Height()) / 4);
        driver.PressKey(VK_ESCAPE);
    });
}

// The Help button and F1 ask the main window for topic 27.
TEST_F(OutlinePromptTest, HelpAsksTheMainWindowForTheOutlineTopic)
{
    ExpectHelpTopic([] { return std::make_unique<COutlinePrompt>(); }, 27);
}

}  // namespace
