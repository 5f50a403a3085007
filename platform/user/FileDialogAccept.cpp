// What OK does in the common file dialog: a folder selected or typed is
// opened, a pattern typed filters the list, and names are checked (the
// code page holds them, the path and file exist as the flags ask, an
// existing file may be replaced, the caller's buffer holds the result)
// before the result is written and the dialog ends. A refused name leaves
// the dialog open.
#include <sys/stat.h>

#include <algorithm>
#include <cstring>

#include "platform/base/CodePage.h"
#include "platform/user/FileDialogInternal.h"
#include "platform/user/Keyboard.h"
#include "resources/PlatformIds.h"

namespace platform {

namespace {

bool Exists(const std::string& fsPath)
{
    struct stat st {};
    return ::stat(fsPath.c_str(), &st) == 0;
}

bool IsFolderPath(const std::string& fsPath)
{
    struct stat st {};
    return ::stat(fsPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

CString ToText(const std::string& fsPath)
{
    std::string ansi;
    Utf8ToAnsi(fsPath, ansi);
    return CString(ansi.c_str());
}

// "~" and "~/..." name the home folder.
std::string TypedPath(CString text)
{
    text.Replace('\\', '/');
    if (text == "~" || text.Left(2) == "~/")
        return HomeFolder() + PathToFileSystem(text.Mid(1));
    return PathToFileSystem(text);
}

bool HasExtension(const std::string& fsPath)
{
    return LastPathPart(fsPath).find('.') != std::string::npos;
}

}  // namespace

int CFileDialogRun::Say(UINT nIDFormat, const CString& subject, UINT nType)
{
    CString format;
    format.LoadString(nIDFormat);
    CString text;
    text.Format(format, static_cast<LPCTSTR>(subject));
    return MessageBox(m_hDlg, text, m_strTitle, nType);
}

std::vector<CString> CFileDialogRun::TypedNames() const
{
    CString text;
    const HWND hEdit = GetDlgItem(m_hDlg, edt1);
    const int nLength = GetWindowTextLength(hEdit);
    GetWindowText(hEdit, text.GetBuffer(nLength + 1), nLength + 1);
    text.ReleaseBuffer();
    text.TrimLeft();
    text.TrimRight();
    std::vector<CString> names;
    if (!m_bMulti || text.Find('"') < 0) {
        if (!text.IsEmpty())
            names.push_back(text);
        return names;
    }
    // Several names, each in quotes; what lies between them is ignored.
    for (int nOpen = text.Find('"'); nOpen >= 0;) {
        const int nClose = text.Find('"', nOpen + 1);
        const CString name = nClose < 0 ? text.Mid(nOpen + 1) : text.Mid(nOpen + 1, nClose - nOpen - 1);
        if (!name.IsEmpty())
            names.push_back(name);
        if (nClose < 0)
            break;
        nOpen = text.Find('"', nClose + 1);
    }
    return names;
}

bool CFileDialogRun::OpenSelectedFolder(bool bFocusOnly)
{
    const HWND hList = GetDlgItem(m_hDlg, lst1);
    if (bFocusOnly && GetFocus() != hList)
        return false;
    const int nSel = SelectedIndex();
    if (nSel < 0 || static_cast<size_t>(nSel) >= m_entries.size() || !m_entries[nSel].bFolder)
        return false;
    const FolderEntry& entry = m_entries[nSel];
    if (!entry.bNameHeld) {
        Say(IDS_FILEDLG_NAME_NOT_HELD, entry.name, MB_OK | MB_ICONEXCLAMATION);
        return true;
    }
    const std::string path = ResolvePath(m_folder, entry.fsName);
    Navigate(path, true);
    return true;
}

bool CFileDialogRun::RefuseUnheldName(const CString& name)
{
    const auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const FolderEntry& entry) {
        return !entry.bNameHeld && entry.name == name;
    });
    if (it == m_entries.end())
        return false;
    Say(IDS_FILEDLG_NAME_NOT_HELD, name, MB_OK | MB_ICONEXCLAMATION);
    return true;
}

void CFileDialogRun::OnOK()
{
    // Enter on a folder of the list opens it, whatever the field holds.
    if (OpenSelectedFolder(true))
        return;
    const std::vector<CString> names = TypedNames();
    const bool bPattern = names.size() == 1 && HasWildcard(names.front());
    if (m_bFolders && (names.empty() || bPattern)) {
        FinishFolder();
        return;
    }
    if (names.empty()) {
        OpenSelectedFolder(false);
        return;
    }
    // A name shown with '?' for what the code page lacks is refused before
    // it could be taken for a pattern.
    for (const CString& name : names) {
        if (RefuseUnheldName(name))
            return;
    }
    if (bPattern) {
        m_patterns = SplitFilePatterns(names.front());
        std::vector<FolderEntry> entries;
        int nError = 0;
        if (ReadFolder(m_folder, m_patterns, !m_bFolders, entries, nError)) {
            m_entries = std::move(entries);
            FillList();
        }
        return;
    }
    if (names.size() == 1) {
        const std::string path = ResolvePath(m_folder, TypedPath(names.front()));
        if (IsFolderPath(path)) {
            if (Navigate(path, true))
                SetDlgItemText(m_hDlg, edt1, "");
            return;
        }
        if (m_bFolders) {
            Say(IDS_FILEDLG_PATH_NOT_FOUND, names.front(), MB_OK | MB_ICONEXCLAMATION);
            return;
        }
    }
    std::vector<std::string> paths;
    for (const CString& name : names)
        paths.push_back(ResolvePath(m_folder, TypedPath(name)));
    AcceptPaths(paths);
}

bool CFileDialogRun::AcceptPaths(const std::vector<std::string>& fsPaths)
{
    std::vector<std::string> paths = fsPaths;
    CString defExt = m_ofn.lpstrDefExt != nullptr ? CString(m_ofn.lpstrDefExt) : CString();
    defExt.TrimLeft('.');
    for (std::string& path : paths) {
        // A name without an extension takes the default one: when saving
        // always, when opening only if the name as typed is not there.
        if (!defExt.IsEmpty() && !HasExtension(path) && (m_bSave || !Exists(path)))
            path += "." + PathToFileSystem(defExt);
        const CString shown = ToText(path);
        if ((m_ofn.Flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) && !IsFolderPath(ParentPath(path))) {
            Say(IDS_FILEDLG_PATH_NOT_FOUND, ToText(ParentPath(path)), MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        if ((m_ofn.Flags & OFN_FILEMUSTEXIST) && !Exists(path)) {
            Say(IDS_FILEDLG_FILE_NOT_FOUND, ToText(LastPathPart(path)), MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
    }
    if (m_bSave && (m_ofn.Flags & OFN_OVERWRITEPROMPT) && paths.size() == 1 && Exists(paths.front())
        && !IsFolderPath(paths.front())) {
        if (Say(IDS_FILEDLG_REPLACE, ToText(paths.front()), MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
            return false;
    }
    if (!WriteResult(paths))
        return false;
    // The hook may still refuse (a non-zero answer to CDN_FILEOK).
    if (m_hChild != nullptr) {
        OFNOTIFY notify;
        notify.hdr.hwndFrom = m_hDlg;
        notify.hdr.code = CDN_FILEOK;
        notify.lpOFN = &m_ofn;
        notify.pszFile = m_ofn.lpstrFile;
        if (SendMessage(m_hChild, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify)) != 0)
            return false;
    }
    EndDialog(m_hDlg, IDOK);
    return true;
}

bool CFileDialogRun::WriteResult(const std::vector<std::string>& fsPaths)
{
    // Every path must be the program's text; the folder may be the one that
    // holds a name the code page lacks.
    std::vector<CString> paths;
    for (const std::string& fsPath : fsPaths) {
        CString path;
        if (!PathFromFileSystem(fsPath, path)) {
            Say(IDS_FILEDLG_NAME_NOT_HELD, ToText(fsPath), MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        paths.push_back(path);
    }
    // One path: the path and a terminator (two with multiple selection).
    // Several: the folder, then each name, each ending in '\0', and a final
    // '\0'; they must share their folder.
    std::string result;
    WORD nFileOffset = 0;
    WORD nFileExtension = 0;
    if (paths.size() == 1) {
        result.assign(paths.front().str());
        result.push_back('\0');
        if (m_bMulti)
            result.push_back('\0');
        const size_t nSlash = paths.front().str().rfind('/');
        nFileOffset = static_cast<WORD>(std::min<size_t>(nSlash + 1, 0xFFFF));
        const size_t nDot = paths.front().str().rfind('.');
        if (nDot != std::string::npos && nDot > nSlash)
            nFileExtension = static_cast<WORD>(std::min<size_t>(nDot + 1, 0xFFFF));
    } else {
        const std::string folder = ParentPath(fsPaths.front());
        for (const std::string& fsPath : fsPaths) {
            if (ParentPath(fsPath) != folder) {
                Say(IDS_FILEDLG_PATH_NOT_FOUND, ToText(fsPath), MB_OK | MB_ICONEXCLAMATION);
                return false;
            }
        }
        CString folderText;
        PathFromFileSystem(folder, folderText);
        result.assign(folderText.str());
        result.push_back('\0');
        nFileOffset = static_cast<WORD>(std::min<size_t>(result.size(), 0xFFFF));
        for (const CString& path : paths) {
            const std::string& whole = path.str();
            result.append(whole.substr(whole.rfind('/') + 1));
            result.push_back('\0');
        }
        result.push_back('\0');
    }
    if (m_ofn.lpstrFile == nullptr || result.size() > m_ofn.nMaxFile) {
        Say(IDS_FILEDLG_TOO_LONG, paths.size() == 1 ? paths.front() : FolderText(),
            MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    std::copy(result.begin(), result.end(), m_ofn.lpstrFile);
    m_ofn.nFileOffset = nFileOffset;
    m_ofn.nFileExtension = nFileExtension;
    if (m_ofn.lpstrFileTitle != nullptr && m_ofn.nMaxFileTitle > 0) {
        const std::string title =
            paths.size() == 1 ? result.substr(nFileOffset, std::strlen(&result[nFileOffset])) : std::string();
        const size_t nCopy = std::min<size_t>(title.size(), m_ofn.nMaxFileTitle - 1);
        std::copy_n(title.data(), nCopy, m_ofn.lpstrFileTitle);
        m_ofn.lpstrFileTitle[nCopy] = '\0';
    }
    if (!(m_ofn.Flags & OFN_HIDEREADONLY)) {
        if (IsDlgButtonChecked(m_hDlg, chx1) == BST_CHECKED)
            m_ofn.Flags |= OFN_READONLY;
        else
            m_ofn.Flags &= ~OFN_READONLY;
    }
    return true;
}

void CFileDialogRun::FinishFolder()
{
    if (WriteResult({m_folder}))
        EndDialog(m_hDlg, IDOK);
}

}  // namespace platform
