// The outline options dialog: the indent check box that switches the
// indent character's buttons, the format's choice of what it offers, and
// the options read back on OK.
#include "dialogs/OutlinePrompt.h"

#include "platform/user/ControlCodes.h"
#include "resources/PellomarIds.h"

namespace {

// The help topic of this dialog in the program's help file.
constexpr UINT kOutlineHelpTopic = 27;
constexpr char kTab = '\t';
constexpr char kSpace = ' ';

LONG CheckState(int32_t bOn)
{
    return bOn ? BST_CHECKED : BST_UNCHECKED;
}

int32_t IsChecked(const CControl& button)
{
    return button.GetValue() == BST_CHECKED ? 1 : 0;
}

}  // namespace

BEGIN_MESSAGE_MAP(COutlinePrompt, CParentDlg)
ON_BN_CLICKED(IDC_OUTLINE_USE_INDENTS, OnClickUseIndents)
ON_WM_DESTROY()
END_MESSAGE_MAP()

COutlinePrompt::COutlinePrompt(CWnd* pParent)
    : CParentDlg(IDD_OUTLINE_EXPORT, pParent)
{
}

COutlinePrompt::~COutlinePrompt() = default;

BOOL COutlinePrompt::OnInitDialog()
{
    CParentDlg::OnInitDialog();
    const BOOL bMade = MakeControls([this] {
        m_pUseIndents = std::make_unique<CControl>(this, IDC_OUTLINE_USE_INDENTS, ctlButton);
        m_pTabs = std::make_unique<CControl>(this, IDC_OUTLINE_TABS, ctlButton);
        m_pSpaces = std::make_unique<CControl>(this, IDC_OUTLINE_SPACES, ctlButton);
        m_pHyperlinks = std::make_unique<CControl>(this, IDC_OUTLINE_HYPERLINKS, ctlButton);
        m_pTextNotes = std::make_unique<CControl>(this, IDC_OUTLINE_NOTES, ctlButton);
        m_pNumbering = std::make_unique<CControl>(this, IDC_OUTLINE_NUMBERING, ctlButton);
        m_pFormatting = std::make_unique<CControl>(this, IDC_OUTLINE_FORMATTING, ctlButton);
    });
    if (!bMade)
        return TRUE;  // the dialog is ending, cancelled
    m_pUseIndents->SetValue(CheckState(m_bUseIndents));
    m_pTabs->SetValue(CheckState(m_chIndent == kTab));
    m_pSpaces->SetValue(CheckState(m_chIndent != kTab));
    m_pHyperlinks->SetValue(CheckState(m_bHyperlinks));
    m_pTextNotes->SetValue(CheckState(m_bTextNotes));
    m_pNumbering->SetValue(CheckState(m_bNumbering));
    m_pFormatting->SetValue(CheckState(m_bFormatting));
    // Indents belong to plain text; HTML and RTF carry formatting instead.
    const BOOL bPlainText = m_nTarget == 0;
    m_pUseIndents->EnableWindow(bPlainText);
    EnableIndentChoice(bPlainText);
    m_pFormatting->EnableWindow(!bPlainText);
    if (!m_bUseIndents)
        EnableIndentChoice(FALSE);
    return TRUE;
}

void COutlinePrompt::EnableIndentChoice(BOOL bEnable)
{
    m_pTabs->EnableWindow(bEnable);
    m_pSpaces->EnableWindow(bEnable);
}

void COutlinePrompt::OnClickUseIndents()
{
    // The member leads and the box follows it, so the two cannot disagree
    // however the click reached the box.
    m_bUseIndents = m_bUseIndents ? 0 : 1;
    m_pUseIndents->SetValue(CheckState(m_bUseIndents));
    EnableIndentChoice(m_bUseIndents != 0);
}

void COutlinePrompt::OnOK()
{
    m_bUseIndents = IsChecked(*m_pUseIndents);
    m_chIndent = IsChecked(*m_pTabs) ? kTab : kSpace;
    m_bHyperlinks = IsChecked(*m_pHyperlinks);
    m_bTextNotes = IsChecked(*m_pTextNotes);
    m_bNumbering = IsChecked(*m_pNumbering);
    m_bFormatting = IsChecked(*m_pFormatting);
    CParentDlg::OnOK();
}

void COutlinePrompt::OnDestroy()
{
    m_pUseIndents.reset();
    m_pTabs.reset();
    m_pSpaces.reset();
    m_pHyperlinks.reset();
    m_pTextNotes.reset();
    m_pNumbering.reset();
    m_pFormatting.reset();
    CParentDlg::OnDestroy();
}

UINT COutlinePrompt::GetHelpTopic() const
{
    return kOutlineHelpTopic;
}
