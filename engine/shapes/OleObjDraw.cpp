// COleObj on a drawing device: the shadow, the item's picture in the frame,
// and the frame in the shape's line format.
#include <algorithm>
#include <cmath>

#include "engine/render/DrawDevice.h"
#include "engine/render/DrawingBase.h"
#include "engine/render/EmbeddedItem.h"
#include "engine/render/FillPatterns.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/OleObj.h"
#include "engine/shapes/ShapeCodes.h"
#include "platform/mfc/GdiObject.h"

// Draws an embedded object in layers: shadow, then the item's picture or a placeholder, then the
// outline. Draw and DrawContent both go through DrawPasses, which tests visibility, idle state and
// device before anything is painted and answers 0 if one of them fails. The picture uses the
// upright rectangle from GetDeviceFrame, while shadow and outline map their four corners one by
// one.
RECT COleObj::GetDeviceFrame() const
{
    const POINT a = LocalToDevice(CDPoint(0.0, 0.0));
    const POINT b = LocalToDevice(CDPoint(m_Xform.Width.GetValue(), m_Xform.Height.GetValue()));
    // The mapping may swap the sides, so the corners are sorted: (50,80) and (10,20) give
    // (10,20)-(50,80).
    return RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

void COleObj::DrawShadow(CDrawDevice& device)
{
    const double sx = m_Context->GetShadowOffsetX();
    const double sy = m_Context->GetShadowOffsetY();
    const double w = m_Xform.Width.GetValue();
    const double h = m_Xform.Height.GetValue();
    // The offset is added in local units before the mapping, so it scales with the frame.
    const POINT corners[4] = {LocalToDevice(CDPoint(sx, sy)), LocalToDevice(CDPoint(w + sx, sy)),
                              LocalToDevice(CDPoint(w + sx, h + sy)), LocalToDevice(CDPoint(sx, h + sy))};
    DrawShadowPolygon(device, corners);
}

void COleObj::DrawFrameOutline(CDrawDevice& device)
{
    const double w = m_Xform.Width.GetValue();
    const double h = m_Xform.Height.GetValue();
    const POINT corners[4] = {LocalToDevice(CDPoint(0.0, 0.0)), LocalToDevice(CDPoint(w, 0.0)),
                              LocalToDevice(CDPoint(w, h)), LocalToDevice(CDPoint(0.0, h))};
    DrawFramePolygon(device, corners, m_Context->GetDeviceScaleCopy());
}

void COleObj::DrawPlaceholder(CDC* pDC, const RECT& frame)
{
    if (pDC == nullptr || frame.right <= frame.left || frame.bottom <= frame.top)
        return;
    pDC->FillSolidRect(&frame, kPlaceholderFill);
    CPen pen(PS_SOLID, 1, kPlaceholderLine);
    CPen* pOldPen = pDC->SelectObject(&pen);
    pDC->MoveTo(frame.left, frame.top);
    pDC->LineTo(frame.right, frame.bottom);
    pDC->MoveTo(frame.left, frame.bottom - 1);
    // LineTo leaves out its end point, so both diagonals aim one pixel past the last one wanted.
    // In a frame (0,0)-(10,10) this one runs from (0,9) towards (10,-1) and last paints (9,0).
    pDC->LineTo(frame.right, frame.top - 1);
    // The old pen goes back before pen is destroyed, since a GDI object must not be deleted while
    // selected into a device context.
    pDC->SelectObject(pOldPen);
}

int COleObj::DrawPasses(bool bContent)
{
    if (!CPaint::Draw() || m_InteractionState != INTERACT_IDLE)
        return 0;
    CDrawDevice* pDevice = GetReadyDevice();
    if (pDevice == nullptr)
        return 0;
    const RECT frame = GetDeviceFrame();
    if (m_Fill.ShadowPattern != 0 && m_Fill.FillPattern != 0)
        DrawShadow(*pDevice);
    if (bContent) {
        // An object whose data could not be read, or whose picture cannot
        // be drawn, still shows where it lies: a placeholder in its frame.
        bool bDrawn = false;
        if (m_pClientItem != nullptr) {
            m_pClientItem->SetPositionRect(frame);
            bDrawn = m_pClientItem->Draw(pDevice->GetDC(), frame) != FALSE;
        }
        // Covers both a missing item and one whose Draw failed.
        if (!bDrawn)
            DrawPlaceholder(pDevice->GetDC(), frame);
    }
    DrawFrameOutline(*pDevice);
    return 1;
}

int COleObj::Draw()
{
    return DrawPasses(true);
}

int COleObj::DrawContent()
{
    // Without the content pass the item's position rectangle is not touched either.
    return DrawPasses(false);
}
