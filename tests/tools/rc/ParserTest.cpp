// Resource statements: string tables with their options and id expressions,
// and the faults a script can have, each with its file and line.
#include "tools/rc/Parser.h"

#include <gtest/gtest.h>

#include "tests/tools/rc/KrcTestSupport.h"

namespace {

// Compiles scripts written to a folder and checks the string table or the error that results.
// Strings flattens the parsed strings into one line, while Fault returns the message without the
// folder's path, so expected texts do not depend on where the temporary folder lies. Both write
// main.rc anew on each call, so the rows of a table can share one folder. A test that includes a
// second file must write it before calling them. The test framework builds a new fixture, and with
// it a new folder, for each test.
class KrcParser : public ::testing::Test {
protected:
    // The strings of a script as "id=text" rows in id order.
    std::string Strings(const std::string& script)
    {
        m_folder.Write("main.rc", script);
        krc::CompileOutput output;
        std::string error;
        if (!m_folder.Compile("main.rc", output, error))
            return "<" + error + ">";
        std::string rows;
        for (const auto& [id, definition] : output.script.strings) {
            // Puts the separator before each row but the first. The test holds even for an empty
            // text, because a finished row has at least its id and '='.
            if (!rows.empty())
                rows += '|';
            rows += std::to_string(id);
            rows += '=';
            rows += definition.text;
        }
        return rows;
    }

    std::string Fault(const std::string& script)
    {
        m_folder.Write("main.rc", script);
        krc::CompileOutput output;
        std::string error;
        if (m_folder.Compile("main.rc", output, error))
            return "<no error>";
        const std::string prefix = m_folder.Dir() + "/";
        // Only a path at the very start is cut off; one further inside the message, such as the
        // place of a first definition, keeps its folder.
        if (error.rfind(prefix, 0) == 0)
            error.erase(0, prefix.size());
        return error;
    }

    krctest::ScriptFolder m_folder;
};

TEST_F(KrcParser, StringTableForms)
{
    struct Case {
        const char* id;
        const char* script;
        const char* expected;
    };
    // Ids 0 and 65535 are the two ends of the allowed range. Literals that follow each other are
    // joined even across a line break, so four pieces give "abcd", and the memory, language and
    // version options leave the strings unchanged.
    const Case cases[] = {
        {"begin-end", "STRINGTABLE\nBEGIN\n 1 \"one\"\n 2 \"two\"\nEND", "1=one|2=two"},
        {"braces", "STRINGTABLE { 1 \"one\" }", "1=one"},
        {"commas", "STRINGTABLE BEGIN 1, \"one\" 2,\"two\" END", "1=one|2=two"},
        {"lower-case-keywords", "stringtable begin 1 \"one\" end", "1=one"},
        {"concatenation", "STRINGTABLE BEGIN 1 \"a\" \"b\"\n  \"c\" L\"d\" END", "1=abcd"},
        {"sorted-by-id", "STRINGTABLE BEGIN 9 \"nine\" 3 \"three\" END", "3=three|9=nine"},
        {"blocks-merge", "STRINGTABLE BEGIN 2 \"b\" END\nSTRINGTABLE BEGIN 1 \"a\" END", "1=a|2=b"},
        {"memory-options", "STRINGTABLE DISCARDABLE PRELOAD MOVEABLE PURE BEGIN 1 \"a\" END", "1=a"},
        {"language-option", "STRINGTABLE LANGUAGE 9, 1 CHARACTERISTICS 3 VERSION 2 BEGIN 1 \"a\" END", "1=a"},
        {"top-level-language",
         "LANGUAGE 0x09, 0x01\nVERSION 1\nCHARACTERISTICS 2\nSTRINGTABLE BEGIN 1 \"a\" END", "1=a"},
        {"empty-table", "STRINGTABLE BEGIN END", ""},
        {"empty-script", "// nothing\n", ""},
        {"empty-text", "STRINGTABLE BEGIN 1 \"\" END", "1="},
        {"highest-id", "STRINGTABLE BEGIN 65535 \"top\" 0 \"zero\" END", "0=zero|65535=top"},
        {"utf8-text", "STRINGTABLE BEGIN 1 \"Caf\xc3\xa9\" END", "1=Caf\xc3\xa9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Strings(c.script), c.expected);
    }
}

TEST_F(KrcParser, IdExpressions)
{
    struct Case {
        const char* id;
        const char* expression;
        uint32_t value;
    };
    // Operators bind as in C, and the values are picked so that a wrong grouping shows. 1 | 6 & 2
    // is 1 | 2 = 3, but grouped from the left it would be 7 & 2 = 2. 6 & 2 + 1 is 6 & 3 = 2, where
    // the other grouping gives 3. 10 - 2 + 3 must be 11, not 5. In the last row only the result
    // has to fit an id, not the operands.
    const Case cases[] = {
        {"macro", "BASE", 1000},
        {"plus", "BASE + 1", 1001},
        {"left-to-right", "10 - 2 + 3", 11},
        {"or", "BASE | 0x7", 1007},
        {"and-binds-tighter-than-or", "1 | 6 & 2", 3},
        {"plus-binds-tighter-than-and", "6 & 2 + 1", 2},
        {"complement", "0xFFFF & ~1", 0xFFFE},
        {"unary-minus", "-(-5)", 5},
        {"unary-plus", "+7", 7},
        {"parentheses", "(BASE | 0x11) & ~1", 1016},
        {"long-suffix", "42L", 42},
        {"wraps-into-range", "0x10005 - 0x10000", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The expression stands where the string's id belongs, and the literal after it ends it.
        // The value is then read back as the id in the row.
        std::string script =
            "#define BASE 1000\nSTRINGTABLE BEGIN " + std::string(c.expression) + " \"x\" END";
        EXPECT_EQ(Strings(script), std::to_string(c.value) + "=x");
    }
}

TEST_F(KrcParser, TextAndIdsFromIncludedHeader)
{
    // The header has to exist before Strings compiles the script. IDS_BYE is built from another
    // macro, so 101 appears only if macros inside a macro's value are expanded too.
    m_folder.Write("Ids.h", "#pragma once\n#define IDS_HELLO 100\n#define IDS_BYE (IDS_HELLO + 1)\n");
    EXPECT_EQ(Strings("#include \"Ids.h\"\nSTRINGTABLE BEGIN IDS_BYE \"bye\" IDS_HELLO \"hello\" END"),
              "100=hello|101=bye");
}

TEST_F(KrcParser, FaultsNameFileAndLine)
{
    struct Case {
        const char* id;
        const char* script;
        const char* expected;
    };
    const Case cases[] = {
        {"duplicate-id", "STRINGTABLE\nBEGIN\n  5 \"a\"\n  6 \"b\"\n  (4+1) \"c\"\nEND",
         "main.rc:5: error: string id 5 is defined twice (first at "},
        {"duplicate-across-blocks", "STRINGTABLE { 5 \"a\" }\nSTRINGTABLE { 5 \"b\" }",
         "main.rc:2: error: string id 5 is defined twice"},
        {"unknown-type", "\n\nIDR_MAIN MENUEX\nBEGIN\nEND\n",
         "main.rc:3: error: unknown resource type 'MENUEX'"},
        {"unknown-statement", "\n+ 5\n", "main.rc:2: error: expected a resource statement, found '+'"},
        {"statement-without-type", "STRINGTABLE { 1 \"a\" }\n7 \"x\"\n",
         "main.rc:2: error: unknown resource statement starting with '7'"},
        {"id-out-of-range", "STRINGTABLE BEGIN\n65536 \"x\"\nEND",
         "main.rc:2: error: string id 65536 is out of the range"},
        {"negative-id", "STRINGTABLE BEGIN\n-1 \"x\"\nEND",
         "main.rc:2: error: string id 4294967295 is out of the range"},
        {"undefined-id", "STRINGTABLE BEGIN\n  1 \"a\"\n  IDS_NOWHERE \"b\"\nEND",
         "main.rc:3: error: undefined identifier 'IDS_NOWHERE'"},
        {"missing-text", "STRINGTABLE BEGIN\n  1 \"a\"\n  2\nEND",
         "main.rc:4: error: expected the text of string 2, found 'END'"},
        {"missing-end", "STRINGTABLE\nBEGIN\n  1 \"a\"\n", "main.rc:1: error: STRINGTABLE has no END"},
        {"missing-begin", "STRINGTABLE\n  1 \"a\"\nEND",
         "main.rc:2: error: expected BEGIN or '{' after STRINGTABLE"},
        {"unbalanced-parenthesis", "STRINGTABLE BEGIN\n(1 \"a\"\nEND",
         "main.rc:2: error: expected ')' in expression"},
        {"invalid-utf8", "STRINGTABLE BEGIN\n\n 1 \"caf\\xe9\"\nEND",
         "main.rc:3: error: the text of string 1 is not valid UTF-8"},
        {"bad-language", "LANGUAGE 9\nSTRINGTABLE BEGIN END", "main.rc:2: error: expected ',' in LANGUAGE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        std::string error = Fault(c.script);
        // Fault returns "<no error>" for a script that compiles, which begins like none of the
        // expected messages, so such a row fails as well.
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error;
    }
}

TEST_F(KrcParser, DuplicateNamesBothPlaces)
{
    m_folder.Write("more.rc", "STRINGTABLE BEGIN\n  IDS_X \"again\"\nEND\n");
    std::string error =
        Fault("#define IDS_X 12\nSTRINGTABLE BEGIN\n  IDS_X \"first\"\nEND\n#include \"more.rc\"\n");
    EXPECT_EQ(error,
              "more.rc:2: error: string id 12 is defined twice (first at " + m_folder.Path("main.rc")
                  + ":3)");
}

}  // namespace
