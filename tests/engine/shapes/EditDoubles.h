// Doubles of the tests of shape editing on the page of shapes: a drawing
// that records while a transaction is "open", and a shape that remembers
// the cells it was told about, shows the box a resize tracks and lets a
// test glue its ends directly.
#pragma once

#include <memory>
#include <vector>

#include "tests/support/shapes/GlueEnds.h"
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

class CEditShape : public CGlueEnds<CTestShape> {
public:
    int OnCellChanged(CCell* pCell) override
    {
        m_Told.push_back(pCell);
        return CGlueEnds<CTestShape>::OnCellChanged(pCell);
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
    std::vector<CCell*> m_Told;
};
