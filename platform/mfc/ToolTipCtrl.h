// CToolTipCtrl: the class library's wrapper of the tooltip control
// ("tooltips_class32"). A tip belongs to the window given at creation (its
// owner); tools are controls of a window or rectangles of one, with a text
// or the text asked each time (LPSTR_TEXTCALLBACK, TTN_NEEDTEXT to the
// tool's window). Unlike the class library, tools are not subclassed: the
// caller passes the mouse messages on with RelayEvent.
#pragma once

#include "platform/mfc/Wnd.h"
#include "platform/user/Tooltip.h"

class CToolTipCtrl : public CWnd {
    DECLARE_DYNAMIC(CToolTipCtrl)
public:
    CToolTipCtrl() = default;

    // A popup owned by pParentWnd, with control id 0; dwStyle adds TTS_
    // bits (TTS_ALWAYSTIP: also while the owner is not active).
    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = 0);

    // Lets tips show (TRUE) or hides the tip and keeps it hidden (FALSE).
    void Activate(BOOL bActivate);
    // nIDTool 0 without a rectangle: the control pWnd is the tool (its
    // parent hears TTN_NEEDTEXT); else the rectangle lpRectTool of pWnd
    // (client coordinates) with the id nIDTool. lpszText may be
    // LPSTR_TEXTCALLBACK; nIDText is a string of the resource chain.
    BOOL AddTool(CWnd* pWnd, LPCTSTR lpszText = LPSTR_TEXTCALLBACK, LPCRECT lpRectTool = nullptr,
                 UINT_PTR nIDTool = 0);
    BOOL AddTool(CWnd* pWnd, UINT nIDText, LPCRECT lpRectTool = nullptr, UINT_PTR nIDTool = 0);
    void DelTool(CWnd* pWnd, UINT_PTR nIDTool = 0);
    // A tip that shows the tool takes the new text at once.
    void UpdateTipText(LPCTSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool = 0);
    void UpdateTipText(UINT nIDText, CWnd* pWnd, UINT_PTR nIDTool = 0);
    // The mouse and key messages of the tools' windows, as they arrive.
    void RelayEvent(LPMSG lpMsg);
    // Hides the tip now.
    void Pop();
    // The initial delay (the others follow from it: reshow a fifth, hide
    // after ten times), or one delay of TTDT_* in ms.
    void SetDelayTime(UINT nDelay);
    void SetDelayTime(DWORD dwDuration, int iTime);
    int GetToolCount() const;
    // Fills ti of the tool; FALSE when there is none (lpszText: see
    // TTM_GETTOOLINFO, a buffer of 80 characters or null).
    BOOL GetToolInfo(TOOLINFO& ti, CWnd* pWnd, UINT_PTR nIDTool = 0) const;
    void SetToolInfo(const TOOLINFO& ti);
    // The tool of pWnd at pt (client coordinates of pWnd).
    BOOL HitTest(CWnd* pWnd, CPoint pt, TOOLINFO* lpToolInfo) const;

private:
    // The tool's identity as the control keys it.
    static void FillInToolInfo(TOOLINFO& ti, CWnd* pWnd, UINT_PTR nIDTool);
};
