// The server document opened in a window of its own.
#include "platform/mfc/DocTemplate.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/ole/OleDocument.h"
#include "platform/user/ControlCodes.h"

// Runs an embedded object in a window of its own, from a new document to its close. NewEmbedding
// links document and item to each other and saves at once, so that the item has data from the
// start. OnShowDocument makes the frame on the first showing and reuses it later. Edits go back
// through SaveEmbedding, on update or on close.
BOOL COleServerDoc::NewEmbedding(COleClientItem* pContainerItem)
{
    if (pContainerItem == nullptr)
        return FALSE;
    m_bEmbedded = TRUE;
    if (!OnNewDocument())
        return FALSE;
    m_pContainerItem = pContainerItem;
    pContainerItem->SetServerDoc(this);
    return SaveEmbedding();
}

void COleServerDoc::OnShowDocument(BOOL bShow)
{
    if (!bShow) {
        if (m_pOpenFrame != nullptr)
            m_pOpenFrame->ShowWindow(SW_HIDE);
        return;
    }
    if (m_pOpenFrame == nullptr) {
        CDocTemplate* pTemplate = GetDocTemplate();
        if (pTemplate == nullptr)
            return;
        m_pOpenFrame = pTemplate->CreateOleFrame(nullptr, this, FALSE);
        if (m_pOpenFrame == nullptr)
            return;
        SetTitle(GetEmbeddedTitle());
        pTemplate->InitialUpdateFrame(m_pOpenFrame, this, TRUE);
    }
    m_pOpenFrame->ActivateFrame();
}

BOOL COleServerDoc::OnUpdateDocument()
{
    if (!IsEmbedded() || m_pContainerItem == nullptr)
        return FALSE;
    return SaveEmbedding();
}

// clang-format off
BEGIN_MESSAGE_MAP(COleServerDoc, COleLinkingDoc)
ON_COMMAND(ID_FILE_UPDATE, OnFileUpdate)
END_MESSAGE_MAP()
// clang-format on

void COleServerDoc::OnFileUpdate()
{
    OnUpdateDocument();
}

void COleServerDoc::OnFileCloseAndReturn()
{
    // The object goes back into its container changed; closing saves it.
    OnCloseDocument();
}

void COleServerDoc::OnChangedViewList()
{
    // While no open frame exists, a document tied to an item may lose its last view without the
    // base class's handling.
    if (m_viewList.IsEmpty() && m_pContainerItem != nullptr && m_pOpenFrame == nullptr) {
        UpdateFrameCounts();
        return;
    }
    COleLinkingDoc::OnChangedViewList();
}

void COleServerDoc::OnCloseDocument()
{
    if (m_pInPlaceFrame != nullptr)
        DeactivateInPlace();
    if (m_pContainerItem != nullptr) {
        COleClientItem* pItem = m_pContainerItem;
        // A successful save during the deactivation above has cleared the modified flag, so the
        // data is not written twice. The save and the closing notice both need m_pContainerItem,
        // so the link is cut after them.
        if (IsModified())
            SaveEmbedding();
        NotifyClosed();
        pItem->SetServerDoc(nullptr);
        m_pContainerItem = nullptr;
    }
    m_pOpenFrame = nullptr;
    // May delete this document.
    COleLinkingDoc::OnCloseDocument();
}
