// CCmdTarget and message maps. A message map is a static table of entries
// (message, notification code, id range, handler signature, member function)
// that BEGIN_MESSAGE_MAP ... END_MESSAGE_MAP builds in a class; lookups walk
// the class's own table first, then its base class's, and the first entry
// that matches wins. This header holds the command entries (ON_COMMAND and
// its ranges, control notifications, ON_NOTIFY); Wnd.h adds the window
// message entries (ON_WM_*, ON_MESSAGE, reflection).
#pragma once

#include <bit>

#include "platform/mfc/Object.h"
#include "platform/user/ControlMessages.h"

class CCmdTarget;
class CCmdUI;

#define afx_msg

// The stored form of every handler: its bits are copied back into its own
// member type, which the entry's signature names, before the call (member
// function pointers all have one size and layout).
using AFX_PMSG = void (CCmdTarget::*)();

// Handler signatures. Command handlers are members of CCmdTarget's kind,
// window message handlers of CWnd's (Wnd.h has the dispatch of those).
enum AfxSig : UINT {
    AfxSig_end = 0,  // marks the end of a table
    // Commands and control notifications.
    AfxSigCmd_v,         // void ()
    AfxSigCmd_b,         // BOOL (): handled unless FALSE
    AfxSigCmd_RANGE,     // void (UINT nID)
    AfxSigCmd_EX,        // BOOL (UINT nID): handled unless FALSE
    AfxSigNotify_v,      // void (NMHDR*, LRESULT*)
    AfxSigNotify_b,      // BOOL (NMHDR*, LRESULT*): handled unless FALSE
    AfxSigNotify_RANGE,  // void (UINT nID, NMHDR*, LRESULT*)
    AfxSigNotify_EX,     // BOOL (UINT nID, NMHDR*, LRESULT*): handled unless FALSE
    AfxSigCmdUI,         // void (CCmdUI*): command updates, single ids and ranges
    // Window messages (see Wnd.h).
    AfxSig_l_wl,         // LRESULT (WPARAM, LPARAM)
    AfxSig_v_v,          // void ()
    AfxSig_i_CS,         // int (LPCREATESTRUCT)
    AfxSig_b_CS,         // BOOL (LPCREATESTRUCT)
    AfxSig_v_uii,        // void (UINT, int, int): WM_SIZE
    AfxSig_v_ii,         // void (int, int): WM_MOVE
    AfxSig_b_D,          // BOOL (CDC*): WM_ERASEBKGND
    AfxSig_v_W,          // void (CWnd*) from wParam
    AfxSig_v_W_l,        // void (CWnd*) from lParam
    AfxSig_v_uWb,        // void (UINT, CWnd*, BOOL): WM_ACTIVATE
    AfxSig_v_bu,         // void (BOOL, UINT or DWORD)
    AfxSig_b_b,          // BOOL (BOOL): WM_NCACTIVATE
    AfxSig_v_b,          // void (BOOL): WM_ENABLE
    AfxSig_v_uP,         // void (UINT, CPoint): client mouse messages
    AfxSig_v_uP_screen,  // void (UINT, CPoint): non-client mouse messages
    AfxSig_b_usP,        // BOOL (UINT, short, CPoint): WM_MOUSEWHEEL
    AfxSig_v_uuu,        // void (UINT nChar, UINT nRepCnt, UINT nFlags): keys
    AfxSig_v_up,         // void (UINT_PTR): WM_TIMER
    AfxSig_b_Wuu,        // BOOL (CWnd*, UINT, UINT): WM_SETCURSOR
    AfxSig_v_MMI,        // void (MINMAXINFO*)
    AfxSig_v_WP,         // void (WINDOWPOS*)
    AfxSig_u_v,          // UINT (): WM_GETDLGCODE
    AfxSig_l_P,          // LRESULT (CPoint): WM_NCHITTEST
    AfxSig_b_HELPINFO,   // BOOL (HELPINFO*): WM_HELP
    AfxSig_v_WP2,        // void (CWnd*, CPoint): WM_CONTEXTMENU
    AfxSig_v_ul,         // void (UINT, LPARAM)
    AfxSig_h_DWu,        // HBRUSH (CDC*, CWnd*, UINT): WM_CTLCOLOR
    AfxSig_v_iDIS,       // void (int, LPDRAWITEMSTRUCT)
    AfxSig_v_iMIS,       // void (int, LPMEASUREITEMSTRUCT)
    AfxSig_i_iCIS,       // int (int, LPCOMPAREITEMSTRUCT)
    AfxSig_v_iDEL,       // void (int, LPDELETEITEMSTRUCT)
    AfxSig_v_uuW,        // void (UINT, UINT, CScrollBar*): WM_HSCROLL, WM_VSCROLL
    AfxSig_v_uuM,        // void (UINT, UINT, HMENU): WM_MENUSELECT
    AfxSig_v_uW,         // void (UINT, CWnd*): WM_ENTERIDLE
    AfxSig_v_Mub,        // void (CMenu*, UINT, BOOL): WM_INITMENUPOPUP
    // Reflected to the control itself.
    AfxSig_h_Du,   // HBRUSH (CDC*, UINT): handled unless null
    AfxSig_v_DIS,  // void (LPDRAWITEMSTRUCT)
    AfxSig_v_MIS,  // void (LPMEASUREITEMSTRUCT)
    AfxSig_i_CIS,  // int (LPCOMPAREITEMSTRUCT)
    AfxSig_v_DEL,  // void (LPDELETEITEMSTRUCT)
    AfxSig_v_uu,   // void (UINT nSBCode, UINT nPos): a scroll bar control's own requests
};

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;  // window message, or the marks below
    UINT nCode;     // control or notification code (16 bits)
    UINT nID;       // first control or command id
    UINT nLastID;   // last id of the range
    UINT nSig;      // an AfxSig
    AFX_PMSG pfn;
    const UINT* pnRegistered;  // ON_REGISTERED_MESSAGE: where its code is kept
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();  // null for the root
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// OnCmdMsg's pExtra for WM_NOTIFY routing.
struct AFX_NOTIFY {
    LRESULT* pResult = nullptr;
    NMHDR* pNMHDR = nullptr;
};

// Filled instead of calling the handler when OnCmdMsg is asked who handles.
struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget = nullptr;
    AFX_PMSG pmf = nullptr;
};

// The plain command code, the code of command-user-interface updates
// (OnCmdMsg's pExtra is then the CCmdUI), and where messages of the class library's own
// kinds live: reflected messages come back to the control at
// WM_REFLECT_BASE + their code; registered messages are entered under
// AFX_REGISTERED_MESSAGE.
#define CN_COMMAND 0
#define CN_UPDATE_COMMAND_UI (static_cast<UINT>(-1))
#define WM_REFLECT_BASE 0xBC00u
#define AFX_REGISTERED_MESSAGE 0xC002u

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;

    // Routes a command through the map. nCode is the notification code in
    // its low word and the message in its high word (0 for WM_COMMAND), or
    // CN_UPDATE_COMMAND_UI with pExtra the CCmdUI to update; pExtra is an
    // AFX_NOTIFY for WM_NOTIFY. TRUE when a handler took it (an _EX handler
    // decides by its answer; an update handler unless it called
    // ContinueRouting).
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    // The application's wait cursor (see CWinApp::DoWaitCursor).
    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor();

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
    // The first entry of one table that matches; null if none.
    static const AFX_MSGMAP_ENTRY* FindMessageEntry(const AFX_MSGMAP_ENTRY* lpEntry, UINT nMsg, UINT nCode,
                                                    UINT nID);
};

#define DECLARE_MESSAGE_MAP()                                                                                \
protected:                                                                                                   \
    static const AFX_MSGMAP* GetThisMessageMap();                                                            \
    const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                               \
    const AFX_MSGMAP* theClass::GetMessageMap() const                                                        \
    {                                                                                                        \
        return GetThisMessageMap();                                                                          \
    }                                                                                                        \
    const AFX_MSGMAP* theClass::GetThisMessageMap()                                                          \
    {                                                                                                        \
        using ThisClass = theClass;                                                                          \
        using TheBaseClass = baseClass;                                                                      \
        static const AFX_MSGMAP_ENTRY s_entries[] = {

#define END_MESSAGE_MAP()                                                                                    \
    {                                                                                                        \
        0, 0, 0, 0, AfxSig_end, nullptr, nullptr                                                             \
    }                                                                                                        \
    }                                                                                                        \
    ;                                                                                                        \
    static const AFX_MSGMAP s_map = {&TheBaseClass::GetThisMessageMap, s_entries};                           \
    return &s_map;                                                                                           \
    }

// An entry whose handler has the member type memberType (of CCmdTarget or
// CWnd): the cast checks the handler's signature against the entry's.
#define AFX_ENTRY(message, code, id, lastId, sig, memberType, memberFxn)                                     \
    {                                                                                                        \
        static_cast<UINT>(message), static_cast<UINT>(static_cast<WORD>(code)), static_cast<UINT>(id),       \
            static_cast<UINT>(lastId), sig,                                                                  \
            std::bit_cast<AFX_PMSG>(static_cast<memberType>(&ThisClass::memberFxn)), nullptr                 \
    }

// Commands (menus, accelerators, buttons: WM_COMMAND).
#define ON_COMMAND(id, memberFxn)                                                                            \
    AFX_ENTRY(WM_COMMAND, CN_COMMAND, id, id, AfxSigCmd_v, void (CCmdTarget::*)(), memberFxn),
#define ON_COMMAND_EX(id, memberFxn)                                                                         \
    AFX_ENTRY(WM_COMMAND, CN_COMMAND, id, id, AfxSigCmd_EX, BOOL (CCmdTarget::*)(UINT), memberFxn),
#define ON_COMMAND_RANGE(id, idLast, memberFxn)                                                              \
    AFX_ENTRY(WM_COMMAND, CN_COMMAND, id, idLast, AfxSigCmd_RANGE, void (CCmdTarget::*)(UINT), memberFxn),
#define ON_COMMAND_EX_RANGE(id, idLast, memberFxn)                                                           \
    AFX_ENTRY(WM_COMMAND, CN_COMMAND, id, idLast, AfxSigCmd_EX, BOOL (CCmdTarget::*)(UINT), memberFxn),

// Updates of a command's user interface (menu item, bar button, dialog
// control): the handler sets its state through the CCmdUI.
#define ON_UPDATE_COMMAND_UI(id, memberFxn)                                                                  \
    AFX_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, id, AfxSigCmdUI, void (CCmdTarget::*)(CCmdUI*),          \
              memberFxn),
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn)                                                    \
    AFX_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, idLast, AfxSigCmdUI, void (CCmdTarget::*)(CCmdUI*),      \
              memberFxn),
// An update handler of a control, reflected to the control itself.
#define ON_UPDATE_COMMAND_UI_REFLECT(memberFxn)                                                              \
    AFX_ENTRY(WM_REFLECT_BASE + WM_COMMAND, CN_UPDATE_COMMAND_UI, 0, 0, AfxSigCmdUI,                         \
              void(CCmdTarget::*)(CCmdUI*), memberFxn),

// Control notifications carried by WM_COMMAND.
#define ON_CONTROL(code, id, memberFxn)                                                                      \
    AFX_ENTRY(WM_COMMAND, code, id, id, AfxSigCmd_v, void (CCmdTarget::*)(), memberFxn),
#define ON_CONTROL_RANGE(code, id, idLast, memberFxn)                                                        \
    AFX_ENTRY(WM_COMMAND, code, id, idLast, AfxSigCmd_RANGE, void (CCmdTarget::*)(UINT), memberFxn),
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_BN_SETFOCUS(id, memberFxn) ON_CONTROL(BN_SETFOCUS, id, memberFxn)
#define ON_BN_KILLFOCUS(id, memberFxn) ON_CONTROL(BN_KILLFOCUS, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_EN_MAXTEXT(id, memberFxn) ON_CONTROL(EN_MAXTEXT, id, memberFxn)
#define ON_EN_ERRSPACE(id, memberFxn) ON_CONTROL(EN_ERRSPACE, id, memberFxn)
#define ON_EN_HSCROLL(id, memberFxn) ON_CONTROL(EN_HSCROLL, id, memberFxn)
#define ON_EN_VSCROLL(id, memberFxn) ON_CONTROL(EN_VSCROLL, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_DBLCLK(id, memberFxn) ON_CONTROL(CBN_DBLCLK, id, memberFxn)
#define ON_CBN_SETFOCUS(id, memberFxn) ON_CONTROL(CBN_SETFOCUS, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_EDITUPDATE(id, memberFxn) ON_CONTROL(CBN_EDITUPDATE, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_CBN_SELENDCANCEL(id, memberFxn) ON_CONTROL(CBN_SELENDCANCEL, id, memberFxn)
#define ON_CBN_ERRSPACE(id, memberFxn) ON_CONTROL(CBN_ERRSPACE, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_LBN_SETFOCUS(id, memberFxn) ON_CONTROL(LBN_SETFOCUS, id, memberFxn)
#define ON_LBN_KILLFOCUS(id, memberFxn) ON_CONTROL(LBN_KILLFOCUS, id, memberFxn)
#define ON_LBN_SELCANCEL(id, memberFxn) ON_CONTROL(LBN_SELCANCEL, id, memberFxn)
#define ON_LBN_ERRSPACE(id, memberFxn) ON_CONTROL(LBN_ERRSPACE, id, memberFxn)
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)
#define ON_STN_DBLCLK(id, memberFxn) ON_CONTROL(STN_DBLCLK, id, memberFxn)

// WM_NOTIFY.
#define ON_NOTIFY(code, id, memberFxn)                                                                       \
    AFX_ENTRY(WM_NOTIFY, code, id, id, AfxSigNotify_v, void (CCmdTarget::*)(NMHDR*, LRESULT*), memberFxn),
#define ON_NOTIFY_RANGE(code, id, idLast, memberFxn)                                                         \
    AFX_ENTRY(WM_NOTIFY, code, id, idLast, AfxSigNotify_RANGE, void (CCmdTarget::*)(UINT, NMHDR*, LRESULT*), \
              memberFxn),
#define ON_NOTIFY_EX(code, id, memberFxn)                                                                    \
    AFX_ENTRY(WM_NOTIFY, code, id, id, AfxSigNotify_EX, BOOL (CCmdTarget::*)(UINT, NMHDR*, LRESULT*),        \
              memberFxn),
#define ON_NOTIFY_EX_RANGE(code, id, idLast, memberFxn)                                                      \
    AFX_ENTRY(WM_NOTIFY, code, id, idLast, AfxSigNotify_EX, BOOL (CCmdTarget::*)(UINT, NMHDR*, LRESULT*),    \
              memberFxn),

// Notifications reflected back to the control that sent them.
#define ON_CONTROL_REFLECT(code, memberFxn)                                                                  \
    AFX_ENTRY(WM_REFLECT_BASE + WM_COMMAND, code, 0, 0, AfxSigCmd_v, void(CCmdTarget::*)(), memberFxn),
#define ON_CONTROL_REFLECT_EX(code, memberFxn)                                                               \
    AFX_ENTRY(WM_REFLECT_BASE + WM_COMMAND, code, 0, 0, AfxSigCmd_b, BOOL(CCmdTarget::*)(), memberFxn),
#define ON_NOTIFY_REFLECT(code, memberFxn)                                                                   \
    AFX_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, code, 0, 0, AfxSigNotify_v,                                       \
              void(CCmdTarget::*)(NMHDR*, LRESULT*), memberFxn),
#define ON_NOTIFY_REFLECT_EX(code, memberFxn)                                                                \
    AFX_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, code, 0, 0, AfxSigNotify_b,                                       \
              BOOL(CCmdTarget::*)(NMHDR*, LRESULT*), memberFxn),
