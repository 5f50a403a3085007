// The frame the bar-state fuzz target and its seeds load states into: the
// main frame's seven toolbars as bars of fixed sizes, with the sides each
// may dock on, docked in the main frame's start-up layout (Additional Tools
// hidden). Header-only: the fuzz target links the platform alone.
#pragma once

#include "platform/mfc/ControlBar.h"
#include "platform/mfc/DockBar.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/user/SystemValues.h"

namespace fuzz_bars {

constexpr const char* kStateName = "Settings\\DockToolbarsSTD";

// A toolbar's stand-in: as long as its buttons, 22 pixels thick.
class CSizedBar : public CControlBar {
public:
    int m_nLength = 0;
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override
    {
        const int nLength = bStretch ? 32767 : m_nLength;
        return bHorz ? CSize(nLength, 22) : CSize(22, nLength);
    }
    void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}
};

class CSevenBarFrame : public CFrameWnd {
public:
    // In the order the main frame makes them: Main, Drawing Tools, Zoom,
    // Line and Fill, Text, Additional Tools, Orbita Tools.
    enum { kMain, kDrawing, kZoom, kLineFill, kText, kAdditional, kOrbita, kBars };
    CSizedBar m_bars[kBars];

    // FALSE when a window could not be made.
    BOOL Make()
    {
        struct BarLayout {
            UINT nID;
            int nLength;
            DWORD dwDockStyle;
        };
        // Drawing Tools takes a free id: the status bar's is not its to share.
        const BarLayout layouts[kBars] = {
            {0xE800, 15 * 23, CBRS_ALIGN_ANY},   {0xE805, 16 * 23, CBRS_ALIGN_ANY},
            {0xE802, 5 * 23, CBRS_ORIENT_HORZ},  {0xE803, 8 * 23, CBRS_ALIGN_ANY},
            {0xE808, 17 * 23, CBRS_ORIENT_HORZ}, {0xE804, 11 * 23, CBRS_ORIENT_HORZ},
            {0xE809, 10 * 23, CBRS_ALIGN_ANY},
        };
        if (!Create(nullptr, "bars", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600)))
            return FALSE;
        LPCTSTR lpszClass = AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
        for (int i = 0; i < kBars; ++i) {
            m_bars[i].m_nLength = layouts[i].nLength;
            if (!m_bars[i].CWnd::Create(lpszClass, nullptr, WS_CHILD | WS_VISIBLE | CBRS_TOP,
                                        CRect(0, 0, 0, 0), this, layouts[i].nID))
                return FALSE;
            m_bars[i].EnableDocking(layouts[i].dwDockStyle);
        }
        EnableDocking(CBRS_ALIGN_ANY);
        auto beside = [](const CWnd& bar) {
            CRect rc;
            bar.GetWindowRect(&rc);
            rc.OffsetRect(1, 1);
            return rc;
        };
        // Each dock, and the bar hidden, lay the frame out.
        DockControlBar(&m_bars[kMain]);
        CRect rc = beside(m_bars[kMain]);
        DockControlBar(&m_bars[kOrbita], AFX_IDW_DOCKBAR_TOP, &rc);
        DockControlBar(&m_bars[kDrawing], AFX_IDW_DOCKBAR_LEFT, &rc);
        rc = beside(m_bars[kOrbita]);
        DockControlBar(&m_bars[kZoom], AFX_IDW_DOCKBAR_TOP, &rc);
        DockControlBar(&m_bars[kAdditional], AFX_IDW_DOCKBAR_TOP);
        DockControlBar(&m_bars[kLineFill], AFX_IDW_DOCKBAR_BOTTOM);
        rc = beside(m_bars[kLineFill]);
        DockControlBar(&m_bars[kText], AFX_IDW_DOCKBAR_BOTTOM, &rc);
        m_bars[kAdditional].ShowWindow(SW_HIDE);
        return TRUE;
    }
    ~CSevenBarFrame() override
    {
        if (m_hWnd != nullptr)
            DestroyWindow();
    }
    // Lives on the stack: not deleted with its window.
    void PostNcDestroy() override {}
};

}  // namespace fuzz_bars
