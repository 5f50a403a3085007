// The import tests' fixture: the application started, the file written and
// imported, the boxes it showed recorded.
#include "tests/xml/import/ImportFixture.h"

#include "app/AppHooks.h"
#include "app/VelmoraApp.h"
#include "document/VelmoraDoc.h"
#include "platform/mfc/DocTemplate.h"
#include "platform/mfc/FileDialog.h"
#include "platform/user/Messages.h"
#include "view/VelmoraView.h"
#include "xml/XmlArch.h"
#include "xml/XmlImportHook.h"
#include "xml/XmlImportProgress.h"

namespace xmlimport {

namespace {

// Aims at the middle of the control's client area, in the control's own coordinates: one of 80 by
// 24 is clicked at (40, 12). The dialog must hold the control.
void ClickItem(platform::CTestDriver& driver, HWND hDlg, int nID)
{
    const HWND hItem = ::GetDlgItem(hDlg, nID);
    RECT rc;
    ::GetClientRect(hItem, &rc);
    driver.Click(hItem, {rc.right / 2, rc.bottom / 2});
}

}  // namespace

void ImportTest::SetUp()
{
    AppTest::SetUp();
    ASSERT_TRUE(Start());
    InstallXmlImportHook(GetAppHooks());
    m_driver.AnswerEveryMessageBox([this](const CString& text, const CString&, UINT) {
        m_boxes.push_back(static_cast<LPCTSTR>(text));
        return IDOK;
    });
    // Stands in for the result dialog, so an import with warnings does not stop at it. The hook
    // captures this fixture, which ties it to TearDown.
    SetImportResultHook([this](const CXMLImportReport&, const CString&) { ++m_nResultDialogs; });
}

void ImportTest::TearDown()
{
    // A hook left set would count into a destroyed fixture at a later import.
    SetImportResultHook({});
    AppTest::TearDown();
}

CVelmoraDoc* ImportTest::ImportText(const std::string& text, const std::string& name)
{
    return ImportFile(WriteFile(name, text));
}

CVelmoraDoc* ImportTest::ImportFile(const std::string& path)
{
    const std::vector<CVelmoraDoc*> before = Documents();
    CXMLArch arch;
    m_bImported = arch.Import(&App(), CString(path.c_str()));
    m_driver.RunUntilIdle();
    // Import answers only yes or no, so its document is found by comparison: with A open before
    // and A and B after, B is returned. An import that opens none gives null, whatever m_bImported
    // says.
    for (CVelmoraDoc* pDoc : Documents()) {
        if (std::find(before.begin(), before.end(), pDoc) == before.end())
            return pDoc;
    }
    return nullptr;
}

CVelmoraDoc* ImportTest::NewEmptyDocument()
{
    CVelmoraDoc* pDoc = App().NewDocument();
    auto* pView = pDoc != nullptr ? dynamic_cast<CVelmoraView*>(pDoc->GetActiveMapView()) : nullptr;
    if (pView != nullptr)
        pView->DeleteAllShapes();
    return pDoc;
}

std::vector<CVelmoraDoc*> ImportTest::Documents()
{
    std::vector<CVelmoraDoc*> docs;
    POSITION posTemplate = App().GetFirstDocTemplatePosition();
    while (posTemplate != nullptr) {
        CDocTemplate* pTemplate = App().GetNextDocTemplate(posTemplate);
        POSITION pos = pTemplate->GetFirstDocPosition();
        while (pos != nullptr) {
            // A document of another class casts to null and is left out; GetNextDoc has moved pos
            // on by then, so the walk still ends.
            if (auto* pDoc = dynamic_cast<CVelmoraDoc*>(pTemplate->GetNextDoc(pos)))
                docs.push_back(pDoc);
        }
    }
    return docs;
}

void ImportTest::AnswerFileDialog(const std::string& text)
{
    // The text is captured by value: the dialog opens after this call has returned, when the
    // caller's string may be gone.
    m_driver.AnswerModal(platform::ModalKind::Dialog, [this, text](HWND hDlg) {
        ++m_nFileDialogs;
        ::SetDlgItemText(hDlg, edt1, text.c_str());
        ClickItem(m_driver, hDlg, IDOK);
    });
}

void ImportTest::CancelFileDialog()
{
    m_driver.AnswerModal(platform::ModalKind::Dialog, [this](HWND hDlg) {
        ++m_nFileDialogs;
        ClickItem(m_driver, hDlg, IDCANCEL);
    });
}

std::string ImportTest::Folder()
{
    return m_dir;
}

}  // namespace xmlimport
