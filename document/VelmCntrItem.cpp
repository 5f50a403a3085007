// CVelmCntrItem: the container item's answers to the embedded-object shape,
// each on the platform's item.
#include "document/VelmCntrItem.h"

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
    return COleClientItem::DoVerb(nVerb) ? kVerbDone : 0;
}
