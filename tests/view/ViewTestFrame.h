// The windows around the map view in its tests: the MDI main frame, the
// child frame CViewTestFrame with the two scroll-bar bars the view scrolls
// with (horizontal 102 along the bottom, vertical 101 along the right) and,
// when asked for, two rulers that count their repaints or the program's two
// rulers; and an in-place
// frame class the view recognises by its run-time class name.
#pragma once

#include "document/ShapeDragState.h"
#include "platform/mfc/ControlBar.h"
#include "platform/mfc/MDIChildWnd.h"
#include "platform/mfc/MDIFrameWnd.h"
#include "view/MapViewServices.h"
#include "view/RulerBar.h"
#include "view/ScrollBarBar.h"

namespace viewtest {

// It keeps the program's drag bookkeeping, as the program's main frame does.
class CViewTestMainFrame : public CMDIFrameWnd, public CShapeDragState {
    DECLARE_DYNCREATE(CViewTestMainFrame)
};

// A ruler: a bar of a fixed thickness along the top or left that counts the
// times it is painted.
class CTestRuler : public CControlBar {
public:
    static constexpr int kThickness = 16;

    BOOL Create(CWnd* pParent, DWORD dwStyle, UINT nID);
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}

    int m_nPaints = 0;

protected:
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()
};

class CViewTestFrame : public CMDIChildWnd, public CMapViewFrame {
    DECLARE_DYNCREATE(CViewTestFrame)
public:
    static constexpr UINT kHorzBarId = 102;
    static constexpr UINT kVertBarId = 101;
    static constexpr UINT kHorzRulerId = 103;
    static constexpr UINT kVertRulerId = 104;

    CViewTestFrame();
    ~CViewTestFrame() override;

    // The scroll-bar bars' controls: SB_HORZ, SB_VERT.
    CScrollBar* GetScrollBarCtrl(int nBar) const override;
    // Null unless the frame was made with rulers.
    CWnd* GetHorzRuler() override;
    CWnd* GetVertRuler() override;

    CScrollBarBar m_wndHorzBar;
    CScrollBarBar m_wndVertBar;
    CTestRuler m_wndHorzRuler;
    CTestRuler m_wndVertRuler;
    bool m_bRulers = false;
    // The program's rulers, made as its child frame makes them (before the
    // scroll-bar bars).
    CRulerBar m_wndHorzRulerBar;
    CRulerBar m_wndVertRulerBar;
    bool m_bRulerBars = false;

    // Frames made while this is set get rulers; with s_bRulerBars the
    // program's.
    static bool s_bMakeRulers;
    static bool s_bRulerBars;
    static int s_nLive;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    DECLARE_MESSAGE_MAP()
};

// A child frame of the class the view treats as the in-place frame.
class CInPlaceFrame : public CViewTestFrame {
    DECLARE_DYNCREATE(CInPlaceFrame)
};

}  // namespace viewtest
