// CMenu in the menu loop: an owner-drawn popup's items measured and drawn by
// the CMenu object attached to the menu (WM_MEASUREITEM and WM_DRAWITEM
// routed by CWnd), the command reaching the owner's message map, and the
// temporary CMenu wrappers freed at the application's idle time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/mfc/Menu.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/Keyboard.h"
#include "platform/user/MenuLoop.h"
#include "tests/platform/mfc/WndFixture.h"

using namespace mfctest;

namespace {

class MenuTracking : public WndTest {};

// An owner-drawn menu recording what the loop asks of it.
class CRecordingMenu : public CMenu {
public:
    std::vector<std::string> m_log;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasure) override
    {
        m_log.push_back("measure " + std::to_string(lpMeasure->itemID));
        lpMeasure->itemWidth = 80;
        lpMeasure->itemHeight = 24;
    }
    void DrawItem(LPDRAWITEMSTRUCT lpDraw) override
    {
        m_log.push_back("draw " + std::to_string(lpDraw->itemID)
                        + ((lpDraw->itemState & ODS_SELECTED) ? "s" : ""));
    }
};

class COwnerWnd : public CWnd {
public:
    std::vector<UINT> m_commands;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        m_commands.push_back(LOWORD(wParam));
        return CWnd::OnCommand(wParam, lParam);
    }
};

TEST_F(MenuTracking, AnAttachedMenuDrawsItsOwnerDrawnItems)
{
    COwnerWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                               nullptr));
    CRecordingMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    static int s_data[2];
    menu.AppendMenu(MF_OWNERDRAW, 31, reinterpret_cast<LPCTSTR>(&s_data[0]));
    menu.AppendMenu(MF_OWNERDRAW, 32, reinterpret_cast<LPCTSTR>(&s_data[1]));
    m_driver.AnswerModal(platform::ModalKind::Menu, [&](HWND) {
        m_driver.PressKey(VK_DOWN);
        m_driver.PressKey(VK_DOWN);
        m_driver.RunUntilIdle();
        m_driver.PressKey(VK_RETURN);
    });
    EXPECT_TRUE(::TrackPopupMenu(menu.m_hMenu, TPM_LEFTBUTTON, 50, 50, 0, owner.m_hWnd, nullptr));
    m_driver.RunUntilIdle();
    // Both keys come before the next paint: only the items that changed are
    // drawn again, the second one selected.
    const std::vector<std::string> expected{"measure 31", "measure 32", "draw 31",
                                            "draw 32",    "draw 31",    "draw 32s"};
    EXPECT_EQ(menu.m_log, expected);
    EXPECT_EQ(owner.m_commands, std::vector<UINT>{32});
    owner.DestroyWindow();
}

class CIdleApp : public CWinApp {
public:
    CIdleApp()
        : CWinApp("Menu Idle App")
    {
    }
};

TEST_F(MenuTracking, TemporaryMenuWrappersGoAtIdleTime)
{
    CIdleApp app;
    HMENU hMenu = ::CreatePopupMenu();
    CMenu* pTemp = CMenu::FromHandle(hMenu);
    ASSERT_NE(pTemp, nullptr);
    EXPECT_EQ(CMenu::FromHandle(hMenu), pTemp) << "the same wrapper until idle time";
    app.OnIdle(0);
    app.OnIdle(1);
    EXPECT_TRUE(::IsMenu(hMenu)) << "a temporary wrapper never destroys its menu";
    CMenu permanent;
    ASSERT_TRUE(permanent.Attach(hMenu));
    EXPECT_EQ(CMenu::FromHandle(hMenu), &permanent);
}

}  // namespace
