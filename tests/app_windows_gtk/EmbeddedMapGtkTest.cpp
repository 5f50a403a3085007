// A map held by a shape of another map on the desktop host, on a private X
// server: the object open in its window and active in place, each shown by
// the server exactly as the headless host draws the same scene of a program
// started the same way. Pictures of both are written for a person to look
// at (KESTRAV_EMBEDDED_GTK_SHOTS names the folder).
#include <gtest/gtest.h>

#include <cairo.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/InPlaceFrame.h"
#include "app/MainFrame.h"
#include "app/SplashWnd.h"
#include "engine/shapes/OleObj.h"
#include "platform/gdi/GdiDib.h"
#include "platform/host/gtk/GtkHost.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/View.h"
#include "platform/ole/OleDocument.h"
#include "platform/user/Paint.h"
#include "tests/app/EmbeddedMapFixture.h"
#include "tests/support/MessageLoop.h"
#include "tests/support/PixelCanvas.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/TestEnv.h"

namespace apptest {
namespace {

using testenv::Differences;
using testenv::FirstDifference;
using testenv::Pixels;
using testenv::ReadScreen;
using testenv::SavePng;

Pixels CanvasPixels(const pixeltest::PixelCanvas& canvas, int cx, int cy)
{
    Pixels pixels(static_cast<size_t>(cx) * static_cast<size_t>(cy));
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = cx;
    info.bmiHeader.biHeight = -cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    GetDIBits(canvas.m_hdc, canvas.m_hbm, 0, static_cast<UINT>(cy), pixels.data(), &info, DIB_RGB_COLORS);
    for (uint32_t& pixel : pixels)
        pixel &= 0xFFFFFF;
    return pixels;
}

class EmbeddedMapGtkTest : public EmbeddedMapTest {
protected:
    // The scene's window whose picture is compared.
    using Scene = std::function<HWND()>;

    void SetUp() override
    {
        REQUIRE_GTK_HOST(m_host, 1280, 1024);
        // Starting installs the desktop host: the test chooses when it serves.
        platform::SetHost(&m_driver.Host());
        EmbeddedMapTest::SetUp();
        const char* pszShots = std::getenv("KESTRAV_EMBEDDED_GTK_SHOTS");
        m_shots = pszShots != nullptr ? pszShots : testenv::MakeTempDir("embedded-map-gtk");
    }
    void TearDown() override
    {
        // Without the desktop host the map's fixture was never set up.
        if (m_host == nullptr)
            return;
        // The program ends on the headless host; the desktop then hides
        // what went away.
        platform::SetHost(&m_driver.Host());
        EmbeddedMapTest::TearDown();
        m_host->Flush();
    }

    // The window as the headless host presented it.
    Pixels HeadlessPicture(HWND hwnd)
    {
        RECT rc{};
        ::GetWindowRect(hwnd, &rc);
        const int cx = rc.right - rc.left;
        const int cy = rc.bottom - rc.top;
        pixeltest::PixelCanvas canvas(cx, cy);
        if (!m_driver.Host().Screen().CopyWindow(hwnd, canvas.m_hdc, 0, 0))
            return {};
        return CanvasPixels(canvas, cx, cy);
    }
    // The window as the window manager's image holds it.
    static Pixels WindowImage(HWND hwnd)
    {
        RECT rc{};
        ::GetWindowRect(hwnd, &rc);
        const int cx = rc.right - rc.left;
        const int cy = rc.bottom - rc.top;
        pixeltest::PixelCanvas canvas(cx, cy);
        if (!CopyWindowImage(hwnd, canvas.m_hdc, 0, 0))
            return {};
        return CanvasPixels(canvas, cx, cy);
    }
    void Present()
    {
        platform::PresentChanges();
        if (&platform::GetHost() == m_host) {
            m_host->Flush();
            gdk_display_flush(gdk_display_get_default());
        }
    }

    // The scene made on the headless host in a program started afresh, then
    // on the desktop host in another: the server shows the headless picture.
    void ExpectTheServerShowsTheHeadlessPicture(const Scene& scene, const char* name)
    {
        const HWND hHeadless = scene();
        ASSERT_NE(hHeadless, nullptr);
        m_driver.RunUntilIdle();
        const Pixels expected = HeadlessPicture(hHeadless);
        ASSERT_FALSE(expected.empty());
        RECT rcHeadless{};
        ::GetWindowRect(hHeadless, &rcHeadless);
        SavePng(expected, rcHeadless.right - rcHeadless.left, rcHeadless.bottom - rcHeadless.top,
                m_shots + "/" + name + "-headless.png");
        ASSERT_EQ(Stop(), 0);

        platform::SetHost(m_host);
        ASSERT_TRUE(Start());
        if (CSplashWindow* pSplash = CSplashWindow::GetCurrent())
            pSplash->HideSplash();
        App().GetTemplateServer().UpdateRegistry("Kestrav.Map", "Map", "Kestrav Map");
        const HWND hwnd = scene();
        ASSERT_NE(hwnd, nullptr);
        RECT rc{};
        ::GetWindowRect(hwnd, &rc);
        ASSERT_EQ(rc.right - rc.left, rcHeadless.right - rcHeadless.left);
        ASSERT_EQ(rc.bottom - rc.top, rcHeadless.bottom - rcHeadless.top);
        const bool bShown = testenv::RunLoopUntil(
            [&] {
                Present();
                return Differences(ReadScreen(rc), WindowImage(hwnd)) == 0;
            },
            testenv::kPatientMs);
        const Pixels screen = ReadScreen(rc);
        SavePng(screen, rc.right - rc.left, rc.bottom - rc.top, m_shots + "/" + name + "-server.png");
        EXPECT_TRUE(bShown) << FirstDifference(WindowImage(hwnd), screen, rc.right - rc.left)
                            << "; the server shows the window; see " << m_shots;
        EXPECT_EQ(Differences(screen, expected), 0u)
            << FirstDifference(expected, screen, rc.right - rc.left)
            << "; the server shows the headless picture; see " << m_shots << "/" << name << "-*.png";
        // The program ends on the host it ran on (its watches are that
        // host's).
        EXPECT_EQ(Stop(), 0);
        platform::SetHost(&m_driver.Host());
    }

    // A map in a child frame of a fixed size holding, by a shape, a map
    // copied from another that has a box.
    COleObj* ContainerWithObject()
    {
        CVelmoraDoc* pContainer = NewMap();
        if (pContainer == nullptr)
            return nullptr;
        CVelmCntrItem* pItem = ItemFromClipboard(pContainer);
        CFrameWnd* pChild = FrameOf(pContainer);
        if (pItem == nullptr || pChild == nullptr)
            return nullptr;
        COleObj* pShape = PlaceObject(pContainer, pItem);
        if (pShape == nullptr)
            return nullptr;
        pShape->GetTransformCells()->PinX.SetValue(1000.0);
        pShape->GetTransformCells()->PinY.SetValue(800.0);
        pShape->UpdateBounds();
        pContainer->SetModifiedFlag(FALSE);
        ViewOf(pContainer)->Invalidate();
        m_driver.RunUntilIdle();
        return pShape;
    }

    // The program's frame moved off the screen's corner, whose first pixel
    // the server does not show as the frame's.
    HWND ProgramFrame()
    {
        RECT rc{};
        MainFrame()->GetWindowRect(&rc);
        MainFrame()->MoveWindow(16, 16, rc.right - rc.left, rc.bottom - rc.top);
        m_driver.RunUntilIdle();
        return MainFrame()->GetSafeHwnd();
    }

    platform::CGtkHost* m_host = nullptr;
    std::string m_shots;
};

TEST_F(EmbeddedMapGtkTest, TheObjectOpenInItsWindowShowsAsHeadless)
{
    const Scene scene = [this]() -> HWND {
        COleObj* pShape = ContainerWithObject();
        auto* pItem = pShape != nullptr ? dynamic_cast<CVelmCntrItem*>(pShape->GetClientItem()) : nullptr;
        if (pItem == nullptr || pItem->DoVerb(CEmbeddedItem::kVerbOpen) <= 32)
            return nullptr;
        m_driver.RunUntilIdle();
        COleServerDoc* pServer = pItem->GetServerDoc();
        CFrameWnd* pFrame = pServer != nullptr ? FrameOf(pServer) : nullptr;
        if (pFrame == nullptr)
            return nullptr;
        pFrame->MoveWindow(120, 90, 640, 480);
        m_driver.RunUntilIdle();
        // The program's frame with the object's window and menu.
        return ProgramFrame();
    };
    ExpectTheServerShowsTheHeadlessPicture(scene, "open");
}

TEST_F(EmbeddedMapGtkTest, TheObjectActiveInPlaceShowsAsHeadless)
{
    const Scene scene = [this]() -> HWND {
        COleObj* pShape = ContainerWithObject();
        auto* pItem = pShape != nullptr ? dynamic_cast<CVelmCntrItem*>(pShape->GetClientItem()) : nullptr;
        if (pItem == nullptr || pItem->DoVerb(-4) <= 32)
            return nullptr;
        m_driver.RunUntilIdle();
        COleServerDoc* pServer = pItem->GetServerDoc();
        COleIPFrameWnd* pFrame = pServer != nullptr ? pServer->GetInPlaceFrame() : nullptr;
        if (pFrame == nullptr)
            return nullptr;
        // The whole program's frame: the object, its border and its tools.
        return ProgramFrame();
    };
    ExpectTheServerShowsTheHeadlessPicture(scene, "inplace");
}

}  // namespace
}  // namespace apptest
