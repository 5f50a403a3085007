// COleDateTime and CTime: the day count and its calendar, OLE's encoding of
// times before 1899-12-30, and the texts under a fixed locale, zone and clock.
#include "platform/base/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

// Fixes the clock, the time zone (UTC) and the time locale ("C"), and
// restores them afterwards.
class DateTimeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The value is copied into a std::string because the setenv below may invalidate the
        // pointer that getenv returned. m_hadTz records that TZ existed at all, since a variable
        // set to an empty text differs from one that is unset.
        if (const char* tz = std::getenv("TZ")) {
            m_hadTz = true;
            m_oldTz = tz;
        }
        // The last argument, 1, overwrites a TZ that is already set. The C library is only sure to
        // pick up the new zone once tzset has run.
        setenv("TZ", "UTC0", 1);
        tzset();
        platform::SetTimeLocale("C");
    }

    void TearDown() override
    {
        if (m_hadTz)
            setenv("TZ", m_oldTz.c_str(), 1);
        else
            unsetenv("TZ");
        // This has to follow the change to TZ above, or the C library could keep converting times
        // in UTC for whatever runs next in the process.
        tzset();
        platform::SetFixedCurrentTime(0);
        platform::SetTimeLocale(nullptr);
    }

private:
    bool m_hadTz = false;
    std::string m_oldTz;
};

}  // namespace

TEST_F(DateTimeTest, DayCountsAndComponents)
{
    // dt counts days from 1899-12-30, and the time of day is added to the size of the number, not
    // to its signed value. So 06:00 on 1899-12-29 is -(1 + 6/24) = -1.25, and 15:00 on the
    // earliest day is -(657434 + 15/24) = -657434.625. The 1900-03-01 row pins 1900 as a common
    // year: two days to January 1, then 31 + 28, give 61.
    const struct {
        const char* id;
        int y, mo, d, h, mi, s;
        double dt;
        int dayOfWeek;  // 1 = Sunday
    } cases[] = {
        {"day-zero", 1899, 12, 30, 0, 0, 0, 0.0, 7},
        {"day-one", 1899, 12, 31, 0, 0, 0, 1.0, 1},
        {"unix-epoch", 1970, 1, 1, 0, 0, 0, 25569.0, 5},
        {"noon", 2000, 2, 29, 12, 0, 0, 36585.5, 3},
        {"before-zero-with-time", 1899, 12, 29, 6, 0, 0, -1.25, 6},
        {"earliest", 100, 1, 1, 0, 0, 0, -657434.0, 6},
        {"latest", 9999, 12, 31, 0, 0, 0, 2958465.0, 6},
        {"last-second", 9999, 12, 31, 23, 59, 59, 2958465.0 + 86399.0 / 86400.0, 6},
        {"earliest-afternoon", 100, 1, 1, 15, 0, 0, -657434.625, 6},
        {"century-not-leap", 1900, 3, 1, 0, 0, 0, 61.0, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        COleDateTime built(c.y, c.mo, c.d, c.h, c.mi, c.s);
        EXPECT_EQ(built.m_status, COleDateTime::valid);
        // Fractions such as 86399/86400 have no exact binary form, so the comparison allows the
        // few units in the last place that EXPECT_DOUBLE_EQ permits.
        EXPECT_DOUBLE_EQ(built.m_dt, c.dt);
        // Reading starts from the table's number and not from built, so an error in encoding
        // cannot be cancelled by the same error in decoding.
        COleDateTime read(c.dt);
        EXPECT_EQ(read.GetYear(), c.y);
        EXPECT_EQ(read.GetMonth(), c.mo);
        EXPECT_EQ(read.GetDay(), c.d);
        EXPECT_EQ(read.GetHour(), c.h);
        EXPECT_EQ(read.GetMinute(), c.mi);
        EXPECT_EQ(read.GetSecond(), c.s);
        EXPECT_EQ(read.GetDayOfWeek(), c.dayOfWeek);
    }
}

TEST_F(DateTimeTest, ComponentsRoundToTheNearestSecond)
{
    COleDateTime built(2024, 5, 17, 23, 59, 59);
    EXPECT_EQ(built.GetSecond(), 59);  // 59 s is not stored exactly; rounding keeps it
    // This is 23:59:59.9, which rounds up to 24:00:00. The carry has to run through minute and
    // hour into the date, giving 00:00:00 on the 18th and not second 60 or hour 24.
    COleDateTime almostMidnight(built.m_dt + 0.9 / 86400.0);
    EXPECT_EQ(almostMidnight.GetDay(), 18);
    EXPECT_EQ(almostMidnight.GetHour(), 0);
    EXPECT_EQ(almostMidnight.GetSecond(), 0);
}

TEST_F(DateTimeTest, InvalidValuesAnswerMinusOne)
{
    // Year 99 lies just below the earliest year, 100, and 2958466.0 is one day past the latest
    // date, 2958465. NaN compares false with both limits, so a test for "too small or too large"
    // alone would let it through.
    const struct {
        const char* id;
        COleDateTime value;
    } cases[] = {
        {"february-30", COleDateTime(2023, 2, 30, 0, 0, 0)},
        {"month-13", COleDateTime(2023, 13, 1, 0, 0, 0)},
        {"hour-24", COleDateTime(2023, 1, 1, 24, 0, 0)},
        {"year-99", COleDateTime(99, 12, 31, 0, 0, 0)},
        {"after-9999", COleDateTime(2958466.0)},
        {"nan", COleDateTime(std::nan(""))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(c.value.GetYear(), -1);
        EXPECT_EQ(c.value.GetDayOfWeek(), -1);
        EXPECT_EQ(c.value.Format(), "Invalid DateTime");
    }
    COleDateTime empty;
    // The null status is set by hand here. It formats as an empty text, unlike an invalid value,
    // which gets a message.
    empty.m_status = COleDateTime::null;
    EXPECT_EQ(empty.Format(), "");
}

TEST_F(DateTimeTest, FormatInTheCLocale)
{
    // With flags 0 a part that is zero is left out: midnight shows the date alone, and day zero
    // shows the time alone. When both are zero the time wins, as "00:00:00". VAR_DATEVALUEONLY
    // overrides this, so 0.0 gives "12/30/99", where 99 stands for 1899.
    const struct {
        const char* id;
        double dt;
        DWORD flags;
        const char* expected;
    } cases[] = {
        {"date-and-time", COleDateTime(2023, 12, 25, 14, 30, 5).m_dt, 0, "12/25/23 14:30:05"},
        {"midnight-date-alone", COleDateTime(2023, 12, 25, 0, 0, 0).m_dt, 0, "12/25/23"},
        {"day-zero-time-alone", 0.75, 0, "18:00:00"},
        {"zero", 0.0, 0, "00:00:00"},
        {"time-only", COleDateTime(2023, 12, 25, 14, 30, 5).m_dt, VAR_TIMEVALUEONLY, "14:30:05"},
        {"date-only", COleDateTime(2023, 12, 25, 14, 30, 5).m_dt, VAR_DATEVALUEONLY, "12/25/23"},
        {"date-only-day-zero", 0.0, VAR_DATEVALUEONLY, "12/30/99"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(COleDateTime(c.dt).Format(c.flags, LOCALE_USER_DEFAULT), c.expected);
    }
    EXPECT_EQ(COleDateTime(2024, 2, 29, 8, 5, 0).Format("%Y-%m-%d %H:%M %A %j"),
              "2024-02-29 08:05 Thursday 060");
}

TEST_F(DateTimeTest, FixedClockDrivesBothCurrentTimes)
{
    // 1700000000 is 19675 whole days of 86400 s plus 80000 s, and 80000 s is 22 h 13 min 20 s. The
    // expected texts hold only because SetUp made the zone UTC.
    platform::SetFixedCurrentTime(1700000000);  // 2023-11-14 22:13:20 UTC
    COleDateTime now = COleDateTime::GetCurrentTime();
    EXPECT_EQ(now.Format("%Y-%m-%d %H:%M:%S"), "2023-11-14 22:13:20");
    EXPECT_EQ(now.Format(VAR_DATEVALUEONLY), "11/14/23");
    EXPECT_EQ(now.Format(VAR_TIMEVALUEONLY), "22:13:20");
    CTime t = CTime::GetCurrentTime();
    EXPECT_EQ(t.GetTime(), 1700000000);
    EXPECT_EQ(t.Format("%d.%m.%Y %H:%M"), "14.11.2023 22:13");
    // In a zone west of Greenwich the same instant would still fall in 1969, so this line also
    // depends on the fixed zone.
    EXPECT_EQ(CTime(0).Format("%Y"), "1970");
}
