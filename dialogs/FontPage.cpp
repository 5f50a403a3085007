// The font page: the values shown as handed in (mixed ones showing nothing
// definite), the change bits and marks of what the user touches, the colour
// dialog, the typed size read in points or in a length unit, and the face
// taken from the font list filled with the default printer's faces.
#include "dialogs/FontPage.h"

#include <cmath>

#include "dialogs/ColorButton.h"
#include "dialogs/ColorPalDlg.h"
#include "dialogs/DialogCommon.h"
#include "engine/cells/Measure.h"
#include "engine/cells/UnitTable.h"
#include "platform/base/NumberText.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/MessageBox.h"
#include "resources/PellomarIds.h"

namespace {

// The sizes the size list offers, in points.
constexpr int kListedSizes[] = {6, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
// The enumeration's charset that lists every family in each of its charsets.
constexpr unsigned char kEveryCharSet = 1;

CString SizeText(int nPoints)
{
    CString strText;
    strText.Format("%d", nPoints);
    return strText;
}

}  // namespace

// One pointer is shared by all objects of the class. The table is not copied, so it has to outlive
// the pages that draw from it.
COLORREF* CFontPage::m_pRGBArray = nullptr;

BEGIN_MESSAGE_MAP(CFontPage, COptionPage)
ON_CBN_SELENDOK(IDC_FONT_LIST, OnSelchangeFontCombo)
ON_CBN_SELCHANGE(IDC_FONT_LIST, OnSelchangeFontCombo)
ON_CBN_SELCHANGE(IDC_FONT_SIZE, OnSelchangeSizeCombo)
ON_CBN_EDITUPDATE(IDC_FONT_SIZE, OnSelchangeSizeCombo)
ON_BN_CLICKED(IDC_FONT_COLOR, OnColorBtn)
ON_BN_CLICKED(IDC_FONT_BOLD, OnBold)
ON_BN_CLICKED(IDC_FONT_ITALIC, OnItalic)
ON_BN_CLICKED(IDC_FONT_UNDERLINE, OnUnderline)
ON_BN_CLICKED(IDC_FONT_STRIKEOUT, OnStrikeOut)
ON_WM_DRAWITEM()
END_MESSAGE_MAP()

CFontPage::CFontPage()
    : COptionPage(IDD_FONT_PAGE)
{
}

CFontPage::~CFontPage() = default;

void CFontPage::set_palette(COLORREF* pColors)
{
    m_pRGBArray = pColors;
}

BOOL CFontPage::OnInitDialog()
{
    COptionPage::OnInitDialog();
    const BOOL bMade = MakeControls([this] {
        m_pFontLabel = std::make_unique<CControl>(this, IDC_FONT_LIST_LABEL, ctlStatic);
        m_pSizeLabel = std::make_unique<CControl>(this, IDC_FONT_SIZE_LABEL, ctlStatic);
        m_pSize = std::make_unique<CControl>(this, IDC_FONT_SIZE, ctlComboBox);
        m_pColorLabel = std::make_unique<CControl>(this, IDC_FONT_COLOR_LABEL, ctlStatic);
        m_pColor = std::make_unique<CControl>(this, IDC_FONT_COLOR, ctlOwnerDrawButton);
        m_pBold = std::make_unique<CControl>(this, IDC_FONT_BOLD, ctlButton);
        m_pItalic = std::make_unique<CControl>(this, IDC_FONT_ITALIC, ctlButton);
        m_pUnderline = std::make_unique<CControl>(this, IDC_FONT_UNDERLINE, ctlButton);
        m_pStrikeOut = std::make_unique<CControl>(this, IDC_FONT_STRIKEOUT, ctlButton);
    });
    if (!bMade)
        return FALSE;  // the sheet is ending as cancelled
    m_pBold->SetValue(m_values.nBold);
    m_pItalic->SetValue(m_values.nItalic);
    m_pUnderline->SetValue(m_values.nUnderline);
    m_pStrikeOut->SetValue(m_values.nStrikeOut);

    // Starts with no selection; the loop selects an entry if the size is a listed one.
    m_pSize->SetValue(-1);
    for (const int nSize : kListedSizes) {
        m_pSize->AddString(SizeText(nSize));
        // The last index is that of the item just added, which holds as long as the list appends
        // in order. Size 12, the sixth entry, is selected as index 5.
        if (nSize == m_values.nFontSize)
            m_pSize->SetValue(m_pSize->GetCount() - 1);
    }
    // Writing the text covers sizes outside the list, such as 13. A mixed size leaves the field
    // without a number.
    if (m_values.nFontSize != kMixedSize)
        m_pSize->SetText(SizeText(m_values.nFontSize));

    FillFontList();
    m_pColor->Redraw();
    // Cleared after the controls are filled, so that a bit set during the filling does not count
    // as the user's change.
    m_values.nChanged = 0;
    return FALSE;
}

void CFontPage::FillFontList()
{
    // Attaching comes first, since the enumeration and the selection below work on the control's
    // list.
    m_FontCombo.SubclassDlgItem(IDC_FONT_LIST, this);
    // The faces text is printed with. With no printer installed the DC
    // stays empty, and the list takes the screen's faces instead.
    CDC dc;
    if (CWinApp* pApp = AfxGetApp())
        pApp->CreatePrinterDC(dc);
    m_FontCombo.EnumFontFamiliesExA(dc, kEveryCharSet);
    // With an empty name, the sign of mixed faces, nothing is selected, and OnKillActive then
    // leaves the name empty.
    if (!m_values.strFontName.IsEmpty())
        m_FontCombo.SetCurFontName(m_values.strFontName, m_values.nCodePage);
    // The control came from the dialog template and was attached later, so CFontCombo::OnCreate
    // did not run; the tip and its timer are started here.
    m_FontCombo.InitCombo();
}

// Copies the controls into m_values when the page is left. FALSE keeps the page active, after the
// style values have been stored but before the face is read.
BOOL CFontPage::OnKillActive()
{
    if (!m_pSize)
        return TRUE;  // the page is ending before its controls were made
    m_values.nBold = m_pBold->GetValue();
    m_values.nItalic = m_pItalic->GetValue();
    m_values.nUnderline = m_pUnderline->GetValue();
    m_values.nStrikeOut = m_pStrikeOut->GetValue();
    // The size is parsed only if the user touched it. An untouched mixed size would otherwise be
    // read from an empty field and refused.
    if ((m_values.nChanged & kSizeChanged) && !ReadFontSize())
        return FALSE;
    m_FontCombo.GetCurFontName(m_values.strFontName, m_values.nCodePage);
    return TRUE;
}

BOOL CFontPage::ReadFontSize()
{
    CString strText;
    m_pSize->GetText(strText);
    int nPoints = 0;
    if (const UINT nMessage = ParseFontSize(strText, nPoints); nMessage != 0) {
        AfxMessageBox(nMessage, MB_OK | MB_ICONINFORMATION);
        m_pSize->SetFocus();
        return FALSE;
    }
    // The field is rewritten with the size as understood: "12.4" becomes 12, and a length becomes
    // its points. The member is set only after the text has passed.
    m_pSize->SetText(SizeText(nPoints));
    m_values.nFontSize = nPoints;
    return TRUE;
}

// Turns a number with an optional unit into whole points and answers 0, or the id of the message
// to show. The result is written even when the text is refused, so a caller must look at the
// answer first.
UINT CFontPage::ParseFontSize(const CString& strText, int& rnPoints)
{
    char* pEnd = nullptr;
    double dSize = platform::StrToDoubleComma(strText, &pEnd);
    // What follows the number is taken as the unit, with the blanks around it removed.
    CString strUnit(pEnd);
    strUnit.TrimLeft();
    strUnit.TrimRight();
    // The lookup's answer is one above the unit's index, hence the minus 1. Without a unit nUnit
    // is -1, and the number counts as points.
    const int nUnit = strUnit.IsEmpty() ? -1 : LookupUnitAbbreviation(strUnit) - 1;
    if (nUnit == UNIT_DEGREES || nUnit == UNIT_RADIANS)
        return IDS_NUMBER_NOT_VALID;  // an angle is no size
    // Goes through the units' common base. If a unit's factor is 72 times that of points, 0.5 of
    // it becomes 36 points.
    if (IsValidUnit(nUnit) && nUnit != UNIT_POINTS)
        dSize = dSize * GetUnitFactor(nUnit) / GetUnitFactor(UNIT_POINTS);
    // Adding a half and cutting off rounds positive sizes to the nearest point: 10.4 gives 10 and
    // 10.5 gives 11. For negative input, -2 becomes -1 and is reported as not positive, while -0.3
    // becomes 0 and fails the range test instead.
    const double dRounded = std::trunc(dSize + 0.5);
    rnPoints = platform::DoubleToInt(dRounded);
    if (dRounded < 0)
        return IDS_FONT_SIZE_NOT_POSITIVE;
    // Written as a negated range because comparisons with NaN are false; testing for below or
    // above the limits would let it through.
    if (!(dRounded >= kMinFontSize && dRounded <= kMaxFontSize))
        return IDS_NUMBER_NOT_VALID;  // zero, not a number, or larger than any device holds
    return 0;
}

// Sets the change bit alone; the face itself is fetched from the list in OnKillActive.
void CFontPage::OnSelchangeFontCombo()
{
    MarkPageChange(m_values.nChanged, kFaceChanged, m_pFontLabel.get());
}

void CFontPage::OnSelchangeSizeCombo()
{
    MarkPageChange(m_values.nChanged, kSizeChanged, m_pSizeLabel.get());
}

// Unlike the other values, the colour goes into m_values at once, as the button paints from there.
// It is held in an unsigned char, so the palette index has to lie within 0 to 255.
void CFontPage::OnColorBtn()
{
    int nIndex = m_values.nFontColor;
    if (ChooseColorIndex(m_pRGBArray, m_nPaletteSize, nIndex, this)) {
        MarkPageChange(m_values.nChanged, kColorChanged, m_pColorLabel.get());
        m_values.nFontColor = static_cast<unsigned char>(nIndex);
    }
    if (m_pColor)
        m_pColor->Redraw();
}

// Marks the first change of a style, then sets the box's next state itself. Unchecked becomes
// checked, and anything else becomes unchecked, so a box in the third, mixed state goes to
// unchecked on the first click and cannot return to mixed.
void CFontPage::ToggleStyle(CControl& box, int nBit)
{
    if (!(m_values.nChanged & nBit))
        MarkPageChange(m_values.nChanged, nBit, &box);
    box.SetValue(box.GetValue() == BST_UNCHECKED ? BST_CHECKED : BST_UNCHECKED);
}

void CFontPage::OnBold()
{
    // A click may arrive while the wrapper does not exist, before MakeControls or after
    // DeleteControls; the other style handlers test for the same reason.
    if (m_pBold)
        ToggleStyle(*m_pBold, kBoldChanged);
}

void CFontPage::OnItalic()
{
    if (m_pItalic)
        ToggleStyle(*m_pItalic, kItalicChanged);
}

void CFontPage::OnUnderline()
{
    if (m_pUnderline)
        ToggleStyle(*m_pUnderline, kUnderlineChanged);
}

void CFontPage::OnStrikeOut()
{
    if (m_pStrikeOut)
        ToggleStyle(*m_pStrikeOut, kStrikeOutChanged);
}

void CFontPage::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    switch (nIDCtl) {
    case IDC_FONT_LIST:
        // Windows sends owner-draw requests to the control's parent, so the page hands the list's
        // items on to the combo.
        m_FontCombo.DrawItem(lpDrawItemStruct);
        break;
    case IDC_FONT_COLOR:
        DrawColorButton(lpDrawItemStruct, PaletteColor(m_pRGBArray, m_nPaletteSize, m_values.nFontColor));
        break;
    default:
        COptionPage::OnDrawItem(nIDCtl, lpDrawItemStruct);
        break;
    }
}

// Afterwards m_pSize is null, which OnKillActive takes as the sign that there are no controls to
// read. The font combo is a direct member and is not touched here.
void CFontPage::DeleteControls()
{
    m_pFontLabel.reset();
    m_pSizeLabel.reset();
    m_pSize.reset();
    m_pColorLabel.reset();
    m_pColor.reset();
    m_pBold.reset();
    m_pItalic.reset();
    m_pUnderline.reset();
    m_pStrikeOut.reset();
}
