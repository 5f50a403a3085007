// CWinThread and CWinApp: the application object, one per process. It runs
// the main message loop (PreTranslateMessage through the window objects,
// idle time when the queue runs dry), keeps the main window, the
// application's name and the wait cursor, and reports a class-library
// exception that escapes a window's handler. CWaitCursor shows the wait
// cursor for its lifetime.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/base/Exceptions.h"
#include "platform/base/Position.h"
#include "platform/base/String.h"
#include "platform/mfc/CmdTarget.h"
#include "platform/user/Messages.h"

class CCmdUI;
class CCommandLineInfo;
class CDC;
class CDocManager;
class CDocTemplate;
class CDocument;
class CPrintDialog;
class CRecentFileList;
class CWnd;
struct PRINTDLG;

class CWinThread : public CCmdTarget {
    DECLARE_DYNAMIC(CWinThread)
public:
    CWinThread() = default;

    CWnd* m_pMainWnd = nullptr;  // not owned; cleared when its window goes

    virtual BOOL InitInstance();
    // The exit code Run returns.
    virtual int ExitInstance();
    // The main loop: until WM_QUIT, then ExitInstance's answer.
    virtual int Run();
    // Idle time with lCount 0, 1, ... while the queue stays empty; TRUE asks
    // for more. Count 1 frees the temporary window, DC and GDI objects.
    virtual BOOL OnIdle(LONG lCount);
    // Takes and dispatches one message; FALSE on WM_QUIT.
    virtual BOOL PumpMessage();
    // Offers the message to the window objects from its window up to the
    // top-level one, then to the main window's.
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Whether a message ends the idle time it interrupted (mouse moves that
    // did not move and the paint and timer messages do not).
    virtual BOOL IsIdleMessage(MSG* pMsg);
    // Reports a class-library exception that escaped a window's handler and
    // gives the message its answer: -1 for WM_CREATE (the window is not made),
    // the window validated for WM_PAINT, else 0. CUserException was already
    // reported and shows nothing.
    virtual LRESULT ProcessWndProcException(CException& e, const MSG* pMsg);
    virtual CWnd* GetMainWnd();

protected:
    MSG m_msgCur;
    POINT m_ptLastMouse = {-1, -1};
    UINT m_nLastMouseMessage = 0;
};

class CWinApp : public CWinThread {
    DECLARE_DYNAMIC(CWinApp)
    DECLARE_MESSAGE_MAP()
public:
    // The name, when given, is the application's name; otherwise it comes
    // from the AFX_IDS_APP_TITLE string when the application starts.
    explicit CWinApp(LPCTSTR lpszAppName = nullptr);
    ~CWinApp() override;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    LPCTSTR m_pszAppName = nullptr;  // points into m_strAppName
    // The program's file name without folder or extension; it names the
    // profile file. Owned, made by strdup: a program that replaces it frees
    // the former name with free and gives one made by strdup. Null until
    // InitApplication (or the first profile call) settles it.
    LPCTSTR m_pszExeName = nullptr;
    // The profile file: null for "<exe name>.ini", a bare name for a file of
    // that name, both in the configuration folder ($XDG_CONFIG_HOME/kestrav,
    // else ~/.config/kestrav), or an absolute program path. Owned like
    // m_pszExeName.
    LPCTSTR m_pszProfileName = nullptr;
    // The command line being processed, while a print request runs; not
    // owned.
    CCommandLineInfo* m_pCmdInfo = nullptr;
    // The recent-file list, from LoadStdProfileSettings on.
    std::unique_ptr<CRecentFileList> m_pRecentFileList;

    // Before InitInstance: settles the name.
    virtual BOOL InitApplication();
    // Writes the standard profile settings (the recent-file list) unless the
    // program was started to unregister, then ends as the thread does.
    int ExitInstance() override;
    // Every AfxMessageBox of the process: a box captioned with the
    // application's name, owned by the main window; F1 in it sends the main
    // window WM_HELP with the help id nIDPrompt (none for 0).
    virtual int DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt);

    // nCode 1 shows the wait cursor (counting), -1 takes one back (the
    // cursor from before the first comes back at zero), 0 shows it again
    // while the count is above zero (after a box replaced it).
    virtual void DoWaitCursor(int nCode);
    int GetWaitCursorCount() const { return m_nWaitCursorCount; }

    // The printer the application prints on, as device mode and device
    // names blocks that the application owns; null until first asked for,
    // and while no printer is installed.
    HGLOBAL m_hDevMode = nullptr;
    HGLOBAL m_hDevNames = nullptr;
    // Takes the default printer's settings when none are held, then puts the
    // held blocks (still the application's: a change made through them is
    // the application's) into pPrintDlg. FALSE, with null handles there,
    // when no printer is installed.
    BOOL GetPrinterDeviceDefaults(PRINTDLG* pPrintDlg);
    // Attaches to dc (deleting the DC it held) a DC for the held printer
    // settings, taking the default printer's first when none are held.
    // FALSE, dc unchanged, when no printer is installed.
    BOOL CreatePrinterDC(CDC& dc);
    // Makes the given blocks the held settings (the application owns them
    // from now on); the former ones are freed when bFreeOld.
    void SelectPrinter(HGLOBAL hDevNames, HGLOBAL hDevMode, BOOL bFreeOld = TRUE);
    // Runs pPD with the held settings handed in and keeps what it returns
    // (SelectPrinter); its answer (IDOK, IDCANCEL). With no printer
    // installed the no-printer message shows and IDCANCEL comes back.
    INT_PTR DoPrintDialog(CPrintDialog* pPD);
    // File/Print Setup: the Print Setup dialog through DoPrintDialog.
    afx_msg void OnFilePrintSetup();
    // File/Exit: the main window is sent WM_CLOSE, whose frame asks to save
    // each modified document (Cancel keeps the program running).
    afx_msg void OnAppExit();

    // The profile: an INI file of sections and "key=value" entries, in UTF-8
    // on disk (the program's text is converted at the file). Names match
    // with A-Z folded. A missing file, section or entry, a value the ANSI
    // code page cannot hold and a file too large or unreadable all give the
    // default. Each write replaces the file through CSaveFile and returns
    // FALSE, the file as it was, when that fails or a name or value could
    // not be read back (a line break, a section with ']', a key with '=').
    CString GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault = nullptr);
    // The entry's leading decimal number (saturated to 32 bits; 0 when it
    // has none), or nDefault when there is no entry.
    UINT GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault);
    // A null lpszEntry removes the section, a null lpszValue the entry.
    BOOL WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);
    BOOL WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue);
    // The profile file's program path; empty when no configuration folder
    // can be named (no XDG_CONFIG_HOME or HOME, or one the code page cannot
    // hold).
    CString GetProfilePath();

    // Reads the recent-file list ("Recent File List", "File1".."Filen") with
    // room for nMaxMRU entries (0: no list).
    void LoadStdProfileSettings(UINT nMaxMRU = 4);
    void SaveStdProfileSettings();
    // Puts a file first in the recent-file list (when there is one).
    virtual void AddToRecentFileList(LPCTSTR lpszPathName);

    // Reads the process's arguments (from argv[1] on, converted to the ANSI
    // code page) into rCmdInfo, deciding which are flags.
    void ParseCommandLine(CCommandLineInfo& rCmdInfo);
    // Runs the command: New through OnFileNew, Open through OpenDocumentFile
    // (FALSE when it opens nothing); an argument the code page cannot hold is
    // reported and gives FALSE. Other commands are the program's to process
    // and give TRUE. FALSE also when New left no main window.
    BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);
    // File/New and opening a file: the document manager's work. Without one
    // (no template added) New does nothing and opening gives null.
    virtual void OnFileNew();
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszFileName);
    // A recent-file command: opens the entry; a missing file is reported and
    // the entry removed, as is one that fails to open.
    BOOL OnOpenRecentFile(UINT nID);
    // The first entry's update puts the list in the menu (disabled when
    // there is none).
    afx_msg void OnUpdateRecentFileMenu(CCmdUI* pCmdUI);

    // --- Documents (WinAppDoc.cpp) ----------------------------------------
    // The document manager, made by the first AddDocTemplate; owned.
    CDocManager* m_pDocManager = nullptr;
    // The application owns the template from now on.
    void AddDocTemplate(CDocTemplate* pTemplate);
    POSITION GetFirstDocTemplatePosition() const;
    CDocTemplate* GetNextDocTemplate(POSITION& pos) const;
    // Every modified document asks to be saved; FALSE when one was cancelled.
    virtual BOOL SaveAllModified();
    // Closes every document and its frames.
    void CloseAllDocuments(BOOL bEndSession);
    // File/Open: the Open dialog, then OpenDocumentFile.
    afx_msg void OnFileOpen();

private:
    void DeleteDocManager();
    // The program file's name without its extension, as the module is named.
    static CString DefaultExeName();

    CString m_strAppName;
    int m_nWaitCursorCount = 0;
    HCURSOR m_hcurWaitCursorRestore = nullptr;
};

CWinApp* AfxGetApp();
CWinThread* AfxGetThread();
// The application's main window, or null.
CWnd* AfxGetMainWnd();
LPCTSTR AfxGetAppName();
// What CWinThread::ProcessWndProcException does, for a process without
// an application object.
LRESULT AfxProcessWndProcException(CException& e, const MSG* pMsg);
// Runs the application: InitApplication, InitInstance and then Run, or
// ExitInstance when InitInstance fails; then AfxWinTerm. Returns the exit
// code. The arguments, when given, are what ParseCommandLine reads.
int AfxWinMain();
int AfxWinMain(int argc, char** argv);
// The class library's end of the process, after the application's
// ExitInstance: runs the end that OLE registered when it was initialised
// (AfxOleTerm), once. No static destructor does this work: the windows it
// may need still exist here.
void AfxWinTerm();

// The wait cursor for the lifetime of the object.
class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
    void Restore();
};

namespace platform {

// What AfxWinTerm runs for OLE (null: nothing); AfxOleInit sets it, so that
// the class library does not depend on OLE.
void SetOleTermHook(void (*pfnOleTerm)());

// The process's arguments as ParseCommandLine reads them (UTF-8, argv[0]
// first). Until they are set, they are read from /proc/self/cmdline.
void SetCommandLineArguments(std::vector<std::string> arguments);
const std::vector<std::string>& GetCommandLineArguments();

// The class library's state as a test starts it: no temporary objects, no
// window being created, and an application object (if one lives) without a
// main window, a wait cursor or printer settings.
void ResetClassLibrary();

}  // namespace platform
