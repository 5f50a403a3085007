// The server item's data: the native record, the renderings and the
// one-page map.
#include "document/VelmSrvrItem.h"

#include "document/VelmoraDoc.h"

COleDataSource* CVelmSrvrItem::OnGetClipboardData(BOOL bIncludeLink, LPPOINT lpOffset, LPSIZE lpSize)
{
    return COleServerItem::OnGetClipboardData(bIncludeLink, lpOffset, lpSize);
}

void CVelmSrvrItem::AddNativeData(COleDataSource* pDataSource)
{
    (void)pDataSource;
}

BOOL CVelmSrvrItem::OnRenderData(LPFORMATETC lpFormatEtc, LPSTGMEDIUM lpStgMedium)
{
    return COleServerItem::OnRenderData(lpFormatEtc, lpStgMedium);
}

void CVelmSrvrItem::Serialize(CArchive& ar)
{
    (void)ar;
}

DROPEFFECT CVelmSrvrItem::DoDragDrop(CMapViewBase* pView, LPCRECT lpItemRect, CPoint ptOffset)
{
    (void)pView;
    (void)lpItemRect;
    (void)ptOffset;
    return DROPEFFECT_NONE;
}
