// The iCalendar task reader. libical parses the text; its error state is
// made non-fatal first, so that nothing in a file can end the program. A
// broken property is one libical does not hand back, so it is skipped.
#include "maps/IcalTaskSource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <utility>

#include "platform/base/CodePage.h"
#include "resources/MapsIds.h"

#if KESTRAV_HAVE_LIBICAL
#include <libical/ical.h>
#endif

namespace {

// Components nest no deeper than this in a calendar worth reading; libical
// frees its tree recursively, so deeper nesting is refused unparsed.
constexpr int kMaxNesting = 32;

CString ToCodePage(const char* pszUtf8)
{
    if (pszUtf8 == nullptr)
        return CString();
    std::string strAnsi;
    // A character the code page lacks is written as '?'.
    platform::Utf8ToAnsi(pszUtf8, strAnsi);
    return CString(strAnsi.c_str());
}

bool StartsWithNoCase(std::string_view line, std::string_view word)
{
    if (line.size() < word.size())
        return false;
    for (size_t i = 0; i < word.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(line[i])) != word[i])
            return false;
    }
    return true;
}

// Whether BEGIN lines nest deeper than a calendar needs.
bool NestsTooDeep(std::string_view text)
{
    int nDepth = 0;
    size_t nPos = 0;
    while (nPos < text.size()) {
        size_t nEnd = text.find_first_of("\r\n", nPos);
        if (nEnd == std::string_view::npos)
            nEnd = text.size();
        const std::string_view line = text.substr(nPos, nEnd - nPos);
        if (StartsWithNoCase(line, "BEGIN:")) {
            if (++nDepth > kMaxNesting)
                return true;
        } else if (StartsWithNoCase(line, "END:") && nDepth > 0) {
            --nDepth;
        }
        nPos = nEnd + 1;
    }
    return false;
}

// libical reads a long physical line in time growing with its square, but
// unfolds folded lines in linear time: lines longer than kFoldWidth are
// folded (CR LF and a blank, which the parser takes out again).
constexpr size_t kFoldWidth = 1024;

std::string FoldLongLines(std::string_view text)
{
    std::string folded;
    folded.reserve(text.size() + text.size() / kFoldWidth * 3);
    size_t nRun = 0;
    for (const char ch : text) {
        if (ch == '\r' || ch == '\n') {
            nRun = 0;
        } else if (++nRun > kFoldWidth) {
            folded += "\r\n ";
            nRun = 1;
        }
        folded += ch;
    }
    return folded;
}

#if KESTRAV_HAVE_LIBICAL

void MakeErrorsNonFatal()
{
    icalerror_set_errors_are_fatal(0);
    for (int n = ICAL_BADARG_ERROR; n <= ICAL_UNKNOWN_ERROR; ++n)
        icalerror_set_error_state(static_cast<icalerrorenum>(n), ICAL_ERROR_NONFATAL);
}

// A date in local time: a zone's time converted, a floating one (or one of
// a zone nobody knows) taken as it stands, a date at midnight. Null for
// none, and for one outside the calendar's range.
COleDateTime LocalDate(icaltimetype t)
{
    COleDateTime date;
    date.m_status = COleDateTime::null;
    if (icaltime_is_null_time(t) || !icaltime_is_valid_time(t))
        return date;
    int nYear = t.year, nMonth = t.month, nDay = t.day, nHour = 0, nMinute = 0, nSecond = 0;
    if (!t.is_date) {
        nHour = t.hour;
        nMinute = t.minute;
        nSecond = t.second;
        if (t.zone != nullptr && t.year >= 1 && t.year <= 9999) {
            const time_t tt = icaltime_as_timet_with_zone(t, t.zone);
            struct tm local {};
            if (::localtime_r(&tt, &local) == nullptr)
                return date;
            nYear = local.tm_year + 1900;
            nMonth = local.tm_mon + 1;
            nDay = local.tm_mday;
            nHour = local.tm_hour;
            nMinute = local.tm_min;
            nSecond = local.tm_sec;
        }
    }
    if (nYear < 100 || nYear > 9999)
        return date;
    COleDateTime fields(nYear, nMonth, nDay, nHour, nMinute, std::min(nSecond, 59));
    if (fields.m_status != COleDateTime::valid)
        return date;
    return fields;
}

int ImportanceFromPriority(int nPriority)
{
    if (nPriority >= 1 && nPriority <= 4)
        return 2;
    if (nPriority >= 6 && nPriority <= 9)
        return 0;
    return 1;
}

int StatusCode(icalproperty_status status)
{
    switch (status) {
    case ICAL_STATUS_INPROCESS:
        return 1;
    case ICAL_STATUS_COMPLETED:
        return 2;
    case ICAL_STATUS_CANCELLED:
        return 4;
    default:
        return 0;
    }
}

// The duration in whole minutes, 0 for a negative one, INT_MAX at most.
int DurationMinutes(const icaldurationtype& d)
{
    if (d.is_neg != 0)
        return 0;
    const long long nMinutes =
        ((static_cast<long long>(d.weeks) * 7 + d.days) * 24 + d.hours) * 60 + d.minutes + d.seconds / 60;
    return static_cast<int>(std::min<long long>(nMinutes, INT_MAX));
}

CTaskItem ReadTodo(icalcomponent* pTodo)
{
    CTaskItem item;
    COutlookTask& task = item.task;
    task.m_strSubject = ToCodePage(icalcomponent_get_summary(pTodo));
    task.m_strBody = ToCodePage(icalcomponent_get_description(pTodo));
    task.m_StartDate = icalcomponent_get_first_property(pTodo, ICAL_DTSTART_PROPERTY) != nullptr
        ? LocalDate(icalcomponent_get_dtstart(pTodo))
        : LocalDate(icaltime_null_time());
    task.m_DueDate = icalcomponent_get_first_property(pTodo, ICAL_DUE_PROPERTY) != nullptr
        ? LocalDate(icalcomponent_get_due(pTodo))
        : LocalDate(icaltime_null_time());
    if (icalproperty* p = icalcomponent_get_first_property(pTodo, ICAL_PRIORITY_PROPERTY))
        task.m_nImportance = ImportanceFromPriority(icalproperty_get_priority(p));
    if (icalproperty* p = icalcomponent_get_first_property(pTodo, ICAL_STATUS_PROPERTY))
        task.m_nStatus = StatusCode(icalproperty_get_status(p));
    if (icalproperty* p = icalcomponent_get_first_property(pTodo, ICAL_PERCENTCOMPLETE_PROPERTY))
        task.m_nPercentComplete = std::clamp(icalproperty_get_percentcomplete(p), 0, 100);
    if (icalproperty* p = icalcomponent_get_first_property(pTodo, ICAL_DURATION_PROPERTY))
        task.m_nTotalWork = DurationMinutes(icalproperty_get_duration(p));
    task.m_nActualWork = 0;
    item.bComplete = task.m_nStatus == 2
        || icalcomponent_get_first_property(pTodo, ICAL_COMPLETED_PROPERTY) != nullptr;
    return item;
}

void ReadCalendar(icalcomponent* pCalendar, std::vector<CTaskItem>& items)
{
    for (icalcomponent* pTodo = icalcomponent_get_first_component(pCalendar, ICAL_VTODO_COMPONENT);
         pTodo != nullptr; pTodo = icalcomponent_get_next_component(pCalendar, ICAL_VTODO_COMPONENT))
        items.push_back(ReadTodo(pTodo));
}

#endif  // KESTRAV_HAVE_LIBICAL

}  // namespace

CIcalTaskSource::CIcalTaskSource(CString strPath)
    : m_strPath(std::move(strPath))
{
}

bool CIcalTaskSource::ParseTasks(std::string_view text, std::vector<CTaskItem>& items)
{
    items.clear();
#if KESTRAV_HAVE_LIBICAL
    if (NestsTooDeep(text))
        return false;
    MakeErrorsNonFatal();
    // libical reads up to a NUL byte; the text ends at the first one.
    const std::string strText = FoldLongLines(text.substr(0, std::min(text.find('\0'), text.size())));
    icalcomponent* pRoot = icalparser_parse_string(strText.c_str());
    icalerror_clear_errno();
    if (pRoot == nullptr)
        return false;
    bool bCalendar = false;
    if (icalcomponent_isa(pRoot) == ICAL_VCALENDAR_COMPONENT) {
        bCalendar = true;
        ReadCalendar(pRoot, items);
    } else if (icalcomponent_isa(pRoot) == ICAL_XROOT_COMPONENT) {
        // Several calendars one after the other.
        for (icalcomponent* pCalendar = icalcomponent_get_first_component(pRoot, ICAL_VCALENDAR_COMPONENT);
             pCalendar != nullptr;
             pCalendar = icalcomponent_get_next_component(pRoot, ICAL_VCALENDAR_COMPONENT)) {
            bCalendar = true;
            ReadCalendar(pCalendar, items);
        }
    }
    icalcomponent_free(pRoot);
    return bCalendar;
#else
    (void)text;
    (void)NestsTooDeep;
    (void)FoldLongLines;
    return false;
#endif
}

bool CIcalTaskSource::Open()
{
    m_items.clear();
    m_nNext = 0;
    m_result = resultCannotOpen;
    const std::string fsPath = platform::PathToFileSystem(m_strPath);
    if (fsPath.empty())
        return false;
    const int fd = ::open(fsPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return false;
    }
    if (info.st_size > kMaxFileSize) {
        ::close(fd);
        m_result = resultTooLarge;
        return false;
    }
    // Read to the end, whatever the size said: the file may grow meanwhile.
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            ::close(fd);
            return false;
        }
        if (n == 0)
            break;
        if (static_cast<long long>(text.size()) + n > kMaxFileSize) {
            ::close(fd);
            m_result = resultTooLarge;
            return false;
        }
        text.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    if (!ParseTasks(text, m_items)) {
        m_result = resultNotCalendar;
        return false;
    }
    m_result = resultRead;
    return true;
}

bool CIcalTaskSource::Next(CTaskItem& item)
{
    if (m_nNext >= m_items.size())
        return false;
    item = m_items[m_nNext++];
    return true;
}

CString CIcalTaskSource::GetErrorText() const
{
    UINT nID = 0;
    switch (m_result) {
    case resultTooLarge:
        nID = IDS_TASK_LIST_TOO_LARGE;
        break;
    case resultNotCalendar:
        nID = IDS_TASK_NO_CALENDAR;
        break;
    case resultCannotOpen:
        nID = IDS_TASK_LIST_CANNOT_OPEN;
        break;
    default:
        return CString();
    }
    CString strFormat;
    strFormat.LoadString(nID);
    CString str;
    str.Format(strFormat, static_cast<LPCTSTR>(m_strPath));
    return str;
}

CString CIcalTaskSource::DesktopTaskListPath()
{
    std::string folder;
    const char* pszData = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME counts as unset, as desktops treat it.
    if (pszData != nullptr && pszData[0] == '/') {
        folder = pszData;
    } else {
        const char* pszHome = std::getenv("HOME");
        if (pszHome == nullptr || pszHome[0] != '/')
            return CString();
        folder = std::string(pszHome) + "/.local/share";
    }
    CString strPath;
    if (!platform::PathFromFileSystem(folder + "/evolution/tasks/system/tasks.ics", strPath))
        return CString();
    return strPath;
}
