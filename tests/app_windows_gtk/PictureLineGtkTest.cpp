// Inserting a picture and changing a line on the desktop host, on a private
// X server: the program started with a map of one box takes Alt+I and P
// (Insert, Picture...), chooses in the picture dialog the PNG the test
// wrote, its preview shown, with Enter; then Ctrl+K on the selected picture,
// the next width by keys and Enter. Its view then shows exactly what the
// headless host shows after the same keys in a program started the same
// way. Pictures of both, and of the dialog's preview, are written for a
// person to look at (KESTRAV_PICTURE_GTK_SHOTS names the folder).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "dialogs/FileDialogWithPreview.h"
#include "document/VelmoraDoc.h"
#include "engine/render/PngFile.h"
#include "engine/shapes/Group.h"
#include "platform/base/GlobalMemory.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/Menu.h"
#include "tests/app_windows_gtk/AppGtkFixture.h"
#include "view/PictureFolder.h"

namespace apptest {
namespace {

// The picture dialog's preview control.
constexpr int kPreview = 1111;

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
        // The dialog opens with the list of files focused.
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
    testenv::CChildProcess tool;
    std::string error;
    // Each window gets time to open before its keys come: keys that come
    // earlier go to the window below it.
    ASSERT_TRUE(tool.Start({"xdotool",
                            "mousemove",
                            std::to_string(kGtkScreenWidth - 1),
                            std::to_string(kGtkScreenHeight - 1),
                            "key",
                            "--delay",
                            "150",
                            "alt+i",
                            "p",
                            "sleep",
                            "3",
                            "key",
                            "--delay",
                            "150",
                            "Down",
                            "Return",
                            "sleep",
                            "3",
                            "key",
                            "ctrl+k",
                            "sleep",
                            "3",
                            "key",
                            "--delay",
                            "150",
                            "Tab",
                            "Down",
                            "Return"},
                           error))
        << error;
    const UINT_PTR nWatchdog = ::SetTimer(nullptr, 0, 45000, CloseWhatWaits);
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
