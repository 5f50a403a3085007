// Writing edited text back: plain text inserted into an edit, a shape or a
// new text object; pending steps settled before Undo and before the view
// goes; an edit ending when its object leaves the page; and a long random
// session after which the block always shows what the editor showed.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "document/Drawing.h"
#include "engine/render/FontTable.h"
#include "engine/render/UndoKinds.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Messages.h"
#include "resources/KestravIds.h"
#include "resources/ViewIds.h"
#include "tests/view/ViewTextTrackFixture.h"

namespace viewtest {
namespace {

using ViewTextWriteBack = ViewTextTrackFixture;

// Inserted into a running edit, the text is a step of its own (never
// joined to what was typed before it), without carriage returns.
TEST_F(ViewTextWriteBack, PlainTextIntoTheEditIsAStepOfItsOwn)
{
    const CHARRANGE end{3, 3};
    ASSERT_NE(BeginOn("abc", &end), nullptr);
    Type("d");
    EXPECT_TRUE(View()->InsertPlainText("x\r\ny", ANSI_CHARSET, CPoint(0, 0)));
    EXPECT_EQ(EditorText(), "abcdx\ny");
    Settle();
    EXPECT_EQ(BlockText(), "abcdx\ny");
    EXPECT_EQ(ParaEnds(), (std::vector<int>{6, 7}));
    EXPECT_EQ(Steps(), 2);
    Command(ID_EDIT_UNDO);
    Settle();
    EXPECT_EQ(BlockText(), "abcd");
}

// Without an edit the text replaces the selected object's text in one
// transaction, its face taken in the text's charset (added to the font
// list when missing); with nothing selected a new text object holds it.
TEST_F(ViewTextWriteBack, PlainTextIntoAShapeOrANewObject)
{
    m_pBox = AddBox(300, 300, 200, 80, "old");
    History()->RemoveAll();
    View()->DeselectAll(-1);
    View()->SelectShape(m_pBox, FALSE);
    CDrawing* pDrawing = Doc()->GetDrawing();
    const CFontFace& face = View()->GetContext()->GetFontEntry(std::get<1>(CharRuns()[0]));
    const std::string strFace = static_cast<LPCTSTR>(face.GetName());
    ASSERT_EQ(pDrawing->FindFont(strFace.c_str(), GREEK_CHARSET), -1);
    EXPECT_TRUE(View()->InsertPlainText("\xE1\xE2", GREEK_CHARSET, CPoint(0, 0)));
    EXPECT_EQ(BlockText(), "\xE1\xE2");
    EXPECT_EQ(Steps(), 1);
    const int nFont = std::get<1>(CharRuns()[0]);
    ASSERT_GE(nFont, 0) << "never a run without a font";
    EXPECT_EQ(nFont, pDrawing->FindFont(strFace.c_str(), GREEK_CHARSET)) << "the face joined the list";
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(BlockText(), "old");

    View()->DeselectAll(-1);
    const int nMembers = Page()->GetRootGroup()->GetMemberCount();
    EXPECT_TRUE(View()->InsertPlainText("new text", ANSI_CHARSET, CPoint(200, 200)));
    ASSERT_EQ(Page()->GetRootGroup()->GetMemberCount(), nMembers + 1);
    CPaint* pNew = Page()->GetRootGroup()->GetMember(nMembers);
    EXPECT_EQ(BlockText(pNew), "new text");
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(Page()->GetRootGroup()->GetMemberCount(), nMembers);
}

// A long text in lines (64 KB) goes in as one step; Undo and Redo give each
// text and its paragraphs back exactly.
TEST_F(ViewTextWriteBack, ALongTextInLinesIsOneStep)
{
    const CHARRANGE end{2, 2};
    ASSERT_NE(BeginOn("ab", &end), nullptr);
    std::string strBig;
    for (int i = 0; strBig.size() < (1u << 16); ++i)
        strBig += "line " + std::to_string(i) + " of the text\r\n";
    Editor()->LimitText(4 << 20);
    EXPECT_TRUE(View()->InsertPlainText(strBig.c_str(), ANSI_CHARSET, CPoint(0, 0)));
    Settle();
    std::string strExpected = "ab";
    for (char c : strBig)
        if (c != '\r')
            strExpected += c;
    EXPECT_TRUE(BlockText() == strExpected);
    const std::vector<int> paragraphs = ParaEnds();
    EXPECT_EQ(paragraphs.size(), static_cast<size_t>(std::count(strBig.begin(), strBig.end(), '\n') + 1));
    EXPECT_EQ(Steps(), 1);
    Command(ID_EDIT_UNDO);
    Settle();
    EXPECT_EQ(BlockText(), "ab");
    EXPECT_EQ(ParaEnds(), std::vector<int>{2});
    Command(ID_EDIT_REDO);
    Settle();
    EXPECT_TRUE(BlockText() == strExpected);
    EXPECT_EQ(ParaEnds(), paragraphs);
}

// The document's Undo writes a pending step back first and then takes it
// back; it is never written back inside the Undo.
TEST_F(ViewTextWriteBack, TheDocumentsUndoSettlesAPendingStepFirst)
{
    const CHARRANGE end{5, 5};
    ASSERT_NE(BeginOn("hello", &end), nullptr);
    Type("abc");
    ASSERT_TRUE(View()->IsTextModified());
    EXPECT_TRUE(Doc()->OnEditUndo());
    EXPECT_EQ(BlockText(), "hello");
    EXPECT_TRUE(Doc()->OnEditRedo());
    EXPECT_EQ(BlockText(), "helloabc");
    Settle();
}

// An object whose text is edited leaves the page by any road: the edit
// ends before it goes and nothing is written into it.
TEST_F(ViewTextWriteBack, AnEditEndsWhenItsObjectLeavesThePage)
{
    // Removed alone by the document, and with others inside a transaction.
    for (int nRoad = 0; nRoad < 2; ++nRoad) {
        SCOPED_TRACE(nRoad == 0 ? "removed alone" : "removed with others");
        const CHARRANGE end{3, 3};
        ASSERT_NE(BeginOn("abc", &end), nullptr);
        if (nRoad == 0) {
            EXPECT_NE(Doc()->RemoveObject(m_pBox, Page()->GetRootGroup()), nullptr);
        } else {
            Doc()->BeginUndoTransaction();
            const std::vector<CPaint*> objects{m_pBox};
            EXPECT_EQ(Doc()->RemoveObjects(Page()->GetRootGroup(), objects).size(), 1u);
            Doc()->CancelUndoTransaction();
        }
        EXPECT_FALSE(View()->IsEditingText());
        EXPECT_EQ(View()->IsEditingTextShape(), nullptr);
    }

    // Redo of a deletion, asked of the document while the text is edited.
    m_pBox = AddBox(300, 300, 200, 80, "abc");
    History()->RemoveAll();
    View()->DeselectAll(-1);
    View()->SelectShape(m_pBox, FALSE);
    Command(ID_EDIT_DELETE);
    ASSERT_EQ(Page()->GetRootGroup()->IndexOfMember(m_pBox), -1);
    Command(ID_EDIT_UNDO);
    ASSERT_NE(Page()->GetRootGroup()->IndexOfMember(m_pBox), -1);
    ASSERT_TRUE(Begin(m_pBox, nullptr));
    EXPECT_TRUE(Doc()->OnEditRedo());
    EXPECT_FALSE(View()->IsEditingText());
    EXPECT_EQ(Page()->GetRootGroup()->IndexOfMember(m_pBox), -1);
}

// A seeded session of typing in three scripts, deletions, caret moves,
// Undo, Redo and edits ended and begun: whenever nothing is pending the
// block shows what the editor shows, and undoing everything gives the first
// text and runs back.
TEST_F(ViewTextWriteBack, ARandomSessionKeepsBlockAndEditorTogether)
{
    ASSERT_NE(BeginOn("Hello world\nsecond line"), nullptr);
    Settle();
    const std::string strFirst = BlockText();
    const std::vector<Run> firstRuns = CharRuns();
    const std::vector<int> firstParagraphs = ParaEnds();
    ASSERT_TRUE(Doc()->SetUndoDepth(1000));
    ASSERT_TRUE(Begin(m_pBox, nullptr));
    std::mt19937 random(20261217);
    auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int nOp = 0; nOp < 600; ++nOp) {
        SCOPED_TRACE("operation " + std::to_string(nOp));
        if (!View()->IsEditingText()) {
            ASSERT_TRUE(Begin(m_pBox, nullptr));
        }
        const long nLength = Editor()->GetTextLength();
        const int nChoice = pick(100);
        if (nChoice < 30) {
            Type(std::string(1, static_cast<char>('a' + pick(26))).c_str());
        } else if (nChoice < 38) {
            TypeUnicode(0x0430 + static_cast<unsigned>(pick(32)));
        } else if (nChoice < 44) {
            TypeUnicode(0x03B1 + static_cast<unsigned>(pick(24)));
        } else if (nChoice < 47) {
            Type("\n");
        } else if (nChoice < 55) {
            Key(VK_BACK);
        } else if (nChoice < 61) {
            Key(VK_DELETE);
        } else if (nChoice < 71) {
            Caret(pick(static_cast<int>(nLength) + 1));
        } else if (nChoice < 75) {
            const long a = pick(static_cast<int>(nLength) + 1);
            const long b = pick(static_cast<int>(nLength) + 1);
            SelectRange(std::min(a, b), std::max(a, b));
        } else if (nChoice < 82) {
            Command(ID_EDIT_UNDO);
        } else if (nChoice < 87) {
            Command(ID_EDIT_REDO);
        } else if (nChoice < 93) {
            if (View()->IsTextModified())
                View()->CommitTextEdit(FALSE, TRUE);
        } else {
            Settle();
        }
        if (View()->IsEditingText() && !View()->IsTextModified()) {
            const std::string strDiff = CompareEditorWithBlock();
            ASSERT_EQ(strDiff, "");
        }
    }
    Settle();
    while (History()->CanUndo()) {
        Command(ID_EDIT_UNDO);
        Settle();
    }
    EXPECT_EQ(BlockText(), strFirst);
    EXPECT_EQ(CharRuns(), firstRuns);
    EXPECT_EQ(ParaEnds(), firstParagraphs);
}

}  // namespace
}  // namespace viewtest
