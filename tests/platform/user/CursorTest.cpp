// The cursor state: system cursors by name, the cursor shown, the display
// counter and the confining rectangle.
#include <gtest/gtest.h>

#include <set>

#include "platform/user/Cursor.h"
#include "platform/user/SystemValues.h"

namespace {

// Checks cursor state that belongs to the whole process: the current cursor, the display counter
// and the confining rectangle. The tests change it through the ordinary calls and read it back
// from return values and getters. As it outlives a test, it is reset before and after each one,
// and the expected values count from that reset.
class CursorState : public testing::Test {
protected:
    void SetUp() override { platform::ResetCursorState(); }
    void TearDown() override { platform::ResetCursorState(); }
};

}  // namespace

TEST_F(CursorState, SystemCursorsAreDistinctSharedHandles)
{
    struct Row {
        const char* id;
        LPCTSTR name;
        int number;
    };
    const Row rows[] = {
        {"arrow", IDC_ARROW, 32512},
        {"I-beam", IDC_IBEAM, 32513},
        {"wait", IDC_WAIT, 32514},
        {"cross", IDC_CROSS, 32515},
        {"up arrow", IDC_UPARROW, 32516},
        {"size NW-SE", IDC_SIZENWSE, 32642},
        {"size NE-SW", IDC_SIZENESW, 32643},
        {"size W-E", IDC_SIZEWE, 32644},
        {"size N-S", IDC_SIZENS, 32645},
        {"size all", IDC_SIZEALL, 32646},
        {"no", IDC_NO, 32648},
        {"hand", IDC_HAND, 32649},
        {"app starting", IDC_APPSTARTING, 32650},
        {"help", IDC_HELP, 32651},
    };
    // A handle already in the set makes insert report false, which would mean two names share one
    // cursor.
    std::set<HCURSOR> seen;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        HCURSOR cursor = LoadCursor(nullptr, row.name);
        ASSERT_NE(cursor, nullptr);
        EXPECT_EQ(LoadCursor(nullptr, row.name), cursor);
        EXPECT_EQ(platform::SystemCursorId(cursor), row.number);
        EXPECT_TRUE(seen.insert(cursor).second);
    }
    // A number outside the table, a name given as text and a module that is not null all find no
    // system cursor.
    EXPECT_EQ(LoadCursor(nullptr, MAKEINTRESOURCE(32517)), nullptr);
    EXPECT_EQ(LoadCursor(nullptr, "arrow"), nullptr);
    EXPECT_EQ(LoadCursor(reinterpret_cast<HINSTANCE>(1), IDC_ARROW), nullptr);
    EXPECT_EQ(platform::SystemCursorId(nullptr), 0);
}

TEST_F(CursorState, SetCursorReturnsThePreviousAndShowCursorCounts)
{
    HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
    HCURSOR wait = LoadCursor(nullptr, IDC_WAIT);
    // Null, because no cursor is set after the reset.
    EXPECT_EQ(SetCursor(arrow), nullptr);
    EXPECT_EQ(SetCursor(wait), arrow);
    EXPECT_EQ(GetCursor(), wait);
    EXPECT_EQ(SetCursor(nullptr), wait);
    EXPECT_EQ(GetCursor(), nullptr);

    // ShowCursor returns the new count, starting from 0, and the count may rise above 0 as well.
    EXPECT_EQ(ShowCursor(FALSE), -1);
    EXPECT_EQ(ShowCursor(FALSE), -2);
    EXPECT_EQ(ShowCursor(TRUE), -1);
    EXPECT_EQ(ShowCursor(TRUE), 0);
    EXPECT_EQ(ShowCursor(TRUE), 1);
}

TEST_F(CursorState, ClipCursorStaysOnTheScreen)
{
    const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    struct Row {
        const char* id;
        RECT asked;
        RECT kept;
    };
    // The second rectangle is cut to the screen on three sides and keeps its bottom of 100; this
    // needs a screen no wider than 5000.
    const Row rows[] = {
        {"inside", {10, 20, 110, 220}, {10, 20, 110, 220}},
        {"over the edge", {-50, -50, 5000, 100}, {0, 0, screen.right, 100}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        ASSERT_TRUE(ClipCursor(&row.asked));
        RECT rc{};
        ASSERT_TRUE(GetClipCursor(&rc));
        EXPECT_EQ(rc.left, row.kept.left);
        EXPECT_EQ(rc.top, row.kept.top);
        EXPECT_EQ(rc.right, row.kept.right);
        EXPECT_EQ(rc.bottom, row.kept.bottom);
    }
    // Null lifts the limit. The last row left the bottom at 100, so it is the bottom edge that
    // shows the change.
    ASSERT_TRUE(ClipCursor(nullptr));
    RECT rc{};
    ASSERT_TRUE(GetClipCursor(&rc));
    EXPECT_EQ(rc.right, screen.right);
    EXPECT_EQ(rc.bottom, screen.bottom);
}
