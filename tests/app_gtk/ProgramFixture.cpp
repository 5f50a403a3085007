// The program tests' fixture: kestrav started as processes on a private X
// server, maps of boxes written for them and read back, the server's pixels.
#include "tests/app_gtk/ProgramFixture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>

#include "app/DesktopRegistration.h"
#include "bench/BenchPathPage.h"
#include "document/Page.h"
#include "document/VelmoraDoc.h"
#include "engine/render/CurrentContext.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Shape.h"
#include "platform/base/Resource.h"
#include "resources/PlatformIds.h"
#include "tests/support/Require.h"
#include "tests/support/TestEnv.h"

namespace appgtk {

namespace fs = std::filesystem;

// Follows /proc/self/exe to the running test binary, goes two levels up and then into app, so a
// test at build/tests/t gives build/app/kestrav. A failed read is not reported: the link then
// counts as empty and the result is the relative path app/kestrav, which StartServer's existence
// check has to judge.
std::string ProgramPath()
{
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return (self.parent_path().parent_path() / "app" / "kestrav").string();
}

std::string BlankTemplate()
{
    return fs::path(ProgramPath()).parent_path() / "Libraries" / "Blank Drawing.tvt";
}

// Builds a document of one page in memory, adds a filled rectangle per box to the page's root
// group in the order given, and saves it. An empty list still saves a page with its root group.
bool WriteBoxMap(const std::string& path, const std::vector<MapBox>& boxes)
{
    // Declared outside the block so that it outlives the document, whose group and shapes are
    // given its address.
    CViewContext context;
    bool bSaved = false;
    {
        CVelmoraDoc doc;
        CDrawing& drawing = *doc.GetDrawing();
        auto pPage = std::make_unique<CPage>();
        pPage->SetRootGroup(std::make_unique<CGroup>());
        // Taken before the move, since the drawing owns the page from AddPage on.
        CPage* pRaw = pPage.get();
        drawing.AddPage(std::move(pPage));
        drawing.SetCurrentPage(pRaw);
        context.SetDocument(&drawing);
        context.SetPage(pRaw);
        context.MakeCurrent();
        CGroup* pRoot = pRaw->GetRootGroup();
        pRoot->SetViewContext(&context);
        for (const MapBox& box : boxes) {
            auto pShape = std::make_unique<CShape>();
            CTransformCells* t = pShape->GetTransformCells();
            t->Width.SetValue(box.cx);
            t->Height.SetValue(box.cy);
            t->PinX.SetValue(box.x);
            t->PinY.SetValue(box.y);
            // Half the size puts the pin at the box's centre: a box with x 1050 and cx 400 reaches
            // from 850 to 1250.
            t->LocPinX.SetValue(box.cx / 2);
            t->LocPinY.SetValue(box.cy / 2);
            pShape->UpdateLocPinCache();
            benchpath::BuildOutline(pShape.get(), benchpath::kRect, box.cx, box.cy);
            CFillRecord* pFill = pShape->GetFillRecord();
            pFill->FillColor.SetValue(box.nColor);
            pFill->FillPattern = 1;
            // The shape is tied to its parent, context and transform and gets its ID while pShape
            // still owns it; AddChild leaves pShape empty.
            pShape->SetParent(pRoot);
            pShape->SetViewContext(&context);
            pShape->SetParentTransform(pRoot->GetLocalToPageTransform());
            pShape->AllocateID();
            pRoot->AddChild(std::move(pShape));
        }
        // Runs once all boxes are in the group and before the save, so that the file is written
        // from recalculated shapes.
        pRoot->Recalculate(&context, nullptr);
        bSaved = doc.OnSaveDocument(path.c_str()) != FALSE;
    }
    // MakeCurrent made the local context the current one, so it is withdrawn before the function
    // returns and destroys it.
    ResetCurrentViewContext();
    return bSaved;
}

// Replaces whatever boxes held. A file that opens but has no page or no root group also gives
// false, while a root group without members gives true and an empty list. Boxes come in the
// group's member order.
bool ReadBoxMap(const std::string& path, std::vector<MapBox>& boxes)
{
    boxes.clear();
    bool bRead = false;
    {
        CVelmoraDoc doc;
        if (doc.OnOpenDocument(path.c_str())) {
            const CDrawing* pDrawing = doc.GetDrawing();
            const CPage* pPage = pDrawing->GetPageCount() > 0 ? pDrawing->GetPage(0) : nullptr;
            const CGroup* pRoot = pPage != nullptr ? pPage->GetRootGroup() : nullptr;
            bRead = pRoot != nullptr;
            for (int i = 0; bRead && i < pRoot->GetMemberCount(); ++i) {
                CPaint* pMember = pRoot->GetMember(i);
                const CTransformCells* t = pMember->GetTransformCells();
                boxes.push_back(MapBox{t->PinX.GetValue(), t->PinY.GetValue(), t->Width.GetValue(),
                                       t->Height.GetValue(), pMember->GetFillRecord()->FillColor.GetValue()});
            }
        }
    }
    ResetCurrentViewContext();
    return bRead;
}

void CProgramTest::StartServer(int cx, int cy)
{
    std::string error;
    const bool bServer = m_x.Start(cx, cy, error);
    REQUIRE_OR_SKIP(bServer, "an X server: " + error);
    // A null name makes Xlib take the server from DISPLAY, so the server has to be running by now.
    m_display = std::unique_ptr<Display, int (*)(Display*)>(XOpenDisplay(nullptr), XCloseDisplay);
    ASSERT_NE(m_display, nullptr);
    REQUIRE_BUILT_OR_SKIP(fs::exists(ProgramPath()) && fs::exists(BlankTemplate()),
                          "the program and its blank template beside the tests (" + ProgramPath() + ")");
    m_dir = testenv::MakeTempDir("program");
    for (const char* name : {"config/kestrav", "data", "run", "home"})
        fs::create_directories(m_dir + "/" + name);
    ::chmod((m_dir + "/run").c_str(), 0700);
    testenv::WriteFile(m_dir + "/config/kestrav/kestrav.ini", "[Default values]\nShowStartDlg=0\n");
    ::setenv("XDG_CONFIG_HOME", (m_dir + "/config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (m_dir + "/data").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (m_dir + "/run").c_str(), 1);
    ::setenv("HOME", (m_dir + "/home").c_str(), 1);
    // The desktop entry and types as an earlier start left them, so that the
    // program's start runs none of the desktop's database tools.
    CString strTitle;
    if (AfxLoadString(AFX_IDS_APP_TITLE, strTitle))
        CDesktopRegistration::ForUser(ProgramPath(), static_cast<LPCTSTR>(strTitle)).Write();
    // The desktop's libraries keep what they allocate until the end.
    ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
}

// Needs m_dir from StartServer. A second call with the same name puts the blank template back over
// the file, and a failed copy throws.
std::string CProgramTest::Map(const char* name)
{
    std::string path = m_dir + "/" + name;
    fs::copy_file(BlankTemplate(), path, fs::copy_options::overwrite_existing);
    return path;
}

// Passing "other" as pszRuntime starts the program with m_dir/other as its runtime folder, created
// here if needed. A failed start is recorded as a test failure besides the false returned.
bool CProgramTest::StartProgram(testenv::CChildProcess& program, const std::vector<std::string>& args,
                                const char* pszRuntime)
{
    std::vector<std::string> argv{ProgramPath()};
    argv.insert(argv.end(), args.begin(), args.end());
    const std::string runtime = m_dir + "/" + (pszRuntime != nullptr ? pszRuntime : "run");
    fs::create_directories(runtime);
    ::chmod(runtime.c_str(), 0700);
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    std::string error;
    // The child takes its environment at the start, so the runtime folder is set just before and
    // put back right after, even when the start failed; later starts then share the run folder
    // again.
    const bool bStarted = program.Start(argv, error);
    ::setenv("XDG_RUNTIME_DIR", (m_dir + "/run").c_str(), 1);
    EXPECT_TRUE(bStarted) << error;
    return bStarted;
}

// Tries up to 150 times with 100 ms between, so about 15 seconds plus the time the searches take.
// xdotool reads the title as a regular expression. The id comes back as decimal text.
std::string CProgramTest::WaitForWindow(const std::string& title, testenv::CChildProcess* pProgram)
{
    for (int i = 0; i < 150; ++i) {
        // Asked before each search, so that a program that has ended stops the wait at once
        // instead of using up all the tries.
        if (pProgram != nullptr && pProgram->Poll())
            return {};
        testenv::CChildProcess search;
        std::string error;
        // Several matches come one per line and the first is taken: "12\n34\n" gives "12". A
        // search that fails or finds nothing just leads to the next try.
        if (search.Start({"xdotool", "search", "--name", title}, error) && search.Wait(5000)
            && search.ExitCode() == 0 && !search.Output().empty())
            return search.Output().substr(0, search.Output().find('\n'));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return {};
}

bool CProgramTest::Xdotool(const std::vector<std::string>& args)
{
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    testenv::CChildProcess tool;
    std::string error;
    if (!tool.Start(argv, error)) {
        ADD_FAILURE() << error;
        return false;
    }
    // A tool killed between a press and its release would leave the key or
    // button held on the server: it is let finish.
    if (!tool.Wait(120000) || tool.ExitCode() != 0) {
        ADD_FAILURE() << "xdotool failed: " << tool.Output();
        return false;
    }
    return true;
}

// The rectangle excludes its right and bottom edges and must lie within the screen, as XGetImage
// raises an X error for a part outside it.
testenv::Pixels CProgramTest::ReadScreen(const RECT& rc) const
{
    testenv::Pixels pixels;
    if (m_display == nullptr)
        return pixels;
    Display* pDisplay = m_display.get();
    XImage* pImage = XGetImage(pDisplay, DefaultRootWindow(pDisplay), rc.left, rc.top,
                               static_cast<unsigned>(rc.right - rc.left),
                               static_cast<unsigned>(rc.bottom - rc.top), AllPlanes, ZPixmap);
    if (pImage == nullptr)
        return pixels;
    pixels.reserve(static_cast<size_t>(rc.right - rc.left) * static_cast<size_t>(rc.bottom - rc.top));
    // Row by row from the top, so pixel (x, y) is at y * width + x: in a rectangle 100 wide, (5,
    // 2) is entry 205. The mask keeps the 24 colour bits, so that pictures compare by colour
    // alone.
    for (int y = 0; y < rc.bottom - rc.top; ++y) {
        for (int x = 0; x < rc.right - rc.left; ++x)
            pixels.push_back(static_cast<uint32_t>(XGetPixel(pImage, x, y) & 0xFFFFFF));
    }
    XDestroyImage(pImage);
    return pixels;
}

}  // namespace appgtk
