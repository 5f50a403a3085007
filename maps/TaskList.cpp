// The task list's filter and a task's texts.
#include "maps/TaskList.h"

#include <iterator>

#include "maps/MapsInternal.h"
#include "resources/MapsIds.h"

namespace {

using map_support::LoadText;

// The loaded text is itself the format, so its wording must keep exactly one string placeholder
// for the value.
CString FormatLine(UINT nID, const CString& strValue)
{
    CString str;
    str.Format(LoadText(nID), static_cast<LPCTSTR>(strValue));
    return str;
}

// The date alone in the user's format; nothing for a task without one.
CString DateText(const COleDateTime& date)
{
    if (date.m_status != COleDateTime::valid)
        return CString();
    return date.Format(VAR_DATEVALUEONLY);
}

// Compares the calendar day and ignores the time: 09:00 and 17:30 on one date match. A date that
// is not valid matches nothing, not even another such date, so tasks without a date fail the day
// filters.
bool SameDay(const COleDateTime& a, const COleDateTime& b)
{
    return a.m_status == COleDateTime::valid && b.m_status == COleDateTime::valid
        && a.GetYear() == b.GetYear() && a.GetMonth() == b.GetMonth() && a.GetDay() == b.GetDay();
}

CString PriorityText(int nImportance)
{
    switch (nImportance) {
    case 0:
        return LoadText(IDS_TASK_LOW);
    case 1:
        return LoadText(IDS_TASK_NORMAL);
    case 2:
        return LoadText(IDS_TASK_HIGH);
    // An unknown importance gives an empty value; its line still appears in the details.
    default:
        return CString();
    }
}

CString StatusText(int nStatus)
{
    // The status code is the index, so the order must follow m_nStatus: 3 gives the waiting text.
    // Codes outside the table give an empty text.
    constexpr UINT kNames[] = {IDS_TASK_NOT_STARTED, IDS_TASK_IN_PROGRESS, IDS_TASK_COMPLETE,
                               IDS_TASK_WAITING, IDS_TASK_DEFERRED};
    if (nStatus < 0 || nStatus >= static_cast<int>(std::size(kNames)))
        return CString();
    return LoadText(kNames[nStatus]);
}

}  // namespace

// Splits the minutes into hours and a rest and leaves out a part that is zero: 135 gives 2 hours
// and 15 minutes, 120 only hours, 45 only minutes. Zero and negative times match no branch and
// stay empty.
CString FormatWorkTime(int nMinutes)
{
    const int h = nMinutes / 60;
    const int r = nMinutes % 60;
    CString str;
    if (h == 0 && r > 0)
        str.Format("%d %s", r, static_cast<LPCTSTR>(LoadText(IDS_TASK_MINUTES)));
    else if (h > 0 && r == 0)
        str.Format("%d %s", h, static_cast<LPCTSTR>(LoadText(IDS_TASK_HOURS)));
    else if (h > 0 && r > 0)
        str.Format("%d %s %d %s", h, static_cast<LPCTSTR>(LoadText(IDS_TASK_HOURS)), r,
                   static_cast<LPCTSTR>(LoadText(IDS_TASK_MINUTES)));
    return str;
}

CString COutlookTask::GetDetails() const
{
    // Formatted apart from the others because it takes a number, where FormatLine passes a string.
    CString strComplete;
    strComplete.Format(LoadText(IDS_TASK_COMPLETE_LINE), m_nPercentComplete);
    // Line breaks are added here only after the priority and the percentage; any others have to
    // come from the resource texts.
    return FormatLine(IDS_TASK_SUBJECT_LINE, m_strSubject)
        + FormatLine(IDS_TASK_BEGIN_LINE, DateText(m_StartDate))
        + FormatLine(IDS_TASK_DUE_LINE, DateText(m_DueDate))
        + FormatLine(IDS_TASK_PRIORITY_LINE, PriorityText(m_nImportance)) + "\n"
        + FormatLine(IDS_TASK_STATUS_LINE, StatusText(m_nStatus)) + strComplete + "\n"
        + FormatLine(IDS_TASK_ESTIMATED_LINE, FormatWorkTime(m_nTotalWork))
        + FormatLine(IDS_TASK_ACTUAL_LINE, FormatWorkTime(m_nActualWork));
}

CString COutlookTask::GetFurtherInfo() const
{
    if (m_strBody.IsEmpty())
        return CString();
    return FormatLine(IDS_TASK_FURTHER_INFO, m_strBody);
}

COutlookTaskList::COutlookTaskList(CTaskSource& source)
    : m_source(source)
{
}

COutlookTaskList::~COutlookTaskList()
{
    Clear();
}

void COutlookTaskList::Clear()
{
    m_Tasks.clear();
    m_bNoTaskItem = 1;
}

// The list keeps ownership; the pointer is good until Clear, which ReadTasks also calls.
COutlookTask* COutlookTaskList::GetTask(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetCount())
        return nullptr;
    return m_Tasks[static_cast<size_t>(nIndex)].get();
}

bool COutlookTaskList::ReadTasks(const COleDateTime& day, int nPriority, int nMode, bool bIncludeCompleted)
{
    // Opened before clearing, so a source that cannot be read leaves the earlier tasks and
    // m_bNoTaskItem untouched.
    if (!m_source.Open())
        return false;
    Clear();
    CTaskItem item;
    while (m_source.Next(item)) {
        // Set before the filter, so a caller can tell an empty source from one whose tasks were
        // all filtered out.
        m_bNoTaskItem = 0;
        bool bKeep = true;
        switch (nMode) {
        case modeStartingOn:
            bKeep = SameDay(item.task.m_StartDate, day);
            break;
        case modeDueOn:
            bKeep = SameDay(item.task.m_DueDate, day);
            break;
        case modePriority:
            bKeep = item.task.m_nImportance == nPriority;
            break;
        // modeAll and unknown modes keep the item.
        default:
            break;
        }
        // Applies on top of whichever mode was chosen, and goes by the item's own flag, not by the
        // task's status or percentage.
        if (!bIncludeCompleted && item.bComplete)
            bKeep = false;
        if (bKeep)
            m_Tasks.push_back(std::make_unique<COutlookTask>(item.task));
        // Starts the next item from defaults, so a field the source leaves unset does not carry
        // over from the previous task.
        item = CTaskItem();
    }
    // Next returns false both at the end and on an error; only Failed tells them apart.
    return !m_source.Failed();
}

bool COutlookTaskList::ReadAllTasks(bool bIncludeCompleted)
{
    // The day and the priority are fillers that modeAll does not look at.
    return ReadTasks(COleDateTime(), 0, modeAll, bIncludeCompleted);
}

bool COutlookTaskList::ReadTasksStartingOn(const COleDateTime& day, bool bIncludeCompleted)
{
    return ReadTasks(day, 0, modeStartingOn, bIncludeCompleted);
}

bool COutlookTaskList::ReadTasksDueOn(const COleDateTime& day, bool bIncludeCompleted)
{
    return ReadTasks(day, 0, modeDueOn, bIncludeCompleted);
}

bool COutlookTaskList::ReadTasksOfPriority(int nPriority, bool bIncludeCompleted)
{
    return ReadTasks(COleDateTime(), nPriority, modePriority, bIncludeCompleted);
}
