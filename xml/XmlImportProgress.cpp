// The import's progress window, made when the import first shows it and
// destroyed with the import, and the result dialog after it.
#include "xml/XmlImportProgress.h"

#include "platform/mfc/WinApp.h"
#include "resources/XmlIds.h"
#include "xml/XmlImportState.h"
#include "xml/XmlProgressDlg.h"
#include "xml/XmlResultDlg.h"

namespace {

ImportResultHook& ResultHook()
{
    static ImportResultHook s_hook;
    return s_hook;
}

CString Text(UINT nID)
{
    CString strText;
    strText.LoadString(nID);
    return strText;
}

}  // namespace

CXMLImportProgress::CXMLImportProgress() = default;

// An import that ends by an exception may not have hidden the window: the
// wait cursor it put up goes with it.
CXMLImportProgress::~CXMLImportProgress()
{
    if (m_bWaitCursor) {
        if (CWinApp* pApp = AfxGetApp())
            pApp->EndWaitCursor();
    }
}

void CXMLImportProgress::Show()
{
    if (m_pDlg == nullptr) {
        auto pDlg = std::make_unique<CXMLProgressDlg>();
        if (!pDlg->Create(AfxGetMainWnd()))
            return;
        m_pDlg = std::move(pDlg);
    }
    m_pDlg->ShowWindow(SW_SHOWNOACTIVATE);
    m_pDlg->Repaint();
    m_pDlg->SetCaption(Text(IDS_XML_PARSING_CAPTION));
    m_pDlg->SetText(Text(IDS_XML_PREPARING));
    m_pDlg->StartClock();
    if (!m_bWaitCursor) {
        if (CWinApp* pApp = AfxGetApp()) {
            pApp->BeginWaitCursor();
            m_bWaitCursor = true;
        }
    }
}

void CXMLImportProgress::ShowLine(int nLine)
{
    if (m_pDlg == nullptr)
        Show();
    if (m_pDlg == nullptr)
        return;
    CString strText;
    strText.Format(Text(IDS_XML_CURRENT_LINE), nLine);
    m_pDlg->SetText(strText);
    m_pDlg->UpdateClock(false);
    m_pDlg->RepaintNoInvalidate();
}

void CXMLImportProgress::ShowPostBuild()
{
    if (m_pDlg == nullptr)
        return;
    m_pDlg->SetCaption(Text(IDS_XML_POST_BUILD_CAPTION));
    m_pDlg->SetText(Text(IDS_XML_POST_BUILD_TEXT));
    m_pDlg->Repaint();
}

void CXMLImportProgress::Hide(CXMLImportReport& report)
{
    if (m_pDlg != nullptr) {
        // The clock as it stands now, not as the last line left it.
        m_pDlg->UpdateClock(false);
        m_pDlg->ShowWindow(SW_HIDE);
        report.nHours = m_pDlg->GetHours();
        report.nMinutes = m_pDlg->GetMinutes();
        report.nSeconds = m_pDlg->GetSeconds();
    }
    if (m_bWaitCursor) {
        m_bWaitCursor = false;
        if (CWinApp* pApp = AfxGetApp())
            pApp->EndWaitCursor();
    }
}

bool CXMLImportProgress::IsShown() const
{
    return m_pDlg != nullptr && m_pDlg->IsWindowVisible();
}

ImportResultHook SetImportResultHook(ImportResultHook hook)
{
    ImportResultHook previous = std::move(ResultHook());
    ResultHook() = std::move(hook);
    return previous;
}

void ShowImportResult(const CXMLImportReport& report, CString& strWarnings)
{
    if (report.nWarnings != 0 && ResultHook()) {
        ResultHook()(report, strWarnings);
    } else if (report.nWarnings != 0) {
        CXMLResultDlg dlg(report, strWarnings);
        dlg.DoModal();
    }
    strWarnings.Empty();
}
