// The iCalendar task reader: the mapping of a VTODO's properties on calendars
// written byte by byte and through libical's writer, damaged and foreign
// input, and the messages naming the file.
#include "maps/IcalTaskSource.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/base/CodePage.h"
#include "tests/maps/TaskTestClock.h"

#if KESTRAV_HAVE_LIBICAL
#include <libical/ical.h>
#endif

namespace {

namespace fs = std::filesystem;

// A calendar around the given lines (CR LF each).
std::string Calendar(const std::string& body)
{
    // The body goes in unchanged between the header lines and END:VCALENDAR, so each line passed
    // in must bring its own CR LF; without it the next line would run into it.
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Kestrav tests//EN\r\n" + body + "END:VCALENDAR\r\n";
}

// Wraps the properties in a VTODO with a fixed UID and DTSTAMP. Every task built here shares that
// UID, so tests that expect two tasks also show that equal UIDs are not merged. The result is no
// calendar by itself and has to pass through Calendar().
std::string Todo(const std::string& props)
{
    return "BEGIN:VTODO\r\nUID:t@kestrav\r\nDTSTAMP:20240101T000000Z\r\n" + props + "END:VTODO\r\n";
}

// Runs the parser and checks its verdict on whether the text is a calendar. The check does not
// stop the test, so the returned list may be shorter than hoped, and callers must check its size
// before indexing.
std::vector<CTaskItem> Parse(const std::string& text, bool bCalendar = true)
{
    std::vector<CTaskItem> items;
    EXPECT_EQ(CIcalTaskSource::ParseTasks(text, items), bCalendar) << text;
    return items;
}

// One task from one VTODO with the given properties.
CTaskItem One(const std::string& props)
{
    const std::vector<CTaskItem> items = Parse(Calendar(Todo(props)));
    EXPECT_EQ(items.size(), 1u) << props;
    // Calling front() on an empty vector is undefined, so a failed parse yields a default task and
    // the caller's own checks then report the difference.
    return items.empty() ? CTaskItem() : items.front();
}

// Turns a date into text to the minute, so that a mismatch prints readably. Seconds are dropped,
// and a date that was never set gives "null" instead of made-up digits.
std::string DateText(const COleDateTime& date)
{
    if (date.m_status == COleDateTime::null)
        return "null";
    char sz[32];
    std::snprintf(sz, sizeof sz, "%04d-%02d-%02d %02d:%02d", date.GetYear(), date.GetMonth(), date.GetDay(),
                  date.GetHour(), date.GetMinute());
    return sz;
}

// Gives each test the base class's clock and a scratch folder. The expected times in this suite
// hold only while local time is two hours ahead of UTC in winter and summer alike: 22:30Z on 1
// March is 00:30, and 05:00Z on 10 June is 07:00.
class IcalTaskSourceTest : public TaskTestClock {
protected:
    void SetUp() override
    {
        TaskTestClock::SetUp();
        // The process id keeps test processes running at the same time out of each other's files.
        // Tests within one process reuse the path, which works because TearDown() removes it each
        // time.
        m_dir = fs::temp_directory_path() / ("kestrav-tasks-" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
    }
    void TearDown() override
    {
        // With an error code, remove_all reports failure without throwing, so the base class's
        // TearDown() below still runs.
        std::error_code ec;
        fs::remove_all(m_dir, ec);
        TaskTestClock::TearDown();
    }
    CString Write(const char* pszName, const std::string& bytes)
    {
        const fs::path path = m_dir / pszName;
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before its path is handed out. Binary mode keeps the line ends exactly as
        // given.
        std::ofstream(path, std::ios::binary) << bytes;
        return CString(path.c_str());
    }
    fs::path m_dir;
};

}  // namespace

#if KESTRAV_HAVE_LIBICAL

TEST_F(IcalTaskSourceTest, ATaskTakesEveryPropertyItMaps)
{
    // The doubled backslashes are C++ escapes: the parser sees "\," and "\n", which iCalendar text
    // uses for a literal comma and a line break.
    const CTaskItem item = One("SUMMARY:Plan the trip\\, then book\r\n"
                               "DESCRIPTION:Hotel near the station.\\nTrain at 9.\r\n"
                               "DTSTART:20240301T223000Z\r\n"
                               "DUE;VALUE=DATE:20240308\r\n"
                               "PRIORITY:3\r\n"
                               "STATUS:IN-PROCESS\r\n"
                               "PERCENT-COMPLETE:40\r\n"
                               "DURATION:PT1H30M\r\n");
    const COutlookTask& task = item.task;
    EXPECT_STREQ(task.m_strSubject, "Plan the trip, then book");
    EXPECT_STREQ(task.m_strBody, "Hotel near the station.\nTrain at 9.");
    // UTC 22:30 is half past midnight of the next day two hours east.
    EXPECT_EQ(DateText(task.m_StartDate), "2024-03-02 00:30");
    // A value that is only a date has no zone to convert from, so it stays at midnight; shifted
    // like a UTC time it would read 02:00.
    EXPECT_EQ(DateText(task.m_DueDate), "2024-03-08 00:00");
    EXPECT_EQ(task.m_nImportance, 2);
    EXPECT_EQ(task.m_nStatus, 1);
    EXPECT_EQ(task.m_nPercentComplete, 40);
    // Work is counted in minutes: PT1H30M is 60 + 30 = 90.
    EXPECT_EQ(task.m_nTotalWork, 90);
    // Actual work is not derived from the 40 percent of 90 minutes; it stays 0.
    EXPECT_EQ(task.m_nActualWork, 0);
    EXPECT_FALSE(item.bComplete);
}

TEST_F(IcalTaskSourceTest, PrioritiesFallIntoThreeImportances)
{
    // The rows sit on the edges of the bands: 1 to 4 give 2, 5 gives 1, and 6 to 9 give 0. A
    // missing priority, 0, a number outside 0 to 9 and plain text all fall back to the middle
    // value 1.
    const struct {
        const char* pszProp;
        int nImportance;
    } cases[] = {
        {"", 1},
        {"PRIORITY:0\r\n", 1},
        {"PRIORITY:1\r\n", 2},
        {"PRIORITY:4\r\n", 2},
        {"PRIORITY:5\r\n", 1},
        {"PRIORITY:6\r\n", 0},
        {"PRIORITY:9\r\n", 0},
        {"PRIORITY:10\r\n", 1},
        {"PRIORITY:-3\r\n", 1},
        {"PRIORITY:high\r\n", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(One(c.pszProp).task.m_nImportance, c.nImportance) << c.pszProp;
}

TEST_F(IcalTaskSourceTest, StatusAndCompletion)
{
    // The status number and the completion flag are checked apart because they can differ: a
    // COMPLETED date sets the flag while the status stays 0. An unknown status counts as 0, like a
    // missing one.
    const struct {
        const char* pszProps;
        int nStatus;
        bool bComplete;
    } cases[] = {
        {"", 0, false},
        {"STATUS:NEEDS-ACTION\r\n", 0, false},
        {"STATUS:IN-PROCESS\r\n", 1, false},
        {"STATUS:COMPLETED\r\n", 2, true},
        {"STATUS:CANCELLED\r\n", 4, false},
        {"STATUS:NEEDS-ACTION\r\nCOMPLETED:20240102T100000Z\r\n", 0, true},
        {"COMPLETED:20240102T100000Z\r\n", 0, true},
        {"STATUS:X-WHATEVER\r\n", 0, false},
    };
    for (const auto& c : cases) {
        const CTaskItem item = One(c.pszProps);
        EXPECT_EQ(item.task.m_nStatus, c.nStatus) << c.pszProps;
        EXPECT_EQ(item.bComplete, c.bComplete) << c.pszProps;
    }
}

TEST_F(IcalTaskSourceTest, ValuesOutOfRangeAreClamped)
{
    // The long duration is 9 days and 3 hours, or 219 hours, plus 4 minutes: 219 * 60 + 4 = 13144,
    // with the 59 seconds dropped and not rounded up. The last row is about ten trillion minutes,
    // far beyond an int, and must stop at the largest int instead of wrapping round. A negative
    // duration becomes 0.
    const struct {
        const char* pszProp;
        int nPercent;
        int nWork;
    } cases[] = {
        {"PERCENT-COMPLETE:150\r\n", 100, 0},
        {"PERCENT-COMPLETE:-20\r\n", 0, 0},
        {"DURATION:-PT2H\r\n", 0, 0},
        {"DURATION:P1W2DT3H4M59S\r\n", 0, ((7 + 2) * 24 + 3) * 60 + 4},
        {"DURATION:P999999999W\r\n", 0, 2147483647},
    };
    for (const auto& c : cases) {
        const CTaskItem item = One(c.pszProp);
        EXPECT_EQ(item.task.m_nPercentComplete, c.nPercent) << c.pszProp;
        EXPECT_EQ(item.task.m_nTotalWork, c.nWork) << c.pszProp;
    }
}

TEST_F(IcalTaskSourceTest, ZonesConvertToLocalTime)
{
    // Both offsets are +0500 and there is no daylight part, so this zone is five hours ahead on
    // any date and the expected result does not hang on a changeover rule.
    const std::string zone =
        "BEGIN:VTIMEZONE\r\nTZID:Test/Plus5\r\nBEGIN:STANDARD\r\nDTSTART:19700101T000000\r\n"
        "TZOFFSETFROM:+0500\r\nTZOFFSETTO:+0500\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n";
    const struct {
        const char* pszDue;
        const char* pszLocal;
    } cases[] = {
        // The file's own zone: 05:00 at +5 is 00:00 UTC, 02:00 here.
        {"DUE;TZID=Test/Plus5:20240610T050000\r\n", "2024-06-10 02:00"},
        // A zone nobody knows, and a floating time: taken as they stand.
        {"DUE;TZID=Nowhere/Atlantis:20240610T050000\r\n", "2024-06-10 05:00"},
        {"DUE:20240610T050000\r\n", "2024-06-10 05:00"},
        {"DUE:20240610T050000Z\r\n", "2024-06-10 07:00"},
    };
    for (const auto& c : cases) {
        const std::vector<CTaskItem> items = Parse(Calendar(zone + Todo(c.pszDue)));
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(DateText(items[0].task.m_DueDate), c.pszLocal) << c.pszDue;
    }
}

TEST_F(IcalTaskSourceTest, BrokenPropertiesAreSkipped)
{
    // Each line after the summary is malformed in its own way, such as month 13, day 99 and hour
    // 25 in DUE. A bad value must leave its field at the default, and must not cost the task or
    // its summary.
    const CTaskItem item = One("SUMMARY:Still here\r\n"
                               "DTSTART:yesterday\r\n"
                               "DUE:20241399T250000\r\n"
                               "PERCENT-COMPLETE:lots\r\n"
                               "DURATION:forever\r\n"
                               "STATUS:\r\n"
                               ";;;garbage line\r\n");
    EXPECT_STREQ(item.task.m_strSubject, "Still here");
    EXPECT_EQ(DateText(item.task.m_StartDate), "null");
    EXPECT_EQ(DateText(item.task.m_DueDate), "null");
    EXPECT_EQ(item.task.m_nPercentComplete, 0);
    EXPECT_EQ(item.task.m_nTotalWork, 0);
}

TEST_F(IcalTaskSourceTest, TextsOutsideTheCodePageBecomeQuestionMarks)
{
    // Replacement goes by character, not by byte: the three UTF-8 bytes in the summary give one
    // question mark, and the six in the description give two.
    const CTaskItem item = One("SUMMARY:Snow \xE2\x98\x83 day\r\nDESCRIPTION:\xE6\x97\xA5\xE6\x9C\xAC\r\n");
    EXPECT_STREQ(item.task.m_strSubject, "Snow ? day");
    EXPECT_STREQ(item.task.m_strBody, "??");
    if (::GetACP() == 1252) {
        // The literals are split because b is a hex digit: written together, the compiler would
        // read it as part of the escape before it. The two UTF-8 bytes become the single byte DC,
        // which is why this runs only under code page 1252.
        EXPECT_STREQ(One("SUMMARY:\xC3\x9C"
                         "bung\r\n")
                         .task.m_strSubject,
                     "\xDC"
                     "bung");
    }
}

TEST_F(IcalTaskSourceTest, OnlyTasksOfCalendarsAreRead)
{
    const std::string event = "BEGIN:VEVENT\r\nUID:e@kestrav\r\nDTSTAMP:20240101T000000Z\r\nSUMMARY:Party\r\n"
                              "END:VEVENT\r\n";
    // The verdict and the task count are separate answers: a calendar holding only events is still
    // a calendar, with no tasks. The binary row passes its length of 10, four bytes plus " BEGIN",
    // because its leading NUL would otherwise end the string at once.
    const struct {
        const char* pszName;
        std::string text;
        bool bCalendar;
        size_t nTasks;
    } cases[] = {
        {"events only", Calendar(event), true, 0},
        {"tasks among events", Calendar(event + Todo("SUMMARY:A\r\n") + event + Todo("SUMMARY:B\r\n")), true,
         2},
        {"two calendars", Calendar(Todo("")) + Calendar(Todo("")), true, 2},
        {"empty", "", false, 0},
        {"plain text", "Buy milk\nCall Bob\n", false, 0},
        {"a task alone", Todo("SUMMARY:A\r\n"), false, 0},
        // A cut calendar is not one: libical hands back nothing.
        {"unclosed", "BEGIN:VCALENDAR\r\nBEGIN:VTODO\r\nSUMMARY:A\r\n", false, 0},
        {"binary", std::string("\x00\x01\xFF\xFE BEGIN", 10), false, 0},
        {"NUL inside", Calendar(Todo("SUMMARY:A\r\n")) + std::string(1, '\0') + "junk", true, 1},
    };
    for (const auto& c : cases) {
        std::vector<CTaskItem> items;
        EXPECT_EQ(CIcalTaskSource::ParseTasks(c.text, items), c.bCalendar) << c.pszName;
        EXPECT_EQ(items.size(), c.nTasks) << c.pszName;
    }
}

TEST_F(IcalTaskSourceTest, LongLinesKeepTheirText)
{
    // A line of a megabyte, one long folded line, and one that ends in LF
    // alone: the texts come back whole, byte for byte.
    std::string strLong;
    // The letters run through the alphabet, so a byte lost or doubled on the way shifts all that
    // follow and the comparison fails.
    for (int i = 0; i < 1024 * 1024; ++i)
        strLong += static_cast<char>('a' + i % 26);
    std::string strFolded = "DESCRIPTION:";
    // Steps of 70 below 3000 make 43 pieces, the last starting at 2940, so the folded text holds
    // 43 * 70 = 3010 letters, the length compared below. The CR LF and space before each later
    // piece are folding and must vanish on reading.
    for (size_t i = 0; i < 3000; i += 70)
        strFolded += (i == 0 ? "" : "\r\n ") + strLong.substr(i, 70);
    const CTaskItem item = One("SUMMARY:" + strLong + "\r\n" + strFolded + "\r\n");
    EXPECT_EQ(std::string(item.task.m_strSubject), strLong);
    EXPECT_EQ(std::string(item.task.m_strBody), strLong.substr(0, 3010));
    const std::vector<CTaskItem> items = Parse("BEGIN:VCALENDAR\nVERSION:2.0\nBEGIN:VTODO\nSUMMARY:" + strLong
                                               + "\nEND:VTODO\nEND:VCALENDAR\n");
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(std::string(items[0].task.m_strSubject), strLong);
}

TEST_F(IcalTaskSourceTest, DeepNestingIsRefusedUnparsed)
{
    std::string text = "BEGIN:VCALENDAR\r\n";
    // No level is ever closed. A reader that recursed once per level could exhaust the stack here,
    // so the call has to come back with false and an empty list.
    for (int i = 0; i < 200000; ++i)
        text += "BEGIN:VTODO\r\n";
    std::vector<CTaskItem> items;
    EXPECT_FALSE(CIcalTaskSource::ParseTasks(text, items));
    EXPECT_TRUE(items.empty());
}

TEST_F(IcalTaskSourceTest, CalendarsFromLibicalsWriterReadBack)
{
    // Each variadic list needs its own closing nullptr, for the inner tasks as well as the
    // calendar. The tasks carry no UID or DTSTAMP, and both must still be read.
    icalcomponent* pCalendar = icalcomponent_vanew(
        ICAL_VCALENDAR_COMPONENT, icalproperty_new_version("2.0"),
        icalproperty_new_prodid("-//Kestrav tests//EN"),
        icalcomponent_vanew(ICAL_VTODO_COMPONENT, icalproperty_new_summary("Semicolons; commas, and \\ too"),
                            icalproperty_new_description("Line one\nLine two"), icalproperty_new_priority(7),
                            icalproperty_new_percentcomplete(100),
                            icalproperty_new_status(ICAL_STATUS_COMPLETED),
                            icalproperty_new_due(icaltime_from_string("20241231T220000Z")), nullptr),
        icalcomponent_vanew(ICAL_VTODO_COMPONENT, icalproperty_new_summary("Second"), nullptr), nullptr);
    ASSERT_NE(pCalendar, nullptr);
    // The returned text belongs to libical and is not freed here; copying it into a std::string
    // keeps it usable after the calendar is gone. Freeing the calendar frees the tasks and
    // properties attached to it too.
    const std::string text = icalcomponent_as_ical_string(pCalendar);
    icalcomponent_free(pCalendar);

    const std::vector<CTaskItem> items = Parse(text);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_STREQ(items[0].task.m_strSubject, "Semicolons; commas, and \\ too");
    EXPECT_STREQ(items[0].task.m_strBody, "Line one\nLine two");
    EXPECT_EQ(items[0].task.m_nImportance, 0);
    EXPECT_EQ(items[0].task.m_nStatus, 2);
    EXPECT_TRUE(items[0].bComplete);
    // 22:00 UTC on 31 December is midnight two hours east, so the conversion must carry through
    // day, month and year.
    EXPECT_EQ(DateText(items[0].task.m_DueDate), "2025-01-01 00:00");
    EXPECT_STREQ(items[1].task.m_strSubject, "Second");
    EXPECT_EQ(DateText(items[1].task.m_StartDate), "null");
}

TEST_F(IcalTaskSourceTest, FilesAreReadOrNamedInTheirMessage)
{
    const CString strGood = Write("tasks.ics", Calendar(Todo("SUMMARY:One\r\n") + Todo("SUMMARY:Two\r\n")));
    // The calls go in this order: Open() reads the file, then Next() hands out one task at a time
    // until it returns false. Failed() then tells a normal end from an error.
    CIcalTaskSource good(strGood);
    ASSERT_TRUE(good.Open());
    EXPECT_EQ(good.GetResult(), CIcalTaskSource::resultRead);
    CTaskItem item;
    ASSERT_TRUE(good.Next(item));
    EXPECT_STREQ(item.task.m_strSubject, "One");
    ASSERT_TRUE(good.Next(item));
    EXPECT_FALSE(good.Next(item));
    EXPECT_FALSE(good.Failed());
    EXPECT_STREQ(good.GetErrorText(), "");

    const CString strText = Write("notes.ics", "just some notes\n");
    const CString strMissing = CString(m_dir.c_str()) + "/gone.ics";
    // A folder exists and some systems let it be opened like a file, yet it must be reported just
    // like a missing path.
    const CString strFolder = CString(m_dir.c_str());
    const fs::path large = m_dir / "large.ics";
    {
        // The inner block closes the stream before the file is resized, so no buffered bytes are
        // written afterwards.
        std::ofstream(large, std::ios::binary) << Calendar("");
    }
    // One byte over the limit is the smallest size that must be refused. The file starts with a
    // valid calendar, so the expected result can only come from its size.
    fs::resize_file(large, CIcalTaskSource::kMaxFileSize + 1);
    const struct {
        CString strPath;
        CIcalTaskSource::Result result;
        const char* pszFormat;
    } cases[] = {
        {strText, CIcalTaskSource::resultNotCalendar, "The task list %s holds no calendar."},
        {strMissing, CIcalTaskSource::resultCannotOpen, "Cannot open the task list %s."},
        {strFolder, CIcalTaskSource::resultCannotOpen, "Cannot open the task list %s."},
        {CString(large.c_str()), CIcalTaskSource::resultTooLarge, "The task list %s is larger than 64 MiB."},
    };
    for (const auto& c : cases) {
        CIcalTaskSource source(c.strPath);
        EXPECT_FALSE(source.Open()) << c.strPath;
        EXPECT_EQ(source.GetResult(), c.result) << c.strPath;
        CString strExpected;
        // Format() takes variadic arguments, so the path is cast to a plain string pointer and not
        // passed as a CString object.
        strExpected.Format(c.pszFormat, static_cast<LPCTSTR>(c.strPath));
        EXPECT_STREQ(source.GetErrorText(), strExpected);
        EXPECT_FALSE(source.Next(item));
    }

    // A file gone between two reads is reported, not read from memory.
    fs::remove(fs::path(static_cast<LPCTSTR>(strGood)));
    // This is the object that read two tasks above: a second Open() must replace the earlier
    // result, and the old tasks must not come out of Next() again.
    EXPECT_FALSE(good.Open());
    EXPECT_EQ(good.GetResult(), CIcalTaskSource::resultCannotOpen);
    EXPECT_FALSE(good.Next(item));
}

#endif  // KESTRAV_HAVE_LIBICAL

TEST_F(IcalTaskSourceTest, TheDesktopListLivesUnderTheDataFolder)
{
    // A later setenv may invalidate what getenv returned, so the values are copied first. The
    // pointers are afterwards only compared with null, which tells an unset variable from an empty
    // one.
    const char* pszOldData = std::getenv("XDG_DATA_HOME");
    const std::string strOldData = pszOldData != nullptr ? pszOldData : "";
    const char* pszOldHome = std::getenv("HOME");
    const std::string strOldHome = pszOldHome != nullptr ? pszOldHome : "";

    setenv("HOME", "/home/anna", 1);
    setenv("XDG_DATA_HOME", "/data/anna", 1);
    EXPECT_STREQ(CIcalTaskSource::DesktopTaskListPath(), "/data/anna/evolution/tasks/system/tasks.ics");
    // The XDG base directory rules accept only absolute paths, so a relative value is ignored and
    // the path is built from HOME, just as when the variable is unset.
    setenv("XDG_DATA_HOME", "relative/data", 1);
    EXPECT_STREQ(CIcalTaskSource::DesktopTaskListPath(),
                 "/home/anna/.local/share/evolution/tasks/system/tasks.ics");
    unsetenv("XDG_DATA_HOME");
    EXPECT_STREQ(CIcalTaskSource::DesktopTaskListPath(),
                 "/home/anna/.local/share/evolution/tasks/system/tasks.ics");
    unsetenv("HOME");
    // With neither variable set there is no folder to build on, and the answer is an empty path,
    // not one starting at the root.
    EXPECT_STREQ(CIcalTaskSource::DesktopTaskListPath(), "");

    // Both variables are unset by now, so one that was unset at the start needs no action. The
    // checks above do not end the test on failure, so this restoring is still reached.
    if (pszOldData != nullptr)
        setenv("XDG_DATA_HOME", strOldData.c_str(), 1);
    if (pszOldHome != nullptr)
        setenv("HOME", strOldHome.c_str(), 1);
}
