// AutoLinkText: an object whose typed text holds an internet address links
// to it, and a double click then follows the link; both changes are undo
// records of the transaction of the edit.
#include "view/VelmoraView.h"

#include <new>

#include "document/Drawing.h"
#include "document/VelmoraDoc.h"
#include "engine/cells/TextUtil.h"
#include "engine/render/UndoKinds.h"
#include "engine/shapes/Hyperlink.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/TextBlock.h"
#include "platform/user/MessageBox.h"
#include "resources/DocumentIds.h"

void CVelmoraView::AutoLinkText(CPaint* pShape)
{
    CTextBlock* pText = pShape != nullptr ? pShape->GetTextBlock(0) : nullptr;
    CVelmoraDoc* pDoc = GetDocument();
    if (pText == nullptr || pDoc == nullptr)
        return;
    // A link the user set stays whatever is typed.
    const CHyperlink* pOld = pShape->GetHyperlink();
    if (pOld != nullptr && pOld->m_bUrlAutoParse == 0)
        return;
    // Only the address itself is linked, not the words around it.
    CString strAddress = pText->GetText();
    if (!FindUrlInText(strAddress))
        return;
    std::unique_ptr<CHyperlink> pLink(new (std::nothrow) CHyperlink);
    if (pLink == nullptr) {
        // The object keeps its link; nothing changed.
        AfxMessageBox(IDS_NOT_ENOUGH_MEMORY, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    pLink->m_nLinkType = LINK_INTERNET;
    pLink->m_strAddress = strAddress;
    pLink->m_bUrlAutoParse = 1;

    // The editor calls this inside the edit's transaction; a call outside
    // one makes a step of its own, so that Undo still takes the link away.
    CDrawing* pDrawing = pDoc->GetDrawing();
    const bool bOwnTransaction = !pDrawing->IsUndoTransactionOpen();
    if (bOwnTransaction)
        pDoc->BeginUndoTransaction();
    pShape->SetHyperlinkUndoable(std::move(pLink), UNDO_KIND_HYPERLINK_EDITED);
    pShape->SetHyperlinkTarget(pDrawing->GetPageID(m_nCurPage));
    MatchDblClickToLink(*pShape, TRUE);
    if (bOwnTransaction)
        pDoc->EndUndoTransaction();
}
