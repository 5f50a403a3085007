// A link's command line split into a program and its arguments: blanks
// separate, double quotes group and go, and nothing a shell would read is
// special.
#include "platform/os/LinkArguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks how a link's command line is taken apart, in two table-driven tests. One splits a
// parameter string into arguments, and this helper turns the resulting CStrings into standard
// strings that gtest can compare and print. The other separates the program from its parameters,
// which stay one unsplit string.
std::vector<std::string> Texts(const std::vector<CString>& list)
{
    std::vector<std::string> texts;
    for (const CString& item : list)
        texts.emplace_back(item.view());
    return texts;
}

}  // namespace

TEST(LinkArguments, SplitAtBlanksQuotesGroup)
{
    struct Row {
        const char* id;
        const char* parameters;
        std::vector<std::string> arguments;
    };
    // A quote switches grouping on or off without ending the word: a"b c"d e keeps the blank
    // between the quotes and gives "ab cd" and "e". An opening quote also begins an argument, so
    // "" yields an empty one. A backslash does not escape the quote after it.
    const Row rows[] = {
        {"empty", "", {}},
        {"blanks only", " \t  ", {}},
        {"one", "file.txt", {"file.txt"}},
        {"runs of blanks", "  a \t b   c ", {"a", "b", "c"}},
        {"quoted blank", "\"my file.txt\" -x", {"my file.txt", "-x"}},
        {"quote inside a word", "a\"b c\"d e", {"ab cd", "e"}},
        {"empty quotes", "\"\" x", {"", "x"}},
        {"open quote runs to the end", "-o \"out put", {"-o", "out put"}},
        {"lone quote", "\"", {""}},
        {"metacharacters stay",
         "$HOME `id` a;b c|d *.txt ~/x",
         {"$HOME", "`id`", "a;b", "c|d", "*.txt", "~/x"}},
        {"metacharacters in one argument", "\"$(rm -rf ~); `id` | cat *\"", {"$(rm -rf ~); `id` | cat *"}},
        {"backslashes are characters", "C:\\dir\\f \\\"x", {"C:\\dir\\f", "\\x"}},
        {"newline is a character", "a\nb c", {"a\nb", "c"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(Texts(platform::SplitLinkArguments(row.parameters)), row.arguments);
    }
}

TEST(LinkArguments, ProgramLineSplitsAtTheQuoteOrTheFirstBlank)
{
    struct Row {
        const char* id;
        const char* line;
        const char* program;
        const char* parameters;
    };
    // Quotes around the program go, while those in the parameters stay for the later split. One
    // separating blank is dropped, so " x" splits at its first character into an empty program and
    // "x".
    const Row rows[] = {
        {"plain", "/usr/bin/viewer -a b", "/usr/bin/viewer", "-a b"},
        {"no parameters", "/usr/bin/viewer", "/usr/bin/viewer", ""},
        {"quoted program", "\"/opt/my tools/run\" -a \"b c\"", "/opt/my tools/run", "-a \"b c\""},
        {"quoted, nothing after", "\"/opt/my tools/run\"", "/opt/my tools/run", ""},
        {"quoted, no blank after", "\"/opt/run\"-x", "/opt/run", "-x"},
        {"open quote", "\"/opt/my tools/run -x", "/opt/my tools/run -x", ""},
        {"empty", "", "", ""},
        {"leading blank", " x", "", "x"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // Filled beforehand, so a result that should be empty must really be written.
        CString program = "stale";
        CString parameters = "stale";
        platform::SplitProgramLine(row.line, program, parameters);
        EXPECT_EQ(std::string(program.view()), row.program);
        EXPECT_EQ(std::string(parameters.view()), row.parameters);
    }
}
