// The Paste Special dialog: the entries the data offers in the list, the
// chosen one's result text, the icon choice where the entry allows it, and
// the item made from the choice.
#include "platform/ole/OlePasteSpecialDialog.h"

#include "platform/ole/Clipboard.h"
#include "platform/ole/OleClientItem.h"
#include "platform/ole/OleClientItemInternal.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/Dialog.h"
#include "resources/PlatformIds.h"

namespace {

// Registering the same name again gives the same number, so nothing is cached. Registered numbers
// lie between 0xC000 and 0xFFFF and fit a CLIPFORMAT.
CLIPFORMAT RegisteredFormat(const char* pszName)
{
    return static_cast<CLIPFORMAT>(RegisterClipboardFormat(pszName));
}

// The formats that become a static picture. GetSelectionType depends on this set, and through it
// CreateItem's choice of CreateStaticFromData.
bool IsPictureFormat(CLIPFORMAT cf)
{
    return cf == CF_ENHMETAFILE || cf == CF_METAFILEPICT || cf == CF_DIB || cf == CF_BITMAP;
}

// The formats the platform's items are made from by CreateFromData.
bool IsItemFormat(CLIPFORMAT cf)
{
    return cf == RegisteredFormat(CF_EMBEDSOURCE_NAME) || cf == CF_HDROP;
}

// The low eight bits are the link types OLEUIPASTE_LINKTYPE1 to OLEUIPASTE_LINKTYPE8. An entry
// with one of them, or with LINKANYTYPE, is a link; OLEUIPASTE_PASTEONLY with or without
// ENABLEICON is not.
bool IsLinkEntry(DWORD dwFlags)
{
    return (dwFlags & (OLEUIPASTE_LINKANYTYPE | 0xFFu)) != 0;
}

// The entry's name and result from "name\nresult".
void SplitEntryText(const CString& strText, CString& strName, CString& strResult)
{
    // "Bitmap\nInserts a picture" gives the name "Bitmap" and the result "Inserts a picture". Text
    // without a line break serves as both.
    const int nBreak = strText.Find('\n');
    strName = nBreak < 0 ? strText : strText.Left(nBreak);
    strResult = nBreak < 0 ? strName : strText.Mid(nBreak + 1);
}

}  // namespace

// Both a new selection and a click on the icon box lead to ShowChoice, which works out the whole
// display again from the controls.
BEGIN_MESSAGE_MAP(COlePasteSpecialDialog, CDialog)
ON_LBN_SELCHANGE(IDC_PS_LIST, OnSelChange)
ON_LBN_DBLCLK(IDC_PS_LIST, OnListDoubleClick)
ON_BN_CLICKED(IDC_PS_ICON, OnDisplayAsIcon)
END_MESSAGE_MAP()

COlePasteSpecialDialog::COlePasteSpecialDialog(DWORD dwFlags, COleDataObject* pDataObject, CWnd* pParentWnd)
    : CDialog(IDD_PASTE_SPECIAL, pParentWnd)
    , m_dwFlags(dwFlags)
    , m_pDataObject(pDataObject)
{
    // A data object passed in is only pointed to, so it must live until CreateItem has run, not
    // just until the dialog closes.
    if (m_pDataObject == nullptr) {
        // The clipboard as it is now; a clipboard held open elsewhere
        // offers nothing.
        m_clipboardData.AttachClipboard();
        m_pDataObject = &m_clipboardData;
    }
}

COlePasteSpecialDialog::~COlePasteSpecialDialog() = default;

// Entries are kept in the order they are added, which is also the order of the list, so add the
// preferred format first. A null name becomes empty text, and a null result repeats the name.
// DoModal does not clear the entries.
void COlePasteSpecialDialog::AddFormat(const FORMATETC& formatEtc, LPCTSTR lpszFormat, LPCTSTR lpszResult,
                                       DWORD dwFlags)
{
    Entry entry;
    entry.fmt = formatEtc;
    entry.strFormat = lpszFormat != nullptr ? lpszFormat : "";
    entry.strResult = lpszResult != nullptr ? CString(lpszResult) : entry.strFormat;
    entry.dwFlags = dwFlags;
    m_entries.push_back(entry);
}

void COlePasteSpecialDialog::AddFormat(UINT cf, DWORD tymed, UINT nFormatID, BOOL bEnableIcon, BOOL bLink)
{
    CString strText;
    strText.LoadString(nFormatID);
    CString strName;
    CString strResult;
    SplitEntryText(strText, strName, strResult);
    // No target device, content aspect and all of the data (lindex -1); only the format and its
    // media differ between entries made this way.
    const FORMATETC fmt = {static_cast<CLIPFORMAT>(cf), nullptr, DVASPECT_CONTENT, -1, tymed};
    DWORD dwFlags = bLink ? OLEUIPASTE_LINKTYPE1 : OLEUIPASTE_PASTEONLY;
    if (bEnableIcon)
        dwFlags |= OLEUIPASTE_ENABLEICON;
    AddFormat(fmt, strName, strResult, dwFlags);
}

// The order is one of preference: an embedded object, then files as a package, then pictures.
// DoModal keeps this order and OnInitDialog selects the first row, so data offering both an object
// and a bitmap starts on the object. Only the first two entries allow an icon.
void COlePasteSpecialDialog::AddStandardFormats(BOOL)
{
    // No link source exists, so no link entry is added.
    AddFormat(RegisteredFormat(CF_EMBEDSOURCE_NAME), TYMED_HGLOBAL | TYMED_ISTREAM, IDS_PS_EMBEDDED, TRUE,
              FALSE);
    AddFormat(CF_HDROP, TYMED_HGLOBAL, IDS_PS_PACKAGE, TRUE, FALSE);
    AddFormat(CF_ENHMETAFILE, TYMED_ENHMF, IDS_PS_ENHMETAFILE, FALSE, FALSE);
    AddFormat(CF_METAFILEPICT, TYMED_MFPICT, IDS_PS_METAFILE, FALSE, FALSE);
    AddFormat(CF_DIB, TYMED_HGLOBAL, IDS_PS_DIB, FALSE, FALSE);
    AddFormat(CF_BITMAP, TYMED_GDI, IDS_PS_BITMAP, FALSE, FALSE);
}

bool COlePasteSpecialDialog::IsOffered(const Entry& entry)
{
    if (IsLinkEntry(entry.dwFlags) || m_pDataObject == nullptr)
        return false;
    // A local copy, because IsDataAvailable takes a pointer that is not const. Passing the whole
    // description makes the query cover the aspect and the media as well as the format number.
    FORMATETC fmt = entry.fmt;
    return m_pDataObject->IsDataAvailable(fmt.cfFormat, &fmt) != FALSE;
}

INT_PTR COlePasteSpecialDialog::DoModal()
{
    // Clears the answer of an earlier run, so that after a cancel GetSelection gives 0 and
    // CreateItem returns FALSE.
    m_nSelected = -1;
    m_nDrawAspect = DVASPECT_CONTENT;
    // Each format once, at its first entry.
    m_shown.clear();
    // m_shown holds indices into m_entries. With entries CF_HDROP, CF_DIB, CF_DIB and data
    // offering only a DIB, it becomes {1}: entry 0 is not offered and entry 2 repeats a format
    // already listed. An entry that is not offered does not block a later one of the same format.
    for (int i = 0; i < static_cast<int>(m_entries.size()); ++i) {
        bool bListed = false;
        for (int nShown : m_shown)
            bListed = bListed || m_entries[nShown].fmt.cfFormat == m_entries[i].fmt.cfFormat;
        if (!bListed && IsOffered(m_entries[i]))
            m_shown.push_back(i);
    }
    // With nothing to paste no window is opened, and the caller sees the same answer as for a
    // cancel.
    if (m_shown.empty())
        return IDCANCEL;
    return CDialog::DoModal();
}

BOOL COlePasteSpecialDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    CString strSource;
    strSource.LoadString(IDS_PS_SOURCE_CLIPBOARD);
    SetDlgItemText(IDC_PS_SOURCE, strSource);
    CheckRadioButton(IDC_PS_PASTE, IDC_PS_PASTELINK, IDC_PS_PASTE);
    ::EnableWindow(::GetDlgItem(GetSafeHwnd(), IDC_PS_PASTELINK), FALSE);
    // Rows are added in the order of m_shown, since EntryAt turns a row number back into an entry
    // by position. The list must not reorder them.
    for (int nEntry : m_shown)
        SendDlgItemMessage(IDC_PS_LIST, LB_ADDSTRING, 0,
                           reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(m_entries[nEntry].strFormat)));
    // Row 0 exists, because DoModal does not open the dialog with m_shown empty.
    SendDlgItemMessage(IDC_PS_LIST, LB_SETCURSEL, 0, 0);
    ::CheckDlgButton(GetSafeHwnd(), IDC_PS_ICON,
                     (m_dwFlags & PSF_CHECKDISPLAYASICON) != 0 ? BST_CHECKED : BST_UNCHECKED);
    ShowChoice();
    return TRUE;
}

// Turns a list row into an index into m_entries. LB_ERR (-1), the answer when nothing is selected,
// falls outside the range and comes back as -1.
int COlePasteSpecialDialog::EntryAt(int nListIndex) const
{
    return nListIndex >= 0 && nListIndex < static_cast<int>(m_shown.size()) ? m_shown[nListIndex] : -1;
}

void COlePasteSpecialDialog::ShowChoice()
{
    const int nEntry = EntryAt(static_cast<int>(SendDlgItemMessage(IDC_PS_LIST, LB_GETCURSEL, 0, 0)));
    // The box is usable only when the entry allows an icon and the dialog's flags do not forbid
    // it. Its tick is left alone when it is disabled, so moving to a picture entry and back brings
    // the icon choice back.
    const bool bIcon = nEntry >= 0 && (m_entries[nEntry].dwFlags & OLEUIPASTE_ENABLEICON) != 0
        && (m_dwFlags & PSF_DISABLEDISPLAYASICON) == 0;
    ::EnableWindow(::GetDlgItem(GetSafeHwnd(), IDC_PS_ICON), bIcon ? TRUE : FALSE);
    CString strResult = nEntry >= 0 ? m_entries[nEntry].strResult : CString();
    if (bIcon && ::IsDlgButtonChecked(GetSafeHwnd(), IDC_PS_ICON) == BST_CHECKED) {
        CString strAsIcon;
        strAsIcon.LoadString(IDS_PS_AS_ICON);
        strResult += " " + strAsIcon;
    }
    SetDlgItemText(IDC_PS_RESULT, strResult);
}

void COlePasteSpecialDialog::OnSelChange()
{
    ShowChoice();
}

void COlePasteSpecialDialog::OnDisplayAsIcon()
{
    ShowChoice();
}

void COlePasteSpecialDialog::OnListDoubleClick()
{
    OnOK();
}

// Does nothing without a selected row, and the dialog stays open.
void COlePasteSpecialDialog::OnOK()
{
    const int nEntry = EntryAt(static_cast<int>(SendDlgItemMessage(IDC_PS_LIST, LB_GETCURSEL, 0, 0)));
    if (nEntry < 0)
        return;
    // Stores the index into m_entries, not the row, so the getters and CreateItem need neither the
    // list nor the window once the dialog has closed.
    m_nSelected = nEntry;
    // Relies on ShowChoice having enabled or disabled the box for the selected entry. A tick left
    // over from another entry is ignored while the box is disabled.
    const bool bIconAllowed = ::IsWindowEnabled(::GetDlgItem(GetSafeHwnd(), IDC_PS_ICON)) != FALSE;
    m_nDrawAspect = bIconAllowed && ::IsDlgButtonChecked(GetSafeHwnd(), IDC_PS_ICON) == BST_CHECKED
        ? DVASPECT_ICON
        : DVASPECT_CONTENT;
    EndDialog(IDOK);
}

// 0 stands for no choice: before OK and after a cancel.
CLIPFORMAT COlePasteSpecialDialog::GetSelection() const
{
    return m_nSelected >= 0 ? m_entries[m_nSelected].fmt.cfFormat : CLIPFORMAT(0);
}

const FORMATETC& COlePasteSpecialDialog::GetSelectionFormatEtc() const
{
    // Static so that the returned reference stays valid when nothing is chosen. Otherwise the
    // reference points into m_entries, and a later AddFormat may move that storage.
    static const FORMATETC none{};
    return m_nSelected >= 0 ? m_entries[m_nSelected].fmt : none;
}

// Derives the kind from the format alone. With no selection the format is 0, which matches neither
// group and gives pasteOther.
UINT COlePasteSpecialDialog::GetSelectionType() const
{
    const CLIPFORMAT cf = GetSelection();
    if (IsItemFormat(cf))
        return pasteNormal;
    if (IsPictureFormat(cf))
        return pasteStatic;
    return pasteOther;
}

BOOL COlePasteSpecialDialog::CreateItem(COleClientItem* pNewItem)
{
    if (pNewItem == nullptr || m_nSelected < 0 || m_pDataObject == nullptr)
        return FALSE;
    BOOL bMade = FALSE;
    // The data is fetched here, not when OK is pressed, so the data object must still offer it. An
    // embedded object or a file list is made by CreateFromData; a picture is made static from
    // exactly the chosen format, even if the data holds others.
    switch (GetSelectionType()) {
    case pasteNormal:
        bMade = pNewItem->CreateFromData(m_pDataObject);
        break;
    case pasteStatic:
        bMade = pNewItem->CreateStaticFromData(m_pDataObject, OLERENDER_DRAW, GetSelection());
        break;
    default:
        // Other formats cannot become an item; the caller reads them itself, using GetSelection or
        // GetSelectionFormatEtc.
        return FALSE;
    }
    if (!bMade)
        return FALSE;
    if (m_nDrawAspect == DVASPECT_ICON) {
        // An object without an icon of its own gets one labelled with its
        // type name.
        SIZE size;
        if (!pNewItem->GetIconicExtent(&size))
            platform::GiveLabelledIcon(*pNewItem, pNewItem->GetTypeName());
        // Set only after the item has been made and the icon looked after. With the standard
        // formats this is reached for embedded objects and packages only, as the picture entries
        // leave the icon box disabled.
        pNewItem->SetDrawAspect(DVASPECT_ICON);
    }
    return TRUE;
}
