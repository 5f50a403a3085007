// CVelmCntrItem: the container item's answers to the embedded-object shape,
// each on the platform's item.
#include "document/VelmCntrItem.h"

#include "document/MapViewBase.h"
#include "document/VelmoraDoc.h"
#include "platform/base/Archive.h"

CVelmCntrItem::CVelmCntrItem(COleItemDocument* pContainerDoc)
    : COleClientItem(pContainerDoc)
{
}

CVelmCntrItem::~CVelmCntrItem() = default;

BOOL CVelmCntrItem::Draw(CDC* pDC, const RECT& rect, int nAspect)
{
    return COleClientItem::Draw(pDC, &rect, static_cast<DVASPECT>(nAspect));
}

BOOL CVelmCntrItem::GetExtent(SIZE& size, int nAspect)
{
    return COleClientItem::GetExtent(&size, static_cast<DVASPECT>(nAspect));
}

BOOL CVelmCntrItem::GetIconicExtent(SIZE& size)
{
    return COleClientItem::GetIconicExtent(&size);
}

int CVelmCntrItem::GetDrawAspect() const
{
    return static_cast<int>(COleClientItem::GetDrawAspect());
}

void CVelmCntrItem::Delete()
{
    COleClientItem::Delete(TRUE);
}

void CVelmCntrItem::WriteData(CArchive& ar)
{
    Serialize(ar);
}

BOOL CVelmCntrItem::DoVerb(LONG nVerb)
{
    // Objects served in this process and other programs' files run through
    // the platform's activation (in place in the active map view, or in a
    // window); anything else answers as the item's own verb does (the
    // activation falls back to this function, so it is not called for them).
    constexpr LONG kVerbOpen = -2;
    const bool bActivates = IsServedHere()
        || (GetItemKind() == kindPackage && nVerb >= kVerbOpen && nVerb <= 1);
    if (!bActivates)
        return COleClientItem::DoVerb(nVerb) ? kVerbDone : 0;
    CView* pView = nullptr;
    if (CVelmoraDoc* pDoc = GetDocument()) {
        CMapViewBase* pMapView = pDoc->GetActiveMapView();
        if (pMapView == nullptr)
            pMapView = pDoc->GetMapView(0);
        pView = pMapView != nullptr ? pMapView->GetViewWindow() : nullptr;
    }
    return Activate(nVerb, pView) ? kVerbDone : 0;
}
