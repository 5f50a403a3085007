// The progress dialog through the headless driver: its template, the
// quantiser stepping it, a Cancel click or Esc unwinding the operation, a
// quit met inside a step, the messages a step lets through and those it
// keeps for later, the other windows disabled meanwhile, and Cancel disabled
// under a visible find-and-replace dialog.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/FindReplaceQuery.h"
#include "app/ProgressDlg.h"
#include "engine/render/ColorQuantizer.h"
#include "platform/base/GlobalMemory.h"
#include "platform/host/TestDriver.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/CommonControls.h"
#include "platform/user/ControlStyles.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Paint.h"
#include "resources/KestravIds.h"

namespace {

// A message number of the test's own; the number sent in wParam lets a test check which messages
// arrived and in what order.
constexpr UINT kPosted = WM_USER + 10;
constexpr UINT_PTR kTimer = 7;

// A visible top-level window that records what it is given: posted
// messages (their wParam, in order), paints and timers.
class CRecordingFrame : public CWnd {
public:
    // The window is created visible in the constructor; x lets a second frame stand beside the
    // first. At x = 450 it clears the fixture's frame, which spans 0 to 400.
    explicit CRecordingFrame(const char* caption, int x = 0)
    {
        CreateEx(0, nullptr, caption, WS_OVERLAPPEDWINDOW | WS_VISIBLE, x, 0, 400, 300, nullptr, nullptr);
    }
    // Destroys the window here, while the WindowProc override below is still in place, rather than
    // leaving it to the base class.
    ~CRecordingFrame() override { DestroyWindow(); }

    std::vector<WPARAM> m_posted;
    int m_nPaints = 0;
    int m_nTimers = 0;

protected:
    // Only counts, then hands the message on to the base class. That matters for WM_PAINT: the
    // default handling validates the window, and without it the paint would stay pending and be
    // counted again.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kPosted)
            m_posted.push_back(wParam);
        if (message == WM_PAINT)
            ++m_nPaints;
        if (message == WM_TIMER && wParam == kTimer)
            ++m_nTimers;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class ProgressDlgTest : public testing::Test {
protected:
    // Drains what creating m_frame left in the queue, so that a test starts with the frame already
    // painted.
    void SetUp() override { m_driver.RunUntilIdle(); }
    // The query is a global pointer, and a test sets it to a stub on its own stack. It is reset
    // here too, so that a test left early hands no dangling pointer to the next one.
    void TearDown() override { SetFindReplaceQuery(nullptr); }

    // A dialog made, shown and ranged as the operations do it.
    std::unique_ptr<CProgressDlg> Start(short nSteps = 100, bool bKeepCancel = false)
    {
        // KeepCancelEnabled comes before Create, so the choice is already made when the window and
        // its Cancel button come into being.
        auto pDlg = std::make_unique<CProgressDlg>();
        if (bKeepCancel)
            pDlg->KeepCancelEnabled();
        EXPECT_TRUE(pDlg->Create(IDD_PROGRESS, &m_frame));
        pDlg->ShowWindow(SW_SHOWNORMAL);
        pDlg->SetRange(0, nSteps);
        pDlg->m_text.SetWindowText("Saving map.kst");
        // Empties the queue of the messages from creating and showing the dialog. What a test
        // posts afterwards is then what the next step's pump meets.
        m_driver.RunUntilIdle();
        return pDlg;
    }

    static HWND CancelOf(const CProgressDlg& dlg) { return ::GetDlgItem(dlg.GetSafeHwnd(), IDCANCEL); }

    // Pixels 0x00RRGGBB with more colours than a palette holds.
    static std::vector<DWORD> RichPixels()
    {
        // Gives 4096 pixels, enough for the 64 by 64 image the tests pass. The multiplier is odd,
        // so the products stay distinct modulo 2^24: i = 1 gives 0x010203 and i = 256 gives
        // 0x020300. That makes 4096 different colours against the 256 a palette can hold.
        std::vector<DWORD> pixels;
        for (DWORD i = 0; i < 4096; ++i)
            pixels.push_back((i * 0x010203u) & 0x00FFFFFFu);
        return pixels;
    }

    // Declared before m_frame, so the driver is constructed first and destroyed last; the frame's
    // window is made and destroyed while the driver exists.
    platform::CTestDriver m_driver;
    CRecordingFrame m_frame{"Map"};
};

// The find-and-replace dialog as the application object would report it.
class CFindStub : public CFindReplaceQuery {
public:
    // The dialog is borrowed, not owned, and null stands for no find-and-replace dialog.
    CWnd* GetFindReplaceDialog() const override { return m_pDialog; }
    CWnd* m_pDialog = nullptr;
};

}  // namespace

TEST_F(ProgressDlgTest, TheTemplateMakesAHiddenDialogWithBarTextAndCancel)
{
    CProgressDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_PROGRESS, &m_frame));
    EXPECT_FALSE(dlg.IsWindowVisible()) << "the operation shows it";
    CString caption;
    dlg.GetWindowText(caption);
    EXPECT_EQ(caption, "Process...");
    const DWORD style = static_cast<DWORD>(::GetWindowLong(dlg.GetSafeHwnd(), GWL_STYLE));
    EXPECT_EQ(style & WS_SYSMENU, 0u);
    EXPECT_NE(style & WS_CAPTION, 0u);

    RECT rcClient{};
    dlg.GetClientRect(&rcClient);
    // The size is given in dialog units and mapped through the dialog itself, so the check follows
    // the dialog's font instead of fixed pixel numbers.
    RECT rcUnits{0, 0, 186, 55};
    dlg.MapDialogRect(&rcUnits);
    EXPECT_EQ(rcClient.right, rcUnits.right);
    EXPECT_EQ(rcClient.bottom, rcUnits.bottom);

    char className[64] = {};
    ::GetClassName(dlg.m_progress.GetSafeHwnd(), className, sizeof className);
    EXPECT_STREQ(className, PROGRESS_CLASS);
    EXPECT_EQ(dlg.m_text.GetDlgCtrlID(), IDC_PROGRESS_TEXT);
    EXPECT_NE(::GetWindowLong(dlg.m_text.GetSafeHwnd(), GWL_STYLE) & SS_CENTER, 0);
    char text[32] = {};
    ::GetWindowText(CancelOf(dlg), text, sizeof text);
    EXPECT_STREQ(text, "&Cancel");
    EXPECT_TRUE(::IsWindowEnabled(CancelOf(dlg)));

    // The bar steps by one, in the range given.
    dlg.SetRange(0, 3);
    dlg.StepIt();
    dlg.StepIt();
    EXPECT_EQ(dlg.m_progress.GetPos(), 2);
    EXPECT_EQ(CString(CCancelException().GetErrorMessage()), "Process is canceled by user");
}

TEST_F(ProgressDlgTest, TheQuantiserStepsTheDialogFiveTimes)
{
    // The default range of 100 leaves the bar far from its end, so its position afterwards is
    // simply the number of steps taken.
    auto pDlg = Start();
    const std::vector<DWORD> pixels = RichPixels();
    auto pQuantizer = std::make_unique<CColorQuantizer>();
    ASSERT_TRUE(pQuantizer->CreateFromPixels(pixels.data(), 64, 64, pDlg.get(), nullptr));
    EXPECT_EQ(pDlg->m_progress.GetPos(), 5);
    // Asked before the queue is drained again, so an empty update region means the steps' own
    // pumps painted the button.
    EXPECT_FALSE(::GetUpdateRect(CancelOf(*pDlg), nullptr, FALSE)) << "Cancel repainted at every step";
    HGLOBAL hDib = pQuantizer->GetIndexedDib();
    EXPECT_NE(hDib, nullptr);
    // The DIB handle is the test's to free once GetIndexedDib has returned it.
    GlobalFree(hDib);
    EXPECT_FALSE(pDlg->IsCancelled());
    pDlg->DestroyWindow();
}

TEST_F(ProgressDlgTest, CancelUnwindsTheOperationAfterThePump)
{
    enum class How { Click, Esc, PostedCommand };
    struct Case {
        const char* id;
        How how;
    };
    const Case cases[] = {
        {"a click on Cancel", How::Click},
        {"Esc", How::Esc},
        {"a command posted to the dialog", How::PostedCommand},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        auto pDlg = Start();
        const std::vector<DWORD> pixels = RichPixels();
        auto pQuantizer = std::make_unique<CColorQuantizer>();
        // The user acts while the operation runs: the first step's pump meets it.
        switch (c.how) {
        // The test has one thread, so the user's action is queued before the operation starts and
        // waits there for the first step. The three ways differ in their route: mouse input, a key
        // to the focused button, and a command posted straight to the dialog.
        case How::Click:
            m_driver.Click(CancelOf(*pDlg), POINT{10, 5});
            break;
        case How::Esc:
            ::SetFocus(CancelOf(*pDlg));
            m_driver.PressKey(VK_ESCAPE);
            break;
        case How::PostedCommand:
            pDlg->PostMessage(WM_COMMAND, IDCANCEL, 0);
            break;
        }
        m_frame.PostMessage(kPosted, 1, 0);
        EXPECT_THROW(pQuantizer->CreateFromPixels(pixels.data(), 64, 64, pDlg.get(), nullptr),
                     CCancelException);
        EXPECT_TRUE(pDlg->IsCancelled());
        // The bar moves before the pump meets the cancel, so the interrupted step still counts,
        // from 0 to 1. The later StepIt throws without moving it, which is why the position is
        // checked again below.
        EXPECT_EQ(pDlg->m_progress.GetPos(), 1) << "no step after the cancel";
        EXPECT_FALSE(pDlg->IsWindowVisible()) << "the dialog was ended";
        EXPECT_THROW(pDlg->StepIt(), CCancelException) << "a later step throws again";
        EXPECT_EQ(pDlg->m_progress.GetPos(), 1);
        // The frame's message waited for the main loop.
        EXPECT_TRUE(m_frame.m_posted.empty());
        // With the dialog gone, the main loop may deliver the frame's message; it must arrive
        // exactly once. The record is then cleared for the next case.
        pDlg->DestroyWindow();
        m_driver.RunUntilIdle();
        EXPECT_EQ(m_frame.m_posted, std::vector<WPARAM>{1});
        m_frame.m_posted.clear();
    }
}

TEST_F(ProgressDlgTest, AGifExportCancelledLeavesNoFileBehind)
{
    auto pDlg = Start();
    HBITMAP hbm = CreateBitmap(8, 8, 1, 32, nullptr);
    const std::string path = ::testing::TempDir() + "cancelled.gif";
    // Removes what an earlier run may have left, so a file found afterwards can only come from
    // this export.
    std::remove(path.c_str());
    m_driver.Click(CancelOf(*pDlg), POINT{10, 5});
    EXPECT_THROW(WriteBitmapAsGif(path.c_str(), hbm, pDlg.get()), CCancelException);
    FILE* pFile = std::fopen(path.c_str(), "rb");
    EXPECT_EQ(pFile, nullptr);
    if (pFile)
        std::fclose(pFile);
    DeleteObject(hbm);
    pDlg->DestroyWindow();
}

TEST_F(ProgressDlgTest, AQuitInsideAStepEndsTheOperationAndThenTheMainLoop)
{
    auto pDlg = Start();
    // The quit is posted between two ordinary messages, to show that the step holds back both the
    // one before it and the one after it.
    m_frame.PostMessage(kPosted, 1, 0);
    ::PostQuitMessage(3);
    m_frame.PostMessage(kPosted, 2, 0);
    // A quit unwinds the operation with the same exception as a Cancel, but IsCancelled stays
    // false, and that is how the two can be told apart.
    EXPECT_THROW(pDlg->StepIt(), CCancelException);
    EXPECT_FALSE(pDlg->IsCancelled()) << "not a Cancel click";
    EXPECT_TRUE(m_frame.m_posted.empty()) << "the frame's messages wait";
    // The operation unwinds and destroys its dialog; the main loop then
    // dispatches what waits and ends with the quit's code.
    pDlg->DestroyWindow();
    // The exit code 3 shows that the step did not swallow the quit, and both waiting messages are
    // dispatched before the loop ends.
    EXPECT_EQ(platform::RunMessageLoop(), 3);
    EXPECT_EQ(m_frame.m_posted, (std::vector<WPARAM>{1, 2}));
}

TEST_F(ProgressDlgTest, AStepLetsPaintsAndTimersThroughAndKeepsTheRest)
{
    auto pDlg = Start();
    m_frame.SetTimer(kTimer, 100, nullptr);
    // Zeroed after Start, whose idle run may already have painted the frame.
    m_frame.m_nPaints = 0;
    m_frame.m_nTimers = 0;
    m_frame.PostMessage(kPosted, 1, 0);
    m_frame.PostMessage(kPosted, 2, 0);
    m_frame.InvalidateRect(nullptr, TRUE);
    pDlg->m_text.SetWindowText("Step 1");
    // The clock moves only to 150 ms with a period of 100 ms, so one tick is due and the count
    // below must be exactly 1.
    m_driver.Host().AdvanceClock(150);

    pDlg->StepIt();
    EXPECT_GE(m_frame.m_nPaints, 1) << "every window's paint";
    EXPECT_EQ(m_frame.m_nTimers, 1) << "every window's due timer";
    EXPECT_TRUE(m_frame.m_posted.empty()) << "other windows' messages wait";
    pDlg->StepIt();
    EXPECT_TRUE(m_frame.m_posted.empty());

    pDlg->DestroyWindow();
    // Stopped before the queue is drained, so that what is left to deliver is the posted messages.
    m_frame.KillTimer(kTimer);
    m_driver.RunUntilIdle();
    EXPECT_EQ(m_frame.m_posted, (std::vector<WPARAM>{1, 2})) << "nothing lost, in order";
}

TEST_F(ProgressDlgTest, OtherWindowsAreDisabledWhileTheDialogLives)
{
    // A second top-level window, unrelated to the dialog's owner, shows that the disabling reaches
    // beyond the owner.
    CRecordingFrame other("Other", 450);
    m_driver.RunUntilIdle();
    auto pDlg = Start();
    EXPECT_FALSE(m_frame.IsWindowEnabled());
    EXPECT_FALSE(other.IsWindowEnabled());
    EXPECT_TRUE(pDlg->IsWindowEnabled());

    // A click on another window waits, and goes nowhere while it is disabled.
    m_driver.Click(other.GetSafeHwnd(), POINT{20, 20});
    pDlg->StepIt();
    // The step neither threw nor was lost, so the click on the disabled window was not taken for a
    // cancel.
    EXPECT_EQ(pDlg->m_progress.GetPos(), 1);

    pDlg->DestroyWindow();
    EXPECT_TRUE(m_frame.IsWindowEnabled());
    EXPECT_TRUE(other.IsWindowEnabled());

    // Deleted without its window destroyed first, it gives the state back too.
    pDlg = Start();
    EXPECT_FALSE(other.IsWindowEnabled());
    // Runs the destructor while the window still exists; this path has to enable the other windows
    // just as DestroyWindow does above.
    pDlg.reset();
    EXPECT_TRUE(m_frame.IsWindowEnabled());
    EXPECT_TRUE(other.IsWindowEnabled());
}

TEST_F(ProgressDlgTest, AVisibleFindDialogDisablesCancel)
{
    struct Case {
        const char* id;
        bool bConnected;
        bool bDialog;
        bool bVisible;
        bool bCancelEnabled;
        // Defaults to false, so only the last row sets it; there it keeps Cancel enabled although
        // the find dialog is visible.
        bool bKeepCancel = false;
    };
    const Case cases[] = {
        {"no application object connected", false, false, false, true},
        {"no find-and-replace dialog", true, false, false, true},
        {"a hidden one", true, true, false, true},
        {"a visible one", true, true, true, false},
        {"a visible one running its own search", true, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CFindStub query;
        CWnd find;
        if (c.bDialog)
            find.CreateEx(0, nullptr, "Find", WS_POPUP | WS_CAPTION | (c.bVisible ? WS_VISIBLE : 0u), 500, 10,
                          200, 100, m_frame.GetSafeHwnd(), nullptr);
        query.m_pDialog = c.bDialog ? &find : nullptr;
        // Connected before Start, so the dialog can consult the query from its creation on.
        SetFindReplaceQuery(c.bConnected ? &query : nullptr);
        auto pDlg = Start(100, c.bKeepCancel);
        EXPECT_EQ(::IsWindowEnabled(CancelOf(*pDlg)) != FALSE, c.bCancelEnabled);
        m_driver.Click(CancelOf(*pDlg), POINT{10, 5});
        if (!c.bCancelEnabled) {
            // A click on the disabled button cancels nothing.
            EXPECT_NO_THROW(pDlg->StepIt());
        } else {
            EXPECT_THROW(pDlg->StepIt(), CCancelException);
        }
        pDlg->DestroyWindow();
        // The stub and the find window end with this pass of the loop, so the global pointer is
        // cleared before they go.
        SetFindReplaceQuery(nullptr);
        if (c.bDialog)
            find.DestroyWindow();
    }
}
