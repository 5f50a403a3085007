// CDrawPropPage: the size kind's place shown, the lists' rows and the
// custom sides read, and the orientation.
#include "dialogs/DrawPropPage.h"

#include "dialogs/DocumSheet.h"
#include "platform/user/ControlCodes.h"
#include "resources/PellomarIds.h"

// Edits a page size that is either a list row or two typed sides, plus the orientation. The size
// buttons' handlers record the kind and have m_pSize show its place; the list and kill-focus
// handlers copy the current choice into members. OnKillActive settles the size for the kind in
// force, and only custom sides can be refused there, through AcceptSide.
IMPLEMENT_DYNCREATE(CDrawPropPage, COptionPage)

BEGIN_MESSAGE_MAP(CDrawPropPage, COptionPage)
ON_EN_KILLFOCUS(IDC_PAGE_WIDTH, OnChangeSizeX)
ON_EN_KILLFOCUS(IDC_PAGE_HEIGHT, OnChangeSizeY)
ON_CBN_SELCHANGE(IDC_PAGE_STANDARD_LIST, OnChangeComboStandart)
ON_CBN_SELCHANGE(IDC_PAGE_METRIC_LIST, OnChangeComboMetric)
ON_BN_CLICKED(IDC_PAGE_STANDARD, OnStan)
ON_BN_CLICKED(IDC_PAGE_METRIC, OnMetric)
ON_BN_CLICKED(IDC_PAGE_CUSTOM, OnCustom)
ON_BN_CLICKED(IDC_PAGE_PORTRAIT, OnPort)
ON_BN_CLICKED(IDC_PAGE_LANDSCAPE, OnLand)
END_MESSAGE_MAP()

namespace {

constexpr CPageSizeChoice::Ids kSizeIds = {
    IDC_PAGE_STANDARD,    IDC_PAGE_METRIC, IDC_PAGE_CUSTOM, IDC_PAGE_STANDARD_LIST,
    IDC_PAGE_METRIC_LIST, IDC_PAGE_WIDTH,  IDC_PAGE_TIMES,  IDC_PAGE_HEIGHT,
};

}  // namespace

CDrawPropPage::CDrawPropPage()
    : COptionPage(IDD_DOC_PAGE)
{
}

CDrawPropPage::~CDrawPropPage() = default;

BOOL CDrawPropPage::OnInitDialog()
{
    COptionPage::OnInitDialog();
    if (!MakeControls([this] {
            m_pSize = std::make_unique<CPageSizeChoice>(this, kSizeIds);
            m_pPortrait = std::make_unique<CControl>(this, IDC_PAGE_PORTRAIT, ctlButton);
            m_pLandscape = std::make_unique<CControl>(this, IDC_PAGE_LANDSCAPE, ctlButton);
        }))
        return FALSE;
    // Show's answer replaces the kind, so the test below and OnKillActive work with what Show
    // returned, not with the caller's value.
    m_nPageSizeKind = m_pSize->Show(m_nPageSizeKind, m_nPageSizeIndex);
    if (m_nPageSizeKind == kCustom) {
        m_pSize->m_width.SetText(m_strPageWidth);
        m_pSize->m_height.SetText(m_strPageHeight);
    }
    // Any value but 2 becomes portrait: a 0 or 7 from the caller opens, and is kept, as 1.
    if (m_nOrientation != 2) {
        m_nOrientation = 1;
        m_pPortrait->SetValue(BST_CHECKED);
    } else {
        m_pLandscape->SetValue(BST_CHECKED);
    }
    return TRUE;
}

BOOL CDrawPropPage::OnKillActive()
{
    switch (m_nPageSizeKind) {
    case kMetric:
        m_nPageSizeIndex = m_pSize->SelectedRow(kMetric);
        return TRUE;
    case kCustom:
        // The height is checked only after the width passes, so one attempt to leave the page
        // raises at most one refusal.
        return AcceptSide(m_pSize->m_width, m_strPageWidth) && AcceptSide(m_pSize->m_height, m_strPageHeight);
    default:
        m_nPageSizeKind = kStandard;
        m_nPageSizeIndex = m_pSize->SelectedRow(kStandard);
        return TRUE;
    }
}

BOOL CDrawPropPage::AcceptSide(CControl& field, CString& strSide)
{
    // Null when the parent is not a CDocumSheet; the length is then parsed in unit 0.
    const auto* pSheet = DYNAMIC_DOWNCAST(CDocumSheet, GetParentSheet());
    CString strText;
    field.GetText(strText);
    if (ParseLength(strText, pSheet != nullptr ? pSheet->GetUnits() : 0) <= 0)
        return RefuseField(IDS_VALUE_NOT_POSITIVE, field, strSide);
    strSide = strText;
    return TRUE;
}

void CDrawPropPage::DeleteControls()
{
    m_pSize.reset();
    m_pPortrait.reset();
    m_pLandscape.reset();
}

// m_pSize is null until OnInitDialog makes it and again after DeleteControls; a focus loss at such
// a time is ignored. The text is stored unchecked, which lets OnCustom show it again after a
// switch to a list.
void CDrawPropPage::OnChangeSizeX()
{
    if (m_pSize)
        m_pSize->m_width.GetText(m_strPageWidth);
}

void CDrawPropPage::OnChangeSizeY()
{
    if (m_pSize)
        m_pSize->m_height.GetText(m_strPageHeight);
}

void CDrawPropPage::OnChangeComboStandart()
{
    m_nPageSizeIndex = m_pSize->SelectedRow(kStandard);
}

void CDrawPropPage::OnChangeComboMetric()
{
    m_nPageSizeIndex = m_pSize->SelectedRow(kMetric);
}

void CDrawPropPage::OnStan()
{
    // m_nPageSizeIndex may still hold the metric list's row here; OnKillActive overwrites it with
    // the standard list's.
    m_nPageSizeKind = kStandard;
    m_pSize->ShowPlace(kStandard);
}

void CDrawPropPage::OnMetric()
{
    m_nPageSizeKind = kMetric;
    m_pSize->ShowPlace(kMetric);
}

void CDrawPropPage::OnCustom()
{
    m_nPageSizeKind = kCustom;
    m_pSize->ShowPlace(kCustom);
    m_pSize->m_width.SetText(m_strPageWidth);
    m_pSize->m_height.SetText(m_strPageHeight);
}

void CDrawPropPage::OnPort()
{
    m_nOrientation = 1;
}

void CDrawPropPage::OnLand()
{
    m_nOrientation = 2;
}
