// A box dragged between two programs on the desktop: two kestrav processes,
// side by side on a private X server, the first with a map of one red box,
// the second with an empty map. xdotool drags the box from the first view
// to the second (moved), with Ctrl held (copied), with Esc pressed over the
// second (nothing changes), and out of the first window into the second and
// back into the first (the move goes on inside the first). Each program then
// saves its map (Ctrl+S), and the files tell what each holds. Pictures of the
// screen after each drag are written for a person to look at
// (KESTRAV_MAP_DRAG_SHOTS names the folder).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/app_gtk/ProgramFixture.h"
#include "tests/support/TestEnv.h"

namespace {

namespace fs = std::filesystem;

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 768;
constexpr int kHalf = kScreenWidth / 2;
// Palette entry 1 shows pure red.
constexpr int kRed = 1;
// Pixels per step of a drag: the pointer's path as a hand gives it.
constexpr int kStep = 20;

// The red pixels in a screen rectangle and where they lie (the rulers mark
// the pointer's place with a few red ones too).
struct RedSeen {
    long nPixels = 0;
    POINT centre{};
};

RedSeen LookForRed(const testenv::Pixels& pixels, const RECT& rc)
{
    RedSeen seen;
    const int cx = rc.right - rc.left;
    long long xSum = 0, ySum = 0;
    for (size_t i = 0; i < pixels.size(); ++i) {
        if (pixels[i] == 0xFF0000) {
            ++seen.nPixels;
            xSum += static_cast<long long>(i % cx);
            ySum += static_cast<long long>(i / cx);
        }
    }
    if (seen.nPixels > 0)
        seen.centre = POINT{static_cast<LONG>(rc.left + xSum / seen.nPixels),
                            static_cast<LONG>(rc.top + ySum / seen.nPixels)};
    return seen;
}

// The second view shows mostly white.
long WhitePixels(const testenv::Pixels& pixels)
{
    return static_cast<long>(std::count(pixels.begin(), pixels.end(), 0xFFFFFFu));
}

// The pointer moved in steps from one screen point to another.
void AddPath(std::vector<std::string>& args, POINT from, POINT to)
{
    const int n = std::max(std::abs(to.x - from.x), std::abs(to.y - from.y)) / kStep + 1;
    for (int i = 1; i <= n; ++i) {
        args.insert(args.end(),
                    {"mousemove", std::to_string(from.x + (to.x - from.x) * i / n),
                     std::to_string(from.y + (to.y - from.y) * i / n), "sleep", "0.05"});
    }
}

class MapDragTest : public appgtk::CProgramTest {
protected:
    void SetUp() override
    {
        StartServer(kScreenWidth, kScreenHeight);
        const char* pszShots = std::getenv("KESTRAV_MAP_DRAG_SHOTS");
        m_shots = pszShots != nullptr ? pszShots : m_dir;
    }

    // A program started with the map, its window placed at the left or
    // right half of the screen; false when it did not show.
    bool StartAt(testenv::CChildProcess& program, const std::string& map, const std::string& name, int x)
    {
        if (!StartProgram(program, {map}, ("run-" + name).c_str()))
            return false;
        const std::string window = WaitForWindow(name);
        if (window.empty()) {
            ADD_FAILURE() << name << " shows no window: " << program.Output();
            return false;
        }
        return Xdotool({"windowsize", window, std::to_string(kHalf), std::to_string(kScreenHeight),
                        "windowmove", window, std::to_string(x), "0"});
    }

    RedSeen LookForRed(const RECT& rc) const { return ::LookForRed(ReadScreen(rc), rc); }

    // Turns until the screen shows what done looks for, for at most 30 s.
    static bool WaitForScreen(const std::function<bool()>& done)
    {
        for (int i = 0; i < 300; ++i) {
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return done();
    }

    // The program whose window is at x saves its map (Ctrl+S after a click
    // on its caption); false when the file did not change.
    static bool Save(int x, const std::string& path)
    {
        const auto before = fs::last_write_time(path);
        if (!Xdotool({"mousemove", std::to_string(x + kHalf / 2), "12", "click", "1", "sleep", "0.3", "key",
                      "ctrl+s"}))
            return false;
        for (int i = 0; i < 300; ++i) {
            std::error_code error;
            if (fs::last_write_time(path, error) != before && !error)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }

    void Shot(const std::string& name) const
    {
        const RECT rc{0, 0, kScreenWidth, kScreenHeight};
        testenv::SavePng(ReadScreen(rc), kScreenWidth, kScreenHeight, m_shots + "/" + name + ".png");
    }

    std::string m_shots;
};

TEST_F(MapDragTest, ABoxDraggedToAnotherProgramMovesCopiesOrStays)
{
    const RECT rcFirst{0, 0, kHalf, kScreenHeight};
    const RECT rcSecond{kHalf, 0, kScreenWidth, kScreenHeight};
    const appgtk::MapBox box{500, 600, 300, 200, kRed};
    struct Case {
        const char* id;
        const char* key;  // held through the drag; null for none
        bool bEscape;     // pressed over the second window, before the release
        bool bBack;       // released back inside the first view
        size_t nFirst;    // boxes each map holds afterwards
        size_t nSecond;
    };
    const Case cases[] = {
        {"moved", nullptr, false, false, 0, 1},
        {"copied with Ctrl", "ctrl", false, false, 1, 1},
        {"Esc during the drag", nullptr, true, false, 1, 0},
        {"out and back", nullptr, false, true, 1, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const std::string from = "dragfrom" + std::to_string(n);
        const std::string to = "dragto" + std::to_string(n);
        ++n;
        const std::string fromMap = m_dir + "/" + from + ".tvd";
        const std::string toMap = m_dir + "/" + to + ".tvd";
        ASSERT_TRUE(appgtk::WriteBoxMap(fromMap, {box}));
        ASSERT_TRUE(appgtk::WriteBoxMap(toMap, {}));
        testenv::CChildProcess first;
        testenv::CChildProcess second;
        ASSERT_TRUE(StartAt(first, fromMap, from, 0));
        ASSERT_TRUE(StartAt(second, toMap, to, kHalf));
        // The box shows in the first window, the second window beside it.
        const bool bShowing = WaitForScreen([&] {
            return LookForRed(rcFirst).nPixels > 2000 && LookForRed(rcSecond).nPixels < 500
                && WhitePixels(ReadScreen(rcSecond)) > 100000;
        });
        Shot(from + "-before");
        ASSERT_TRUE(bShowing) << "the two windows show; see " << m_shots << "/" << from << "-before.png";
        const POINT press = LookForRed(rcFirst).centre;

        std::vector<std::string> args;
        if (c.key != nullptr)
            args.insert(args.end(), {"keydown", c.key});
        args.insert(args.end(),
                    {"mousemove", std::to_string(press.x), std::to_string(press.y), "sleep", "0.3",
                     "mousedown", "1"});
        const POINT over{kHalf + kHalf / 2, press.y + 60};
        AddPath(args, press, over);
        POINT release = over;
        if (c.bBack) {
            release = POINT{press.x - 120, press.y + 150};
            AddPath(args, over, release);
        }
        if (c.bEscape)
            args.insert(args.end(), {"sleep", "0.5", "key", "Escape"});
        args.insert(args.end(), {"sleep", "0.5", "mouseup", "1"});
        if (c.key != nullptr)
            args.insert(args.end(), {"keyup", c.key});
        ASSERT_TRUE(Xdotool(args));

        const bool bShown = WaitForScreen([&] {
            const RedSeen first = LookForRed(rcFirst);
            const RedSeen second = LookForRed(rcSecond);
            return (first.nPixels > 2000) == (c.nFirst > 0) && (second.nPixels > 2000) == (c.nSecond > 0)
                && (!c.bBack || std::abs(first.centre.y - press.y) > 100);
        });
        Shot(from);
        EXPECT_TRUE(bShown) << "see " << m_shots << "/" << from << ".png";

        // What each program holds, as it saves it.
        ASSERT_TRUE(Save(0, fromMap)) << first.Output();
        ASSERT_TRUE(Save(kHalf, toMap)) << second.Output();
        std::vector<appgtk::MapBox> firstBoxes, secondBoxes;
        ASSERT_TRUE(appgtk::ReadBoxMap(fromMap, firstBoxes));
        ASSERT_TRUE(appgtk::ReadBoxMap(toMap, secondBoxes));
        ASSERT_EQ(firstBoxes.size(), c.nFirst);
        ASSERT_EQ(secondBoxes.size(), c.nSecond);
        for (const appgtk::MapBox& saved : firstBoxes) {
            EXPECT_EQ(saved.nColor, kRed);
            EXPECT_NEAR(saved.cx, box.cx, 1e-6);
            // Put back where it was, or moved on inside its view.
            EXPECT_EQ(std::fabs(saved.y - box.y) > 100, c.bBack) << saved.x << ", " << saved.y;
        }
        for (const appgtk::MapBox& saved : secondBoxes) {
            EXPECT_EQ(saved.nColor, kRed);
            EXPECT_NEAR(saved.cx, box.cx, 1e-6);
            EXPECT_NEAR(saved.cy, box.cy, 1e-6);
        }
        EXPECT_FALSE(first.Poll()) << first.Output();
        EXPECT_FALSE(second.Poll()) << second.Output();
    }
}

}  // namespace
