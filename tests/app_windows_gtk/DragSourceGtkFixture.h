// What the drops from another program share: the program on both hosts
// (AppGtkFixture.h) and the test tool drag_source, started with what its
// drag offers over the frame, dragged by xdotool to a point of the view and
// let go once the program has answered the move there; what the tool told
// of its drag's end. Every step waits for what it needs, never for a time.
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
    // The tool's window, over the lower right of the frame, and its size.
    static constexpr POINT kSourceAt{820, 560};
    static constexpr SIZE kSourceSize{160, 120};
    // The longest move of a drag: every move over the program waits for its
    // answer, and what a drop does depends only on the last one, so the
    // moves are longer than a hand's.
    static constexpr int kStepPixels = 60;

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
        ASSERT_TRUE(RunAppLoop([&] { return tool.Poll(); }, testenv::kPatientMs)) << "xdotool did not end";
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

    // Whether the tool, by what it wrote, has moved to pt and since heard a
    // target's answer to a move of its drag.
    static bool SourceHeardAnswerAt(const std::string& told, POINT pt)
    {
        const std::string moved = "moved " + std::to_string(pt.x) + " " + std::to_string(pt.y) + "\n";
        const size_t nMoved = told.rfind("moved ");
        return nMoved != std::string::npos && told.compare(nMoved, moved.size(), moved) == 0
            && told.find("answered\n", nMoved) != std::string::npos;
    }

    // The tool started with the arguments after its place; xdotool presses
    // on its window, starts its drag there, drags to the drop point of the view in moves of at most
    // kStepPixels, and lets go. The tool sends a target one move at a time and
    // drops the moves that come while it waits for the answer; a drop is
    // placed by the moves the view saw, and the release is taken as a drop
    // only as the last answer the tool heard allows. So once the pointer is
    // over the program, each step waits until the tool has heard the answer
    // to the one before it, and the button is let go once it has heard the
    // answer to the step onto the drop point. Once the tool heard of the
    // drag's end (the target has answered the drop, or refused it) it is
    // ended and its window goes; what it wrote.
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
        if (!RunAppLoop(SourceShows, testenv::kPatientMs)) {
            ADD_FAILURE() << "the tool's window shows: " << source.Output();
            return {};
        }
        POINT drop = kDropClient;
        ::ClientToScreen(hwnd, &drop);
        // Pressed on the tool's window and moved past the drag threshold
        // inside it: once the tool's drag has begun it holds the pointer, and
        // every move that follows is one of its drag.
        const POINT from{kSourceAt.x + 80, kSourceAt.y + 60};
        const POINT begun{from.x - 20, from.y};
        Xdotool({"mousemove", std::to_string(from.x), std::to_string(from.y), "mousedown", "1", "mousemove",
                 std::to_string(begun.x), std::to_string(begun.y)});
        const bool bBegun = RunAppLoop(
            [&] {
                source.Poll();
                return source.Output().find("drag began\n") != std::string::npos;
            },
            testenv::kPatientMs);
        if (!bBegun)
            ADD_FAILURE() << "the tool's drag did not begin; it wrote: " << source.Output();
        const int n = std::max(std::abs(drop.x - begun.x), std::abs(drop.y - begun.y)) / kStepPixels + 1;
        std::vector<std::string> args;
        for (int i = 1; bBegun && i <= n; ++i) {
            const POINT step{begun.x + (drop.x - begun.x) * i / n, begun.y + (drop.y - begun.y) * i / n};
            args.insert(args.end(), {"mousemove", std::to_string(step.x), std::to_string(step.y)});
            // Over the tool's own window no target answers.
            const bool bOverSource = step.x >= kSourceAt.x && step.x < kSourceAt.x + kSourceSize.cx
                && step.y >= kSourceAt.y && step.y < kSourceAt.y + kSourceSize.cy;
            if (bOverSource)
                continue;
            Xdotool(args);
            args.clear();
            if (!RunAppLoop(
                    [&] {
                        source.Poll();
                        return SourceHeardAnswerAt(source.Output(), step);
                    },
                    testenv::kPatientMs)) {
                ADD_FAILURE() << "the tool heard no answer to its move to (" << step.x << ", " << step.y
                              << "); it wrote: " << source.Output();
                break;
            }
        }
        // Let go in any case: a button held on the server would reach the
        // tests that follow.
        Xdotool({"mouseup", "1"});
        EXPECT_TRUE(RunAppLoop(
            [&] {
                source.Poll();
                return source.Output().find("drag ended") != std::string::npos;
            },
            testenv::kPatientMs))
            << source.Output();
        const std::string told = source.Output();
        // The tool keeps its window until it is ended.
        source.Wait(0);
        EXPECT_TRUE(RunAppLoop([] { return !SourceShows(); }, testenv::kPatientMs))
            << "the tool's window goes";
        return told;
    }
};

}  // namespace apptest
