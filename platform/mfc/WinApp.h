// CWinThread and CWinApp: the application object, one per process. It runs
// the main message loop (PreTranslateMessage through the window objects,
// idle time when the queue runs dry), keeps the main window, the
// application's name and the wait cursor, and reports a class-library
// exception that escapes a window's handler. CWaitCursor shows the wait
// cursor for its lifetime.
#pragma once

#include "platform/base/Exceptions.h"
#include "platform/base/String.h"
#include "platform/mfc/CmdTarget.h"
#include "platform/user/Messages.h"

class CDC;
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
public:
    // The name, when given, is the application's name; otherwise it comes
    // from the AFX_IDS_APP_TITLE string when the application starts.
    explicit CWinApp(LPCTSTR lpszAppName = nullptr);
    ~CWinApp() override;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    LPCTSTR m_pszAppName = nullptr;  // points into m_strAppName

    // Before InitInstance: settles the name.
    virtual BOOL InitApplication();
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

private:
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
// code.
int AfxWinMain();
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

// The class library's state as a test starts it: no temporary objects, no
// window being created, and an application object (if one lives) without a
// main window, a wait cursor or printer settings.
void ResetClassLibrary();

}  // namespace platform
