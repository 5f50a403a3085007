// A file dragged from another program onto the map view, on a private X
// server: the test tool drag_source offers the file as a file list and as
// the text of its path; xdotool drags it from the tool's window to the view.
// A list of over 1,000 files is refused; one file makes one embedded object,
// the file's package, and no text box; the view then shows exactly what the
// headless host shows after the desktop's drop of the same file at the same
// point. Pictures of both are written for a person to look at
// (KESTRAV_FILE_DROP_GTK_SHOTS names the folder).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/shapes/Group.h"
#include "engine/shapes/ShapeCodes.h"
#include "tests/app_windows_gtk/DragSourceGtkFixture.h"

namespace apptest {
namespace {

class FileDropGtkTest : public CDragSourceGtkTest {
protected:
    const char* ShotsVariable() const override { return "KESTRAV_FILE_DROP_GTK_SHOTS"; }
    const char* ShotsPrefix() const override { return "file-drop-gtk"; }
};

TEST_F(FileDropGtkTest, AFileDraggedFromAnotherProgramBecomesAPackage)
{
    ASSERT_TRUE(std::filesystem::exists(SourcePath())) << SourcePath();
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
    many.insert(many.begin(), "files");
    EXPECT_NE(DragFromSource(hwnd, many).find("drag failed"), std::string::npos);
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(Members(pView), 1) << "the long list is refused";
    EXPECT_EQ(DragFromSource(hwnd, {"files", file}).find("drag failed"), std::string::npos);
    ASSERT_FALSE(HasFailure());
    // One drop makes all it makes at once: one object, no text box.
    ASSERT_TRUE(RunAppLoop([&] { return Members(pView) >= 2; }, testenv::kPatientMs))
        << "the drop embedded nothing";
    ASSERT_EQ(Members(pView), 2);
    EXPECT_EQ(pView->GetPageGroup()->GetMember(1)->GetType(), SHAPE_OLE);
    // The tool has gone: the view shows what it covered.
    MovePointerAway();
    RECT rc{};
    ::GetWindowRect(hwnd, &rc);
    const bool bSame = RunAppLoop(
        [&] {
            platform::PresentChanges();
            m_host->Flush();
            return Differences(testenv::ReadScreen(rc), expected) == 0;
        },
        testenv::kPatientMs);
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
