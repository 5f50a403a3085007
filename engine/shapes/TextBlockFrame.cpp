// CTextBlock: the outline of the text box, which the selection feedback
// draws for a map object instead of the shape's own frame.
#include "engine/shapes/TextBlock.h"

#include <iterator>

#include "engine/render/DrawDevice.h"
#include "engine/render/ViewContext.h"

void CTextBlock::DrawFrame(int)
{
    // FIXME: while the text box is resized by its own handles the dragged
    // box (m_DragCorner, m_DragSize) is drawn instead; that comes with the
    // text box's drags.
    CViewContext* pContext = m_Owner != nullptr ? m_Owner->GetViewContext() : nullptr;
    CDrawDevice* pDevice = pContext != nullptr ? pContext->GetDevice() : nullptr;
    if (pDevice == nullptr || pDevice->GetDC() == nullptr)
        return;
    const double w = TextWidth.GetValue();
    const double h = TextHeight.GetValue();
    const CDPoint corners[] = {CDPoint(0.0, 0.0), CDPoint(w, 0.0), CDPoint(w, h), CDPoint(0.0, h),
                               CDPoint(0.0, 0.0)};
    for (size_t i = 0; i < std::size(corners); ++i) {
        const CPoint pt = pContext->PageToDevicePoint(TextToParent(corners[i]));
        if (i == 0)
            pDevice->MoveTo(pt.x, pt.y);
        else
            pDevice->LineTo(pt.x, pt.y);
    }
}
