// Locale-free printf (see Printf.h). Plain text is copied in runs; each
// conversion is fetched with its own va_arg type and formatted by snprintf
// under a C locale that is made current only for the call, then mended to
// the original run-time's forms (three-digit exponents, "(null)", %p).
#include "platform/base/Printf.h"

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

locale_t CLocale()
{
    static const locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return loc;
}

// Makes the C locale current on this thread for one formatting call.
class CLocaleScope {
public:
    CLocaleScope() : m_old(uselocale(CLocale())) {}
    ~CLocaleScope() { uselocale(m_old); }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    locale_t m_old = nullptr;
};

enum class Length { None, Char, Short, Long, LongLong, LongDouble, Size, Ptrdiff, Intmax, Int32 };

struct Spec {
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
void AppendField(std::string& out, const Spec& spec, const char* text, size_t len)
{
    size_t width = spec.width > 0 ? static_cast<size_t>(spec.width) : 0;
    size_t fill = width > len ? width - len : 0;
    if (!spec.left)
        Pad(out, fill, ' ');
    out.append(text, len);
    if (spec.left)
        Pad(out, fill, ' ');
}

// printf-style flags, and precision when given, as a prefix of a format.
size_t BuildSpec(char* buf, const Spec& spec, bool withWidth)
{
    size_t n = 0;
    buf[n++] = '%';
    if (spec.left)
        buf[n++] = '-';
    if (spec.plus)
        buf[n++] = '+';
    if (spec.space)
        buf[n++] = ' ';
    if (spec.alt)
        buf[n++] = '#';
    if (spec.zero && withWidth)
        buf[n++] = '0';
    if (withWidth && spec.width > 0)
        n += static_cast<size_t>(std::snprintf(buf + n, 16, "%d", spec.width));
    if (spec.precision >= 0)
        n += static_cast<size_t>(std::snprintf(buf + n, 16, ".%d", spec.precision));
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

void FormatInteger(std::string& out, const Spec& spec, va_list& args)
{
    const bool isSigned = spec.conv == 'd' || spec.conv == 'i';
    // The common "%d" needs no snprintf.
    const bool plain = !spec.plus && !spec.space && !spec.alt && spec.width <= 0 && spec.precision < 0;
    char fmt[48];
    size_t n = BuildSpec(fmt, spec, true);
    fmt[n++] = 'l';
    fmt[n++] = 'l';
    fmt[n++] = spec.conv == 'i' ? 'd' : spec.conv;
    fmt[n] = '\0';
    if (isSigned) {
        long long v = 0;
        switch (spec.length) {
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
        switch (spec.length) {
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
        if (plain && spec.conv == 'u') {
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

void FormatFloat(std::string& out, const Spec& spec, va_list& args)
{
    // long double only when asked for: its conversion is much slower.
    const bool isLong = spec.length == Length::LongDouble;
    const long double longValue = isLong ? va_arg(args, long double) : 0.0L;
    const double value = isLong ? 0.0 : va_arg(args, double);
    // Formatted without the width first: the exponent may still grow.
    Spec bare = spec;
    bare.left = false;
    char fmt[48];
    size_t n = BuildSpec(fmt, bare, false);
    if (isLong)
        fmt[n++] = 'L';
    fmt[n++] = spec.conv;
    fmt[n] = '\0';

    char small[128];
    std::string large;
    char* text = small;
    auto print = [&](char* buf, size_t size) {
        return isLong ? std::snprintf(buf, size, fmt, longValue) : std::snprintf(buf, size, fmt, value);
    };
    int written = print(small, sizeof small - 1);  // one byte kept for the exponent
    if (written < 0)
        return;
    size_t len = static_cast<size_t>(written);
    if (len >= sizeof small - 2) {
        large.resize(len + 2);
        print(large.data(), len + 1);
        text = large.data();
    }
    const bool finite = isLong ? std::isfinite(longValue) : std::isfinite(value);
    if (finite && (spec.conv == 'e' || spec.conv == 'E' || spec.conv == 'g' || spec.conv == 'G'))
        len = WidenExponent(text, len);

    const size_t width = spec.width > 0 ? static_cast<size_t>(spec.width) : 0;
    if (len >= width) {
        out.append(text, len);
    } else if (spec.left) {
        out.append(text, len);
        Pad(out, width - len, ' ');
    } else if (spec.zero && finite) {
        const size_t sign = text[0] == '-' || text[0] == '+' || text[0] == ' ' ? 1 : 0;
        out.append(text, sign);
        Pad(out, width - len, '0');
        out.append(text + sign, len - sign);
    } else {
        Pad(out, width - len, ' ');
        out.append(text, len);
    }
}

void FormatString(std::string& out, const Spec& spec, va_list& args)
{
    const bool wide = spec.conv == 'S' || (spec.conv == 's' && spec.length == Length::Long);
    if (!wide) {
        const char* s = va_arg(args, const char*);
        if (!s)
            s = "(null)";
        size_t len = spec.precision >= 0 ? strnlen(s, static_cast<size_t>(spec.precision)) : std::strlen(s);
        AppendField(out, spec, s, len);
        return;
    }
    // Wide text: each character that fits a byte is written as it is.
    const wchar_t* w = va_arg(args, const wchar_t*);
    std::string narrow;
    if (!w) {
        narrow = "(null)";
        if (spec.precision >= 0 && narrow.size() > static_cast<size_t>(spec.precision))
            narrow.resize(static_cast<size_t>(spec.precision));
    } else {
        for (; *w && (spec.precision < 0 || narrow.size() < static_cast<size_t>(spec.precision)); ++w)
            narrow += static_cast<unsigned>(*w) < 256 ? static_cast<char>(*w) : '?';
    }
    AppendField(out, spec, narrow.data(), narrow.size());
}

void FormatPointer(std::string& out, const Spec& spec, va_list& args)
{
    // As the run-time library: the address in upper-case hexadecimal, all digits.
    const void* p = va_arg(args, const void*);
    char buf[2 * sizeof(void*) + 1];
    int n = std::snprintf(buf, sizeof buf, "%0*llX", static_cast<int>(2 * sizeof(void*)),
                          static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(p)));
    AppendField(out, spec, buf, static_cast<size_t>(n));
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

        Spec spec;
        for (;; ++p) {
            if (*p == '-')
                spec.left = true;
            else if (*p == '+')
                spec.plus = true;
            else if (*p == ' ')
                spec.space = true;
            else if (*p == '#')
                spec.alt = true;
            else if (*p == '0')
                spec.zero = true;
            else
                break;
        }
        bool fromArg = false;
        if (*p == '*' || (*p >= '1' && *p <= '9')) {
            spec.width = ReadNumber(p, args, fromArg);
            if (spec.width < 0) {
                // A negative '*' width means left alignment.
                spec.left = true;
                spec.width = spec.width == -2147483647 - 1 ? 2147483647 : -spec.width;
            }
        }
        if (*p == '.') {
            ++p;
            spec.precision = ReadNumber(p, args, fromArg);
            if (spec.precision < 0)
                spec.precision = -1;  // a negative '*' precision counts as none
        }
        if (spec.left)
            spec.zero = false;

        switch (*p) {
        case 'h':
            ++p;
            spec.length = Length::Short;
            if (*p == 'h') {
                ++p;
                spec.length = Length::Char;
            }
            break;
        case 'l':
            ++p;
            spec.length = Length::Long;
            if (*p == 'l') {
                ++p;
                spec.length = Length::LongLong;
            }
            break;
        case 'L':
            ++p;
            spec.length = Length::LongDouble;
            break;
        case 'z':
            ++p;
            spec.length = Length::Size;
            break;
        case 't':
            ++p;
            spec.length = Length::Ptrdiff;
            break;
        case 'j':
            ++p;
            spec.length = Length::Intmax;
            break;
        case 'q':
            ++p;
            spec.length = Length::LongLong;
            break;
        case 'I':
            if (p[1] == '6' && p[2] == '4') {
                p += 3;
                spec.length = Length::LongLong;
            } else if (p[1] == '3' && p[2] == '2') {
                p += 3;
                spec.length = Length::Int32;
            } else {
                ++p;
                spec.length = Length::Size;  // 'I' alone: pointer-sized
            }
            break;
        default:
            break;
        }

        spec.conv = *p;
        switch (spec.conv) {
        case 'd':
        case 'i':
        case 'u':
        case 'x':
        case 'X':
        case 'o':
            FormatInteger(out, spec, args);
            break;
        case 'e':
        case 'E':
        case 'f':
        case 'F':
        case 'g':
        case 'G':
        case 'a':
        case 'A':
            FormatFloat(out, spec, args);
            break;
        case 'c':
        case 'C': {
            char c = static_cast<char>(va_arg(args, int));
            AppendField(out, spec, &c, 1);
            break;
        }
        case 's':
        case 'S':
            FormatString(out, spec, args);
            break;
        case 'p':
            FormatPointer(out, spec, args);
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
