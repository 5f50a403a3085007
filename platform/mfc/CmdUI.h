// CCmdUI: one command's user interface (a menu item, a control bar's button,
// a dialog's control) as an update handler sees it. The class library fills
// one per item and calls DoUpdate, which routes CN_UPDATE_COMMAND_UI through
// a target's command map; the handler sets the item's state with Enable,
// SetCheck, SetRadio and SetText. Also the class library's private messages
// of command updates and prompts, and the helpers its frames call.
#pragma once

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

class CCmdTarget;
class CMenu;
class CWnd;

// The class library's own messages of command updates, layout and prompts.
#define WM_SIZEPARENT 0x0361u        // lParam: AFX_SIZEPARENTPARAMS*, from RepositionBars
#define WM_SETMESSAGESTRING 0x0362u  // wParam: a string id, or lParam: the text; to a frame
#define WM_IDLEUPDATECMDUI 0x0363u   // wParam: TRUE to disable items without a handler
#define WM_KICKIDLE 0x036Au          // wParam: MSGF_DIALOGBOX, lParam: the idle count; to a modal dialog
#define WM_POPMESSAGESTRING 0x0375u  // wParam: the string id to show again

class CCmdUI {
public:
    CCmdUI() = default;
    virtual ~CCmdUI() = default;

    UINT m_nID = 0;
    UINT m_nIndex = 0;               // the item's position in its menu
    CMenu* m_pMenu = nullptr;        // not owned; the menu holding the item, when a menu item
    CMenu* m_pSubMenu = nullptr;     // not owned; the popup the item opens
    CMenu* m_pParentMenu = nullptr;  // not owned; the menu holding m_pMenu, when known
    UINT m_nIndexMax = 0;            // the menu's item count while it is updated
    CWnd* m_pOther = nullptr;        // not owned; the control (bar button, dialog control)

    BOOL m_bEnableChanged = FALSE;    // a handler called Enable
    BOOL m_bContinueRouting = FALSE;  // a handler asked that the next target see the update

    virtual void Enable(BOOL bOn = TRUE);
    // 0 unchecked, 1 checked, 2 indeterminate (a three-state button; a
    // menu item shows it checked).
    virtual void SetCheck(int nCheck = 1);
    // A menu item shows a bullet instead of a check mark.
    virtual void SetRadio(BOOL bOn = TRUE);
    virtual void SetText(LPCTSTR lpszText);
    // Called by a handler that leaves the decision to the next target of
    // the routing: the handler's target then counts as not handling it.
    void ContinueRouting();

    // Routes the update to pTarget. When no handler called Enable and
    // bDisableIfNoHndler is set, the item is enabled exactly when pTarget
    // routes a command handler for m_nID. TRUE when an update handler took it.
    BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);
};

// Asks the update handlers of pTarget whether command nID is enabled: TRUE
// unless a handler disabled it. A menu or accelerator command whose update
// disables it does not run (CWnd::OnCommand asks before routing).
BOOL AfxIsCommandEnabled(CCmdTarget* pTarget, UINT nID);

// The prompt of a command: its string's text up to the first '\n' (the rest
// is its tooltip). Empty when the string is missing.
void AfxLoadMessageString(UINT nID, CString& rMessage);
