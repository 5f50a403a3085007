// The map assistant through the test driver: the three steps typed and
// clicked, the tree Finish leaves for each branch form with the format map
// it sets, web addresses made links, the central theme from a chosen master
// or picture, Back keeping what was typed, Cancel, the topic keys, the form
// previews, and the whole run building the map on the page.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document/FormatMap.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Hyperlink.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/ShapeTree.h"
#include "engine/shapes/TextBlock.h"
#include "maps/BranchMasterNames.h"
#include "maps/BuiltInLibraries.h"
#include "maps/MapHelp.h"
#include "maps/MindWizard.h"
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

// Whether the shape is a copy of the "TextBox" master: its role and text
// block.
bool IsTextBoxCopy(CPaint* pShape)
{
    // Looked up in the loaded libraries on each call, so the answer depends on what is loaded now.
    // Without that master no shape passes.
    const CPaint* pMaster = FindBranchMaster(BranchMasterNames[4]);
    // The group test matters for picture themes: there the text box is a member of a group, and
    // the group itself must not pass as a plain text box.
    return pShape != nullptr && pMaster != nullptr && pShape->GetRole() == pMaster->GetRole()
        && pShape->GetTextBlock(0) != nullptr && dynamic_cast<CGroup*>(pShape) == nullptr;
}

// A null shape and a shape without a text block both read as "". A test that expects empty text
// therefore proves little unless it first asserts that the block exists. The result is a copy, so
// it outlives the shape.
std::string TextOf(CPaint* pShape)
{
    CTextBlock* pText = pShape != nullptr ? pShape->GetTextBlock(0) : nullptr;
    return pText != nullptr ? static_cast<const char*>(pText->GetText()) : "";
}

// Shared helpers for driving the assistant by mouse and keyboard. A test either runs the dialog
// through Run and then calls BuildMapTree, or fills the steps' members directly and skips the
// dialog.
class MindWizardTest : public MapFixture {
protected:
    // A fatal failure here makes gtest skip the test body, so no test runs without its masters.
    void SetUp() override { ASSERT_TRUE(LoadLibraries()); }
    void TearDown() override
    {
        // The shapes of a built tree sit on no page, so they are deleted through the tree while it
        // still lists them. This also covers a test that stopped early at a failed assertion.
        if (m_pTree)
            DeleteUnplacedTreeShapes(m_pTree->GetRoot());
        // The assistant's document is global state. It is cleared here because m_Doc goes away
        // with the fixture.
        SetMindWizardDoc(nullptr);
    }

    // Runs the assistant on the document; body drives it with the sheet.
    INT_PTR Run(CMindWizard& wizard, const std::function<void(CMindWizard&)>& body)
    {
        // DoModal blocks until the sheet closes, so the body is registered beforehand and the
        // driver calls it while the sheet is up. The first idle run lets the sheet finish opening;
        // the last one handles what the body left pending. The body has to end by closing the
        // sheet, with Finish or Escape.
        m_driver.AnswerModal(ModalKind::Dialog, [&](HWND) {
            m_driver.RunUntilIdle();
            body(wizard);
            m_driver.RunUntilIdle();
        });
        // Returns the command that closed the sheet: ID_WIZFINISH after Finish, IDCANCEL after
        // Escape.
        return wizard.DoModal();
    }

    // A property page gets its window when it is first shown, so a control can be looked up only
    // once its step has been reached. Before that the result is null.
    HWND Item(CWnd& page, int nID) { return ::GetDlgItem(page.GetSafeHwnd(), nID); }

    void Click(HWND hItem)
    {
        // A failed ASSERT in a helper returns from the helper only; the test itself goes on with
        // the step not done.
        ASSERT_NE(hItem, nullptr);
        RECT rc{};
        ::GetClientRect(hItem, &rc);
        // A client rectangle starts at 0,0, so half of right and bottom is the control's centre.
        m_driver.Click(hItem, {rc.right / 2, rc.bottom / 2});
        m_driver.RunUntilIdle();
    }
    void Press(UINT nKey)
    {
        // No window is named here: the key goes to the one with the focus, so the caller sets the
        // focus first.
        m_driver.PressKey(nKey);
        m_driver.RunUntilIdle();
    }
    void Type(HWND hEdit, const char* text)
    {
        ::SetFocus(hEdit);
        // Typing replaces the selection or is inserted at the caret; text already in the edit is
        // not cleared first.
        m_driver.TypeText(text);
        m_driver.RunUntilIdle();
    }

    // Step 1's text, step 2's topics typed with Return, step 3's form
    // chosen in the list, then Finish.
    void Fill(CMindWizard& wizard, const char* central, const std::vector<const char*>& topics, int nForm)
    {
        // Expects the sheet to stand on step 1. A wizard started on a later step cannot be filled
        // this way.
        Type(Item(wizard.m_step1, IDC_MW_CENTRAL_TEXT), central);
        Click(::GetDlgItem(wizard.GetSafeHwnd(), ID_WIZNEXT));
        for (const char* topic : topics) {
            Type(Item(wizard.m_step2, IDC_MW_TOPIC), topic);
            // Return adds the topic and leaves the edit's text selected, so the next topic typed
            // replaces it. Without that selection "Sea" and "Hills" would run together in the
            // edit.
            Press(VK_RETURN);
        }
        Click(::GetDlgItem(wizard.GetSafeHwnd(), ID_WIZNEXT));
        // CB_SETCURSEL does not notify the parent, so the CBN_SELCHANGE that a user's choice would
        // send is sent by hand. Without it the page would not learn of the new form.
        const HWND hForm = Item(wizard.m_step3, IDC_MW_FORM);
        ::SetFocus(hForm);
        ::SendMessage(hForm, CB_SETCURSEL, static_cast<WPARAM>(nForm), 0);
        ::SendMessage(wizard.m_step3.GetSafeHwnd(), WM_COMMAND, MAKELONG(IDC_MW_FORM, CBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(hForm));
        Click(::GetDlgItem(wizard.GetSafeHwnd(), ID_WIZFINISH));
    }

    // Held by the fixture rather than by the test, so TearDown can still delete the shapes after a
    // failed assertion.
    std::unique_ptr<CShapeTree> m_pTree;
};

TEST_F(MindWizardTest, EachFormGivesItsBranchesAndFormatMap)
{
    struct Case {
        // Position in step 3's list, and also the value expected in topic_shape afterwards.
        int nForm;
        int nRole;     // the main branches'
        // The narrow and wide forms share the style of the full form before them: 1 and 2 give 0
        // as form 0 does, 4 and 5 give 1 as form 3 does, though they do not reset the map.
        int nSub;      // the sub-topic style afterwards (a preset's own)
        bool bPreset;  // the whole map reset to a preset
    };
    const Case cases[] = {
        {0, ROLE_MAIN_CURVED, 0, true},
        {1, ROLE_MAIN_CURVED_NARROW, 0, false},
        {2, ROLE_MAIN_CURVED_WIDE, 0, false},
        {3, ROLE_MAIN_STRAIGHT, 1, true},
        {4, ROLE_MAIN_STRAIGHT_NARROW, 1, false},
        {5, ROLE_MAIN_STRAIGHT_WIDE, 1, false},
        {6, ROLE_MAIN_ARROW, 3, true},
        {7, ROLE_MAIN_CLOUDY, 0, true},
        {8, ROLE_MAIN_RECTANGULAR, 2, true},
        {9, ROLE_MAIN_ROUND, 0, true},
        {10, ROLE_MAIN_STAR, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("form " + std::to_string(c.nForm));
        CFormatMap& map = Drawing().GetFormatMap();
        // The format map belongs to the drawing and carries over from row to row, so each row
        // starts from the same preset. This has to come before the line width is set, which a
        // preset would overwrite, and before the wizard is built, which reads its starting form
        // from the map.
        map.ApplyPreset(0);
        map.sub_line_width.Set(7);  // a setting only a preset resets
        CMindWizard wizard(nullptr, 0, &m_Doc);
        const INT_PTR nResult = Run(wizard, [&](CMindWizard& w) {
            Fill(w, "Holiday", {"Sea", "Hills", "Town"}, c.nForm);
        });
        ASSERT_EQ(nResult, ID_WIZFINISH);
        EXPECT_EQ(wizard.m_step3.m_nForm, c.nForm);
        // The sheet is closed by now, so the tree is built from what the steps stored in their
        // members, not from their controls.
        m_pTree = wizard.BuildMapTree();
        ASSERT_NE(m_pTree, nullptr);
        CShapeTreeItem root = m_pTree->GetRoot();
        EXPECT_TRUE(IsTextBoxCopy(root.GetShape()));
        EXPECT_EQ(TextOf(root.GetShape()), "Holiday");
        // The loop below reads children 0 to 2, so a wrong count has to stop the test here.
        ASSERT_EQ(root.GetChildCount(), 3);
        const char* topics[] = {"Sea", "Hills", "Town"};
        for (int i = 0; i < 3; i++) {
            CShapeTreeItem child;
            ASSERT_TRUE(root.GetChild(i, child));
            EXPECT_EQ(child.GetShape()->GetRole(), c.nRole);
            EXPECT_EQ(TextOf(child.GetShape()), topics[i]);
            EXPECT_EQ(child.GetShape()->GetHyperlink(), nullptr);
        }
        EXPECT_EQ(map.topic_shape.Get(), c.nForm);
        EXPECT_EQ(map.sub_shape.Get(), c.nSub);
        EXPECT_EQ(map.GetTopicRole(), c.nRole);
        // The 7 set above survives where only the form changes, as for form 1, and is gone where a
        // preset was applied, as for form 3.
        EXPECT_EQ(map.sub_line_width.Get() != 7, c.bPreset);
        // Deleted here because the next row puts another tree in m_pTree. The pointer is then
        // reset, so that TearDown does not delete the same shapes again.
        DeleteUnplacedTreeShapes(m_pTree->GetRoot());
        m_pTree.reset();
    }
}

TEST_F(MindWizardTest, WebAddressesBecomeLinksFollowedOnADoubleClick)
{
    CMindWizard wizard(nullptr, 0, &m_Doc);
    ASSERT_EQ(Run(wizard,
                  [&](CMindWizard& w) {
                      Fill(w, "Our site http://example.org/start today", {"plain", "see WWW.Example.com"}, 3);
                  }),
              ID_WIZFINISH);
    m_pTree = wizard.BuildMapTree();
    ASSERT_NE(m_pTree, nullptr);
    CPaint* pTheme = m_pTree->GetRoot().GetShape();
    EXPECT_EQ(TextOf(pTheme), "Our site http://example.org/start today") << "the text stays whole";
    ASSERT_NE(pTheme->GetHyperlink(), nullptr);
    EXPECT_EQ(pTheme->GetHyperlink()->m_nLinkType, LINK_INTERNET);
    EXPECT_STREQ(pTheme->GetHyperlink()->m_strAddress, "http://example.org/start");
    EXPECT_EQ(pTheme->GetDblClickAction(), 5);
    CShapeTreeItem plain;
    CShapeTreeItem linked;
    ASSERT_TRUE(m_pTree->GetRoot().GetChild(0, plain));
    ASSERT_TRUE(m_pTree->GetRoot().GetChild(1, linked));
    EXPECT_EQ(plain.GetShape()->GetHyperlink(), nullptr);
    ASSERT_NE(linked.GetShape()->GetHyperlink(), nullptr);
    EXPECT_STREQ(linked.GetShape()->GetHyperlink()->m_strAddress, "WWW.Example.com");
    EXPECT_EQ(linked.GetShape()->GetDblClickAction(), 5);
}

TEST_F(MindWizardTest, TheCentralThemeFromACandidateWithAndWithoutText)
{
    // No wizard is built in this test, so the document it would have been given is set by hand.
    // TearDown clears it.
    SetMindWizardDoc(&m_Doc);
    CMindwizStep1 step;
    step.m_strCentralText = "Plan www.plan.example";
    // A topical set's master with text: a copy holding the central text.
    const std::unique_ptr<CPaint> pWithText = minddata::NewBranchMaster(ROLE_MAIN_ROUND);
    // Without a block TextOf would give "" anyway, and the later check that the candidate's text
    // stayed empty would prove nothing.
    ASSERT_NE(pWithText->GetTextBlock(0), nullptr);
    std::unique_ptr<CPaint> pTheme = step.BuildCentralThemeFrom(pWithText.get());
    ASSERT_NE(pTheme, nullptr);
    EXPECT_NE(pTheme.get(), pWithText.get()) << "the candidate is copied, never handed out";
    EXPECT_EQ(pTheme->GetRole(), ROLE_MAIN_ROUND);
    EXPECT_EQ(TextOf(pTheme.get()), "Plan www.plan.example");
    // The central text was written to the copy only.
    EXPECT_EQ(TextOf(pWithText.get()), "");
    ASSERT_NE(pTheme->GetHyperlink(), nullptr);
    EXPECT_STREQ(pTheme->GetHyperlink()->m_strAddress, "www.plan.example");

    // A picture (no text block): a picture theme, the group of a copy of
    // the picture and a "TextBox" copy holding the text, placed by the
    // group's control.
    auto pPicture = std::make_unique<CGroup>();
    // A size unlike a default one, so that the member found in the theme can be recognised as a
    // copy of this picture.
    pPicture->GetTransformCells()->Width.SetValue(300);
    pPicture->GetTransformCells()->Height.SetValue(200);
    pTheme = step.BuildCentralThemeFrom(pPicture.get());
    auto* pGroup = dynamic_cast<CGroup*>(pTheme.get());
    ASSERT_NE(pGroup, nullptr);
    ASSERT_EQ(pGroup->GetMemberCount(), 2);
    EXPECT_NE(pGroup->GetMember(0), pPicture.get());
    EXPECT_DOUBLE_EQ(pGroup->GetMember(0)->GetTransformCells()->Width.GetValue(), 300.0);
    CPaint* pTextBox = pGroup->GetMember(1);
    EXPECT_TRUE(IsTextBoxCopy(pTextBox));
    EXPECT_EQ(TextOf(pTextBox), "Plan www.plan.example");
    EXPECT_EQ(pTextBox->GetParent(), pGroup);
    // The pin is a formula on the group's control, not a fixed number, so the text follows when
    // that control is moved.
    EXPECT_NE(std::string(pTextBox->GetTransformCells()->PinX.GetFormulaText()).find("Parent.Controls.X"),
              std::string::npos);
    ASSERT_NE(pTheme->GetHyperlink(), nullptr) << "the link goes on the theme itself";
    EXPECT_EQ(pTextBox->GetHyperlink(), nullptr);

    // No candidate: the text box alone, with its pin where asked.
    pTheme = step.BuildCentralThemeFrom(nullptr);
    ASSERT_NE(pTheme, nullptr);
    EXPECT_TRUE(IsTextBoxCopy(pTheme.get()));
    // The second argument is the pin: 12 and 34 come back unchanged as PinX and PinY.
    std::unique_ptr<CPaint> pText = step.MakeCentralText(nullptr, CDPoint(12.0, 34.0));
    ASSERT_NE(pText, nullptr);
    EXPECT_DOUBLE_EQ(pText->GetTransformCells()->PinX.GetValue(), 12.0);
    EXPECT_DOUBLE_EQ(pText->GetTransformCells()->PinY.GetValue(), 34.0);
}

TEST_F(MindWizardTest, BackKeepsWhatWasTypedAndTheButtonsFollowTheSteps)
{
    CMindWizard wizard(nullptr, 0, &m_Doc);
    const INT_PTR nResult = Run(wizard, [&](CMindWizard& w) {
        const HWND hSheet = w.GetSafeHwnd();
        // A button counts as enabled only if it is also visible, because a wizard sheet may hide a
        // button instead of greying it, as when Finish takes the place of Next.
        auto enabled = [&](int nID) {
            const HWND h = ::GetDlgItem(hSheet, nID);
            return ::IsWindowVisible(h) && ::IsWindowEnabled(h);
        };
        EXPECT_FALSE(enabled(ID_WIZBACK));
        EXPECT_TRUE(enabled(ID_WIZNEXT));
        EXPECT_FALSE(enabled(ID_WIZFINISH));
        char caption[64] = "";
        ::GetWindowText(hSheet, caption, sizeof caption);
        EXPECT_STREQ(caption, "Orbita Assistant: Step1");
        Type(Item(w.m_step1, IDC_MW_CENTRAL_TEXT), "Garden");
        Click(::GetDlgItem(hSheet, ID_WIZNEXT));
        EXPECT_TRUE(enabled(ID_WIZBACK));
        EXPECT_TRUE(enabled(ID_WIZNEXT));
        Type(Item(w.m_step2, IDC_MW_TOPIC), "Roses");
        Press(VK_RETURN);
        Click(::GetDlgItem(hSheet, ID_WIZNEXT));
        EXPECT_TRUE(enabled(ID_WIZBACK));
        EXPECT_FALSE(enabled(ID_WIZNEXT));
        EXPECT_TRUE(enabled(ID_WIZFINISH));
        ::GetWindowText(hSheet, caption, sizeof caption);
        EXPECT_STREQ(caption, "Orbita Assistant: Step3");
        Click(::GetDlgItem(hSheet, ID_WIZBACK));
        Click(::GetDlgItem(hSheet, ID_WIZBACK));
        EXPECT_EQ(w.GetActivePage(), &w.m_step1);
        char text[64] = "";
        ::GetWindowText(Item(w.m_step1, IDC_MW_CENTRAL_TEXT), text, sizeof text);
        EXPECT_STREQ(text, "Garden");
        Click(::GetDlgItem(hSheet, ID_WIZNEXT));
        // The topic list has survived the way back to step 1, and Next did not add "Roses" a
        // second time although Return had left it in the edit.
        EXPECT_EQ(::SendMessage(Item(w.m_step2, IDC_MW_TOPICS), LB_GETCOUNT, 0, 0), 1);
        Click(::GetDlgItem(hSheet, ID_WIZNEXT));
        Click(::GetDlgItem(hSheet, ID_WIZFINISH));
    });
    EXPECT_EQ(nResult, ID_WIZFINISH);
    EXPECT_STREQ(wizard.m_step1.m_strCentralText, "Garden");
    ASSERT_EQ(wizard.m_step2.m_topics.size(), 1u);
    EXPECT_STREQ(wizard.m_step2.m_topics[0], "Roses");
}

TEST_F(MindWizardTest, TopicsAreAddedWithReturnAndRemovedWithDelete)
{
    // The second argument is the step to open on, counted from 0: 1 opens the topics, 2 the forms.
    CMindWizard wizard(nullptr, 1, &m_Doc);
    Run(wizard, [&](CMindWizard& w) {
        const HWND hEdit = Item(w.m_step2, IDC_MW_TOPIC);
        const HWND hList = Item(w.m_step2, IDC_MW_TOPICS);
        for (const char* topic : {"one", "two", "three", "four"}) {
            Type(hEdit, topic);
            Press(VK_RETURN);
            EXPECT_EQ(m_driver.Focus(), hEdit);
            // EM_GETSEL packs the start in the low word and the end in the high word. For "three"
            // that is 0 and 5, the whole text.
            const LRESULT sel = ::SendMessage(hEdit, EM_GETSEL, 0, 0);
            EXPECT_EQ(LOWORD(sel), 0);
            EXPECT_EQ(HIWORD(sel), static_cast<WORD>(std::strlen(topic))) << "selected for the next one";
            ::SetWindowText(hEdit, "");
        }
        EXPECT_EQ(w.GetActivePage(), &w.m_step2) << "Return in the edit does not press Next";
        // An empty topic is not added.
        Press(VK_RETURN);
        // The edit was emptied at the end of the loop, so that last Return had nothing to add and
        // the count stays at four.
        EXPECT_EQ(::SendMessage(hList, LB_GETCOUNT, 0, 0), 4);
        ::SendMessage(hList, LB_SETSEL, TRUE, 1);
        ::SendMessage(hList, LB_SETSEL, TRUE, 3);
        ::SetFocus(hList);
        // Positions 1 and 3, "two" and "four", go together. Removing the first moves the others
        // up, so "four" would then be at 2; the removal has to allow for this to leave "one" and
        // "three".
        Press(VK_DELETE);
        EXPECT_EQ(::SendMessage(hList, LB_GETCOUNT, 0, 0), 2);
        // Nothing selected: nothing removed.
        Click(Item(w.m_step2, IDC_MW_REMOVE_TOPIC));
        EXPECT_EQ(::SendMessage(hList, LB_GETCOUNT, 0, 0), 2);
        Press(VK_ESCAPE);
    });
    // The run ended with Escape, yet the topics are there: step 2 updates m_topics as the list
    // changes, not on Finish.
    ASSERT_EQ(wizard.m_step2.m_topics.size(), 2u);
    EXPECT_STREQ(wizard.m_step2.m_topics[0], "one");
    EXPECT_STREQ(wizard.m_step2.m_topics[1], "three");
}

TEST_F(MindWizardTest, TheFormListStartsAtTheMapsFormWithItsPreview)
{
    // Set before the wizard is built, since step 3 takes its starting form from the map in the
    // constructor.
    Drawing().GetFormatMap().topic_shape.Set(8);
    CMindWizard wizard(nullptr, 2, &m_Doc);
    // Declared outside the body so that the handle can be examined again once the sheet is gone.
    HBITMAP hShown = nullptr;
    const INT_PTR nResult = Run(wizard, [&](CMindWizard& w) {
        const HWND hForm = Item(w.m_step3, IDC_MW_FORM);
        // A form's number is its position in the list, so the order of the entries matters: 0 is
        // Curved, 8 Rectangular, 10 Star.
        EXPECT_EQ(::SendMessage(hForm, CB_GETCOUNT, 0, 0), CMindwizStep3::kFormCount);
        char text[64] = "";
        ::SendMessage(hForm, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(text));
        EXPECT_STREQ(text, "Curved");
        ::SendMessage(hForm, CB_GETLBTEXT, 10, reinterpret_cast<LPARAM>(text));
        EXPECT_STREQ(text, "Star");
        EXPECT_EQ(::SendMessage(hForm, CB_GETCURSEL, 0, 0), 8);
        ::SendMessage(hForm, CB_GETLBTEXT, 8, reinterpret_cast<LPARAM>(text));
        EXPECT_STREQ(text, "Rectangular");
        const HWND hPreview = Item(w.m_step3, IDC_MW_FORM_PREVIEW);
        const auto hRectangular =
            reinterpret_cast<HBITMAP>(::SendMessage(hPreview, STM_GETIMAGE, IMAGE_BITMAP, 0));
        EXPECT_NE(hRectangular, nullptr);
        ::SendMessage(hForm, CB_SETCURSEL, 2, 0);
        ::SendMessage(w.m_step3.GetSafeHwnd(), WM_COMMAND, MAKELONG(IDC_MW_FORM, CBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(hForm));
        // STM_GETIMAGE gives the bitmap the control shows now. A handle different from the one
        // before proves that the preview followed the selection.
        hShown = reinterpret_cast<HBITMAP>(::SendMessage(hPreview, STM_GETIMAGE, IMAGE_BITMAP, 0));
        EXPECT_NE(hShown, nullptr);
        EXPECT_NE(hShown, hRectangular);
        BITMAP bm{};
        EXPECT_NE(::GetObject(hShown, sizeof bm, &bm), 0);
        Press(VK_ESCAPE);
    });
    EXPECT_EQ(nResult, IDCANCEL);
    // The choice is stored when the selection changes, so it is kept even though the sheet was
    // cancelled.
    EXPECT_EQ(wizard.m_step3.m_nForm, 2);
    BITMAP bm{};
    // GetObject returns 0 for a handle that is no longer a GDI object, which shows that the bitmap
    // was deleted with the window.
    EXPECT_EQ(::GetObject(hShown, sizeof bm, &bm), 0) << "the previews go with the page's window";
}

TEST_F(MindWizardTest, TheRunBuildsTheMapOrLeavesThePage)
{
    // The box is known by its name: once Finish has deleted it, a new shape
    // may be given its address.
    const char* const pszOld = "Before the assistant";
    CPaint* pOld = AddBox(CDPoint(500, 500), true);
    ASSERT_NE(pOld, nullptr);
    pOld->SetName(pszOld);
    // Cancel: nothing changes, and the caller is told to close.
    m_driver.AnswerModal(ModalKind::Dialog, [&](HWND) {
        // RunMapAssistant builds its own wizard, so Run cannot be used and the handler is
        // registered directly, before the call that blocks.
        m_driver.RunUntilIdle();
        Press(VK_ESCAPE);
    });
    EXPECT_FALSE(RunMapAssistant(m_Doc, m_View));
    ASSERT_EQ(Root()->GetMemberCount(), 1);
    EXPECT_EQ(Root()->GetMember(0)->GetName(), pszOld);
    EXPECT_EQ(GetMindWizardDoc(), nullptr);

    // Finish: the page holds the new map alone, without an undo step for
    // the shapes that went.
    const int nSteps = History().GetCount();
    m_driver.AnswerModal(ModalKind::Dialog, [&](HWND hSheet) {
        m_driver.RunUntilIdle();
        // For a window created through an MFC object FromHandle returns that very object, so the
        // cast reaches the wizard living inside RunMapAssistant.
        auto* pWizard = dynamic_cast<CMindWizard*>(CWnd::FromHandle(hSheet));
        ASSERT_NE(pWizard, nullptr);
        Fill(*pWizard, "Trip", {"North", "South"}, 0);
    });
    EXPECT_TRUE(RunMapAssistant(m_Doc, m_View));
    CPaint* pTheme = Root()->FindCentralTheme();
    ASSERT_NE(pTheme, nullptr);
    EXPECT_EQ(TextOf(pTheme), "Trip");
    int nMain = 0;
    for (int i = 0; i < Root()->GetMemberCount(); i++) {
        CPaint* pMember = Root()->GetMember(i);
        EXPECT_NE(pMember->GetName(), pszOld);
        if (pMember->GetRole() == ROLE_MAIN_CURVED) {
            ++nMain;
            // The branches are not just drawn beside the theme: each main branch is registered as
            // hanging on it.
            EXPECT_EQ(pMember->GetParentBranch(), pTheme);
        }
    }
    EXPECT_EQ(nMain, 2);
    EXPECT_LE(History().GetCount(), nSteps + 1) << "at most the map's own step";
}

TEST_F(MindWizardTest, AMissingMasterEndsTheAssistantAsCancelDoes)
{
    struct Case {
        const char* name;
        // Form 3 needs "TextBox" for the theme and "MainBranchStraight" for the topics. The first
        // row lacks the one, the second the other, and "MainBranchCurved" is not taken in its
        // stead.
        std::vector<std::string> masters;  // Branches.tvl's items
        bool bTopics;
        const char* missing;  // named by the message; null: the tree is built
    };
    const Case cases[] = {
        {"no TextBox", {"MainBranchStraight", "SubBranchCurved"}, true, "TextBox"},
        {"no master of the form", {"TextBox", "MainBranchCurved"}, true, "MainBranchStraight"},
        {"no topics need no branch master", {"TextBox"}, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string strFolder = testenv::MakeTempDir("wizard-masters");
        // The complete set is written first, then Branches.tvl is replaced by one with this row's
        // masters. Loading the folder puts these libraries in place of those from SetUp.
        ASSERT_TRUE(test_libraries::WriteBuiltInLibraries(strFolder));
        ASSERT_TRUE(test_libraries::WriteBranches(strFolder, c.masters));
        ASSERT_TRUE(LoadBuiltInLibraries(strFolder.c_str()));
        CFormatMap& map = Drawing().GetFormatMap();
        map.ApplyPreset(0);
        CMindWizard wizard(nullptr, 0, &m_Doc);
        // The members are filled directly and the sheet is never opened; BuildMapTree needs no
        // window.
        wizard.m_step1.m_strCentralText = "Theme";
        if (c.bTopics)
            wizard.m_step2.m_topics = {"a", "b"};
        wizard.m_step3.m_nForm = 3;
        std::vector<std::string> boxes;
        m_driver.AnswerEveryMessageBox([&](const CString& text, const CString&, UINT) {
            boxes.emplace_back(static_cast<LPCTSTR>(text));
            return IDOK;
        });
        m_pTree = wizard.BuildMapTree();
        // The handler refers to boxes, which ends with this pass of the loop, so it is removed
        // before a later message box could call it.
        m_driver.AnswerEveryMessageBox({});
        if (c.missing == nullptr) {
            ASSERT_NE(m_pTree, nullptr);
            EXPECT_EQ(m_pTree->GetRoot().GetChildCount(), 0);
            EXPECT_TRUE(boxes.empty());
            DeleteUnplacedTreeShapes(m_pTree->GetRoot());
            m_pTree.reset();
            continue;
        }
        EXPECT_EQ(m_pTree, nullptr);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].find(c.missing), std::string::npos) << boxes[0];
        EXPECT_NE(boxes[0].find("Branches.tvl"), std::string::npos) << boxes[0];
        // The wizard holds form 3 while the map still says 0, so a failed build must not have
        // written the form to the map.
        EXPECT_EQ(map.topic_shape.Get(), 0) << "the format map is left alone";
    }
}

TEST_F(MindWizardTest, APictureChosenFromATopicalSetBecomesTheTheme)
{
    const std::string strFolder = testenv::MakeTempDir("wizard-sets");
    ASSERT_TRUE(test_libraries::WriteBuiltInLibraries(strFolder));
    // The folders are a global setting, so they are replaced before the wizard opens its chooser
    // and fills the list of sets.
    SetPictureChooserFolders({[strFolder] { return CString((strFolder + "/MindData").c_str()); },
                              [strFolder] { return CString(strFolder.c_str()); }});
    CMindWizard wizard(nullptr, 0, &m_Doc);
    const CPaint* pCandidate = nullptr;
    const INT_PTR nResult = Run(wizard, [&](CMindWizard& w) {
        EXPECT_EQ(::SendMessage(Item(w.m_step1, IDC_MW_TOPICAL_SETS), CB_GETCOUNT, 0, 0), 1);
        w.m_step1.m_chooser.SelectTopicalSet(0);
        const CRect rc = w.m_step1.m_chooser.m_wndGrid.GetCellRect(0);
        // The picture is picked with a real click on the first cell, so the grid's own selection
        // makes the candidate.
        m_driver.Click(w.m_step1.m_chooser.m_wndGrid.GetSafeHwnd(), rc.CenterPoint());
        m_driver.RunUntilIdle();
        pCandidate = w.m_step1.m_chooser.GetCandidate();
        Fill(w, "Centre", {"left"}, 0);
    });
    // Put back before the first ASSERT, which could otherwise leave the test folders in place for
    // the tests that follow.
    SetPictureChooserFolders({});
    ASSERT_EQ(nResult, ID_WIZFINISH);
    ASSERT_NE(pCandidate, nullptr);
    m_pTree = wizard.BuildMapTree();
    ASSERT_NE(m_pTree, nullptr);
    CPaint* pTheme = m_pTree->GetRoot().GetShape();
    EXPECT_NE(pTheme, pCandidate) << "a copy: the chooser keeps its candidate";
    EXPECT_EQ(wizard.m_step1.m_chooser.GetCandidate(), pCandidate);
    EXPECT_EQ(pTheme->GetRole(), pCandidate->GetRole());
    EXPECT_EQ(TextOf(pTheme), "Centre");
}

TEST_F(MindWizardTest, HelpOpensTheAssistantsPageButNotWithControl)
{
    std::vector<std::string> topics;
    // The handler refers to the local topics, so the previous one is kept and put back before this
    // test ends.
    const MapHelpHandler previous = SetMapHelpHandler(
        [&](const CString& strTopic) { topics.emplace_back(static_cast<LPCTSTR>(strTopic)); });
    Drawing().GetFormatMap().topic_shape.Set(42);  // out of range: the curved form
    CMindWizard wizard(nullptr, 0, &m_Doc);
    EXPECT_EQ(wizard.m_step3.m_nForm, 0);
    Run(wizard, [&](CMindWizard& w) {
        // The Help button and F1 open the page once each and Ctrl+F1 does not, which gives exactly
        // two entries.
        Click(::GetDlgItem(w.GetSafeHwnd(), IDHELP));
        Press(VK_F1);
        m_driver.PressKeyWith(VK_F1, {VK_CONTROL});
        m_driver.RunUntilIdle();
        Press(VK_ESCAPE);
    });
    SetMapHelpHandler(previous);
    const std::string strPage = "::/HelpHtml/OrbitaAssistant.html#Assistant";
    EXPECT_EQ(topics, (std::vector<std::string>{strPage, strPage}));
}

TEST_F(MindWizardTest, LongTopicsAndTopicsWithBreaksKeepTheirText)
{
    SetMindWizardDoc(&m_Doc);
    CMindwizStep2 step;
    // 1 << 20 is 1,048,576 characters, far beyond what a fixed text buffer would hold.
    const std::string strLong(1 << 20, 'x');
    // The empty topic can only come in this way, as the dialog refuses it. AddMainTopics still
    // makes a branch for it, so three children are expected.
    step.m_topics = {"two\rlines", strLong.c_str(), ""};
    // The root carries no shape; it only serves as the place to hang the topics on.
    CShapeTree tree(nullptr);
    step.AddMainTopics(tree.GetRoot());
    ASSERT_EQ(tree.GetRoot().GetChildCount(), 3);
    std::vector<std::string> texts;
    for (int i = 0; i < 3; i++) {
        CShapeTreeItem child;
        ASSERT_TRUE(tree.GetRoot().GetChild(i, child));
        texts.push_back(TextOf(child.GetShape()));
        EXPECT_EQ(child.GetShape()->GetHyperlink(), nullptr);
    }
    EXPECT_EQ(texts[0], "two\rlines");
    // Comparing the lengths keeps a failure from printing a million letters.
    EXPECT_EQ(texts[1].size(), strLong.size());
    EXPECT_EQ(texts[2], "");
    // This tree is a local and not m_pTree, so TearDown does not know its shapes and they are
    // deleted here.
    DeleteUnplacedTreeShapes(tree.GetRoot());
}

}  // namespace
