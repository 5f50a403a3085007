// CDocumSheet: its four pages made and owned, the unit they share and the
// help topic of the active page.
#include "dialogs/DocumSheet.h"

#include <new>

#include "dialogs/DialogCommon.h"
#include "dialogs/DrawPropPage.h"
#include "dialogs/GeneralProp.h"
#include "dialogs/PrintPropPage.h"
#include "dialogs/SetingPage.h"
#include "platform/user/MessageBox.h"

// Holds the document's four property pages and gives out their shared unit through GetUnits. Every
// page pointer is tested before the first AddPage, so the sheet shows all pages or none, and
// DeletePage later frees whatever exists. Both help routes end in OnMyHelp, where the page index
// picks the topic.
IMPLEMENT_DYNAMIC(CDocumSheet, CPropertySheet)

BEGIN_MESSAGE_MAP(CDocumSheet, CPropertySheet)
ON_COMMAND(IDHELP, OnMyHelp)
ON_WM_HELPINFO()
END_MESSAGE_MAP()

namespace {

// The help topics of the pages, in page order.
constexpr UINT kDocumentPageTopics[] = {11, 12, 13, 14};

}  // namespace

CDocumSheet::CDocumSheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(pszCaption, pParentWnd, iSelectPage)
{
    m_pGeneralPage = new (std::nothrow) CGeneralProp;
    m_pDrawPage = new (std::nothrow) CDrawPropPage;
    m_pSettingPage = new (std::nothrow) CSetingPage;
    m_pPrintPage = new (std::nothrow) CPrintPropPage;
    if (IsNoValid())
        return;
    AddPage(m_pGeneralPage);
    AddPage(m_pDrawPage);
    AddPage(m_pSettingPage);
    AddPage(m_pPrintPage);
}

// Leaves the four page pointers null, so until pages are assigned IsNoValid answers TRUE and
// GetUnits 0.
CDocumSheet::CDocumSheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(nIDCaption, pParentWnd, iSelectPage)
{
}

CDocumSheet::~CDocumSheet()
{
    DeletePage();
}

void CDocumSheet::DeletePage()
{
    // Deleting null is harmless, which covers a sheet whose pages were only partly made.
    delete m_pGeneralPage;
    delete m_pDrawPage;
    delete m_pSettingPage;
    delete m_pPrintPage;
    m_pGeneralPage = nullptr;
    m_pDrawPage = nullptr;
    m_pSettingPage = nullptr;
    m_pPrintPage = nullptr;
}

int CDocumSheet::IsNoValid() const
{
    return m_pGeneralPage == nullptr || m_pDrawPage == nullptr || m_pSettingPage == nullptr
        || m_pPrintPage == nullptr;
}

int CDocumSheet::GetUnits() const
{
    // Read from the page on each call, so a unit changed there applies to the next length checked.
    return m_pSettingPage != nullptr ? m_pSettingPage->m_nUnits : 0;
}

BOOL CDocumSheet::OnInitDialog()
{
    return CPropertySheet::OnInitDialog();
}

void CDocumSheet::OnMyHelp()
{
    SendPageHelp(GetActiveIndex(), kDocumentPageTopics);
}

BOOL CDocumSheet::OnHelpInfo(HELPINFO* pHelpInfo)
{
    if (HelpKeysModified())
        return CPropertySheet::OnHelpInfo(pHelpInfo);
    OnMyHelp();
    return TRUE;
}
