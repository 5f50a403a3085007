// CVelmoraView: Paste Special and Insert New Object through the platform's
// dialogs, the state of Paste Special and Copy Object, the embedded-object
// shape placed for a new item, and closing an item active in place when the
// user clicks into the map.
#include <memory>

#include "document/DrawingClipRecord.h"
#include "document/VelmCntrItem.h"
#include "document/VelmoraDoc.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/OleObj.h"
#include "platform/base/Exceptions.h"
#include "platform/base/GlobalMemory.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/WinApp.h"
#include "platform/ole/Clipboard.h"
#include "platform/ole/OleDataObject.h"
#include "platform/ole/OleInsertDialog.h"
#include "platform/ole/OlePasteSpecialDialog.h"
#include "platform/user/MessageBox.h"
#include "resources/PlatformIds.h"
#include "resources/ViewIds.h"
#include "view/SelItem.h"
#include "view/VelmoraView.h"

namespace {

// Puts clipboard data and newly created objects on the map at the middle of the window. The Paste
// Special handler lets the user choose a format, sends shapes, text and pictures through
// PasteSpecialShapes, and wraps anything else in a CVelmCntrItem. Insert New Object builds the
// same kind of item, and both handlers give it to AddEmbeddedItem. Until that call returns, the
// handler holds the item and deletes it on failure. Memory and framework exceptions stop in the
// handlers and lead to one shared failure message.
CLIPFORMAT DrawingFormat()
{
    return static_cast<CLIPFORMAT>(CVelmoraDoc::GetDrawingClipboardFormat());
}

CLIPFORMAT LibraryFormat()
{
    return static_cast<CLIPFORMAT>(::RegisterClipboardFormat("Tavolen Library Object"));
}

bool IsBitmapFormat(UINT cf)
{
    return cf == CF_BITMAP || cf == CF_DIB;
}

bool IsMetafileFormat(UINT cf)
{
    return cf == CF_METAFILEPICT || cf == CF_ENHMETAFILE;
}

}  // namespace

void CVelmoraView::OnUpdateEditPasteSpecial(CCmdUI* pCmdUI)
{
    BOOL bEnable = FALSE;
    // During text editing the clipboard is not opened at all and the command stays off. Otherwise
    // AttachClipboard has to come first, as the data object can answer for formats only once
    // attached.
    if (!IsEditingText()) {
        COleDataObject data;
        // The tests stop at the first that succeeds.
        bEnable = data.AttachClipboard()
                && (data.IsDataAvailable(DrawingFormat()) || COleClientItem::CanCreateFromData(&data)
                    || ::IsClipboardFormatAvailable(CF_TEXT) || data.IsDataAvailable(LibraryFormat()))
            ? TRUE
            : FALSE;
    }
    pCmdUI->Enable(bEnable);
}

void CVelmoraView::OnUpdateCopyObject(CCmdUI* pCmdUI)
{
    BOOL bEnable = FALSE;
    // One entry whose m_pSubShape equals its m_pShape is enough, whatever else is selected; an
    // empty selection leaves the command off.
    if (!IsEditingText())
        for (const auto& pItem : m_selection)
            bEnable = bEnable || pItem->m_pSubShape == pItem->m_pShape;
    pCmdUI->Enable(bEnable);
}

void CVelmoraView::ReportObjectFailure() const
{
    AfxMessageBox(IDS_FAILED_TO_CREATE_OBJECT, MB_OK);
}

// Takes the middle in device pixels and converts it in place, so an 800 by 600 window gives (400,
// 300) before DeviceToPagePoint. The connection partner is looked up before the new shape exists,
// so it cannot be that shape.
COleObj* CVelmoraView::AddEmbeddedItem(CVelmCntrItem* pItem)
{
    CRect rect;
    GetClientRect(&rect);
    CDPoint point((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    m_pContext->DeviceToPagePoint(point);
    return AddEmbeddedItemAt(pItem, point, GetConnectionPartner(FALSE), FALSE);
}

COleObj* CVelmoraView::AddEmbeddedItemAt(CVelmCntrItem* pItem, const CDPoint& page, CPaint* pPartner,
                                         BOOL bMakeRelative)
{
    m_pPageGroup->SetViewContext(m_pContext.get());
    auto pObject = std::make_unique<COleObj>(m_pPageGroup, page, pItem);
    // An embedded object draws neither an outline nor a shadow.
    pObject->SetLinePatternUndoable(0);
    pObject->SetShadowPatternUndoable(0);
    if (bMakeRelative) {
        pObject->MakeRelativeToParentB();
        pObject->MakeRelativeToParentA();
    }
    // The plain pointer is taken before the move, because pObject is null afterwards. Up to that
    // point the unique_ptr frees the shape if one of the setters throws.
    COleObj* pNew = pObject.get();
    AddInsertedObject(std::move(pObject), pPartner);
    return pNew;
}

// Returns 1 when something was pasted, 0 when nothing was and the caller must report it, and -1
// when the user has already seen a message about unreadable data. Shapes and text are placed by
// the page point, pictures by the client point in pixels.
int CVelmoraView::PasteSpecialShapes(COleDataObject* pData, UINT cf, CDPoint page, CPoint client)
{
    if (cf == DrawingFormat() || cf == LibraryFormat()) {
        // Data that cannot be read has been told already.
        if (PasteNativeData(pData, page))
            return 1;
        // PasteNativeData returns FALSE both for an unreadable record and for one that added no
        // objects. Reading the record again tells them apart: readable gives 0, unreadable gives
        // -1.
        CDrawingClipRecord record;
        return record.Read(pData, static_cast<CLIPFORMAT>(cf), FALSE, GetDocument()) ? 0 : -1;
    }
    if (cf == CF_TEXT)
        return PasteText(pData, page) ? 1 : 0;
    if (IsBitmapFormat(cf))
        return PasteBitmap(pData, client.x, client.y) != nullptr ? 1 : 0;
    if (IsMetafileFormat(cf))
        return PasteMetafile(pData, client.x, client.y) != nullptr ? 1 : 0;
    return 0;
}

void CVelmoraView::OnEditPasteSpecial()
{
    CVelmoraDoc* pDoc = GetDocument();
    if (pDoc == nullptr || m_pPageGroup == nullptr || m_pContext == nullptr)
        return;
    COlePasteSpecialDialog dlg(PSF_SELECTPASTE, nullptr, this);
    dlg.AddFormat(DrawingFormat(), TYMED_HGLOBAL, IDS_PASTE_SPECIAL_OBJECT, FALSE, FALSE);
    dlg.AddFormat(LibraryFormat(), TYMED_HGLOBAL, IDS_PASTE_SPECIAL_OBJECT, FALSE, FALSE);
    dlg.AddStandardFormats(TRUE);
    dlg.AddFormat(CF_TEXT, TYMED_HGLOBAL, AFX_IDS_PASTE_TEXT, FALSE, FALSE);
    if (dlg.DoModal() != IDOK)
        return;

    CWaitCursor wait;
    CRect rect;
    GetClientRect(&rect);
    // The halves stay fractional for the page conversion and are cut to whole pixels for pictures:
    // a width of 801 gives 400.5 for the former and 400 for the latter.
    const CDPoint client(rect.Width() / 2.0, rect.Height() / 2.0);
    CDPoint page = client;
    m_pContext->DeviceToPagePoint(page);
    const CPoint clientPoint(static_cast<int>(client.x), static_cast<int>(client.y));
    COleDataObject* pData = dlg.GetDataObject();
    const UINT cf = dlg.GetSelection();

    int nDone = 0;
    CVelmCntrItem* pItem = nullptr;
    try {
        // The chosen entry is followed strictly only for pictures. If the user picks CF_TEXT while
        // the data also offers the drawing format, the shapes are pasted, not the text.
        const bool bPicture = IsBitmapFormat(cf) || IsMetafileFormat(cf);
        if (!bPicture && pData->IsDataAvailable(DrawingFormat())) {
            // The map's own shapes win over every entry but the pictures.
            nDone = PasteSpecialShapes(pData, DrawingFormat(), page, clientPoint);
        } else if (!bPicture && pData->IsDataAvailable(LibraryFormat())) {
            nDone = PasteSpecialShapes(pData, LibraryFormat(), page, clientPoint);
        } else if (cf == CF_TEXT || bPicture) {
            nDone = PasteSpecialShapes(pData, cf, page, clientPoint);
        } else {
            // A refused CreateItem is turned into an exception so that it takes the same way out
            // as a failure while placing the item. In both cases pItem is still set and is deleted
            // below.
            pItem = new CVelmCntrItem(pDoc);
            if (!dlg.CreateItem(pItem))
                AfxThrowMemoryException();
            AddEmbeddedItem(pItem);
            // The page keeps the item from now on.
            pItem = nullptr;
            nDone = 1;
        }
    } catch (CException&) {
        nDone = 0;
    } catch (const std::bad_alloc&) {
        nDone = 0;
    }
    if (pItem != nullptr)
        pItem->Delete();
    // Only 0 is reported here; -1 stays silent so that the user does not get a second message for
    // the same data.
    if (nDone == 0) {
        wait.Restore();
        ReportObjectFailure();
    }
}

void CVelmoraView::OnInsertObject()
{
    CVelmoraDoc* pDoc = GetDocument();
    if (pDoc == nullptr || m_pPageGroup == nullptr || m_pContext == nullptr)
        return;
    COleInsertDialog dlg(IOF_SELECTCREATENEW, this);
    if (dlg.DoModal() != IDOK)
        return;

    CWaitCursor wait;
    CVelmCntrItem* pItem = nullptr;
    BOOL bDone = FALSE;
    try {
        pItem = new CVelmCntrItem(pDoc);
        if (!dlg.CreateItem(pItem))
            AfxThrowMemoryException();
        m_pContext->SetShapesChanged(1);
        AddEmbeddedItem(pItem);
        // The item is placed and bDone is set before activation. If the server then fails to open,
        // the object stays on the map, no message appears, and the cleanup below leaves the item
        // alone because pItem is already null.
        CVelmCntrItem* pPlaced = pItem;
        pItem = nullptr;
        bDone = TRUE;
        // A new object opens in its server for editing; a file does not.
        if (dlg.GetSelectionType() == COleInsertDialog::createNewItem)
            pPlaced->Activate(OLEIVERB_SHOW, this);
    } catch (CException&) {
    } catch (const std::bad_alloc&) {
    }
    if (pItem != nullptr)
        pItem->Delete();
    if (!bDone) {
        wait.Restore();
        ReportObjectFailure();
    }
}

// Returns TRUE only if an item was closed. An item that is active in another view of the same
// document, or not active in place, is left as it is and gives FALSE.
BOOL CVelmoraView::CloseInPlaceItem()
{
    CVelmoraDoc* pDoc = GetDocument();
    COleClientItem* pItem = pDoc != nullptr ? pDoc->GetInPlaceActiveItem(this) : nullptr;
    // The document answers with the selected object's item: only one that
    // is active in place in this view is closed.
    if (pItem == nullptr || !pItem->IsInPlaceActive() || pItem->GetActiveView() != this)
        return FALSE;
    pItem->Close();
    return TRUE;
}
