// id ACCELERATORS [options] BEGIN event, command [, type] [, options] ... END:
// a table of keys that send commands. An event is a character ("x"), a
// control character ("^X"), a number, or a VK_ name with VIRTKEY; the options
// are ASCII or VIRTKEY, NOINVERT, CONTROL, SHIFT and ALT. Entries keep their
// order, since the first entry matching a key wins.
#include "tools/rc/AcceleratorKeys.h"
#include "tools/rc/Parser.h"

namespace krc {

namespace {

struct NamedFlag {
    std::string_view name;
    uint8_t flag;
};
constexpr NamedFlag kFlags[] = {
    {"VIRTKEY", kAccelVirtKey}, {"NOINVERT", kAccelNoInvert}, {"SHIFT", kAccelShift},
    {"CONTROL", kAccelControl}, {"ALT", kAccelAlt},
};

// The options after the command; the next entry starts at a token that
// is not preceded by a comma and names no option.
uint8_t ParseOptions(Parser& parser, bool& ascii)
{
    uint8_t flags = 0;
    bool afterComma = parser.AcceptPunct(",");
    for (;;) {
        const Token& at = parser.Peek();
        if (at.kind != TokenKind::Identifier) {
            if (afterComma)
                parser.Fail(at, "expected an accelerator option, found " + Describe(at));
            return flags;
        }
        bool known = false;
        if (at.IsKeyword("ASCII")) {
            ascii = true;
            known = true;
        }
        for (const NamedFlag& option : kFlags) {
            if (at.IsKeyword(option.name)) {
                flags |= option.flag;
                known = true;
            }
        }
        if (!known) {
            if (afterComma)
                parser.Fail(at, "unknown accelerator option '" + at.text + "'");
            return flags;  // the next entry's VK_ name
        }
        parser.Next();
        afterComma = parser.AcceptPunct(",");
    }
}

}  // namespace

void ParseAccelerators(Parser& parser, const Token& name, const Token&, ResourceScript& script)
{
    AcceleratorTableDefinition table;
    table.id = parser.ResourceId(name, "accelerator table");
    table.location = name.location;
    const std::string shown = "ACCELERATORS " + std::to_string(table.id);
    parser.SkipResourceOptions();
    if (!parser.AcceptBlockBegin())
        parser.Fail(parser.Peek(),
                    "expected BEGIN or '{' after ACCELERATORS, found " + Describe(parser.Peek()));
    for (;;) {
        if (parser.AcceptBlockEnd())
            break;
        const Token event = parser.Peek();
        if (event.kind == TokenKind::End)
            parser.Fail(name, shown + " has no END");
        AcceleratorEntry entry;
        entry.location = event.location;
        // The event; a VK_ name is resolved here, before any expression
        // would call it undefined.
        bool control = false;  // written "^X"
        std::optional<uint16_t> namedKey;
        if (event.kind == TokenKind::String) {
            parser.Next();
            const std::string& text = event.text;
            if (event.wide)
                parser.Fail(event, "an accelerator key is a narrow string");
            if (text.size() == 2 && text[0] == '^') {
                const char letter = text[1];
                const bool upper = letter >= 'A' && letter <= 'Z';
                const bool lower = letter >= 'a' && letter <= 'z';
                if (!upper && !lower)
                    parser.Fail(event, "unknown key \"" + text + "\": '^' takes a letter");
                control = true;
                entry.key = static_cast<uint16_t>(letter & 0x1F);
            } else if (text.size() == 1 && static_cast<unsigned char>(text[0]) < 0x80 && text[0] != '\0') {
                entry.key = static_cast<unsigned char>(text[0]);
            } else {
                parser.Fail(event,
                            "unknown key \"" + text + "\": a key is one ASCII character or '^' and a letter");
            }
        } else if (event.kind == TokenKind::Identifier) {
            parser.Next();
            namedKey = VirtualKeyByName(event.text);
            if (!namedKey)
                parser.Fail(event, "unknown key '" + event.text + "'");
            entry.key = *namedKey;
        } else {
            const uint32_t value = parser.ParseExpression();
            if (value > 0xFFFF)
                parser.Fail(event, "accelerator key " + std::to_string(value) + " does not fit in 16 bits");
            entry.key = static_cast<uint16_t>(value);
        }
        parser.ExpectPunct(",", "an accelerator entry");
        const Token& commandAt = parser.Peek();
        const uint32_t command = parser.ParseExpression();
        if (command > 0xFFFF)
            parser.Fail(commandAt,
                        "accelerator command " + std::to_string(command) + " does not fit in 16 bits");
        entry.command = static_cast<uint16_t>(command);

        bool ascii = false;
        entry.flags = ParseOptions(parser, ascii);
        const bool virtKey = (entry.flags & kAccelVirtKey) != 0;
        if (ascii && virtKey)
            parser.Fail(event, "an accelerator is ASCII or VIRTKEY, not both");
        if (namedKey && !virtKey)
            parser.Fail(event, "the key '" + event.text + "' needs VIRTKEY");
        if (!virtKey && (entry.flags & (kAccelShift | kAccelControl)) != 0)
            parser.Fail(event, "SHIFT and CONTROL need VIRTKEY (an ASCII key's character says them)");
        if (virtKey && event.kind == TokenKind::String) {
            // A virtual key written as a character names its key cap.
            if (control)
                parser.Fail(event, "a \"^X\" key is ASCII: write the letter with CONTROL for VIRTKEY");
            const char c = static_cast<char>(entry.key);
            if (c >= 'a' && c <= 'z')
                entry.key = static_cast<uint16_t>(c - 'a' + 'A');
            else if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
                parser.Fail(event, "a VIRTKEY written as a string is a letter or a digit");
        }
        table.entries.push_back(entry);
    }
    auto [it, inserted] = script.accelerators.try_emplace(table.id, std::move(table));
    if (!inserted)
        parser.Fail(name,
                    "accelerator table id " + std::to_string(it->first) + " is defined twice (first at "
                        + FormatLocation(it->second.location) + ")");
}

}  // namespace krc
