// Reading typed lengths: unit words and their override rules, the feet-and-
// inch and fraction forms, the bounded part collectors, and the round trip
// with the formatter.
#include "engine/cells/Measure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "engine/cells/UnitTable.h"
#include "tests/engine/cells/MeasureLengths.h"

namespace {

// The unit passed in is only a default. A known word after the number replaces it, an unknown one
// is ignored, and angle words, angle units and unit numbers outside the table give zero. Unit
// words match in lower case only, so "3 MM" read in meters stays 3 m, or 30000.
TEST(ParseMeasure, UnitWordsAndForms)
{
    struct Case {
        const char* pszId;
        const char* pszText;
        int nUnit;
        // In page units of 0.1 mm, so 12.5 mm is expected as 125.
        double dExpected;
    };
    // The first comma becomes a decimal point and reading stops at a second one: "1,5,5" is 1.5
    // mm, or 15. The word "in" keeps the fractional form only if the unit already had it; from
    // millimeters "5 1/2 in" is read as decimal inches, which end at the blank and give 5. A minus
    // on either part negates the whole length, and "-0' 6\"" shows that the sign has to come from
    // the text, since a zero foot count cannot carry it.
    const Case cases[] = {
        {"comma-decimal", "12,5", UNIT_MILLIMETERS, 125.0},
        {"only-first-comma", "1,5,5", UNIT_MILLIMETERS, 15.0},
        {"leading-blanks", "  7 mm", UNIT_MILLIMETERS, 70.0},
        {"inch-word-overrides-meters", "12 in", UNIT_METERS, 12 * kInch},
        {"metre-word-overrides-mm", "3 m", UNIT_MILLIMETERS, 30000.0},
        {"word-with-point", "2 yd.", UNIT_MILLIMETERS, 2 * 9150.0},
        {"points", "1 pt", UNIT_MILLIMETERS, 3.52777777777778},
        {"unknown-word-keeps-unit", "3 xyz", UNIT_MILLIMETERS, 30.0},
        {"upper-case-word-unknown", "3 MM", UNIT_METERS, 30000.0},
        {"trailing-blanks-after-word", "3 cm   ", UNIT_MILLIMETERS, 300.0},
        {"ft-keeps-fractional-form", "5' 3 1/2\" ft", UNIT_FEET_FRACTIONAL_INCHES, 5 * kFoot + 3.5 * kInch},
        {"ft-switches-from-inches", "2.5 ft", UNIT_INCHES_FRACTIONAL, 2.5 * kFoot},
        {"in-keeps-fractional-form", "5 1/2 in", UNIT_INCHES_FRACTIONAL, 5.5 * kInch},
        {"in-from-mm-is-decimal-inches", "5 1/2 in", UNIT_MILLIMETERS, 5 * kInch},
        {"in-switches-from-feet", "6 in", UNIT_FEET_DECIMAL_INCHES, 6 * kInch},
        {"decimal-feet", "1.5", UNIT_FEET, 1.5 * kFoot},
        {"feet-and-decimal-inches", "5' 6.5\"", UNIT_FEET_DECIMAL_INCHES, 5 * kFoot + 6.5 * kInch},
        {"decimal-inches-alone", "6.5\"", UNIT_FEET_DECIMAL_INCHES, 6.5 * kInch},
        {"bare-number-is-feet", "5", UNIT_FEET_DECIMAL_INCHES, 5 * kFoot},
        {"decimal-feet-with-word", "5.5 ft", UNIT_FEET_DECIMAL_INCHES, 5.5 * kFoot},
        {"negative-inches-negate-all", "5' -6\"", UNIT_FEET_DECIMAL_INCHES, -(5 * kFoot + 6 * kInch)},
        {"minus-zero-feet-is-negative", "-0' 6\"", UNIT_FEET_DECIMAL_INCHES, -6 * kInch},
        {"feet-and-fraction", "5' 3 1/2\"", UNIT_FEET_FRACTIONAL_INCHES, 5 * kFoot + 3.5 * kInch},
        {"negative-feet-and-fraction", "-5' 3 1/2\"", UNIT_FEET_FRACTIONAL_INCHES,
         -(5 * kFoot + 3.5 * kInch)},
        {"fraction-feet-inches-alone", "7.5\"", UNIT_FEET_FRACTIONAL_INCHES, 7.5 * kInch},
        {"fractional-inches", "5 1/2", UNIT_INCHES_FRACTIONAL, 5.5 * kInch},
        {"fraction-only", "1/2\"", UNIT_INCHES_FRACTIONAL, 0.5 * kInch},
        {"negative-fraction", "-1/2", UNIT_INCHES_FRACTIONAL, -0.5 * kInch},
        {"decimal-point-is-not-a-digit", "5.5", UNIT_INCHES_FRACTIONAL, 55 * kInch},
        {"degree-word-gives-zero", "10 deg", UNIT_MILLIMETERS, 0.0},
        {"radian-word-gives-zero", "10 rad", UNIT_MILLIMETERS, 0.0},
        {"degrees-unit", "10", UNIT_DEGREES, 0.0},
        {"radians-unit", "10", UNIT_RADIANS, 0.0},
        {"unit-past-table", "10", kUnitCount, 0.0},
        {"negative-unit", "10", -1, 0.0},
        {"empty", "", UNIT_MILLIMETERS, 0.0},
        {"blanks-only", "   ", UNIT_MILLIMETERS, 0.0},
        {"garbage", "abc", UNIT_MILLIMETERS, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszId);
        // Each row gets its own string because ParseMeasure edits the one it is given.
        CString str(c.pszText);
        // Compared with a small tolerance, since some expected values, such as the one for a
        // point, are written as rounded decimals.
        EXPECT_NEAR(ParseMeasure(str, c.nUnit), c.dExpected, 1e-9);
    }
}

// Callers see their string altered: the decimal comma is replaced and blanks at the end are cut.
TEST(ParseMeasure, ChangesTheTextInPlace)
{
    CString str("12,5  mm   ");
    // The word "mm" wins over the meters passed in: 12.5 * 10 = 125.
    EXPECT_DOUBLE_EQ(ParseMeasure(str, UNIT_METERS), 125.0);
    // The two blanks between number and word stay; only the three at the end are gone.
    EXPECT_EQ(str, "12.5  mm");

    // Text made of blanks alone is the exception to the trimming and comes back as it was.
    CString blanks("   ");
    ParseMeasure(blanks, UNIT_MILLIMETERS);
    EXPECT_EQ(blanks, "   ");
}

TEST(ParseMeasure, LongPartsAreCutNotOverrun)
{
    // Each part holds at most 20 characters; the rest of a long run of digits
    // is left unread rather than written past the buffer.
    std::string strDigits(200, '1');
    CString strFeet((strDigits + "' 3\"").c_str());
    double dFeet = ParseMeasure(strFeet, UNIT_FEET_DECIMAL_INCHES);
    // The first twenty ones are taken as feet. Near 3.4e22 neighbouring doubles lie about 4
    // million apart, so the tolerance of 1e9 covers a few hundred steps of rounding and the inches
    // would not show.
    EXPECT_NEAR(dFeet, 11111111111111111111.0 * kFoot, 1e9);

    CString strFraction((strDigits + " " + strDigits + "/" + strDigits).c_str());
    double dFraction = ParseMeasure(strFraction, UNIT_INCHES_FRACTIONAL);
    // Only a finite result is asked for here. How digits left over from one part run into the next
    // is pinned with exact numbers in SmallBufferIsRespected.
    EXPECT_TRUE(std::isfinite(dFraction));
}

// Returns 1 and stores the scaled value, or returns 0 and leaves the caller's value alone. It is
// stricter than ParseMeasure: a word it does not know is a failure, even when a default unit is
// given.
TEST(ParseValueWithUnit, RecognisedUnitsScale)
{
    struct Case {
        const char* pszId;
        const char* pszText;
        // -1 stands for no default, which leaves a bare number unscaled; 99, past the table, acts
        // the same.
        int nDefaultUnit;
        int nResult;
        double dExpected;  // the value after the call (42 = untouched)
    };
    // Lengths come out in page units and angles in radians: "1.5e3 mm" is 1500 * 10 = 15000, and
    // "90 deg" is half of pi. Empty text counts as a successful zero.
    const Case cases[] = {
        {"word-after-blank", "12 mm", -1, 1, 120.0},
        {"word-attached", "12mm", -1, 1, 120.0},
        {"comma-decimal", "12,5 cm", -1, 1, 1250.0},
        {"word-with-point", "12 in.", -1, 1, 12 * kInch},
        {"word-overrides-default", "2 m", UNIT_MILLIMETERS, 1, 20000.0},
        {"angle-word", "90 deg", -1, 1, 1.5707963267946},
        {"bare-number-unscaled", "12", -1, 1, 12.0},
        {"bare-number-default-unit", "12", UNIT_MILLIMETERS, 1, 120.0},
        {"default-past-table-is-none", "12", 99, 1, 12.0},
        {"empty-reads-zero", "", UNIT_MILLIMETERS, 1, 0.0},
        {"exponent", "1.5e3 mm", -1, 1, 15000.0},
        {"unknown-word", "12 furlongs", UNIT_MILLIMETERS, 0, 42.0},
        {"upper-case-word", "12 MM", -1, 0, 42.0},
        {"compound-name-not-a-unit", "12 f_if", -1, 0, 42.0},
        // Anything after the number is a unit word, a lone blank too.
        {"trailing-blank", "12 ", UNIT_MILLIMETERS, 0, 42.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszId);
        CString str(c.pszText);
        // A start value that no successful row expects, so a failing call that wrote to it would
        // be noticed.
        double dValue = 42.0;
        EXPECT_EQ(ParseValueWithUnit(str, dValue, c.nDefaultUnit), c.nResult);
        EXPECT_NEAR(dValue, c.dExpected, 1e-9);
    }
}

// The result counts the table rows from one: "ft" gives 2 and "in" gives 5, while ToDecimalUnit
// knows the feet and inch rows as 1 and 4. Subtract one before using it as a unit number, and test
// for -1 first.
TEST(LookupUnitAbbreviation, TableRowsOnly)
{
    struct Case {
        const char* pszId;
        const char* pszText;
        int nExpected;
        const char* pszAfter;
    };
    // A blank in front is skipped for the comparison but stays in the text, while one at the end
    // prevents a match. The internal names of the compound units, such as "in_f", are not
    // accepted.
    const Case cases[] = {
        {"blank-and-point", " ft.", 2, " ft"},
        {"upper-case", "FT", -1, "FT"},
        {"inch", "in", 5, "in"},
        {"last-row", "rad", 14, "rad"},
        {"compound-names-unknown", "in_f", -1, "in_f"},
        {"one-point-only", "mm..", -1, "mm."},
        {"trailing-blank", "mm ", -1, "mm "},
        {"empty", "", -1, ""},
        {"point-only", ".", -1, ""},
        {"blanks-only", "   ", -1, "   "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszId);
        CString str(c.pszText);
        EXPECT_EQ(LookupUnitAbbreviation(str), c.nExpected);
        // One point at the end is removed even if the lookup fails: "mm.." is left as "mm." and
        // "." as empty text.
        EXPECT_EQ(str, c.pszAfter);
    }
}

// The result tells what ended the part: 1 for a foot mark, 2 for an inch mark, 0 for the end of
// the text or a full buffer. Characters that cannot belong to a number are passed over, not
// treated as an end.
TEST(ParseFeetInchPart, CollectsDigitsSignsAndOnePoint)
{
    struct Case {
        const char* pszId;
        const char* pszText;
        int nBufferLength;
        int nResult;
        const char* pszPart;
        const char* pszRest;
    };
    // A part is limited by both the fixed 20 characters and the buffer, which also needs room for
    // the terminating null: length 4 keeps "123" and stops in front of "45'". With length 1 only
    // the null fits and no text is consumed.
    const Case cases[] = {
        {"feet-mark", "5' 3\"", 32, 1, "5", " 3\""},
        {"inch-mark", " 3.5\" x", 32, 2, "3.5", " x"},
        {"end-of-text", "12", 32, 0, "12", ""},
        {"second-point-skipped", "1.2.3", 32, 0, "1.23", ""},
        {"letters-skipped", "-5ft'", 32, 1, "-5", ""},
        {"nothing-collected", "abc", 32, 0, "", ""},
        {"empty", "", 32, 0, "", ""},
        {"twenty-at-most", "1234567890123456789012345'", 64, 0, "12345678901234567890", "12345'"},
        {"small-buffer", "12345'", 4, 0, "123", "45'"},
        {"one-byte-buffer", "12'", 1, 0, "", "12'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszId);
        char buffer[65];  // one past the longest length given below
        // The filler lets the last check of the loop detect a write beyond the length passed in.
        std::memset(buffer, 'x', sizeof(buffer));
        const char* p = c.pszText;
        EXPECT_EQ(ParseFeetInchPart(p, buffer, c.nBufferLength), c.nResult);
        EXPECT_STREQ(buffer, c.pszPart);
        // The mark itself is consumed, so after "5'" the next call can start directly on the
        // inches.
        EXPECT_STREQ(p, c.pszRest);
        // Nothing is written past the given length.
        EXPECT_EQ(buffer[c.nBufferLength], 'x');
    }
}

// Reads up to three parts through one buffer and adds them as whole + numerator / denominator,
// moving the pointer past what it has read.
TEST(ParseFraction, WholeNumeratorDenominator)
{
    struct Case {
        const char* pszId;
        const char* pszText;
        double dExpected;
        const char* pszRest;
    };
    // The sign covers the sum, so "-5 1/2" is -5.5 and not -4.5, and it may also follow the
    // digits. A point is dropped, which turns "5.5" into 55. A zero or absent denominator leaves
    // just the whole part. In "12 1/2 in" the word after the fraction is consumed too.
    const Case cases[] = {
        {"whole-and-fraction", "5 1/2\"", 5.5, ""},
        {"fraction-only", "1/2", 0.5, ""},
        {"leading-blanks", "  7/8\" x", 0.875, " x"},
        {"negative", "-5 1/2", -5.5, ""},
        {"minus-after-digits", "5- 1/4", -5.25, ""},
        {"decimal-point-is-not-a-digit", "5.5", 55.0, ""},
        {"inch-mark-ends-whole", "3\" rest", 3.0, " rest"},
        {"negative-inch-mark", "-3\"", -3.0, ""},
        // A mark in the numerator's word ends parsing with the whole part.
        {"inch-mark-in-numerator", "5 3\" x", 5.0, " x"},
        {"zero-denominator", "5 1/0", 5.0, ""},
        {"no-denominator", "5 3", 5.0, ""},
        {"word-after-fraction", "12 1/2 in", 12.5, ""},
        {"empty", "", 0.0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszId);
        // Room for the longest part and its terminating null.
        char buffer[kMeasurePartMax + 1];
        const char* p = c.pszText;
        EXPECT_DOUBLE_EQ(ParseFraction(p, buffer, sizeof(buffer)), c.dExpected);
        EXPECT_STREQ(p, c.pszRest);
    }
}

TEST(ParseFraction, SmallBufferIsRespected)
{
    // The array is larger than the length passed below, so an overrun would land in bytes the test
    // owns and can check.
    char buffer[8];
    std::memset(buffer, 'x', sizeof(buffer));
    const char* p = "123456 7/8";
    // Three digits fit a four-byte buffer: "123" whole, "456" is read as the
    // numerator's word, and the denominator comes after it.
    double dValue = ParseFraction(p, buffer, 4);
    // The denominator part starts at "7/8", where the slash is skipped like any other character
    // that is not a digit, so it reads as 78.
    EXPECT_DOUBLE_EQ(dValue, 123.0 + 456.0 / 78.0);
    // Index 4 is the first byte past the length of 4 that was passed.
    EXPECT_EQ(buffer[4], 'x');
}

// Formatting a value and parsing the text back recovers it within the
// precision of the text, with and without the unit word.
TEST(MeasureRoundTrip, FormatThenParseRecoversTheValue)
{
    // The angle units are left out because FormatMeasure writes no number for them and
    // ParseMeasure returns zero.
    const int units[] = {UNIT_YARDS,
                         UNIT_FEET,
                         UNIT_FEET_DECIMAL_INCHES,
                         UNIT_FEET_FRACTIONAL_INCHES,
                         UNIT_INCHES,
                         UNIT_INCHES_FRACTIONAL,
                         UNIT_METERS,
                         UNIT_CENTIMETERS,
                         UNIT_MILLIMETERS,
                         UNIT_KILOMETERS,
                         UNIT_MILES,
                         UNIT_POINTS};
    // 3048.77 and 3049.9 lie just below a foot of 3050 and so give zero feet and slightly more
    // than 12 inches. The largest and smallest values reach the exponent form and the cut to zero
    // in some units.
    const double values[] = {0.0,        1.0,         -1.0,  5.0,   127.3, -1525.0, 3048.77, 3049.9,
                             123456.789, -98765.4321, 0.001, -0.04, 1e9,   -2.5e11, 7.0e-9};
    for (int nUnit : units) {
        // Page units per unit, used to carry the tolerance back from the unit to page units.
        double dFactor = GetUnitFactor(nUnit);
        for (double dValue : values) {
            double dTolerance = 0.0;
            switch (nUnit) {
            case UNIT_FEET_DECIMAL_INCHES:
                // Inches to four decimals, then printed with three.
                dTolerance = 0.0006 * kInch;
                break;
            case UNIT_FEET_FRACTIONAL_INCHES:
            case UNIT_INCHES_FRACTIONAL:
                // Rounding to the nearest 64th is off by at most half of one, an inch / 128; the
                // small addition allows for floating-point error.
                dTolerance = kInch / 128 + 1e-6;
                break;
            default: {
                // Four significant decimals ("%0.4f" or "%0.4e"), and zero
                // below 1e-10 in the unit.
                double v = std::fabs(dValue / dFactor);
                // Half of the fourth decimal, absolute below 1 and relative above it, because the
                // exponent form keeps four decimals of the mantissa: 1.5000e+006 may be off by 50.
                dTolerance = (5.0001e-5 * std::max(1.0, v) + 1e-10) * dFactor;
                break;
            }
            }
            // With the suffix the parser also meets the unit word, which must not change how a
            // compound unit is read.
            for (BOOL bSuffix : {FALSE, TRUE}) {
                CString str;
                FormatMeasure(str, dValue, nUnit, bSuffix);
                SCOPED_TRACE(std::string(GetUnitLongName(nUnit)) + ": " + str.str());
                // A copy is parsed, since ParseMeasure may rewrite its argument.
                CString strParsed(str);
                EXPECT_NEAR(ParseMeasure(strParsed, nUnit), dValue, dTolerance);
            }
        }
    }
}

}  // namespace
