// The file dialog with a preview on the program's child template 306,
// through the test driver on a temporary tree: the start in the folder
// member, the preview following the selection and the "Show preview" box,
// the type mask, the folder member following the paths, OK and Cancel, and
// the current directory left where it was.
#include "dialogs/FileDialogWithPreview.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/host/TestDriver.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/ControlMessages.h"
#include "platform/user/Dialog.h"
#include "platform/user/Keyboard.h"
#include "platform/user/SystemValues.h"
#include "platform/user/Window.h"
#include "resources/KestravIds.h"
#include "resources/PellomarIds.h"
#include "tests/support/BmpRecord.h"
#include "tests/support/PixelCanvas.h"
#include "tests/support/TestEnv.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// A 20 × 10 24-bit .bmp, the left half red and the right half blue.
std::string HalvesBmp()
{
    std::string pixels;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            pixels += x < 10 ? std::string("\0\0\xFF", 3) : std::string("\xFF\0\0", 3);
    return bytetest::BmpFile({.width = 20, .height = 10, .bits = 24}, "", pixels);
}

std::string CurrentDirectory()
{
    char buffer[4096] = "";
    return ::getcwd(buffer, sizeof buffer) != nullptr ? std::string(buffer) : std::string();
}

class FileDialogWithPreviewTest : public ::testing::Test {
protected:
    platform::CTestDriver driver;
    CWinApp app{"Preview tests"};
    std::string dir = testenv::MakeTempDir("preview-dialog");
    const COLORREF face = GetSysColor(COLOR_BTNFACE);

    void SetUp() override
    {
        testenv::WriteFile(dir + "/pic.bmp", HalvesBmp());
        testenv::WriteFile(dir + "/pic.tif", "II*\0");
        std::filesystem::create_directory(dir + "/sub");
        testenv::WriteFile(dir + "/sub/inner.bmp", HalvesBmp());
    }

    // An open dialog (on its own template 306) that starts in the tree's folder.
    void Prepare(CFileDialogWithPreview& dlg) { dlg.m_strFolder = (dir + "/").c_str(); }

    INT_PTR Run(CFileDialogWithPreview& dlg, const std::function<void(HWND hDlg, HWND hChild)>& answer)
    {
        driver.AnswerModal(platform::ModalKind::Dialog, [&](HWND hDlg) { answer(hDlg, dlg.GetSafeHwnd()); });
        return dlg.DoModal();
    }

    void ClickListItem(HWND hDlg, const char* text, bool bDouble = false)
    {
        const HWND hList = ::GetDlgItem(hDlg, lst1);
        const LRESULT nIndex =
            ::SendMessage(hList, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text));
        ASSERT_NE(nIndex, LB_ERR) << text;
        RECT rc{};
        ::SendMessage(hList, LB_GETITEMRECT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&rc));
        const POINT pt{rc.left + 5, (rc.top + rc.bottom) / 2};
        if (bDouble)
            driver.DoubleClick(hList, pt);
        else
            driver.Click(hList, pt);
        driver.RunUntilIdle();
    }
    void Click(HWND hParent, int nID)
    {
        const HWND hItem = ::GetDlgItem(hParent, nID);
        RECT rc{};
        ::GetClientRect(hItem, &rc);
        driver.Click(hItem, {rc.right / 2, rc.bottom / 2});
        driver.RunUntilIdle();
    }

    // What the preview shows: whether its middle holds the halves, nothing
    // but the face, or ink only across its middle (the "not available" text).
    enum class Shows { Halves, Face, Text, Other };
    Shows Preview(HWND hChild)
    {
        const HWND hPreview = ::GetDlgItem(hChild, IDC_PREVIEW_AREA);
        ::InvalidateRect(hPreview, nullptr, TRUE);
        driver.RunUntilIdle();
        HBITMAP hbm = driver.Host().Screen().WindowBitmap(hPreview);
        if (hbm == nullptr)
            return Shows::Other;
        BITMAP bm{};
        ::GetObject(hbm, sizeof bm, &bm);
        const std::vector<COLORREF> px = pixeltest::BitmapPixels(hbm);
        ::DeleteObject(hbm);
        RECT rc{};
        ::GetClientRect(hPreview, &rc);
        // The client area inside the sunken edge.
        POINT origin{0, 0};
        ::MapWindowPoints(hPreview, nullptr, &origin, 1);
        RECT rcWindow{};
        ::GetWindowRect(hPreview, &rcWindow);
        const int x0 = origin.x - rcWindow.left, y0 = origin.y - rcWindow.top;
        const auto at = [&](int x, int y) { return px[size_t(y0 + y) * bm.bmWidth + x0 + x]; };
        const int cx = rc.right / 2, cy = rc.bottom / 2;
        if (at(cx - 5, cy) == kRed && at(cx + 5, cy) == kBlue && at(cx - 11, cy) == face
            && at(cx + 11, cy) == face)
            return Shows::Halves;
        int nInk = 0, nInkOff = 0;
        for (int y = 0; y < rc.bottom; ++y)
            for (int x = 0; x < rc.right; ++x)
                if (at(x, y) != face)
                    ++(std::abs(y - cy) < 15 ? nInk : nInkOff);
        if (nInk == 0 && nInkOff == 0)
            return Shows::Face;
        return nInkOff == 0 ? Shows::Text : Shows::Other;
    }
};

TEST(FileDialogWithPreviewFolder, FolderPartEndsAtTheLastSeparator)
{
    struct Case {
        const char* path;
        const char* folder;
    };
    const Case cases[] = {
        {"/maps/pictures/a.png", "/maps/pictures/"},
        {"C:\\maps\\b.bmp", "C:\\maps\\"},
        {"/maps\\mixed/c.gif", "/maps\\mixed/"},
        {"/", "/"},
        {"name.bmp", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(CFileDialogWithPreview::FolderOf(c.path), c.folder);
    }
}

// The dialog starts in the folder member with the box checked; the preview
// shows the file clicked, empties when the box is cleared and shows it again
// when it is checked; a TIFF is not available under the default mask; the
// folder member follows the folders shown; OK gives the file.
TEST_F(FileDialogWithPreviewTest, PreviewFollowsTheSelectionAndTheBox)
{
    const std::string cwd = CurrentDirectory();
    CFileDialogWithPreview dlg(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                               "All files (*.*)|*.*||");
    Prepare(dlg);
    EXPECT_EQ(dlg.m_nPreviewTypes, 63);
    const INT_PTR result = Run(dlg, [&](HWND hDlg, HWND hChild) {
        ASSERT_NE(hChild, nullptr);
        EXPECT_EQ(dlg.GetFolderPath(), dir.c_str());
        EXPECT_EQ(::IsDlgButtonChecked(hChild, IDC_PREVIEW_SHOW), BST_CHECKED);
        EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(hChild, IDC_PREVIEW_PLACEHOLDER)));
        // The preview stands right of the standard part.
        RECT rcList{}, rcPreview{};
        ::GetWindowRect(::GetDlgItem(hDlg, lst1), &rcList);
        ::GetWindowRect(::GetDlgItem(hChild, IDC_PREVIEW_AREA), &rcPreview);
        EXPECT_GE(rcPreview.left, rcList.right);

        ClickListItem(hDlg, "pic.bmp");
        EXPECT_EQ(Preview(hChild), Shows::Halves);
        EXPECT_EQ(dlg.m_strFolder, (dir + "/").c_str());

        Click(hChild, IDC_PREVIEW_SHOW);
        EXPECT_EQ(dlg.m_bPreview, 0);
        EXPECT_EQ(Preview(hChild), Shows::Face);
        Click(hChild, IDC_PREVIEW_SHOW);
        EXPECT_EQ(dlg.m_bPreview, 1);
        EXPECT_EQ(Preview(hChild), Shows::Halves);

        ClickListItem(hDlg, "pic.tif");
        EXPECT_EQ(Preview(hChild), Shows::Text);

        ClickListItem(hDlg, "sub/", true);
        EXPECT_EQ(dlg.m_strFolder, (dir + "/sub/").c_str());
        ClickListItem(hDlg, "inner.bmp");
        EXPECT_EQ(Preview(hChild), Shows::Halves);
        Click(hDlg, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dlg.GetPathName(), (dir + "/sub/inner.bmp").c_str());
    EXPECT_EQ(dlg.GetFileExt(), "bmp");
    EXPECT_EQ(dlg.m_strFolder, (dir + "/sub/").c_str());
    EXPECT_EQ(CurrentDirectory(), cwd);
}

// With every type allowed a TIFF shows the face alone; Cancel keeps the
// folder last shown for the next start, and the next run starts there.
TEST_F(FileDialogWithPreviewTest, MaskAndCancelKeepTheLastFolder)
{
    const std::string cwd = CurrentDirectory();
    CFileDialogWithPreview dlg(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                               "All files (*.*)|*.*||");
    Prepare(dlg);
    dlg.m_nPreviewTypes = 255;
    INT_PTR result = Run(dlg, [&](HWND hDlg, HWND hChild) {
        ClickListItem(hDlg, "pic.tif");
        EXPECT_EQ(Preview(hChild), Shows::Face);
        ClickListItem(hDlg, "sub/", true);
        Click(hDlg, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(dlg.m_strFolder, (dir + "/sub/").c_str());

    result = Run(dlg, [&](HWND hDlg, HWND) {
        EXPECT_EQ(dlg.GetFolderPath(), (dir + "/sub").c_str());
        // No file selected yet: the folder shown is the one kept.
        EXPECT_EQ(dlg.m_strFolder, (dir + "/sub/").c_str());
        Click(hDlg, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(CurrentDirectory(), cwd);
}

// A type change previews the typed path when it names one of the six
// picture kinds and leaves the preview alone otherwise; it does not touch
// the folder member.
TEST_F(FileDialogWithPreviewTest, TypeChangePreviewsOnlyPictureNames)
{
    CFileDialogWithPreview dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY,
                               "All files (*.*)|*.*|Bitmaps (*.bmp)|*.bmp||");
    Prepare(dlg);
    const INT_PTR result = Run(dlg, [&](HWND hDlg, HWND hChild) {
        const HWND hTypes = ::GetDlgItem(hDlg, cmb1);
        ClickListItem(hDlg, "pic.tif");
        EXPECT_EQ(Preview(hChild), Shows::Text);
        dlg.m_strFolder = "/elsewhere/";

        ::SetDlgItemText(hDlg, edt1, "pic.bmp");
        ::SetFocus(hTypes);
        driver.PressKey(VK_DOWN);
        driver.RunUntilIdle();
        EXPECT_EQ(dlg.m_ofn.nFilterIndex, 2u);
        EXPECT_EQ(Preview(hChild), Shows::Halves);

        ::SetDlgItemText(hDlg, edt1, "pic.tif");
        ::SetFocus(hTypes);
        driver.PressKey(VK_UP);
        driver.RunUntilIdle();
        EXPECT_EQ(dlg.m_ofn.nFilterIndex, 1u);
        EXPECT_EQ(Preview(hChild), Shows::Halves);
        EXPECT_EQ(dlg.m_strFolder, "/elsewhere/");
        Click(hDlg, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
}

}  // namespace
