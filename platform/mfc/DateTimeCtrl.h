// CDateTimeCtrl: the class library's wrapper of a date-time picker
// ("SysDateTimePick32"). Its members send the picker's DTM_ messages; a
// dialog attaches one to its template's picker and detaches it before the
// window goes.
#pragma once

#include "platform/base/DateTime.h"
#include "platform/mfc/Wnd.h"

class CDateTimeCtrl : public CWnd {
    DECLARE_DYNAMIC(CDateTimeCtrl)
public:
    CDateTimeCtrl() = default;

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // The date shown (with the time of day last set); FALSE, leaving the
    // value alone, when the picker has no valid date to give.
    BOOL GetTime(COleDateTime& timeDest) const;
    DWORD GetTime(LPSYSTEMTIME pTimeDest) const;
    // Shows a valid date; FALSE for an invalid or null one, which changes
    // nothing.
    BOOL SetTime(const COleDateTime& timeNew);
    BOOL SetTime(const SYSTEMTIME* pTimeNew);
};
