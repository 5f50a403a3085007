// The template's server resources and the frames of embedded documents.
#include "platform/mfc/DocTemplate.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/MDIChildWnd.h"
#include "platform/mfc/MDIFrameWnd.h"

void CDocTemplate::SetServerInfo(UINT nIDOleEmbedding, UINT nIDOleInPlaceServer,
                                 CRuntimeClass* pOleFrameClass, CRuntimeClass* pOleViewClass)
{
    m_nIDServerResource = nIDOleEmbedding;
    m_nIDEmbeddingResource = nIDOleInPlaceServer;
    m_pOleFrameClass = pOleFrameClass;
    m_pOleViewClass = pOleViewClass;
}

CFrameWnd* CDocTemplate::CreateOleFrame(CWnd* pParentWnd, CDocument* pDoc, BOOL bInPlace)
{
    (void)pParentWnd;
    if (bInPlace) {
        // The in-place frame's window is made over the container view by
        // its own CreateInPlace; here only the object of the class.
        if (m_pOleFrameClass == nullptr)
            return nullptr;
        CObject* pObject = m_pOleFrameClass->CreateObject();
        auto* pFrame = dynamic_cast<CFrameWnd*>(pObject);
        if (pFrame == nullptr)
            delete pObject;
        return pFrame;
    }
    // Open in a window: the template's own frame and view, with the menu
    // and accelerators of the embedded resources.
    CCreateContext context;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewViewClass = m_pOleViewClass != nullptr ? m_pOleViewClass : m_pViewClass;
    context.m_pNewDocTemplate = this;
    CFrameWnd* pFrame = LoadNewFrame(m_nIDServerResource != 0 ? m_nIDServerResource : m_nIDResource, context);
    if (pFrame == nullptr)
        return nullptr;
    // A child of the program's frame took the template's own menu as it was
    // made (and showed it if it became active): the embedded document's
    // (File: Update, Close & Return) shows while it is active.
    if (auto* pChild = dynamic_cast<CMDIChildWnd*>(pFrame); pChild != nullptr && m_nIDServerResource != 0) {
        if (m_hMenuEmbedding == nullptr) {
            m_hMenuEmbedding = ::LoadMenu(nullptr, MAKEINTRESOURCE(m_nIDServerResource));
            m_hAccelEmbedding = ::LoadAccelerators(nullptr, MAKEINTRESOURCE(m_nIDServerResource));
        }
        if (m_hMenuEmbedding != nullptr)
            pChild->m_hMenuShared = m_hMenuEmbedding;
        if (m_hAccelEmbedding != nullptr)
            pChild->m_hAccelTable = m_hAccelEmbedding;
        CMDIFrameWnd* pMain = pChild->GetMDIFrame();
        if (pMain != nullptr && pMain->MDIGetActive() == pChild)
            pChild->OnUpdateFrameMenu(TRUE, pChild, nullptr);
    }
    return pFrame;
}
