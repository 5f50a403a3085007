// The progress bar: its range, position and step through the PBM_
// messages (each answers the value before), a step past the end counting on
// from the start, and the filled part on the pixels: smooth or in blocks,
// across or from the bottom. And the scope that leaves only a progress
// window enabled while an operation runs.
#include <gtest/gtest.h>

#include "platform/user/CommonControls.h"
#include "platform/user/ModalLoop.h"
#include "platform/user/SystemValues.h"
#include "tests/platform/user/ImageCheck.h"
#include "tests/platform/user/WindowFixture.h"
#include "tests/support/PixelCanvas.h"

namespace wmtest {
namespace {

using pixeltest::PixelCanvas;

// Gives each test a visible parent window and a way to make bars of a chosen style and size in it.
// Bars keep the range they are created with unless a test changes it.
class ProgressBar : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        m_parent = MakeTop("parent");
    }

    HWND MakeBar(DWORD style, int cx, int cy)
    {
        HWND hwnd = CreateWindowEx(0, PROGRESS_CLASS, "", WS_CHILD | WS_VISIBLE | style, 10, 10, cx, cy,
                                   m_parent, nullptr, nullptr, nullptr);
        // EXPECT and not ASSERT, because a fatal assertion can't be used in a function that
        // returns a value.
        EXPECT_NE(hwnd, nullptr);
        return hwnd;
    }

    HWND m_parent = nullptr;
};

TEST_F(ProgressBar, RangePositionAndStepAnswerTheValueBefore)
{
    HWND bar = MakeBar(0, 200, 20);
    PBRANGE range;
    // The answer is the high limit for FALSE and the low one for TRUE, while the structure
    // receives both.
    EXPECT_EQ(SendMessage(bar, PBM_GETRANGE, FALSE, reinterpret_cast<LPARAM>(&range)), 100);
    EXPECT_EQ(range.iLow, 0);
    EXPECT_EQ(range.iHigh, 100);
    // answer is what the message itself returns, nPos the position read back afterwards.
    struct Row {
        const char* id;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        LRESULT answer;
        int nPos;
    };
    // The rows share one bar and depend on their order, each starting from the state the last one
    // left. A range of 0 to 100 has 101 positions, so a step of 25 from 95 gives 120, and 120 -
    // 101 = 19. The packed range of 20 to 60 then lifts that 19 to 20.
    const Row rows[] = {
        {"a position", PBM_SETPOS, 40, 0, 0, 40},
        {"a step of 10", PBM_STEPIT, 0, 0, 40, 50},
        {"past the maximum is clamped", PBM_SETPOS, 130, 0, 50, 100},
        {"a delta back", PBM_DELTAPOS, static_cast<WPARAM>(-30), 0, 100, 70},
        {"a new step", PBM_SETSTEP, 25, 0, 10, 70},
        {"a step to the end", PBM_STEPIT, 0, 0, 70, 95},
        {"a step past the end counts on from the start", PBM_STEPIT, 0, 0, 95, 19},
        {"a packed range, the old one answered", PBM_SETRANGE, 0, MAKELONG(20, 60), MAKELONG(0, 100), 20},
        {"a wide range", PBM_SETRANGE32, static_cast<WPARAM>(-1000), 100000, MAKELONG(20, 60), 20},
        {"below the minimum is clamped", PBM_SETPOS, static_cast<WPARAM>(-5000), 0, 20, -1000},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(SendMessage(bar, row.message, row.wParam, row.lParam), row.answer);
        EXPECT_EQ(SendMessage(bar, PBM_GETPOS, 0, 0), row.nPos);
    }
    // Neither limit was cut to 16 bits, and the low one kept its sign.
    EXPECT_EQ(SendMessage(bar, PBM_GETRANGE, TRUE, 0), -1000);
    EXPECT_EQ(SendMessage(bar, PBM_GETRANGE, FALSE, 0), 100000);
    EXPECT_TRUE(TheLog().empty() || Log(m_parent, WM_COMMAND).empty()) << "nothing told";
}

TEST_F(ProgressBar, TheFilledPartFollowsThePosition)
{
    const COLORREF kFill = GetSysColor(COLOR_HIGHLIGHT);
    const COLORREF kFace = GetSysColor(COLOR_3DFACE);
    struct Row {
        const char* id;
        DWORD style;
        int cx, cy;
        // The range stays 0 to 100, so this reads as a percentage.
        int nPos;
        int nFilled;  // highlight pixels along the middle line
        bool bGaps;   // face pixels between the blocks
    };
    // A block and its gap take 12 pixels, so blocks start at 0, 12, 24, 36 and 48. A quarter of
    // 200 is 50, which reaches into the fifth; it is painted whole, giving 5 * 10 = 50 highlight
    // pixels.
    const Row rows[] = {
        {"smooth, half", PBS_SMOOTH, 200, 15, 50, 100, false},
        {"smooth, empty", PBS_SMOOTH, 200, 15, 0, 0, false},
        {"smooth, full", PBS_SMOOTH, 200, 15, 100, 200, false},
        {"blocks of 10 with gaps of 2, a quarter: five whole blocks", 0, 200, 15, 25, 50, true},
        {"vertical, smooth, from the bottom", PBS_SMOOTH | PBS_VERTICAL, 15, 100, 30, 30, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        HWND bar = MakeBar(row.style, row.cx, row.cy);
        SendMessage(bar, PBM_SETPOS, static_cast<WPARAM>(row.nPos), 0);
        // Lets the bar paint before its pixels are read.
        m_driver.RunUntilIdle();
        PixelCanvas image(row.cx, row.cy);
        ReadImage(bar, image);
        const bool bVertical = (row.style & PBS_VERTICAL) != 0;
        const int nLength = bVertical ? row.cy : row.cx;
        int nFilled = 0;
        // Stays -1 when no face pixel is met, as on a full bar.
        int nFirstFace = -1;
        // A vertical bar is read upwards from its bottom row: at position 30 of 100 pixels, rows
        // 99 down to 70 are filled.
        for (int i = 0; i < nLength; ++i) {
            // Along the middle, from the start of the fill.
            const COLORREF c = bVertical ? image.Pixel(row.cx / 2, row.cy - 1 - i)
                                         : image.Pixel(i, row.cy / 2);
            if (c == kFill)
                ++nFilled;
            else if (c == kFace && nFirstFace < 0)
                nFirstFace = i;
        }
        EXPECT_EQ(nFilled, row.nFilled);
        if (row.bGaps) {
            EXPECT_EQ(nFirstFace, 10) << "the first gap after the first block";
        } else if (row.nFilled < nLength) {
            // Only the count and this index together prove the run unbroken: with 100 filled
            // pixels and the first face pixel at 100, no gap lies before it. A full bar has no
            // face pixel to find, hence the condition above.
            EXPECT_EQ(nFirstFace, row.nFilled) << "one run from the start";
        }
        // The next bar is made at the same place in the same parent.
        DestroyWindow(bar);
    }
}

TEST_F(ProgressBar, OnlyTheProgressWindowTakesInputWhileAnOperationRuns)
{
    HWND other = MakeTop("other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {520, 100, 700, 300});
    // Disabled before the scope begins, so the scope must not enable it when it ends.
    HWND off =
        MakeTop("already disabled", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_DISABLED, {100, 420, 300, 500});
    HWND hidden = MakeTop("hidden", WS_OVERLAPPEDWINDOW, {300, 420, 400, 500});
    HWND progress = MakeTop("progress", WS_POPUP | WS_CAPTION | WS_VISIBLE, {200, 150, 400, 250}, m_parent);
    // Destroyed inside the scope, so the scope ends with one of the windows it disabled already
    // gone.
    HWND gone = MakeTop("destroyed meanwhile");
    m_driver.RunUntilIdle();
    {
        // The inner braces end the scope before the last checks, which look at what its destructor
        // restored.
        platform::CProgressWindowScope scope(progress);
        for (HWND hwnd : {m_parent, other, off, gone})
            EXPECT_FALSE(IsWindowEnabled(hwnd));
        EXPECT_TRUE(IsWindowEnabled(progress));
        EXPECT_TRUE(IsWindowEnabled(hidden)) << "hidden windows are left alone";
        DestroyWindow(gone);
        // Drops what creating and disabling the windows logged, leaving just the two clicks to be
        // counted.
        ClearLog();
        m_driver.Click(other, {20, 20});
        m_driver.Click(progress, {20, 20});
        // Both clicks are made before the pump and looked up after it: the disabled window must
        // have got no button press, the progress window exactly one.
        platform::PumpProgressMessages(progress);
        EXPECT_TRUE(Log(other, WM_LBUTTONDOWN).empty());
        EXPECT_EQ(Log(progress, WM_LBUTTONDOWN).size(), 1u);
    }
    EXPECT_TRUE(IsWindowEnabled(m_parent));
    EXPECT_TRUE(IsWindowEnabled(other));
    EXPECT_FALSE(IsWindowEnabled(off)) << "what was disabled before stays so";
}

}  // namespace
}  // namespace wmtest
