// CVelmoraDoc: the command Send, the document as a new mail's attachment.
// The mail program is another process: nothing here waits for it.
#include "document/VelmoraDoc.h"

#include "platform/mfc/WinApp.h"
#include "platform/mfc/Wnd.h"
#include "platform/os/Mail.h"
#include "platform/user/MessageBox.h"
#include "resources/DocumentIds.h"

void CVelmoraDoc::OnFileSend()
{
    // An embedded map has no file of its own: the user writes a copy,
    // which goes.
    if (m_bEmbeddedDoc) {
        CString strCopy;
        if (SaveCopyAs(strCopy)) {
            SendFileByMail(strCopy);
            return;
        }
    }
    if (IsModified() || GetPathName().IsEmpty()) {
        CString strAsk;
        strAsk.LoadString(IDS_SAVE_CHANGES_TO);
        CString strCaption;
        strCaption.LoadString(IDS_SEND);
        const CString strText = strAsk + " " + GetTitle() + "?";
        const UINT nType = MB_ICONEXCLAMATION | MB_OKCANCEL;
        CWnd* pMain = AfxGetMainWnd();
        const int nAnswer = pMain != nullptr ? pMain->MessageBox(strText, strCaption, nType)
                                             : ::MessageBox(nullptr, strText, strCaption, nType);
        if (nAnswer != IDOK)
            return;
        if (!DoFileSave())
            return;
    }
    SendFileByMail(GetPathName());
}

void CVelmoraDoc::SendFileByMail(const CString& strPath)
{
    CWaitCursor wait;
    platform::SendFileByMail(strPath);
}
