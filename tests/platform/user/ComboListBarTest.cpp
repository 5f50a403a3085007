// Holding and dragging the dropped list's own scroll bar while the list
// holds the capture: the thumb drags the list and its release keeps the list
// open with the capture, an arrow repeats on the virtual clock up to the
// end, and the track pages until the thumb reaches the pointer. None of it
// selects an item or tells the combo box anything.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/user/ScrollBar.h"
#include "platform/user/SystemValues.h"
#include "tests/platform/user/ListFixture.h"

using namespace listtest;
using namespace wmtest;

namespace {

class ComboListBar : public ListTest {
protected:
    void SetUp() override
    {
        ListTest::SetUp();
        m_combo = MakeCombo(CBS_DROPDOWNLIST);
        for (int i = 0; i < kItems; ++i) {
            const std::string text = "font " + std::to_string(i);
            SendMessage(m_combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        }
        SendMessage(m_combo, CB_SETCURSEL, 3, 0);
        SendMessage(m_combo, CB_SHOWDROPDOWN, TRUE, 0);
        m_driver.RunUntilIdle();
        m_list = m_driver.Get({CString(platform::kComboListClass)});
        ASSERT_EQ(m_driver.Capture(), m_list);
        SetTop(0);
        ClearLog();
    }

    void TearDown() override
    {
        s_pActive = nullptr;
        ListTest::TearDown();
    }

    SCROLLBARINFO Info() const
    {
        SCROLLBARINFO info{};
        info.cbSize = sizeof info;
        EXPECT_TRUE(GetScrollBarInfo(m_list, OBJID_VSCROLL, &info));
        return info;
    }

    int BarLength() const
    {
        const SCROLLBARINFO info = Info();
        return info.rcScrollBar.bottom - info.rcScrollBar.top;
    }

    // A point of the bar, y from its top, in the list's client coordinates
    // (where the captured list's presses arrive).
    POINT OnBar(int y) const
    {
        const SCROLLBARINFO info = Info();
        POINT pt{(info.rcScrollBar.left + info.rcScrollBar.right) / 2, info.rcScrollBar.top + y};
        ScreenToClient(m_list, &pt);
        return pt;
    }

    int Top() const { return static_cast<int>(SendMessage(m_list, LB_GETTOPINDEX, 0, 0)); }
    void SetTop(int nTop) { SendMessage(m_list, LB_SETTOPINDEX, static_cast<WPARAM>(nTop), 0); }
    int MaxTop() const
    {
        SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
        GetScrollInfo(m_list, SB_VERT, &si);
        return si.nMax - static_cast<int>(si.nPage) + 1;
    }

    // Presses the bar at y, then runs the steps, each at its time after the
    // press (inside the bar's captured loop), and the loop to its end.
    void PressAndRun(int y, std::vector<std::pair<DWORD, std::function<void()>>> steps)
    {
        m_script.assign(steps.begin(), steps.end());
        m_driver.MoveMouse(m_list, OnBar(y));
        m_driver.RunUntilIdle();
        m_nPressTime = GetTickCount();
        s_pActive = this;
        m_driver.ButtonDown(m_list, OnBar(y));
        m_driver.AnswerModal(platform::ModalKind::Capture, [this](HWND) { ScheduleNext(); });
        m_driver.RunUntilIdle();
        EXPECT_EQ(m_driver.PendingAnswers(), 0u) << "the press ran no captured loop";
        EXPECT_TRUE(m_script.empty()) << "steps left when the loop ended";
    }

    void MoveTo(int y) { m_driver.MoveMouse(m_list, OnBar(y)); }
    void ReleaseAt(int y) { m_driver.ButtonUp(m_list, OnBar(y)); }

    // After a press on the bar: the list is still open with the capture and
    // the selection it dropped with, and the combo box was told nothing.
    void ExpectStillOpen()
    {
        EXPECT_TRUE(SendMessage(m_combo, CB_GETDROPPEDSTATE, 0, 0));
        EXPECT_TRUE(IsWindowVisible(m_list));
        EXPECT_EQ(m_driver.Capture(), m_list);
        EXPECT_EQ(SendMessage(m_list, LB_GETCURSEL, 0, 0), 3) << "no item selected by the press";
        EXPECT_EQ(SendMessage(m_combo, CB_GETCURSEL, 0, 0), 3);
        EXPECT_EQ(ComboCodeNames(Codes(kComboId)), "");
    }

    static constexpr int kItems = 300;
    HWND m_combo = nullptr;
    HWND m_list = nullptr;

private:
    void ScheduleNext()
    {
        if (m_script.empty())
            return;
        const DWORD elapsed = GetTickCount() - m_nPressTime;
        const DWORD due = m_script.front().first;
        m_nTimer = SetTimer(nullptr, m_nTimer, due > elapsed ? due - elapsed : 0, &ComboListBar::OnStep);
    }

    static void CALLBACK OnStep(HWND, UINT, UINT_PTR id, DWORD)
    {
        ComboListBar* self = s_pActive;
        if (self == nullptr || id != self->m_nTimer)
            return;
        KillTimer(nullptr, id);
        self->m_nTimer = 0;
        if (self->m_script.empty())
            return;
        auto step = std::move(self->m_script.front().second);
        self->m_script.pop_front();
        step();
        self->ScheduleNext();
    }

    static inline ComboListBar* s_pActive = nullptr;
    DWORD m_nPressTime = 0;
    UINT_PTR m_nTimer = 0;
    std::deque<std::pair<DWORD, std::function<void()>>> m_script;
};

}  // namespace

TEST_F(ComboListBar, TheThumbDragsTheListAndTheReleaseKeepsItOpen)
{
    const SCROLLBARINFO start = Info();
    const int nThumb = start.xyThumbBottom - start.xyThumbTop;
    ASSERT_GT(nThumb, 0);
    const int yGrab = start.xyThumbTop + nThumb / 2;
    const int yMiddle = BarLength() / 2;
    int nMiddleTop = -1;
    int nThumbMiddle = -1;
    int nEndTop = -1;
    PressAndRun(yGrab,
                {
                    {20, [&] { MoveTo(yMiddle); }},
                    {30,
                     [&] {
                         nMiddleTop = Top();
                         const SCROLLBARINFO info = Info();
                         nThumbMiddle = (info.xyThumbTop + info.xyThumbBottom) / 2;
                     }},
                    {40, [&] { MoveTo(BarLength() + 40); }},
                    {50, [&] { nEndTop = Top(); }},
                    {60, [&] { ReleaseAt(BarLength() + 40); }},
                });
    // The thumb's middle follows the pointer; the list follows the thumb.
    EXPECT_NEAR(nThumbMiddle, yMiddle, 1);
    EXPECT_NEAR(nMiddleTop, MaxTop() / 2, MaxTop() / 20 + 1);
    EXPECT_EQ(nEndTop, MaxTop()) << "dragged past the bar's end";
    EXPECT_EQ(Top(), MaxTop());
    EXPECT_EQ(GetScrollPos(m_list, SB_VERT), MaxTop());
    ExpectStillOpen();

    // The list still takes its clicks: the capture was never lost.
    m_driver.Advance(1000);
    m_driver.Click(m_list, ItemPoint(m_list, kItems - 2));
    m_driver.RunUntilIdle();
    EXPECT_FALSE(SendMessage(m_combo, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(SendMessage(m_combo, CB_GETCURSEL, 0, 0), kItems - 2);
}

TEST_F(ComboListBar, AHeldArrowRepeatsOnTheClockUpToTheEnd)
{
    struct Row {
        const char* id;
        bool bDown;
        int nStartTop;       // negative: from the end
        DWORD nRelease;      // after the press
        int nExpectedMoved;  // lines, or to the end when -1
    };
    const Row rows[] = {
        {"one line at the press", true, 0, 150, 1},    {"a repeat after the first delay", true, 0, 210, 2},
        {"then at the repeat pace", true, 0, 310, 4},  {"up at the same pace", false, 100, 310, -4},
        {"down stops at the end", true, -3, 1000, -1}, {"up stops at the top", false, 2, 1000, -1},
    };
    const int cy = GetSystemMetrics(SM_CYVSCROLL);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        const int nStart = row.nStartTop >= 0 ? row.nStartTop : MaxTop() + row.nStartTop;
        SetTop(nStart);
        const int y = row.bDown ? BarLength() - cy / 2 : cy / 2;
        int nBeforeRelease = -1;
        PressAndRun(
            y, {{row.nRelease - 1, [&] { nBeforeRelease = Top(); }}, {row.nRelease, [&] { ReleaseAt(y); }}});
        const int nExpected = row.nExpectedMoved != -1 ? nStart + row.nExpectedMoved
                                                       : (row.bDown ? MaxTop() : 0);
        EXPECT_EQ(nBeforeRelease, nExpected);
        m_driver.Advance(500);
        EXPECT_EQ(Top(), nExpected) << "nothing repeats after the release";
        ExpectStillOpen();
    }
}

TEST_F(ComboListBar, AHeldTrackPagesUntilTheThumbReachesThePointer)
{
    struct Row {
        const char* id;
        bool bDown;
    };
    const Row rows[] = {{"down from the top", true}, {"up from the end", false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        SetTop(row.bDown ? 0 : MaxTop());
        const int nStart = Top();
        const int y = row.bDown ? BarLength() * 2 / 3 : BarLength() / 3;
        PressAndRun(y, {{2000, [&] { ReleaseAt(y); }}});
        const SCROLLBARINFO info = Info();
        EXPECT_LE(info.xyThumbTop, y) << "the thumb came to the pointer";
        EXPECT_GT(info.xyThumbBottom, y);
        EXPECT_NE(Top(), nStart);
        EXPECT_NE(Top(), row.bDown ? MaxTop() : 0) << "and stopped there, short of the end";
        ExpectStillOpen();
    }
}
