// The document class tests' frames and map view window.
#include "tests/document/MapTestView.h"

#include <algorithm>

#include "document/Page.h"
#include "engine/render/ProgressSink.h"
#include "engine/shapes/Group.h"

namespace doctest {

// Gives the document tests real frame and view windows that draw nothing, and lets a test read
// back many of the document's requests from a log and a plain selection vector. A page reaches the
// view through Attach: ShowPage clears the selection before it and steps the loading progress
// after it, while AttachPage does neither. Attach also hands the page's root the view's own
// context, so the destructor has to take that pointer back before the context goes. Static
// counters tell how many child frames and views are alive.
IMPLEMENT_DYNCREATE(CMainFrame, CMDIFrameWnd)
IMPLEMENT_DYNCREATE(CInPlaceFrame, CMDIFrameWnd)
IMPLEMENT_DYNCREATE(CChildFrame, CMDIChildWnd)
IMPLEMENT_DYNCREATE(CMapTestView, CView)

int CChildFrame::s_nLive = 0;
int CMapTestView::s_nLive = 0;

CChildFrame::CChildFrame()
{
    ++s_nLive;
}

CChildFrame::~CChildFrame()
{
    --s_nLive;
}

CMapTestView::CMapTestView()
{
    ++s_nLive;
}

CMapTestView::~CMapTestView()
{
    --s_nLive;
    // The pages no longer draw through the context that goes with the view.
    if (CVelmoraDoc* pDoc = GetDoc()) {
        CDrawing* pDrawing = pDoc->GetDrawing();
        // Looks through all pages, not just m_nPage, because Attach does not clear the context
        // from the root of the page shown before. A root that draws through another context by now
        // keeps it.
        for (int i = 0; i < pDrawing->GetPageCount(); ++i) {
            CGroup* pRoot = pDrawing->GetPage(i)->GetRootGroup();
            if (pRoot != nullptr && pRoot->GetViewContext() == &m_Context)
                pRoot->SetViewContext(nullptr);
        }
    }
}

CVelmoraDoc* CMapTestView::GetDoc() const
{
    return dynamic_cast<CVelmoraDoc*>(GetDocument());
}

void CMapTestView::OnDraw(CDC*)
{
}

void CMapTestView::OnUpdate(CView*, LPARAM lHint, CObject*)
{
    Log("OnUpdate " + std::to_string(lHint));
}

BOOL CMapTestView::IsSelected(const CPaint* pObject) const
{
    return std::find(m_Selection.begin(), m_Selection.end(), pObject) != m_Selection.end() ? TRUE : FALSE;
}

void CMapTestView::SelectShape(CPaint* pObject)
{
    if (!IsSelected(pObject))
        m_Selection.push_back(pObject);
}

void CMapTestView::DeselectShape(CPaint* pObject)
{
    m_Selection.erase(std::remove(m_Selection.begin(), m_Selection.end(), pObject), m_Selection.end());
}

void CMapTestView::DeselectAll()
{
    Log("DeselectAll");
    m_Selection.clear();
}

void CMapTestView::AddSelectedHandle(CPaint* pObject, const CHandleTriple&)
{
    SelectShape(pObject);
}

void CMapTestView::ReplaceInSelection(CPaint* pOld, CPaint* pNew)
{
    // The new object takes the old one's place, so the order of the selection stays; nothing
    // changes when pOld is not selected.
    std::replace(m_Selection.begin(), m_Selection.end(), pOld, pNew);
}

int CMapTestView::FindInSelection(const CPaint* pObject) const
{
    auto it = std::find(m_Selection.begin(), m_Selection.end(), pObject);
    return it == m_Selection.end() ? -1 : static_cast<int>(it - m_Selection.begin());
}

void CMapTestView::CloseWindow()
{
    Log("CloseWindow");
    // The close is posted, not sent, so it is handled only after this call has returned to the
    // document.
    if (CFrameWnd* pFrame = GetParentFrame())
        pFrame->PostMessage(WM_CLOSE);
}

void CMapTestView::Attach(int nPage)
{
    // Cleared first, so that a missing document or page leaves no former page or root behind; the
    // context is given the null pointers as well.
    m_nPage = -1;
    m_pRoot = nullptr;
    CVelmoraDoc* pDoc = GetDoc();
    CDrawing* pDrawing = pDoc != nullptr ? pDoc->GetDrawing() : nullptr;
    CPage* pPage = pDrawing != nullptr ? pDrawing->GetPage(nPage) : nullptr;
    m_Context.SetDocument(pDrawing);
    m_Context.SetPage(pPage);
    if (pPage == nullptr)
        return;
    m_nPage = nPage;
    m_pRoot = pPage->GetRootGroup();
    // The page's objects draw through the view's context.
    if (m_pRoot != nullptr)
        m_pRoot->SetViewContext(&m_Context);
}

void CMapTestView::ShowPage(int nPage)
{
    Log("ShowPage " + std::to_string(nPage));
    DeselectAll();
    Attach(nPage);
    // The recalculation of the page's shapes steps the loading progress.
    CVelmoraDoc* pDoc = GetDoc();
    CProgressSink* pProgress = pDoc != nullptr ? pDoc->GetDrawing()->GetProgressDlg() : nullptr;
    if (pProgress == nullptr)
        return;
    // Stays 0 when the page has no root, and then no step is made.
    int nSteps = 0;
    if (m_pRoot != nullptr)
        m_pRoot->CountShapes(nSteps);
    for (int i = 0; i < nSteps; ++i)
        pProgress->StepIt();
}

void CMapTestView::AttachPage(int nPage)
{
    Log("AttachPage " + std::to_string(nPage));
    Attach(nPage);
}

void CMapTestView::GetFileViewSettings(CLoadedViewSettings& settings) const
{
    if (!m_bFileSettings)
        return;
    const double dPacked = settings.dPackedPrint;
    const double dMargin = settings.dPrintMargin;
    // This overwrites the whole record, which is why the two print values are set aside before it.
    settings = m_FileSettings;
    settings.dPackedPrint = dPacked;
    settings.dPrintMargin = dMargin;
}

}  // namespace doctest
