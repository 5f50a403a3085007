// The line properties dialog: the lists show their members at start (a
// weight that is not one of the listed ones leaves its list without a
// selection), the first change of each marks its label, the colour button
// runs the colour dialog, and OK reads back every list that holds a
// selection; a list without one gives its member back as it was handed in.
#include "dialogs/LinepropDlg.h"

#include "dialogs/ColorButton.h"
#include "dialogs/ColorPalDlg.h"
#include "dialogs/ItemPainters.h"
#include "platform/user/ControlCodes.h"
#include "resources/PellomarIds.h"

namespace {

constexpr UINT kLineHelpTopic = 25;
// Width items: item 0 is a weight of 1, item i (1-7) a weight of i x 4.
constexpr int kWidthItems = 8;
constexpr int kWidthStep = 4;

// The inverse of the reading in OnOK: 1 gives item 0, 4 gives item 1 and 28 gives item 7. 0, 6 and
// 32 give -1: the first is not positive, the second no multiple of 4, and the third would be item
// 8, past the end of the list.
int WidthItemOf(int nWidth)
{
    if (nWidth == 1)
        return 0;
    if (nWidth > 0 && nWidth % kWidthStep == 0 && nWidth / kWidthStep < kWidthItems)
        return nWidth / kWidthStep;
    return -1;
}

// The list's selection, or the value kept when it has none.
int SelectionOr(const CControl& list, int nKept)
{
    // A list without a selection answers a negative value, which must not reach a member as if it
    // were an index.
    const int nSel = static_cast<int>(list.GetValue());
    return nSel >= 0 ? nSel : nKept;
}

// What a run may change: Cancel puts these back.
constexpr int CLinepropDlg::*kRunValues[] = {
    &CLinepropDlg::m_bStyleChanged, &CLinepropDlg::m_bWidthChanged, &CLinepropDlg::m_bColorChanged,
    &CLinepropDlg::m_bBeginChanged, &CLinepropDlg::m_bEndChanged,   &CLinepropDlg::m_bSizeChanged,
    &CLinepropDlg::m_nStyle,        &CLinepropDlg::m_nWidth,        &CLinepropDlg::m_nColor,
    &CLinepropDlg::m_nBeginArrow,   &CLinepropDlg::m_nEndArrow,     &CLinepropDlg::m_nArrowSize,
};

}  // namespace

// Windows sends CBN_SELCHANGE for a choice made by the user, not for a CB_SETCURSEL from the
// program.
BEGIN_MESSAGE_MAP(CLinepropDlg, CParentDlg)
ON_CBN_SELCHANGE(IDC_LINE_STYLE, OnSelchangeLineStyles)
ON_CBN_SELCHANGE(IDC_LINE_WIDTH, OnSelchangeLineWidth)
ON_CBN_SELCHANGE(IDC_ARROW_BEGIN, OnSelchangeArrowStylesBeg)
ON_CBN_SELCHANGE(IDC_ARROW_END, OnSelchangeArrowStylesEnd)
ON_CBN_SELCHANGE(IDC_ARROW_SIZE, OnSelchangeArrowSize)
ON_CBN_CLOSEUP(IDC_LINE_STYLE, OnCloseupLineStyles)
ON_CBN_CLOSEUP(IDC_LINE_WIDTH, OnCloseupLineWidth)
ON_BN_CLICKED(IDC_LINE_COLOR, OnChooseColor)
ON_WM_DRAWITEM()
ON_WM_MEASUREITEM()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CLinepropDlg::CLinepropDlg(CWnd* pParent)
    : CParentDlg(IDD_LINE_PROPERTIES, pParent)
{
}

CLinepropDlg::~CLinepropDlg() = default;

BOOL CLinepropDlg::OnInitDialog()
{
    CParentDlg::OnInitDialog();
    // Cleared first so that the same object can be run more than once. The values are taken before
    // any control is made, in the order of kRunValues, which OnCancel relies on to match them up
    // again.
    m_handedIn.clear();
    for (int CLinepropDlg::*pValue : kRunValues)
        m_handedIn.push_back(this->*pValue);
    const BOOL bMade = MakeControls([this] {
        m_pStyle = std::make_unique<CControl>(this, IDC_LINE_STYLE, ctlComboBox);
        m_pWidth = std::make_unique<CControl>(this, IDC_LINE_WIDTH, ctlComboBox);
        m_pColor = std::make_unique<CControl>(this, IDC_LINE_COLOR, ctlOwnerDrawButton);
        m_pBegin = std::make_unique<CControl>(this, IDC_ARROW_BEGIN, ctlComboBox);
        m_pEnd = std::make_unique<CControl>(this, IDC_ARROW_END, ctlComboBox);
        m_pSize = std::make_unique<CControl>(this, IDC_ARROW_SIZE, ctlComboBox);
    });
    if (!bMade)
        return TRUE;  // the dialog is ending, cancelled
    m_pStyle->SetValue(m_nStyle);
    // A weight that has no item yields -1 and leaves the list without a selection; m_nWidth then
    // survives OK unchanged.
    m_pWidth->SetValue(WidthItemOf(m_nWidth));
    m_pBegin->SetValue(m_nBeginArrow);
    m_pEnd->SetValue(m_nEndArrow);
    m_pSize->SetValue(m_nArrowSize);

    CControl* pOpen = m_nFocus == 1 ? m_pStyle.get()
        : m_nFocus == 2             ? m_pWidth.get()
        : m_nFocus == 4             ? m_pBegin.get()
                                    : nullptr;
    // Returning TRUE lets Windows give the focus to the first control. The path below sets the
    // focus itself and therefore has to return FALSE.
    if (pOpen == nullptr)
        return TRUE;
    pOpen->ShowDropDown(TRUE);
    pOpen->SetFocus();
    return FALSE;
}

// Only the flag and the label change here, as in the other list handlers; the member keeps its old
// value until OnOK reads the list.
void CLinepropDlg::OnSelchangeLineStyles()
{
    MarkChanged(m_bStyleChanged, IDC_LINE_STYLE_LABEL);
}

void CLinepropDlg::OnSelchangeLineWidth()
{
    MarkChanged(m_bWidthChanged, IDC_LINE_WIDTH_LABEL);
}

void CLinepropDlg::OnSelchangeArrowStylesBeg()
{
    MarkChanged(m_bBeginChanged, IDC_ARROW_BEGIN_LABEL);
}

void CLinepropDlg::OnSelchangeArrowStylesEnd()
{
    MarkChanged(m_bEndChanged, IDC_ARROW_END_LABEL);
}

void CLinepropDlg::OnSelchangeArrowSize()
{
    MarkChanged(m_bSizeChanged, IDC_ARROW_SIZE_LABEL);
}

void CLinepropDlg::OnCloseupLineStyles()
{
}

void CLinepropDlg::OnCloseupLineWidth()
{
}

// Works on a copy of the index, so a cancelled colour dialog leaves m_nColor alone. Unlike the
// list values, an accepted colour goes into the member at once, because OnDrawItem paints the
// button from it; OnCancel takes it back through m_handedIn.
void CLinepropDlg::OnChooseColor()
{
    int nIndex = m_nColor;
    if (ChooseColorIndex(m_pColors, m_nPaletteSize, nIndex, this)) {
        MarkChanged(m_bColorChanged, IDC_LINE_COLOR_LABEL);
        m_nColor = nIndex;
    }
    if (m_pColor)
        m_pColor->Redraw();
}

// The line lists share one wrapper and differ only in the painter they pass, so a painter must
// keep the signature of DrawStyleItems. The arrow size list has no case here and falls to the base
// class.
void CLinepropDlg::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    switch (nIDCtl) {
    case IDC_LINE_COLOR:
        DrawColorButton(lpDrawItemStruct, PaletteColor(m_pColors, m_nPaletteSize, m_nColor));
        break;
    case IDC_LINE_STYLE:
        DrawOwnerListItem(lpDrawItemStruct, DrawStyleItems);
        break;
    case IDC_LINE_WIDTH:
        DrawOwnerListItem(lpDrawItemStruct, DrawWidthItem);
        break;
    case IDC_ARROW_BEGIN:
        DrawOwnerListItem(lpDrawItemStruct, DrawBeginArrowItem);
        break;
    case IDC_ARROW_END:
        DrawOwnerListItem(lpDrawItemStruct, DrawEndArrowItem);
        break;
    default:
        CParentDlg::OnDrawItem(nIDCtl, lpDrawItemStruct);
        break;
    }
}

void CLinepropDlg::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    CParentDlg::OnMeasureItem(nIDCtl, lpMeasureItemStruct);
}

// Reads the lists while their controls still exist, then lets the base class end the dialog. The
// colour needs no reading, since OnChooseColor has already stored it.
void CLinepropDlg::OnOK()
{
    m_nStyle = SelectionOr(*m_pStyle, m_nStyle);
    const int nWidthItem = static_cast<int>(m_pWidth->GetValue());
    // Turns the item back into a weight: item 0 is 1 and item 7 is 28. Without a selection an
    // unlisted weight such as 6 stays as it was handed in.
    if (nWidthItem >= 0)
        m_nWidth = nWidthItem == 0 ? 1 : nWidthItem * kWidthStep;
    m_nBeginArrow = SelectionOr(*m_pBegin, m_nBeginArrow);
    m_nEndArrow = SelectionOr(*m_pEnd, m_nEndArrow);
    m_nArrowSize = SelectionOr(*m_pSize, m_nArrowSize);
    CParentDlg::OnOK();
}

void CLinepropDlg::OnCancel()
{
    // Runs over the saved values rather than over kRunValues, so nothing is overwritten if none
    // were saved. A member added to kRunValues is saved and restored without a change here.
    for (size_t i = 0; i < m_handedIn.size(); ++i)
        this->*kRunValues[i] = m_handedIn[i];
    CParentDlg::OnCancel();
}

// Drops the control objects before the base class handles the message. OnInitDialog makes new ones
// if the dialog runs again, and m_pColor is null in between, which is why OnChooseColor tests it.
void CLinepropDlg::OnDestroy()
{
    m_pStyle.reset();
    m_pWidth.reset();
    m_pColor.reset();
    m_pBegin.reset();
    m_pEnd.reset();
    m_pSize.reset();
    CParentDlg::OnDestroy();
}

UINT CLinepropDlg::GetHelpTopic() const
{
    return kLineHelpTopic;
}
