// The undo history: recording and committing transactions, the depth limit,
// the redo tail, the steps of Undo and Redo, and which records are deleted
// when (a record counts its own destruction).
#include "document/UndoHistory.h"

#include <memory>

#include <gtest/gtest.h>

namespace {

// A record that counts how many of its kind were destroyed.
class CCountedRecord : public CUndoRecord {
public:
    // The tag travels as the record's value, so GetValue() tells the records apart. The object
    // pointer is null because these tests only store and step over records and never apply them.
    CCountedRecord(int nTag, int& nDeleted)
        : CUndoRecord(UNDO_KIND_CHILD_INDEX, nullptr, nTag)
        , m_nDeleted(nDeleted)
    {
    }
    ~CCountedRecord() override { ++m_nDeleted; }

private:
    // Held by reference because the destructor writes through it: the counter has to outlive every
    // record built on it.
    int& m_nDeleted;
};

class UndoHistory : public ::testing::Test {
protected:
    // One transaction holding a record tagged nTag.
    int Commit(int nTag)
    {
        m_History.BeginTransaction();
        m_History.AddRecord(std::make_unique<CCountedRecord>(nTag, m_nDeleted));
        // Returns 1 when the transaction was stored, and 0 when it was empty or none was open. It
        // is not the number of records.
        return m_History.CommitTransaction();
    }
    // The tag of the newest record of transaction n.
    int TagOf(int n) const
    {
        // Index 0 is the newest record because AddRecord inserts in front. A missing or empty
        // transaction gives -1, which no test uses as a tag.
        const CUndoTransaction* pTransaction = m_History.GetAt(n);
        return pTransaction != nullptr && pTransaction->GetAt(0) != nullptr
            ? pTransaction->GetAt(0)->GetValue()
            : -1;
    }

    // Must stay declared before m_History. Members are destroyed in reverse order, so the history
    // deletes its remaining records while the counter they increment still exists.
    int m_nDeleted = 0;
    CUndoHistory m_History;
};

TEST_F(UndoHistory, NewHistoryIsEmptyWithDefaultDepth)
{
    EXPECT_EQ(m_History.GetMaxDepth(), 30);
    // The index points at the transaction that the next StepBack returns, so -1 means there is
    // nothing to undo.
    EXPECT_EQ(m_History.GetCurrentIndex(), -1);
    EXPECT_FALSE(m_History.CanUndo());
    EXPECT_FALSE(m_History.CanRedo());
    EXPECT_FALSE(m_History.IsTransactionOpen());
    EXPECT_EQ(m_History.StepBack(), nullptr);
    EXPECT_EQ(m_History.StepForward(), nullptr);
}

TEST_F(UndoHistory, RecordsGoInFrontOfTheOpenTransaction)
{
    CUndoTransaction* pOpen = m_History.BeginTransaction();
    EXPECT_TRUE(m_History.IsTransactionOpen());
    // Adding 1, 2, 3 stores 3, 2, 1, so walking up from index 0 meets the latest change first.
    for (int nTag = 1; nTag <= 3; ++nTag)
        m_History.AddRecord(std::make_unique<CCountedRecord>(nTag, m_nDeleted));
    ASSERT_EQ(pOpen->GetCount(), 3);
    EXPECT_EQ(pOpen->GetAt(0)->GetValue(), 3);
    EXPECT_EQ(pOpen->GetAt(2)->GetValue(), 1);
    EXPECT_EQ(m_History.CommitTransaction(), 1);
    EXPECT_FALSE(m_History.IsTransactionOpen());
    EXPECT_EQ(m_History.GetOpenTransaction(), nullptr);
    EXPECT_EQ(m_History.GetCurrentIndex(), 0);
}

TEST_F(UndoHistory, EmptyCommitKeepsTheRedoTail)
{
    Commit(1);
    Commit(2);
    m_History.StepBack();
    m_History.BeginTransaction();
    // With the index at 0 and two transactions stored, the second is the redo tail. A commit
    // without records returns before cutting it, so beginning and committing with no change costs
    // the user no redo.
    EXPECT_EQ(m_History.CommitTransaction(), 0);
    EXPECT_EQ(m_History.GetCount(), 2);
    EXPECT_TRUE(m_History.CanRedo());
    EXPECT_EQ(m_History.CommitTransaction(), 0) << "nothing open";
}

TEST_F(UndoHistory, FullDepthDropsTheOldest)
{
    for (int nTag = 0; nTag < 30; ++nTag)
        Commit(nTag);
    EXPECT_EQ(m_nDeleted, 0);
    // Tags 0 to 29 fill the default depth. The 31st commit deletes tag 0 and the rest move down
    // one place, leaving tag 1 at index 0 and tag 30 at index 29.
    Commit(30);
    EXPECT_EQ(m_History.GetCount(), 30);
    EXPECT_EQ(m_History.GetCurrentIndex(), 29);
    EXPECT_EQ(m_nDeleted, 1);
    EXPECT_EQ(TagOf(0), 1);
    EXPECT_EQ(TagOf(29), 30);
}

TEST_F(UndoHistory, CommitAfterUndoCutsTheRedoTail)
{
    Commit(1);
    Commit(2);
    Commit(3);
    // Two steps take the index from 2 to 0, making tags 2 and 3 the redo tail. The next commit
    // deletes both and stores tag 4 at index 1.
    m_History.StepBack();
    m_History.StepBack();
    EXPECT_EQ(m_History.GetCurrentIndex(), 0);
    Commit(4);
    EXPECT_EQ(m_History.GetCount(), 2);
    EXPECT_EQ(m_History.GetCurrentIndex(), 1);
    EXPECT_EQ(m_nDeleted, 2);
    EXPECT_EQ(TagOf(1), 4);
}

TEST_F(UndoHistory, StepsBackAndForth)
{
    Commit(1);
    Commit(2);
    // StepBack returns the transaction at the index and then lowers the index. StepForward raises
    // it first and returns the one it reaches, so both directions hand out the same transaction.
    EXPECT_EQ(m_History.StepBack()->GetAt(0)->GetValue(), 2);
    EXPECT_EQ(m_History.GetCurrentIndex(), 0);
    EXPECT_TRUE(m_History.CanRedo());
    EXPECT_EQ(m_History.StepBack()->GetAt(0)->GetValue(), 1);
    EXPECT_FALSE(m_History.CanUndo());
    EXPECT_EQ(m_History.StepForward()->GetAt(0)->GetValue(), 1);
    EXPECT_EQ(m_History.StepForward()->GetAt(0)->GetValue(), 2);
    EXPECT_FALSE(m_History.CanRedo());
    EXPECT_EQ(m_History.StepForward(), nullptr);
}

TEST_F(UndoHistory, SecondBeginDiscardsTheFirst)
{
    m_History.BeginTransaction();
    m_History.AddRecord(std::make_unique<CCountedRecord>(1, m_nDeleted));
    m_History.AddRecord(std::make_unique<CCountedRecord>(2, m_nDeleted));
    // The records of the first transaction die here, and the pointer that its BeginTransaction
    // returned must not be used afterwards.
    CUndoTransaction* pSecond = m_History.BeginTransaction();
    EXPECT_EQ(m_nDeleted, 2);
    EXPECT_EQ(pSecond->GetCount(), 0);
    EXPECT_TRUE(m_History.IsTransactionOpen());
}

TEST_F(UndoHistory, RecordWithoutTransactionIsDroppedAndStopsRecording)
{
    m_History.SetRecording(TRUE);
    // AddRecord takes ownership even when nothing is open: the record is destroyed at once and no
    // transaction is opened for it.
    m_History.AddRecord(std::make_unique<CCountedRecord>(1, m_nDeleted));
    EXPECT_EQ(m_nDeleted, 1);
    EXPECT_FALSE(m_History.IsTransactionOpen());
}

TEST_F(UndoHistory, CancelDeletesTheRecordsAndUndoesNothing)
{
    Commit(1);
    m_History.BeginTransaction();
    m_History.AddRecord(std::make_unique<CCountedRecord>(2, m_nDeleted));
    m_History.CancelTransaction();
    EXPECT_EQ(m_nDeleted, 1);
    EXPECT_FALSE(m_History.IsTransactionOpen());
    EXPECT_EQ(m_History.GetCount(), 1);
    EXPECT_EQ(m_History.GetCurrentIndex(), 0);
}

TEST_F(UndoHistory, DeleteCurrentRollsBackTheLastCommit)
{
    Commit(1);
    EXPECT_EQ(m_History.DeleteCurrent(), 1);
    EXPECT_EQ(m_History.GetCount(), 0);
    EXPECT_EQ(m_History.GetCurrentIndex(), -1);
    EXPECT_EQ(m_History.DeleteCurrent(), 0);

    Commit(2);
    Commit(3);
    // The index moves down with the deletion, from 1 to 0, so tag 2 becomes the next transaction
    // to undo.
    EXPECT_EQ(m_History.DeleteCurrent(), 1);
    EXPECT_EQ(m_History.GetCurrentIndex(), 0);
    EXPECT_EQ(TagOf(0), 2);
}

TEST_F(UndoHistory, RemoveAllLeavesTheOpenTransaction)
{
    Commit(1);
    Commit(2);
    m_History.BeginTransaction();
    m_History.AddRecord(std::make_unique<CCountedRecord>(3, m_nDeleted));
    // Only the two committed transactions go. The open one is held apart from them and keeps its
    // record with tag 3.
    m_History.RemoveAll();
    EXPECT_EQ(m_nDeleted, 2);
    EXPECT_FALSE(m_History.CanUndo());
    EXPECT_FALSE(m_History.CanRedo());
    ASSERT_NE(m_History.GetOpenTransaction(), nullptr);
    EXPECT_EQ(m_History.GetOpenTransaction()->GetCount(), 1);
}

TEST_F(UndoHistory, DestructionDeletesEveryRecord)
{
    // The fixture's history outlives the test body, so a local history in an inner scope is needed
    // to check the count after destruction. One record is committed and the other still open,
    // covering both places that own records.
    int nDeleted = 0;
    {
        CUndoHistory history;
        history.BeginTransaction();
        history.AddRecord(std::make_unique<CCountedRecord>(1, nDeleted));
        history.CommitTransaction();
        history.BeginTransaction();
        history.AddRecord(std::make_unique<CCountedRecord>(2, nDeleted));
    }
    EXPECT_EQ(nDeleted, 2);
}

}  // namespace

namespace {

TEST_F(UndoHistory, DepthIsKeptWithinOneToAThousand)
{
    const struct {
        const char* id;
        int nSet;
        int nKept;
    } cases[] = {
        {"zero", 0, 1},
        {"negative", -7, 1},
        {"one", 1, 1},
        {"default", 30, 30},
        {"max", 1000, 1000},
        {"above", 1001, 1000},
        {"huge", 0x7FFFFFFF, 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        m_History.SetMaxDepth(c.nSet);
        EXPECT_EQ(m_History.GetMaxDepth(), c.nKept);
    }
}

TEST_F(UndoHistory, DepthLoweredBelowTheCountTakesEffectAtTheNextCommit)
{
    for (int nTag = 0; nTag < 10; ++nTag)
        Commit(nTag);
    m_History.SetMaxDepth(3);
    EXPECT_EQ(m_History.GetCount(), 10) << "lowering alone deletes nothing";
    // The commit makes eleven transactions, tags 0 to 10. Trimming to three has to delete eight of
    // them at once, tags 0 to 7, not just the single oldest.
    Commit(10);
    EXPECT_EQ(m_History.GetCount(), 3);
    EXPECT_EQ(m_History.GetCurrentIndex(), 2);
    EXPECT_EQ(TagOf(0), 8);
    EXPECT_EQ(TagOf(2), 10);
    EXPECT_EQ(m_nDeleted, 8);
}

TEST_F(UndoHistory, DepthOfOneKeepsOnlyTheLastTransaction)
{
    m_History.SetMaxDepth(1);
    Commit(1);
    Commit(2);
    EXPECT_EQ(m_History.GetCount(), 1);
    EXPECT_EQ(TagOf(0), 2);
}

TEST_F(UndoHistory, RecordsStayNewestFirstThroughReplace)
{
    CUndoTransaction* pOpen = m_History.BeginTransaction();
    for (int nTag = 1; nTag <= 4; ++nTag)
        m_History.AddRecord(std::make_unique<CCountedRecord>(nTag, m_nDeleted));
    // Index 1 of 4, 3, 2, 1 holds tag 3. Replace hands the old record back to the caller, which
    // keeps it alive for the check below.
    std::unique_ptr<CUndoRecord> pOld = pOpen->Replace(1, std::make_unique<CCountedRecord>(30, m_nDeleted));
    ASSERT_NE(pOld, nullptr);
    EXPECT_EQ(pOld->GetValue(), 3);
    const int expected[] = {4, 30, 2, 1};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(pOpen->GetAt(i)->GetValue(), expected[i]) << "record " << i;
    // Valid indexes are 0 to 3. One past the end replaces nothing and returns null, as GetAt does
    // for a negative index.
    EXPECT_EQ(pOpen->Replace(4, nullptr), nullptr);
    EXPECT_EQ(pOpen->GetAt(-1), nullptr);
}

}  // namespace
