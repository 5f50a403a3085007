// CUndoHistory: a drawing's list of undoable transactions, oldest first, with
// the index of the one the next Undo takes back, the transaction being
// recorded and the recording flag that the shape setters test. A
// transaction (CUndoTransaction) is the list of records one user action
// produced, newest first. The history applies nothing itself (UndoApply.cpp).
#pragma once

#include <memory>
#include <vector>

#include "document/UndoRecord.h"
#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

// The records of one user action; it owns them. New records go in front, so
// undoing applies them in stored order. Adding a record costs constant time:
// the list is kept oldest first and read from its end.
class CUndoTransaction {
public:
    int GetCount() const { return static_cast<int>(m_Records.size()); }
    // Record n from 0 (the newest); null outside the list.
    CUndoRecord* GetAt(int n) const;
    // Takes the record in front of the others.
    void InsertFront(std::unique_ptr<CUndoRecord> pRecord);
    // Exchanges record n for another and hands the old one back; the
    // caller deletes it. Null (and nothing changed) outside the list.
    std::unique_ptr<CUndoRecord> Replace(int n, std::unique_ptr<CUndoRecord> pRecord);

    // A command that puts whole objects in place of others keeps the
    // selection it found and the one it left: applying the transaction then
    // leaves the first (TakeSelection answers it and swaps the two for the
    // step back), not every object its records touch. The objects are not
    // owned: the page or this transaction's records keep them.
    void KeepSelections(std::vector<CPaint*> found, std::vector<CPaint*> left);
    bool KeepsSelections() const { return m_bKeepsSelections; }
    std::vector<CPaint*> TakeSelection();

private:
    size_t Slot(int n) const { return m_Records.size() - 1 - static_cast<size_t>(n); }

    std::vector<std::unique_ptr<CUndoRecord>> m_Records;  // oldest first
    bool m_bKeepsSelections = false;
    std::vector<CPaint*> m_SelectionNext;   // left by the next step through it
    std::vector<CPaint*> m_SelectionOther;  // left by the step after that
};

class CUndoHistory {
public:
    // The depth a new history keeps, and the range a depth is kept in.
    static constexpr int kDefaultMaxDepth = 30;
    static constexpr int kMinDepth = 1;
    static constexpr int kMaxDepth = 1000;

    CUndoHistory() = default;
    CUndoHistory(const CUndoHistory&) = delete;
    CUndoHistory& operator=(const CUndoHistory&) = delete;
    ~CUndoHistory();

    // Deletes every committed transaction; the current index becomes -1 and
    // the open transaction is left alone.
    void RemoveAll();
    // The most transactions kept, brought into 1..1000 (a depth read from a
    // file is not trusted). A commit drops the oldest transactions until
    // there is room, so a depth lowered below the count takes effect at the
    // next commit.
    int GetMaxDepth() const { return m_nMaxDepth; }
    void SetMaxDepth(int nDepth);

    // Recording. BeginTransaction cancels a transaction still being
    // recorded (transactions do not nest) and opens a new, empty one.
    CUndoTransaction* BeginTransaction();
    // The open transaction takes the record in front. Without one the
    // record is deleted and the recording flag cleared.
    void AddRecord(std::unique_ptr<CUndoRecord> pRecord);
    // Ends the recording: 1 when a transaction was added (the redo tail is
    // cut first, and at the full depth the oldest one is dropped); 0 when
    // there was none or it was empty (the redo tail then survives).
    int CommitTransaction();
    // Ends the recording and deletes the open transaction with its records.
    void CancelTransaction();
    CUndoTransaction* GetOpenTransaction() const { return m_pOpen.get(); }
    // The lock a warning holds while it is shown: while any lock is on, a
    // commit keeps the open transaction as it is and answers 0, so that
    // whatever runs meanwhile cannot close a command's transaction early.
    void Lock() { ++m_nLocks; }
    void Unlock() { m_nLocks = m_nLocks > 0 ? m_nLocks - 1 : 0; }
    BOOL IsLocked() const { return m_nLocks > 0 ? TRUE : FALSE; }
    BOOL IsTransactionOpen() const { return m_bRecording ? TRUE : FALSE; }
    void SetRecording(BOOL bRecording) { m_bRecording = bRecording ? 1 : 0; }

    // Committed transactions, oldest first.
    int GetCount() const { return static_cast<int>(m_Transactions.size()); }
    CUndoTransaction* GetAt(int n) const;
    // The transaction the next Undo takes back; -1 when none. The next
    // Redo repeats the one after it.
    int GetCurrentIndex() const { return m_nCurrent; }
    BOOL CanUndo() const { return m_nCurrent != -1 ? TRUE : FALSE; }
    BOOL CanRedo() const { return m_nCurrent != GetCount() - 1 ? TRUE : FALSE; }
    // Undo: the transaction at the current index; the index moves back.
    // Redo: the index moves on; the transaction there. Null (and the index
    // unchanged) when there is nothing to undo or redo.
    CUndoTransaction* StepBack();
    CUndoTransaction* StepForward();
    // The transaction at the current index; null at or past the end.
    CUndoTransaction* GetCurrent() const;
    // Deletes the transaction at the current index (an operation rolling
    // itself back right after its commit); 0 at or past the end.
    int DeleteCurrent();

    // The Edit menu's texts: "&Undo " or "&Redo ", the transaction's action
    // name and the shortcut; "Can't Undo" or "Can't Redo" when there is
    // nothing to take back or repeat.
    void GetUndoText(CString& strText) const;
    void GetRedoText(CString& strText) const;
    // The string id that names transaction n: its records are walked newest
    // first through the naming table (UndoNaming.cpp). bUndoSide is TRUE for
    // a transaction holding the records as recorded and FALSE for one
    // holding the inverses an Undo left, whose paired kinds swap names.
    // "Move Object" when no record names it; 0 for an index outside.
    int GetActionNameID(int n, BOOL bUndoSide) const;

private:
    std::vector<std::unique_ptr<CUndoTransaction>> m_Transactions;
    int m_nMaxDepth = kDefaultMaxDepth;
    int m_nCurrent = -1;
    std::unique_ptr<CUndoTransaction> m_pOpen;
    int m_bRecording = 0;
    int m_nLocks = 0;
};
