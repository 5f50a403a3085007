// Typing a shape's text on the desktop host, on a private X server: the
// program started with a map of one box takes Ctrl+A and F2, an accented
// Latin and two Greek letters through the input method (keys xdotool maps
// to their keysyms itself), Enter and Esc. The box's text then holds the
// letters in their own charsets (0 and 161), the view shows
// exactly what the headless host shows after the same keys, and Ctrl+Z
// takes all the typing back as one step. Pictures of both are written for a
// person to look at (KESTRAV_TEXT_EDIT_GTK_SHOTS names the folder).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/Drawing.h"
#include "document/VelmoraDoc.h"
#include "engine/render/FontTable.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/TextBlock.h"
#include "engine/shapes/TextRuns.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/Menu.h"
#include "tests/app_windows_gtk/AppGtkFixture.h"

namespace apptest {
namespace {

// What the keys type: "é", "αβ" and a line break, as the shape keeps them
// (é in 1252, α and β in 1253; the break goes in the Greek letters' format).
const char kTyped[] = "\xE9\xE1\xE2\n";

class TextEditGtkTest : public CAppGtkTest {
protected:
    const char* ShotsVariable() const override { return "KESTRAV_TEXT_EDIT_GTK_SHOTS"; }
    const char* ShotsPrefix() const override { return "text-edit-gtk"; }

    // The box's text block.
    static CTextBlock* BoxText(CVelmoraView* pView)
    {
        CGroup* pRoot = pView->GetPageGroup();
        if (pRoot == nullptr || pRoot->GetMemberCount() != 1)
            return nullptr;
        return pRoot->GetMember(0)->GetTextBlock(0);
    }

    // The charset of each character of the box's text, by its run's font.
    static std::vector<int> CharSets(CVelmoraView* pView)
    {
        std::vector<int> charSets;
        CTextBlock* pText = BoxText(pView);
        if (pText == nullptr)
            return charSets;
        const CDrawing* pDrawing = pView->GetDocument()->GetDrawing();
        int nStart = 0;
        for (int i = 0; i < pText->GetCharRunCount(); ++i) {
            const CCharacterRun* pRun = pText->GetCharacterRun(i);
            const int nFont = pRun->Font.GetValue();
            const int nCharSet = nFont >= 0 ? pDrawing->GetFontFace(nFont).GetCharSet() : -1;
            for (int n = nStart; n < pRun->m_nEnd; ++n)
                charSets.push_back(nCharSet);
            nStart = pRun->m_nEnd;
        }
        return charSets;
    }
};

TEST_F(TextEditGtkTest, TypedGreekAndAccentedLettersKeepTheirCharsetsAndGoBackInOneStep)
{
    const std::string path = WriteOneBoxMap("text.tvd");
    ASSERT_FALSE(path.empty());
    const std::vector<int> expectedCharSets = {0, 161, 161, 161};

    // Headless: the same keys through the driver.
    CVelmoraView* pView = StartWith(path);
    ASSERT_NE(pView, nullptr);
    m_driver.MoveMouseOnScreen(POINT{kGtkScreenWidth - 1, kGtkScreenHeight - 1});
    Key('A', {VK_CONTROL});
    Key(VK_F2);
    ASSERT_TRUE(pView->IsEditingText());
    m_driver.TypeUnicode("\xC3\xA9\xCE\xB1\xCE\xB2");
    Key(VK_RETURN);
    Key(VK_ESCAPE);
    m_driver.Advance(1000);
    ASSERT_FALSE(pView->IsEditingText());
    ASSERT_NE(BoxText(pView), nullptr);
    EXPECT_EQ(std::string(BoxText(pView)->GetText()), kTyped);
    EXPECT_EQ(CharSets(pView), expectedCharSets);
    const HWND hHeadless = pView->GetSafeHwnd();
    RECT rcHeadless{};
    ::GetWindowRect(hHeadless, &rcHeadless);
    const int cx = rcHeadless.right - rcHeadless.left;
    const int cy = rcHeadless.bottom - rcHeadless.top;
    const Pixels expected = HeadlessPicture(hHeadless);
    ASSERT_FALSE(expected.empty());
    testenv::SavePng(expected, cx, cy, m_shots + "/text-headless.png");
    Key('Z', {VK_CONTROL});
    EXPECT_EQ(std::string(BoxText(pView)->GetText()), "") << "one Undo takes all the typing back";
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
    // The editor gets time to open before the letters come; xdotool maps the
    // letters' keysyms onto spare keys of the server's keyboard.
    ASSERT_TRUE(tool.Start({"xdotool",
                            "mousemove",
                            std::to_string(kGtkScreenWidth - 1),
                            std::to_string(kGtkScreenHeight - 1),
                            "key",
                            "--delay",
                            "150",
                            "ctrl+a",
                            "F2",
                            "sleep",
                            "2",
                            "key",
                            "--delay",
                            "150",
                            "eacute",
                            "Greek_alpha",
                            "Greek_beta",
                            "Return",
                            "sleep",
                            "1",
                            "key",
                            "Escape"},
                           error))
        << error;
    const UINT_PTR nWatchdog = ::SetTimer(nullptr, 0, 45000, CloseWhatWaits);
    ASSERT_TRUE(RunAppLoop([&] { return tool.Poll(); }, testenv::kPatientMs)) << "xdotool did not end";
    EXPECT_EQ(tool.ExitCode(), 0) << tool.Output();
    ASSERT_TRUE(RunAppLoop([&] { return !pView->IsEditingText() && BoxText(pView) != nullptr; },
                           testenv::kPatientMs));
    EXPECT_EQ(std::string(BoxText(pView)->GetText()), kTyped);
    EXPECT_EQ(CharSets(pView), expectedCharSets);
    const bool bSame = RunAppLoop(
        [&] {
            platform::PresentChanges();
            m_host->Flush();
            return Differences(testenv::ReadScreen(rc), expected) == 0;
        },
        testenv::kPatientMs);
    const Pixels screen = testenv::ReadScreen(rc);
    testenv::SavePng(screen, cx, cy, m_shots + "/text-server.png");
    EXPECT_TRUE(bSame) << FirstDifference(expected, screen, cx)
                       << "; the server shows the headless picture; see " << m_shots << "/text-*.png";
    testenv::CChildProcess undo;
    ASSERT_TRUE(undo.Start({"xdotool", "key", "ctrl+z"}, error)) << error;
    ASSERT_TRUE(
        RunAppLoop([&] { return undo.Poll() && BoxText(pView)->GetText().IsEmpty(); }, testenv::kPatientMs))
        << "one Undo takes all the typing back";
    ::KillTimer(nullptr, nWatchdog);
    // The exit code is the last message's: the loop above turned timers.
    Stop();
    platform::SetHost(&m_driver.Host());
}

}  // namespace
}  // namespace apptest
