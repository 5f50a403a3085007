// CStandInContext: a view context for the tests and benchmarks below the
// document that does not map (device = page, rounded; at zoom 1, so the
// scale over zoom is the drawing scale), has the select tool, no marquee and
// interaction mode 0, and draws nothing. Its page, drawing and id-pair table
// are set as on any view context; recalculation goes to its page.
#pragma once

#include "engine/render/ViewContext.h"

class CStandInContext : public CViewContext {
public:
    double GetScaleOverZoom() const override { return GetDrawingScale(); }
    CPoint PageToDevicePoint(const CDPoint& pt) const override;
    double PageToDeviceX(double dValue) const override { return dValue; }
    double PageToDeviceY(double dValue) const override { return dValue; }
    double DeviceToPageX(double dValue) const override { return dValue; }
    double DeviceToPageY(double dValue) const override { return dValue; }
    int GetMode() const override { return 0; }
    CDRect* GetMarqueeRect() override { return nullptr; }
    void DeviceMoveTo(int, int) override {}
    void DeviceLineTo(int, int) override {}
    void DeviceLineWithPen(int, int, int, int, int, COLORREF) override {}
    int GetInteractionMode() const override { return 0; }
};
