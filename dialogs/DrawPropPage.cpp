// CDrawPropPage: the size kind's place shown, the lists' rows and the
// custom sides read, and the orientation.
#include "dialogs/DrawPropPage.h"

#include "dialogs/DocumSheet.h"
#include "platform/user/ControlCodes.h"
#include "resources/PellomarIds.h"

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

CDrawPropPage::CDrawPropPage()
    : COptionPage(IDD_DOC_PAGE)
{
}

CDrawPropPage::~CDrawPropPage() = default;

BOOL CDrawPropPage::OnInitDialog()
{
    COptionPage::OnInitDialog();
    if (!MakeControls([this] {
            m_pStandardList = std::make_unique<CControl>(this, IDC_PAGE_STANDARD_LIST, ctlComboBox);
            m_pMetricList = std::make_unique<CControl>(this, IDC_PAGE_METRIC_LIST, ctlComboBox);
            m_pWidth = std::make_unique<CControl>(this, IDC_PAGE_WIDTH, ctlEdit);
            m_pHeight = std::make_unique<CControl>(this, IDC_PAGE_HEIGHT, ctlEdit);
            m_pTimes = std::make_unique<CControl>(this, IDC_PAGE_TIMES, ctlStatic);
            m_pPortrait = std::make_unique<CControl>(this, IDC_PAGE_PORTRAIT, ctlButton);
            m_pLandscape = std::make_unique<CControl>(this, IDC_PAGE_LANDSCAPE, ctlButton);
            m_pStandard = std::make_unique<CControl>(this, IDC_PAGE_STANDARD, ctlButton);
            m_pMetric = std::make_unique<CControl>(this, IDC_PAGE_METRIC, ctlButton);
            m_pCustom = std::make_unique<CControl>(this, IDC_PAGE_CUSTOM, ctlButton);
        }))
        return FALSE;
    if (m_nPageSizeKind != kMetric && m_nPageSizeKind != kCustom)
        m_nPageSizeKind = kStandard;
    ShowKind(m_nPageSizeKind);
    switch (m_nPageSizeKind) {
    case kMetric:
        m_pMetricList->SetValue(m_nPageSizeIndex);
        m_pStandardList->SetValue(0);
        m_pMetric->SetValue(BST_CHECKED);
        break;
    case kCustom:
        m_pWidth->SetText(m_strPageWidth);
        m_pHeight->SetText(m_strPageHeight);
        m_pStandardList->SetValue(0);
        m_pMetricList->SetValue(0);
        m_pCustom->SetValue(BST_CHECKED);
        break;
    default:
        m_pMetricList->SetValue(0);
        m_pStandardList->SetValue(m_nPageSizeIndex);
        m_pStandard->SetValue(BST_CHECKED);
        break;
    }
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
        m_nPageSizeIndex = static_cast<int>(m_pMetricList->GetValue());
        return TRUE;
    case kCustom:
        return AcceptSide(*m_pWidth, m_strPageWidth) && AcceptSide(*m_pHeight, m_strPageHeight);
    default:
        m_nPageSizeKind = kStandard;
        m_nPageSizeIndex = static_cast<int>(m_pStandardList->GetValue());
        return TRUE;
    }
}

BOOL CDrawPropPage::AcceptSide(CControl& field, CString& strSide)
{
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
    m_pStandardList.reset();
    m_pMetricList.reset();
    m_pWidth.reset();
    m_pHeight.reset();
    m_pTimes.reset();
    m_pPortrait.reset();
    m_pLandscape.reset();
    m_pStandard.reset();
    m_pMetric.reset();
    m_pCustom.reset();
}

void CDrawPropPage::ShowKind(int nKind)
{
    for (CControl* pCustomPart : {m_pWidth.get(), m_pHeight.get(), m_pTimes.get()}) {
        if (nKind == kCustom)
            pCustomPart->Show();
        else
            pCustomPart->Hide();
    }
    if (nKind == kStandard)
        m_pStandardList->Show();
    else
        m_pStandardList->Hide();
    if (nKind == kMetric)
        m_pMetricList->Show();
    else
        m_pMetricList->Hide();
}

void CDrawPropPage::OnChangeSizeX()
{
    if (m_pWidth)
        m_pWidth->GetText(m_strPageWidth);
}

void CDrawPropPage::OnChangeSizeY()
{
    if (m_pHeight)
        m_pHeight->GetText(m_strPageHeight);
}

void CDrawPropPage::OnChangeComboStandart()
{
    m_nPageSizeIndex = static_cast<int>(m_pStandardList->GetValue());
}

void CDrawPropPage::OnChangeComboMetric()
{
    m_nPageSizeIndex = static_cast<int>(m_pMetricList->GetValue());
}

void CDrawPropPage::OnStan()
{
    m_nPageSizeKind = kStandard;
    ShowKind(kStandard);
}

void CDrawPropPage::OnMetric()
{
    m_nPageSizeKind = kMetric;
    ShowKind(kMetric);
}

void CDrawPropPage::OnCustom()
{
    m_nPageSizeKind = kCustom;
    ShowKind(kCustom);
    m_pWidth->SetText(m_strPageWidth);
    m_pHeight->SetText(m_strPageHeight);
}

void CDrawPropPage::OnPort()
{
    m_nOrientation = 1;
}

void CDrawPropPage::OnLand()
{
    m_nOrientation = 2;
}
