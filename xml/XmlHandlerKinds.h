// What the element handlers share: the text rules (trimmed element text,
// formulas, numbers with C's atoi/atof rules, the boolean rule) and the
// common start and end handlers of the handler kinds.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/String.h"
#include "xml/XmlReader.h"

// The text without leading and trailing blanks (space, tab, CR, LF).
std::string_view TrimmedView(std::string_view text);
// The element text as a program text, trimmed.
CString DecodeElementText(std::string_view utf8);
// An "F" attribute as a program text with every ',' made ';' (empty when
// absent).
CString DecodeFormulaText(const std::optional<std::string>& formula);
// C's atoi and atof, locale-free: leading blanks skipped, the number read up
// to the first character that cannot continue it, 0 when there is none.
int ReadInt(std::string_view text);
double ReadReal(std::string_view text);
// The boolean rule: after leading spaces, tabs and line feeds, exactly "1"
// or "0", or a text whose first four characters are "TRUE" or "FALS"
// (any case). Absent for an empty or any other text.
std::optional<int> ParseBoolText(std::string_view text);

// Start handler of an element with nothing to do at its start.
void PlainStart(CXMLReader& reader, XmlTag tag, const XmlAttributes& attrs);
// End handler of a container (nothing to do at its end).
void LeaveElement(CXMLReader& reader, XmlTag tag);

// The number kind's end: the element's text, or absent after the empty-tag
// warning naming the element.
std::optional<std::string_view> NumberText(CXMLReader& reader, XmlTag tag);

// The cell kind's start: slot k of the current record when one of the
// owners opened it; its "F" and "Err" attributes taken, marked given. Null
// when there is no such slot.
CXMLCell* CellStart(CXMLReader& reader, const XmlAttributes& attrs, std::initializer_list<XmlTag> owners,
                    int k);
