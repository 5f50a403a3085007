// The code-page case tables: each byte to Unicode through iconv, upper-cased
// and classified by the wide-character functions of the C.UTF-8 locale, and
// the upper case taken back when the code page holds it as a single byte.
#include "platform/base/CodePageCase.h"

#include <clocale>
#include <cwctype>
#include <iconv.h>
#include <locale.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/base/IconvByte.h"

namespace {

struct CaseTable {
    std::array<BYTE, 256> upper{};
    std::array<platform::ByteClass, 256> classes{};
};

locale_t Utf8Locale()
{
    // Built into the C library, so it exists even where no locale is
    // installed; the C locale's classes cover ASCII when it does not.
    static const locale_t loc = [] {
        locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
        return l != static_cast<locale_t>(nullptr)
            ? l
            : newlocale(LC_CTYPE_MASK, "C", static_cast<locale_t>(nullptr));
    }();
    return loc;
}

// The code page whose table serves codePage: any other than 1250..1258 uses
// 1252's.
UINT CaseTableCodePage(UINT codePage)
{
    const UINT cp = codePage == CP_ACP ? GetACP() : codePage;
    return cp >= 1250 && cp <= 1258 ? cp : 1252;
}

std::unique_ptr<CaseTable> BuildCaseTable(UINT codePage)
{
    auto table = std::make_unique<CaseTable>();
    std::array<char32_t, 256> chars{};
    const std::string name = "CP" + std::to_string(codePage);
    iconv_t cd = iconv_open("UTF-32LE", name.c_str());
    for (unsigned b = 0; b < 256; ++b) {
        if (b < 0x80)
            chars[b] = b;
        else if (cd != reinterpret_cast<iconv_t>(-1))
            chars[b] = platform::detail::ConvertByte(cd, static_cast<unsigned char>(b));
    }
    if (cd != reinterpret_cast<iconv_t>(-1))
        iconv_close(cd);

    std::unordered_map<char32_t, BYTE> bytes;
    for (unsigned b = 1; b < 256; ++b) {
        if (chars[b] != 0)
            bytes.emplace(chars[b], static_cast<BYTE>(b));
    }
    const locale_t loc = Utf8Locale();
    for (unsigned b = 0; b < 256; ++b) {
        table->upper[b] = static_cast<BYTE>(b);
        table->classes[b] = platform::ByteClass::Other;
        const char32_t c = chars[b];
        if (c == 0)
            continue;
        const auto wc = static_cast<wint_t>(c);
        if (iswdigit_l(wc, loc))
            table->classes[b] = platform::ByteClass::Digit;
        else if (iswalpha_l(wc, loc))
            table->classes[b] = platform::ByteClass::Letter;
        const auto up = static_cast<char32_t>(towupper_l(wc, loc));
        if (up == c)
            continue;
        const auto found = bytes.find(up);
        if (found != bytes.end())
            table->upper[b] = found->second;
    }
    return table;
}

const CaseTable& CaseTableFor(UINT codePage)
{
    static std::map<UINT, std::unique_ptr<CaseTable>> tables;
    const UINT cp = CaseTableCodePage(codePage);
    auto it = tables.find(cp);
    if (it == tables.end())
        it = tables.emplace(cp, BuildCaseTable(cp)).first;
    return *it->second;
}

}  // namespace

BYTE platform::UpperCaseByte(BYTE ch, UINT codePage)
{
    return CaseTableFor(codePage).upper[ch];
}

platform::ByteClass platform::ClassifyByte(BYTE ch, UINT codePage)
{
    return CaseTableFor(codePage).classes[ch];
}

CString platform::UpperCaseText(const CString& text, UINT codePage)
{
    const CaseTable& table = CaseTableFor(codePage);
    CString result(text);
    const int n = result.GetLength();
    if (n == 0)
        return result;
    LPTSTR p = result.GetBuffer(n);
    for (int i = 0; i < n; ++i)
        p[i] = static_cast<char>(table.upper[static_cast<BYTE>(p[i])]);
    result.ReleaseBuffer(n);
    return result;
}
