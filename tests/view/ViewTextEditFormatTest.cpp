// The text-format commands during an in-place edit, on the real editor: a
// range changes inside one bracketed undo step that also gives the range
// back to the editor, and the editor shows the change; a caret only sets
// the format of what is typed next; size steps keep each run's relation and
// a locked size; a locked vertical alignment refuses; the bar's buttons and
// combos follow the editor's selection.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/ComboEx.h"
#include "document/Drawing.h"
#include "document/UndoHistory.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/TextBlock.h"
#include "engine/shapes/TextChange.h"
#include "platform/user/ControlMessages.h"
#include "platform/user/Keyboard.h"
#include "platform/user/RichEdit.h"
#include "resources/KestravIds.h"
#include "tests/view/CommandProbe.h"
#include "tests/view/ViewFixture.h"
#include "view/TextEditCtrl.h"

namespace viewtest {
namespace {

// The character runs of a text: end, size, style, colour.
std::string Runs(CPaint* pShape)
{
    CTextBlock* pText = pShape->GetTextBlock(0);
    std::string state;
    char line[96];
    for (int i = 0; i < pText->GetCharRunCount(); ++i) {
        const CCharacterRun& r = *pText->GetCharacterRun(i);
        std::snprintf(line, sizeof(line), "[%d size %d style %d color %d]", r.m_nEnd, r.Size.GetValue(),
                      r.CharStyle.GetValue(), r.Color.GetValue());
        state += line;
    }
    return state;
}

class ViewTextEditFormat : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        ASSERT_NE(NewDoc(), nullptr);
        ASSERT_TRUE(SetClientSize(800, 600));
        View()->AttachPage(0);
        Pump();
        m_pBox = AddBox(300, 200, 200, 80, "Hello world");
    }

    CDrawing* Drawing() const { return Doc()->GetDrawing(); }
    CTextBlock* Text() const { return m_pBox->GetTextBlock(0); }
    // The characters nFirst .. nLast of the box's text take the attribute.
    void Format(int nValue, uint32_t nMask, int nFirst, int nLast)
    {
        CTextChange change{};
        change.m_nValue = nValue;
        change.m_nMask = nMask;
        change.m_nFirst = nFirst;
        change.m_nLast = nLast;
        ASSERT_EQ(Text()->SetCharacterFormat(change, 0, 0), 1);
    }
    CTextEditCtrl* Edit(long nStart, long nEnd)
    {
        View()->DeselectAll();
        View()->SelectShape(m_pBox);
        CHARRANGE range{static_cast<LONG>(nStart), static_cast<LONG>(nEnd)};
        EXPECT_TRUE(View()->BeginTextEdit(m_pBox, &range, FALSE));
        return View()->IsEditingText() ? View()->GetTextEditor() : nullptr;
    }
    void Send(UINT nID, int nIndex = 0)
    {
        View()->SendMessage(WM_COMMAND, static_cast<WPARAM>(MAKELONG(nID, nIndex)));
        Pump();
    }
    std::pair<long, long> Selection() const
    {
        long nStart = -1;
        long nEnd = -1;
        View()->GetTextEditor()->GetSel(nStart, nEnd);
        return {nStart, nEnd};
    }
    // The editor's format of the characters nFirst .. nLast.
    CHARFORMAT EditorFormat(long nFirst, long nLast) const
    {
        CTextEditCtrl* pEditor = View()->GetTextEditor();
        long nStart = 0;
        long nEnd = 0;
        pEditor->GetSel(nStart, nEnd);
        pEditor->SetSel(nFirst, nLast);
        CHARFORMAT cf{};
        cf.cbSize = sizeof(cf);
        pEditor->GetSelectionCharFormat(cf);
        pEditor->SetSel(nStart, nEnd);
        return cf;
    }
    int Checked(UINT nID)
    {
        CCommandProbe probe;
        probe.m_nID = nID;
        View()->OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &probe, nullptr);
        return probe.m_nChecked;
    }

    CShape* m_pBox = nullptr;
};

// Bold on a range that is partly bold makes all of it bold, a second Bold
// makes it plain; the text block and the editor agree, the range stays
// selected, and each is one undo step.
TEST_F(ViewTextEditFormat, BoldOnAPartlyBoldRangeSetsThenClears)
{
    Format(CHAR_STYLE_BOLD, CHAR_STYLE_BOLD, 0, 4);
    const std::string before = Runs(m_pBox);
    CTextEditCtrl* pEditor = Edit(2, 8);
    ASSERT_NE(pEditor, nullptr);
    struct Case {
        const char* id;
        const char* runs;
        bool bBold;
    };
    const Case cases[] = {
        {"mixed becomes bold",
         "[2 size 10 style 1 color 0][4 size 10 style 1 color 0][8 size 10 style 1 color 0]"
         "[11 size 10 style 0 color 0]",
         true},
        {"bold becomes plain",
         "[2 size 10 style 1 color 0][4 size 10 style 0 color 0][8 size 10 style 0 color 0]"
         "[11 size 10 style 0 color 0]",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Send(ID_TEXT_BOLD);
        ASSERT_TRUE(View()->IsEditingText());
        EXPECT_EQ(Runs(m_pBox), c.runs);
        EXPECT_EQ(Selection(), (std::pair<long, long>(2, 8)));
        const CHARFORMAT cf = EditorFormat(2, 8);
        EXPECT_NE(cf.dwMask & CFM_BOLD, 0u) << "the editor agrees over the range";
        EXPECT_EQ((cf.dwEffects & CFE_BOLD) != 0, c.bBold);
        EXPECT_EQ(Checked(ID_TEXT_BOLD), c.bBold ? 1 : 0);
        EXPECT_EQ(Drawing()->GetDefaultCharacter()->CharStyle.GetValue(), c.bBold ? CHAR_STYLE_BOLD : 0);
    }
    View()->EndTextEdit(TRUE);
    ASSERT_TRUE(Doc()->OnEditUndo());
    ASSERT_TRUE(Doc()->OnEditUndo());
    EXPECT_EQ(Runs(m_pBox), before);
}

// The view's keys of the text commands during an edit reach them: Ctrl+B
// makes the range bold, Ctrl+U underlines it, Ctrl+R aligns it right.
TEST_F(ViewTextEditFormat, TheViewsCtrlKeysReachTheCommands)
{
    CTextEditCtrl* pEditor = Edit(2, 8);
    ASSERT_NE(pEditor, nullptr);
    Text()->GetParagraphRun(0)->HAlign.SetValue(1);
    m_driver.KeyDown(VK_CONTROL);
    Pump();
    for (UINT nKey : {'B', 'U', 'R'}) {
        MSG msg = {};
        msg.hwnd = pEditor->GetSafeHwnd();
        msg.message = WM_KEYDOWN;
        msg.wParam = nKey;
        EXPECT_TRUE(View()->PreTranslateMessage(&msg)) << static_cast<char>(nKey);
        Pump();
    }
    m_driver.KeyUp(VK_CONTROL);
    Pump();
    EXPECT_EQ(Text()->GetCharacterRun(1)->CharStyle.GetValue(), CHAR_STYLE_BOLD | CHAR_STYLE_UNDERLINE);
    EXPECT_EQ(Text()->GetParagraphRun(0)->HAlign.GetValue(), 2);
    EXPECT_EQ(Selection(), (std::pair<long, long>(2, 8)));
}

// With only a caret, Bold changes nothing in the text and records nothing;
// the editor takes bold for the next typed characters.
TEST_F(ViewTextEditFormat, BoldOnACaretOnlySetsWhatIsTypedNext)
{
    const std::string before = Runs(m_pBox);
    CTextEditCtrl* pEditor = Edit(5, 5);
    ASSERT_NE(pEditor, nullptr);
    const int nSteps = Drawing()->GetUndoHistory()->GetCount();
    Send(ID_TEXT_BOLD);
    EXPECT_EQ(Runs(m_pBox), before);
    EXPECT_EQ(Drawing()->GetUndoHistory()->GetCount(), nSteps);
    EXPECT_NE(pEditor->GetEditFlags() & CTextEditCtrl::kCaretFormatPending, 0);
    CHARFORMAT cf{};
    cf.cbSize = sizeof(cf);
    pEditor->GetSelectionCharFormat(cf);
    EXPECT_NE(cf.dwEffects & CFE_BOLD, 0u);
    EXPECT_EQ(Checked(ID_TEXT_BOLD), 1);
    EXPECT_EQ(Selection(), (std::pair<long, long>(5, 5)));
}

// Increase Font Size steps each run of the range by itself; the default
// takes the new size only when exactly one run changed; a locked size
// stays; one Undo takes it all back.
TEST_F(ViewTextEditFormat, SizeStepsEachRunOfTheRange)
{
    struct Case {
        const char* id;
        int nSecond;  // the size of characters 5 .. 11
        bool bLocked;
        const char* runs;
        int nDefault;
    };
    const Case cases[] = {
        {"10 and 72", 72, false,
         "[2 size 10 style 0 color 0][5 size 11 style 0 color 0][8 size 72 style 0 color 0]"
         "[11 size 72 style 0 color 0]",
         11},
        {"10 and 12", 12, false,
         "[2 size 10 style 0 color 0][5 size 11 style 0 color 0][8 size 14 style 0 color 0]"
         "[11 size 12 style 0 color 0]",
         13},
        {"locked 12", 12, true,
         "[2 size 10 style 0 color 0][5 size 11 style 0 color 0][8 size 12 style 0 color 0]"
         "[11 size 12 style 0 color 0]",
         11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        m_pBox = AddBox(300, 400, 200, 80, "Hello world");
        Format(c.nSecond, TEXT_MASK_SIZE, 5, 11);
        if (c.bLocked)
            Text()->GetCharacterRun(1)->Size.SetLocked(TRUE);
        Drawing()->GetDefaultCharacter()->Size.SetValue(13);
        const std::string before = Runs(m_pBox);
        ASSERT_NE(Edit(2, 8), nullptr);
        Send(ID_TEXT_GROW);
        EXPECT_EQ(Runs(m_pBox), c.runs);
        EXPECT_EQ(Drawing()->GetDefaultCharacter()->Size.GetValue(), c.nDefault);
        EXPECT_EQ(Selection(), (std::pair<long, long>(2, 8)));
        EXPECT_EQ(View()->GetContext()->TwipsToFontSize(EditorFormat(2, 3).yHeight), 11)
            << "the editor shows it";
        View()->EndTextEdit(TRUE);
        ASSERT_TRUE(Doc()->OnEditUndo());
        EXPECT_EQ(Runs(m_pBox), before);
    }
}

// Colour, alignments and background on the editor's range: the block
// changes, the editor follows, and one Undo takes it back.
TEST_F(ViewTextEditFormat, EachCommandChangesTheRangeAndTheEditorFollows)
{
    struct Case {
        const char* id;
        UINT nID;
        int nIndex;
        std::function<bool(CTextBlock*)> changed;
        std::function<bool(CTextEditCtrl*)> shown;
    };
    const Case cases[] = {
        {"colour", ID_TEXT_COLOR_GRID, 12,
         [](CTextBlock* p) { return p->GetCharacterRun(1)->Color.GetValue() == 12; },
         [this](CTextEditCtrl*) {
             return (EditorFormat(2, 8).crTextColor & 0xFFFFFF)
                 == (View()->GetContext()->GetPaletteColor(12) & 0xFFFFFF);
         }},
        {"right", ID_TEXT_ALIGN_RIGHT, 0,
         [](CTextBlock* p) { return p->GetParagraphRun(0)->HAlign.GetValue() == 2; },
         [](CTextEditCtrl* e) {
             PARAFORMAT pf{};
             pf.cbSize = sizeof(pf);
             e->GetParaFormat(pf);
             return pf.wAlignment == PFA_RIGHT;
         }},
        {"bottom", ID_TEXT_ALIGN_BOTTOM, 0,
         [](CTextBlock* p) { return p->GetFormat()->VerticalAlign.GetValue() == 2; },
         [](CTextEditCtrl* e) { return e->m_nVAlign == 2; }},
        {"background", ID_TEXT_BACKGROUND_GRID, 4,
         [](CTextBlock* p) { return p->GetFormat()->TextBkgnd.GetValue() == 5; },
         [](CTextEditCtrl* e) { return !e->GetModify(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        m_pBox = AddBox(300, 400, 200, 80, "Hello world");
        Text()->GetFormat()->VerticalAlign.SetValue(0);
        Text()->GetFormat()->TextBkgnd.SetValue(0);
        CTextEditCtrl* pEditor = Edit(2, 8);
        ASSERT_NE(pEditor, nullptr);
        Send(c.nID, c.nIndex);
        ASSERT_TRUE(View()->IsEditingText());
        EXPECT_TRUE(c.changed(Text()));
        EXPECT_TRUE(c.shown(pEditor));
        View()->EndTextEdit(TRUE);
        ASSERT_TRUE(Doc()->OnEditUndo());
        EXPECT_FALSE(c.changed(Text())) << "Undo takes it back";
    }
}

// A locked vertical alignment refuses the command during an edit: nothing
// changes, not even the default.
TEST_F(ViewTextEditFormat, ALockedVerticalAlignmentRefuses)
{
    Text()->GetFormat()->VerticalAlign.SetValue(0);
    Text()->GetVerticalAlignCell()->SetLocked(TRUE);
    Drawing()->GetDefaultTextBlock()->VerticalAlign.SetValue(1);
    ASSERT_NE(Edit(2, 8), nullptr);
    const int nSteps = Drawing()->GetUndoHistory()->GetCount();
    Send(ID_TEXT_ALIGN_BOTTOM);
    EXPECT_EQ(Text()->GetFormat()->VerticalAlign.GetValue(), 0);
    EXPECT_EQ(Drawing()->GetDefaultTextBlock()->VerticalAlign.GetValue(), 1);
    EXPECT_EQ(Drawing()->GetUndoHistory()->GetCount(), nSteps);
}

// Undo of an alignment made during an edit gives the block its alignment
// back and leaves the editor open on the text with the range selected.
TEST_F(ViewTextEditFormat, UndoOfAnAlignmentKeepsTheEditorOnTheRange)
{
    Text()->GetParagraphRun(0)->HAlign.SetValue(1);
    ASSERT_NE(Edit(2, 8), nullptr);
    Send(ID_TEXT_ALIGN_LEFT);
    ASSERT_EQ(Text()->GetParagraphRun(0)->HAlign.GetValue(), 0);
    View()->GetTextEditor()->SetSel(0, 0);
    Send(ID_EDIT_UNDO);
    EXPECT_EQ(Text()->GetParagraphRun(0)->HAlign.GetValue(), 1);
    ASSERT_TRUE(View()->IsEditingText());
    EXPECT_EQ(View()->IsEditingTextShape(), m_pBox);
    EXPECT_EQ(Selection(), (std::pair<long, long>(2, 8)));
    EXPECT_EQ(Checked(ID_TEXT_ALIGN_CENTER), 1);
}

// The size combo follows the editor's selection; a caret's size chosen in
// the combo goes to what is typed next, a range's to the range.
TEST_F(ViewTextEditFormat, TheSizeComboFollowsAndSetsTheEditorsSelection)
{
    CComboEx sizeCombo;
    ASSERT_TRUE(sizeCombo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN | CBS_HASSTRINGS, CRect(0, 0, 60, 200),
                                 m_pMain, IDC_FONT_SIZE_COMBO));
    m_pApp->m_pSizeCombo = &sizeCombo;
    Format(20, TEXT_MASK_SIZE, 6, 11);
    CTextEditCtrl* pEditor = Edit(7, 7);
    ASSERT_NE(pEditor, nullptr);
    Checked(ID_TEXT_BOLD);
    CString strText;
    sizeCombo.GetWindowText(strText);
    EXPECT_EQ(strText, "20");
    pEditor->SetSel(0, 8);
    Checked(ID_TEXT_BOLD);
    sizeCombo.GetWindowText(strText);
    EXPECT_EQ(strText, "") << "a mixed size shows nothing";

    sizeCombo.SetWindowText("16");
    View()->SendMessage(WM_COMMAND, static_cast<WPARAM>(MAKELONG(IDC_FONT_SIZE_COMBO, CBN_KILLFOCUS)),
                        reinterpret_cast<LPARAM>(sizeCombo.GetSafeHwnd()));
    Pump();
    EXPECT_EQ(Runs(m_pBox),
              "[6 size 16 style 0 color 0][8 size 16 style 0 color 0][11 size 20 style 0 color 0]");
    EXPECT_EQ(Selection(), (std::pair<long, long>(0, 8)));
    m_pApp->m_pSizeCombo = nullptr;
    sizeCombo.DestroyWindow();
}

}  // namespace
}  // namespace viewtest
