// The map view tests' fixture.
#include "tests/view/ViewFixture.h"

#include <memory>

#include "dialogs/ComboEx.h"
#include "engine/render/CurrentContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/SmartConnector.h"
#include "engine/shapes/TextBlock.h"
#include "tests/support/shapes/PathSections.h"

namespace viewtest {

namespace {

// The templates' and the main frame's resource id: nothing of the modules
// has it, so frames load no menu, icon or keys of their own.
constexpr UINT kNoResources = 7741;

}  // namespace

// The service pointers go in before the main frame is loaded, and TearDown takes them out again in
// the reverse order. A failed ASSERT here skips the test body, but TearDown still runs, so it has
// to cope with a half-built fixture.
void ViewFixture::SetUp()
{
    platform::ResetClassLibrary();
    // The count is static and outlives a test, so it starts again at 0 for TearDown's check to
    // concern this test's frames alone.
    CViewTestFrame::s_nLive = 0;
    m_pApp = new CViewTestApp;
    SetAppServices(m_pApp);
    SetMapViewServices(&m_services);
    SetLibraryBarSelection(&m_libraryBar);
    m_pTemplate = new CMultiDocTemplate(kNoResources, RUNTIME_CLASS(CVelmoraDoc),
                                        RUNTIME_CLASS(CViewTestFrame), RUNTIME_CLASS(CVelmoraView));
    m_pApp->AddDocTemplate(m_pTemplate);
    m_pInPlaceTemplate = new CMultiDocTemplate(kNoResources, RUNTIME_CLASS(CVelmoraDoc),
                                               RUNTIME_CLASS(CInPlaceFrame), RUNTIME_CLASS(CVelmoraView));
    m_pApp->AddDocTemplate(m_pInPlaceTemplate);

    m_pMain = new CViewTestMainFrame;
    ASSERT_TRUE(m_pMain->LoadFrame(kNoResources));
    // TearDown reaches the main frame through this pointer, not through m_pMain.
    m_pApp->m_pMainWnd = m_pMain;
    m_pMain->MoveWindow(0, 0, 1200, 900);
    m_pMain->ShowWindow(SW_SHOWNORMAL);
    m_pMain->SetActiveWindow();
    ASSERT_NE(m_services.MakeZoomCombo(m_pMain), nullptr);
    m_driver.RunUntilIdle();
}

void ViewFixture::TearDown()
{
    if (m_pApp == nullptr)
        return;
    // Documents close first, while the main frame and the installed services still exist.
    m_pApp->CloseAllDocuments(TRUE);
    m_driver.RunUntilIdle();
    // The closed documents took these objects with them; with null pointers Page() gives null and
    // SetClientSize() false.
    m_pDoc = nullptr;
    m_pFrame = nullptr;
    m_pView = nullptr;
    m_services.DestroyZoomCombo();
    if (CWnd* pMain = m_pApp->m_pMainWnd) {
        // Not the application's main window any more: its end does not end
        // the message loop of the next test.
        m_pApp->m_pMainWnd = nullptr;
        pMain->DestroyWindow();
    }
    // Read only after the main window is gone, when no child frame may be left.
    EXPECT_EQ(CViewTestFrame::s_nLive, 0);
    EXPECT_TRUE(m_pApp->m_OpenDocs.empty()) << "every document left the open list";
    // These flags are static too: without the reset, one test's rulers would show up in the next.
    CViewTestFrame::s_bMakeRulers = false;
    CViewTestFrame::s_bRulerBars = false;
    SetLibraryBarSelection(nullptr);
    SetMapViewServices(nullptr);
    SetAppServices(nullptr);
    // The build context is a member and ends with the fixture, so it must not stay behind as the
    // current one.
    if (GetCurrentViewContext() == &m_buildContext)
        ResetCurrentViewContext();
    // The application owns both templates, so m_pTemplate and m_pInPlaceTemplate must not be used
    // from here on.
    delete m_pApp;
    m_pApp = nullptr;
    platform::ResetClassLibrary();
}

CVelmoraDoc* ViewFixture::NewDoc(bool bInPlace)
{
    // Copied before the template is asked for a document, because the frame is made inside that
    // call; setting m_bRulers later changes only the next frame.
    CViewTestFrame::s_bMakeRulers = m_bRulers;
    CMultiDocTemplate* pTemplate = bInPlace ? m_pInPlaceTemplate : m_pTemplate;
    // A null path asks the template for a new, untitled document. A failure stays null through the
    // cast, and TakeDocument hands it on.
    auto* pDoc = dynamic_cast<CVelmoraDoc*>(pTemplate->OpenDocumentFile(nullptr));
    m_driver.RunUntilIdle();
    return TakeDocument(pDoc);
}

CVelmoraDoc* ViewFixture::OpenDoc(const std::string& path)
{
    CViewTestFrame::s_bMakeRulers = m_bRulers;
    auto* pDoc = dynamic_cast<CVelmoraDoc*>(m_pTemplate->OpenDocumentFile(path.c_str()));
    m_driver.RunUntilIdle();
    return TakeDocument(pDoc);
}

// The members change only once both document and view are found, so after a failure the former
// document, frame and view remain current.
CVelmoraDoc* ViewFixture::TakeDocument(CVelmoraDoc* pDoc)
{
    if (pDoc == nullptr)
        return nullptr;
    POSITION pos = pDoc->GetFirstViewPosition();
    auto* pView = pos != nullptr ? dynamic_cast<CVelmoraView*>(pDoc->GetNextView(pos)) : nullptr;
    if (pView == nullptr)
        return nullptr;
    m_pDoc = pDoc;
    m_pView = pView;
    // Null when the parent frame is of another class; SetClientSize then returns false.
    m_pFrame = dynamic_cast<CViewTestFrame*>(pView->GetParentFrame());
    return pDoc;
}

// The document pointer is left alone, so the view must belong to the current document. It must not
// be null.
void ViewFixture::TakeView(CVelmoraView* pView)
{
    m_pView = pView;
    m_pFrame = dynamic_cast<CViewTestFrame*>(pView->GetParentFrame());
}

CPage* ViewFixture::Page(int n) const
{
    // Pages count from 0: with one page, n = 0 passes while -1 and 1 give null, which AddBox and
    // AddShape return in turn.
    if (m_pDoc == nullptr || n < 0 || n >= m_pDoc->GetDrawing()->GetPageCount())
        return nullptr;
    return m_pDoc->GetDrawing()->GetPage(n);
}

CSize ViewFixture::ClientSize() const
{
    CRect rc;
    m_pView->GetClientRect(&rc);
    return rc.Size();
}

bool ViewFixture::SetClientSize(int cx, int cy)
{
    if (m_pFrame == nullptr || m_pView == nullptr)
        return false;
    // The frame's borders, caption and bars take a fixed part of it: grow
    // or shrink the frame by what the view lacks until it fits.
    for (int nTry = 0; nTry < 4; ++nTry) {
        const CSize now = ClientSize();
        if (now.cx == cx && now.cy == cy)
            return true;
        CRect rcFrame;
        m_pFrame->GetWindowRect(&rcFrame);
        // Adds the missing client size to the outer size. With a 320 x 260 frame around a 300 x
        // 200 client area and 640 x 480 wanted, the frame becomes 320 + 640 - 300 = 660 by 260 +
        // 480 - 200 = 540. Another pass is needed only if the bars or borders change with the
        // size.
        m_pFrame->SetWindowPos(nullptr, 0, 0, rcFrame.Width() + cx - now.cx, rcFrame.Height() + cy - now.cy,
                               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        m_pFrame->RecalcLayout();
        m_driver.RunUntilIdle();
    }
    // The fourth pass resizes after its own check, so the result is measured once more.
    const CSize now = ClientSize();
    return now.cx == cx && now.cy == cy;
}

void ViewFixture::Pump()
{
    m_driver.RunUntilIdle();
}

// The fixture's context stays on the root once set, so later calls for that page return at the
// first test.
CViewContext* ViewFixture::BuildContext(CPage* pPage)
{
    CGroup* pRoot = pPage->GetRootGroup();
    if (CViewContext* pContext = pRoot->GetViewContext())
        return pContext;
    m_buildContext.SetDocument(m_pDoc->GetDrawing());
    m_buildContext.SetPage(pPage);
    pRoot->SetViewContext(&m_buildContext);
    return &m_buildContext;
}

void ViewFixture::AddToRoot(CPage* pPage, std::unique_ptr<CPaint> pShape, CViewContext* pContext)
{
    CGroup* pRoot = pPage->GetRootGroup();
    // Kept because the move into AddChild empties pShape. The callers recalculate the root
    // afterwards.
    CPaint* pRaw = pShape.get();
    pRaw->SetParent(pRoot);
    pRaw->SetViewContext(pContext);
    pRaw->SetParentTransform(pRoot->GetLocalToPageTransform());
    pRaw->AllocateID();
    pRoot->AddChild(std::move(pShape));
}

void ViewFixture::Recalculate(CPage* pPage, CViewContext* pContext)
{
    CViewContext* pPrevious = GetCurrentViewContext();
    pContext->MakeCurrent();
    pPage->GetRootGroup()->Recalculate(pContext, nullptr);
    // Puts back whatever was current before, including none at all, so building a shape does not
    // disturb the view's drawing context.
    if (pPrevious != nullptr)
        pPrevious->MakeCurrent();
    else
        ResetCurrentViewContext();
}

CPage* ViewFixture::PageOf(const CPaint* pShape) const
{
    // Climbs to the topmost parent, so a shape nested in groups is found as well. A shape not yet
    // added, or one of another document, matches no page root and gives null.
    const CPaint* pTop = pShape;
    while (pTop->GetParent() != nullptr)
        pTop = pTop->GetParent();
    for (int i = 0; m_pDoc != nullptr && i < m_pDoc->GetDrawing()->GetPageCount(); ++i)
        if (m_pDoc->GetDrawing()->GetPage(i)->GetRootGroup() == pTop)
            return m_pDoc->GetDrawing()->GetPage(i);
    return nullptr;
}

CShape* ViewFixture::AddBox(double x, double y, double w, double h, const char* pszText, int nPage)
{
    CPage* pPage = Page(nPage);
    if (pPage == nullptr)
        return nullptr;
    CViewContext* pContext = BuildContext(pPage);
    auto pBox = std::make_unique<CShape>();
    CTransformCells* t = pBox->GetTransformCells();
    t->Width.SetValue(w);
    t->Height.SetValue(h);
    t->PinX.SetValue(x);
    t->PinY.SetValue(y);
    // The pin within the box is its middle, which makes (x, y) the centre: 120 x 60 at (200, 300)
    // covers 140 to 260 across and 270 to 330 down.
    t->LocPinX.SetValue(w / 2);
    t->LocPinY.SetValue(h / 2);
    pBox->UpdateLocPinCache();
    CloseSection(*AddPolyline(*pBox, {{0, 0}, {w, 0}, {w, h}, {0, h}, {0, 0}}));
    // For 120 x 60 these are (0, 30), (60, 60), (120, 30) and (60, 0), with y growing downwards.
    for (const CDPoint& p : {CDPoint(0, h / 2), CDPoint(w / 2, h), CDPoint(w, h / 2), CDPoint(w / 2, 0)}) {
        auto pPoint = std::make_unique<CCellPoint>();
        pPoint->X.SetValue(p.x);
        pPoint->Y.SetValue(p.y);
        pBox->GetConnections().push_back(std::move(pPoint));
    }
    CShape* pRaw = pBox.get();
    AddToRoot(pPage, std::move(pBox), pContext);
    // Set before the recalculation, so that it takes the text into account.
    if (pszText != nullptr)
        pRaw->GetTextBlock(0)->SetText(pszText, nullptr);
    Recalculate(pPage, pContext);
    return pRaw;
}

CPaint* ViewFixture::AddShape(std::unique_ptr<CPaint> pShape, int nPage)
{
    CPage* pPage = Page(nPage);
    // Without the page, the shape is destroyed along with the unique_ptr.
    if (pPage == nullptr)
        return nullptr;
    CViewContext* pContext = BuildContext(pPage);
    CPaint* pRaw = pShape.get();
    AddToRoot(pPage, std::move(pShape), pContext);
    Recalculate(pPage, pContext);
    return pRaw;
}

// Only pFrom's page is looked up; pTo has to be on the same one. Both ends land exactly on
// connection points that AddBox makes: for 120 x 60 boxes at (200, 300) and (600, 300), they are
// (260, 300) and (540, 300).
CSmartConnector* ViewFixture::AddConnector(CShape* pFrom, CShape* pTo)
{
    CPage* pPage = PageOf(pFrom);
    if (pPage == nullptr)
        return nullptr;
    CViewContext* pContext = BuildContext(pPage);
    const double wFrom = pFrom->GetTransformCells()->Width.GetValue();
    const double hFrom = pFrom->GetTransformCells()->Height.GetValue();
    const double hTo = pTo->GetTransformCells()->Height.GetValue();
    auto pConnector = std::make_unique<CSmartConnector>(pPage->GetRootGroup(),
                                                        pFrom->LocalToPage(CDPoint(wFrom, hFrom / 2)));
    const CDPoint end = pTo->LocalToPage(CDPoint(0, hTo / 2));
    pConnector->EndX.SetValue(end.x);
    pConnector->EndY.SetValue(end.y);
    CSmartConnector* pRaw = pConnector.get();
    // Made at a point, a connector starts out being drawn; this one is
    // already in place.
    pRaw->SetInteractionState(INTERACT_IDLE);
    AddToRoot(pPage, std::move(pConnector), pContext);
    Recalculate(pPage, pContext);
    return pRaw;
}

void ViewFixture::InstallA4()
{
    CPrinterMetrics& m = m_pApp->m_printer;
    // In tenths of a millimetre: the margins of 50 leave 2100 - 100 = 2000 by 2970 - 100 = 2870 to
    // print on.
    m.cxPaper = 2100;
    m.cyPaper = 2970;
    m.dLeft = m.dTop = m.dRight = m.dBottom = 50;
    m.cxPrintable = 2000;
    m.cyPrintable = 2870;
    m.dLargestMargin = 50;
    m.nOrientation = 1;
    m.nScale = 100;
    m_pApp->m_bPrinter = TRUE;
}

}  // namespace viewtest
