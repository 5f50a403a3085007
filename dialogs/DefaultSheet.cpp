// CDefaultSheet: its four pages made and owned, and the help topic of the
// active page.
#include "dialogs/DefaultSheet.h"

#include <new>

#include "dialogs/DefaultBrowsePage.h"
#include "dialogs/DialogCommon.h"
#include "dialogs/FilePage.h"
#include "dialogs/MeasurePage.h"
#include "dialogs/MiscellaneousPage.h"

// Builds the preferences sheet from four heap pages and frees them in its destructor. The
// caption-text constructor makes the pages and adds them only if all exist; IsNoValid reports the
// outcome from the same pointers. Help from the button or F1 meets in OnMyHelp, which turns the
// active page's index into a topic.
IMPLEMENT_DYNAMIC(CDefaultSheet, CPropertySheet)

BEGIN_MESSAGE_MAP(CDefaultSheet, CPropertySheet)
ON_COMMAND(IDHELP, OnMyHelp)
ON_WM_HELPINFO()
END_MESSAGE_MAP()

namespace {

// The help topics of the pages, in page order.
constexpr UINT kPreferencePageTopics[] = {2, 3, 4, 5};

}  // namespace

CDefaultSheet::CDefaultSheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(pszCaption, pParentWnd, iSelectPage)
{
    // A failed allocation gives null instead of throwing, so the constructor still completes and
    // the destructor frees whichever pages were made.
    m_pMeasurePage = new (std::nothrow) CMeasurePage;
    m_pFilePage = new (std::nothrow) CFilePage;
    m_pBrowsePage = new (std::nothrow) CDefaultBrowsePage;
    m_pMiscPage = new (std::nothrow) CMiscellaneousPage;
    if (IsNoValid())
        return;
    // The order must match kPreferencePageTopics, which is indexed by page position: index 2, the
    // Internet page, gives topic 4.
    AddPage(m_pMeasurePage);
    AddPage(m_pFilePage);
    AddPage(m_pBrowsePage);
    AddPage(m_pMiscPage);
}

CDefaultSheet::CDefaultSheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(nIDCaption, pParentWnd, iSelectPage)
{
}

CDefaultSheet::~CDefaultSheet()
{
    DeletePage();
}

void CDefaultSheet::DeletePage()
{
    delete m_pMeasurePage;
    delete m_pFilePage;
    delete m_pBrowsePage;
    delete m_pMiscPage;
    m_pMeasurePage = nullptr;
    m_pFilePage = nullptr;
    m_pBrowsePage = nullptr;
    m_pMiscPage = nullptr;
}

int CDefaultSheet::IsNoValid() const
{
    return m_pMeasurePage == nullptr || m_pFilePage == nullptr || m_pBrowsePage == nullptr
        || m_pMiscPage == nullptr;
}

BOOL CDefaultSheet::OnInitDialog()
{
    return CPropertySheet::OnInitDialog();
}

void CDefaultSheet::OnMyHelp()
{
    SendPageHelp(GetActiveIndex(), kPreferencePageTopics);
}

BOOL CDefaultSheet::OnHelpInfo(HELPINFO* pHelpInfo)
{
    if (HelpKeysModified())
        return CPropertySheet::OnHelpInfo(pHelpInfo);
    OnMyHelp();
    return TRUE;
}
