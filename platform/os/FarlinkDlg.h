// CFarlinkDlg: the FTP transfer dialog that uploads and downloads go
// through, with its constructor and modal run. No FTP client ships with the
// program, so the dialog is a stand-in: DoModal hands the request to the
// installed FTP service, whose default tells the user that transfers are
// not available and answers IDCANCEL. Tests install a service of their own.
#pragma once

#include "platform/base/String.h"
#include "platform/mfc/Dialog.h"

class CFarlinkDlg;

// What runs a transfer: it reads the dialog's arguments and may set its
// connection strings, and answers IDOK only when the transfer was done.
class IFtpService {
public:
    virtual ~IFtpService() = default;
    virtual INT_PTR Transfer(CFarlinkDlg& dlg) = 0;
};

class CFarlinkDlg : public CDialog {
public:
    enum {
        modeSend = 0,     // send the local files to the server
        modeReceive = 1,  // fetch files from the server
    };

    // pLocalPath is a file or a list of files, one a line; the flag 1 asks
    // for the remote path to be made. Null texts are empty.
    CFarlinkDlg(CWnd* pParent, int nMode, LPCTSTR pLocalPath, LPCTSTR pRemotePath, int nFlag);
    ~CFarlinkDlg() override;

    // Runs the installed service; its answer, IDCANCEL from the default.
    INT_PTR DoModal() override;

    CWnd* GetParentWnd() const { return m_pParentWnd; }
    int GetMode() const { return m_nMode; }
    const CString& GetLocalPath() const { return m_strLocalPath; }
    const CString& GetRemotePath() const { return m_strRemotePath; }
    int GetFlag() const { return m_nFlag; }

    // The four connection strings, in the order callers keep them; their
    // meaning is the service's.
    CString m_strConnection1;
    CString m_strConnection2;
    CString m_strConnection3;
    CString m_strConnection4;

private:
    int m_nMode = modeSend;
    CString m_strLocalPath;
    CString m_strRemotePath;
    int m_nFlag = 0;
};

namespace platform {

// Installs the service DoModal asks (not owned; null: the default one) and
// returns the one installed before (null for the default).
IFtpService* SetFtpService(IFtpService* pService);

}  // namespace platform
