// Formatting lengths in the table's units, the 64ths rounding, the compound
// units' decimal counterparts, the box and tolerance tests, and the current
// date and time as text.
#include "engine/cells/Measure.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "engine/cells/UnitTable.h"
#include "platform/base/DateTime.h"
#include "tests/engine/cells/MeasureLengths.h"

namespace {

// One row for the FormatMeasure tests: a length in page units, the unit to show it in, whether the
// unit word is appended, and the exact text expected.
struct FormatCase {
    const char* pszId;
    double dValue;
    int nUnit;
    BOOL bSuffix;
    const char* pszExpected;
};

// Whole feet are taken out first and the rest is divided by the inch. As the table's foot is 3050
// and its inch 254, a foot is about 12.008 inches and not 12.
TEST(FormatMeasure, FeetAndInches)
{
    // A negative length below a foot keeps its sign on the zero, "-0'", which ParseMeasure reads
    // back as negative. In the fractional form 3.999 inches has 63.9 64ths, which round to 64 and
    // carry, giving 4 inches and no fraction.
    const FormatCase cases[] = {
        // Half a foot is 6.0039 inches with the table's factors.
        {"half-foot", 1525.0, UNIT_FEET_DECIMAL_INCHES, FALSE, "0' 6.004\""},
        {"decimal-inches-suffix", 5 * kFoot + 3.25 * kInch, UNIT_FEET_DECIMAL_INCHES, TRUE, "5' 3.250\" ft"},
        {"negative-below-a-foot", -1525.0, UNIT_FEET_DECIMAL_INCHES, FALSE, "-0' 6.004\""},
        // The inches are cut to four decimals first: 3.00049 becomes 3.0005,
        // which then prints as 3.001 (a plain "%.3f" would give 3.000).
        {"fifth-decimal-rounds-up", 2 * kFoot + 3.00049 * kInch, UNIT_FEET_DECIMAL_INCHES, FALSE,
         "2' 3.001\""},
        {"fifth-decimal-rounds-down", 2 * kFoot + 3.00041 * kInch, UNIT_FEET_DECIMAL_INCHES, FALSE,
         "2' 3.000\""},
        {"fraction", 5 * kFoot + 3.5 * kInch, UNIT_FEET_FRACTIONAL_INCHES, FALSE, "5' 3 1/2\""},
        {"fraction-reduced", 2.375 * kInch, UNIT_FEET_FRACTIONAL_INCHES, FALSE, "0' 2 3/8\""},
        {"64ths-carry-into-inches", 5 * kFoot + 3.999 * kInch, UNIT_FEET_FRACTIONAL_INCHES, FALSE, "5' 4\""},
        {"whole-foot-suffix", kFoot, UNIT_FEET_FRACTIONAL_INCHES, TRUE, "1' 0\" ft"},
        {"negative-fraction", -(2 * kFoot + 1.25 * kInch), UNIT_FEET_FRACTIONAL_INCHES, FALSE, "-2' 1 1/4\""},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.pszId);
        // Old text in the string must be replaced, not appended to.
        CString str("stale");
        // The text is both returned and left in the string passed in, so the two are checked
        // separately.
        EXPECT_EQ(FormatMeasure(str, c.dValue, c.nUnit, c.bSuffix), c.pszExpected);
        EXPECT_EQ(str, c.pszExpected);
    }
}

// The blank after the whole inches is written even when no fraction follows, so 5 inches give "5 "
// and, with the suffix's own blank, "5  in". Zero is a bare "0".
TEST(FormatMeasure, FractionalInches)
{
    // 0.007 inch is 0.448 of a 64th and rounds to nothing, while 2.999 inches round up to the next
    // whole inch.
    const FormatCase cases[] = {
        {"whole-and-half", 5.5 * kInch, UNIT_INCHES_FRACTIONAL, FALSE, "5 1/2"},
        {"whole-keeps-its-blank", 5 * kInch, UNIT_INCHES_FRACTIONAL, FALSE, "5 "},
        {"whole-with-suffix", 5 * kInch, UNIT_INCHES_FRACTIONAL, TRUE, "5  in"},
        {"zero", 0.0, UNIT_INCHES_FRACTIONAL, FALSE, "0"},
        {"fraction-only-suffix", 0.5 * kInch, UNIT_INCHES_FRACTIONAL, TRUE, "1/2 in"},
        {"one-64th", kInch / 64, UNIT_INCHES_FRACTIONAL, FALSE, "1/64"},
        {"rounds-up-into-next-inch", 2.999 * kInch, UNIT_INCHES_FRACTIONAL, FALSE, "3 "},
        {"rounds-down-to-nothing", 0.007 * kInch, UNIT_INCHES_FRACTIONAL, FALSE, "0"},
        {"negative", -5.5 * kInch, UNIT_INCHES_FRACTIONAL, FALSE, "-5 1/2"},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.pszId);
        CString str;
        EXPECT_EQ(FormatMeasure(str, c.dValue, c.nUnit, c.bSuffix), c.pszExpected);
    }
}

// Whole numbers print without decimals and others with four. Outside 0.001 to 1000000 in the unit
// the exponent form is used, even for a whole number such as 1500000; both limits themselves still
// print plainly.
TEST(FormatMeasure, DecimalUnits)
{
    // The limits apply to the converted number: 9 page units are 0.0009 m and print as
    // 9.0000e-004, while 10 are exactly 0.001 m and print as 0.0010. Exponents have three digits,
    // where standard printf would write e-04.
    const FormatCase cases[] = {
        {"fraction", 125.0, UNIT_MILLIMETERS, FALSE, "12.5000"},
        {"whole", 120.0, UNIT_MILLIMETERS, FALSE, "12"},
        {"whole-suffix", 120.0, UNIT_MILLIMETERS, TRUE, "12 mm"},
        {"negative", -5.0, UNIT_MILLIMETERS, FALSE, "-0.5000"},
        {"zero", 0.0, UNIT_METERS, TRUE, "0 m"},
        // Below 1e-10 in the unit is zero, without a sign.
        {"tiny-negative-is-zero", -5e-10, UNIT_MILLIMETERS, FALSE, "0"},
        {"tiny-positive-is-zero", 9e-10, UNIT_MILLIMETERS, FALSE, "0"},
        {"just-above-zero-threshold", 2e-9, UNIT_MILLIMETERS, FALSE, "2.0000e-010"},
        {"exactly-a-million", 1e7, UNIT_MILLIMETERS, FALSE, "1000000"},
        {"above-a-million", 15000000.0, UNIT_MILLIMETERS, FALSE, "1.5000e+006"},
        {"negative-above-a-million", -15000000.0, UNIT_MILLIMETERS, TRUE, "-1.5000e+006 mm"},
        {"exactly-a-thousandth", 10.0, UNIT_METERS, FALSE, "0.0010"},
        {"below-a-thousandth", 9.0, UNIT_METERS, FALSE, "9.0000e-004"},
        {"four-decimals", 12345.0, UNIT_METERS, FALSE, "1.2345"},
        {"decimal-feet", 1525.0, UNIT_FEET, TRUE, "0.5000 ft"},
        {"yards", 9150.0 * 3, UNIT_YARDS, TRUE, "3 yd"},
        {"nautical-mile", 18520000.0, UNIT_MILES, TRUE, "1 mi"},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.pszId);
        CString str;
        EXPECT_EQ(FormatMeasure(str, c.dValue, c.nUnit, c.bSuffix), c.pszExpected);
    }
}

// Angle units still get their word when the suffix is asked for, blank included, but no number.
// Unit numbers outside the table give empty text even with the suffix.
TEST(FormatMeasure, AnglesAndUnknownUnitsWriteNoNumber)
{
    const FormatCase cases[] = {
        {"degrees", 1.0, UNIT_DEGREES, FALSE, ""}, {"degrees-suffix", 1.0, UNIT_DEGREES, TRUE, " deg"},
        {"radians", 1.0, UNIT_RADIANS, FALSE, ""}, {"unit-past-table", 100.0, kUnitCount, TRUE, ""},
        {"negative-unit", 100.0, -1, TRUE, ""},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.pszId);
        // Shows that the string is emptied even when there is nothing to write.
        CString str("stale");
        EXPECT_EQ(FormatMeasure(str, c.dValue, c.nUnit, c.bSuffix), c.pszExpected);
    }
}

// Follows the rules of FormatMeasure with one decimal instead of four, and the lower limit for
// plain printing moves up to 0.1 to match.
TEST(FormatMeasureCoarse, OneDecimalAndNoSuffix)
{
    struct Case {
        const char* pszId;
        double dValue;
        int nUnit;
        const char* pszExpected;
    };
    // 0.5 page units are 0.05 mm, below the limit, and print as 5.0e-002. Compound units ignore
    // the coarser precision: half a foot is 6.004 inches here as well.
    const Case cases[] = {
        {"fraction", 125.0, UNIT_MILLIMETERS, "12.5"},
        {"fraction-rounded", 123.4, UNIT_MILLIMETERS, "12.3"},
        {"whole", 120.0, UNIT_MILLIMETERS, "12"},
        {"exactly-a-tenth", 1.0, UNIT_MILLIMETERS, "0.1"},
        {"below-a-tenth", 0.5, UNIT_MILLIMETERS, "5.0e-002"},
        {"exactly-a-million", 1e7, UNIT_MILLIMETERS, "1000000"},
        {"above-a-million", 15000000.0, UNIT_MILLIMETERS, "1.5e+006"},
        {"negative", -5.0, UNIT_MILLIMETERS, "-0.5"},
        {"zero", 0.0, UNIT_MILLIMETERS, "0"},
        {"compound-units-unchanged", 5.5 * kInch, UNIT_INCHES_FRACTIONAL, "5 1/2"},
        {"feet-decimal-inches", 1525.0, UNIT_FEET_DECIMAL_INCHES, "0' 6.004\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszId);
        CString str;
        EXPECT_EQ(FormatMeasureCoarse(str, c.dValue, c.nUnit), c.pszExpected);
    }
}

// Turns a part of an inch into a reduced fraction with a denominator of at most 64.
TEST(ToSixtyFourths, RoundsOnTheFirstDecimalAndReduces)
{
    struct Case {
        const char* pszId;
        double dFraction;
        int nNumerator;
        int nDenominator;
    };
    // 5.5 64ths round to 6/64 and reduce to 3/32. Zero is not reduced and stays 0/64. 0.999
    // becomes 1/1, so a caller must be ready to carry a whole inch, as the formatted "5' 4\""
    // above shows.
    const Case cases[] = {
        {"zero-keeps-64", 0.0, 0, 64},
        {"half", 0.5, 1, 2},
        {"quarter", 0.25, 1, 4},
        {"three-eighths", 0.375, 3, 8},
        {"one-64th", 1.0 / 64, 1, 64},
        {"odd-stays", 5.0 / 64, 5, 64},
        // Only the first decimal of the 64ths counts: .45 rounds down.
        {"first-decimal-4-rounds-down", 5.45 / 64, 5, 64},
        {"first-decimal-5-rounds-up", 5.5 / 64, 3, 32},
        {"first-decimal-9-rounds-up", 5.96 / 64, 3, 32},
        {"whole-inch", 0.999, 1, 1},
        {"below-half-a-64th", 0.007, 0, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszId);
        // No row expects -7, so an output the function failed to set would be noticed.
        int nNumerator = -7, nDenominator = -7;
        ToSixtyFourths(c.dFraction, nNumerator, nDenominator);
        EXPECT_EQ(nNumerator, c.nNumerator);
        EXPECT_EQ(nDenominator, c.nDenominator);
    }
}

TEST(ToDecimalUnit, CompoundUnitsMapToTheirDecimalRow)
{
    // Indexed by unit number. Units 1 to 3 share row 1 and units 4 and 5 share row 4; the others
    // map to themselves. A change in the order of the unit table has to be repeated here.
    const int expected[kUnitCount] = {0, 1, 1, 1, 4, 4, 6, 7, 8, 9, 10, 11, 12, 13};
    for (int nUnit = 0; nUnit < kUnitCount; ++nUnit) {
        SCOPED_TRACE(GetUnitLongName(nUnit));
        EXPECT_EQ(ToDecimalUnit(nUnit), expected[nUnit]);
    }
    // Numbers outside the table come back unchanged.
    EXPECT_EQ(ToDecimalUnit(-1), -1);
    EXPECT_EQ(ToDecimalUnit(99), 99);
}

// The box is given as left, top, right, bottom, with y growing downwards, and the point follows.
TEST(IsPointInBox, EdgesAreInside)
{
    struct Case {
        const char* pszId;
        double x, y;
        bool bInside;
    };
    const Case cases[] = {
        {"centre", 5, 5, true},
        {"top-left-corner", 0, 0, true},
        {"bottom-right-corner", 10, 20, true},
        {"right-edge", 10, 7, true},
        {"past-right", 10.0001, 7, false},
        {"above-top", 5, -0.0001, false},
        {"below-bottom", 5, 20.5, false},
        {"left-of-left", -1, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszId);
        // The result is an integer flag, so it is turned into a bool before comparing.
        EXPECT_EQ(IsPointInBox(0, 0, 10, 20, c.x, c.y) != 0, c.bInside);
    }
    // An inverted box contains nothing.
    EXPECT_EQ(IsPointInBox(10, 0, 0, 20, 5, 5), 0);
}

// Gives 1, 0 or -1 for a above, equal to or below b, where equal includes a gap of exactly the
// tolerance.
TEST(CompareWithTolerance, DifferenceOfExactlyTheToleranceIsEqual)
{
    struct Case {
        const char* pszId;
        double a, b, dTolerance;
        int nExpected;
    };
    // 1.5, 1.0 and 0.5 are exact in binary, so the first two rows really sit on the limit and do
    // not miss it through rounding.
    const Case cases[] = {
        {"exactly-tolerance-above", 1.5, 1.0, 0.5, 0},
        {"exactly-tolerance-below", 1.0, 1.5, 0.5, 0},
        {"beyond-above", 1.6, 1.0, 0.5, 1},
        {"beyond-below", 1.0, 1.6, 0.5, -1},
        {"equal-zero-tolerance", 2.0, 2.0, 0.0, 0},
        {"tiny-difference-zero-tolerance", 1.0 + 1e-12, 1.0, 0.0, 1},
        {"negative-values", -3.0, -1.0, 1.0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszId);
        EXPECT_EQ(CompareWithTolerance(c.a, c.b, c.dTolerance), c.nExpected);
    }
}

// Fixes "now", the time zone and the date format (the C locale's) for one
// test, restoring all three afterwards.
class CurrentDateText : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The old value is copied before setenv runs, because the pointer from getenv may not stay
        // valid once the environment changes.
        const char* pszTz = std::getenv("TZ");
        m_bHadTz = pszTz != nullptr;
        if (m_bHadTz)
            m_strTz = pszTz;
        setenv("TZ", "UTC0", 1);
        // Makes the C library take up the changed TZ.
        tzset();
        platform::SetTimeLocale("C");
    }
    // GoogleTest also runs this after a failed check, so the settings do not leak into later
    // tests.
    void TearDown() override
    {
        // Zero ends the fixed time.
        platform::SetFixedCurrentTime(0);
        platform::SetTimeLocale(nullptr);
        // A variable that was unset is removed again rather than set to empty, since the C library
        // can treat the two differently.
        if (m_bHadTz)
            setenv("TZ", m_strTz.c_str(), 1);
        else
            unsetenv("TZ");
        // Needed a second time, or the library could go on using UTC after the variable is
        // restored.
        tzset();
    }

    bool m_bHadTz = false;
    // Meaningful only when m_bHadTz is true.
    std::string m_strTz;
};

TEST_F(CurrentDateText, FixedTimeUnderTheCLocale)
{
    struct Case {
        const char* pszId;
        time_t tNow;
        const char* pszTime;
        const char* pszDate;
    };
    // The expected texts hold only in UTC and the C locale, whose date is month/day/two-digit
    // year. The second row is one second before 2000, so a zone ahead of UTC would already show
    // the next year.
    const Case cases[] = {
        // 2024-03-07 14:05:09 UTC
        {"afternoon", 1709820309, "14:05:09", "03/07/24"},
        // 1999-12-31 23:59:59 UTC
        {"last-second-of-1999", 946684799, "23:59:59", "12/31/99"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszId);
        // Set before either call, since both functions read the current time themselves.
        platform::SetFixedCurrentTime(c.tNow);
        CString strTime("stale");
        CString strDate("stale");
        EXPECT_EQ(FormatCurrentTime(strTime), c.pszTime);
        EXPECT_EQ(strTime, c.pszTime);
        EXPECT_EQ(FormatCurrentDate(strDate), c.pszDate);
        EXPECT_EQ(strDate, c.pszDate);
    }
}

}  // namespace
