// The server document active in place in a container view.
#include "platform/ole/OleDocument.h"

BOOL COleServerDoc::ActivateInPlace(CView* pContainerView, BOOL bUIActivate)
{
    (void)pContainerView;
    (void)bUIActivate;
    return FALSE;
}

void COleServerDoc::DeactivateInPlace()
{
}
