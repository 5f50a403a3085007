// The task map's tasks: COutlookTask, one task as read from the user's task
// list, and COutlookTaskList, the tasks a filter keeps. The tasks come from a
// CTaskSource (the calendar file's reader, or a test's own), item by item in
// the list's order.
#pragma once

#include <memory>
#include <vector>

#include "platform/base/DateTime.h"
#include "platform/base/String.h"

class COutlookTask {
public:
    COutlookTask() = default;
    COutlookTask(const COutlookTask&) = default;
    COutlookTask& operator=(const COutlookTask&) = default;
    virtual ~COutlookTask() = default;

    CString m_strSubject;
    // Null (m_status null) when the task has none.
    COleDateTime m_StartDate;
    COleDateTime m_DueDate;
    int m_nImportance = 1;  // 0 low, 1 normal, 2 high
    int m_nStatus = 0;      // 0 not started, 1 in progress, 2 complete, 3 waiting, 4 deferred
    int m_nPercentComplete = 0;
    int m_nTotalWork = 0;   // minutes
    int m_nActualWork = 0;  // minutes
    CString m_strBody;

    // The details text (the special symbol's name).
    CString GetDetails() const;
    // The text note: the body under its heading, or empty.
    CString GetFurtherInfo() const;
};

// One item of a task list: the task and whether it is complete.
struct CTaskItem {
    COutlookTask task;
    bool bComplete = false;
};

// Where tasks come from, read front to back.
class CTaskSource {
public:
    virtual ~CTaskSource() = default;
    // Starts a walk; false when the list cannot be read at all.
    virtual bool Open() = 0;
    // The next item, or false at the end or on an error (Failed() tells).
    virtual bool Next(CTaskItem& item) = 0;
    virtual bool Failed() const = 0;
};

// "h hours m minutes", "h hours", "m minutes" or empty for no time.
CString FormatWorkTime(int nMinutes);

class COutlookTaskList {
public:
    enum Mode { modeAll = 0, modeStartingOn = 1, modeDueOn = 2, modePriority = 3 };

    explicit COutlookTaskList(CTaskSource& source);
    virtual ~COutlookTaskList();

    // Reads the source's items, keeping those the mode and the flag let
    // through. True when the list was read to its end; on an error the
    // tasks kept so far stay.
    bool ReadTasks(const COleDateTime& day, int nPriority, int nMode, bool bIncludeCompleted);
    bool ReadAllTasks(bool bIncludeCompleted);
    bool ReadTasksStartingOn(const COleDateTime& day, bool bIncludeCompleted);
    bool ReadTasksDueOn(const COleDateTime& day, bool bIncludeCompleted);
    bool ReadTasksOfPriority(int nPriority, bool bIncludeCompleted);

    int GetCount() const { return static_cast<int>(m_Tasks.size()); }
    // The task at 0 .. count - 1; null outside.
    COutlookTask* GetTask(int nIndex) const;
    void Clear();

    // 1 until an item has been read, whether or not it was kept.
    int m_bNoTaskItem = 1;
    std::vector<std::unique_ptr<COutlookTask>> m_Tasks;

private:
    CTaskSource& m_source;
};
