// The start-up picture. The object is made with new and deletes itself once
// its window is gone (PostNcDestroy), which clears the current splash.
#include "app/SplashWnd.h"

#include "platform/mfc/DC.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/Cursor.h"
#include "platform/user/Paint.h"
#include "platform/user/SystemValues.h"
#include "platform/user/Window.h"
#include "platform/user/WindowTypes.h"
#include "resources/KestravIds.h"

namespace {

// Off until EnableSplash(true) is called; before that ShowSplash returns without making anything.
bool g_bSplashEnabled = false;
CSplashWindow* g_pCurrentSplash = nullptr;  // owned by its window

constexpr UINT_PTR kHideTimer = 1;
constexpr UINT kShowTime = 750;

}  // namespace

BEGIN_MESSAGE_MAP(CSplashWindow, CWnd)
ON_WM_CREATE()
ON_WM_PAINT()
ON_WM_TIMER()
END_MESSAGE_MAP()

CSplashWindow::CSplashWindow() = default;

// Clearing the pointer lets a later ShowSplash make a new splash and makes PreTranslateAppMessage
// pass messages on again.
CSplashWindow::~CSplashWindow()
{
    if (g_pCurrentSplash == this)
        g_pCurrentSplash = nullptr;
}

void CSplashWindow::EnableSplash(bool bEnable)
{
    g_bSplashEnabled = bEnable;
}

void CSplashWindow::ShowSplash(CWnd* pParent)
{
    if (!g_bSplashEnabled || g_pCurrentSplash != nullptr)
        return;
    auto* pSplash = new CSplashWindow;
    g_pCurrentSplash = pSplash;
    if (!pSplash->CreateSplash(pParent)) {
        // No window, so no PostNcDestroy: delete here (clears the current).
        if (pSplash->GetSafeHwnd() == nullptr)
            delete pSplash;
        return;
    }
    // Paints at once, without waiting for a message loop to deliver WM_PAINT.
    pSplash->UpdateWindow();
}

BOOL CSplashWindow::PreTranslateAppMessage(MSG* pMsg)
{
    if (g_pCurrentSplash == nullptr || g_pCurrentSplash->GetSafeHwnd() == nullptr || pMsg == nullptr)
        return FALSE;
    // Presses count in client and non-client areas alike, while releases, moves and all other
    // messages go on to their windows. The splash is deleted inside HideSplash, so nothing may use
    // it after that call.
    switch (pMsg->message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
        g_pCurrentSplash->HideSplash();
        return TRUE;
    default:
        return FALSE;
    }
}

void CSplashWindow::HideSplash()
{
    // This object is deleted by DestroyWindow (PostNcDestroy).
    DestroyWindow();
    // No member may be used from here on, as the object is gone. The main window is updated at
    // once to fill the area the splash covered.
    if (CWnd* pMain = AfxGetMainWnd(); pMain != nullptr && pMain->GetSafeHwnd() != nullptr)
        pMain->UpdateWindow();
}

CSplashWindow* CSplashWindow::GetCurrent()
{
    return g_pCurrentSplash;
}

// A missing bitmap fails before any window exists. The window is made at 0,0 with the picture's
// size, and OnCreate moves it to its place before WS_VISIBLE takes effect, so it does not jump on
// the screen.
BOOL CSplashWindow::CreateSplash(CWnd* pParent)
{
    if (!m_bitmap.LoadBitmap(IDB_SPLASH))
        return FALSE;
    BITMAP bm{};
    m_bitmap.GetBitmap(&bm);
    const LPCTSTR pszClass = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW));
    return CreateEx(0, pszClass, nullptr, WS_POPUP | WS_VISIBLE, 0, 0, bm.bmWidth, bm.bmHeight,
                    pParent != nullptr ? pParent->GetSafeHwnd() : nullptr, nullptr);
}

void CSplashWindow::PostNcDestroy()
{
    delete this;
}

int CSplashWindow::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // Centred on the owner when it shows, else on the screen (the main
    // frame is still being made when it asks for the splash).
    CRect rcArea(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    if (CWnd* pOwner = GetOwner();
        pOwner != nullptr && pOwner->IsWindowVisible() && !::IsIconic(pOwner->GetSafeHwnd()))
        pOwner->GetWindowRect(&rcArea);
    CRect rc;
    GetWindowRect(&rc);
    // Half of the spare space goes on each side: a picture 400 wide on a screen 1920 wide starts
    // at (1920 - 400) / 2 = 760.
    SetWindowPos(nullptr, rcArea.left + (rcArea.Width() - rc.Width()) / 2,
                 rcArea.top + (rcArea.Height() - rc.Height()) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetTimer(kHideTimer, kShowTime);
    return 0;
}

void CSplashWindow::OnPaint()
{
    PAINTSTRUCT ps{};
    const HDC hdc = ::BeginPaint(m_hWnd, &ps);
    {
        CDC dc;
        dc.Attach(hdc);
        CDC dcImage;
        if (dcImage.CreateCompatibleDC(&dc)) {
            BITMAP bm{};
            m_bitmap.GetBitmap(&bm);
            // The old bitmap is selected back before dcImage is destroyed, so m_bitmap is free to
            // be selected again by the next paint.
            CBitmap* pOld = dcImage.SelectObject(&m_bitmap);
            dc.BitBlt(0, 0, bm.bmWidth, bm.bmHeight, &dcImage, 0, 0, SRCCOPY);
            dcImage.SelectObject(pOld);
        }
        // The DC belongs to BeginPaint and must end with EndPaint, so the wrapper gives it up
        // before its destructor could delete it.
        dc.Detach();
    }
    ::EndPaint(m_hWnd, &ps);
}

void CSplashWindow::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kHideTimer) {
        HideSplash();  // deletes this object
        return;
    }
    CWnd::OnTimer(nIDEvent);
}
