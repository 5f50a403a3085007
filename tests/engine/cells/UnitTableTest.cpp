// The measurement unit table: the stored rows (documents hold row indexes and
// were written with exactly these factors) and the formula compiler's lookup.
#include "engine/cells/UnitTable.h"

#include <gtest/gtest.h>

#include <iterator>

namespace {

// The position of a row in this table is the index being checked, so moving a row, or changing the
// value of a UNIT_ constant, fails the test.
TEST(UnitTable, RowsAreTheStoredOnes)
{
    struct Row {
        int nUnit;
        const char* pszLongName;
        // Page units in one of the unit: lengths count tenths of a millimetre (10 to the
        // millimetre), angles count radians. A yard is exactly three feet here, 3 * 3050 = 9150.
        double dFactor;
        const char* pszAbbreviation;
    };
    // Not 9144, 3048 or 16093440: the yard, foot and mile are what documents
    // were measured with.
    const Row rows[] = {
        {UNIT_YARDS, "yards", 9150.0, "yd"},
        {UNIT_FEET, "feet, decimal", 3050.0, "ft"},
        {UNIT_FEET_DECIMAL_INCHES, "feet, decimal inches", 3050.0, "ft"},
        {UNIT_FEET_FRACTIONAL_INCHES, "feet, fractional inches", 3050.0, "ft"},
        {UNIT_INCHES, "inches, decimal", 254.0, "in"},
        {UNIT_INCHES_FRACTIONAL, "inches, fractional", 254.0, "in"},
        {UNIT_METERS, "meters", 10000.0, "m"},
        {UNIT_CENTIMETERS, "centimeters", 100.0, "cm"},
        {UNIT_MILLIMETERS, "millimeters", 10.0, "mm"},
        {UNIT_KILOMETERS, "kilometers", 10000000.0, "km"},
        {UNIT_MILES, "miles", 18520000.0, "mi"},
        {UNIT_DEGREES, "degrees", 0.01745329251994, "deg"},
        {UNIT_POINTS, "points", 3.52777777777778, "pt"},
        {UNIT_RADIANS, "radians", 1.0, "rad"},
    };
    // Fatal on purpose: the loop runs to kUnitCount and would read past the end of rows if the
    // table had more units than are listed here.
    ASSERT_EQ(std::size(rows), static_cast<size_t>(kUnitCount));
    for (int i = 0; i < kUnitCount; ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(row.pszLongName);
        EXPECT_EQ(row.nUnit, i);
        EXPECT_TRUE(IsValidUnit(i));
        EXPECT_STREQ(GetUnitLongName(i), row.pszLongName);
        EXPECT_EQ(GetUnitFactor(i), row.dFactor);  // exact, not near
        EXPECT_STREQ(GetUnitAbbreviation(i), row.pszAbbreviation);
        // Two calls must refer to the same stored row, not to separate objects.
        EXPECT_EQ(&GetUnitRow(i), &GetUnitRow(i));
    }
    EXPECT_FALSE(IsValidUnit(-1));
    EXPECT_FALSE(IsValidUnit(kUnitCount));
}

TEST(UnitTable, LookupUnit)
{
    struct Case {
        const char* pszId;
        const char* pszText;
        // The row index plus one, or -1 when the text is no unit: "mm" is row 8 and gives 9. Where
        // several rows share an abbreviation the lowest wins, so "ft" gives 2. The other foot and
        // inch rows are reached by the separate spellings f_i, f_if and in_f.
        int nExpected;
    };
    const Case cases[] = {
        {"mm", "mm", 9},
        {"upper-case-is-unknown", "MM", -1},
        {"ft-finds-first-foot-row", "ft", 2},
        {"in-finds-first-inch-row", "in", 5},
        {"trailing-point-dropped", "in.", 5},
        {"only-one-point-dropped", "in..", -1},
        {"leading-spaces", "   km", 10},
        {"trailing-space-not-skipped", "km ", -1},
        {"first-row", "yd", 1},
        {"last-row", "rad", 14},
        {"points", "pt", 13},
        {"degrees", "deg", 12},
        {"feet-decimal-inches", "f_i", 3},
        {"feet-fractional-inches", "f_if", 4},
        {"fractional-inches", "in_f", 6},
        {"compound-with-point", "f_if.", 4},
        {"long-word", "inch", -1},
        {"prefix-of-abbreviation", "k", -1},
        {"empty", "", -1},
        {"spaces-only", "   ", -1},
        {"point-only", ".", -1},
        {"null", nullptr, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszId);
        EXPECT_EQ(LookupUnit(c.pszText), c.nExpected);
    }
}

TEST(UnitTable, LookedUpFactorsScaleToPageUnits)
{
    struct Case {
        const char* pszId;
        const char* pszUnit;
        double dNumber;
        double dExpected;
    };
    // The third case follows from the factors: twelve inches give 12 * 254 = 3048, while one foot
    // is 3050.
    const Case cases[] = {
        {"millimetres", "mm", 12.0, 120.0},
        {"degrees-to-radians", "deg", 90.0, 1.5707963267946},
        {"miles-are-nautical", "mi", 1.0, 18520000.0},
        {"twelve-inches-are-not-a-foot", "in", 12.0, 3048.0},
        {"feet", "f_if", 1.0, 3050.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszId);
        int nFound = LookupUnit(c.pszUnit);
        // Stops before a failed lookup is used: -1 would become row index -2 below.
        ASSERT_GT(nFound, 0);
        // Takes off the one that LookupUnit adds: "mm" gives 9, row 8 has factor 10, and 12 * 10 =
        // 120. The tolerance covers rounding in the degree product.
        EXPECT_NEAR(c.dNumber * GetUnitFactor(nFound - 1), c.dExpected, 1e-9);
    }
}

}  // namespace
