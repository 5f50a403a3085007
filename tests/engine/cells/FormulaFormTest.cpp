// The form of a formula text (what a template leaves open) and the reading
// of number literals, which must give the very double the full conversion
// gives.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/cells/FormulaTemplates.h"
#include "platform/base/NumberText.h"

namespace {

// One formula text and what Scan must make of it. The key is the text with its open digits
// replaced by '#'; the two lists hold the pieces cut out, spelled as in the text and in text
// order. Where the key is null, the lists are not looked at.
struct FormCase {
    const char* pszText;
    const char* pszKey;  // null: the text has no form
    std::vector<const char*> literals;
    std::vector<const char*> objIds;
};

// Turns positions back into characters, so that a mismatch prints readable pieces instead of
// offsets. The spans count from the start of the scanned text, not of the key, so the caller must
// pass the very text Scan was given: a key is usually shorter and its offsets differ.
std::vector<std::string> Spans(std::string_view text, const std::vector<CFormulaForm::Span>& spans)
{
    std::vector<std::string> out;
    for (const CFormulaForm::Span& span : spans)
        out.emplace_back(text.substr(static_cast<size_t>(span.nPos), static_cast<size_t>(span.nLength)));
    return out;
}

TEST(FormulaForm, LeavesOpenLoneNumbersAndObjectIds)
{
    // An object id's span covers the word and its digits, while the key loses just the digits:
    // "objid12.connect.x2" gives the span "objid12" and the key part "objid#.connect.x2". A number
    // is replaced whole, its point included, so "120.5" becomes one '#'.
    const FormCase cases[] = {
        {"parent.width*0.500000", "parent.width*#", {"0.500000"}, {}},
        {"controls.x1+20", "controls.x1+#", {"20"}, {}},
        {"_localx(objid12.connect.x2;objid7.connect.y2)",
         "_localx(objid#.connect.x2;objid#.connect.y2)",
         {},
         {"objid12", "objid7"}},
        {"_if(objid5.controls.x2>=objid5.controls.x1;controls.x1+120.5;controls.x1-3)",
         "_if(objid#.controls.x2>=objid#.controls.x1;controls.x1+#;controls.x1-#)",
         {"120.5", "3"},
         {"objid5", "objid5"}},
        // Units, exponents and decimal commas stay in the form, and so do
        // digits of names.
        {"10mm+1e-5*2,5", "10mm+1e-5*2,5", {}, {}},
        {"geometry1.x2+child3.width", "geometry1.x2+child3.width", {}, {}},
        {"-(4)", "-(#)", {"4"}, {}},
        {"angle-5+2.e+3", "angle-#+2.e+3", {"5"}, {}},
        {"=5", "=#", {"5"}, {}},
        // Texts are copied as they stand.
        {"\"5 objid3.x\"&3", "\"5 objid3.x\"&3", {}, {}},
        {"\"a\"+7", "\"a\"+#", {"7"}, {}},
        // An id without its dot, or a name ending in "objid", is no step.
        {"objid3+xobjid4.width", "objid3+xobjid4.width", {}, {}},
        {"a#b", nullptr, {}, {}},
    };
    for (const FormCase& c : cases) {
        SCOPED_TRACE(c.pszText);
        CFormulaForm form;
        const bool bScanned = form.Scan(c.pszText);
        // An ASSERT, because the key is compared next: past the check below, pszKey is known not
        // to be null. A mismatch ends the whole test, not just this case.
        ASSERT_EQ(bScanned, c.pszKey != nullptr);
        if (!bScanned)
            continue;
        EXPECT_EQ(form.strKey, c.pszKey);
        EXPECT_EQ(Spans(c.pszText, form.literals),
                  std::vector<std::string>(c.literals.begin(), c.literals.end()));
        EXPECT_EQ(Spans(c.pszText, form.objIds), std::vector<std::string>(c.objIds.begin(), c.objIds.end()));
    }
}

TEST(FormulaForm, NumbersReadAsTheFullConversionReadsThem)
{
    // Among these, 9007199254740993 is 2^53 + 1, which no double holds, so the reading has to
    // round, and "5." ends in a point with no decimals after it.
    std::vector<std::string> texts = {"0",
                                      "7",
                                      "5.",
                                      "0.1",
                                      "20.000000",
                                      "0.3",
                                      "1.0000001",
                                      "123456789012345",
                                      "1234567890123456789",
                                      "9007199254740993",
                                      "0.0000000000000000000001",
                                      "0.00000000000000000000001"};
    // The numbers generated formulas write: "%f" of values over a wide range.
    unsigned int nSeed = 12345;
    // The fixed seed gives the same texts on every run, and unsigned arithmetic wraps without
    // undefined behaviour. With a 32-bit unsigned int the first step gives 3554416254, so d is
    // 54416254 / 9136 and the text "5956.244965".
    for (int i = 0; i < 2000; ++i) {
        nSeed = nSeed * 1103515245u + 12345u;
        // The 1u keeps the divisor from being zero. Both parts are non-negative, so no text starts
        // with a sign, and the value stays below 100000000, which with six decimals is far shorter
        // than the buffer.
        const double d = static_cast<double>(nSeed % 100000000u) / static_cast<double>(1u + nSeed % 9973u);
        char sz[64];
        std::snprintf(sz, sizeof sz, "%f", d);
        texts.emplace_back(sz);
    }
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        // No text in the list reads as -1, so a reader that reports success without storing a
        // value is caught below. The bytes are compared, since == would take 0.0 and -0.0 for the
        // same.
        double dRead = -1.0;
        ASSERT_TRUE(ParseFormulaNumber(text, dRead));
        const double dFull = platform::StrToDouble(text.c_str());
        EXPECT_EQ(std::memcmp(&dRead, &dFull, sizeof dRead), 0) << dRead << " " << dFull;
    }
    double d = 0.0;
    // The second text starts with a good number: reading a leading part is not enough, the rest
    // has to be accepted too.
    EXPECT_FALSE(ParseFormulaNumber("x", d));
    EXPECT_FALSE(ParseFormulaNumber("5furlongs", d));
}

}  // namespace

// The "%f" round trip worked out without the text must give the very double
// the text gives, ties at the seventh decimal included (odd multiples of
// 1/128 are exact halves there), and refuse what the text path refuses.
TEST(FormulaForm, FixedRoundingWithoutTextMatchesTheText)
{
    // The reference path: print with six decimals, then read the text back. The buffer sets a
    // limit of its own: 1e40 takes 41 digits, a point and six decimals, exactly 48 characters,
    // while 1e60 does not fit and is refused. The test on the first character refuses a minus
    // sign, "inf" and "nan", so -0.0 and -1e-9 are refused as well.
    auto byText = [](double d, double& rRead) {
        char sz[48];
        const auto [pEnd, ec] = std::to_chars(sz, sz + sizeof sz, d, std::chars_format::fixed, 6);
        if (ec != std::errc() || sz[0] < '0' || sz[0] > '9')
            return false;
        // to_chars writes no terminating zero, so the length has to come from pEnd.
        return ParseFormulaNumber(std::string_view(sz, static_cast<size_t>(pEnd - sz)), rRead);
    };
    // Scaled by a million, 4503599627.3704955 comes close to 2^52 and 9007199254.740993 close to
    // 2^53, where doubles run out of halves and then of odd whole numbers.
    std::vector<double> values = {0.0,
                                  -0.0,
                                  1.0,
                                  0.1,
                                  0.8,
                                  1.0 / 3.0,
                                  2.0 / 3.0,
                                  0.0000005,
                                  0.0000015,
                                  0.00000049999999999,
                                  1e-300,
                                  -1e-9,
                                  -0.5,
                                  999999999.9999995,
                                  3999999999.9999995,
                                  4.0e9,
                                  4503599627.3704955,
                                  9007199254.740993,
                                  1e20,
                                  1e40,
                                  1e60,
                                  std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::denorm_min(),
                                  std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::quiet_NaN()};
    // k stays odd because even ones give no tie: 2/128 is 0.015625, six decimals exactly, while
    // 1/128 is 0.0078125, halfway between 0.007812 and 0.007813. The nextafter neighbours lie just
    // off the tie and must go to their own side; k * 0.0000005 looks like a tie in decimals, but
    // no double holds it exactly.
    for (int k = 1; k < 4000; k += 2) {
        values.push_back(k / 128.0);
        values.push_back(k / 128.0 + 3.0);
        values.push_back(std::nextafter(k / 128.0, 0.0));
        values.push_back(std::nextafter(k / 128.0, 1e9));
        values.push_back(k * 0.0000005);
    }
    unsigned int nSeed = 2024;
    for (int i = 0; i < 20000; ++i) {
        nSeed = nSeed * 1103515245u + 12345u;
        const double dMantissa = static_cast<double>(nSeed % 1000003u) / 1000003.0;
        // The mantissa is below 1 and the exponent runs from -30 to 33, so the values range from 0
        // to below 2^33.
        values.push_back(std::ldexp(dMantissa, static_cast<int>(nSeed % 64u) - 30));
    }
    for (double d : values) {
        SCOPED_TRACE(d);
        // The two start values differ, so if both paths reported success and stored nothing, the
        // comparison would still fail.
        double dText = -1.0;
        double dDirect = -2.0;
        const bool bText = byText(d, dText);
        ASSERT_EQ(RoundAsFixedText(d, dDirect), bText);
        if (bText) {
            EXPECT_EQ(std::memcmp(&dText, &dDirect, sizeof dText), 0) << dText << " " << dDirect;
        }
    }
}
