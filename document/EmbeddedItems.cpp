// The document as the host of its embedded objects' items: the factory that
// makes a container item and lets it read itself from its data, and the undo
// step a server's change gets (see CEmbeddedItemHost).
#include <memory>

#include "document/DocumentBase.h"
#include "document/Drawing.h"
#include "document/VelmCntrItem.h"
#include "platform/base/Exceptions.h"
#include "platform/ole/OleItemDocument.h"

CEmbeddedItem* CDocumentBase::CreateItemFromData(CArchive& ar)
{
    // The container items live in the class library's document, which the
    // document class is; a document that is not one keeps no items.
    auto* pItemDocument = dynamic_cast<COleItemDocument*>(this);
    if (pItemDocument == nullptr)
        AfxThrowNotSupportedException();
    auto pItem = std::make_unique<CVelmCntrItem>(pItemDocument);
    // A failed read leaves the document without the item (its destructor
    // takes it out of the list again); the failure reaches the caller.
    pItem->Serialize(ar);
    return pItem.release();
}

BOOL CDocumentBase::BeginItemUndoStep()
{
    return BeginUndoTransaction() != nullptr ? TRUE : FALSE;
}

void CDocumentBase::EndItemUndoStep()
{
    EndUndoTransaction();
}

CEmbeddedItemHost* CDrawing::GetItemHost() const
{
    return m_pDocument;
}
