// The warning a group's style setter gives when members on locked layers kept
// their format: while the box waits for the user, no transaction can be
// committed (the command's own is committed once the box is gone), and the
// lock goes with the box; a history locked twice commits after both unlocks.
#include <memory>

#include <gtest/gtest.h>

#include "platform/host/TestDriver.h"
#include "tests/document/ShapeUndoFixture.h"

namespace {

class GroupStyleWarning : public ShapeUndoFixture {
protected:
    CGroup* AddGroup(CGroup* pInto)
    {
        auto pGroup = std::make_unique<CGroup>();
        CGroup* pRaw = pGroup.get();
        pRaw->SetParent(pInto);
        pRaw->SetViewContext(&m_Context);
        pRaw->AllocateID();
        pInto->AddChild(std::move(pGroup));
        return pRaw;
    }
};

TEST_F(GroupStyleWarning, NoTransactionIsCommittedWhileTheWarningShows)
{
    CGroup* pGroup = AddGroup(m_pPage1->GetRootGroup());
    CShape* pFree = AddLeaf(std::make_unique<CShape>(), pGroup);
    CShape* pLocked = AddLeaf(std::make_unique<CShape>(), pGroup);
    pLocked->SetLayer(4);
    m_Drawing.GetLayer(4)->Locked = 1;

    int nWarnings = 0;
    platform::CTestDriver driver;
    driver.AnswerEveryMessageBox([&](const CString& text, const CString&, UINT) {
        ++nWarnings;
        EXPECT_EQ(text, "Layer Properties Prevent Complete Execution Of This Command.");
        // Whatever runs while the box is up cannot close the command's
        // transaction.
        EXPECT_TRUE(History().IsLocked());
        EXPECT_EQ(m_Document.EndUndoTransaction(), 0);
        EXPECT_TRUE(History().IsTransactionOpen());
        return IDOK;
    });
    const int nBefore = History().GetCount();
    ASSERT_TRUE(Transaction([&] { pGroup->SetFillColorUndoable(40); }));
    driver.AnswerEveryMessageBox({});
    EXPECT_EQ(nWarnings, 1);
    EXPECT_FALSE(History().IsLocked()) << "the lock goes with the box";
    EXPECT_EQ(History().GetCount(), nBefore + 1) << "the command's one transaction";
    EXPECT_EQ(pFree->GetFillRecord()->FillColor.GetValue(), 40);
    EXPECT_EQ(pLocked->GetFillRecord()->FillColor.GetValue(), 15);
    ASSERT_TRUE(m_Document.OnEditUndo());
    EXPECT_EQ(pFree->GetFillRecord()->FillColor.GetValue(), 15);
}

TEST(UndoHistoryLock, CommitWaitsForTheLastUnlock)
{
    CUndoHistory history;
    history.BeginTransaction();
    history.AddRecord(std::make_unique<CUndoRecord>(UNDO_KIND_LINE_WEIGHT, nullptr, 1));
    history.Lock();
    history.Lock();
    EXPECT_EQ(history.CommitTransaction(), 0);
    history.Unlock();
    EXPECT_EQ(history.CommitTransaction(), 0);
    EXPECT_TRUE(history.IsTransactionOpen());
    history.Unlock();
    history.Unlock();  // an unlock too many changes nothing
    EXPECT_FALSE(history.IsLocked());
    EXPECT_EQ(history.CommitTransaction(), 1);
    EXPECT_EQ(history.GetCount(), 1);
}

}  // namespace
