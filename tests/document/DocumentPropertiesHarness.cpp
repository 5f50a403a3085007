// The Document Properties tests' main window and sheet driver.
#include "tests/document/DocumentPropertiesHarness.h"

#include <gtest/gtest.h>

#include "dialogs/DocumSheet.h"
#include "document/VelmoraDoc.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/Keyboard.h"

namespace propstest {

// Stands in for the application around the Document Properties sheet and plays the user in front
// of it. The window takes over as the thread's main window while it lives, and its print set-up
// command writes a preset orientation and scale straight into the document. The driver queues an
// answer for the modal sheet, opens the sheet through the document, and lets the answer work the
// pages with real clicks and keys. Input helpers run the message loop until idle, so a test can
// read the result as soon as they return.
BEGIN_MESSAGE_MAP(CPrintSetupWindow, CWnd)
ON_COMMAND(ID_FILE_PRINT_SETUP, OnFilePrintSetup)
END_MESSAGE_MAP()

CPrintSetupWindow::CPrintSetupWindow()
{
    CreateEx(0, nullptr, "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr);
    // The window is created first and installed second, so the thread's main window has a handle
    // from the start. Without a current thread it is simply not installed.
    if (CWinThread* pThread = AfxGetThread()) {
        m_pPreviousMain = pThread->m_pMainWnd;
        pThread->m_pMainWnd = this;
    }
}

CPrintSetupWindow::~CPrintSetupWindow()
{
    // Gives the place back before the window is destroyed, and only if this window still holds it,
    // so a main window installed later is not overwritten.
    if (CWinThread* pThread = AfxGetThread(); pThread != nullptr && pThread->m_pMainWnd == this)
        pThread->m_pMainWnd = m_pPreviousMain;
    DestroyWindow();
}

void CPrintSetupWindow::OnFilePrintSetup()
{
    // Counts the call even without a document, so a test can tell that the command arrived.
    ++m_nSetups;
    if (m_pDoc != nullptr) {
        m_pDoc->SetPrintOrientation(static_cast<BYTE>(m_nOrientation));
        m_pDoc->SetPrintScale(static_cast<short>(m_nScale));
    }
}

void PropertiesDriver::Run(CVelmoraDoc& doc, double dPageWidth, double dPageHeight,
                           const std::function<void(HWND)>& answer)
{
    bool bRan = false;
    // The answer has to be queued before the sheet opens, because EditDocumentProperties does not
    // return while the modal sheet runs. The caption picks out the sheet among other dialogs. The
    // answer must close the sheet itself, with OK or Cancel.
    m_driver.AnswerModal(
        platform::ModalKind::Dialog,
        [&](HWND hSheet) {
            bRan = true;
            answer(hSheet);
        },
        [](HWND hDlg) {
            CString strText;
            CWnd::FromHandle(hDlg)->GetWindowText(strText);
            return strText == "Document Properties...";
        });
    doc.EditDocumentProperties(dPageWidth, dPageHeight);
    // Without this check a sheet that did not open would skip the expectations inside the answer
    // and the test could still pass.
    EXPECT_TRUE(bRan) << "the sheet ran";
}

CDocumSheet* PropertiesDriver::Sheet(HWND hSheet) const
{
    // The permanent lookup finds only a window that already has its own C++ object, and the
    // downcast gives null if that object is not a CDocumSheet; callers must allow for null.
    return DYNAMIC_DOWNCAST(CDocumSheet, CWnd::FromHandlePermanent(hSheet));
}

int PropertiesDriver::ActiveIndex(HWND hSheet) const
{
    const CDocumSheet* pSheet = Sheet(hSheet);
    return pSheet != nullptr ? pSheet->GetActiveIndex() : -1;
}

HWND PropertiesDriver::Page(HWND hSheet) const
{
    const CDocumSheet* pSheet = Sheet(hSheet);
    return pSheet != nullptr && pSheet->GetActivePage() != nullptr ? pSheet->GetActivePage()->GetSafeHwnd()
                                                                   : nullptr;
}

HWND PropertiesDriver::GoTo(HWND hSheet, int nPage)
{
    // Stops as soon as the page shows, so General to Printing takes three presses. The limit of
    // four keeps a sheet that does not react from looping forever; the check below then fails, and
    // the page still showing is returned.
    for (int i = 0; i < 4 && ActiveIndex(hSheet) != nPage; ++i) {
        m_driver.PressKeyWith(VK_TAB, {VK_CONTROL});
        m_driver.RunUntilIdle();
    }
    EXPECT_EQ(ActiveIndex(hSheet), nPage);
    return Page(hSheet);
}

CString PropertiesDriver::Text(HWND hPage, int nID) const
{
    CString strText;
    CWnd::FromHandle(Item(hPage, nID))->GetWindowText(strText);
    return strText;
}

bool PropertiesDriver::Checked(HWND hPage, int nID) const
{
    return ::SendMessage(Item(hPage, nID), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

LRESULT PropertiesDriver::Selection(HWND hPage, int nID) const
{
    return ::SendMessage(Item(hPage, nID), CB_GETCURSEL, 0, 0);
}

void PropertiesDriver::Type(HWND hPage, int nID, LPCTSTR pszText)
{
    const HWND hItem = Item(hPage, nID);
    // The click comes before the selection, since a click places the caret and would drop it. With
    // everything selected, the typed text replaces the old contents.
    Click(hPage, nID);
    ::SendMessage(hItem, EM_SETSEL, 0, -1);
    m_driver.TypeText(pszText);
    m_driver.RunUntilIdle();
}

void PropertiesDriver::Click(HWND hParent, int nID)
{
    const HWND hItem = Item(hParent, nID);
    RECT rc = {};
    ::GetClientRect(hItem, &rc);
    // Aims at the middle of the item in its own client coordinates: an item of 80 by 20 is clicked
    // at (40, 10).
    m_driver.Click(hItem, POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
    m_driver.RunUntilIdle();
}

void PropertiesDriver::ChooseRow(HWND hPage, int nID, int nRow)
{
    ::SetFocus(Item(hPage, nID));
    // Home makes row 0 the starting point whatever was selected before, so nRow presses of Down
    // land on row nRow.
    m_driver.PressKey(VK_HOME);
    for (int i = 0; i < nRow; ++i)
        m_driver.PressKey(VK_DOWN);
    m_driver.RunUntilIdle();
}

}  // namespace propstest
