// The parser of resource statements. It dispatches on the statement's
// keyword (STRINGTABLE, LANGUAGE) or, for named resources ("id TYPE ..."),
// on the type keyword, to one parse function per resource kind. The helpers
// here (expressions, strings, blocks) are shared by those functions.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/rc/ResourceModel.h"
#include "tools/rc/Token.h"

namespace krc {

class Parser {
public:
    explicit Parser(std::vector<Token> tokens);

    // Parses the whole token stream into the script. Throws CompileError.
    void ParseScript(ResourceScript& script);

    // Token access. Past the end, Peek and Next give the End token.
    const Token& Peek(size_t ahead = 0) const;
    const Token& Next();
    bool AtEnd() const { return Peek().kind == TokenKind::End; }

    bool AcceptPunct(std::string_view punct);
    bool AcceptKeyword(std::string_view keyword);
    void ExpectPunct(std::string_view punct, std::string_view context);

    // BEGIN or '{' / END or '}'.
    bool AcceptBlockBegin();
    bool AcceptBlockEnd();

    // An integer expression of ids and numbers: + - | & ~ unary -, parentheses.
    // Identifiers left after preprocessing are undefined and an error.
    uint32_t ParseExpression();

    // One or more adjacent string literals, concatenated.
    std::string ParseStrings(std::string_view context);

    // Memory options (PRELOAD, DISCARDABLE, ...) and the LANGUAGE,
    // CHARACTERISTICS and VERSION options a resource may carry; all are
    // accepted and have no effect here.
    void SkipResourceOptions();

    [[noreturn]] void Fail(const Token& at, const std::string& message) const;

private:
    uint32_t ParseOr();
    uint32_t ParseAnd();
    uint32_t ParseAdditive();
    uint32_t ParseUnary();

    std::vector<Token> m_tokens;  // ends with an End token
    size_t m_pos = 0;
    int m_depth = 0;
};

// Describes a token for messages: 'NAME', '"text"' or "the end of the file".
std::string Describe(const Token& token);

// The parse functions of the resource kinds, one per kind. keyword is the
// statement's first token (STRINGTABLE), already consumed.
void ParseStringTable(Parser& parser, const Token& keyword, ResourceScript& script);

}  // namespace krc
