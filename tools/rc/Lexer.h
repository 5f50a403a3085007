// Splits one logical line of a resource script (comments already removed)
// into tokens. String literals are decoded here: "" and the backslash escapes
// of resource scripts; a narrow string's escapes give bytes, a wide (L"...")
// string's escapes give characters, stored as UTF-8.
#pragma once

#include <string_view>
#include <vector>

#include "tools/rc/Token.h"

namespace krc {

// Throws CompileError for an unterminated string, a malformed or too large
// number, or a character that no token starts with.
std::vector<Token> TokenizeLine(std::string_view line, const SourceLocation& location);

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or
// values past U+10FFFF).
bool IsValidUtf8(std::string_view text);

}  // namespace krc
