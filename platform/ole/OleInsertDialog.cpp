// The Insert Object dialog: the two kinds of object, the server classes of
// the process, the file field with its Browse button, the icon choice, and
// the item made from the choice.
#include "platform/ole/OleInsertDialog.h"

#include <sys/stat.h>

#include "platform/base/CodePage.h"
#include "platform/mfc/FileDialog.h"
#include "platform/ole/OleClientItem.h"
#include "platform/ole/OleClientItemInternal.h"
#include "platform/ole/OleTemplateServer.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/Dialog.h"
#include "platform/user/MessageBox.h"
#include "resources/PlatformIds.h"

namespace {

// Each call reads the string table again; callers use the returned CString as a temporary, both as
// plain text and as a Format pattern.
CString LoadText(UINT nID)
{
    CString strText;
    strText.LoadString(nID);
    return strText;
}

// A regular file that can be read: what a package takes in.
bool IsReadableFile(const CString& strPath)
{
    // A path that converts to an empty string is refused before stat is asked. stat follows
    // symbolic links, so a link to a regular file passes, while a directory or a device fails
    // S_ISREG.
    const std::string path = platform::PathToFileSystem(strPath);
    struct stat st {};
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

// The kind buttons, the icon box and the list's selection all end in ShowChoice, which reads the
// controls afresh. The path field has no entry here, so a typed path is first looked at in OnOK.
BEGIN_MESSAGE_MAP(COleInsertDialog, CDialog)
ON_BN_CLICKED(IDC_IO_CREATENEW, OnChooseKind)
ON_BN_CLICKED(IDC_IO_CREATEFROMFILE, OnChooseKind)
ON_BN_CLICKED(IDC_IO_BROWSE, OnBrowse)
ON_BN_CLICKED(IDC_IO_ICON, OnIconClicked)
ON_LBN_SELCHANGE(IDC_IO_TYPELIST, OnTypeChange)
ON_LBN_DBLCLK(IDC_IO_TYPELIST, OnTypeDoubleClick)
END_MESSAGE_MAP()

COleInsertDialog::COleInsertDialog(DWORD dwFlags, CWnd* pParentWnd)
    : CDialog(IDD_INSERT_OBJECT, pParentWnd)
    , m_dwFlags(dwFlags)
{
}

COleInsertDialog::~COleInsertDialog() = default;

INT_PTR COleInsertDialog::DoModal()
{
    // A dialog object can be run again. Clearing the last answer first means that after a cancel
    // the class is null and the path empty, so CreateItem returns FALSE instead of repeating the
    // earlier choice.
    m_nSelectionType = createNewItem;
    m_clsid = GUID_NULL;
    m_strPath.Empty();
    m_nDrawAspect = DVASPECT_CONTENT;
    return CDialog::DoModal();
}

BOOL COleInsertDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_classes.clear();
    // A list row and its class are tied by position alone: row 2 stands for m_classes[2]. The
    // string and the clsid must therefore be added in the same pass, and the list must keep the
    // order of adding.
    for (const COleServerClass& entry : COleServerClassTable::Get().GetEntries()) {
        const CString& strName = !entry.strLongName.IsEmpty() ? entry.strLongName : entry.strProgId;
        SendDlgItemMessage(IDC_IO_TYPELIST, LB_ADDSTRING, 0,
                           reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(strName)));
        m_classes.push_back(entry.clsid);
    }
    if (!m_classes.empty())
        SendDlgItemMessage(IDC_IO_TYPELIST, LB_SETCURSEL, 0, 0);
    // With no class to make, only a file can be inserted.
    const bool bFromFile = (m_dwFlags & IOF_SELECTCREATEFROMFILE) != 0 || m_classes.empty();
    CheckRadioButton(IDC_IO_CREATENEW, IDC_IO_CREATEFROMFILE,
                     bFromFile ? IDC_IO_CREATEFROMFILE : IDC_IO_CREATENEW);
    ::EnableWindow(::GetDlgItem(GetSafeHwnd(), IDC_IO_CREATENEW), m_classes.empty() ? FALSE : TRUE);
    ::EnableWindow(::GetDlgItem(GetSafeHwnd(), IDC_IO_LINK), FALSE);
    ::CheckDlgButton(GetSafeHwnd(), IDC_IO_ICON,
                     (m_dwFlags & IOF_CHECKDISPLAYASICON) != 0 ? BST_CHECKED : BST_UNCHECKED);
    ::EnableWindow(::GetDlgItem(GetSafeHwnd(), IDC_IO_ICON),
                   (m_dwFlags & IOF_DISABLEDISPLAYASICON) != 0 ? FALSE : TRUE);
    // Comes last because it reads the radio buttons, the selection and the icon box set above; it
    // enables the list or the file controls to match and writes the first result text.
    ShowChoice();
    return TRUE;
}

// The radio button itself holds the state; no member mirrors it. Valid only while the dialog's
// window exists.
bool COleInsertDialog::IsCreateNewChosen() const
{
    return ::IsDlgButtonChecked(GetSafeHwnd(), IDC_IO_CREATENEW) == BST_CHECKED;
}

void COleInsertDialog::ShowChoice()
{
    const bool bNew = IsCreateNewChosen();
    HWND hDlg = GetSafeHwnd();
    ::EnableWindow(::GetDlgItem(hDlg, IDC_IO_TYPELIST), bNew ? TRUE : FALSE);
    ::EnableWindow(::GetDlgItem(hDlg, IDC_IO_FILE), bNew ? FALSE : TRUE);
    ::EnableWindow(::GetDlgItem(hDlg, IDC_IO_BROWSE), bNew ? FALSE : TRUE);
    CString strResult;
    if (bNew) {
        const int nIndex = static_cast<int>(SendDlgItemMessage(IDC_IO_TYPELIST, LB_GETCURSEL, 0, 0));
        // With no row selected LB_GETCURSEL gives LB_ERR (-1), which the lower bound catches; the
        // result text then has no sentence about a class.
        if (nIndex >= 0 && nIndex < static_cast<int>(m_classes.size())) {
            char szName[256] = "";
            SendDlgItemMessage(IDC_IO_TYPELIST, LB_GETTEXT, static_cast<WPARAM>(nIndex),
                               reinterpret_cast<LPARAM>(szName));
            strResult.Format(LoadText(IDS_IO_NEW_RESULT), szName);
        }
    } else {
        strResult = LoadText(IDS_IO_FILE_RESULT);
    }
    if (::IsDlgButtonChecked(GetSafeHwnd(), IDC_IO_ICON) == BST_CHECKED)
        strResult += " " + LoadText(IDS_PS_AS_ICON);
    SetDlgItemText(IDC_IO_RESULT, strResult);
}

void COleInsertDialog::OnChooseKind()
{
    ShowChoice();
}

void COleInsertDialog::OnTypeChange()
{
    ShowChoice();
}

void COleInsertDialog::OnIconClicked()
{
    ShowChoice();
}

// The list is enabled only while "Create New" is chosen, so a double click takes the class branch
// of OnOK.
void COleInsertDialog::OnTypeDoubleClick()
{
    OnOK();
}

void COleInsertDialog::OnBrowse()
{
    CString strPath;
    GetDlgItemText(IDC_IO_FILE, strPath);
    // What is already in the field becomes the file dialog's starting name; an empty field passes
    // null. The filter is one pair of description and pattern, closed by "||". Cancelling leaves
    // the field as it was.
    CFileDialog dlg(TRUE, nullptr, strPath.IsEmpty() ? nullptr : static_cast<LPCTSTR>(strPath),
                    OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST,
                    LoadText(AFX_IDS_ALLFILTER) + "|*.*||", this);
    if (dlg.DoModal() != IDOK)
        return;
    SetDlgItemText(IDC_IO_FILE, dlg.GetPathName());
    ShowChoice();
}

void COleInsertDialog::Tell(const CString& strText) const
{
    ::MessageBox(GetSafeHwnd(), strText, nullptr, MB_OK | MB_ICONEXCLAMATION);
}

// Results are stored only once the choice has passed its checks. Each early return leaves the
// dialog open with the former results untouched, so the user can correct the input.
void COleInsertDialog::OnOK()
{
    if (IsCreateNewChosen()) {
        const int nIndex = static_cast<int>(SendDlgItemMessage(IDC_IO_TYPELIST, LB_GETCURSEL, 0, 0));
        if (nIndex < 0 || nIndex >= static_cast<int>(m_classes.size()))
            return;
        m_nSelectionType = createNewItem;
        m_clsid = m_classes[nIndex];
        m_strPath.Empty();
    } else {
        CString strPath;
        GetDlgItemText(IDC_IO_FILE, strPath);
        // Blanks around a typed or pasted path are dropped before the checks, so a field of spaces
        // counts as empty and gets the "no file" message, not "not found".
        strPath.TrimLeft();
        strPath.TrimRight();
        if (strPath.IsEmpty()) {
            Tell(LoadText(IDS_IO_NO_FILE));
            GotoDlgCtrl(GetDlgItem(IDC_IO_FILE));
            return;
        }
        if (!IsReadableFile(strPath)) {
            CString strText;
            strText.Format(LoadText(IDS_FILEDLG_FILE_NOT_FOUND), static_cast<LPCTSTR>(strPath));
            Tell(strText);
            GotoDlgCtrl(GetDlgItem(IDC_IO_FILE));
            return;
        }
        m_nSelectionType = insertFromFile;
        // The class and the path exclude each other: each branch clears what the other one sets,
        // which keeps GetClassID and GetPathName in step with the selection type.
        m_clsid = GUID_NULL;
        m_strPath = strPath;
    }
    // A box can be ticked and disabled at once, when IOF_CHECKDISPLAYASICON and
    // IOF_DISABLEDISPLAYASICON are both given. The tick then does not count and the aspect stays
    // DVASPECT_CONTENT.
    const bool bIconAllowed = ::IsWindowEnabled(::GetDlgItem(GetSafeHwnd(), IDC_IO_ICON)) != FALSE;
    m_nDrawAspect = bIconAllowed && ::IsDlgButtonChecked(GetSafeHwnd(), IDC_IO_ICON) == BST_CHECKED
        ? DVASPECT_ICON
        : DVASPECT_CONTENT;
    EndDialog(IDOK);
}

BOOL COleInsertDialog::CreateItem(COleClientItem* pItem)
{
    if (pItem == nullptr)
        return FALSE;
    // Stays FALSE when neither branch applies, as before OK, where the type is createNewItem but
    // the class is still GUID_NULL.
    BOOL bMade = FALSE;
    if (m_nSelectionType == createNewItem && m_clsid != GUID_NULL)
        bMade = pItem->CreateNewItem(m_clsid);
    else if (m_nSelectionType == insertFromFile && !m_strPath.IsEmpty())
        bMade = pItem->CreateFromFile(m_strPath);
    if (!bMade)
        return FALSE;
    if (m_nDrawAspect == DVASPECT_ICON) {
        SIZE size;
        // Only an item without an icon gets one, labelled with its type name; an icon it already
        // has is kept. The label needs the finished item, so this follows its creation.
        if (!pItem->GetIconicExtent(&size))
            platform::GiveLabelledIcon(*pItem, pItem->GetTypeName());
        pItem->SetDrawAspect(DVASPECT_ICON);
    }
    return TRUE;
}
