// ACCELERATORS: every form of key (character, "^X", number, VK_ name, letters
// as virtual keys), the options, entries kept in their order (repeated keys
// included), the emitted table, and the faults, each with its file and line.
#include <gtest/gtest.h>

#include <sstream>

#include "tests/tools/rc/CompileScript.h"

namespace {

// Checks accelerator tables in two views: the entries parsed from a script and the C++ source
// generated for them. Entries() wraps a table body in a small script, compiles it through the base
// fixture and flattens the result to one string, so a whole table is compared at once. Faults go
// through Fault() instead, and the start of the message is compared. The cases of one test share a
// folder, where each compile writes main.rc again.
class KrcAccelerators : public krctest::CompileScriptTest {
protected:
    // Table 7's entries as "flags:key:command" rows, or "<error>".
    std::string Entries(const std::string& body)
    {
        krc::CompileOutput output;
        std::string error;
        // The body must land in table 7, because at(7) below throws if that table is absent. A
        // failed compile comes back in angle brackets, so a mismatch prints the compiler's own
        // message.
        if (!Compile("#define ID_CMD 300\n7 ACCELERATORS\nBEGIN\n" + body + "\nEND\n", output, error))
            return "<" + error + ">";
        std::ostringstream out;
        // Position 0 means nothing is written yet, so spaces go only between entries and an empty
        // table gives an empty string. std::hex stays in force for flags and key until std::dec.
        // The cast prints flags as a number even if its type is character-sized.
        for (const krc::AcceleratorEntry& entry : output.script.accelerators.at(7).entries)
            out << (out.tellp() > 0 ? " " : "") << std::hex << unsigned(entry.flags) << ":" << entry.key
                << ":" << std::dec << entry.command;
        return out.str();
    }
};

TEST_F(KrcAccelerators, KeysAndOptions)
{
    struct Case {
        const char* id;
        const char* body;
        const char* expected;  // flags (hex) : key (hex) : command
    };
    // Flags add up from VIRTKEY 1, NOINVERT 2, SHIFT 4, CONTROL 8 and ALT 10 hex, so all five give
    // 1f. A "^X" key becomes the letter's place in the alphabet in either case: "^z" is 26, hex
    // 1a. With VIRTKEY a letter is upper-cased, while a plain character keeps its case.
    const Case cases[] = {
        {"character", "\"x\", ID_CMD", "0:78:300"},
        {"character-ascii-option", "\"X\", 1, ASCII", "0:58:1"},
        {"control-character", "\"^C\", 2", "0:3:2"},
        {"control-lower-case", "\"^z\", 2", "0:1a:2"},
        {"character-with-alt", "\"k\", 3, ASCII, ALT", "10:6b:3"},
        {"number-is-character", "65, 4", "0:41:4"},
        {"virtual-key-name", "VK_F1, 5, VIRTKEY", "1:70:5"},
        {"function-key-24", "VK_F24, 5, VIRTKEY", "1:87:5"},
        {"numpad", "VK_NUMPAD7, 5, VIRTKEY", "1:67:5"},
        {"all-modifiers", "VK_DELETE, 6, VIRTKEY, CONTROL, SHIFT, ALT, NOINVERT", "1f:2e:6"},
        {"options-any-case-without-commas", "VK_SPACE, 6, virtkey control", "9:20:6"},
        {"letter-as-virtual-key-upper-cased", "\"a\", 7, VIRTKEY, CONTROL", "9:41:7"},
        {"digit-as-virtual-key", "\"5\", 7, VIRTKEY", "1:35:7"},
        {"number-as-virtual-key", "187, 8, VIRTKEY, CONTROL", "9:bb:8"},
        {"several-entries-in-order",
         "VK_RETURN, 10, VIRTKEY\nVK_RETURN, 11, VIRTKEY, SHIFT\n\"^S\", 12\n\"s\", 13",
         "1:d:10 5:d:11 0:13:12 0:73:13"},
        {"repeated-key-kept-in-order", "VK_ESCAPE, 20, VIRTKEY\nVK_ESCAPE, 21, VIRTKEY", "1:1b:20 1:1b:21"},
        {"entry-after-options-without-comma", "VK_UP, 1, VIRTKEY VK_DOWN, 2, VIRTKEY", "1:26:1 1:28:2"},
        {"empty-table", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Entries(c.body), c.expected);
    }
}

// The script defines tables 9, 3 and 4 in that order, and the module must list them as 3, 4, 9.
TEST_F(KrcAccelerators, ModuleHoldsTablesSortedById)
{
    krc::CompileOutput output;
    std::string error;
    ASSERT_TRUE(
        Compile("9 ACCELERATORS { VK_F2, 5, VIRTKEY }\n3 ACCELERATORS DISCARDABLE BEGIN \"^A\", 6 END\n"
                "4 ACCELERATORS { }\n",
                output, error))
        << error;
    const std::string& src = output.source;
    // Each row is flags, key, command, here in decimal: 113 is VK_F2, hex 71.
    EXPECT_NE(
        src.find(
            "const platform::AcceleratorResourceEntry kAccelerators9Entries[] = {\n    {1, 113, 5},\n};"),
        std::string::npos)
        << src;
    // An empty table keeps its row, with nullptr for its entries and a count of 0, and still
    // counts towards the 3 below.
    EXPECT_NE(src.find("const platform::AcceleratorTableResource kAccelerators[] = {\n"
                       "    {3, kAccelerators3Entries, 1},\n    {4, nullptr, 0},\n    {9, "
                       "kAccelerators9Entries, 1},\n};"),
              std::string::npos)
        << src;
    EXPECT_NE(src.find(".accelerators = kAccelerators,\n    .acceleratorCount = 3,\n"), std::string::npos);
}

TEST_F(KrcAccelerators, FaultsNameFileAndLine)
{
    struct Case {
        const char* id;
        const char* script;
        const char* expected;
    };
    // A missing END is reported at the line of the table's statement, since the script has run out
    // by then. After a comma an unknown word is read as an option (CONTORL); without one it starts
    // a new entry and is reported as a key (SHFT).
    const Case cases[] = {
        {"no-end", "1 ACCELERATORS\nBEGIN\n  \"a\", 1\n", "main.rc:1: error: ACCELERATORS 1 has no END"},
        {"no-begin", "1 ACCELERATORS\n\"a\", 1\n",
         "main.rc:2: error: expected BEGIN or '{' after ACCELERATORS, found a string"},
        {"unknown-option", "1 ACCELERATORS\nBEGIN\n  VK_F1, 1, VIRTKEY, CONTORL\nEND",
         "main.rc:3: error: unknown accelerator option 'CONTORL'"},
        {"unknown-key-name", "1 ACCELERATORS\nBEGIN\n\n  VK_F25, 1, VIRTKEY\nEND",
         "main.rc:4: error: unknown key 'VK_F25'"},
        {"unknown-word-without-comma", "1 ACCELERATORS\nBEGIN\n  VK_F1, 1, VIRTKEY\n  SHFT VK_F2, 1\nEND",
         "main.rc:4: error: unknown key 'SHFT'"},
        {"long-string", "1 ACCELERATORS\nBEGIN\n  \"ab\", 1\nEND",
         "main.rc:3: error: unknown key \"ab\": a key is one ASCII character or '^' and a letter"},
        {"control-non-letter", "1 ACCELERATORS\nBEGIN\n  \"^1\", 1\nEND",
         "main.rc:3: error: unknown key \"^1\": '^' takes a letter"},
        {"empty-string", "1 ACCELERATORS\nBEGIN\n  \"\", 1\nEND",
         "main.rc:3: error: unknown key \"\": a key is one ASCII character or '^' and a letter"},
        {"name-without-virtkey", "1 ACCELERATORS\nBEGIN\n  VK_F1, 1\nEND",
         "main.rc:3: error: the key 'VK_F1' needs VIRTKEY"},
        {"shift-without-virtkey", "1 ACCELERATORS\nBEGIN\n  \"a\", 1, SHIFT\nEND",
         "main.rc:3: error: SHIFT and CONTROL need VIRTKEY (an ASCII key's character says them)"},
        {"ascii-and-virtkey", "1 ACCELERATORS\nBEGIN\n  65, 1, ASCII, VIRTKEY\nEND",
         "main.rc:3: error: an accelerator is ASCII or VIRTKEY, not both"},
        {"control-character-virtkey", "1 ACCELERATORS\nBEGIN\n  \"^A\", 1, VIRTKEY\nEND",
         "main.rc:3: error: a \"^X\" key is ASCII: write the letter with CONTROL for VIRTKEY"},
        {"punctuation-virtkey", "1 ACCELERATORS\nBEGIN\n  \"+\", 1, VIRTKEY\nEND",
         "main.rc:3: error: a VIRTKEY written as a string is a letter or a digit"},
        {"command-too-wide", "1 ACCELERATORS\nBEGIN\n  \"a\", 70000\nEND",
         "main.rc:3: error: accelerator command 70000 does not fit in 16 bits"},
        {"missing-comma", "1 ACCELERATORS\nBEGIN\n  \"a\" 1\nEND",
         "main.rc:3: error: expected ',' in an accelerator entry, found '1'"},
        {"trailing-comma", "1 ACCELERATORS {\n  \"a\", 1,\n}",
         "main.rc:3: error: expected an accelerator option, found '}'"},
        {"duplicate-table", "1 ACCELERATORS { }\n1 ACCELERATORS { }",
         "main.rc:2: error: accelerator table id 1 is defined twice (first at "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const std::string fault = Fault(c.script);
        // Only the start is compared, because the duplicate-table message goes on after "first at
        // ". substr stops at the end of a shorter fault, which then fails the comparison.
        EXPECT_EQ(fault.substr(0, std::string(c.expected).size()), c.expected) << fault;
    }
}

}  // namespace
