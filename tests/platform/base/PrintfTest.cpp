// Locale-free printf: the run-time library's forms (three-digit exponents,
// "(null)", upper-case %p), argument widths, size prefixes and that a
// conversion takes exactly its own argument.
#include "platform/base/Printf.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/base/String.h"
#include "tests/support/Require.h"

namespace {

// Formats without the compiler's printf check, for the run-time library's own
// prefixes (I64, I32) that the check does not know.
std::string Unchecked(const char* format, ...)
{
    // The text is held in a local string so that va_end runs before the function returns.
    va_list args;
    va_start(args, format);
    std::string s = platform::VFormat(format, args);
    va_end(args);
    return s;
}

}  // namespace

TEST(Printf, FloatingForms)
{
    // Padding has to be worked out after the exponent is widened to three digits. "1.000000e+000"
    // is 13 characters, so %14e adds one blank and %016e adds three zeros; with a minus sign it is
    // 14, so %015e adds one zero, after the sign. %g changes to an exponent once that reaches the
    // default precision of 6: 100000 (10^5) stays plain, 1500000 becomes 1.5e+006.
    const struct {
        const char* id;
        std::string got;
        const char* expected;
    } cases[] = {
        {"e", platform::Format("%e", 150000.0), "1.500000e+005"},
        {"E", platform::Format("%E", 0.00015), "1.500000E-004"},
        {"e-three-digits-kept", platform::Format("%e", 1e200), "1.000000e+200"},
        {"e-precision", platform::Format("%.2e", -2500000.0), "-2.50e+006"},
        {"g-exponent", platform::Format("%g", 1500000.0), "1.5e+006"},
        {"G-small", platform::Format("%G", 0.00001), "1E-005"},
        {"g-plain", platform::Format("%g", 2100.0), "2100"},
        {"g-fraction", platform::Format("%g", 128 / 255.0), "0.501961"},
        {"g-six-digits", platform::Format("%g", 100000.0), "100000"},
        {"lf", platform::Format("%lf", 0.5), "0.500000"},
        {"f-precision", platform::Format("%.3f", 2.0), "2.000"},
        {"F", platform::Format("%F", 1.25), "1.250000"},
        {"f-zero-pad", platform::Format("%08.2f", -1.5), "-0001.50"},
        {"e-width-counts-wide-exponent", platform::Format("%14e", 1.0), " 1.000000e+000"},
        {"e-zero-pad", platform::Format("%015e", -1.0), "-01.000000e+000"},
        {"e-zero-pad-wider", platform::Format("%016e", 1.0), "0001.000000e+000"},
        {"e-left", platform::Format("%-15e|", 1.0), "1.000000e+000  |"},
        {"plus", platform::Format("%+.1f", 3.0), "+3.0"},
        {"star-width-float", platform::Format("%*.*f", 8, 2, 3.14159), "    3.14"},
        {"Lf", platform::Format("%Lf", static_cast<long double>(0.25)), "0.250000"},
        {"big-fixed", platform::Format("%.0f", 1e300).substr(0, 4), "1000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(c.got, c.expected);
    }
}

// Fixed notation takes a faster path than the other forms: it must write
// the run-time's digits for every value, ties and extremes included.
TEST(Printf, FixedMatchesRunTime)
{
    // 0.5 and 2.5 are exact ties under %.0f, and 0.125 is one under %12.2f, since binary holds all
    // three exactly. -0.0 checks that the sign is written even for a zero.
    const double values[] = {0.0,         -0.0,
                             0.5,         2.5,
                             0.125,       1.0 / 3.0,
                             5e-7,        1.5e-6,
                             2.5e-6,      123456.0000005,
                             -98765.4321, 1e22,
                             1e300,       1.7976931348623157e308,
                             4.9e-324,    0.1 + 0.2};
    const char* formats[] = {"%f", "%.0f", "%.1f", "%.3f", "%.17f", "%12.2f", "%-12.4f|", "%012.3f"};
    for (const char* format : formats) {
        for (double v : values) {
            // The longest text comes from the largest double under %.17f: 309 digits, the point
            // and 17 decimals, 327 characters in all, which fits.
            char expected[512];
            // The C library can supply the expected text here because fixed notation has no
            // exponent whose width could differ. It follows the current locale, so this relies on
            // LC_NUMERIC having a decimal point.
            std::snprintf(expected, sizeof expected, format, v);
            SCOPED_TRACE(std::string(format) + " " + expected);
            EXPECT_EQ(platform::Format(format, v), expected);
        }
    }
}

TEST(Printf, IntegersAndSizes)
{
    // A negative star width means left alignment in its absolute value, so -5 gives "42" and three
    // blanks. The h prefix keeps the low 16 bits: 65537 is 0x10001 and prints as 1, and -1 prints
    // as 65535 when unsigned. The ld row needs a long of 64 bits, as its value does not fit in 32.
    const struct {
        const char* id;
        std::string got;
        const char* expected;
    } cases[] = {
        {"d", platform::Format("%d", -42), "-42"},
        {"i", platform::Format("%i", 7), "7"},
        {"u", platform::Format("%u", 4294967295u), "4294967295"},
        {"x", platform::Format("%x", 255), "ff"},
        {"X-pad", platform::Format("%02X", 10), "0A"},
        {"o-alt", platform::Format("%#o", 8), "010"},
        {"star-width", platform::Format("[%*d]", 5, 42), "[   42]"},
        {"star-negative-width", platform::Format("[%*d]", -5, 42), "[42   ]"},
        {"star-precision", platform::Format("[%.*d]", 4, 7), "[0007]"},
        {"ld", platform::Format("%ld", 1234567890123L), "1234567890123"},
        {"lld", platform::Format("%lld", -9000000000LL), "-9000000000"},
        {"I64d", Unchecked("%I64d", static_cast<long long>(1) << 40), "1099511627776"},
        {"I64u", Unchecked("%I64u", 18446744073709551615ULL), "18446744073709551615"},
        {"I32d", Unchecked("%I32d", -5), "-5"},
        {"zu", platform::Format("%zu", static_cast<size_t>(3000000000u)), "3000000000"},
        {"hd-truncates", platform::Format("%hd", 65537), "1"},
        {"hu", platform::Format("%hu", -1), "65535"},
        {"left-zero-ignored", Unchecked("[%-05d]", 3), "[3    ]"},
        {"space", platform::Format("[% d]", 3), "[ 3]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(c.got, c.expected);
    }
}

TEST(Printf, TextPointersAndPercent)
{
    // Volatile, so that the compiler cannot see the null and warn about it.
    const char* volatile none = nullptr;
    // The expected text is a std::string here, unlike in the other tables, because the c-nul row
    // holds a zero byte that would end a C string early. A pointer is printed at full width in
    // upper case with no 0x: with 8-byte pointers, 0xAB becomes 14 zeros and "AB". The c-high row
    // expects the single byte 0xe9, with no conversion to UTF-8.
    const struct {
        const char* id;
        std::string got;
        std::string expected;
    } cases[] = {
        {"s", platform::Format("<%s>", "abc"), "<abc>"},
        {"s-null", platform::Format("%s", none), "(null)"},
        {"s-width", platform::Format("[%5s][%-5s]", "ab", "ab"), "[   ab][ab   ]"},
        {"s-precision", platform::Format("%.2s", "abcdef"), "ab"},
        {"c", platform::Format("%c%c", 'o', 'k'), "ok"},
        {"c-nul", platform::Format("a%cb", 0), std::string("a\0b", 3)},
        {"c-high", platform::Format("%c", 0xe9), "\xe9"},
        {"percent", platform::Format("100%%"), "100%"},
        {"postscript", platform::Format("%%%%Page: %ld %ld\n", 2L, 2L), "%%Page: 2 2\n"},
        {"p", platform::Format("%p", reinterpret_cast<void*>(0xAB)),
         std::string(2 * sizeof(void*) - 2, '0') + "AB"},
        {"mixed", platform::Format("%s=%d (%g)", "n", 3, 0.5), "n=3 (0.5)"},
        {"plain", platform::Format("no conversions"), "no conversions"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(c.got, c.expected);
    }
}

TEST(Printf, ArgumentsStayInStepAfterEveryConversion)
{
    // Each conversion must consume exactly its own argument: a wrong va_arg
    // type shows as garbage in the final field.
    std::string s = platform::Format("%hd|%lld|%Lf|%c|%s|%p|%e|%d", static_cast<short>(1), 2LL,
                                     static_cast<long double>(3.0), 'x', "y", static_cast<void*>(nullptr),
                                     4.0, 99);
    // Only the text after the last bar is checked, since an earlier argument read with the wrong
    // size would shift the ones behind it.
    EXPECT_EQ(s.substr(s.rfind('|') + 1), "99");
}

TEST(Printf, LongResultsAndAppending)
{
    // The temporary string lives until the end of the full expression, so its c_str stays valid
    // during the call. The number is right-aligned in 300 columns, which puts its digit at index
    // 299.
    std::string wide = platform::Format("%300d|%s", 1, std::string(1000, 'z').c_str());
    EXPECT_EQ(wide.size(), 300u + 1u + 1000u);
    EXPECT_EQ(wide[299], '1');
    std::string longExponent = platform::Format("%.150e", -1.0);
    // 158 is the sign, one digit, the point, 150 decimals and the five characters of "e+000".
    EXPECT_EQ(longExponent.size(), 158u);
    EXPECT_EQ(longExponent.substr(longExponent.size() - 6), "0e+000");
    std::string line = "x=";
    // FormatAppend adds to what the string already holds. 1.25 is an exact tie at one decimal and
    // rounds to the even digit, 1.2.
    platform::FormatAppend(line, "%.1f;", 1.25);
    platform::FormatAppend(line, "%d", 2);
    EXPECT_EQ(line, "x=1.2;2");
}

TEST(Printf, CStringFormatUsesTheSameRules)
{
    CString s;
    // The three-digit exponent is the telling part: the C library's own printf would normally
    // write e+00.
    s.Format("%e", 1.5);
    EXPECT_EQ(s, "1.500000e+000");
}

TEST(Printf, CommaLocaleDoesNotChangeOutput)
{
    const char* commaLocales[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "de_DE", "fr_FR"};
    const char* set = nullptr;
    for (const char* name : commaLocales) {
        // This stops at the first locale that is installed; set stays null when none is.
        if ((set = std::setlocale(LC_NUMERIC, name)) != nullptr)
            break;
    }
    REQUIRE_OR_SKIP(
        set != nullptr,
        "a locale with a decimal comma (de_DE.UTF-8, which the build compiles into build/<type>/locale)");
    // One call covers fixed, general and exponent notation, each of which has to write its own
    // decimal point. It must run while the comma locale is active, or the test proves nothing.
    std::string f = platform::Format("%.2f %g %e", 1.5, 0.25, 2.0);
    // The default locale returns before the check, so later tests do not inherit the comma.
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_EQ(f, "1.50 0.25 2.000000e+000");
}
