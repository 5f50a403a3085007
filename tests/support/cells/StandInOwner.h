// CStandInOwner: an owner of cells for the tests and benchmarks of the cell
// engine, which knows no shape: a Width and a Height cell, connection points,
// a formula context, the owner queue's mark, and the recalculation and glue
// answers of an owner without glue. Like a shape, it is known to the formula
// handles and leaves every dependency registry when it goes. Test doubles
// override what they need.
#pragma once

#include <memory>
#include <vector>

#include "engine/cells/CellOwner.h"
#include "engine/cells/ShapeRecords.h"
#include "engine/cells/TypedCells.h"

class CStandInOwner : public CCellOwner {
public:
    explicit CStandInOwner(int nID = 0);
    virtual ~CStandInOwner();
    CStandInOwner(const CStandInOwner&) = delete;
    CStandInOwner& operator=(const CStandInOwner&) = delete;

    int GetID() const { return m_nID; }
    void SetFormulaContext(CFormulaContext* pContext) { m_pContext = pContext; }

    CFormulaContext* GetFormulaContext() const override { return m_pContext; }
    CCell* GetSizeCell(int nAxis) override { return nAxis == 0 ? &m_Width : &m_Height; }
    const CCellPoint* GetConnectionPoint(int n) const override;
    CQueueMark& GetQueueMark() const override { return m_Mark; }
    int OnCellChanged(CCell*) override { return 0; }
    int RecalcGlue() override { return 1; }
    void RecalcEndPoints() override {}
    void ReleaseRegistryMark(CCell* pCell) override;
    // As a shape does: the formula becomes its value (no undo here).
    void SetCellValueUndoable(CCell* pCell, int bRecord) override;
    BOOL OnGlueTargetDeleted(CCellOwner*, int) override { return TRUE; }
    int KeepReference(CCellOwner*, int) override { return 0; }
    CCellOwner* GetConnectBegin() const override { return nullptr; }
    CCellOwner* GetConnectEnd() const override { return nullptr; }
    int GetConnectTypeBegin() const override { return 0; }
    int GetConnectTypeEnd() const override { return 0; }
    CConnectCell* GetConnectCell(int) override { return nullptr; }
    CCellOwner* GetParentOwner() const override { return nullptr; }
    int GetIndexInParent() const override { return -1; }
    int MoveToZIndex(int) override { return 0; }
    void UpdateLevel() override {}

    CDoubleCell m_Width;
    CDoubleCell m_Height;
    std::vector<std::unique_ptr<CCellPoint>> m_Points;

private:
    int m_nID = 0;
    CFormulaContext* m_pContext = nullptr;  // not owned
    mutable CQueueMark m_Mark;
};
