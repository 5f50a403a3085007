// CUndoHistoryLock: the scoped guard that keeps a drawing's undo history
// locked while a shape shows a message box, so that nothing run by the box's
// loop commits the command's open transaction.
#pragma once

#include "engine/render/DrawingBase.h"

// Holds the drawing's undo history locked for its lifetime (also when the
// box is left by an exception).
class CUndoHistoryLock {
public:
    explicit CUndoHistoryLock(CDrawingBase* pDrawing)
        : m_pDrawing(pDrawing)
    {
        if (m_pDrawing != nullptr)
            m_pDrawing->LockUndoHistory();
    }
    ~CUndoHistoryLock()
    {
        if (m_pDrawing != nullptr)
            m_pDrawing->UnlockUndoHistory();
    }
    CUndoHistoryLock(const CUndoHistoryLock&) = delete;
    CUndoHistoryLock& operator=(const CUndoHistoryLock&) = delete;

private:
    CDrawingBase* m_pDrawing;
};
