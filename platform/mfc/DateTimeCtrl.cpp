// CDateTimeCtrl's members: the date-time picker's messages.
#include "platform/mfc/DateTimeCtrl.h"

#include "platform/user/CommonControls.h"

// Reads and sets the picker's date by messages to m_hWnd, so the window must exist first. The
// COleDateTime overloads check and convert the value, then leave the sending to the SYSTEMTIME
// ones.
IMPLEMENT_DYNAMIC(CDateTimeCtrl, CWnd)

BOOL CDateTimeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(DATETIMEPICK_CLASS, "", dwStyle, rect, pParentWnd, nID);
}

DWORD CDateTimeCtrl::GetTime(LPSYSTEMTIME pTimeDest) const
{
    // GDT_VALID is 0, so success is zero here; GDT_ERROR (-1) comes back as 0xFFFFFFFF.
    return static_cast<DWORD>(
        ::SendMessage(m_hWnd, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(pTimeDest)));
}

BOOL CDateTimeCtrl::GetTime(COleDateTime& timeDest) const
{
    SYSTEMTIME st;
    if (GetTime(&st) != GDT_VALID)
        return FALSE;
    const COleDateTime value(st);
    if (value.m_status != COleDateTime::valid)
        return FALSE;
    // Assigned only after both checks, so a failure leaves the caller's value untouched.
    timeDest = value;
    return TRUE;
}

BOOL CDateTimeCtrl::SetTime(const SYSTEMTIME* pTimeNew)
{
    if (pTimeNew == nullptr)
        return FALSE;  // no empty state without DTS_SHOWNONE
    return ::SendMessage(m_hWnd, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(pTimeNew)) != 0;
}

BOOL CDateTimeCtrl::SetTime(const COleDateTime& timeNew)
{
    SYSTEMTIME st;
    // The status is tested first, so an invalid date is never converted.
    if (timeNew.m_status != COleDateTime::valid || !timeNew.GetAsSystemTime(st))
        return FALSE;
    return SetTime(&st);
}
