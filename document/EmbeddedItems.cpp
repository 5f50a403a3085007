// The document as the host of its embedded objects' items: the factory that
// reads an item back from its data, and the undo step a server's change gets
// (see CEmbeddedItemHost).
#include "document/DocumentBase.h"
#include "document/Drawing.h"
#include "platform/base/Exceptions.h"

CEmbeddedItem* CDocumentBase::CreateItemFromData(CArchive&)
{
    // FIXME(issue 51): the document's container items (a COM-style client
    // item on its storage) are still to come; until then no item can be read
    // back, and the caller keeps the data it had.
    AfxThrowNotSupportedException();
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
