// The exports in the running program: the map menus carry Export and Send,
// the commands reach the active map, Save As hands picture, EPS and web-page
// names to Export to picture, and the remembered options are the settings
// record's.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/MainFrame.h"
#include "app/VelmoraApp.h"
#include "document/AppServices.h"
#include "document/ExportHooks.h"
#include "document/SaveAsHooks.h"
#include "document/VelmoraDoc.h"
#include "platform/mfc/DocTemplate.h"
#include "platform/mfc/FileDialog.h"
#include "platform/mfc/Menu.h"
#include "resources/DocumentIds.h"
#include "resources/KestravIds.h"
#include "resources/PellomarIds.h"
#include "tests/app/AppTestFixture.h"

namespace apptest {
namespace {

class ExportCommandsAppTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        SetSetting("StartUsingTemplate", "0");
        ResetExportHooks();
        GetExportHooks().writerForTests = [this](const CExportWrite& write) {
            m_Writes.push_back(write.strType.str() + " " + write.strPath.str());
            return TRUE;
        };
    }
    void TearDown() override
    {
        ResetExportHooks();
        AppTest::TearDown();
    }

    void ClickItem(HWND hDlg, int nID)
    {
        const HWND hItem = ::GetDlgItem(hDlg, nID);
        RECT rc;
        ::GetClientRect(hItem, &rc);
        m_driver.Click(hItem, {rc.right / 2, rc.bottom / 2});
    }

    // Whether the menu holds the command at any depth.
    static bool HasCommand(HMENU hMenu, UINT nID)
    {
        for (int i = 0; i < ::GetMenuItemCount(hMenu); ++i) {
            if (HMENU hSub = ::GetSubMenu(hMenu, i)) {
                if (HasCommand(hSub, nID))
                    return true;
            } else if (::GetMenuItemID(hMenu, i) == nID) {
                return true;
            }
        }
        return false;
    }

    std::vector<std::string> m_Writes;
};

TEST_F(ExportCommandsAppTest, MapMenusCarryExportAndSend)
{
    for (UINT nMenu : {IDR_VELMTYPE, IDR_VELMTYPE_CNTR_IP, IDR_VELMTYPE_SRVR_EMB}) {
        SCOPED_TRACE(nMenu);
        CMenu menu;
        ASSERT_TRUE(menu.LoadMenu(nMenu));
        for (UINT nID : {ID_EXPORT_PICTURE, ID_EXPORT_HTML, ID_FILE_SEND})
            EXPECT_TRUE(HasCommand(menu.GetSafeHmenu(), nID)) << nID;
        // These run only when a window sends them.
        for (UINT nID : {ID_EXPORT_PICTURE_FILTER8, ID_EXPORT_XML})
            EXPECT_FALSE(HasCommand(menu.GetSafeHmenu(), nID)) << nID;
    }
}

// Save As of a picture, EPS or web-page name reaches Export to picture; the
// options it stores are the settings record's; the hook goes at exit.
TEST_F(ExportCommandsAppTest, SaveAsHandsPicturesToTheExport)
{
    ASSERT_TRUE(Start());
    CSaveAsHooks& hooks = GetSaveAsHooks();
    ASSERT_TRUE(static_cast<bool>(hooks.picture));
    auto* pDoc = dynamic_cast<CVelmoraDoc*>(App().m_pDocTemplate->OpenDocumentFile(nullptr));
    ASSERT_NE(pDoc, nullptr);
    m_driver.RunUntilIdle();

    const std::string strPage = m_dir + "/map.html";
    EXPECT_TRUE(hooks.picture(*pDoc, strPage.c_str()));
    const std::string strPicture = m_dir + "/map.png";
    m_driver.AnswerModal(platform::ModalKind::Dialog, [this](HWND hDlg) {
        ClickItem(hDlg, IDC_IMAGE_FIT_TO_SIZE);
        ::SetDlgItemText(hDlg, IDC_IMAGE_WIDTH, "345");
        ClickItem(hDlg, IDOK);
    });
    EXPECT_TRUE(hooks.picture(*pDoc, strPicture.c_str()));
    m_driver.RunUntilIdle();
    EXPECT_EQ(m_driver.PendingAnswers(), 0u);
    EXPECT_EQ(m_Writes, (std::vector<std::string>{"HTML " + strPage, "PNG " + strPicture}));
    EXPECT_EQ(GetAppOptions().m_imageExport[0], 345);

    const CExportOptions options = GetAppServices()->GetExportOptions();
    EXPECT_EQ(options.imageExport, &GetAppOptions().m_imageExport);
    EXPECT_EQ(options.htmlExport, &GetAppOptions().m_htmlExport);
    EXPECT_EQ(options.exportShared, &GetAppOptions().m_nExportShared);
    EXPECT_EQ(options.pictureFilterIndex, &GetAppOptions().m_nPictureFilterIndex);
    EXPECT_EQ(options.epsExport, &GetAppOptions().m_epsExport);
    Stop();
    EXPECT_FALSE(static_cast<bool>(GetSaveAsHooks().picture));
}

// The menu's command reaches the active map: its save dialog opens.
TEST_F(ExportCommandsAppTest, ExportCommandReachesTheActiveMap)
{
    ASSERT_TRUE(Start());
    ASSERT_NE(App().m_pDocTemplate->OpenDocumentFile(nullptr), nullptr);
    m_driver.RunUntilIdle();
    int nDialogs = 0;
    m_driver.AnswerModal(platform::ModalKind::Dialog, [this, &nDialogs](HWND hDlg) {
        ++nDialogs;
        ClickItem(hDlg, IDCANCEL);
    });
    CWnd* pMain = AfxGetMainWnd();
    ASSERT_NE(pMain, nullptr);
    pMain->SendMessage(WM_COMMAND, ID_EXPORT_PICTURE, 0);
    m_driver.RunUntilIdle();
    EXPECT_EQ(nDialogs, 1);
    EXPECT_TRUE(m_Writes.empty());
}

}  // namespace
}  // namespace apptest
