// The program as the desktop runs it, on its own X server: kestrav started as
// a process with a map, then a second start with another map, which hands
// the map to the first and ends with its answer; a missing file ends the
// second start with 1 once the first said so.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/app_gtk/ProgramFixture.h"
#include "tests/support/XServer.h"

namespace {

using SecondStartTest = appgtk::CProgramTest;

TEST_F(SecondStartTest, ASecondStartHandsItsMapToTheFirstAndEndsWithItsAnswer)
{
    testenv::CChildProcess first;
    std::string error;
    ASSERT_TRUE(StartProgram(first, {Map("first.tvd")}));
    ASSERT_FALSE(WaitForWindow("first").empty()) << first.Output();
    ASSERT_TRUE(std::filesystem::exists(m_dir + "/run/kestrav.socket"));

    testenv::CChildProcess second;
    ASSERT_TRUE(StartProgram(second, {Map("second.tvd")}));
    ASSERT_TRUE(second.Wait(30000));
    EXPECT_EQ(second.ExitCode(), 0) << second.Output();
    // The first shows it.
    EXPECT_FALSE(WaitForWindow("second").empty());
    EXPECT_FALSE(first.Poll()) << "the first start ended: " << first.Output();

    // A missing file: the first says so (answered here), the second ends with 1.
    testenv::CChildProcess third;
    ASSERT_TRUE(StartProgram(third, {m_dir + "/missing.tvd"}));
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
    const bool bStarted = StartProgram(program, {Map("report.tvd")});
    unsetenv("KESTRAV_REPORT_START");
    ASSERT_TRUE(bStarted);
    ASSERT_TRUE(program.Wait(30000)) << program.Output();
    EXPECT_EQ(program.ExitCode(), 0) << program.Output();
    EXPECT_NE(program.Output().find("started\n"), std::string::npos) << program.Output();
}

}  // namespace
