// The start-up picture.
#include "app/SplashWnd.h"

BEGIN_MESSAGE_MAP(CSplashWindow, CWnd)
ON_WM_CREATE()
ON_WM_PAINT()
ON_WM_TIMER()
END_MESSAGE_MAP()

CSplashWindow::CSplashWindow() = default;

CSplashWindow::~CSplashWindow() = default;

void CSplashWindow::EnableSplash(bool /*bEnable*/)
{
}

void CSplashWindow::ShowSplash(CWnd* /*pParent*/)
{
}

BOOL CSplashWindow::PreTranslateAppMessage(MSG* /*pMsg*/)
{
    return FALSE;
}

void CSplashWindow::HideSplash()
{
}

CSplashWindow* CSplashWindow::GetCurrent()
{
    return nullptr;
}

BOOL CSplashWindow::CreateSplash(CWnd* /*pParent*/)
{
    return FALSE;
}

void CSplashWindow::PostNcDestroy()
{
}

int CSplashWindow::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    return CWnd::OnCreate(lpCreateStruct);
}

void CSplashWindow::OnPaint()
{
    CWnd::OnPaint();
}

void CSplashWindow::OnTimer(UINT_PTR nIDEvent)
{
    CWnd::OnTimer(nIDEvent);
}
