// CToolBarCtrl's button-info members over a toolbar control that a CWnd
// made: a separator widened by command moves the buttons after it.
#include <gtest/gtest.h>

#include "platform/mfc/ToolBarCtrl.h"
#include "tests/platform/mfc/WndFixture.h"

using namespace mfctest;

// Buttons 5 and 6 stand either side of a separator whose command is 1171. Widening it through
// SetButtonInfo must push button 6 along, and GetButtonInfo must then report the new width.
TEST_F(WndTest, ToolBarCtrlReadsAndSetsButtonInfo)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 400, 300,
                                nullptr, nullptr));
    CWnd bar;
    ASSERT_TRUE(bar.CreateEx(0, TOOLBARCLASSNAME, "", WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | CCS_NORESIZE, 0,
                             0, 200, 30, parent.m_hWnd,
                             reinterpret_cast<HMENU>(static_cast<intptr_t>(0xE800))));
    CToolBarCtrl ctrl(&bar);
    TBBUTTON buttons[3];
    buttons[0].idCommand = 5;
    buttons[0].fsState = TBSTATE_ENABLED;
    buttons[1].idCommand = 1171;  // a separator that will carry a control
    buttons[1].fsStyle = TBSTYLE_SEP;
    buttons[2].idCommand = 6;
    buttons[2].iBitmap = 1;
    buttons[2].fsState = TBSTATE_ENABLED;
    ASSERT_TRUE(ctrl.Send(TB_ADDBUTTONS, 3, reinterpret_cast<LPARAM>(buttons)));

    TBBUTTONINFO info;
    // The mask names the fields that count, so this call changes the width and leaves image, style
    // and command alone.
    info.dwMask = TBIF_SIZE;
    info.cx = 90;
    EXPECT_TRUE(ctrl.SetButtonInfo(1171, &info));
    RECT rc{};
    ASSERT_TRUE(ctrl.GetRect(6, &rc));
    // Button 5 takes 24 pixels and the separator 90, so button 6 starts at 114.
    EXPECT_EQ(rc.left, 24 + 90);
    info.dwMask = TBIF_IMAGE | TBIF_STYLE | TBIF_SIZE;
    // Success returns the item's zero-based index, here 1; an unknown command gives -1.
    EXPECT_EQ(ctrl.GetButtonInfo(1171, &info), 1);
    EXPECT_EQ(info.iImage, 90) << "a separator's width is its image";
    EXPECT_EQ(info.cx, 90);
    EXPECT_EQ(info.fsStyle, BYTE(TBSTYLE_SEP));
    EXPECT_EQ(ctrl.GetButtonInfo(7, &info), -1);
    // With TBIF_BYINDEX the first argument is a position, so 2 finds command 6.
    info.dwMask = TBIF_BYINDEX | TBIF_COMMAND;
    EXPECT_EQ(ctrl.GetButtonInfo(2, &info), 2);
    EXPECT_EQ(info.idCommand, 6);
    bar.DestroyWindow();
    parent.DestroyWindow();
}
