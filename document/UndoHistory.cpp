// The undo history: transactions, recording, commit with the depth limit,
// and the steps of Undo and Redo.
#include "document/UndoHistory.h"

CUndoRecord* CUndoTransaction::GetAt(int n) const
{
    if (n < 0 || n >= GetCount())
        return nullptr;
    // Slot turns the newest-first number into the stored position: with three records, n = 0 reads
    // slot 2 and n = 2 reads slot 0.
    return m_Records[Slot(n)].get();
}

void CUndoTransaction::InsertFront(std::unique_ptr<CUndoRecord> pRecord)
{
    // A null is ignored, so it cannot make an empty transaction look filled to CommitTransaction.
    if (pRecord)
        m_Records.push_back(std::move(pRecord));
}

void CUndoTransaction::KeepSelections(std::vector<CPaint*> found, std::vector<CPaint*> left)
{
    m_bKeepsSelections = true;
    m_SelectionNext = std::move(found);
    m_SelectionOther = std::move(left);
}

std::vector<CPaint*> CUndoTransaction::TakeSelection()
{
    // With found F and left L, the first call answers F and leaves L as the next answer; the
    // second call answers L and F is next again.
    std::vector<CPaint*> selection = m_SelectionNext;
    m_SelectionNext.swap(m_SelectionOther);
    m_SelectionOther = selection;
    return selection;
}

std::unique_ptr<CUndoRecord> CUndoTransaction::Replace(int n, std::unique_ptr<CUndoRecord> pRecord)
{
    // Outside the list the new record is destroyed on return, since it was passed by value.
    if (n < 0 || n >= GetCount())
        return nullptr;
    std::unique_ptr<CUndoRecord> pOld = std::move(m_Records[Slot(n)]);
    m_Records[Slot(n)] = std::move(pRecord);
    return pOld;
}

CUndoHistory::~CUndoHistory()
{
    // Committed transactions first, then the open one.
    m_Transactions.clear();
    m_pOpen.reset();
}

void CUndoHistory::SetMaxDepth(int nDepth)
{
    m_nMaxDepth = nDepth < kMinDepth ? kMinDepth : (nDepth > kMaxDepth ? kMaxDepth : nDepth);
}

void CUndoHistory::RemoveAll()
{
    m_Transactions.clear();
    m_nCurrent = -1;
}

CUndoTransaction* CUndoHistory::BeginTransaction()
{
    if (m_bRecording)
        CancelTransaction();
    m_pOpen.reset();
    m_bRecording = 1;
    m_pOpen = std::make_unique<CUndoTransaction>();
    return m_pOpen.get();
}

void CUndoHistory::AddRecord(std::unique_ptr<CUndoRecord> pRecord)
{
    if (!m_pOpen) {
        // Nobody is recording: the record is dropped, and so is the flag,
        // so that the setters stop building records.
        m_bRecording = 0;
        return;
    }
    m_pOpen->InsertFront(std::move(pRecord));
}

int CUndoHistory::CommitTransaction()
{
    // Tested before the flag is cleared, so recording goes on while a lock is held.
    if (IsLocked())
        return 0;
    m_bRecording = 0;
    if (!m_pOpen)
        return 0;
    if (m_pOpen->GetCount() == 0) {
        m_pOpen.reset();
        return 0;
    }
    // With five transactions and the index at 2, this drops 4 and then 3.
    while (GetCount() - 1 > m_nCurrent)
        m_Transactions.pop_back();
    // Room for one more: a depth lowered below the count drops every
    // transaction over it here rather than letting the history grow.
    const int nKeep = m_nMaxDepth - 1;
    // At depth 30 with 30 kept, nKeep is 29 and one goes. With the depth lowered to 10, nKeep is
    // 9, 21 go, and the push below brings the count to 10.
    if (GetCount() > nKeep)
        m_Transactions.erase(m_Transactions.begin(), m_Transactions.begin() + (GetCount() - nKeep));
    m_Transactions.push_back(std::move(m_pOpen));
    // Taken from the count, because the erase above may have shifted the positions.
    m_nCurrent = GetCount() - 1;
    return 1;
}

void CUndoHistory::CancelTransaction()
{
    m_bRecording = 0;
    m_pOpen.reset();
}

CUndoTransaction* CUndoHistory::GetAt(int n) const
{
    if (n < 0 || n >= GetCount())
        return nullptr;
    return m_Transactions[static_cast<size_t>(n)].get();
}

CUndoTransaction* CUndoHistory::StepBack()
{
    // CanUndo tests for -1 alone, so an index past the end needs its own test.
    if (!CanUndo() || m_nCurrent >= GetCount())
        return nullptr;
    CUndoTransaction* pTransaction = GetAt(m_nCurrent);
    --m_nCurrent;
    return pTransaction;
}

CUndoTransaction* CUndoHistory::StepForward()
{
    if (!CanRedo() || m_nCurrent + 1 >= GetCount())
        return nullptr;
    ++m_nCurrent;
    return GetAt(m_nCurrent);
}

CUndoTransaction* CUndoHistory::GetCurrent() const
{
    return GetAt(m_nCurrent);
}

int CUndoHistory::DeleteCurrent()
{
    if (m_nCurrent < 0 || m_nCurrent >= GetCount())
        return 0;
    // Right after a commit the index names the last transaction: of three at index 2, two remain
    // and the index steps back to 1.
    m_Transactions.erase(m_Transactions.begin() + m_nCurrent);
    if (m_Transactions.empty())
        m_nCurrent = -1;
    else if (m_nCurrent == GetCount())
        --m_nCurrent;
    return 1;
}
