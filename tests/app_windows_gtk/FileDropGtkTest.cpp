// A file dragged from another program onto the map view, on a private X
// server: a small GTK program of the tests offers the file as a file list and
// as the text of its path; xdotool drags it from that program's window to
// the view. A list of over 1,000 files is refused; one file makes one
// embedded object, the file's package, and no text box; the view then shows exactly what the headless host
// shows after the desktop's drop of the same file at the same point. Pictures of both are written for a
// person to look at (KESTRAV_FILE_DROP_GTK_SHOTS names the folder).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/shapes/Group.h"
#include "engine/shapes/ShapeCodes.h"
#include "platform/user/Window.h"
#include "tests/app_windows_gtk/AppGtkFixture.h"

namespace apptest {
namespace {

namespace fs = std::filesystem;

// Where the view takes the drop, clear of the map's box.
constexpr POINT kDropClient{360, 300};
// The helper's window, over the lower right of the frame.
constexpr POINT kSourceAt{820, 560};

// The test tool beside this test program.
std::string HelperPath()
{
    std::error_code error;
    return (fs::read_symlink("/proc/self/exe", error).parent_path() / "drag_file_list").string();
}

class FileDropGtkTest : public CAppGtkTest {
protected:
    const char* ShotsVariable() const override { return "KESTRAV_FILE_DROP_GTK_SHOTS"; }
    const char* ShotsPrefix() const override { return "file-drop-gtk"; }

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

    // Whether the helper's window is on the server.
    static bool HelperShows()
    {
        testenv::CChildProcess search;
        std::string error;
        return search.Start({"xdotool", "search", "--onlyvisible", "--name", "file list source"}, error)
            && search.Wait(5000) && search.ExitCode() == 0;
    }

    // The helper started with the files, over the frame; xdotool drags from
    // its window to the drop point of the view and lets go; the helper ends
    // and its window goes.
    void DragFromHelper(HWND hwnd, const std::vector<std::string>& files)
    {
        testenv::CChildProcess helper;
        std::vector<std::string> argv{HelperPath(), std::to_string(kSourceAt.x), std::to_string(kSourceAt.y)};
        argv.insert(argv.end(), files.begin(), files.end());
        std::string error;
        ASSERT_TRUE(helper.Start(argv, error)) << error;
        ASSERT_TRUE(RunAppLoop(HelperShows, 20000)) << "the helper's window shows: " << helper.Output();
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
        // The helper hears of the drag's end once the target has answered
        // the drop (or refused it).
        ASSERT_TRUE(RunAppLoop(
            [&] {
                helper.Poll();
                return helper.Output().find("drag ended") != std::string::npos;
            },
            20000))
            << helper.Output();
        helper.Wait(0);
        ASSERT_TRUE(RunAppLoop([] { return !HelperShows(); }, 20000)) << "the helper's window goes";
    }
};

TEST_F(FileDropGtkTest, AFileDraggedFromAnotherProgramBecomesAPackage)
{
    ASSERT_TRUE(fs::exists(HelperPath())) << HelperPath();
    const std::string path = WriteOneBoxMap("drop.tvd");
    ASSERT_FALSE(path.empty());
    const std::string file = WriteFile("notes.txt", "a note\n");

    // Headless: the desktop's drop of the same file at the same point.
    CVelmoraView* pView = StartWith(path);
    ASSERT_NE(pView, nullptr);
    HWND hwnd = pView->GetSafeHwnd();
    m_driver.DropFiles(hwnd, kDropClient, {CString(file.c_str())});
    m_driver.MoveMouseOnScreen(POINT{kGtkScreenWidth - 1, kGtkScreenHeight - 1});
    m_driver.Advance(1000);
    ASSERT_EQ(Members(pView), 2);
    EXPECT_EQ(pView->GetPageGroup()->GetMember(1)->GetType(), SHAPE_OLE);
    RECT rcHeadless{};
    ::GetWindowRect(hwnd, &rcHeadless);
    const int cx = rcHeadless.right - rcHeadless.left;
    const int cy = rcHeadless.bottom - rcHeadless.top;
    const Pixels expected = HeadlessPicture(hwnd);
    ASSERT_FALSE(expected.empty());
    testenv::SavePng(expected, cx, cy, m_shots + "/drop-headless.png");
    ASSERT_EQ(Stop(), 0);

    // The desktop: the helper's window over the frame, its file dragged to
    // the same point of the view.
    platform::SetHost(m_host);
    pView = StartWith(path);
    ASSERT_NE(pView, nullptr);
    hwnd = pView->GetSafeHwnd();
    const UINT_PTR nWatchdog = ::SetTimer(nullptr, 0, 90000, CloseWhatWaits);
    // A list of over 1,000 files, which the platform refuses whole, then the
    // one file: only the second drop adds anything.
    std::vector<std::string> many;
    for (int i = 0; i < 1001; ++i)
        many.push_back(m_dir + "/many-" + std::to_string(i) + ".txt");
    DragFromHelper(hwnd, many);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Members(pView), 1) << "the long list is refused";
    DragFromHelper(hwnd, {file});
    ASSERT_FALSE(HasFatalFailure());
    // One drop makes all it makes at once: one object, no text box.
    ASSERT_TRUE(RunAppLoop([&] { return Members(pView) >= 2; }, 20000)) << "the drop embedded nothing";
    ASSERT_EQ(Members(pView), 2);
    EXPECT_EQ(pView->GetPageGroup()->GetMember(1)->GetType(), SHAPE_OLE);
    // The helper has gone: the view shows what it covered.
    MovePointerAway();
    RECT rc{};
    ::GetWindowRect(hwnd, &rc);
    const bool bSame = RunAppLoop(
        [&] {
            platform::PresentChanges();
            m_host->Flush();
            return Differences(testenv::ReadScreen(rc), expected) == 0;
        },
        5000);
    const Pixels screen = testenv::ReadScreen(rc);
    testenv::SavePng(screen, cx, cy, m_shots + "/drop-server.png");
    EXPECT_TRUE(bSame) << FirstDifference(expected, screen, cx)
                       << "; the server shows the headless picture; see " << m_shots << "/drop-*.png";
    ::KillTimer(nullptr, nWatchdog);
    Stop();
    platform::SetHost(&m_driver.Host());
}

}  // namespace
}  // namespace apptest
