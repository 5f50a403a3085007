// The Solution Finding Assistant through the test driver: the text cutter,
// the four steps typed and clicked (Enter adding lines and never moving on,
// Remove, the categories keeping their own factors, the buttons, help taken
// and doing nothing), the situational-analysis tree Finish leads to (masters
// by the format map, web addresses made links, missing masters), and the run
// that builds the solution map on the page or leaves it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "document/FormatMap.h"
#include "engine/render/FontTable.h"
#include "engine/shapes/Hyperlink.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/ShapeTree.h"
#include "engine/shapes/TextBlock.h"
#include "library/Library.h"
#include "library/LibraryItem.h"
#include "maps/BranchMasterNames.h"
#include "maps/BuiltInLibraries.h"
#include "maps/MapHelp.h"
#include "maps/MindWizard.h"
#include "maps/SolutionFindingSheet.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/Keyboard.h"
#include "platform/user/MessageBox.h"
#include "resources/MapsIds.h"
#include "tests/maps/MapFixture.h"
#include "tests/maps/TestLibraries.h"
#include "tests/support/TestEnv.h"
#include "tools/minddata/masters/MindMasters.h"

namespace {

using platform::ModalKind;
using Texts = std::vector<std::string>;

// The order counts: the index of a category here is also its index in step 2's combo box and among
// the children of the tree's root. Who is 0, What 1, When 3, Why 4 and How 5, and the tests below
// use these numbers directly. The texts are also the keys of m_Factors.
const Texts kCategories = {"Who", "What", "Where", "When", "Why", "How", "Etc."};

// A null shape and a shape without a text block both give an empty string, so a test that must
// tell them from an empty text checks the pointer first.
std::string TextOf(const CPaint* pShape)
{
    CTextBlock* pText = pShape != nullptr ? const_cast<CPaint*>(pShape)->GetTextBlock(0) : nullptr;
    return pText != nullptr ? static_cast<const char*>(pText->GetText()) : "";
}

// Copies into std::string, so that a whole list can be compared with a braced list of expected
// texts.
Texts ToTexts(const std::vector<CString>& strings)
{
    Texts texts;
    for (const CString& str : strings)
        texts.emplace_back(static_cast<LPCTSTR>(str));
    return texts;
}

// The texts of the item's children, in order.
Texts ChildTexts(CShapeTreeItem item)
{
    Texts texts;
    for (int i = 0; i < item.GetChildCount(); i++) {
        CShapeTreeItem child;
        item.GetChild(i, child);
        texts.push_back(TextOf(child.GetShape()));
    }
    return texts;
}

// The result of GetChild is not looked at, so n must be a valid index. Nested calls walk down the
// levels: Child(Child(root, 0), 2) is the third factor of the first category.
CShapeTreeItem Child(CShapeTreeItem item, int n)
{
    CShapeTreeItem child;
    item.GetChild(n, child);
    return child;
}

// Each separator closes a piece, even an empty one, and what follows the last separator counts
// only if it is not empty. "Who  What" gives "Who", then "" between the two blanks, then "What";
// "Who What " stops after "What", since nothing follows the last blank.
TEST(SplitText, CutsAtEverySeparator)
{
    const struct {
        const char* id;
        const char* text;
        Texts pieces;
    } cases[] = {
        {"categories", "Who What Where When Why How Etc.", kCategories},
        {"one word", "Who", {"Who"}},
        {"empty", "", {}},
        {"separator only", " ", {""}},
        {"leading separator", " Who", {"", "Who"}},
        {"two separators in a row", "Who  What", {"Who", "", "What"}},
        {"trailing separator", "Who What ", {"Who", "What"}},
        {"two trailing separators", "Who  ", {"Who", ""}},
        {"other characters kept", "a\tb\nc d", {"a\tb\nc", "d"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(ToTexts(SplitText(c.text, ' ')), c.pieces);
    }
}

// Tests either drive the real sheet through Run or fill its members directly, and then look at the
// lists it holds and the tree it builds. Input goes through the driver, and the helpers let the
// message queue run empty before they return, so that a check sees the finished effect of a click
// or key.
class SolutionFindingTest : public MapFixture {
protected:
    void SetUp() override { ASSERT_TRUE(LoadLibraries()); }
    void TearDown() override
    {
        // The shapes of a tree that never reached the page are deleted through its root, so this
        // must happen while the tree still exists; m_pTree itself is destroyed later, with the
        // fixture.
        if (m_pTree)
            DeleteUnplacedTreeShapes(m_pTree->GetRoot());
        // The wizard's document pointer outlives a test, while m_Doc belongs to the fixture.
        // Clearing it keeps the next test from meeting a pointer to a document that is gone.
        SetMindWizardDoc(nullptr);
    }

    // Runs the sheet; body drives it once it shows.
    INT_PTR Run(CSolutionFindingSheet& sheet, const std::function<void(CSolutionFindingSheet&)>& body)
    {
        // The answer has to be registered before DoModal, which returns only once the dialog has
        // ended. The body must therefore close the sheet itself, by Finish, Cancel or Escape. The
        // captured references stay valid because DoModal runs inside this call.
        m_driver.AnswerModal(ModalKind::Dialog, [&](HWND) {
            m_driver.RunUntilIdle();
            body(sheet);
            m_driver.RunUntilIdle();
        });
        return sheet.DoModal();
    }

    // The controls of a step are children of its page, while Back, Next, Finish, Cancel and Help
    // are children of the sheet, hence two lookups. IDC_SF_ADD, for one, is used on several pages
    // and is only unique together with its page.
    HWND Item(CWnd& page, int nID) { return ::GetDlgItem(page.GetSafeHwnd(), nID); }
    HWND Button(CSolutionFindingSheet& sheet, int nID) { return ::GetDlgItem(sheet.GetSafeHwnd(), nID); }
    void Click(HWND hItem)
    {
        // A failed assertion leaves only this helper; the calling test goes on with its next
        // statement.
        ASSERT_NE(hItem, nullptr);
        RECT rc{};
        ::GetClientRect(hItem, &rc);
        // A client rectangle starts at 0,0, so right and bottom are its width and height, and half
        // of each is the middle. An item of 80 by 20 is clicked at 40,10.
        m_driver.Click(hItem, {rc.right / 2, rc.bottom / 2});
        m_driver.RunUntilIdle();
    }
    // No window is named, so the key goes to whatever has the focus; callers set the focus first
    // where it matters.
    void Press(UINT nKey)
    {
        m_driver.PressKey(nKey);
        m_driver.RunUntilIdle();
    }
    // The text typed into the edit box, then Enter.
    void Enter(HWND hEdit, const char* text)
    {
        ::SetFocus(hEdit);
        // The box should be empty on entry. The steps empty it whenever a line is added, which
        // lets tests call Enter several times in a row.
        m_driver.TypeText(text);
        m_driver.RunUntilIdle();
        Press(VK_RETURN);
    }
    Texts Lines(HWND hList)
    {
        Texts lines;
        // A failed LB_GETCOUNT returns LB_ERR, which is negative, so the loop does not run and the
        // list counts as empty.
        const auto nCount = static_cast<int>(::SendMessage(hList, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < nCount; i++) {
            // LB_GETTEXT is given no buffer size, so lines in these tests must stay below 256
            // characters.
            char text[256] = "";
            ::SendMessage(hList, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            lines.emplace_back(text);
        }
        return lines;
    }
    // The category chosen in step 2's combo box as a person does.
    void ChooseCategory(CSolutionFindingSheet& sheet, int nIndex)
    {
        // CB_SETCURSEL changes the selection without notifying the parent. The CBN_SELCHANGE a
        // person's choice would cause is therefore sent to the page by hand; without it the page
        // would go on showing the former category's factors.
        const HWND hCombo = Item(*sheet.m_pStep2, IDC_SF_CATEGORY);
        ::SendMessage(hCombo, CB_SETCURSEL, static_cast<WPARAM>(nIndex), 0);
        ::SendMessage(sheet.m_pStep2->GetSafeHwnd(), WM_COMMAND, MAKELONG(IDC_SF_CATEGORY, CBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(hCombo));
        m_driver.RunUntilIdle();
    }
    // Step 1's goal typed, then Next.
    void Goal(CSolutionFindingSheet& sheet, const char* text)
    {
        // Works only while step 1 is shown, and leaves the sheet on step 2.
        const HWND hEdit = Item(*sheet.m_pStep1, IDC_MW_CENTRAL_TEXT);
        ::SetFocus(hEdit);
        m_driver.TypeText(text);
        m_driver.RunUntilIdle();
        Click(Button(sheet, ID_WIZNEXT));
    }

    // The tree under test is kept here and not in a local variable, so that TearDown can delete
    // its shapes even when an assertion ends the test early.
    std::unique_ptr<CShapeTree> m_pTree;
};

TEST_F(SolutionFindingTest, FinishWithoutEntriesGivesTheSevenCategories)
{
    CSolutionFindingSheet sheet(&m_Doc);
    // The constructor alone sets up the seven categories and an empty factor list for each, before
    // any window exists.
    EXPECT_EQ(ToTexts(sheet.m_Categories), kCategories);
    ASSERT_EQ(sheet.m_Factors.size(), kCategories.size());
    for (const auto& [category, factors] : sheet.m_Factors)
        EXPECT_TRUE(factors.empty()) << category;
    const INT_PTR nResult = Run(sheet, [&](CSolutionFindingSheet& s) {
        // Goal already includes the first Next, so two more lead to step 4, the one with Finish.
        Goal(s, "Quiet office");
        Click(Button(s, ID_WIZNEXT));
        Click(Button(s, ID_WIZNEXT));
        Click(Button(s, ID_WIZFINISH));
    });
    ASSERT_EQ(nResult, ID_WIZFINISH);
    EXPECT_TRUE(sheet.m_Barriers.empty());
    EXPECT_TRUE(sheet.m_Solutions.empty());
    ASSERT_NE(sheet.m_pGoalShape, nullptr);
    EXPECT_EQ(TextOf(sheet.m_pGoalShape.get()), "Quiet office");

    m_pTree = sheet.BuildSituationTree();
    ASSERT_NE(m_pTree, nullptr);
    CShapeTreeItem root = m_pTree->GetRoot();
    CPaint* pRoot = root.GetShape();
    ASSERT_NE(pRoot, nullptr);
    // The shape's name has a blank where its text has a line break, so the two are compared
    // separately.
    EXPECT_EQ(pRoot->GetName(), "Situational Analysis");
    EXPECT_EQ(TextOf(pRoot), "Situational\nAnalysis");
    // No parent and a pin at 0,0: the tree is built off the page, and placing it is a later
    // matter.
    EXPECT_EQ(pRoot->GetParent(), nullptr);
    EXPECT_DOUBLE_EQ(pRoot->GetTransformCells()->PinX.GetValue(), 0.0);
    EXPECT_DOUBLE_EQ(pRoot->GetTransformCells()->PinY.GetValue(), 0.0);
    EXPECT_EQ(ChildTexts(root), kCategories);
    // The expected role is asked of the drawing's format map, so the test does not depend on which
    // branch shape is the default.
    const int nMainRole = Drawing().GetFormatMap().GetTopicRole();
    for (int i = 0; i < root.GetChildCount(); i++) {
        SCOPED_TRACE(kCategories[static_cast<size_t>(i)]);
        EXPECT_EQ(Child(root, i).GetShape()->GetRole(), nMainRole);
        EXPECT_EQ(Child(root, i).GetChildCount(), 0);
        EXPECT_EQ(Child(root, i).GetShape()->GetHyperlink(), nullptr);
    }
}

TEST_F(SolutionFindingTest, EachCategoryKeepsItsOwnFactors)
{
    CSolutionFindingSheet sheet(&m_Doc);
    const INT_PTR nResult = Run(sheet, [&](CSolutionFindingSheet& s) {
        Goal(s, "Goal");
        CSituationFactorsPage& step = *s.m_pStep2;
        const HWND hEdit = Item(step, IDC_SF_FACTOR);
        const HWND hList = Item(step, IDC_SF_FACTORS);
        const HWND hCombo = Item(step, IDC_SF_CATEGORY);
        EXPECT_EQ(::SendMessage(hCombo, CB_GETCOUNT, 0, 0), 7);
        // Step 2 opens with the first category already chosen, so factors can be typed without
        // touching the combo box.
        EXPECT_EQ(::SendMessage(hCombo, CB_GETCURSEL, 0, 0), 0);
        EXPECT_STREQ(step.m_strCategory, "Who");
        Enter(hEdit, "The team");
        Enter(hEdit, "The client");
        // The repeated text is deliberate: neither the list nor the tree may merge equal factors.
        Enter(hEdit, "The team");
        // Index 4 is "Why". The switch has to put away the three lines of "Who" before it shows
        // the still empty list of "Why"; going back to index 0 further down proves that they were
        // kept.
        ChooseCategory(s, 4);
        EXPECT_STREQ(step.m_strCategory, "Why");
        EXPECT_TRUE(Lines(hList).empty());
        Enter(hEdit, "Deadline");
        ChooseCategory(s, 0);
        EXPECT_EQ(Lines(hList), (Texts{"The team", "The client", "The team"}));
        // Next stores the list shown.
        Enter(hEdit, "The boss");
        Click(Button(s, ID_WIZNEXT));
        // Back keeps what was entered on the way.
        Click(Button(s, ID_WIZBACK));
        // The list handle from before Next is still used here, which relies on the page's window
        // surviving while another step is shown.
        EXPECT_EQ(Lines(hList), (Texts{"The team", "The client", "The team", "The boss"}));
        Click(Button(s, ID_WIZNEXT));
        Click(Button(s, ID_WIZNEXT));
        Click(Button(s, ID_WIZFINISH));
    });
    ASSERT_EQ(nResult, ID_WIZFINISH);
    EXPECT_EQ(ToTexts(sheet.m_Factors["Who"]), (Texts{"The team", "The client", "The team", "The boss"}));
    EXPECT_EQ(ToTexts(sheet.m_Factors["Why"]), (Texts{"Deadline"}));
    // The index operator would also create an empty list for a category that is absent, so this
    // line only shows that no factor strayed into "What". That the entries exist is checked on a
    // fresh sheet in the first test.
    EXPECT_TRUE(sheet.m_Factors["What"].empty());

    m_pTree = sheet.BuildSituationTree();
    ASSERT_NE(m_pTree, nullptr);
    CShapeTreeItem root = m_pTree->GetRoot();
    ASSERT_EQ(root.GetChildCount(), 7);
    // Child 0 of the root is "Who", and its factors are the next level of the tree.
    EXPECT_EQ(ChildTexts(Child(root, 0)), (Texts{"The team", "The client", "The team", "The boss"}))
        << "the same factor twice gives two branches, in entry order";
    EXPECT_EQ(ChildTexts(Child(root, 4)), (Texts{"Deadline"}));
    const int nSubRole = Drawing().GetFormatMap().GetSubTopicRole();
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(Child(Child(root, 0), i).GetShape()->GetRole(), nSubRole);
    // These are the categories other than 0 and 4, the two that were given factors.
    for (int i : {1, 2, 3, 5, 6})
        EXPECT_EQ(Child(root, i).GetChildCount(), 0) << kCategories[static_cast<size_t>(i)];
}

TEST_F(SolutionFindingTest, EnterAddsALineAndNeverMovesOn)
{
    struct Case {
        const char* id;
        // Counted from 0, so page 1 is step 2. The cases have to stay in page order, since the
        // loop only moves forward.
        int nPage;
        int nEdit;
        int nList;
    };
    const Case cases[] = {
        {"factors", 1, IDC_SF_FACTOR, IDC_SF_FACTORS},
        {"barriers", 2, IDC_SF_BARRIER, IDC_SF_BARRIERS},
        {"solutions", 3, IDC_SF_SOLUTION, IDC_SF_SOLUTIONS},
    };
    CSolutionFindingSheet sheet(&m_Doc);
    const INT_PTR nResult = Run(sheet, [&](CSolutionFindingSheet& s) {
        Goal(s, "Goal");
        for (const Case& c : cases) {
            SCOPED_TRACE(c.id);
            // Goal has already brought up page 1, so the first case needs no click, and each later
            // one needs a single Next.
            if (s.GetActiveIndex() != c.nPage)
                Click(Button(s, ID_WIZNEXT));
            CPropertyPage& page = *s.GetPage(c.nPage);
            ASSERT_EQ(s.GetActivePage(), &page);
            const HWND hEdit = Item(page, c.nEdit);
            const HWND hList = Item(page, c.nList);
            Enter(hEdit, "first");
            Enter(hEdit, "second");
            EXPECT_EQ(Lines(hList), (Texts{"first", "second"}));
            EXPECT_EQ(::GetWindowTextLength(hEdit), 0) << "the box is emptied";
            EXPECT_EQ(m_driver.Focus(), hEdit) << "ready for the next line";
            EXPECT_EQ(s.GetActivePage(), &page);
            // An empty box adds nothing, and Enter still goes no further.
            Press(VK_RETURN);
            EXPECT_EQ(Lines(hList).size(), 2u);
            EXPECT_EQ(s.GetActivePage(), &page);
            // The button adds as Enter does.
            ::SetWindowText(hEdit, "third");
            // The text was put into the box without typing, so the button has to read the box
            // itself and cannot depend on earlier key messages.
            Click(Item(page, IDC_SF_ADD));
            EXPECT_EQ(Lines(hList), (Texts{"first", "second", "third"}));
        }
        // Outside the edit box Enter is the wizard's again: Finish.
        ::SetFocus(Item(*s.m_pStep4, IDC_SF_SOLUTIONS));
        Press(VK_RETURN);
    });
    ASSERT_EQ(nResult, ID_WIZFINISH);
    // The category was never changed, so the lines of step 2 belong to the first one.
    EXPECT_EQ(ToTexts(sheet.m_Factors["Who"]), (Texts{"first", "second", "third"}));
    EXPECT_EQ(ToTexts(sheet.m_Barriers), (Texts{"first", "second", "third"}));
    EXPECT_EQ(ToTexts(sheet.m_Solutions), (Texts{"first", "second", "third"}));
}

TEST_F(SolutionFindingTest, RemoveTakesTheSelectedLineOnly)
{
    CSolutionFindingSheet sheet(&m_Doc);
    Run(sheet, [&](CSolutionFindingSheet& s) {
        Goal(s, "Goal");
        // Goal ends on step 2, and this click goes on to step 3, the page with the barriers.
        Click(Button(s, ID_WIZNEXT));
        CKnownBarriersPage& step = *s.m_pStep3;
        const HWND hEdit = Item(step, IDC_SF_BARRIER);
        const HWND hList = Item(step, IDC_SF_BARRIERS);
        const HWND hRemove = Item(step, IDC_SF_REMOVE);
        for (const char* line : {"Money", "Time", "Staff"})
            Enter(hEdit, line);
        // Adding lines selects none of them, so Remove finds no selection here, although the list
        // has three lines.
        Click(hRemove);
        EXPECT_EQ(Lines(hList), (Texts{"Money", "Time", "Staff"})) << "nothing selected, nothing removed";
        ::SendMessage(hList, LB_SETCURSEL, 1, 0);
        // Index 1 is "Time" now. After it has gone, the same index means "Staff", which is why the
        // second selection below also uses 1.
        Click(hRemove);
        EXPECT_EQ(Lines(hList), (Texts{"Money", "Staff"}));
        Click(hRemove);
        EXPECT_EQ(Lines(hList), (Texts{"Money", "Staff"})) << "the selection went with its line";
        ::SendMessage(hList, LB_SETCURSEL, 1, 0);
        Click(hRemove);
        EXPECT_EQ(Lines(hList), (Texts{"Money"}));
        // Only the list matters in this test, so the sheet is cancelled and its result ignored.
        Press(VK_ESCAPE);
    });
}

TEST_F(SolutionFindingTest, TheButtonsAndCaptionsFollowTheSteps)
{
    CSolutionFindingSheet sheet(&m_Doc);
    const INT_PTR nResult = Run(sheet, [&](CSolutionFindingSheet& s) {
        // A button counts as usable only when it is both visible and enabled, so it makes no
        // difference whether the wizard hides a button or greys it.
        auto enabled = [&](int nID) {
            const HWND h = Button(s, nID);
            return ::IsWindowVisible(h) && ::IsWindowEnabled(h);
        };
        struct Step {
            bool bBack;
            bool bNext;
            bool bFinish;
        };
        // One row for each step: Back is missing only on the first, and the last offers Finish in
        // place of Next.
        const Step steps[] = {{false, true, false},
                              {true, true, false},
                              {true, true, false},
                              {true, false, true}};
        for (int i = 0; i < 4; i++) {
            SCOPED_TRACE("step " + std::to_string(i + 1));
            char caption[64] = "";
            ::GetWindowText(s.GetSafeHwnd(), caption, sizeof caption);
            EXPECT_EQ(std::string(caption), "Solution Finding Assistant: Step " + std::to_string(i + 1));
            EXPECT_EQ(enabled(ID_WIZBACK), steps[i].bBack);
            EXPECT_EQ(enabled(ID_WIZNEXT), steps[i].bNext);
            EXPECT_EQ(enabled(ID_WIZFINISH), steps[i].bFinish);
            // The checks come before the move. Step 1 needs its goal typed, steps 2 and 3 only a
            // click, and after step 4 the loop ends without moving, so the Back below starts from
            // the last step.
            if (i == 0)
                Goal(s, "Goal");
            else if (i < 3)
                Click(Button(s, ID_WIZNEXT));
        }
        Click(Button(s, ID_WIZBACK));
        EXPECT_EQ(s.GetActivePage(), s.m_pStep3.get());
        Click(Button(s, IDCANCEL));
    });
    EXPECT_EQ(nResult, IDCANCEL);
    EXPECT_EQ(sheet.m_pGoalShape, nullptr) << "only Finish builds the goal";
}

TEST_F(SolutionFindingTest, HelpIsTakenAndDoesNothing)
{
    std::vector<std::string> topics;
    // The recording handler holds a reference to topics, so the previous handler must be put back
    // before this test returns.
    const MapHelpHandler previous = SetMapHelpHandler(
        [&](const CString& strTopic) { topics.emplace_back(static_cast<LPCTSTR>(strTopic)); });
    CSolutionFindingSheet sheet(&m_Doc);
    const INT_PTR nResult = Run(sheet, [&](CSolutionFindingSheet& s) {
        // Help is asked for in three ways, by the button, by F1 and by Shift+F1. None may reach
        // the handler, change the step or close the sheet.
        Click(Button(s, IDHELP));
        Press(VK_F1);
        m_driver.PressKeyWith(VK_F1, {VK_SHIFT});
        m_driver.RunUntilIdle();
        EXPECT_EQ(s.GetActivePage(), s.m_pStep1.get());
        Press(VK_ESCAPE);
    });
    SetMapHelpHandler(previous);
    EXPECT_EQ(nResult, IDCANCEL);
    EXPECT_TRUE(topics.empty());
}

TEST_F(SolutionFindingTest, AWebAddressMakesALinkAndTheTextStaysWhole)
{
    CSolutionFindingSheet sheet(&m_Doc);
    // The sheet is never shown: BuildSituationTree works from the factor lists alone, so they can
    // be filled directly, and no goal is needed.
    sheet.m_Factors["What"] = {"plain", "see http://example.org/plan today"};
    sheet.m_Factors["How"] = {"WWW.Example.com"};
    m_pTree = sheet.BuildSituationTree();
    ASSERT_NE(m_pTree, nullptr);
    const struct {
        const char* text;
        int nCategory;
        int nFactor;
        // The address is the part of the text from its start up to the next blank, exactly as
        // typed: the last case keeps its capitals and gets no scheme in front.
        const char* address;  // null: no link
    } cases[] = {
        {"plain", 1, 0, nullptr},
        {"see http://example.org/plan today", 1, 1, "http://example.org/plan"},
        {"WWW.Example.com", 5, 0, "WWW.Example.com"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The first index picks the category, 1 for "What" and 5 for "How"; the second picks the
        // factor in entry order.
        CPaint* pShape = Child(Child(m_pTree->GetRoot(), c.nCategory), c.nFactor).GetShape();
        ASSERT_NE(pShape, nullptr);
        EXPECT_EQ(TextOf(pShape), c.text);
        if (c.address == nullptr) {
            EXPECT_EQ(pShape->GetHyperlink(), nullptr);
            continue;
        }
        ASSERT_NE(pShape->GetHyperlink(), nullptr);
        EXPECT_EQ(pShape->GetHyperlink()->m_nLinkType, LINK_INTERNET);
        EXPECT_STREQ(pShape->GetHyperlink()->m_strAddress, c.address);
        EXPECT_EQ(pShape->GetDblClickAction(), 5);
    }
}

TEST_F(SolutionFindingTest, TheFormatMapChoosesTheBranchMasters)
{
    const struct {
        const char* id;
        int nTopicShape;
        int nSubShape;
        int nMainRole;
        int nSubRole;
    } cases[] = {
        {"curved", 0, 0, ROLE_MAIN_CURVED, ROLE_SUB_CURVED},
        {"straight", 3, 1, ROLE_MAIN_STRAIGHT, ROLE_SUB_ANGLED},
        {"rectangular", 8, 2, ROLE_MAIN_RECTANGULAR, ROLE_SUB_RECTANGULAR},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        CFormatMap& map = Drawing().GetFormatMap();
        // Main and sub-branch shapes are set independently; the second case pairs straight main
        // branches with angled sub-branches. Both must be set before the tree is built, as that is
        // when the roles are chosen.
        map.topic_shape.Set(c.nTopicShape);
        map.sub_shape.Set(c.nSubShape);
        // Checks the table's own premise first, so that a changed mapping from shape to role is
        // not mistaken for a fault of the tree.
        ASSERT_EQ(map.GetTopicRole(), c.nMainRole);
        ASSERT_EQ(map.GetSubTopicRole(), c.nSubRole);
        CSolutionFindingSheet sheet(&m_Doc);
        sheet.m_Factors["When"] = {"Now"};
        m_pTree = sheet.BuildSituationTree();
        ASSERT_NE(m_pTree, nullptr);
        CShapeTreeItem when = Child(m_pTree->GetRoot(), 3);
        EXPECT_EQ(when.GetShape()->GetRole(), c.nMainRole);
        // The table of master names is indexed by role, so the name shows that the shape came from
        // the matching master and did not merely have its role set.
        EXPECT_EQ(when.GetShape()->GetName(), BranchMasterNames[static_cast<size_t>(c.nMainRole)]);
        EXPECT_EQ(Child(when, 0).GetShape()->GetRole(), c.nSubRole);
        EXPECT_EQ(TextOf(Child(when, 0).GetShape()), "Now");
        // Each round has to clear its own tree. TearDown sees only the one m_pTree holds last, and
        // assigning the next tree would lose the way to the shapes of this one.
        DeleteUnplacedTreeShapes(m_pTree->GetRoot());
        m_pTree.reset();
    }
}

TEST_F(SolutionFindingTest, AMissingMasterMakesNoTree)
{
    const struct {
        const char* id;
        std::vector<std::string> masters;  // Branches.tvl's items
        const char* missing;
    } cases[] = {
        {"no analysis", {"MainBranchCurved", "SubBranchCurved"}, "Situational Analysis"},
        {"no main branch", {"Situational Analysis", "SubBranchCurved"}, "MainBranchCurved"},
        {"no sub-branch", {"Situational Analysis", "MainBranchCurved"}, "SubBranchCurved"},
    };
    // The missing names in the table are those of the curved masters, so the format map must ask
    // for curved branches; the assertions make sure that it does.
    Drawing().GetFormatMap().ApplyPreset(0);
    ASSERT_EQ(Drawing().GetFormatMap().GetTopicRole(), ROLE_MAIN_CURVED);
    ASSERT_EQ(Drawing().GetFormatMap().GetSubTopicRole(), ROLE_SUB_CURVED);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const std::string strFolder = testenv::MakeTempDir("solution-masters");
        ASSERT_TRUE(test_libraries::WriteBuiltInLibraries(strFolder));
        // Replaces the complete Branches.tvl written just before by one with only the listed
        // masters, so it must come second. The other built-in libraries stay complete.
        ASSERT_TRUE(test_libraries::WriteBranches(strFolder, c.masters));
        ASSERT_TRUE(LoadBuiltInLibraries(strFolder.c_str()));
        CSolutionFindingSheet sheet(&m_Doc);
        // One factor is needed for the last case: the tree then has a sub-branch to make and
        // cannot do without its master.
        sheet.m_Factors["Who"] = {"Me"};
        Texts boxes;
        // The handler keeps a reference to boxes, which lives for one round only, so it is taken
        // off again right after the call.
        m_driver.AnswerEveryMessageBox([&](const CString& text, const CString&, UINT) {
            boxes.emplace_back(static_cast<LPCTSTR>(text));
            return IDOK;
        });
        EXPECT_EQ(sheet.BuildSituationTree(), nullptr);
        m_driver.AnswerEveryMessageBox({});
        // Exactly one box: building stops at the first master that is missing and does not report
        // its consequences as well.
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].find(std::string("\"") + c.missing + "\""), std::string::npos) << boxes[0];
        EXPECT_NE(boxes[0].find("Branches.tvl"), std::string::npos) << boxes[0];
    }
}

TEST_F(SolutionFindingTest, TheTreeTakesTheLibrarysFontsIntoTheDocument)
{
    // Every master's text names font 9 of Branches.tvl, "Alpha"; the
    // document lists "Alpha" at its own index.
    const std::string strFolder = testenv::MakeTempDir("solution-fonts");
    ASSERT_TRUE(test_libraries::WriteBuiltInLibraries(strFolder));
    {
        // The library exists only inside this block. It is written to disk and destroyed, and the
        // test then works with what LoadBuiltInLibraries reads back.
        CLibrary library;
        library.m_strName = "Branches";
        CFontFace face;
        face.Set("Alpha", 0, 0);
        library.GetFontTable().InsertEntry(9, face);
        // A role of 0 marks the one master that is not a branch; the loop has it made by name
        // instead of by role.
        const std::pair<const char*, int> masters[] = {{"Situational Analysis", 0},
                                                       {"MainBranchCurved", ROLE_MAIN_CURVED},
                                                       {"SubBranchCurved", ROLE_SUB_CURVED}};
        for (const auto& [name, nRole] : masters) {
            std::unique_ptr<CPaint> pMaster = nRole != 0 ? minddata::NewBranchMaster(nRole)
                                                         : minddata::NewAssistantMaster(name);
            ASSERT_NE(pMaster->GetTextBlock(0), nullptr) << name;
            // The run stores only a font index, which means something only together with the font
            // table of the library or document it is used in. That is why a copied shape needs its
            // index translated.
            pMaster->GetTextBlock(0)->GetCharacterRun(0)->Font.SetValue(9);
            auto pItem = std::make_unique<CLibraryItem>();
            pItem->m_strName = name;
            pItem->SetShape(std::move(pMaster));
            library.AddItem(std::move(pItem));
        }
        ASSERT_TRUE(
            minddata::WriteLibraryFile(library, test_libraries::LibraryPath(strFolder, "Branches.tvl")));
    }
    ASSERT_TRUE(LoadBuiltInLibraries(strFolder.c_str()));
    Drawing().GetFormatMap().ApplyPreset(0);
    CFontFace alpha;
    alpha.Set("Alpha", 0, 0);
    const int nAlpha = Drawing().AppendFont(alpha);
    // If the document happened to give "Alpha" the index 9 too, the checks below would pass
    // without any translation.
    ASSERT_NE(nAlpha, 9);

    CSolutionFindingSheet sheet(&m_Doc);
    sheet.m_Factors["Who"] = {"Me"};
    m_pTree = sheet.BuildSituationTree();
    ASSERT_NE(m_pTree, nullptr);
    CShapeTreeItem root = m_pTree->GetRoot();
    const struct {
        const char* id;
        CPaint* pShape;
    } shapes[] = {
        {"analysis", root.GetShape()},
        {"category", Child(root, 0).GetShape()},
        {"factor", Child(Child(root, 0), 0).GetShape()},
    };
    for (const auto& c : shapes) {
        SCOPED_TRACE(c.id);
        ASSERT_NE(c.pShape, nullptr);
        // Each of the three levels comes from a different master, so each shows separately that
        // its font index was turned into the document's.
        EXPECT_EQ(c.pShape->GetTextBlock(0)->GetCharacterRun(0)->Font.GetValue(), nAlpha);
    }
    EXPECT_EQ(FindBranchMaster("MainBranchCurved")->GetTextBlock(0)->GetCharacterRun(0)->Font.GetValue(), 9)
        << "the library's master keeps its own";
}

// The run: the page holds what was there before a Cancel, the solution map
// alone after Finish.
TEST_F(SolutionFindingTest, TheRunBuildsTheSolutionMapOrLeavesThePage)
{
    // The box is known by its name: once Finish has deleted it, a new shape
    // may be given its address.
    const char* const pszOld = "Before the assistant";
    CPaint* pOld = AddBox(CDPoint(500, 500), true);
    ASSERT_NE(pOld, nullptr);
    pOld->SetName(pszOld);
    m_driver.AnswerModal(ModalKind::Dialog, [&](HWND) {
        m_driver.RunUntilIdle();
        Press(VK_ESCAPE);
    });
    // Cancelling returns false and leaves the same box, compared by address here, as the page's
    // only member.
    EXPECT_FALSE(RunSolutionAssistant(m_Doc, m_View));
    ASSERT_EQ(Root()->GetMemberCount(), 1);
    EXPECT_EQ(Root()->GetMember(0), pOld);
    EXPECT_EQ(Root()->GetMember(0)->GetName(), pszOld);
    EXPECT_EQ(GetMindWizardDoc(), nullptr);

    m_driver.AnswerModal(ModalKind::Dialog, [&](HWND hSheet) {
        m_driver.RunUntilIdle();
        // The sheet is created inside RunSolutionAssistant, so the test has no object to hand and
        // gets it from the window handle. The cast gives null if some other dialog came up.
        auto* pSheet = dynamic_cast<CSolutionFindingSheet*>(CWnd::FromHandle(hSheet));
        ASSERT_NE(pSheet, nullptr);
        // The wizard's document is set only while the assistant runs: it is null after the
        // cancelled run above and again after Finish.
        EXPECT_EQ(GetMindWizardDoc(), &m_Doc);
        Goal(*pSheet, "Launch");
        // Typed without choosing a category, so the factor belongs to "Who".
        Enter(Item(*pSheet->m_pStep2, IDC_SF_FACTOR), "Small team");
        Click(Button(*pSheet, ID_WIZNEXT));
        Enter(Item(*pSheet->m_pStep3, IDC_SF_BARRIER), "Budget");
        Click(Button(*pSheet, ID_WIZNEXT));
        for (const char* solution : {"Sponsor", "Phases"})
            Enter(Item(*pSheet->m_pStep4, IDC_SF_SOLUTION), solution);
        Click(Button(*pSheet, ID_WIZFINISH));
    });
    EXPECT_TRUE(RunSolutionAssistant(m_Doc, m_View));
    EXPECT_EQ(GetMindWizardDoc(), nullptr);
    // The page's members are in no assumed order. This pass finds the single shapes by name, or
    // the goal by its text, and counts one shape named "Solutions" for each solution entered.
    int nLines = 0;
    CPaint* pAnalysis = nullptr;
    CPaint* pBarriers = nullptr;
    CPaint* pGoal = nullptr;
    std::vector<CPaint*> members;
    for (int i = 0; i < Root()->GetMemberCount(); i++) {
        CPaint* pMember = Root()->GetMember(i);
        const CString strName = pMember->GetName();
        EXPECT_NE(strName, pszOld);
        if (strName == "Solutions")
            ++nLines;
        else if (strName == "Situational Analysis")
            pAnalysis = pMember;
        else if (strName == "Barriers")
            pBarriers = pMember;
        else if (TextOf(pMember) == "Launch")
            pGoal = pMember;
        members.push_back(pMember);
    }
    EXPECT_EQ(nLines, 2);
    ASSERT_NE(pAnalysis, nullptr);
    EXPECT_EQ(TextOf(pAnalysis), "Situational\nAnalysis");
    ASSERT_NE(pBarriers, nullptr);
    // Only looks for the barrier within the text, so anything else the shape's text holds does not
    // matter.
    EXPECT_NE(TextOf(pBarriers).find("Budget"), std::string::npos) << TextOf(pBarriers);
    EXPECT_NE(pGoal, nullptr) << "the goal's shape is on the page";
    int nCategories = 0;
    int nFactors = 0;
    // A second pass is needed because a category may come before the analysis shape among the
    // members, when pAnalysis would still be null.
    for (CPaint* pMember : members) {
        // Categories are members of the page like all the others and are known by the branch they
        // hang on. The factor hangs on "Who" and not on the analysis itself, so it reaches the
        // second test and is counted by its text.
        if (pMember->GetParentBranch() == pAnalysis)
            ++nCategories;
        else if (TextOf(pMember) == "Small team")
            ++nFactors;
    }
    EXPECT_EQ(nCategories, 7);
    EXPECT_EQ(nFactors, 1);
}

// Here the sheet is completed with Finish and the failure comes from the masters, at the goal, the
// analysis or the solution lines. Each must give one message and the same false result as Cancel.
TEST_F(SolutionFindingTest, AMissingMasterEndsTheRunAsCancelDoes)
{
    const struct {
        const char* id;
        std::vector<std::string> masters;  // Branches.tvl's items
        const char* missing;
    } cases[] = {
        {"no text box for the goal",
         {"Situational Analysis", "MainBranchCurved", "SubBranchCurved", "Barriers", "Solutions", "GOAL"},
         "TextBox"},
        {"no analysis",
         {"TextBox", "MainBranchCurved", "SubBranchCurved", "Barriers", "Solutions", "GOAL"},
         "Situational Analysis"},
        {"no solution line",
         {"TextBox", "Situational Analysis", "MainBranchCurved", "SubBranchCurved", "Barriers", "GOAL"},
         "Solutions"},
    };
    // Keeps the branch masters curved, as listed in the table, so that the only master lacking in
    // each case is the one named as missing.
    Drawing().GetFormatMap().ApplyPreset(0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const std::string strFolder = testenv::MakeTempDir("solution-run");
        ASSERT_TRUE(test_libraries::WriteBuiltInLibraries(strFolder));
        ASSERT_TRUE(test_libraries::WriteBranches(strFolder, c.masters));
        ASSERT_TRUE(LoadBuiltInLibraries(strFolder.c_str()));
        m_driver.AnswerModal(ModalKind::Dialog, [&](HWND hSheet) {
            m_driver.RunUntilIdle();
            auto* pSheet = dynamic_cast<CSolutionFindingSheet*>(CWnd::FromHandle(hSheet));
            ASSERT_NE(pSheet, nullptr);
            Goal(*pSheet, "Goal");
            Enter(Item(*pSheet->m_pStep2, IDC_SF_FACTOR), "Factor");
            Click(Button(*pSheet, ID_WIZNEXT));
            Click(Button(*pSheet, ID_WIZNEXT));
            // Barriers were passed over empty, but one solution is entered, because without it the
            // last case would have no line to draw from the "Solutions" master.
            Enter(Item(*pSheet->m_pStep4, IDC_SF_SOLUTION), "Solution");
            Click(Button(*pSheet, ID_WIZFINISH));
        });
        Texts boxes;
        // The boxes appear while RunSolutionAssistant is running, so this handler, like the
        // dialog's answer, has to be in place before the call.
        m_driver.AnswerEveryMessageBox([&](const CString& text, const CString&, UINT) {
            boxes.emplace_back(static_cast<LPCTSTR>(text));
            return IDOK;
        });
        EXPECT_FALSE(RunSolutionAssistant(m_Doc, m_View));
        m_driver.AnswerEveryMessageBox({});
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].find(std::string("\"") + c.missing + "\""), std::string::npos) << boxes[0];
        // The failed run must also clear the wizard's document, or the next round would start with
        // one already set.
        EXPECT_EQ(GetMindWizardDoc(), nullptr);
    }
}

}  // namespace
