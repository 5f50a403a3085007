// CDataExchange: the context of one UpdateData pass between a window's
// controls and its members. A check that fails calls Fail, which puts the
// focus on the control being read and ends the pass with CUserException;
// UpdateData then answers FALSE.
#pragma once

#include "platform/base/WinTypes.h"
#include "platform/user/WindowTypes.h"

class CWnd;

class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);
    CDataExchange(const CDataExchange&) = delete;
    CDataExchange& operator=(const CDataExchange&) = delete;

    BOOL m_bSaveAndValidate = FALSE;  // TRUE: controls to members
    CWnd* m_pDlgWnd = nullptr;        // not owned

    // The control the following exchange concerns (null if the window has
    // no such control); Fail puts the focus there.
    HWND PrepareCtrl(int nIDC);
    HWND PrepareEditCtrl(int nIDC);
    [[noreturn]] void Fail();

    HWND m_hWndLastControl = nullptr;
    BOOL m_bEditLastControl = FALSE;
};
