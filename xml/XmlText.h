// Texts crossing into and out of the exchange file: the escaping of UTF-8
// text for element content and attribute values, the conversions between
// the program's 8-bit texts and the file's UTF-8, and a cell's value as the
// file writes it.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/String.h"

class CCell;

// Escapes UTF-8 text byte by byte: < > & " ' as entities, a carriage return
// as "&#13;" (an XML reader turns a literal CR LF into LF), tab and line feed
// copied, every other control byte below 0x20 dropped, the rest copied.
void XmlEscapeAppend(std::string& out, std::string_view utf8);
std::string XmlEscape(std::string_view utf8);

// A program text (the process's ANSI code page) as escaped UTF-8; empty
// stays empty.
void ToXmlTextAppend(std::string& out, const CString& strText);
std::string ToXmlText(const CString& strText);

// UTF-8 text from a parser as a program text; a character the code page
// cannot hold becomes '?'.
CString FromXmlText(std::string_view utf8);

// The data types of cell values in the file.
enum class XmlValueType { Integer = 0, Text = 1, Flag = 2, Byte = 3, Double = 4 };

// A cell's value in the file's form, not yet escaped: "%i" for an integer
// or a byte (0..255), "TRUE"/"FALSE" for a flag, "%.10f" for a double, the
// text for a text (program text, converted by the caller). The type comes
// from the cell's class: a double cell is a double, a flag cell a flag, a
// byte cell a byte, an integer cell an integer, a string cell a text.
std::string FormatCellValue(const CCell& cell);
// The value text of an unknown data type.
inline constexpr const char* kUnknownDataType = "ERR:UNKNOWN_DATA_TYPE";
