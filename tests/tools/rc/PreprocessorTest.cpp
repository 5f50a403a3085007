// The resource compiler's preprocessor: macros, conditionals, includes,
// comments, the files it reports as read, and faults with their lines.
#include "tools/rc/Preprocessor.h"

#include <gtest/gtest.h>

#include "tests/tools/rc/KrcTestSupport.h"

namespace {

// Runs krc::Preprocessor over scripts written into a test folder and compares the outcome as text:
// the tokens flattened into one line of spellings, or the message of the CompileError. Run writes
// the script as main.rc, preprocesses it and leaves tokens, dependencies and code page in the
// fixture, where a test can look at them after the call. Fault goes through Run and turns the
// exception into a string. Headers that a script includes have to be in the folder before either
// is called. Where a test has a table of cases, SCOPED_TRACE names the one that failed.
class KrcPreprocessor : public ::testing::Test {
protected:
    // The script's tokens as one line of spellings (strings quoted).
    std::string Run(const std::string& script, krc::PreprocessorOptions options = {})
    {
        // The cases of a table share one folder: main.rc is written anew for each, while headers
        // written earlier stay beside it.
        m_folder.Write("main.rc", script);
        // A new preprocessor for each call keeps the macros of one case out of the next; nearly
        // all the tables define A again and again.
        krc::Preprocessor preprocessor(std::move(options));
        // When this throws, none of the three members below is assigned, so they still hold the
        // results of the last run that succeeded.
        m_tokens = preprocessor.Run(m_folder.Path("main.rc"));
        m_dependencies = preprocessor.Dependencies();
        m_codePage = preprocessor.CodePage();
        std::string out;
        for (const krc::Token& t : m_tokens) {
            // The End token is left out of the line but stays in m_tokens, so a test that counts
            // tokens has to count it too.
            if (t.kind == krc::TokenKind::End)
                break;
            if (!out.empty())
                out += ' ';
            // A string's text comes without its quotes. Adding them keeps the string "A" apart
            // from the name A in the expected line.
            out += t.kind == krc::TokenKind::String ? "\"" + t.text + "\"" : t.text;
        }
        return out;
    }

    // The error of a script that must fail, with the folder's path cut off.
    std::string Fault(const std::string& script, krc::PreprocessorOptions options = {})
    {
        try {
            Run(script, std::move(options));
        } catch (const krc::CompileError& e) {
            std::string text = e.what();
            // Cuts the folder at the start of the message only, so "<folder>/main.rc:3: error:
            // ..." becomes "main.rc:3: error: ...". A second path further on, as in a redefinition
            // fault, stays whole.
            const std::string prefix = m_folder.Dir() + "/";
            if (text.rfind(prefix, 0) == 0)
                text.erase(0, prefix.size());
            return text;
        }
        // This marker does not contain ": error: ", which the redefinition test uses to tell
        // success from a fault.
        return "<no error>";
    }

    krctest::ScriptFolder m_folder;
    std::vector<krc::Token> m_tokens;
    std::vector<std::string> m_dependencies;
    // Empty when the script set no code page or went back to DEFAULT.
    std::optional<unsigned> m_codePage;
};

TEST_F(KrcPreprocessor, ObjectMacros)
{
    struct Case {
        const char* id;
        const char* script;
        const char* expected;
    };
    // Bodies are expanded where the macro is used, not where it is defined: B is "(A+1)" before A
    // exists and still gives "( 5 + 1 )". A name met again inside its own expansion is left as it
    // is, so with A as B and B as A, "A B" comes back unchanged.
    const Case cases[] = {
        {"plain", "#define A 5\nA", "5"},
        {"nested", "#define B (A+1)\n#define A 5\nB", "( 5 + 1 )"},
        {"self-reference-stops", "#define A A+1\nA", "A + 1"},
        {"mutual-reference-stops", "#define A B\n#define B A\nA B", "A B"},
        {"undef", "#define A 5\n#undef A\nA", "A"},
        {"redefine-after-undef", "#define A 5\n#undef A\n#define A 6\nA", "6"},
        {"empty-body", "#define A\nx A y", "x y"},
        {"continued-body", "#define A 1 + \\\n  2\nA", "1 + 2"},
        {"string-body", "#define T \"text\"\nT", "\"text\""},
        {"not-inside-strings", "#define A 5\n\"A\"", "\"A\""},
        {"keywords-too", "#define BEGIN {\nBEGIN", "{"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Run(c.script), c.expected);
    }
}

// A macro defined again must say the same, in text or in value; another
// value is a fault naming both definitions (#undef first to change one).
TEST_F(KrcPreprocessor, ARedefinitionMustAgreeWithTheFirst)
{
    m_folder.Write("KestrelIds.h", "#pragma once\n\n#define IDS_NOT_A_TEMPLATE 33143\n");
    m_folder.Write("DialogIds.h", "#pragma once\n#define IDS_OTHER 1\n#define IDS_NOT_A_TEMPLATE 1119\n");
    // The same number in hex: 0x8177 = 32768 + 256 + 112 + 7 = 33143, so it agrees with
    // KestrelIds.h.
    m_folder.Write("Same.h", "#define IDS_NOT_A_TEMPLATE 0x8177\n");
    struct Case {
        const char* id;
        const char* script;
        const char* expected;  // the tokens, or the start of the fault
    };
    // Where the values agree but the spellings differ, the later spelling is the one used: 16 then
    // 0x10 shows "0x10", and (B*2) with B as 4, then 8, shows "8". FOO and BAR are undefined
    // names, which #if would both count as 0, yet they do not pass as equal.
    const Case cases[] = {
        {"same-text", "#define A 5\n#define A 5\nA", "5"},
        {"same-tokens", "#define A (1|2)\n#define A ( 1 | 2 )\nA", "( 1 | 2 )"},
        {"same-value", "#define A 16\n#define A 0x10\nA", "0x10"},
        {"same-value-through-macros", "#define B 4\n#define A (B*2)\n#define A 8\nA", "8"},
        {"same-empty", "#define A\n#define A\nx A", "x"},
        {"same-function-like", "#define F(x) x\n#define F(x) x\nok", "ok"},
        {"same-in-two-headers", "#include \"KestrelIds.h\"\n#include \"Same.h\"\nIDS_NOT_A_TEMPLATE",
         "0x8177"},
        {"another-value", "#define A 5\n\n#define A 6\nA",
         "main.rc:3: error: macro 'A' is redefined as '6' (defined as '5' at main.rc:1)"},
        {"another-value-in-another-header", "#include \"KestrelIds.h\"\n#include \"DialogIds.h\"\n",
         "DialogIds.h:3: error: macro 'IDS_NOT_A_TEMPLATE' is redefined as '1119' (defined as '33143' at "
         "KestrelIds.h:3)"},
        {"another-name", "#define A FOO\n#define A BAR\n",
         "main.rc:2: error: macro 'A' is redefined as 'BAR' (defined as 'FOO' at main.rc:1)"},
        {"another-string", "#define T \"a\"\n#define T \"b\"\n", "main.rc:2: error: macro 'T' is redefined"},
        {"value-then-nothing", "#define A 1\n#define A\n", "main.rc:2: error: macro 'A' is redefined as ''"},
        {"another-function-like", "#define F(x) x\n#define F(y) y\n",
         "main.rc:2: error: macro 'F' is redefined as '(y) y'"},
        {"object-then-function-like", "#define F 1\n#define F(x) 1\n",
         "main.rc:2: error: macro 'F' is redefined"},
        {"predefined", "#define LEVEL 4\n",
         "main.rc:1: error: macro 'LEVEL' is redefined as '4' (defined as '3' on the command line)"},
    };
    krc::PreprocessorOptions options;
    // A predefined macro has no file or line, so its fault says "on the command line" in that
    // place.
    options.defines = {{"LEVEL", "3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Each script goes through Fault first, whichever outcome its case expects; one without an
        // error is then run again for its tokens.
        std::string error = Fault(c.script, options);
        // Fault has cut the leading folder only, so this loop removes the one inside "(defined as
        // '5' at <folder>/main.rc:1)" as well.
        for (size_t at; (at = error.find(m_folder.Dir() + "/")) != std::string::npos;)
            error.erase(at, m_folder.Dir().size() + 1);
        // The outcome picks the check, and a wrong outcome still fails: the tokens of a script
        // that should have faulted do not equal the fault's text, and a fault does not start with
        // the expected tokens.
        if (error.find(": error: ") == std::string::npos)
            EXPECT_EQ(Run(c.script, options), c.expected);
        else
            EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error;
    }
    // The fault names the first definition's file and line too.
    EXPECT_NE(Fault("#include \"KestrelIds.h\"\n#include \"DialogIds.h\"\n")
                  .find("at " + m_folder.Path("KestrelIds.h") + ":3)"),
              std::string::npos);
}

TEST_F(KrcPreprocessor, PredefinedMacros)
{
    krc::PreprocessorOptions options;
    options.defines = {{"LEVEL", "3"}, {"FLAG", "1"}};
    // Predefined macros count both in #if and in the text: FLAG is 1 and 3 > 2 holds, so "yes" is
    // kept, and LEVEL then gives 3.
    EXPECT_EQ(Run("#if FLAG && LEVEL > 2\nyes\n#endif\nLEVEL", options), "yes 3");
}

TEST_F(KrcPreprocessor, Conditionals)
{
    struct Case {
        const char* id;
        const char* script;
        const char* expected;
    };
    // At most one branch of a chain is taken: with V as 2 the second "V == 2" is passed over.
    // Inside a skipped block the inner #else must not switch output on again, though the
    // conditionals are still counted to find the right #endif. Skipped text is not read as tokens,
    // or the open quote would be a fault.
    const Case cases[] = {
        {"ifdef-true", "#define X\n#ifdef X\na\n#else\nb\n#endif", "a"},
        {"ifdef-false", "#ifdef X\na\n#else\nb\n#endif", "b"},
        {"ifndef", "#ifndef X\na\n#endif\nc", "a c"},
        {"elif-chain", "#define V 2\n#if V == 1\na\n#elif V == 2\nb\n#elif V == 2\nc\n#else\nd\n#endif", "b"},
        {"else-after-elifs", "#if 0\na\n#elif 0\nb\n#else\nc\n#endif", "c"},
        {"nested-inactive", "#if 0\n#if 1\na\n#else\nb\n#endif\n#else\nc\n#endif", "c"},
        {"nested-active", "#if 1\n#if 0\na\n#else\nb\n#endif\n#endif", "b"},
        {"inactive-skips-directives",
         "#if 0\n#error no\n#include \"nowhere.h\"\n#bogus\n#define A 1\n#endif\nA", "A"},
        {"inactive-skips-bad-text", "#ifdef NOTHING\n@ \"unterminated\n#endif\nok", "ok"},
        {"defined-forms", "#define X\n#if defined X && defined(X) && !defined(Y)\na\n#endif", "a"},
        {"function-macro-is-defined", "#define F(x) x\n#ifdef F\na\n#endif", "a"},
        {"endif-with-trailing-words", "#if 1\na\n#endif // X\n", "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Run(c.script), c.expected);
    }
}

TEST_F(KrcPreprocessor, IfExpressions)
{
    struct Case {
        const char* id;
        const char* expression;
        bool value;
    };
    // The right side of "0 && 1 / 0" must not be evaluated, since a division by zero is a fault of
    // its own. "-1 < 0" needs signed values. The wrapping sum is positive at either width:
    // 6442450941 in 64 bits, and in signed 32 bits -2 after two terms and 2147483645 after three.
    const Case cases[] = {
        {"precedence", "1 + 2 * 3 == 7", true},
        {"parentheses", "(1 + 2) * 3 == 9", true},
        {"hex", "0x10 == 16", true},
        {"negative", "-1 < 0", true},
        {"complement", "~0 == -1", true},
        {"not", "!0 && !!5", true},
        {"shift", "1 << 4 == 16 && 256 >> 4 == 16", true},
        {"modulo", "7 % 4 == 3", true},
        {"bitwise", "(6 & 3) == 2 && (6 | 1) == 7 && (6 ^ 3) == 5", true},
        {"ternary", "(1 ? 0 : 1)", false},
        {"undefined-is-zero", "UNKNOWN == 0", true},
        {"short-circuit-and", "0 && 1 / 0", false},
        {"short-circuit-or", "1 || 1 / 0", true},
        {"ternary-untaken-side", "1 ? 2 : 1 / 0", true},
        {"comparison-chain", "3 >= 3 && 2 <= 1", false},
        {"macro-operand", "VALUE * 2 == 84", true},
        {"wrapping", "0x7FFFFFFF + 0x7FFFFFFF + 0x7FFFFFFF > 0", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // VALUE is there for the macro-operand case, where 42 * 2 == 84; the other expressions do
        // not use it.
        std::string script =
            "#define VALUE 42\n#if " + std::string(c.expression) + "\nyes\n#else\nno\n#endif";
        EXPECT_EQ(Run(script), c.value ? "yes" : "no");
    }
}

TEST_F(KrcPreprocessor, Comments)
{
    struct Case {
        const char* id;
        const char* script;
        const char* expected;
    };
    const Case cases[] = {
        {"line", "a // b\nc", "a c"},
        {"block", "a /* b */ c", "a c"},
        {"block-over-lines", "a /* b\n#error inside\n*/ c", "a c"},
        {"block-joins-nothing", "a/**/b", "a b"},
        {"slashes-in-string", "\"http://x/*y*/\" z", "\"http://x/*y*/\" z"},
        {"comment-after-directive", "#define A 1 /* one */\nA // done", "1"},
        {"directive-after-block", "/* x */ #define A 2\nA", "2"},
        {"crlf", "a\r\nb\r\n", "a b"},
        {"bom",
         "\xEF\xBB\xBF"
         "a",
         "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Run(c.script), c.expected);
    }
}

TEST_F(KrcPreprocessor, LinesAfterCommentsAndContinuations)
{
    Run("/* one\n two */\nfirst\n#define A \\\n  1\nsecond\n");
    // Two words and the End token.
    ASSERT_EQ(m_tokens.size(), 3u);
    EXPECT_EQ(m_tokens[0].location.line, 3);
    EXPECT_EQ(m_tokens[1].location.line, 6);
}

TEST_F(KrcPreprocessor, IncludeSearchesTheIncludingFolderFirst)
{
    // sub/inner.rc includes "ids.h": its own folder's copy wins over the -I
    // folder's; <ids.h> searches the -I folders only.
    m_folder.Write("sub/inner.rc", "#include \"ids.h\"\nINNER ID\n#include <ids.h>\nID");
    // The #undef is needed because both copies are read in one run, and ID as 1 and then as 2
    // would be a redefinition fault.
    m_folder.Write("sub/ids.h", "#undef ID\n#define ID 1\n");
    m_folder.Write("inc/ids.h", "#undef ID\n#define ID 2\n");
    m_folder.Write("inc/more.rc", "MORE");
    krc::PreprocessorOptions options;
    options.includeDirs = {m_folder.Path("inc")};
    // The quoted include sets ID to 1 and the angle include then sets it to 2, hence "INNER 1 2".
    // more.rc is not beside main.rc, so it is found through the -I folder.
    EXPECT_EQ(Run("#include \"sub/inner.rc\"\n#include \"more.rc\"\nEND", options), "INNER 1 2 MORE END");
    // The files are listed in the order they are first opened, the script itself first.
    EXPECT_EQ(m_dependencies,
              (std::vector<std::string>{m_folder.Path("main.rc"), m_folder.Path("sub/inner.rc"),
                                        m_folder.Path("sub/ids.h"), m_folder.Path("inc/ids.h"),
                                        m_folder.Path("inc/more.rc")}));
}

TEST_F(KrcPreprocessor, HeadersGiveOnlyTheirDirectives)
{
    // The C++ lines of a .h file give no tokens and no faults, not even the lone quote inside the
    // character literal, while its #define still counts. An included .rc file does give its text,
    // as MORE does in the test before.
    m_folder.Write("ids.h",
                   "#pragma once\n"
                   "#define IDS_A 7\n"
                   "enum class Kind { A, B };\n"
                   "inline int F() { return '\"'; }\n"
                   "#ifdef __cplusplus\n"
                   "static_assert(IDS_A == 7);\n"
                   "#endif\n");
    EXPECT_EQ(Run("#include \"ids.h\"\n#include \"ids.h\"\nIDS_A"), "7");
    // Included twice but listed once.
    EXPECT_EQ(m_dependencies, (std::vector<std::string>{m_folder.Path("main.rc"), m_folder.Path("ids.h")}));
}

TEST_F(KrcPreprocessor, HeadersPassOverLibraryHeadersTheyCannotFind)
{
    // Neither <cstddef> here nor <vector> in local.h is in the folder. Both are passed over, and
    // the lines after them still count, so STYLE_A reaches LOCAL.
    m_folder.Write("styles.h",
                   "#pragma once\n#include <cstddef>\n#include \"local.h\"\n#define STYLE_A (1 | LOCAL)\n");
    m_folder.Write("local.h", "#include <vector>\n#define LOCAL 2\n");
    EXPECT_EQ(Run("#include \"styles.h\"\nSTYLE_A"), "( 1 | 2 )");
    // A script's own angle include, and a header's quoted one, must exist.
    EXPECT_EQ(Fault("#include <cstddef>\n"), "main.rc:1: error: cannot find include file 'cstddef'");
    m_folder.Write("broken.h", "#define OK 1\n#include \"nowhere.h\"\n");
    EXPECT_EQ(Fault("\n#include \"broken.h\"\n"), "broken.h:2: error: cannot find include file 'nowhere.h'");
}

TEST_F(KrcPreprocessor, IncludeGuardsAndPragmaOnce)
{
    m_folder.Write("guarded.rc", "#ifndef GUARD\n#define GUARD\nG\n#endif\n");
    m_folder.Write("once.rc", "#pragma once\nO\n");
    EXPECT_EQ(
        Run("#include \"guarded.rc\"\n#include \"guarded.rc\"\n#include \"once.rc\"\n#include \"./once.rc\""),
        "G O");
}

TEST_F(KrcPreprocessor, CodePageIsNoted)
{
    Run("#pragma code_page(1252)\n#pragma warning(disable: 4)\na");
    EXPECT_EQ(m_codePage, 1252u);
    // DEFAULT takes back the 65001 set on the line before.
    Run("#pragma code_page(65001)\n#pragma code_page(DEFAULT)\na");
    EXPECT_FALSE(m_codePage.has_value());
}

TEST_F(KrcPreprocessor, FaultsNameFileAndLine)
{
    // It has no guard, so the nesting limit is what ends it.
    m_folder.Write("self.rc", "#include \"self.rc\"\n");
    m_folder.Write("broken.h", "#define A 1\n\n#if A\n");
    struct Case {
        const char* id;
        const char* script;
        const char* expected;
    };
    const Case cases[] = {
        {"if-without-endif", "a\n#if 1\nb\n", "main.rc:2: error: #if without #endif"},
        {"else-without-if", "a\n\n#else\n", "main.rc:3: error: #else without #if"},
        {"endif-without-if", "#endif\n", "main.rc:1: error: #endif without #if"},
        {"elif-after-else", "#if 0\n#else\n#elif 1\n#endif", "main.rc:3: error: #elif after #else"},
        {"else-after-else", "#if 0\n#else\n#else\n#endif", "main.rc:3: error: #else after #else"},
        {"unknown-directive", "a\n#frobnicate\n",
         "main.rc:2: error: unknown preprocessor directive '#frobnicate'"},
        {"error-directive", "\n\n#error stop here\n", "main.rc:3: error: #error stop here"},
        {"missing-include", "a\n#include \"nowhere.h\"\n",
         "main.rc:2: error: cannot find include file 'nowhere.h'"},
        {"bad-include", "#include nowhere.h\n", "main.rc:1: error: #include expects \"file\" or <file>"},
        {"recursive-include", "#include \"self.rc\"\n", "self.rc:1: error: #include nested too deeply"},
        {"fault-in-header", "#include \"broken.h\"\n", "broken.h:3: error: #if without #endif"},
        {"open-comment", "a\n/* never\nclosed\n",
         "main.rc:2: error: comment not closed before the end of the file"},
        {"function-macro-used", "#define F(x) x\n\nF(1)",
         "main.rc:3: error: function-like macro 'F' cannot be used"},
        {"define-without-name", "#define\n", "main.rc:1: error: #define without a macro name"},
        {"ifdef-without-name", "#ifdef\n#endif", "main.rc:1: error: #ifdef without a macro name"},
        {"empty-if", "#if\n#endif", "main.rc:1: error: #if with no expression"},
        {"division-by-zero", "\n#if 1 / 0\n#endif", "main.rc:2: error: division by zero in #if expression"},
        {"malformed-if", "#if (1\n#endif", "main.rc:1: error: missing ')' in #if expression"},
        {"dangling-operator", "#if 1 +\n#endif", "main.rc:1: error: #if expression ends too early"},
        {"bad-defined", "#if defined(\n#endif", "main.rc:1: error: defined expects a macro name"},
        {"bad-code-page", "#pragma code_page(x)\n", "main.rc:1: error: #pragma code_page expects"},
        {"lexer-fault-in-macro-use", "#define A \"open\n\nA",
         "main.rc:3: error: unterminated string literal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        std::string error = Fault(c.script);
        // Some cases give only the start of the message, so this compares a prefix. A script that
        // did not fail gives "<no error>", which matches none of them.
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error;
    }
}

TEST_F(KrcPreprocessor, DeepNestingIsRefusedNotCrashed)
{
    // Enough open parentheses to exhaust the stack of an unbounded recursive parser; a limit has
    // to turn them into an ordinary fault.
    std::string parens(5000, '(');
    EXPECT_NE(Fault("#if " + parens + "1\n#endif").find("nested too deeply"), std::string::npos);
    std::string chain;
    // M0 leads to M1 and so on up to M300, which is undefined. No name comes up twice, so the rule
    // that stops self-reference does not end the chain and the depth limit must.
    for (int i = 0; i < 300; ++i)
        chain += "#define M" + std::to_string(i) + " M" + std::to_string(i + 1) + "\n";
    EXPECT_NE(Fault(chain + "M0").find("macros nested too deeply"), std::string::npos);
}

TEST_F(KrcPreprocessor, MissingScript)
{
    // Used directly, because the fixture's Run would write its script and read that.
    krc::Preprocessor preprocessor({});
    try {
        preprocessor.Run(m_folder.Path("absent.rc"));
        FAIL() << "no error";
    } catch (const krc::CompileError& e) {
        // There is no line to name, so the message goes from the path straight to the error.
        EXPECT_EQ(std::string(e.what()),
                  m_folder.Path("absent.rc") + ": error: cannot open '" + m_folder.Path("absent.rc") + "'");
    }
}

}  // namespace
