// The import's progress window: its texts, its clock and its timer.
#include "xml/XmlProgressDlg.h"

#include <algorithm>

#include "platform/user/Messages.h"
#include "platform/user/Paint.h"
#include "resources/XmlIds.h"

BEGIN_MESSAGE_MAP(CXMLProgressDlg, CDialog)
ON_WM_TIMER()
END_MESSAGE_MAP()

CXMLProgressDlg::CXMLProgressDlg()
    : CDialog(IDD_XML_PROGRESS, nullptr)
{
}

CXMLProgressDlg::~CXMLProgressDlg()
{
    // Without a window there is neither a timer nor a handle to release.
    if (m_hWnd == nullptr)
        return;
    // The timer belongs to the window, so it is killed while the handle is still valid.
    if (m_nTimer != 0)
        KillTimer(m_nTimer);
    DestroyWindow();
}

BOOL CXMLProgressDlg::Create(CWnd* pParent)
{
    return CDialog::Create(IDD_XML_PROGRESS, pParent);
}

BOOL CXMLProgressDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_nTimer = SetTimer(kTimerID, kTimerInterval);
    return TRUE;
}

void CXMLProgressDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kTimerID)
        UpdateClock(true);
    else
        CDialog::OnTimer(nIDEvent);
}

void CXMLProgressDlg::SetCaption(const CString& strCaption)
{
    if (m_hWnd != nullptr)
        SetDlgItemText(IDC_XML_PROGRESS_CAPTION, strCaption);
}

void CXMLProgressDlg::SetText(const CString& strText)
{
    if (m_hWnd == nullptr)
        return;
    SetDlgItemText(IDC_XML_PROGRESS_TEXT, strText);
    RedrawItem(IDC_XML_PROGRESS_TEXT, false);
}

// The cap at 60 touches only the shown text: SetClock(1, 75, 5) shows 01:60:05, while GetMinutes
// gives 75. The values are kept even when there is no window.
void CXMLProgressDlg::SetClock(int nHours, int nMinutes, int nSeconds)
{
    CString strClock;
    strClock.Format("%02i:%02i:%02i", std::min(nHours, 60), std::min(nMinutes, 60), std::min(nSeconds, 60));
    if (m_hWnd != nullptr)
        SetDlgItemText(IDC_XML_PROGRESS_CLOCK, strClock);
    m_nHours = nHours;
    m_nMinutes = nMinutes;
    m_nSeconds = nSeconds;
    RedrawItem(IDC_XML_PROGRESS_CLOCK, false);
}

void CXMLProgressDlg::StartClock()
{
    SetClock(0, 0, 0);
    m_dwStart = GetTickCount();
}

CXMLProgressDlg::Clock CXMLProgressDlg::ClockOf(DWORD dwElapsed)
{
    // Fractions of a second are dropped: 3725900 ms gives 3725 s, shown as 1 hour, 62 % 60 = 2
    // minutes and 5 seconds.
    const DWORD dwSeconds = dwElapsed / 1000;
    // From 86400 s on the hours would reach 24, so the clock stays at its last value.
    if (dwSeconds / 3600 > 23)
        return {23, 59, 59};
    return {static_cast<int>(dwSeconds / 3600), static_cast<int>(dwSeconds / 60 % 60),
            static_cast<int>(dwSeconds % 60)};
}

void CXMLProgressDlg::UpdateClock(bool bRedraw)
{
    // Unsigned: the difference holds across the tick count's wrap.
    const Clock clock = ClockOf(GetTickCount() - m_dwStart);
    SetClock(clock.nHours, clock.nMinutes, clock.nSeconds);
    // SetClock has only invalidated the item, and its paint message would wait for a message loop;
    // the second call paints it without one.
    if (bRedraw)
        RedrawItem(IDC_XML_PROGRESS_CLOCK, true);
}

void CXMLProgressDlg::Repaint()
{
    if (m_hWnd != nullptr)
        ::RedrawWindow(m_hWnd, nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void CXMLProgressDlg::RepaintNoInvalidate()
{
    // With no RDW_INVALIDATE, a window that has nothing invalid is left alone.
    if (m_hWnd != nullptr)
        ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void CXMLProgressDlg::RedrawItem(int nID, bool bNow)
{
    // A missing window or control makes the call do nothing.
    CWnd* pItem = m_hWnd != nullptr ? GetDlgItem(nID) : nullptr;
    if (pItem == nullptr)
        return;
    pItem->InvalidateRect(nullptr, TRUE);
    // UpdateWindow sends the paint message straight to the control, past the queue.
    if (bNow)
        pItem->UpdateWindow();
}
