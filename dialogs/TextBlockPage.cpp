// The text block page: alignment radios, margins as lengths in the page's
// unit, the background's colour dialog and transparency box, and the change
// bits and marks of what the user touched.
#include "dialogs/TextBlockPage.h"

#include "dialogs/ColorButton.h"
#include "dialogs/ColorPalDlg.h"
#include "dialogs/DialogCommon.h"
#include "dialogs/OptionPage.h"
#include "dialogs/RadioRow.h"
#include "platform/user/ControlCodes.h"
#include "resources/PellomarIds.h"

// Moves a set of block settings from m_values into the controls and back. The caller sets the
// values, m_nUnits, m_nPaletteSize and the shared palette before the page opens; OnInitDialog
// fills the controls from them. While the page is up, the handlers mostly record change bits, and
// OnKillActive reads the controls back into m_values. The colour is the exception: OnChangeColor
// stores it at once. The palette pointer is static, so replacing it affects every page of this
// class.
COLORREF* CTextBlockPage::m_pRGBArray = nullptr;

BEGIN_MESSAGE_MAP(CTextBlockPage, COptionPage)
ON_BN_CLICKED(IDC_BLOCK_TOP, OnAlignment)
ON_BN_CLICKED(IDC_BLOCK_MIDDLE, OnAlignment)
ON_BN_CLICKED(IDC_BLOCK_BOTTOM, OnAlignment)
ON_EN_CHANGE(IDC_BLOCK_MARGIN_LEFT, OnChangeMarginLeft)
ON_EN_CHANGE(IDC_BLOCK_MARGIN_RIGHT, OnChangeMarginRight)
ON_EN_CHANGE(IDC_BLOCK_MARGIN_TOP, OnChangeMarginTop)
ON_EN_CHANGE(IDC_BLOCK_MARGIN_BOTTOM, OnChangeMarginBottom)
ON_BN_CLICKED(IDC_BLOCK_BACK_COLOR, OnChangeColor)
ON_BN_CLICKED(IDC_BLOCK_TRANSPARENT, OnTransparent)
ON_WM_DRAWITEM()
END_MESSAGE_MAP()

CTextBlockPage::CTextBlockPage()
    : COptionPage(IDD_TEXT_BLOCK_PAGE)
{
}

CTextBlockPage::~CTextBlockPage() = default;

void CTextBlockPage::set_palette(COLORREF* pColors)
{
    // Only the pointer is kept, so the array must outlive every page that draws or offers colours
    // from it.
    m_pRGBArray = pColors;
}

BOOL CTextBlockPage::OnInitDialog()
{
    COptionPage::OnInitDialog();
    const BOOL bMade = MakeControls([this] {
        m_pAlignGroup = std::make_unique<CControl>(this, IDC_BLOCK_ALIGN_GROUP, ctlButton);
        m_pTop = std::make_unique<CControl>(this, IDC_BLOCK_TOP, ctlButton);
        m_pMiddle = std::make_unique<CControl>(this, IDC_BLOCK_MIDDLE, ctlButton);
        m_pBottom = std::make_unique<CControl>(this, IDC_BLOCK_BOTTOM, ctlButton);
        m_pLeftLabel = std::make_unique<CControl>(this, IDC_BLOCK_LEFT_LABEL, ctlStatic);
        m_pRightLabel = std::make_unique<CControl>(this, IDC_BLOCK_RIGHT_LABEL, ctlStatic);
        m_pTopLabel = std::make_unique<CControl>(this, IDC_BLOCK_TOP_LABEL, ctlStatic);
        m_pBottomLabel = std::make_unique<CControl>(this, IDC_BLOCK_BOTTOM_LABEL, ctlStatic);
        m_pMarginLeft = std::make_unique<CControl>(this, IDC_BLOCK_MARGIN_LEFT, ctlEdit);
        m_pMarginRight = std::make_unique<CControl>(this, IDC_BLOCK_MARGIN_RIGHT, ctlEdit);
        m_pMarginTop = std::make_unique<CControl>(this, IDC_BLOCK_MARGIN_TOP, ctlEdit);
        m_pMarginBottom = std::make_unique<CControl>(this, IDC_BLOCK_MARGIN_BOTTOM, ctlEdit);
        m_pBackGroup = std::make_unique<CControl>(this, IDC_BLOCK_BACK_GROUP, ctlButton);
        // Owner-drawn, so its face comes from OnDrawItem, which reads nBackColor at each paint.
        m_pBackColor = std::make_unique<CControl>(this, IDC_BLOCK_BACK_COLOR, ctlOwnerDrawButton);
        m_pTransparent = std::make_unique<CControl>(this, IDC_BLOCK_TRANSPARENT, ctlButton);
    });
    if (!bMade)
        return FALSE;  // the sheet is ending as cancelled
    SelectRadio({m_pTop.get(), m_pMiddle.get(), m_pBottom.get()}, m_values.nVertAlignment);
    m_pMarginLeft->SetText(FormatLength(m_values.dMarginLeft, m_nUnits));
    m_pMarginRight->SetText(FormatLength(m_values.dMarginRight, m_nUnits));
    m_pMarginTop->SetText(FormatLength(m_values.dMarginTop, m_nUnits));
    m_pMarginBottom->SetText(FormatLength(m_values.dMarginBottom, m_nUnits));
    m_pBackColor->Redraw();
    // Any value other than 1 shows as unticked, so a stored 2 becomes 0 when OnKillActive reads
    // the box back, without a change bit being set.
    m_pTransparent->SetValue(m_values.nTransparent == 1 ? BST_CHECKED : BST_UNCHECKED);
    // Filling the fields ran their change handlers.
    m_values.nChanged = 0;
    // The bits and the label marks are separate state, so both have to be cleared; otherwise
    // untouched margins would look edited.
    m_pLeftLabel->SetUnChecked();
    m_pRightLabel->SetUnChecked();
    m_pTopLabel->SetUnChecked();
    m_pBottomLabel->SetUnChecked();
    return FALSE;
}

BOOL CTextBlockPage::OnKillActive()
{
    if (!m_pTop)
        return TRUE;  // the page is ending before its controls were made
    // Alignment and transparency are read whatever the change bits say, because their click
    // handlers record only that a click happened.
    m_values.nVertAlignment = SelectedRadio({m_pTop.get(), m_pMiddle.get(), m_pBottom.get()});
    m_values.nTransparent = m_pTransparent->GetValue() == BST_CHECKED ? 1 : 0;
    // With nChanged at 0x12, for example, the left (0x2) and bottom (0x10) margins are parsed
    // while right and top keep their stored doubles. Parsing must use the same m_nUnits that
    // formatted the text.
    if (m_values.nChanged & kLeftChanged)
        m_values.dMarginLeft = ParseLength(*m_pMarginLeft, m_nUnits);
    if (m_values.nChanged & kRightChanged)
        m_values.dMarginRight = ParseLength(*m_pMarginRight, m_nUnits);
    if (m_values.nChanged & kTopChanged)
        m_values.dMarginTop = ParseLength(*m_pMarginTop, m_nUnits);
    if (m_values.nChanged & kBottomChanged)
        m_values.dMarginBottom = ParseLength(*m_pMarginBottom, m_nUnits);
    return TRUE;
}

void CTextBlockPage::OnAlignment()
{
    MarkPageChange(m_values.nChanged, kAlignmentChanged, m_pAlignGroup.get());
}

void CTextBlockPage::OnChangeMarginLeft()
{
    // Only the bit is set here; the text is parsed in OnKillActive, so GetMarginLeft returns the
    // old margin while the user types.
    MarkPageChange(m_values.nChanged, kLeftChanged, m_pLeftLabel.get());
}

void CTextBlockPage::OnChangeMarginRight()
{
    MarkPageChange(m_values.nChanged, kRightChanged, m_pRightLabel.get());
}

void CTextBlockPage::OnChangeMarginTop()
{
    MarkPageChange(m_values.nChanged, kTopChanged, m_pTopLabel.get());
}

void CTextBlockPage::OnChangeMarginBottom()
{
    MarkPageChange(m_values.nChanged, kBottomChanged, m_pBottomLabel.get());
}

void CTextBlockPage::OnChangeColor()
{
    // The dialog works on a copy, so the stored index stays as it was when no colour is chosen.
    int nIndex = m_values.nBackColor;
    if (ChooseColorIndex(m_pRGBArray, m_nPaletteSize, nIndex, this)) {
        MarkPageChange(m_values.nChanged, kBackColorChanged | kTransparentChanged, m_pBackGroup.get());
        m_values.nBackColor = static_cast<unsigned char>(nIndex);
        m_values.nTransparent = 0;
        // Clearing nTransparent alone would not last: OnKillActive reads the box again, and a tick
        // left in it would turn the value back to 1.
        if (m_pTransparent)
            m_pTransparent->SetValue(BST_UNCHECKED);
    }
    if (m_pBackColor)
        m_pBackColor->Redraw();
}

void CTextBlockPage::OnTransparent()
{
    // nTransparent itself changes only in OnKillActive, so until then IsBackGrndTransparent gives
    // the earlier state.
    MarkPageChange(m_values.nChanged, kTransparentChanged, m_pBackGroup.get());
}

void CTextBlockPage::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    // The button shows the stored colour even while the transparency box is ticked.
    if (nIDCtl == IDC_BLOCK_BACK_COLOR)
        DrawColorButton(lpDrawItemStruct, PaletteColor(m_pRGBArray, m_nPaletteSize, m_values.nBackColor));
    else
        COptionPage::OnDrawItem(nIDCtl, lpDrawItemStruct);
}

void CTextBlockPage::DeleteControls()
{
    // Only the control wrappers go; m_values stays, so the getters still answer after the dialog
    // has closed. A null m_pTop is also what makes OnKillActive return without reading controls.
    m_pAlignGroup.reset();
    m_pTop.reset();
    m_pMiddle.reset();
    m_pBottom.reset();
    m_pLeftLabel.reset();
    m_pRightLabel.reset();
    m_pTopLabel.reset();
    m_pBottomLabel.reset();
    m_pMarginLeft.reset();
    m_pMarginRight.reset();
    m_pMarginTop.reset();
    m_pMarginBottom.reset();
    m_pBackGroup.reset();
    m_pBackColor.reset();
    m_pTransparent.reset();
}
