// The map assistant in the running program: "Assistant..." (1258) makes a
// new map, runs the wizard over it and, on Finish, replaces the new page's
// content by the generated map and opens the Branch Wizard on its central
// theme; Cancel closes the new map.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/MainFrame.h"
#include "app/VelmoraApp.h"
#include "document/MapViewBase.h"
#include "document/VelmoraDoc.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/TextBlock.h"
#include "maps/MindWizard.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/user/Keyboard.h"
#include "resources/KestravIds.h"
#include "resources/MapsIds.h"
#include "tests/app/AppTestFixture.h"
#include "tests/app/ShapeText.h"

namespace {

// Drives the assistant command twice from an empty program, first cancelling the wizard and then
// finishing it, and reads the resulting page through the document's active view. Answers to modal
// dialogs are registered with the driver before the action that opens the dialog, because the
// dialog then runs inside that action. The finishing answer registers a further one from within
// itself, for the dialog that follows. Counters captured by reference show afterwards how many
// dialogs were really answered.
class MapAssistantAppTest : public apptest::AppTest {
protected:
    // Started with no document open.
    bool StartEmpty()
    {
        if (!Start())
            return false;
        // The front document is fetched afresh on each turn, since closing one takes it out of the
        // very list the loop tests.
        while (!App().m_openDocuments.empty())
            App().m_openDocuments.front()->OnCloseDocument();
        m_driver.RunUntilIdle();
        return true;
    }

    // Sent rather than posted, so the command's handler has run when this returns; the answer to
    // its dialog must be registered beforehand.
    void RunAssistant() { ::SendMessage(MainFrame()->GetSafeHwnd(), WM_COMMAND, ID_TOOLS_ASSISTANT, 0); }
};

TEST_F(MapAssistantAppTest, FinishBuildsTheNewMapAndCancelClosesIt)
{
    ASSERT_TRUE(StartEmpty());
    int nWizards = 0;
    int nBranchWizards = 0;
    m_driver.AnswerModal(platform::ModalKind::Dialog, [&](HWND) {
        ++nWizards;
        // The sheet settles first, so that Escape reaches a dialog already shown and holding the
        // focus.
        m_driver.RunUntilIdle();
        m_driver.PressKey(VK_ESCAPE);
        m_driver.RunUntilIdle();
    });
    RunAssistant();
    m_driver.RunUntilIdle();
    EXPECT_EQ(nWizards, 1);
    EXPECT_TRUE(App().m_openDocuments.empty()) << "Cancel closes the new map";
    EXPECT_EQ(nBranchWizards, 0);

    m_driver.AnswerModal(platform::ModalKind::Dialog, [&](HWND hSheet) {
        ++nWizards;
        m_driver.RunUntilIdle();
        auto* pWizard = dynamic_cast<CMindWizard*>(CWnd::FromHandle(hSheet));
        // A fatal assertion only leaves this lambda, not the test; the counts checked at the end
        // then also fail.
        ASSERT_NE(pWizard, nullptr);
        // The edit fields belong to the step pages, while the Next and Finish buttons belong to
        // the sheet, hence the different parents.
        Type(::GetDlgItem(pWizard->m_step1.GetSafeHwnd(), IDC_MW_CENTRAL_TEXT), "Move house");
        Click(::GetDlgItem(hSheet, ID_WIZNEXT));
        for (const char* topic : {"Boxes", "Van", "Keys"}) {
            Type(::GetDlgItem(pWizard->m_step2.GetSafeHwnd(), IDC_MW_TOPIC), topic);
            m_driver.PressKey(VK_RETURN);
            m_driver.RunUntilIdle();
        }
        Click(::GetDlgItem(hSheet, ID_WIZNEXT));
        // The Branch Wizard follows on the new theme: one more topic, OK.
        m_driver.AnswerModal(platform::ModalKind::Dialog, [&](HWND hWizard) {
            ++nBranchWizards;
            m_driver.RunUntilIdle();
            char caption[64] = "";
            ::GetWindowText(hWizard, caption, sizeof caption);
            EXPECT_STREQ(caption, "Branch Wizard");
            Type(::GetDlgItem(hWizard, IDC_BW_NEW_TOPIC), "Plants");
            m_driver.PressKey(VK_RETURN);
            m_driver.RunUntilIdle();
            Click(::GetDlgItem(hWizard, IDOK));
        });
        // The answer for the second dialog has to be in place before this click, which leads to
        // it.
        Click(::GetDlgItem(hSheet, ID_WIZFINISH));
    });
    RunAssistant();
    m_driver.RunUntilIdle();
    EXPECT_EQ(nWizards, 2);
    EXPECT_EQ(nBranchWizards, 1);
    // An answer left over would mean that an expected dialog never opened.
    EXPECT_EQ(m_driver.PendingAnswers(), 0u);
    ASSERT_EQ(App().m_openDocuments.size(), 1u);
    CVelmoraDoc* pDoc = App().m_openDocuments.front();
    ASSERT_NE(pDoc->GetActiveMapView(), nullptr);
    auto* pRoot = dynamic_cast<CGroup*>(pDoc->GetActiveMapView()->GetRootShape());
    ASSERT_NE(pRoot, nullptr);
    CPaint* pTheme = pRoot->FindCentralTheme();
    ASSERT_NE(pTheme, nullptr);
    EXPECT_EQ(apptest::TextOf(pTheme), "Move house");
    // The drawing order is the generation's; the set of branches matters.
    std::set<std::string> topics;
    // Only branches directly on the theme count: three typed in the wizard's second step and
    // "Plants" added in the dialog after it.
    for (int i = 0; i < pRoot->GetMemberCount(); i++) {
        CPaint* pMember = pRoot->GetMember(i);
        if (pMember->GetParentBranch() == pTheme)
            topics.insert(apptest::TextOf(pMember));
    }
    EXPECT_EQ(topics, (std::set<std::string>{"Boxes", "Keys", "Plants", "Van"}));
    EXPECT_TRUE(pDoc->IsModified());
    // The wizard's current document is reached through a global function and must be null again
    // once the run is over.
    EXPECT_EQ(GetMindWizardDoc(), nullptr);
}

}  // namespace
