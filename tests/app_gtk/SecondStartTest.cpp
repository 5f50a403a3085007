// The program as the desktop runs it, on its own X server: kestrav started as
// a process with a map, then a second start with another map, which hands
// the map to the first and ends with its answer; a missing file ends the
// second start with 1 once the first said so.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/support/TestEnv.h"
#include "tests/support/XServer.h"

namespace {

namespace fs = std::filesystem;

// The program beside this test program's build folder.
std::string ProgramPath()
{
    std::error_code error;
    fs::path self = fs::read_symlink("/proc/self/exe", error);
    return (self.parent_path().parent_path() / "app" / "kestrav").string();
}

std::string BlankTemplate()
{
    return fs::path(ProgramPath()).parent_path() / "Libraries" / "Blank Drawing.tvt";
}

class SecondStartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        if (!m_x.Start(1024, 768, error))
            GTEST_SKIP() << error;
        if (!fs::exists(ProgramPath()) || !fs::exists(BlankTemplate()))
            GTEST_SKIP() << "kestrav is not built beside the tests";
        m_dir = testenv::MakeTempDir("second-start");
        for (const char* name : {"config/kestrav", "data", "run", "home"})
            fs::create_directories(m_dir + "/" + name);
        chmod((m_dir + "/run").c_str(), 0700);
        testenv::WriteFile(m_dir + "/config/kestrav/kestrav.ini", "[Default values]\nShowStartDlg=0\n");
        setenv("XDG_CONFIG_HOME", (m_dir + "/config").c_str(), 1);
        setenv("XDG_DATA_HOME", (m_dir + "/data").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (m_dir + "/run").c_str(), 1);
        setenv("HOME", (m_dir + "/home").c_str(), 1);
        // The desktop's libraries keep what they allocate until the end.
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    }

    // A map: a copy of the blank template under a name of the test's.
    std::string Map(const char* name)
    {
        std::string path = m_dir + "/" + name;
        fs::copy_file(BlankTemplate(), path, fs::copy_options::overwrite_existing);
        return path;
    }

    // Whether a window's title holds the text, within a few seconds.
    bool WaitForWindow(const std::string& title)
    {
        for (int i = 0; i < 100; ++i) {
            testenv::CChildProcess search;
            std::string error;
            if (search.Start({"xdotool", "search", "--name", title}, error) && search.Wait(5000)
                && search.ExitCode() == 0 && !search.Output().empty())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }

    testenv::CXServer m_x;
    std::string m_dir;
};

TEST_F(SecondStartTest, ASecondStartHandsItsMapToTheFirstAndEndsWithItsAnswer)
{
    testenv::CChildProcess first;
    std::string error;
    ASSERT_TRUE(first.Start({ProgramPath(), Map("first.tvd")}, error)) << error;
    ASSERT_TRUE(WaitForWindow("first")) << first.Output();
    ASSERT_TRUE(fs::exists(m_dir + "/run/kestrav.socket"));

    testenv::CChildProcess second;
    ASSERT_TRUE(second.Start({ProgramPath(), Map("second.tvd")}, error)) << error;
    ASSERT_TRUE(second.Wait(30000));
    EXPECT_EQ(second.ExitCode(), 0) << second.Output();
    // The first shows it.
    EXPECT_TRUE(WaitForWindow("second"));
    EXPECT_FALSE(first.Poll()) << "the first start ended: " << first.Output();

    // A missing file: the first says so (answered here), the second ends with 1.
    testenv::CChildProcess third;
    ASSERT_TRUE(third.Start({ProgramPath(), m_dir + "/missing.tvd"}, error)) << error;
    bool bEnded = false;
    for (int i = 0; i < 100 && !bEnded; ++i) {
        testenv::CChildProcess key;
        if (key.Start({"xdotool", "key", "Return"}, error))
            key.Wait(5000);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        bEnded = third.Poll();
    }
    ASSERT_TRUE(bEnded);
    EXPECT_EQ(third.ExitCode(), 1) << third.Output();
    EXPECT_FALSE(first.Poll());
}

}  // namespace

namespace {

TEST_F(SecondStartTest, TheStartReportEndsTheProgramOnceItsMapIsOnTheScreen)
{
    setenv("KESTRAV_REPORT_START", "1", 1);
    testenv::CChildProcess program;
    std::string error;
    const bool bStarted = program.Start({ProgramPath(), Map("report.tvd")}, error);
    unsetenv("KESTRAV_REPORT_START");
    ASSERT_TRUE(bStarted) << error;
    ASSERT_TRUE(program.Wait(30000)) << program.Output();
    EXPECT_EQ(program.ExitCode(), 0) << program.Output();
    EXPECT_NE(program.Output().find("started\n"), std::string::npos) << program.Output();
}

}  // namespace
