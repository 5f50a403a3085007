// CVelmoraDoc's File > Save to FTP Server: the document is saved (or the user
// keeps the file as last saved), then the FTP dialog sends that file and the
// document remembers where it went for the next time.
#include "document/VelmoraDoc.h"

#include "document/DocumentInternal.h"
#include "platform/mfc/WinApp.h"
#include "platform/os/FarlinkDlg.h"
#include "platform/user/MessageBox.h"
#include "resources/DocumentIds.h"

namespace {

// The folder part of a remote path: everything up to and with its last '/',
// or the whole text without one.
CString RemoteFolderOf(const CString& strRemote)
{
    const int nSlash = strRemote.ReverseFind('/');
    return nSlash >= 0 ? strRemote.Left(nSlash + 1) : strRemote;
}

}  // namespace

void CVelmoraDoc::OnFileSaveToFtpServer()
{
    if (GetPathName().IsEmpty()) {
        OnFileSaveAs();
        if (GetPathName().IsEmpty())
            return;
    } else if (IsModified()) {
        CString strPrompt;
        strPrompt.LoadString(IDS_SAVE_CHANGES_TO);
        CString strCaption;
        strCaption.LoadString(IDS_SAVE_TO_FTP_SERVER);
        const CString strText = strPrompt + " " + GetTitle() + "?";
        if (MainWindowMessageBox(strText, strCaption, MB_ICONEXCLAMATION | MB_OKCANCEL) == IDOK) {
            if (!DoFileSave())
                return;
        }
        // Cancel sends the file as it was last saved.
    }

    CFarlinkDlg dlg(AfxGetMainWnd(), CFarlinkDlg::modeSend, GetPathName(), nullptr, 0);
    if (m_pFtpLocation != nullptr) {
        dlg.m_strConnection1 = m_pFtpLocation->m_strConnection1;
        dlg.m_strConnection2 = m_pFtpLocation->m_strConnection2;
        dlg.m_strConnection3 = m_pFtpLocation->m_strConnection3;
        dlg.m_strConnection4 = m_pFtpLocation->m_strConnection4;
    }
    // The dialog sent the file when it answers OK; anything else leaves the
    // remembered location as it was.
    if (dlg.DoModal() != IDOK)
        return;
    if (m_pFtpLocation == nullptr)
        m_pFtpLocation = std::make_unique<CFtpLocation>();
    m_pFtpLocation->m_strConnection1 = dlg.m_strConnection1;
    m_pFtpLocation->m_strConnection2 = dlg.m_strConnection2;
    m_pFtpLocation->m_strConnection3 = dlg.m_strConnection3;
    m_pFtpLocation->m_strConnection4 = RemoteFolderOf(dlg.m_strConnection4);
}
