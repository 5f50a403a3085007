// CVelmoraApp: the program's application object. It owns what outlives a
// document: the folders, the printer metrics, the open documents, the
// transfer state of workspaces and templates, the child frames and the
// document template; it starts the program (InitInstance) and ends it
// (ExitInstance), and gives the rest of the program the bars of whichever
// frame is the main window. It plays the roles the lower layers declared:
// the document's services, the status bar's insert mode, the find dialog
// query, the open dispatcher, the FTP actions, the view's services and the
// map settings.
//
// Its bodies are split by concern: start-up and exit (VelmoraApp.cpp),
// settings (VelmoraAppSettings.cpp), shell commands, registration and the
// single instance (VelmoraAppShell.cpp), opening files (VelmoraAppOpen.cpp),
// workspaces (VelmoraAppWorkspace.cpp), templates and the open-document list
// (VelmoraAppTemplates.cpp), printer, window, web, help and About commands
// (VelmoraAppCommands.cpp), new documents and the command-line open
// (VelmoraAppNew.cpp), the roles (VelmoraAppRoles.cpp).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/FindReplaceQuery.h"
#include "app/FtpAppActions.h"
#include "app/InsertModeSource.h"
#include "app/VelmoraTemplateServer.h"
#include "document/AppFileState.h"
#include "document/AppServices.h"
#include "document/WorkspaceRecords.h"
#include "engine/cells/ShellServices.h"
#include "engine/render/MapSettings.h"
#include "platform/mfc/WinApp.h"
#include "view/MapViewServices.h"

class CArchive;
class CArchiveEx;
class CChildFrame;
class CComboEx;
class CCommandLineInfo;
class CControlBar;
class CFtpCommands;
class CMainFrame;
class CMainStatusBar;
class CMultiDocTemplate;
class CToolBarEasy;
class CVelmoraView;
class CWorkspaceFile;

namespace platform {
class CSingleInstanceServer;
struct InstanceCommand;
}  // namespace platform

class CVelmoraApp : public CWinApp,
                    public CAppServices,
                    public CInsertModeSource,
                    public CFindReplaceQuery,
                    public CAppDocumentOpener,
                    public CFtpAppActions,
                    public CMapViewServices,
                    public CMapSettings {
    DECLARE_DYNAMIC(CVelmoraApp)
public:
    // Touches neither the host nor the printer: InitInstance takes the
    // metrics and the program folder.
    CVelmoraApp();
    ~CVelmoraApp() override;

    // Start-up and exit (VelmoraApp.cpp).
    BOOL InitInstance() override;
    int ExitInstance() override;
    // The splash window sees every message first.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Saves the modified documents (asking) and closes the first one;
    // FALSE when the user refused.
    virtual BOOL SaveAllAndCloseFirst();
    void RemoveChildFrame(CFrameWnd* pFrame);
    void AddChildFrame(CChildFrame* pFrame);
    // While a file is imported (ImportHoldingFrames), the child frames made
    // for it stay hidden (HoldFrame) and show, in order, once the import has
    // ended: a failed import closes its half-read map unseen, and its
    // message shows over the program as it was.
    void ImportHoldingFrames(const std::function<void()>& run);
    BOOL HoldsNewFrames() const { return m_nFrameHolds > 0 ? TRUE : FALSE; }
    void HoldFrame(CChildFrame* pFrame);

    // The bars of the main window: the main frame's, or the in-place
    // frame's (null where it has none). Callers accept null.
    CMainStatusBar* GetStatusBar() const;
    CToolBarEasy* GetMainToolBar() const;
    CToolBarEasy* GetDrawingToolBar() const;
    CToolBarEasy* GetAdditionalToolBar() const;
    CToolBarEasy* GetZoomToolBar() const;
    CToolBarEasy* GetLineFillToolBar() const;
    CToolBarEasy* GetTextToolBar() const;
    CToolBarEasy* GetOrbitaToolBar() const;
    CControlBar* GetLibraryBar() const;
    // The main window when it is the main frame; null otherwise.
    CMainFrame* GetMainFrame() const;

    // Settings (VelmoraAppSettings.cpp): the profile section "Default
    // values" into CAppOptions and the folders, and back.
    void LoadSettings();
    void SaveSettings();
    // A settings file that cannot be read as settings is put aside, with
    // one message naming it, and the defaults hold.
    void CheckSettingsFile();
    // A profile value of "Default values"; a missing one, or one out of
    // range, gives the default.
    int ReadSettingInt(LPCTSTR pszKey, int nDefault, int nMin, int nMax);
    double ReadSettingDouble(LPCTSTR pszKey, double dDefault, double dMin, double dMax);
    CString ReadSettingString(LPCTSTR pszKey, const CString& strDefault);

    // Shell (VelmoraAppShell.cpp).
    BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);
    // The desktop entry and the MIME types of the program's files in the
    // user's data folder, when missing or changed; Unregister removes them.
    void RegisterShellTypes();
    void UnregisterShellTypes();
    // A command another start handed over; TRUE when it was carried out.
    BOOL OnInstanceCommand(const platform::InstanceCommand& command);
    // A DDE-style command text ("[open(\"...\")]"); TRUE when it ran.
    BOOL OnDDECommand(LPTSTR lpszCommand);

    // Embedding (VelmoraAppOle.cpp): the map's class entered in the
    // process's class table at every start, and the executable name (the
    // profile's name) from the program's file.
    void RegisterOleServer(int nAppType, BOOL bRegisterEntries, BOOL bOverwriteEntries);
    void SetExeName();
    CVelmoraTemplateServer& GetTemplateServer() { return m_server; }

    // Opening files (VelmoraAppOpen.cpp).
    CDocument* OpenDocumentFile(LPCTSTR lpszFileName) override;
    // Opens by the file's extension, or finds it open already; the
    // document, or null: a file that cannot be read is not reported (the
    // caller says so when it must), any other failure was.
    CVelmoraDoc* OpenFileByType(LPCTSTR pszPath, LPCTSTR pszPage, BOOL bAskModified);
    BOOL IsNativeDocumentFile(LPCTSTR pszPath) const;
    afx_msg void OnFileNew() override;
    afx_msg void OnFileOpen();
    afx_msg void OnBrowseTemplates();
    afx_msg void OnImportGraphic();
    afx_msg void OnImportOutline();
    afx_msg void OnImportXml();
    // Files dropped on the main frame from the desktop.
    void OpenDroppedFiles(const std::vector<CString>& paths);
    // (C) One file chosen in File/Open (or dropped), by its extension.
    void OpenSelectedFile(const CString& strPath);

    // Workspaces (VelmoraAppWorkspace.cpp).
    afx_msg void OnSaveWorkspace();
    BOOL SaveWorkspace(LPCTSTR pszPath);
    BOOL OpenWorkspace(LPCTSTR pszPath);
    BOOL SerializeWorkspace(CArchiveEx& ar);

    // Templates and the open-document list (VelmoraAppTemplates.cpp).
    BOOL SaveAsTemplate(CVelmoraDoc& doc, CString& strPath);
    CVelmoraDoc* NewDocumentFromTemplate(LPCTSTR pszPath);
    BOOL LocateLibraryFile(CString& strFound, const CString& strStored, const CString& strFolder);
    void SerializeStringList(CArchive& ar);
    BOOL SerializeTemplateTrailer(CArchiveEx& ar, CVelmoraDoc& doc);
    // (C) Writes the document as a template, the bar's libraries with it;
    // FALSE when it could not (the user was told).
    BOOL WriteTemplate(CVelmoraDoc& doc, const CString& strPath);
    // (C) Opens the libraries a template or workspace named, found from
    // its folder; empties the list.
    void OpenStoredLibraries(const CString& strFolder);

    // Printer (VelmoraAppPrint.cpp), window, web, help and About (VelmoraAppCommands.cpp).
    void UpdatePrinterMetrics(BOOL bReset);
    void SetPrinterOrientationAndScale(short nOrientation, short nScale) override;
    afx_msg void OnFilePrintSetup();
    afx_msg void OnUpdateFilePrintSetup(CCmdUI* pCmdUI);
    void RefreshFontCombo();
    afx_msg void OnNextWindow();
    afx_msg void OnCloseWindow();
    void OpenWebPage(UINT nAddressID);
    afx_msg void OnAppAbout();
    void DoPreferences(int nStartPage);
    afx_msg void OnPreferences();
    afx_msg void OnQuickSymbols();
    afx_msg void OnFindReplace();
    // The help page of a topic ("::/HelpHtml/Branch.html#BrWizard"); an
    // empty topic, or one without a page, opens the index.
    void ShowHelpTopic(LPCTSTR pszTopic);
    BOOL EnsureBrowserConfigured();
    afx_msg void OnHelpContents();
    afx_msg void OnWhatsNew();
    afx_msg void OnContextHelp();
    afx_msg void OnWebSite();
    afx_msg void OnSupport();
    afx_msg void OnCheckUpdate();
    afx_msg void OnUpdateCheckUpdate(CCmdUI* pCmdUI);

    // New documents and the command-line open (VelmoraAppNew.cpp).
    // FALSE when enough resources are free; TRUE: too few (the user was told).
    BOOL CheckFreeResources();
    int GetFreeResourcesPercent(int nKind);
    CVelmoraDoc* NewDocument() override;
    afx_msg void OnBrainstorming();
    afx_msg void OnAssistant();
    afx_msg void OnSolutionAssistant();
    // The task map (VelmoraAppTasks.cpp): command 34750, always enabled.
    afx_msg void OnOutlookTaskMap();
    afx_msg void OnUpdateOutlookTaskMap(CCmdUI* pCmdUI);
    // The command line's file (relative to the starting folder), or a new
    // document for null; always TRUE.
    BOOL OpenFromCommandLine(LPCTSTR pszPath);
    void ToggleOverwrite();

    // The FTP commands (FtpCommands).
    afx_msg void OnOpenFromFtp();
    afx_msg LRESULT OnFtpDialogRequest(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnFtpFileReceived(WPARAM wParam, LPARAM lParam);

    // CAppServices (VelmoraAppRoles.cpp).
    int GetMeasureIndex() const override;
    BOOL GetPrinterMetrics(CPrinterMetrics& metrics) const override;
    BOOL IsLoadingDocument() const override;
    void AddOpenDocument(CVelmoraDoc* pDoc) override;
    void RemoveOpenDocument(CVelmoraDoc* pDoc) override;
    CFontCombo* GetFontNameCombo() const override;
    CComboEx* GetFontSizeCombo() const override;
    BOOL GetPrintOutsidePage() const override;
    CProgressSink* CreateProgress(CWnd* pParent) override;
    void DestroyProgress(CProgressSink* pProgress) override;
    CVelmoraDoc* OpenFileByType(const CString& strPath, int n1, int n2) override;
    void SetCreationHint(UINT nFlags, const RECT& rcNormal) override;
    void AddRestoredFrame(CFrameWnd* pFrame, int nOrder) override;
    CAppFileState* GetFileState() override;
    CExportOptions GetExportOptions() override;
    void ShowArrangeButton(int nIndex, UINT nCommand, int nImage) override;
    CSortOptions* GetSortOptions() override;
    // CInsertModeSource.
    BOOL GetFrameFlag() const override;
    // CFindReplaceQuery.
    CWnd* GetFindReplaceDialog() const override;
    // CAppDocumentOpener.
    BOOL OpenFileByType(const CString& path, const CString& target, int flag) override;
    // CFtpAppActions.
    CWnd* GetMainWindow() override;
    CVelmoraDoc* OpenFileByType(LPCTSTR pszPath) override;
    void InsertPictureFile(CVelmoraDoc& doc, LPCTSTR pszPath, int nKind) override;
    void ImportOutlineFile(LPCTSTR pszPath) override;
    std::unique_ptr<CFtpLocation>& FtpOrigin() override;
    // The folder the program runs from (MindData lies in it).
    const CString& GetProgramFolder() const { return m_strProgramFolder; }
    // CMapViewServices.
    CComboEx* GetZoomCombo() override;
    CWnd* GetActiveTextEditor() override;
    void SetActiveTextEditor(CWnd* pEditor) override;
    BOOL GetInsertMode() const override { return GetFrameFlag(); }
    BOOL ZoomsSmallText() const override;
    int GetMinTextSize() const override;
    BOOL ScrollLibraryBarByWheel(CPoint ptScreen, short zDelta) override;
    CTextNoteLink* GetTextNoteBar() override;
    CString GetNickName() override;
    void SetMeasurementTexts(const CString& strSize, const CString& strMouse) override;
    // VelmoraAppPrint.cpp: the printer and the preview as the view asks.
    void UpdatePrinterMetrics() override { UpdatePrinterMetrics(FALSE); }
    void SetPrintPreview(BOOL bOn) override { m_bInPrintPreview = bOn ? 1 : 0; }
    void ShowSymbolsBarForPreview(BOOL bShow) override;
    void SetPrintOutsidePage(BOOL bAdd) override;
    // The two tip switches of the settings record.
    BOOL ShowsSymbolTips() override;
    BOOL ShowsNoteTips() override;
    // The main frame's drawing toolbar shows the tool command on its
    // drop-down button (nothing without the bar's window).
    void ShowDrawingToolCommand(UINT nID) override;
    // The drag timers' callbacks (DragTimerProcs.h).
    LPTIMECALLBACK GetDragScrollTimerProc() override;
    LPTIMECALLBACK GetDragHoverTimerProc() override;
    // CMapSettings.
    double GetDistanceBetweenBranches() const override;

    // Connects the roles to the layers that call them, and back.
    void InstallRoles();
    void UninstallRoles();

    // The printer metrics (page units) and settings.
    RECT m_rcPrinterMargins = {0, 0, 0, 0};
    SIZE m_szPrintable = {0, 0};
    SIZE m_szPaper = {0, 0};
    int m_nMaxMargin = 0;
    short m_nPrintOrientation = 1;
    short m_nPrintScale = 100;
    BOOL m_bHavePrinterMetrics = FALSE;

    // The open documents in registration order.
    std::vector<CVelmoraDoc*> m_openDocuments;
    // The untouched start-up document may be replaced by the next file.
    int m_bReplaceUntouched = 0;
    // A workspace being restored: its documents' records.
    std::vector<CWorkspaceDoc> m_workspaceRecords;
    // Templates' and workspaces' folders and library files in transfer.
    CAppFileState m_fileState;
    // Child frames to bring forward in order after a workspace is restored.
    std::vector<std::pair<CFrameWnd*, int>> m_frameStacking;
    // Every child frame in creation order.
    std::vector<CChildFrame*> m_childFrames;
    // Imports running that hold new frames hidden, and the frames held.
    int m_nFrameHolds = 0;
    std::vector<CChildFrame*> m_heldFrames;
    int m_bOpeningTemplate = -1;
    int m_bRestoringWorkspace = 0;
    UINT m_nRestoreFlags = 0;
    RECT m_rcRestore = {0, 0, 0, 0};
    // The library bar's place read from a workspace, applied at the end.
    std::unique_ptr<CLibraryBarState> m_pLibraryBarPlacement;
    // Text editing's insert mode (1 insert, 0 overwrite).
    int m_bFrameFlag = 1;
    int m_bBrainstormOnNew = 0;
    int m_bAssistantOnNew = 0;
    int m_bTaskListAvailable = 0;
    std::unique_ptr<CFtpLocation> m_pFtpOrigin;
    // 1 while a document is made that a file will fill.
    int m_bLoadingDocument = 0;

    // Folders, without a trailing separator.
    CString m_strDrawingFolder;
    CString m_strLibraryFolder;
    CString m_strHelpFolder;
    CString m_strTemplateFolder;
    CString m_strCentralThemesFolder;
    CString m_strImagesFolder;
    CString m_strProgramFolder;
    // The folder the program started in: command-line names are relative
    // to it (the current folder never changes).
    CString m_strStartFolder;
    CString m_strWorkspaceName = "WorkSpace1";

    CWnd* m_pFindReplaceDlg = nullptr;
    CWnd* m_pActiveTextEditor = nullptr;
    BYTE m_bInPrintPreview = 0;

    CMultiDocTemplate* m_pDocTemplate = nullptr;  // owned by the document manager
    CVelmoraTemplateServer m_server;
    std::unique_ptr<CFtpCommands> m_pFtpCommands;
    std::unique_ptr<platform::CSingleInstanceServer> m_pInstanceServer;
    // The built-in libraries are loaded (and freed at exit).
    BOOL m_bBuiltInLibrariesLoaded = FALSE;
    // The roles are installed (and taken back at exit).
    BOOL m_bRolesInstalled = FALSE;
    // A start that handed its command to the running program ends with its
    // answer (0 or 1); -1 for a start that ran.
    int m_nHandoverExitCode = -1;
    // How long a later start waits for the running program's answer, in
    // milliseconds; below 0 the platform's limit. Tests shorten it.
    int m_nHandoverTimeoutMs = -1;
    // The running program took the connection but did not answer: this
    // start runs on its own and asks it no more.
    BOOL m_bRunningProgramMute = FALSE;
    // Hands the command to the program serving the socket; TRUE when one
    // answered (the exit code is set), FALSE when none serves or it did not
    // answer in time (the user is told once).
    BOOL HandOver(const std::string& strSocket, const platform::InstanceCommand& command);
    // Where the main frame keeps its bars' layout in the profile.
    static constexpr const char* kBarStateSection = "Settings\\DockToolbarsSTD";

protected:
    DECLARE_MESSAGE_MAP()
};

// Doubles of the profile: "%f" and the C library's reading, in the C locale.
CString FormatProfileDouble(double dValue);
bool ParseProfileDouble(const CString& strText, double& dValue);

// The application object (null when the process has none).
CVelmoraApp* GetVelmoraApp();
