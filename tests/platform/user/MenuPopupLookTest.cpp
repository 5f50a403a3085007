// What a popup menu shows, on its pixels: the tick of a checked item and the
// bullet of a radio item in the check column, the "\t" text at the right, the
// etched separator, a grey item embossed, the submenu arrow and the
// highlighted item. Every colour involved is set to a distinct value first.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/user/Keyboard.h"
#include "platform/user/MenuLoop.h"
#include "platform/user/SystemValues.h"
#include "tests/platform/user/ImageCheck.h"
#include "tests/platform/user/WindowFixture.h"
#include "tests/support/PixelCanvas.h"

namespace {

const int kIndexes[] = {COLOR_MENU,      COLOR_MENUTEXT,      COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT,
                        COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT, COLOR_GRAYTEXT};
const COLORREF kColors[] = {RGB(200, 200, 200), RGB(0, 0, 160),   RGB(128, 0, 0), RGB(255, 255, 240),
                            RGB(0, 100, 0),     RGB(250, 250, 0), RGB(90, 90, 90)};

class MenuPopupLook : public wmtest::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        ASSERT_TRUE(SetSysColors(int(std::size(kIndexes)), kIndexes, kColors));
    }
};

// The pixels of one colour inside a rectangle of the canvas.
size_t Count(const pixeltest::PixelCanvas& canvas, const RECT& rc, COLORREF color)
{
    size_t n = 0;
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x)
            n += canvas.Pixel(x, y) == color ? 1 : 0;
    return n;
}

TEST_F(MenuPopupLook, ItemsShowTheirMarksTextsAndStates)
{
    HWND owner = MakeTop("owner");
    HMENU hMenu = CreatePopupMenu();
    AppendMenu(hMenu, MF_STRING | MF_CHECKED, 1, "&Checked\tCtrl+K");
    AppendMenu(hMenu, MF_STRING, 2, "&Radio");
    AppendMenu(hMenu, MF_SEPARATOR, 0, nullptr);
    AppendMenu(hMenu, MF_STRING | MF_GRAYED, 3, "&Grey");
    HMENU hSub = CreatePopupMenu();
    AppendMenu(hSub, MF_STRING, 4, "Inner");
    AppendMenu(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hSub), "&Sub");
    AppendMenu(hMenu, MF_STRING, 5, "&Plain");
    CheckMenuRadioItem(hMenu, 2, 2, 2, MF_BYCOMMAND);
    const COLORREF text = GetSysColor(COLOR_MENUTEXT);
    m_driver.AnswerModal(platform::ModalKind::Menu, [&](HWND) {
        m_driver.PressKey(VK_UP);  // the last item, highlighted
        m_driver.RunUntilIdle();
        const auto popups = platform::GetMenuLoopPopups();
        ASSERT_EQ(popups.size(), 1u);
        RECT rcWindow;
        GetWindowRect(popups[0].hwnd, &rcWindow);
        pixeltest::PixelCanvas canvas(rcWindow.right - rcWindow.left, rcWindow.bottom - rcWindow.top);
        wmtest::ReadImage(popups[0].hwnd, canvas);
        if (const char* dir = std::getenv("KESTRAV_MENU_SNAPSHOT"))
            m_driver.SaveWindowPng(popups[0].hwnd, (std::string(dir) + "/popup.png").c_str());
        auto item = [&](int n) {
            RECT rc{};
            EXPECT_TRUE(platform::GetMenuLoopItemRect(hMenu, n, &rc));
            OffsetRect(&rc, -rcWindow.left, -rcWindow.top);
            return rc;
        };
        const int cxCheck = GetSystemMetrics(SM_CXMENUCHECK) + 6;
        const RECT checked = item(0);
        // The tick: 21 pixels; the bullet: 32.
        EXPECT_EQ(Count(canvas, {checked.left, checked.top, checked.left + cxCheck, checked.bottom}, text),
                  21u);
        const RECT radio = item(1);
        EXPECT_EQ(Count(canvas, {radio.left, radio.top, radio.left + cxCheck, radio.bottom}, text), 32u);
        // "Ctrl+K" ends near the right, short of the arrow column.
        const int xMid = (checked.left + checked.right) / 2;
        EXPECT_GT(Count(canvas, {xMid, checked.top, checked.right - 16, checked.bottom}, text), 10u);
        EXPECT_EQ(Count(canvas, {checked.right - 16, checked.top, checked.right, checked.bottom}, text), 0u);
        // The separator: a shadow line over a light one, across the item.
        const RECT sep = item(2);
        const int ySep = sep.top + (sep.bottom - sep.top) / 2 - 1;
        const int cxLine = sep.right - sep.left - 2;
        EXPECT_EQ(Count(canvas, {sep.left + 1, ySep, sep.right - 1, ySep + 1}, kColors[2]), size_t(cxLine));
        EXPECT_EQ(Count(canvas, {sep.left + 1, ySep + 1, sep.right - 1, ySep + 2}, kColors[3]),
                  size_t(cxLine));
        // Grey: embossed, no text colour.
        const RECT grey = item(3);
        EXPECT_EQ(Count(canvas, grey, text), 0u);
        EXPECT_GT(Count(canvas, grey, kColors[2]), 10u);
        EXPECT_GT(Count(canvas, grey, kColors[3]), 10u);
        // The submenu arrow: 16 pixels in the arrow column.
        const RECT sub = item(4);
        EXPECT_EQ(Count(canvas, {sub.right - 16, sub.top, sub.right, sub.bottom}, text), 16u);
        // The highlighted item: highlight behind highlight text.
        const RECT plain = item(5);
        EXPECT_EQ(canvas.Pixel(plain.left + 1, plain.top + 1), kColors[4]);
        EXPECT_GT(Count(canvas, plain, kColors[5]), 10u);
        EXPECT_EQ(Count(canvas, plain, text), 0u);
        // The frame is outside the items, the menu colour around them.
        EXPECT_EQ(canvas.Pixel(checked.left - 1, checked.top), kColors[0]);
        EndMenu();
    });
    TrackPopupMenu(hMenu, TPM_RETURNCMD, 200, 200, 0, owner, nullptr);
    DestroyMenu(hMenu);
    platform::ResetSystemColors();
}

}  // namespace
