// The exchange file's number forms.
#include "xml/XmlNumbers.h"

#include <charconv>

#include "platform/base/Printf.h"

namespace xmlform {

// Appends numbers and colours as text to the caller's string, keeping what it already holds.
void AppendGeneral(std::string& out, double dValue)
{
    platform::FormatAppend(out, "%g", dValue);
}

void AppendFixed10(std::string& out, double dValue)
{
    platform::FormatAppend(out, "%.10f", dValue);
}

void AppendInt(std::string& out, long long nValue)
{
    // The longest value, -9223372036854775808, takes 20 characters. to_chars writes no terminator,
    // so the end pointer gives the length.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, nValue);
    out.append(buffer, result.ptr);
}

void AppendRgb(std::string& out, COLORREF colour)
{
    // The lowest byte comes first: 0xFF8001 gives "RGB(1,128,255)".
    out += "RGB(";
    AppendInt(out, colour & 0xFF);
    out += ',';
    AppendInt(out, (colour >> 8) & 0xFF);
    out += ',';
    AppendInt(out, (colour >> 16) & 0xFF);
    out += ')';
}

}  // namespace xmlform
