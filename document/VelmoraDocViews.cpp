// CVelmoraDoc's pages as its views and renderings reach them: the walks over
// every page, page names, the active view's context and the preparation that
// makes a page drawable through a given context (printing, exports).
#include "document/VelmoraDoc.h"

#include "document/MapViewBase.h"
#include "document/Page.h"
#include "engine/render/CurrentContext.h"
#include "engine/render/ViewContext.h"

void CVelmoraDoc::InvalidateAllPages()
{
    for (int i = 0; i < m_Drawing.GetPageCount(); ++i) {
        CGroup* pRoot = m_Drawing.GetPage(i)->GetRootGroup();
        if (pRoot == nullptr)
            continue;
        pRoot->UpdateBounds();
        pRoot->Invalidate();
    }
}

void CVelmoraDoc::RefreshAllPages()
{
    for (int i = 0; i < m_Drawing.GetPageCount(); ++i)
        m_Drawing.GetPage(i)->UpdateExtentScale();
}

CString CVelmoraDoc::GetPageName(int nIndex) const
{
    return m_Drawing.GetPageName(nIndex);
}

CViewContext* CVelmoraDoc::GetActiveViewContext() const
{
    CMapViewBase* pView = GetActiveMapView();
    return pView != nullptr ? pView->GetViewContext() : nullptr;
}

void CVelmoraDoc::PreparePageForRendering(CPage* pPage, CViewContext* pContext)
{
    CGroup* pRoot = pPage != nullptr ? pPage->GetRootGroup() : nullptr;
    if (pRoot == nullptr || pContext == nullptr)
        return;
    // A page laid out before only needs the context to draw through.
    if (pPage->IsInitialized()) {
        pRoot->SetViewContext(pContext);
        return;
    }

    // The first layout of the page: its shapes recalculate through the
    // context, which shows this page meanwhile.
    pContext->MakeCurrent();
    CPageBase* pShownPage = pContext->GetPage();
    pContext->SetPage(pPage);
    pRoot->Recalculate(pContext, nullptr);
    pPage->SetInitialized(TRUE);

    pRoot->ForEachChildReset();
    pRoot->UpdateBounds();
    pRoot->UpdateHandles();
    // The root's box is its bounds, without the margin UpdateHandles gives
    // a shape's handles.
    CDRect box = pRoot->GetHandleBox();
    box.left += 2.0;
    box.top += 2.0;
    box.right -= 2.0;
    box.bottom -= 2.0;
    pRoot->SetHandleBox(box);
    // The top-level shapes take their glue to the page's guides, then the
    // branch tree is read back from the glue formulas: each branch listed
    // under its parent and the levels numbered.
    for (int i = 0; i < pRoot->GetMemberCount(); ++i)
        if (CPaint* pMember = pRoot->GetMember(i))
            pMember->GlueToGuide();
    pRoot->UpdateParentLink();

    pPage->UpdateExtentScale();
    pContext->SetPage(pShownPage);
}
