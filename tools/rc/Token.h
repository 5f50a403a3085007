// The tokens of a resource script after preprocessing: identifiers and
// keywords, numbers, string literals (already decoded) and punctuators.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "tools/rc/Diagnostics.h"

namespace krc {

enum class TokenKind { Identifier, Number, String, Punct, End };

struct Token {
    TokenKind kind = TokenKind::End;
    std::string text;     // the spelling as written (a string's decoded bytes for String)
    uint32_t number = 0;  // Number: its value
    bool wide = false;    // String: written with the L prefix
    SourceLocation location;

    bool IsPunct(std::string_view p) const { return kind == TokenKind::Punct && text == p; }
    // Keywords of resource scripts compare without regard to A-Z case.
    bool IsKeyword(std::string_view keyword) const;
};

// Case-insensitive equality folding A-Z only.
bool EqualsNoCase(std::string_view a, std::string_view b);

}  // namespace krc
