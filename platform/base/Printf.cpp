// Locale-free printf (see Printf.h). Plain text is copied in runs; each
// conversion is fetched with its own va_arg type and formatted by snprintf
// under a C locale that is made current only for the call, then mended to
// the original run-time's forms (three-digit exponents, "(null)", %p).
#include "platform/base/Printf.h"

#include "platform/base/BaseInternal.h"

#include <locale.h>

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>

namespace platform {

namespace {

// Makes the C locale current on this thread for one formatting call.
class CLocaleScope {
public:
    CLocaleScope()
        : m_old(uselocale(detail::CLocale()))
    {
    }
    ~CLocaleScope() { uselocale(m_old); }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    locale_t m_old = nullptr;
};

enum class Length { None, Char, Short, Long, LongLong, LongDouble, Size, Ptrdiff, Intmax, Int32 };

struct Conversion {
    bool left = false;   // '-'
    bool plus = false;   // '+'
    bool space = false;  // ' '
    bool alt = false;    // '#'
    bool zero = false;   // '0'
    int width = -1;
    int precision = -1;
    Length length = Length::None;
    char conv = 0;
};

void Pad(std::string& out, size_t count, char c)
{
    out.append(count, c);
}

// Appends text padded to the field width (blanks; never zeros).
void AppendField(std::string& out, const Conversion& conv, const char* text, size_t len)
{
    size_t width = conv.width > 0 ? static_cast<size_t>(conv.width) : 0;
    size_t fill = width > len ? width - len : 0;
    if (!conv.left)
        Pad(out, fill, ' ');
    out.append(text, len);
    if (conv.left)
        Pad(out, fill, ' ');
}

// printf-style flags, and precision when given, as a prefix of a format.
size_t BuildConversion(char* buf, const Conversion& conv, bool withWidth)
{
    size_t n = 0;
    buf[n++] = '%';
    if (conv.left)
        buf[n++] = '-';
    if (conv.plus)
        buf[n++] = '+';
    if (conv.space)
        buf[n++] = ' ';
    if (conv.alt)
        buf[n++] = '#';
    if (conv.zero && withWidth)
        buf[n++] = '0';
    if (withWidth && conv.width > 0)
        n += static_cast<size_t>(std::snprintf(buf + n, 16, "%d", conv.width));
    if (conv.precision >= 0)
        n += static_cast<size_t>(std::snprintf(buf + n, 16, ".%d", conv.precision));
    buf[n] = '\0';
    return n;
}

// snprintf into a stack buffer, falling back to the heap for long results.
template <typename T>
void AppendSnprintf(std::string& out, const char* fmt, T value)
{
    char buf[128];
    int n = std::snprintf(buf, sizeof buf, fmt, value);
    if (n < 0)
        return;
    if (static_cast<size_t>(n) < sizeof buf) {
        out.append(buf, static_cast<size_t>(n));
        return;
    }
    size_t at = out.size();
    out.resize(at + static_cast<size_t>(n) + 1);
    std::snprintf(out.data() + at, static_cast<size_t>(n) + 1, fmt, value);
    out.resize(at + static_cast<size_t>(n));
}

void FormatInteger(std::string& out, const Conversion& conv, va_list& args)
{
    const bool isSigned = conv.conv == 'd' || conv.conv == 'i';
    // The common "%d" needs no snprintf.
    const bool plain = !conv.plus && !conv.space && !conv.alt && conv.width <= 0 && conv.precision < 0;
    char fmt[48];
    size_t n = BuildConversion(fmt, conv, true);
    fmt[n++] = 'l';
    fmt[n++] = 'l';
    fmt[n++] = conv.conv == 'i' ? 'd' : conv.conv;
    fmt[n] = '\0';
    if (isSigned) {
        long long v = 0;
        switch (conv.length) {
        case Length::Char:
            v = static_cast<signed char>(va_arg(args, int));
            break;
        case Length::Short:
            v = static_cast<short>(va_arg(args, int));
            break;
        case Length::Long:
            v = va_arg(args, long);
            break;
        case Length::LongLong:
            v = va_arg(args, long long);
            break;
        case Length::Size:
        case Length::Ptrdiff:
            v = va_arg(args, ptrdiff_t);
            break;
        case Length::Intmax:
            v = va_arg(args, intmax_t);
            break;
        default:
            v = va_arg(args, int);
            break;
        }
        if (plain) {
            char buf[24];
            out.append(buf, static_cast<size_t>(std::to_chars(buf, buf + sizeof buf, v).ptr - buf));
        } else {
            AppendSnprintf(out, fmt, v);
        }
    } else {
        unsigned long long v = 0;
        switch (conv.length) {
        case Length::Char:
            v = static_cast<unsigned char>(va_arg(args, unsigned));
            break;
        case Length::Short:
            v = static_cast<unsigned short>(va_arg(args, unsigned));
            break;
        case Length::Long:
            v = va_arg(args, unsigned long);
            break;
        case Length::LongLong:
            v = va_arg(args, unsigned long long);
            break;
        case Length::Size:
        case Length::Ptrdiff:
            v = va_arg(args, size_t);
            break;
        case Length::Intmax:
            v = va_arg(args, uintmax_t);
            break;
        default:
            v = va_arg(args, unsigned);
            break;
        }
        if (plain && conv.conv == 'u') {
            char buf[24];
            out.append(buf, static_cast<size_t>(std::to_chars(buf, buf + sizeof buf, v).ptr - buf));
        } else {
            AppendSnprintf(out, fmt, v);
        }
    }
}

// The run-time library writes at least three exponent digits; snprintf
// writes at least two, so at most one '0' is inserted. Returns the new length.
size_t WidenExponent(char* text, size_t len)
{
    for (size_t e = 0; e < len; ++e) {
        if (text[e] != 'e' && text[e] != 'E')
            continue;
        const size_t digits = e + 2;  // after 'e' and the sign
        if (digits < len && len - digits < 3) {
            std::memmove(text + digits + 1, text + digits, len - digits + 1);
            text[digits] = '0';
            return len + 1;
        }
        break;
    }
    return len;
}

void FormatFloat(std::string& out, const Conversion& conv, va_list& args)
{
    // long double only when asked for: its conversion is much slower.
    const bool isLong = conv.length == Length::LongDouble;
    const long double longValue = isLong ? va_arg(args, long double) : 0.0L;
    const double value = isLong ? 0.0 : va_arg(args, double);
    // Formatted without the width first: the exponent may still grow.
    Conversion bare = conv;
    bare.left = false;
    char fmt[48];
    size_t n = BuildConversion(fmt, bare, false);
    if (isLong)
        fmt[n++] = 'L';
    fmt[n++] = conv.conv;
    fmt[n] = '\0';

    char small[128];
    std::string large;
    char* text = small;
    size_t len = 0;
    const bool finite = isLong ? std::isfinite(longValue) : std::isfinite(value);
    // Fixed notation of a double without sign flags: to_chars writes the
    // digits the C run-time writes (both round the exact binary value to
    // nearest, ties to even), at a fraction of the cost; generated formulas
    // print every factor this way.
    const bool fixed = conv.conv == 'f' || conv.conv == 'F';
    if (fixed && !isLong && finite && !conv.plus && !conv.space && !conv.alt && conv.precision <= 64) {
        const int precision = conv.precision >= 0 ? conv.precision : 6;
        // The largest double has 309 integer digits.
        char digits[400];
        const auto result =
            std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, precision);
        if (result.ec == std::errc()) {
            len = static_cast<size_t>(result.ptr - digits);
            if (len < sizeof small) {
                std::memcpy(small, digits, len);
            } else {
                large.assign(digits, len);
                text = large.data();
            }
        }
    }
    if (len == 0) {
        auto print = [&](char* buf, size_t size) {
            return isLong ? std::snprintf(buf, size, fmt, longValue) : std::snprintf(buf, size, fmt, value);
        };
        int written = print(small, sizeof small - 1);  // one byte kept for the exponent
        if (written < 0)
            return;
        len = static_cast<size_t>(written);
        if (len >= sizeof small - 2) {
            large.resize(len + 2);
            print(large.data(), len + 1);
            text = large.data();
        }
    }
    if (finite && (conv.conv == 'e' || conv.conv == 'E' || conv.conv == 'g' || conv.conv == 'G'))
        len = WidenExponent(text, len);

    const size_t width = conv.width > 0 ? static_cast<size_t>(conv.width) : 0;
    if (len >= width) {
        out.append(text, len);
    } else if (conv.left) {
        out.append(text, len);
        Pad(out, width - len, ' ');
    } else if (conv.zero && finite) {
        const size_t sign = text[0] == '-' || text[0] == '+' || text[0] == ' ' ? 1 : 0;
        out.append(text, sign);
        Pad(out, width - len, '0');
        out.append(text + sign, len - sign);
    } else {
        Pad(out, width - len, ' ');
        out.append(text, len);
    }
}

void FormatString(std::string& out, const Conversion& conv, va_list& args)
{
    const bool wide = conv.conv == 'S' || (conv.conv == 's' && conv.length == Length::Long);
    if (!wide) {
        const char* s = va_arg(args, const char*);
        if (!s)
            s = "(null)";
        size_t len = conv.precision >= 0 ? strnlen(s, static_cast<size_t>(conv.precision)) : std::strlen(s);
        AppendField(out, conv, s, len);
        return;
    }
    // Wide text: each character that fits a byte is written as it is.
    const wchar_t* w = va_arg(args, const wchar_t*);
    std::string narrow;
    if (!w) {
        narrow = "(null)";
        if (conv.precision >= 0 && narrow.size() > static_cast<size_t>(conv.precision))
            narrow.resize(static_cast<size_t>(conv.precision));
    } else {
        for (; *w && (conv.precision < 0 || narrow.size() < static_cast<size_t>(conv.precision)); ++w)
            narrow += static_cast<unsigned>(*w) < 256 ? static_cast<char>(*w) : '?';
    }
    AppendField(out, conv, narrow.data(), narrow.size());
}

void FormatPointer(std::string& out, const Conversion& conv, va_list& args)
{
    // As the run-time library: the address in upper-case hexadecimal, all digits.
    const void* p = va_arg(args, const void*);
    char buf[2 * sizeof(void*) + 1];
    int n = std::snprintf(buf, sizeof buf, "%0*llX", static_cast<int>(2 * sizeof(void*)),
                          static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(p)));
    AppendField(out, conv, buf, static_cast<size_t>(n));
}

// Reads a width or precision: digits or '*' (an int argument).
int ReadNumber(const char*& p, va_list& args, bool& fromArg)
{
    fromArg = false;
    if (*p == '*') {
        ++p;
        fromArg = true;
        return va_arg(args, int);
    }
    int v = 0;
    while (*p >= '0' && *p <= '9') {
        if (v < 100000000)
            v = v * 10 + (*p - '0');
        ++p;
    }
    return v;
}

void FormatInto(std::string& out, const char* format, va_list& args)
{
    const char* p = format;
    while (*p) {
        const char* pct = std::strchr(p, '%');
        if (!pct) {
            out.append(p);
            return;
        }
        out.append(p, static_cast<size_t>(pct - p));
        const char* start = pct;
        p = pct + 1;

        Conversion conv;
        for (;; ++p) {
            if (*p == '-')
                conv.left = true;
            else if (*p == '+')
                conv.plus = true;
            else if (*p == ' ')
                conv.space = true;
            else if (*p == '#')
                conv.alt = true;
            else if (*p == '0')
                conv.zero = true;
            else
                break;
        }
        bool fromArg = false;
        if (*p == '*' || (*p >= '1' && *p <= '9')) {
            conv.width = ReadNumber(p, args, fromArg);
            if (conv.width < 0) {
                // A negative '*' width means left alignment.
                conv.left = true;
                conv.width = conv.width == -2147483647 - 1 ? 2147483647 : -conv.width;
            }
        }
        if (*p == '.') {
            ++p;
            conv.precision = ReadNumber(p, args, fromArg);
            if (conv.precision < 0)
                conv.precision = -1;  // a negative '*' precision counts as none
        }
        if (conv.left)
            conv.zero = false;

        switch (*p) {
        case 'h':
            ++p;
            conv.length = Length::Short;
            if (*p == 'h') {
                ++p;
                conv.length = Length::Char;
            }
            break;
        case 'l':
            ++p;
            conv.length = Length::Long;
            if (*p == 'l') {
                ++p;
                conv.length = Length::LongLong;
            }
            break;
        case 'L':
            ++p;
            conv.length = Length::LongDouble;
            break;
        case 'z':
            ++p;
            conv.length = Length::Size;
            break;
        case 't':
            ++p;
            conv.length = Length::Ptrdiff;
            break;
        case 'j':
            ++p;
            conv.length = Length::Intmax;
            break;
        case 'q':
            ++p;
            conv.length = Length::LongLong;
            break;
        case 'I':
            if (p[1] == '6' && p[2] == '4') {
                p += 3;
                conv.length = Length::LongLong;
            } else if (p[1] == '3' && p[2] == '2') {
                p += 3;
                conv.length = Length::Int32;
            } else {
                ++p;
                conv.length = Length::Size;  // 'I' alone: pointer-sized
            }
            break;
        default:
            break;
        }

        conv.conv = *p;
        switch (conv.conv) {
        case 'd':
        case 'i':
        case 'u':
        case 'x':
        case 'X':
        case 'o':
            FormatInteger(out, conv, args);
            break;
        case 'e':
        case 'E':
        case 'f':
        case 'F':
        case 'g':
        case 'G':
        case 'a':
        case 'A':
            FormatFloat(out, conv, args);
            break;
        case 'c':
        case 'C': {
            char c = static_cast<char>(va_arg(args, int));
            AppendField(out, conv, &c, 1);
            break;
        }
        case 's':
        case 'S':
            FormatString(out, conv, args);
            break;
        case 'p':
            FormatPointer(out, conv, args);
            break;
        case 'n':
            // Writing through a format's argument is never done; the
            // pointer is consumed so later arguments stay in place.
            (void)va_arg(args, void*);
            break;
        case '%':
            out += '%';
            break;
        case '\0':
            // A lone '%' at the end is written as it is.
            out.append(start);
            return;
        default:
            // Unknown conversion: written as it stands.
            out.append(start, static_cast<size_t>(p + 1 - start));
            break;
        }
        ++p;
    }
}

}  // namespace

void VFormatAppend(std::string& out, const char* format, va_list args)
{
    if (!format)
        return;
    CLocaleScope scope;
    va_list copy;
    va_copy(copy, args);
    FormatInto(out, format, copy);
    va_end(copy);
}

std::string VFormat(const char* format, va_list args)
{
    std::string out;
    VFormatAppend(out, format, args);
    return out;
}

std::string Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string s = VFormat(format, args);
    va_end(args);
    return s;
}

void FormatAppend(std::string& out, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    VFormatAppend(out, format, args);
    va_end(args);
}

}  // namespace platform
