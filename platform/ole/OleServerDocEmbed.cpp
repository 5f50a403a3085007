// The server document's object in its container item: reading, saving, notices.
#include "platform/ole/OleDocument.h"

BOOL COleServerDoc::OpenEmbedding(COleClientItem* pContainerItem)
{
    (void)pContainerItem;
    return FALSE;
}

BOOL COleServerDoc::SaveEmbedding()
{
    return FALSE;
}

void COleServerDoc::UpdateAllItems(COleServerItem* pSender, LPARAM lHint, CObject* pHint,
                                   DVASPECT nDrawAspect)
{
    (void)pSender;
    (void)lHint;
    (void)pHint;
    (void)nDrawAspect;
}

void COleServerDoc::NotifyChanged()
{
}

void COleServerDoc::NotifySaved()
{
}

void COleServerDoc::NotifyClosed()
{
}

CString COleServerDoc::GetEmbeddedTitle() const
{
    return CString();
}
