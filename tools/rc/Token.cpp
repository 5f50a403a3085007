// Keyword comparison of tokens.
#include "tools/rc/Token.h"

namespace krc {

// Only a-z is folded, by hand on both sides, so the locale has no say and other bytes, such as
// UTF-8 sequences, must match exactly.
bool EqualsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        if (x >= 'a' && x <= 'z')
            x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z')
            y = static_cast<char>(y - 'a' + 'A');
        if (x != y)
            return false;
    }
    return true;
}

bool Token::IsKeyword(std::string_view keyword) const
{
    // The kind is tested first, so a string literal that spells a keyword is not one.
    return kind == TokenKind::Identifier && EqualsNoCase(text, keyword);
}

}  // namespace krc
