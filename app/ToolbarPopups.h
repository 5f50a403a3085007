// CToolbarPopups: the frame's side of the toolbar popups. A frame keeps one
// as a member and forwards to it from its message map: "Popup toolbar"
// (OnPopupToolbar: a picker menu or a colour popup by the button's command,
// placed at the button), "Close popup" (OnClosePopup), WM_EXITMENULOOP
// (ReleasePopupButtons) and its PreTranslateMessage, which offers every
// message to the open popups first. It keeps the list of open popups (not
// owned: a popup deletes itself when its window is gone).
#pragma once

#include <array>
#include <vector>

#include "platform/mfc/Wnd.h"

class CFrameWnd;
class CPopupList;
class CToolBarEasy;

class CToolbarPopups {
public:
    // What a colour button opens: its items (0: a separator) and the grid.
    struct ColorPopupInfo {
        UINT nButton = 0;
        UINT nGridID = 0;
        std::vector<UINT> items;
    };

    explicit CToolbarPopups(CFrameWnd* pFrame);
    virtual ~CToolbarPopups();
    CToolbarPopups(const CToolbarPopups&) = delete;
    CToolbarPopups& operator=(const CToolbarPopups&) = delete;

    // A toolbar whose pressed popup button is released when a popup or a
    // picker menu ends (not owned).
    void AddToolBar(CToolBarEasy* pBar);

    // "Popup toolbar": wParam the button's command, lParam a RECT* of the
    // button on the screen. 0 when the command is one of the frame's popups
    // (a colour popup with no active document opens nothing and releases
    // the button), -1 when it is none.
    LRESULT OnPopupToolbar(WPARAM wParam, LPARAM lParam);
    // "Close popup": lParam the popup, dropped from the open list when it is
    // there; the buttons are released whatever it is. 0.
    LRESULT OnClosePopup(WPARAM wParam, LPARAM lParam);
    // The picker menus have ended (the frame's WM_EXITMENULOOP).
    void ReleasePopupButtons();
    // Offers pMsg to each open popup in turn; TRUE when the last one took
    // it (the frame then stops there).
    BOOL PreTranslateMessage(MSG* pMsg);

    // The open popups, in the order they opened.
    std::vector<CPopupList*> GetOpenPopups() const;
    // The colour popup of a button's command; null when it opens none.
    static const ColorPopupInfo* FindColorPopup(UINT nButton);

protected:
    // The first sixteen colours of the active document's palette (the
    // document of the frame's active child frame); false when no document
    // is active.
    virtual bool GetActivePalette(std::array<COLORREF, 16>& colors);
    // The "Branch Levels" menu of its button. Left to the frame that owns
    // the menu bar the menu lives in; FALSE: the frame has none.
    virtual BOOL OpenBranchLevels(const CRect& rcButton);

    // The window that owns the picker menus: the frame's first ancestor that
    // is not a child window.
    CWnd* MenuOwner() const;

    CFrameWnd* m_pFrame;  // not owned

private:
    BOOL OpenPickerMenu(UINT nCommand, const CRect& rcButton);
    BOOL OpenColorPopup(const ColorPopupInfo& info, const CRect& rcButton);
    // Drops popups whose window has gone without "Close popup".
    void ForgetDestroyedPopups();

    struct OpenPopup {
        CPopupList* pPopup;  // not owned
        HWND hWnd;           // its window, so a popup gone silently is noticed
    };
    std::vector<OpenPopup> m_openPopups;
    std::vector<CToolBarEasy*> m_toolBars;  // not owned
};
