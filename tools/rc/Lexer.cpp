// Tokenizer of resource-script lines and the decoding of string literals.
#include "tools/rc/Lexer.h"

#include <cstdint>

namespace krc {

namespace {

// Plain ASCII ranges, independent of the locale. Bytes of UTF-8 letters match none of them, so
// such letters are accepted only inside strings.
bool IsIdentStart(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsIdentChar(char c)
{
    return IsIdentStart(c) || IsDigit(c);
}

// Gives -1 for anything but a hex digit; callers test for that before using the value.
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Three bytes are enough because callers pass at most four hex digits, that is 0xFFFF. U+00E9
// takes the middle branch and becomes C3 A9.
void AppendUtf8(std::string& out, uint32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// A character code from an escape: a byte in a narrow string, a character
// (at most U+FFFF, as a wide string's unit) in a wide one.
void AppendCode(std::string& out, uint32_t code, bool wide)
{
    // The code E9 adds the bytes C3 A9 to a wide string and the single byte E9 to a narrow one.
    // The mask matters for octal: \777 is 511 and is cut to 255.
    if (wide)
        AppendUtf8(out, code);
    else
        out += static_cast<char>(code & 0xFF);
}

// Decodes the literal starting at line[pos] == '"'; pos ends past the closing quote.
std::string DecodeString(std::string_view line, size_t& pos, bool wide, const SourceLocation& location)
{
    std::string out;
    ++pos;  // opening quote
    for (;;) {
        if (pos >= line.size())
            throw CompileError(location, "unterminated string literal");
        char c = line[pos];
        if (c == '"') {
            // The doubled quote is tested before the closing one, so "a""b" with no space between
            // is one string holding a"b.
            if (pos + 1 < line.size() && line[pos + 1] == '"') {  // "" stands for one quote
                out += '"';
                pos += 2;
                continue;
            }
            ++pos;
            return out;
        }
        // Other bytes are copied unchanged, in wide strings too; only numeric escapes depend on
        // the width.
        if (c != '\\') {
            out += c;
            ++pos;
            continue;
        }
        if (pos + 1 >= line.size())
            throw CompileError(location, "unterminated string literal");
        char e = line[pos + 1];
        // Steps over the backslash and the letter, so the numeric cases below start reading at the
        // character after them.
        pos += 2;
        switch (e) {
        case 'n':
            out += '\n';
            break;
        case 't':
            out += '\t';
            break;
        case 'r':
            out += '\r';
            break;
        case 'a':
            out += '\a';
            break;
        case '\\':
            out += '\\';
            break;
        case '"':
            out += '"';
            break;
        case 'x':
        case 'X': {
            // Two hex digits in a narrow string, four in a wide one.
            const size_t maxDigits = wide ? 4 : 2;
            uint32_t code = 0;
            size_t digits = 0;
            // Stops at the limit even if more hex digits follow: \x41B is the letter A and then a
            // B in a narrow string, but the one character U+041B in a wide one. Fewer digits are
            // accepted as well.
            while (digits < maxDigits && pos < line.size() && HexValue(line[pos]) >= 0) {
                code = code * 16 + static_cast<uint32_t>(HexValue(line[pos]));
                ++pos;
                ++digits;
            }
            if (digits == 0)
                throw CompileError(location, "\\x used with no following hex digits");
            AppendCode(out, code, wide);
            break;
        }
        default:
            if (e >= '0' && e <= '7') {
                uint32_t code = static_cast<uint32_t>(e - '0');
                // The first digit is already in code, so at most two more are read: \1012 is octal
                // 101, the letter A, followed by the character 2.
                for (int i = 0; i < 2 && pos < line.size() && line[pos] >= '0' && line[pos] <= '7'; ++i)
                    code = code * 8 + static_cast<uint32_t>(line[pos++] - '0');
                AppendCode(out, code, wide);
            } else {
                // An escape that resource scripts do not know stays as written.
                out += '\\';
                out += e;
            }
            break;
        }
    }
}

// Takes decimal and 0x spellings only: a leading zero does not mean octal, so 010 is 10. The full
// spelling is kept for the error messages.
uint32_t ParseNumber(std::string_view spelling, const SourceLocation& location)
{
    std::string_view digits = spelling;
    // Any mix of L and U suffixes (long, unsigned) is accepted and means nothing here.
    while (!digits.empty()) {
        char last = digits.back();
        if (last == 'L' || last == 'l' || last == 'U' || last == 'u')
            digits.remove_suffix(1);
        else
            break;
    }
    int base = 10;
    // A bare 0x is too short for this test and stays decimal, where its x is then refused as
    // malformed.
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        base = 16;
        digits.remove_prefix(2);
    }
    if (digits.empty())
        throw CompileError(location, "malformed number '" + std::string(spelling) + "'");
    uint64_t value = 0;
    for (char c : digits) {
        int d = HexValue(c);
        // HexValue also knows the letters, so the comparison with the base is what refuses 12A as
        // a decimal number.
        if (d < 0 || d >= base)
            throw CompileError(location, "malformed number '" + std::string(spelling) + "'");
        value = value * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
        // Checking after each digit keeps the value within 32 bits before the next multiplication,
        // so the 64-bit arithmetic cannot overflow however long the spelling is. 4294967295 passes
        // and 4294967296 fails.
        if (value > 0xFFFFFFFFu)
            throw CompileError(location, "number '" + std::string(spelling) + "' does not fit in 32 bits");
    }
    return static_cast<uint32_t>(value);
}

constexpr std::string_view kTwoCharPuncts[] = {"&&", "||", "==", "!=", "<=", ">=", "<<", ">>"};
constexpr std::string_view kOneCharPuncts = ",(){}+-|&~!*/%<>=^?:;[].";

}  // namespace

// A blank line gives no tokens. Each branch moves pos forward or throws, which is what ends the
// loop, and all tokens of the line carry the same location.
std::vector<Token> TokenizeLine(std::string_view line, const SourceLocation& location)
{
    std::vector<Token> tokens;
    size_t pos = 0;
    while (pos < line.size()) {
        char c = line[pos];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
            ++pos;
            continue;
        }
        Token token;
        token.location = location;
        // The prefix must be tested before identifiers, since L also starts one. With a space
        // between, L "x" is an identifier and a narrow string.
        if (c == '"' || ((c == 'L' || c == 'l') && pos + 1 < line.size() && line[pos + 1] == '"')) {
            token.kind = TokenKind::String;
            token.wide = c != '"';
            if (token.wide)
                ++pos;
            token.text = DecodeString(line, pos, token.wide, location);
        } else if (IsIdentStart(c)) {
            size_t start = pos;
            while (pos < line.size() && IsIdentChar(line[pos]))
                ++pos;
            token.kind = TokenKind::Identifier;
            token.text = std::string(line.substr(start, pos - start));
        } else if (IsDigit(c)) {
            size_t start = pos;
            // Takes letters and underscores along with digits, to cover 0x and the suffixes. As a
            // result 12ab is one malformed number and not a number beside a name. A minus sign is
            // a token of its own.
            while (pos < line.size() && IsIdentChar(line[pos]))
                ++pos;
            token.kind = TokenKind::Number;
            token.text = std::string(line.substr(start, pos - start));
            token.number = ParseNumber(token.text, location);
        } else {
            token.kind = TokenKind::Punct;
            // Pairs are tried first, or <= would split into < and =. At the last character substr
            // returns just that one, which matches no pair.
            for (std::string_view p : kTwoCharPuncts) {
                if (line.substr(pos, 2) == p) {
                    token.text = std::string(p);
                    break;
                }
            }
            if (token.text.empty()) {
                if (kOneCharPuncts.find(c) == std::string_view::npos) {
                    // A byte outside printable ASCII is reported by its value, because one byte of
                    // a UTF-8 sequence cannot be shown alone.
                    unsigned byte = static_cast<unsigned char>(c);
                    std::string shown = byte >= 0x20 && byte < 0x7F ? std::string(1, c)
                                                                    : "byte " + std::to_string(byte);
                    throw CompileError(location, "unexpected character '" + shown + "'");
                }
                token.text = std::string(1, c);
            }
            pos += token.text.size();
        }
        tokens.push_back(std::move(token));
    }
    return tokens;
}

bool IsValidUtf8(std::string_view text)
{
    size_t i = 0;
    while (i < text.size()) {
        auto b0 = static_cast<unsigned char>(text[i]);
        if (b0 < 0x80) {
            ++i;
            continue;
        }
        // n counts the bytes after the lead byte, and minimum is the smallest value that needs
        // this length.
        size_t n = 0;
        uint32_t cp = 0;
        uint32_t minimum = 0;
        if ((b0 & 0xE0) == 0xC0) {
            n = 1;
            cp = b0 & 0x1F;
            minimum = 0x80;
        } else if ((b0 & 0xF0) == 0xE0) {
            n = 2;
            cp = b0 & 0x0F;
            minimum = 0x800;
        } else if ((b0 & 0xF8) == 0xF0) {
            n = 3;
            cp = b0 & 0x07;
            minimum = 0x10000;
        } else {
            // Reached by a continuation byte in lead position, 0x80 to 0xBF, and by bytes from
            // 0xF8 up.
            return false;
        }
        // i + n is the index of the sequence's last byte, so a sequence cut off by the end of the
        // text is refused before it is read.
        if (i + n >= text.size())
            return false;
        for (size_t k = 1; k <= n; ++k) {
            auto b = static_cast<unsigned char>(text[i + k]);
            if ((b & 0xC0) != 0x80)
                return false;
            // Each byte adds six bits: E2 82 AC goes from 2 to 0x82 to 0x20AC.
            cp = (cp << 6) | (b & 0x3F);
        }
        // The minimum catches overlong forms: C0 80 decodes to 0, which is below 0x80.
        if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += n + 1;
    }
    return true;
}

}  // namespace krc
