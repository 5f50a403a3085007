// DIALOG and DIALOGEX: the header and option statements, every control
// statement with its class and default styles (NOT, the kind replacing the
// default kind), texts as ordinals, 16- and 32-bit ids, and the faults, each
// with its file and line.
#include <gtest/gtest.h>

#include <sstream>

#include "tests/tools/rc/CompileScript.h"

namespace {

// Compiles small DIALOG and DIALOGEX scripts and turns the parsed result into one line of text, so
// a case is just a script beside the line it must give. Header and Control run the compile, take
// the dialog or its control from the output and hand it to a Describe overload, which prints names
// and ordinals through Text and style bits through Hex. A failed compile comes back as its message
// in angle brackets, so it shows up in the comparison. The order test reads the parsed controls
// directly, and the fault test compares only how each message begins.
std::string Hex(uint32_t value)
{
    std::ostringstream out;
    out << std::hex << value;
    return out.str();
}

// A name is put in quotes and an ordinal behind '#', while ordinal 0 counts as no value and gives
// "-". This keeps an empty text apart from an absent one: CONTROL "" prints '' but EDITTEXT, which
// takes no text, prints "-".
std::string Text(const krc::NameOrOrdinal& value)
{
    if (value.isName)
        return "'" + value.name + "'";
    return value.ordinal != 0 ? "#" + std::to_string(value.ordinal) : "-";
}

std::string Describe(const krc::ControlDefinition& c)
{
    std::ostringstream out;
    out << c.className << " " << Text(c.text) << " id=" << c.id << " " << c.x << "," << c.y << "," << c.cx
        << "," << c.cy << " style=" << Hex(c.style);
    // Both values are printed as soon as one is set, so an extended style alone still gives
    // "ex=200 help=0", and rows for plain controls stay short.
    if (c.exStyle != 0 || c.helpId != 0)
        out << " ex=" << Hex(c.exStyle) << " help=" << c.helpId;
    return out.str();
}

std::string Describe(const krc::DialogDefinition& d)
{
    std::ostringstream out;
    out << (d.extended ? "EX " : "") << d.x << "," << d.y << "," << d.cx << "," << d.cy
        << " style=" << Hex(d.style) << " ex=" << Hex(d.exStyle) << " help=" << d.helpId << " caption='"
        << d.caption << "'";
    // The casts make the flag and the charset print as numbers even if their type is a byte, which
    // a stream would write as a character. Without a FONT statement the whole part is left out.
    if (d.hasFont)
        out << " font=" << d.pointSize << ",'" << d.face << "'," << d.weight << "," << unsigned(d.italic)
            << "," << unsigned(d.charset);
    out << " menu=" << Text(d.menu) << " class=" << Text(d.windowClass);
    return out.str();
}

class KrcDialog : public krctest::CompileScriptTest {
protected:
    // The script's only dialog, or "<error>".
    std::string Header(const std::string& script)
    {
        krc::CompileOutput output;
        std::string error;
        if (!Compile(script, output, error))
            return "<" + error + ">";
        // The size is checked first because begin() of an empty map must not be dereferenced.
        // "<count>" matches no expected row, so a wrong number of dialogs fails the comparison.
        return output.script.dialogs.size() == 1 ? Describe(output.script.dialogs.begin()->second)
                                                 : "<count>";
    }

    // The first control of a dialog holding the statement.
    std::string Control(const std::string& statement, const char* kind = "DIALOG")
    {
        krc::CompileOutput output;
        std::string error;
        // The statement lands inside dialog 5 with IDC_X already defined, which is why most rows
        // expect id=100. It is the fourth line of the script.
        if (!Compile("#define IDC_X 100\n5 " + std::string(kind) + " 0, 0, 50, 50\nBEGIN\n  " + statement
                         + "\nEND\n",
                     output, error))
            return "<" + error + ">";
        // Exactly one control is required, so a statement parsed as two, or dropped, cannot pass.
        // The reference points into output, which lives until Describe has built its string.
        const auto& controls = output.script.dialogs.at(5).controls;
        return controls.size() == 1 ? Describe(controls[0]) : "<count>";
    }
};

TEST_F(KrcDialog, HeaderAndOptionStatements)
{
    struct Case {
        const char* id;
        const char* script;
        const char* expected;
    };
    // The default style is WS_POPUP | WS_BORDER | WS_SYSMENU, 80880000; CAPTION adds WS_CAPTION
    // (c00000) and gives 80c80000. A STYLE statement replaces the defaults and also stops CAPTION
    // from adding its bits, so 40000004 stays as written. FONT still adds DS_SETFONT (40), even to
    // STYLE 0. NOT clears bits gathered so far: f0 without 30 leaves c0. A charset that is not
    // given becomes 1. A MENU word that is a macro becomes an ordinal, and an undefined one stays
    // a name.
    const Case cases[] = {
        {"defaults", "1 DIALOG 1, 2, 30, 40\nBEGIN\nEND",
         "1,2,30,40 style=80880000 ex=0 help=0 caption='' menu=- class=-"},
        {"caption-adds-caption-style-without-style", "1 DIALOG 0, 0, 9, 9 CAPTION \"Hi\" { }",
         "0,0,9,9 style=80c80000 ex=0 help=0 caption='Hi' menu=- class=-"},
        {"style-replaces-defaults", "1 DIALOG 0, 0, 9, 9 STYLE 0x40000000 | 0x4 CAPTION \"Hi\" { }",
         "0,0,9,9 style=40000004 ex=0 help=0 caption='Hi' menu=- class=-"},
        {"font-sets-ds-setfont", "1 DIALOG 0, 0, 9, 9 STYLE 0 FONT 8, \"MS Shell Dlg\" { }",
         "0,0,9,9 style=40 ex=0 help=0 caption='' font=8,'MS Shell Dlg',0,0,1 menu=- class=-"},
        {"dialogex-font-weight-italic-charset",
         "1 DIALOGEX 0, 0, 9, 9, 77 STYLE 0 FONT 9, \"Tahoma\", 700, 1, 238 {}",
         "EX 0,0,9,9 style=40 ex=0 help=77 caption='' font=9,'Tahoma',700,1,238 menu=- class=-"},
        {"dialogex-font-partial", "1 DIALOGEX 0, 0, 9, 9 STYLE 0 FONT 9, \"Tahoma\", 400 {}",
         "EX 0,0,9,9 style=40 ex=0 help=0 caption='' font=9,'Tahoma',400,0,1 menu=- class=-"},
        {"exstyle-menu-class",
         "#define IDR_M 300\n1 DIALOG 0, 0, 9, 9 STYLE 0 EXSTYLE 0x200 MENU IDR_M CLASS \"Mine\" {}",
         "0,0,9,9 style=0 ex=200 help=0 caption='' menu=#300 class='Mine'"},
        {"menu-by-name", "1 DIALOG 0, 0, 9, 9 STYLE 0 MENU MAINMENU CLASS 7 {}",
         "0,0,9,9 style=0 ex=0 help=0 caption='' menu='MAINMENU' class=#7"},
        {"menu-by-name-before-brace", "1 DIALOG 0, 0, 9, 9 STYLE 0 MENU MAINMENU {}",
         "0,0,9,9 style=0 ex=0 help=0 caption='' menu='MAINMENU' class=-"},
        {"ignored-options",
         "1 DIALOG DISCARDABLE 0, 0, 9, 9 STYLE 0 LANGUAGE 9, 1 VERSION 2 CHARACTERISTICS 3 {}",
         "0,0,9,9 style=0 ex=0 help=0 caption='' menu=- class=-"},
        {"negative-position-lower-case", "1 dialogex -5, -(3), 9, 9 style 0 caption \"a\" \"b\" begin end",
         "EX -5,-3,9,9 style=0 ex=0 help=0 caption='ab' menu=- class=-"},
        {"style-not-clears", "1 DIALOG 0, 0, 9, 9 STYLE 0xF0 | NOT 0x30 { }",
         "0,0,9,9 style=c0 ex=0 help=0 caption='' menu=- class=-"},
    };
    for (const Case& c : cases) {
        // Adds the row's id to a failure message; as the check below does not stop the test, the
        // rows after a failing one still run.
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Header(c.script), c.expected);
    }
}

// The written style is merged into the statement's defaults. NOT can remove a default: EDITTEXT
// starts at 50810000 and loses 800000 and 10000000, leaving 40010000. The low bits that hold the
// control's kind are replaced, not or-ed: COMBOBOX defaults to kind 1, and 0x2 | 0x100 gives 102,
// not 103. A style without a kind keeps the default one, so ICON with 0x200 ends in 203. CONTROL
// starts from WS_CHILD | WS_VISIBLE alone, so its caller must write WS_TABSTOP to get it.
TEST_F(KrcDialog, ControlStatementsAndTheirDefaults)
{
    struct Case {
        const char* id;
        const char* statement;
        const char* expected;
    };
    // WS_CHILD | WS_VISIBLE = 50000000, WS_GROUP 20000, WS_TABSTOP 10000, WS_BORDER 800000.
    const Case cases[] = {
        {"ltext", "LTEXT \"a\", IDC_X, 1, 2, 3, 4", "Static 'a' id=100 1,2,3,4 style=50020000"},
        {"rtext", "RTEXT \"a\", IDC_X, 1, 2, 3, 4", "Static 'a' id=100 1,2,3,4 style=50020002"},
        {"ctext", "CTEXT \"a\", IDC_X, 1, 2, 3, 4", "Static 'a' id=100 1,2,3,4 style=50020001"},
        {"pushbutton", "PUSHBUTTON \"a\", IDC_X, 1, 2, 3, 4", "Button 'a' id=100 1,2,3,4 style=50010000"},
        {"defpushbutton", "DEFPUSHBUTTON \"a\", IDC_X, 1, 2, 3, 4",
         "Button 'a' id=100 1,2,3,4 style=50010001"},
        {"checkbox", "CHECKBOX \"a\", IDC_X, 1, 2, 3, 4", "Button 'a' id=100 1,2,3,4 style=50010002"},
        {"autocheckbox", "AUTOCHECKBOX \"a\", IDC_X, 1, 2, 3, 4", "Button 'a' id=100 1,2,3,4 style=50010003"},
        {"radiobutton", "RADIOBUTTON \"a\", IDC_X, 1, 2, 3, 4", "Button 'a' id=100 1,2,3,4 style=50010004"},
        {"state3", "STATE3 \"a\", IDC_X, 1, 2, 3, 4", "Button 'a' id=100 1,2,3,4 style=50010005"},
        {"auto3state", "AUTO3STATE \"a\", IDC_X, 1, 2, 3, 4", "Button 'a' id=100 1,2,3,4 style=50010006"},
        {"groupbox", "GROUPBOX \"a\", IDC_X, 1, 2, 3, 4", "Button 'a' id=100 1,2,3,4 style=50000007"},
        {"autoradiobutton", "AUTORADIOBUTTON \"a\", IDC_X, 1, 2, 3, 4",
         "Button 'a' id=100 1,2,3,4 style=50010009"},
        {"edittext", "EDITTEXT IDC_X, 1, 2, 3, 4", "Edit - id=100 1,2,3,4 style=50810000"},
        {"combobox", "COMBOBOX IDC_X, 1, 2, 3, 4", "ComboBox - id=100 1,2,3,4 style=50010001"},
        {"listbox", "LISTBOX IDC_X, 1, 2, 3, 4", "ListBox - id=100 1,2,3,4 style=50800001"},
        {"scrollbar", "SCROLLBAR IDC_X, 1, 2, 3, 4", "ScrollBar - id=100 1,2,3,4 style=50000000"},
        {"icon-without-size", "ICON 300, IDC_X, 1, 2", "Static #300 id=100 1,2,0,0 style=50000003"},
        {"icon-with-size-and-style", "ICON \"#301\", IDC_X, 1, 2, 3, 4, 0x200",
         "Static #301 id=100 1,2,3,4 style=50000203"},
        {"added-style", "EDITTEXT IDC_X, 1, 2, 3, 4, 0x80 | 0x4", "Edit - id=100 1,2,3,4 style=50810084"},
        {"not-removes-defaults", "EDITTEXT IDC_X, 1, 2, 3, 4, NOT 0x800000 | NOT 0x10000000",
         "Edit - id=100 1,2,3,4 style=40010000"},
        {"kind-replaces-default-kind", "COMBOBOX IDC_X, 1, 2, 3, 4, 0x2 | 0x100",
         "ComboBox - id=100 1,2,3,4 style=50010102"},
        {"rtext-with-center", "RTEXT \"a\", IDC_X, 1, 2, 3, 4, 0x1",
         "Static 'a' id=100 1,2,3,4 style=50020001"},
        {"exstyle", "PUSHBUTTON \"a\", IDC_X, 1, 2, 3, 4, 0, 0x200",
         "Button 'a' id=100 1,2,3,4 style=50010000 ex=200 help=0"},
        {"control-quoted-class", "CONTROL \"t\", IDC_X, \"msctls_trackbar32\", 0x1 | 0x10000, 1, 2, 3, 4",
         "msctls_trackbar32 't' id=100 1,2,3,4 style=50010001"},
        {"control-keyword-class", "CONTROL \"t\", IDC_X, button, 0x3, 1, 2, 3, 4",
         "Button 't' id=100 1,2,3,4 style=50000003"},
        {"control-not-visible", "CONTROL \"\", IDC_X, \"Static\", NOT 0x10000000 | 0xE, 1, 2, 3, 4",
         "Static '' id=100 1,2,3,4 style=4000000e"},
        {"control-ordinal-text", "CONTROL 154, IDC_X, \"Static\", 0xE, 1, 2, 3, 4",
         "Static #154 id=100 1,2,3,4 style=5000000e"},
        {"control-hash-text", "CONTROL \"#154\", IDC_X, \"Static\", 0xE, 1, 2, 3, 4",
         "Static #154 id=100 1,2,3,4 style=5000000e"},
        {"hash-not-a-number-stays-text", "LTEXT \"#1a\", IDC_X, 1, 2, 3, 4",
         "Static '#1a' id=100 1,2,3,4 style=50020000"},
        {"static-id-in-dialog", "LTEXT \"a\", -1, 1, 2, 3, 4", "Static 'a' id=65535 1,2,3,4 style=50020000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Control uses DIALOG unless told otherwise, so ids here are 16 bits wide and -1 is
        // expected as 65535. A text such as "#154" becomes an ordinal only if digits alone follow
        // the '#'; "#1a" stays text.
        EXPECT_EQ(Control(c.statement), c.expected);
    }
}

// The same statements in a DIALOGEX keep 32-bit ids: -1 becomes 4294967295 instead of 65535, and
// 70000 is accepted. The help id is the number after the extended style, so that style has to be
// written, even as 0, to reach it.
TEST_F(KrcDialog, ExtendedControlsHaveHelpIdsAndWideIds)
{
    struct Case {
        const char* id;
        const char* statement;
        const char* expected;
    };
    const Case cases[] = {
        {"help-id", "PUSHBUTTON \"a\", IDC_X, 1, 2, 3, 4, 0, 0x200, 55",
         "Button 'a' id=100 1,2,3,4 style=50010000 ex=200 help=55"},
        {"control-help-id", "CONTROL \"a\", IDC_X, \"Button\", 0, 1, 2, 3, 4, 0, 9",
         "Button 'a' id=100 1,2,3,4 style=50000000 ex=0 help=9"},
        {"static-id-32-bit", "LTEXT \"a\", -1, 1, 2, 3, 4",
         "Static 'a' id=4294967295 1,2,3,4 style=50020000"},
        {"large-id", "EDITTEXT 70000, 1, 2, 3, 4", "Edit - id=70000 1,2,3,4 style=50810000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Control(c.statement, "DIALOGEX"), c.expected);
    }
}

// The ids 3, 1, 2 are neither rising nor falling, and read backwards they give 2, 1, 3, so a
// sorted or reversed list would fail.
TEST_F(KrcDialog, ControlsKeepTheirOrder)
{
    krc::CompileOutput output;
    std::string error;
    // A failed compile must end the test here, since at(3) below would throw on a missing dialog.
    ASSERT_TRUE(Compile("3 DIALOG 0,0,9,9 { EDITTEXT 3,0,0,1,1\n LTEXT \"x\",1,0,0,1,1\n LISTBOX 2,0,0,1,1 }",
                        output, error))
        << error;
    const auto& controls = output.script.dialogs.at(3).controls;
    // Stops the test on a wrong count, because the indexing below would read past the end.
    ASSERT_EQ(controls.size(), 3u);
    EXPECT_EQ(controls[0].id, 3u);
    EXPECT_EQ(controls[1].id, 1u);
    EXPECT_EQ(controls[2].id, 2u);
    EXPECT_EQ(controls[2].location.line, 3);
}

TEST_F(KrcDialog, FaultsNameFileAndLine)
{
    struct Case {
        const char* id;
        const char* script;
        const char* expected;
    };
    // Range rows use values outside the field: 40000 is above the signed 16-bit limit 32767, 256
    // is one past a byte, and 70000 does not fit a 16-bit id. In the caption row the script itself
    // holds the escape \xe9, which becomes a lone byte that is not valid UTF-8.
    const Case cases[] = {
        {"undefined-name", "\nIDD_NOWHERE DIALOG 0, 0, 9, 9 {}",
         "main.rc:2: error: undefined identifier 'IDD_NOWHERE' (a dialog is named by a number)"},
        {"duplicate", "1 DIALOG 0,0,9,9 {}\n\n1 DIALOGEX 0,0,9,9 {}",
         "main.rc:3: error: dialog id 1 is defined twice (first at "},
        {"missing-comma", "1 DIALOG 0 0, 9, 9 {}", "main.rc:1: error: expected ',' in DIALOG, found '0'"},
        {"position-range", "1 DIALOG 0, 40000, 9, 9 {}",
         "main.rc:1: error: the dialog's y 40000 is out of the range -32768..32767"},
        {"no-begin", "1 DIALOG 0, 0, 9, 9\nLTEXT \"a\", 1, 0, 0, 1, 1\n",
         "main.rc:2: error: expected BEGIN or '{' after the DIALOG header, found 'LTEXT'"},
        {"no-end", "1 DIALOG 0, 0, 9, 9\nBEGIN\n LTEXT \"a\", 1, 0, 0, 1, 1\n",
         "main.rc:1: error: DIALOG has no END"},
        {"unknown-control", "1 DIALOG 0, 0, 9, 9\nBEGIN\n\n  BUTTON \"a\", 1, 0, 0, 1, 1\nEND",
         "main.rc:4: error: unknown control statement 'BUTTON'"},
        {"control-missing-size", "1 DIALOG 0, 0, 9, 9\nBEGIN\n  LTEXT \"a\", 1, 0, 0\nEND",
         "main.rc:4: error: expected ',' in LTEXT, found 'END'"},
        {"help-id-in-dialog", "1 DIALOG 0, 0, 9, 9\nBEGIN\n  LTEXT \"a\", 1, 0, 0, 1, 1, 0, 0, 5\nEND",
         "main.rc:3: error: a control's help id needs a DIALOGEX template"},
        {"wide-id-in-dialog", "1 DIALOG 0, 0, 9, 9\nBEGIN\n  EDITTEXT 70000, 0, 0, 1, 1\nEND",
         "main.rc:3: error: control id 70000 does not fit in 16 bits (DIALOGEX allows 32)"},
        {"control-bad-class", "1 DIALOG 0, 0, 9, 9\nBEGIN\n  CONTROL \"a\", 1, WIDGET, 0, 0, 0, 1, 1\nEND",
         "main.rc:3: error: expected the control's class, found 'WIDGET'"},
        {"control-empty-class", "1 DIALOG 0, 0, 9, 9\nBEGIN\n  CONTROL \"a\", 1, \"\", 0, 0, 0, 1, 1\nEND",
         "main.rc:3: error: the control's class must be a non-empty UTF-8 name"},
        {"font-without-face", "1 DIALOG 0, 0, 9, 9\nFONT 8\nBEGIN END",
         "main.rc:3: error: expected ',' in FONT"},
        {"italic-range", "1 DIALOGEX 0, 0, 9, 9\nFONT 8, \"A\", 400, 256\nBEGIN END",
         "main.rc:2: error: the italic flag 256 does not fit in a byte"},
        {"invalid-utf8-caption", "1 DIALOG 0, 0, 9, 9\nCAPTION \"caf\\xe9\"\nBEGIN END",
         "main.rc:2: error: the caption is not valid UTF-8"},
        {"undefined-control-id",
         "1 DIALOG 0, 0, 9, 9\nBEGIN\n  PUSHBUTTON \"a\", IDC_NOWHERE, 0, 0, 1, 1\nEND",
         "main.rc:3: error: undefined identifier 'IDC_NOWHERE'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const std::string error = Fault(c.script);
        // Searching from position 0 for a match at 0 makes this a "starts with" test, so a row may
        // stop early, as the duplicate row does before the place of the first definition.
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error;
    }
}

}  // namespace
