// CShape: placement changes that move the rows or the text block with the
// shape: the parent transform, flips, and moving the local origin.
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/TransformOps.h"

int CShape::SetParentTransform(const CTransform& transform)
{
    const int nResult = CPaint::SetParentTransform(transform);
    if (m_pTextBlock)
        m_pTextBlock->SetTransform(GetLocalToPageTransform());
    else
        m_TextTransform = GetLocalToPageTransform();
    return nResult;
}

// The flip value itself changes after the pin moved (FlipXAbout,
// FlipYAbout): the text block follows it again at the next glue step.
void CShape::FlipHorizontal(double x0)
{
    CPaint::FlipHorizontal(x0);
    SetParentTransform(GetParentTransform());
    AddFlags(kUpdParentTransform);
}

void CShape::FlipVertical(double y0)
{
    CPaint::FlipVertical(y0);
    SetParentTransform(GetParentTransform());
    AddFlags(kUpdParentTransform);
}

void CShape::MoveOriginToBounds(const CDPoint* pLower, const CDPoint* pUpper)
{
    if (pLower == nullptr || pUpper == nullptr)
        return;
    CTransformCells& x = m_Xform;
    const CDPoint c = GetLocPinCache();
    const bool bFlipX = x.FlipX.GetValue() != 0;
    const bool bFlipY = x.FlipY.GetValue() != 0;
    const double pinX = x.PinX.GetValue();
    const double pinY = x.PinY.GetValue();
    CDPoint offset(bFlipX ? (pUpper->x - pinX) + c.x : (pinX + c.x) - pLower->x,
                   bFlipY ? (pUpper->y - pinY) + c.y : (pinY + c.y) - pLower->y);
    CDPoint target(bFlipX ? pUpper->x + c.x : pLower->x - c.x, bFlipY ? pUpper->y + c.y : pLower->y - c.y);
    const CTransform t = GetTransform();
    target = RotatePointAbout(CDPoint(t.x, t.y), target, t.angle);
    // A locked pin keeps its value: the rows then stay along that axis too.
    auto place = [](CDoubleCell& pin, double dValue) {
        if (pin.IsLocked())
            return false;
        pin.Clear();
        return pin.SetValue(dValue) == 0;
    };
    if (!place(x.PinX, target.x))
        offset.x = 0.0;
    if (!place(x.PinY, target.y))
        offset.y = 0.0;
    MoveRowsBy(offset);
}

void CShape::MoveRowsBy(const CDPoint& offset)
{
    if (offset.x == 0.0 && offset.y == 0.0)
        return;
    for (const auto& pSection : m_Geometries)
        for (int j = 0; j < pSection->GetRowCount(); ++j)
            pSection->GetRow(j)->MoveBy(&offset);
}
