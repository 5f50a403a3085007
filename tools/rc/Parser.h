// The parser of resource statements. It dispatches on the statement's
// keyword (STRINGTABLE, LANGUAGE) or, for named resources ("id TYPE ..."),
// on the type keyword, to one parse function per resource kind; any other
// type names custom data. The helpers here (expressions, styles, strings,
// blocks, raw data, data files) are shared by those functions.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/rc/ResourceModel.h"
#include "tools/rc/Token.h"

namespace krc {

class Parser {
public:
    explicit Parser(std::vector<Token> tokens);

    // Folders searched for data files after the folder of the script that
    // names them.
    void SetIncludeDirs(std::vector<std::string> dirs) { m_includeDirs = std::move(dirs); }

    // Parses the whole token stream into the script. Throws CompileError.
    void ParseScript(ResourceScript& script);

    // Token access. Past the end, Peek and Next give the End token.
    const Token& Peek(size_t ahead = 0) const;
    const Token& Next();
    size_t Position() const { return m_pos; }
    const Token& TokenAt(size_t index) const
    {
        return index < m_tokens.size() ? m_tokens[index] : m_tokens.back();
    }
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

    // A style: terms joined by '|' over the initial value, where "NOT term"
    // clears the term's bits (a statement's default styles among them).
    // written, when given, receives the bits the terms set.
    uint32_t ParseStyle(uint32_t initial, uint32_t* written = nullptr);

    // A value that must fit a signed or unsigned 16-bit field; what names
    // it in a fault.
    int16_t ParseShort(std::string_view what);
    uint16_t ParseWord(std::string_view what);

    // The id of a named resource: its name token, a number or a defined id.
    uint32_t ResourceId(const Token& name, std::string_view kind) const;

    // A quoted file name, found beside the script that names it or in the
    // include folders, read whole and noted for the depfile.
    std::string ReadDataFile(ResourceScript& script, std::string& path);

    // Raw data up to END: numbers are 16-bit words (32-bit when a number in
    // them has an L suffix), narrow strings their bytes, L"..." strings
    // UTF-16 characters; all little-endian, without terminators. origins,
    // when given, receives each item's first byte offset and location.
    std::string ParseRawData(const Token& keyword,
                             std::vector<std::pair<size_t, SourceLocation>>* origins = nullptr);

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
    std::vector<std::string> m_includeDirs;
    size_t m_pos = 0;
    int m_depth = 0;
};

// Describes a token for messages: 'NAME', '"text"' or "the end of the file".
std::string Describe(const Token& token);

// The parse functions of the resource kinds, one per kind. keyword is the
// statement's first token (STRINGTABLE), already consumed.
void ParseStringTable(Parser& parser, const Token& keyword, ResourceScript& script);

// Named resources: name is the id token, type the type keyword (consumed).
void ParseDialog(Parser& parser, const Token& name, const Token& type, ResourceScript& script);
void ParseDialogInit(Parser& parser, const Token& name, const Token& type, ResourceScript& script);
void ParseBitmap(Parser& parser, const Token& name, const Token& type, ResourceScript& script);
void ParseIcon(Parser& parser, const Token& name, const Token& type, ResourceScript& script);
void ParseCursor(Parser& parser, const Token& name, const Token& type, ResourceScript& script);
void ParseMenu(Parser& parser, const Token& name, const Token& type, ResourceScript& script);
void ParseAccelerators(Parser& parser, const Token& name, const Token& type, ResourceScript& script);
// RCDATA and any type the parser does not know: a file or raw data.
void ParseCustom(Parser& parser, const Token& name, const Token& type, ResourceScript& script);

// One control statement inside a dialog's block; keyword already consumed.
// False when keyword is no control statement.
bool ParseControl(Parser& parser, const Token& keyword, DialogDefinition& dialog);

}  // namespace krc
