// The map view's clipboard commands: Copy, Cut, Paste and the context menu's
// Paste with their states, the clipboard's choice among the paste routines
// (VelmoraViewPaste*.cpp) and the message of data that cannot be read.
#include <memory>
#include <new>

#include "document/VelmoraDoc.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/ShapeCodes.h"
#include "platform/base/Exceptions.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/WinApp.h"
#include "platform/ole/Clipboard.h"
#include "platform/ole/OleClientItem.h"
#include "platform/ole/OleDataObject.h"
#include "platform/ole/OleException.h"
#include "platform/user/ControlMessages.h"
#include "resources/DocumentIds.h"
#include "resources/ViewIds.h"
#include "view/TransferLimits.h"
#include "view/VelmoraView.h"

namespace {

// Registering a name again returns the same format number, in this process as in others, so the
// number needs no cache and matches what another running instance put on the clipboard.
CLIPFORMAT DrawingFormat()
{
    return static_cast<CLIPFORMAT>(::RegisterClipboardFormat("Tavolen Drawing"));
}

CLIPFORMAT LibraryFormat()
{
    return static_cast<CLIPFORMAT>(::RegisterClipboardFormat("Tavolen Library Object"));
}

// Asks the system directly, without attaching a data object, so it answers even while another
// program has the clipboard open.
BOOL HasText()
{
    return ::IsClipboardFormatAvailable(CF_TEXT) || ::IsClipboardFormatAvailable(CF_UNICODETEXT);
}

// The editor's selection holds text to copy.
BOOL EditorHasSelection(CTextEditCtrl* pEditor)
{
    if (pEditor == nullptr || pEditor->GetSafeHwnd() == nullptr)
        return FALSE;
    // A bit test, because the selection type combines flags. A selection holding only an embedded
    // object sets neither bit and counts as nothing to copy.
    return (pEditor->GetSelectionType() & (SEL_TEXT | SEL_MULTICHAR)) != 0;
}

}  // namespace

// During a text edit only text counts. Otherwise any format that PasteClipboardAt can start from
// enables the command, which does not promise that the data can be read.
BOOL CVelmoraView::CanPasteClipboard()
{
    if (IsEditingText())
        return HasText();
    COleDataObject data;
    // A clipboard that cannot be attached only greys the command here; PasteClipboardAt throws in
    // the same case.
    if (!data.AttachClipboard())
        return FALSE;
    // Bitmaps and metafiles are not asked for by name: they enable Paste only when
    // CanCreateFromData accepts the data.
    return data.IsDataAvailable(DrawingFormat()) || COleClientItem::CanCreateFromData(&data)
        || data.IsDataAvailable(CF_TEXT) || data.IsDataAvailable(CF_UNICODETEXT)
        || data.IsDataAvailable(LibraryFormat());
}

void CVelmoraView::OnUpdateEditCopy(CCmdUI* pCmdUI)
{
    if (IsEditingText())
        pCmdUI->Enable(EditorHasSelection(GetTextEditor()));
    else
        pCmdUI->Enable(CountSelectedNonGuides() > 0);
}

void CVelmoraView::OnUpdateEditCut(CCmdUI* pCmdUI)
{
    if (IsEditingText()) {
        pCmdUI->Enable(EditorHasSelection(GetTextEditor()));
        return;
    }
    // Only objects selected as a whole: a member being edited inside its
    // group cannot be cut out of it.
    BOOL bEnable = FALSE;
    // One whole object is enough. A guide plus a group with a member picked inside it leaves Cut
    // off; one more shape selected as a whole turns it on.
    for (const auto& pItem : m_selection) {
        const CPaint* pObject = pItem->m_pShape;
        if (pObject == nullptr || pObject->GetType() == SHAPE_GUIDE)
            continue;
        // A null sub-shape and one equal to the object itself both mean that the object is
        // selected as a whole.
        if (pItem->m_pSubShape == nullptr || pItem->m_pSubShape == pObject) {
            bEnable = TRUE;
            break;
        }
    }
    pCmdUI->Enable(bEnable);
}

void CVelmoraView::OnUpdateEditPaste(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(CanPasteClipboard());
}

void CVelmoraView::OnUpdateEditDuplicate(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!IsEditingText() && GetSelectionCount() > 0);
}

// FALSE means that nothing was copied; OnEditCut relies on this to leave the objects in place.
BOOL CVelmoraView::CopySelection(BOOL bSubObjects)
{
    if (IsEditingText()) {
        if (!EditorHasSelection(GetTextEditor()))
            return FALSE;
        return CopyEditorText();
    }
    return CopyObjectCommand(bSubObjects);
}

void CVelmoraView::OnEditCopy()
{
    CopySelection(TRUE);
}

void CVelmoraView::OnEditCut()
{
    if (IsEditingText()) {
        CTextEditCtrl* pEditor = GetTextEditor();
        // The text leaves the editor only once the clipboard holds it.
        if (EditorHasSelection(pEditor) && CopyEditorText())
            pEditor->Clear();
        // Returns even when nothing was cut from the editor, so that the objects selected behind
        // the edit are not deleted instead.
        return;
    }
    if (!CopySelection(FALSE))
        return;
    if (DeleteSelection(TRUE, TRUE) != 0) {
        if (CVelmoraDoc* pDoc = GetDocument())
            pDoc->RefreshAllViews();
    }
}

void CVelmoraView::ReportUnreadableClipboard()
{
    AfxMessageBox(IDS_CLIPBOARD_UNREADABLE, MB_OK | MB_ICONEXCLAMATION);
}

// Tries text into an open editor first, then the program's own formats, then foreign data in an
// order set by bContext. A clipboard that cannot be opened leaves as a COleException, which both
// callers catch.
void CVelmoraView::PasteClipboardAt(CPoint ptDevice, BOOL bContext)
{
    if (!m_pContext || m_pPageGroup == nullptr)
        return;
    CWaitCursor wait;
    // The point is converted in place. Native data and text take this page point, while the
    // picture and OLE routines take the device point.
    CDPoint ptPage(ptDevice.x, ptDevice.y);
    m_pContext->DeviceToPagePoint(ptPage);
    if (IsEditingText()) {
        if (HasText()) {
            PasteClipboardText(ptDevice);
            return;
        }
        // Without text on the clipboard the edit ends first, and the data is then pasted on the
        // page as usual.
        EndTextEdit(TRUE);
    }
    // Attached outside the try block, so the handlers below do not see this failure and the caller
    // reports it.
    COleDataObject data;
    if (!data.AttachClipboard())
        AfxThrowOleException(CLIPBRD_E_CANT_OPEN);
    try {
        // The program's own formats win over everything else offered with them; no other format is
        // tried afterwards.
        if (data.IsDataAvailable(DrawingFormat()) || data.IsDataAvailable(LibraryFormat())) {
            PasteNativeData(&data, ptPage);
            return;
        }
        const BOOL bBitmap = data.IsDataAvailable(CF_BITMAP);
        const BOOL bMetafile = data.IsDataAvailable(CF_METAFILEPICT) || data.IsDataAvailable(CF_ENHMETAFILE);
        const BOOL bText = data.IsDataAvailable(CF_TEXT) || data.IsDataAvailable(CF_UNICODETEXT);
        // A metafile no page holds makes neither a picture nor an embedded
        // one of its size; a file list the platform would read only the
        // start of embeds nothing.
        if ((bMetafile && IsMetafileFrameTooLarge(&data, m_pContext->GetDrawingScale()))
            || IsFileListTooLong(&data)) {
            ReportUnreadableClipboard();
            return;
        }
        BOOL bDone = FALSE;
        // With a bitmap and text on offer, Paste tries the OLE object, the bitmap, then the text.
        // The context menu tries the bitmap, then the OLE object, and never the text. Each later
        // attempt runs only if the earlier ones gave nothing.
        if (!bContext) {
            bDone = PasteOleObject(&data, ptDevice.x, ptDevice.y);
            if (!bDone && bBitmap)
                bDone = PasteBitmap(&data, ptDevice.x, ptDevice.y) != nullptr;
            if (!bDone && bMetafile)
                bDone = PasteMetafile(&data, ptDevice.x, ptDevice.y) != nullptr;
            if (!bDone && bText)
                bDone = PasteText(&data, ptPage);
        } else if (bBitmap) {
            bDone = PasteBitmap(&data, ptDevice.x, ptDevice.y) != nullptr;
            if (!bDone)
                bDone = PasteOleObject(&data, ptDevice.x, ptDevice.y);
        } else if (bMetafile) {
            bDone = PasteMetafile(&data, ptDevice.x, ptDevice.y) != nullptr;
            if (!bDone)
                bDone = PasteOleObject(&data, ptDevice.x, ptDevice.y);
        } else {
            bDone = PasteOleObject(&data, ptDevice.x, ptDevice.y);
            if (!bDone && bText)
                bDone = PasteText(&data, ptPage);
        }
        // Formats offered but none of them gave anything (an embeddable
        // picture among them): the data is damaged or beyond what the
        // program takes.
        if (!bDone && (bBitmap || bMetafile || bText || COleClientItem::CanCreateFromData(&data)))
            ReportUnreadableClipboard();
    } catch (COleException& e) {
        // This handler must stay ahead of the CException one, its base class, which would
        // otherwise replace the specific OLE message with the general one.
        e.ReportError(MB_OK | MB_ICONEXCLAMATION);
    } catch (CException&) {
        ReportUnreadableClipboard();
    } catch (const std::bad_alloc&) {
        AfxMessageBox(IDS_NOT_ENOUGH_MEMORY, MB_OK | MB_ICONEXCLAMATION);
    }
}

void CVelmoraView::OnEditPaste()
{
    // The menu command has no pointer position to use, so the paste goes to the middle of the
    // window.
    CPoint centre;
    GetClientCenter(&centre);
    try {
        PasteClipboardAt(centre, FALSE);
    } catch (COleException& e) {
        e.ReportError(MB_OK | MB_ICONEXCLAMATION);
    }
}

void CVelmoraView::OnContextPaste()
{
    try {
        // Pastes at the stored mouse point, in device coordinates, and prefers pictures to OLE
        // objects.
        PasteClipboardAt(m_ptMouseDev, TRUE);
    } catch (COleException& e) {
        e.ReportError(MB_OK | MB_ICONEXCLAMATION);
    }
}
