// COleDocument's item list and storage, COleLinkingDoc's empty registration,
// and COleServerDoc's embedded item and not-embedded defaults.
#include "platform/ole/OleDocument.h"

#include "platform/ole/OleClientItem.h"
#include "platform/ole/OleServerItem.h"

IMPLEMENT_DYNAMIC(COleDocument, CDocument)
IMPLEMENT_DYNAMIC(COleLinkingDoc, COleDocument)
IMPLEMENT_DYNAMIC(COleServerDoc, COleLinkingDoc)

COleDocument::~COleDocument()
{
    COleDocument::DeleteContents();
    SetRootStorage(nullptr);
}

COleClientItem* COleDocument::GetNextClientItem(POSITION& rPosition) const
{
    return static_cast<COleClientItem*>(m_docItemList.GetNext(rPosition));
}

void COleDocument::AddItem(COleClientItem* pItem)
{
    if (pItem != nullptr && m_docItemList.Find(pItem) == nullptr)
        m_docItemList.AddTail(pItem);
}

void COleDocument::RemoveItem(COleClientItem* pItem)
{
    if (POSITION pos = m_docItemList.Find(pItem))
        m_docItemList.RemoveAt(pos);
}

DWORD COleDocument::GetNewItemNumber()
{
    return m_dwNextItemNumber++;
}

void COleDocument::SetRootStorage(IStorage* pStorage)
{
    if (pStorage != nullptr)
        pStorage->AddRef();
    if (m_lpRootStg != nullptr)
        m_lpRootStg->Release();
    m_lpRootStg = pStorage;
}

COleClientItem* COleDocument::GetInPlaceActiveItem(CWnd*)
{
    return nullptr;
}

void COleDocument::DeleteContents()
{
    // Each item leaves the list as it is deleted.
    while (!m_docItemList.IsEmpty()) {
        auto* pItem = static_cast<COleClientItem*>(m_docItemList.GetHead());
        delete pItem;
        if (!m_docItemList.IsEmpty() && m_docItemList.GetHead() == pItem)
            m_docItemList.RemoveHead();
    }
    CDocument::DeleteContents();
}

BOOL COleLinkingDoc::Register(COleObjectFactory*, LPCTSTR)
{
    return TRUE;
}

void COleLinkingDoc::Revoke()
{
}

void COleLinkingDoc::OnCloseDocument()
{
    Revoke();
    // May delete this document.
    COleDocument::OnCloseDocument();
}

COleServerDoc::~COleServerDoc()
{
    delete m_pEmbeddedItem;
}

COleServerItem* COleServerDoc::GetEmbeddedItem()
{
    if (m_pEmbeddedItem == nullptr)
        m_pEmbeddedItem = OnGetEmbeddedItem();
    return m_pEmbeddedItem;
}

COleServerItem* COleServerDoc::OnGetEmbeddedItem()
{
    return nullptr;
}

void COleServerDoc::OnDeactivate()
{
}

void COleServerDoc::OnDeactivateUI(BOOL)
{
}

void COleServerDoc::OnSetItemRects(LPCRECT, LPCRECT)
{
}

void COleServerDoc::OnFrameWindowActivate(BOOL)
{
}

void COleServerDoc::OnShowControlBars(CFrameWnd*, BOOL)
{
}

void COleServerDoc::OnResizeBorder(LPCRECT, void*, BOOL)
{
}

BOOL COleServerDoc::SaveModified()
{
    if (IsEmbedded())
        return TRUE;
    return COleLinkingDoc::SaveModified();
}
