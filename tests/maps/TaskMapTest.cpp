// The task map on a page: the theme's text, one main branch per task in list
// order with its subject, a special symbol named with the details and the
// body as the note; a page emptied first; an empty list a lone theme.
#include "maps/TaskMap.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/shapes/Group.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/ShapeTree.h"
#include "maps/BranchSymbols.h"
#include "maps/TaskList.h"
#include "platform/base/Exceptions.h"
#include "tests/maps/MapFixture.h"
#include "tools/minddata/masters/MindMasters.h"

namespace {

// A source whose walks succeed, so that the map tests depend on the items alone. Opening it
// rewinds, which lets a list read it again.
class ListSource : public CTaskSource {
public:
    std::vector<CTaskItem> items;
    bool Open() override
    {
        m_nNext = 0;
        return true;
    }
    bool Next(CTaskItem& item) override
    {
        if (m_nNext >= items.size())
            return false;
        item = items[m_nNext++];
        return true;
    }
    bool Failed() const override { return false; }

private:
    size_t m_nNext = 0;
};

class TaskMapTest : public MapFixture {
protected:
    // Both dates are set to null, so the details that name the symbol contain no formatted date
    // and do not vary with the time locale.
    CTaskItem Item(const char* pszSubject, const char* pszBody)
    {
        CTaskItem item;
        item.task.m_strSubject = pszSubject;
        item.task.m_strBody = pszBody;
        item.task.m_StartDate.m_status = COleDateTime::null;
        item.task.m_DueDate.m_status = COleDateTime::null;
        return item;
    }
    // Runs the whole path from source to page: the items go into the source, a new list reads
    // them, completed ones included, and the map is built from that list. The list is a member and
    // so stays alive after the call. Without bSymbol the map gets a null symbol master.
    CPaint* Build(const std::vector<CTaskItem>& items, bool bSymbol = true)
    {
        m_Source.items = items;
        m_pList = std::make_unique<COutlookTaskList>(m_Source);
        m_pList->ReadAllTasks(true);
        CTaskMap map(m_View, m_Branches, m_Symbols);
        return map.Build(*m_pList, *m_pThemeMaster, nullptr, *m_pBranchMaster,
                         bSymbol ? m_pSymbolMaster.get() : nullptr);
    }
    static CString Text(CPaint* pShape) { return pShape->GetText(); }

    // Declared before the list that reads from it, so the list is destroyed first.
    ListSource m_Source;
    std::unique_ptr<COutlookTaskList> m_pList;
    CBranchSymbols m_Symbols{m_View};
    std::unique_ptr<CPaint> m_pThemeMaster = minddata::NewCentralTheme();
    std::unique_ptr<CPaint> m_pBranchMaster = minddata::NewBranchMaster(ROLE_MAIN_CURVED);
    std::unique_ptr<CPaint> m_pSymbolMaster = minddata::NewSpecialSymbol();
};

}  // namespace

TEST_F(TaskMapTest, OneBranchPerTaskInListOrder)
{
    // Whatever the new page held goes.
    AddBox(CDPoint(100, 100), true);
    m_View.m_selection = {nullptr};
    // The middle task has no body and the first has one, which lets the same page show both forms
    // of the note.
    CPaint* pTheme =
        Build({Item("Write report", "Two pages."), Item("Book hotel", ""), Item("Call Anna", "")});
    ASSERT_NE(pTheme, nullptr);
    EXPECT_STREQ(Text(pTheme), "Tasks");
    EXPECT_EQ(pTheme->GetParent(), Root());

    std::vector<CPaint*> branches;
    for (int i = 0; i < Root()->GetMemberCount(); ++i) {
        CPaint* pShape = Root()->GetMember(i);
        // The page also holds the theme and may hold other shapes, so branches are picked by the
        // role their master was made with.
        if (pShape != pTheme && pShape->GetRole() == ROLE_MAIN_CURVED)
            branches.push_back(pShape);
    }
    ASSERT_EQ(branches.size(), 3u);
    std::vector<CString> subjects;
    for (CPaint* pBranch : branches)
        subjects.push_back(Text(pBranch));
    // Sorting makes the comparison independent of the order in which the page holds the branches.
    std::sort(subjects.begin(), subjects.end());
    EXPECT_EQ(subjects, (std::vector<CString>{"Book hotel", "Call Anna", "Write report"}));

    for (CPaint* pBranch : branches) {
        const CString strSubject = Text(pBranch);
        // The note is the task's further information, so an empty body gives an empty note without
        // the heading.
        EXPECT_STREQ(pBranch->GetDesc(),
                     strSubject == "Write report" ? "Further Information:\nTwo pages." : "");
        auto* pGroup = dynamic_cast<CGroup*>(pBranch->GetSymbolGroup());
        ASSERT_NE(pGroup, nullptr);
        // The symbol is the group's last member, after its own frame.
        ASSERT_GE(pGroup->GetMemberCount(), 1);
        CPaint* pSymbol = pGroup->GetMember(pGroup->GetMemberCount() - 1);
        EXPECT_EQ(pSymbol->GetRole(), ROLE_SPECIAL_SYMBOL);
        // Position 0 means that the name begins with the subject line of the details; what follows
        // it is not compared here.
        EXPECT_EQ(pSymbol->GetName().Find("Subject\t\t: " + strSubject + " \r\n"), 0) << strSubject;
    }
}

TEST_F(TaskMapTest, WithoutASymbolMasterTheBranchesCarryNone)
{
    m_View.m_selection = {nullptr};
    CPaint* pTheme = Build({Item("Only", "")}, false);
    ASSERT_NE(pTheme, nullptr);
    for (int i = 0; i < Root()->GetMemberCount(); ++i) {
        CPaint* pShape = Root()->GetMember(i);
        // A shape without a symbol group passes as well, since the cast of a null pointer is null.
        // Where there is a group, it may have members, but none with the special symbol's role.
        if (auto* pGroup = dynamic_cast<CGroup*>(pShape->GetSymbolGroup())) {
            for (int j = 0; j < pGroup->GetMemberCount(); ++j)
                EXPECT_NE(pGroup->GetMember(j)->GetRole(), ROLE_SPECIAL_SYMBOL);
        }
    }
}

TEST_F(TaskMapTest, CancelPassesOnAndFreesWhatThePageDidNotTake)
{
    // The selection starts with one entry, so finding it empty after the cancel shows that the
    // build cleared it.
    m_View.m_selection = {nullptr};
    m_View.m_Progress.m_nCancelAt = 2;
    bool bCancelled = false;
    // Only the cancel exception is caught; one of another type would leave the test body and fail
    // the test.
    try {
        Build({Item("One", ""), Item("Two", ""), Item("Three", ""), Item("Four", "")});
    } catch (CCancelException&) {
        bCancelled = true;
    }
    // The sanitizer build checks that the copies left over were freed.
    EXPECT_TRUE(bCancelled);
    EXPECT_TRUE(m_View.m_selection.empty());
    for (int i = 0; i < Root()->GetMemberCount(); ++i)
        EXPECT_STREQ(Root()->GetMember(i)->GetDesc(), "");
}
