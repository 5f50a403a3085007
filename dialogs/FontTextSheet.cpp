// The text format sheet: its three pages, their modified state and the help
// topic of the page shown.
#include "dialogs/FontTextSheet.h"

#include <new>

#include "dialogs/DialogCommon.h"
#include "platform/user/MessageBox.h"

namespace {

// Help topics of the pages, in the sheet's order.
constexpr UINT kPageTopics[] = {35, 36, 37};

}  // namespace

BEGIN_MESSAGE_MAP(CFontTextSheet, CPropertySheet)
ON_COMMAND(IDHELP, OnMyHelp)
ON_WM_HELPINFO()
END_MESSAGE_MAP()

CFontTextSheet::CFontTextSheet(const char* pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(pszCaption, pParentWnd, iSelectPage)
{
    try {
        m_pParagraphPage = new CParagraphPage;
        m_pTextBlockPage = new CTextBlockPage;
        m_pFontPage = new CFontPage;
    } catch (std::bad_alloc&) {
        return;  // IsNoValid reports it; the pages made are freed with the sheet
    }
    AddPage(m_pFontPage);
    AddPage(m_pParagraphPage);
    AddPage(m_pTextBlockPage);
}

CFontTextSheet::CFontTextSheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(nIDCaption, pParentWnd, iSelectPage)
{
}

CFontTextSheet::~CFontTextSheet()
{
    DeletePages();
}

void CFontTextSheet::DeletePages()
{
    delete m_pFontPage;
    delete m_pParagraphPage;
    delete m_pTextBlockPage;
    m_pFontPage = nullptr;
    m_pParagraphPage = nullptr;
    m_pTextBlockPage = nullptr;
}

INT_PTR CFontTextSheet::DoModal()
{
    if (IsNoValid())
        return CPropertySheet::DoModal();
    const CFontPage::Values font = m_pFontPage->m_values;
    const CParagraphPage::Values paragraph = m_pParagraphPage->m_values;
    const CTextBlockPage::Values block = m_pTextBlockPage->m_values;
    const INT_PTR nResult = CPropertySheet::DoModal();
    if (nResult != IDOK) {
        // Cancel, or a page that ended the sheet after another was left
        // with changes.
        m_pFontPage->m_values = font;
        m_pParagraphPage->m_values = paragraph;
        m_pTextBlockPage->m_values = block;
    }
    return nResult;
}

BOOL CFontTextSheet::IsNoValid() const
{
    return m_pTextBlockPage == nullptr || m_pFontPage == nullptr || m_pParagraphPage == nullptr;
}

BOOL CFontTextSheet::WasModified() const
{
    return (m_pTextBlockPage != nullptr && m_pTextBlockPage->WasModified())
        || (m_pFontPage != nullptr && m_pFontPage->WasModified())
        || (m_pParagraphPage != nullptr && m_pParagraphPage->WasModified());
}

void CFontTextSheet::OnMyHelp()
{
    SendPageHelp(GetActiveIndex(), kPageTopics);
}

BOOL CFontTextSheet::OnHelpInfo(HELPINFO* pHelpInfo)
{
    if (HelpKeysModified())
        return CPropertySheet::OnHelpInfo(pHelpInfo);
    OnMyHelp();
    return TRUE;
}
