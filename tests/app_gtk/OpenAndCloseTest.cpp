// The program's whole life as a user sees it, on its own X server: kestrav
// started with a map opens it in a window that names the file, and when the
// window is closed as a window manager closes it (WM_DELETE_WINDOW), it ends
// with 0 and nothing from the sanitizers. A start that cannot load its
// built-in libraries stops at its message instead and fails here.
#include <X11/Xlib.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app_gtk/ProgramFixture.h"
#include "tests/support/XServer.h"

namespace {

// Whether the window takes WM_DELETE_WINDOW: a window manager asks only such
// a window to close itself (others it disconnects).
bool TakesDeleteWindow(Display* pDisplay, Window window)
{
    const Atom deleteWindow = XInternAtom(pDisplay, "WM_DELETE_WINDOW", False);
    Atom* pProtocols = nullptr;
    int nProtocols = 0;
    if (XGetWMProtocols(pDisplay, window, &pProtocols, &nProtocols) == 0)
        return false;
    bool bTakes = false;
    for (int i = 0; i < nProtocols; ++i)
        bTakes = bTakes || pProtocols[i] == deleteWindow;
    XFree(pProtocols);
    return bTakes;
}

// The titles of the windows the screen shows, for a failure's message (a
// start stopped at a message shows only the message box).
std::string ShownWindows(Display* pDisplay)
{
    std::string titles;
    Window root = 0, parent = 0;
    Window* pChildren = nullptr;
    unsigned nChildren = 0;
    if (XQueryTree(pDisplay, DefaultRootWindow(pDisplay), &root, &parent, &pChildren, &nChildren) == 0)
        return titles;
    for (unsigned i = 0; i < nChildren; ++i) {
        XWindowAttributes attributes{};
        char* pszName = nullptr;
        if (XGetWindowAttributes(pDisplay, pChildren[i], &attributes) != 0
            && attributes.map_state == IsViewable && XFetchName(pDisplay, pChildren[i], &pszName) != 0
            && pszName != nullptr) {
            titles += std::string(titles.empty() ? "" : ", ") + "\"" + pszName + "\" ("
                + std::to_string(attributes.width) + "x" + std::to_string(attributes.height) + ")";
        }
        if (pszName != nullptr)
            XFree(pszName);
    }
    if (pChildren != nullptr)
        XFree(pChildren);
    return titles;
}

// What a window manager sends when the user closes the window.
void AskToClose(Display* pDisplay, Window window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(pDisplay, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(pDisplay, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(pDisplay, window, False, NoEventMask, &event);
    XFlush(pDisplay);
}

using OpenAndCloseTest = appgtk::CProgramTest;

TEST_F(OpenAndCloseTest, AMapOpensInItsWindowAndClosingTheWindowEndsTheProgramCleanly)
{
    const std::string map = m_dir + "/opened.tvd";
    ASSERT_TRUE(appgtk::WriteBoxMap(map, {appgtk::MapBox{1050, 1485, 400, 400, 1}}));

    testenv::CChildProcess program;
    ASSERT_TRUE(StartProgram(program, {map}));
    // Neither a start that stopped at a message (a built-in library it could
    // not load) nor one that ended shows the map's window.
    const std::string id = WaitForWindow("opened", &program);
    ASSERT_FALSE(id.empty()) << "no window names the map; the program "
                             << (program.Poll() ? "ended with " + std::to_string(program.ExitCode())
                                                : std::string("still runs"))
                             << "; the screen shows [" << ShownWindows(m_display.get()) << "]; its output:\n"
                             << program.Output();
    ASSERT_FALSE(program.Poll()) << "the program ended: " << program.Output();

    const Window window = std::stoul(id);
    ASSERT_TRUE(TakesDeleteWindow(m_display.get(), window));
    AskToClose(m_display.get(), window);
    // A generous bound: it catches a program that asks something or hangs,
    // not a slow one.
    ASSERT_TRUE(program.Wait(60000)) << "the program still runs after its window was closed: "
                                     << program.Output();
    EXPECT_EQ(program.ExitCode(), 0) << program.Output();
    for (const char* report : {"Sanitizer", "runtime error:"})
        EXPECT_EQ(program.Output().find(report), std::string::npos) << program.Output();
}

}  // namespace
