// The container item while its object runs: changes, position, activation.
#include "document/VelmCntrItem.h"
#include "document/VelmoraDoc.h"
#include "platform/mfc/Geometry.h"

CVelmoraDoc* CVelmCntrItem::GetDocument() const
{
    return dynamic_cast<CVelmoraDoc*>(COleClientItem::GetDocument());
}

CMapViewBase* CVelmCntrItem::GetActiveView() const
{
    return nullptr;
}

void CVelmCntrItem::OnChange(OLE_NOTIFICATION nCode, DWORD dwParam)
{
    COleClientItem::OnChange(nCode, dwParam);
}

void CVelmCntrItem::OnDataChangedExternally(const std::vector<BYTE>& previousRecord)
{
    COleClientItem::OnDataChangedExternally(previousRecord);
}

void CVelmCntrItem::OnGetItemPosition(CRect& rPosition)
{
    rPosition.SetRectEmpty();
}

BOOL CVelmCntrItem::OnChangeItemPosition(const CRect& rectPos)
{
    return COleClientItem::OnChangeItemPosition(rectPos);
}

void CVelmCntrItem::OnActivate()
{
    COleClientItem::OnActivate();
}

void CVelmCntrItem::OnDeactivateUI(BOOL bUndoable)
{
    COleClientItem::OnDeactivateUI(bUndoable);
}

BOOL CVelmCntrItem::CanActivate()
{
    return FALSE;
}
