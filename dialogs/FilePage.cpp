// CFilePage: the four folder fields and their folder dialogs.
#include "dialogs/FilePage.h"

#include "dialogs/FolderDialog.h"
#include "platform/user/ControlCodes.h"
#include "resources/PellomarIds.h"

// Lets the user edit four folder paths kept as CString members. OnInitDialog binds them to their
// fields. Typed text comes back through ReadBound when a field loses the focus or the page is
// left, and OnBrowse writes both member and field once a folder is chosen. The kFolders table
// drives the binding as well as the button lookup.
IMPLEMENT_DYNCREATE(CFilePage, COptionPage)

namespace {

// A pointer to member, not an address, lets one constant table serve whichever page object applies
// it with this->*.
struct Folder {
    UINT nField;
    UINT nBrowse;
    CString CFilePage::*pMember;
};

constexpr Folder kFolders[] = {
    {IDC_PREF_DOCUMENTS, IDC_PREF_BROWSE_DOCUMENTS, &CFilePage::m_strDocumentsPath},
    {IDC_PREF_HELP, IDC_PREF_BROWSE_HELP, &CFilePage::m_strHelpPath},
    {IDC_PREF_LIBRARIES, IDC_PREF_BROWSE_LIBRARIES, &CFilePage::m_strLibrariesPath},
    {IDC_PREF_TEMPLATES, IDC_PREF_BROWSE_TEMPLATES, &CFilePage::m_strTemplatesPath},
};

}  // namespace

// ON_CONTROL_RANGE matches by numeric id from its first to its last argument, so the routing
// depends on the ids' values, not on the order of kFolders.
BEGIN_MESSAGE_MAP(CFilePage, COptionPage)
ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_PREF_DOCUMENTS, IDC_PREF_TEMPLATES, OnChangeField)
ON_CONTROL_RANGE(BN_CLICKED, IDC_PREF_BROWSE_DOCUMENTS, IDC_PREF_BROWSE_HELP, OnBrowse)
END_MESSAGE_MAP()

CFilePage::CFilePage()
    : COptionPage(IDD_PREF_FILES)
{
}

CFilePage::~CFilePage() = default;

BOOL CFilePage::OnInitDialog()
{
    COptionPage::OnInitDialog();
    if (!MakeControls([this] {
            for (const Folder& folder : kFolders)
                BindText(folder.nField, this->*folder.pMember);
        }))
        return FALSE;
    ShowBound();
    return TRUE;
}

BOOL CFilePage::OnKillActive()
{
    ReadBound();
    return TRUE;
}

void CFilePage::OnChangeField(UINT nID)
{
    ReadBound(nID);
}

CString* CFilePage::FolderOf(UINT nID, UINT& nField)
{
    for (const Folder& folder : kFolders) {
        if (folder.nBrowse == nID) {
            nField = folder.nField;
            return &(this->*folder.pMember);
        }
    }
    return nullptr;
}

void CFilePage::OnBrowse(UINT nID)
{
    UINT nField = 0;
    CString* pMember = FolderOf(nID, nField);
    if (pMember == nullptr)
        return;
    // The dialog starts in the member's folder; Cancel leaves it alone.
    CString strFolder = *pMember;
    CFolderDialog dialog(&strFolder);
    if (dialog.DoModal() != IDOK)
        return;
    *pMember = strFolder;
    // The field must follow the member, or the next ReadBound would read the old text back over
    // the chosen folder.
    SetDlgItemText(static_cast<int>(nField), strFolder);
}
