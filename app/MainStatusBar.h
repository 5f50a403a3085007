// CMainStatusBar: the status bar of the main and in-place frames. The frame
// sets its six panes (the message, two texts, and the overwrite, Num Lock
// and Caps Lock indicators), all drawn here: an indicator is grey
// while it is off. A double-click on the overwrite or Caps Lock indicator
// types that key.
#pragma once

#include "platform/mfc/StatusBar.h"

class CInsertModeSource;

class CMainStatusBar : public CStatusBar {
    DECLARE_DYNAMIC(CMainStatusBar)
public:
    // The panes the frames set.
    enum Pane {
        kMessagePane = 0,
        kFirstTextPane = 1,
        kSecondTextPane = 2,
        kOverwritePane = 3,
        kNumLockPane = 4,
        kCapsLockPane = 5,
    };

    CMainStatusBar() = default;

    // The texts of panes 1 and 2, each repainted.
    void SetIndicatorTexts(const CString& first, const CString& second);
    // Panes 1 and 2 show a single blank.
    void ClearIndicatorTexts();

    // Where the insert mode is read (not owned; the application). Without
    // one the bar shows the insert mode, the application's first state.
    void SetInsertModeSource(const CInsertModeSource* pSource) { m_pInsertMode = pSource; }

    // The pane's text left-aligned at its top in 8.5-point Arial, black, or
    // grey while its indicator is off.
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

protected:
    // The pane under point (-1: none); on the overwrite indicator an Insert
    // key is typed, on the Caps Lock indicator a Caps Lock key.
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    const CInsertModeSource* m_pInsertMode = nullptr;  // not owned
};
