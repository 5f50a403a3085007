// The charsets faces report: the 95 % rule on made-up coverages, the
// installed Liberation and DejaVu faces, and EnumFontFamiliesEx giving one
// call per family and charset in the fixed orders, with the script names,
// filtered by charset and by face, the same on every DC.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/base/CodePage.h"
#include "platform/base/String.h"
#include "platform/gdi/FontInternal.h"
#include "platform/gdi/GdiText.h"

using platform::gdi::CharsetsOfCoverage;

namespace {

// One callback of the enumeration, copied out so that tests can compare after the call has ended.
// charset comes from the LOGFONT and tmCharset from the TEXTMETRIC, two separate reports that have
// to agree.
struct Entry {
    std::string face;
    int charset;
    std::string script;
    int tmCharset;
    DWORD type;
};

std::vector<Entry> Enumerate(HDC hdc, BYTE charset, const char* face = "")
{
    // The zeroed struct and the copy of at most LF_FACESIZE - 1 characters keep the face name
    // terminated, however long the argument is.
    LOGFONT lf{};
    lf.lfCharSet = charset;
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    std::vector<Entry> entries;
    // The lambda captures nothing, as it has to convert to a plain function pointer; the result
    // vector reaches it through the LPARAM instead.
    EnumFontFamiliesEx(
        hdc, &lf,
        [](const LOGFONT* f, const TEXTMETRIC* tm, DWORD type, LPARAM p) {
            // EnumFontFamiliesEx hands over an ENUMLOGFONTEX whose first member is the LOGFONT, so
            // the cast reaches the script name behind it.
            const auto* elf = reinterpret_cast<const ENUMLOGFONTEX*>(f);
            reinterpret_cast<std::vector<Entry>*>(p)->push_back(
                {f->lfFaceName, f->lfCharSet, reinterpret_cast<const char*>(elf->elfScript), tm->tmCharSet,
                 type});
            // Any nonzero answer asks for the next entry.
            return 1;
        },
        reinterpret_cast<LPARAM>(&entries), 0);
    return entries;
}

// Keeps the order of the calls and any duplicates, so comparing the result with a plain list also
// checks order and count.
std::vector<int> CharsetsOf(const std::vector<Entry>& entries, const std::string& face)
{
    std::vector<int> charsets;
    for (const Entry& e : entries) {
        if (e.face == face)
            charsets.push_back(e.charset);
    }
    return charsets;
}

// The code point of a byte in a code page.
char32_t CodePoint(BYTE b, UINT codePage)
{
    // The conversion gives UTF-8, and the branches below decode its first sequence of one, two or
    // three bytes. For 0xC0 in 1251 it is D0 90: (0x10 << 6) | 0x10 = 0x410. Four-byte sequences
    // are not handled, so the byte must map to a code point below 0x10000.
    const std::string utf8 = platform::AnsiToUtf8(std::string(1, static_cast<char>(b)), codePage);
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    if (p[0] < 0x80)
        return p[0];
    if (p[0] < 0xE0)
        return (char32_t(p[0] & 0x1F) << 6) | (p[1] & 0x3F);
    return (char32_t(p[0] & 0x0F) << 12) | (char32_t(p[1] & 0x3F) << 6) | (p[2] & 0x3F);
}

// In the order in which the charsets are reported, since the tests compare whole vectors. Symbol
// (2) is left out because a symbol face reports nothing else.
const std::vector<int> kAllCodePages = {0, 238, 204, 161, 162, 177, 178, 186, 163};

}  // namespace

TEST(FontCharsets, ACodePageNeedsNinetyFivePercentOfItsLetters)
{
    // Describes one made-up font. When bAsciiOnly is set, the missing list is not looked at.
    struct Row {
        const char* id;
        std::vector<char32_t> missing;  // from every code point, or
        bool bAsciiOnly;                // only ASCII held
        bool bSymbol;
        std::vector<int> expected;
    };
    // Cyrillic 1251 places 95 letters above 0x7F: 91 are enough, 90 not.
    // Hebrew 1255 places 33 (with f-hook, the modifier circumflex and micro):
    // 32 are enough, 31 not.
    std::vector<char32_t> cyrillic;
    // Five letters, 0xC0 to 0xC4. The rows take the first four (91 of 95 left, 95.8 %) and then
    // all five (90 of 95, 94.7 %), one on each side of the limit.
    for (BYTE b = 0xC0; b < 0xC5; ++b)
        cyrillic.push_back(CodePoint(b, 1251));
    // One missing leaves 32 of 33 (97.0 %), two leave 31 of 33 (93.9 %).
    std::vector<char32_t> hebrew = {CodePoint(0xE0, 1255), CodePoint(0xE1, 1255)};
    // Works on its own copy of the list. The charset must be in it, because erasing at end() is
    // undefined.
    const auto without = [](std::vector<int> all, int charset) {
        all.erase(std::find(all.begin(), all.end(), charset));
        return all;
    };
    const Row rows[] = {
        {"everything", {}, false, false, kAllCodePages},
        {"four Cyrillic letters missing",
         {cyrillic.begin(), cyrillic.begin() + 4},
         false,
         false,
         kAllCodePages},
        {"five missing", cyrillic, false, false, without(kAllCodePages, 204)},
        {"one Hebrew letter missing", {hebrew[0]}, false, false, kAllCodePages},
        {"two missing", hebrew, false, false, without(kAllCodePages, 177)},
        {"signs that are no letters do not count",
         {0x20AC, 0xD7, 0xF7, 0xA7, 0x2020},
         false,
         false,
         kAllCodePages},
        {"a symbol face reports Symbol alone", {}, false, true, {2}},
        {"an ASCII letter missing reports nothing", {'q'}, false, false, {}},
        {"ASCII alone is Western", {}, true, false, {0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // Plays the part of a font's character map: it answers whether the made-up face holds a
        // code point.
        const auto has = [&](char32_t c) {
            if (row.bAsciiOnly)
                return c < 0x80;
            return std::find(row.missing.begin(), row.missing.end(), c) == row.missing.end();
        };
        const std::vector<BYTE> got = CharsetsOfCoverage(has, row.bSymbol);
        // The bytes are widened to int to match the expected lists and to print as numbers when a
        // row fails.
        EXPECT_EQ(std::vector<int>(got.begin(), got.end()), row.expected);
    }
}

TEST(FontCharsets, InstalledFacesReportTheirCodePages)
{
    HDC hdc = CreateCompatibleDC(nullptr);
    // DEFAULT_CHARSET does not filter, so one pass gives every family with all its charsets.
    const std::vector<Entry> entries = Enumerate(hdc, DEFAULT_CHARSET);
    struct Row {
        const char* face;
        std::vector<int> expected;
    };
    // The lists differ where a script is absent: the Liberation faces have no Arabic (178), DejaVu
    // Sans Mono and DejaVu Serif neither Hebrew (177) nor Arabic.
    const Row rows[] = {
        {"Liberation Sans", {0, 238, 204, 161, 162, 177, 186, 163}},
        {"Liberation Serif", {0, 238, 204, 161, 162, 177, 186, 163}},
        {"Liberation Mono", {0, 238, 204, 161, 162, 177, 186, 163}},
        {"DejaVu Sans", {0, 238, 204, 161, 162, 177, 178, 186, 163}},
        {"DejaVu Sans Mono", {0, 238, 204, 161, 162, 186, 163}},
        {"DejaVu Serif", {0, 238, 204, 161, 162, 186, 163}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.face);
        EXPECT_EQ(CharsetsOf(entries, row.face), row.expected);
    }
    std::map<int, std::string> scripts;
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.face + " " + std::to_string(e.charset));
        EXPECT_EQ(e.tmCharset, e.charset);
        // rfind from position 0 is a prefix test. Other installed faces may be of another type, so
        // the type is checked for these two groups only.
        if (e.face.rfind("Liberation", 0) == 0 || e.face.rfind("DejaVu", 0) == 0) {
            EXPECT_EQ(e.type, DWORD(TRUETYPE_FONTTYPE));
        }
        // emplace leaves an existing value alone, so the first script name seen for a charset
        // stays and each later entry is held against it.
        const auto [it, bNew] = scripts.emplace(e.charset, e.script);
        EXPECT_EQ(it->second, e.script) << "one script name per charset";
    }
    const std::map<int, std::string> expectedScripts = {
        {0, "Western"},  {238, "Central European"}, {204, "Cyrillic"}, {161, "Greek"},      {162, "Turkish"},
        {177, "Hebrew"}, {178, "Arabic"},           {186, "Baltic"},   {163, "Vietnamese"},
    };
    for (const auto& [charset, script] : expectedScripts) {
        // A charset that no installed face reports is skipped; indexing the map without this test
        // would insert an empty name and fail.
        if (scripts.count(charset) != 0) {
            EXPECT_EQ(scripts[charset], script) << charset;
        }
    }
    DeleteDC(hdc);
}

TEST(FontCharsets, EnumerationOrderFiltersAndStopping)
{
    HDC hdc = CreateCompatibleDC(nullptr);
    const std::vector<Entry> all = Enumerate(hdc, DEFAULT_CHARSET);
    ASSERT_FALSE(all.empty());
    // Families in name order, each family's calls together and its charsets
    // in the table's order.
    const std::vector<int> order = {0, 238, 204, 161, 162, 177, 178, 186, 163, 2};
    // Holds each face whose run has begun. A face that comes back after another one fails to
    // insert, which shows that its calls were split.
    std::set<std::string> seen;
    for (size_t i = 0; i < all.size(); ++i) {
        if (i == 0 || all[i].face != all[i - 1].face) {
            EXPECT_TRUE(seen.insert(all[i].face).second) << all[i].face << " comes in one run";
            if (i > 0) {
                EXPECT_LT(CompareNoCaseAscii(all[i - 1].face.c_str(), all[i].face.c_str()), 0);
            }
            // The first entry of a run has no earlier charset of its own family to compare with.
            continue;
        }
        const auto before = std::find(order.begin(), order.end(), all[i - 1].charset);
        const auto after = std::find(order.begin(), order.end(), all[i].charset);
        // Strictly less, so a charset given twice in one family fails as well.
        EXPECT_LT(before, after) << all[i].face;
    }

    // One charset: exactly the families that report it.
    std::vector<std::string> cyrillic;
    // The expected list comes from the unfiltered pass, so the equality below shows that the
    // filter drops no family, adds none and keeps the order.
    for (const Entry& e : all) {
        if (e.charset == RUSSIAN_CHARSET)
            cyrillic.push_back(e.face);
    }
    std::vector<std::string> filtered;
    for (const Entry& e : Enumerate(hdc, RUSSIAN_CHARSET)) {
        EXPECT_EQ(e.charset, RUSSIAN_CHARSET);
        filtered.push_back(e.face);
    }
    EXPECT_EQ(filtered, cyrillic);

    // One face, in any case of its name.
    const std::vector<Entry> one = Enumerate(hdc, DEFAULT_CHARSET, "liberation SANS");
    EXPECT_EQ(CharsetsOf(one, "Liberation Sans"), CharsetsOf(all, "Liberation Sans"));
    // Equal counts mean that no other family slipped into the filtered result.
    EXPECT_EQ(CharsetsOf(one, "Liberation Sans").size(), one.size());

    // A callback that answers 0 ends the enumeration inside a family.
    LOGFONT lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    int calls = 0;
    EXPECT_EQ(0,
              EnumFontFamiliesEx(
                  hdc, &lf,
                  [](const LOGFONT*, const TEXTMETRIC*, DWORD, LPARAM p) {
                      // The counter goes up before the comparison: the first call answers 1 and
                      // goes on, the second answers 0 and stops. The enumeration returns the last
                      // answer, hence the expected 0.
                      return ++*reinterpret_cast<int*>(p) == 2 ? 0 : 1;
                  },
                  reinterpret_cast<LPARAM>(&calls), 0));
    EXPECT_EQ(calls, 2);

    // Another kind of DC lists the same.
    HDC screen = GetScreenDC();
    const std::vector<Entry> again = Enumerate(screen, DEFAULT_CHARSET);
    DeleteDC(screen);
    // Has to stop the test on a mismatch, as the loop indexes both vectors with one counter.
    ASSERT_EQ(again.size(), all.size());
    for (size_t i = 0; i < all.size(); ++i)
        EXPECT_TRUE(again[i].face == all[i].face && again[i].charset == all[i].charset) << i;
    DeleteDC(hdc);
}
