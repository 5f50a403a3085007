// The HTML export's result dialog: the list of files, the page opened
// through the desktop's opener, and the upload handed to the FTP dialog.
#include "dialogs/HTMLResultDlg.h"

#include "platform/os/FarlinkDlg.h"
#include "platform/os/Opener.h"
#include "resources/PellomarIds.h"

BEGIN_MESSAGE_MAP(CHTMLResultDlg, CParentDlg)
ON_WM_DESTROY()
ON_BN_CLICKED(IDC_HTML_RESULT_OK, OnClickOK)
ON_BN_CLICKED(IDC_HTML_RESULT_PREVIEW, OnClickPreview)
ON_COMMAND(ID_HTML_RESULT_UPLOAD, OnUpload)
END_MESSAGE_MAP()

CHTMLResultDlg::CHTMLResultDlg(CWnd* pParent)
    : CParentDlg(IDD_HTML_RESULT, pParent)
{
}

CHTMLResultDlg::~CHTMLResultDlg() = default;

void CHTMLResultDlg::SetRemotePathToCreate(const char* pszPath)
{
    m_strRemotePath = pszPath != nullptr ? pszPath : "";
}

CString CHTMLResultDlg::FindPage(const CString& strFiles)
{
    const int nLength = strFiles.GetLength();
    for (int nStart = 0; nStart < nLength;) {
        int nEnd = nStart;
        while (nEnd < nLength && strFiles[nEnd] != '\r' && strFiles[nEnd] != '\n')
            ++nEnd;
        const CString strLine = strFiles.Mid(nStart, nEnd - nStart);
        nStart = nEnd + 1;
        const int nDot = strLine.ReverseFind('.');
        if (nDot < 0)
            continue;
        CString strExt = strLine.Mid(nDot + 1);
        strExt.MakeUpper();
        if (strExt == "HTML" || strExt == "HTM")
            return strLine;
    }
    return CString();
}

void CHTMLResultDlg::DoDataExchange(CDataExchange* pDX)
{
    CParentDlg::DoDataExchange(pDX);
}

BOOL CHTMLResultDlg::OnInitDialog()
{
    CParentDlg::OnInitDialog();
    const BOOL bMade = MakeControls([this] {
        m_pPreview = std::make_unique<CControl>(this, IDC_HTML_RESULT_PREVIEW, ctlButton);
        m_pOK = std::make_unique<CControl>(this, IDC_HTML_RESULT_OK, ctlButton);
        m_pFiles = std::make_unique<CControl>(this, IDC_HTML_RESULT_FILES, ctlEdit);
    });
    if (!bMade)
        return TRUE;  // the dialog is ending, cancelled
    m_pFiles->SetText(m_strFiles);
    return TRUE;
}

void CHTMLResultDlg::OnDestroy()
{
    m_pPreview.reset();
    m_pOK.reset();
    m_pFiles.reset();
    CParentDlg::OnDestroy();
}

// The caller does not look at the result: OK closes as Cancel does.
void CHTMLResultDlg::OnClickOK()
{
    OnCancel();
}

// Unlike Windows, the browser's window state is its own: the opener takes
// no "maximised". A failed open is not reported.
void CHTMLResultDlg::OnClickPreview()
{
    const CString strPage = FindPage(m_strFiles);
    if (!strPage.IsEmpty())
        platform::OpenWithDesktop(strPage, CString());
}

void CHTMLResultDlg::OnUpload()
{
    CFarlinkDlg dlg(nullptr, CFarlinkDlg::modeSend, m_strFiles, m_strRemotePath, 1);
    dlg.DoModal();
    OnCancel();
}
