// The desktop opener: the argument vector it hands to xdg-open (one argument
// per target, no shell), the targets it refuses, and a real launch through a
// stand-in xdg-open that records its arguments.
#include "platform/os/Opener.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/TestEnv.h"

namespace {

namespace fs = std::filesystem;

CString ProgramPath(const std::string& fsPath)
{
    std::string text = fsPath;
    for (char& c : text) {
        if (c == '/')
            c = '\\';
    }
    return CString(text.c_str());
}

// Records what would be launched instead of launching it.
class RecordingOpener {
public:
    RecordingOpener()
        : m_previous(platform::SetOpenerForTests([this](const std::vector<std::string>& argv) {
            calls.push_back(argv);
            return platform::kOpenLaunched;
        }))
    {
    }
    ~RecordingOpener() { platform::SetOpenerForTests(std::move(m_previous)); }
    std::vector<std::vector<std::string>> calls;

private:
    platform::OpenerForTests m_previous;
};

// Sets PATH for the lifetime of the object.
class ScopedPath {
public:
    explicit ScopedPath(const std::string& path)
    {
        const char* old = std::getenv("PATH");
        m_hadOld = old != nullptr;
        m_old = old ? old : "";
        setenv("PATH", path.c_str(), 1);
    }
    ~ScopedPath()
    {
        if (m_hadOld)
            setenv("PATH", m_old.c_str(), 1);
        else
            unsetenv("PATH");
    }

private:
    bool m_hadOld = false;
    std::string m_old;
};

// A name that a shell would split, expand or run parts of.
const char* const kHostileName = "a b;$(touch pwned)`touch pwned2`&|*'\"x.txt";

} // namespace

TEST(Opener, PathsAndUrlsAreOneArgumentEach)
{
    const std::string dir = testenv::MakeTempDir("opener-argv");
    const std::string hostile = dir + "/" + kHostileName;
    testenv::WriteFile(hostile, "x");
    testenv::WriteFile(dir + "/caf\xc3\xa9.txt", "x");

    struct Row {
        const char* id;
        CString target;
        std::string argument;
    };
    const Row rows[] = {
        { "hostile-name", ProgramPath(hostile), hostile },
        { "slashes", CString(hostile.c_str()), hostile },
        { "code-page-name", ProgramPath(dir + "/caf\xe9.txt"), dir + "/caf\xc3\xa9.txt" },
        { "url", "http://example.org/a b?x=1&y=$(z)", "http://example.org/a b?x=1&y=$(z)" },
        { "mailto", "mailto:caf\xe9@example.org", "mailto:caf\xc3\xa9@example.org" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        RecordingOpener opener;
        EXPECT_EQ(platform::OpenWithDesktop(row.target, "--ignored"), platform::kOpenLaunched);
        ASSERT_EQ(opener.calls.size(), 1u);
        const std::vector<std::string> expected { "xdg-open", row.argument };
        EXPECT_EQ(opener.calls[0], expected);
    }
}

TEST(Opener, TargetsThatNameNothingHereAreNotLaunched)
{
    const std::string dir = testenv::MakeTempDir("opener-refused");
    struct Row {
        const char* id;
        CString target;
    };
    const Row rows[] = {
        { "empty", "" },
        { "drive", "C:\\Windows\\notepad.exe" },
        { "share", "\\\\server\\share\\f.txt" },
        { "relative", "f.txt" },
        { "option-like", "--help" },
        { "missing", ProgramPath(dir + "/missing.txt") },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        RecordingOpener opener;
        EXPECT_EQ(platform::OpenWithDesktop(row.target, ""), SE_ERR_FNF);
        EXPECT_TRUE(opener.calls.empty());
    }
}

TEST(Opener, LaunchesWithoutAShellAndLeavesNoChild)
{
    const std::string dir = testenv::MakeTempDir("opener-launch");
    const std::string bin = dir + "/bin";
    fs::create_directories(bin);
    const std::string out = dir + "/argv.txt";
    // The stand-in writes its arguments, one per line, then renames the file
    // into place so that the test never reads a half-written one.
    testenv::WriteFile(bin + "/xdg-open",
        "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" + out + ".tmp' && mv '" + out + ".tmp' '" + out
            + "'\n");
    ::chmod((bin + "/xdg-open").c_str(), 0755);
    const std::string target = dir + "/" + kHostileName;
    testenv::WriteFile(target, "x");

    {
        ScopedPath path(bin + ":/usr/bin:/bin");
        EXPECT_EQ(platform::OpenWithDesktop(ProgramPath(target), "ignored"), platform::kOpenLaunched);
    }
    // The launcher has been reaped and the stand-in is not our child.
    errno = 0;
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);

    // The stand-in runs on its own; wait until it has written (bounded).
    for (int i = 0; i < 3000 && !fs::exists(out); ++i)
        ::usleep(10000);
    EXPECT_EQ(testenv::ReadFile(out), "1\n" + target + "\n");
    EXPECT_FALSE(fs::exists(dir + "/pwned"));
    EXPECT_FALSE(fs::exists(dir + "/pwned2"));
}

TEST(Opener, MissingXdgOpenMeansNoAssociation)
{
    const std::string dir = testenv::MakeTempDir("opener-none");
    const std::string target = dir + "/f.txt";
    testenv::WriteFile(target, "x");
    ScopedPath path(dir + "/empty-bin");
    EXPECT_EQ(platform::OpenWithDesktop(ProgramPath(target), ""), SE_ERR_NOASSOC);
    errno = 0;
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
}
