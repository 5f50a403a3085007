// The parser's helpers for resources made of bytes: data files named by a
// script, and raw data blocks (numbers as little-endian words or double
// words, strings as their bytes).
#include "tools/rc/Parser.h"

#include <filesystem>
#include <fstream>

#include "tools/rc/Lexer.h"

namespace krc {

namespace fs = std::filesystem;

namespace {

// 16u << 20 is 16777216 bytes; a file of exactly that size still passes, since only larger ones
// are refused.
constexpr std::uintmax_t kMaxDataFileSize = 16u << 20;

// Low byte first: 0x1234 with bytes = 2 appends 34 12. Higher bits are dropped silently, so
// callers check the range beforehand.
void AppendLittleEndian(std::string& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// UTF-8 (already checked by the lexer for wide strings) to UTF-16LE.
std::string Utf16FromUtf8(const std::string& text)
{
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        uint32_t c = b;
        // The lead byte tells how many continuation bytes follow, and 0x3F >> extra keeps its
        // payload bits. E2 82 AC has extra = 2 and yields 0x20AC.
        int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
        if (extra > 0)
            c = b & (0x3F >> extra);
        // The bound on i + k keeps a sequence cut off at the end of the text from reading past it.
        for (int k = 1; k <= extra && i + k < text.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        i += static_cast<size_t>(extra) + 1;
        // Code points above 0xFFFF need a surrogate pair: 0x1F600 less 0x10000 is 0xF600, which
        // gives 0xD83D and then 0xDE00.
        if (c >= 0x10000) {
            c -= 0x10000;
            AppendLittleEndian(out, 0xD800 | (c >> 10), 2);
            AppendLittleEndian(out, 0xDC00 | (c & 0x3FF), 2);
        } else {
            AppendLittleEndian(out, c, 2);
        }
    }
    return out;
}

// Scans backwards over U so that both 10UL and 10LU count as long; the first other character ends
// the search.
bool HasLongSuffix(const Token& token)
{
    if (token.kind != TokenKind::Number || token.text.empty())
        return false;
    for (size_t i = token.text.size(); i-- > 0;) {
        const char c = token.text[i];
        if (c == 'L' || c == 'l')
            return true;
        if (c != 'U' && c != 'u')
            return false;
    }
    return false;
}

}  // namespace

std::string Parser::ReadDataFile(ResourceScript& script, std::string& path)
{
    const Token& at = Peek();
    if (at.kind != TokenKind::String)
        Fail(at, "expected a quoted file name, found " + Describe(at));
    Next();
    std::string name = at.text;
    for (char& c : name) {
        if (c == '\\')
            c = '/';  // scripts written for Windows use either separator
    }
    std::vector<fs::path> candidates;
    if (fs::path(name).is_absolute()) {
        candidates.push_back(name);
    } else {
        // A relative name is tried beside the file that holds the statement, then in the include
        // directories in their order. The first regular file wins.
        candidates.push_back(fs::path(at.location.file).parent_path() / name);
        for (const std::string& dir : m_includeDirs)
            candidates.push_back(fs::path(dir) / name);
    }
    for (const fs::path& candidate : candidates) {
        std::error_code ec;
        if (!fs::is_regular_file(candidate, ec))
            continue;
        // Normalizing lets two spellings such as a/../b.bmp and b.bmp match in the search of
        // dataFiles below.
        path = candidate.lexically_normal().string();
        const std::uintmax_t size = fs::file_size(candidate, ec);
        if (ec)
            Fail(at, "cannot read '" + path + "'");
        if (size > kMaxDataFileSize)
            Fail(at, "'" + path + "' is too large for a resource (more than 16 MiB)");
        std::ifstream in(candidate, std::ios::binary);
        std::string bytes(static_cast<size_t>(size), '\0');
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Catches a file that shrank after its size was taken. An empty file passes and gives an
        // empty string.
        if (!in || static_cast<std::uintmax_t>(in.gcount()) != size)
            Fail(at, "cannot read '" + path + "'");
        bool known = false;
        for (const std::string& file : script.dataFiles)
            known = known || file == path;
        if (!known)
            script.dataFiles.push_back(path);
        return bytes;
    }
    Fail(at, "cannot find the file '" + at.text + "'");
}

// Expects BEGIN to be read already and consumes the matching END. If given, origins receives the
// output offset and source location of each item, in ascending order; ParseDialogInit uses them to
// point faults at the right line.
std::string Parser::ParseRawData(const Token& keyword,
                                 std::vector<std::pair<size_t, SourceLocation>>* origins)
{
    std::string out;
    for (;;) {
        if (AcceptBlockEnd())
            return out;
        const Token& at = Peek();
        if (at.kind == TokenKind::End)
            Fail(keyword, keyword.text + " has no END");
        if (origins != nullptr)
            origins->emplace_back(out.size(), at.location);
        if (at.kind == TokenKind::String) {
            const Token& text = Next();
            // No NUL is added to either kind; a script that needs one must write it.
            out += text.wide ? Utf16FromUtf8(text.text) : text.text;
        } else {
            const size_t start = Position();
            const uint32_t value = ParseExpression();
            bool isLong = false;
            // One L suffix anywhere makes the whole expression a double word: 1 + 2L appends 03 00
            // 00 00.
            for (size_t i = start; i < Position(); ++i)
                isLong = isLong || HasLongSuffix(TokenAt(i));
            // Negative values arrive wrapped to 32 bits, so they are tested as signed. -1 passes
            // and is written as FF FF, while -40000 fails.
            if (!isLong && static_cast<int32_t>(value) < -32768)
                Fail(at,
                     "the value " + std::to_string(static_cast<int32_t>(value))
                         + " does not fit in a word (write it with an L suffix for a double word)");
            // The sign test lets the negatives accepted above through; 70000 fails here.
            if (!isLong && value > 0xFFFF && static_cast<int32_t>(value) >= 0)
                Fail(at,
                     "the value " + std::to_string(value)
                         + " does not fit in a word (write it with an L suffix for a double word)");
            AppendLittleEndian(out, value, isLong ? 4 : 2);
        }
        // The comma is optional, so items may also be separated by blanks alone.
        AcceptPunct(",");
    }
}

}  // namespace krc
