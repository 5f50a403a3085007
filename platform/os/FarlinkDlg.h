// CFarlinkDlg: the FTP transfer dialog that uploads and downloads go
// through. It asks for the server, user name, password and folder, then
// sends the local files there or lets the user pick one of the folder's
// files and a local name for it, showing the progress; the transfer runs
// on the UI thread, stepped by a timer of the dialog. Tests may install a
// service of their own in place of the dialog.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/String.h"
#include "platform/mfc/Dialog.h"

class CFarlinkDlg;
class CSaveFile;

namespace platform {
class CFtpTransfer;
enum class FtpFailure;
}  // namespace platform

// What runs a transfer in place of the dialog: it reads the dialog's
// arguments and may set its connection strings, and answers IDOK only when
// the transfer was done.
class IFtpService {
public:
    virtual ~IFtpService() = default;
    virtual INT_PTR Transfer(CFarlinkDlg& dlg) = 0;
};

class CFarlinkDlg : public CDialog {
public:
    enum {
        modeSend = 0,     // send the local files to the server
        modeReceive = 1,  // fetch a file from the server
    };

    // pLocalPath is a file or a list of files, one a line (mode 0).
    // pRemotePath names a folder below the one the user gives (the fourth
    // connection string) that the files go to; the flag 1 makes the remote
    // folders that are missing. Null texts are empty.
    CFarlinkDlg(CWnd* pParent, int nMode, LPCTSTR pLocalPath, LPCTSTR pRemotePath, int nFlag);
    ~CFarlinkDlg() override;

    // Runs the installed service when there is one, else the dialog.
    // IDOK only when every file arrived whole; IDCANCEL when the user
    // cancelled or a transfer failed (the user was told why, naming the
    // server). A failed or cancelled transfer leaves the server's copy and
    // the local files as they were: uploads go to a temporary name renamed
    // when complete (removed on failure), downloads through CSaveFile.
    INT_PTR DoModal() override;

    CWnd* GetParentWnd() const { return m_pParentWnd; }
    int GetMode() const { return m_nMode; }
    // The local path or file list given; after IDOK in mode 1, the path of
    // the file received (what the program opens and announces).
    const CString& GetLocalPath() const { return m_strLocalPath; }
    const CString& GetRemotePath() const { return m_strRemotePath; }
    int GetFlag() const { return m_nFlag; }

    // The four connection strings, in this order: server ("host" or
    // "host:port"), user name, password, folder (empty: the login folder).
    // They fill the fields when the dialog opens and take what the user
    // typed. After IDOK in mode 0 the fourth is the folder (with the remote
    // path) + "/" + the name of the (last) file sent; in mode 1 it stays the
    // folder. The password
    // is kept only here, in memory.
    CString m_strConnection1;
    CString m_strConnection2;
    CString m_strConnection3;
    CString m_strConnection4;

protected:
    BOOL OnInitDialog() override;
    // Starts the exchange: the upload, the folder's list, or the download
    // of the file chosen.
    void OnOK() override;
    // Cancels a running exchange (an unfinished upload's temporary file is
    // removed), else ends the dialog.
    void OnCancel() override;
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnConnectionChange();
    afx_msg void OnFilesDoubleClick();

    DECLARE_MESSAGE_MAP()

private:
    static constexpr UINT_PTR kStepTimer = 1;  // moves the running exchange on

    enum class Phase { Editing, Listing, Sending, Receiving, CleaningUp };
    // A failure to report: the string's id and the name it concerns.
    struct Failure {
        UINT nID = 0;
        CString strSubject;
    };

    // FarlinkDlgTransfer.cpp: the exchanges and their ends.
    bool ReadFields();
    bool StartSend();
    bool StartNextUpload();
    void StartList();
    void ChooseAndReceive();
    void OnExchangeOver();
    void OnUploadOver();
    void OnListOver();
    void OnDownloadOver();
    void StartCleanup();
    void Fail(const Failure& failure);
    void ReportAndEnd();
    Failure Describe(platform::FtpFailure failure, const CString& strSubject) const;
    void UpdateProgress();
    void CloseLocalFile();

    // The file list's paths, one a line (CR LF or LF), empty lines skipped,
    // and a path's name (after its last '/' or '\').
    static std::vector<CString> SplitFileList(const CString& strList);
    static CString NameOf(const CString& strPath);

    // FarlinkDlg.cpp: the controls.
    void SetPhase(Phase phase);
    void SetStatus(const CString& strText);
    void SetStatus(UINT nIDFormat, const CString& strArgument);

    int m_nMode = modeSend;
    CString m_strLocalPath;
    CString m_strRemotePath;
    int m_nFlag = 0;

    Phase m_phase = Phase::Editing;
    std::unique_ptr<platform::CFtpTransfer> m_pTransfer;
    std::string m_strHost;      // the server as typed, for the messages too
    std::string m_strUser;      // UTF-8
    std::string m_strPassword;  // UTF-8; cleared when the dialog ends
    CString m_strTarget;        // the folder the files go to or come from
    std::string m_strFolder;    // the same in UTF-8

    // Sending: the files, the one on its way and its open file.
    std::vector<CString> m_files;
    std::vector<std::string> m_remoteNames;  // UTF-8, one per file
    size_t m_nFile = 0;
    FILE* m_pLocalFile = nullptr;  // owned
    int64_t m_nBytesBefore = 0;    // of the files already sent
    int64_t m_nBytesTotal = 0;

    // Receiving: the folder's names (UTF-8) in list order, and the save.
    std::vector<std::string> m_listed;
    bool m_bListed = false;
    std::string m_strReceiving;
    CString m_strReceivePath;
    std::unique_ptr<CSaveFile> m_pSaveFile;

    Failure m_failure;       // reported once the cleanup is over
    bool m_bCancel = false;  // the cleanup follows a Cancel: no report
};

namespace platform {

// Installs the service DoModal asks (not owned; null: the dialog itself)
// and returns the one installed before (null for the dialog).
IFtpService* SetFtpService(IFtpService* pService);

}  // namespace platform
