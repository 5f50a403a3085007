// CXMLProgressDlg: the small modeless window of a long import. The import
// pumps no messages while it parses, so the window is driven by explicit
// calls (text, clock, repaint); its one-second timer only keeps the clock
// going when messages do flow.
#pragma once

#include "platform/mfc/Dialog.h"

class CXMLProgressDlg : public CDialog {
public:
    static constexpr UINT_PTR kTimerID = 21;
    static constexpr UINT kTimerInterval = 1000;  // ms

    CXMLProgressDlg();
    // Kills the timer and destroys the window when it still exists.
    ~CXMLProgressDlg() override;

    // Made hidden from its template, a child of the parent.
    BOOL Create(CWnd* pParent);

    // The group box's text.
    void SetCaption(const CString& strCaption);
    // The status line; its rectangle is invalidated.
    void SetText(const CString& strText);
    // Shows h:m:s ("%02i:%02i:%02i"), each value above 59 as 60, and keeps
    // the values; the clock's rectangle is invalidated.
    void SetClock(int nHours, int nMinutes, int nSeconds);
    // 00:00:00 from now on.
    void StartClock();
    // The time since StartClock; with bRedraw the clock is redrawn at once.
    void UpdateClock(bool bRedraw);
    // The client area redrawn at once: invalidated first, or only what is
    // already invalid.
    void Repaint();
    void RepaintNoInvalidate();

    int GetHours() const { return m_nHours; }
    int GetMinutes() const { return m_nMinutes; }
    int GetSeconds() const { return m_nSeconds; }

    // Elapsed milliseconds as a clock: whole seconds, cut at 23:59:59.
    struct Clock {
        int nHours = 0;
        int nMinutes = 0;
        int nSeconds = 0;
    };
    static Clock ClockOf(DWORD dwElapsed);

protected:
    // Starts the one-second timer.
    BOOL OnInitDialog() override;
    afx_msg void OnTimer(UINT_PTR nIDEvent);

    DECLARE_MESSAGE_MAP()

private:
    void RedrawItem(int nID, bool bNow);

    UINT_PTR m_nTimer = 0;
    int m_nHours = 0;
    int m_nMinutes = 0;
    int m_nSeconds = 0;
    DWORD m_dwStart = 0;
};
