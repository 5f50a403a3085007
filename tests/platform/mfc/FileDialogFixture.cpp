// The file dialog tests' fixture: the tree, the child templates, the
// recording dialog and the helpers.
#include "tests/platform/mfc/FileDialogFixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/mfc/DataExchange.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/ControlStyles.h"
#include "platform/user/Keyboard.h"
#include "tests/support/DialogResources.h"
#include "tests/support/TestEnv.h"

namespace mfctest {
namespace {

using testdialog::Control;

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

const platform::DialogControlResource s_below[] = {
    Control("Button", "&Extra", kChildCheck, 6, 4, 100, 10, kChild | WS_TABSTOP | BS_AUTOCHECKBOX),
    Control("Static", "below", kChildPreview, 110, 4, 80, 10, kChild | SS_LEFT),
};

// The stc32 placeholder is left without WS_VISIBLE, as it only marks the area of the standard
// controls. The other controls lie outside its 200 by 30 units: the preview starts at 205 across,
// the check box at 34 down.
const platform::DialogControlResource s_placed[] = {
    Control("Static", "", stc32, 0, 0, 200, 30, WS_CHILD | SS_LEFT),
    Control("Static", "preview", kChildPreview, 205, 0, 60, 60, kChild | SS_LEFT),
    Control("Button", "&Extra", kChildCheck, 0, 34, 100, 10, kChild | WS_TABSTOP | BS_AUTOCHECKBOX),
};

// WS_CHILD lets the template live inside the dialog's window, and DS_CONTROL lets the Tab key move
// between its controls and those of the dialog around it.
platform::DialogResource Child(UINT id, const platform::DialogControlResource* controls, size_t count,
                               SHORT cx, SHORT cy)
{
    return testdialog::Dialog(id, WS_CHILD | WS_VISIBLE | DS_CONTROL, "", controls, count, cx, cy);
}

const platform::DialogResource s_children[] = {
    Child(kIddChildBelow, s_below, std::size(s_below), 200, 20),
    Child(kIddChildPlaced, s_placed, std::size(s_placed), 270, 46),
};

const platform::ResourceModule s_module = {"file-dialog-tests",  3, nullptr, 0, s_children,
                                           std::size(s_children)};

void Touch(const std::string& path)
{
    testenv::WriteFile(path, "x");
}

}  // namespace

// The event is recorded before the base class runs, so "init" stands ahead of anything its work
// may add.
BOOL CRecordingFileDialog::OnInitDialog()
{
    m_events.push_back("init");
    return CFileDialog::OnInitDialog();
}

void CRecordingFileDialog::DoDataExchange(CDataExchange* pDX)
{
    // The same class also runs without a child template, where there is no check box to exchange
    // with; the test keeps DDX_Check away from a missing control.
    if (GetDlgItem(kChildCheck) != nullptr)
        DDX_Check(pDX, kChildCheck, m_nCheck);
}

void CRecordingFileDialog::OnInitDone()
{
    m_events.push_back("initdone " + GetPathName().str());
    // The callback is optional and runs after the event is logged, so a test can alter the
    // controls at this point without disturbing the order of the record.
    if (m_onInitDone)
        m_onInitDone(*this);
}

void CRecordingFileDialog::OnFileNameChange()
{
    m_events.push_back("sel " + GetPathName().str());
}

void CRecordingFileDialog::OnFolderChange()
{
    m_events.push_back("folder " + GetPathName().str());
}

void CRecordingFileDialog::OnTypeChange()
{
    m_events.push_back("type " + std::to_string(m_ofn.nFilterIndex));
}

// The child templates are registered before a test can open a dialog that names one. Folders are
// made before what goes into them. The link targets are relative, so they resolve inside the tree
// wherever the process stands, and the locked folder gets mode 0, which shuts out ordinary users.
void FileDialogTest::SetUp()
{
    DialogTest::SetUp();
    m_childResources = std::make_unique<platform::ResourceModuleRegistrar>(s_module);
    m_dir = testenv::MakeTempDir("file-dialog");
    // The names mix upper and lower case, a leading underscore, a leading dot and a missing
    // extension, so that sorting, filtering and hiding each have something to act on.
    for (const char* name : {"A.tvt", "b.tvt", "c.txt", "Zeta.TVT", "_under.tvt", ".hidden.tvt", "notes"})
        Touch(Path(name));
    // A name 1252 cannot hold: two CJK characters.
    Touch(Path("\xe6\x97\xa5\xe6\x9c\xac.tvt"));
    ::mkdir(Path("Alpha").c_str(), 0755);
    ::mkdir(Path("sub").c_str(), 0755);
    Touch(Path("sub/inner.tvt"));
    ::mkdir(Path("locked").c_str(), 0);
    ::symlink("b.tvt", Path("link.tvt").c_str());
    ::symlink("sub", Path("linkdir").c_str());
    m_boxes.clear();
}

// The locked folder gets its permissions back first, since an ordinary user could not open it and
// the removal of the tree would stop there.
void FileDialogTest::TearDown()
{
    ::chmod(Path("locked").c_str(), 0755);
    // With an error code to fill, remove_all reports a failure there instead of throwing out of
    // the teardown.
    std::error_code error;
    std::filesystem::remove_all(m_dir, error);
    m_childResources.reset();
    DialogTest::TearDown();
}

// Has to be called before the dialog is opened: the opening call returns only when the dialog has
// ended, so the answer must already be waiting.
void FileDialogTest::OnDialog(std::function<void(HWND)> answer)
{
    m_driver.AnswerModal(platform::ModalKind::Dialog, std::move(answer));
}

std::vector<std::string> FileDialogTest::ListItems(HWND hDlg)
{
    const HWND hList = ::GetDlgItem(hDlg, lst1);
    std::vector<std::string> items;
    const LRESULT nCount = ::SendMessage(hList, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < nCount; ++i) {
        // LB_GETTEXT is given no buffer size, so the names in the tree must stay shorter than this
        // array.
        char text[512] = "";
        ::SendMessage(hList, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        items.emplace_back(text);
    }
    return items;
}

// Works with the real mouse path: the item is found by its whole text and scrolled to the top so
// that its rectangle is in view, then clicked near its left edge at mid height. Modifier keys go
// down before the click and up after it, or the list would see a plain click.
void FileDialogTest::ClickListItem(HWND hDlg, const char* text, bool bDouble,
                                   std::initializer_list<UINT> modifiers)
{
    const HWND hList = ::GetDlgItem(hDlg, lst1);
    const LRESULT nIndex =
        ::SendMessage(hList, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text));
    ASSERT_NE(nIndex, LB_ERR) << text;
    ::SendMessage(hList, LB_SETTOPINDEX, static_cast<WPARAM>(nIndex), 0);
    RECT rc{};
    ::SendMessage(hList, LB_GETITEMRECT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&rc));
    const POINT pt{rc.left + 5, (rc.top + rc.bottom) / 2};
    for (UINT key : modifiers)
        m_driver.KeyDown(key);
    if (bDouble)
        m_driver.DoubleClick(hList, pt);
    else
        m_driver.Click(hList, pt);
    for (UINT key : modifiers)
        m_driver.KeyUp(key);
    // Notifications the click has queued are handled before the caller looks at the dialog.
    m_driver.RunUntilIdle();
}

void FileDialogTest::TypeAndOK(HWND hDlg, const char* text)
{
    Type(hDlg, edt1, text);
    Press(hDlg, IDOK);
}

void FileDialogTest::Press(HWND hDlg, int nID)
{
    ClickItem(hDlg, nID);
    m_driver.RunUntilIdle();
}

// Call this before the step that raises the box, because the box is answered while that step is
// still running. The answer is captured by value, as the handler outlives this call.
void FileDialogTest::ExpectBox(int answer)
{
    m_driver.AnswerMessageBox([this, answer](const CString& text, const CString&, UINT) {
        m_boxes.push_back(text.str());
        return answer;
    });
}

}  // namespace mfctest
