// The dialog tests' helpers: the recording main window, the answers, the
// clicks and keys, and the readers.
#include "tests/dialogs/DialogHarness.h"

#include <unistd.h>

#include <utility>

#include "platform/mfc/WinApp.h"
#include "platform/user/ColorDialog.h"
#include "platform/user/Dialog.h"
#include "platform/user/Keyboard.h"
#include "tests/support/PixelCanvas.h"

namespace dialogtest {

// Answers to modal windows are registered on the test driver before the window opens, and those
// for dialogs carry a test on the title that picks the right one. ClickItem and KeyInList send
// input through the driver and let it run until idle, so a test that reads a window afterwards
// sees the result. CHelpWindow replaces the thread's main window while it lives and stores the
// help records it gets.
BEGIN_MESSAGE_MAP(CHelpWindow, CWnd)
ON_MESSAGE(WM_HELP, OnHelp)
END_MESSAGE_MAP()

CHelpWindow::CHelpWindow()
{
    CreateEx(0, nullptr, "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr);
    if (CWinThread* pThread = AfxGetThread()) {
        m_pPreviousMain = pThread->m_pMainWnd;
        pThread->m_pMainWnd = this;
    }
}

CHelpWindow::~CHelpWindow()
{
    // The old main window comes back only if this one is still installed, so a later replacement
    // is not overwritten.
    if (CWinThread* pThread = AfxGetThread(); pThread != nullptr && pThread->m_pMainWnd == this)
        pThread->m_pMainWnd = m_pPreviousMain;
    DestroyWindow();
}

LRESULT CHelpWindow::OnHelp(WPARAM, LPARAM lParam)
{
    // The record is copied, since the sender's structure need not outlive the message.
    if (lParam != 0)
        m_requests.push_back(*reinterpret_cast<const HELPINFO*>(lParam));
    return TRUE;
}

void AnswerNextBox(platform::CTestDriver& driver, CString& strText)
{
    // strText is captured by reference and must still exist when the box opens.
    driver.AnswerMessageBox([&strText](const CString& text, const CString&, UINT) {
        strText = text;
        return IDOK;
    });
}

void AnswerPalette(platform::CTestDriver& driver, int nCell)
{
    driver.AnswerModal(
        platform::ModalKind::Dialog,
        [&driver, nCell](HWND hDlg) {
            if (nCell < 0) {
                driver.PressKey(VK_ESCAPE);
                return;
            }
            const HWND hPalette = driver.Get({.id = 0xFFFF, .hwndParent = hDlg});
            // Cells are 18 pixels apart, 16 to a row, after a 4 pixel edge; 8 more reaches inside.
            // Cell 17 is column 1, row 1, so the click lands at (30, 30).
            driver.Click(hPalette, {4 + (nCell % 16) * 18 + 8, 4 + (nCell / 16) * 18 + 8});
            driver.RunUntilIdle();
        },
        [](HWND hDlg) { return WindowText(hDlg) == "Choose Color"; });
}

void AnswerColorDialog(platform::CTestDriver& driver, COLORREF color, bool bCancel)
{
    driver.AnswerModal(
        platform::ModalKind::Dialog,
        [&driver, color, bCancel](HWND hDlg) {
            const std::pair<int, BYTE> fields[] = {{COLOR_RED, GetRValue(color)},
                                                   {COLOR_GREEN, GetGValue(color)},
                                                   {COLOR_BLUE, GetBValue(color)}};
            for (const auto& [nID, value] : fields) {
                ClickItem(driver, hDlg, nID);
                // Selecting the whole text makes the typed number replace the old component
                // instead of joining it.
                SendDlgItemMessage(hDlg, nID, EM_SETSEL, 0, -1);
                CString text;
                text.Format("%d", value);
                driver.TypeText(text);
                driver.RunUntilIdle();
            }
            driver.PressKey(bCancel ? VK_ESCAPE : VK_RETURN);
        },
        [](HWND hDlg) { return WindowText(hDlg) == "Color"; });
}

void ClickItem(platform::CTestDriver& driver, HWND hDlg, int nID)
{
    const HWND hItem = driver.Get({.id = nID, .hwndParent = hDlg});
    driver.Click(hItem, Middle(hItem));
    driver.RunUntilIdle();
}

void KeyInList(platform::CTestDriver& driver, HWND hDlg, int nID, UINT nKey)
{
    ::SetFocus(driver.Get({.id = nID, .hwndParent = hDlg}));
    driver.PressKey(nKey);
    driver.RunUntilIdle();
}

std::vector<COLORREF> Shown(platform::CTestDriver& driver, HWND hwnd)
{
    driver.RunUntilIdle();
    // The bitmap belongs to this function, which deletes it once the pixels are copied out.
    HBITMAP hbm = driver.Host().Screen().WindowBitmap(hwnd);
    std::vector<COLORREF> pixels = hbm != nullptr ? pixeltest::BitmapPixels(hbm) : std::vector<COLORREF>{};
    DeleteObject(hbm);
    return pixels;
}

CString WindowText(HWND hwnd)
{
    CString s;
    const int n = GetWindowTextLength(hwnd);
    // The extra character holds the terminating null, which GetWindowTextLength leaves out.
    GetWindowText(hwnd, s.GetBuffer(n + 1), n + 1);
    s.ReleaseBuffer();
    return s;
}

CString ResourceText(UINT nID)
{
    CString text;
    text.LoadString(nID);
    return text;
}

std::string CurrentDirectory()
{
    char buffer[4096] = "";
    return ::getcwd(buffer, sizeof buffer) != nullptr ? buffer : "";
}

POINT Middle(HWND hwnd)
{
    RECT rc;
    GetClientRect(hwnd, &rc);
    return {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

CRect ClientRectOf(HWND hwndParent, HWND hwnd)
{
    RECT rc;
    GetWindowRect(hwnd, &rc);
    // The rectangle is passed as two points, its top left and bottom right corners, from screen to
    // parent coordinates.
    MapWindowPoints(nullptr, hwndParent, reinterpret_cast<POINT*>(&rc), 2);
    return CRect(rc);
}

}  // namespace dialogtest
