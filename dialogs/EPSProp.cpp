// The EPS options dialog: the objects row and the two switches shown from
// the members and read back on OK.
#include "dialogs/EPSProp.h"

#include "dialogs/RadioRow.h"
#include "platform/user/ControlCodes.h"
#include "resources/PellomarIds.h"

namespace {

// The help topic of this dialog in the program's help file.
constexpr UINT kEpsHelpTopic = 8;
constexpr int32_t kSelectedObjects = 2;

}  // namespace

BEGIN_MESSAGE_MAP(CEPSProp, CParentDlg)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CEPSProp::CEPSProp(CWnd* pParent)
    : CParentDlg(IDD_EPS_PROPERTIES, pParent)
{
}

CEPSProp::~CEPSProp() = default;

BOOL CEPSProp::OnInitDialog()
{
    CParentDlg::OnInitDialog();
    const BOOL bMade = MakeControls([this] {
        m_pSelected = std::make_unique<CControl>(this, IDC_EPS_SELECTED, ctlButton);
        m_pAll = std::make_unique<CControl>(this, IDC_EPS_ALL, ctlButton);
        m_pWholePage = std::make_unique<CControl>(this, IDC_EPS_WHOLE_PAGE, ctlButton);
        m_pAIPatterns = std::make_unique<CControl>(this, IDC_EPS_AI_PATTERNS, ctlButton);
        m_pEmbedFonts = std::make_unique<CControl>(this, IDC_EPS_EMBED_FONTS, ctlButton);
    });
    if (!bMade)
        return TRUE;  // the dialog is ending, cancelled
    m_pAIPatterns->SetValue(m_bAIPatterns ? BST_CHECKED : BST_UNCHECKED);
    m_pEmbedFonts->SetValue(m_bEmbedFonts ? BST_CHECKED : BST_UNCHECKED);
    if (!m_bHasSelection && m_nObjects == kSelectedObjects)
        m_nObjects = 1;
    // The row runs from the whole page (0) to the selection (2).
    SelectRadio({m_pWholePage.get(), m_pAll.get(), m_pSelected.get()}, m_nObjects);
    if (!m_bHasSelection)
        m_pSelected->EnableWindow(FALSE);
    return TRUE;
}

void CEPSProp::OnOK()
{
    if (m_pSelected->GetValue() == BST_CHECKED)
        m_nObjects = kSelectedObjects;
    else
        m_nObjects = m_pAll->GetValue() == BST_CHECKED ? 1 : 0;
    m_bEmbedFonts = m_pEmbedFonts->GetValue() == BST_CHECKED ? 1 : 0;
    const BYTE bPatterns = m_pAIPatterns->GetValue() == BST_CHECKED ? 1 : 0;
    m_bAIPatterns = bPatterns;
    m_bPsOption1 = bPatterns;
    m_bPsOption2 = bPatterns;
    CParentDlg::OnOK();
}

void CEPSProp::OnDestroy()
{
    m_pSelected.reset();
    m_pAll.reset();
    m_pWholePage.reset();
    m_pAIPatterns.reset();
    m_pEmbedFonts.reset();
    CParentDlg::OnDestroy();
}

UINT CEPSProp::GetHelpTopic() const
{
    return kEpsHelpTopic;
}
