// The classes of the standard controls as a program finds them: each one
// declared when the platform loads, with room for its state pointer, its
// class style and the cursor it shows (the scroll bar sets none).
#include <gtest/gtest.h>

#include "platform/user/ColorDialog.h"
#include "platform/user/CommonControls.h"
#include "platform/user/Cursor.h"
#include "platform/user/Window.h"

namespace {

struct ControlClassCase {
    const char* id;
    const char* className;
    UINT style;
    bool bArrowCursor;
};

const ControlClassCase kControlClasses[] = {
    {"button", "Button", CS_DBLCLKS | CS_PARENTDC | CS_HREDRAW | CS_VREDRAW, true},
    {"static", "Static", CS_DBLCLKS | CS_PARENTDC, true},
    {"scroll bar", "ScrollBar", CS_DBLCLKS, false},
    {"progress bar", PROGRESS_CLASS, 0, true},
    {"trackbar", TRACKBAR_CLASS, CS_DBLCLKS, true},
    {"tab control", WC_TABCONTROL, CS_DBLCLKS, true},
    {"date-time picker", DATETIMEPICK_CLASS, CS_DBLCLKS, true},
    {"colour grid", WC_COLORGRID, CS_DBLCLKS, true},
};

TEST(ControlClass, EachStandardControlIsDeclaredWithItsStyleExtraBytesAndCursor)
{
    for (const ControlClassCase& c : kControlClasses) {
        SCOPED_TRACE(c.id);
        WNDCLASS info;
        ASSERT_TRUE(GetClassInfo(nullptr, c.className, &info));
        EXPECT_EQ(info.style, c.style);
        EXPECT_EQ(info.cbWndExtra, static_cast<int>(sizeof(void*)));
        EXPECT_EQ(info.hCursor, c.bArrowCursor ? LoadCursor(nullptr, IDC_ARROW) : nullptr);
        EXPECT_NE(info.lpfnWndProc, nullptr);
        // A window of the class lives and goes with its state.
        HWND hwnd =
            CreateWindowEx(0, c.className, "", WS_POPUP, 0, 0, 40, 20, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(hwnd, nullptr);
        EXPECT_TRUE(DestroyWindow(hwnd));
    }
}

}  // namespace
