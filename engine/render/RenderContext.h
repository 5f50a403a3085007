// CRenderContext: the view context of off-screen output (printing, picture
// and metafile export, the server item's drawing, the EPS export). It adds
// a page offset, the page point that lands on the device origin, and a page
// size of its own, and it can fit the offset to one shape.
#pragma once

#include "engine/render/ViewContext.h"

class CRenderContext : public CViewContext {
public:
    // The page offset starts at (0, 0); the page width and height are 0
    // until the creator sets them.
    CRenderContext() = default;
    ~CRenderContext() override;

    // The conversions that depend on the page offset P: page points lose P
    // on the way to the device and gain it on the way back.
    CDRect DeviceToPageRect(const CRect& rc) const override;
    void DeviceToPagePoint(CDPoint& pt) const override;
    CRect PageToDeviceRect(const CDRect& rc) const override;
    CPoint PageToDevicePoint(const CDPoint& pt) const override;
    CDPoint PageToDevicePointD(const CDPoint& pt) const override;
    CDPoint GetPageOffset() const override { return m_PageOffset; }
    double GetPageWidth() const override { return m_dPageWidth; }
    double GetPageHeight() const override { return m_dPageHeight; }
    void SetPageWidth(double dWidth) override { m_dPageWidth = dWidth; }
    void SetPageHeight(double dHeight) override { m_dPageHeight = dHeight; }
    // The page offset becomes the smallest x and y of a shape's four
    // corners on the page. When it moves, the invalid rectangle is widened
    // by a copy of itself moved as far, so that it covers the shape's old
    // and new place on the device.
    void FitShape(const CDPoint* pCorners) override;

    void SetPageOffset(const CDPoint& offset) { m_PageOffset = offset; }

private:
    CDPoint m_PageOffset;
    double m_dPageWidth = 0.0;
    double m_dPageHeight = 0.0;
};
