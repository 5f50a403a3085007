// The view's Line and Fill & Shadow dialogs and Document Properties through
// the real view, answered by the headless driver: each command opens its
// dialog with its list; the dialog shows the first selected object's format
// by the rules (an active member's line, the entry's own fill, a branch's
// text holder, the defaults with nothing selected); OK applies only the
// properties touched, to every target and the defaults, in one undo step;
// Cancel changes nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dialogs/FillShadowDlg.h"
#include "dialogs/LinepropDlg.h"
#include "document/Drawing.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Messages.h"
#include "resources/DocumentIds.h"
#include "resources/KestravIds.h"
#include "resources/PellomarIds.h"
#include "resources/ViewIds.h"
#include "tests/dialogs/DialogHarness.h"
#include "tests/view/ViewStyleFixture.h"

namespace viewtest {
namespace {

constexpr const char* kLineTitle = "Line Properties";
constexpr const char* kFillTitle = "Fill & Shadow";

class ViewFormatDialogs : public ViewStyleFixture {
protected:
    // The command with the answer run inside the dialog of that title; false
    // when no such dialog ran.
    bool Run(UINT nID, const char* pszTitle, const std::function<void(HWND)>& answer)
    {
        bool bRan = false;
        const std::string strTitle = pszTitle;
        m_driver.AnswerModal(
            platform::ModalKind::Dialog,
            [&](HWND hDlg) {
                bRan = true;
                answer(hDlg);
            },
            [strTitle](HWND hDlg) { return std::string(dialogtest::WindowText(hDlg)) == strTitle; });
        View()->SendMessage(WM_COMMAND, nID);
        Pump();
        EXPECT_EQ(m_driver.PendingAnswers(), 0u);
        return bRan;
    }
    static CLinepropDlg* LineDlg(HWND hDlg)
    {
        return dynamic_cast<CLinepropDlg*>(CWnd::FromHandlePermanent(hDlg));
    }
    static CFillShadowDlg* FillDlg(HWND hDlg)
    {
        return dynamic_cast<CFillShadowDlg*>(CWnd::FromHandlePermanent(hDlg));
    }
    static void Cancel(HWND hDlg) { ::SendMessage(hDlg, WM_COMMAND, IDCANCEL, 0); }
    void Ok() { m_driver.PressKey(VK_RETURN); }
    // The holder of a branch's text, with a line and fill of its own.
    CPaint* TextHolder()
    {
        CPaint* pHolder = m_pBranch->GetTextHolder();
        EXPECT_NE(pHolder, nullptr);
        return pHolder != nullptr ? pHolder : m_pBranch;
    }
};

TEST_F(ViewFormatDialogs, EachCommandOpensItsDialogWithItsList)
{
    struct Case {
        UINT nID;
        const char* title;
        int nFocus;
    };
    const Case cases[] = {
        {ID_LINE_PROPERTIES, kLineTitle, 0}, {ID_LINE_WIDTH_MORE, kLineTitle, 2},
        {ID_LINE_STYLE_MORE, kLineTitle, 1}, {ID_ARROW_MORE, kLineTitle, 0},
        {ID_FILL_PROPERTIES, kFillTitle, 0}, {ID_PATTERN_MORE, kFillTitle, 1},
        {ID_SHADOW_MORE, kFillTitle, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nID);
        int nFocus = -1;
        EXPECT_TRUE(Run(c.nID, c.title, [&](HWND hDlg) {
            if (CLinepropDlg* pLine = LineDlg(hDlg))
                nFocus = pLine->m_nFocus;
            if (CFillShadowDlg* pFill = FillDlg(hDlg)) {
                nFocus = pFill->m_nFocus;
                EXPECT_EQ(pFill->m_nPatterns, 37);
                EXPECT_NE(pFill->m_pPatterns, nullptr);
            }
            Cancel(hDlg);
        }));
        EXPECT_EQ(nFocus, c.nFocus);
    }
}

// The line shown: the defaults with nothing selected, the first entry's
// object, its active member, a branch's text holder.
TEST_F(ViewFormatDialogs, LineDialogShowsTheSourceOfTheRules)
{
    CLineFormat& defaults = *Doc()->GetDrawing()->GetDefaultLine();
    defaults = CLineFormat{3, 16, 22, 4, 12, 1};
    CPaint* pMember = m_pGroup->GetMember(1);
    *pMember->GetLineFormat() = CLineFormat{4, 12, 7, 3, 0, 3};
    *TextHolder()->GetLineFormat() = CLineFormat{2, 8, 33, 0, 20, 4};
    struct Case {
        const char* name;
        std::function<void()> select;
        CLineFormat shown;
    };
    const Case cases[] = {
        {"nothing selected", [] {}, defaults},
        {"the first object",
         [&] {
             View()->SelectShape(m_pSolid, TRUE);
             View()->SelectShape(m_pHatched, TRUE);
         },
         *m_pSolid->GetLineFormat()},
        {"the active member",
         [&] {
             View()->SelectShape(m_pGroup, TRUE);
             View()->SetSelectedSubShape(m_pGroup, pMember);
             View()->SelectShape(m_pSolid, TRUE);
         },
         *pMember->GetLineFormat()},
        {"a branch's text holder", [&] { View()->SelectShape(m_pBranch, TRUE); },
         *TextHolder()->GetLineFormat()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        View()->DeselectAll();
        c.select();
        CLineFormat shown{};
        EXPECT_TRUE(Run(ID_LINE_PROPERTIES, kLineTitle, [&](HWND hDlg) {
            CLinepropDlg* pDlg = LineDlg(hDlg);
            ASSERT_NE(pDlg, nullptr);
            EXPECT_EQ(pDlg->m_nPaletteSize, 256);
            EXPECT_EQ(pDlg->m_pColors, Doc()->GetDrawing()->GetPalette());
            shown = CLineFormat{pDlg->m_nStyle,      pDlg->m_nWidth,    static_cast<BYTE>(pDlg->m_nColor),
                                pDlg->m_nBeginArrow, pDlg->m_nEndArrow, pDlg->m_nArrowSize};
            Cancel(hDlg);
        }));
        EXPECT_EQ(shown, c.shown);
    }
}

// The fill shown: the defaults, the entry's object whichever member is
// active, a branch's text holder.
TEST_F(ViewFormatDialogs, FillDialogShowsTheSourceOfTheRules)
{
    ResetDefaults(Doc());
    Doc()->GetDrawing()->GetDefaultFillRecord()->ShadowPattern = 6;
    CFillRecord& holder = *TextHolder()->GetFillRecord();
    holder.FillPattern = 5;
    holder.FillColor.SetValue(31);
    holder.ShadowColor = 32;
    struct Case {
        const char* name;
        std::function<void()> select;
        CPaint* pSource;  // null: the defaults
    };
    const Case cases[] = {
        {"nothing selected", [] {}, nullptr},
        {"the first object",
         [&] {
             View()->SelectShape(m_pHatched, TRUE);
             View()->SelectShape(m_pSolid, TRUE);
         },
         m_pHatched},
        {"the entry, not its active member",
         [&] {
             View()->SelectShape(m_pGroup, TRUE);
             View()->SetSelectedSubShape(m_pGroup, m_pGroup->GetMember(0));
         },
         m_pGroup},
        {"a branch's text holder", [&] { View()->SelectShape(m_pBranch, TRUE); }, TextHolder()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        View()->DeselectAll();
        c.select();
        FormatState shown;
        EXPECT_TRUE(Run(ID_FILL_PROPERTIES, kFillTitle, [&](HWND hDlg) {
            CFillShadowDlg* pDlg = FillDlg(hDlg);
            ASSERT_NE(pDlg, nullptr);
            shown.nFillColor = pDlg->m_nFillFore;
            shown.nFillPatColor = pDlg->m_nFillBack;
            shown.nFillPattern = pDlg->m_nFillPattern;
            shown.nShadowColor = pDlg->m_nShadowFore;
            shown.nShadowPatColor = pDlg->m_nShadowBack;
            shown.nShadowPattern = pDlg->m_nShadowPattern;
            Cancel(hDlg);
        }));
        FormatState expected = c.pSource != nullptr ? ReadFormat(c.pSource) : ReadDefaults(Doc());
        expected.line = shown.line;
        EXPECT_EQ(shown, expected);
    }
}

// Style, width and colour changed in the dialog go to every target and the
// defaults; the arrowheads, untouched, stay as each object had them.
TEST_F(ViewFormatDialogs, LineDialogAppliesOnlyWhatWasTouched)
{
    ResetDefaults(Doc());
    m_pHatched->GetLineFormat()->LineEnd = 12;
    SelectAllObjects();
    const std::vector<CPaint*> leaves = Leaves();
    const std::vector<FormatState> before = ReadLeaves();
    const FormatState defaults = ReadDefaults(Doc());
    const int nSteps = UndoCount();
    EXPECT_TRUE(Run(ID_LINE_PROPERTIES, kLineTitle, [&](HWND hDlg) {
        dialogtest::KeyInList(m_driver, hDlg, IDC_LINE_STYLE, VK_DOWN);
        dialogtest::KeyInList(m_driver, hDlg, IDC_LINE_WIDTH, VK_DOWN);
        dialogtest::AnswerPalette(m_driver, 50);
        dialogtest::ClickItem(m_driver, hDlg, IDC_LINE_COLOR);
        Ok();
    }));
    // The first object shows what was chosen: the next style and width of
    // the lists, the colour clicked.
    const CLineFormat chosen = *m_pSolid->GetLineFormat();
    EXPECT_EQ(chosen.LinePattern, before[0].line.LinePattern + 1);
    EXPECT_NE(chosen.LineWeight, before[0].line.LineWeight);
    EXPECT_EQ(chosen.LineColor, 50);
    std::vector<FormatState> expected = before;
    for (size_t i = 0; i < leaves.size(); ++i) {
        if (leaves[i] == m_pSymbol)
            continue;
        expected[i].line.LinePattern = chosen.LinePattern;
        expected[i].line.LineWeight = chosen.LineWeight;
        expected[i].line.LineColor = chosen.LineColor;
    }
    EXPECT_EQ(ReadLeaves(), expected);
    FormatState expectedDefaults = defaults;
    expectedDefaults.line.LinePattern = chosen.LinePattern;
    expectedDefaults.line.LineWeight = chosen.LineWeight;
    expectedDefaults.line.LineColor = chosen.LineColor;
    EXPECT_EQ(ReadDefaults(Doc()), expectedDefaults);
    EXPECT_EQ(UndoCount(), nSteps + 1);
    EXPECT_NE(UndoText().find("Line Properties"), std::string::npos) << UndoText();
    ASSERT_TRUE(Undo());
    EXPECT_EQ(ReadLeaves(), before);
    EXPECT_EQ(ReadDefaults(Doc()), expectedDefaults);
    ASSERT_TRUE(Redo());
    EXPECT_EQ(ReadLeaves(), expected);
}

// The fill pattern and foreground colour changed: every target takes them
// but a guarded fill colour and the protected symbol; the pattern colours,
// untouched, stay different.
TEST_F(ViewFormatDialogs, FillDialogAppliesOnlyWhatWasTouched)
{
    ResetDefaults(Doc());
    SelectAllObjects();
    const std::vector<CPaint*> leaves = Leaves();
    const std::vector<FormatState> before = ReadLeaves();
    const FormatState defaults = ReadDefaults(Doc());
    const int nSteps = UndoCount();
    EXPECT_TRUE(Run(ID_FILL_PROPERTIES, kFillTitle, [&](HWND hDlg) {
        dialogtest::KeyInList(m_driver, hDlg, IDC_FILL_PATTERN, VK_DOWN);
        dialogtest::AnswerPalette(m_driver, 60);
        dialogtest::ClickItem(m_driver, hDlg, IDC_FILL_FORE);
        Ok();
    }));
    const int nPattern = before[0].nFillPattern + 1;
    std::vector<FormatState> expected = before;
    for (size_t i = 0; i < leaves.size(); ++i) {
        if (leaves[i] == m_pSymbol)
            continue;
        expected[i].nFillPattern = nPattern;
        if (leaves[i] != m_pHeld)
            expected[i].nFillColor = 60;
    }
    EXPECT_EQ(ReadLeaves(), expected);
    FormatState expectedDefaults = defaults;
    expectedDefaults.nFillPattern = nPattern;
    expectedDefaults.nFillColor = 60;
    EXPECT_EQ(ReadDefaults(Doc()), expectedDefaults);
    EXPECT_EQ(UndoCount(), nSteps + 1);
    EXPECT_NE(UndoText().find("Fill Properties"), std::string::npos) << UndoText();
    ASSERT_TRUE(Undo());
    EXPECT_EQ(ReadLeaves(), before);
    EXPECT_EQ(m_pHeld->GetFillRecord()->FillColor.GetFormulaText(), "=7+2");
    EXPECT_EQ(ReadDefaults(Doc()), expectedDefaults);
}

// Cancel after changes, and OK with nothing selected, leave the objects and
// the history alone; OK with nothing selected sets the defaults.
TEST_F(ViewFormatDialogs, CancelChangesNothingAndNothingSelectedOnlyTheDefaults)
{
    ResetDefaults(Doc());
    SelectAllObjects();
    const std::vector<FormatState> before = ReadLeaves();
    const FormatState defaults = ReadDefaults(Doc());
    const int nSteps = UndoCount();
    EXPECT_TRUE(Run(ID_LINE_PROPERTIES, kLineTitle, [&](HWND hDlg) {
        dialogtest::KeyInList(m_driver, hDlg, IDC_LINE_WIDTH, VK_DOWN);
        Cancel(hDlg);
    }));
    EXPECT_TRUE(Run(ID_FILL_PROPERTIES, kFillTitle, [&](HWND hDlg) {
        dialogtest::KeyInList(m_driver, hDlg, IDC_FILL_PATTERN, VK_DOWN);
        Cancel(hDlg);
    }));
    EXPECT_EQ(ReadLeaves(), before);
    EXPECT_EQ(ReadDefaults(Doc()), defaults);
    EXPECT_EQ(UndoCount(), nSteps);

    View()->DeselectAll();
    EXPECT_TRUE(Run(ID_FILL_PROPERTIES, kFillTitle, [&](HWND hDlg) {
        dialogtest::KeyInList(m_driver, hDlg, IDC_FILL_PATTERN, VK_DOWN);
        Ok();
    }));
    EXPECT_EQ(ReadLeaves(), before);
    EXPECT_EQ(ReadDefaults(Doc()).nFillPattern, defaults.nFillPattern + 1);
    EXPECT_EQ(UndoCount(), nSteps);
}

// A text edited in place is ended before the document's sheet shows.
TEST_F(ViewFormatDialogs, DocumentPropertiesEndsTheEditAndRunsTheDocumentsSheet)
{
    View()->SelectShape(m_pSolid, TRUE);
    ASSERT_TRUE(View()->BeginTextEdit(m_pSolid, nullptr, TRUE));
    ASSERT_NE(View()->IsEditingTextShape(), nullptr);
    EXPECT_TRUE(Run(ID_DOCUMENT_PROPERTIES, "Document Properties...", [&](HWND) {
        EXPECT_EQ(View()->IsEditingTextShape(), nullptr);
        m_driver.PressKey(VK_ESCAPE);
    }));
    EXPECT_EQ(View()->IsEditingTextShape(), nullptr);
}

}  // namespace
}  // namespace viewtest
