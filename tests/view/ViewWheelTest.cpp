// The map view's mouse wheel: lines per notch, the page cap on downward
// distances only, the page-scroll setting, Shift and Ctrl left to default
// processing, the library bar scrolled instead of the map, the horizontal
// fallback and wheel messages of many notches.
#include <climits>

#include "engine/render/ViewContext.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Messages.h"
#include "platform/user/SystemValues.h"
#include "tests/view/ViewScrollHarness.h"

namespace scrolltest {
namespace {

// With a 400 x 300 client: line steps 40 and 30, page steps 361 and 271.
constexpr int kLineX = 40;
constexpr int kLineY = 30;
// The numbers fit together as client size less one line step plus one: 300 - 30 + 1 = 271, and 400
// - 40 + 1 = 361 across.
constexpr int kPageY = 271;

// The application, as far as the wheel reaches it: a library bar that
// takes the wheel when asked to.
class CWheelServices : public CMapViewServices {
public:
    CComboEx* GetZoomCombo() override { return nullptr; }
    CWnd* GetActiveTextEditor() override { return nullptr; }
    void SetActiveTextEditor(CWnd*) override {}
    // FALSE declines the wheel and lets the view go on to scroll the map; TRUE claims it. The
    // deltas are summed while the point is overwritten, so one notch asked for twice would show as
    // -240 instead of -120.
    BOOL ScrollLibraryBarByWheel(CPoint ptScreen, short zDelta) override
    {
        if (!m_bOverLibrary)
            return FALSE;
        m_ptLibrary = ptScreen;
        m_nLibraryDelta += zDelta;
        return TRUE;
    }
    CTextNoteLink* GetTextNoteBar() override { return nullptr; }
    void SetMeasurementTexts(const CString&, const CString&) override {}

    bool m_bOverLibrary = false;
    CPoint m_ptLibrary{0, 0};
    int m_nLibraryDelta = 0;
};

class WheelTest : public ScrollViewTest {
protected:
    // Sends the wheel message with the key flags at the view's centre.
    BOOL Wheel(int nDelta, UINT nKeys = 0)
    {
        // WM_MOUSEWHEEL carries screen coordinates, unlike the other mouse messages, so the client
        // centre is converted first.
        CPoint pt(kClientWidth / 2, kClientHeight / 2);
        m_pView->ClientToScreen(&pt);
        // The key flags go in the low word and the signed delta in the high word, so nDelta must
        // fit a short: -120 travels as 0xFF88. The tests read the result as whether the wheel was
        // used.
        return static_cast<BOOL>(m_pView->SendMessage(
            WM_MOUSEWHEEL, MAKELONG(nKeys, static_cast<WORD>(static_cast<short>(nDelta))),
            MAKELONG(pt.x, pt.y)));
    }
};

// A negative nDelta turns the wheel down. The moved values are signed changes of the bar positions
// in pixels; the view's origin changes by the same amounts with the opposite sign.
struct WheelCase {
    const char* id;
    UINT nLines;
    int nDelta;
    UINT nKeys;
    bool bVertEnabled;
    int nHorzMoved, nVertMoved;
};

TEST_F(WheelTest, NotchesScrollByLinesWithADownwardCapOfAPage)
{
    // Twenty lines are 20 * 30 = 600 pixels: downward that is cut to 271, upward all 600 are
    // scrolled. Two notches of three lines make 180, which stays under the cap.
    const WheelCase cases[] = {
        {"one-notch-down", 3, -120, 0, true, 0, 3 * kLineY},
        {"one-notch-up", 3, 120, 0, true, 0, -3 * kLineY},
        {"two-notches-down", 3, -240, 0, true, 0, 6 * kLineY},
        {"twenty-lines-down-capped-at-a-page", 20, -120, 0, true, 0, kPageY},
        {"twenty-lines-up-not-capped", 20, 120, 0, true, 0, -20 * kLineY},
        {"page-setting-down", WHEEL_PAGESCROLL, -120, 0, true, 0, kPageY},
        {"page-setting-up", WHEEL_PAGESCROLL, 120, 0, true, 0, -kPageY},
        // One line up is one line, not a page (one line down is one line).
        {"one-line-up", 1, 120, 0, true, 0, -kLineY},
        {"one-line-down", 1, -120, 0, true, 0, kLineY},
        {"shift-ignored", 3, -120, MK_SHIFT, true, 0, 0},
        {"ctrl-ignored", 3, -120, MK_CONTROL, true, 0, 0},
        {"left-button-held-still-scrolls", 3, -120, MK_LBUTTON, true, 0, 3 * kLineY},
        {"horizontal-when-vertical-disabled", 3, -120, 0, false, 3 * kLineX, 0},
        {"horizontal-up-is-left", 3, 120, 0, false, -3 * kLineX, 0},
    };
    MakeView();
    for (const WheelCase& c : cases) {
        SCOPED_TRACE(c.id);
        SetCachedMouseScrollLines(c.nLines);
        // All cases share one view, so both bars go back to the middle of their range each time,
        // with room to move either way.
        SetBar(0, 0, 10000, 400, 5000);
        SetBar(1, 0, 10000, 300, 5000);
        m_pFrame->m_bars[1].EnableWindow(c.bVertEnabled ? TRUE : FALSE);
        const CDPoint before = Origin();
        // The shift and ctrl cases move neither bar, and the message must then return FALSE.
        const BOOL bMoved = Wheel(c.nDelta, c.nKeys);
        EXPECT_EQ(bMoved != FALSE, c.nHorzMoved != 0 || c.nVertMoved != 0);
        EXPECT_EQ(BarInfo(0).nPos - 5000, c.nHorzMoved);
        EXPECT_EQ(BarInfo(1).nPos - 5000, c.nVertMoved);
        EXPECT_DOUBLE_EQ(Origin().x - before.x, -c.nHorzMoved);
        EXPECT_DOUBLE_EQ(Origin().y - before.y, -c.nVertMoved);
        // The picture is repainted from the new origin.
        EXPECT_DOUBLE_EQ(m_pView->m_ptScrollPos.y, Origin().y);
        m_pFrame->m_bars[1].EnableWindow(TRUE);
    }
}

TEST_F(WheelTest, NoActiveBarNoScroll)
{
    MakeView();
    SetBar(0, 0, 10000, 400, 5000);
    SetBar(1, 0, 10000, 300, 5000);
    m_pFrame->m_bars[0].EnableWindow(FALSE);
    m_pFrame->m_bars[1].EnableWindow(FALSE);
    // With the vertical bar disabled the wheel falls back to the horizontal one; with both
    // disabled nothing is left to scroll.
    EXPECT_FALSE(Wheel(-120));
    EXPECT_EQ(BarInfo(0).nPos, 5000);
    EXPECT_EQ(BarInfo(1).nPos, 5000);
}

TEST_F(WheelTest, LibraryBarUnderTheCursorTakesTheWheel)
{
    CWheelServices services;
    SetMapViewServices(&services);
    MakeView();
    SetBar(1, 0, 10000, 300, 5000);
    services.m_bOverLibrary = true;
    // The wheel counts as handled although the map stays where it was.
    EXPECT_TRUE(Wheel(-120));
    EXPECT_EQ(services.m_nLibraryDelta, -120);
    CPoint pt(kClientWidth / 2, kClientHeight / 2);
    m_pView->ClientToScreen(&pt);
    EXPECT_EQ(services.m_ptLibrary, pt);
    EXPECT_EQ(BarInfo(1).nPos, 5000);
    services.m_bOverLibrary = false;
    EXPECT_TRUE(Wheel(-120));
    EXPECT_EQ(BarInfo(1).nPos, 5000 + 3 * kLineY);
    // The services object is a local, so the global pointer to it has to be cleared before the
    // test returns. The checks above are EXPECTs, which do not leave the test early.
    SetMapViewServices(nullptr);
}

TEST_F(WheelTest, ManyNotchesStayWithinTheScrollLimit)
{
    struct Case {
        const char* id;
        UINT nLines;
        int nDelta;
    };
    // The deltas are the ends of the 16-bit range, about 273 notches. A thousand million lines of
    // 30 pixels would already overflow a 32-bit int for a single notch.
    const Case cases[] = {
        {"most-notches-down", 3, SHRT_MIN},           {"most-notches-up", 3, SHRT_MAX},
        {"absurd-lines-down", 1000000000u, SHRT_MIN}, {"absurd-lines-up", 1000000000u, SHRT_MAX},
        {"largest-lines-up", 0x7FFFFFFFu, SHRT_MAX},
    };
    MakeView();
    const int kMax = CVelmoraView::kMaxScrollPixels;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        SetCachedMouseScrollLines(c.nLines);
        SetBar(1, 0, 10000, 300, 5000);
        // The logical extent is set again for each case, so that what one huge scroll did to it
        // does not carry over into the next.
        m_pView->m_totalLog = CSize(1000, 10000);
        const CDPoint before = Origin();
        EXPECT_TRUE(Wheel(c.nDelta));
        const SCROLLINFO si = BarInfo(1);
        // Downward the cap gives an exact position, 5271, whatever the line count. Upward has no
        // page cap, so only the direction is checked here and the limits below.
        if (c.nDelta < 0)
            EXPECT_EQ(si.nPos, 5000 + kPageY) << "downward is capped at a page";
        else
            EXPECT_LT(si.nPos, 5000);
        EXPECT_GE(si.nMin, -kMax);
        EXPECT_LE(si.nMax, kMax);
        EXPECT_LE(m_pView->m_totalLog.cy, kMax);
        // Bar and origin must stay in step even when the distance was limited.
        EXPECT_DOUBLE_EQ(Origin().y - before.y, 5000.0 - si.nPos);
    }
}

TEST_F(WheelTest, ShiftHeldWheelFromTheDriverLeavesTheMap)
{
    MakeView();
    SetBar(1, 0, 10000, 300, 5000);
    m_pView->SetFocus();
    m_driver.Wheel(m_pView->GetSafeHwnd(), POINT{100, 100}, -120);
    m_driver.RunUntilIdle();
    // This plain notch shows that the driver's wheel reaches the view; without it, an unmoved bar
    // under Shift could just mean a lost message.
    EXPECT_EQ(BarInfo(1).nPos, 5000 + 3 * kLineY);
    m_driver.KeyDown(VK_SHIFT);
    m_driver.Wheel(m_pView->GetSafeHwnd(), POINT{100, 100}, -120);
    m_driver.RunUntilIdle();
    // Shift is let go only after the queue has run, so the wheel is handled while the key is still
    // down.
    m_driver.KeyUp(VK_SHIFT);
    m_driver.RunUntilIdle();
    EXPECT_EQ(BarInfo(1).nPos, 5000 + 3 * kLineY);
}

TEST_F(WheelTest, LinesPerNotchComeFromThePlatformOnce)
{
    // 17 stands for a value that was put in the cache and not read from the system.
    SetCachedMouseScrollLines(17);
    EXPECT_EQ(GetMouseScrollLines(FALSE), 17u) << "the cached value";
    UINT nPlatform = 0;
    ASSERT_TRUE(SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &nPlatform, 0));
    EXPECT_EQ(GetMouseScrollLines(TRUE), nPlatform) << "a forced call asks again";
    // The forced call also replaced the cached value, so an unforced one no longer returns 17.
    EXPECT_EQ(GetMouseScrollLines(FALSE), nPlatform);
}

}  // namespace
}  // namespace scrolltest
