// The HyperLink dialog: opening from the members, switching kinds with the
// typed text kept, Browse for files and for web pages, the check on OK and
// Go To, and the dragged web address.
#include "library/HyperLinkDlg.h"

#include <algorithm>
#include <cstring>

#include "app/WebLink.h"
#include "dialogs/Control.h"
#include "engine/cells/TextUtil.h"
#include "library/LibraryInternal.h"
#include "platform/base/GlobalMemory.h"
#include "platform/mfc/FileDialog.h"
#include "platform/ole/Clipboard.h"
#include "platform/ole/OleDataObject.h"
#include "platform/os/Opener.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/MessageBox.h"
#include "platform/user/Messages.h"
#include "platform/user/Window.h"
#include "resources/KestravIds.h"
#include "resources/PellomarIds.h"

namespace {

CString LoadText(UINT nID)
{
    CString str;
    str.LoadString(nID);
    return str;
}

// The message the dialog posts itself after a drop.
UINT s_nDropValidData = ::RegisterWindowMessage("DropValidDataDlg");

using library_support::IsChecked;

}  // namespace

BEGIN_MESSAGE_MAP(CHyperLinkDlg, CDropTargetDlg)
ON_BN_CLICKED(IDC_HYPERLINK_NONE, OnNoLink)
ON_BN_CLICKED(IDC_HYPERLINK_DOCUMENT, OnDocument)
ON_BN_CLICKED(IDC_HYPERLINK_FILE, OnFile)
ON_BN_CLICKED(IDC_HYPERLINK_INTERNET, OnInternet)
ON_BN_CLICKED(IDC_HYPERLINK_BROWSE, OnBrowse)
ON_BN_CLICKED(IDC_HYPERLINK_GOTO, OnGoTo)
ON_WM_DESTROY()
ON_REGISTERED_MESSAGE(s_nDropValidData, OnDropValidData)
END_MESSAGE_MAP()

CHyperLinkDlg::CHyperLinkDlg(CWnd* pParent)
    : CDropTargetDlg(IDD_HYPERLINK, pParent)
    , m_strSearchAddress(LoadText(IDS_HYPERLINK_SEARCH_ADDRESS))
{
}

CHyperLinkDlg::~CHyperLinkDlg() = default;

UINT CHyperLinkDlg::DropMessage()
{
    return s_nDropValidData;
}

BOOL CHyperLinkDlg::OnInitDialog()
{
    CDropTargetDlg::OnInitDialog();
    const BOOL bMade = MakeControls([this] {
        m_pNoLink = std::make_unique<CControl>(this, IDC_HYPERLINK_NONE, ctlButton);
        m_pDocument = std::make_unique<CControl>(this, IDC_HYPERLINK_DOCUMENT, ctlButton);
        m_pFile = std::make_unique<CControl>(this, IDC_HYPERLINK_FILE, ctlButton);
        m_pInternet = std::make_unique<CControl>(this, IDC_HYPERLINK_INTERNET, ctlButton);
        m_pAddress = std::make_unique<CControl>(this, IDC_HYPERLINK_ADDRESS, ctlEdit);
        m_pBrowse = std::make_unique<CControl>(this, IDC_HYPERLINK_BROWSE, ctlButton);
        m_pAutoParse = std::make_unique<CControl>(this, IDC_HYPERLINK_AUTOPARSE, ctlButton);
        m_pGoTo = std::make_unique<CControl>(this, IDC_HYPERLINK_GOTO, ctlButton);
    });
    if (!bMade)
        return TRUE;  // the dialog is ending, cancelled
    m_dropTarget.Register(this);

    for (CControl* pButton : {m_pNoLink.get(), m_pDocument.get(), m_pFile.get(), m_pInternet.get()})
        pButton->SetValue(BST_UNCHECKED);
    m_pBrowse->Disable();
    m_pAddress->Disable();
    m_pGoTo->Disable();
    m_pAddress->SetText(m_strAddress);
    m_pAddress->SetControlFontFamily();
    switch (m_nKind) {
    case 1:
    case 2:
    case 3: {
        CControl* pButtons[] = {m_pDocument.get(), m_pFile.get(), m_pInternet.get()};
        pButtons[m_nKind - 1]->SetValue(BST_CHECKED);
        m_pBrowse->Enable();
        m_pAddress->Enable();
        m_pGoTo->Enable();
        break;
    }
    case -1:
        m_pNoLink->SetValue(BST_CHECKED);
        break;
    default:
        // A page link, or a kind this dialog does not offer: nothing is
        // checked, and OK keeps the kind and its address as they are.
        break;
    }
    m_pAutoParse->SetValue(m_bUrlAutoParse ? BST_CHECKED : BST_UNCHECKED);
    // The caret goes where the user works: the address of a link (selected,
    // to be typed over), else the kinds, so that a kind is one key away.
    // The first tab stop, the autoparsing box, is rarely what is changed.
    const bool bAddress = ::IsWindowEnabled(m_pAddress->GetHWND()) != FALSE;
    GotoDlgCtrl(GetDlgItem(bAddress ? IDC_HYPERLINK_ADDRESS : IDC_HYPERLINK_NONE));
    return FALSE;
}

void CHyperLinkDlg::KeepLeavingText(int nNewKind)
{
    if (nNewKind == m_nKind)
        return;
    if (m_nKind == 1 || m_nKind == 2) {
        m_pAddress->GetText(m_strAddress);
        m_FileAlias.MakeAlias(m_strAddress);
    } else if (m_nKind == 3) {
        m_pAddress->GetText(m_strAddress);
    }
}

void CHyperLinkDlg::ChooseKind(int nKind)
{
    m_pAddress->Enable();
    m_pGoTo->Enable();
    KeepLeavingText(nKind);
    m_nKind = nKind;
    m_pAddress->SetText(m_strAddress);
    m_pBrowse->Enable();
    m_pAddress->SetFocus();
}

void CHyperLinkDlg::OnNoLink()
{
    m_pAddress->Disable();
    m_pGoTo->Disable();
    KeepLeavingText(-1);
    m_nKind = -1;
    m_pBrowse->Disable();
}

void CHyperLinkDlg::OnDocument()
{
    ChooseKind(1);
}

void CHyperLinkDlg::OnFile()
{
    ChooseKind(2);
}

void CHyperLinkDlg::OnInternet()
{
    ChooseKind(3);
}

void CHyperLinkDlg::OnBrowse()
{
    if (m_nKind == 1 || m_nKind == 2)
        BrowseFile();
    else if (m_nKind == 3)
        BrowseInternet();
}

void CHyperLinkDlg::BrowseFile()
{
    const CString strAll = LoadText(IDS_FILTER_ALL_FILES) + "|*.*|";
    CString strFilter;
    if (m_nKind == 2) {
        // Programs here carry no extension, so the useful choice, every
        // file, comes first.
        strFilter = strAll + LoadText(IDS_HYPERLINK_PROGRAMS) + "|*||";
    } else {
        strFilter = LoadText(IDS_FILTER_TVD) + "|*.tvd|" + LoadText(IDS_FILTER_TVT) + "|*.tvt|"
            + LoadText(IDS_FILTER_TVW) + "|*.tvw|" + LoadText(IDS_FILTER_ALL_TAVOLEN)
            + "|*.tvd; *.tvt; *.tvw; *.tvl|" + strAll + "|";
    }
    CFileDialog dialog(TRUE, nullptr, nullptr,
                       OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, strFilter,
                       this);
    // The dialog starts in the folder; the process's own folder never
    // changes.
    if (!m_strStartFolder.IsEmpty())
        dialog.m_ofn.lpstrInitialDir = m_strStartFolder;
    if (dialog.DoModal() != IDOK)
        return;
    const CString strPath = dialog.GetPathName();
    m_pAddress->SetText(m_nKind == 2 ? "\"" + strPath + "\"" : strPath);
}

void CHyperLinkDlg::BrowseInternet()
{
    // The browser set in the preferences, else the desktop's, as for every
    // web address the program opens.
    const int nResult = m_strBrowser.IsEmpty() ? platform::OpenWithDesktop(m_strSearchAddress, "")
                                               : platform::LaunchProgram(m_strBrowser, m_strSearchAddress);
    if (nResult > 32)
        return;
    ::MessageBox(GetSafeHwnd(), OpenFailureText(nResult), LoadText(IDS_WARNING), MB_OK | MB_ICONSTOP);
    ::MessageBox(GetSafeHwnd(), LoadText(IDS_HYPERLINK_CHECK_BROWSER), LoadText(IDS_WARNING),
                 MB_OK | MB_ICONINFORMATION);
}

BOOL CHyperLinkDlg::CheckInput()
{
    CString strText;
    m_pAddress->GetText(strText);
    if (IsChecked(m_pNoLink))
        m_nKind = -1;
    else if (IsChecked(m_pDocument))
        m_nKind = 1;
    else if (IsChecked(m_pFile))
        m_nKind = 2;
    else if (IsChecked(m_pInternet))
        m_nKind = 3;
    m_bUrlAutoParse = IsChecked(m_pAutoParse) ? 1 : 0;
    // With no kind checked (a page link) the address is not the dialog's
    // to change.
    if (IsChecked(m_pNoLink) || IsChecked(m_pDocument) || IsChecked(m_pFile) || IsChecked(m_pInternet))
        m_strAddress = strText;
    if (strText.IsEmpty() && m_nKind != -1 && m_nKind != 4) {
        ::MessageBox(GetSafeHwnd(), LoadText(IDS_HYPERLINK_NO_ADDRESS), LoadText(IDS_WARNING),
                     MB_OK | MB_ICONSTOP);
        return FALSE;
    }
    return TRUE;
}

void CHyperLinkDlg::OnOK()
{
    if (m_pAddress == nullptr || !CheckInput())
        return;
    EndDialog(IDOK);
}

void CHyperLinkDlg::OnGoTo()
{
    if (!CheckInput())
        return;
    m_bGoTo = 1;
    EndDialog(IDOK);
}

void CHyperLinkDlg::OnDestroy()
{
    m_dropTarget.Revoke();
    m_pNoLink.reset();
    m_pDocument.reset();
    m_pFile.reset();
    m_pInternet.reset();
    m_pAddress.reset();
    m_pBrowse.reset();
    m_pAutoParse.reset();
    m_pGoTo.reset();
    CDropTargetDlg::OnDestroy();
}

CString CHyperLinkDlg::ReadDraggedText(COleDataObject* pDataObject)
{
    if (pDataObject == nullptr)
        return CString();
    FORMATETC format{CF_TEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL | TYMED_ISTREAM};
    STGMEDIUM medium{};
    if (!pDataObject->GetData(CF_TEXT, &medium, &format))
        return CString();
    CString strText;
    if (medium.tymed == TYMED_HGLOBAL && medium.hGlobal != nullptr) {
        // The text ends at its terminator or at the block's end, whichever
        // comes first.
        const size_t nSize = GlobalSize(medium.hGlobal);
        if (const auto* pText = static_cast<const char*>(GlobalLock(medium.hGlobal))) {
            const char* pEnd = static_cast<const char*>(std::memchr(pText, '\0', nSize));
            strText = CString(pText, static_cast<int>(pEnd != nullptr ? pEnd - pText : nSize));
            GlobalUnlock(medium.hGlobal);
        }
    } else if (medium.tymed == TYMED_ISTREAM && medium.pstm != nullptr) {
        char buffer[kStreamBuffer] = {};
        ULONG nRead = 0;
        if (medium.pstm->Read(buffer, kStreamBuffer - 1, &nRead) == S_OK) {
            const ULONG nBytes = std::min<ULONG>(nRead, kStreamBuffer - 1);
            buffer[nBytes] = '\0';
            strText = buffer;
        }
    }
    ReleaseStgMedium(&medium);
    return strText;
}

DROPEFFECT CHyperLinkDlg::OnDragEnter(COleDataObject* pDataObject, DWORD, CPoint)
{
    m_dragVerdict = DROPEFFECT_NONE;
    const CString strText = ReadDraggedText(pDataObject);
    if (!strText.IsEmpty()) {
        m_strDropped = strText;
        if (FindUrlInText(m_strDropped) != 0)
            m_dragVerdict = DROPEFFECT_COPY;
    }
    return m_dragVerdict;
}

DROPEFFECT CHyperLinkDlg::OnDragOver(COleDataObject*, DWORD, CPoint)
{
    return m_dragVerdict;
}

void CHyperLinkDlg::OnDragLeave()
{
    m_strDropped.Empty();
}

BOOL CHyperLinkDlg::OnDrop(COleDataObject*, DROPEFFECT, CPoint)
{
    // The dialog takes the address once the drag has ended, from its own
    // queue: the source's loop still runs here.
    ::BringWindowToTop(GetSafeHwnd());
    ::PostMessage(GetSafeHwnd(), DropMessage(), 0, 0);
    return FALSE;
}

LRESULT CHyperLinkDlg::OnDropValidData(WPARAM, LPARAM)
{
    if (m_pAddress == nullptr)
        return 0;
    m_pInternet->SetValue(BST_CHECKED);
    for (CControl* pButton : {m_pNoLink.get(), m_pDocument.get(), m_pFile.get()})
        pButton->SetValue(BST_UNCHECKED);
    ChooseKind(3);
    m_pAddress->SetText(m_strDropped);
    m_strDropped.Empty();
    return 0;
}
