// The file dialog with a preview: the preview follows the selection, the
// folder member follows the path, and the "Show preview" box switches the
// preview on and off.
#include "dialogs/FileDialogWithPreview.h"

#include <algorithm>

#include "platform/mfc/DataExchange.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/Dialog.h"
#include "platform/user/Window.h"
#include "resources/PellomarIds.h"

namespace {

// The ids of the child template.
constexpr int kPreviewArea = IDC_PREVIEW_AREA;
constexpr int kShowPreview = IDC_PREVIEW_SHOW;

// The extensions a type change may preview.
const char* const kTypeChangeExtensions[] = {"bmp", "jpg", "gif", "emf", "wmf", "png"};

}  // namespace

BEGIN_MESSAGE_MAP(CFileDialogWithPreview, CFileDialog)
ON_BN_CLICKED(kShowPreview, OnCheckShowPreview)
ON_WM_SIZE()
END_MESSAGE_MAP()

CFileDialogWithPreview::CFileDialogWithPreview(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName,
                                               DWORD dwFlags, LPCTSTR lpszFilter, CWnd* pParentWnd)
    : CFileDialog(bOpenFileDialog, lpszDefExt, lpszFileName, dwFlags, lpszFilter, pParentWnd)
{
    // The preview and its box come from the library's own child template.
    m_ofn.Flags |= OFN_ENABLETEMPLATE;
    m_ofn.lpTemplateName = MAKEINTRESOURCE(IDD_PREVIEW_FILE_DIALOG);
}

CFileDialogWithPreview::~CFileDialogWithPreview() = default;

INT_PTR CFileDialogWithPreview::DoModal()
{
    const bool bOwnFolder = m_ofn.lpstrInitialDir == nullptr && !m_strFolder.IsEmpty();
    if (bOwnFolder) {
        m_strInitialDir = m_strFolder;
        m_ofn.lpstrInitialDir = m_strInitialDir;
    }
    const INT_PTR nResult = CFileDialog::DoModal();
    if (bOwnFolder)
        m_ofn.lpstrInitialDir = nullptr;
    return nResult;
}

CString CFileDialogWithPreview::FolderOf(const CString& strPath)
{
    const int nLast = std::max(strPath.ReverseFind('/'), strPath.ReverseFind('\\'));
    return nLast >= 0 ? strPath.Left(nLast + 1) : CString();
}

void CFileDialogWithPreview::DoDataExchange(CDataExchange* pDX)
{
    CFileDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kPreviewArea, m_wndPreview);
}

BOOL CFileDialogWithPreview::OnInitDialog()
{
    CFileDialog::OnInitDialog();
    if (GetDlgItem(kShowPreview) != nullptr) {
        ::CheckDlgButton(m_hWnd, kShowPreview, BST_CHECKED);
        m_bPreview = 1;
        m_wndPreview.SetShow(1);
    }
    return TRUE;
}

void CFileDialogWithPreview::ShowInPreview(const CString& strPath)
{
    if (m_wndPreview.GetSafeHwnd() == nullptr)
        return;
    m_wndPreview.SetPath(strPath, CStaticBmp::TypeFromPath(strPath, m_nPreviewTypes));
    m_wndPreview.Invalidate();
}

void CFileDialogWithPreview::OnFileNameChange()
{
    const CString strPath = GetPathName();
    if (m_bPreview)
        ShowInPreview(strPath);
    // With no file selected the path is the folder shown, which is then the
    // folder to keep (its parent would be the path's folder part).
    const CString strFolder = GetFolderPath();
    if (!strFolder.IsEmpty() && strPath == strFolder)
        m_strFolder = FolderOf(strFolder) == strFolder ? strFolder : strFolder + "/";
    else
        m_strFolder = FolderOf(strPath);
}

void CFileDialogWithPreview::OnFolderChange()
{
    OnFileNameChange();
}

void CFileDialogWithPreview::OnTypeChange()
{
    if (!m_bPreview)
        return;
    const CString strPath = GetPathName();
    const int nDot = strPath.ReverseFind('.');
    CString strExt = nDot >= 0 ? strPath.Mid(nDot + 1) : CString();
    strExt.MakeLower();
    for (const char* ext : kTypeChangeExtensions) {
        if (strExt == ext) {
            ShowInPreview(strPath);
            return;
        }
    }
}

void CFileDialogWithPreview::OnCheckShowPreview()
{
    m_bPreview = ::IsDlgButtonChecked(m_hWnd, kShowPreview) == BST_CHECKED ? 1 : 0;
    m_wndPreview.SetShow(m_bPreview);
    if (m_wndPreview.GetSafeHwnd() != nullptr)
        m_wndPreview.Invalidate();
}

void CFileDialogWithPreview::OnSize(UINT nType, int cx, int cy)
{
    CFileDialog::OnSize(nType, cx, cy);
    if (CWnd* pCheck = GetDlgItem(kShowPreview))
        pCheck->ShowWindow(SW_SHOW);
}
