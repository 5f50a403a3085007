// The application object: the one per process, its main loop with idle
// time, the PreTranslateMessage walk, the report of a handler's exception,
// the application's name, the wait cursor, and the class library's end of
// the process.
#include "platform/mfc/WinApp.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/base/Resource.h"
#include "platform/base/Verify.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/CommandLineInfo.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/DocCommands.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/GdiObject.h"
#include "platform/mfc/Menu.h"
#include "platform/mfc/MiniFrameWnd.h"
#include "platform/mfc/RecentFileList.h"
#include "platform/mfc/Wnd.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/Cursor.h"
#include "platform/user/MessageBox.h"
#include "resources/PlatformIds.h"

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)
IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

BEGIN_MESSAGE_MAP(CWinApp, CWinThread)
ON_COMMAND_EX_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16, OnOpenRecentFile)
ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1, OnUpdateRecentFileMenu)
ON_COMMAND(ID_APP_EXIT, OnAppExit)
END_MESSAGE_MAP()

namespace {

CWinApp* s_pApp = nullptr;  // not owned
void (*s_pfnOleTerm)() = nullptr;

}  // namespace

BOOL CWinThread::InitInstance()
{
    return FALSE;
}

int CWinThread::ExitInstance()
{
    return static_cast<int>(m_msgCur.wParam);
}

int CWinThread::Run()
{
    BOOL bIdle = TRUE;
    LONG lIdleCount = 0;
    for (;;) {
        while (bIdle && !::PeekMessage(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!OnIdle(lIdleCount++))
                bIdle = FALSE;
        }
        do {
            if (!PumpMessage())
                return ExitInstance();
            if (IsIdleMessage(&m_msgCur)) {
                bIdle = TRUE;
                lIdleCount = 0;
            }
        } while (::PeekMessage(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE));
    }
}

namespace {

// WM_IDLEUPDATECMDUI to each frame that hwndOwner owns, and to its
// descendants: the visible ones, and the mini-frames of floating bars also
// while hidden, since a bar waiting to be shown there shows at its own idle
// update. Handles are collected first: an update may make or destroy windows.
void UpdateOwnedFrames(HWND hwndOwner)
{
    std::vector<HWND> owned;
    for (HWND hwnd = ::GetWindow(::GetDesktopWindow(), GW_CHILD); hwnd != nullptr;
         hwnd = ::GetWindow(hwnd, GW_HWNDNEXT)) {
        if (::GetWindow(hwnd, GW_OWNER) == hwndOwner)
            owned.push_back(hwnd);
    }
    for (HWND hwnd : owned) {
        auto* pFrame = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(hwnd));
        if (pFrame == nullptr || !::IsWindow(hwnd))
            continue;
        if (!::IsWindowVisible(hwnd) && dynamic_cast<CMiniDockFrameWnd*>(pFrame) == nullptr)
            continue;
        pFrame->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
        if (::IsWindow(hwnd))
            static_cast<CWnd*>(pFrame)->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    }
}

}  // namespace

BOOL CWinThread::OnIdle(LONG lCount)
{
    if (lCount <= 0) {
        // The command user interface of the main window and every window
        // object below it (frames, control bars) is brought up to date.
        CWnd* pMainWnd = GetMainWnd();
        if (pMainWnd != nullptr && pMainWnd->m_hWnd != nullptr && pMainWnd->IsWindowVisible()) {
            pMainWnd->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
            // The main window may be gone after its own update.
            if (GetMainWnd() == pMainWnd && pMainWnd->m_hWnd != nullptr)
                pMainWnd->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
            // The frames it owns (the mini-frames of floating bars) are no
            // descendants of it, and their bars are brought up to date too.
            if (GetMainWnd() == pMainWnd && pMainWnd->m_hWnd != nullptr)
                UpdateOwnedFrames(pMainWnd->m_hWnd);
        }
    }
    if (lCount >= 1) {
        CWnd::DeleteTempMap();
        CDC::DeleteTempMap();
        CGdiObject::DeleteTempMap();
        CMenu::DeleteTempMap();
    }
    return lCount < 1 ? TRUE : FALSE;
}

BOOL CWinThread::PumpMessage()
{
    if (::GetMessage(&m_msgCur, nullptr, 0, 0) <= 0)
        return FALSE;
    if (!PreTranslateMessage(&m_msgCur)) {
        ::TranslateMessage(&m_msgCur);
        ::DispatchMessage(&m_msgCur);
    }
    return TRUE;
}

BOOL CWinThread::PreTranslateMessage(MSG* pMsg)
{
    CWnd* pMainWnd = GetMainWnd();
    const HWND hWndMain = pMainWnd != nullptr ? pMainWnd->GetSafeHwnd() : nullptr;
    if (CWnd::WalkPreTranslateTree(hWndMain, pMsg))
        return TRUE;
    // A message for another top-level window (a modeless tool window) is
    // the main window's to see too.
    if (pMsg->hwnd != nullptr && hWndMain != nullptr && ::GetAncestor(pMsg->hwnd, GA_ROOT) != hWndMain)
        return pMainWnd->PreTranslateMessage(pMsg);
    return FALSE;
}

BOOL CWinThread::IsIdleMessage(MSG* pMsg)
{
    if (pMsg->message == WM_MOUSEMOVE || pMsg->message == WM_NCMOUSEMOVE) {
        // A move to where the pointer already was changes nothing.
        const bool bSame = m_nLastMouseMessage == pMsg->message && m_ptLastMouse.x == pMsg->pt.x
            && m_ptLastMouse.y == pMsg->pt.y;
        m_ptLastMouse = pMsg->pt;
        m_nLastMouseMessage = pMsg->message;
        return bSame ? FALSE : TRUE;
    }
    return pMsg->message != WM_PAINT ? TRUE : FALSE;
}

LRESULT CWinThread::ProcessWndProcException(CException& e, const MSG* pMsg)
{
    return AfxProcessWndProcException(e, pMsg);
}

CWnd* CWinThread::GetMainWnd()
{
    return m_pMainWnd;
}

CWinApp::CWinApp(LPCTSTR lpszAppName)
{
    // One application object per process.
    VERIFY(s_pApp == nullptr);
    s_pApp = this;
    if (lpszAppName != nullptr) {
        m_strAppName = lpszAppName;
        m_pszAppName = m_strAppName;
    }
}

CWinApp::~CWinApp()
{
    DeleteDocManager();
    SelectPrinter(nullptr, nullptr);
    std::free(const_cast<char*>(m_pszExeName));
    std::free(const_cast<char*>(m_pszProfileName));
    if (s_pApp == this)
        s_pApp = nullptr;
}

BOOL CWinApp::InitApplication()
{
    if (m_pszAppName == nullptr) {
        if (!AfxLoadString(AFX_IDS_APP_TITLE, m_strAppName))
            m_strAppName = program_invocation_short_name;
        m_pszAppName = m_strAppName;
    }
    if (m_pszExeName == nullptr)
        m_pszExeName = strdup(DefaultExeName());
    return TRUE;
}

CString CWinApp::DefaultExeName()
{
    CString strExe(program_invocation_short_name);
    if (const int nDot = strExe.ReverseFind('.'); nDot > 0)
        strExe = strExe.Left(nDot);
    return strExe;
}

int CWinApp::ExitInstance()
{
    if (m_pCmdInfo == nullptr || m_pCmdInfo->m_nShellCommand != CCommandLineInfo::AppUnregister)
        SaveStdProfileSettings();
    return CWinThread::ExitInstance();
}

int CWinApp::DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt)
{
    // The box is owned by what the main window last had active in front of
    // it (a modal dialog, say), so that activation goes back there when the
    // box closes, not to the main window behind that dialog.
    CWnd* pMainWnd = GetMainWnd();
    const HWND hMain = pMainWnd != nullptr ? pMainWnd->GetSafeHwnd() : nullptr;
    return platform::MessageBoxWithHelp(hMain != nullptr ? ::GetLastActivePopup(hMain) : nullptr, lpszPrompt,
                                        m_pszAppName, nType, nIDPrompt);
}

void CWinApp::OnAppExit()
{
    if (CWnd* pMainWnd = GetMainWnd())
        pMainWnd->SendMessage(WM_CLOSE);
}

void CWinApp::DoWaitCursor(int nCode)
{
    m_nWaitCursorCount += nCode;
    if (m_nWaitCursorCount > 0) {
        HCURSOR hcurPrevious = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
        if (nCode > 0 && m_nWaitCursorCount == 1)
            m_hcurWaitCursorRestore = hcurPrevious;
        return;
    }
    // More ends than begins leave the count at zero, not below.
    m_nWaitCursorCount = 0;
    ::SetCursor(m_hcurWaitCursorRestore);
}

CWinApp* AfxGetApp()
{
    return s_pApp;
}

CWinThread* AfxGetThread()
{
    return s_pApp;
}

CWnd* AfxGetMainWnd()
{
    return s_pApp != nullptr ? s_pApp->GetMainWnd() : nullptr;
}

LPCTSTR AfxGetAppName()
{
    if (s_pApp != nullptr && s_pApp->m_pszAppName != nullptr)
        return s_pApp->m_pszAppName;
    return "";
}

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT nIDHelp)
{
    if (s_pApp != nullptr)
        return s_pApp->DoMessageBox(lpszText, nType, nIDHelp);
    return platform::MessageBoxWithHelp(nullptr, lpszText, nullptr, nType, nIDHelp);
}

LRESULT AfxProcessWndProcException(CException& e, const MSG* pMsg)
{
    // A user exception follows a message that already told the user.
    if (dynamic_cast<CUserException*>(&e) == nullptr)
        e.ReportError(MB_ICONEXCLAMATION, AFX_IDP_INTERNAL_FAILURE);
    if (pMsg->message == WM_CREATE)
        return -1;
    if (pMsg->message == WM_PAINT)
        ::ValidateRect(pMsg->hwnd, nullptr);
    return 0;
}

int AfxWinMain(int argc, char** argv)
{
    platform::SetCommandLineArguments(std::vector<std::string>(argv, argv + argc));
    return AfxWinMain();
}

int AfxWinMain()
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr || !pApp->InitApplication())
        return -1;
    int nExitCode;
    if (!pApp->InitInstance()) {
        // A main window made before the failure goes with it.
        if (pApp->m_pMainWnd != nullptr)
            pApp->m_pMainWnd->DestroyWindow();
        nExitCode = pApp->ExitInstance();
    } else {
        nExitCode = pApp->Run();
    }
    AfxWinTerm();
    return nExitCode;
}

void AfxWinTerm()
{
    if (void (*pfnOleTerm)() = std::exchange(s_pfnOleTerm, nullptr))
        pfnOleTerm();
}

void platform::SetOleTermHook(void (*pfnOleTerm)())
{
    s_pfnOleTerm = pfnOleTerm;
}

CWaitCursor::CWaitCursor()
{
    if (CWinApp* pApp = AfxGetApp())
        pApp->DoWaitCursor(1);
}

CWaitCursor::~CWaitCursor()
{
    if (CWinApp* pApp = AfxGetApp())
        pApp->DoWaitCursor(-1);
}

void CWaitCursor::Restore()
{
    if (CWinApp* pApp = AfxGetApp())
        pApp->DoWaitCursor(0);
}

void platform::ResetClassLibrary()
{
    CWnd::DeleteTempMap();
    CDC::DeleteTempMap();
    CGdiObject::DeleteTempMap();
    CMenu::DeleteTempMap();
    if (s_pApp != nullptr) {
        s_pApp->m_pMainWnd = nullptr;
        s_pApp->m_pCmdInfo = nullptr;
        while (s_pApp->GetWaitCursorCount() > 0)
            s_pApp->DoWaitCursor(-1);
        s_pApp->SelectPrinter(nullptr, nullptr);
    }
}
