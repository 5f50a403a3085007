// The common file dialog's entry points, its template and its dialog
// procedure: initialisation, the controls' commands, navigation and the
// answers to the child dialog's CDM_ messages.
#include "platform/user/FileDialog.h"

#include <algorithm>
#include <cstring>

#include "platform/base/CodePage.h"
#include "platform/user/DialogInternal.h"
#include "platform/user/FileDialogInternal.h"
#include "platform/user/Keyboard.h"
#include "platform/user/ResourceText.h"
#include "resources/PlatformIds.h"

namespace platform {

namespace {

// One error code serves both the open and the save dialog. RunFileDialog clears it at the start of
// each run, so after a FALSE result a value of 0 means that the user cancelled.
DWORD g_nLastError = 0;

// The standard part's layout, in dialog units.
constexpr SHORT kWidth = 280;
constexpr SHORT kMargin = 6;
constexpr SHORT kLabelWidth = 52;
constexpr SHORT kButtonWidth = 56;
constexpr SHORT kButtonHeight = 14;
// The columns follow from the constants above: the fields start at 6 + 52 + 2 = 60, the buttons at
// 280 - 6 - 56 = 218, and a field is 218 - 6 - 60 = 152 wide.
constexpr SHORT kFieldX = kMargin + kLabelWidth + 2;
constexpr SHORT kButtonX = kWidth - kMargin - kButtonWidth;
constexpr SHORT kFieldWidth = kButtonX - 6 - kFieldX;
constexpr SHORT kListY = 24;
constexpr SHORT kListHeight = 92;
// The rows build on each other, so a taller list moves all that is below it: the name row lies at
// 121, the type row at 139 and the check box at 156.
constexpr SHORT kNameY = kListY + kListHeight + 5;
constexpr SHORT kTypeY = kNameY + 18;
constexpr SHORT kCheckY = kTypeY + 17;

// Adds the styles all the controls share. The text is not set here; OnInitDialog supplies it for
// those that need one.
DialogControlResource Control(const char* className, UINT nID, SHORT x, SHORT y, SHORT cx, SHORT cy,
                              DWORD style)
{
    DialogControlResource control;
    control.className = className;
    control.id = nID;
    control.x = x;
    control.y = y;
    control.cx = cx;
    control.cy = cy;
    control.style = WS_CHILD | WS_VISIBLE | style;
    return control;
}

// The text of a control.
CString ItemText(HWND hDlg, int nID)
{
    const HWND hItem = GetDlgItem(hDlg, nID);
    CString text;
    if (hItem == nullptr)
        return text;
    const int nLength = GetWindowTextLength(hItem);
    // The buffer needs one character more than the text for the terminator, and ReleaseBuffer must
    // follow so that the string takes its length from what was written. A missing control gives an
    // empty string.
    GetWindowText(hItem, text.GetBuffer(nLength + 1), nLength + 1);
    text.ReleaseBuffer();
    return text;
}

// Copies a text into a CDM_ caller's buffer: the size it needs, the text
// copied only when it fits.
LRESULT AnswerText(const CString& text, WPARAM cchMax, LPARAM lParam)
{
    // The size includes the terminator: "abc" needs 4, and with room for 3 nothing is copied but 4
    // is still returned. A caller can thus ask with a null buffer first and allocate afterwards.
    const size_t nNeeded = static_cast<size_t>(text.GetLength()) + 1;
    auto* buffer = reinterpret_cast<LPTSTR>(lParam);
    if (buffer != nullptr && nNeeded <= cchMax)
        std::copy_n(static_cast<LPCTSTR>(text), nNeeded, buffer);
    return static_cast<LRESULT>(nNeeded);
}

// Serves as the child's procedure when the caller brings a template but enables no hook.
INT_PTR CALLBACK EmptyChildProc(HWND, UINT message, WPARAM, LPARAM)
{
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

BOOL RunFileDialog(LPOPENFILENAME lpofn, bool bSave)
{
    g_nLastError = 0;
    // The size is checked before the run object reads any other field, since a structure of
    // another size may not have them where they are expected.
    if (lpofn == nullptr || lpofn->lStructSize != sizeof(OPENFILENAME)) {
        g_nLastError = CDERR_STRUCTSIZE;
        return FALSE;
    }
    CFileDialogRun run(*lpofn, bSave);
    if (!run.PrepareChildTemplate()) {
        g_nLastError = CDERR_FINDRESFAILURE;
        return FALSE;
    }
    // The run object and the template it owns live on this stack frame. That is enough, because
    // the call is modal and returns only when the dialog has ended.
    const INT_PTR nResult = DialogBoxFromRecord(nullptr, run.Template(), lpofn->hwndOwner, &FileDialogProc,
                                                reinterpret_cast<LPARAM>(&run));
    // -1 comes both from a dialog that could not be created and from OnInitDialog ending it early.
    // In the second case m_nError holds the more precise code.
    if (nResult == -1)
        g_nLastError = run.m_nError != 0 ? run.m_nError : CDERR_DIALOGFAILURE;
    return nResult == IDOK ? TRUE : FALSE;
}

}  // namespace

// The caller's structure is kept by reference, so later changes, such as the chosen filter index,
// reach the caller directly. A title of the caller's own takes precedence over the standard ones.
CFileDialogRun::CFileDialogRun(OPENFILENAME& ofn, bool bSave)
    : m_ofn(ofn)
    , m_bSave(bSave)
    , m_bFolders((ofn.FlagsEx & OFN_EX_PICKFOLDER) != 0)
    , m_bMulti((ofn.Flags & OFN_ALLOWMULTISELECT) != 0)
{
    m_strTitle = ofn.lpstrTitle != nullptr
        ? CString(ofn.lpstrTitle)
        : wm::LoadText(bSave ? IDS_FILEDLG_SAVE_TITLE : IDS_FILEDLG_OPEN_TITLE);
}

// Builds the dialog's description in members and returns a reference to it, which stays valid
// until the next call or the end of the run object.
const DialogResource& CFileDialogRun::Template()
{
    const bool bReadOnly = !(m_ofn.Flags & OFN_HIDEREADONLY);
    // The order of the controls is also the tab order, and each label stands directly before its
    // field so that the label's access key leads to that field.
    m_controls = {
        Control("Static", stc4, kMargin, 8, 44, 8, SS_LEFT),
        Control("ComboBox", cmb2, kMargin + 46, 6, kButtonX - 6 - (kMargin + 46), 120,
                CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP),
        Control("Button", psh_up, kButtonX, 5, kButtonWidth, kButtonHeight, BS_PUSHBUTTON | WS_TABSTOP),
        Control("ListBox", lst1, kMargin, kListY, kWidth - 2 * kMargin, kListHeight,
                LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP
                    | (m_bMulti ? LBS_EXTENDEDSEL : 0u)),
        Control("Static", stc3, kMargin, kNameY + 2, kLabelWidth, 8, SS_LEFT | WS_GROUP),
        Control("Edit", edt1, kFieldX, kNameY, kFieldWidth, 12, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP),
        Control("Static", stc2, kMargin, kTypeY + 2, kLabelWidth, 8, SS_LEFT | WS_GROUP),
        Control("ComboBox", cmb1, kFieldX, kTypeY, kFieldWidth, 100,
                CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP),
    };
    if (bReadOnly)
        m_controls.push_back(Control("Button", chx1, kFieldX, kCheckY, kFieldWidth, 10,
                                     BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP));
    // The two buttons stand beside the name and type rows, one unit higher because they are taller
    // than the fields.
    m_controls.push_back(Control("Button", IDOK, kButtonX, kNameY - 1, kButtonWidth, kButtonHeight,
                                 BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP));
    m_controls.push_back(Control("Button", IDCANCEL, kButtonX, kTypeY - 1, kButtonWidth, kButtonHeight,
                                 BS_PUSHBUTTON | WS_TABSTOP));

    m_template = DialogResource();
    m_template.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN | DS_MODALFRAME
        | DS_SETFONT;
    m_template.font.pointSize = 8;
    m_template.font.face = "MS Shell Dlg";
    m_template.cx = kWidth;
    // The height ends below the last row present: 156 + 10 + 6 = 172 with the read-only box, 139 +
    // 12 + 6 = 157 without it.
    m_template.cy = static_cast<SHORT>((bReadOnly ? kCheckY + 10 : kTypeY + 12) + kMargin);
    // The template points into the vector, so all controls must have been added by now; a later
    // push_back could move them and leave the pointer dangling.
    m_template.controls = m_controls.data();
    m_template.controlCount = m_controls.size();
    return m_template;
}

// Returns false only if a template was asked for and not found. A hook without a template gets an
// empty child window, since it still needs a window to receive its messages.
bool CFileDialogRun::PrepareChildTemplate()
{
    m_bChild = (m_ofn.Flags & (OFN_ENABLETEMPLATE | OFN_ENABLEHOOK)) != 0;
    m_childTemplate = DialogResource();
    if (m_ofn.Flags & OFN_ENABLETEMPLATE) {
        UINT nID = 0;
        // Only templates named by a number are looked up; a null or textual name ends as "not
        // found".
        const DialogResource* pTemplate = m_ofn.lpTemplateName != nullptr
                && ResourceNumber(m_ofn.lpTemplateName, nID)
            ? FindDialogResource(m_ofn.hInstance, nID)
            : nullptr;
        if (pTemplate == nullptr)
            return false;
        // A copy, so that the style changes below do not alter the resource itself.
        m_childTemplate = *pTemplate;
    }
    // The child lies inside the dialog, under the standard controls.
    m_childTemplate.style &=
        ~(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME | WS_DISABLED);
    // DS_CONTROL lets Tab move between the dialog's controls and those inside the child, as if
    // they were in one window.
    m_childTemplate.style |= WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | DS_CONTROL;
    m_childTemplate.x = 0;
    m_childTemplate.y = 0;
    return true;
}

BOOL CFileDialogRun::OnInitDialog(HWND hDlg)
{
    // Stored first, because the methods called from here on reach the controls through it.
    m_hDlg = hDlg;
    SetWindowText(hDlg, m_strTitle);
    SetDlgItemText(hDlg, stc4, wm::LoadText(IDS_FILEDLG_LOOK_IN));
    SetDlgItemText(hDlg, psh_up, wm::LoadText(IDS_FILEDLG_UP));
    SetDlgItemText(hDlg, stc3, wm::LoadText(IDS_FILEDLG_NAME));
    SetDlgItemText(hDlg, stc2, wm::LoadText(IDS_FILEDLG_TYPE));
    SetDlgItemText(hDlg, chx1, wm::LoadText(IDS_FILEDLG_READ_ONLY));
    SetDlgItemText(hDlg, IDOK, wm::LoadText(m_bSave ? IDS_FILEDLG_SAVE : IDS_FILEDLG_OPEN));
    SetDlgItemText(hDlg, IDCANCEL, wm::LoadText(IDS_MSGBOX_CANCEL));
    CheckDlgButton(hDlg, chx1, (m_ofn.Flags & OFN_READONLY) ? BST_CHECKED : BST_UNCHECKED);
    // TakeTypePatterns reads the selection that FillTypes makes, and both come before the first
    // Navigate, which filters the folder by m_patterns.
    FillTypes();
    TakeTypePatterns();

    // The first folder: the caller's, else the given name's, else the
    // current directory; the name goes into the field.
    const CString given = m_ofn.lpstrFile != nullptr ? CString(m_ofn.lpstrFile) : CString();
    const std::string current = CurrentFolder();
    std::string nameFolder;
    CString name = given;
    // Either separator may come last. In "docs\a.txt" it is at 4, giving the folder "docs\" and
    // the name "a.txt". Keeping the separator in the folder part makes "/a.txt" yield the root
    // instead of an empty path.
    const int nSlash = std::max(given.ReverseFind('/'), given.ReverseFind('\\'));
    if (nSlash >= 0) {
        nameFolder = ResolvePath(current, PathToFileSystem(given.Left(nSlash + 1)));
        name = given.Mid(nSlash + 1);
    }
    std::vector<std::string> candidates;
    if (m_ofn.lpstrInitialDir != nullptr && m_ofn.lpstrInitialDir[0] != '\0')
        candidates.push_back(ResolvePath(current, PathToFileSystem(m_ofn.lpstrInitialDir)));
    if (!nameFolder.empty())
        candidates.push_back(nameFolder);
    candidates.push_back(current);
    candidates.push_back(HomeFolder());
    candidates.push_back("/");
    // Folders are tried in order of preference and without a message, so an unreadable one simply
    // gives way to the next; the root is the last resort.
    for (const std::string& folder : candidates) {
        if (Navigate(folder, false))
            break;
    }
    // When folders are picked, a pattern is no usable name and is left out; for files it goes into
    // the field like any name.
    if (!HasWildcard(name) || !m_bFolders)
        SetDlgItemText(hDlg, edt1, name);

    RECT rcClient{};
    GetClientRect(hDlg, &rcClient);
    // Taken before the child exists, so it is the size of the standard part alone.
    m_szClient = {rcClient.right, rcClient.bottom};
    if (m_bChild) {
        // The child receives the caller's structure as the lParam of its WM_INITDIALOG, which is
        // where a hook expects it.
        m_hChild = CreateDialogFromRecord(
            m_ofn.hInstance, m_childTemplate, hDlg,
            m_ofn.lpfnHook != nullptr && (m_ofn.Flags & OFN_ENABLEHOOK) ? m_ofn.lpfnHook : &EmptyChildProc,
            reinterpret_cast<LPARAM>(&m_ofn));
        if (m_hChild == nullptr) {
            // RunFileDialog picks this code up after EndDialog has made the dialog return -1.
            m_nError = CDERR_DIALOGFAILURE;
            EndDialog(hDlg, -1);
            return FALSE;
        }
        PlaceChild();
    }
    RECT rcWindow{};
    GetWindowRect(hDlg, &rcWindow);
    // The size with the child in place becomes the smallest the user can drag the window to.
    m_szMinWindow = {rcWindow.right - rcWindow.left, rcWindow.bottom - rcWindow.top};
    // Until this is set, Navigate sends no CDN_FOLDERCHANGE. The child therefore hears
    // CDN_INITDONE first and then a single folder change for the starting folder, however many
    // candidates were tried.
    m_bArranged = true;

    Notify(CDN_INITDONE);
    Notify(CDN_FOLDERCHANGE);
    // The dialog itself is not shown yet, so the field's own style says
    // whether a child template hid it. Its text is selected, as the dialog
    // keys select it, so that typing a name replaces the proposed one.
    const HWND hEdit = GetDlgItem(hDlg, edt1);
    if (hEdit != nullptr && (GetWindowLong(hEdit, GWL_STYLE) & WS_VISIBLE))
        SetFocusFromKeyboard(hEdit);
    else
        SetFocus(GetDlgItem(hDlg, lst1));
    // FALSE tells the dialog manager that the focus has already been set; TRUE would make it move
    // the focus to the first control.
    return FALSE;
}

void CFileDialogRun::Notify(UINT nCode)
{
    // There may be no child at all, and the hook's window may already be gone. SendMessage returns
    // only after the child has handled the notification, so the structure can live on the stack.
    if (m_hChild == nullptr || !IsWindow(m_hChild))
        return;
    OFNOTIFY notify;
    notify.hdr.hwndFrom = m_hDlg;
    notify.hdr.idFrom = 0;
    notify.hdr.code = nCode;
    notify.lpOFN = &m_ofn;
    notify.pszFile = m_ofn.lpstrFile;
    SendMessage(m_hChild, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify));
}

bool CFileDialogRun::HasWildcard(const CString& text)
{
    return text.FindOneOf("*?") >= 0;
}

// m_folder is kept in UTF-8 for the file system, while the controls and the caller's buffers take
// ANSI text, so it is converted on the way out.
CString CFileDialogRun::FolderText() const
{
    std::string ansi;
    Utf8ToAnsi(m_folder, ansi);
    return CString(ansi.c_str());
}

CString CFileDialogRun::FilePathText() const
{
    CString typed = ItemText(m_hDlg, edt1);
    typed.TrimLeft();
    typed.TrimRight();
    // Quotes mean that several names may be in the field; the path returned is that of the first
    // one.
    if (m_bMulti && typed.Find('"') >= 0) {
        const std::vector<CString> names = TypedNames();
        typed = names.empty() ? CString() : names.front();
    }
    // Without a definite name the answer is the folder itself, for an empty field as well as for a
    // pattern such as "*.txt".
    if (typed.IsEmpty() || HasWildcard(typed))
        return FolderText();
    typed.Replace('\\', '/');
    std::string ansi;
    Utf8ToAnsi(ResolvePath(m_folder, PathToFileSystem(typed)), ansi);
    return CString(ansi.c_str());
}

int CFileDialogRun::SelectedIndex() const
{
    const HWND hList = GetDlgItem(m_hDlg, lst1);
    if (m_bMulti) {
        const int nCaret = static_cast<int>(SendMessage(hList, LB_GETCARETINDEX, 0, 0));
        // In a multiple selection the caret can rest on an item that is not selected, so its state
        // is checked as well. The comparison with 0 also turns away LB_ERR, which is negative.
        return nCaret >= 0 && SendMessage(hList, LB_GETSEL, static_cast<WPARAM>(nCaret), 0) > 0 ? nCaret : -1;
    }
    const LRESULT nSel = SendMessage(hList, LB_GETCURSEL, 0, 0);
    return nSel == LB_ERR ? -1 : static_cast<int>(nSel);
}

// Reads into a local list and takes it over only on success, so a folder that cannot be read
// leaves the current folder, its entries and the controls as they were. bReport decides whether
// the user is told.
bool CFileDialogRun::Navigate(const std::string& fsFolder, bool bReport)
{
    std::vector<FolderEntry> entries;
    int nError = 0;
    if (!ReadFolder(fsFolder, m_patterns, !m_bFolders, entries, nError)) {
        if (bReport) {
            std::string ansi;
            Utf8ToAnsi(fsFolder, ansi);
            Say(IDS_FILEDLG_UNREADABLE, CString(ansi.c_str()), MB_OK | MB_ICONEXCLAMATION);
        }
        return false;
    }
    m_folder = fsFolder;
    m_entries = std::move(entries);
    FillList();
    FillLookIn();
    EnableWindow(GetDlgItem(m_hDlg, psh_up), m_folder != "/");
    if (m_bArranged)
        Notify(CDN_FOLDERCHANGE);
    return true;
}

void CFileDialogRun::FillList()
{
    // List rows and m_entries share their indexes: the selection handlers use a row number
    // directly as an index, so the two must be replaced together and stay in the same order.
    FillFolderList(GetDlgItem(m_hDlg, lst1), m_entries);
}

void CFileDialogRun::FillLookIn()
{
    m_lookIn.clear();
    if (m_folder != "/") {
        // Collects the parents, starting after the leading slash. For "/home/docs" the loop finds
        // "/home"; with the root put in front and the folder itself added, the list is "/",
        // "/home", "/home/docs".
        for (size_t nSlash = m_folder.find('/', 1); nSlash != std::string::npos;
             nSlash = m_folder.find('/', nSlash + 1))
            m_lookIn.push_back(m_folder.substr(0, nSlash));
    }
    m_lookIn.insert(m_lookIn.begin(), "/");
    if (m_folder != "/")
        m_lookIn.push_back(m_folder);
    // Taken before the home folder may be appended, while the current folder is still the last
    // entry: 2 in the example above, 0 at the root.
    const size_t nCurrent = m_lookIn.size() - 1;
    const std::string home = HomeFolder();
    if (std::find(m_lookIn.begin(), m_lookIn.end(), home) == m_lookIn.end())
        m_lookIn.push_back(home);
    const HWND hCombo = GetDlgItem(m_hDlg, cmb2);
    SendMessage(hCombo, CB_RESETCONTENT, 0, 0);
    // The combo box has no CBS_SORT, so its rows keep the order of m_lookIn and OnLookIn can use
    // the row number as an index.
    for (const std::string& folder : m_lookIn) {
        std::string ansi;
        Utf8ToAnsi(folder, ansi);
        SendMessage(hCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ansi.c_str()));
    }
    // Selecting by message sends no CBN_SELCHANGE, so refilling the list does not lead back into
    // OnLookIn.
    SendMessage(hCombo, CB_SETCURSEL, nCurrent, 0);
}

void CFileDialogRun::FillTypes()
{
    const HWND hCombo = GetDlgItem(m_hDlg, cmb1);
    // The filter is a run of null-terminated pairs, label then patterns, closed by an empty
    // string: "Text\0*.txt\0All\0*.*\0\0" gives two rows. An empty pattern string also ends the
    // walk, after its label has been added.
    for (LPCTSTR p = m_ofn.lpstrFilter; p != nullptr && *p != '\0';) {
        LPCTSTR patterns = p + std::strlen(p) + 1;
        SendMessage(hCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(p));
        if (*patterns == '\0')
            break;
        p = patterns + std::strlen(patterns) + 1;
    }
    const LRESULT nCount = SendMessage(hCombo, CB_GETCOUNT, 0, 0);
    if (nCount > 0) {
        // The caller's index counts from 1. With two types, 2 selects row 1, while 0 or 5 falls
        // back to row 0, and the index really used is written back.
        const LRESULT nIndex = m_ofn.nFilterIndex >= 1 && m_ofn.nFilterIndex <= static_cast<DWORD>(nCount)
            ? static_cast<LRESULT>(m_ofn.nFilterIndex) - 1
            : 0;
        SendMessage(hCombo, CB_SETCURSEL, static_cast<WPARAM>(nIndex), 0);
        m_ofn.nFilterIndex = static_cast<DWORD>(nIndex + 1);
    }
}

void CFileDialogRun::TakeTypePatterns()
{
    m_patterns.clear();
    const LRESULT nSel = SendDlgItemMessage(m_hDlg, cmb1, CB_GETCURSEL, 0, 0);
    LRESULT nIndex = 0;
    // Walks the filter just as FillTypes does, so that the count matches the combo box rows.
    // Without a filter the selection is -1, nothing matches and m_patterns stays empty.
    for (LPCTSTR p = m_ofn.lpstrFilter; p != nullptr && *p != '\0'; ++nIndex) {
        LPCTSTR patterns = p + std::strlen(p) + 1;
        if (nIndex == nSel) {
            m_patterns = SplitFilePatterns(patterns);
            return;
        }
        if (*patterns == '\0')
            break;
        p = patterns + std::strlen(patterns) + 1;
    }
}

void CFileDialogRun::OnCommand(UINT nID, UINT nCode)
{
    switch (nID) {
    case IDOK:
        // BN_CLICKED is 0, the code the dialog manager also sends for Enter and Esc, so the keys
        // take the same path as a click.
        if (nCode == BN_CLICKED)
            OnOK();
        break;
    case IDCANCEL:
        if (nCode == BN_CLICKED)
            EndDialog(m_hDlg, IDCANCEL);
        break;
    case psh_up:
        if (nCode == BN_CLICKED)
            OnUp();
        break;
    case lst1:
        if (nCode == LBN_SELCHANGE)
            OnListSelChange();
        else if (nCode == LBN_DBLCLK)
            OnListDoubleClick();
        break;
    case cmb1:
        if (nCode == CBN_SELCHANGE)
            OnTypeChange();
        break;
    case cmb2:
        if (nCode == CBN_SELCHANGE)
            OnLookIn();
        break;
    default:
        break;
    }
}

void CFileDialogRun::OnListSelChange()
{
    const HWND hList = GetDlgItem(m_hDlg, lst1);
    std::vector<int> selected;
    if (m_bMulti) {
        const LRESULT nCount = SendMessage(hList, LB_GETSELCOUNT, 0, 0);
        if (nCount > 0) {
            selected.resize(static_cast<size_t>(nCount));
            // LB_GETSELITEMS fills an array of ints, so the vector must have its full size
            // beforehand.
            SendMessage(hList, LB_GETSELITEMS, static_cast<WPARAM>(nCount),
                        reinterpret_cast<LPARAM>(selected.data()));
        }
    } else if (const int nSel = SelectedIndex(); nSel >= 0) {
        selected.push_back(nSel);
    }
    CString text;
    int nFiles = 0;
    for (const int nIndex : selected) {
        // Folders are passed over, and so is a row without an entry.
        if (nIndex < 0 || static_cast<size_t>(nIndex) >= m_entries.size() || m_entries[nIndex].bFolder)
            continue;
        if (nFiles++ > 0)
            text += ' ';
        // Each name is quoted at first, giving "a.txt" "b.txt" for two files. For a single file
        // the outer quotes are cut off again: the 7 characters of "a.txt" with quotes become
        // Mid(1, 5).
        text += '"' + m_entries[nIndex].name + '"';
    }
    // One file goes into the field as it is; several quoted; folders leave
    // the field alone.
    if (nFiles == 1)
        text = text.Mid(1, text.GetLength() - 2);
    if (nFiles > 0)
        SetDlgItemText(m_hDlg, edt1, text);
    // Sent even if only folders are selected and the field did not change, because the selection
    // itself did.
    Notify(CDN_SELCHANGE);
}

void CFileDialogRun::OnListDoubleClick()
{
    const int nSel = SelectedIndex();
    if (nSel < 0 || static_cast<size_t>(nSel) >= m_entries.size())
        return;
    if (m_entries[nSel].bFolder) {
        OpenSelectedFolder(false);
        return;
    }
    // Double-clicking a file amounts to pressing OK, except when folders are being picked.
    if (!m_bFolders)
        OnOK();
}

void CFileDialogRun::OnUp()
{
    if (m_folder != "/")
        Navigate(ParentPath(m_folder), true);
}

void CFileDialogRun::OnLookIn()
{
    const LRESULT nSel = SendDlgItemMessage(m_hDlg, cmb2, CB_GETCURSEL, 0, 0);
    if (nSel < 0 || static_cast<size_t>(nSel) >= m_lookIn.size())
        return;
    // A copy and not a reference, because a successful Navigate refills m_lookIn and would destroy
    // the string while it is in use.
    const std::string folder = m_lookIn[static_cast<size_t>(nSel)];
    // If the folder cannot be opened, the combo box already shows the new choice; FillLookIn puts
    // the selection back on the folder still displayed.
    if (folder != m_folder && !Navigate(folder, true))
        FillLookIn();
}

void CFileDialogRun::OnTypeChange()
{
    // Updated before CDN_TYPECHANGE goes out, so the child finds the new index, counted from 1, in
    // the caller's structure.
    m_ofn.nFilterIndex = static_cast<DWORD>(SendDlgItemMessage(m_hDlg, cmb1, CB_GETCURSEL, 0, 0) + 1);
    TakeTypePatterns();
    std::vector<FolderEntry> entries;
    int nError = 0;
    // The folder stays the same, so it is read again directly rather than through Navigate, which
    // would also announce a folder change. If the read fails, the old list remains.
    if (ReadFolder(m_folder, m_patterns, !m_bFolders, entries, nError)) {
        m_entries = std::move(entries);
        FillList();
    }
    Notify(CDN_TYPECHANGE);
}

LRESULT CFileDialogRun::OnChildMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case CDM_GETSPEC:
        return AnswerText(ItemText(m_hDlg, edt1), wParam, lParam);
    case CDM_GETFILEPATH:
        return AnswerText(FilePathText(), wParam, lParam);
    case CDM_GETFOLDERPATH:
        return AnswerText(FolderText(), wParam, lParam);
    case CDM_SETCONTROLTEXT:
        return SetDlgItemText(m_hDlg, static_cast<int>(wParam), reinterpret_cast<LPCTSTR>(lParam));
    case CDM_HIDECONTROL:
        // Disabling goes with hiding, since a control that is merely invisible could still be
        // reached by the keyboard. An ID that does not exist is passed over.
        if (const HWND hItem = GetDlgItem(m_hDlg, static_cast<int>(wParam))) {
            ShowWindow(hItem, SW_HIDE);
            EnableWindow(hItem, FALSE);
        }
        return 0;
    default:
        return -1;
    }
}

void CFileDialogRun::OnMinMaxInfo(MINMAXINFO& info) const
{
    // Before the layout is final there is no minimum to give, and the system's own values stand.
    if (m_bArranged) {
        info.ptMinTrackSize.x = m_szMinWindow.cx;
        info.ptMinTrackSize.y = m_szMinWindow.cy;
    }
}

INT_PTR FileDialogProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* run = reinterpret_cast<CFileDialogRun*>(GetWindowLongPtr(hDlg, DWLP_USER));
    if (message == WM_INITDIALOG) {
        run = reinterpret_cast<CFileDialogRun*>(lParam);
        // Stored before OnInitDialog runs, because that creates the child, whose CDM_ messages
        // come back through this procedure and need the pointer.
        SetWindowLongPtr(hDlg, DWLP_USER, lParam);
        return run->OnInitDialog(hDlg);
    }
    // Some messages, such as WM_GETMINMAXINFO, can arrive before WM_INITDIALOG, when no run object
    // is attached yet.
    if (run == nullptr)
        return FALSE;
    switch (message) {
    case WM_COMMAND:
        run->OnCommand(LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    case WM_SIZE:
        // A minimised window has no useful client size, so the controls stay where they are.
        if (wParam != SIZE_MINIMIZED)
            run->OnSize(LOWORD(lParam), HIWORD(lParam));
        return TRUE;
    case WM_GETMINMAXINFO:
        run->OnMinMaxInfo(*reinterpret_cast<MINMAXINFO*>(lParam));
        return TRUE;
    case CDM_GETSPEC:
    case CDM_GETFILEPATH:
    case CDM_GETFOLDERPATH:
    case CDM_SETCONTROLTEXT:
    case CDM_HIDECONTROL:
        // A dialog procedure's return value only says whether the message was handled; the answer
        // for the sender has to be left in DWLP_MSGRESULT.
        SetWindowLongPtr(hDlg, DWLP_MSGRESULT, run->OnChildMessage(message, wParam, lParam));
        return TRUE;
    default:
        return FALSE;
    }
}

}  // namespace platform

BOOL GetOpenFileName(LPOPENFILENAME lpofn)
{
    return platform::RunFileDialog(lpofn, false);
}

BOOL GetSaveFileName(LPOPENFILENAME lpofn)
{
    return platform::RunFileDialog(lpofn, true);
}

// Reports on the most recent run of either dialog. Reading the code does not clear it; the next
// run does.
DWORD CommDlgExtendedError()
{
    return platform::g_nLastError;
}
