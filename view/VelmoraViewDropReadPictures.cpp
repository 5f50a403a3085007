// Reading a drag's pictures and embeddable data into temporary objects: a
// bitmap becomes a raster picture, an enhanced metafile a metafile picture,
// anything the platform can embed (a file list's first file as a package
// among them) an embedded-object shape. Each is parented to the page root,
// pinned at the drop point's place in the root's own space.
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <utility>

#include "document/VelmCntrItem.h"
#include "document/VelmoraDoc.h"
#include "engine/cells/Transform.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/OleObj.h"
#include "engine/shapes/RasterPicture.h"
#include "engine/shapes/VectorPictureMF.h"
#include "platform/gdi/Gdi.h"
#include "platform/ole/Clipboard.h"
#include "platform/ole/DataObject.h"
#include "platform/ole/OleDataObject.h"
#include "platform/user/Paint.h"
#include "view/VelmoraView.h"

namespace {

// A medium of the kind asked for, or nothing (the medium freed).
bool GetMedium(COleDataObject* pData, CLIPFORMAT cf, DWORD tymed, STGMEDIUM& medium)
{
    FORMATETC format{cf, nullptr, DVASPECT_CONTENT, -1, tymed};
    if (!pData->GetData(cf, &medium, &format))
        return false;
    if (medium.tymed != tymed) {
        ::ReleaseStgMedium(&medium);
        return false;
    }
    return true;
}

}  // namespace

int CVelmoraView::ReadBitmapDropData(COleDataObject* pData, int x, int y)
{
    CDPoint ptDrop(x, y);
    m_pContext->DeviceToPagePoint(ptDrop);
    const CDPoint pin = m_pPageGroup->PageToLocal(ptDrop);

    STGMEDIUM bitmap{};
    if (!GetMedium(pData, CF_BITMAP, TYMED_GDI, bitmap))
        return 0;
    STGMEDIUM palette{};
    HPALETTE hPalette = nullptr;
    if (pData->IsDataAvailable(CF_PALETTE) && GetMedium(pData, CF_PALETTE, TYMED_GDI, palette))
        hPalette = static_cast<HPALETTE>(palette.hBitmap);

    std::unique_ptr<CRasterPicture> pPicture(new (std::nothrow) CRasterPicture);
    if (!pPicture) {
        ::ReleaseStgMedium(&bitmap);
        if (hPalette != nullptr)
            ::ReleaseStgMedium(&palette);
        return 0;
    }
    try {
        pPicture->SetViewContext(m_pContext.get());
        pPicture->SetParent(m_pPageGroup);
        pPicture->SetParentTransform(GetRootTransform());
        // The picture takes both handles over and sizes itself by them.
        pPicture->SetBitmapHandle(static_cast<HBITMAP>(bitmap.hBitmap), hPalette, pin.x, pin.y, TRUE);
    } catch (...) {
        return 0;
    }
    AppendDropObject(std::move(pPicture));
    return 3;
}

int CVelmoraView::ReadMetafileDropData(COleDataObject* pData, int x, int y)
{
    STGMEDIUM medium{};
    if (!GetMedium(pData, CF_ENHMETAFILE, TYMED_ENHMF, medium))
        return 0;
    CDPoint ptDrop(x, y);
    m_pContext->DeviceToPagePoint(ptDrop);

    std::unique_ptr<CVectorPictureMF> pPicture(new (std::nothrow) CVectorPictureMF);
    if (!pPicture) {
        ::ReleaseStgMedium(&medium);
        return 0;
    }
    pPicture->SetViewContext(m_pContext.get());
    pPicture->SetParent(m_pPageGroup);
    pPicture->SetParentTransform(GetRootTransform());
    // The pin is a place in the root's space, as for the bitmaps.
    const CDPoint pin = m_pPageGroup->PageToLocal(ptDrop);
    pPicture->GetTransformCells()->PinX.SetValue(pin.x);
    pPicture->GetTransformCells()->PinY.SetValue(pin.y);
    if (!pPicture->SetEnhMetaFile(static_cast<HENHMETAFILE>(medium.hEnhMetaFile)))
        return 0;
    AppendDropObject(std::move(pPicture));
    return 6;
}

int CVelmoraView::ReadOleObjectDropData(COleDataObject* pData, int x, int y)
{
    CVelmoraDoc* pDoc = GetDocument();
    if (pDoc == nullptr || !COleClientItem::CanCreateFromData(pData))
        return 0;
    // The item joins the document's list; a failed one is taken out again.
    auto* pItem = new (std::nothrow) CVelmCntrItem(pDoc);
    if (pItem == nullptr)
        return 0;
    BOOL bMade = FALSE;
    try {
        bMade = pItem->CreateFromData(pData, OLERENDER_DRAW, 0, nullptr);
    } catch (...) {
        bMade = FALSE;
    }
    if (!bMade) {
        pItem->Delete();
        return 0;
    }
    CDPoint ptDrop(x, y);
    m_pContext->DeviceToPagePoint(ptDrop);
    std::unique_ptr<COleObj> pObject = MakeDroppedOleObject(ptDrop, pItem);
    if (!pObject) {
        pItem->Delete();
        return 0;
    }
    // Drawn without outline and shadow.
    pObject->SetLinePatternUndoable(0);
    pObject->SetShadowPatternUndoable(0);
    AppendDropObject(std::move(pObject));
    return 4;
}

std::unique_ptr<COleObj> CVelmoraView::MakeDroppedOleObject(const CDPoint& ptDrop, CVelmCntrItem* pItem)
{
    std::unique_ptr<COleObj> pObject(new (std::nothrow) COleObj);
    if (!pObject)
        return nullptr;
    pObject->SetClientItem(pItem);
    pObject->SetViewContext(m_pContext.get());
    pObject->SetParent(m_pPageGroup);
    pObject->SetParentTransform(GetRootTransform());
    // The object's extent (HIMETRIC) at the screen's resolution, in page
    // units at the drawing scale; at least one unit each way.
    SIZE extent{0, 0};
    pItem->GetExtent(&extent);
    int nDpiX = 96;
    int nDpiY = 96;
    if (HDC hScreen = ::GetDC(nullptr)) {
        nDpiX = ::GetDeviceCaps(hScreen, LOGPIXELSX);
        nDpiY = ::GetDeviceCaps(hScreen, LOGPIXELSY);
        ::ReleaseDC(nullptr, hScreen);
    }
    const double dScale = m_pContext->GetDrawingScale();
    const double ux = m_pContext->GetPixelsPerUnitX();
    const double uy = m_pContext->GetPixelsPerUnitY();
    auto side = [dScale](double himetric, int nDpi, double perUnit) {
        const double units = perUnit > 0.0 ? himetric * nDpi / 2540.0 / perUnit : 0.0;
        return (std::isfinite(units) && units >= 1.0 ? units : 1.0) * dScale;
    };
    CTransformCells& cells = *pObject->GetTransformCells();
    cells.Width.SetValue(side(std::abs(static_cast<double>(extent.cx)), nDpiX, ux));
    cells.Height.SetValue(side(std::abs(static_cast<double>(extent.cy)), nDpiY, uy));
    cells.LocPinX.SetRelative(&cells.Width, 0.5);
    cells.LocPinY.SetRelative(&cells.Height, 0.5);
    cells.LocPinX.Recalculate();
    cells.LocPinY.Recalculate();
    const CDPoint pin = m_pPageGroup->PageToLocal(ptDrop);
    cells.PinX.SetValue(pin.x);
    cells.PinY.SetValue(pin.y);
    pObject->SetLocPinCache(-cells.LocPinX.GetValue(), -cells.LocPinY.GetValue());
    pObject->ResetHandles();
    return pObject;
}
