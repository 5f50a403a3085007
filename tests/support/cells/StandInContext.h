// CStandInContext: a view context for the tests and benchmarks below the
// document that hands out the page, drawing and id-pair table a test sets. It
// does not map (device = page, rounded), has the select tool, no marquee and
// interaction mode 0, queues on its page and draws nothing.
#pragma once

#include "engine/cells/ViewContextBase.h"

class CStandInContext : public CViewContextBase {
public:
    // Stops being the process's current context.
    ~CStandInContext() override;

    CPageBase* GetPage() const override { return m_pPage; }
    CDrawingBase* GetDrawing() const override { return m_pDrawing; }
    CIdMap* GetIdMap() const override { return m_pIdMap; }
    CDependencySink* GetDependencySink() const override;

    // At zoom 1: the drawing scale.
    double GetScaleOverZoom() const override { return GetDrawingScale(); }
    double GetDrawingScale() const override;
    CPoint PageToDevicePoint(const CDPoint& pt) const override;
    double PageToDeviceX(double dValue) const override { return dValue; }
    double PageToDeviceY(double dValue) const override { return dValue; }
    double DeviceToPageX(double dValue) const override { return dValue; }
    double DeviceToPageY(double dValue) const override { return dValue; }
    int GetMode() const override { return 0; }
    CDRect* GetMarqueeRect() override { return nullptr; }
    int QueueRecalc(CCell* pCell, CCellOwner* pShape) override;
    void DeviceMoveTo(int, int) override {}
    void DeviceLineTo(int, int) override {}
    void DeviceLineWithPen(int, int, int, int, int, COLORREF) override {}
    int GetInteractionMode() const override { return 0; }
    BOOL IsUndoTransactionOpen() const override;
    void EndCellRecalc(const CCell* pCell) override;

    CPageBase* m_pPage = nullptr;        // not owned
    CDrawingBase* m_pDrawing = nullptr;  // not owned
    CIdMap* m_pIdMap = nullptr;          // not owned
};
