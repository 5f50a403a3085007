// The docking tests' fixture: a bar of a fixed length and thickness that
// logs the layout modes it is asked for, a frame that takes one command, and
// a dock site (such a frame docking on every side, with a view pane) that
// makes bars and tells where windows and rows are.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/mfc/ControlBar.h"
#include "platform/mfc/DockBar.h"
#include "platform/mfc/FrameWnd.h"

namespace mfctest {

// "{left,top,right,bottom}".
std::string RectText(const RECT& rc);

class CFixedBar : public CControlBar {
public:
    int m_nLength = 0;
    int m_nThickness = 0;
    std::vector<DWORD> m_modes;

    BOOL Make(CWnd* pParent, UINT nID, int nLength, int nThickness, DWORD dwAlign = CBRS_ALIGN_TOP);
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    CSize CalcDynamicLayout(int nLength, DWORD dwMode) override;
    void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}
};

// Logs "frame cmd 77" for command 77.
class CDockFrame : public CFrameWnd {
public:
    BOOL Make(int cx = 400, int cy = 300);
    afx_msg void OnCommand77();
    // Frames delete themselves with their windows; these live on the stack.
    void PostNcDestroy() override {}
    DECLARE_MESSAGE_MAP()
};

// The 400 x 300 overlapped frame's client area is 392 x 273.
constexpr int kDockClientWidth = 392;
constexpr int kDockClientHeight = 273;

class DockSite {
public:
    CDockFrame frame;
    HWND hPane = nullptr;

    // bEnableDocking FALSE leaves EnableDocking to the test (bars made
    // before it lie outside the dock bars until they dock).
    explicit DockSite(int cx = 400, int cy = 300, BOOL bEnableDocking = TRUE);
    ~DockSite();
    DockSite(const DockSite&) = delete;
    DockSite& operator=(const DockSite&) = delete;

    // A bar that may dock on dwDockStyle's sides (not docked yet).
    CFixedBar& Bar(UINT nID, int nLength, int nThickness, DWORD dwDockStyle = CBRS_ALIGN_ANY);
    // A window's rectangle in the frame's client coordinates.
    std::string Where(HWND hWnd) const;
    std::string Where(const CWnd& wnd) const { return Where(wnd.m_hWnd); }
    CRect ScreenRect(const CWnd& wnd) const;
    CDockBar* Side(UINT nID);
    // A dock bar's rows: bar ids, "p<id>" for a placeholder, "|" ends a row.
    std::string Rows(UINT nID);

private:
    std::vector<std::unique_ptr<CFixedBar>> m_bars;
};

}  // namespace mfctest
