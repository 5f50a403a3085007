// The map view's surroundings on the headless host, as the view benchmarks
// share them: an application answering as a program with no printer, no
// font combo and nothing to open; a child frame with the horizontal
// scroll-bar bar along the bottom and the vertical one along the right, as
// the program's frame has them, and on request its two rulers along the top
// and the left; and the desk holding the host's driver, the
// application, its main frame (sized round a view client of the size asked)
// and the template. One desk serves a whole run.
#pragma once

#include <string>

#include "document/AppServices.h"
#include "platform/host/TestDriver.h"
#include "platform/mfc/DocTemplate.h"
#include "platform/mfc/MDIChildWnd.h"
#include "platform/mfc/MDIFrameWnd.h"
#include "platform/mfc/WinApp.h"
#include "view/MapViewServices.h"
#include "view/RulerBar.h"
#include "view/ScrollBarBar.h"

class CVelmoraView;

namespace bench {

class CBenchApp : public CWinApp, public CAppServices {
public:
    int GetMeasureIndex() const override { return 0; }
    BOOL GetPrinterMetrics(CPrinterMetrics&) const override { return FALSE; }
    BOOL IsLoadingDocument() const override { return FALSE; }
    void AddOpenDocument(CVelmoraDoc*) override {}
    void RemoveOpenDocument(CVelmoraDoc*) override {}
    CFontCombo* GetFontNameCombo() const override { return nullptr; }
    BOOL GetPrintOutsidePage() const override { return FALSE; }
    CProgressSink* CreateProgress(CWnd*) override { return nullptr; }
    void DestroyProgress(CProgressSink*) override {}
    CVelmoraDoc* OpenFileByType(const CString&, int, int) override { return nullptr; }
    void SetCreationHint(UINT, const RECT&) override {}
    void AddRestoredFrame(CFrameWnd*, int) override {}
};

class CBenchFrame : public CMDIChildWnd, public CMapViewFrame {
    DECLARE_DYNCREATE(CBenchFrame)
public:
    CScrollBar* GetScrollBarCtrl(int nBar) const override;
    // Null unless the frame was made while rulers were asked for.
    CRulerBar* GetHorzRuler() override;
    CRulerBar* GetVertRuler() override;

    // Frames made while this is set carry rulers, made as the program's
    // child frame makes them.
    static bool s_bRulers;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    DECLARE_MESSAGE_MAP()

private:
    CScrollBarBar m_wndHorzBar;
    CScrollBarBar m_wndVertBar;
    CRulerBar m_wndHorzRuler;
    CRulerBar m_wndVertRuler;
};

class CBenchDesk {
public:
    // The desk owns pApp from here on. nNoResources is an id none of the
    // modules has, so that the frames load no menu, icon or keys.
    CBenchDesk(CBenchApp* pApp, UINT nNoResources, int cxClient, int cyClient);
    ~CBenchDesk();
    CBenchDesk(const CBenchDesk&) = delete;
    CBenchDesk& operator=(const CBenchDesk&) = delete;

    // Dispatches what is queued, paints, presents.
    void Settle();
    // A new document through the template, its frame sized so that the
    // view's client area is cx x cy; its view, or null with the reason.
    CVelmoraView* OpenMapView(int cxClient, int cyClient, std::string& strError);
    // Views opened from now on have rulers in their frames (or not).
    void UseRulers(bool bRulers) { CBenchFrame::s_bRulers = bRulers; }

    platform::CTestDriver& Driver() { return m_driver; }
    CMultiDocTemplate* Template() { return m_pTemplate; }
    CBenchApp* App() { return m_pApp; }

private:
    platform::CTestDriver m_driver;
    CBenchApp* m_pApp = nullptr;
    CMultiDocTemplate* m_pTemplate = nullptr;  // owned by the application
};

// The client size of the map views the command benchmarks open.
constexpr int kMapViewWidth = 1600;
constexpr int kMapViewHeight = 1000;

// Their desk, made at the first call: frames of that size that load no
// menu, icon or keys (no module has the id 7757).
inline CBenchDesk& MapViewDesk()
{
    static CBenchDesk desk(new CBenchApp, 7757, kMapViewWidth, kMapViewHeight);
    return desk;
}

}  // namespace bench
