// CFileDialog: the run through the platform's file dialog with the object
// bound to the child dialog, the notifications reaching the virtuals, and
// the result read back from the OPENFILENAME record.
#include "platform/mfc/FileDialog.h"

#include <algorithm>
#include <cstring>

#include "platform/base/Resource.h"

// Wraps the platform's open and save-as dialogs around one OPENFILENAME record. The constructor
// points that record at the object's own buffers, DoModal runs the dialog, and HookProc binds the
// object to the child dialog when it initialises. While that window exists, path and folder
// queries are sent to its parent, the file dialog; afterwards they read the record's buffer and
// the folder last saved by OnNotify. Callers may adjust m_ofn between construction and DoModal.
IMPLEMENT_DYNAMIC(CFileDialog, CDialog)

namespace {

int LastSeparator(const CString& path)
{
    // ReverseFind gives -1 for a missing separator, so the larger index is the last one of either
    // kind. In "C:\maps/a.tvt" that is 7, not 2; with neither it is -1, and adding 1 selects the
    // whole string.
    return std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
}

}  // namespace

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                         LPCTSTR lpszFilter, CWnd* pParentWnd)
    : m_bOpenFileDialog(bOpenFileDialog)
{
    m_pParentWnd = pParentWnd;
    m_ofn.lpstrFile = m_szFileName;
    m_ofn.nMaxFile = sizeof(m_szFileName);
    m_ofn.lpstrFileTitle = m_szFileTitle;
    m_ofn.nMaxFileTitle = sizeof(m_szFileTitle);
    // Only the pointer is kept, so the caller's string must live until DoModal has returned.
    m_ofn.lpstrDefExt = lpszDefExt;
    m_ofn.Flags = dwFlags | OFN_EXPLORER | OFN_ENABLEHOOK | OFN_ENABLESIZING;
    if (lpszFileName != nullptr) {
        // A name longer than 4095 characters is cut to leave room for the terminator.
        const size_t nCopy = std::min(std::strlen(lpszFileName), sizeof(m_szFileName) - 1);
        std::memcpy(m_szFileName, lpszFileName, nCopy);
        m_szFileName[nCopy] = '\0';
    }
    // "Name|*.x|...||" becomes the '\0'-separated list the dialog reads.
    if (lpszFilter != nullptr) {
        m_strFilter = lpszFilter;
        m_strFilter.Replace('|', '\0');
        // This points into m_strFilter's storage, so that string must not change while the record
        // is in use.
        m_ofn.lpstrFilter = m_strFilter;
    }
}

INT_PTR CFileDialog::DoModal()
{
    m_ofn.hwndOwner = FindModalOwner();
    // Set again because a caller may have overwritten Flags since construction; without it the
    // hook would not run and the object would never get its window.
    m_ofn.Flags |= OFN_ENABLEHOOK;
    m_ofn.lpfnHook = &CFileDialog::HookProc;
    // HookProc is static and finds the object through this value, which replaces any lCustData of
    // the caller's.
    m_ofn.lCustData = reinterpret_cast<LPARAM>(this);
    // The child template's initial list items come with it.
    UINT nID = 0;
    if ((m_ofn.Flags & OFN_ENABLETEMPLATE) && m_ofn.lpTemplateName != nullptr
        && platform::ResourceNumber(m_ofn.lpTemplateName, nID))
        m_nIDTemplate = nID;
    m_strLastFolder.Empty();
    const BOOL bChosen = m_bOpenFileDialog ? ::GetOpenFileName(&m_ofn) : ::GetSaveFileName(&m_ofn);
    return bChosen ? IDOK : IDCANCEL;
}

INT_PTR CFileDialog::HookProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_INITDIALOG)
        return FALSE;
    // The object takes the child dialog before its OnInitDialog runs.
    const auto* pofn = reinterpret_cast<const OPENFILENAME*>(lParam);
    auto* pDlg = pofn != nullptr ? reinterpret_cast<CFileDialog*>(pofn->lCustData) : nullptr;
    // An object that already has a window is not bound a second time.
    if (pDlg != nullptr && pDlg->m_hWnd == nullptr)
        pDlg->SubclassWindow(hWnd);
    return AfxDlgProc(hWnd, message, wParam, lParam);
}

CString CFileDialog::AskParent(UINT message) const
{
    const HWND hParent = m_hWnd != nullptr ? ::GetParent(m_hWnd) : nullptr;
    if (hParent == nullptr)
        return CString();
    // With no buffer, the answer is the size needed, terminator included; the second send then
    // fills a buffer of that size. Zero or a negative answer becomes an empty string.
    const LRESULT nNeeded = ::SendMessage(hParent, message, 0, 0);
    if (nNeeded <= 0)
        return CString();
    CString text;
    ::SendMessage(hParent, message, static_cast<WPARAM>(nNeeded),
                  reinterpret_cast<LPARAM>(text.GetBuffer(static_cast<int>(nNeeded))));
    text.ReleaseBuffer();
    return text;
}

CString CFileDialog::GetPathName() const
{
    if (m_hWnd != nullptr)
        return AskParent(CDM_GETFILEPATH);
    // After a multiple selection the string ends at the first '\0', so this is only the folder;
    // GetNextPathName gives the files.
    return m_ofn.lpstrFile != nullptr ? CString(m_ofn.lpstrFile) : CString();
}

CString CFileDialog::GetFileName() const
{
    const CString path = GetPathName();
    return path.Mid(LastSeparator(path) + 1);
}

CString CFileDialog::GetFileExt() const
{
    const CString name = GetFileName();
    const int nDot = name.ReverseFind('.');
    return nDot >= 0 ? name.Mid(nDot + 1) : CString();
}

CString CFileDialog::GetFileTitle() const
{
    const CString name = GetFileName();
    const int nDot = name.ReverseFind('.');
    // Only the last dot counts: "map.tar.gz" has the title "map.tar" and the extension "gz".
    return nDot >= 0 ? name.Left(nDot) : name;
}

CString CFileDialog::GetFolderPath() const
{
    if (m_hWnd != nullptr)
        return AskParent(CDM_GETFOLDERPATH);
    return m_strLastFolder;
}

BOOL CFileDialog::GetReadOnlyPref() const
{
    return (m_ofn.Flags & OFN_READONLY) ? TRUE : FALSE;
}

POSITION CFileDialog::GetStartPosition() const
{
    if (m_ofn.lpstrFile == nullptr || m_ofn.lpstrFile[0] == '\0')
        return nullptr;
    // The position is a pointer into the result buffer, so another run or a replaced buffer
    // invalidates it.
    return reinterpret_cast<POSITION>(m_ofn.lpstrFile);
}

CString CFileDialog::GetNextPathName(POSITION& pos) const
{
    LPCTSTR base = m_ofn.lpstrFile;
    LPCTSTR item = reinterpret_cast<LPCTSTR>(pos);
    pos = nullptr;
    if (base == nullptr || item == nullptr)
        return CString();
    const size_t nBase = std::strlen(base);
    // One path: the buffer holds it alone. Several: the folder, then names.
    if (!(m_ofn.Flags & OFN_ALLOWMULTISELECT) || base[nBase + 1] == '\0')
        return CString(base);
    // The first call starts at the folder and skips to the first name. For "/maps", "a.tvt",
    // "b.tvt" it returns "/maps/a.tvt" and leaves pos at "b.tvt"; the next call returns
    // "/maps/b.tvt" and, meeting the empty string that ends the list, sets pos to null.
    if (item == base)
        item = base + nBase + 1;
    CString path(base);
    if (path.Right(1) != "/")
        path += '/';
    path += item;
    LPCTSTR next = item + std::strlen(item) + 1;
    if (*next != '\0')
        pos = reinterpret_cast<POSITION>(const_cast<LPTSTR>(next));
    return path;
}

void CFileDialog::SetControlText(int nID, LPCTSTR lpsz)
{
    if (m_hWnd != nullptr)
        ::SendMessage(::GetParent(m_hWnd), CDM_SETCONTROLTEXT, static_cast<WPARAM>(nID),
                      reinterpret_cast<LPARAM>(lpsz));
}

void CFileDialog::HideControl(int nID)
{
    if (m_hWnd != nullptr)
        ::SendMessage(::GetParent(m_hWnd), CDM_HIDECONTROL, static_cast<WPARAM>(nID), 0);
}

void CFileDialog::OnInitDone()
{
}

void CFileDialog::OnFileNameChange()
{
}

void CFileDialog::OnFolderChange()
{
}

void CFileDialog::OnTypeChange()
{
}

// The empty body keeps CDialog::OnOK from acting on the child dialog.
void CFileDialog::OnOK()
{
}

void CFileDialog::OnCancel()
{
}

BOOL CFileDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* pNotify = reinterpret_cast<const OFNOTIFY*>(lParam);
    // Only the file dialog itself sends OFNOTIFY records here; notifications from other windows,
    // such as a template's controls, go to the base class.
    if (pNotify == nullptr || m_hWnd == nullptr || pNotify->hdr.hwndFrom != ::GetParent(m_hWnd))
        return CDialog::OnNotify(wParam, lParam, pResult);
    // Saved before the virtuals run, while the file dialog can still answer, so GetFolderPath has
    // a value after it closes.
    m_strLastFolder = AskParent(CDM_GETFOLDERPATH);
    *pResult = 0;
    switch (pNotify->hdr.code) {
    case CDN_INITDONE:
        OnInitDone();
        return TRUE;
    case CDN_SELCHANGE:
        OnFileNameChange();
        return TRUE;
    case CDN_FOLDERCHANGE:
        OnFolderChange();
        return TRUE;
    case CDN_TYPECHANGE:
        OnTypeChange();
        return TRUE;
    default:
        return CDialog::OnNotify(wParam, lParam, pResult);
    }
}
