// Hand panning: the drawing follows the pointer. Each step moves the scroll
// bars and the origin by the pointer's step, shifts the window's pixels and
// paints only the uncovered strips, with the desk, the page and its border;
// the objects in them appear when the release repaints the whole window.
#include "view/VelmoraView.h"

#include "engine/render/DrawDevice.h"
#include "engine/render/ViewContext.h"
#include "platform/base/NumberText.h"
#include "platform/mfc/GdiObject.h"
#include "platform/user/Scroll.h"

void CVelmoraView::ScrollByHand()
{
    CSize distance(m_ptMouseDevPrev.x - m_ptMouseDev.x, m_ptMouseDevPrev.y - m_ptMouseDev.y);
    if (distance.cx == 0 && distance.cy == 0)
        return;
    // The bars and the origin move (a missing or disabled bar holds its
    // direction still); m_ptScrollPos keeps the origin the window's pixels
    // were composed at.
    if (!ScrollBy(distance))
        return;
    const CDPoint* pOrigin = m_pContext->GetOrigin();
    const int dx = static_cast<int>(platform::DoubleToInt64(pOrigin->x - m_ptScrollPos.x));
    const int dy = static_cast<int>(platform::DoubleToInt64(pOrigin->y - m_ptScrollPos.y));
    CDC* pDC = m_pContext->GetDC();
    CRect strips[2] = {CRect(0, 0, 0, 0), CRect(0, 0, 0, 0)};
    if (pDC != nullptr) {
        if (dx != 0 && !::ScrollDC(pDC->GetSafeHdc(), dx, 0, nullptr, nullptr, nullptr, &strips[0]))
            strips[0].SetRectEmpty();
        if (dy != 0 && !::ScrollDC(pDC->GetSafeHdc(), 0, dy, nullptr, nullptr, nullptr, &strips[1]))
            strips[1].SetRectEmpty();
    }
    for (const CRect& strip : strips) {
        if (!strip.IsRectEmpty())
            PaintScrolledStrip(strip);
    }
    m_ptScrollPos = *pOrigin;
}

void CVelmoraView::PaintScrolledStrip(const CRect& rcStrip)
{
    CDrawDevice* pDev = m_pContext->GetReadyDevice();
    if (pDev == nullptr)
        return;
    // Only the strip is painted: the page's sides are drawn where they
    // cross it, nowhere else.
    CRgn rgnStrip;
    rgnStrip.CreateRectRgnIndirect(&rcStrip);
    pDev->SelectClipRgn(&rgnStrip);
    ComposeBackground(pDev, rcStrip, FALSE, FALSE);
    pDev->SelectClipRgn(nullptr);
}
