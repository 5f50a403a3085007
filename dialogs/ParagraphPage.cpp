// The paragraph page: alignment radios, indents as lengths in the page's
// unit, and the change bits and marks of what the user touched.
#include "dialogs/ParagraphPage.h"

#include "dialogs/DialogCommon.h"
#include "dialogs/OptionPage.h"
#include "dialogs/RadioRow.h"
#include "resources/PellomarIds.h"

// Moves paragraph settings between m_values and the page's controls. The caller sets the values
// and the unit before the page opens; OnInitDialog shows them, the change handlers record which
// fields were edited, and OnKillActive reads the edits back. The bits in m_values.nChanged link
// these steps, deciding which indents are parsed and answering the caller's queries afterwards.
BEGIN_MESSAGE_MAP(CParagraphPage, COptionPage)
ON_BN_CLICKED(IDC_PARA_LEFT, OnAlignment)
ON_BN_CLICKED(IDC_PARA_CENTER, OnAlignment)
ON_BN_CLICKED(IDC_PARA_RIGHT, OnAlignment)
ON_EN_CHANGE(IDC_PARA_FIRST_LINE, OnChangeFirstLine)
ON_EN_CHANGE(IDC_PARA_FROM_LEFT, OnChangeFromLeft)
ON_EN_CHANGE(IDC_PARA_FROM_RIGHT, OnChangeFromRight)
END_MESSAGE_MAP()

CParagraphPage::CParagraphPage()
    : COptionPage(IDD_PARAGRAPH_PAGE)
{
}

CParagraphPage::~CParagraphPage() = default;

BOOL CParagraphPage::OnInitDialog()
{
    COptionPage::OnInitDialog();
    // All wrappers are made before any field is filled, because filling a field runs a handler
    // that uses the wrapper of its label.
    const BOOL bMade = MakeControls([this] {
        m_pLeft = std::make_unique<CControl>(this, IDC_PARA_LEFT, ctlButton);
        m_pCenter = std::make_unique<CControl>(this, IDC_PARA_CENTER, ctlButton);
        m_pRight = std::make_unique<CControl>(this, IDC_PARA_RIGHT, ctlButton);
        m_pFromRight = std::make_unique<CControl>(this, IDC_PARA_FROM_RIGHT, ctlEdit);
        m_pFromLeft = std::make_unique<CControl>(this, IDC_PARA_FROM_LEFT, ctlEdit);
        m_pFirstLine = std::make_unique<CControl>(this, IDC_PARA_FIRST_LINE, ctlEdit);
        m_pAlignGroup = std::make_unique<CControl>(this, IDC_PARA_ALIGN_GROUP, ctlButton);
        m_pFirstLineLabel = std::make_unique<CControl>(this, IDC_PARA_FIRST_LINE_LABEL, ctlStatic);
        m_pFromLeftLabel = std::make_unique<CControl>(this, IDC_PARA_FROM_LEFT_LABEL, ctlStatic);
        m_pFromRightLabel = std::make_unique<CControl>(this, IDC_PARA_FROM_RIGHT_LABEL, ctlStatic);
    });
    if (!bMade)
        return FALSE;  // the sheet is ending as cancelled
    SelectRadio({m_pLeft.get(), m_pCenter.get(), m_pRight.get()}, m_values.nHorzAlignment);
    m_pFirstLine->SetText(FormatLength(m_values.dFirstLineIndent, m_nUnits));
    m_pFromLeft->SetText(FormatLength(m_values.dLeftIndent, m_nUnits));
    m_pFromRight->SetText(FormatLength(m_values.dRightIndent, m_nUnits));
    // Filling the fields ran their change handlers.
    m_values.nChanged = 0;
    // The marks need clearing as well as the bits, or the labels would show changes the user never
    // made.
    m_pFromRightLabel->SetUnChecked();
    m_pFromLeftLabel->SetUnChecked();
    m_pFirstLineLabel->SetUnChecked();
    return FALSE;
}

BOOL CParagraphPage::OnKillActive()
{
    // Covers a page without wrappers, which is also the state DeleteControls leaves behind.
    if (!m_pLeft)
        return TRUE;  // the page is ending before its controls were made
    // The alignment is read whether or not its bit is set; the bit still tells the caller if a
    // button was clicked.
    m_values.nHorzAlignment = SelectedRadio({m_pLeft.get(), m_pCenter.get(), m_pRight.get()});
    // The field holds formatted text, so parsing an untouched one could replace the stored value
    // with a rounded one. The bits are not cleared here, so an edited field is read again each
    // time the page is left.
    if (m_values.nChanged & kFirstLineChanged)
        m_values.dFirstLineIndent = ParseLength(*m_pFirstLine, m_nUnits);
    if (m_values.nChanged & kLeftChanged)
        m_values.dLeftIndent = ParseLength(*m_pFromLeft, m_nUnits);
    if (m_values.nChanged & kRightChanged)
        m_values.dRightIndent = ParseLength(*m_pFromRight, m_nUnits);
    return TRUE;
}

void CParagraphPage::OnAlignment()
{
    // All three buttons share this handler, so it records only that the alignment was touched;
    // OnKillActive finds out which button is selected.
    MarkPageChange(m_values.nChanged, kAlignmentChanged, m_pAlignGroup.get());
}

void CParagraphPage::OnChangeFirstLine()
{
    MarkPageChange(m_values.nChanged, kFirstLineChanged, m_pFirstLineLabel.get());
}

void CParagraphPage::OnChangeFromLeft()
{
    MarkPageChange(m_values.nChanged, kLeftChanged, m_pFromLeftLabel.get());
}

void CParagraphPage::OnChangeFromRight()
{
    MarkPageChange(m_values.nChanged, kRightChanged, m_pFromRightLabel.get());
}

void CParagraphPage::DeleteControls()
{
    // Only the wrappers go. m_values stays, so the caller can still read the results and change
    // bits after the controls are gone.
    m_pLeft.reset();
    m_pCenter.reset();
    m_pRight.reset();
    m_pFromRight.reset();
    m_pFromLeft.reset();
    m_pFirstLine.reset();
    m_pAlignGroup.reset();
    m_pFirstLineLabel.reset();
    m_pFromLeftLabel.reset();
    m_pFromRightLabel.reset();
}
