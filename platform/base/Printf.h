// Locale-free printf formatting shared by CString::Format and the writers of
// the system's text files. Behaves as the original run-time library did:
// %e, %E, %g and %G write at least three exponent digits ("1.500000e+005"),
// and "%I64d"-style size prefixes are understood.
#pragma once

#include <cstdarg>
#include <string>

namespace platform {

std::string VFormat(const char* format, va_list args);
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Appends the formatted text to out (writers reuse one buffer per line).
void VFormatAppend(std::string& out, const char* format, va_list args);
void FormatAppend(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));

}  // namespace platform
