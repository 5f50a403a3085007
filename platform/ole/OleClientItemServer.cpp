// The container item served in this process: new objects, verbs, notifications.
#include "platform/ole/OleClientItem.h"

BOOL COleClientItem::CreateNewItem(REFCLSID clsid, OLERENDER render, CLIPFORMAT cfFormat,
                                   LPFORMATETC lpFormatEtc)
{
    (void)clsid;
    (void)render;
    (void)cfFormat;
    (void)lpFormatEtc;
    return FALSE;
}

BOOL COleClientItem::Activate(LONG nVerb, CView* pView)
{
    (void)nVerb;
    (void)pView;
    return FALSE;
}

BOOL COleClientItem::IsServedHere() const
{
    return FALSE;
}

void COleClientItem::Close()
{
}

void COleClientItem::SetObjectData(const std::vector<BYTE>& data, HENHMETAFILE hPicture,
                                   const SIZE& sizeContent)
{
    (void)data;
    (void)hPicture;
    (void)sizeContent;
}

void COleClientItem::OnChange(OLE_NOTIFICATION nCode, DWORD dwParam)
{
    (void)nCode;
    (void)dwParam;
}

void COleClientItem::OnDataChangedExternally(const std::vector<BYTE>& previousRecord)
{
    (void)previousRecord;
}
