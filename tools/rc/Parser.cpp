// Statement dispatch and the parsing helpers shared by the resource kinds.
#include "tools/rc/Parser.h"

#include <array>

namespace krc {

namespace {

// Walks a token list with one cursor, m_pos, and hands each top-level statement to the function
// that its keyword or type selects from a table. Accept functions consume a token only on a match,
// ExpectPunct turns a mismatch into a fault, and Fail leaves by throwing CompileError, so parse
// functions need no error returns. They receive references into m_tokens, which moving the cursor
// does not disturb. Expressions descend from the loosest operator to the tightest, with m_depth
// bounding the recursion.
constexpr int kMaxNesting = 200;

// Statements that start with their own keyword.
using StatementParser = void (*)(Parser&, const Token& keyword, ResourceScript&);
struct StatementEntry {
    std::string_view keyword;
    StatementParser parse;
};

// LANGUAGE, VERSION and CHARACTERISTICS at the top level set defaults for
// the resources that follow; the platform has one language, so they are
// read and dropped.
void ParseLanguage(Parser& parser, const Token&, ResourceScript&)
{
    // Both operands must be consumed although their values are dropped; otherwise they would be
    // taken for the start of the next statement.
    parser.ParseExpression();
    parser.ExpectPunct(",", "LANGUAGE");
    parser.ParseExpression();
}

void ParseVersionOrCharacteristics(Parser& parser, const Token&, ResourceScript&)
{
    parser.ParseExpression();
}

// Searched before the named resources, so a statement that begins with one of these words is not
// taken for a resource of that name.
constexpr StatementEntry kStatements[] = {
    {"STRINGTABLE", ParseStringTable},
    {"LANGUAGE", ParseLanguage},
    {"VERSION", ParseVersionOrCharacteristics},
    {"CHARACTERISTICS", ParseVersionOrCharacteristics},
};

// Named resources, "name TYPE ...": each kind adds its type keyword and parse
// function here (DIALOG, MENU, ACCELERATORS, BITMAP...).
using NamedResourceParser = void (*)(Parser&, const Token& name, const Token& type, ResourceScript&);
struct NamedResourceEntry {
    std::string_view type;
    NamedResourceParser parse;
};
constexpr NamedResourceEntry kNamedResources[] = {
    {"DIALOG", ParseDialog}, {"DIALOGEX", ParseDialog}, {"DLGINIT", ParseDialogInit},
    {"BITMAP", ParseBitmap}, {"ICON", ParseIcon},       {"CURSOR", ParseCursor},
    {"RCDATA", ParseCustom}, {"MENU", ParseMenu},       {"ACCELERATORS", ParseAccelerators},
};

// Kinds of the resource-script language this compiler does not build yet:
// naming one is a fault rather than custom data of that name.
constexpr std::string_view kKindsNotBuilt[] = {"MENUEX", "VERSIONINFO", "TOOLBAR", "MESSAGETABLE", "HTML",
                                               "FONT",   "ANICURSOR",   "ANIICON", "PLUGPLAY",     "VXD"};

constexpr std::string_view kMemoryOptions[] = {"PRELOAD", "LOADONCALL", "FIXED",  "MOVEABLE", "DISCARDABLE",
                                               "PURE",    "IMPURE",     "SHARED", "NONSHARED"};

}  // namespace

std::string Describe(const Token& token)
{
    switch (token.kind) {
    case TokenKind::End:
        return "the end of the file";
    case TokenKind::String:
        return "a string";
    default:
        return "'" + token.text + "'";
    }
}

Parser::Parser(std::vector<Token> tokens)
    : m_tokens(std::move(tokens))
{
    // Peek, Next and AtEnd depend on a last token of kind End, and back() needs a list that is not
    // empty. The token added here relies on a default Token being of that kind.
    if (m_tokens.empty() || m_tokens.back().kind != TokenKind::End)
        m_tokens.push_back(Token{});
}

const Token& Parser::Peek(size_t ahead) const
{
    // An index past the list gives the last token, so callers may look ahead near the end without
    // a check.
    size_t index = m_pos + ahead;
    return index < m_tokens.size() ? m_tokens[index] : m_tokens.back();
}

const Token& Parser::Next()
{
    const Token& token = Peek();
    // The cursor stops on the last token: with 3 tokens m_pos goes 0, 1, 2 and stays at 2, so
    // further calls keep returning End.
    if (m_pos + 1 < m_tokens.size())
        ++m_pos;
    return token;
}

bool Parser::AcceptPunct(std::string_view punct)
{
    if (!Peek().IsPunct(punct))
        return false;
    Next();
    return true;
}

bool Parser::AcceptKeyword(std::string_view keyword)
{
    if (!Peek().IsKeyword(keyword))
        return false;
    Next();
    return true;
}

void Parser::ExpectPunct(std::string_view punct, std::string_view context)
{
    if (!AcceptPunct(punct))
        Fail(Peek(),
             "expected '" + std::string(punct) + "' in " + std::string(context) + ", found "
                 + Describe(Peek()));
}

bool Parser::AcceptBlockBegin()
{
    return AcceptKeyword("BEGIN") || AcceptPunct("{");
}

bool Parser::AcceptBlockEnd()
{
    // The opening form is not remembered, so a block opened with BEGIN may also be closed with
    // '}'.
    return AcceptKeyword("END") || AcceptPunct("}");
}

void Parser::Fail(const Token& at, const std::string& message) const
{
    // The fault is placed at the token passed in, not at the cursor, so callers keep the token
    // where an item began and report there after reading on.
    throw CompileError(at.location, message);
}

// Each pass consumes one statement, trying the first token as a statement keyword and then the
// second as a resource type. A handler must stop right after its own tokens, since the loop takes
// whatever follows as a new statement.
void Parser::ParseScript(ResourceScript& script)
{
    while (!AtEnd()) {
        const Token& first = Next();
        if (first.kind == TokenKind::Identifier) {
            bool handled = false;
            for (const StatementEntry& entry : kStatements) {
                if (first.IsKeyword(entry.keyword)) {
                    entry.parse(*this, first, script);
                    handled = true;
                    break;
                }
            }
            if (handled)
                continue;
        }
        if (first.kind != TokenKind::Identifier && first.kind != TokenKind::Number)
            Fail(first, "expected a resource statement, found " + Describe(first));
        // At the end of the file this returns End, which fails the kind test below and is reported
        // at the first token.
        const Token& type = Next();
        if (type.kind != TokenKind::Identifier && type.kind != TokenKind::Number)
            Fail(first, "unknown resource statement starting with " + Describe(first));
        bool handled = false;
        for (const NamedResourceEntry& entry : kNamedResources) {
            if (type.IsKeyword(entry.type)) {
                entry.parse(*this, first, type, script);
                handled = true;
                break;
            }
        }
        if (handled)
            continue;
        for (std::string_view kind : kKindsNotBuilt) {
            if (type.IsKeyword(kind))
                Fail(type,
                     "unknown resource type '" + type.text + "' (statement '" + first.text + " " + type.text
                         + "')");
        }
        ParseCustom(*this, first, type, script);
    }
}

uint32_t Parser::ResourceId(const Token& name, std::string_view kind) const
{
    if (name.kind == TokenKind::Identifier)
        Fail(name,
             "undefined identifier '" + name.text + "' (a " + std::string(kind) + " is named by a number)");
    if (name.kind != TokenKind::Number)
        Fail(name, "expected the id of a " + std::string(kind) + ", found " + Describe(name));
    // 65535 is the last id accepted, so callers may narrow the result to 16 bits without loss.
    if (name.number > 0xFFFF)
        Fail(name,
             std::string(kind) + " id " + std::to_string(name.number) + " is out of the range 0..65535");
    return name.number;
}

// Terms are read with ParseAnd, which leaves '|' to this loop so that NOT can stand before each
// term. They apply from left to right: initial 0x50 with "NOT 0x10 | 0x1" becomes 0x40, then 0x41.
// NOT does not touch *written, which gains only 0x1 here; bits are ORed into it, so the caller
// must initialise it.
uint32_t Parser::ParseStyle(uint32_t initial, uint32_t* written)
{
    uint32_t value = initial;
    do {
        if (AcceptKeyword("NOT")) {
            value &= ~ParseAnd();
        } else {
            const uint32_t bits = ParseAnd();
            value |= bits;
            if (written != nullptr)
                *written |= bits;
        }
    } while (AcceptPunct("|"));
    return value;
}

int16_t Parser::ParseShort(std::string_view what)
{
    const Token& at = Peek();
    // Expressions wrap in 32 unsigned bits, so "-1" arrives as 0xFFFFFFFF and the cast makes it -1
    // again for the range check. 0xFFFF stays 65535 and is refused.
    const auto value = static_cast<int32_t>(ParseExpression());
    if (value < -32768 || value > 32767)
        Fail(at, std::string(what) + " " + std::to_string(value) + " is out of the range -32768..32767");
    return static_cast<int16_t>(value);
}

uint16_t Parser::ParseWord(std::string_view what)
{
    const Token& at = Peek();
    const auto value = static_cast<int32_t>(ParseExpression());
    // Both readings of 16 bits are accepted: -1 is stored as 65535 and 65535 as itself, while
    // -32769 and 65536 fail.
    if (value < -32768 || value > 65535)
        Fail(at, std::string(what) + " " + std::to_string(value) + " does not fit in 16 bits");
    return static_cast<uint16_t>(value);
}

void Parser::SkipResourceOptions()
{
    // Options may come in any order and repeat. The first token that is none of them ends the loop
    // and is left for the caller.
    for (;;) {
        bool memoryOption = false;
        for (std::string_view option : kMemoryOptions)
            memoryOption = memoryOption || Peek().IsKeyword(option);
        if (memoryOption) {
            Next();
        } else if (AcceptKeyword("LANGUAGE")) {
            ParseExpression();
            ExpectPunct(",", "LANGUAGE");
            ParseExpression();
        } else if (AcceptKeyword("CHARACTERISTICS") || AcceptKeyword("VERSION")) {
            ParseExpression();
        } else {
            return;
        }
    }
}

std::string Parser::ParseStrings(std::string_view context)
{
    // At least one literal is required, but it may be empty: the kind of the token is tested, not
    // its length.
    if (Peek().kind != TokenKind::String)
        Fail(Peek(), "expected " + std::string(context) + ", found " + Describe(Peek()));
    std::string text;
    while (Peek().kind == TokenKind::String)
        text += Next().text;
    return text;
}

uint32_t Parser::ParseExpression()
{
    return ParseOr();
}

// Arithmetic is on 32-bit unsigned values and wraps, as ids and styles do.
uint32_t Parser::ParseOr()
{
    // '&' binds tighter than '|': 1 | 6 & 3 is 1 | 2, which gives 3.
    uint32_t v = ParseAnd();
    while (AcceptPunct("|"))
        v |= ParseAnd();
    return v;
}

uint32_t Parser::ParseAnd()
{
    uint32_t v = ParseAdditive();
    while (AcceptPunct("&"))
        v &= ParseAdditive();
    return v;
}

uint32_t Parser::ParseAdditive()
{
    // Sums bind tighter than '&' and run from left to right: 8 - 2 + 1 is 7, and 12 & 6 + 1 is 12
    // & 7, which gives 4.
    uint32_t v = ParseUnary();
    for (;;) {
        if (AcceptPunct("+"))
            v += ParseUnary();
        else if (AcceptPunct("-"))
            v -= ParseUnary();
        else
            return v;
    }
}

uint32_t Parser::ParseUnary()
{
    // Each nested sign, '~' or parenthesis comes through here, so one counter bounds the recursion
    // of the whole chain and a long run of '(' ends in a fault instead of exhausting the stack.
    if (++m_depth > kMaxNesting)
        Fail(Peek(), "expression nested too deeply");
    uint32_t v = 0;
    const Token& t = Peek();
    if (AcceptPunct("~")) {
        v = ~ParseUnary();
    } else if (AcceptPunct("-")) {
        v = 0u - ParseUnary();
    } else if (AcceptPunct("+")) {
        v = ParseUnary();
    } else if (AcceptPunct("(")) {
        v = ParseOr();
        ExpectPunct(")", "expression");
    } else if (t.kind == TokenKind::Number) {
        v = Next().number;
    } else if (t.kind == TokenKind::Identifier) {
        Fail(t, "undefined identifier '" + t.text + "'");
    } else {
        Fail(t, "expected a number or an id, found " + Describe(t));
    }
    // Every path that returns must reach this line, or the count would creep up over unrelated
    // expressions.
    --m_depth;
    return v;
}

}  // namespace krc
