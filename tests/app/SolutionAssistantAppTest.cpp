// The Solution Finding Assistant in the running program: "Solution
// Assistant..." (34828) makes a new map and runs the assistant over it;
// Cancel closes the new map, Finish replaces its page by the solution map
// and opens the Branch Wizard on the new central theme.
#include <gtest/gtest.h>

#include <string>

#include "app/MainFrame.h"
#include "app/VelmoraApp.h"
#include "document/MapViewBase.h"
#include "document/VelmoraDoc.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/TextBlock.h"
#include "maps/MindWizard.h"
#include "maps/SolutionFindingSheet.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/user/Keyboard.h"
#include "resources/KestravIds.h"
#include "resources/MapsIds.h"
#include "tests/app/AppTestFixture.h"
#include "tests/app/ShapeText.h"

namespace {

class SolutionAssistantAppTest : public apptest::AppTest {
protected:
    // Started with no document open.
    bool StartEmpty()
    {
        // Stops here on a failed start, so the caller's ASSERT_TRUE ends the test before it
        // touches an application that is not running.
        if (!Start())
            return false;
        // Takes the front document again on each pass instead of iterating, because closing a
        // document changes the list. The loop ends only because OnCloseDocument removes the
        // document from it.
        while (!App().m_openDocuments.empty())
            App().m_openDocuments.front()->OnCloseDocument();
        m_driver.RunUntilIdle();
        return true;
    }
    // Return after the text makes it an entry in the page's list, so the focus must be in the edit
    // first. This is called from inside the sheet's modal loop.
    void Enter(HWND hEdit, const char* text)
    {
        ::SetFocus(hEdit);
        m_driver.TypeText(text);
        m_driver.PressKey(VK_RETURN);
        m_driver.RunUntilIdle();
    }
    // SendMessage returns only when the command is done, and the assistant runs modally within it.
    // The answers must therefore be registered with AnswerModal before this is called.
    void RunCommand()
    {
        ::SendMessage(MainFrame()->GetSafeHwnd(), WM_COMMAND, ID_TOOLS_SOLUTION_ASSISTANT, 0);
        m_driver.RunUntilIdle();
    }
};

TEST_F(SolutionAssistantAppTest, FinishBuildsTheSolutionMapAndCancelClosesIt)
{
    ASSERT_TRUE(StartEmpty());
    int nSheets = 0;
    int nBranchWizards = 0;
    m_driver.AnswerModal(platform::ModalKind::Dialog, [&](HWND hSheet) {
        ++nSheets;
        m_driver.RunUntilIdle();
        EXPECT_NE(dynamic_cast<CSolutionFindingSheet*>(CWnd::FromHandle(hSheet)), nullptr);
        // Read while the sheet is up: the count of 1 proves the map is made before the assistant,
        // not on Finish.
        EXPECT_EQ(App().m_openDocuments.size(), 1u) << "the new map is there while the assistant runs";
        m_driver.PressKey(VK_ESCAPE);
        m_driver.RunUntilIdle();
    });
    RunCommand();
    EXPECT_EQ(nSheets, 1);
    EXPECT_TRUE(App().m_openDocuments.empty()) << "Cancel closes the new map";

    m_driver.AnswerModal(platform::ModalKind::Dialog, [&](HWND hSheet) {
        ++nSheets;
        m_driver.RunUntilIdle();
        auto* pSheet = dynamic_cast<CSolutionFindingSheet*>(CWnd::FromHandle(hSheet));
        // ASSERT returns from this handler only, not from the test; the checks after RunCommand
        // still run.
        ASSERT_NE(pSheet, nullptr);
        ::SetFocus(::GetDlgItem(pSheet->m_pStep1->GetSafeHwnd(), IDC_MW_CENTRAL_TEXT));
        m_driver.TypeText("Open a shop");
        Click(::GetDlgItem(hSheet, ID_WIZNEXT));
        // A property page gets its window when it is first shown, so the page's handle is fetched
        // only after Next has been clicked.
        Enter(::GetDlgItem(pSheet->m_pStep2->GetSafeHwnd(), IDC_SF_FACTOR), "Two of us");
        Click(::GetDlgItem(hSheet, ID_WIZNEXT));
        Enter(::GetDlgItem(pSheet->m_pStep3->GetSafeHwnd(), IDC_SF_BARRIER), "Rent");
        Click(::GetDlgItem(hSheet, ID_WIZNEXT));
        Enter(::GetDlgItem(pSheet->m_pStep4->GetSafeHwnd(), IDC_SF_SOLUTION), "Market stall");
        // The Branch Wizard follows on the new theme.
        m_driver.AnswerModal(platform::ModalKind::Dialog, [&](HWND hWizard) {
            ++nBranchWizards;
            m_driver.RunUntilIdle();
            char caption[64] = "";
            ::GetWindowText(hWizard, caption, sizeof caption);
            EXPECT_STREQ(caption, "Branch Wizard");
            ::SendMessage(hWizard, WM_COMMAND, IDCANCEL, 0);
        });
        // The nested answer is registered before this click, because Finish leads straight into
        // the Branch Wizard's own modal loop.
        Click(::GetDlgItem(hSheet, ID_WIZFINISH));
    });
    RunCommand();
    EXPECT_EQ(nSheets, 2);
    EXPECT_EQ(nBranchWizards, 1);
    // No answer is left over, so each expected dialog did appear.
    EXPECT_EQ(m_driver.PendingAnswers(), 0u);
    ASSERT_EQ(App().m_openDocuments.size(), 1u);
    CVelmoraDoc* pDoc = App().m_openDocuments.front();
    ASSERT_NE(pDoc->GetActiveMapView(), nullptr);
    auto* pRoot = dynamic_cast<CGroup*>(pDoc->GetActiveMapView()->GetRootShape());
    ASSERT_NE(pRoot, nullptr);
    CPaint* pTheme = pRoot->FindCentralTheme();
    ASSERT_NE(pTheme, nullptr);
    // The central theme carries a fixed title; the goal typed on the first page is looked for
    // among the other members below.
    EXPECT_EQ(apptest::TextOf(pTheme), "Situational\nAnalysis");
    int nCategories = 0;
    bool bFactor = false;
    bool bGoal = false;
    int nSolutions = 0;
    // One pass over the root group's members gathers the evidence. Main branches are those whose
    // parent branch is the central theme, typed entries are found by their text, and the solutions
    // branch by its name, as the order of members is not relied on.
    for (int i = 0; i < pRoot->GetMemberCount(); i++) {
        CPaint* pMember = pRoot->GetMember(i);
        if (pMember->GetParentBranch() == pTheme)
            ++nCategories;
        bFactor = bFactor || apptest::TextOf(pMember) == "Two of us";
        bGoal = bGoal || apptest::TextOf(pMember) == "Open a shop";
        if (pMember->GetName() == "Solutions")
            ++nSolutions;
    }
    EXPECT_EQ(nCategories, 7);
    EXPECT_TRUE(bFactor);
    EXPECT_TRUE(bGoal);
    EXPECT_EQ(nSolutions, 1);
    // The wizard's document pointer is global, so it must be null again once the assistant is
    // done, or it would still refer to this map.
    EXPECT_EQ(GetMindWizardDoc(), nullptr);
}

}  // namespace
