// Drags between processes on the desktop (XDND) through the GTK host, sent
// by xdotool: ours to a peer process's target (a private format arriving
// intact, the effects Ctrl and Shift choose, a private effect travelling as
// a copy, Escape cancelling on both sides), a peer's drag to ours, a drag
// between two windows of ours that crosses the desktop and stays in the
// process, and a file list from a plain GTK program reaching a window that
// accepts files and a registered drop target. Each step waits for what the
// other side says, within generous bounds.
#include <gtest/gtest.h>

#include <gdk/gdk.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/GlobalMemory.h"
#include "platform/mfc/Wnd.h"
#include "platform/ole/Clipboard.h"
#include "platform/ole/DroppedFiles.h"
#include "platform/ole/OleDataObject.h"
#include "platform/ole/OleDataSource.h"
#include "platform/ole/OleDropTarget.h"
#include "platform/user/Window.h"
#include "tests/platform/host/gtk/GtkFixture.h"
#include "tests/platform/host/gtk/XdndPeer.h"
#include "tests/support/TestEnv.h"

using namespace gtktest;

namespace {

constexpr const char* kXdndWindowClass = "GtkXdndWindow";
constexpr RECT kOurRect{100, 200, 400, 500};

POINT Middle(const RECT& rc)
{
    return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

// What our windows saw.
struct Seen {
    DWORD dwAllowed = 0;  // for drags started by a press
    bool bDragged = false;
    DROPEFFECT effect = 0xDEAD;
    std::vector<std::string> dropFiles;
    POINT ptDropFiles{};
    BOOL bClient = FALSE;
};

Seen& TheSeen()
{
    static Seen s_seen;
    return s_seen;
}

HGLOBAL PayloadBlock()
{
    const std::string bytes = XdndPayload();
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(GlobalLock(h), bytes.data(), bytes.size());
    GlobalUnlock(h);
    return h;
}

LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Seen& seen = TheSeen();
    if (message == WM_LBUTTONDOWN && seen.dwAllowed != 0 && !seen.bDragged) {
        seen.bDragged = true;
        COleDataSource source;
        source.CacheGlobalData(static_cast<CLIPFORMAT>(RegisterClipboardFormat(kXdndFormat)), PayloadBlock());
        const std::string text = kXdndText;
        HGLOBAL hText = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
        std::memcpy(GlobalLock(hText), text.c_str(), text.size() + 1);
        GlobalUnlock(hText);
        source.CacheGlobalData(CF_TEXT, hText);
        seen.effect = source.DoDragDrop(seen.dwAllowed);
        return 0;
    }
    if (message == WM_DROPFILES) {
        auto hDrop = reinterpret_cast<HDROP>(wParam);
        const UINT count = DragQueryFile(hDrop, 0xFFFFFFFFu, nullptr, 0);
        for (UINT i = 0; i < count; ++i) {
            char name[1024] = {};
            DragQueryFile(hDrop, i, name, sizeof name);
            seen.dropFiles.emplace_back(name);
        }
        seen.bClient = DragQueryPoint(hDrop, &seen.ptDropFiles);
        DragFinish(hDrop);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// A class-library target that answers as the peer's does and keeps what
// it was given.
class CRecordingTarget : public COleDropTarget {
public:
    DWORD answer = DROPEFFECT_MOVE;
    DWORD lastKeys = 0;
    DROPEFFECT dropped = 0xDEAD;
    std::string data;
    std::vector<std::string> files;
    CPoint ptDrop;
    int nEnters = 0;

    DROPEFFECT OnDragEnter(CWnd*, COleDataObject*, DWORD keys, CPoint) override
    {
        ++nEnters;
        return Effect(keys);
    }
    DROPEFFECT OnDragOver(CWnd*, COleDataObject*, DWORD keys, CPoint) override { return Effect(keys); }
    BOOL OnDrop(CWnd*, COleDataObject* pData, DROPEFFECT effect, CPoint point) override
    {
        dropped = effect;
        ptDrop = point;
        if (HGLOBAL h = pData->GetGlobalData(static_cast<CLIPFORMAT>(RegisterClipboardFormat(kXdndFormat)))) {
            data.assign(static_cast<const char*>(GlobalLock(h)), GlobalSize(h));
            GlobalUnlock(h);
            GlobalFree(h);
        }
        if (HGLOBAL h = pData->GetGlobalData(CF_HDROP)) {
            for (const CString& name : platform::ReadDropFiles(h))
                files.emplace_back(name);
            GlobalFree(h);
        }
        return TRUE;
    }

private:
    DROPEFFECT Effect(DWORD keys)
    {
        lastKeys = keys;
        if (keys & MK_CONTROL)
            return DROPEFFECT_COPY;
        if (keys & MK_SHIFT)
            return DROPEFFECT_MOVE;
        return answer;
    }
};

class GtkXdnd : public GtkTest {
protected:
    void SetUp() override
    {
        GtkTest::SetUp();
        // Without the desktop host the test was skipped (failed under CI).
        if (m_host == nullptr)
            return;
        TheSeen() = Seen();
        WNDCLASS wc{};
        wc.lpfnWndProc = WindowProc;
        wc.lpszClassName = kXdndWindowClass;
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        ASSERT_NE(RegisterClass(&wc), 0);
    }
    void TearDown() override
    {
        GtkTest::TearDown();
        UnregisterClass(kXdndWindowClass, nullptr);
    }

    static HWND MakeWindow(const RECT& rc, const char* title = "Ours")
    {
        return CreateWindowEx(0, kXdndWindowClass, title, WS_POPUP | WS_VISIBLE, rc.left, rc.top,
                              rc.right - rc.left, rc.bottom - rc.top, nullptr, nullptr, nullptr, nullptr);
    }

    // One step of a gesture: an xdotool command, then what must hold
    // before the next step starts.
    struct Stage {
        std::vector<std::string> args;
        std::function<bool()> until;
    };
    // Runs the stages from one loop, whose timer also turns inside the drag
    // loops the stages start; the number of stages completed. A stage that
    // waits past its bound lets go of every key and button (Escape first),
    // which ends any drag, so a lost event fails the test instead of hanging
    // it inside a drag loop.
    static size_t RunStages(const std::vector<Stage>& stages)
    {
        constexpr DWORD kStageBound = 15000;
        size_t nDone = 0;
        bool bAborting = false;
        DWORD nStageStart = GetTickCount();
        std::unique_ptr<testenv::CChildProcess> tool;
        RunLoop(
            [&] {
                if (nDone == stages.size())
                    return true;
                if (bAborting)
                    return tool->Poll();
                if (!tool) {
                    tool = std::make_unique<testenv::CChildProcess>();
                    std::vector<std::string> argv{"xdotool"};
                    argv.insert(argv.end(), stages[nDone].args.begin(), stages[nDone].args.end());
                    StartTool(*tool, argv);
                    nStageStart = GetTickCount();
                    return false;
                }
                if (tool->Poll() && (!stages[nDone].until || stages[nDone].until())) {
                    tool.reset();
                    ++nDone;
                } else if (GetTickCount() - nStageStart > kStageBound) {
                    bAborting = true;
                    tool = std::make_unique<testenv::CChildProcess>();
                    StartTool(
                        *tool,
                        {"xdotool", "key", "Escape", "keyup", "ctrl", "keyup", "shift", "mouseup", "1"});
                }
                return nDone == stages.size();
            },
            kStageBound * (stages.size() + 1));
        return nDone;
    }

    // The peer ends once its role is played out, and played it through.
    static void ExpectPeerEnded(testenv::CChildProcess& peer)
    {
        ASSERT_TRUE(peer.Wait(testenv::kPatientMs)) << peer.Output();
        EXPECT_EQ(peer.ExitCode(), 0) << peer.Output();
    }

    static bool PointerGrabbed()
    {
        GdkDisplay* display = gdk_display_get_default();
        GdkDevice* pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(display));
        return gdk_display_device_is_grabbed(display, pointer);
    }
};

}  // namespace

TEST_F(GtkXdnd, OurDragReachesAnotherProcessWithItsEffects)
{
    struct Row {
        const char* id;
        DWORD allowed;     // ours
        DWORD answer;      // the peer's target without keys
        const char* key;   // held over the peer's window, or an Escape pressed there
        DWORD expected;    // what our DoDragDrop returns
        const char* peer;  // the peer's last line
    };
    const Row rows[] = {
        {"a move", DROPEFFECT_COPY | DROPEFFECT_MOVE, DROPEFFECT_MOVE, "", DROPEFFECT_MOVE,
         "drop effect=2 allowed=f3 data=intact text=dragged caf\xe9"},
        {"ctrl copies", DROPEFFECT_COPY | DROPEFFECT_MOVE, DROPEFFECT_MOVE, "ctrl", DROPEFFECT_COPY,
         "drop effect=1 allowed=f3 data=intact text=dragged caf\xe9"},
        {"shift moves", DROPEFFECT_COPY | DROPEFFECT_MOVE, DROPEFFECT_COPY, "shift", DROPEFFECT_MOVE,
         "drop effect=2 allowed=f3 data=intact text=dragged caf\xe9"},
        {"a private answer travels as a copy", DROPEFFECT_COPY | DROPEFFECT_MOVE | 0x10, 0x10, "",
         DROPEFFECT_COPY, "drop effect=10 allowed=f3 data=intact text=dragged caf\xe9"},
        {"a copy comes back as our private copy", 0x30, DROPEFFECT_COPY, "", 0x10,
         "drop effect=1 allowed=f3 data=intact text=dragged caf\xe9"},
        {"escape cancels", DROPEFFECT_COPY | DROPEFFECT_MOVE, DROPEFFECT_MOVE, "Escape", DROPEFFECT_NONE,
         "leave"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        TheSeen() = Seen();
        TheSeen().dwAllowed = row.allowed;
        HWND hwnd = MakeWindow(kOurRect);
        ShowDrawn();
        testenv::CChildProcess peer;
        char answer[16];
        std::snprintf(answer, sizeof answer, "%x", static_cast<unsigned>(row.answer));
        StartXdndPeer(peer, std::string("target ") + answer);
        ASSERT_TRUE(RunLoop([&] { return HasXdndLine(peer, "ready"); })) << peer.Output();
        const POINT ours = Middle(kOurRect);
        const POINT theirs = Middle(kPeerRect);
        const std::string key = row.key;
        const bool bHeld = key == "ctrl" || key == "shift";
        const std::string flag = key == "ctrl" ? "keys=9 " : "keys=5 ";
        std::vector<Stage> stages{
            // Out of our window: the desktop's drag takes the pointer.
            {{"mousemove", Num(ours.x), Num(ours.y), "mousedown", "1", "mousemove", Num(ours.x + 20),
              Num(ours.y), "mousemove", Num(kOurRect.right + 100), Num(ours.y)},
             [] { return PointerGrabbed(); }},
            // Over the peer's window: its target hears of the drag.
            {{"mousemove", Num(theirs.x), Num(theirs.y)}, [&] { return HasXdndLine(peer, "enter"); }},
        };
        if (bHeld)
            stages.push_back({{"keydown", key, "mousemove", Num(theirs.x + 10), Num(theirs.y)}, [&] {
                                  const auto lines = XdndLines(peer);
                                  return !lines.empty() && lines.back().find(flag) != std::string::npos;
                              }});
        std::vector<std::string> release{"mouseup", "1"};
        if (key == "Escape")
            release.insert(release.begin(), {"key", "Escape"});
        if (bHeld)
            release.insert(release.end(), {"keyup", key});
        stages.push_back({release, [] { return TheSeen().effect != 0xDEAD; }});
        const size_t nDone = RunStages(stages);
        EXPECT_EQ(nDone, stages.size()) << peer.Output();
        ExpectPeerEnded(peer);
        EXPECT_EQ(TheSeen().effect, row.expected);
        const auto lines = XdndLines(peer);
        ASSERT_FALSE(lines.empty()) << peer.Output();
        EXPECT_EQ(lines.back(), row.peer) << peer.Output();
        DestroyWindow(hwnd);
    }
}

TEST_F(GtkXdnd, ADragBetweenOurWindowsAcrossTheDesktopStaysInTheProcess)
{
    TheSeen().dwAllowed = DROPEFFECT_COPY | DROPEFFECT_MOVE | 0x10 | 0x20;
    HWND hwndSource = MakeWindow(kOurRect, "Source");
    HWND hwndTarget = MakeWindow(kPeerRect, "Target");
    CRecordingTarget target;
    target.answer = 0x10;
    ASSERT_TRUE(target.Register(CWnd::FromHandle(hwndTarget)));
    ShowDrawn();
    const POINT from = Middle(kOurRect);
    const POINT to = Middle(kPeerRect);
    const std::vector<Stage> stages{
        // Between the windows the desktop has the drag...
        {{"mousemove", Num(from.x), Num(from.y), "mousedown", "1", "mousemove", Num(from.x + 20), Num(from.y),
          "mousemove", Num(kOurRect.right + 100), Num(from.y)},
         [] { return PointerGrabbed(); }},
        // ...and over our other window our loop has it again.
        {{"mousemove", Num(to.x), Num(to.y)}, [&] { return target.nEnters > 0; }},
        {{"mousemove", Num(to.x + 10), Num(to.y), "mouseup", "1"}, [] { return TheSeen().effect != 0xDEAD; }},
    };
    EXPECT_EQ(RunStages(stages), stages.size());
    // The private effect is kept: the drop never left the process.
    EXPECT_EQ(TheSeen().effect, 0x10u);
    EXPECT_EQ(target.dropped, 0x10u);
    EXPECT_EQ(target.data, XdndPayload());
    EXPECT_EQ(target.nEnters, 1);
    target.Revoke();
    DestroyWindow(hwndTarget);
    DestroyWindow(hwndSource);
}

TEST_F(GtkXdnd, AFileListFromAnotherProgramReachesOurWindows)
{
    const std::string dir = testenv::MakeTempDir("xdnd");
    const std::vector<std::string> names{dir + "/first.txt", dir + "/second name.txt"};
    const std::string uris = "file://" + names[0] + " file://" + dir + "/second%20name.txt";
    struct Row {
        const char* id;
        bool bTarget;  // a registered drop target, else a window that accepts files
    };
    const Row rows[] = {{"WM_DROPFILES", false}, {"CF_HDROP to a drop target", true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        TheSeen() = Seen();
        HWND hwnd = MakeWindow(kOurRect);
        CRecordingTarget target;
        target.answer = DROPEFFECT_COPY;
        if (row.bTarget)
            ASSERT_TRUE(target.Register(CWnd::FromHandle(hwnd)));
        else
            DragAcceptFiles(hwnd, TRUE);
        ShowDrawn();
        testenv::CChildProcess helper;
        StartXdndPeer(helper, "files " + uris);
        ASSERT_TRUE(RunLoop([&] { return HasXdndLine(helper, "ready"); })) << helper.Output();
        const POINT from = Middle(kPeerRect);
        const POINT to = Middle(kOurRect);
        const std::vector<Stage> stages{
            {{"mousemove", Num(from.x), Num(from.y), "mousedown", "1", "mousemove", Num(from.x - 20),
              Num(from.y), "mousemove", Num(from.x - 40), Num(from.y)},
             [&] { return HasXdndLine(helper, "begin"); }},
            // Over our window: it answers a copy.
            {{"mousemove", Num(to.x), Num(to.y)}, [&] { return HasXdndLine(helper, "action 2"); }},
            {{"mouseup", "1"}, [&] { return HasXdndLine(helper, "end"); }},
        };
        EXPECT_EQ(RunStages(stages), stages.size()) << helper.Output();
        std::string end;
        EXPECT_TRUE(HasXdndLine(helper, "end", &end));
        EXPECT_EQ(end, "end dropped action=2");
        if (row.bTarget) {
            EXPECT_EQ(target.files, names);
            EXPECT_EQ(target.dropped, DROPEFFECT_COPY);
            EXPECT_EQ(target.ptDrop, CPoint(150, 150));
            target.Revoke();
        } else {
            // Posted: it comes when our loop turns.
            EXPECT_TRUE(RunLoop([] { return !TheSeen().dropFiles.empty(); }, testenv::kPatientMs));
            EXPECT_EQ(TheSeen().dropFiles, names);
            EXPECT_EQ(TheSeen().ptDropFiles.x, 150);
            EXPECT_EQ(TheSeen().ptDropFiles.y, 150);
            EXPECT_TRUE(TheSeen().bClient);
        }
        ExpectPeerEnded(helper);
        DestroyWindow(hwnd);
    }
}

TEST_F(GtkXdnd, AnotherProcessesDragReachesOurTarget)
{
    struct Row {
        const char* id;
        DWORD answer;      // our target's without keys
        const char* key;   // held over our window
        DWORD dropped;     // what our target is told at the drop
        const char* peer;  // the peer's DoDragDrop result
    };
    const Row rows[] = {
        {"a move", DROPEFFECT_MOVE, "", DROPEFFECT_MOVE, "done effect=2"},
        {"ctrl copies", DROPEFFECT_MOVE, "ctrl", DROPEFFECT_COPY, "done effect=1"},
        {"our private effect stays here, the peer gets a copy", 0x10, "", 0x10, "done effect=1"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        HWND hwnd = MakeWindow(kOurRect);
        CRecordingTarget target;
        target.answer = row.answer;
        ASSERT_TRUE(target.Register(CWnd::FromHandle(hwnd)));
        // Our process knows the format by name, as the program registers its own.
        RegisterClipboardFormat(kXdndFormat);
        ShowDrawn();
        testenv::CChildProcess peer;
        StartXdndPeer(peer, "source 33");
        ASSERT_TRUE(RunLoop([&] { return HasXdndLine(peer, "ready"); })) << peer.Output();
        const POINT from = Middle(kPeerRect);
        const POINT to = Middle(kOurRect);
        const std::string key = row.key;
        std::vector<Stage> stages{
            {{"mousemove", Num(from.x), Num(from.y), "mousedown", "1", "mousemove", Num(from.x - 20),
              Num(from.y), "mousemove", Num(kPeerRect.left - 100), Num(from.y)},
             [&] { return HasXdndLine(peer, "dragging"); }},
            // A few moves: the first may reach the peer before its desktop drag runs.
            {{"mousemove", Num(to.x), Num(to.y), "sleep", "0.3", "mousemove", Num(to.x + 5), Num(to.y),
              "sleep", "0.3", "mousemove", Num(to.x + 10), Num(to.y)},
             [&] { return target.nEnters > 0; }},
        };
        if (!key.empty())
            stages.push_back({{"keydown", key, "mousemove", Num(to.x + 15), Num(to.y)},
                              [&] { return (target.lastKeys & MK_CONTROL) != 0; }});
        std::vector<std::string> release{"mouseup", "1"};
        if (!key.empty())
            release.insert(release.end(), {"keyup", key});
        stages.push_back({release, [&] { return HasXdndLine(peer, "done"); }});
        const size_t nDone = RunStages(stages);
        EXPECT_EQ(nDone, stages.size()) << peer.Output();
        ExpectPeerEnded(peer);
        EXPECT_EQ(target.dropped, row.dropped);
        EXPECT_EQ(target.data, XdndPayload());
        std::string done;
        EXPECT_TRUE(HasXdndLine(peer, "done", &done));
        EXPECT_EQ(done, row.peer);
        target.Revoke();
        DestroyWindow(hwnd);
    }
}
