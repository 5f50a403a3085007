// Helpers of the dialog tests: a main window that records the help requests
// it gets, the answer of the next message box (its text kept, OK pressed) or
// colour dialog (a cell clicked), clicks and keys on items, and small readers
// of windows (text, middle point, place in the parent, pixels shown).
#pragma once

#include <string>
#include <vector>

#include "platform/base/String.h"
#include "platform/host/TestDriver.h"
#include "platform/mfc/Geometry.h"
#include "platform/mfc/Wnd.h"
#include "platform/user/ControlCodes.h"

namespace dialogtest {

// A visible top-level window, made the application's main window while it
// lives, that keeps each WM_HELP record it receives.
class CHelpWindow : public CWnd {
public:
    CHelpWindow();
    ~CHelpWindow() override;

    std::vector<HELPINFO> m_requests;

protected:
    afx_msg LRESULT OnHelp(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    CWnd* m_pPreviousMain = nullptr;
};

// Registers the answer of the next message box: its text goes to strText,
// then it is closed with OK.
void AnswerNextBox(platform::CTestDriver& driver, CString& strText);

// Registers the answer of the next colour dialog: a click on the cell
// (nCell < 0: Escape instead).
void AnswerPalette(platform::CTestDriver& driver, int nCell);
// Registers the answer of the next platform colour dialog: the colour's
// components typed into its fields, then OK (bCancel: Escape instead).
void AnswerColorDialog(platform::CTestDriver& driver, COLORREF color, bool bCancel = false);
// A click in the middle of a dialog's item, dispatched at once.
void ClickItem(platform::CTestDriver& driver, HWND hDlg, int nID);
// The focus to a closed list of the dialog, then one key, dispatched.
void KeyInList(platform::CTestDriver& driver, HWND hDlg, int nID, UINT nKey);
// What a control shows, as presented, pixel by pixel (empty when it was
// never presented).
std::vector<COLORREF> Shown(platform::CTestDriver& driver, HWND hwnd);

CString WindowText(HWND hwnd);
// The string resource nID ("" when there is none).
CString ResourceText(UINT nID);
// The process's current directory ("" when it cannot be read).
std::string CurrentDirectory();
// The middle of the window's client area, in client coordinates.
POINT Middle(HWND hwnd);
// The window's rectangle in its parent's client coordinates.
CRect ClientRectOf(HWND hwndParent, HWND hwnd);

}  // namespace dialogtest
