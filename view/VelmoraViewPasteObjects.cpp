// Pasting one new object from the clipboard's other formats: an embedded
// object, a bitmap, an enhanced metafile, or text. Each lands at the point
// given, selected alone, as one undo step joined to the connection anchor
// in a connect mode; a format the data offers but cannot give changes
// nothing.
#include <cmath>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "document/Page.h"
#include "document/UndoPayloads.h"
#include "document/VelmCntrItem.h"
#include "document/VelmoraDoc.h"
#include "engine/cells/ShapeRecords.h"
#include "engine/render/ClipboardText.h"
#include "engine/render/DrawingBase.h"
#include "engine/render/UndoKinds.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/RasterPicture.h"
#include "engine/shapes/VectorPictureMF.h"
#include "platform/base/CodePage.h"
#include "platform/base/Exceptions.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/Locale.h"
#include "platform/base/WideText.h"
#include "platform/gdi/Gdi.h"
#include "platform/ole/Clipboard.h"
#include "platform/ole/OleDataObject.h"
#include "view/ClipboardTextSegments.h"
#include "view/TransferLimits.h"
#include "view/VelmoraView.h"

namespace {

// Turns one clipboard format at a time into an object on the page. Each paste checks that the view
// can take it, fetches the data, settles who frees the handles and only then builds. Text ends in
// InsertPlainText and an embedded object in AddEmbeddedItemAt, while bitmaps and metafiles become
// pictures under the page root and meet in AddPastedPicture, which tests their size before
// numbering and inserting them. PasteText is given a page point; the others take device
// coordinates and convert them.
bool IsSensibleSize(const CPaint& shape)
{
    // The cast is needed because GetTransformCells is not const; the cells are only read here.
    const CTransformCells& x = *const_cast<CPaint&>(shape).GetTransformCells();
    return IsSensiblePictureSize(x.Width.GetValue(), x.Height.GetValue());
}

// A new object joins the page's root: the view's context, the root as its
// parent and the root's transform.
void JoinPageRoot(CPaint& shape, CViewContext* pContext, CPaint* pRoot)
{
    shape.SetViewContext(pContext);
    shape.SetParent(pRoot);
    shape.SetParentTransform(pRoot->GetLocalToPageTransform());
}

// Its id, and its cells made relative to the root, once it is kept.
void NumberOnPage(CPaint& shape)
{
    shape.AllocateID();
    shape.MakeRelativeToParentB();
    shape.MakeRelativeToParentA();
}

// The character set the data names for its text: CF_LOCALE's, else the
// user's locale's.
BYTE DataCharSet(COleDataObject* pData)
{
    BYTE nCharSet = ANSI_CHARSET;
    LCID lcid = ::GetUserDefaultLCID();
    if (HGLOBAL hLocale = pData->GetGlobalData(CF_LOCALE)) {
        // A block too short for a four-byte LCID is ignored, which leaves the user's locale in
        // force.
        if (::GlobalSize(hLocale) >= 4) {
            if (const auto* p = static_cast<const BYTE*>(::GlobalLock(hLocale))) {
                // Only the low word, the language identifier, is read, low byte first: bytes 09 04
                // give 0x0409, US English.
                lcid = static_cast<LCID>(p[0] | (p[1] << 8));
                ::GlobalUnlock(hLocale);
            }
        }
        ::GlobalFree(hLocale);
    }
    CharsetFromLocale(lcid, &nCharSet);
    return nCharSet;
}

// The 8-bit text of a CF_TEXT block, up to its first zero.
bool EightBitText(COleDataObject* pData, CString& strText)
{
    HGLOBAL hText = pData->GetGlobalData(CF_TEXT);
    if (hText == nullptr)
        return false;
    // The block's size bounds the scan below, so text without a closing zero ends at the end of
    // the block.
    const size_t nSize = ::GlobalSize(hText);
    bool bRead = false;
    if (const auto* p = static_cast<const char*>(::GlobalLock(hText))) {
        size_t n = 0;
        while (n < nSize && p[n] != '\0')
            ++n;
        strText = CString(std::string_view(p, n));
        ::GlobalUnlock(hText);
        // Set even when the text is empty, so that false means the block was missing or could not
        // be locked.
        bRead = true;
    }
    ::GlobalFree(hText);
    return bRead;
}

}  // namespace

// Tries the Unicode text first and falls back to CF_TEXT when it cannot be fetched or needs more
// than one character set. Without 8-bit text to fall back on, the paste then fails.
BOOL CVelmoraView::PasteText(COleDataObject* pData, CDPoint point)
{
    if (pData == nullptr || !m_pContext)
        return FALSE;
    const BOOL bUnicode = pData->IsDataAvailable(CF_UNICODETEXT);
    if (!bUnicode && !pData->IsDataAvailable(CF_TEXT))
        return FALSE;
    try {
        // The data's own character set guides the split of the Unicode text and also labels the
        // 8-bit text if that is used instead.
        BYTE nCharSet = DataCharSet(pData);
        CString strText;
        bool bHaveText = false;
        if (bUnicode) {
            HGLOBAL hWide = pData->GetGlobalData(CF_UNICODETEXT);
            const std::u16string wide = UnicodeTextOfBlock(hWide);
            if (hWide != nullptr)
                ::GlobalFree(hWide);
            const std::vector<CTextSegment> segments = SplitByCharset(wide, nCharSet);
            // A text object takes one character set: the Unicode text when
            // one holds it all, else the source's own 8-bit text.
            if (hWide != nullptr && segments.size() <= 1) {
                // No segments means empty text: strText stays empty and the data's character set
                // stands.
                if (!segments.empty()) {
                    strText = segments.front().strText;
                    nCharSet = segments.front().nCharSet;
                }
                bHaveText = true;
            }
        }
        // Two or more segments also lead here, with nCharSet still as DataCharSet gave it.
        if (!bHaveText && !EightBitText(pData, strText))
            return FALSE;
        // InsertPlainText takes device coordinates, so the page point is converted back.
        const CPoint ptDevice = m_pContext->PageToDevicePoint(point);
        return InsertPlainText(strText, nCharSet, ptDevice);
    } catch (CException&) {
        return FALSE;
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
}

BOOL CVelmoraView::PasteOleObject(COleDataObject* pData, int x, int y)
{
    CVelmoraDoc* pDoc = GetDocument();
    if (pData == nullptr || pDoc == nullptr || !m_pContext || m_pPageGroup == nullptr)
        return FALSE;
    auto* pItem = new CVelmCntrItem(pDoc);
    BOOL bMade = FALSE;
    try {
        // A failure may come as FALSE or as an exception; both end in the same clean-up below.
        bMade = pItem->CreateFromData(pData, OLERENDER_DRAW, 0, nullptr);
    } catch (CException&) {
        bMade = FALSE;
    }
    if (!bMade) {
        // The item was made for the document, so it is disposed of through its own Delete and not
        // the delete operator.
        pItem->Delete();
        return FALSE;
    }
    CDPoint ptPage(x, y);
    m_pContext->DeviceToPagePoint(ptPage);
    AddEmbeddedItemAt(pItem, ptPage, GetPasteAnchor(), TRUE);
    return TRUE;
}

// Returns the new picture, which the page owns by then, or null when nothing was inserted.
CRasterPicture* CVelmoraView::PasteBitmap(COleDataObject* pData, int x, int y)
{
    if (pData == nullptr || !m_pContext || m_pPageGroup == nullptr || GetDocument() == nullptr)
        return nullptr;
    FORMATETC format{CF_BITMAP, nullptr, DVASPECT_CONTENT, -1, TYMED_GDI};
    STGMEDIUM medium{};
    if (!pData->GetData(CF_BITMAP, &medium, &format))
        return nullptr;
    if (medium.tymed != TYMED_GDI || medium.hBitmap == nullptr) {
        ReleaseStgMedium(&medium);
        return nullptr;
    }
    // The picture owns what it is given: a bitmap that another object
    // keeps is not taken.
    if (medium.pUnkForRelease != nullptr) {
        ReleaseStgMedium(&medium);
        return nullptr;
    }
    auto hBitmap = static_cast<HBITMAP>(medium.hBitmap);
    HPALETTE hPalette = nullptr;
    FORMATETC paletteFormat{CF_PALETTE, nullptr, DVASPECT_CONTENT, -1, TYMED_GDI};
    STGMEDIUM paletteMedium{};
    // The palette is optional: if it is missing, of another medium or kept by another object, the
    // bitmap is pasted without one.
    if (pData->IsDataAvailable(CF_PALETTE) && pData->GetData(CF_PALETTE, &paletteMedium, &paletteFormat)) {
        // STGMEDIUM has no palette member; a TYMED_GDI palette travels in hBitmap.
        if (paletteMedium.pUnkForRelease == nullptr && paletteMedium.tymed == TYMED_GDI)
            hPalette = static_cast<HPALETTE>(paletteMedium.hBitmap);
        else
            ReleaseStgMedium(&paletteMedium);
    }
    CDPoint ptPage(x, y);
    m_pContext->DeviceToPagePoint(ptPage);
    // The picture is placed in the page group's own coordinates, hence the second conversion.
    const CDPoint local = m_pPageGroup->PageToLocal(ptPage);
    std::unique_ptr<CRasterPicture> pPicture;
    try {
        pPicture = std::make_unique<CRasterPicture>();
        JoinPageRoot(*pPicture, m_pContext.get(), m_pPageGroup);
        pPicture->SetBitmapHandle(hBitmap, hPalette, local.x, local.y, TRUE);
        // The picture owns both handles from here; clearing them keeps the catch block from
        // deleting them.
        hBitmap = nullptr;
        hPalette = nullptr;
    } catch (...) {
        if (hBitmap != nullptr)
            ::DeleteObject(hBitmap);
        if (hPalette != nullptr)
            ::DeleteObject(hPalette);
        return nullptr;
    }
    // Taken before the move empties pPicture, and returned only if the picture was kept, since a
    // refused one is destroyed with its unique_ptr.
    CRasterPicture* pNew = pPicture.get();
    return AddPastedPicture(std::move(pPicture)) ? pNew : nullptr;
}

CVectorPictureMF* CVelmoraView::PasteMetafile(COleDataObject* pData, int x, int y)
{
    if (pData == nullptr || !m_pContext || m_pPageGroup == nullptr || GetDocument() == nullptr)
        return nullptr;
    FORMATETC format{CF_ENHMETAFILE, nullptr, DVASPECT_CONTENT, -1, TYMED_ENHMF};
    STGMEDIUM medium{};
    if (!pData->GetData(CF_ENHMETAFILE, &medium, &format))
        return nullptr;
    if (medium.tymed != TYMED_ENHMF || medium.hEnhMetaFile == nullptr) {
        ReleaseStgMedium(&medium);
        return nullptr;
    }
    auto hMetafile = static_cast<HENHMETAFILE>(medium.hEnhMetaFile);
    // A metafile that another object keeps is copied first.
    if (medium.pUnkForRelease != nullptr) {
        // The copy must precede the release, which may destroy the original; from here hMetafile
        // is this method's own in either case.
        hMetafile = ::CopyEnhMetaFile(hMetafile, nullptr);
        ReleaseStgMedium(&medium);
        if (hMetafile == nullptr)
            return nullptr;
    }
    CDPoint ptPage(x, y);
    m_pContext->DeviceToPagePoint(ptPage);
    const CDPoint local = m_pPageGroup->PageToLocal(ptPage);
    std::unique_ptr<CVectorPictureMF> pPicture;
    try {
        pPicture = std::make_unique<CVectorPictureMF>();
        JoinPageRoot(*pPicture, m_pContext.get(), m_pPageGroup);
        pPicture->PlaceAt(local.x, local.y);
        pPicture->SetEnhMetaFile(hMetafile);
        // Ownership has passed to the picture, so the catch block must not delete the metafile as
        // well.
        hMetafile = nullptr;
    } catch (...) {
        if (hMetafile != nullptr)
            ::DeleteEnhMetaFile(hMetafile);
        return nullptr;
    }
    CVectorPictureMF* pNew = pPicture.get();
    return AddPastedPicture(std::move(pPicture)) ? pNew : nullptr;
}

BOOL CVelmoraView::AddPastedPicture(std::unique_ptr<CPaint> pPicture)
{
    // Tested before numbering, so a refused picture uses up no id; its content must already be
    // set, as the size is read from its cells.
    if (!IsSensibleSize(*pPicture))
        return FALSE;
    NumberOnPage(*pPicture);
    AddInsertedObject(std::move(pPicture), GetPasteAnchor());
    return TRUE;
}
