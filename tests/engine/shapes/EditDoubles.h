// Doubles of the tests of shape editing on the page of shapes: a drawing
// that records while a transaction is "open", and a shape that remembers
// the cells it was told about, shows the box a resize tracks and lets a
// test glue its ends directly.
#pragma once

#include <memory>
#include <vector>

#include "tests/support/shapes/ShapeFixture.h"

// Keeps the kinds (and the int values) of the undo records it is handed.
class CRecordingDrawing : public CTestDrawing {
public:
    BOOL IsUndoTransactionOpen() const override { return TRUE; }
    void AddUndoRecord(int nKind, CCellOwner*, int nValue, std::unique_ptr<CUndoPayload>) override
    {
        m_Kinds.push_back(nKind);
        m_Values.push_back(nValue);
    }
    std::vector<int> m_Kinds;
    std::vector<int> m_Values;
};

class CEditShape : public CTestShape {
public:
    int OnCellChanged(CCell* pCell) override
    {
        m_Told.push_back(pCell);
        return CTestShape::OnCellChanged(pCell);
    }
    bool WasTold(const CCell& cell) const
    {
        for (const CCell* p : m_Told)
            if (p == &cell)
                return true;
        return false;
    }
    // The box a resize tracks: its origin in the parent's space, its size.
    const CDPoint& GetDragAnchor() const { return m_DragAnchor; }
    const CDPoint& GetDragSize() const { return m_DragSize; }
    // Glues the end (0 begin, 1 end) to the target's connection point n
    // (point glue), or with n < 0 to the target as a whole (shape glue),
    // and records it in the page's registry.
    void Glue(int nEnd, CPaint* pTarget, int n)
    {
        (nEnd == 0 ? m_ConnectBegin : m_ConnectEnd) = pTarget;
        (nEnd == 0 ? m_ConnectTypeBegin : m_ConnectTypeEnd) = n < 0 ? 1 : 0;
        CCellPoint* pPoint = n < 0 ? nullptr : pTarget->GetConnections()[static_cast<size_t>(n)].get();
        (nEnd == 0 ? m_ConnectBeginX : m_ConnectEndX).SetTarget(pPoint != nullptr ? &pPoint->X : nullptr);
        (nEnd == 0 ? m_ConnectBeginY : m_ConnectEndY).SetTarget(pPoint != nullptr ? &pPoint->Y : nullptr);
        if (m_Context != nullptr)
            m_Context->AddReference(this, pTarget);
    }

    std::vector<CCell*> m_Told;
};
