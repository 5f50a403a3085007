// The program as a user starts it with a map, on its own X server: kestrav
// started as a process with a map of three tall boxes of distinct solid
// fills shows them in its map view, in the order they stand on the page.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "bench/BenchPathPage.h"
#include "document/Page.h"
#include "document/VelmoraDoc.h"
#include "engine/render/CurrentContext.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Shape.h"
#include "tests/support/TestEnv.h"
#include "tests/support/XServer.h"

namespace {

namespace fs = std::filesystem;

std::string ProgramPath()
{
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return (self.parent_path().parent_path() / "app" / "kestrav").string();
}

// A box's fill: the palette entry and the colour it shows.
struct Box {
    double x;  // pin, page units
    int nColor;
    unsigned char r, g, b;
};
// Red, green and dark blue of the document's palette, left to right; each
// almost as tall as the page, so that the view shows part of each whatever
// it scrolls to.
constexpr Box kBoxes[] = {{400, 1, 255, 0, 0}, {1050, 3, 0, 255, 0}, {1700, 13, 0, 0, 191}};
constexpr double kBoxWidth = 400;
constexpr double kBoxHeight = 2800;

bool WriteMap(const std::string& path)
{
    CViewContext context;
    bool bSaved = false;
    {
        CVelmoraDoc doc;
        CDrawing& drawing = *doc.GetDrawing();
        auto pPage = std::make_unique<CPage>();
        pPage->SetRootGroup(std::make_unique<CGroup>());
        CPage* pRaw = pPage.get();
        drawing.AddPage(std::move(pPage));
        drawing.SetCurrentPage(pRaw);
        context.SetDocument(&drawing);
        context.SetPage(pRaw);
        context.MakeCurrent();
        CGroup* pRoot = pRaw->GetRootGroup();
        pRoot->SetViewContext(&context);
        for (const Box& box : kBoxes) {
            auto pShape = std::make_unique<CShape>();
            CTransformCells* t = pShape->GetTransformCells();
            t->Width.SetValue(kBoxWidth);
            t->Height.SetValue(kBoxHeight);
            t->PinX.SetValue(box.x);
            t->PinY.SetValue(1485);
            t->LocPinX.SetValue(kBoxWidth / 2);
            t->LocPinY.SetValue(kBoxHeight / 2);
            pShape->UpdateLocPinCache();
            benchpath::BuildOutline(pShape.get(), benchpath::kRect, kBoxWidth, kBoxHeight);
            CFillRecord* pFill = pShape->GetFillRecord();
            pFill->FillColor.SetValue(box.nColor);
            pFill->FillPattern = 1;
            pShape->SetParent(pRoot);
            pShape->SetViewContext(&context);
            pShape->SetParentTransform(pRoot->GetLocalToPageTransform());
            pShape->AllocateID();
            pRoot->AddChild(std::move(pShape));
        }
        pRoot->Recalculate(&context, nullptr);
        bSaved = doc.OnSaveDocument(path.c_str()) != FALSE;
    }
    ResetCurrentViewContext();
    return bSaved;
}

// Pixels of each box's colour on the screen and their mean column.
struct Seen {
    long nPixels[3] = {};
    double xMean[3] = {};
};

Seen LookAtScreen(Display* pDisplay)
{
    Seen seen;
    const int nScreen = DefaultScreen(pDisplay);
    const int cx = DisplayWidth(pDisplay, nScreen);
    const int cy = DisplayHeight(pDisplay, nScreen);
    XImage* pImage = XGetImage(pDisplay, RootWindow(pDisplay, nScreen), 0, 0, cx, cy, AllPlanes, ZPixmap);
    if (pImage != nullptr) {
        double xSum[3] = {};
        for (int y = 0; y < cy; ++y) {
            for (int x = 0; x < cx; ++x) {
                const unsigned long pixel = XGetPixel(pImage, x, y);
                const unsigned r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
                for (int i = 0; i < 3; ++i) {
                    if (r == kBoxes[i].r && g == kBoxes[i].g && b == kBoxes[i].b) {
                        ++seen.nPixels[i];
                        xSum[i] += x;
                    }
                }
            }
        }
        for (int i = 0; i < 3; ++i)
            seen.xMean[i] = seen.nPixels[i] > 0 ? xSum[i] / static_cast<double>(seen.nPixels[i]) : 0.0;
        XDestroyImage(pImage);
    }
    return seen;
}

TEST(StartShowsMapTest, TheMapsBoxesShowInTheirOrder)
{
    testenv::CXServer x;
    std::string error;
    if (!x.Start(1024, 768, error))
        GTEST_SKIP() << error;
    if (!fs::exists(ProgramPath()))
        GTEST_SKIP() << "kestrav is not built beside the tests";
    const std::string dir = testenv::MakeTempDir("start-shows-map");
    for (const char* name : {"config/kestrav", "data", "run", "home"})
        fs::create_directories(dir + "/" + name);
    ::chmod((dir + "/run").c_str(), 0700);
    testenv::WriteFile(dir + "/config/kestrav/kestrav.ini", "[Default values]\nShowStartDlg=0\n");
    ::setenv("XDG_CONFIG_HOME", (dir + "/config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (dir + "/data").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (dir + "/run").c_str(), 1);
    ::setenv("HOME", (dir + "/home").c_str(), 1);
    // The desktop's libraries keep what they allocate until the end.
    ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    const std::string map = dir + "/boxes.tvd";
    ASSERT_TRUE(WriteMap(map));

    // One connection for the whole test: the server never sees its last
    // client leave while the program connects.
    std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
    ASSERT_NE(display, nullptr);
    testenv::CChildProcess program;
    ASSERT_TRUE(program.Start({ProgramPath(), map}, error)) << error;
    // The boxes show once the view has painted.
    Seen seen;
    for (int i = 0; i < 150; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        seen = LookAtScreen(display.get());
        if (seen.nPixels[0] > 1000 && seen.nPixels[1] > 1000 && seen.nPixels[2] > 1000)
            break;
        ASSERT_FALSE(program.Poll()) << "the program ended: " << program.Output();
    }
    for (int i = 0; i < 3; ++i)
        EXPECT_GT(seen.nPixels[i], 1000) << "box " << i;
    EXPECT_LT(seen.xMean[0], seen.xMean[1]);
    EXPECT_LT(seen.xMean[1], seen.xMean[2]);
    // The program is ended by the child process's end (killed).
}

}  // namespace
