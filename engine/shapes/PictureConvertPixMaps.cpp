// The pixel-map step of the picture conversion: a raster picture shape made
// from the primitive's pixels and placed on its destination rectangle.
#include <memory>
#include <utility>

#include "engine/render/DrawingBase.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/PictureConvertWalk.h"
#include "engine/shapes/RasterPicture.h"

void CPictureConvertWalk::AddPixMap(CPixMapPrimitive& pixMap)
{
    // A map without pixels would leave an empty picture in the group.
    if (pixMap.m_PixelData.empty())
        return;
    auto pPicture = std::make_unique<CRasterPicture>();
    pPicture->SetParent(m_pGroup);
    pPicture->SetViewContext(m_pContext);
    pPicture->SetParentTransform(m_pGroup->GetLocalToPageTransform());
    // The bitmap is made before the group takes the shape: a map whose
    // bitmap cannot be made throws and leaves nothing in the group.
    pPicture->SetPixMap(pixMap);
    CRasterPicture* pRaw = pPicture.get();
    m_pGroup->AddChild(std::move(pPicture));
    const CDrawingBase* pDrawing = m_pContext->GetDrawing();
    pRaw->SetLayer(pDrawing != nullptr ? pDrawing->GetActiveLayer() : 0);
    pRaw->AllocateID();
}
