// The program as the desktop runs it, on a private X server: kestrav started
// as processes, each with the settings, data and runtime folders of the test
// (a runtime folder of its own makes a start a program of its own rather
// than a second start of the first), maps of boxes written for them and read
// back once they saved them, their windows found by title and the tools that
// drive the server run to their end.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/ScreenPixels.h"
#include "tests/support/XServer.h"

using Display = struct _XDisplay;

namespace appgtk {

// The program beside this test program's build folder.
std::string ProgramPath();
std::string BlankTemplate();

// A box of a map: pin, size (page units) and the palette entry of its
// solid fill.
struct MapBox {
    double x;
    double y;
    double cx;
    double cy;
    int nColor;
};

// A map of the boxes on its one page; false when it could not be saved.
bool WriteBoxMap(const std::string& path, const std::vector<MapBox>& boxes);
// The boxes of a map's first page as a program saved it (sizes and colours
// as read); false when the file could not be read.
bool ReadBoxMap(const std::string& path, std::vector<MapBox>& boxes);

class CProgramTest : public ::testing::Test {
protected:
    // A server of cx x cy; without Xvfb or the program the test is skipped
    // (failed under CI).
    void StartServer(int cx, int cy);
    void SetUp() override { StartServer(1024, 768); }

    // A map: a copy of the blank template under a name of the test's.
    std::string Map(const char* name);
    // Starts the program with the arguments; with a runtime folder name, in
    // that folder of its own (a program of its own), else in the test's.
    bool StartProgram(testenv::CChildProcess& program, const std::vector<std::string>& args,
                      const char* pszRuntime = nullptr);
    // The X window whose title holds the text, within a few seconds (empty
    // when none shows).
    std::string WaitForWindow(const std::string& title);
    // Runs xdotool with the arguments to its end; false when it failed.
    static bool Xdotool(const std::vector<std::string>& args);
    // What the server shows in a screen rectangle (empty when it cannot be
    // read).
    testenv::Pixels ReadScreen(const RECT& rc) const;

    testenv::CXServer m_x;
    // One connection for the whole test: the server never sees its last
    // client leave while a program connects.
    std::unique_ptr<Display, int (*)(Display*)> m_display{nullptr, nullptr};
    std::string m_dir;
};

}  // namespace appgtk
