// The template's server resources and the frames of embedded documents.
#include "platform/mfc/DocTemplate.h"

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
    (void)pDoc;
    (void)bInPlace;
    return nullptr;
}
