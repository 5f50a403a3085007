// The blank template's page seen by the map operations.
#include "tools/blank/TemplatePageView.h"

#include "document/Drawing.h"
#include "document/Page.h"
#include "document/VelmoraDoc.h"
#include "engine/shapes/Group.h"

// Lends the first page's root a render context for as long as the view lives: the constructor
// hands the root a pointer to the view's own member, and the destructor takes it back. The
// document must therefore outlive the view.
CTemplatePageView::CTemplatePageView(CVelmoraDoc& doc)
    : m_Doc(doc)
{
    CDrawing* pDrawing = doc.GetDrawing();
    CPage* pPage = pDrawing->GetPage(0);
    m_pRoot = pPage != nullptr ? pPage->GetRootGroup() : nullptr;
    m_Context.SetPage(pPage);
    m_Context.SetDocument(pDrawing);
    m_Context.SetPageWidth(pDrawing->GetPageWidth());
    m_Context.SetPageHeight(pDrawing->GetPageHeight());
    m_Context.SetZoom(1.0);
    // Runs once the page, sizes and zoom it may depend on are set.
    m_Context.UpdateScale();
    if (m_pRoot != nullptr)
        m_pRoot->SetViewContext(&m_Context);
}

CTemplatePageView::~CTemplatePageView()
{
    // The shapes outlive this view: they must not keep its context.
    if (m_pRoot != nullptr)
        m_pRoot->SetViewContext(nullptr);
}

CPaint* CTemplatePageView::GetMapSelected(int nIndex) const
{
    // An index outside the selection, negative ones included, gives null.
    return nIndex >= 0 && nIndex < GetMapSelectionCount() ? m_Selection[static_cast<size_t>(nIndex)]
                                                          : nullptr;
}

CDPoint CTemplatePageView::GetMapPageCentre() const
{
    const CDrawing* pDrawing = m_Doc.GetDrawing();
    const double dScale = m_Context.GetDrawingScale();
    // Half the scaled page size: a width of 20 at scale 2 gives x = 20.
    return CDPoint(pDrawing->GetPageWidth() * dScale / 2, pDrawing->GetPageHeight() * dScale / 2);
}
