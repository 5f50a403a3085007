// CWinApp's start and file plumbing that needs no frame: the process's
// arguments, ParseCommandLine and ProcessShellCommand, the File/New and open
// entry points the document manager fills in, and the recent-file list and
// its menu entries.
#include "platform/mfc/WinApp.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/CodePage.h"
#include "platform/base/Resource.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/CommandLineInfo.h"
#include "platform/mfc/DocManager.h"
#include "platform/mfc/RecentFileList.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/MessageBox.h"
#include "resources/PlatformIds.h"

namespace {

// A flag of its own, because an empty list is a valid state: after a failed read or an empty list
// handed in, /proc is not read again.
bool s_bArgumentsSet = false;
std::vector<std::string> s_arguments;

// The process's own arguments, as the kernel keeps them.
std::vector<std::string> ReadProcessArguments()
{
    std::vector<std::string> arguments;
    const int fd = ::open("/proc/self/cmdline", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return arguments;
    std::string text;
    char buffer[4096];
    for (;;) {
        // End of file and a read error both end the loop, and whatever arrived before is still
        // split into arguments.
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0)
            break;
        text.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    // Each argument ends with a NUL. "app", NUL, "a", NUL is six bytes: the ends are found at 3
    // and 5, start reaches 6 and the loop stops with two arguments. Two NULs in a row give an
    // empty argument, which keeps its place; a last piece without a NUL runs to the end of the
    // text.
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\0', start);
        if (end == std::string::npos)
            end = text.size();
        arguments.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return arguments;
}

// The string resource nIDPrompt is itself the format, so its text must take exactly one string
// argument, the name.
void ReportName(UINT nIDPrompt, const CString& strName)
{
    CString strFormat;
    AfxLoadString(nIDPrompt, strFormat);
    CString strText;
    strText.Format(strFormat, static_cast<LPCTSTR>(strName));
    AfxMessageBox(strText, MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

void platform::SetCommandLineArguments(std::vector<std::string> arguments)
{
    s_arguments = std::move(arguments);
    s_bArgumentsSet = true;
}

// The reference is to the shared list itself, so a later SetCommandLineArguments changes what a
// holder of it sees.
const std::vector<std::string>& platform::GetCommandLineArguments()
{
    if (!s_bArgumentsSet) {
        s_arguments = ReadProcessArguments();
        s_bArgumentsSet = true;
    }
    return s_arguments;
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo)
{
    const std::vector<std::string>& arguments = platform::GetCommandLineArguments();
    for (size_t i = 1; i < arguments.size(); ++i) {
        // ParseParam is told which argument is the last, so the flag goes by position in the whole
        // list, counting arguments that fail to convert.
        const BOOL bLast = i + 1 == arguments.size();
        std::string text;
        if (!platform::Utf8ToAnsi(arguments[i], text)) {
            // Only the first argument that fails to convert is kept, in its original UTF-8;
            // ProcessShellCommand names it in its message.
            if (rCmdInfo.m_strUnreadableArgument.IsEmpty())
                rCmdInfo.m_strUnreadableArgument = text.c_str();
            // The last argument still ends the parse.
            if (bLast)
                rCmdInfo.ParseParam("", TRUE, TRUE);
            continue;
        }
        // A flag is passed on without its first character: if "-x" counts as one, ParseParam gets
        // "x" with bFlag TRUE. Other arguments go through whole.
        const BOOL bFlag = CCommandLineInfo::IsFlagArgument(text.c_str());
        rCmdInfo.ParseParam(bFlag ? text.c_str() + 1 : text.c_str(), bFlag, bLast);
    }
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo)
{
    // Tested before the command, since the parse went on without that argument and the command may
    // not be what the user asked for.
    if (!rCmdInfo.m_strUnreadableArgument.IsEmpty()) {
        ReportName(IDS_ARGUMENT_NAME_NOT_HELD, rCmdInfo.m_strUnreadableArgument);
        return FALSE;
    }
    switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        OnFileNew();
        // OnFileNew returns nothing, so a main window is the sign that it worked; one that existed
        // before the call counts as well.
        return m_pMainWnd != nullptr ? TRUE : FALSE;
    case CCommandLineInfo::FileOpen:
        return OpenDocumentFile(rCmdInfo.m_strFileName) != nullptr ? TRUE : FALSE;
    default:
        return TRUE;
    }
}

void CWinApp::OnFileNew()
{
    if (m_pDocManager != nullptr)
        m_pDocManager->OnFileNew();
}

// Null means either no document manager or a failed open. ProcessShellCommand turns it into FALSE,
// and OnOpenRecentFile takes it as a reason to drop the entry.
CDocument* CWinApp::OpenDocumentFile(LPCTSTR lpszFileName)
{
    return m_pDocManager != nullptr ? m_pDocManager->OpenDocumentFile(lpszFileName) : nullptr;
}

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU)
{
    // The old list goes first, so a call with 0 also ends a list loaded earlier; the other
    // recent-file methods then find null.
    m_pRecentFileList.reset();
    if (nMaxMRU == 0)
        return;
    m_pRecentFileList =
        std::make_unique<CRecentFileList>(0, "Recent File List", "File%d", static_cast<int>(nMaxMRU));
    m_pRecentFileList->ReadList();
}

void CWinApp::SaveStdProfileSettings()
{
    if (m_pRecentFileList != nullptr)
        m_pRecentFileList->WriteList();
}

void CWinApp::AddToRecentFileList(LPCTSTR lpszPathName)
{
    if (m_pRecentFileList != nullptr)
        m_pRecentFileList->Add(lpszPathName);
}

// TRUE means the command was dealt with, even when the file was missing or did not open; FALSE
// means that there is no list or that nID names no entry in it. After a failed open the entry is
// removed only if its slot still holds the same path, because opening may have reordered or
// shortened the list.
BOOL CWinApp::OnOpenRecentFile(UINT nID)
{
    if (m_pRecentFileList == nullptr)
        return FALSE;
    // The casts keep the subtraction signed, so an ID below the range gives a negative index that
    // the next test rejects. With m_nStart 0, ID_FILE_MRU_FILE1 + 2 gives index 2, the third
    // entry.
    const int nIndex =
        static_cast<int>(nID) - ID_FILE_MRU_FILE1 - static_cast<int>(m_pRecentFileList->m_nStart);
    if (nIndex < 0 || nIndex >= m_pRecentFileList->GetCount())
        return FALSE;
    // Copied: opening adds the file to the list again, which moves entries.
    const CString strPath = (*m_pRecentFileList)[nIndex];
    if (!CRecentFileList::IsUsableEntry(strPath)) {
        ReportName(IDS_RECENT_FILE_MISSING, strPath);
        m_pRecentFileList->Remove(nIndex);
        return TRUE;
    }
    // A file that fails to open was reported by the opener; its entry goes.
    if (OpenDocumentFile(strPath) == nullptr && nIndex < m_pRecentFileList->GetCount()
        && (*m_pRecentFileList)[nIndex] == strPath)
        m_pRecentFileList->Remove(nIndex);
    return TRUE;
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* pCmdUI)
{
    if (m_pRecentFileList == nullptr)
        pCmdUI->Enable(FALSE);
    else
        m_pRecentFileList->UpdateMenu(pCmdUI);
}
