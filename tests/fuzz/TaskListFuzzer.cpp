// Fuzz target: a task list's calendar text. Whatever it holds, the reader
// either finds no calendar (and no tasks) or gives tasks whose values keep
// their ranges, and the filter and the texts of every task run on them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "maps/IcalTaskSource.h"
#include "maps/TaskList.h"

namespace {

class ItemsSource : public CTaskSource {
public:
    explicit ItemsSource(const std::vector<CTaskItem>& items)
        : m_items(items)
    {
    }
    bool Open() override
    {
        m_nNext = 0;
        return true;
    }
    bool Next(CTaskItem& item) override
    {
        if (m_nNext >= m_items.size())
            return false;
        item = m_items[m_nNext++];
        return true;
    }
    bool Failed() const override { return false; }

private:
    const std::vector<CTaskItem>& m_items;
    size_t m_nNext = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<CTaskItem> items;
    const bool bCalendar =
        CIcalTaskSource::ParseTasks(std::string_view(reinterpret_cast<const char*>(data), size), items);
    if (!bCalendar && !items.empty())
        std::abort();
    for (const CTaskItem& item : items) {
        const COutlookTask& task = item.task;
        if (task.m_nImportance < 0 || task.m_nImportance > 2 || task.m_nPercentComplete < 0
            || task.m_nPercentComplete > 100 || task.m_nTotalWork < 0 || task.m_nActualWork != 0)
            std::abort();
        if (task.m_nStatus != 0 && task.m_nStatus != 1 && task.m_nStatus != 2 && task.m_nStatus != 4)
            std::abort();
        if (task.m_nStatus == 2 && !item.bComplete)
            std::abort();
        static_cast<void>(task.GetDetails());
        static_cast<void>(task.GetFurtherInfo());
    }
    ItemsSource source(items);
    for (int nMode = 0; nMode < 4; ++nMode) {
        COutlookTaskList list(source);
        if (!list.ReadTasks(COleDateTime(2024, 3, 1, 0, 0, 0), 1, nMode, nMode % 2 == 0))
            std::abort();
        if (list.GetCount() > static_cast<int>(items.size()) || (list.m_bNoTaskItem != 0) != items.empty())
            std::abort();
    }
    return 0;
}
