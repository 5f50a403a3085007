// Locale-free printf formatting (see Printf.h).
#include "platform/base/Printf.h"

#include <cstdio>
#include <vector>

namespace platform {

std::string VFormat(const char* format, va_list args)
{
    // FIXME: placeholder until the locale-free formatter lands.
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n <= 0)
        return {};
    std::vector<char> buf(static_cast<size_t>(n) + 1);
    std::vsnprintf(buf.data(), buf.size(), format, args);
    return std::string(buf.data(), static_cast<size_t>(n));
}

std::string Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string s = VFormat(format, args);
    va_end(args);
    return s;
}

}  // namespace platform
