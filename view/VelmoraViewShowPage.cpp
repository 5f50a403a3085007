// Showing a page of the document in the view: the page left keeps its zoom
// and place, the view binds to the new page (laid out the first time any
// view shows it), the frames renew their captions, the new page's zoom and
// place come back, the text-note bar follows the (now empty) selection and
// the view redraws.
#include <new>

#include "document/Drawing.h"
#include "document/Page.h"
#include "document/VelmoraDoc.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "platform/base/Exceptions.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/MessageBox.h"
#include "resources/DocumentIds.h"
#include "view/MapViewServices.h"
#include "view/VelmoraView.h"

void CVelmoraView::ReportLayoutShortage(CPage* pPage)
{
    // The page counts as laid out: it is not tried again at every switch.
    pPage->SetInitialized(TRUE);
    AfxMessageBox(IDS_NOT_ENOUGH_MEMORY, MB_OK | MB_ICONEXCLAMATION);
}

void CVelmoraView::ShowPage(int nPage)
{
    CVelmoraDoc* pDoc = GetDocument();
    CDrawing* pDrawing = pDoc != nullptr ? pDoc->GetDrawing() : CDrawing::FromBase(m_pContext->GetDrawing());
    if (pDrawing == nullptr || nPage < 0 || nPage >= pDrawing->GetPageCount())
        return;
    CPage* pPage = pDrawing->GetPage(nPage);
    CGroup* pRoot = pPage != nullptr ? pPage->GetRootGroup() : nullptr;
    if (pRoot == nullptr)
        return;

    // The page left keeps its zoom and place; the page shown again does not
    // overwrite what it had.
    if (m_nCurPage >= 0 && m_nCurPage < pDrawing->GetPageCount() && m_nCurPage != nPage)
        SavePageState(pDrawing->GetPage(m_nCurPage));
    m_nCurPage = nPage;
    DeselectAll(-1);
    ReleaseSelectionObject();

    m_pContext->SetDocument(pDrawing);
    m_pContext->SetPage(pPage);
    m_pPageGroup = pRoot;
    if (!pPage->IsInitialized()) {
        // The first layout of the page: its branches read their parents
        // back from the glue formulas. A shortage there leaves the links as
        // they were; the layout goes on and the user hears of it once.
        CWaitCursor wait;
        try {
            if (pDoc != nullptr)
                pDoc->PreparePageForRendering(pPage, m_pContext.get());
        } catch (const std::bad_alloc&) {
            ReportLayoutShortage(pPage);
        } catch (CMemoryException&) {
            ReportLayoutShortage(pPage);
        }
        pRoot->SetViewContext(m_pContext.get());
    } else {
        pRoot->SetViewContext(m_pContext.get());
    }

    // The frames renew their captions. The title is set again as it stands:
    // a file named "A - B" keeps its whole name.
    if (pDoc != nullptr) {
        const CString strTitle = pDoc->GetTitle();
        pDoc->SetTitle(strTitle);
    }

    if (m_nZoomPreset == 9)
        OnZoomWholeMap();
    RestorePageState();

    // The selection is empty now: a shown note bar lets go of its object.
    CMapViewServices* pServices = GetMapViewServices();
    CTextNoteLink* pNotes = pServices != nullptr ? pServices->GetTextNoteBar() : nullptr;
    if (pNotes != nullptr && pNotes->IsShown())
        pNotes->Unbind();

    InvalidateView();
    InvalidateChanged();
}
