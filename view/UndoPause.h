// Recording of the document's open transaction paused for a scope: the
// setters then build no records. A keyboard operation's repeats write the
// same cells again and again; their state before the operation is recorded
// at its first step, so an undo step stays the same size however long a
// key is held.
#pragma once

#include "document/UndoHistory.h"
#include "document/VelmoraDoc.h"

class CUndoPause {
public:
    CUndoPause(CVelmoraDoc* pDoc, bool bPause)
        : m_pHistory(bPause && pDoc != nullptr ? pDoc->GetUndoHistory() : nullptr)
    {
        if (m_pHistory != nullptr) {
            m_bWasRecording = m_pHistory->IsTransactionOpen();
            m_pHistory->SetRecording(FALSE);
        }
    }
    ~CUndoPause() { Resume(); }
    // Recording as it was before the scope, from now on.
    void Resume()
    {
        if (m_pHistory != nullptr)
            m_pHistory->SetRecording(m_bWasRecording);
        m_pHistory = nullptr;
    }
    CUndoPause(const CUndoPause&) = delete;
    CUndoPause& operator=(const CUndoPause&) = delete;

private:
    CUndoHistory* m_pHistory = nullptr;  // not owned
    BOOL m_bWasRecording = FALSE;
};
