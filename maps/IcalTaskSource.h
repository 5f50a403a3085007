// CIcalTaskSource: the tasks of an iCalendar file (its VTODO entries, read
// through libical), as the task map reads them. The desktop calendar keeps
// the user's list in evolution/tasks/system/tasks.ics under the data folder.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "maps/TaskList.h"
#include "platform/base/String.h"

class CIcalTaskSource : public CTaskSource {
public:
    // What reading the file came to.
    enum Result { resultNone, resultRead, resultCannotOpen, resultTooLarge, resultNotCalendar };
    // Larger files are refused unread.
    static constexpr long long kMaxFileSize = 64LL * 1024 * 1024;

    explicit CIcalTaskSource(CString strPath);

    // Reads and parses the whole file; false (Result says why) when it
    // cannot be opened, is too large or holds no calendar.
    bool Open() override;
    bool Next(CTaskItem& item) override;
    bool Failed() const override { return false; }

    Result GetResult() const { return m_result; }
    const CString& GetPath() const { return m_strPath; }
    // The message naming the file for a result other than a read one.
    CString GetErrorText() const;

    // The VTODO entries of iCalendar text, in file order; false when the
    // text holds no calendar. Texts are put in the process's code page.
    static bool ParseTasks(std::string_view text, std::vector<CTaskItem>& items);

    // The desktop calendar's task list: $XDG_DATA_HOME (else ~/.local/share)
    // /evolution/tasks/system/tasks.ics, as a program path; empty without
    // either folder.
    static CString DesktopTaskListPath();

private:
    CString m_strPath;
    Result m_result = resultNone;
    std::vector<CTaskItem> m_items;
    size_t m_nNext = 0;
};
