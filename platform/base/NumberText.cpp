// Locale-free number parsing: the decimal span is validated and copied here,
// then converted with strtod_l under a C locale object made once, so neither
// the user's locale nor strtod's hexadecimal and "inf"/"nan" forms can leak in.
#include "platform/base/NumberText.h"

#include "platform/base/BaseInternal.h"

#include <locale.h>

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace platform {

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

double ParseDecimal(const char* text, char** end, bool commaToo)
{
    const char* p = text;
    if (end)
        *end = const_cast<char*>(text);
    if (!p)
        return 0.0;
    while (IsBlank(*p))
        ++p;
    const char* start = p;
    if (*p == '+' || *p == '-')
        ++p;
    const char* intDigits = p;
    while (IsDigit(*p))
        ++p;
    size_t nInt = static_cast<size_t>(p - intDigits);
    size_t nFrac = 0;
    const char* sep = nullptr;
    if (*p == '.' || (commaToo && *p == ',')) {
        sep = p;
        const char* q = p + 1;
        while (IsDigit(*q))
            ++q;
        nFrac = static_cast<size_t>(q - (p + 1));
        if (nInt + nFrac > 0)
            p = q;
        else
            sep = nullptr;
    }
    if (nInt + nFrac == 0)
        return 0.0;  // nothing read: *end stays at the start
    // The exponent counts only when at least one digit follows.
    if (*p == 'e' || *p == 'E') {
        const char* q = p + 1;
        if (*q == '+' || *q == '-')
            ++q;
        if (IsDigit(*q)) {
            while (IsDigit(*q))
                ++q;
            p = q;
        }
    }

    char small[64];
    std::string large;
    size_t len = static_cast<size_t>(p - start);
    char* buf = small;
    if (len >= sizeof small) {
        large.assign(len, '\0');
        buf = large.data();
    }
    for (size_t i = 0; i < len; ++i)
        buf[i] = start[i];
    buf[len] = '\0';
    if (sep)
        buf[sep - start] = '.';

    // from_chars rounds as strtod does (to nearest) without the locale's
    // cost; values out of its range (overflow, some subnormals) take the C
    // run-time's answer.
    double value = 0.0;
    const char* first = buf[0] == '+' ? buf + 1 : buf;
    const auto result = std::from_chars(first, buf + len, value);
    if (result.ec != std::errc() || result.ptr != buf + len)
        value = strtod_l(buf, nullptr, detail::CLocale());
    if (end)
        *end = const_cast<char*>(p);
    return value;
}

}  // namespace

double StrToDouble(const char* text, char** end)
{
    return ParseDecimal(text, end, false);
}

double StrToDoubleComma(const char* text, char** end)
{
    return ParseDecimal(text, end, true);
}

long StrToLong(const char* text, char** end)
{
    const char* p = text;
    if (end)
        *end = const_cast<char*>(text);
    if (!p)
        return 0;
    while (IsBlank(*p))
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    if (!IsDigit(*p))
        return 0;
    // Accumulate as a magnitude that stops growing past the 32-bit range.
    const int64_t limit = negative ? -static_cast<int64_t>(INT32_MIN) : INT32_MAX;
    int64_t magnitude = 0;
    while (IsDigit(*p)) {
        if (magnitude <= limit)
            magnitude = magnitude * 10 + (*p - '0');
        ++p;
    }
    if (magnitude > limit)
        magnitude = limit;
    if (end)
        *end = const_cast<char*>(p);
    return static_cast<long>(negative ? -magnitude : magnitude);
}

int AtoI(const char* text)
{
    return static_cast<int>(StrToLong(text));
}

double AtoF(const char* text)
{
    return StrToDouble(text);
}

int DoubleToInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value);
}

long long DoubleToInt64(double value)
{
    if (std::isnan(value))
        return 0;
    // 2^63 is exact as a double; LLONG_MAX is not.
    if (value >= 9223372036854775808.0)
        return LLONG_MAX;
    if (value <= -9223372036854775808.0)
        return LLONG_MIN;
    return static_cast<long long>(value);
}

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

}  // namespace platform
