// CTextBlock: where the text box lies in its shape, on the page and on the
// device. The box
// has its corner at (0, 0) and its pin at (TextPinX, TextPinY); the pin sits
// at (TextOriginX, TextOriginY) of the shape, the box turned by TextAngle.
#include "engine/shapes/TextBlock.h"

#include <algorithm>
#include <iterator>

#include "engine/render/ViewContext.h"
#include "engine/shapes/TransformOps.h"

CDPoint CTextBlock::TextToShape(CDPoint p) const
{
    // The pin read from its cells rather than from the origin kept for
    // drawing, so that a box whose pending update has not run yet maps
    // where its cells say.
    p.x -= TextPinX.GetValue();
    p.y -= TextPinY.GetValue();
    RotatePoint(p, TextAngle.GetValue());
    return CDPoint(p.x + TextOriginX.GetValue(), p.y + TextOriginY.GetValue());
}

CDPoint CTextBlock::TextToParent(CDPoint p) const
{
    const CDPoint inShape = TextToShape(p);
    if (m_Owner != nullptr)
        return m_Owner->LocalToPage(inShape);
    CTransform t(inShape.x, inShape.y, 0.0, 1, 1);
    ApplyTransform(t, m_Transform);
    return CDPoint(t.x, t.y);
}

BOOL CTextBlock::IsPlainTextBox() const
{
    if (m_Owner == nullptr)
        return FALSE;
    const CTransformCells& x = *m_Owner->GetTransformCells();
    const double w = x.Width.GetValue();
    const double h = x.Height.GetValue();
    const bool bBare = m_Owner->GetLineFormat()->LinePattern == 0
        && m_Owner->GetFillRecord()->FillPattern == 0;
    return bBare && TextAngle.GetValue() == 0.0 && TextWidth.GetValue() == w && TextHeight.GetValue() == h
            && TextOriginX.GetValue() == w * 0.5 && TextOriginY.GetValue() == h * 0.5
        ? TRUE
        : FALSE;
}

CDPoint CTextBlock::GetPinInShape() const
{
    if (IsPlainTextBox()) {
        const CTransformCells& x = *m_Owner->GetTransformCells();
        return m_Owner->LocalToPage(CDPoint(x.Width.GetValue() * 0.5, x.Height.GetValue() * 0.5));
    }
    return TextToParent(CDPoint(TextPinX.GetValue(), TextPinY.GetValue()));
}

CDPoint CTextBlock::GetPinInOwner() const
{
    return TextToShape(CDPoint(TextPinX.GetValue(), TextPinY.GetValue()));
}

CRect CTextBlock::GetDeviceRect() const
{
    const CViewContext* pContext = m_Owner != nullptr ? m_Owner->GetViewContext() : nullptr;
    if (pContext == nullptr)
        return CRect(0, 0, 0, 0);
    const double w = TextWidth.GetValue();
    const double h = TextHeight.GetValue();
    const CDPoint corners[] = {CDPoint(0.0, 0.0), CDPoint(w, 0.0), CDPoint(w, h), CDPoint(0.0, h)};
    CRect rc;
    for (size_t i = 0; i < std::size(corners); ++i) {
        const CPoint pt = pContext->PageToDevicePoint(TextToParent(corners[i]));
        if (i == 0) {
            rc = CRect(pt.x, pt.y, pt.x, pt.y);
            continue;
        }
        rc.left = std::min<LONG>(rc.left, pt.x);
        rc.top = std::min<LONG>(rc.top, pt.y);
        rc.right = std::max<LONG>(rc.right, pt.x);
        rc.bottom = std::max<LONG>(rc.bottom, pt.y);
    }
    rc.InflateRect(1, 1);
    return rc;
}
