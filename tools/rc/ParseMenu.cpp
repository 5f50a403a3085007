// id MENU [options] BEGIN ... END: POPUP "text" [options] with its own block,
// MENUITEM "text", id [options] and MENUITEM SEPARATOR. The options CHECKED,
// GRAYED, INACTIVE, MENUBREAK, MENUBARBREAK and HELP may be separated by
// commas or blanks; any other word there is a fault.
#include "tools/rc/Parser.h"

#include "tools/rc/Lexer.h"

namespace krc {

namespace {

// The MF_* bits of the menu template.
constexpr uint32_t kGrayed = 0x0001;
constexpr uint32_t kInactive = 0x0002;
constexpr uint32_t kChecked = 0x0008;
constexpr uint32_t kPopup = 0x0010;
constexpr uint32_t kMenuBarBreak = 0x0020;
constexpr uint32_t kMenuBreak = 0x0040;
constexpr uint32_t kSeparator = 0x0800;
constexpr uint32_t kHelp = 0x4000;

// Popups nest at most this deep: deeper menus cannot be shown usefully, and
// the bound keeps a malformed script from recursing without end.
constexpr int kMaxDepth = 16;

struct MenuOption {
    std::string_view name;
    uint32_t flag;
};
constexpr MenuOption kOptions[] = {{"CHECKED", kChecked},           {"GRAYED", kGrayed},
                                   {"INACTIVE", kInactive},         {"MENUBREAK", kMenuBreak},
                                   {"MENUBARBREAK", kMenuBarBreak}, {"HELP", kHelp}};

bool IsStatement(const Token& token)
{
    return token.IsKeyword("MENUITEM") || token.IsKeyword("POPUP") || token.IsKeyword("BEGIN")
        || token.IsKeyword("END") || token.IsPunct("{") || token.IsPunct("}");
}

// The options after an item, up to the next statement, block or block end.
uint32_t ParseOptions(Parser& parser, const Token& statement)
{
    uint32_t flags = 0;
    for (;;) {
        if (parser.AcceptPunct(","))
            continue;
        const Token& at = parser.Peek();
        if (at.kind == TokenKind::End || IsStatement(at))
            return flags;
        bool known = false;
        for (const MenuOption& option : kOptions) {
            if (at.kind == TokenKind::Identifier && at.IsKeyword(option.name)) {
                flags |= option.flag;
                known = true;
                break;
            }
        }
        if (!known)
            parser.Fail(at, "unknown menu option " + Describe(at) + " after " + statement.text);
        parser.Next();
    }
}

std::string ParseItemText(Parser& parser)
{
    const Token& at = parser.Peek();
    if (at.kind != TokenKind::String)
        parser.Fail(at, "expected the item's text, found " + Describe(at));
    std::string text = parser.ParseStrings("the item's text");
    if (!IsValidUtf8(text))
        parser.Fail(at, "the item's text is not valid UTF-8");
    return text;
}

// The block of a menu or popup (BEGIN already read) at that depth.
void ParseItems(Parser& parser, const Token& opener, int depth, MenuDefinition& menu)
{
    if (depth >= kMaxDepth)
        parser.Fail(opener, "popups nest deeper than " + std::to_string(kMaxDepth) + " levels");
    for (;;) {
        if (parser.AcceptBlockEnd())
            return;
        const Token& keyword = parser.Peek();
        if (keyword.kind == TokenKind::End)
            parser.Fail(opener, Describe(opener) + " has no END");
        MenuItemDefinition item;
        item.depth = static_cast<uint16_t>(depth);
        item.location = keyword.location;
        if (parser.AcceptKeyword("MENUITEM")) {
            if (parser.AcceptKeyword("SEPARATOR")) {
                item.flags = kSeparator;
                menu.items.push_back(std::move(item));
                continue;
            }
            item.text = ParseItemText(parser);
            parser.ExpectPunct(",", "MENUITEM");
            const Token& idAt = parser.Peek();
            item.id = parser.ParseExpression();
            if (item.id > 0xFFFF)
                parser.Fail(idAt,
                            "menu item id " + std::to_string(item.id) + " is out of the range 0..65535");
            item.flags = ParseOptions(parser, keyword);
            menu.items.push_back(std::move(item));
        } else if (parser.AcceptKeyword("POPUP")) {
            item.text = ParseItemText(parser);
            item.flags = kPopup | ParseOptions(parser, keyword);
            menu.items.push_back(std::move(item));
            if (!parser.AcceptBlockBegin())
                parser.Fail(parser.Peek(),
                            "expected BEGIN or '{' after POPUP, found " + Describe(parser.Peek()));
            ParseItems(parser, keyword, depth + 1, menu);
        } else {
            parser.Fail(keyword, "expected MENUITEM or POPUP, found " + Describe(keyword));
        }
    }
}

}  // namespace

void ParseMenu(Parser& parser, const Token& name, const Token& type, ResourceScript& script)
{
    MenuDefinition menu;
    menu.id = parser.ResourceId(name, "menu");
    menu.location = name.location;
    parser.SkipResourceOptions();
    if (!parser.AcceptBlockBegin())
        parser.Fail(parser.Peek(), "expected BEGIN or '{' after MENU, found " + Describe(parser.Peek()));
    ParseItems(parser, type, 0, menu);

    auto [it, inserted] = script.menus.try_emplace(menu.id, std::move(menu));
    if (!inserted)
        parser.Fail(name,
                    "menu id " + std::to_string(it->first) + " is defined twice (first at "
                        + FormatLocation(it->second.location) + ")");
}

}  // namespace krc
