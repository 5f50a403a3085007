// Windows that end themselves, as a tool window following the pointer does:
// destroyed (and their objects deleted in PostNcDestroy) from inside a
// handler of their own, from a focus loss, a timer or a key; and such a
// window, holding the capture and a timer, taken down with the frame that
// owns it. Nothing of them may be used once gone (the sanitisers watch).
#include <gtest/gtest.h>

#include "platform/mfc/Geometry.h"
#include "platform/user/Keyboard.h"
#include "tests/platform/mfc/WndFixture.h"

using namespace mfctest;

namespace {

constexpr UINT_PTR kTimer = 1968;

// What ends the window.
enum class Ending { KillFocus, Timer, KeyDown, CaptureLost };

// A round-the-pointer tool window's life: a popup tool window owned by a
// frame, holding the capture, the focus and a timer; whatever ends it
// destroys it, and its object goes with it. Its end, like a real one's,
// gives back the capture and the timer, which sends it more messages while
// it is being destroyed.
class CSelfEndingWnd : public CWnd {
public:
    CSelfEndingWnd(Ending ending, bool* pbGone)
        : m_ending(ending)
        , m_pbGone(pbGone)
    {
    }

    BOOL Start(CWnd* pOwner)
    {
        if (!CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, 120, 120, 60, 60,
                      pOwner->GetSafeHwnd(), nullptr))
            return FALSE;
        SetCapture();
        SetFocus();
        SetTimer(kTimer, 10);
        return TRUE;
    }

    afx_msg void OnKillFocus(CWnd* pNewWnd)
    {
        CWnd::OnKillFocus(pNewWnd);
        End(Ending::KillFocus);
    }
    afx_msg void OnTimer(UINT_PTR nIDEvent)
    {
        if (nIDEvent == kTimer)
            End(Ending::Timer);
    }
    afx_msg void OnKeyDown(UINT, UINT, UINT) { End(Ending::KeyDown); }
    afx_msg void OnLButtonDown(UINT, CPoint pt)
    {
        Log().push_back("press " + std::to_string(pt.x) + " " + std::to_string(pt.y));
    }
    afx_msg void OnCaptureChanged(CWnd*) { End(Ending::CaptureLost); }
    afx_msg void OnDestroy()
    {
        KillTimer(kTimer);
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        CWnd::OnDestroy();
    }
    void PostNcDestroy() override
    {
        *m_pbGone = true;
        delete this;
    }
    DECLARE_MESSAGE_MAP()

private:
    void End(Ending ending)
    {
        if (ending == m_ending)
            DestroyWindow();
    }

    Ending m_ending;
    bool* m_pbGone;
};

BEGIN_MESSAGE_MAP(CSelfEndingWnd, CWnd)
ON_WM_KILLFOCUS()
ON_WM_TIMER()
ON_WM_KEYDOWN()
ON_WM_LBUTTONDOWN()
ON_WM_CAPTURECHANGED()
ON_WM_DESTROY()
END_MESSAGE_MAP()

class SelfEndingWnd : public WndTest {
protected:
    void SetUp() override
    {
        WndTest::SetUp();
        ASSERT_TRUE(m_frame.CreateEx(0, AfxRegisterWndClass(0), "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50,
                                     50, 400, 300, nullptr, nullptr));
        m_frame.SetFocus();
        m_driver.RunUntilIdle();
    }
    void TearDown() override
    {
        if (m_frame.GetSafeHwnd() != nullptr)
            m_frame.DestroyWindow();
        WndTest::TearDown();
    }

    CWnd m_frame;
};

}  // namespace

TEST_F(SelfEndingWnd, AWindowDestroyingItselfFromItsOwnHandlerLeavesNothingBehind)
{
    struct Case {
        const char* id;
        Ending ending;
        std::function<void(HWND)> act;  // given the tool window
    };
    const Case cases[] = {
        {"the focus goes to the frame", Ending::KillFocus, [&](HWND) { m_frame.SetFocus(); }},
        {"the focus goes nowhere", Ending::KillFocus, [](HWND) { ::SetFocus(nullptr); }},
        {"its timer comes due", Ending::Timer, [&](HWND) { m_driver.Advance(10); }},
        {"a key is pressed", Ending::KeyDown, [&](HWND) { m_driver.PressKey(VK_ESCAPE); }},
        {"another window takes the capture", Ending::CaptureLost, [&](HWND) { m_frame.SetCapture(); }},
        {"the capture is released", Ending::CaptureLost, [](HWND) { ::ReleaseCapture(); }},
        // Its own end takes the focus and the capture from it on the way.
        {"it is destroyed from outside", Ending::KillFocus, [](HWND h) { ::DestroyWindow(h); }},
        {"it is destroyed from outside", Ending::CaptureLost, [](HWND h) { ::DestroyWindow(h); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        bool bGone = false;
        auto* pTool = new CSelfEndingWnd(c.ending, &bGone);
        ASSERT_TRUE(pTool->Start(&m_frame));
        const HWND hwnd = pTool->m_hWnd;
        m_driver.RunUntilIdle();
        ASSERT_EQ(::GetFocus(), hwnd);
        ASSERT_EQ(::GetCapture(), hwnd);
        c.act(hwnd);
        m_driver.RunUntilIdle();
        EXPECT_TRUE(bGone);
        EXPECT_FALSE(::IsWindow(hwnd));
        EXPECT_NE(::GetCapture(), hwnd);
        EXPECT_NE(::GetFocus(), hwnd);
        // No timer of it is left to fire.
        m_driver.Advance(50);
        ::ReleaseCapture();
        m_frame.SetFocus();
        m_driver.RunUntilIdle();
    }
}

TEST_F(SelfEndingWnd, AFrameTakesItsOwnedToolWindowDownWithItsCaptureAndTimer)
{
    for (Ending ending : {Ending::KillFocus, Ending::CaptureLost, Ending::Timer}) {
        SCOPED_TRACE(static_cast<int>(ending));
        bool bGone = false;
        auto* pTool = new CSelfEndingWnd(ending, &bGone);
        ASSERT_TRUE(pTool->Start(&m_frame));
        const HWND hwnd = pTool->m_hWnd;
        m_driver.Advance(5);
        ASSERT_FALSE(bGone);
        m_frame.DestroyWindow();
        EXPECT_TRUE(bGone);
        EXPECT_FALSE(::IsWindow(hwnd));
        EXPECT_EQ(::GetCapture(), nullptr);
        m_driver.Advance(50);
        ASSERT_TRUE(m_frame.CreateEx(0, AfxRegisterWndClass(0), "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50,
                                     50, 400, 300, nullptr, nullptr));
        m_frame.SetFocus();
        m_driver.RunUntilIdle();
    }
}

TEST_F(SelfEndingWnd, APopupToolWindowTakesTheFocusAndTheKeys)
{
    bool bGone = false;
    auto* pTool = new CSelfEndingWnd(Ending::KeyDown, &bGone);
    ASSERT_TRUE(pTool->Start(&m_frame));
    const HWND hwnd = pTool->m_hWnd;
    EXPECT_EQ(::GetFocus(), hwnd);
    EXPECT_EQ(::GetActiveWindow(), hwnd);
    m_driver.PressKey('A');
    m_driver.RunUntilIdle();
    EXPECT_TRUE(bGone);
}

TEST_F(SelfEndingWnd, APressOffEveryWindowReachesTheCaptureInItsClientCoordinates)
{
    // The capture taken with no button down: a press on the empty desk, far
    // from every window, is the holder's, at a point left of and below it.
    bool bGone = false;
    auto* pTool = new CSelfEndingWnd(Ending::CaptureLost, &bGone);
    ASSERT_TRUE(pTool->Start(&m_frame));
    const HWND hwnd = pTool->m_hWnd;
    m_driver.RunUntilIdle();
    const POINT ptDesk{10, 700};
    ASSERT_EQ(::WindowFromPoint(ptDesk), nullptr);
    Log().clear();
    m_driver.ButtonDown(hwnd, {ptDesk.x - 120, ptDesk.y - 120});
    m_driver.RunUntilIdle();
    EXPECT_EQ(Log(), std::vector<std::string>{"press -110 580"});
    m_driver.ButtonUp(hwnd, {ptDesk.x - 120, ptDesk.y - 120});
    ::DestroyWindow(hwnd);
    EXPECT_TRUE(bGone);
}
