// The map view's command keys on the desktop host, on a private X server:
// the program started with a map (boxes, a group, a central theme with
// branches) takes Tab, Ctrl+H, Ctrl+A, Ctrl+G, Ctrl+Z, Right and Ctrl+End
// from the server's keyboard, and its view then shows exactly what the
// headless host shows after the same keys in a program started the same
// way. Pictures of both are written for a person to look at
// (KESTRAV_VIEW_KEYS_GTK_SHOTS names the folder).
#include <gtest/gtest.h>

#include <string>

#include "document/VelmoraDoc.h"
#include "engine/shapes/Group.h"
#include "tests/app_windows_gtk/AppGtkFixture.h"

namespace apptest {
namespace {

constexpr int kScreenWidth = kGtkScreenWidth;
constexpr int kScreenHeight = kGtkScreenHeight;
// Turn Into Central Theme and Enter's Add Branch.
constexpr UINT kTurnIntoCentralTheme = 33419;
constexpr UINT kAddBranchKey = 33422;

class ViewCommandKeysGtkTest : public CAppGtkTest {
protected:
    const char* ShotsVariable() const override { return "KESTRAV_VIEW_KEYS_GTK_SHOTS"; }
    const char* ShotsPrefix() const override { return "view-keys-gtk"; }

    // The map drawn in a headless program and saved: a central theme with
    // two branches, a lone box and a group of two boxes.
    std::string WriteMap()
    {
        CVelmoraDoc* pDoc = StartNewMap();
        if (pDoc == nullptr)
            return {};
        CVelmoraView* pView = ActiveView();
        DrawBox({300, 200}, {420, 260});
        Command(kTurnIntoCentralTheme);
        CPaint* pTheme = pView->GetSelectedObject(0);
        if (pTheme == nullptr) {
            ADD_FAILURE() << "no central theme";
            return {};
        }
        for (int i = 0; i < 3; ++i) {
            pView->DeselectAll();
            pView->SelectShape(pTheme);
            Command(kAddBranchKey);
        }
        pView->DeselectAll();
        DrawBox({80, 60}, {160, 110});
        DrawBox({80, 320}, {160, 370});
        DrawBox({200, 320}, {280, 370});
        // The last two boxes grouped.
        pView->DeselectAll();
        CGroup* pRoot = pView->GetPageGroup();
        const int nCount = pRoot->GetMemberCount();
        pView->SelectShape(pRoot->GetMember(nCount - 2), TRUE);
        pView->SelectShape(pRoot->GetMember(nCount - 1), TRUE);
        Key('G', {VK_CONTROL});
        pView->DeselectAll();
        const std::string path = SaveMap(pDoc, "keys.tvd");
        EXPECT_EQ(Stop(), 0);
        return path;
    }
};

TEST_F(ViewCommandKeysGtkTest, TheServersKeysLeaveTheViewAsTheHeadlessKeysDo)
{
    const std::string path = WriteMap();
    ASSERT_FALSE(path.empty());

    // Headless: the keys through the driver, the pointer out of the view.
    CVelmoraView* pView = StartWith(path);
    ASSERT_NE(pView, nullptr);
    m_driver.MoveMouseOnScreen(POINT{kScreenWidth - 1, kScreenHeight - 1});
    Key(VK_TAB);
    Key('H', {VK_CONTROL});
    Key('A', {VK_CONTROL});
    Key('G', {VK_CONTROL});
    Key('Z', {VK_CONTROL});
    Key(VK_RIGHT);
    Key(VK_END, {VK_CONTROL});
    m_driver.Advance(2000);
    const HWND hHeadless = pView->GetSafeHwnd();
    RECT rcHeadless{};
    ::GetWindowRect(hHeadless, &rcHeadless);
    const int cx = rcHeadless.right - rcHeadless.left;
    const int cy = rcHeadless.bottom - rcHeadless.top;
    const Pixels expected = HeadlessPicture(hHeadless);
    ASSERT_FALSE(expected.empty());
    testenv::SavePng(expected, cx, cy, m_shots + "/keys-headless.png");
    const size_t nGroups = pView->GetSelection()->size();
    ASSERT_EQ(Stop(), 0);

    // The desktop: the same keys from the server's keyboard.
    platform::SetHost(m_host);
    pView = StartWith(path);
    ASSERT_NE(pView, nullptr);
    const HWND hwnd = pView->GetSafeHwnd();
    RECT rc{};
    ::GetWindowRect(hwnd, &rc);
    ASSERT_EQ(rc.left, rcHeadless.left);
    ASSERT_EQ(rc.top, rcHeadless.top);
    ASSERT_EQ(rc.right - rc.left, cx);
    ASSERT_EQ(rc.bottom - rc.top, cy);
    testenv::CChildProcess tool;
    std::string error;
    ASSERT_TRUE(tool.Start({"xdotool", "mousemove", std::to_string(kScreenWidth - 1),
                            std::to_string(kScreenHeight - 1), "key", "--delay", "60", "Tab", "ctrl+h",
                            "ctrl+a", "ctrl+g", "ctrl+z", "Right", "ctrl+End"},
                           error))
        << error;
    ASSERT_TRUE(RunAppLoop([&] { return tool.Poll(); }, testenv::kPatientMs)) << "xdotool did not end";
    EXPECT_EQ(tool.ExitCode(), 0) << tool.Output();
    const bool bSame = RunAppLoop(
        [&] {
            platform::PresentChanges();
            m_host->Flush();
            return Differences(testenv::ReadScreen(rc), expected) == 0;
        },
        testenv::kPatientMs);
    const Pixels screen = testenv::ReadScreen(rc);
    testenv::SavePng(screen, cx, cy, m_shots + "/keys-server.png");
    EXPECT_TRUE(bSame) << FirstDifference(expected, screen, cx)
                       << "; the server shows the headless picture; see " << m_shots << "/keys-*.png";
    EXPECT_EQ(pView->GetSelection()->size(), nGroups);
    // The exit code is the last message's: the loop above turned timers.
    Stop();
    platform::SetHost(&m_driver.Host());
}

}  // namespace
}  // namespace apptest
