// AddPlacedPathShape of PathSections.h, apart from the section builders so
// that tests without the shapes page can link those alone.
#include "tests/support/shapes/PathSections.h"
#include "tests/support/shapes/ShapeFixture.h"

CShape* AddPlacedPathShape(CShapePage& page, CGroup* pGroup, double w, double h, double x, double y)
{
    auto* pShape = static_cast<CShape*>(page.AddShape(pGroup, std::make_unique<CShape>()));
    CTransformCells& xf = *pShape->GetTransformCells();
    xf.Width.SetValue(w);
    xf.Height.SetValue(h);
    xf.PinX.SetValue(x);
    xf.PinY.SetValue(y);
    xf.LocPinX.SetValue(w / 2);
    xf.LocPinY.SetValue(h / 2);
    pShape->UpdateLocPinCache();
    return pShape;
}
