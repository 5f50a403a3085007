// The common file dialog through its own calls, without the class library:
// the failures CommDlgExtendedError tells apart, and a hook procedure that
// hears the notifications, asks the dialog with the CDM_ messages and
// refuses the first OK through CDN_FILEOK.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/user/FileDialog.h"
#include "tests/platform/mfc/FileDialogFixture.h"

using namespace mfctest;

namespace {

// An own class name groups these tests apart from those driven through CFileDialog, with the same
// tree and helpers.
class FileDialogCalls : public FileDialogTest {};

// What the hook saw, and how it answers.
struct HookLog {
    std::vector<std::string> events;
    // Kept to compare addresses: the hook should be given the caller's own record, not a copy.
    const OPENFILENAME* pInit = nullptr;
    int nRefusals = 1;  // CDN_FILEOK answers refused this many times
    LRESULT nSpecNeeded = 0;
    LRESULT nPathNeeded = 0;
    // Four bytes, full with "abc" and its terminator, are too few for a file name such as A.tvt;
    // the old content shows whether the dialog wrote into it.
    char small[4] = "abc";
};
// The hook is a plain function and can capture nothing, so it reaches the test's log through this
// pointer. It must be set before the dialog opens.
HookLog* g_pLog = nullptr;

// The text a CDM_ message answers, asked with room enough.
std::string Ask(HWND hDlg, UINT message)
{
    char text[1024] = "";
    const LRESULT nNeeded = ::SendMessage(hDlg, message, sizeof text, reinterpret_cast<LPARAM>(text));
    // A size of zero or less is an error answer and is written out as a number, such as "<-1>", so
    // that it shows up in the event list instead of passing for an empty text.
    return nNeeded > 0 ? std::string(text) : std::string("<") + std::to_string(nNeeded) + ">";
}

INT_PTR HookProc(HWND hWnd, UINT message, WPARAM, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        g_pLog->pInit = reinterpret_cast<const OPENFILENAME*>(lParam);
        g_pLog->events.push_back("init");
        return TRUE;
    }
    if (message != WM_NOTIFY)
        return FALSE;
    const auto* pNotify = reinterpret_cast<const OFNOTIFY*>(lParam);
    // The hook gets the window of the child dialog; the file dialog, which answers the CDM_
    // messages, is its parent.
    const HWND hDlg = ::GetParent(hWnd);
    // WM_NOTIFY may also come from other controls, whose data is no OFNOTIFY. The sender is
    // checked before more than the header is read.
    if (pNotify->hdr.hwndFrom != hDlg)
        return FALSE;
    switch (pNotify->hdr.code) {
    case CDN_INITDONE:
        g_pLog->events.push_back("initdone");
        break;
    case CDN_FOLDERCHANGE:
        g_pLog->events.push_back("folder " + Ask(hDlg, CDM_GETFOLDERPATH));
        break;
    case CDN_SELCHANGE:
        g_pLog->events.push_back("sel " + Ask(hDlg, CDM_GETSPEC));
        break;
    case CDN_FILEOK: {
        // The chosen path is already in the caller's buffer when this notification comes, so the
        // hook can judge it before the dialog closes.
        g_pLog->events.push_back(std::string("fileok ") + pNotify->lpOFN->lpstrFile);
        // A buffer too small: the size needed comes back, the buffer stays.
        g_pLog->nSpecNeeded =
            ::SendMessage(hDlg, CDM_GETSPEC, sizeof g_pLog->small, reinterpret_cast<LPARAM>(g_pLog->small));
        g_pLog->nPathNeeded = ::SendMessage(hDlg, CDM_GETFILEPATH, 0, 0);
        // The count is compared first and lowered afterwards: starting from 1, the first OK is
        // refused and the second one passes.
        const bool bRefuse = g_pLog->nRefusals-- > 0;
        ::SetWindowLongPtr(hWnd, DWLP_MSGRESULT, bRefuse ? 1 : 0);
        // A dialog procedure's result for WM_NOTIFY travels in DWLP_MSGRESULT, and TRUE tells the
        // system to use it. Nonzero there keeps the dialog open.
        return TRUE;
    }
    default:
        break;
    }
    return FALSE;
}

}  // namespace

TEST_F(FileDialogCalls, FailuresAreToldApartFromACancel)
{
    struct Row {
        const char* id;
        DWORD lStructSize;
        DWORD flags;
        bool bRuns;
        DWORD error;
    };
    // All three calls return FALSE, so only the extended error tells them apart: it is 0 when the
    // person cancelled and a code when the dialog could not start.
    const Row rows[] = {
        {"wrong record size", sizeof(OPENFILENAME) - 4, 0, false, CDERR_STRUCTSIZE},
        {"missing child template", sizeof(OPENFILENAME), OFN_ENABLETEMPLATE, false, CDERR_FINDRESFAILURE},
        {"cancelled", sizeof(OPENFILENAME), 0, true, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        char file[260] = "";
        OPENFILENAME ofn;
        ofn.lStructSize = row.lStructSize;
        ofn.lpstrFile = file;
        ofn.nMaxFile = sizeof file;
        ofn.lpstrInitialDir = m_dir.c_str();
        ofn.Flags = row.flags;
        // No template with this number is registered by the fixture. It matters only in the row
        // that sets OFN_ENABLETEMPLATE.
        ofn.lpTemplateName = MAKEINTRESOURCE(23999);
        // An answer is registered only where the dialog should appear. The check for pending
        // answers below then shows that it was used up.
        if (row.bRuns)
            OnDialog([this](HWND hDlg) { Press(hDlg, IDCANCEL); });
        EXPECT_FALSE(::GetOpenFileName(&ofn));
        EXPECT_EQ(::CommDlgExtendedError(), row.error);
        EXPECT_EQ(m_driver.PendingAnswers(), 0u);
    }
}

TEST_F(FileDialogCalls, HookHearsTheNotificationsAndMayRefuseOK)
{
    HookLog log;
    g_pLog = &log;
    char file[260] = "";
    OPENFILENAME ofn;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrInitialDir = m_dir.c_str();
    // Names and patterns alternate, each ended by a null, and the literal's own terminator adds
    // the second null that ends the list.
    ofn.lpstrFilter = "Maps\0*.tvt\0";
    ofn.Flags = OFN_ENABLEHOOK | OFN_HIDEREADONLY;
    ofn.lpfnHook = &HookProc;
    bool bStayed = false;
    // OK is pressed twice, as the hook refuses the first. Visibility is read in between, while the
    // window can still be asked.
    OnDialog([&](HWND hDlg) {
        ClickListItem(hDlg, "A.tvt");
        Press(hDlg, IDOK);
        bStayed = ::IsWindowVisible(hDlg) != FALSE;
        Press(hDlg, IDOK);
    });
    EXPECT_TRUE(::GetOpenFileName(&ofn));
    // The log is a local variable, so the global must not keep pointing at it after the test.
    g_pLog = nullptr;
    EXPECT_TRUE(bStayed);
    EXPECT_EQ(log.pInit, &ofn);
    const std::vector<std::string> expected = {
        "init",
        "initdone",
        "folder " + m_dir,
        "sel A.tvt",
        "fileok " + Path("A.tvt"),
        "fileok " + Path("A.tvt"),
    };
    EXPECT_EQ(log.events, expected);
    // "A.tvt" is five characters and the size includes the terminator, so 6 bytes are needed
    // against the 4 offered.
    EXPECT_EQ(log.nSpecNeeded, 6);
    EXPECT_STREQ(log.small, "abc");
    EXPECT_EQ(log.nPathNeeded, static_cast<LRESULT>(Path("A.tvt").size() + 1));
    EXPECT_EQ(std::string(file), Path("A.tvt"));
    // The offsets count from the start of the path: the name follows the folder and one slash, and
    // the extension follows two characters later, after "A.".
    EXPECT_EQ(ofn.nFileOffset, m_dir.size() + 1);
    EXPECT_EQ(ofn.nFileExtension, m_dir.size() + 3);
    // The index counts from 1, and the record leaves the call naming the first and only type.
    EXPECT_EQ(ofn.nFilterIndex, 1u);
}
