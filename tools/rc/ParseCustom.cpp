// Data resources: id RCDATA and id TYPE (a type name, or a number from 256)
// followed by a quoted file name or a block of raw data. Type names are
// kept in upper case: lookups compare them with A-Z folded.
#include "tools/rc/Parser.h"

namespace krc {

namespace {

constexpr uint32_t kRcDataType = 10;
constexpr uint32_t kFirstCustomType = 256;  // lower numbers are the platform's own kinds

}  // namespace

void ParseCustom(Parser& parser, const Token& name, const Token& type, ResourceScript& script)
{
    CustomDefinition custom;
    custom.location = name.location;
    if (type.IsKeyword("RCDATA")) {
        custom.typeId = kRcDataType;
    } else if (type.kind == TokenKind::Number) {
        if (type.number < kFirstCustomType || type.number > 0xFFFF)
            parser.Fail(type,
                        "resource type " + std::to_string(type.number)
                            + " cannot hold custom data (use a name, or a number from 256 to 65535)");
        custom.typeId = type.number;
    } else {
        for (char c : type.text)
            custom.typeName += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    const std::string typeShown = custom.typeName.empty() ? std::to_string(custom.typeId) : custom.typeName;
    // A name token that is no number yet is a type this compiler does not know.
    if (name.kind == TokenKind::Identifier)
        parser.Fail(name,
                    "undefined identifier '" + name.text + "' (a resource of type " + typeShown
                        + " is named by a number)");
    custom.id = parser.ResourceId(name, "resource");
    parser.SkipResourceOptions();
    if (parser.AcceptBlockBegin()) {
        custom.bytes = parser.ParseRawData(type);
    } else if (parser.Peek().kind == TokenKind::String) {
        std::string path;
        custom.bytes = parser.ReadDataFile(script, path);
    } else {
        parser.Fail(parser.Peek(),
                    "expected a file name or BEGIN after '" + name.text + " " + type.text + "', found "
                        + Describe(parser.Peek()));
    }
    const auto key = std::make_tuple(custom.typeName, custom.typeId, custom.id);
    auto [it, inserted] = script.customs.try_emplace(key, std::move(custom));
    if (!inserted)
        parser.Fail(name,
                    "resource " + std::to_string(it->second.id) + " of type " + typeShown
                        + " is defined twice (first at " + FormatLocation(it->second.location) + ")");
}

}  // namespace krc
