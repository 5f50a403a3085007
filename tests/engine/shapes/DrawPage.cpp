// The page of the drawing tests (DrawPage.h).
#include "tests/engine/shapes/DrawPage.h"

namespace drawtest {

CDrawPage::CDrawPage(double dScale)
    : m_Canvas(200, 150)
    , m_pRoot(std::make_unique<CGroup>())
{
    m_Drawing.m_Scale.SetValue(dScale);
    m_Context.SetDocument(&m_Drawing);
    // One page unit per device pixel at scale 1: device = page / scale.
    m_Context.SetResolutionX(1.0);
    m_Context.SetResolutionY(1.0);
    m_Context.UpdateScale();
    m_Context.SetDC(&m_Canvas.m_dc);
    m_pRoot->SetViewContext(&m_Context);
}

CDrawPage::~CDrawPage()
{
    // The shapes go before the context they point to.
    m_pRoot.reset();
}

CDrawShape* CDrawPage::AddBox(CGroup* pGroup, double w, double h, double x, double y, double dAngle,
                              bool bFlipX, bool bFlipY)
{
    auto pShape = std::make_unique<CDrawShape>();
    pShape->Place(w, h, x, y);
    CTransformCells* pCells = pShape->GetTransformCells();
    pCells->Angle.SetValue(dAngle);
    pCells->FlipX.SetValue(bFlipX ? 1 : 0);
    pCells->FlipY.SetValue(bFlipY ? 1 : 0);
    return Add(pGroup, std::move(pShape));
}

CDrawGroup* CDrawPage::AddMapGroup(int nRole, double w, double h)
{
    auto pGroup = std::make_unique<CDrawGroup>();
    CTransformCells* pCells = pGroup->GetTransformCells();
    pCells->Width.SetValue(w);
    pCells->Height.SetValue(h);
    pCells->PinX.SetValue(w / 2);
    pCells->PinY.SetValue(h / 2);
    pCells->LocPinX.SetValue(w / 2);
    pCells->LocPinY.SetValue(h / 2);
    pGroup->UpdateLocPinCache();
    pGroup->SetRole(nRole);
    return Add(m_pRoot.get(), std::move(pGroup));
}

}  // namespace drawtest
