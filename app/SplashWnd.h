// CSplashWindow: the picture (bitmap 101) shown centred on the screen while
// the program starts. The main frame shows it while it is created; it goes
// after 750 ms, or at once on the first key or mouse press anywhere in the
// program, which it swallows. At most one exists.
#pragma once

#include "platform/mfc/GdiObject.h"
#include "platform/mfc/Wnd.h"

class CSplashWindow : public CWnd {
public:
    CSplashWindow();
    ~CSplashWindow() override;

    // Whether a splash may be shown (the application sets it at start-up).
    static void EnableSplash(bool bEnable);
    static void ShowSplash(CWnd* pParent);
    // The application offers every message here first; TRUE when the
    // splash took it.
    static BOOL PreTranslateAppMessage(MSG* pMsg);
    void HideSplash();

    // The current splash window, null when none.
    static CSplashWindow* GetCurrent();

    CBitmap m_bitmap;

protected:
    BOOL CreateSplash(CWnd* pParent);
    void PostNcDestroy() override;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnPaint();
    afx_msg void OnTimer(UINT_PTR nIDEvent);

    DECLARE_MESSAGE_MAP()
};
