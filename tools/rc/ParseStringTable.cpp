// STRINGTABLE [options] BEGIN id [,] "text" ... END: the string resources.
// Every block of a script adds to one table; an id may appear only once.
#include "tools/rc/Parser.h"

#include "tools/rc/Lexer.h"

namespace krc {

// Reads one block of numbered strings into script.strings. Each pass takes an id expression, an
// optional comma and one or more literals, and the first entry that breaks a rule ends the parse
// with a fault.
void ParseStringTable(Parser& parser, const Token& keyword, ResourceScript& script)
{
    parser.SkipResourceOptions();
    if (!parser.AcceptBlockBegin())
        parser.Fail(parser.Peek(),
                    "expected BEGIN or '{' after STRINGTABLE, found " + Describe(parser.Peek()));
    for (;;) {
        if (parser.AcceptBlockEnd())
            return;
        const Token& at = parser.Peek();
        // Tested before the id is read, so an unclosed block is reported at its STRINGTABLE
        // keyword and not at the end of the file.
        if (at.kind == TokenKind::End)
            parser.Fail(keyword, "STRINGTABLE has no END");
        const uint32_t id = parser.ParseExpression();
        const std::string shown = std::to_string(id);
        if (id > 0xFFFF)
            parser.Fail(at, "string id " + shown + " is out of the range 0..65535");
        parser.AcceptPunct(",");
        std::string text = parser.ParseStrings("the text of string " + shown);
        if (!IsValidUtf8(text))
            parser.Fail(at, "the text of string " + shown + " is not valid UTF-8");
        // try_emplace leaves an existing entry alone, so its location can name the first
        // definition.
        auto [it, inserted] =
            script.strings.try_emplace(id, StringDefinition{id, std::move(text), at.location});
        if (!inserted)
            parser.Fail(at,
                        "string id " + shown + " is defined twice (first at "
                            + FormatLocation(it->second.location) + ")");
    }
}

}  // namespace krc
