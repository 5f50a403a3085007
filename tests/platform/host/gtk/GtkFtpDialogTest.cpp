// The FTP dialog on the GTK host: the X server shows the pixels of its
// headless snapshot (fields filled, the password hidden, the files listed).
// A picture of it is written for a look to the folder KESTRAV_DIALOG_SNAPSHOT
// names (else the test's temporary folder).
#include <gtest/gtest.h>

#include <gdk/gdk.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "platform/os/FarlinkDlg.h"
#include "platform/user/Caret.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Window.h"
#include "tests/platform/host/gtk/GtkFixture.h"
#include "tests/platform/host/gtk/SteppedDialog.h"
#include "tests/support/TestEnv.h"

using namespace gtktest;

namespace {

using CSteppedFtpDlg = CSteppedDialog<CFarlinkDlg>;

constexpr const char* kFiles = "/home/anna/maps/plan.tvd\r\n/home/anna/maps/plan.gif";

template <class TDialog>
void Fill(TDialog& dlg)
{
    dlg.m_strConnection1 = "ftp.example.org";
    dlg.m_strConnection2 = "anna";
    dlg.m_strConnection3 = "secret";
    dlg.m_strConnection4 = "www/maps";
}

// What the server shows of a window, as a PNG file.
bool SaveServerPicture(HWND hwnd, const std::string& path)
{
    RECT rc{};
    GetWindowRect(hwnd, &rc);
    gdk_display_sync(gdk_display_get_default());
    GdkPixbuf* pixbuf = gdk_pixbuf_get_from_window(gdk_get_default_root_window(), rc.left, rc.top,
                                                   rc.right - rc.left, rc.bottom - rc.top);
    if (pixbuf == nullptr)
        return false;
    const bool bSaved = gdk_pixbuf_save(pixbuf, path.c_str(), "png", nullptr, nullptr) != FALSE;
    g_object_unref(pixbuf);
    return bSaved;
}

class GtkFtpDialog : public GtkTest {};

}  // namespace

TEST_F(GtkFtpDialog, ShowsItsHeadlessPixels)
{
    CFarlinkDlg headlessDlg(nullptr, CFarlinkDlg::modeSend, kFiles, nullptr, 1);
    Fill(headlessDlg);
    const Pixels headless = HeadlessDialogPixels(headlessDlg);
    ASSERT_FALSE(headless.empty());

    const char* pszFolder = std::getenv("KESTRAV_DIALOG_SNAPSHOT");
    const std::string picture = (pszFolder != nullptr && pszFolder[0] != '\0'
                                     ? std::string(pszFolder)
                                     : testenv::MakeTempDir("gtk-ftp"))
        + "/ftp-dialog.png";
    int nCompares = 0;
    size_t nDifferences = 0;
    bool bSaved = false;
    CSteppedFtpDlg dlg(nullptr, CFarlinkDlg::modeSend, kFiles, nullptr, 1);
    Fill(dlg);
    dlg.m_onStep = [&](CSteppedFtpDlg& d) {
        // Without the caret, as the snapshot was taken.
        if (nCompares == 0)
            HideCaret(GetFocus());
        nDifferences = ServerDifferences(d.m_hWnd, headless);
        if (nDifferences != 0 && ++nCompares < 100)
            return;
        bSaved = SaveServerPicture(d.m_hWnd, picture);
        d.EndDialog(IDCANCEL);
    };
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_FALSE(dlg.m_bWatchdog);
    EXPECT_EQ(nDifferences, 0u) << "pixels on the server that differ from the headless snapshot";
    EXPECT_TRUE(bSaved);
    std::cout << "the FTP dialog as the X server shows it: " << picture << "\n";
}
