// The control statements of a dialog block: the text controls (LTEXT,
// RTEXT, CTEXT), the buttons, EDITTEXT, COMBOBOX, LISTBOX, SCROLLBAR, ICON
// and the general CONTROL, each with its class and default styles.
#include "tools/rc/Parser.h"

#include "tools/rc/DialogStyles.h"
#include "tools/rc/Lexer.h"

namespace krc {

namespace {

enum class Form {
    Text,    // keyword text, id, x, y, cx, cy [, style [, exstyle [, helpId]]]
    NoText,  // keyword id, x, y, cx, cy [, style [, exstyle [, helpId]]]
    Icon,    // ICON text, id, x, y [, cx, cy [, style [, exstyle [, helpId]]]]
};

struct ControlStatement {
    std::string_view keyword;
    Form form;
    const char* className;
    uint32_t defaultStyle;  // besides WS_CHILD | WS_VISIBLE
    // The bits that choose the kind of control within its class: a kind
    // the statement's style names replaces the default kind instead of
    // being ORed with it (COMBOBOX with CBS_DROPDOWN is a drop-down, not
    // CBS_SIMPLE | CBS_DROPDOWN, which would read as a drop-down list).
    uint32_t kindMask = 0;
};

constexpr uint32_t kStaticKinds = 0x1Fu;
constexpr uint32_t kButtonKinds = 0x0Fu;
constexpr uint32_t kComboKinds = 0x03u;

constexpr ControlStatement kStatements[] = {
    {"LTEXT", Form::Text, "Static", kStaticLeft | kStyleGroup, kStaticKinds},
    {"RTEXT", Form::Text, "Static", kStaticRight | kStyleGroup, kStaticKinds},
    {"CTEXT", Form::Text, "Static", kStaticCenter | kStyleGroup, kStaticKinds},
    {"PUSHBUTTON", Form::Text, "Button", kButtonPush | kStyleTabStop, kButtonKinds},
    {"DEFPUSHBUTTON", Form::Text, "Button", kButtonDefPush | kStyleTabStop, kButtonKinds},
    {"CHECKBOX", Form::Text, "Button", kButtonCheckBox | kStyleTabStop, kButtonKinds},
    {"AUTOCHECKBOX", Form::Text, "Button", kButtonAutoCheckBox | kStyleTabStop, kButtonKinds},
    {"STATE3", Form::Text, "Button", kButton3State | kStyleTabStop, kButtonKinds},
    {"AUTO3STATE", Form::Text, "Button", kButtonAuto3State | kStyleTabStop, kButtonKinds},
    {"RADIOBUTTON", Form::Text, "Button", kButtonRadio | kStyleTabStop, kButtonKinds},
    {"AUTORADIOBUTTON", Form::Text, "Button", kButtonAutoRadio | kStyleTabStop, kButtonKinds},
    {"GROUPBOX", Form::Text, "Button", kButtonGroupBox, kButtonKinds},
    {"EDITTEXT", Form::NoText, "Edit", kEditLeft | kStyleBorder | kStyleTabStop},
    {"COMBOBOX", Form::NoText, "ComboBox", kComboSimple | kStyleTabStop, kComboKinds},
    {"LISTBOX", Form::NoText, "ListBox", kListNotify | kStyleBorder},
    {"SCROLLBAR", Form::NoText, "ScrollBar", kScrollHorizontal},
    {"ICON", Form::Icon, "Static", kStaticIcon, kStaticKinds},
};

// The classes CONTROL may name without quotes, spelled as the platform
// registers them.
constexpr std::string_view kClassKeywords[] = {"Button",  "Edit",      "Static",
                                               "ListBox", "ScrollBar", "ComboBox"};

// A control's text: a string ("#n" is the ordinal n) or a number.
NameOrOrdinal ParseControlText(Parser& parser)
{
    NameOrOrdinal text;
    const Token& at = parser.Peek();
    if (at.kind != TokenKind::String) {
        text.ordinal = parser.ParseWord("the control's text ordinal");
        return text;
    }
    std::string value = parser.ParseStrings("the control's text");
    if (!IsValidUtf8(value))
        parser.Fail(at, "the control's text is not valid UTF-8");
    if (value.size() > 1 && value[0] == '#' && value.find_first_not_of("0123456789", 1) == std::string::npos
        && value.size() <= 6) {
        const unsigned long number = std::stoul(value.substr(1));
        if (number <= 0xFFFF) {
            text.ordinal = static_cast<uint32_t>(number);
            return text;
        }
    }
    text.isName = true;
    text.name = std::move(value);
    return text;
}

uint32_t ParseControlId(Parser& parser, const DialogDefinition& dialog)
{
    const Token& at = parser.Peek();
    const uint32_t id = parser.ParseExpression();
    if (dialog.extended)
        return id;
    // DIALOG templates keep 16-bit ids: IDC_STATIC (-1) is 0xFFFF.
    const auto value = static_cast<int32_t>(id);
    if (value < -32768 || value > 65535)
        parser.Fail(at,
                    "control id " + std::to_string(value) + " does not fit in 16 bits (DIALOGEX allows 32)");
    return id & 0xFFFFu;
}

void ParsePosition(Parser& parser, ControlDefinition& control, bool sizeOptional,
                   const std::string& statement)
{
    control.x = parser.ParseShort("the control's x");
    parser.ExpectPunct(",", statement);
    control.y = parser.ParseShort("the control's y");
    if (sizeOptional && !parser.AcceptPunct(","))
        return;
    if (!sizeOptional)
        parser.ExpectPunct(",", statement);
    control.cx = parser.ParseShort("the control's width");
    parser.ExpectPunct(",", statement);
    control.cy = parser.ParseShort("the control's height");
}

// [, exstyle [, helpId]] after the style; a help id only in DIALOGEX.
void ParseTail(Parser& parser, ControlDefinition& control, const DialogDefinition& dialog)
{
    if (!parser.AcceptPunct(","))
        return;
    control.exStyle = parser.ParseStyle(0);
    if (!parser.Peek().IsPunct(","))
        return;
    if (!dialog.extended)
        parser.Fail(parser.Peek(), "a control's help id needs a DIALOGEX template");
    parser.Next();
    control.helpId = parser.ParseExpression();
}

void ParseGeneralControl(Parser& parser, ControlDefinition& control, const DialogDefinition& dialog)
{
    control.text = ParseControlText(parser);
    parser.ExpectPunct(",", "CONTROL");
    control.id = ParseControlId(parser, dialog);
    parser.ExpectPunct(",", "CONTROL");
    const Token& classAt = parser.Peek();
    if (classAt.kind == TokenKind::String) {
        control.className = parser.ParseStrings("the control's class");
        if (control.className.empty() || !IsValidUtf8(control.className))
            parser.Fail(classAt, "the control's class must be a non-empty UTF-8 name");
    } else {
        bool known = false;
        for (std::string_view name : kClassKeywords) {
            if (classAt.IsKeyword(name)) {
                control.className = std::string(name);
                known = true;
            }
        }
        if (!known)
            parser.Fail(classAt, "expected the control's class, found " + Describe(classAt));
        parser.Next();
    }
    parser.ExpectPunct(",", "CONTROL");
    control.style = parser.ParseStyle(kControlBaseStyle);
    parser.ExpectPunct(",", "CONTROL");
    ParsePosition(parser, control, false, "CONTROL");
    ParseTail(parser, control, dialog);
}

}  // namespace

bool ParseControl(Parser& parser, const Token& keyword, DialogDefinition& dialog)
{
    ControlDefinition control;
    control.location = keyword.location;
    if (keyword.IsKeyword("CONTROL")) {
        ParseGeneralControl(parser, control, dialog);
        dialog.controls.push_back(std::move(control));
        return true;
    }
    const ControlStatement* statement = nullptr;
    for (const ControlStatement& s : kStatements) {
        if (keyword.IsKeyword(s.keyword))
            statement = &s;
    }
    if (statement == nullptr)
        return false;
    control.className = statement->className;
    if (statement->form != Form::NoText) {
        control.text = ParseControlText(parser);
        parser.ExpectPunct(",", keyword.text);
    }
    control.id = ParseControlId(parser, dialog);
    parser.ExpectPunct(",", keyword.text);
    ParsePosition(parser, control, statement->form == Form::Icon, keyword.text);
    control.style = kControlBaseStyle | statement->defaultStyle;
    if (parser.AcceptPunct(",")) {
        uint32_t written = 0;
        control.style = parser.ParseStyle(control.style, &written);
        if ((written & statement->kindMask) != 0)
            control.style = (control.style & ~statement->kindMask) | (written & statement->kindMask);
        ParseTail(parser, control, dialog);
    }
    dialog.controls.push_back(std::move(control));
    return true;
}

}  // namespace krc
