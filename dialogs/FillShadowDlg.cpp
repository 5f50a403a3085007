// The fill and shadow dialog: its pattern lists get one item per fill code
// (none, solid, the patterns and, for the fill, the four graded fills) and
// paint them in the group's colours; the colour buttons run the colour
// dialog. OK reads back every list that holds a selection; a list without
// one gives its member back as it was handed in.
#include "dialogs/FillShadowDlg.h"

#include "dialogs/ColorButton.h"
#include "dialogs/ColorPalDlg.h"
#include "dialogs/ItemPainters.h"
#include "platform/user/ControlCodes.h"
#include "resources/PellomarIds.h"

namespace {

// Edits the colours and patterns of a fill and a shadow directly in the caller's members.
// OnInitDialog saves those values and fills the two pattern lists with placeholder items, which
// OnDrawItem paints from the current colours. A colour choice is stored at once, whereas a pattern
// choice sets its flag and is read from the list in OnOK. OnCancel writes the saved values back,
// change flags included.
constexpr UINT kFillHelpTopic = 10;
// Items beyond the patterns: none and solid in both lists, and the four
// graded fills in the fill list.
constexpr int kShadowExtraItems = 2;
constexpr int kFillExtraItems = 6;
// The (ignored) text of every pattern item.
constexpr const char* kItemText = "Draw Item";

// What a run may change: Cancel puts these back.
constexpr int CFillShadowDlg::*kRunValues[] = {
    &CFillShadowDlg::m_bShadowPatternChanged,
    &CFillShadowDlg::m_bShadowForeChanged,
    &CFillShadowDlg::m_bShadowBackChanged,
    &CFillShadowDlg::m_bFillBackChanged,
    &CFillShadowDlg::m_bFillPatternChanged,
    &CFillShadowDlg::m_bFillForeChanged,
    &CFillShadowDlg::m_nFillFore,
    &CFillShadowDlg::m_nFillBack,
    &CFillShadowDlg::m_nFillPattern,
    &CFillShadowDlg::m_nShadowFore,
    &CFillShadowDlg::m_nShadowBack,
    &CFillShadowDlg::m_nShadowPattern,
};

}  // namespace

BEGIN_MESSAGE_MAP(CFillShadowDlg, CParentDlg)
ON_BN_CLICKED(IDC_FILL_FORE, OnFillForgnd)
ON_BN_CLICKED(IDC_FILL_BACK, OnFillBackgnd)
ON_BN_CLICKED(IDC_SHADOW_FORE, OnShadowForgnd)
ON_BN_CLICKED(IDC_SHADOW_BACK, OnShadowBackgnd)
ON_CBN_SELCHANGE(IDC_FILL_PATTERN, OnSelchangeFillPattern)
ON_CBN_SELCHANGE(IDC_SHADOW_PATTERN, OnSelchangeShadowPattern)
ON_WM_DRAWITEM()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CFillShadowDlg::CFillShadowDlg(CWnd* pParent)
    : CParentDlg(IDD_FILL_SHADOW, pParent)
{
}

CFillShadowDlg::~CFillShadowDlg() = default;

BOOL CFillShadowDlg::OnInitDialog()
{
    CParentDlg::OnInitDialog();
    // Emptied first so that a second run of the same object saves its own values from index 0;
    // OnCancel pairs entry i with kRunValues[i].
    m_handedIn.clear();
    for (int CFillShadowDlg::*pValue : kRunValues)
        m_handedIn.push_back(this->*pValue);
    const BOOL bMade = MakeControls([this] {
        m_pFillFore = std::make_unique<CControl>(this, IDC_FILL_FORE, ctlOwnerDrawButton);
        m_pFillBack = std::make_unique<CControl>(this, IDC_FILL_BACK, ctlOwnerDrawButton);
        m_pFillPattern = std::make_unique<CControl>(this, IDC_FILL_PATTERN, ctlComboBox);
        m_pShadowFore = std::make_unique<CControl>(this, IDC_SHADOW_FORE, ctlOwnerDrawButton);
        m_pShadowBack = std::make_unique<CControl>(this, IDC_SHADOW_BACK, ctlOwnerDrawButton);
        m_pShadowPattern = std::make_unique<CControl>(this, IDC_SHADOW_PATTERN, ctlComboBox);
    });
    if (!bMade)
        return TRUE;  // the dialog is ending, cancelled
    // With 36 patterns this list gets 42 items, indices 0 to 41, while the graded fills have codes
    // 50 to 53. Item index and fill code therefore differ, and PatternItemOfCode and
    // PatternCodeOfItem translate between them.
    for (int i = 0; i < m_nPatterns + kFillExtraItems; ++i)
        m_pFillPattern->AddString(kItemText);
    for (int i = 0; i < m_nPatterns + kShadowExtraItems; ++i)
        m_pShadowPattern->AddString(kItemText);
    m_pFillPattern->SetValue(PatternItemOfCode(m_nFillPattern, m_nPatterns));
    // No translation here: without graded fills the shadow's code is its item index, 0 none, 1
    // solid, then the patterns.
    m_pShadowPattern->SetValue(m_nShadowPattern);

    CControl* pOpen = m_nFocus == 1 ? m_pFillPattern.get() : m_nFocus == 2 ? m_pShadowPattern.get() : nullptr;
    if (pOpen == nullptr)
        return TRUE;
    pOpen->ShowDropDown(TRUE);
    pOpen->SetFocus();
    // FALSE tells the dialog manager that the focus has been set here; TRUE would move it to the
    // default control, away from the opened list.
    return FALSE;
}

COLORREF CFillShadowDlg::ColorOf(int nIndex) const
{
    return PaletteColor(m_pColors, m_nPaletteSize, nIndex);
}

void CFillShadowDlg::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    switch (nIDCtl) {
    case IDC_FILL_FORE:
        DrawColorButton(lpDrawItemStruct, ColorOf(m_nFillFore));
        break;
    case IDC_FILL_BACK:
        DrawColorButton(lpDrawItemStruct, ColorOf(m_nFillBack));
        break;
    case IDC_SHADOW_FORE:
        DrawColorButton(lpDrawItemStruct, ColorOf(m_nShadowFore));
        break;
    case IDC_SHADOW_BACK:
        DrawColorButton(lpDrawItemStruct, ColorOf(m_nShadowBack));
        break;
    case IDC_FILL_PATTERN:
    case IDC_SHADOW_PATTERN: {
        // Both lists share this painting and differ in their colour pair. The colours are looked
        // up at each paint, so a new colour shows after a plain redraw, without refilling the
        // list.
        const bool bFill = nIDCtl == IDC_FILL_PATTERN;
        const COLORREF fore = ColorOf(bFill ? m_nFillFore : m_nShadowFore);
        const COLORREF back = ColorOf(bFill ? m_nFillBack : m_nShadowBack);
        DrawOwnerListItem(lpDrawItemStruct, [&](CDrawDevice* pDevice, const RECT& rcItem, int nIndex) {
            DrawPatternComboItem(pDevice, rcItem, nIndex, &fore, &back, m_pPatterns, m_nPatterns);
        });
        break;
    }
    default:
        CParentDlg::OnDrawItem(nIDCtl, lpDrawItemStruct);
        break;
    }
}

// The references select which of the four colours is edited, together with its flag. The choice is
// made on a local copy, so the member and flag change after an accepted choice and stay as they
// were otherwise.
void CFillShadowDlg::ChooseColor(int& rnIndex, int& rbChanged, int nLabelID, CControl* pButton,
                                 CControl* pList)
{
    int nIndex = rnIndex;
    if (ChooseColorIndex(m_pColors, m_nPaletteSize, nIndex, this)) {
        MarkChanged(rbChanged, nLabelID);
        rnIndex = nIndex;
    }
    // The list is redrawn as well as the button because its items are painted in the group's
    // foreground and background colours.
    if (pList != nullptr)
        pList->Redraw();
    if (pButton != nullptr)
        pButton->Redraw();
}

void CFillShadowDlg::OnFillForgnd()
{
    ChooseColor(m_nFillFore, m_bFillForeChanged, IDC_FILL_FORE_LABEL, m_pFillFore.get(),
                m_pFillPattern.get());
}

void CFillShadowDlg::OnFillBackgnd()
{
    ChooseColor(m_nFillBack, m_bFillBackChanged, IDC_FILL_BACK_LABEL, m_pFillBack.get(),
                m_pFillPattern.get());
}

void CFillShadowDlg::OnShadowForgnd()
{
    ChooseColor(m_nShadowFore, m_bShadowForeChanged, IDC_SHADOW_FORE_LABEL, m_pShadowFore.get(),
                m_pShadowPattern.get());
}

void CFillShadowDlg::OnShadowBackgnd()
{
    ChooseColor(m_nShadowBack, m_bShadowBackChanged, IDC_SHADOW_BACK_LABEL, m_pShadowBack.get(),
                m_pShadowPattern.get());
}

// Records the change but not the new pattern, which stays in the list control until OnOK reads it.
void CFillShadowDlg::OnSelchangeFillPattern()
{
    MarkChanged(m_bFillPatternChanged, IDC_FILL_PATTERN_LABEL);
}

void CFillShadowDlg::OnSelchangeShadowPattern()
{
    MarkChanged(m_bShadowPatternChanged, IDC_SHADOW_PATTERN_LABEL);
}

// Both lists are read before the base class handles OK, since the wrappers are gone once OnDestroy
// has run. A negative value means no selection and must not reach a member as a code.
void CFillShadowDlg::OnOK()
{
    const int nShadow = static_cast<int>(m_pShadowPattern->GetValue());
    if (nShadow >= 0)
        m_nShadowPattern = nShadow;
    const int nFill = static_cast<int>(m_pFillPattern->GetValue());
    // The item index goes back through the translation, the reverse of the step in OnInitDialog,
    // so that a graded fill is returned as 50 to 53 and not as its place in the list.
    if (nFill >= 0)
        m_nFillPattern = PatternCodeOfItem(nFill, m_nPatterns);
    CParentDlg::OnOK();
}

void CFillShadowDlg::OnCancel()
{
    // The loop is bounded by what was saved, so with nothing saved it restores nothing. An entry
    // added to kRunValues is saved and restored without further change here.
    for (size_t i = 0; i < m_handedIn.size(); ++i)
        this->*kRunValues[i] = m_handedIn[i];
    CParentDlg::OnCancel();
}

// Resetting an empty pointer does nothing, so this may be called before the controls are made and
// again from OnDestroy.
void CFillShadowDlg::DeleteControls()
{
    m_pFillFore.reset();
    m_pFillBack.reset();
    m_pFillPattern.reset();
    m_pShadowFore.reset();
    m_pShadowBack.reset();
    m_pShadowPattern.reset();
}

void CFillShadowDlg::OnDestroy()
{
    // The wrappers are released before the base class handles the destruction, while the dialog's
    // window still exists.
    DeleteControls();
    CParentDlg::OnDestroy();
}

UINT CFillShadowDlg::GetHelpTopic() const
{
    return kFillHelpTopic;
}
