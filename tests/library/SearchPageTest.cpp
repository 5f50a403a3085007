// The search over the shown page: the walk order both ways, hidden and
// locked layers, a map-node group as one unit, notes, Find Next, Replace and
// Replace All with their undo steps, and a locked text that refuses.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/Drawing.h"
#include "document/Layer.h"
#include "document/UndoHistory.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/TextBlock.h"
#include "library/TextNoteBar.h"
#include "library/TextNoteEdit.h"
#include "tests/library/SearchFixture.h"

namespace searchtest {
namespace {

// Drives a text search over one page and checks what a press selects, changes and reports. A test
// puts boxes on the page, takes a search from MakeSearch and calls Press, whose two flags pick
// Find Next (1, 0), Replace (0, 0) or Replace All (0, 1) and whose result is the message, empty
// when there is none. The search object carries its current shape from press to press, while the
// document and its undo history are shared by the searches of a test.
class SearchPageTest : public SearchFixture {
protected:
    void SetUp() override
    {
        SearchFixture::SetUp();
        ASSERT_NE(NewDoc(), nullptr);
    }
    // The caller owns the search, which is tied to the view current at the call, so it has to be
    // made after NewDoc. The check is an EXPECT because gtest's ASSERT macros need a function that
    // returns void.
    std::unique_ptr<TestSearch> MakeSearch(const char* pszFind, const char* pszReplace = "")
    {
        auto pSearch = std::make_unique<TestSearch>(View());
        pSearch->m_pActive = View();
        pSearch->m_strFind = pszFind;
        pSearch->m_strReplace = pszReplace;
        EXPECT_TRUE(pSearch->AddCurrentDocument());
        return pSearch;
    }
    CPaint* Selected() const { return View()->GetSelectedObject(0); }
};

// The boxes are added as a, b, c, so forward runs from the newest to the oldest. The fourth press
// of a row proves the wrap: forward gives c, b, a and then c again.
TEST_F(SearchPageTest, FindNextVisitsUnitsInWalkOrderBothWays)
{
    CShape* a = Box("box A");
    CShape* b = Box("box B");
    CShape* c = Box("box C");
    struct Row {
        const char* id;
        int backwards;
        std::vector<CPaint*> order;
    };
    const Row rows[] = {
        {"forward: last member first, then wraps", 0, {c, b, a, c}},
        {"backward: first member first, then wraps", 1, {a, b, c, a}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // Upper case against the boxes' lower-case "box" also shows that case is ignored unless
        // asked for.
        auto pSearch = MakeSearch("BOX");
        pSearch->m_bBackwards = row.backwards;
        for (CPaint* pExpected : row.order) {
            EXPECT_EQ(Press(*pSearch, 1, 0), "");
            EXPECT_EQ(Selected(), pExpected);
            EXPECT_EQ(pSearch->m_pCurShape, pExpected);
        }
    }
}

TEST_F(SearchPageTest, OneStopPerShapeTextAndNoMatchEndsThePass)
{
    // Two matches in one text, yet Find Next stops here once a pass.
    CShape* a = Box("word word");
    Box("other");
    auto pSearch = MakeSearch("word");
    pSearch->m_bWholeWord = 1;
    EXPECT_EQ(Press(*pSearch, 1, 0), "");
    EXPECT_EQ(Selected(), a);
    // The next press leaves the shape; the pass found something, so the
    // cycle comes round to the same shape again.
    EXPECT_EQ(Press(*pSearch, 1, 0), "");
    EXPECT_EQ(Selected(), a);

    // A search that has found nothing since it began has no cycle to repeat, so its first press
    // already reports.
    auto pNone = MakeSearch("absent");
    EXPECT_EQ(Press(*pNone, 1, 0), "No matches found");
}

TEST_F(SearchPageTest, HiddenAndLockedLayersAreNeverMatched)
{
    CDrawing* pDrawing = Doc()->GetDrawing();
    CShape* pHidden = Box("target hidden");
    CShape* pLocked = Box("target locked");
    CShape* pShown = Box("target shown");
    pHidden->SetLayer(1);
    pLocked->SetLayer(2);
    pDrawing->GetLayer(1)->Visible = 0;
    pDrawing->GetLayer(2)->Locked = 1;
    for (int backwards = 0; backwards <= 1; ++backwards) {
        auto pSearch = MakeSearch("target");
        pSearch->m_bBackwards = backwards;
        // With one box that may match, the second and third presses have to wrap past the two
        // excluded ones and come back.
        for (int n = 0; n < 3; ++n) {
            Press(*pSearch, 1, 0);
            EXPECT_EQ(Selected(), pShown) << "press " << n << " backwards " << backwards;
        }
    }
}

TEST_F(SearchPageTest, ReplaceChangesOneMatchAPressWithUndoAndRedo)
{
    CShape* a = Box("one two one");
    auto pSearch = MakeSearch("one", "1");
    EXPECT_EQ(Press(*pSearch, 0, 0), "");
    EXPECT_EQ(TextOf(a), "1 two one");
    EXPECT_EQ(Press(*pSearch, 0, 0), "");
    EXPECT_EQ(TextOf(a), "1 two 1");
    // The replacement "1" does not contain "one", so after two presses nothing is left to find.
    EXPECT_EQ(Press(*pSearch, 0, 0), "No matches found");
    EXPECT_EQ(TextOf(a), "1 two 1");

    ASSERT_TRUE(Doc()->OnEditUndo());
    EXPECT_EQ(TextOf(a), "1 two one");
    ASSERT_TRUE(Doc()->OnEditUndo());
    EXPECT_EQ(TextOf(a), "one two one");
    // Two undos empty the history, so neither making the box nor the press without a match left a
    // step.
    EXPECT_FALSE(Doc()->GetUndoHistory()->CanUndo()) << "one step per replacement";
    ASSERT_TRUE(Doc()->OnEditRedo());
    EXPECT_EQ(TextOf(a), "1 two one");
}

// After the shape of the last match has nothing more, the walk goes on
// with the very next unit, also when it is the page's last one.
TEST_F(SearchPageTest, ReplaceGoesOnWithTheUnitRightAfterAnExhaustedShape)
{
    for (int backwards = 0; backwards <= 1; ++backwards) {
        SCOPED_TRACE(backwards);
        CShape* a = Box("x");
        CShape* b = Box("x");
        auto pSearch = MakeSearch("x", "y");
        pSearch->m_bBackwards = backwards;
        EXPECT_EQ(Press(*pSearch, 0, 0), "");
        EXPECT_EQ(Press(*pSearch, 0, 0), "");
        EXPECT_EQ(TextOf(a), "y");
        EXPECT_EQ(TextOf(b), "y");
        EXPECT_EQ(Press(*pSearch, 0, 0), "No matches found");
        // A new page makes the next pass's two boxes its only units, so the second one visited is
        // again the last on the page.
        ASSERT_NE(NewDoc(), nullptr);
    }
}

// The replacement "ab" contains the searched "a", so the scan has to resume behind the inserted
// text or it would match its own output again. The count is by match, not by box: two in "a a" and
// one in "xa" give 3.
TEST_F(SearchPageTest, ReplaceAllIsOneStepAndGoesOnAfterEachReplacement)
{
    CShape* a = Box("a a");
    CShape* b = Box("xa");
    CShape* c = Box("none");
    struct Row {
        const char* id;
        int backwards;
    };
    for (const Row& row : {Row{"forward", 0}, Row{"backward", 1}}) {
        SCOPED_TRACE(row.id);
        auto pSearch = MakeSearch("a", "ab");
        pSearch->m_bBackwards = row.backwards;
        EXPECT_EQ(Press(*pSearch, 0, 1), "3 item(s) have been replaced.");
        EXPECT_EQ(TextOf(a), "ab ab");
        EXPECT_EQ(TextOf(b), "xab");
        EXPECT_EQ(TextOf(c), "none");
        // One undo restores both boxes, which also gives the backward row the same starting texts.
        ASSERT_TRUE(Doc()->OnEditUndo());
        EXPECT_EQ(TextOf(a), "a a");
        EXPECT_EQ(TextOf(b), "xa");
        EXPECT_FALSE(Doc()->GetUndoHistory()->CanUndo());
    }
    ASSERT_TRUE(Doc()->OnEditRedo());
    EXPECT_EQ(TextOf(a), "ab ab");
}

TEST_F(SearchPageTest, LockedTextRefusesAndIsNotCounted)
{
    CShape* pLocked = Box("a locked");
    CShape* pFree = Box("a free");
    CStringCell* pCell = pLocked->GetTextBlock(0)->GetTextCell();
    // The lock sits on the text cell, not on a layer, so the box is still on a layer open to the
    // search. Without the lock the count below would be 2.
    pCell->SetLocked(TRUE);
    auto pSearch = MakeSearch("a", "b");
    EXPECT_EQ(Press(*pSearch, 0, 1), "1 item(s) have been replaced.");
    EXPECT_EQ(TextOf(pFree), "b free");

    // The locked box holds the sole match, and a refused replacement ends like a search without
    // one.
    auto pReplace = MakeSearch("locked", "x");
    EXPECT_EQ(Press(*pReplace, 0, 0), "No matches found");
}

TEST_F(SearchPageTest, NotesOfMapNodesAndTheNoteWindow)
{
    CShape* pNode = Box("topic");
    CShape* pPlain = Box("plain");
    // Roles once the page is laid out (a layout rebuilds the branch tree).
    pNode->SetRole(2);
    pNode->SetDesc("first word\r\nsecond word");
    // This shape gets no role, so its "word" must stay out of the matches and the count.
    pPlain->SetDesc("word in a note of no node");

    auto* pBar = dynamic_cast<CTextNoteBar*>(CreateTextNoteBar(*m_pMain));
    ASSERT_NE(pBar, nullptr);
    // MFC docks a bar only after docking is enabled on both the frame and the bar.
    m_pMain->EnableDocking(CBRS_ALIGN_ANY);
    pBar->EnableDocking(CBRS_ALIGN_ANY);
    m_pMain->DockControlBar(pBar, AFX_IDW_DOCKBAR_BOTTOM);
    m_services.m_pNoteLink = pBar;

    auto pOff = MakeSearch("word");
    EXPECT_EQ(Press(*pOff, 1, 0), "No matches found") << "notes only with Include Text Notes";

    auto pSearch = MakeSearch("word");
    pSearch->m_bTextNotes = 1;
    EXPECT_EQ(Press(*pSearch, 1, 0), "");
    EXPECT_EQ(Selected(), pNode);
    EXPECT_TRUE(pBar->IsShown());
    int nStart = -1;
    int nEnd = -1;
    pBar->GetEdit()->GetSel(nStart, nEnd);
    // "first " takes 6 characters, so the match is 6 to 10. CR and LF fill 10 and 11, "second "
    // starts at 12, and the next match is at 19. Unlike a shape's text, a note is stopped at match
    // by match.
    EXPECT_EQ(nStart, 6);
    EXPECT_EQ(nEnd, 10);
    EXPECT_EQ(Press(*pSearch, 1, 0), "");
    pBar->GetEdit()->GetSel(nStart, nEnd);
    EXPECT_EQ(nStart, 19);

    auto pReplace = MakeSearch("word", "term");
    pReplace->m_bTextNotes = 1;
    EXPECT_EQ(Press(*pReplace, 0, 1), "2 item(s) have been replaced.");
    EXPECT_EQ(std::string(pNode->GetDesc()), "first term\r\nsecond term");
    EXPECT_EQ(std::string(pPlain->GetDesc()), "word in a note of no node");
    CString strUndo;
    Doc()->GetUndoHistory()->GetUndoText(strUndo);
    EXPECT_NE(std::string(strUndo).find("Edit Text Note"), std::string::npos) << strUndo;
    ASSERT_TRUE(Doc()->OnEditUndo());
    EXPECT_EQ(std::string(pNode->GetDesc()), "first word\r\nsecond word");

    // Destroying the window deletes the bar, so the link is cleared first or it would point to a
    // dead object.
    m_services.m_pNoteLink = nullptr;
    pBar->DestroyWindow();
    Pump();
}

TEST_F(SearchPageTest, MapNodeGroupIsOneUnitWithItsTextHolder)
{
    auto pGroup = std::make_unique<CGroup>();
    // Ownership passes to the page in AddShape, so this plain pointer is kept for the later
    // checks.
    CGroup* pRaw = pGroup.get();
    CShape* pOutside = Box("outside");
    // Members made on the page, then moved into the group.
    CShape* pFirst = Box("member word one");
    CShape* pSecond = Box("member word two");
    CGroup* pRoot = Page()->GetRootGroup();
    // RemoveObject hands over the same object, so pFirst and pSecond stay valid inside the group.
    std::unique_ptr<CPaint> pA = Doc()->RemoveObject(pFirst, pRoot);
    std::unique_ptr<CPaint> pB = Doc()->RemoveObject(pSecond, pRoot);
    ASSERT_NE(pA, nullptr);
    ASSERT_NE(pB, nullptr);
    pGroup->InsertMember(0, std::move(pA));
    pGroup->InsertMember(1, std::move(pB));
    AddShape(std::move(pGroup));
    pRaw->SetRole(2);
    // The second member is the text holder here, so its text is what the search sees for the whole
    // group.
    ASSERT_EQ(pRaw->GetTextHolder(), pSecond);

    auto pSearch = MakeSearch("word");
    EXPECT_EQ(Press(*pSearch, 1, 0), "");
    EXPECT_EQ(pSearch->m_pCurShape, pRaw) << "the group is the unit";
    // If members were walked singly, this press would land on pFirst; instead it wraps round to
    // the group.
    EXPECT_EQ(Press(*pSearch, 1, 0), "");
    EXPECT_EQ(pSearch->m_pCurShape, pRaw) << "its first member is never a unit of its own";

    auto pReplace = MakeSearch("word", "W");
    // Both members contain "word", but the count is 1 because the text of pFirst is not searched.
    EXPECT_EQ(Press(*pReplace, 0, 1), "1 item(s) have been replaced.");
    EXPECT_EQ(TextOf(pSecond), "member W two");
    EXPECT_EQ(TextOf(pFirst), "member word one");
    EXPECT_EQ(TextOf(pOutside), "outside");
}

}  // namespace
}  // namespace searchtest
