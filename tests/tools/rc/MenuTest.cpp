// MENU: popups, items and separators in the order written with their depth,
// the item options as MF_* bits, the generated table, and the faults (unknown
// options, missing ends, bad ids), each with its file and line.
#include <gtest/gtest.h>

#include <sstream>

#include "tests/tools/rc/CompileScript.h"

namespace {

// One line per item: depth, flags in hex, id and text.
std::string Describe(const krc::MenuDefinition& menu)
{
    std::ostringstream out;
    for (const krc::MenuItemDefinition& item : menu.items)
        out << item.depth << ":" << std::hex << item.flags << std::dec << ":" << item.id << ":" << item.text
            << "@" << item.location.line << ";";
    return out.str();
}

class KrcMenu : public krctest::CompileScriptTest {
protected:
    // The script's menu 1, or "<error>".
    std::string Items(const std::string& script)
    {
        krc::CompileOutput output;
        std::string error;
        if (!Compile(script, output, error))
            return "<" + error + ">";
        // Looking the menu up with find turns a missing menu into a readable mismatch, where at()
        // would throw.
        auto it = output.script.menus.find(1);
        return it != output.script.menus.end() ? Describe(it->second) : "<no menu 1>";
    }
};

TEST_F(KrcMenu, ItemsInOrderWithDepthAndOptions)
{
    struct Case {
        const char* id;
        const char* script;
        const char* expected;
    };
    // Flags add up per item: CHECKED (8) with GRAYED (1) gives 9, INACTIVE (2) with MENUBREAK (40)
    // gives 42, MENUBARBREAK (20) with HELP (4000) gives 4020, and a grayed POPUP (10) gives 11.
    // The items form a flat list in which depth alone shows the nesting: a popup's items follow it
    // one level deeper, and the next item after its END is back at the popup's own depth. Popups
    // and separators have id 0, and a separator also has empty text.
    const Case cases[] = {
        {"empty", "1 MENU BEGIN END", ""},
        {"popup-items-separator",
         "#define ID_NEW 100\n1 MENU DISCARDABLE\nBEGIN\n  POPUP \"&File\"\n  BEGIN\n"
         "    MENUITEM \"&New\\tCtrl+N\", ID_NEW\n    MENUITEM SEPARATOR\n    MENUITEM \"E&xit\", 57665\n"
         "  END\nEND\n",
         "0:10:0:&File@4;1:0:100:&New\tCtrl+N@6;1:800:0:@7;1:0:57665:E&xit@8;"},
        {"options-with-and-without-commas",
         "1 MENU { MENUITEM \"a\", 1, CHECKED GRAYED MENUITEM \"b\", 2, INACTIVE, MENUBREAK\n"
         "MENUITEM \"c\", 3, MENUBARBREAK, HELP }",
         "0:9:1:a@1;0:42:2:b@1;0:4020:3:c@2;"},
        {"popup-options-and-nesting",
         "1 MENU { POPUP \"p\", GRAYED { POPUP \"q\" { MENUITEM \"r\", 7 } } MENUITEM \"s\", 8 }",
         "0:11:0:p@1;1:10:0:q@1;2:0:7:r@1;0:0:8:s@1;"},
        {"lower-case-keywords", "1 menu begin popup \"p\" begin menuitem \"x\", 5, checked end end",
         "0:10:0:p@1;1:8:5:x@1;"},
        {"utf8-text", "#pragma code_page(65001)\n1 MENU { MENUITEM \"Caf\xc3\xa9\", 9 }",
         "0:0:9:Caf\xc3\xa9@2;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Items(c.script), c.expected);
    }
}

TEST_F(KrcMenu, FaultsNameFileAndLine)
{
    struct Case {
        const char* id;
        const char* script;
        const char* expected;
    };
    const Case cases[] = {
        {"unknown-option", "1 MENU\nBEGIN\n  MENUITEM \"a\", 1, BOLD\nEND",
         "main.rc:3: error: unknown menu option 'BOLD' after MENUITEM"},
        {"unknown-popup-option", "1 MENU\nBEGIN\n  POPUP \"a\", SHINY\n  BEGIN\n  END\nEND",
         "main.rc:3: error: unknown menu option 'SHINY' after POPUP"},
        {"unterminated-menu", "1 MENU\nBEGIN\n  MENUITEM \"a\", 1\n", "main.rc:1: error: 'MENU' has no END"},
        {"unterminated-popup", "1 MENU\nBEGIN\n  POPUP \"a\"\n  BEGIN\n    MENUITEM \"b\", 2\n",
         "main.rc:3: error: 'POPUP' has no END"},
        {"popup-without-block", "1 MENU\nBEGIN\n  POPUP \"a\"\n  MENUITEM \"b\", 2\nEND",
         "main.rc:4: error: expected BEGIN or '{' after POPUP"},
        {"item-without-id", "1 MENU\nBEGIN\n  MENUITEM \"a\"\nEND", "main.rc:4: error: expected ','"},
        {"item-without-text", "1 MENU\nBEGIN\n  MENUITEM 5, 1\nEND",
         "main.rc:3: error: expected the item's text"},
        {"id-too-large", "1 MENU\nBEGIN\n  MENUITEM \"a\", 70000\nEND",
         "main.rc:3: error: menu item id 70000 is out of the range 0..65535"},
        {"unknown-statement", "1 MENU\nBEGIN\n  BUTTON \"a\", 1\nEND",
         "main.rc:3: error: expected MENUITEM or POPUP, found 'BUTTON'"},
        {"missing-begin", "1 MENU\nMENUITEM \"a\", 1", "main.rc:2: error: expected BEGIN or '{' after MENU"},
        {"defined-twice", "1 MENU { }\n\n1 MENU { }",
         "main.rc:3: error: menu id 1 is defined twice (first at"},
        {"undefined-name", "IDR_MAIN MENU { }", "main.rc:1: error: undefined identifier 'IDR_MAIN'"},
        {"invalid-utf8", "#pragma code_page(65001)\n1 MENU { MENUITEM \"\xe9\", 1 }",
         "main.rc:2: error: the item's text is not valid UTF-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        krc::CompileOutput output;
        std::string error;
        // A script that compiles by mistake fails here, and the row's id from the trace tells
        // which one it was.
        EXPECT_FALSE(Compile(c.script, output, error));
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error;
    }
}

TEST_F(KrcMenu, DeepNestingIsBounded)
{
    std::string script = "1 MENU {";
    for (int i = 0; i < 40; ++i)
        script += " POPUP \"p\" {";
    // One brace closes the menu and 40 close the popups. The script is balanced, so the depth
    // limit is the only fault it can be refused for.
    script += std::string(41, '}');
    krc::CompileOutput output;
    std::string error;
    EXPECT_FALSE(Compile(script, output, error));
    EXPECT_NE(error.find("popups nest deeper than 16 levels"), std::string::npos) << error;
}

TEST_F(KrcMenu, EmitsItemTableAndMenuFields)
{
    krc::CompileOutput output;
    std::string error;
    ASSERT_TRUE(
        Compile("1 MENU { POPUP \"&F\" { MENUITEM \"a\\tb\", 3, CHECKED } }\n2 MENU { }", output, error))
        << error;
    // Each row holds depth, flags, id and text, with the flags in decimal: MF_POPUP is 16u and
    // MF_CHECKED is 8u. The script's \t becomes a tab when read and must be written as an escape
    // again in the generated literal.
    EXPECT_NE(output.source.find("const platform::MenuItemResource kMenu1Items[] = {\n"
                                 "    {0, 16u, 0u, \"&F\"},\n    {1, 8u, 3u, \"a\\tb\"},\n};"),
              std::string::npos)
        << output.source;
    // A menu's entry is its id, its item table and the item count. An empty menu gets nullptr and
    // 0, since C++ has no arrays of length zero.
    EXPECT_NE(output.source.find("    {1, kMenu1Items, 2},\n    {2, nullptr, 0},\n"), std::string::npos);
    EXPECT_NE(output.source.find(".menus = kMenus,\n    .menuCount = 2,\n"), std::string::npos);
}

}  // namespace
