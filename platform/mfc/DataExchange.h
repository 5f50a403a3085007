// CDataExchange: the context of one UpdateData pass between a window's
// controls and its members, and the exchanges and checks a DoDataExchange
// calls (DDX_*, DDV_*). A check that fails tells the user in a box, then
// calls Fail, which puts the focus on the control being read (an edit
// control's text selected) and ends the pass with CUserException;
// UpdateData then answers FALSE.
#pragma once

#include "platform/base/String.h"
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
    // no such control); Fail puts the focus there, and selects the text of
    // an edit control.
    HWND PrepareCtrl(int nIDC);
    HWND PrepareEditCtrl(int nIDC);
    [[noreturn]] void Fail();

    HWND m_hWndLastControl = nullptr;
    BOOL m_bEditLastControl = FALSE;
};

// The exchanges. A control the window does not have leaves the member as it
// is. Reading a number accepts blanks around it and nothing else; a text
// that is not a number of the member's type, or lies beyond its range, gets
// the parse failure box and fails the pass. long and unsigned long hold the
// 32-bit range of the original platform's long.

// Subclasses the control into the member the first time (a member already
// holding a window is left alone).
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
// A check box's state: 0, 1 or 2 (indeterminate); writing another value
// clears the box.
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// The index of the checked radio button in the group that starts at nIDC
// (the following radio buttons up to the next WS_GROUP): -1 when none is.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);  // also DWORD
void DDX_Text(CDataExchange* pDX, int nIDC, long& value);
void DDX_Text(CDataExchange* pDX, int nIDC, unsigned long& value);
// Written with 15 (double) or 6 (float) significant digits.
void DDX_Text(CDataExchange* pDX, int nIDC, double& value);
void DDX_Text(CDataExchange* pDX, int nIDC, float& value);
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);

// The checks, after the exchange of the same control. Reading, a value out
// of range gets the range box and fails the pass; writing, nothing is
// checked, but DDV_MaxChars limits an edit control to that many characters.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars);
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal);
void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal);
void DDV_MinMaxDWord(CDataExchange* pDX, DWORD value, DWORD minVal, DWORD maxVal);
void DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minVal, double maxVal);
void DDV_MinMaxFloat(CDataExchange* pDX, const float& value, float minVal, float maxVal);
