// Dates and times: the class library's COleDateTime (days since 30 December
// 1899 as a double) and CTime (seconds since 1970). Texts in the user's date
// and time format come from the user's LC_TIME locale.
#pragma once

#include <ctime>

#include "platform/base/String.h"

#define VAR_TIMEVALUEONLY 0x00000001
#define VAR_DATEVALUEONLY 0x00000002
#define LOCALE_USER_DEFAULT 0x0400
#define LANG_USER_DEFAULT 0x0400

// A calendar date and time in fields, as the common controls exchange it.
struct SYSTEMTIME {
    WORD wYear = 0;
    WORD wMonth = 0;      // 1 = January
    WORD wDayOfWeek = 0;  // 0 = Sunday
    WORD wDay = 0;
    WORD wHour = 0;
    WORD wMinute = 0;
    WORD wSecond = 0;
    WORD wMilliseconds = 0;
};
typedef SYSTEMTIME* LPSYSTEMTIME;

class COleDateTime {
public:
    enum DateTimeStatus { valid = 0, invalid = 1, null = 2 };

    COleDateTime() = default;
    explicit COleDateTime(double dtSrc)
        : m_dt(dtSrc)
    {
    }
    COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec);
    // The fields' date and time (milliseconds and the day of the week are
    // ignored); invalid when a field is out of range.
    explicit COleDateTime(const SYSTEMTIME& st);

    // The current local time.
    static COleDateTime GetCurrentTime();

    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const;  // 1 = Sunday
    // The value in fields; FALSE, leaving st alone, unless it is valid.
    BOOL GetAsSystemTime(SYSTEMTIME& st) const;

    // The date and time in the user's format; VAR_TIMEVALUEONLY gives the
    // time alone, VAR_DATEVALUEONLY the date alone.
    CString Format(DWORD dwFlags = 0, LCID lcid = LANG_USER_DEFAULT) const;
    // strftime-style format.
    CString Format(LPCTSTR pszFormat) const;

    double m_dt = 0.0;
    DateTimeStatus m_status = valid;
};

class CTime {
public:
    CTime() = default;
    explicit CTime(time_t t)
        : m_time(t)
    {
    }
    static CTime GetCurrentTime();
    time_t GetTime() const { return m_time; }
    CString Format(LPCTSTR pszFormat) const;  // local time, strftime-style

private:
    time_t m_time = 0;
};

namespace platform {
// Fixes "now" for tests (a time_t); 0 returns to the real clock.
void SetFixedCurrentTime(time_t t);
// The days of a month (1 to 12) of a proleptic Gregorian year.
int DaysInMonth(int nYear, int nMonth);
// The short date pattern (strftime-style, such as "%m/%d/%y") of the locale
// Format(flags) uses.
CString ShortDatePattern();
// Chooses the locale whose date and time formats COleDateTime::Format(flags)
// uses (tests pass "C"); null returns to the environment's LC_TIME locale.
void SetTimeLocale(const char* localeName);
}  // namespace platform
