// The date-time picker through the driver: today at creation and a set date
// kept with its time of day; the arrow keys, digits and the spin editing one
// field at a time across month ends and leap years; what the parent is told;
// and the field order of the locale's short date format.
#include <gtest/gtest.h>
#include <locale.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/DateTime.h"
#include "platform/user/CommonControls.h"
#include "platform/user/ControlMessages.h"
#include "platform/user/Keyboard.h"
#include "platform/user/SystemValues.h"
#include "tests/platform/user/ImageCheck.h"
#include "tests/platform/user/WindowFixture.h"
#include "tests/support/PixelCanvas.h"
#include "tests/support/Require.h"

namespace wmtest {
namespace {

constexpr int kPickerId = 3102;

struct Date {
    int y, m, d;
};

SYSTEMTIME At(Date date, int nHour = 0, int nMinute = 0, int nSecond = 0)
{
    SYSTEMTIME st;
    st.wYear = static_cast<WORD>(date.y);
    st.wMonth = static_cast<WORD>(date.m);
    st.wDay = static_cast<WORD>(date.d);
    st.wHour = static_cast<WORD>(nHour);
    st.wMinute = static_cast<WORD>(nMinute);
    st.wSecond = static_cast<WORD>(nSecond);
    return st;
}

std::string Text(const SYSTEMTIME& st)
{
    return std::to_string(st.wYear) + "-" + std::to_string(st.wMonth) + "-" + std::to_string(st.wDay);
}

std::string Text(Date date)
{
    return Text(At(date));
}

class DateTimePicker : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // Month, day and year, in that order.
        platform::SetTimeLocale("C");
        platform::SetFixedCurrentTime(1700000000);  // mid November 2023
        m_parent = MakeTop("parent");
    }

    void TearDown() override
    {
        WindowTest::TearDown();
        platform::SetFixedCurrentTime(0);
        platform::SetTimeLocale(nullptr);
    }

    HWND MakePicker(DWORD style = DTS_UPDOWN)
    {
        HWND hwnd = CreateWindowEx(
            0, DATETIMEPICK_CLASS, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, 10, 10, 140, 22, m_parent,
            reinterpret_cast<HMENU>(static_cast<intptr_t>(kPickerId)), nullptr, nullptr);
        EXPECT_NE(hwnd, nullptr);
        SetFocus(hwnd);
        m_driver.RunUntilIdle();
        return hwnd;
    }

    SYSTEMTIME Get(HWND picker) const
    {
        SYSTEMTIME st;
        EXPECT_EQ(SendMessage(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st)), GDT_VALID);
        return st;
    }

    BOOL Set(HWND picker, const SYSTEMTIME& st, WPARAM flag = GDT_VALID) const
    {
        return static_cast<BOOL>(SendMessage(picker, DTM_SETSYSTEMTIME, flag, reinterpret_cast<LPARAM>(&st)));
    }

    // Keeps each date the parent is told of, in order.
    void RecordChanges()
    {
        SetHandler([this](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
            if (hwnd != m_parent || message != WM_NOTIFY)
                return std::nullopt;
            const auto* pnm = reinterpret_cast<const NMDATETIMECHANGE*>(lParam);
            EXPECT_EQ(wParam, static_cast<WPARAM>(kPickerId));
            EXPECT_EQ(pnm->nmhdr.code, DTN_DATETIMECHANGE);
            EXPECT_EQ(pnm->dwFlags, static_cast<DWORD>(GDT_VALID));
            m_told.push_back(Text(pnm->st));
            return 0;
        });
    }

    // Presses the keys; letters and digits are typed as characters.
    void Keys(const std::vector<UINT>& keys)
    {
        for (UINT key : keys)
            m_driver.PressKey(key);
        m_driver.RunUntilIdle();
    }

    std::vector<std::string> m_told;
    HWND m_parent = nullptr;
};

TEST_F(DateTimePicker, StartsOnTodayAndGivesBackTheDateSet)
{
    HWND picker = MakePicker();
    const COleDateTime today = COleDateTime::GetCurrentTime();
    const SYSTEMTIME st = Get(picker);
    EXPECT_EQ(Text(st), Text(Date{today.GetYear(), today.GetMonth(), today.GetDay()}));
    EXPECT_EQ(st.wDayOfWeek, today.GetDayOfWeek() - 1);

    struct Case {
        const char* id;
        SYSTEMTIME st;
        WPARAM flag;
        BOOL bTaken;
    };
    const Case cases[] = {
        {"a leap day with its time of day", At({2024, 2, 29}, 13, 45, 10), GDT_VALID, TRUE},
        {"the last day the picker holds", At({9999, 12, 31}), GDT_VALID, TRUE},
        {"29 February of a common year", At({2023, 2, 29}), GDT_VALID, FALSE},
        {"31 April", At({2024, 4, 31}), GDT_VALID, FALSE},
        {"month 13", At({2024, 13, 1}), GDT_VALID, FALSE},
        {"a time past midnight", At({2024, 1, 1}, 24, 0, 0), GDT_VALID, FALSE},
        {"no date, which only DTS_SHOWNONE has", At({2024, 5, 5}), GDT_NONE, FALSE},
    };
    SYSTEMTIME kept = Get(picker);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Set(picker, c.st, c.flag), c.bTaken);
        if (c.bTaken)
            kept = c.st;
        const SYSTEMTIME now = Get(picker);
        EXPECT_EQ(Text(now), Text(kept));
        EXPECT_EQ(now.wHour, kept.wHour);
        EXPECT_EQ(now.wMinute, kept.wMinute);
        EXPECT_EQ(now.wSecond, kept.wSecond);
    }
    EXPECT_EQ(SendMessage(picker, DTM_GETSYSTEMTIME, 0, 0), GDT_ERROR) << "no record to fill";
}

// Month, day and year in the C locale's order: the month is current first,
// Left and Right go round the three fields, Up and Down step one and keep
// the date valid.
TEST_F(DateTimePicker, ArrowKeysStepOneFieldAndKeepTheDateValid)
{
    struct Case {
        const char* id;
        Date start;
        std::vector<UINT> keys;
        Date expected;
    };
    const Case cases[] = {
        {"day past the month's end goes round to 1", {2024, 1, 31}, {VK_RIGHT, VK_UP}, {2024, 1, 1}},
        {"day below 1 goes to a leap February's end", {2024, 2, 1}, {VK_RIGHT, VK_DOWN}, {2024, 2, 29}},
        {"day below 1 goes to a common February's end", {2023, 2, 1}, {VK_RIGHT, VK_DOWN}, {2023, 2, 28}},
        {"day below 1 in a century's common February", {1900, 2, 1}, {VK_RIGHT, VK_DOWN}, {1900, 2, 28}},
        {"day below 1 in a leap century's February", {2000, 2, 1}, {VK_RIGHT, VK_DOWN}, {2000, 2, 29}},
        {"31 January a month on is 29 February", {2024, 1, 31}, {VK_UP}, {2024, 2, 29}},
        {"31 March a month back is 28 February", {2023, 3, 31}, {VK_DOWN}, {2023, 2, 28}},
        {"31 May a month on is 30 June", {2024, 5, 31}, {VK_UP}, {2024, 6, 30}},
        {"December goes round to January of the same year", {2024, 12, 15}, {VK_UP}, {2024, 1, 15}},
        {"January goes round to December of the same year", {2024, 1, 15}, {VK_DOWN}, {2024, 12, 15}},
        {"Left from the month reaches the year", {2024, 2, 29}, {VK_LEFT, VK_UP}, {2025, 2, 28}},
        {"a leap day a year back", {2024, 2, 29}, {VK_LEFT, VK_DOWN}, {2023, 2, 28}},
        {"a shortened day stays short",
         {2024, 2, 29},
         {VK_LEFT, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN},
         {2020, 2, 28}},
        {"Right from the year goes round to the month",
         {2024, 6, 10},
         {VK_LEFT, VK_RIGHT, VK_UP},
         {2024, 7, 10}},
        {"the year stops at 9999", {9999, 12, 31}, {VK_LEFT, VK_UP}, {9999, 12, 31}},
        {"the year stops at 100", {100, 1, 1}, {VK_LEFT, VK_DOWN}, {100, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        HWND picker = MakePicker();
        ASSERT_TRUE(Set(picker, At(c.start, 9, 30, 0)));
        Keys(c.keys);
        const SYSTEMTIME st = Get(picker);
        EXPECT_EQ(Text(st), Text(c.expected));
        EXPECT_EQ(st.wHour, 9) << "the time of day is not touched";
        EXPECT_EQ(st.wMinute, 30);
        const COleDateTime date(st);
        EXPECT_EQ(st.wDayOfWeek, date.GetDayOfWeek() - 1);
        DestroyWindow(picker);
    }
}

// Digits type the current field: a day or month is complete with two digits
// or with one no second could follow, a year with four, and a complete field
// hands over to the next. A separator moves on too, but not twice.
TEST_F(DateTimePicker, DigitsTypeTheCurrentField)
{
    struct Case {
        const char* id;
        Date start;
        std::vector<UINT> keys;  // before the text
        const char* text;
        Date expected;
    };
    const Case cases[] = {
        {"a whole date with separators", {2024, 1, 1}, {}, "12/25/2026", {2026, 12, 25}},
        {"a whole date without separators", {2024, 1, 1}, {}, "03072021", {2021, 3, 7}},
        {"single digits complete at once", {2024, 1, 1}, {}, "37", {2024, 3, 7}},
        {"a separator moves on from a single digit", {2024, 5, 20}, {}, "1/2/1999", {1999, 1, 2}},
        {"a day past April's end is its last", {2024, 4, 10}, {VK_RIGHT}, "31", {2024, 4, 30}},
        {"day 00 is the first", {2024, 4, 10}, {VK_RIGHT}, "00", {2024, 4, 1}},
        {"month 13 is December", {2024, 4, 10}, {}, "13", {2024, 12, 10}},
        {"a day past any month's end is the month's last", {2024, 2, 10}, {VK_RIGHT}, "39", {2024, 2, 29}},
        {"a 4 in a day completes", {2024, 2, 10}, {VK_RIGHT}, "49", {2009, 2, 4}},
        {"a leap day typed before its year", {2023, 1, 5}, {}, "02292028", {2028, 2, 29}},
        {"a typed day comes back as far as the month goes", {2023, 1, 5}, {}, "02312028", {2028, 2, 29}},
        {"a four-digit year", {2024, 4, 10}, {VK_LEFT}, "1999", {1999, 4, 10}},
        {"a leap day's year typed as a common one", {2024, 2, 29}, {VK_LEFT}, "2023", {2023, 2, 28}},
        {"two digits of a year up to 29 are this century", {2024, 4, 10}, {VK_LEFT}, "29", {2029, 4, 10}},
        {"two digits of a year from 30 are the last", {2024, 4, 10}, {VK_LEFT}, "30", {1930, 4, 10}},
        {"three digits are the year they say", {2024, 4, 10}, {VK_LEFT}, "150", {150, 4, 10}},
        {"letters are passed over", {2024, 4, 10}, {}, "x5", {2024, 5, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        HWND picker = MakePicker();
        ASSERT_TRUE(Set(picker, At(c.start)));
        Keys(c.keys);
        m_driver.TypeText(c.text);
        m_driver.RunUntilIdle();
        EXPECT_EQ(Text(Get(picker)), Text(c.expected));
        DestroyWindow(picker);
    }
}

// A year being typed counts once the field is left, the focus goes, or the
// date is asked for; and the parent hears of it then.
TEST_F(DateTimePicker, AYearBeingTypedCountsWhenLeft)
{
    struct Case {
        const char* id;
        std::function<void(HWND)> leave;
    };
    const Case cases[] = {
        {"Right", [this](HWND) { Keys({VK_RIGHT}); }},
        {"the focus elsewhere",
         [this](HWND) {
             SetFocus(m_parent);
             m_driver.RunUntilIdle();
         }},
        {"the date asked for", [](HWND) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        HWND picker = MakePicker();
        ASSERT_TRUE(Set(picker, At({2024, 4, 10})));
        RecordChanges();
        m_told.clear();
        Keys({VK_LEFT});
        m_driver.TypeText("7");
        m_driver.RunUntilIdle();
        EXPECT_TRUE(m_told.empty()) << "nothing told while typing";
        c.leave(picker);
        EXPECT_EQ(Text(Get(picker)), "2007-4-10");
        EXPECT_EQ(m_told, std::vector<std::string>{"2007-4-10"});
        SetHandler(nullptr);
        DestroyWindow(picker);
    }
}

// The parent hears of each change the user makes, with the new date; not of
// a date set by the program, nor of a key that changed nothing.
TEST_F(DateTimePicker, ParentIsToldOfEachChangeByTheUser)
{
    HWND picker = MakePicker();
    RecordChanges();
    ASSERT_TRUE(Set(picker, At({9999, 11, 30})));
    Keys({VK_UP, VK_LEFT, VK_UP, VK_RIGHT, VK_RIGHT, VK_DOWN});
    m_driver.TypeText("07");
    m_driver.RunUntilIdle();
    const std::vector<std::string> expected = {"9999-12-30", "9999-12-29", "9999-12-7"};
    EXPECT_EQ(m_told, expected);
}

// The spin steps the current field, up in its upper half and down in its
// lower; a click on a field makes it current.
TEST_F(DateTimePicker, SpinAndClicksOnFields)
{
    HWND picker = MakePicker();
    ASSERT_TRUE(Set(picker, At({2024, 1, 31})));
    RECT rc{};
    GetClientRect(picker, &rc);
    const int xSpin = rc.right - 2 - GetSystemMetrics(SM_CXVSCROLL) / 2;
    const POINT ptUp{xSpin, rc.top + 4};
    const POINT ptDown{xSpin, rc.bottom - 4};
    struct Step {
        const char* id;
        std::function<void()> act;
        Date expected;
    };
    const Step steps[] = {
        {"spin up on the month", [&] { m_driver.Click(picker, ptUp); }, {2024, 2, 29}},
        {"spin down on the month", [&] { m_driver.Click(picker, ptDown); }, {2024, 1, 29}},
        {"to the year, spin up",
         [&] {
             Keys({VK_LEFT});
             m_driver.Click(picker, ptUp);
         },
         {2025, 1, 29}},
        {"a click on the first field, spin down",
         [&] {
             m_driver.Click(picker, {6, rc.bottom / 2});
             m_driver.Click(picker, ptDown);
         },
         {2025, 12, 29}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.id);
        step.act();
        m_driver.RunUntilIdle();
        EXPECT_EQ(Text(Get(picker)), Text(step.expected));
    }
    EXPECT_EQ(m_driver.Focus(), picker);
}

// The current field shows in the highlight colour while the picker has the
// focus and takes input; the field is the one the keys moved to. Disabled,
// the picker is on the face colour.
TEST_F(DateTimePicker, TheCurrentFieldShowsWhileFocused)
{
    const COLORREF kHighlight = GetSysColor(COLOR_HIGHLIGHT);
    HWND picker = MakePicker();
    RECT rc{};
    GetWindowRect(picker, &rc);
    const int cx = rc.right - rc.left;
    const int cy = rc.bottom - rc.top;
    // The columns holding highlight pixels along the middle line.
    auto highlighted = [&] {
        m_driver.RunUntilIdle();
        pixeltest::PixelCanvas image(cx, cy);
        ReadImage(picker, image);
        std::vector<int> columns;
        for (int x = 0; x < cx; ++x)
            if (image.Pixel(x, cy / 2) == kHighlight)
                columns.push_back(x);
        return columns;
    };
    const std::vector<int> first = highlighted();
    ASSERT_FALSE(first.empty()) << "the first field, focused";
    Keys({VK_RIGHT});
    const std::vector<int> second = highlighted();
    ASSERT_FALSE(second.empty());
    EXPECT_GT(second.front(), first.back()) << "the next field is to the right";
    SetFocus(m_parent);
    EXPECT_TRUE(highlighted().empty()) << "no focus";
    SetFocus(picker);
    EnableWindow(picker, FALSE);
    EXPECT_TRUE(highlighted().empty()) << "disabled";
    pixeltest::PixelCanvas image(cx, cy);
    ReadImage(picker, image);
    EXPECT_EQ(image.Pixel(cx - 24, cy / 2), GetSysColor(COLOR_3DFACE)) << "between the date and the spin";
}

// A locale whose short date puts the day first and separates with dots: the
// day is the first field, and the dot moves on.
TEST_F(DateTimePicker, FieldsFollowTheLocalesShortDate)
{
    locale_t german = newlocale(LC_TIME_MASK, "de_DE.UTF-8", static_cast<locale_t>(nullptr));
    REQUIRE_OR_SKIP(german != nullptr,
                    "the de_DE.UTF-8 locale (the build compiles it into build/<type>/locale)");
    freelocale(german);
    platform::SetTimeLocale("de_DE.UTF-8");
    HWND picker = MakePicker();
    ASSERT_TRUE(Set(picker, At({2024, 1, 31})));
    Keys({VK_UP});
    EXPECT_EQ(Text(Get(picker)), "2024-1-1") << "the day goes round first";
    m_driver.TypeText("5.6.2010");
    m_driver.RunUntilIdle();
    EXPECT_EQ(Text(Get(picker)), "2010-6-5");
    ASSERT_TRUE(Set(picker, At({2024, 2, 1})));
    Keys({VK_RIGHT});  // from the year round to the day
    m_driver.TypeText("30.3.2024");
    m_driver.RunUntilIdle();
    EXPECT_EQ(Text(Get(picker)), "2024-3-30") << "a day February lacks, typed before its month";
}

}  // namespace
}  // namespace wmtest
