// The XML export command's fixture.
#include "tests/document/ExportXmlFixture.h"

#include "document/ExportHooks.h"
#include "platform/mfc/FileDialog.h"
#include "tests/document/DocPages.h"
#include "tests/support/TestEnv.h"

namespace doctest {

// Answers the export's dialogs and records what they showed. Message boxes go to one standing
// handler set here: yes/no questions get Yes and are not recorded, all others get OK and land in
// m_Boxes and m_BoxTypes. File dialogs are different, as each needs its own AnswerFileDialog call
// before the command runs. The handler and the writer hook hold this fixture's pointer, so
// TearDown removes both before the base class cleans up.
void ExportXmlFixture::SetUp()
{
    DocFixture::SetUp();
    ResetExportHooks();
    m_strDir = testenv::MakeTempDir("export-xml");
    m_driver.AnswerEveryMessageBox([this](const CString& text, const CString& caption, UINT nType) {
        if ((nType & 0x0F) == MB_YESNO)
            return IDYES;
        m_Boxes.push_back(caption.str() + "|" + text.str());
        m_BoxTypes.push_back(nType);
        return IDOK;
    });
}

void ExportXmlFixture::TearDown()
{
    m_driver.AnswerEveryMessageBox({});
    ResetExportHooks();
    DocFixture::TearDown();
}

void ExportXmlFixture::ClickItem(HWND hDlg, int nID)
{
    const HWND hItem = ::GetDlgItem(hDlg, nID);
    RECT rc;
    ::GetClientRect(hItem, &rc);
    // The middle of the item, in its own client coordinates.
    m_driver.Click(hItem, {rc.right / 2, rc.bottom / 2});
}

void ExportXmlFixture::AnswerFileDialog(const std::string& strPath)
{
    m_driver.AnswerModal(platform::ModalKind::Dialog, [this, strPath](HWND hDlg) {
        char szName[MAX_PATH] = {};
        ::GetDlgItemText(hDlg, edt1, szName, MAX_PATH);
        m_Proposed.push_back(szName);
        if (strPath.empty()) {
            ClickItem(hDlg, IDCANCEL);
            return;
        }
        ::SetDlgItemText(hDlg, edt1, strPath.c_str());
        ClickItem(hDlg, IDOK);
    });
}

void ExportXmlFixture::InstallWriter()
{
    GetExportHooks().xmlWriter = [this](CVelmoraDoc&, const CString& strPath) {
        m_Written.push_back(strPath.str());
        testenv::WriteFile(strPath.str(), "<xml/>");
        return TRUE;
    };
}

CVelmoraDoc* ExportXmlFixture::NewDocWithPage()
{
    CVelmoraDoc* pDoc = NewDoc();
    // A page is added only when the new document has none.
    if (pDoc != nullptr && pDoc->GetDrawing()->GetPageCount() == 0)
        AddPage(*pDoc);
    if (pDoc != nullptr)
        View(pDoc, 0)->ShowPage(0);
    return pDoc;
}

}  // namespace doctest
