// Inserting a picture and changing a line on the desktop host, on a private
// X server: the program started with a map of one box takes Alt+I and P
// (Insert, Picture...), chooses in the picture dialog the PNG the test
// wrote, its preview shown, with Enter; then Ctrl+K on the selected picture,
// the next width by keys and Enter. Its view then shows exactly what the
// headless host shows after the same keys in a program started the same
// way. Pictures of both, and of the dialog's preview, are written for a
// person to look at (KESTRAV_PICTURE_GTK_SHOTS names the folder).
#include <gtest/gtest.h>

#include <gdk/gdk.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "dialogs/FileDialogWithPreview.h"
#include "document/VelmoraDoc.h"
#include "engine/render/PngFile.h"
#include "engine/shapes/Group.h"
#include "platform/base/GlobalMemory.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/Menu.h"
#include "platform/user/ModalLoop.h"
#include "tests/app_windows_gtk/AppGtkFixture.h"
#include "view/PictureFolder.h"

namespace apptest {
namespace {

// The picture dialog's preview control.
constexpr int kPreview = 1111;

// The desktop's keys, each sent from a timer of the thread (which also runs
// in the menu's and the dialogs' own loops) once the window they are for is
// up: keys that come earlier go to the window below it.
struct KeyScript {
    platform::CGtkHost* pHost = nullptr;
    CVelmoraView* pView = nullptr;
    int nStage = 0;
    unsigned nChooser = 0;  // the picture dialog's loop
    std::string strError;
    std::unique_ptr<testenv::CChildProcess> pTool;
};
constexpr int kKeysSent = 5;
KeyScript* s_pKeys = nullptr;

// The innermost visible dialog whose loop runs, and that loop's serial.
HWND DialogUp(unsigned& nSerial)
{
    HWND hDlg = nullptr;
    for (const platform::ModalLoopInfo& loop : platform::GetModalLoops()) {
        if (loop.kind == platform::ModalKind::Dialog && ::IsWindowVisible(loop.hwnd)) {
            hDlg = loop.hwnd;
            nSerial = loop.nSerial;
        }
    }
    return hDlg;
}

bool MenuUp()
{
    for (const platform::ModalLoopInfo& loop : platform::GetModalLoops()) {
        if (loop.kind == platform::ModalKind::Menu)
            return true;
    }
    return false;
}

void CALLBACK SendKeys(HWND, UINT, UINT_PTR, DWORD)
{
    KeyScript& s = *s_pKeys;
    if (s.nStage == kKeysSent || (s.pTool != nullptr && !s.pTool->Poll()))
        return;
    // What the loop has shown, and the focus it gave, are on the server
    // before the next keys are sent.
    platform::PresentChanges();
    s.pHost->Flush();
    gdk_display_sync(gdk_display_get_default());
    const auto send = [&s](std::vector<std::string> argv) {
        argv.insert(argv.begin(), "xdotool");
        s.pTool = std::make_unique<testenv::CChildProcess>();
        if (s.pTool->Start(argv, s.strError))
            ++s.nStage;
        else
            s.nStage = kKeysSent;
    };
    unsigned nSerial = 0;
    const HWND hDlg = DialogUp(nSerial);
    const bool bDialogFocused = hDlg != nullptr && ::IsChild(hDlg, ::GetFocus());
    switch (s.nStage) {
    case 0:
        // Insert, its menu on the frame.
        if (hDlg == nullptr)
            send({"mousemove", std::to_string(kGtkScreenWidth - 1), std::to_string(kGtkScreenHeight - 1),
                  "key", "alt+i"});
        break;
    case 1:
        // Picture... in the menu.
        if (MenuUp())
            send({"key", "p"});
        break;
    case 2:
        // The picture dialog opens with its name field focused: Shift+Tab
        // goes back to the list of files, the first file, then Enter.
        if (bDialogFocused) {
            s.nChooser = nSerial;
            send({"key", "--delay", "150", "shift+Tab", "Down", "Return"});
        }
        break;
    case 3:
        // The picture is placed and selected: Ctrl+K for its line.
        if (hDlg == nullptr && s.pView->GetSelection()->size() == 1)
            send({"key", "ctrl+k"});
        break;
    case 4:
        // The line dialog: the next width, and Enter.
        if (bDialogFocused && nSerial != s.nChooser)
            send({"key", "--delay", "150", "Tab", "Down", "Return"});
        break;
    default:
        break;
    }
}

class PictureLineGtkTest : public CAppGtkTest {
protected:
    const char* ShotsVariable() const override { return "KESTRAV_PICTURE_GTK_SHOTS"; }
    const char* ShotsPrefix() const override { return "picture-line-gtk"; }

    // A small 24-bit picture of four coloured quarters, as PNG.
    std::string WritePicture()
    {
        constexpr int cx = 40;
        constexpr int cy = 30;
        constexpr int nStride = (cx * 3 + 3) & ~3;
        HGLOBAL hDib = GlobalAlloc(GMEM_FIXED, sizeof(BITMAPINFOHEADER) + nStride * cy);
        auto* pHeader = static_cast<BITMAPINFOHEADER*>(GlobalLock(hDib));
        *pHeader = BITMAPINFOHEADER{};
        pHeader->biSize = sizeof(BITMAPINFOHEADER);
        pHeader->biWidth = cx;
        pHeader->biHeight = cy;
        pHeader->biPlanes = 1;
        pHeader->biBitCount = 24;
        BYTE* pBits = reinterpret_cast<BYTE*>(pHeader + 1);
        for (int y = 0; y < cy; ++y) {
            for (int x = 0; x < cx; ++x) {
                BYTE* p = pBits + y * nStride + x * 3;
                const bool bRight = x >= cx / 2;
                const bool bTop = y >= cy / 2;
                p[0] = bRight ? 200 : 20;
                p[1] = bTop ? 180 : 60;
                p[2] = bRight != bTop ? 230 : 40;
            }
        }
        const std::string path = m_dir + "/pictures/quarters.png";
        std::filesystem::create_directories(m_dir + "/pictures");
        bool bWritten = false;
        if (FILE* file = std::fopen(path.c_str(), "wb")) {
            bWritten = WritePNGFile(pHeader, file);
            bWritten = std::fclose(file) == 0 && bWritten;
        }
        GlobalUnlock(hDib);
        GlobalFree(hDib);
        return bWritten ? path : std::string();
    }

    // A map of one box, written by a headless program.
    std::string WriteMap()
    {
        CVelmoraDoc* pDoc = StartNewMap();
        if (pDoc == nullptr)
            return {};
        CVelmoraView* pView = ActiveView();
        DrawBox({100, 100}, {220, 160});
        pView->DeselectAll();
        const std::string path = SaveMap(pDoc, "picture.tvd");
        // The exit code is the last message's: the box's drag turned timers.
        Stop();
        return path;
    }
};

TEST_F(PictureLineGtkTest, AChosenPictureWithANewLineWidthLooksAsOnTheHeadlessHost)
{
    const std::string picture = WritePicture();
    ASSERT_FALSE(picture.empty());
    const std::string path = WriteMap();
    ASSERT_FALSE(path.empty());
    const CString strFolder(CFileDialogWithPreview::FolderOf(CString(picture.c_str())));

    // Headless: the same keys through the driver, each modal loop answered
    // by the keys a user presses in it.
    LastPictureFolder() = strFolder;
    CVelmoraView* pView = StartWith(path);
    ASSERT_NE(pView, nullptr);
    m_driver.MoveMouseOnScreen(POINT{kGtkScreenWidth - 1, kGtkScreenHeight - 1});
    bool bMenu = false;
    bool bChooser = false;
    bool bPreview = false;
    m_driver.AnswerModal(platform::ModalKind::Menu, [&](HWND) {
        bMenu = true;
        m_driver.TypeText("p");
        m_driver.RunUntilIdle();
    });
    m_driver.AnswerModal(platform::ModalKind::Dialog, [&](HWND hDlg) {
        bChooser = true;
        // The dialog opens with the name field focused; the list of files
        // is the control before it.
        m_driver.PressKeyWith(VK_TAB, {VK_SHIFT});
        m_driver.PressKey(VK_DOWN);
        m_driver.RunUntilIdle();
        const HWND hPreview = m_driver.Get({.id = kPreview, .hwndParent = hDlg});
        bPreview = hPreview != nullptr && ::IsWindowVisible(hPreview);
        if (bPreview) {
            RECT rc{};
            ::GetWindowRect(hDlg, &rc);
            testenv::SavePng(HeadlessPicture(hDlg), rc.right - rc.left, rc.bottom - rc.top,
                             m_shots + "/chooser-headless.png");
        }
        m_driver.PressKey(VK_RETURN);
        m_driver.RunUntilIdle();
    });
    Key('I', {VK_MENU});
    EXPECT_TRUE(bMenu);
    EXPECT_TRUE(bChooser);
    EXPECT_TRUE(bPreview) << "the chosen file shows its preview";
    ASSERT_EQ(pView->GetSelection()->size(), 1u) << "the picture is placed and selected";
    m_driver.AnswerModal(platform::ModalKind::Dialog, [&](HWND) {
        m_driver.PressKey(VK_TAB);
        m_driver.PressKey(VK_DOWN);
        m_driver.PressKey(VK_RETURN);
        m_driver.RunUntilIdle();
    });
    Key('K', {VK_CONTROL});
    m_driver.Advance(2000);
    const int nWeight = pView->GetSelectedObject(0)->GetLineStyle()->LineWeight;
    const HWND hHeadless = pView->GetSafeHwnd();
    RECT rcHeadless{};
    ::GetWindowRect(hHeadless, &rcHeadless);
    const int cx = rcHeadless.right - rcHeadless.left;
    const int cy = rcHeadless.bottom - rcHeadless.top;
    const Pixels expected = HeadlessPicture(hHeadless);
    ASSERT_FALSE(expected.empty());
    testenv::SavePng(expected, cx, cy, m_shots + "/picture-headless.png");
    ASSERT_EQ(Stop(), 0);

    // The desktop: the same keys from the server's keyboard.
    platform::SetHost(m_host);
    LastPictureFolder() = strFolder;
    pView = StartWith(path);
    ASSERT_NE(pView, nullptr);
    const HWND hwnd = pView->GetSafeHwnd();
    RECT rc{};
    ::GetWindowRect(hwnd, &rc);
    ASSERT_EQ(rc.left, rcHeadless.left);
    ASSERT_EQ(rc.top, rcHeadless.top);
    ASSERT_EQ(rc.right - rc.left, cx);
    ASSERT_EQ(rc.bottom - rc.top, cy);
    KeyScript keys;
    keys.pHost = m_host;
    keys.pView = pView;
    s_pKeys = &keys;
    const UINT_PTR nKeys = ::SetTimer(nullptr, 0, 50, SendKeys);
    const UINT_PTR nWatchdog = ::SetTimer(nullptr, 0, 45000, CloseWhatWaits);
    unsigned nSerial = 0;
    const bool bKeysDone = RunAppLoop([&] {
        return keys.nStage == kKeysSent && keys.pTool != nullptr && keys.pTool->Poll()
            && DialogUp(nSerial) == nullptr;
    });
    ::KillTimer(nullptr, nKeys);
    s_pKeys = nullptr;
    ASSERT_TRUE(bKeysDone) << "the keys stopped at step " << keys.nStage << " " << keys.strError;
    EXPECT_EQ(keys.pTool->ExitCode(), 0) << keys.pTool->Output();
    const bool bSame = RunAppLoop(
        [&] {
            platform::PresentChanges();
            m_host->Flush();
            return Differences(testenv::ReadScreen(rc), expected) == 0;
        },
        testenv::kPatientMs);
    const Pixels screen = testenv::ReadScreen(rc);
    testenv::SavePng(screen, cx, cy, m_shots + "/picture-server.png");
    EXPECT_TRUE(bSame) << FirstDifference(expected, screen, cx)
                       << "; the server shows the headless picture; see " << m_shots << "/picture-*.png";
    ASSERT_EQ(pView->GetSelection()->size(), 1u);
    EXPECT_EQ(pView->GetSelectedObject(0)->GetLineStyle()->LineWeight, nWeight);
    ::KillTimer(nullptr, nWatchdog);
    // The exit code is the last message's: the loop above turned timers.
    Stop();
    platform::SetHost(&m_driver.Host());
}

}  // namespace
}  // namespace apptest
