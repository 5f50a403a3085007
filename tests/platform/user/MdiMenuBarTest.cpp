// A maximised MDI child in its frame's menu bar: its title in the frame's
// caption, its system menu at position 0 (so the frame's own menus move one
// place right), its minimise, restore and close buttons at the bar's right
// end, drawn as the caption's buttons and working when clicked; the items
// follow the active child, leave on restore and move to a new frame menu.
#include <gtest/gtest.h>

#include <string>

#include "platform/user/FrameControl.h"
#include "platform/user/MenuBar.h"
#include "platform/user/Paint.h"
#include "platform/user/SystemValues.h"
#include "tests/platform/user/MdiFixture.h"
#include "tests/support/PixelCanvas.h"

namespace wmtest {
namespace {

using pixeltest::PixelCanvas;

// "File, Edit, View, Window": four popups.
HMENU FourPopupMenu()
{
    HMENU hBar = CreateMenu();
    const char* names[] = {"&File", "&Edit", "&View", "&Window"};
    UINT id = 100;
    for (const char* name : names) {
        HMENU hPopup = CreatePopupMenu();
        AppendMenu(hPopup, MF_STRING, id++, "Item");
        AppendMenu(hBar, MF_POPUP, reinterpret_cast<UINT_PTR>(hPopup), name);
    }
    return hBar;
}

class MdiMenuBar : public MdiTest {
protected:
    HMENU MakeFrameMenu() override { return FourPopupMenu(); }

    // The bar's items: "sys" for a child's system menu, "min", "restore",
    // "close" for the buttons, the text of the others.
    std::string Items(HMENU hBar)
    {
        std::string out;
        for (int i = 0; i < GetMenuItemCount(hBar); ++i) {
            const UINT state = GetMenuState(hBar, static_cast<UINT>(i), MF_BYPOSITION);
            std::string name;
            if ((state & MF_BITMAP) && (state & MF_POPUP)) {
                name = "sys";
            } else if (state & MF_BITMAP) {
                const UINT id = GetMenuItemID(hBar, i);
                name = id == SC_MINIMIZE ? "min"
                    : id == SC_RESTORE   ? "restore"
                    : id == SC_CLOSE     ? "close"
                                         : "?";
            } else {
                char text[32] = {};
                GetMenuString(hBar, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
                name = text;
            }
            out += (out.empty() ? "" : ",") + name;
        }
        return out;
    }

    // Clicks the bar item nItem of the frame in its middle.
    void ClickBarItem(int nItem)
    {
        RECT rc;
        ASSERT_TRUE(GetMenuBarItemRect(m_hwndFrame, nItem, &rc));
        POINT pt{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
        ScreenToClient(m_hwndFrame, &pt);
        m_driver.Click(m_hwndFrame, pt);
        m_driver.RunUntilIdle();
    }
};

constexpr const char* kPlain = "&File,&Edit,&View,&Window";
constexpr const char* kWithChild = "sys,&File,&Edit,&View,&Window,min,restore,close";

TEST_F(MdiMenuBar, AMaximisedChildJoinsTheFramesBarAndCaption)
{
    HWND a = MakeDoc("A");
    EXPECT_EQ(Items(m_hMenu), kPlain);
    SendMessage(m_hwndClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(a), 0);
    m_driver.RunUntilIdle();
    EXPECT_EQ(TextOf(m_hwndFrame), "Frame - [A]");
    EXPECT_EQ(Items(m_hMenu), kWithChild);
    EXPECT_EQ(GetSubMenu(m_hMenu, 0), GetSystemMenu(a, FALSE));
    // The View menu is at position 3 while the child is maximised.
    char text[16] = {};
    GetMenuString(m_hMenu, 3, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "&View");
    // The child's system menu says it is maximised.
    EXPECT_FALSE(GetMenuState(GetSubMenu(m_hMenu, 0), SC_RESTORE, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_TRUE(GetMenuState(GetSubMenu(m_hMenu, 0), SC_MAXIMIZE, MF_BYCOMMAND) & MF_GRAYED);

    // The buttons lie at the bar's right end, close last, the icon first.
    RECT rcClose;
    RECT rcRestore;
    RECT rcSys;
    RECT rcFrame;
    ASSERT_TRUE(GetMenuBarItemRect(m_hwndFrame, 7, &rcClose));
    ASSERT_TRUE(GetMenuBarItemRect(m_hwndFrame, 6, &rcRestore));
    ASSERT_TRUE(GetMenuBarItemRect(m_hwndFrame, 0, &rcSys));
    GetWindowRect(m_hwndFrame, &rcFrame);
    EXPECT_EQ(rcClose.right, rcFrame.right - GetSystemMetrics(SM_CXFRAME));
    EXPECT_EQ(rcRestore.right, rcClose.left);
    EXPECT_EQ(rcSys.left, rcFrame.left + GetSystemMetrics(SM_CXFRAME));

    // Restoring takes them out again.
    SendMessage(m_hwndClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(a), 0);
    m_driver.RunUntilIdle();
    EXPECT_EQ(Items(m_hMenu), kPlain);
    EXPECT_EQ(TextOf(m_hwndFrame), "Frame");
    EXPECT_TRUE(IsMenu(GetSystemMenu(a, FALSE)));
}

// The items follow the active child, go with the last child, and move to a
// new frame menu set through WM_MDISETMENU, leaving the old one as it was.
TEST_F(MdiMenuBar, TheItemsFollowTheActiveChildAndTheFrameMenu)
{
    HWND a = MakeDoc("A");
    HWND b = MakeDoc("B");
    SendMessage(m_hwndClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(b), 0);
    m_driver.RunUntilIdle();
    EXPECT_EQ(GetSubMenu(m_hMenu, 0), GetSystemMenu(b, FALSE));
    SendMessage(m_hwndClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(a), 0);
    m_driver.RunUntilIdle();
    EXPECT_TRUE(IsZoomed(a));
    EXPECT_EQ(Items(m_hMenu), kWithChild);
    EXPECT_EQ(GetSubMenu(m_hMenu, 0), GetSystemMenu(a, FALSE));
    EXPECT_EQ(TextOf(m_hwndFrame), "Frame - [A]");

    HMENU hOther = FourPopupMenu();
    SendMessage(m_hwndClient, WM_MDISETMENU, reinterpret_cast<WPARAM>(hOther), 0);
    m_driver.RunUntilIdle();
    EXPECT_EQ(GetMenu(m_hwndFrame), hOther);
    EXPECT_EQ(Items(hOther), kWithChild);
    EXPECT_EQ(Items(m_hMenu), kPlain) << "the menu replaced goes back clean";
    EXPECT_EQ(GetSubMenu(hOther, 0), GetSystemMenu(a, FALSE));

    DestroyWindow(b);
    SendMessage(m_hwndClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(a), 0);
    m_driver.RunUntilIdle();
    EXPECT_EQ(Items(hOther), kPlain);
    EXPECT_EQ(TextOf(m_hwndFrame), "Frame");
    DestroyMenu(m_hMenu);
}

// The buttons at the bar's end: held down they look pushed (the caption's
// buttons as DrawFrameControl draws them), released over them they restore,
// minimise or close the child; released elsewhere they do nothing.
TEST_F(MdiMenuBar, ButtonsAtTheBarsEndWork)
{
    HWND a = MakeDoc("A");
    SendMessage(m_hwndClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(a), 0);
    m_driver.RunUntilIdle();

    // Pixels: each button as the caption's, pushed while held.
    RECT rcFrame;
    GetWindowRect(m_hwndFrame, &rcFrame);
    const int cxButton = GetSystemMetrics(SM_CXMENUSIZE) - 2;
    const int cyButton = GetSystemMetrics(SM_CYMENUSIZE) - 4;
    auto checkButton = [&](int nItem, UINT glyph, bool bPushed) {
        RECT rc;
        ASSERT_TRUE(GetMenuBarItemRect(m_hwndFrame, nItem, &rc));
        OffsetRect(&rc, -rcFrame.left, -rcFrame.top);
        if (glyph == DFCS_CAPTIONCLOSE)
            rc.left += 2;
        const int top = rc.top + (rc.bottom - rc.top - cyButton) / 2;
        PixelCanvas image(rcFrame.right - rcFrame.left, rcFrame.bottom - rcFrame.top);
        ASSERT_TRUE(CopyWindowImage(m_hwndFrame, image.m_hdc, 0, 0));
        PixelCanvas button(cxButton, cyButton);
        RECT rcDraw{0, 0, cxButton, cyButton};
        DrawFrameControl(button.m_hdc, &rcDraw, DFC_CAPTION, glyph | (bPushed ? DFCS_PUSHED : 0));
        int nDiffer = 0;
        for (int y = 0; y < cyButton; ++y)
            for (int x = 0; x < cxButton; ++x)
                nDiffer += image.Pixel(rc.left + x, top + y) != button.Pixel(x, y);
        EXPECT_EQ(nDiffer, 0) << "item " << nItem << (bPushed ? " pushed" : "");
    };
    checkButton(5, DFCS_CAPTIONMIN, false);
    checkButton(6, DFCS_CAPTIONRESTORE, false);
    checkButton(7, DFCS_CAPTIONCLOSE, false);

    RECT rcRestore;
    ASSERT_TRUE(GetMenuBarItemRect(m_hwndFrame, 6, &rcRestore));
    POINT pt{(rcRestore.left + rcRestore.right) / 2, (rcRestore.top + rcRestore.bottom) / 2};
    ScreenToClient(m_hwndFrame, &pt);
    bool bChecked = false;
    m_driver.AnswerModal(platform::ModalKind::Capture, [&](HWND) {
        m_driver.RunUntilIdle();
        checkButton(6, DFCS_CAPTIONRESTORE, true);
        bChecked = true;
        // Released away from the button: nothing happens.
        m_driver.MoveMouse(m_hwndFrame, POINT{pt.x - 200, pt.y + 100});
        m_driver.ButtonUp(m_hwndFrame, POINT{pt.x - 200, pt.y + 100});
    });
    m_driver.ButtonDown(m_hwndFrame, pt);
    m_driver.RunUntilIdle();
    EXPECT_TRUE(bChecked);
    EXPECT_TRUE(IsZoomed(a));
    checkButton(6, DFCS_CAPTIONRESTORE, false);

    ClearLog();
    ClickBarItem(6);
    EXPECT_FALSE(IsZoomed(a));
    auto commands = Log(a, WM_SYSCOMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, SC_RESTORE);
    EXPECT_EQ(Items(m_hMenu), kPlain);

    SendMessage(m_hwndClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(a), 0);
    m_driver.RunUntilIdle();
    ClickBarItem(7);
    EXPECT_FALSE(IsWindow(a)) << "the close button closes the child";
    EXPECT_EQ(Items(m_hMenu), kPlain);
    EXPECT_EQ(TextOf(m_hwndFrame), "Frame");
}

// Commands of the child's system menu chosen from the frame's bar reach the
// frame as menu commands; its default passes them to the maximised child.
TEST_F(MdiMenuBar, SystemCommandsChosenInTheFramesBarGoToTheChild)
{
    HWND a = MakeDoc("A");
    SendMessage(m_hwndClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(a), 0);
    m_driver.RunUntilIdle();
    ClearLog();
    SendMessage(m_hwndFrame, WM_COMMAND, SC_RESTORE, 0);
    EXPECT_FALSE(IsZoomed(a));
    ASSERT_EQ(Log(a, WM_SYSCOMMAND).size(), 1u);
    EXPECT_EQ(GetSystemMenuWindow(GetSystemMenu(a, FALSE)), a);
    EXPECT_EQ(GetSystemMenuWindow(m_hMenu), nullptr);
}

}  // namespace
}  // namespace wmtest
