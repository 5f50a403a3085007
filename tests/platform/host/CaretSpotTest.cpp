// Where the GTK host puts the input method's candidates: the caret's
// rectangle relative to its top-level window, through frames and nested
// children.
#include "platform/host/gtk/CaretSpot.h"

#include <gtest/gtest.h>

#include "platform/user/Caret.h"
#include "platform/user/FrameMetrics.h"
#include "tests/platform/user/WindowFixture.h"

namespace {

// Creates real windows through the window fixture, gives one a caret and compares the rectangle
// and top-level window that CaretSpot returns with fixed values. The rows vary the top window's
// style and the nesting depth, while the caret's place in its own window stays the same.
class CaretSpot : public wmtest::WindowTest {};

}  // namespace

TEST_F(CaretSpot, TheCaretIsGivenInItsTopLevelWindow)
{
    using platform::kCaptionHeight;
    using platform::kSizingFrameWidth;
    struct Row {
        const char* id;
        DWORD style;
        bool bNested;  // the caret's window is a child of a child at (10, 12)
        RECT expected;
    };
    // The edit window at (20, 30) and the caret at (5, 7), 2 by 14, give left 25, top 37, right
    // 27, bottom 51. The nested row adds (10, 12), giving 35, 49, 37, 63.
    const Row rows[] = {
        {"borderless popup", WS_POPUP | WS_VISIBLE, false, {25, 37, 27, 51}},
        {"framed, captioned window",
         WS_OVERLAPPEDWINDOW | WS_VISIBLE,
         false,
         {kSizingFrameWidth + 25, kSizingFrameWidth + kCaptionHeight + 37, kSizingFrameWidth + 27,
          kSizingFrameWidth + kCaptionHeight + 51}},
        {"child of a child", WS_POPUP | WS_VISIBLE, true, {35, 49, 37, 63}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        HWND top = MakeTop("Caret", row.style);
        HWND parent = row.bNested ? MakeChild(top, 1, {10, 12, 300, 200}) : top;
        HWND edit = MakeChild(parent, 2, {20, 30, 200, 100});
        ASSERT_TRUE(CreateCaret(edit, nullptr, 2, 14));
        ASSERT_TRUE(SetCaretPos(5, 7));
        HWND hwndTop = nullptr;
        RECT rc{};
        ASSERT_TRUE(platform::gtkhost::CaretSpot(hwndTop, rc));
        EXPECT_EQ(hwndTop, top);
        EXPECT_EQ(rc.left, row.expected.left);
        EXPECT_EQ(rc.top, row.expected.top);
        EXPECT_EQ(rc.right, row.expected.right);
        EXPECT_EQ(rc.bottom, row.expected.bottom);
        // Leaves no caret behind for the next row or for the check after the loop.
        DestroyCaret();
        DestroyWindow(top);
    }
    HWND hwndTop = nullptr;
    RECT rc{};
    EXPECT_FALSE(platform::gtkhost::CaretSpot(hwndTop, rc)) << "no caret";
}
