// The fixture of the map view's tests: the test application and services
// (ViewTestApp.h) installed, an MDI main frame holding the zoom combo, and
// a multi-document template of CVelmoraDoc, CViewTestFrame and CVelmoraView
// (and one with the in-place frame class), so that the view is a real
// window in a real frame with its two scroll-bar bars. Helpers size the
// view's client area exactly and put boxes and glued connectors on a page.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "document/Page.h"
#include "document/VelmoraDoc.h"
#include "engine/render/ViewContext.h"
#include "platform/host/TestDriver.h"
#include "platform/mfc/DocTemplate.h"
#include "tests/view/ViewTestApp.h"
#include "tests/view/ViewTestFrame.h"
#include "view/VelmoraView.h"

class CShape;
class CSmartConnector;

namespace viewtest {

// The frame's Undo and Redo commands, as the program's menu sends them.
inline constexpr UINT kIdEditUndo = 0xE12B;
inline constexpr UINT kIdEditRedo = 0xE12C;

inline constexpr double kPi = 3.1415926535;

class ViewFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new document with its first page, through the template, in a new
    // child frame (the in-place frame class with bInPlace) with its view;
    // it becomes the fixture's current document, frame and view. Null when
    // none was made. Frames get rulers while m_bRulers is set.
    CVelmoraDoc* NewDoc(bool bInPlace = false);
    // A map file opened through the template, as File Open does it; it
    // becomes the current document as NewDoc's does. Null when refused.
    CVelmoraDoc* OpenDoc(const std::string& path);
    CVelmoraDoc* Doc() const { return m_pDoc; }
    // Makes the view (of the current document) and its frame the current
    // ones, as for a second window.
    void TakeView(CVelmoraView* pView);
    CVelmoraView* View() const { return m_pView; }
    CViewTestFrame* Frame() const { return m_pFrame; }
    HWND ViewHwnd() const { return m_pView != nullptr ? m_pView->GetSafeHwnd() : nullptr; }
    // Page n of the current document (null when there is none).
    CPage* Page(int n = 0) const;

    // Sizes the frame so that the view's client area is exactly cx x cy
    // (the messages it causes are run); false when it cannot be reached.
    bool SetClientSize(int cx, int cy);
    // The view's client size.
    CSize ClientSize() const;

    // Runs the queued messages until none is left.
    void Pump();

    // A rectangular box (a path shape with a closed outline and a
    // connection point in the middle of each side: left, bottom, right,
    // top) of w x h page units centred on (x, y), on page n, with the text
    // when one is given; the page's root is recalculated.
    CShape* AddBox(double x, double y, double w = 120.0, double h = 60.0, const char* pszText = nullptr,
                   int nPage = 0);
    // A connector from the right side of pFrom to the left side of pTo,
    // glued to both (on pFrom's page).
    CSmartConnector* AddConnector(CShape* pFrom, CShape* pTo);
    // Any shape, placed by the caller, on top of page n's root (parent,
    // context, parent transform and id set); the root is recalculated.
    CPaint* AddShape(std::unique_ptr<CPaint> pShape, int nPage = 0);
    // The application's printer: A4 with 5 mm margins all round.
    void InstallA4();

    platform::CTestDriver m_driver;
    CViewTestApp* m_pApp = nullptr;
    CViewTestServices m_services;
    CFakeLibraryBar m_libraryBar;
    CMultiDocTemplate* m_pTemplate = nullptr;         // owned by the application
    CMultiDocTemplate* m_pInPlaceTemplate = nullptr;  // owned by the application
    CViewTestMainFrame* m_pMain = nullptr;            // deletes itself with its window
    bool m_bRulers = false;

private:
    // Takes the document's first view as the current one.
    CVelmoraDoc* TakeDocument(CVelmoraDoc* pDoc);
    // The context shapes of the page are built through: the root's own
    // when it has one, else the fixture's, set to the page.
    CViewContext* BuildContext(CPage* pPage);
    // Parent, context, parent transform, id; then the root takes it.
    void AddToRoot(CPage* pPage, std::unique_ptr<CPaint> pShape, CViewContext* pContext);
    // The root of the page recalculated through the context, made current
    // meanwhile.
    void Recalculate(CPage* pPage, CViewContext* pContext);
    CPage* PageOf(const CPaint* pShape) const;

    CVelmoraDoc* m_pDoc = nullptr;
    CViewTestFrame* m_pFrame = nullptr;
    CVelmoraView* m_pView = nullptr;
    CViewContext m_buildContext;
};

}  // namespace viewtest
