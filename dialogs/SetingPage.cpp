// CSetingPage: the unit list and its change, which re-expresses the sheet's
// lengths, and the checks of the undo depth and the snap sensitivity.
#include "dialogs/SetingPage.h"

#include <cstdlib>

#include "dialogs/DocumSheet.h"
#include "dialogs/DrawPropPage.h"
#include "dialogs/PrintPropPage.h"
#include "platform/user/ControlCodes.h"
#include "resources/PellomarIds.h"

// Runs a property page whose members carry the values and whose control wrappers exist from
// OnInitDialog until DeleteControls. Initialisation copies the members into the fields, and
// OnKillActive checks the fields and copies them back. A new row in the unit list acts at once,
// without waiting for OnKillActive: its handler reaches the other pages through the parent sheet
// and rewrites their length texts, because m_nUnits and those texts must change together.
IMPLEMENT_DYNCREATE(CSetingPage, COptionPage)

BEGIN_MESSAGE_MAP(CSetingPage, COptionPage)
ON_CBN_SELCHANGE(IDC_SET_UNITS, OnChangeComboMeasure)
END_MESSAGE_MAP()

namespace {

constexpr int kMaxUndoDepth = 1000;

// A text field of another page of the sheet, null while that page has no
// window.
CWnd* FieldOf(CPropertyPage* pPage, int nID)
{
    // A property sheet creates a page's window when the page is first shown, so a page not yet
    // visited has no field to give.
    return pPage != nullptr && pPage->GetSafeHwnd() != nullptr ? pPage->GetDlgItem(nID) : nullptr;
}

}  // namespace

CSetingPage::CSetingPage()
    : COptionPage(IDD_DOC_SETTINGS)
{
}

CSetingPage::~CSetingPage() = default;

BOOL CSetingPage::OnInitDialog()
{
    COptionPage::OnInitDialog();
    if (!MakeControls([this] {
            m_pUnits = std::make_unique<CControl>(this, IDC_SET_UNITS, ctlComboBox);
            m_pUndoDepth = std::make_unique<CControl>(this, IDC_SET_UNDO_DEPTH, ctlEdit);
            m_pSnap = std::make_unique<CControl>(this, IDC_SET_SNAP, ctlEdit);
            m_pShadowRight = std::make_unique<CControl>(this, IDC_SET_SHADOW_RIGHT, ctlEdit);
            m_pShadowDown = std::make_unique<CControl>(this, IDC_SET_SHADOW_DOWN, ctlEdit);
        }))
        return FALSE;
    m_pUnits->SetValue(m_nUnits);
    m_pShadowRight->SetText(m_strShadowRight);
    m_pShadowDown->SetText(m_strShadowDown);
    m_pSnap->SetText(m_strSnap);
    m_pUndoDepth->SetText(m_strUndoDepth);
    return TRUE;
}

BOOL CSetingPage::OnKillActive()
{
    CString strText;
    m_pUndoDepth->GetText(strText);
    const int nDepth = std::atoi(strText);
    // atoi stops at the first non-digit and gives 0 without digits: an empty field is refused,
    // while 12abc counts as 12 and is kept as typed.
    if (nDepth < 1 || nDepth > kMaxUndoDepth)
        return RefuseField(IDS_UNDO_DEPTH_RANGE, *m_pUndoDepth, m_strUndoDepth);
    // Stored before the snap check, so an accepted depth stays even when the snap sensitivity is
    // then refused.
    m_strUndoDepth = strText;
    m_pSnap->GetText(strText);
    if (std::atoi(strText) < 1)
        return RefuseField(IDS_INTEGER_NOT_POSITIVE, *m_pSnap, m_strSnap);
    m_strSnap = strText;
    m_pShadowRight->GetText(m_strShadowRight);
    m_pShadowDown->GetText(m_strShadowDown);
    const int nRow = static_cast<int>(m_pUnits->GetValue());
    // A negative row means no selection; the previous unit then stands.
    if (nRow >= 0)
        m_nUnits = nRow;
    return TRUE;
}

void CSetingPage::DeleteControls()
{
    m_pUnits.reset();
    m_pUndoDepth.reset();
    m_pSnap.reset();
    m_pShadowRight.reset();
    m_pShadowDown.reset();
}

void CSetingPage::OnChangeComboMeasure()
{
    const int nRow = static_cast<int>(m_pUnits->GetValue());
    if (nRow < 0)
        return;
    auto* pSheet = DYNAMIC_DOWNCAST(CDocumSheet, GetParentSheet());
    CDrawPropPage* pDraw = pSheet != nullptr ? pSheet->m_pDrawPage : nullptr;
    // The Printing page stores its margin in page units, not as text, so only a field that already
    // exists needs converting.
    CWnd* pMargin = FieldOf(pSheet != nullptr ? pSheet->m_pPrintPage : nullptr, IDC_PRINT_MARGIN);

    // The stored texts are converted: what was typed into the shadow fields
    // since they were last accepted is replaced.
    const double dRight = ParseLength(m_strShadowRight, m_nUnits);
    const double dDown = ParseLength(m_strShadowDown, m_nUnits);
    const double dWidth = pDraw != nullptr ? ParseLength(pDraw->m_strPageWidth, m_nUnits) : 0;
    const double dHeight = pDraw != nullptr ? ParseLength(pDraw->m_strPageHeight, m_nUnits) : 0;
    double dMargin = 0;
    if (pMargin != nullptr) {
        CString strMargin;
        pMargin->GetWindowText(strMargin);
        dMargin = ParseLength(strMargin, m_nUnits);
    }

    // The lengths above had to be read in the old unit first; switching earlier would read the
    // same texts in the new one.
    m_nUnits = nRow;
    m_strShadowRight = FormatLength(dRight, m_nUnits);
    m_strShadowDown = FormatLength(dDown, m_nUnits);
    m_pShadowRight->SetText(m_strShadowRight);
    m_pShadowDown->SetText(m_strShadowDown);
    // The stored size is converted even while that page has no window; its fields are updated only
    // where they exist.
    if (pDraw != nullptr) {
        pDraw->m_strPageWidth = FormatLength(dWidth, m_nUnits);
        pDraw->m_strPageHeight = FormatLength(dHeight, m_nUnits);
        if (CWnd* pWidth = FieldOf(pDraw, IDC_PAGE_WIDTH))
            pWidth->SetWindowText(pDraw->m_strPageWidth);
        if (CWnd* pHeight = FieldOf(pDraw, IDC_PAGE_HEIGHT))
            pHeight->SetWindowText(pDraw->m_strPageHeight);
    }
    if (pMargin != nullptr)
        pMargin->SetWindowText(FormatLength(dMargin, m_nUnits));
}
