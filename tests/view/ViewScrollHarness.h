// A map view alone in a small frame that hands it two scroll-bar controls
// and two ruler windows, for the scrolling tests: no document, no page, the
// bars' ranges and positions set by the test.
#pragma once

#include <gtest/gtest.h>

#include "platform/host/TestDriver.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/ScrollBar.h"
#include "view/MapViewServices.h"
#include "view/VelmoraView.h"

namespace scrolltest {

// The frame: a horizontal bar along the bottom, a vertical bar along the
// right, the view over the rest; the rulers are plain hidden children that
// count their paints.
class CScrollTestFrame : public CFrameWnd, public CMapViewFrame {
public:
    CScrollBar* GetScrollBarCtrl(int nBar) const override;
    CWnd* GetHorzRuler() override { return &m_rulers[0]; }
    CWnd* GetVertRuler() override { return &m_rulers[1]; }
    // The bars' requests go on to the view, as the child frame's bars send
    // them to their owner.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    CScrollBar m_bars[2];
    CWnd m_rulers[2];
    CWnd* m_pScrollTarget = nullptr;  // not owned
};

// A frame of the in-place editing frame's class.
class CInPlaceFrame : public CScrollTestFrame {
    DECLARE_DYNAMIC(CInPlaceFrame)
};

class ScrollViewTest : public testing::Test {
protected:
    static constexpr int kClientWidth = 400;
    static constexpr int kClientHeight = 300;
    static constexpr int kBarThickness = 17;

    void SetUp() override;
    void TearDown() override;
    // Makes the frame (of the in-place class when asked) and the view.
    void MakeView(bool bInPlace = false);
    // Range, page and position of a bar (0 horizontal, 1 vertical).
    void SetBar(int nBar, int nMin, int nMax, int nPage, int nPos);
    SCROLLINFO BarInfo(int nBar);
    CDPoint Origin();

    platform::CTestDriver m_driver;
    CScrollTestFrame* m_pFrame = nullptr;  // deletes itself with its window
    CVelmoraView* m_pView = nullptr;       // likewise
};

}  // namespace scrolltest
