// CDefaultBrowsePage: the browser and search fields and the program's file
// dialog.
#include "dialogs/DefaultBrowsePage.h"

#include "platform/mfc/FileDialog.h"
#include "platform/user/ControlCodes.h"
#include "resources/PellomarIds.h"

// Carries two strings between the caller and the page: OnInitDialog ties each field to its member
// and shows the members' text, and OnKillActive reads the fields back. The Browse handler touches
// only the browser field, never m_strBrowser.
IMPLEMENT_DYNCREATE(CDefaultBrowsePage, COptionPage)

BEGIN_MESSAGE_MAP(CDefaultBrowsePage, COptionPage)
ON_BN_CLICKED(IDC_PREF_BROWSE_BROWSER, OnOpenFileBrows)
END_MESSAGE_MAP()

CDefaultBrowsePage::CDefaultBrowsePage()
    : COptionPage(IDD_PREF_INTERNET)
{
}

CDefaultBrowsePage::~CDefaultBrowsePage() = default;

BOOL CDefaultBrowsePage::OnInitDialog()
{
    COptionPage::OnInitDialog();
    if (!MakeControls([this] {
            BindText(IDC_PREF_BROWSER, m_strBrowser);
            BindText(IDC_PREF_SEARCHER, m_strSearcher);
        }))
        return FALSE;
    ShowBound();
    return TRUE;
}

BOOL CDefaultBrowsePage::OnKillActive()
{
    ReadBound();
    return TRUE;
}

void CDefaultBrowsePage::OnOpenFileBrows()
{
    // Programs here carry no extension, so the programs' filter lists every
    // file.
    CString strPrograms;
    CString strAll;
    strPrograms.LoadString(IDS_PROGRAM_FILTER);
    strAll.LoadString(IDS_ALL_FILES_FILTER);
    // The filter is label and pattern pairs split by "|" and closed by "||": the programs' label
    // goes with *, the other with *.*.
    CFileDialog dialog(TRUE, nullptr, nullptr, kBrowseFlags, strPrograms + "|*|" + strAll + "|*.*||", this);
    if (dialog.DoModal() == IDOK)
        SetDlgItemText(IDC_PREF_BROWSER, dialog.GetPathName());
}
