// Windows shown over a main window through the GTK host once the user has
// given input: a modal dialog owned by it, a message box owned by it and the
// dropped list of a combo box in that dialog (which focusing the dialog
// must not cover). The server shows each one's own image, read back pixel by
// pixel, and that image is the window's drawing (its face colour and black
// text), not a blank box.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "platform/base/Resource.h"
#include "platform/mfc/Dialog.h"
#include "platform/mfc/Wnd.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/ControlMessages.h"
#include "platform/user/ControlStyles.h"
#include "platform/user/Dialog.h"
#include "platform/user/Keyboard.h"
#include "platform/user/MessageBox.h"
#include "platform/user/Messages.h"
#include "platform/user/Paint.h"
#include "platform/user/SystemValues.h"
#include "platform/user/Window.h"
#include "tests/platform/host/gtk/GtkFixture.h"
#include "tests/platform/host/gtk/SteppedDialog.h"
#include "tests/support/DialogResources.h"

using namespace gtktest;

namespace {

constexpr UINT kIddChoice = 23310;
constexpr int kCombo = 201;
constexpr const char* kMainClass = "GtkOwnedMain";

// Far beyond what showing a window takes.
constexpr int kMaxCompares = 100;

using testdialog::Control;

const platform::DialogControlResource s_choice[] = {
    Control("Static", "&Colour:", -1, 7, 9, 30, 8, WS_CHILD | WS_VISIBLE),
    Control("ComboBox", "", kCombo, 40, 7, 80, 60,
            WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST),
    Control("Button", "OK", IDOK, 7, 42, 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON),
    Control("Button", "Cancel", IDCANCEL, 70, 42, 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON),
};

platform::DialogResource ChoiceDialog()
{
    platform::DialogResource dialog = testdialog::Dialog(kIddChoice,
                                                         DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                                         "Choice", s_choice, std::size(s_choice), 135, 62);
    dialog.x = 40;
    dialog.y = 30;
    return dialog;
}

const platform::DialogResource s_dialogs[] = {ChoiceDialog()};
const platform::ResourceModule s_module = {"gtk-owned-tests", 3, nullptr, 0, s_dialogs, std::size(s_dialogs)};

// A drop-down list of colour names.
class CChoiceBase : public CDialog {
public:
    explicit CChoiceBase(CWnd* pParent)
        : CDialog(kIddChoice, pParent)
    {
    }

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        for (const char* name : {"Red", "Green", "Blue", "Yellow"})
            SendDlgItemMessage(kCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
        SendDlgItemMessage(kCombo, CB_SETCURSEL, 1, 0);
        return TRUE;
    }
};

using CChoiceDlg = CSteppedDialog<CChoiceBase>;

// The step a timer of the thread runs inside a message box's own loop.
std::function<void()>* s_boxStep = nullptr;

void CALLBACK OnBoxStep(HWND, UINT, UINT_PTR, DWORD)
{
    if (s_boxStep != nullptr)
        (*s_boxStep)();
}

class GtkOwnedWindow : public GtkTest {
protected:
    void SetUp() override
    {
        m_resources = std::make_unique<platform::ResourceModuleRegistrar>(s_module);
        GtkTest::SetUp();
        // Without the desktop host the test was skipped (failed under CI).
        if (m_host == nullptr)
            return;
        WNDCLASS wc{};
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = kMainClass;
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        ASSERT_NE(RegisterClass(&wc), 0);
        m_hwndMain = CreateWindowEx(0, kMainClass, "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 900, 700,
                                    nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(m_hwndMain, nullptr);
        ASSERT_TRUE(RunLoop([&] { return ServerDifferences(m_hwndMain, ImageOf(m_hwndMain)) == 0; }))
            << "the main window never showed";
        // A click on it, as a user gives before opening anything: from now
        // on the host asks the server to focus the windows we activate.
        testenv::CChildProcess tool;
        StartTool(tool, {"xdotool", "mousemove", "600", "500", "click", "1"});
        int nAfter = 0;
        ASSERT_TRUE(RunLoop([&] { return tool.Poll() && ++nAfter > 5; })) << "the click never ended";
    }
    void TearDown() override
    {
        if (IsWindow(m_hwndMain))
            DestroyWindow(m_hwndMain);
        GtkTest::TearDown();
        UnregisterClass(kMainClass, nullptr);
        m_resources.reset();
    }

    // What our window manager drew for a top-level window: its own image.
    static Pixels ImageOf(HWND hwndTop)
    {
        HBITMAP hbm = platform::TopLevelImageBitmap(hwndTop);
        return hbm != nullptr ? ReadBitmap(hbm) : Pixels{};
    }

    // The image shows the window's own drawing: much of its face colour, and
    // black text (not a blank box, nor a black one).
    static void ExpectDrawn(const Pixels& image, COLORREF face)
    {
        ASSERT_FALSE(image.empty());
        const uint32_t faceRgb = (uint32_t(GetRValue(face)) << 16) | (uint32_t(GetGValue(face)) << 8)
            | GetBValue(face);
        const auto nFace = static_cast<size_t>(std::count(image.begin(), image.end(), faceRgb));
        EXPECT_GT(nFace, image.size() / 3) << "the face colour covers little of the window";
        const auto nBlack = static_cast<size_t>(std::count(image.begin(), image.end(), 0u));
        EXPECT_GT(nBlack, 10u) << "no text pixels";
        EXPECT_LT(nBlack, image.size() / 2) << "a black box";
    }

    // One step of watching a window: compares what the server shows with
    // its image; true when done (they match, or out of compares).
    bool Watch(HWND hwnd)
    {
        m_image = ImageOf(hwnd);
        m_nDifferences = ServerDifferences(hwnd, m_image);
        m_bShown = m_nDifferences == 0;
        return m_bShown || ++m_nCompares == kMaxCompares;
    }
    void ExpectShown(const char* what)
    {
        EXPECT_TRUE(m_bShown) << what << " never showed its image";
        EXPECT_EQ(m_nDifferences, 0u) << "pixels on the server that differ from the image";
    }

    // The dropped list of a combo box of the dialog: the shown popup that
    // the dialog owns.
    static HWND DroppedList(HWND hDlg)
    {
        for (HWND hwnd = GetWindow(GetDesktopWindow(), GW_CHILD); hwnd != nullptr;
             hwnd = GetWindow(hwnd, GW_HWNDNEXT)) {
            if (IsWindowVisible(hwnd) && GetWindow(hwnd, GW_OWNER) == hDlg)
                return hwnd;
        }
        return nullptr;
    }

    HWND m_hwndMain = nullptr;
    bool m_bShown = false;
    int m_nCompares = 0;
    size_t m_nDifferences = 0;
    Pixels m_image;
    std::unique_ptr<platform::ResourceModuleRegistrar> m_resources;
};

}  // namespace

TEST_F(GtkOwnedWindow, ADialogOverItsMainWindowShowsItsImage)
{
    CChoiceDlg dlg(CWnd::FromHandle(m_hwndMain));
    dlg.m_onStep = [&](CChoiceDlg& d) {
        if (Watch(d.m_hWnd))
            d.EndDialog(IDCANCEL);
    };
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_FALSE(dlg.m_bWatchdog) << "the dialog never ended";
    ExpectShown("the dialog");
    ExpectDrawn(m_image, GetSysColor(COLOR_3DFACE));
}

TEST_F(GtkOwnedWindow, AMessageBoxOverItsMainWindowShowsItsImage)
{
    bool bDone = false;
    std::function<void()> step = [&] {
        const HWND hwndBox = GetActiveWindow();
        platform::MessageBoxInfo info;
        if (bDone || !platform::GetMessageBoxInfo(hwndBox, info))
            return;
        if (Watch(hwndBox)) {
            bDone = true;
            PostMessage(hwndBox, WM_COMMAND, IDOK, 0);
        }
    };
    s_boxStep = &step;
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, OnBoxStep);
    EXPECT_EQ(MessageBox(m_hwndMain, "The map was saved.", "Kestrav", MB_OK), IDOK);
    KillTimer(nullptr, timer);
    s_boxStep = nullptr;
    ExpectShown("the box");
    ExpectDrawn(m_image, GetSysColor(COLOR_3DFACE));
}

TEST_F(GtkOwnedWindow, ADroppedListOverItsDialogShowsItsImage)
{
    CChoiceDlg dlg(CWnd::FromHandle(m_hwndMain));
    HWND hwndList = nullptr;
    dlg.m_onStep = [&](CChoiceDlg& d) {
        const HWND hwndCombo = ::GetDlgItem(d.m_hWnd, kCombo);
        if (hwndList == nullptr) {
            // Dropped as the dialog opens.
            SendMessage(hwndCombo, CB_SHOWDROPDOWN, TRUE, 0);
            hwndList = DroppedList(d.m_hWnd);
            if (hwndList == nullptr)
                d.EndDialog(IDABORT);
            return;
        }
        if (Watch(hwndList)) {
            SendMessage(hwndCombo, CB_SHOWDROPDOWN, FALSE, 0);
            d.EndDialog(IDCANCEL);
        }
    };
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_FALSE(dlg.m_bWatchdog) << "the dialog never ended";
    ASSERT_NE(hwndList, nullptr) << "no list dropped";
    ExpectShown("the list");
    ExpectDrawn(m_image, GetSysColor(COLOR_WINDOW));
}
