// The glyph list reader and the code-page tables behind the glyph names of
// the PostScript fonts. Both are built once per process on first use; the
// list can be pointed at another file by tests.
#include "engine/render/PostScriptGlyphNames.h"

#include <array>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "platform/base/CodePage.h"
#include "platform/base/NumberText.h"
#include "platform/base/Printf.h"

namespace {

// The list has about 600 lines of some 40 bytes; anything far larger is not
// the list.
constexpr long kMaxListBytes = 1 << 20;
constexpr size_t kMaxListEntries = 20000;
constexpr size_t kMaxNameLength = 63;

struct GlyphList {
    std::string strPath = kPsDefaultGlyphListPath;
    bool bLoaded = false;
    std::map<DWORD, std::string> names;  // Unicode value -> glyph name
};

GlyphList& TheList()
{
    static GlyphList list;
    return list;
}

bool IsNameChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_';
}

// One line "XXXX;name;description": false for comments and anything that is
// not a well-formed entry (which is skipped).
bool ParseLine(const std::string& line, DWORD& nUnicode, std::string& strName)
{
    if (line.empty() || line[0] == '#')
        return false;
    size_t semi = line.find(';');
    if (semi == std::string::npos || semi < 4 || semi > 6)
        return false;
    DWORD value = 0;
    for (size_t i = 0; i < semi; ++i) {
        int d = platform::HexDigitValue(line[i]);
        if (d < 0)
            return false;
        value = value * 16 + DWORD(d);
    }
    if (value > 0x10FFFF)
        return false;
    size_t end = line.find(';', semi + 1);
    if (end == std::string::npos)
        end = line.size();
    std::string name = line.substr(semi + 1, end - semi - 1);
    while (!name.empty() && (name.back() == '\r' || name.back() == ' '))
        name.pop_back();
    if (name.empty() || name.size() > kMaxNameLength)
        return false;
    for (char c : name) {
        if (!IsNameChar(c))
            return false;
    }
    nUnicode = value;
    strName = std::move(name);
    return true;
}

void Load(GlyphList& list)
{
    list.bLoaded = true;
    list.names.clear();
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(list.strPath.c_str(), "rb"), std::fclose);
    if (!file)
        return;
    std::string text;
    char buf[4096];
    size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, file.get())) > 0) {
        if (text.size() + n > size_t(kMaxListBytes))
            return;  // not the list: every character keeps its "uniXXXX" name
        text.append(buf, n);
    }
    size_t pos = 0;
    size_t entries = 0;
    while (pos < text.size() && entries < kMaxListEntries) {
        size_t eol = text.find('\n', pos);
        if (eol == std::string::npos)
            eol = text.size();
        DWORD value = 0;
        std::string name;
        if (ParseLine(text.substr(pos, eol - pos), value, name)) {
            ++entries;
            auto it = list.names.find(value);
            if (it == list.names.end())
                list.names.emplace(value, std::move(name));
            else if (name < it->second)
                it->second = std::move(name);
        }
        pos = eol + 1;
    }
}

const std::map<DWORD, std::string>& Names()
{
    GlyphList& list = TheList();
    if (!list.bLoaded)
        Load(list);
    return list.names;
}

// Decodes the first character of UTF-8 text; 0 when malformed or empty.
DWORD FirstCodePoint(const std::string& s)
{
    if (s.empty())
        return 0;
    auto b = [&](size_t i) { return DWORD(static_cast<unsigned char>(s[i])); };
    DWORD c = b(0);
    size_t len = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    if (len == 0 || len > s.size())
        return 0;
    if (len == 1)
        return c;
    DWORD value = c & (0x7F >> len);
    for (size_t i = 1; i < len; ++i) {
        if ((b(i) & 0xC0) != 0x80)
            return 0;
        value = (value << 6) | (b(i) & 0x3F);
    }
    return value;
}

// Undefined positions that still print: stray bytes there show the
// character of a neighbouring position rather than nothing.
struct FilledPosition {
    int nCodePage;
    int nFirst, nLast;  // bytes
    DWORD nUnicode;
};
constexpr FilledPosition kFilled[] = {
    {1250, 0x81, 0x81, 0x20AC}, {1250, 0x83, 0x83, 0x201A}, {1250, 0x88, 0x88, 0x2021},
    {1250, 0x90, 0x90, 0x0179}, {1250, 0x98, 0x98, 0x2014}, {1251, 0x98, 0x98, 0x2014},
    {1252, 0x81, 0x81, 0x20AC}, {1252, 0x8D, 0x8D, 0x0152}, {1252, 0x8F, 0x90, 0x017D},
    {1252, 0x9D, 0x9D, 0x0153}, {1253, 0x81, 0x81, 0x20AC}, {1253, 0x88, 0x88, 0x2021},
    {1253, 0x8A, 0x8A, 0x2030}, {1253, 0x8C, 0x90, 0x2039}, {1253, 0x98, 0x98, 0x2014},
    {1253, 0x9A, 0x9A, 0x2122}, {1253, 0x9C, 0x9F, 0x203A}, {1253, 0xAA, 0xAA, 0x00A9},
    {1253, 0xD2, 0xD2, 0x03A1}, {1254, 0x81, 0x81, 0x20AC}, {1254, 0x8D, 0x90, 0x0152},
    {1254, 0x9D, 0x9E, 0x0153}, {1257, 0xA1, 0xA1, 0xF8FC}, {1257, 0xA5, 0xA5, 0xF8FD},
};

// Undefined positions above 0x9F. The platform's conversion passes an
// undefined byte through as the Latin-1 character of the same value, which
// here would be a wrong but printable letter; below 0xA0 that value is a
// control character and names nothing anyway.
struct UndefinedRange {
    int nCodePage;
    int nFirst, nLast;
};
constexpr UndefinedRange kUndefined[] = {
    {1253, 0xFF, 0xFF}, {1255, 0xCA, 0xCA}, {1255, 0xD9, 0xDF}, {1255, 0xFB, 0xFC}, {1255, 0xFF, 0xFF},
};

using CodePageTable = std::array<DWORD, 256>;

CodePageTable BuildTable(int nCodePage)
{
    CodePageTable table{};
    for (int b = 0; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        DWORD value = FirstCodePoint(platform::AnsiToUtf8(std::string_view(&byte, 1), UINT(nCodePage)));
        if (b >= 0x80 && b < 0xA0 && value == DWORD(b))
            value = 0;  // undefined: passed through as a C1 control
        for (const UndefinedRange& u : kUndefined) {
            if (u.nCodePage == nCodePage && b >= u.nFirst && b <= u.nLast)
                value = 0;
        }
        for (const FilledPosition& f : kFilled) {
            if (f.nCodePage == nCodePage && b >= f.nFirst && b <= f.nLast)
                value = f.nUnicode;
        }
        table[size_t(b)] = value;
    }
    return table;
}

const CodePageTable* TableOf(int nCodePage)
{
    if (nCodePage < 1250 || nCodePage > 1258)
        return nullptr;
    static std::map<int, CodePageTable> cache;
    auto it = cache.find(nCodePage);
    if (it == cache.end())
        it = cache.emplace(nCodePage, BuildTable(nCodePage)).first;
    return &it->second;
}

bool IsControl(DWORD nUnicode)
{
    return nUnicode < 0x20 || (nUnicode >= 0x7F && nUnicode <= 0x9F);
}

}  // namespace

CString PsGlyphNameOfUnicode(DWORD nUnicode)
{
    if (IsControl(nUnicode) || nUnicode > 0x10FFFF)
        return CString();
    const auto& names = Names();
    auto it = names.find(nUnicode);
    if (it != names.end())
        return CString(std::string_view(it->second));
    return CString(std::string_view(platform::Format("uni%04X", unsigned(nUnicode))));
}

bool PsCodePageUnicode(int nCodePage, int nCode, DWORD& nUnicode)
{
    const CodePageTable* table = TableOf(nCodePage);
    if (!table || nCode < 0 || nCode > 255)
        return false;
    nUnicode = (*table)[size_t(nCode)];
    return true;
}

CString PsGlyphName(int nCode, int nCodePage)
{
    DWORD value = 0;
    if (!PsCodePageUnicode(nCodePage, nCode, value))
        return CString();
    return PsGlyphNameOfUnicode(value);
}

void PsResetGlyphList(const char* pszPath)
{
    GlyphList& list = TheList();
    list.strPath = pszPath ? pszPath : kPsDefaultGlyphListPath;
    list.bLoaded = false;
    list.names.clear();
}

int PsGlyphListSize()
{
    return int(Names().size());
}
