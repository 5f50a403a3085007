// COleClientItem: the item's life in its document, its aspects and extents,
// drawing, verbs, deletion with its sub-storage, and its stored layout.
#include "platform/ole/OleClientItem.h"

#include <string>

#include "platform/base/Archive.h"
#include "platform/base/Exceptions.h"
#include "platform/base/GlobalMemory.h"
#include "platform/mfc/DC.h"
#include "platform/ole/Clipboard.h"
#include "platform/ole/ForeignItemEdit.h"
#include "platform/ole/ItemData.h"
#include "platform/ole/OleClientItemInternal.h"
#include "platform/ole/OleDocument.h"
#include "platform/ole/OleItemDocument.h"

// Keeps an item's contents and the resources behind them: two owned metafiles, the data bytes and
// the link to its document. New contents are gathered in a Contents object and moved in by Adopt
// in one step, so a failure while gathering leaves the item as it was. Extents and drawing are
// then answered from what was adopted, per aspect. Delete and the destructor both empty the item
// and leave the document's list, and Delete cuts its document link so the two can run one after
// the other.
IMPLEMENT_SERIAL(COleClientItem, CObject, 0)

COleClientItem::Contents::~Contents()
{
    if (hPicture != nullptr)
        DeleteEnhMetaFile(hPicture);
    if (hIcon != nullptr)
        DeleteEnhMetaFile(hIcon);
}

COleClientItem::COleClientItem(COleItemDocument* pContainerDoc)
    : m_pDocument(pContainerDoc)
{
    if (m_pDocument != nullptr)
        m_pDocument->AddItem(this);
}

COleClientItem::~COleClientItem()
{
    // A server still running for the item closes without saving into it, and
    // the desktop's copy is no longer watched.
    if (m_pServerDoc != nullptr) {
        // Both links are cut before the close, so neither side finds the other while
        // OnCloseDocument runs. The local copy is needed because the member is already null by
        // then.
        COleServerDoc* pDoc = m_pServerDoc;
        m_pServerDoc = nullptr;
        pDoc->m_pContainerItem = nullptr;
        pDoc->OnCloseDocument();
    }
    delete CForeignItemEdit::Find(this);
    Clear();
    if (m_pDocument != nullptr)
        m_pDocument->RemoveItem(this);
}

// Nulls the handles after deleting them, so a second call, as when Delete is followed by the
// destructor, frees nothing twice. Names, extent and aspect stay as they are; Adopt overwrites
// them.
void COleClientItem::Clear()
{
    if (m_hPicture != nullptr)
        DeleteEnhMetaFile(m_hPicture);
    if (m_hIcon != nullptr)
        DeleteEnhMetaFile(m_hIcon);
    m_hPicture = nullptr;
    m_hIcon = nullptr;
    m_data.clear();
    m_kind = kindNone;
}

void COleClientItem::Adopt(Contents& contents)
{
    Clear();
    m_kind = contents.kind;
    m_data.swap(contents.data);
    m_strTypeName = contents.strTypeName;
    m_strExtension = contents.strExtension;
    m_strFileName = contents.strFileName;
    m_hPicture = contents.hPicture;
    m_hIcon = contents.hIcon;
    // The item owns both pictures now. Without these nulls the destructor of Contents would delete
    // them under the item.
    contents.hPicture = nullptr;
    contents.hIcon = nullptr;
    m_sizeContent = contents.sizeContent;
    m_bContentExtent = contents.bContentExtent;
    m_nDrawAspect = contents.nDrawAspect;
    m_scLast = S_OK;
}

void COleClientItem::SetDrawAspect(DVASPECT nDrawAspect)
{
    if (nDrawAspect == DVASPECT_CONTENT || nDrawAspect == DVASPECT_ICON)
        m_nDrawAspect = nDrawAspect;
}

BOOL COleClientItem::GetExtent(LPSIZE lpSize, DVASPECT nDrawAspect) const
{
    if (nDrawAspect == DVASPECT(-1))
        nDrawAspect = m_nDrawAspect;
    // The icon's extent is read from the icon picture itself, while the content extent is a stored
    // value. This is why SetExtent ignores every aspect but content.
    if (nDrawAspect == DVASPECT_ICON)
        return GetIconicExtent(lpSize);
    if (nDrawAspect != DVASPECT_CONTENT || !m_bContentExtent)
        return FALSE;
    *lpSize = m_sizeContent;
    return TRUE;
}

void COleClientItem::SetExtent(const SIZE& size, DVASPECT nDrawAspect)
{
    if (nDrawAspect != DVASPECT_CONTENT)
        return;
    m_sizeContent = size;
    m_bContentExtent = true;
}

BOOL COleClientItem::GetIconicExtent(LPSIZE lpSize) const
{
    SIZE size;
    if (m_hIcon == nullptr || !platform::EnhMetaFileExtent(m_hIcon, size))
        return FALSE;
    *lpSize = size;
    return TRUE;
}

HGLOBAL COleClientItem::GetIconicMetafile() const
{
    SIZE size;
    if (!GetIconicExtent(&size))
        return nullptr;
    return platform::MetaFilePictFromPicture(m_hIcon, size);
}

BOOL COleClientItem::SetIconicMetafile(HGLOBAL hMetaPict)
{
    // The new picture is made before the old one is deleted, so a bad block leaves the old icon in
    // use.
    HENHMETAFILE hIcon = platform::PictureFromMetaFilePict(hMetaPict);
    if (hIcon == nullptr)
        return FALSE;
    if (m_hIcon != nullptr)
        DeleteEnhMetaFile(m_hIcon);
    m_hIcon = hIcon;
    return TRUE;
}

BOOL COleClientItem::Draw(CDC* pDC, LPCRECT lpBounds, DVASPECT nDrawAspect)
{
    if (pDC == nullptr || pDC->GetSafeHdc() == nullptr || lpBounds == nullptr)
        return FALSE;
    // Only a zero width or height is refused. A rectangle with top above bottom in value, as in
    // mapping modes whose y axis points up, is still drawn.
    if (lpBounds->left == lpBounds->right || lpBounds->top == lpBounds->bottom)
        return FALSE;
    if (nDrawAspect == DVASPECT(-1))
        nDrawAspect = m_nDrawAspect;
    HENHMETAFILE hPicture = nDrawAspect == DVASPECT_ICON ? m_hIcon : m_hPicture;
    if (hPicture != nullptr) {
        PlayEnhMetaFile(pDC->GetSafeHdc(), hPicture, lpBounds);
        return TRUE;
    }
    // No picture of the object: a frame with its type name, so the user
    // still sees where it is and what it is.
    pDC->SaveDC();
    pDC->SelectStockObject(NULL_BRUSH);
    pDC->SelectStockObject(BLACK_PEN);
    pDC->Rectangle(lpBounds);
    RECT text = *lpBounds;
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(RGB(0, 0, 0));
    const CString strName = m_strTypeName.IsEmpty() ? CString("Object") : m_strTypeName;
    pDC->DrawText(strName, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    pDC->RestoreDC(-1);
    return TRUE;
}

BOOL COleClientItem::DoVerb(LONG nVerb)
{
    switch (m_kind) {
    case kindPackage:
        if (nVerb != OLEIVERB_PRIMARY && nVerb != OLEIVERB_OPEN && nVerb != OLEIVERB_SHOW) {
            m_scLast = E_INVALIDARG;
            return FALSE;
        }
        // Opener results follow the ShellExecute convention: values above 32 mean success, so
        // SE_ERR_FNF (2) ends as E_FAIL.
        if (OpenItemData(m_data.data(), m_data.size(), m_strExtension) > 32) {
            m_scLast = S_OK;
            return TRUE;
        }
        m_scLast = E_FAIL;
        return FALSE;
    case kindStatic:
        m_scLast = OLE_E_STATIC;
        return FALSE;
    default:
        // Running the object's program is not supported: the caller reports it.
        m_scLast = OLE_E_NOTRUNNING;
        return FALSE;
    }
}

namespace {

// Number 7 gives "Embedding 7". Widening byte by byte is correct here because the text is plain
// ASCII.
std::u16string StorageName(DWORD dwNumber)
{
    const std::string name = "Embedding " + std::to_string(dwNumber);
    return std::u16string(name.begin(), name.end());
}

}  // namespace

void COleClientItem::Delete(BOOL bAutoDelete)
{
    IStorage* pRoot = m_pDocument != nullptr ? m_pDocument->GetRootStorage() : nullptr;
    // The number is needed to name the sub-storage, so this comes before it is reset. Zero means
    // the item was not stored in one.
    if (pRoot != nullptr && m_dwItemNumber != 0)
        pRoot->DestroyElement(StorageName(m_dwItemNumber).c_str());
    m_dwItemNumber = 0;
    Clear();
    if (m_pDocument != nullptr)
        m_pDocument->RemoveItem(this);
    // Keeps the destructor that "delete this" runs from taking the item out of the list a second
    // time.
    m_pDocument = nullptr;
    if (bAutoDelete)
        delete this;
}
