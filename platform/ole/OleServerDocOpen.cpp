// The server document opened in a window of its own.
#include "platform/ole/OleDocument.h"

void COleServerDoc::OnShowDocument(BOOL bShow)
{
    (void)bShow;
}

BOOL COleServerDoc::OnUpdateDocument()
{
    return FALSE;
}

void COleServerDoc::OnFileUpdate()
{
}

void COleServerDoc::OnFileCloseAndReturn()
{
}

void COleServerDoc::OnCloseDocument()
{
    COleLinkingDoc::OnCloseDocument();
}
