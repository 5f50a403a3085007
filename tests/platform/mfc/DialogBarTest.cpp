// The dialog bar: made from a template as a plain child of the frame (the
// template's caption and frame dropped, the focus left alone), the
// template's size along its side, its controls updated at idle time against
// the frame's handlers, and their commands reaching the frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/mfc/CmdUI.h"
#include "platform/mfc/DialogBar.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/Dialog.h"
#include "platform/user/Keyboard.h"
#include "tests/data/resources/TestResourceIds.h"
#include "tests/platform/mfc/WndFixture.h"

using namespace mfctest;

namespace {

class DialogBars : public WndTest {};

constexpr UINT kBarId = 0xE810;

// The bar is a member, so it is destroyed before the CFrameWnd part of the frame that is its
// parent. The frame answers the bar's update queries through OnUpdatePrint and receives its
// button's command through OnNext.
class CDialogBarFrame : public CFrameWnd {
public:
    CDialogBar m_bar;

    BOOL Make() { return Create(nullptr, "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 500, 300)); }
    // Frames delete themselves with their windows; these live on the stack.
    void PostNcDestroy() override {}

    afx_msg void OnUpdatePrint(CCmdUI* pCmdUI) { pCmdUI->Enable(m_bCanPrint); }
    afx_msg void OnNext() { Log().push_back("frame next"); }
    // Set this before the idle update is sent, since OnUpdatePrint reads it only when it is
    // called.
    BOOL m_bCanPrint = FALSE;
    DECLARE_MESSAGE_MAP()
};

// Print has an update handler but no command handler, and Next the reverse, so the second test
// sees both ways in which a button's state is decided.
BEGIN_MESSAGE_MAP(CDialogBarFrame, CFrameWnd)
ON_UPDATE_COMMAND_UI(IDC_BAR_PRINT, OnUpdatePrint)
ON_COMMAND(IDC_BAR_NEXT, OnNext)
END_MESSAGE_MAP()

TEST_F(DialogBars, TheTemplateBecomesAChildBarAlongItsSide)
{
    CDialogBarFrame frame;
    ASSERT_TRUE(frame.Make());
    // The focus is put on the frame first, so the check after Create has a known window to compare
    // with.
    frame.SetFocus();
    ASSERT_TRUE(frame.m_bar.Create(&frame, IDD_TEST_DIALOGBAR, CBRS_TOP, kBarId));
    CDialogBar& bar = frame.m_bar;
    EXPECT_EQ(bar.GetParent(), &frame);
    EXPECT_EQ(bar.GetDlgCtrlID(), static_cast<int>(kBarId));
    const DWORD dwStyle = bar.GetStyle();
    EXPECT_NE(dwStyle & WS_CHILD, 0u);
    EXPECT_NE(dwStyle & WS_VISIBLE, 0u) << "shown at once";
    EXPECT_EQ(dwStyle & (WS_POPUP | WS_CAPTION | WS_SYSMENU), 0u) << "no caption or frame";
    EXPECT_EQ(bar.GetBarStyle() & CBRS_ALIGN_ANY, CBRS_ALIGN_TOP);
    EXPECT_EQ(::GetFocus(), frame.m_hWnd) << "making the bar takes no focus";
    ASSERT_NE(bar.GetDlgItem(IDC_BAR_NEXT), nullptr);

    // The template's 120 x 20 dialog units in the bar's font.
    RECT rcUnits = {0, 0, 120, 20};
    ::MapDialogRect(bar.m_hWnd, &rcUnits);
    // MapDialogRect has converted the units in place to pixels, so the expected size follows the
    // bar's font instead of being fixed numbers.
    EXPECT_EQ(bar.m_sizeDefault, CSize(rcUnits.right, rcUnits.bottom));
    // The arguments are stretch and horizontal. Without stretch the template's size comes back;
    // with it, the length along the bar becomes 32767 and the other extent stays the template's.
    EXPECT_EQ(bar.CalcFixedLayout(FALSE, TRUE), bar.m_sizeDefault);
    EXPECT_EQ(bar.CalcFixedLayout(TRUE, TRUE), CSize(32767, rcUnits.bottom));
    EXPECT_EQ(bar.CalcFixedLayout(TRUE, FALSE), CSize(rcUnits.right, 32767));

    // The layout cuts the stretched length down to the frame's client width, while the height
    // stays the template's.
    frame.RecalcLayout();
    CRect rcClient;
    frame.GetClientRect(&rcClient);
    CRect rcBar;
    bar.GetWindowRect(&rcBar);
    // GetWindowRect gives screen coordinates, so they are converted before being compared with a
    // client rectangle.
    frame.ScreenToClient(&rcBar);
    EXPECT_EQ(rcBar, CRect(0, 0, rcClient.right, rcUnits.bottom));

    // A separate bar with an unused id is tried, so only the missing template can make Create
    // fail.
    CDialogBar missing;
    EXPECT_FALSE(missing.Create(&frame, IDD_TEST_MISSING, CBRS_TOP, kBarId + 1));
    EXPECT_EQ(missing.m_hWnd, nullptr);
}

TEST_F(DialogBars, ControlsAreUpdatedAtIdleTimeAndTheirCommandsReachTheFrame)
{
    CDialogBarFrame frame;
    ASSERT_TRUE(frame.Make());
    ASSERT_TRUE(frame.m_bar.Create(&frame, IDD_TEST_DIALOGBAR, CBRS_BOTTOM, kBarId));
    frame.RecalcLayout();
    CDialogBar& bar = frame.m_bar;
    const auto enabled = [&](int nID) { return bar.GetDlgItem(nID)->IsWindowEnabled() != FALSE; };
    struct Row {
        const char* id;
        BOOL bCanPrint;
        bool bPrint;
    };
    // Disabling comes first, so the second row shows that a later update can undo it.
    const Row rows[] = {
        {"the handler disables Print", FALSE, false},
        {"and enables it again", TRUE, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        frame.m_bCanPrint = row.bCanPrint;
        // TRUE asks for controls without a handler to be disabled, which makes the checks on Next
        // and the check box meaningful.
        bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
        EXPECT_EQ(enabled(IDC_BAR_PRINT), row.bPrint);
        EXPECT_TRUE(enabled(IDC_BAR_NEXT)) << "the frame handles Next";
        EXPECT_TRUE(enabled(IDC_BAR_TWO)) << "a check box works without a handler";
    }
    CWnd* pNext = bar.GetDlgItem(IDC_BAR_NEXT);
    CRect rc;
    pNext->GetClientRect(&rc);
    m_driver.Click(pNext->m_hWnd, rc.CenterPoint());
    m_driver.RunUntilIdle();
    // The count is exact, so a command delivered twice fails as surely as one that never arrives.
    EXPECT_EQ(std::count(Log().begin(), Log().end(), "frame next"), 1);
}

}  // namespace
