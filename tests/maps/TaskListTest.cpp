// The task list: a task's texts in a fixed locale, and the filter's modes
// over a source the test plays.
#include "maps/TaskList.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/maps/TaskTestClock.h"

namespace {

// Hands out its items, then stops, failing after nFailAfter items when set.
class FakeTaskSource : public CTaskSource {
public:
    std::vector<CTaskItem> items;
    bool bOpens = true;
    // Negative means the walk never fails; 0 makes the very first Next fail.
    int nFailAfter = -1;
    int nOpened = 0;

    // Every opening rewinds to the first item and forgets an earlier failure, so one source can
    // serve several reads. That happens even when the opening itself is refused.
    bool Open() override
    {
        ++nOpened;
        m_nNext = 0;
        m_bFailed = false;
        return bOpens;
    }
    bool Next(CTaskItem& item) override
    {
        // Tested before the end of the items, so a limit equal to their number gives a failure and
        // not a normal end. With a limit of 2, items 0 and 1 are handed out and the third call
        // fails.
        if (nFailAfter >= 0 && static_cast<int>(m_nNext) == nFailAfter) {
            m_bFailed = true;
            return false;
        }
        // The end of the items returns false just as a failure does; Failed() is what tells the
        // two apart.
        if (m_nNext >= items.size())
            return false;
        item = items[m_nNext++];
        return true;
    }
    bool Failed() const override { return m_bFailed; }

private:
    size_t m_nNext = 0;
    bool m_bFailed = false;
};

CTaskItem Task(const char* pszSubject, COleDateTime start, COleDateTime due, int nImportance, bool bComplete)
{
    CTaskItem item;
    item.task.m_strSubject = pszSubject;
    item.task.m_StartDate = start;
    item.task.m_DueDate = due;
    item.task.m_nImportance = nImportance;
    item.bComplete = bComplete;
    return item;
}

// The null status, not a special date value, marks a date as missing.
COleDateTime NoDate()
{
    COleDateTime date;
    date.m_status = COleDateTime::null;
    return date;
}

// Reads through the list's public access only, in list order, so that a test can compare contents
// and order in one go.
std::vector<CString> Subjects(const COutlookTaskList& list)
{
    std::vector<CString> subjects;
    for (int i = 0; i < list.GetCount(); ++i)
        subjects.push_back(list.GetTask(i)->m_strSubject);
    return subjects;
}

using TaskTextTest = TaskTestClock;
using TaskListTest = TaskTestClock;

}  // namespace

// A part that is zero is left out together with its unit, and the units stay plural even for 1. 90
// splits into 1 hour and 30 minutes, 60 loses its minutes, 45 its hours. Zero and negative times
// give an empty text; -65 covers the case where both parts would be negative.
TEST_F(TaskTextTest, WorkTimeReadsHoursAndMinutes)
{
    const struct {
        int nMinutes;
        const char* pszText;
    } cases[] = {
        {90, "1 hours 30 minutes"}, {60, "1 hours"},   {45, "45 minutes"}, {0, ""},
        {1, "1 minutes"},           {600, "10 hours"}, {-5, ""},           {-65, ""},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(FormatWorkTime(c.nMinutes), c.pszText) << c.nMinutes;
}

TEST_F(TaskTextTest, DetailsJoinTheLinesInOrder)
{
    COutlookTask task;
    task.m_strSubject = "Write report";
    task.m_StartDate = COleDateTime(2024, 3, 1, 9, 30, 0);
    task.m_DueDate = COleDateTime(2024, 3, 8, 0, 0, 0);
    task.m_nImportance = 2;
    task.m_nStatus = 1;
    task.m_nPercentComplete = 40;
    task.m_nTotalWork = 90;
    task.m_nActualWork = 0;
    // Compared character by character, uneven spacing included: the subject line alone ends in
    // \r\n, and the blank lines follow priority and completion. The start's 9:30 is not shown,
    // only the date in the "C" locale's form. An actual time of 0 leaves nothing between its two
    // spaces.
    EXPECT_STREQ(task.GetDetails(),
                 "Subject\t\t: Write report \r\n"
                 "Begin date\t: 03/01/24 \n"
                 "Due date\t: 03/08/24 \n"
                 "Priority\t\t: High \n\n"
                 "Status\t\t: Task in progress \n"
                 "Complete\t: 40% \n\n"
                 "Estimated time\t: 1 hours 30 minutes \n"
                 "Actual time\t:  ");
}

// Importance runs from 0 to 2 and status from 0 to 4; the values just outside, such as 3, 5 and
// -1, must give an empty text instead of a wrong name.
TEST_F(TaskTextTest, DetailsLeaveUnknownValuesAndMissingDatesEmpty)
{
    const struct {
        int nImportance;
        int nStatus;
        const char* pszPriority;
        const char* pszStatus;
    } cases[] = {
        {0, 0, "Low", "Task not started"},
        {1, 2, "Normal", "Task complete"},
        {1, 3, "Normal", "Task waiting"},
        {1, 4, "Normal", "Task deferred"},
        {3, 5, "", ""},
        {-1, -1, "", ""},
    };
    for (const auto& c : cases) {
        COutlookTask task;
        task.m_StartDate = NoDate();
        task.m_DueDate = NoDate();
        task.m_nImportance = c.nImportance;
        task.m_nStatus = c.nStatus;
        const CString strDetails = task.GetDetails();
        // The closing blank and line breaks are part of the search, so an empty priority matches
        // only when nothing at all stands between the two blanks.
        EXPECT_NE(strDetails.Find(CString("Priority\t\t: ") + c.pszPriority + " \n\n"), -1) << strDetails;
        EXPECT_NE(strDetails.Find(CString("Status\t\t: ") + c.pszStatus + " \n"), -1) << strDetails;
        EXPECT_NE(strDetails.Find("Begin date\t:  \nDue date\t:  \n"), -1) << strDetails;
    }
}

TEST_F(TaskTextTest, FurtherInfoHoldsTheBodyOrNothing)
{
    COutlookTask task;
    EXPECT_STREQ(task.GetFurtherInfo(), "");
    // The percent sign and the line break must come through unchanged, which would not hold if the
    // body were used as a format string.
    task.m_strBody = "Call Anna first.\n100% sure";
    EXPECT_STREQ(task.GetFurtherInfo(), "Further Information:\nCall Anna first.\n100% sure");
}

TEST_F(TaskListTest, ModesKeepTheirTasksInSourceOrder)
{
    // The time of day must not matter: at 15:00, a task starting at 0:00 and one starting at 23:59
    // both belong to this day.
    const COleDateTime day(2024, 3, 1, 15, 0, 0);
    FakeTaskSource source;
    // The items sit on the edges of the filter. "starts next day" begins a minute after midnight
    // on the 2nd but is due on the 1st, so it tells start from due date; "a year later" shares day
    // and month only.
    source.items = {
        Task("starts early", COleDateTime(2024, 3, 1, 0, 0, 0), NoDate(), 0, false),
        Task("starts late", COleDateTime(2024, 3, 1, 23, 59, 0), COleDateTime(2024, 3, 2, 0, 0, 0), 1, false),
        Task("starts next day", COleDateTime(2024, 3, 2, 0, 1, 0), COleDateTime(2024, 3, 1, 8, 0, 0), 1,
             false),
        Task("no dates", NoDate(), NoDate(), 2, false),
        Task("done", COleDateTime(2024, 3, 1, 10, 0, 0), COleDateTime(2024, 3, 1, 10, 0, 0), 1, true),
        Task("a year later", COleDateTime(2025, 3, 1, 10, 0, 0), NoDate(), 1, false),
    };
    // Mode 0 keeps all tasks, 1 those starting on the day, 2 those due on it and 3 those of the
    // given priority. The priority counts in mode 3 alone: the rows of modes 0 to 2 pass 0 and
    // still keep tasks of importance 1 and 2. Completed tasks need the flag and must pass the mode
    // as well, so "done", of importance 1, is missing from the row with mode 3 and priority 0.
    const struct {
        int nMode;
        int nPriority;
        bool bIncludeCompleted;
        std::vector<CString> kept;
    } cases[] = {
        {0, 0, false, {"starts early", "starts late", "starts next day", "no dates", "a year later"}},
        {0, 0, true, {"starts early", "starts late", "starts next day", "no dates", "done", "a year later"}},
        {1, 0, false, {"starts early", "starts late"}},
        {1, 0, true, {"starts early", "starts late", "done"}},
        {2, 0, false, {"starts next day"}},
        {2, 0, true, {"starts next day", "done"}},
        {3, 1, false, {"starts late", "starts next day", "a year later"}},
        {3, 0, true, {"starts early"}},
        {3, 2, false, {"no dates"}},
    };
    for (const auto& c : cases) {
        COutlookTaskList list(source);
        EXPECT_TRUE(list.ReadTasks(day, c.nPriority, c.nMode, c.bIncludeCompleted));
        EXPECT_EQ(Subjects(list), c.kept) << "mode " << c.nMode << " priority " << c.nPriority;
        EXPECT_EQ(list.m_bNoTaskItem, 0);
    }
}

TEST_F(TaskListTest, NamedReadersPassTheirMode)
{
    FakeTaskSource source;
    // Start and due date are a day apart, so asking for May 5 finds the task by its start and
    // misses it by its due date. A reader passing the wrong mode would show up in the count.
    source.items = {
        Task("a", COleDateTime(2024, 5, 5, 1, 0, 0), COleDateTime(2024, 5, 6, 1, 0, 0), 0, false)};
    COutlookTaskList list(source);
    list.ReadTasksStartingOn(COleDateTime(2024, 5, 5, 0, 0, 0), false);
    EXPECT_EQ(list.GetCount(), 1);
    list.ReadTasksDueOn(COleDateTime(2024, 5, 5, 0, 0, 0), false);
    EXPECT_EQ(list.GetCount(), 0);
    list.ReadTasksOfPriority(0, false);
    // Each read replaces the result of the one before; the count returns to 1 and does not add up.
    EXPECT_EQ(list.GetCount(), 1);
    list.ReadAllTasks(false);
    EXPECT_EQ(list.GetCount(), 1);
    // With one task, index 1 is the first past the end; both sides out of range give null.
    EXPECT_EQ(list.GetTask(1), nullptr);
    EXPECT_EQ(list.GetTask(-1), nullptr);
}

TEST_F(TaskListTest, EmptyListsTellNoItemsFromNoneMatching)
{
    FakeTaskSource source;
    COutlookTaskList list(source);
    EXPECT_TRUE(list.ReadAllTasks(true));
    EXPECT_EQ(list.GetCount(), 0);
    // The flag says that the source had no items at all. Below, the source has one that the filter
    // drops, so the count is again 0 but the flag is too.
    EXPECT_EQ(list.m_bNoTaskItem, 1);

    source.items = {Task("done", NoDate(), NoDate(), 1, true)};
    EXPECT_TRUE(list.ReadAllTasks(false));
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.m_bNoTaskItem, 0);

    // Clearing also puts the flag back to 1, as if nothing had ever been found.
    list.Clear();
    EXPECT_EQ(list.m_bNoTaskItem, 1);
}

TEST_F(TaskListTest, AFailedWalkKeepsWhatWasRead)
{
    FakeTaskSource source;
    source.items = {Task("one", NoDate(), NoDate(), 1, false), Task("two", NoDate(), NoDate(), 1, false),
                    Task("three", NoDate(), NoDate(), 1, false)};
    // The third call to Next fails, so "one" and "two" arrive and "three" does not.
    source.nFailAfter = 2;
    COutlookTaskList list(source);
    EXPECT_FALSE(list.ReadAllTasks(false));
    EXPECT_EQ(Subjects(list), (std::vector<CString>{"one", "two"}));

    // A source that cannot be opened leaves the list as it was.
    source.bOpens = false;
    EXPECT_FALSE(list.ReadAllTasks(false));
    EXPECT_EQ(list.GetCount(), 2);
}
