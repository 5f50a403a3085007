// A picker menu tracked as the toolbar does it: its popup shown by
// TrackPopupMenu for a class-library window, whose default handling measures
// and draws the items through the menu; the samples on the popup's pixels
// and the command a click chooses. With KESTRAV_MENU_SNAPSHOT set to a
// folder, the popup is also saved there as arrows.png for a person to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/render/ArrowStyleMenu.h"
#include "platform/host/TestDriver.h"
#include "platform/mfc/Wnd.h"
#include "platform/user/MenuLoop.h"
#include "platform/user/Paint.h"
#include "platform/user/SystemValues.h"
#include "resources/KestravIds.h"
#include "tests/support/PixelCanvas.h"

namespace {

TEST(PickerMenuTracking, TheArrowPopupShowsItsSamplesAndAClickChoosesTheItem)
{
    platform::CTestDriver driver;
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                               nullptr));
    driver.RunUntilIdle();
    CArrowStyleMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_ARROWSTYLE_MENU));
    HMENU hPopup = menu.GetPopupMenu();
    const int nLine = 4;    // "3": filled triangles at both ends
    const int nChosen = 7;  // "6": open arrows at both ends
    ASSERT_EQ(::GetMenuItemID(hPopup, nLine), UINT(ID_ARROW_3));
    ASSERT_EQ(::GetMenuItemID(hPopup, nChosen), UINT(ID_ARROW_6));

    bool bAnswered = false;
    driver.AnswerModal(platform::ModalKind::Menu, [&](HWND) {
        bAnswered = true;
        const auto popups = platform::GetMenuLoopPopups();
        ASSERT_EQ(popups.size(), 1u);
        ASSERT_EQ(popups[0].hMenu, hPopup);
        RECT rcWindow{};
        ::GetWindowRect(popups[0].hwnd, &rcWindow);
        pixeltest::PixelCanvas canvas(rcWindow.right - rcWindow.left, rcWindow.bottom - rcWindow.top);
        ASSERT_TRUE(::CopyWindowImage(popups[0].hwnd, canvas.m_hdc, 0, 0));
        if (const char* dir = std::getenv("KESTRAV_MENU_SNAPSHOT"))
            driver.SaveWindowPng(popups[0].hwnd, (std::string(dir) + "/arrows.png").c_str());

        // Every item is as high as the menu measured it, and the sample item
        // shows its line on the middle row of its 4-pixel band.
        RECT rc{};
        ASSERT_TRUE(platform::GetMenuLoopItemRect(hPopup, nLine, &rc));
        EXPECT_EQ(rc.bottom - rc.top, menu.GetItemHeight() - 4);
        ::OffsetRect(&rc, -rcWindow.left, -rcWindow.top);
        const int top = rc.top + (rc.bottom - rc.top - 4) / 2;
        const int mid = top + 2;
        const int left = rc.left + 4;
        const int right = rc.right - 4;
        for (int x = left + 10; x < right - 10; ++x)
            ASSERT_EQ(canvas.Pixel(x, mid), RGB(0, 0, 0)) << x << "\n" << canvas.Picture();
        // The filled triangles: full height 10 pixels from each end.
        EXPECT_EQ(canvas.Pixel(left + 8, mid - 3), RGB(0, 0, 0));
        EXPECT_EQ(canvas.Pixel(right - 8, mid + 3), RGB(0, 0, 0));
        // The off item shows its words: more than a letter's worth of text.
        RECT rcOff{};
        ASSERT_TRUE(platform::GetMenuLoopItemRect(hPopup, 0, &rcOff));
        ::OffsetRect(&rcOff, -rcWindow.left, -rcWindow.top);
        int nText = 0;
        for (int y = rcOff.top; y < rcOff.bottom; ++y)
            for (int x = rcOff.left; x < rcOff.right; ++x)
                nText += canvas.Pixel(x, y) == ::GetSysColor(COLOR_MENUTEXT) ? 1 : 0;
        EXPECT_GT(nText, 80) << canvas.Picture();

        driver.ClickMenuItems({nChosen});
    });
    const BOOL chosen =
        ::TrackPopupMenu(hPopup, TPM_LEFTBUTTON | TPM_RETURNCMD, 40, 40, 0, owner.GetSafeHwnd(), nullptr);
    EXPECT_TRUE(bAnswered);
    EXPECT_EQ(chosen, BOOL(ID_ARROW_6));
    owner.DestroyWindow();
}

}  // namespace
