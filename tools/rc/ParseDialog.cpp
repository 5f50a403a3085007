// id DIALOG x, y, cx, cy and id DIALOGEX x, y, cx, cy [, helpId]: the
// template's option statements (STYLE, EXSTYLE, CAPTION, FONT, MENU, CLASS;
// CHARACTERISTICS, VERSION and LANGUAGE read and dropped), then a block of
// control statements (ParseDialogControls.cpp).
#include "tools/rc/Parser.h"

#include "tools/rc/DialogStyles.h"
#include "tools/rc/Lexer.h"

namespace krc {

namespace {

// A string, or a number or id: MENU and CLASS.
NameOrOrdinal ParseNameOrOrdinal(Parser& parser, std::string_view what)
{
    // A string or a lone identifier becomes a name, anything else an ordinal. The look at the
    // token after an identifier tells a name from the start of an expression.
    NameOrOrdinal value;
    if (parser.Peek().kind == TokenKind::String) {
        value.isName = true;
        value.name = parser.ParseStrings(what);
        if (!IsValidUtf8(value.name))
            parser.Fail(parser.Peek(), std::string(what) + " is not valid UTF-8");
    } else if (parser.Peek().kind == TokenKind::Identifier && !parser.Peek(1).IsPunct("|")
               && !parser.Peek(1).IsPunct("&") && !parser.Peek(1).IsPunct("+")
               && !parser.Peek(1).IsPunct("-")) {
        // An unquoted name (MENU IDR_MAIN with IDR_MAIN undefined): menus and
        // classes may be named by text as well as by number.
        value.isName = true;
        value.name = parser.Next().text;
    } else {
        // Plain numbers end up here, and so does an identifier followed by an operator: IDR_BASE +
        // 1 is evaluated instead of being taken as the name IDR_BASE.
        value.ordinal = parser.ParseWord(what);
    }
    return value;
}

// Called with FONT already read. Weight, italic and charset are positional, each read only after a
// comma, so FONT 8, "Arial", 400 leaves the last two at their defaults.
void ParseFont(Parser& parser, DialogDefinition& dialog)
{
    dialog.hasFont = true;
    dialog.pointSize = parser.ParseWord("the font size");
    parser.ExpectPunct(",", "FONT");
    const Token& at = parser.Peek();
    dialog.face = parser.ParseStrings("the font's face name");
    if (!IsValidUtf8(dialog.face))
        parser.Fail(at, "the font's face name is not valid UTF-8");
    // A plain DIALOG stops after the face name. A further comma stays unread, ends the option loop
    // and is reported by ParseDialog, which expects BEGIN there.
    if (!dialog.extended)
        return;
    if (parser.AcceptPunct(","))
        dialog.weight = parser.ParseWord("the font weight");
    if (parser.AcceptPunct(",")) {
        const Token& italicAt = parser.Peek();
        const uint32_t italic = parser.ParseExpression();
        // Checked before the cast, which would turn 256 into 0.
        if (italic > 0xFF)
            parser.Fail(italicAt, "the italic flag " + std::to_string(italic) + " does not fit in a byte");
        dialog.italic = static_cast<uint8_t>(italic);
    }
    if (parser.AcceptPunct(",")) {
        const Token& charsetAt = parser.Peek();
        const uint32_t charset = parser.ParseExpression();
        if (charset > 0xFF)
            parser.Fail(charsetAt,
                        "the character set " + std::to_string(charset) + " does not fit in a byte");
        dialog.charset = static_cast<uint8_t>(charset);
    }
}

// The statements between the header and BEGIN. Returns whether STYLE was given.
bool ParseDialogOptions(Parser& parser, DialogDefinition& dialog)
{
    // The statements may come in any order, and a repeated STYLE or CAPTION replaces the earlier
    // one. The flag is separate from the value so that an explicit STYLE 0 still counts as given.
    bool haveStyle = false;
    for (;;) {
        if (parser.AcceptKeyword("STYLE")) {
            dialog.style = parser.ParseStyle(0);
            haveStyle = true;
        } else if (parser.AcceptKeyword("EXSTYLE")) {
            dialog.exStyle = parser.ParseStyle(0);
        } else if (parser.AcceptKeyword("CAPTION")) {
            const Token& at = parser.Peek();
            dialog.caption = parser.ParseStrings("the caption");
            if (!IsValidUtf8(dialog.caption))
                parser.Fail(at, "the caption is not valid UTF-8");
        } else if (parser.AcceptKeyword("FONT")) {
            ParseFont(parser, dialog);
        } else if (parser.AcceptKeyword("MENU")) {
            dialog.menu = ParseNameOrOrdinal(parser, "the menu");
        } else if (parser.AcceptKeyword("CLASS")) {
            dialog.windowClass = ParseNameOrOrdinal(parser, "the window class");
        } else if (parser.Peek().IsKeyword("LANGUAGE") || parser.Peek().IsKeyword("CHARACTERISTICS")
                   || parser.Peek().IsKeyword("VERSION")) {
            // The keyword was only peeked at, so SkipResourceOptions reads it together with its
            // values.
            parser.SkipResourceOptions();
        } else {
            // The token that ends the options stays unread; ParseDialog checks whether it opens
            // the block.
            return haveStyle;
        }
    }
}

}  // namespace

// Reads header, options and controls into a local definition and stores it only once the block has
// ended.
void ParseDialog(Parser& parser, const Token& name, const Token& type, ResourceScript& script)
{
    DialogDefinition dialog;
    dialog.id = parser.ResourceId(name, "dialog");
    // Must be set before the options and controls are read: ParseFont, ParseControlId and
    // ParseTail all decide by it what a statement may contain.
    dialog.extended = type.IsKeyword("DIALOGEX");
    dialog.location = name.location;
    parser.SkipResourceOptions();
    dialog.x = parser.ParseShort("the dialog's x");
    parser.ExpectPunct(",", type.text);
    dialog.y = parser.ParseShort("the dialog's y");
    parser.ExpectPunct(",", type.text);
    dialog.cx = parser.ParseShort("the dialog's width");
    parser.ExpectPunct(",", type.text);
    dialog.cy = parser.ParseShort("the dialog's height");
    // Only DIALOGEX takes a help id. After DIALOG the comma is left over and fails the check for
    // BEGIN.
    if (dialog.extended && parser.AcceptPunct(","))
        dialog.helpId = parser.ParseExpression();

    const bool haveStyle = ParseDialogOptions(parser, dialog);
    // Decided after all options are read, because CAPTION may come anywhere among them. A script's
    // own STYLE is taken as written, without the caption bit being added.
    if (!haveStyle) {
        dialog.style = kDefaultDialogStyle;
        if (!dialog.caption.empty())
            dialog.style |= kStyleCaption;
    }
    // Applies to an explicit STYLE as well: this bit tells the platform that font data follows in
    // the template header, so it has to agree with hasFont.
    if (dialog.hasFont)
        dialog.style |= kStyleSetFont;

    if (!parser.AcceptBlockBegin())
        parser.Fail(parser.Peek(),
                    "expected BEGIN or '{' after the " + type.text + " header, found "
                        + Describe(parser.Peek()));
    for (;;) {
        if (parser.AcceptBlockEnd())
            break;
        const Token& keyword = parser.Peek();
        // Reported at the dialog's name, since the end of the script would not show which block
        // was left open.
        if (keyword.kind == TokenKind::End)
            parser.Fail(name, type.text + " has no END");
        if (keyword.kind != TokenKind::Identifier)
            parser.Fail(keyword, "expected a control statement, found " + Describe(keyword));
        // ParseControl expects its keyword to be consumed already and starts with the token after
        // it.
        parser.Next();
        // On success the control has been appended to dialog.controls, so their order is that of
        // the script. False means that the keyword is in no table, and nothing more was read.
        if (!ParseControl(parser, keyword, dialog))
            parser.Fail(keyword, "unknown control statement '" + keyword.text + "'");
    }

    // try_emplace leaves an existing entry alone, so for a duplicate id the iterator gives the
    // first definition and its location for the message.
    auto [it, inserted] = script.dialogs.try_emplace(dialog.id, dialog);
    if (!inserted)
        parser.Fail(name,
                    "dialog id " + std::to_string(dialog.id) + " is defined twice (first at "
                        + FormatLocation(it->second.location) + ")");
}

}  // namespace krc
