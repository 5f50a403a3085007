// The FTP dialog's exchanges: the fields checked, the files sent one after
// the other under temporary names, the folder listed, the chosen file
// received through CSaveFile, and a failure removed from the server, then
// reported naming the server and the cause.
#include "platform/os/FarlinkDlg.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "platform/base/CodePage.h"
#include "platform/base/SaveFile.h"
#include "platform/mfc/FileDialog.h"
#include "platform/mfc/WinApp.h"
#include "platform/os/DownloadFolder.h"
#include "platform/os/FtpTransfer.h"
#include "platform/user/CommonControls.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/Dialog.h"
#include "resources/PlatformIds.h"

namespace {

// The dialog's texts are in the ANSI code page, while the transfer's names, folder and login are
// UTF-8. Whatever goes to CFtpTransfer passes through here first.
std::string Utf8(const CString& str)
{
    return platform::AnsiToUtf8(std::string_view(str, static_cast<size_t>(str.GetLength())));
}

// For display and local file names only. The conversion can lose characters, so a name shown this
// way can't be turned back into the server's name. That is why m_listed and m_strReceiving keep
// the UTF-8 original.
CString Ansi(const std::string& utf8)
{
    std::string out;
    platform::Utf8ToAnsi(utf8, out);  // a character with no form shows as '?'
    return CString(out.c_str());
}

// Failures after which a partial upload may be on the server.
bool MayLeaveTemporaryFile(platform::FtpFailure failure)
{
    using platform::FtpFailure;
    // The causes left out of this list, such as an unknown host, a refused connection or login, or
    // a folder that can't be entered, stop an upload before its file is created, so there is
    // nothing to delete.
    return failure == FtpFailure::ConnectionLost || failure == FtpFailure::NoAnswer
        || failure == FtpFailure::RemoteFile || failure == FtpFailure::LocalRead
        || failure == FtpFailure::Other || failure == FtpFailure::Cancelled;
}

}  // namespace

CString CFarlinkDlg::NameOf(const CString& strPath)
{
    // ReverseFind gives -1 for a separator that is absent, so a path without one starts at 0 and
    // is returned whole. In "a/b\c.txt" the positions are 1 and 3, and the name starts at 4:
    // "c.txt". A path ending in a separator gives an empty name, which StartSend refuses.
    return strPath.Mid(std::max(strPath.ReverseFind('/'), strPath.ReverseFind('\\')) + 1);
}

std::vector<CString> CFarlinkDlg::SplitFileList(const CString& strList)
{
    std::vector<CString> lines;
    int nStart = 0;
    // With "a.txt\r\n\r\nb.txt" the line feeds at 6 and 8 give "a.txt" and an empty line that is
    // skipped. The last search finds none, so the end of the text (14) closes "b.txt", and nStart
    // becomes 15, which ends the loop.
    while (nStart < strList.GetLength()) {
        int nEnd = strList.Find('\n', nStart);
        if (nEnd < 0)
            nEnd = strList.GetLength();
        CString strLine = strList.Mid(nStart, nEnd - nStart);
        strLine.TrimRight("\r");
        if (!strLine.IsEmpty())
            lines.push_back(strLine);
        nStart = nEnd + 1;
    }
    return lines;
}

// Takes the fields over for StartSend and StartList. ChooseAndReceive doesn't call it and works
// with the host, login and folder stored by the last call. False has two meanings: with no server
// typed the dialog stays open for correction, while a bad folder name has already been reported
// and has ended the dialog.
bool CFarlinkDlg::ReadFields()
{
    GetDlgItemText(IDC_FTP_SERVER, m_strConnection1);
    GetDlgItemText(IDC_FTP_USER, m_strConnection2);
    GetDlgItemText(IDC_FTP_PASSWORD, m_strConnection3);
    GetDlgItemText(IDC_FTP_FOLDER, m_strConnection4);
    // Only the copy is trimmed. m_strConnection1 keeps the text as typed, and the status line and
    // the failure message show that.
    CString strHost = m_strConnection1;
    strHost.TrimLeft();
    strHost.TrimRight();
    if (strHost.IsEmpty()) {
        CString strText;
        strText.LoadString(IDS_FTP_NO_SERVER);
        SetStatus(strText);
        GotoDlgCtrl(GetDlgItem(IDC_FTP_SERVER));
        return false;
    }
    m_strHost = static_cast<LPCTSTR>(strHost);
    m_strUser = Utf8(m_strConnection2);
    // The old characters are overwritten first, because the assignment may switch to another
    // buffer and release this one with its contents.
    m_strPassword.assign(m_strPassword.size(), '\0');
    m_strPassword = Utf8(m_strConnection3);
    // The caller's remote path is a folder below the one the user gives.
    m_strTarget = m_strConnection4;
    // Folder "pub" and remote path "in\new" give "pub/in/new". With an empty folder no slash is
    // put in front, because "/in/new" would start at the server's root instead of the login
    // folder.
    if (!m_strRemotePath.IsEmpty()) {
        CString strBelow = m_strRemotePath;
        strBelow.Replace('\\', '/');
        if (!m_strTarget.IsEmpty() && m_strTarget[m_strTarget.GetLength() - 1] != '/')
            m_strTarget += "/";
        m_strTarget += strBelow;
    }
    m_strFolder = Utf8(m_strTarget);
    // Checked before anything is sent: a name the server could read as more
    // than a folder (a CR LF and another command, "..") is refused.
    if (!platform::IsPlainFtpFolder(m_strFolder)) {
        Fail({IDS_FTP_ERR_BAD_NAME, m_strTarget});
        return false;
    }
    // Made once and kept for later exchanges. Each Start call resets its state through Begin, but
    // libcurl's multi handle stays, so a download can use the connection the listing opened.
    if (m_pTransfer == nullptr)
        m_pTransfer = std::make_unique<platform::CFtpTransfer>();
    return true;
}

// Checks the whole batch, then starts the first file; OnUploadOver starts the others. After a
// false return the caller has nothing to report: ReadFields or Fail has already told the user.
bool CFarlinkDlg::StartSend()
{
    if (!ReadFields())
        return false;
    m_files = SplitFileList(m_strLocalPath);
    m_remoteNames.clear();
    m_nBytesTotal = 0;
    if (m_files.empty()) {
        Fail({IDS_FTP_ERR_LOCAL_READ, m_strLocalPath});
        return false;
    }
    // Every name and every file is checked before the first byte goes.
    for (const CString& strPath : m_files) {
        const std::string name = Utf8(NameOf(strPath));
        if (!platform::IsPlainFtpName(name)) {
            Fail({IDS_FTP_ERR_BAD_NAME, NameOf(strPath)});
            return false;
        }
        struct stat st {};
        const std::string fsPath = platform::PathToFileSystem(strPath);
        // The regular-file test matters because a folder passes the access check and can even be
        // opened with fopen, and would fail only at the first read.
        if (::stat(fsPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || ::access(fsPath.c_str(), R_OK) != 0) {
            Fail({IDS_FTP_ERR_LOCAL_READ, strPath});
            return false;
        }
        // Kept in step with m_files: StartNextUpload and StartCleanup use m_nFile as the index
        // into both lists.
        m_remoteNames.push_back(name);
        m_nBytesTotal += st.st_size;
    }
    m_nFile = 0;
    m_nBytesBefore = 0;
    return StartNextUpload();
}

// Sends the file at m_nFile, which must be a valid index. The local file stays open and owned here
// while the transfer reads from it, until OnUploadOver closes it.
bool CFarlinkDlg::StartNextUpload()
{
    const CString& strPath = m_files[m_nFile];
    CloseLocalFile();
    m_pLocalFile = std::fopen(platform::PathToFileSystem(strPath).c_str(), "rb");
    struct stat st {};
    // The size is taken again from the open file, not from the check in StartSend, since time may
    // have passed while earlier files were sent. Finish compares the bytes sent with this number.
    if (m_pLocalFile == nullptr || ::fstat(fileno(m_pLocalFile), &st) != 0) {
        Fail({IDS_FTP_ERR_LOCAL_READ, strPath});
        return false;
    }
    const std::string& name = m_remoteNames[m_nFile];
    // A plain name in the same folder, hidden while it is incomplete.
    const std::string tempName = "." + name + ".part";
    const platform::FtpServer server{m_strHost, m_strUser, m_strPassword};
    if (!m_pTransfer->StartUpload(server, m_strFolder, name, tempName, m_pLocalFile, st.st_size,
                                  m_nFlag == 1)) {
        Fail(Describe(m_pTransfer->Failure(), NameOf(strPath)));
        return false;
    }
    SetPhase(Phase::Sending);
    SetStatus(IDS_FTP_CONNECTING, m_strConnection1);
    return true;
}

// Only starts the listing. The names arrive in OnListOver, and the user's choice among them is
// then handled by ChooseAndReceive.
void CFarlinkDlg::StartList()
{
    if (!ReadFields())
        return;
    const platform::FtpServer server{m_strHost, m_strUser, m_strPassword};
    if (!m_pTransfer->StartList(server, m_strFolder)) {
        Fail(Describe(m_pTransfer->Failure(), m_strTarget));
        return;
    }
    SetPhase(Phase::Listing);
    SetStatus(IDS_FTP_CONNECTING, m_strConnection1);
}

void CFarlinkDlg::ChooseAndReceive()
{
    const auto nItem = static_cast<int>(SendDlgItemMessage(IDC_FTP_FILES, LB_GETCURSEL));
    // The item's data is its index in m_listed, because the list box may order its items
    // differently. With nothing selected LB_GETCURSEL answers a negative value, and
    // m_listed.size() then stands for "none", so the range check below catches both cases.
    const auto nIndex = nItem >= 0
        ? static_cast<size_t>(SendDlgItemMessage(IDC_FTP_FILES, LB_GETITEMDATA, nItem))
        : m_listed.size();
    if (nIndex >= m_listed.size()) {
        CString strText;
        strText.LoadString(IDS_FTP_CHOOSE);
        SetStatus(strText);
        return;
    }
    const std::string& name = m_listed[nIndex];
    if (!platform::IsPlainFtpName(name)) {
        Fail({IDS_FTP_ERR_BAD_NAME, Ansi(name)});
        return;
    }
    const CString strName = Ansi(name);
    CFileDialog dlg(FALSE, nullptr, strName, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, nullptr, this);
    const CString strFolder = platform::GetDownloadFolder();
    // The dialog gets only a pointer to the characters, so strFolder has to live until DoModal
    // returns.
    dlg.m_ofn.lpstrInitialDir = strFolder.IsEmpty() ? nullptr : static_cast<LPCTSTR>(strFolder);
    // Cancelled: the user may pick another file or leave.
    if (dlg.DoModal() != IDOK)
        return;
    const CString strPath = dlg.GetPathName();
    // Opened before the download starts, so a place that can't be written is found before anything
    // is fetched. The object stays in m_pSaveFile while libcurl writes to its stream;
    // OnDownloadOver then commits or aborts it.
    m_pSaveFile = std::make_unique<CSaveFile>();
    if (!m_pSaveFile->Open(strPath)) {
        m_pSaveFile.reset();
        Fail({IDS_FTP_ERR_LOCAL_WRITE, strPath});
        return;
    }
    const platform::FtpServer server{m_strHost, m_strUser, m_strPassword};
    if (!m_pTransfer->StartDownload(server, m_strFolder, name, m_pSaveFile->GetStream())) {
        m_pSaveFile->Abort();
        Fail(Describe(m_pTransfer->Failure(), strName));
        return;
    }
    // UpdateProgress and OnDownloadOver need both later: the server's UTF-8 name for the messages,
    // and the local path for write errors and the final result.
    m_strReceiving = name;
    m_strReceivePath = strPath;
    SetPhase(Phase::Receiving);
    SetStatus(IDS_FTP_CONNECTING, m_strConnection1);
}

// Ends the exchange that the phase names, so the phase must still be the one set when it started,
// and the transfer must have finished so that its Failure() is final.
void CFarlinkDlg::OnExchangeOver()
{
    switch (m_phase) {
    case Phase::Sending:
        OnUploadOver();
        break;
    case Phase::Listing:
        OnListOver();
        break;
    case Phase::Receiving:
        OnDownloadOver();
        break;
    // The outcome of the delete isn't looked at. What the user is told is still m_failure, the
    // cause that led to the cleanup, and after a Cancel nothing is reported.
    case Phase::CleaningUp:
        if (m_bCancel) {
            KillTimer(kStepTimer);
            EndDialog(IDCANCEL);
        } else {
            ReportAndEnd();
        }
        break;
    case Phase::Editing:
        break;
    }
}

// Moves on to the next file, ends the dialog after the last one, or turns a failure into a cleanup
// and a report. Files sent before a failing one stay on the server.
void CFarlinkDlg::OnUploadOver()
{
    CloseLocalFile();
    const platform::FtpFailure failure = m_pTransfer->Failure();
    const CString strName = NameOf(m_files[m_nFile]);
    if (failure != platform::FtpFailure::None) {
        // Described before the cleanup starts, because StartDelete resets the transfer and with it
        // the detail text that Describe uses for other errors. A read error names the full local
        // path, the rest the bare file name.
        m_failure =
            Describe(failure, failure == platform::FtpFailure::LocalRead ? m_files[m_nFile] : strName);
        if (MayLeaveTemporaryFile(failure))
            StartCleanup();
        else
            ReportAndEnd();
        return;
    }
    // Only the progress bar depends on this size, so a file that has meanwhile gone is simply not
    // counted.
    struct stat st {};
    if (::stat(platform::PathToFileSystem(m_files[m_nFile]).c_str(), &st) == 0)
        m_nBytesBefore += st.st_size;
    if (++m_nFile < m_files.size()) {
        // The result can be ignored: when the next file can't be started, StartNextUpload has
        // already reported it and ended the dialog.
        StartNextUpload();
        return;
    }
    // Where the (last) file now is; the caller keeps the folder part.
    CString strFolder = m_strTarget;
    // Target "pub" gives "pub/a.txt", "/" gives "/a.txt", and an empty one "./a.txt". Without the
    // dot the last would read "/a.txt" and mean the root rather than the login folder.
    if (strFolder.IsEmpty())
        strFolder = ".";
    if (strFolder[strFolder.GetLength() - 1] != '/')
        strFolder += "/";
    m_strConnection4 = strFolder + strName;
    SendDlgItemMessage(IDC_FTP_PROGRESS, PBM_SETPOS, 1000);
    SetPhase(Phase::Editing);
    EndDialog(IDOK);
}

void CFarlinkDlg::OnListOver()
{
    const platform::FtpFailure failure = m_pTransfer->Failure();
    if (failure != platform::FtpFailure::None) {
        Fail(Describe(failure, m_strTarget));
        return;
    }
    // Copied, because the next exchange clears the transfer's own names.
    m_listed = m_pTransfer->Names();
    SendDlgItemMessage(IDC_FTP_FILES, LB_RESETCONTENT);
    for (size_t i = 0; i < m_listed.size(); ++i) {
        const CString strName = Ansi(m_listed[i]);
        const auto nItem = static_cast<int>(SendDlgItemMessage(
            IDC_FTP_FILES, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(strName))));
        // A negative answer means the list box didn't take the item, so there is no item to attach
        // the index to.
        if (nItem >= 0)
            SendDlgItemMessage(IDC_FTP_FILES, LB_SETITEMDATA, static_cast<WPARAM>(nItem),
                               static_cast<LPARAM>(i));
    }
    m_bListed = true;
    SendDlgItemMessage(IDC_FTP_PROGRESS, PBM_SETPOS, 0);
    SetPhase(Phase::Editing);
    CString strText;
    strText.LoadString(m_listed.empty() ? IDS_FTP_EMPTY_FOLDER : IDS_FTP_CHOOSE);
    SetStatus(strText);
    if (!m_listed.empty())
        GotoDlgCtrl(GetDlgItem(IDC_FTP_FILES));
}

// Settles the save file before anything is shown or closed: aborted on failure, committed on
// success. Both ways the object is released, and the local path changes only after a successful
// commit.
void CFarlinkDlg::OnDownloadOver()
{
    const platform::FtpFailure failure = m_pTransfer->Failure();
    const CString strName = Ansi(m_strReceiving);
    if (failure != platform::FtpFailure::None) {
        m_pSaveFile->Abort();
        m_pSaveFile.reset();
        Fail(Describe(failure, failure == platform::FtpFailure::LocalWrite ? m_strReceivePath : strName));
        return;
    }
    // The received file replaces the target only now, whole.
    const BOOL bSaved = m_pSaveFile->Commit();
    m_pSaveFile.reset();
    if (!bSaved) {
        Fail({IDS_FTP_ERR_LOCAL_WRITE, m_strReceivePath});
        return;
    }
    m_strLocalPath = m_strReceivePath;
    SendDlgItemMessage(IDC_FTP_PROGRESS, PBM_SETPOS, 1000);
    SetPhase(Phase::Editing);
    EndDialog(IDOK);
}

// Deletes the temporary file of the upload at m_nFile, for a failure as well as for a Cancel. If
// the delete can't be started, the dialog ends at once, just as it would after the cleanup.
void CFarlinkDlg::StartCleanup()
{
    const platform::FtpServer server{m_strHost, m_strUser, m_strPassword};
    // Must be built exactly as in StartNextUpload, or the partial file stays behind: "a.txt" was
    // sent as ".a.txt.part".
    const std::string tempName = "." + m_remoteNames[m_nFile] + ".part";
    if (!m_pTransfer->StartDelete(server, m_strFolder, tempName)) {
        if (m_bCancel) {
            KillTimer(kStepTimer);
            EndDialog(IDCANCEL);
        } else {
            ReportAndEnd();
        }
        return;
    }
    SetPhase(Phase::CleaningUp);
    CString strText;
    if (m_bCancel) {
        strText.LoadString(IDS_FTP_CANCELLING);
        SetStatus(strText);
    }
}

// The short way out for failures with nothing to remove from the server. A failed upload that may
// have left its temporary file goes through StartCleanup instead.
void CFarlinkDlg::Fail(const Failure& failure)
{
    m_failure = failure;
    ReportAndEnd();
}

void CFarlinkDlg::ReportAndEnd()
{
    // The message box runs a message loop of its own, so the phase is set back first: in Editing,
    // OnExchangeOver does nothing.
    SetPhase(Phase::Editing);
    CString strText;
    // The string receives the server first and the subject second, so each failure text has to
    // take its arguments in that order.
    strText.Format(m_failure.nID, static_cast<LPCTSTR>(m_strConnection1),
                   static_cast<LPCTSTR>(m_failure.strSubject));
    ::MessageBox(m_hWnd, strText, AfxGetAppName(), MB_OK | MB_ICONEXCLAMATION);
    EndDialog(IDCANCEL);
}

CFarlinkDlg::Failure CFarlinkDlg::Describe(platform::FtpFailure failure, const CString& strSubject) const
{
    using platform::FtpFailure;
    switch (failure) {
    case FtpFailure::NotFound:
        return {IDS_FTP_ERR_NOT_FOUND, strSubject};
    case FtpFailure::Refused:
        return {IDS_FTP_ERR_REFUSED, strSubject};
    case FtpFailure::NoAnswer:
        return {IDS_FTP_ERR_NO_ANSWER, strSubject};
    case FtpFailure::NotFtp:
        return {IDS_FTP_ERR_NOT_FTP, strSubject};
    case FtpFailure::Login:
        return {IDS_FTP_ERR_LOGIN, strSubject};
    // Names the folder whatever subject was passed, since the file isn't the problem here.
    case FtpFailure::Folder:
        return {IDS_FTP_ERR_FOLDER, m_strTarget};
    case FtpFailure::RemoteFile:
        return {IDS_FTP_ERR_REMOTE_FILE, strSubject};
    case FtpFailure::ConnectionLost:
        return {IDS_FTP_ERR_CONNECTION_LOST, strSubject};
    case FtpFailure::LocalWrite:
        return {IDS_FTP_ERR_LOCAL_WRITE, strSubject};
    case FtpFailure::LocalRead:
        return {IDS_FTP_ERR_LOCAL_READ, strSubject};
    // Causes without a text of their own show the transfer's detail, which is libcurl's message.
    // It has to be read before another exchange starts and clears it.
    default:
        return {IDS_FTP_ERR_OTHER, CString(m_pTransfer != nullptr ? m_pTransfer->Detail().c_str() : "")};
    }
}

void CFarlinkDlg::UpdateProgress()
{
    int64_t nDone = m_pTransfer->Done();
    int64_t nTotal = m_pTransfer->Total();
    if (m_phase == Phase::Sending) {
        // The bar covers the whole batch. With three files of 1000 bytes and half of the second
        // sent, 500 + 1000 of 3000 gives position 500 of 1000.
        nDone += m_nBytesBefore;
        nTotal = m_nBytesTotal;
    } else if (m_phase != Phase::Receiving) {
        return;
    }
    // A file that grew since it was checked could push the value past the end, hence the clamp. A
    // total of 0, from empty files or a size the server didn't announce, leaves the bar at 0.
    const int64_t nPos = nTotal > 0 ? std::clamp<int64_t>(nDone * 1000 / nTotal, 0, 1000) : 0;
    SendDlgItemMessage(IDC_FTP_PROGRESS, PBM_SETPOS, static_cast<WPARAM>(nPos));
    // Looks at the current file alone, so "connecting" stays in the status line until its first
    // bytes move.
    if (m_pTransfer->Done() > 0) {
        CString strText;
        if (m_phase == Phase::Sending)
            strText.Format(IDS_FTP_SENDING, static_cast<LPCTSTR>(NameOf(m_files[m_nFile])));
        else
            strText.Format(IDS_FTP_RECEIVING, static_cast<LPCTSTR>(Ansi(m_strReceiving)));
        CString strShown;
        GetDlgItemText(IDC_FTP_STATUS, strShown);
        // Set only when the text changes, so that repeated calls don't rewrite the same line.
        if (strShown != strText)
            SetStatus(strText);
    }
}

// May be called with no file open. The transfer holds the same pointer while it sends, so the file
// must not be closed before that exchange is over.
void CFarlinkDlg::CloseLocalFile()
{
    if (m_pLocalFile != nullptr)
        std::fclose(m_pLocalFile);
    m_pLocalFile = nullptr;
}
