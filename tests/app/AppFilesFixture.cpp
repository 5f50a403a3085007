// The application file tests' fixture.
#include "tests/app/AppFilesFixture.h"

#include "app/AppHooks.h"
#include "document/AppServices.h"
#include "document/SaveAsHooks.h"
#include "platform/mfc/DocTemplate.h"
#include "platform/mfc/FileDialog.h"
#include "platform/mfc/MDIChildWnd.h"
#include "platform/mfc/MDIFrameWnd.h"
#include "tests/support/TestEnv.h"
#include "view/MapViewServices.h"
#include "view/VelmoraView.h"

namespace apptest {

namespace {

// Clicks the middle of a control, in the control's own client coordinates. A client rectangle
// starts at (0, 0), so half of right and bottom is its centre: 75 by 23 gives (37, 11).
void ClickItem(platform::CTestDriver& driver, HWND hDlg, int nID)
{
    const HWND hItem = ::GetDlgItem(hDlg, nID);
    RECT rc;
    ::GetClientRect(hItem, &rc);
    driver.Click(hItem, {rc.right / 2, rc.bottom / 2});
}

// No module has this id: frames load no menu, icon or keys of their own.
constexpr UINT kNoResources = 7741;

}  // namespace

void AppFilesFixture::SetUp()
{
    // What an earlier test left in the hooks goes first; the recording hooks are installed further
    // down and would be lost to a later reset.
    platform::ResetClassLibrary();
    ResetAppHooks();
    ResetSaveAsHooks();
    m_strFolder = testenv::MakeTempDir("app-files");
    m_pApp = new CVelmoraApp;
    SetAppServices(m_pApp);
    SetMapViewServices(m_pApp);
    m_pTemplate = new CMultiDocTemplate(kNoResources, RUNTIME_CLASS(CVelmoraDoc), RUNTIME_CLASS(CMDIChildWnd),
                                        RUNTIME_CLASS(CVelmoraView));
    // The application owns the template from here on, so TearDown deletes only the application.
    m_pApp->AddDocTemplate(m_pTemplate);
    m_pApp->m_pDocTemplate = m_pTemplate;

    auto* pMain = new CMDIFrameWnd;
    ASSERT_TRUE(pMain->LoadFrame(kNoResources));
    m_pApp->m_pMainWnd = pMain;
    pMain->MoveWindow(0, 0, 1200, 900);
    pMain->ShowWindow(SW_SHOWNORMAL);

    // The lambdas below capture this fixture, so they must not outlive it; TearDown resets the
    // hooks.
    CAppHooks& hooks = GetAppHooks();
    hooks.openLibrary = [this](const CString& strPath) {
        m_hookCalls.push_back("library " + std::string(strPath));
        return TRUE;
    };
    hooks.openXml = [this](const CString& strPath) { m_hookCalls.push_back("xml " + std::string(strPath)); };
    hooks.openOutline = [this](const CString& strPath) {
        m_hookCalls.push_back("outline " + std::string(strPath));
    };
    // Kind 2 and path /tmp/a.bmp are recorded as "picture 2 /tmp/a.bmp". The null result tells the
    // caller that no document was made.
    hooks.openPicture = [this](const CString& strPath, int nKind) -> CVelmoraDoc* {
        m_hookCalls.push_back("picture " + std::to_string(nKind) + " " + std::string(strPath));
        return nullptr;
    };
    // Returns a copy of the list as it stands at the call, so a test can fill m_barLibraries after
    // SetUp.
    hooks.libraryBarPaths = [this]() { return m_barLibraries; };
    // The answer is read when a box is shown, so AnswerBoxes takes effect from the next box.
    m_driver.AnswerEveryMessageBox([this](const CString& text, const CString& caption, UINT type) {
        m_boxes.push_back({std::string(text), std::string(caption), type});
        return m_nBoxAnswer;
    });
    m_driver.RunUntilIdle();
}

void AppFilesFixture::TearDown()
{
    if (m_pApp == nullptr)
        return;
    // With the modified flags cleared, closing finds no changes to ask about. The loop walks a
    // copy, so it does not depend on the application's list staying unchanged.
    for (CVelmoraDoc* pDoc : std::vector<CVelmoraDoc*>(m_pApp->m_openDocuments))
        pDoc->SetModifiedFlag(FALSE);
    m_pApp->CloseAllDocuments(TRUE);
    m_driver.RunUntilIdle();
    EXPECT_TRUE(m_pApp->m_openDocuments.empty()) << "every document left the open list";
    if (CWnd* pMain = m_pApp->m_pMainWnd) {
        // In MFC the end of the window held in m_pMainWnd asks the message loop to quit. Clearing
        // the pointer first makes this an ordinary window's end.
        m_pApp->m_pMainWnd = nullptr;
        pMain->DestroyWindow();
    }
    SetMapViewServices(nullptr);
    SetAppServices(nullptr);
    delete m_pApp;
    m_pApp = nullptr;
    ResetAppHooks();
    ResetSaveAsHooks();
    platform::ResetClassLibrary();
}

void AppFilesFixture::AnswerFileDialog(const std::string& path)
{
    // This only registers the answer, so it must be called before the action that opens the
    // dialog. The path is captured by value because the lambda runs after this method has
    // returned.
    m_driver.AnswerModal(platform::ModalKind::Dialog, [this, path](HWND hDlg) {
        ++m_nFileDialogs;
        ::SetDlgItemText(hDlg, edt1, path.c_str());
        ClickItem(m_driver, hDlg, IDOK);
    });
}

void AppFilesFixture::CancelFileDialog()
{
    m_driver.AnswerModal(platform::ModalKind::Dialog, [this](HWND hDlg) {
        ++m_nFileDialogs;
        ClickItem(m_driver, hDlg, IDCANCEL);
    });
}

CVelmoraDoc* AppFilesFixture::NewDoc()
{
    auto* pDoc = dynamic_cast<CVelmoraDoc*>(m_pTemplate->OpenDocumentFile(nullptr, TRUE));
    m_driver.RunUntilIdle();
    return pDoc;
}

CVelmoraDoc* AppFilesFixture::SavedDoc(const std::string& path)
{
    CVelmoraDoc* pDoc = NewDoc();
    // Saving straight to the path needs no file dialog. After a failed save the map stays open,
    // and TearDown closes it.
    if (pDoc == nullptr || !pDoc->OnSaveDocument(path.c_str()))
        return nullptr;
    return pDoc;
}

}  // namespace apptest
