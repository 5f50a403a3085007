// File > Import > Outline in the running application: a file of two maps
// becomes two new documents titled after it, each a central theme with its
// branches; a file the import refuses and a missing central-theme library
// are told, naming the file, and leave no document behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/VelmoraApp.h"
#include "document/MapViewBase.h"
#include "document/VelmoraDoc.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Paint.h"
#include "platform/mfc/Wnd.h"
#include "platform/user/FileDialog.h"
#include "platform/user/Messages.h"
#include "platform/user/Window.h"
#include "resources/KestravIds.h"
#include "tests/app/AppTestFixture.h"

namespace {

class OutlineImportAppTest : public apptest::AppTest {
protected:
    // Runs the command with the file dialog answered with the path; message
    // boxes are recorded and answered OK.
    void Import(const std::string& strPath)
    {
        m_driver.AnswerModal(platform::ModalKind::Dialog, [this, strPath](HWND hDlg) {
            ::SetDlgItemText(hDlg, edt1, strPath.c_str());
            ::SendMessage(hDlg, WM_COMMAND, IDOK, 0);
        });
        m_driver.AnswerEveryMessageBox([this](const CString& text, const CString&, UINT) {
            m_boxes.push_back(static_cast<LPCTSTR>(text));
            return IDOK;
        });
        AfxGetMainWnd()->SendMessage(WM_COMMAND, ID_FILE_IMPORT_OUTLINE, 0);
        m_driver.RunUntilIdle();
    }
    // The document's central theme text and its other texts, sorted.
    static std::pair<std::string, std::vector<std::string>> Texts(CVelmoraDoc* pDoc)
    {
        CMapViewBase* pView = pDoc->GetActiveMapView();
        auto* pRoot = pView != nullptr ? dynamic_cast<CGroup*>(pView->GetRootShape()) : nullptr;
        if (pRoot == nullptr)
            return {};
        CPaint* pTheme = pRoot->FindCentralTheme();
        std::vector<std::string> texts;
        for (int i = 0; i < pRoot->GetMemberCount(); ++i) {
            CPaint* pShape = pRoot->GetMember(i);
            if (pShape != pTheme && !pShape->GetText().IsEmpty())
                texts.push_back(static_cast<LPCTSTR>(pShape->GetText()));
        }
        std::sort(texts.begin(), texts.end());
        return {pTheme != nullptr ? static_cast<LPCTSTR>(pTheme->GetText()) : "(none)", texts};
    }
    std::vector<std::string> m_boxes;
};

}  // namespace

TEST_F(OutlineImportAppTest, EachMapOfTheFileBecomesADocumentTitledAfterIt)
{
    const std::string strPath = WriteFile("plan.txt",
                                          "Trip\r\n\tBook hotel\r\n\t\tCompare prices\r\n\tPack\r\n"
                                          ">>New Map\r\nGarden\r\n\tSeeds\r\n");
    ASSERT_TRUE(Start());
    const size_t nBefore = App().m_openDocuments.size();
    Import(strPath);
    EXPECT_TRUE(m_boxes.empty());
    ASSERT_EQ(App().m_openDocuments.size(), nBefore + 2);
    CVelmoraDoc* pFirst = App().m_openDocuments[nBefore];
    CVelmoraDoc* pSecond = App().m_openDocuments[nBefore + 1];
    EXPECT_STREQ(pFirst->GetTitle(), "plan1");
    EXPECT_STREQ(pSecond->GetTitle(), "plan2");
    const auto first = Texts(pFirst);
    EXPECT_EQ(first.first, "Trip");
    EXPECT_EQ(first.second, (std::vector<std::string>{"Book hotel", "Compare prices", "Pack"}));
    const auto second = Texts(pSecond);
    EXPECT_EQ(second.first, "Garden");
    EXPECT_EQ(second.second, std::vector<std::string>{"Seeds"});
    Stop();
}

TEST_F(OutlineImportAppTest, RefusedFilesAndAMissingThemeLibraryLeaveNoDocument)
{
    const std::string strEmpty = WriteFile("empty.txt", "");
    const std::string strBinary = WriteFile("binary.txt", std::string("Map\r\n\tA\0B\r\n", 12));
    const std::string strGood = WriteFile("good.txt", "Map\r\n\tBranch\r\n");
    // New maps start plain, without a template's central theme to copy.
    SetSetting("StartUsingTemplate", "0");
    ASSERT_TRUE(Start());
    const size_t nBefore = App().m_openDocuments.size();
    for (const std::string& strPath : {strEmpty, strBinary}) {
        SCOPED_TRACE(strPath);
        m_boxes.clear();
        Import(strPath);
        ASSERT_EQ(m_boxes.size(), 1u);
        EXPECT_NE(m_boxes[0].find(strPath), std::string::npos) << m_boxes[0];
        EXPECT_EQ(App().m_openDocuments.size(), nBefore);
    }
    // A new document has no central theme to copy, so the theme comes from
    // the first topical set; without it nothing is made.
    std::filesystem::remove(m_programFolder + "/MindData/0.tvl");
    m_boxes.clear();
    Import(strGood);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_NE(m_boxes[0].find("0.tvl"), std::string::npos) << m_boxes[0];
    EXPECT_EQ(App().m_openDocuments.size(), nBefore);
    Stop();
}
