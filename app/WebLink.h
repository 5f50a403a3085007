// CWebLink: a hidden hot spot of the About box: a rectangle of the box that
// opens a web or mail address when the user clicks in it. The box passes
// every left-button press on it to each of its links. OpenWebAddress and
// LaunchBrowser start the configured browser (the desktop's when none is
// set).
#pragma once

#include "platform/mfc/Static.h"

class CWebLink : public CStatic {
public:
    CWebLink() = default;

    // Remembers the parent and the corner and creates the hidden window
    // (id 0xFFFF); TRUE.
    BOOL Create(int nLeft, int nTop, int nRight, int nBottom, CWnd* pParent);
    // A press at (x, y) of the parent's client area inside the link opens
    // the address of string nAddressID.
    void HandleClick(UINT nFlags, int x, int y, UINT nAddressID);
    // Whether (x, y) of the parent's client area lies in the link.
    BOOL HitTest(int x, int y) const;

protected:
    afx_msg void OnPaint();

    DECLARE_MESSAGE_MAP()

    CWnd* m_pParent = nullptr;
    POINT m_ptCorner = {0, 0};
};

// Opens an address in the configured browser (or the desktop's); TRUE when
// it was started, else the user was told.
BOOL OpenWebAddress(CWnd* pWnd, const CString& strAddress);
// Starts the browser set in the preferences with the address, or the
// desktop's browser when none is set; the opener's result (above 32: it
// started).
int LaunchBrowser(const CString& strAddress);
// The system's wording of an open request's failure code (a result of 32
// or less).
CString OpenFailureText(int nResult);
// The two messages of a browser that could not be started: the reason
// under "Warning", then the hint to check the browser under "HyperLink".
void ReportBrowserFailure(CWnd* pWnd, int nResult);
