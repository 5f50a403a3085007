// The container item served in this process: new objects, verbs, notifications.
#include "platform/mfc/DocTemplate.h"
#include "platform/ole/ForeignItemEdit.h"
#include "platform/ole/OleClientItem.h"
#include "platform/ole/OleDocument.h"
#include "platform/ole/OleTemplateServer.h"

namespace {

// The class named is not in the process's class table.
constexpr HRESULT REGDB_E_CLASSNOTREG = MakeHResult(0x80040154u);

// A new server document of the class, not yet holding the object.
COleServerDoc* MakeServerDoc(const COleServerClass& entry)
{
    if (entry.pServer != nullptr)
        return entry.pServer->OnCreateObject();
    if (entry.pTemplate == nullptr)
        return nullptr;
    CDocument* pDoc = entry.pTemplate->CreateNewDocument();
    auto* pServerDoc = dynamic_cast<COleServerDoc*>(pDoc);
    if (pServerDoc == nullptr && pDoc != nullptr) {
        entry.pTemplate->RemoveDocument(pDoc);
        delete pDoc;
    }
    return pServerDoc;
}

// A server document that never took the object goes without a trace.
void DiscardServerDoc(COleServerDoc* pDoc)
{
    if (CDocTemplate* pTemplate = pDoc->GetDocTemplate())
        pTemplate->RemoveDocument(pDoc);
    delete pDoc;
}

}  // namespace

BOOL COleClientItem::CreateNewItem(REFCLSID clsid, OLERENDER render, CLIPFORMAT cfFormat,
                                   LPFORMATETC lpFormatEtc)
{
    m_scLast = S_OK;
    if ((render != OLERENDER_DRAW && render != OLERENDER_NONE) || cfFormat != 0 || lpFormatEtc != nullptr) {
        m_scLast = E_INVALIDARG;
        return FALSE;
    }
    const COleServerClass* pEntry = COleServerClassTable::Get().Find(clsid);
    if (pEntry == nullptr) {
        m_scLast = REGDB_E_CLASSNOTREG;
        return FALSE;
    }
    COleServerDoc* pDoc = MakeServerDoc(*pEntry);
    if (pDoc == nullptr) {
        m_scLast = E_FAIL;
        return FALSE;
    }
    const ItemKind kindBefore = m_kind;
    const CString strTypeBefore = m_strTypeName;
    m_kind = kindEmbedded;
    m_strTypeName = pEntry->strLongName;
    if (!pDoc->NewEmbedding(this)) {
        m_kind = kindBefore;
        m_strTypeName = strTypeBefore;
        m_pServerDoc = nullptr;
        DiscardServerDoc(pDoc);
        m_scLast = E_FAIL;
        return FALSE;
    }
    // The new object is loaded, its server kept until the item closes it.
    m_nItemState = loadedState;
    return TRUE;
}

BOOL COleClientItem::Activate(LONG nVerb, CView* pView)
{
    m_scLast = S_OK;
    if (m_kind == kindEmbedded && IsServedHere()) {
        if (m_pServerDoc == nullptr) {
            const COleServerClass* pEntry = COleServerClassTable::Get().FindByTypeName(m_strTypeName);
            COleServerDoc* pDoc = MakeServerDoc(*pEntry);
            if (pDoc == nullptr) {
                m_scLast = E_FAIL;
                return FALSE;
            }
            if (!pDoc->OpenEmbedding(this)) {
                DiscardServerDoc(pDoc);
                m_scLast = E_FAIL;
                return FALSE;
            }
        }
        COleServerDoc* pDoc = m_pServerDoc;
        if (nVerb == OLEIVERB_UIACTIVATE || nVerb == OLEIVERB_INPLACEACTIVATE) {
            if (pView == nullptr || !pDoc->ActivateInPlace(pView, nVerb == OLEIVERB_UIACTIVATE)) {
                m_scLast = E_FAIL;
                return FALSE;
            }
            return TRUE;
        }
        if (nVerb == OLEIVERB_HIDE) {
            // Hiding an object active in place ends in-place editing.
            if (pDoc->IsInPlaceActive())
                pDoc->DeactivateInPlace();
            else
                pDoc->OnShowDocument(FALSE);
            return TRUE;
        }
        if (nVerb < OLEIVERB_OPEN || nVerb > 1) {
            m_scLast = E_INVALIDARG;
            return FALSE;
        }
        pDoc->OnShowDocument(TRUE);
        if (pDoc->m_pOpenFrame == nullptr) {
            // No window could be made for it: the object stays loaded.
            m_scLast = E_FAIL;
            return FALSE;
        }
        m_nItemState = openState;
        OnChange(OLE_CHANGED_STATE, openState);
        return TRUE;
    }
    if (m_kind == kindPackage && nVerb >= OLEIVERB_OPEN && nVerb <= 1) {
        // Other programs' data: the desktop edits a watched private copy.
        CForeignItemEdit* pEdit = CForeignItemEdit::Find(this);
        if (pEdit == nullptr)
            pEdit = new CForeignItemEdit(*this);
        if (!pEdit->Open()) {
            m_scLast = E_FAIL;
            delete pEdit;
            return FALSE;
        }
        return TRUE;
    }
    return DoVerb(nVerb);
}

BOOL COleClientItem::IsServedHere() const
{
    return m_kind == kindEmbedded && COleServerClassTable::Get().FindByTypeName(m_strTypeName) != nullptr;
}

void COleClientItem::Close()
{
    if (m_pServerDoc == nullptr)
        return;
    // The server saves a changed object into the item as it closes.
    m_pServerDoc->OnCloseDocument();
    m_pServerDoc = nullptr;
    m_nItemState = loadedState;
}

void COleClientItem::SetObjectData(const std::vector<BYTE>& data, HENHMETAFILE hPicture,
                                   const SIZE& sizeContent)
{
    if (&data != &m_data)
        m_data = data;
    if (m_kind == kindNone)
        m_kind = kindEmbedded;
    if (hPicture != nullptr && hPicture != m_hPicture) {
        if (m_hPicture != nullptr)
            DeleteEnhMetaFile(m_hPicture);
        m_hPicture = hPicture;
        m_bPictureStale = FALSE;
    }
    // An extent of 0 keeps the item's: a server that cannot size its object
    // must not make it vanish.
    if (sizeContent.cx > 0 && sizeContent.cy > 0) {
        m_sizeContent = sizeContent;
        m_bContentExtent = true;
    }
}

void COleClientItem::OnChange(OLE_NOTIFICATION nCode, DWORD dwParam)
{
    (void)dwParam;
    if (nCode == OLE_CLOSED)
        m_nItemState = loadedState;
}

void COleClientItem::OnDataChangedExternally(const std::vector<BYTE>& previousRecord)
{
    (void)previousRecord;
    OnChange(OLE_CHANGED, 0);
}
