// The grid properties dialog: wrappers made at initialisation, the radio
// buttons switching between spacing fields and density lists, spacing
// fields normalised as they lose the focus, and the spacing check on OK.
#include "dialogs/RulGridDlg.h"

#include "engine/cells/Measure.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/MessageBox.h"
#include "resources/PellomarIds.h"

namespace {

// The help topic of this dialog in the program's help file.
constexpr UINT kGridHelpTopic = 32;
// The largest spacing at scale 1, in page units (320 mm).
constexpr double kMaxSpacing = 3200.0;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The number part of a typed length: digits, decimal marks (at most one in
// each number), blanks and the foot, inch and fraction marks, with a digit
// somewhere. The parser reads signs, exponents, "inf" and "nan" too, and
// stops quietly at anything else: such texts are not lengths a person set.
bool IsPlainNumberPart(const CString& strText)
{
    bool bDigit = false;
    int nMarks = 0;
    for (int i = 0; i < strText.GetLength(); ++i) {
        const char c = strText[i];
        if (IsDigit(c)) {
            bDigit = true;
            continue;
        }
        if (c == '.' || c == ',') {
            if (++nMarks > 1)
                return false;
            continue;
        }
        if (c != ' ' && c != '\'' && c != '"' && c != '/')
            return false;
        nMarks = 0;
    }
    return bDigit;
}

// A plain length: the number part, then optionally a blank and a known
// unit word (with one trailing '.').
bool IsPlainLength(CString strText)
{
    strText.TrimLeft();
    strText.TrimRight();
    const int nBlank = strText.ReverseFind(' ');
    CString strWord = strText.Mid(nBlank + 1);
    bool bWord = false;
    for (int i = 0; i < strWord.GetLength(); ++i)
        bWord = bWord || IsLetter(strWord[i]);
    if (bWord) {
        if (nBlank < 0 || LookupUnitAbbreviation(strWord) < 0)
            return false;
        strText = strText.Left(nBlank);
    }
    return IsPlainNumberPart(strText);
}

}  // namespace

BEGIN_MESSAGE_MAP(CRulGridDlg, CParentDlg)
ON_BN_CLICKED(IDC_GRID_FIXED, OnGridFixed)
ON_BN_CLICKED(IDC_GRID_NONFIXED, OnGridNonFixed)
ON_EN_KILLFOCUS(IDC_GRID_HORZ_SPACING, OnKillFocusMinH)
ON_EN_KILLFOCUS(IDC_GRID_VERT_SPACING, OnKillFocusMinV)
ON_BN_CLICKED(IDOK, OnEditOK)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CRulGridDlg::CRulGridDlg(CWnd* pParent)
    : CParentDlg(IDD_GRID_PROPERTIES, pParent)
{
}

CRulGridDlg::~CRulGridDlg() = default;

BOOL CRulGridDlg::OnInitDialog()
{
    CParentDlg::OnInitDialog();
    m_strError.LoadString(IDS_GRID_VALUE_INVALID);
    const BOOL bMade = MakeControls([this] {
        m_pFixed = std::make_unique<CControl>(this, IDC_GRID_FIXED, ctlButton);
        m_pNonFixed = std::make_unique<CControl>(this, IDC_GRID_NONFIXED, ctlButton);
        m_pVertGridList = std::make_unique<CControl>(this, IDC_GRID_VERT_DENSITY, ctlComboBox);
        m_pHorzGridList = std::make_unique<CControl>(this, IDC_GRID_HORZ_DENSITY, ctlComboBox);
        m_pHorzEdit = std::make_unique<CControl>(this, IDC_GRID_HORZ_SPACING, ctlEdit);
        m_pVertEdit = std::make_unique<CControl>(this, IDC_GRID_VERT_SPACING, ctlEdit);
    });
    if (!bMade)
        return TRUE;  // the dialog is ending, cancelled
    m_pHorzGridList->SetValue(m_nHorzGrid);
    m_pVertGridList->SetValue(m_nVertGrid);
    m_pFixed->SetValue(m_bFixed);
    m_pNonFixed->SetValue(m_bNonFixed);
    m_pHorzEdit->SetText(m_strHorz);
    m_pVertEdit->SetText(m_strVert);
    CheckDisable(m_bFixed != 0);
    return TRUE;
}

void CRulGridDlg::CheckDisable(int bFixed)
{
    CControl* const lists[] = {m_pHorzGridList.get(), m_pVertGridList.get()};
    CControl* const fields[] = {m_pHorzEdit.get(), m_pVertEdit.get()};
    for (CControl* pList : lists)
        bFixed ? pList->Disable() : pList->Enable();
    for (CControl* pField : fields)
        bFixed ? pField->Enable() : pField->Disable();
}

void CRulGridDlg::OnGridFixed()
{
    m_pFixed->SetValue(1);
    m_pNonFixed->SetValue(0);
    CheckDisable(TRUE);
}

void CRulGridDlg::OnGridNonFixed()
{
    m_pFixed->SetValue(0);
    m_pNonFixed->SetValue(1);
    CheckDisable(FALSE);
}

void CRulGridDlg::NormaliseField(CControl& field, CString& strText)
{
    field.GetText(strText);
    const double dValue = ParseMeasure(strText, m_nUnits);
    FormatMeasure(strText, dValue, m_nUnits, TRUE);
    field.SetText(strText);
}

void CRulGridDlg::OnKillFocusMinH()
{
    // A kill-focus can come while the window is being torn down.
    if (m_pHorzEdit)
        NormaliseField(*m_pHorzEdit, m_strHorz);
}

void CRulGridDlg::OnKillFocusMinV()
{
    if (m_pVertEdit)
        NormaliseField(*m_pVertEdit, m_strVert);
}

BOOL CRulGridDlg::ParseSpacing(const CString& strText, int nUnits, double dScale, double& dValue)
{
    if (!IsPlainLength(strText))
        return FALSE;
    CString strCopy = strText;
    const double dParsed = ParseMeasure(strCopy, nUnits);
    // NaN fails both comparisons.
    if (!(dParsed > 0.0 && dParsed <= kMaxSpacing * dScale))
        return FALSE;
    dValue = dParsed;
    return TRUE;
}

BOOL CRulGridDlg::CheckSpacing(CControl& field, CString& strText)
{
    field.GetText(strText);
    const double dMax = kMaxSpacing * m_dScale;
    double dValue = 0.0;
    if (ParseSpacing(strText, m_nUnits, m_dScale, dValue))
        return TRUE;
    CString strMax;
    FormatMeasure(strMax, dMax, m_nUnits, TRUE);
    AfxMessageBox(m_strError + " " + strMax, MB_OK | MB_ICONEXCLAMATION);
    field.SetFocus();
    return FALSE;
}

void CRulGridDlg::OnEditOK()
{
    // The choices are read back even when a spacing is refused.
    m_nHorzGrid = static_cast<int>(m_pHorzGridList->GetValue());
    m_nVertGrid = static_cast<int>(m_pVertGridList->GetValue());
    m_bFixed = static_cast<int>(m_pFixed->GetValue());
    m_bNonFixed = static_cast<int>(m_pNonFixed->GetValue());
    if (m_bFixed) {
        if (!CheckSpacing(*m_pHorzEdit, m_strHorz) || !CheckSpacing(*m_pVertEdit, m_strVert))
            return;
    }
    CParentDlg::OnOK();
}

void CRulGridDlg::OnDestroy()
{
    m_pFixed.reset();
    m_pNonFixed.reset();
    m_pVertGridList.reset();
    m_pHorzGridList.reset();
    m_pHorzEdit.reset();
    m_pVertEdit.reset();
    CParentDlg::OnDestroy();
}

UINT CRulGridDlg::GetHelpTopic() const
{
    return kGridHelpTopic;
}
