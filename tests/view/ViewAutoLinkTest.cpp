// AutoLinkText: a shape whose typed text holds an internet address links to
// the address itself, marked automatic, and a double click follows it; the
// edit's transaction holds the two records, and one Undo takes both back. A
// link the user set stays, and ordinary text leaves an automatic link.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/Drawing.h"
#include "document/UndoHistory.h"
#include "engine/render/UndoKinds.h"
#include "engine/shapes/Hyperlink.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/TextBlock.h"
#include "tests/view/ViewFixture.h"

namespace viewtest {
namespace {

// Sent to the view as WM_COMMAND, so the tests undo through command routing instead of calling the
// history directly.
constexpr UINT kEditUndo = 0xE12B;

// Gives each test a fresh document. Type plays the end of a text edit and reports which undo
// records AutoLinkText left, SetUserLink plants a link that is not marked automatic, and Address
// reads the result back as a plain string.
class ViewAutoLink : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        ASSERT_NE(NewDoc(), nullptr);
    }
    CUndoHistory* History() { return Doc()->GetDrawing()->GetUndoHistory(); }
    // The text typed, then AutoLinkText inside the edit's transaction; the
    // kinds the transaction holds, oldest first.
    std::vector<int> Type(CShape* pShape, const char* pszText)
    {
        // The text goes in before the transaction opens, so the kinds collected below come from
        // AutoLinkText alone.
        pShape->GetTextBlock(0)->SetText(pszText, nullptr);
        Doc()->BeginUndoTransaction();
        View()->AutoLinkText(pShape);
        std::vector<int> kinds;
        // The records are read while the transaction is still open; if AutoLinkText changed
        // nothing, the loop doesn't run and the result is empty.
        CUndoTransaction* pOpen = History()->GetOpenTransaction();
        // Index 0 is the newest record, so the walk runs from the end: with two records it reads
        // index 1, the link, then index 0, the double click.
        for (int i = pOpen->GetCount() - 1; i >= 0; --i)
            kinds.push_back(pOpen->GetAt(i)->GetKind());
        Doc()->EndUndoTransaction();
        return kinds;
    }
    void SetUserLink(CPaint* pShape, const char* pszAddress)
    {
        auto pLink = std::make_unique<CHyperlink>();
        pLink->m_nLinkType = LINK_FILE;
        pLink->m_strAddress = pszAddress;
        // Zero marks the link as the user's own; AutoLinkText sets 1 on the links it makes.
        pLink->m_bUrlAutoParse = 0;
        // The shape takes over ownership of the link.
        pShape->ReplaceHyperlink(std::move(pLink));
    }
    std::string Address(CPaint* pShape)
    {
        const CHyperlink* pLink = pShape->GetHyperlink();
        // A missing link gets a text of its own, so it can't be confused with a link whose address
        // is empty.
        return pLink != nullptr ? std::string(static_cast<LPCTSTR>(pLink->m_strAddress)) : "(none)";
    }
};

TEST_F(ViewAutoLink, TheAddressFoundInTheTextBecomesTheLink)
{
    // The order matters in the comparison: the link is recorded first, then the double-click
    // action.
    const std::vector<int> both = {UNDO_KIND_HYPERLINK_EDITED, UNDO_KIND_DBL_CLICK};
    struct Case {
        const char* id;
        const char* text;
        std::string address;
        std::vector<int> kinds;
    };
    const Case cases[] = {
        {"an address alone", "http://example.com/a?b=1", "http://example.com/a?b=1", both},
        {"an address among words", "See www.example.com for more", "www.example.com", both},
        {"on a second line", "Mail\r\nmailto:ann@example.com", "mailto:ann@example.com", both},
        {"any letter case", "HTTPS://Example.com", "HTTPS://Example.com", both},
        {"ordinary text", "Just a topic", "(none)", {}},
        {"a prefix inside a word", "xhttp://example.com", "(none)", {}},
        {"an empty text", "", "(none)", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // A new box for each case, so no link is carried over from the case before.
        CShape* pBox = AddBox(400, 400, 120, 60);
        const int nAction = pBox->GetDblClickAction();
        EXPECT_EQ(Type(pBox, c.text), c.kinds);
        EXPECT_EQ(Address(pBox), c.address);
        // The address check above already settles whether a link must exist, so a missing one
        // can't pass unnoticed through the else branch.
        if (const CHyperlink* pLink = pBox->GetHyperlink()) {
            EXPECT_EQ(pLink->m_nLinkType, LINK_INTERNET);
            EXPECT_EQ(pLink->m_bUrlAutoParse, 1);
            // The link stores the ID of the first page, not its index.
            EXPECT_EQ(pLink->m_nPage, Doc()->GetDrawing()->GetPageID(0));
            EXPECT_EQ(pBox->GetDblClickAction(), static_cast<int>(DBLCLICK_FOLLOW_HYPERLINK));
        } else {
            EXPECT_EQ(pBox->GetDblClickAction(), nAction);
        }
    }
}

TEST_F(ViewAutoLink, OneUndoTakesTheLinkAndTheDoubleClickActionBack)
{
    CShape* pBox = AddBox(400, 400, 120, 60);
    // Action 3 and target 7 are set by hand so that the undo has distinct values to bring back;
    // linking replaces the action but leaves the target at 7.
    pBox->SetDblClickAction(3);
    pBox->SetDblClickTarget(7);
    Type(pBox, "http://example.com");
    ASSERT_EQ(pBox->GetDblClickAction(), static_cast<int>(DBLCLICK_FOLLOW_HYPERLINK));
    EXPECT_EQ(pBox->GetDblClickTarget(), 7);
    // Type has closed its transaction, so this single command takes back both records.
    View()->SendMessage(WM_COMMAND, kEditUndo);
    Pump();
    EXPECT_EQ(pBox->GetHyperlink(), nullptr);
    EXPECT_EQ(pBox->GetDblClickAction(), 3);
    EXPECT_EQ(pBox->GetDblClickTarget(), 7);
}

TEST_F(ViewAutoLink, AShapeThatAlreadyFollowsItsLinkGetsNoActionRecord)
{
    CShape* pBox = AddBox(400, 400, 120, 60);
    // With the action already in place only the link changes, and the transaction holds one record
    // instead of two.
    pBox->SetDblClickAction(DBLCLICK_FOLLOW_HYPERLINK);
    EXPECT_EQ(Type(pBox, "www.example.com"), std::vector<int>{UNDO_KIND_HYPERLINK_EDITED});
    EXPECT_EQ(Address(pBox), "www.example.com");
}

TEST_F(ViewAutoLink, RetypingReplacesAnAutomaticLinkOnlyWithAnotherAddress)
{
    CShape* pBox = AddBox(400, 400, 120, 60);
    Type(pBox, "http://first.example");
    struct Step {
        const char* id;
        const char* text;
        std::string address;
    };
    // The steps share one box and depend on their order: the second expects the address left by
    // the first, since text without an address doesn't clear the link.
    const Step steps[] = {
        {"another address", "http://second.example", "http://second.example"},
        {"ordinary text keeps it", "No address here", "http://second.example"},
        {"an address again", "ftp://third.example", "ftp://third.example"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.id);
        Type(pBox, s.text);
        EXPECT_EQ(Address(pBox), s.address);
    }
}

TEST_F(ViewAutoLink, ALinkTheUserSetStaysWhateverIsTyped)
{
    CShape* pBox = AddBox(400, 400, 120, 60);
    SetUserLink(pBox, "plans/budget.xls");
    const int nAction = pBox->GetDblClickAction();
    // No records at all: neither the link nor the double-click action is touched.
    EXPECT_TRUE(Type(pBox, "http://example.com").empty());
    EXPECT_EQ(Address(pBox), "plans/budget.xls");
    EXPECT_EQ(pBox->GetHyperlink()->m_nLinkType, LINK_FILE);
    EXPECT_EQ(pBox->GetDblClickAction(), nAction);
}

TEST_F(ViewAutoLink, OutsideATransactionTheLinkIsAStepOfItsOwn)
{
    CShape* pBox = AddBox(400, 400, 120, 60);
    pBox->GetTextBlock(0)->SetText("www.example.com", nullptr);
    const int nAction = pBox->GetDblClickAction();
    // Counted after the text is set, so the difference below measures AutoLinkText alone.
    const int nBefore = History()->GetCount();
    View()->AutoLinkText(pBox);
    EXPECT_FALSE(History()->IsTransactionOpen());
    // Link and action together add one step, not two, which is why the single undo below restores
    // both.
    EXPECT_EQ(History()->GetCount(), nBefore + 1);
    EXPECT_EQ(Address(pBox), "www.example.com");
    View()->SendMessage(WM_COMMAND, kEditUndo);
    Pump();
    EXPECT_EQ(pBox->GetHyperlink(), nullptr);
    EXPECT_EQ(pBox->GetDblClickAction(), nAction);
}

TEST_F(ViewAutoLink, NoShapeNothingHappens)
{
    const int nBefore = History()->GetCount();
    // A null shape is accepted and must leave no step in the history.
    View()->AutoLinkText(nullptr);
    EXPECT_EQ(History()->GetCount(), nBefore);
}

}  // namespace
}  // namespace viewtest
