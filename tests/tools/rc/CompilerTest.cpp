// The generated module source and the krc command line: tables, order,
// depfile, exit codes, and that a failed run writes nothing.
#include "tools/rc/Compiler.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "tests/tools/rc/KrcTestSupport.h"
#include "tools/rc/Emitter.h"

namespace {

// Tests the generator at three levels: the source text made from a script, the command line with
// its exit codes and files, and the depfile text alone. The emitter tests compile a script in a
// folder of their own and search the returned source for fragments, so other parts of it may
// change freely. The command-line tests go through RunCommandLine and look at what is left on
// disk; it returns 0 for success, 1 for a fault in the script and 2 for wrong usage.
bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

TEST(KrcEmitter, ModuleSourceHoldsSortedEscapedStrings)
{
    krctest::ScriptFolder folder;
    // Inside a script string a doubled quote stands for one quote. Lengths count bytes once
    // escapes are resolved: the accented letter takes two, which makes the first text 11 long, and
    // "second" with its newline is 7.
    folder.Write("m.rc", "STRINGTABLE BEGIN\n 20 \"second\\n\"\n 10 \"Caf\xc3\xa9 \"\"q\"\" \\\\\"\nEND\n");
    krc::CompileOptions options;
    options.moduleName = "engine";
    krc::CompileOutput output;
    std::string error;
    ASSERT_TRUE(folder.Compile("m.rc", output, error, options)) << error;
    const std::string& src = output.source;
    EXPECT_TRUE(Contains(src, "#include \"platform/base/Resource.h\"\n"));
    // Rows are sorted by id, so 10 precedes 20 although the script has them the other way round.
    // Bytes outside ASCII become octal escapes, which end after three digits and so cannot swallow
    // the character that follows.
    EXPECT_TRUE(Contains(src,
                         "const platform::StringResource kStrings[] = {\n"
                         "    {10, 11, \"Caf\\303\\251 \\\"q\\\" \\\\\"},\n"
                         "    {20, 7, \"second\\n\"},\n"
                         "};\n"))
        << src;
    // The order of 2 comes from the module name, as the options leave order unset.
    EXPECT_TRUE(Contains(
        src, ".name = \"engine\",\n    .order = 2,\n    .strings = kStrings,\n    .stringCount = 2,\n"))
        << src;
    EXPECT_TRUE(Contains(src, "const platform::ResourceModuleRegistrar kRegistrar(kModule);")) << src;
}

TEST(KrcEmitter, EmptyModuleHasNoTable)
{
    krctest::ScriptFolder folder;
    folder.Write("m.rc", "// no resources yet\n");
    krc::CompileOutput output;
    std::string error;
    ASSERT_TRUE(folder.Compile("m.rc", output, error)) << error;
    // C++ has no zero-length arrays, so without strings the array is left out and the module holds
    // nullptr and 0.
    EXPECT_FALSE(Contains(output.source, "kStrings"));
    EXPECT_TRUE(Contains(output.source, ".strings = nullptr,\n    .stringCount = 0,\n"));
}

TEST(KrcEmitter, SearchOrderByModuleName)
{
    struct Case {
        const char* name;
        int order;
    };
    // The match is case-sensitive: the capitalised spelling gets 3, the same as a name that is not
    // listed.
    const Case cases[] = {{"kestrav", 0},
                          {"pellomar", 1},
                          {"engine", 2},
                          {"test_strings", 3},
                          {"Kestrav", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(krc::DefaultModuleOrder(c.name), c.order);
    }
}

TEST(KrcEmitter, OrderOptionOverridesTheName)
{
    krctest::ScriptFolder folder;
    folder.Write("m.rc", "");
    krc::CompileOptions options;
    options.moduleName = "kestrav";
    // Without this the name alone would give order 0.
    options.order = 7;
    krc::CompileOutput output;
    std::string error;
    ASSERT_TRUE(folder.Compile("m.rc", output, error, options)) << error;
    EXPECT_TRUE(Contains(output.source, ".order = 7,"));
}

class KrcCommandLine : public ::testing::Test {
protected:
    int Run(std::vector<std::string> args)
    {
        // Drops the text of the previous run. Otherwise, in a test that runs several cases, an old
        // usage message would satisfy the check for a later one.
        m_err.str("");
        return krc::RunCommandLine(args, m_err);
    }

    krctest::ScriptFolder m_folder;
    std::ostringstream m_err;
};

TEST_F(KrcCommandLine, WritesSourceAndDepfile)
{
    m_folder.Write("inc/Ids.h", "#pragma once\n#define IDS_A 1\n");
    m_folder.Write("parts/extra.rc", "STRINGTABLE BEGIN 2 \"b\" END\n3 KDATA \"blob.bin\"\n");
    m_folder.Write("parts/blob.bin", "blob");
    // Ids.h is included twice but must appear once in the depfile. It is found only through -I,
    // while blob.bin is found beside extra.rc, the script that names it.
    const std::string script = m_folder.Write("app.rc",
                                              "#include \"Ids.h\"\n#include \"parts/extra.rc\"\n#include "
                                              "\"Ids.h\"\nSTRINGTABLE BEGIN IDS_A \"a\" END\n");
    const std::string out = m_folder.Path("app_rc.cpp");
    const std::string dep = out + ".d";
    ASSERT_EQ(Run({"--module", "app", "-I", m_folder.Path("inc"), "--depfile", dep, "-o", out, script}), 0)
        << m_err.str();
    EXPECT_TRUE(Contains(krctest::ReadFile(out), ".name = \"app\","));
    EXPECT_EQ(krctest::ReadFile(dep),
              out + ": " + script + " " + m_folder.Path("inc/Ids.h") + " " + m_folder.Path("parts/extra.rc")
                  + " " + m_folder.Path("parts/blob.bin") + "\n");
    EXPECT_FALSE(std::filesystem::exists(out + ".tmp"));
}

TEST_F(KrcCommandLine, JoinedOptionsAndDefines)
{
    const std::string script =
        m_folder.Write("d.rc", "#ifdef EXTRA\nSTRINGTABLE BEGIN LEVEL \"x\" END\n#endif\n");
    const std::string out = m_folder.Path("d_rc.cpp");
    // Covers both spellings, joined (-DEXTRA) and separate (-D LEVEL=44). The string appears only
    // if both defines work: EXTRA opens the #ifdef block and LEVEL supplies the id 44.
    ASSERT_EQ(Run({"--module", "d", "-DEXTRA", "-D", "LEVEL=44", "-I" + m_folder.Dir(), "-o", out, script}),
              0)
        << m_err.str();
    EXPECT_TRUE(Contains(krctest::ReadFile(out), "{44, 1, \"x\"}"));
}

TEST_F(KrcCommandLine, FaultExitsWithOneAndWritesNothing)
{
    // The string table before the fault is valid, so this also shows that a partly good script
    // leaves neither source nor depfile.
    const std::string script = m_folder.Write("bad.rc", "STRINGTABLE BEGIN\n  1 \"a\"\nEND\nIDD_X MENUEX\n");
    const std::string out = m_folder.Path("bad_rc.cpp");
    EXPECT_EQ(Run({"--module", "bad", "--depfile", out + ".d", "-o", out, script}), 1);
    EXPECT_EQ(m_err.str(), script + ":4: error: unknown resource type 'MENUEX' (statement 'IDD_X MENUEX')\n");
    EXPECT_FALSE(std::filesystem::exists(out));
    EXPECT_FALSE(std::filesystem::exists(out + ".d"));
}

TEST_F(KrcCommandLine, BadUsageExitsWithTwo)
{
    const std::string script = m_folder.Write("u.rc", "");
    const std::string out = m_folder.Path("u_rc.cpp");
    struct Case {
        const char* id;
        std::vector<std::string> args;
    };
    // The script itself exists and is valid, so each refusal comes from the arguments. In the last
    // case -I is the final argument and has no value.
    const Case cases[] = {
        {"nothing", {}},
        {"no-module", {"-o", out, script}},
        {"no-output", {"--module", "u", script}},
        {"no-script", {"--module", "u", "-o", out}},
        {"two-scripts", {"--module", "u", "-o", out, script, script}},
        {"unknown-option", {"--module", "u", "--fast", "-o", out, script}},
        {"bad-order", {"--module", "u", "--order", "x", "-o", out, script}},
        {"option-without-value", {"--module", "u", "-o", out, script, "-I"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Run(c.args), 2);
        EXPECT_TRUE(Contains(m_err.str(), "usage: krc"));
    }
    // Cases that name an output share this path, so one check after the loop covers them all.
    EXPECT_FALSE(std::filesystem::exists(out));
}

TEST(KrcDepfile, EscapesWhatMakeTreatsSpecially)
{
    // Spaces and # take a backslash, while a dollar sign is doubled.
    EXPECT_EQ(krc::FormatDepfile("/b/out.cpp", {"/s/a b.rc", "/s/x#1.h", "/s/$d.h"}),
              "/b/out.cpp: /s/a\\ b.rc /s/x\\#1.h /s/$$d.h\n");
}

}  // namespace
