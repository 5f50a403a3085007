// The application object: its message map, start-up, exit and the bar accessors.
#include "app/VelmoraApp.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <optional>

#include "app/AppHooks.h"
#include "app/AppOptions.h"
#include "app/ChildFrame.h"
#include "app/FtpCommands.h"
#include "app/InPlaceFrame.h"
#include "app/MainFrame.h"
#include "app/MainStatusBar.h"
#include "app/SplashWnd.h"
#include "document/FtpLocation.h"
#include "document/VelmoraDoc.h"
#include "maps/PictureChooser.h"
#include "platform/base/CodePage.h"
#include "platform/mfc/CommandLineInfo.h"
#include "platform/mfc/DocCommands.h"
#include "platform/mfc/DocTemplate.h"
#include "platform/ole/DroppedFiles.h"
#include "platform/ole/OleInit.h"
#include "platform/os/SingleInstance.h"
#include "platform/user/ControlCodes.h"
#include "resources/DocumentIds.h"
#include "resources/KestravIds.h"
#include "view/VelmoraView.h"

IMPLEMENT_DYNAMIC(CVelmoraApp, CWinApp)

BEGIN_MESSAGE_MAP(CVelmoraApp, CWinApp)
ON_COMMAND(ID_FILE_NEW, OnFileNew)
ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
ON_COMMAND(ID_FILE_BROWSE_TEMPLATES, OnBrowseTemplates)
ON_COMMAND(ID_FILE_IMPORT_GRAPHIC, OnImportGraphic)
ON_COMMAND(ID_FILE_IMPORT_OUTLINE, OnImportOutline)
ON_COMMAND(ID_FILE_IMPORT_XML, OnImportXml)
ON_COMMAND(ID_FILE_SAVE_WORKSPACE, OnSaveWorkspace)
ON_COMMAND(ID_FILE_OPEN_FROM_FTP, OnOpenFromFtp)
ON_COMMAND(ID_FILE_PRINT_SETUP, OnFilePrintSetup)
ON_UPDATE_COMMAND_UI(ID_FILE_PRINT_SETUP, OnUpdateFilePrintSetup)
ON_COMMAND(ID_WINDOW_NEXT, OnNextWindow)
ON_COMMAND(ID_WINDOW_CLOSE_ACTIVE, OnCloseWindow)
ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
ON_COMMAND(ID_TOOLS_PREFERENCES, OnPreferences)
ON_COMMAND(ID_TOOLS_QUICK_SYMBOLS, OnQuickSymbols)
ON_COMMAND(ID_EDIT_FIND_REPLACE, OnFindReplace)
ON_COMMAND(ID_HELP_CONTENTS, OnHelpContents)
ON_COMMAND(ID_HELP_WHATS_NEW, OnWhatsNew)
ON_COMMAND(ID_HELP_CONTEXT_TOPIC, OnContextHelp)
ON_COMMAND(ID_HELP_WEB_SITE, OnWebSite)
ON_COMMAND(ID_HELP_SUPPORT, OnSupport)
ON_COMMAND(ID_HELP_UPDATE, OnCheckUpdate)
ON_UPDATE_COMMAND_UI(ID_HELP_UPDATE, OnUpdateCheckUpdate)
ON_COMMAND(ID_TOOLS_BRAINSTORMING, OnBrainstorming)
ON_COMMAND(ID_TOOLS_ASSISTANT, OnAssistant)
ON_COMMAND(ID_TOOLS_SOLUTION_ASSISTANT, OnSolutionAssistant)
ON_COMMAND(ID_TOOLS_TASK_MAP, OnOutlookTaskMap)
ON_UPDATE_COMMAND_UI(ID_TOOLS_TASK_MAP, OnUpdateOutlookTaskMap)
END_MESSAGE_MAP()

CVelmoraApp::CVelmoraApp() = default;

CVelmoraApp::~CVelmoraApp()
{
    // An application that never ran its exit still leaves no role behind.
    UninstallRoles();
    // The chooser's folders are read through this object.
    SetPictureChooserFolders({});
}

namespace {

// The application type the server registers as: an in-place server.
constexpr int kInPlaceServer = 1;

// The folder of the running program file, without a trailing separator.
CString ExecutableFolder()
{
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    CString strFolder;
    if (error || !platform::PathFromFileSystem(exe.parent_path().string(), strFolder))
        return CString();
    return strFolder;
}

CString CurrentFolder()
{
    std::error_code error;
    const std::filesystem::path current = std::filesystem::current_path(error);
    CString strFolder;
    if (error || !platform::PathFromFileSystem(current.string(), strFolder))
        return CString();
    return strFolder;
}

// The command a later start hands to the running program, with its paths
// made absolute against the folder it started in; nullopt when it has none
// to hand over (a plain start, an embedded start, registration).
std::optional<platform::InstanceCommand> HandoverCommand(const CCommandLineInfo& cmdInfo,
                                                         const CString& strStartFolder)
{
    auto absolute = [&](const CString& strPath) {
        const std::string path = platform::PathToFileSystem(strPath);
        if (!path.empty() && path[0] == '/')
            return path;
        return platform::PathToFileSystem(strStartFolder) + "/" + path;
    };
    platform::InstanceCommand command;
    switch (cmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileOpen:
        command.verb = "open";
        command.arguments = {absolute(cmdInfo.m_strFileName)};
        break;
    case CCommandLineInfo::FilePrint:
        command.verb = "print";
        command.arguments = {absolute(cmdInfo.m_strFileName)};
        break;
    case CCommandLineInfo::FilePrintTo:
        command.verb = "printto";
        command.arguments = {absolute(cmdInfo.m_strFileName),
                             platform::PathToFileSystem(cmdInfo.m_strPrinterName),
                             platform::PathToFileSystem(cmdInfo.m_strDriverName),
                             platform::PathToFileSystem(cmdInfo.m_strPortName)};
        break;
    default:
        return std::nullopt;
    }
    if (cmdInfo.m_bRunEmbedded || cmdInfo.m_bRunAutomated)
        return std::nullopt;
    return command;
}

}  // namespace

BOOL CVelmoraApp::InitInstance()
{
    // The folders of this run. Tests name their own program folder first.
    if (m_strProgramFolder.IsEmpty())
        m_strProgramFolder = ExecutableFolder();
    m_strStartFolder = CurrentFolder();

    CAppHooks& hooks = GetAppHooks();
    // The loader names the library it could not read.
    if (!hooks.loadBuiltInLibraries(m_strProgramFolder + "/MindData"))
        return FALSE;
    m_bBuiltInLibrariesLoaded = TRUE;
    // The picture chooser's topical sets and the folder its Add starts in.
    SetPictureChooserFolders(
        {[this] { return m_strProgramFolder + "/MindData"; }, [this] { return m_strLibraryFolder; }});
    if (!AfxOleInit()) {
        AfxMessageBox(IDS_OLE_INIT_FAILED, MB_OK);
        return FALSE;
    }

    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    // A later start hands its file to the running program and ends with
    // its answer.
    const std::optional<platform::InstanceCommand> handover = HandoverCommand(cmdInfo, m_strStartFolder);
    const std::string strSocket =
        platform::InstanceSocketPath(m_pszExeName != nullptr ? m_pszExeName : "kestrav");
    if (handover && HandOver(strSocket, *handover))
        return FALSE;
    CSplashWindow::EnableSplash(cmdInfo.m_bShowSplash && !cmdInfo.m_bRunEmbedded && !cmdInfo.m_bRunAutomated);

    LoadStdProfileSettings(4);
    LoadSettings();
    InstallRoles();
    UpdatePrinterMetrics(FALSE);

    m_pDocTemplate = new CMultiDocTemplate(IDR_VELMTYPE, RUNTIME_CLASS(CVelmoraDoc),
                                           RUNTIME_CLASS(CChildFrame), RUNTIME_CLASS(CVelmoraView));
    m_pDocTemplate->SetServerInfo(IDR_VELMTYPE_SRVR_EMB, IDR_VELMTYPE_SRVR_IP, RUNTIME_CLASS(CInPlaceFrame));
    m_pDocTemplate->SetContainerInfo(IDR_VELMTYPE_CNTR_IP);
    AddDocTemplate(m_pDocTemplate);
    // Maps are served to containers at every start, embedded or not.
    m_server.ConnectTemplate(kMapClassId, m_pDocTemplate, FALSE);
    RegisterOleServer(kInPlaceServer, TRUE, FALSE);

    RegisterShellTypes();
    // The first start serves the later ones; when another program serves
    // already (a plain start beside it), this one runs on its own.
    if (!cmdInfo.m_bRunEmbedded && !cmdInfo.m_bRunAutomated) {
        auto pServer = std::make_unique<platform::CSingleInstanceServer>();
        if (pServer->Listen(strSocket, [this](const platform::InstanceCommand& command) {
                return OnInstanceCommand(command) != FALSE;
            })) {
            pServer->WatchInHost();
            m_pInstanceServer = std::move(pServer);
        } else if (handover && HandOver(strSocket, *handover)) {
            // Another start began serving meanwhile: it takes the file.
            return FALSE;
        }
    }

    auto* pMainFrame = new CMainFrame;
    if (!pMainFrame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE)) {
        delete pMainFrame;
        return FALSE;
    }
    m_pMainWnd = pMainFrame;
    if (CMainStatusBar* pStatusBar = pMainFrame->GetStatusBar())
        pStatusBar->SetInsertModeSource(this);

    // Embedded and automation starts leave the window to their client.
    if (cmdInfo.m_bRunEmbedded || cmdInfo.m_bRunAutomated)
        return TRUE;
    hooks.registerOleServer();

    // The current folder never changes: the documents folder is where the
    // file dialogs start, and command-line names stay relative to the
    // folder the program started in.
    ::DragAcceptFiles(pMainFrame->GetSafeHwnd(), TRUE);
    pMainFrame->LoadBarState(kBarStateSection);
    if (CControlBar* pLibraryBar = pMainFrame->GetLibraryBar())
        pMainFrame->ShowControlBar(pLibraryBar, FALSE, FALSE);
    // Maximised, whatever the desktop asked for.
    pMainFrame->ShowWindow(SW_SHOWMAXIMIZED);
    pMainFrame->UpdateWindow();
    if (CControlBar* pSymbolsBar = pMainFrame->GetSymbolsBar())
        pMainFrame->ShowControlBar(pSymbolsBar, GetAppOptions().m_bViewSymbolsBar != 0, FALSE);
    m_bTaskListAvailable = hooks.probeTaskList() ? 1 : 0;

    return ProcessShellCommand(cmdInfo);
}

BOOL CVelmoraApp::HandOver(const std::string& strSocket, const platform::InstanceCommand& command)
{
    if (m_bRunningProgramMute)
        return FALSE;
    const int nTimeoutMs = m_nHandoverTimeoutMs >= 0 ? m_nHandoverTimeoutMs : platform::kHandoverTimeoutMs;
    switch (platform::SendToRunningInstance(strSocket, command, nTimeoutMs)) {
    case platform::InstanceHandover::Done:
        m_nHandoverExitCode = 0;
        return TRUE;
    case platform::InstanceHandover::Failed:
        m_nHandoverExitCode = 1;
        return TRUE;
    case platform::InstanceHandover::NoAnswer:
        // A program that hangs must not hang every later start: this one
        // opens the file itself.
        m_bRunningProgramMute = TRUE;
        AfxMessageBox(IDS_INSTANCE_NO_ANSWER, MB_OK | MB_ICONWARNING);
        break;
    case platform::InstanceHandover::NoServer:
        break;
    }
    return FALSE;
}

int CVelmoraApp::ExitInstance()
{
    if (m_pInstanceServer != nullptr) {
        m_pInstanceServer->Close();
        m_pInstanceServer.reset();
    }
    CAppHooks& hooks = GetAppHooks();
    if (m_bBuiltInLibrariesLoaded) {
        hooks.freeBuiltInLibraries();
        m_bBuiltInLibrariesLoaded = FALSE;
    }
    UninstallRoles();
    const int nExitCode = CWinApp::ExitInstance();
    // A start that handed its command over ends with the running program's
    // answer.
    return m_nHandoverExitCode >= 0 ? m_nHandoverExitCode : nExitCode;
}

BOOL CVelmoraApp::PreTranslateMessage(MSG* pMsg)
{
    if (CSplashWindow::PreTranslateAppMessage(pMsg))
        return TRUE;
    if (m_pFtpCommands != nullptr && m_pFtpCommands->HandleThreadMessage(*pMsg))
        return TRUE;
    return CWinApp::PreTranslateMessage(pMsg);
}

BOOL CVelmoraApp::SaveAllAndCloseFirst()
{
    if (!SaveAllModified())
        return FALSE;
    if (m_pDocTemplate != nullptr) {
        POSITION pos = m_pDocTemplate->GetFirstDocPosition();
        if (pos != nullptr) {
            if (CDocument* pDoc = m_pDocTemplate->GetNextDoc(pos))
                pDoc->OnCloseDocument();
        }
    }
    return TRUE;
}

void CVelmoraApp::RemoveChildFrame(CFrameWnd* pFrame)
{
    const auto it = std::find(m_childFrames.begin(), m_childFrames.end(), pFrame);
    if (it != m_childFrames.end())
        m_childFrames.erase(it);
    std::erase(m_heldFrames, pFrame);
}

void CVelmoraApp::AddChildFrame(CChildFrame* pFrame)
{
    if (pFrame != nullptr
        && std::find(m_childFrames.begin(), m_childFrames.end(), pFrame) == m_childFrames.end())
        m_childFrames.push_back(pFrame);
}

CMainFrame* CVelmoraApp::GetMainFrame() const
{
    // While a map is edited inside another program the main window is the
    // in-place frame, which has none of the main frame's toolbars.
    CWnd* pMainWnd = m_pMainWnd;
    if (pMainWnd == nullptr || pMainWnd->GetSafeHwnd() == nullptr)
        return nullptr;
    if (std::strcmp(pMainWnd->GetRuntimeClass()->m_lpszClassName, "CMainFrame") != 0)
        return nullptr;
    return static_cast<CMainFrame*>(pMainWnd);
}

CMainStatusBar* CVelmoraApp::GetStatusBar() const
{
    CMainFrame* pFrame = GetMainFrame();
    return pFrame != nullptr ? pFrame->GetStatusBar() : nullptr;
}

CToolBarEasy* CVelmoraApp::GetMainToolBar() const
{
    CMainFrame* pFrame = GetMainFrame();
    return pFrame != nullptr ? pFrame->GetMainToolBar() : nullptr;
}

CToolBarEasy* CVelmoraApp::GetDrawingToolBar() const
{
    CMainFrame* pFrame = GetMainFrame();
    return pFrame != nullptr ? pFrame->GetDrawingToolBar() : nullptr;
}

CToolBarEasy* CVelmoraApp::GetAdditionalToolBar() const
{
    CMainFrame* pFrame = GetMainFrame();
    return pFrame != nullptr ? pFrame->GetAdditionalToolBar() : nullptr;
}

CToolBarEasy* CVelmoraApp::GetZoomToolBar() const
{
    CMainFrame* pFrame = GetMainFrame();
    return pFrame != nullptr ? pFrame->GetZoomToolBar() : nullptr;
}

CToolBarEasy* CVelmoraApp::GetLineFillToolBar() const
{
    CMainFrame* pFrame = GetMainFrame();
    return pFrame != nullptr ? pFrame->GetLineFillToolBar() : nullptr;
}

CToolBarEasy* CVelmoraApp::GetTextToolBar() const
{
    CMainFrame* pFrame = GetMainFrame();
    return pFrame != nullptr ? pFrame->GetTextToolBar() : nullptr;
}

CToolBarEasy* CVelmoraApp::GetOrbitaToolBar() const
{
    CMainFrame* pFrame = GetMainFrame();
    return pFrame != nullptr ? pFrame->GetOrbitaToolBar() : nullptr;
}

CControlBar* CVelmoraApp::GetLibraryBar() const
{
    CMainFrame* pFrame = GetMainFrame();
    return pFrame != nullptr ? pFrame->GetLibraryBar() : nullptr;
}

CComboEx* CVelmoraApp::GetFontSizeCombo() const
{
    CMainFrame* pFrame = GetMainFrame();
    return pFrame != nullptr ? pFrame->GetFontSizeCombo() : nullptr;
}

CVelmoraApp* GetVelmoraApp()
{
    return dynamic_cast<CVelmoraApp*>(AfxGetApp());
}
