// The server item: extent, drawing, verbs and opening.
#include "document/VelmSrvrItem.h"

#include "document/VelmoraDoc.h"

IMPLEMENT_DYNAMIC(CVelmSrvrItem, COleServerItem)

CVelmSrvrItem::CVelmSrvrItem(CVelmoraDoc* pDoc, CGroup* pGroup)
    : m_pDocument(pDoc)
    , m_pGroup(pGroup)
{
}

CVelmSrvrItem::~CVelmSrvrItem() = default;

CSize CVelmSrvrItem::ExtentOfBounds(double dWidth, double dHeight)
{
    (void)dWidth;
    (void)dHeight;
    return CSize(0, 0);
}

BOOL CVelmSrvrItem::OnGetExtent(DVASPECT nDrawAspect, CSize& rSize)
{
    return COleServerItem::OnGetExtent(nDrawAspect, rSize);
}

BOOL CVelmSrvrItem::OnDraw(CDC* pDC, CSize& rSize)
{
    (void)pDC;
    (void)rSize;
    return FALSE;
}

void CVelmSrvrItem::OnDoVerb(LONG iVerb)
{
    (void)iVerb;
}

void CVelmSrvrItem::OnOpen()
{
}
