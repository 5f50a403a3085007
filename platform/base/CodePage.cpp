// Code pages 1250..1258 through tables built once per code page with iconv:
// each byte is converted on its own, so glibc's Vietnamese composition never
// joins neighbouring bytes, and bytes a code page leaves undefined become
// U+0080..U+00FF both ways, as the original platform's conversion does.
#include "platform/base/CodePage.h"

#include "platform/base/IconvByte.h"
#include "platform/base/Locale.h"

#include <iconv.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <unordered_map>

namespace {

// 0 means no override. GetACP tests this on every call, so setting it takes effect at once even
// though the default below is cached.
UINT g_overrideCodePage = 0;

bool IsSupported(UINT cp)
{
    return cp >= 1250 && cp <= 1258;
}

// The first locale variable that is set, as the C library reads them.
const char* LocaleFromEnvironment()
{
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* v = std::getenv(name);
        if (v && *v)
            return v;
    }
    return nullptr;
}

// The code page KESTRAV_CODEPAGE fixes, or 0 when it is unset or names no
// supported code page.
UINT CodePageFromVariable()
{
    // The variable is read on the first call only; later changes to the environment are not seen.
    static const UINT fixed = [] {
        if (const char* v = std::getenv("KESTRAV_CODEPAGE")) {
            char* end = nullptr;
            long cp = std::strtol(v, &end, 10);
            // The number must fill the whole value: an empty string fails end != v, and "1252x"
            // fails the terminator test.
            if (end != v && *end == '\0' && IsSupported(static_cast<UINT>(cp)))
                return static_cast<UINT>(cp);
        }
        return 0u;
    }();
    return fixed;
}

UINT ProcessCodePage()
{
    // Cached for the life of the process, with the variable taking precedence over the locale.
    // UserLocaleName, by contrast, reads the environment each time.
    static const UINT chosen = [] {
        const UINT fixed = CodePageFromVariable();
        return fixed ? fixed : platform::CodePageForLocale(LocaleFromEnvironment());
    }();
    return chosen;
}

// One code page's mapping: byte -> code point, and code point -> byte for
// every character above 0x7F.
struct CodePageTable {
    std::array<char32_t, 256> toUnicode{};
    std::unordered_map<char32_t, unsigned char> fromUnicode;
    // The -1 value is what iconv_open returns on failure, so the destructor and ConvertByIconv use
    // it to mean that there is no converter. Copying is deleted because two owners would close the
    // same descriptor.
    iconv_t toCodePage = reinterpret_cast<iconv_t>(-1);  // owned; for decompositions (1258)

    CodePageTable() = default;
    CodePageTable(const CodePageTable&) = delete;
    CodePageTable& operator=(const CodePageTable&) = delete;
    ~CodePageTable()
    {
        if (toCodePage != reinterpret_cast<iconv_t>(-1))
            iconv_close(toCodePage);
    }
};

// Decodes one UTF-8 character; returns its length, 0 when malformed.
size_t DecodeUtf8(const unsigned char* p, size_t n, char32_t& cp)
{
    // Reads the first byte unconditionally, so n must be at least 1.
    unsigned char c = p[0];
    size_t len = 0;
    char32_t min = 0;
    if (c < 0x80) {
        cp = c;
        return 1;
    }
    if ((c & 0xE0) == 0xC0) {
        len = 2;
        cp = c & 0x1F;
        min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        len = 3;
        cp = c & 0x0F;
        min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        len = 4;
        cp = c & 0x07;
        min = 0x10000;
    } else {
        return 0;
    }
    // Checked before the continuation bytes are read, so a character cut off at the end of the
    // text is malformed rather than read past.
    if (len > n)
        return 0;
    for (size_t i = 1; i < len; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    // Rejects overlong forms (C0 80 decodes to 0, below the two-byte minimum 0x80), values beyond
    // Unicode, and surrogates.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return len;
}

// Appends to out without clearing it. U+20AC takes the three-byte branch: 0xE0|2, 0x80|2,
// 0x80|0x2C, giving E2 82 AC.
void EncodeUtf8(char32_t cp, std::string& out)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Expects a code page already put through Resolve. Tables are kept on the heap and never dropped,
// so a returned reference stays valid as the cache grows.
const CodePageTable& TableFor(UINT cp)
{
    static std::unordered_map<UINT, std::unique_ptr<CodePageTable>> cache;
    auto found = cache.find(cp);
    if (found != cache.end())
        return *found->second;

    auto table = std::make_unique<CodePageTable>();
    const std::string name = "CP" + std::to_string(cp);
    // Naming the byte order keeps iconv from emitting a byte order mark, which would count as an
    // extra character in ConvertByte.
    iconv_t cd = iconv_open("UTF-32LE", name.c_str());
    for (unsigned b = 0; b < 256; ++b) {
        char32_t c = b < 0x80 ? b : 0;
        if (b >= 0x80 && cd != reinterpret_cast<iconv_t>(-1))
            c = platform::detail::ConvertByte(cd, static_cast<unsigned char>(b));
        // 0 stands for "no conversion" here, so byte 0 itself is excepted. If the converter could
        // not be opened, every byte from 0x80 up maps to its own value through this line.
        if (c == 0 && b != 0)
            c = b;  // undefined in this code page
        table->toUnicode[b] = c;
        // ASCII is left out because Utf8ToAnsi copies it before looking here. emplace keeps the
        // first entry, so if two bytes share a code point the lower one is used for converting
        // back.
        if (b >= 0x80)
            table->fromUnicode.emplace(c, static_cast<unsigned char>(b));
    }
    if (cd != reinterpret_cast<iconv_t>(-1))
        iconv_close(cd);
    table->toCodePage = iconv_open(name.c_str(), "UTF-32LE");
    return *cache.emplace(cp, std::move(table)).first->second;
}

UINT Resolve(UINT codePage)
{
    if (codePage == CP_ACP)
        return GetACP();
    // UTF-8 passes through for the callers to treat specially, as it has no table; any other
    // unsupported number becomes 1252.
    return IsSupported(codePage) || codePage == CP_UTF8 ? codePage : 1252;
}

// A character missing from the table may still have a composed form in the
// code page (Vietnamese letters as base letter + tone mark).
bool ConvertByIconv(const CodePageTable& table, char32_t c, std::string& out)
{
    if (table.toCodePage == reinterpret_cast<iconv_t>(-1))
        return false;
    // The descriptor is shared by all conversions for this code page, so state left by an earlier,
    // possibly failed, call is reset first.
    iconv(table.toCodePage, nullptr, nullptr, nullptr, nullptr);
    char32_t in[1] = {c};
    char buf[16];
    char* inPtr = reinterpret_cast<char*>(in);
    size_t inLeft = sizeof in;
    char* outPtr = buf;
    size_t outLeft = sizeof buf;
    if (iconv(table.toCodePage, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1))
        return false;
    // Writes out anything the converter still holds back, before the output is measured.
    iconv(table.toCodePage, nullptr, nullptr, &outPtr, &outLeft);
    out.append(buf, sizeof buf - outLeft);
    // Counts as success only if bytes were produced. One character may give two: U+1EA5 in 1258
    // becomes the letter 0xE2 followed by the tone mark 0xEC.
    return outLeft != sizeof buf;
}

}  // namespace

UINT GetACP()
{
    return g_overrideCodePage ? g_overrideCodePage : ProcessCodePage();
}

namespace platform {

UINT CodePageForLocale(const char* localeName)
{
    if (!localeName)
        return 1252;
    // The language is the part before '_', '-', '.' or '@'.
    std::string lang;
    const char* p = localeName;
    // Lowers A-Z by hand, so the result does not depend on the C library's current locale.
    for (; *p && *p != '_' && *p != '-' && *p != '.' && *p != '@'; ++p)
        lang += static_cast<char>(*p >= 'A' && *p <= 'Z' ? *p - 'A' + 'a' : *p);
    // The rest keeps its delimiter, which is why "@latin" can be searched with its '@';
    // "sr_Latn_RS" is caught by the "Latn" test.
    const std::string rest(p);
    const bool latin = rest.find("@latin") != std::string::npos || rest.find("Latn") != std::string::npos
        || rest.find("latn") != std::string::npos;
    // Serbian is decided by script, so it is handled apart from the one-page-per-language table.
    if (lang == "sr")
        return latin ? 1250 : 1251;

    static const struct {
        const char* lang;
        UINT cp;
    } table[] = {
        {"cs", 1250}, {"pl", 1250}, {"hu", 1250}, {"sk", 1250}, {"sl", 1250}, {"hr", 1250}, {"ro", 1250},
        {"sq", 1250}, {"bs", 1250}, {"ru", 1251}, {"uk", 1251}, {"be", 1251}, {"bg", 1251}, {"mk", 1251},
        {"el", 1253}, {"tr", 1254}, {"az", 1254}, {"he", 1255}, {"iw", 1255}, {"ar", 1256}, {"fa", 1256},
        {"ur", 1256}, {"lt", 1257}, {"lv", 1257}, {"et", 1257}, {"vi", 1258},
    };
    for (const auto& row : table) {
        // The whole language part must match, so a three-letter code such as "pol" falls through
        // to 1252.
        if (lang == row.lang)
            return row.cp;
    }
    return 1252;
}

bool IsCodePageFixed()
{
    return g_overrideCodePage != 0 || CodePageFromVariable() != 0;
}

const char* UserLocaleName()
{
    return LocaleFromEnvironment();
}

void SetProcessCodePage(UINT codePage)
{
    // An unsupported number, CP_UTF8 included, clears the override just as 0 does.
    g_overrideCodePage = IsSupported(codePage) ? codePage : 0;
}

UINT CharsetToCodePage(int charset)
{
    CHARSETINFO info;
    // The order matters: negative values are refused before the cast to DWORD, and info is read
    // only once the translation has succeeded.
    if (charset < 0
        || !TranslateCharsetInfo(platform::CharsetInfoSource(static_cast<DWORD>(charset)), &info,
                                 TCI_SRCCHARSET)
        || !IsSupported(info.ciACP))
        return 1252;
    return info.ciACP;
}

std::string Utf16ToUtf8(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    auto append = [&](char32_t cp) {
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    };
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00
            && text[i + 1] <= 0xDFFF) {
            // Each half carries 10 bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            // The extra increment then skips the low half.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            // Reached by a high surrogate at the end or without a low one after it, and by a low
            // one on its own. Only that unit is replaced; the next is examined afresh.
            cp = 0xFFFD;
        }
        append(cp);
    }
    return out;
}

std::string AnsiToUtf8(std::string_view text, UINT codePage)
{
    const UINT cp = Resolve(codePage);
    if (cp == CP_UTF8)
        return std::string(text);
    const CodePageTable& table = TableFor(cp);
    std::string out;
    out.reserve(text.size() + text.size() / 2);
    for (char ch : text) {
        // A signed char from 0x80 up would be negative and pass the ASCII test, so the byte is
        // made unsigned first.
        unsigned char b = static_cast<unsigned char>(ch);
        if (b < 0x80)
            out += ch;
        else
            EncodeUtf8(table.toUnicode[b], out);
    }
    return out;
}

bool Utf8ToAnsi(std::string_view utf8, std::string& out, UINT codePage)
{
    const UINT cp = Resolve(codePage);
    // Cleared before the input is read, so utf8 must not be a view of out.
    out.clear();
    out.reserve(utf8.size());
    const CodePageTable* table = cp == CP_UTF8 ? nullptr : &TableFor(cp);
    bool ok = true;
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    size_t left = utf8.size();
    while (left > 0) {
        if (*p < 0x80) {
            out += static_cast<char>(*p++);
            --left;
            continue;
        }
        char32_t c = 0;
        size_t len = DecodeUtf8(p, left, c);
        if (len == 0) {
            // Only one byte is skipped, so decoding resumes at the next possible start. A trailing
            // E2 82 therefore yields two question marks. Conversion carries on after a failure,
            // leaving out complete though the result is false.
            out += '?';
            ok = false;
            ++p;
            --left;
            continue;
        }
        // No table means the target is UTF-8: the character's bytes are copied as they are, having
        // been validated by DecodeUtf8.
        if (!table) {
            out.append(reinterpret_cast<const char*>(p), len);
        } else if (auto it = table->fromUnicode.find(c); it != table->fromUnicode.end()) {
            // The direct table is tried first; iconv is consulted only for characters that no
            // single byte represents.
            out += static_cast<char>(it->second);
        } else if (!ConvertByIconv(*table, c, out)) {
            out += '?';
            ok = false;
        }
        p += len;
        left -= len;
    }
    return ok;
}

std::string PathToFileSystem(LPCTSTR path)
{
    if (!path)
        return {};
    std::string s = AnsiToUtf8(path);
    for (char& c : s) {
        // Replacing after conversion cannot damage a character, since every byte of a multi-byte
        // UTF-8 sequence is 0x80 or above.
        if (c == '\\')
            c = '/';
    }
    return s;
}

bool PathFromFileSystem(const std::string& fsPath, CString& path)
{
    std::string ansi;
    // path is assigned only on success, so a failed call leaves the caller's value unchanged.
    // Separators are not turned back and remain '/'.
    if (!Utf8ToAnsi(fsPath, ansi))
        return false;
    path = CString(std::string_view(ansi));
    return true;
}

}  // namespace platform

namespace platform::detail {

char32_t ConvertByte(iconv_t cd, unsigned char byte)
{
    // Resets the converter so that nothing held from the previous byte can combine with this one.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char in[1] = {static_cast<char>(byte)};
    char32_t out[4] = {};
    char* inPtr = in;
    size_t inLeft = 1;
    char* outPtr = reinterpret_cast<char*>(out);
    size_t outLeft = sizeof out;
    if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1))
        return 0;
    // Flush: a stateful converter may hold back a base letter.
    iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
    size_t produced = (sizeof out - outLeft) / sizeof(char32_t);
    // Exactly one code point is accepted; none or several return 0, which TableFor treats as
    // undefined.
    return produced == 1 ? out[0] : 0;
}

}  // namespace platform::detail
