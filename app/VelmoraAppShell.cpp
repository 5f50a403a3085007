// The shell command, the desktop registration and the commands of later starts.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "app/AppHooks.h"
#include "app/AppOptions.h"
#include "app/DesktopRegistration.h"
#include "app/FtpCommands.h"
#include "app/FtpMessageText.h"
#include "app/VelmoraApp.h"
#include "dialogs/StartDlg.h"
#include "document/VelmoraDoc.h"
#include "platform/base/CodePage.h"
#include "platform/host/Host.h"
#include "platform/mfc/CommandLineInfo.h"
#include "platform/os/SingleInstance.h"
#include "platform/user/MessageBox.h"
#include "platform/user/Window.h"
#include "resources/KestravIds.h"

namespace {

const char kDefaultValues[] = "Default values";

// The executable's file-system name.
std::string ProgramFile()
{
    char buffer[4096];
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0)
        return {};
    return std::string(buffer, static_cast<size_t>(n));
}

bool IsRegularFile(const std::string& strPath)
{
    struct stat st {};
    return stat(strPath.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// One argument of a DDE-style command: a text in double quotes.
bool ReadQuoted(const std::string& text, size_t& nPos, std::string& strValue)
{
    if (nPos >= text.size() || text[nPos] != '"')
        return false;
    size_t nEnd = text.find('"', nPos + 1);
    if (nEnd == std::string::npos)
        return false;
    strValue = text.substr(nPos + 1, nEnd - nPos - 1);
    nPos = nEnd + 1;
    return true;
}

CDesktopRegistration UserRegistration(LPCTSTR pszAppName)
{
    return CDesktopRegistration::ForUser(ProgramFile(), pszAppName != nullptr ? pszAppName : "");
}

// Removes the program's desktop files; true when none is left.
bool RemoveRegistration(LPCTSTR pszAppName)
{
    CDesktopRegistration registration = UserRegistration(pszAppName);
    bool bGone = registration.Remove();
    registration.RunDatabaseTools(false);
    return bGone;
}

void ReportCannotOpen(const CString& strName)
{
    CString strFormat;
    strFormat.LoadString(IDS_SHELL_CANNOT_OPEN);
    CString strMessage;
    strMessage.Format(strFormat, static_cast<LPCTSTR>(strName));
    AfxMessageBox(strMessage, MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

BOOL CVelmoraApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo)
{
    // The flag is raised only while File/New runs, even when it throws.
    auto NewWithFlag = [this](int& bFlag) {
        struct Lower {
            int& bFlag;
            ~Lower() { bFlag = 0; }
        } lower{bFlag};
        bFlag = 1;
        OnFileNew();
    };
    if (!rCmdInfo.m_strUnreadableArgument.IsEmpty()) {
        // No file can be opened by a mangled name: say which, and run on.
        ReportCannotOpen(rCmdInfo.m_strUnreadableArgument);
        rCmdInfo.m_nShellCommand = CCommandLineInfo::FileNew;
    }
    switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNew: {
        if (m_pMainWnd == nullptr)
            return FALSE;
        CAppOptions& options = GetAppOptions();
        if (options.m_bShowStartDlg) {
            // The dialog holds the loop before its first idle time: the
            // bars are brought up to date first, so that they show what can
            // be done without a map.
            OnIdle(0);
            CStartDlg dlg(m_pMainWnd);
            if (dlg.DoModal() == IDOK) {
                switch (dlg.GetCurState()) {
                case CStartDlg::stateBlankDocument:
                    m_bOpeningTemplate = 0;
                    OnFileNew();
                    break;
                case CStartDlg::stateTemplates:
                    OnBrowseTemplates();
                    break;
                case CStartDlg::stateOpenFile:
                    OnFileOpen();
                    break;
                case CStartDlg::stateAssistant:
                    NewWithFlag(m_bAssistantOnNew);
                    break;
                case CStartDlg::stateBrainStorm:
                    NewWithFlag(m_bBrainstormOnNew);
                    break;
                default:
                    break;
                }
            }
            // The check box counts whatever the dialog's result.
            options.m_bShowStartDlg = dlg.GetShowThisDialog();
            if (!options.m_bShowStartDlg)
                WriteProfileInt(kDefaultValues, "ShowStartDlg", 0);
        } else {
            m_bOpeningTemplate = 0;
            OnFileNew();
            m_bReplaceUntouched = 1;
        }
        m_bOpeningTemplate = 0;
        platform::GetHost().ReportStarted();
        return TRUE;
    }
    case CCommandLineInfo::FileOpen: {
        BOOL bOpened = OpenFromCommandLine(rCmdInfo.m_strFileName);
        if (bOpened)
            platform::GetHost().ReportStarted();
        return bOpened;
    }
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo: {
        // The program ends after printing, whether or not it could.
        auto* pDoc = dynamic_cast<CVelmoraDoc*>(OpenDocumentFile(rCmdInfo.m_strFileName));
        if (pDoc != nullptr) {
            m_pCmdInfo = &rCmdInfo;
            GetAppHooks().printDirect(*pDoc);
            m_pCmdInfo = nullptr;
        }
        return FALSE;
    }
    case CCommandLineInfo::FileDDE:
        // No DDE here: the command of a later start comes over the socket.
        return TRUE;
    case CCommandLineInfo::AppUnregister: {
        bool bGone = RemoveRegistration(m_pszAppName);
        if (!rCmdInfo.m_bRunEmbedded)
            AfxMessageBox(bGone ? IDS_SHELL_UNREGISTERED : IDS_SHELL_UNREGISTER_FAILED, MB_OK);
        PostQuitMessage(0);
        return TRUE;
    }
    default:
        return TRUE;
    }
}

void CVelmoraApp::RegisterShellTypes()
{
    CDesktopRegistration registration = UserRegistration(m_pszAppName);
    // Only a change runs the desktop's tools: a usual start writes nothing.
    if (registration.Write())
        registration.RunDatabaseTools(true);
}

void CVelmoraApp::UnregisterShellTypes()
{
    RemoveRegistration(m_pszAppName);
}

BOOL CVelmoraApp::OnInstanceCommand(const platform::InstanceCommand& command)
{
    if (command.verb == "ftp") {
        // A request for the FTP dialog from another program.
        if (m_pFtpCommands == nullptr || command.arguments.size() < 5)
            return FALSE;
        char* pszEnd = nullptr;
        long nMode = std::strtol(command.arguments[0].c_str(), &pszEnd, 10);
        if (pszEnd == command.arguments[0].c_str() || *pszEnd != '\0' || nMode < 0 || nMode > 255)
            return FALSE;
        CFtpMessageText text;
        for (int i = 0; i < 4; ++i) {
            std::string strField;
            platform::Utf8ToAnsi(command.arguments[static_cast<size_t>(i) + 1], strField);
            text.m_strFields[i] = strField.c_str();
        }
        if (command.arguments.size() > 5) {
            std::string strRest;
            platform::Utf8ToAnsi(command.arguments[5], strRest);
            text.m_strRest = strRest.c_str();
        }
        HGLOBAL hText = MakeFtpMessageBlock(text);
        if (hText == nullptr)
            return FALSE;
        m_pFtpCommands->OnFtpDialogRequest(static_cast<WPARAM>(nMode), reinterpret_cast<LPARAM>(hText));
        return TRUE;
    }
    if (command.arguments.empty())
        return FALSE;
    // Only a regular file is opened or printed; the path must be one the
    // program can name.
    const std::string& strFile = command.arguments[0];
    CString strPath;
    if (!platform::PathFromFileSystem(strFile, strPath))
        return FALSE;
    if (!IsRegularFile(strFile)) {
        ReportCannotOpen(strPath);
        return FALSE;
    }
    if (m_pMainWnd != nullptr && m_pMainWnd->GetSafeHwnd() != nullptr) {
        // The user asked for the program: it comes to the front.
        HWND hwndMain = m_pMainWnd->GetSafeHwnd();
        if (::IsIconic(hwndMain))
            ::ShowWindow(hwndMain, SW_RESTORE);
        ::SetForegroundWindow(hwndMain);
    }
    if (command.verb == "open") {
        if (IsNativeDocumentFile(strPath))
            return OpenFileByType(static_cast<LPCTSTR>(strPath), static_cast<LPCTSTR>(nullptr), TRUE)
                != nullptr;
        // Libraries, workspaces, templates and exchange files report their
        // own failures.
        OpenFileByType(static_cast<LPCTSTR>(strPath), static_cast<LPCTSTR>(nullptr), TRUE);
        return TRUE;
    }
    if (command.verb == "print" || command.verb == "printto") {
        auto* pDoc = dynamic_cast<CVelmoraDoc*>(OpenDocumentFile(strPath));
        if (pDoc == nullptr)
            return FALSE;
        CCommandLineInfo cmdInfo;
        cmdInfo.m_nShellCommand = command.verb == "print" ? CCommandLineInfo::FilePrint
                                                          : CCommandLineInfo::FilePrintTo;
        cmdInfo.m_strFileName = strPath;
        auto ansi = [](const std::string& s) {
            std::string out;
            platform::Utf8ToAnsi(s, out);
            return CString(out.c_str());
        };
        if (command.arguments.size() > 1)
            cmdInfo.m_strPrinterName = ansi(command.arguments[1]);
        if (command.arguments.size() > 2)
            cmdInfo.m_strDriverName = ansi(command.arguments[2]);
        if (command.arguments.size() > 3)
            cmdInfo.m_strPortName = ansi(command.arguments[3]);
        m_pCmdInfo = &cmdInfo;
        BOOL bPrinted = GetAppHooks().printDirect(*pDoc);
        m_pCmdInfo = nullptr;
        return bPrinted;
    }
    return FALSE;
}

BOOL CVelmoraApp::OnDDECommand(LPTSTR lpszCommand)
{
    // [open("file")], [print("file")], [printto("file","printer","driver","port")]
    if (lpszCommand == nullptr)
        return FALSE;
    std::string text = platform::AnsiToUtf8(lpszCommand);
    if (text.size() < 4 || text.front() != '[' || text.back() != ']')
        return FALSE;
    size_t nOpen = text.find('(');
    if (nOpen == std::string::npos || text[text.size() - 2] != ')')
        return FALSE;
    platform::InstanceCommand command;
    command.verb = text.substr(1, nOpen - 1);
    size_t nPos = nOpen + 1;
    const size_t nEnd = text.size() - 2;
    while (nPos < nEnd) {
        std::string strValue;
        if (!ReadQuoted(text, nPos, strValue))
            return FALSE;
        command.arguments.push_back(strValue);
        if (nPos < nEnd) {
            if (text[nPos] != ',')
                return FALSE;
            ++nPos;
        }
    }
    if (command.verb != "open" && command.verb != "print" && command.verb != "printto")
        return FALSE;
    // The same rules as a later start's command: paths absolute, counts kept.
    if (!command.arguments.empty() && !command.arguments[0].empty() && command.arguments[0][0] != '/') {
        std::string strStart = platform::PathToFileSystem(m_strStartFolder);
        command.arguments[0] = strStart + "/" + command.arguments[0];
    }
    auto checked = platform::DecodeInstanceCommand(platform::EncodeInstanceCommand(command));
    if (!checked)
        return FALSE;
    return OnInstanceCommand(*checked);
}
