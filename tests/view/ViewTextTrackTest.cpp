// Tracking the in-place editor's changes: each announced change classified,
// keystrokes gathered into steps, each step written back as one undo
// transaction, and Undo and Redo bringing the editor along.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "document/UndoPayloads.h"
#include "engine/render/UndoKinds.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Messages.h"
#include "resources/KestravIds.h"
#include "resources/ViewIds.h"
#include "tests/view/ViewTextTrackFixture.h"

namespace viewtest {
namespace {

using ViewTextTrack = ViewTextTrackFixture;

// Every message that may change protected text has its kind: a refusal, a
// change that passes without bookkeeping, or a step (a marker on top of
// the history).
TEST_F(ViewTextTrack, EachAnnouncedChangeIsClassified)
{
    ASSERT_NE(BeginOn("abcd"), nullptr);
    struct Case {
        const char* id;
        UINT msg;
        WPARAM wParam;
        const char* text;  // lParam for the text messages
        LONG cpMin, cpMax;
        bool bReadOnly;
        LRESULT nRefused;
        int nKind;  // the bookkeeping's kind afterwards (when not refused)
        int nMarkers;
    };
    const Case cases[] = {
        {"cut", WM_CUT, 0, nullptr, 0, 2, false, 1, 0, 0},
        {"paste", WM_PASTE, 0, nullptr, 1, 1, false, 1, 0, 0},
        {"clear", WM_CLEAR, 0, nullptr, 1, 2, false, 0, 3, 1},
        {"clear of nothing", WM_CLEAR, 0, nullptr, 2, 2, false, 1, 0, 0},
        {"a typed character", WM_CHAR, 'x', nullptr, 1, 1, false, 0, 2, 1},
        {"a new text", WM_SETTEXT, 0, "xy", 0, 4, false, 0, 2, 1},
        {"an empty text", WM_SETTEXT, 0, "", 0, 4, false, 0, 3, 1},
        {"text replacing a range", EM_REPLACESEL, 0, "q", 1, 3, false, 0, 2, 1},
        {"nothing replacing a range", EM_REPLACESEL, 0, "", 1, 3, false, 0, 3, 1},
        {"Backspace", WM_KEYDOWN, VK_BACK, nullptr, 0, 1, false, 0, 3, 1},
        {"Delete", WM_KEYDOWN, VK_DELETE, nullptr, 1, 2, false, 0, 3, 1},
        {"another key", WM_KEYDOWN, 'A', nullptr, 1, 2, false, 0, 1, 0},
        {"a format", EM_SETCHARFORMAT, SCF_SELECTION, nullptr, 0, 4, false, 0, 1, 0},
        {"typing into read-only text", WM_CHAR, 'x', nullptr, 1, 1, true, 1, 0, 0},
        {"deleting read-only text", WM_CLEAR, 0, nullptr, 1, 2, true, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Editor()->ResetEditState();
        Editor()->m_nLastChangeKind = 5;
        if (c.bReadOnly)
            Editor()->SetEditFlags(CTextEditCtrl::kReadOnlyText);
        else
            Editor()->ClearEditFlags(CTextEditCtrl::kReadOnlyText);
        const int nSteps = History()->GetCount();
        ENPROTECTED en{};
        en.nmhdr.hwndFrom = Editor()->GetSafeHwnd();
        en.nmhdr.idFrom = CTextEditCtrl::kControlId;
        en.nmhdr.code = EN_PROTECTED;
        en.msg = c.msg;
        en.wParam = c.wParam;
        en.lParam = reinterpret_cast<LPARAM>(c.text);
        en.chrg.cpMin = c.cpMin;
        en.chrg.cpMax = c.cpMax;
        LRESULT nResult = -1;
        View()->OnTextEditProtected(&en.nmhdr, &nResult);
        EXPECT_EQ(nResult != 0, c.nRefused != 0);
        if (!c.nRefused) {
            EXPECT_EQ(Editor()->m_nLastChangeKind, c.nKind);
        }
        EXPECT_EQ(History()->GetCount() - nSteps, c.nMarkers);
        if (c.nMarkers != 0) {
            EXPECT_EQ(CurrentKinds(), std::vector<int>{UNDO_KIND_TEXT});
        }
    }
    Editor()->ClearEditFlags(CTextEditCtrl::kReadOnlyText);
    Editor()->ResetEditState();
    History()->RemoveAll();
    Settle();
}

// Typing at one place is one step; moving the caret and typing again
// writes the first step back and starts a second, and Undo takes them back
// one at a time.
TEST_F(ViewTextTrack, TypingAtOnePlaceIsOneStep)
{
    const CHARRANGE end{5, 5};
    ASSERT_NE(BeginOn("hello", &end), nullptr);
    Type("abc");
    EXPECT_EQ(EditorText(), "helloabc");
    EXPECT_EQ(Steps(), 1) << "the marker alone";
    EXPECT_EQ(CurrentKinds(), std::vector<int>{UNDO_KIND_TEXT});
    EXPECT_EQ(BlockText(), "hello") << "nothing written while the step goes on";
    Caret(0);
    Type("d");
    EXPECT_EQ(BlockText(), "helloabc") << "the first step written back";
    EXPECT_EQ(Steps(), 2);
    Settle();
    EXPECT_EQ(BlockText(), "dhelloabc");
    EXPECT_EQ(Steps(), 2) << "each step's marker gave way to its transaction";
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(BlockText(), "helloabc");
    Settle();
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(BlockText(), "hello");
    Settle();
}

// Deletions at one caret join one step in any order; a deletion after
// typing and typing after a deletion start new ones.
TEST_F(ViewTextTrack, DeletionsAtOneCaretJoin)
{
    struct Case {
        const char* id;
        LONG nCaret;
        std::vector<UINT> keys;
        const char* after;
    };
    const Case cases[] = {
        {"three Backspaces", 6, {VK_BACK, VK_BACK, VK_BACK}, "abc"},
        {"three Deletes", 0, {VK_DELETE, VK_DELETE, VK_DELETE}, "def"},
        {"Backspace, Delete, Backspace", 3, {VK_BACK, VK_DELETE, VK_BACK}, "aef"},
        {"Delete, Backspace, Delete", 3, {VK_DELETE, VK_BACK, VK_DELETE}, "abf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const CHARRANGE caret{c.nCaret, c.nCaret};
        ASSERT_NE(BeginOn("abcdef", &caret), nullptr);
        for (UINT nKey : c.keys)
            Key(nKey);
        EXPECT_EQ(EditorText(), c.after);
        Settle();
        EXPECT_EQ(BlockText(), c.after);
        EXPECT_EQ(Steps(), 1);
        Command(ID_EDIT_UNDO);
        EXPECT_EQ(BlockText(), "abcdef");
        Settle();
    }

    const CHARRANGE end{6, 6};
    ASSERT_NE(BeginOn("abcdef", &end), nullptr);
    Type("gh");
    Key(VK_BACK);
    Type("i");
    Settle();
    EXPECT_EQ(BlockText(), "abcdefgi");
    EXPECT_EQ(Steps(), 3) << "typing, a deletion, typing";
}

// In overwrite mode each typed character replaces one and is a step of its
// own; before a line break or at the end of the text it is inserted.
TEST_F(ViewTextTrack, OverwriteReplacesACharacterPerStep)
{
    const CHARRANGE start{0, 0};
    ASSERT_NE(BeginOn("xy\nz", &start), nullptr);
    // The control's own Insert key, and the bookkeeping's mode with it.
    Key(VK_INSERT);
    Editor()->m_bInsertMode = 0;
    Type("ab");
    EXPECT_EQ(EditorText(), "ab\nz");
    Type("c");
    EXPECT_EQ(EditorText(), "abc\nz") << "inserted before the line break";
    Caret(5);
    Type("d");
    EXPECT_EQ(EditorText(), "abc\nzd") << "inserted at the end";
    Settle();
    EXPECT_EQ(BlockText(), "abc\nzd");
    EXPECT_EQ(Steps(), 3) << "a; b with c typed behind it; d";
    const char* const undone[] = {"abc\nz", "ay\nz", "xy\nz"};
    for (const char* text : undone) {
        Command(ID_EDIT_UNDO);
        Settle();
        EXPECT_EQ(BlockText(), text);
    }
}

// A line break typed in a paragraph splits it into two of equal formats,
// the first ending just behind the break; Undo gives the paragraphs back
// exactly, also in a paragraph that is not the last.
TEST_F(ViewTextTrack, ALineBreakSplitsTheParagraphAndUndoJoinsIt)
{
    const CHARRANGE caret{1, 1};
    ASSERT_NE(BeginOn("abc", &caret), nullptr);
    Type("\n");
    Settle();
    EXPECT_EQ(BlockText(), "a\nbc");
    EXPECT_EQ(ParaEnds(), (std::vector<int>{2, 4}));
    EXPECT_EQ(Block()->GetParagraphRun(0)->HAlign.GetValue(), Block()->GetParagraphRun(1)->HAlign.GetValue());

    // A break in the first of two paragraphs.
    const CHARRANGE inFirst{1, 1};
    ASSERT_TRUE(Begin(m_pBox, &inFirst));
    Block()->GetParagraphRun(1)->HAlign.SetValue(2);
    const std::vector<int> before = ParaEnds();
    Type("\n");
    Settle();
    EXPECT_EQ(BlockText(), "a\n\nbc");
    EXPECT_EQ(ParaEnds(), (std::vector<int>{2, 3, 5}));
    Command(ID_EDIT_UNDO);
    Settle();
    EXPECT_EQ(BlockText(), "a\nbc");
    EXPECT_EQ(ParaEnds(), before) << "the first paragraph ends where it ended";
    EXPECT_EQ(Block()->GetParagraphRun(1)->HAlign.GetValue(), 2);
    Command(ID_EDIT_REDO);
    Settle();
    EXPECT_EQ(ParaEnds(), (std::vector<int>{2, 3, 5}));
}

// The records of a written-back step, oldest first: the restore mark with
// the old range, the replaced text, the new paragraph and format records,
// the freeze mark with the caret behind the new text.
TEST_F(ViewTextTrack, AWriteBackRecordsItsStepInOrder)
{
    const CHARRANGE caret{1, 1};
    ASSERT_NE(BeginOn("abc", &caret), nullptr);
    CHARFORMAT cf{};
    cf.cbSize = sizeof(cf);
    cf.dwMask = CFM_BOLD;
    cf.dwEffects = CFE_BOLD;
    Editor()->SetCaretFormat(cf);
    Type("x\ny");
    View()->CommitTextEdit(FALSE, TRUE);
    // A step may have been written back early when the text's height
    // changed; every one of them has the same form.
    bool bParagraph = false;
    bool bFormat = false;
    for (int t = 0; t < Steps(); ++t) {
        SCOPED_TRACE("transaction " + std::to_string(t));
        const CUndoTransaction* pStep = History()->GetAt(t);
        const int nCount = pStep->GetCount();
        ASSERT_GE(nCount, 3);
        const CUndoRecord* pOldest = pStep->GetAt(nCount - 1);
        const CUndoRecord* pNewest = pStep->GetAt(0);
        ASSERT_EQ(pOldest->GetKind(), UNDO_KIND_EDITOR_REDO_MARK);
        ASSERT_EQ(pNewest->GetKind(), UNDO_KIND_EDITOR_UNDO_MARK);
        const auto* pRestore = pOldest->GetPayloadAs<CUndoEditorState>();
        const auto* pFreeze = pNewest->GetPayloadAs<CUndoEditorState>();
        ASSERT_NE(pRestore, nullptr);
        ASSERT_NE(pFreeze, nullptr);
        const int nStart = pRestore->m_n1;
        EXPECT_EQ(pRestore->m_n2, nStart) << "nothing was replaced";
        EXPECT_EQ(pRestore->m_n3, 1);
        EXPECT_EQ(pRestore->m_n4, 0) << "the view's page";
        EXPECT_EQ(pRestore->m_pView, static_cast<CMapViewBase*>(View()));
        EXPECT_EQ(pFreeze->m_n1, nStart);
        EXPECT_LT(pFreeze->m_n2, -nStart) << "the caret behind the new text";
        // Oldest first: the replaced text, then paragraphs, then formats.
        int nText = -1;
        int nLastPara = -1;
        for (int i = nCount - 2; i >= 1; --i) {
            const CUndoRecord* pRecord = pStep->GetAt(i);
            const int nAt = nCount - 1 - i;
            if (pRecord->GetKind() == UNDO_KIND_TEXT) {
                nText = nAt;
                const auto* pReplaced = pRecord->GetPayloadAs<CUndoTextRange>();
                ASSERT_NE(pReplaced, nullptr);
                EXPECT_EQ(pReplaced->m_strText, "");
                EXPECT_EQ(pReplaced->m_nFirst, nStart);
                EXPECT_EQ(pReplaced->m_nLast, -pFreeze->m_n2);
            } else if (pRecord->GetKind() == UNDO_KIND_PARA_RUN_INSERTED) {
                EXPECT_GT(nText, 0);
                nLastPara = nAt;
                bParagraph = true;
            } else if (pRecord->GetKind() == UNDO_KIND_CHAR_FORMAT) {
                EXPECT_GT(nText, 0);
                EXPECT_GT(nAt, nLastPara);
                const auto* pFormat = pRecord->GetPayloadAs<CUndoCharFormatData>();
                ASSERT_NE(pFormat, nullptr);
                // The bold character, and a line break typed behind it in
                // its format when the step ended there.
                EXPECT_EQ(pFormat->m_nFirst, 1) << "from the bold character";
                EXPECT_GE(pFormat->m_nLast, 2);
                EXPECT_LE(pFormat->m_nLast, 3) << "never the plain letter after the break";
                bFormat = true;
            }
        }
        EXPECT_GT(nText, 0);
    }
    EXPECT_TRUE(bParagraph);
    EXPECT_TRUE(bFormat);
    EXPECT_EQ(BlockText(), "ax\nybc");
    EXPECT_EQ(std::get<4>(CharRuns()[1]), 1) << "the new text is bold";
    EXPECT_EQ(CompareEditorWithBlock(), "");
    Settle();
}

// A write-back while a transaction is open joins it without the freeze
// mark; the whole is one step.
TEST_F(ViewTextTrack, AStepJoinsAnOpenTransaction)
{
    const CHARRANGE end{3, 3};
    ASSERT_NE(BeginOn("abc", &end), nullptr);
    Type("d");
    View()->CommitTextEdit(FALSE, TRUE);
    Type("e");
    ASSERT_TRUE(View()->IsTextModified());
    const int nSteps = Steps();
    History()->BeginTransaction();
    View()->CommitTextEdit(FALSE, TRUE);
    EXPECT_TRUE(History()->IsTransactionOpen()) << "the caller's transaction stays open";
    Doc()->EndUndoTransaction();
    EXPECT_EQ(Steps(), nSteps) << "the marker went, the joined transaction came";
    const std::vector<int> kinds = CurrentKinds();
    ASSERT_FALSE(kinds.empty());
    EXPECT_EQ(kinds.front(), UNDO_KIND_EDITOR_REDO_MARK);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), UNDO_KIND_EDITOR_UNDO_MARK), 0) << "no freeze mark";
    EXPECT_EQ(BlockText(), "abcde");
    Settle();
}

// The editor never cuts nor pastes by itself; read-only text refuses what
// is typed and records nothing.
TEST_F(ViewTextTrack, RefusedChangesLeaveTextAndHistory)
{
    ASSERT_NE(BeginOn("abcd"), nullptr);
    SelectRange(0, 2);
    Editor()->SendMessage(WM_CUT);
    EXPECT_EQ(EditorText(), "abcd");
    Editor()->SetEditFlags(CTextEditCtrl::kReadOnlyText);
    Caret(4);
    Type("x");
    Key(VK_BACK);
    EXPECT_EQ(EditorText(), "abcd");
    EXPECT_FALSE(View()->IsTextModified());
    EXPECT_EQ(Steps(), 0);
    Editor()->ClearEditFlags(CTextEditCtrl::kReadOnlyText);
    Settle();
    EXPECT_EQ(Steps(), 0);
}

// A character no code page holds is dropped when typed (no step, no
// marker); inserted as text it comes back as '?'. Characters of several
// scripts keep a charset each and come back in their own code pages.
TEST_F(ViewTextTrack, CharsetsOfTypedText)
{
    const CHARRANGE end{2, 2};
    ASSERT_NE(BeginOn("ab", &end), nullptr);
    TypeUnicode(0x1F600);
    EXPECT_EQ(EditorText(), "ab");
    EXPECT_FALSE(View()->IsTextModified());
    EXPECT_EQ(Steps(), 0) << "no marker";

    TypeUnicode(0x0434);  // Cyrillic de
    TypeUnicode(0x03B1);  // Greek alpha
    Type("c");
    Settle();
    ASSERT_EQ(BlockText().size(), 5u);
    EXPECT_EQ(static_cast<unsigned char>(BlockText()[2]), 0xE4) << "de in code page 1251";
    EXPECT_EQ(static_cast<unsigned char>(BlockText()[3]), 0xE1) << "alpha in code page 1253";
    const CTextBlock* pText = Block();
    const auto charsetAt = [&](int nPos) {
        int nLast = 0;
        const int nRun = pText->FindCharacterRuns(nPos, nPos + 1, nLast);
        return View()->GetContext()->GetFontEntry(pText->GetCharacterRun(nRun)->Font.GetValue()).GetCharSet();
    };
    EXPECT_EQ(charsetAt(2), RUSSIAN_CHARSET);
    EXPECT_EQ(charsetAt(3), GREEK_CHARSET);
    for (const Run& run : CharRuns())
        EXPECT_GE(std::get<1>(run), 0) << "every run has a font";
    ASSERT_TRUE(Begin(m_pBox, nullptr));
    EXPECT_EQ(CompareEditorWithBlock(), "") << "they come back in their own charsets";

    // Inserted text that no code page holds: each unit of the pair is a '?'
    // in the block, so positions stay those of the editor.
    Caret(0);
    const char16_t wide[] = {0xD83D, 0xDE00, u'z', 0};
    Editor()->SendMessage(WM_USER + 0x1F0, FALSE, reinterpret_cast<LPARAM>(wide));
    Settle();
    EXPECT_EQ(BlockText().substr(0, 3), "??z");
}

// Undo right after typing (the editor open) gives the old text back with
// the replaced range selected; Undo with the editor closed opens it there;
// Redo puts the caret behind the retyped text.
TEST_F(ViewTextTrack, UndoAndRedoBringTheEditorAlong)
{
    const CHARRANGE range{1, 3};
    ASSERT_NE(BeginOn("hello", &range), nullptr);
    Type("X");
    EXPECT_EQ(EditorText(), "hXlo");
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(BlockText(), "hello");
    ASSERT_TRUE(View()->IsEditingText());
    EXPECT_EQ(EditorText(), "hello");
    EXPECT_EQ(EditorSelection().cpMin, 1);
    EXPECT_EQ(EditorSelection().cpMax, 3);
    EXPECT_EQ(CompareEditorWithBlock(), "");

    Command(ID_EDIT_REDO);
    EXPECT_EQ(BlockText(), "hXlo");
    ASSERT_TRUE(View()->IsEditingText());
    EXPECT_EQ(EditorText(), "hXlo");
    EXPECT_EQ(EditorSelection().cpMin, 2);
    EXPECT_EQ(EditorSelection().cpMax, 2);

    Settle();
    ASSERT_FALSE(View()->IsEditingText());
    Command(ID_EDIT_UNDO);
    ASSERT_TRUE(View()->IsEditingText()) << "the editor opens again on the object";
    EXPECT_EQ(View()->IsEditingTextShape(), m_pBox);
    EXPECT_EQ(EditorText(), "hello");
    EXPECT_EQ(EditorSelection().cpMin, 1);
    EXPECT_EQ(EditorSelection().cpMax, 3);
    Settle();
}

// Deleting the whole text keeps the block, empty, without a paragraph
// split or a format change; an edit without a change leaves no
// transaction, and a step whose marker is on top leaves exactly one.
TEST_F(ViewTextTrack, WholeTextDeletedAndStepsWithoutChange)
{
    ASSERT_NE(BeginOn("abc"), nullptr);
    Key(VK_DELETE);
    Settle();
    ASSERT_NE(Block(), nullptr);
    EXPECT_EQ(BlockText(), "");
    EXPECT_EQ(Steps(), 1);
    for (int nKind : CurrentKinds()) {
        EXPECT_NE(nKind, UNDO_KIND_PARA_RUN_INSERTED);
        EXPECT_NE(nKind, UNDO_KIND_CHAR_FORMAT);
    }
    EXPECT_NE(Page()->GetRootGroup()->IndexOfMember(m_pBox), -1) << "no object goes";

    ASSERT_NE(BeginOn("abc"), nullptr);
    Settle();
    EXPECT_EQ(Steps(), 0) << "no change, no transaction";

    const CHARRANGE end{3, 3};
    ASSERT_NE(BeginOn("abc", &end), nullptr);
    Type("d");
    EXPECT_EQ(History()->GetCount(), 1);
    Settle();
    EXPECT_EQ(History()->GetCount(), 1);
    CString strUndo;
    History()->GetUndoText(strUndo);
    EXPECT_NE(std::string(static_cast<LPCTSTR>(strUndo)).find("Set Text"), std::string::npos);
}

}  // namespace
}  // namespace viewtest
