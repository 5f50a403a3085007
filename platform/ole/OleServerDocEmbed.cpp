// The server document's object in its container item: reading, saving, notices.
#include <cstdlib>

#include "platform/base/Archive.h"
#include "platform/base/MemFile.h"
#include "platform/mfc/DC.h"
#include "platform/ole/OleDocument.h"
#include "platform/ole/OleServerItem.h"
#include "platform/user/MessageBox.h"
#include "resources/PlatformIds.h"

namespace {

// The object's name in messages and titles: the item's type name, else the
// server document's title.
CString ObjectName(const COleClientItem* pItem, const CDocument& doc)
{
    if (pItem != nullptr && !pItem->GetTypeName().IsEmpty())
        return pItem->GetTypeName();
    return doc.GetTitle();
}

}  // namespace

BOOL COleServerDoc::OpenEmbedding(COleClientItem* pContainerItem)
{
    if (pContainerItem == nullptr)
        return FALSE;
    // The data is read from a copy: a failed read leaves the item as it was.
    std::vector<BYTE> data = pContainerItem->GetNativeData();
    const BOOL bWasEmbedded = m_bEmbedded;
    m_bEmbedded = TRUE;
    DeleteContents();
    try {
        if (!data.empty()) {
            CMemFile file(data.data(), static_cast<UINT>(data.size()));
            CArchive ar(&file, CArchive::load | CArchive::bNoFlushOnDelete);
            ar.m_pDocument = this;
            Serialize(ar);
            ar.Close();
        } else if (!OnNewDocument()) {
            throw CArchiveException(CArchiveException::generic);
        }
    } catch (CException&) {
        DeleteContents();
        m_bEmbedded = bWasEmbedded;
        CString strMessage;
        strMessage.Format(IDS_EMBEDDING_UNREADABLE, static_cast<LPCTSTR>(ObjectName(pContainerItem, *this)));
        AfxMessageBox(strMessage, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    m_pContainerItem = pContainerItem;
    pContainerItem->SetServerDoc(this);
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL COleServerDoc::MakeEmbeddedPicture(HENHMETAFILE& hPicture, SIZE& sizeContent)
{
    hPicture = nullptr;
    sizeContent = SIZE{0, 0};
    COleServerItem* pItem = GetEmbeddedItem();
    if (pItem == nullptr)
        return FALSE;
    // An extent of 0 (or one the item cannot give) keeps the container's;
    // an item that cannot draw still gives its size.
    CSize size;
    hPicture = pItem->RecordPicture(DVASPECT_CONTENT, size);
    sizeContent = size;
    return hPicture != nullptr;
}

BOOL COleServerDoc::SaveEmbedding()
{
    if (m_pContainerItem == nullptr)
        return FALSE;
    std::vector<BYTE> data;
    try {
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store | CArchive::bNoFlushOnDelete);
            ar.m_pDocument = this;
            Serialize(ar);
            ar.Close();
        }
        data.resize(file.GetLength());
        file.SeekToBegin();
        if (!data.empty() && file.Read(data.data(), static_cast<UINT>(data.size())) != data.size())
            return FALSE;
    } catch (CException&) {
        // Nothing half-written reaches the container.
        return FALSE;
    }
    HENHMETAFILE hPicture = nullptr;
    SIZE sizeContent{};
    MakeEmbeddedPicture(hPicture, sizeContent);
    m_pContainerItem->SetObjectData(data, hPicture, sizeContent);
    SetModifiedFlag(FALSE);
    NotifySaved();
    return TRUE;
}

void COleServerDoc::UpdateAllItems(COleServerItem* pSender, LPARAM lHint, CObject* pHint,
                                   DVASPECT nDrawAspect)
{
    // The document's one server item is its embedded item; its container
    // redraws from a new picture.
    (void)lHint;
    (void)pHint;
    (void)nDrawAspect;
    if (pSender != nullptr && pSender == m_pEmbeddedItem)
        return;
    NotifyChanged();
}

void COleServerDoc::NotifyChanged()
{
    if (m_pContainerItem == nullptr)
        return;
    // The picture and extent follow the object as it is edited; its data
    // goes to the container on Update, close or deactivation.
    HENHMETAFILE hPicture = nullptr;
    SIZE sizeContent{};
    if (MakeEmbeddedPicture(hPicture, sizeContent) || sizeContent.cx > 0)
        m_pContainerItem->SetObjectData(m_pContainerItem->GetNativeData(), hPicture, sizeContent);
    m_pContainerItem->OnChange(OLE_CHANGED, 0);
}

void COleServerDoc::NotifySaved()
{
    if (m_pContainerItem != nullptr)
        m_pContainerItem->OnChange(OLE_SAVED, 0);
}

void COleServerDoc::NotifyClosed()
{
    if (m_pContainerItem != nullptr)
        m_pContainerItem->OnChange(OLE_CLOSED, 0);
}

CString COleServerDoc::GetEmbeddedTitle() const
{
    const CString strObject = ObjectName(m_pContainerItem, *this);
    const auto* pContainer = m_pContainerItem != nullptr
        ? dynamic_cast<const CDocument*>(m_pContainerItem->GetDocument())
        : nullptr;
    if (pContainer == nullptr || pContainer->GetTitle().IsEmpty())
        return strObject;
    CString strTitle;
    strTitle.Format(IDS_EMBEDDING_TITLE, static_cast<LPCTSTR>(strObject),
                    static_cast<LPCTSTR>(pContainer->GetTitle()));
    return strTitle;
}
