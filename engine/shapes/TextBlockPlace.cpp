// CTextBlock: where the text box lies in its shape and on the page. The box
// has its corner at (0, 0) and its pin at (TextPinX, TextPinY); the pin sits
// at (TextOriginX, TextOriginY) of the shape, the box turned by TextAngle.
#include "engine/shapes/TextBlock.h"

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
