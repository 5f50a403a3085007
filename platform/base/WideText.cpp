// The text conversions of WideText.h. Each code page is a table built once
// with iconv, a byte at a time, so a byte is always one character: no
// composition joins neighbouring bytes, and a text read in comes back out as
// the same bytes. Bytes a code page leaves undefined read as U+0080..U+00FF
// (and write back), as CodePage.cpp has them, unless the caller asks for
// MB_ERR_INVALID_CHARS.
#include "platform/base/WideText.h"

#include <iconv.h>

#include "platform/base/IconvByte.h"

#include <array>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace {

// Converts text between bytes and UTF-16 for UTF-8 and the single-byte Windows code pages 1250 to
// 1258. The two Windows-style calls check their arguments, build the whole result in a local
// string and copy it out only when it fits, so a failed call leaves the text buffer untouched. For
// a table code page they go through TableFor, which builds the table on first use under a lock and
// hands out a pointer to it; the per-character helpers at the end look up the same tables. UTF-8
// needs no table and is decoded here by hand.
const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

// The two arrays are indexed by byte value. An undefined byte still has entries in toWide and
// toBytes, so only the defined flag tells it from a real character.
struct Table {
    std::array<char16_t, 256> toWide{};
    std::array<bool, 256> defined{};
    // Every character above 0x7F that the code page writes: its bytes (two
    // for the Vietnamese letters 1258 writes as a base and a tone mark).
    std::unordered_map<char16_t, std::string> toBytes;
};

bool IsTableCodePage(UINT cp)
{
    return cp >= 1250 && cp <= 1258;
}

// The bytes iconv gives one character (1258 decomposes what it has no byte
// for); empty when the code page cannot write it.
std::string ConvertChar(iconv_t cd, char32_t ch)
{
    // Puts the converter back in its initial state, since one descriptor serves many characters
    // and an earlier failed call could have left state behind.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char32_t in[1] = {ch};
    char buf[8];
    char* inPtr = reinterpret_cast<char*>(in);
    size_t inLeft = sizeof in;
    char* outPtr = buf;
    size_t outLeft = sizeof buf;
    if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1))
        return {};
    // With no input, iconv writes out whatever the converter still holds. The length below is
    // taken after this, as the buffer size less the room left.
    iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
    return std::string(buf, sizeof buf - outLeft);
}

// If iconv cannot open the code page, the table is still built: every byte from 0x80 up counts as
// undefined and maps to the character of the same number.
std::unique_ptr<Table> BuildTable(UINT cp)
{
    auto table = std::make_unique<Table>();
    const std::string name = "CP" + std::to_string(cp);
    iconv_t in = iconv_open("UTF-32LE", name.c_str());
    for (unsigned b = 0; b < 256; ++b) {
        char32_t c = b < 0x80 ? b : 0;
        if (b >= 0x80 && in != kNoConverter)
            c = platform::detail::ConvertByte(in, static_cast<unsigned char>(b));
        // Zero from the converter counts as undefined, and so does a character above U+FFFF, which
        // a single char16_t cannot hold.
        table->defined[b] = b < 0x80 || (c != 0 && c <= 0xFFFF);
        table->toWide[b] = table->defined[b] ? static_cast<char16_t>(c) : static_cast<char16_t>(b);
        // emplace keeps an existing entry, so if two bytes read as the same character, the lower
        // byte is the one written back.
        table->toBytes.emplace(table->toWide[b], std::string(1, static_cast<char>(b)));
    }
    if (in != kNoConverter)
        iconv_close(in);
    // The characters a code page writes as more than one byte.
    if (cp == 1258) {
        iconv_t out = iconv_open(name.c_str(), "UTF-32LE");
        if (out != kNoConverter) {
            for (char32_t c = 0xC0; c <= 0x1FFF; ++c) {
                if (c >= 0x0370 && c < 0x1E00)
                    continue;  // no Latin letters there
                // A character that already has a single byte keeps it; only the rest are tried as
                // sequences. For example, U+1EA5 comes out as 0xE2 0xEC, the circumflexed a
                // followed by the acute mark.
                if (table->toBytes.count(static_cast<char16_t>(c)) != 0)
                    continue;
                std::string bytes = ConvertChar(out, c);
                if (bytes.size() > 1)
                    table->toBytes.emplace(static_cast<char16_t>(c), std::move(bytes));
            }
            iconv_close(out);
        }
    }
    return table;
}

// Null for a code page without a table, CP_UTF8 included, so callers must handle UTF-8 first. The
// returned pointer is used after the lock is released; that works because a filled slot is never
// replaced and a built table never changes.
const Table* TableFor(UINT codePage)
{
    const UINT cp = codePage == CP_ACP ? GetACP() : codePage;
    if (!IsTableCodePage(cp))
        return nullptr;
    static std::mutex lock;
    static std::array<std::unique_ptr<Table>, 9> tables;
    const std::lock_guard<std::mutex> guard(lock);
    // The index relies on the range check above: 1250 takes slot 0 and 1258 slot 8, the last of
    // the nine. Widening the range means enlarging the array.
    std::unique_ptr<Table>& table = tables[cp - 1250];
    if (!table)
        table = BuildTable(cp);
    return table.get();
}

bool IsHighSurrogate(char16_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}

bool IsLowSurrogate(char16_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

// The bytes of one character in a table's code page; null when it has none.
const std::string* BytesOf(const Table& table, char16_t ch)
{
    auto it = table.toBytes.find(ch);
    return it != table.toBytes.end() ? &it->second : nullptr;
}

}  // namespace

// Returns the number of UTF-16 units, or 0 on failure. A length of -1 means a terminated string,
// and the terminator is converted and counted: "ab" gives 3 with -1 but 2 with a length of 2, and
// then no terminator is written.
int MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCSTR lpMultiByteStr, int cbMultiByte,
                        LPWSTR lpWideCharStr, int cchWideChar)
{
    if (lpMultiByteStr == nullptr || cbMultiByte == 0 || cbMultiByte < -1 || cchWideChar < 0
        || (cchWideChar > 0 && lpWideCharStr == nullptr))
        return 0;
    const std::string_view in = cbMultiByte == -1
        ? std::string_view(lpMultiByteStr, std::char_traits<char>::length(lpMultiByteStr) + 1)
        : std::string_view(lpMultiByteStr, static_cast<size_t>(cbMultiByte));
    std::u16string out;
    if (CodePage == CP_UTF8) {
        if (!platform::Utf8ToUtf16(in, out) && (dwFlags & MB_ERR_INVALID_CHARS))
            return 0;
    } else {
        const Table* table = TableFor(CodePage);
        if (table == nullptr)
            return 0;
        out.reserve(in.size());
        for (const char ch : in) {
            const auto b = static_cast<unsigned char>(ch);
            if (!table->defined[b] && (dwFlags & MB_ERR_INVALID_CHARS))
                return 0;
            out.push_back(table->toWide[b]);
        }
    }
    const int nNeeded = static_cast<int>(out.size());
    // A zero buffer size only asks for the length needed.
    if (cchWideChar == 0)
        return nNeeded;
    if (nNeeded > cchWideChar)
        return 0;
    std::char_traits<char16_t>::copy(lpWideCharStr, out.data(), out.size());
    return nNeeded;
}

// The result can be longer than the input, as a 1258 letter may take two bytes, so a buffer should
// be sized by a first call with cbMultiByte 0. Only the first byte of lpDefaultChar is used.
int WideCharToMultiByte(UINT CodePage, DWORD /*dwFlags*/, LPCWSTR lpWideCharStr, int cchWideChar,
                        LPSTR lpMultiByteStr, int cbMultiByte, LPCSTR lpDefaultChar, BOOL* lpUsedDefaultChar)
{
    if (lpUsedDefaultChar != nullptr)
        *lpUsedDefaultChar = FALSE;
    if (lpWideCharStr == nullptr || cchWideChar == 0 || cchWideChar < -1 || cbMultiByte < 0
        || (cbMultiByte > 0 && lpMultiByteStr == nullptr))
        return 0;
    const std::u16string_view in = cchWideChar == -1
        ? std::u16string_view(lpWideCharStr, std::char_traits<char16_t>::length(lpWideCharStr) + 1)
        : std::u16string_view(lpWideCharStr, static_cast<size_t>(cchWideChar));
    std::string out;
    bool bUsedDefault = false;
    if (CodePage == CP_UTF8) {
        out = platform::Utf16ToUtf8(in);
    } else {
        const Table* table = TableFor(CodePage);
        if (table == nullptr)
            return 0;
        const char chDefault = lpDefaultChar != nullptr ? lpDefaultChar[0] : '?';
        out.reserve(in.size());
        for (size_t i = 0; i < in.size(); ++i) {
            const char16_t ch = in[i];
            if (ch < 0x80) {
                out.push_back(static_cast<char>(ch));
                continue;
            }
            if (const std::string* bytes = BytesOf(*table, ch)) {
                out += *bytes;
                continue;
            }
            // A character outside the code page, a surrogate pair counting
            // as one.
            if (IsHighSurrogate(ch) && i + 1 < in.size() && IsLowSurrogate(in[i + 1]))
                ++i;
            out.push_back(chDefault);
            bUsedDefault = true;
        }
    }
    // Set before the size checks, so a length query or a buffer that is too small also reports
    // whether a default was used. The UTF-8 path leaves it FALSE.
    if (lpUsedDefaultChar != nullptr)
        *lpUsedDefaultChar = bUsedDefault ? TRUE : FALSE;
    const int nNeeded = static_cast<int>(out.size());
    if (cbMultiByte == 0)
        return nNeeded;
    if (nNeeded > cbMultiByte)
        return 0;
    std::char_traits<char>::copy(lpMultiByteStr, out.data(), out.size());
    return nNeeded;
}

namespace platform {

// True only for a character written as exactly one byte. A two-byte 1258 letter gives false here,
// though CodePageBytes can write it.
bool CodePageHolds(UINT codePage, WCHAR ch)
{
    if (ch < 0x80)
        return true;
    const Table* table = TableFor(codePage);
    const std::string* bytes = table != nullptr ? BytesOf(*table, ch) : nullptr;
    return bytes != nullptr && bytes->size() == 1;
}

bool CodePageBytes(UINT codePage, WCHAR ch, std::string& out)
{
    out.clear();
    if (ch < 0x80) {
        out.push_back(static_cast<char>(ch));
        return true;
    }
    const Table* table = TableFor(codePage);
    const std::string* bytes = table != nullptr ? BytesOf(*table, ch) : nullptr;
    out = bytes != nullptr ? *bytes : std::string("?");
    return bytes != nullptr;
}

// A character that needs two bytes counts as not held: out becomes '?' rather than the base letter
// without its mark.
bool WideToAnsiChar(UINT codePage, WCHAR ch, char& out)
{
    std::string bytes;
    const bool bHeld = CodePageBytes(codePage, ch, bytes) && bytes.size() == 1;
    out = bHeld ? bytes[0] : '?';
    return bHeld;
}

// Replaces out in full, and returns false if anything was malformed, though the text is still
// converted to the end.
bool Utf8ToUtf16(std::string_view utf8, std::u16string& out)
{
    out.clear();
    out.reserve(utf8.size());
    bool bValid = true;
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* end = p + utf8.size();
    while (p < end) {
        const unsigned char c = *p;
        size_t nLength = 0;
        char32_t cp = 0;
        // The smallest value that needs this sequence length. It rejects overlong forms: 0xC0 0x80
        // decodes to 0, below 0x80.
        char32_t cpMin = 0;
        if (c < 0x80) {
            out.push_back(c);
            ++p;
            continue;
        }
        if ((c & 0xE0) == 0xC0) {
            nLength = 2;
            cp = c & 0x1F;
            cpMin = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            nLength = 3;
            cp = c & 0x0F;
            cpMin = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            nLength = 4;
            cp = c & 0x07;
            cpMin = 0x10000;
        }
        // A stray continuation byte or an invalid lead byte leaves nLength at 0. The length test
        // also keeps the loop below from reading past the end of the text.
        bool bGood = nLength != 0 && static_cast<size_t>(end - p) >= nLength;
        // Each continuation byte adds six bits: for E2 82 AC, cp goes from 0x2 to 0x82 to 0x20AC.
        for (size_t i = 1; bGood && i < nLength; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                bGood = false;
            else
                cp = (cp << 6) | (p[i] & 0x3F);
        }
        if (bGood && (cp < cpMin || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)))
            bGood = false;
        if (!bGood) {
            // One replacement for the bad byte; the next byte starts afresh.
            out.push_back(0xFFFD);
            bValid = false;
            // Moves one byte, not nLength, so a valid character after a broken sequence is not
            // swallowed. A text ending in E2 82 gives two replacements.
            ++p;
            continue;
        }
        // Split into a surrogate pair: U+1F600 less 0x10000 is 0xF600, whose upper bits 0x3D and
        // lower ten bits 0x200 give D83D DE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
        p += nLength;
    }
    return bValid;
}

}  // namespace platform
