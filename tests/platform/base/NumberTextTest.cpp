// Locale-free number parsing: the decimal-only grammar, where parsing stops,
// saturation of integers and clamping of doubles.
#include "platform/base/NumberText.h"

#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cmath>
#include <limits>
#include <string>

#include "tests/support/Require.h"

namespace {

// One row serves both parsers, so a table pins the value and the stopping place together.
struct ParseCase {
    const char* id;
    const char* text;
    double value;
    int consumed;  // characters read; 0 = nothing (end stays at the start)
};

// Taking the parser as a function pointer lets the dot-only and the comma-accepting function go
// through the same checks. Values are compared exactly, without a tolerance, so a result one unit
// off in the last place fails. Exact comparison still treats -0.0 and 0.0 as equal.
void CheckParse(const ParseCase& c, double (*parse)(const char*, char**))
{
    SCOPED_TRACE(c.id);
    char* end = nullptr;
    double v = parse(c.text, &end);
    EXPECT_EQ(v, c.value);
    EXPECT_EQ(end - c.text, c.consumed);
}

}  // namespace

TEST(NumberText, StrToDoubleReadsDecimalOnly)
{
    // An exponent counts only when digits follow it: "1e" gives 1.0 and stops after one character,
    // while " -2e3" uses all five, the blank included. 9007199254740993 is 2^53 + 1, halfway
    // between two doubles, and goes to the even neighbour ending in 992; the extra .0001 in the
    // next row lifts it past the tie to 994.
    const ParseCase cases[] = {
        {"plain", "1.5", 1.5, 3},
        {"blanks-sign-exp", " -2e3", -2000.0, 5},
        {"plus", "+7", 7.0, 2},
        {"leading-dot", ".25x", 0.25, 3},
        {"trailing-dot", "3.", 3.0, 2},
        {"exp-sign", "1.5E-2;", 0.015, 6},
        {"hex-stops-at-x", "0x10", 0.0, 1},
        {"hex-float", "0x1p3", 0.0, 1},
        {"inf", "inf", 0.0, 0},
        {"signed-infinity", "-infinity", 0.0, 0},
        {"nan", "nan", 0.0, 0},
        {"exp-without-digits", "1e", 1.0, 1},
        {"exp-sign-without-digits", "2e+", 2.0, 1},
        {"dot-alone", ".", 0.0, 0},
        {"sign-dot", "-.", 0.0, 0},
        {"empty", "", 0.0, 0},
        {"blanks-only", "  ", 0.0, 0},
        {"comma-not-separator", "1,5", 1.0, 1},
        {"second-dot", "1.2.3", 1.2, 3},
        {"huge", "1e999", HUGE_VAL, 5},
        {"negative-huge", "-1e999", -HUGE_VAL, 6},
        // Rounding to nearest, ties to even, as the run-time does.
        {"tie-to-even", "9007199254740993", 9007199254740992.0, 16},
        {"above-tie", "9007199254740993.0001", 9007199254740994.0, 21},
        {"smallest-normal", "2.2250738585072014e-308", 2.2250738585072014e-308, 23},
        {"subnormal", "4.9e-324", 4.9e-324, 8},
        {"underflow", "1e-400", 0.0, 6},
        {"minus-zero", "-0.0", -0.0, 4},
    };
    for (const auto& c : cases)
        CheckParse(c, platform::StrToDouble);
    // The sign of zero survives.
    EXPECT_TRUE(std::signbit(platform::StrToDouble("-0.0")));
}

TEST(NumberText, StrToDoubleCommaTakesEitherSeparator)
{
    // Either separator is taken, but only once per number: "1,2,3" reads 1.2 and stops at the
    // second comma after three characters.
    const ParseCase cases[] = {
        {"comma", "1,5", 1.5, 3},           {"leading-comma", ",5", 0.5, 2}, {"dot-still", "2.25", 2.25, 4},
        {"one-separator", "1,2,3", 1.2, 3}, {"comma-alone", ",", 0.0, 0},    {"inf", "inf", 0.0, 0},
        {"exp", "-1,5e1", -15.0, 6},
    };
    for (const auto& c : cases)
        CheckParse(c, platform::StrToDoubleComma);
}

TEST(NumberText, LongNumbersAreReadWhole)
{
    // The text is 203 characters long and stands for 1e-201. A parser that cut it to a short
    // buffer would lose the final 1 and return zero.
    std::string digits = "0." + std::string(200, '0') + "1";
    char* end = nullptr;
    double v = platform::StrToDouble(digits.c_str(), &end);
    EXPECT_EQ(end, digits.c_str() + digits.size());
    EXPECT_GT(v, 0.0);
    EXPECT_LT(v, 1e-199);
}

TEST(NumberText, StrToLongSaturatesAtThirtyTwoBits)
{
    // The limits are written as 32-bit numbers because long may be wider on the host. Digits past
    // the limit are still consumed: the under-min row reads all 21 characters although the value
    // has long since saturated. A sign without digits consumes nothing.
    const struct {
        const char* id;
        const char* text;
        long value;
        int consumed;
    } cases[] = {
        {"plain", "42", 42, 2},
        {"blanks-sign", "  -17px", -17, 5},
        {"max", "2147483647", 2147483647L, 10},
        {"over-max", "2147483648", 2147483647L, 10},
        {"min", "-2147483648", -2147483647L - 1, 11},
        {"under-min", "-99999999999999999999", -2147483647L - 1, 21},
        {"hex-stops", "0x1F", 0, 1},
        {"no-digits", "-x", 0, 0},
        {"empty", "", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        char* end = nullptr;
        EXPECT_EQ(platform::StrToLong(c.text, &end), c.value);
        EXPECT_EQ(end - c.text, c.consumed);
    }
    EXPECT_EQ(platform::AtoI("12abc"), 12);
    EXPECT_EQ(platform::AtoI("99999999999"), INT_MAX);
    EXPECT_EQ(platform::AtoF("2.5e1x"), 25.0);
}

TEST(NumberText, DoubleToIntClampsAndTruncates)
{
    // 2^63 is one more than LLONG_MAX and does not fit, so it has to be clamped before the cast,
    // which would be undefined. LLONG_MAX itself rounds up to 2^63 as a double, so a plain
    // "greater than" comparison would let this value through.
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* id;
        double in;
        int out;
        long long out64;
    } cases[] = {
        {"truncate-up", 2.9, 2, 2},
        {"truncate-down", -2.9, -2, -2},
        {"nan", nan, 0, 0},
        {"inf", inf, INT_MAX, LLONG_MAX},
        {"minus-inf", -inf, INT_MIN, LLONG_MIN},
        {"big", 3e9, INT_MAX, 3000000000LL},
        {"small", -3e9, INT_MIN, -3000000000LL},
        {"two-pow-63", 9223372036854775808.0, INT_MAX, LLONG_MAX},
        {"huge", 1e300, INT_MAX, LLONG_MAX},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(platform::DoubleToInt(c.in), c.out);
        EXPECT_EQ(platform::DoubleToInt64(c.in), c.out64);
    }
}

TEST(NumberText, CommaLocaleDoesNotChangeParsing)
{
    // Systems spell locale names differently, so the first one installed is used. A failed
    // setlocale returns null and leaves the locale as it was.
    const char* commaLocales[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "de_DE", "fr_FR"};
    const char* set = nullptr;
    for (const char* name : commaLocales) {
        if ((set = std::setlocale(LC_NUMERIC, name)) != nullptr)
            break;
    }
    REQUIRE_OR_SKIP(
        set != nullptr,
        "a locale with a decimal comma (de_DE.UTF-8, which the build compiles into build/<type>/locale)");
    char* end = nullptr;
    const char* text = "1.5";
    double v = platform::StrToDouble(text, &end);
    const char* comma = "1,5";
    double c = platform::StrToDouble(comma, nullptr);
    // The locale belongs to the whole process, so it is put back before the checks.
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_EQ(v, 1.5);
    EXPECT_EQ(end, text + 3);
    EXPECT_EQ(c, 1.0);
}
