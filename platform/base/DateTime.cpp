// COleDateTime and CTime (see DateTime.h). Calendar arithmetic is done here on
// the proleptic Gregorian calendar, so no host time function limits the range;
// only "now" and CTime's local-time texts go through the C library's clock.
#include "platform/base/DateTime.h"

#include <langinfo.h>
#include <locale.h>

#include <cmath>
#include <cstring>
#include <string>

#include "platform/base/BaseInternal.h"
#include "platform/base/CodePage.h"

namespace {

time_t g_fixedNow = 0;

// The locale of Format(flags): the environment's LC_TIME, or one chosen by tests.
locale_t g_timeLocale = nullptr;  // owned (freelocale)

locale_t TimeLocale()
{
    if (!g_timeLocale) {
        g_timeLocale = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(nullptr));
        if (!g_timeLocale)
            g_timeLocale = newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(nullptr));
    }
    return g_timeLocale;
}

time_t Now()
{
    return g_fixedNow ? g_fixedNow : time(nullptr);
}

// The class library's valid range: 1 January 100 to 31 December 9999.
constexpr double kMinDate = -657434.0;
constexpr double kMaxDate = 2958465.0;
constexpr double kHalfSecond = 1.0 / 172800.0;
constexpr long kDayZero = 693899;  // DaysFromCivil(1899, 12, 30) counted from 0000-03-01

// Days from 0000-03-01 of a proleptic Gregorian date.
long DaysFromCivil(long y, long m, long d)
{
    y -= m <= 2;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe;
}

void CivilFromDays(long z, int& year, int& month, int& day)
{
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long doe = z - era * 146097;
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

bool IsLeap(int y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m)
{
    return platform::DaysInMonth(y, m);
}

// Splits an OLE date into a struct tm (rounded to the nearest second). The
// time of a negative date is its fraction's absolute value, as OLE stores it.
bool SplitDate(double dt, struct tm& out)
{
    // The first and last days hold their times too (a negative date's time
    // lies below its day), but nothing that rounds beyond them.
    if (!(dt > kMinDate - 1.0 + kHalfSecond && dt < kMaxDate + 1.0 - kHalfSecond))  // also false for NaN
        return false;
    const double rounded = dt + (dt > 0.0 ? kHalfSecond : -kHalfSecond);
    const long days = static_cast<long>(rounded);
    const double fraction = std::fabs(rounded - static_cast<double>(days));
    long seconds = static_cast<long>(fraction * 86400.0);
    if (seconds > 86399)
        seconds = 86399;
    int y = 0, m = 0, d = 0;
    CivilFromDays(kDayZero + days, y, m, d);
    out = {};
    out.tm_year = y - 1900;
    out.tm_mon = m - 1;
    out.tm_mday = d;
    out.tm_hour = static_cast<int>(seconds / 3600);
    out.tm_min = static_cast<int>(seconds / 60 % 60);
    out.tm_sec = static_cast<int>(seconds % 60);
    // 1899-12-30 was a Saturday.
    out.tm_wday = static_cast<int>(((days + 6) % 7 + 7) % 7);
    out.tm_yday = static_cast<int>(DaysFromCivil(y, m, d) - DaysFromCivil(y, 1, 1));
    out.tm_isdst = -1;
    return true;
}

// strftime_l into a string; the buffer grows for long results.
std::string FormatTm(const char* pattern, const struct tm& tm, locale_t loc)
{
    if (!pattern || !*pattern)
        return {};
    std::string buf(64 + std::strlen(pattern) * 4, '\0');
    for (int attempt = 0; attempt < 6; ++attempt) {
        size_t n = strftime_l(buf.data(), buf.size(), pattern, &tm, loc);
        if (n > 0) {
            buf.resize(n);
            return buf;
        }
        buf.resize(buf.size() * 4);
    }
    return {};  // a pattern that only ever yields nothing
}

// Text of the user's locale in the program's ANSI code page.
CString ToAnsi(const std::string& text, locale_t loc)
{
    const char* codeset = nl_langinfo_l(CODESET, loc);
    if (codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0)) {
        std::string ansi;
        platform::Utf8ToAnsi(text, ansi);
        return CString(std::string_view(ansi));
    }
    return CString(std::string_view(text));
}

CString InvalidText(COleDateTime::DateTimeStatus status)
{
    return status == COleDateTime::null ? CString() : CString("Invalid DateTime");
}

}  // namespace

COleDateTime::COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec)
{
    if (nYear < 100 || nYear > 9999 || nMonth < 1 || nMonth > 12 || nDay < 1
        || nDay > DaysInMonth(nYear, nMonth) || nHour < 0 || nHour > 23 || nMin < 0 || nMin > 59 || nSec < 0
        || nSec > 59) {
        m_status = invalid;
        return;
    }
    const long days = DaysFromCivil(nYear, nMonth, nDay) - kDayZero;
    const double time = (nHour * 3600 + nMin * 60 + nSec) / 86400.0;
    m_dt = days >= 0 ? static_cast<double>(days) + time : static_cast<double>(days) - time;
}

COleDateTime::COleDateTime(const SYSTEMTIME& st)
    : COleDateTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond)
{
}

BOOL COleDateTime::GetAsSystemTime(SYSTEMTIME& st) const
{
    struct tm parts {};
    if (m_status != valid || !SplitDate(m_dt, parts))
        return FALSE;
    st.wYear = static_cast<WORD>(parts.tm_year + 1900);
    st.wMonth = static_cast<WORD>(parts.tm_mon + 1);
    st.wDayOfWeek = static_cast<WORD>(parts.tm_wday);
    st.wDay = static_cast<WORD>(parts.tm_mday);
    st.wHour = static_cast<WORD>(parts.tm_hour);
    st.wMinute = static_cast<WORD>(parts.tm_min);
    st.wSecond = static_cast<WORD>(parts.tm_sec);
    st.wMilliseconds = 0;
    return TRUE;
}

COleDateTime COleDateTime::GetCurrentTime()
{
    const time_t now = Now();
    struct tm local {};
    localtime_r(&now, &local);
    return COleDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                        local.tm_sec);
}

namespace {

// A component of a valid date, or -1 as the class library answers otherwise.
int Component(const COleDateTime& dt, int tm::*field, int offset)
{
    struct tm parts {};
    if (dt.m_status != COleDateTime::valid || !SplitDate(dt.m_dt, parts))
        return -1;
    return parts.*field + offset;
}

}  // namespace

int COleDateTime::GetYear() const
{
    return Component(*this, &tm::tm_year, 1900);
}

int COleDateTime::GetMonth() const
{
    return Component(*this, &tm::tm_mon, 1);
}

int COleDateTime::GetDay() const
{
    return Component(*this, &tm::tm_mday, 0);
}

int COleDateTime::GetHour() const
{
    return Component(*this, &tm::tm_hour, 0);
}

int COleDateTime::GetMinute() const
{
    return Component(*this, &tm::tm_min, 0);
}

int COleDateTime::GetSecond() const
{
    return Component(*this, &tm::tm_sec, 0);
}

int COleDateTime::GetDayOfWeek() const
{
    return Component(*this, &tm::tm_wday, 1);
}

CString COleDateTime::Format(DWORD dwFlags, LCID /*lcid: always the user's locale here*/) const
{
    struct tm parts {};
    if (m_status != valid || !SplitDate(m_dt, parts))
        return InvalidText(m_status == null ? null : invalid);
    locale_t loc = TimeLocale();
    bool showDate = true;
    bool showTime = true;
    if (dwFlags & VAR_TIMEVALUEONLY) {
        showDate = false;
    } else if (dwFlags & VAR_DATEVALUEONLY) {
        showTime = false;
    } else {
        // As the variant conversion: day 0 is a time alone, midnight a date alone.
        const bool dayZero = parts.tm_year == -1 && parts.tm_mon == 11 && parts.tm_mday == 30;
        const bool midnight = parts.tm_hour == 0 && parts.tm_min == 0 && parts.tm_sec == 0;
        if (dayZero)
            showDate = false;
        else if (midnight)
            showTime = false;
    }
    std::string text;
    if (showDate)
        text = FormatTm(nl_langinfo_l(D_FMT, loc), parts, loc);
    if (showTime) {
        if (!text.empty())
            text += ' ';
        text += FormatTm(nl_langinfo_l(T_FMT, loc), parts, loc);
    }
    return ToAnsi(text, loc);
}

CString COleDateTime::Format(LPCTSTR pszFormat) const
{
    struct tm parts {};
    if (m_status != valid || !SplitDate(m_dt, parts))
        return InvalidText(m_status == null ? null : invalid);
    return CString(std::string_view(FormatTm(pszFormat, parts, platform::detail::CLocale())));
}

CTime CTime::GetCurrentTime()
{
    return CTime(Now());
}

CString CTime::Format(LPCTSTR pszFormat) const
{
    struct tm local {};
    if (!localtime_r(&m_time, &local))
        return CString();
    return CString(std::string_view(FormatTm(pszFormat, local, platform::detail::CLocale())));
}

namespace platform {

void SetFixedCurrentTime(time_t t)
{
    g_fixedNow = t;
}

int DaysInMonth(int nYear, int nMonth)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (nMonth < 1 || nMonth > 12)
        return 0;
    return nMonth == 2 && IsLeap(nYear) ? 29 : days[nMonth - 1];
}

CString ShortDatePattern()
{
    const char* pattern = nl_langinfo_l(D_FMT, TimeLocale());
    return CString(pattern != nullptr ? pattern : "");
}

void SetTimeLocale(const char* localeName)
{
    if (g_timeLocale) {
        freelocale(g_timeLocale);
        g_timeLocale = nullptr;
    }
    if (localeName) {
        g_timeLocale = newlocale(LC_TIME_MASK, localeName, static_cast<locale_t>(nullptr));
        // An unknown name falls back as the environment's would.
        if (!g_timeLocale)
            g_timeLocale = newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(nullptr));
    }
}

}  // namespace platform
