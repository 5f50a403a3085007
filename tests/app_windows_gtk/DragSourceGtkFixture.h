// What the drops from another program share: the program on both hosts
// (AppGtkFixture.h) and the test tool drag_source, started with what its
// drag offers over the frame, dragged by xdotool to a point of the view and
// let go; what the tool told of its drag's end.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/user/Window.h"
#include "tests/app_windows_gtk/AppGtkFixture.h"

namespace apptest {

class CDragSourceGtkTest : public CAppGtkTest {
protected:
    // Where the view takes the drops, clear of the one-box map's box.
    static constexpr POINT kDropClient{360, 300};
    // The tool's window, over the lower right of the frame.
    static constexpr POINT kSourceAt{820, 560};

    // The test tool beside this test program.
    static std::string SourcePath()
    {
        std::error_code error;
        return (std::filesystem::read_symlink("/proc/self/exe", error).parent_path() / "drag_source")
            .string();
    }

    // Runs xdotool to its end while the program's loop turns.
    void Xdotool(const std::vector<std::string>& args)
    {
        std::vector<std::string> argv{"xdotool"};
        argv.insert(argv.end(), args.begin(), args.end());
        testenv::CChildProcess tool;
        std::string error;
        ASSERT_TRUE(tool.Start(argv, error)) << error;
        ASSERT_TRUE(RunAppLoop([&] { return tool.Poll(); }, 40000)) << "xdotool did not end";
        EXPECT_EQ(tool.ExitCode(), 0) << tool.Output();
    }
    void MovePointerAway()
    {
        Xdotool({"mousemove", std::to_string(kGtkScreenWidth - 1), std::to_string(kGtkScreenHeight - 1)});
    }
    static int Members(CVelmoraView* pView) { return pView->GetPageGroup()->GetMemberCount(); }

    // Whether the tool's window is on the server.
    static bool SourceShows()
    {
        testenv::CChildProcess search;
        std::string error;
        return search.Start({"xdotool", "search", "--onlyvisible", "--name", "drag source"}, error)
            && search.Wait(5000) && search.ExitCode() == 0;
    }

    // The tool started with the arguments after its place; xdotool drags
    // from its window to the drop point of the view and lets go. Once the
    // tool heard of the drag's end (the target has answered the drop, or
    // refused it) it ends and its window goes; what it wrote.
    std::string DragFromSource(HWND hwnd, const std::vector<std::string>& offer)
    {
        testenv::CChildProcess source;
        std::vector<std::string> argv{SourcePath(), std::to_string(kSourceAt.x), std::to_string(kSourceAt.y)};
        argv.insert(argv.end(), offer.begin(), offer.end());
        std::string error;
        if (!source.Start(argv, error)) {
            ADD_FAILURE() << error;
            return {};
        }
        if (!RunAppLoop(SourceShows, 20000)) {
            ADD_FAILURE() << "the tool's window shows: " << source.Output();
            return {};
        }
        POINT drop = kDropClient;
        ::ClientToScreen(hwnd, &drop);
        const POINT from{kSourceAt.x + 80, kSourceAt.y + 60};
        std::vector<std::string> args{
            "mousemove", std::to_string(from.x), std::to_string(from.y), "sleep", "0.5", "mousedown", "1"};
        const int n = std::max(std::abs(drop.x - from.x), std::abs(drop.y - from.y)) / 20 + 1;
        for (int i = 1; i <= n; ++i) {
            args.insert(args.end(),
                        {"mousemove", std::to_string(from.x + (drop.x - from.x) * i / n),
                         std::to_string(from.y + (drop.y - from.y) * i / n), "sleep", "0.05"});
        }
        args.insert(args.end(), {"sleep", "0.5", "mouseup", "1"});
        Xdotool(args);
        EXPECT_TRUE(RunAppLoop(
            [&] {
                source.Poll();
                return source.Output().find("drag ended") != std::string::npos;
            },
            20000))
            << source.Output();
        const std::string told = source.Output();
        source.Wait(0);
        EXPECT_TRUE(RunAppLoop([] { return !SourceShows(); }, 20000)) << "the tool's window goes";
        return told;
    }
};

}  // namespace apptest
