// CPageSizeChoice: the kind's radio button, place and list rows.
#include "dialogs/PageSizeChoice.h"

#include "platform/user/ControlCodes.h"

// Switches one spot on the page between two lists and a pair of size fields. Show sets the
// starting state and calls ShowPlace, which can also run alone: it changes visibility only,
// leaving the radio buttons and list rows as they are.
CPageSizeChoice::CPageSizeChoice(CDialog* pPage, const Ids& ids)
    : m_standard(pPage, ids.nStandard, ctlButton)
    , m_metric(pPage, ids.nMetric, ctlButton)
    , m_custom(pPage, ids.nCustom, ctlButton)
    , m_standardList(pPage, ids.nStandardList, ctlComboBox)
    , m_metricList(pPage, ids.nMetricList, ctlComboBox)
    , m_width(pPage, ids.nWidth, ctlEdit)
    , m_times(pPage, ids.nTimes, ctlStatic)
    , m_height(pPage, ids.nHeight, ctlEdit)
{
}

int CPageSizeChoice::Show(int nKind, int nIndex)
{
    // A kind of 0 or 7 becomes kStandard here, before nIndex is used, so the index then picks a
    // row of the standard list.
    if (nKind != kMetric && nKind != kCustom)
        nKind = kStandard;
    ShowPlace(nKind);
    m_standardList.SetValue(nKind == kStandard ? nIndex : 0);
    m_metricList.SetValue(nKind == kMetric ? nIndex : 0);
    CControl& radio = nKind == kMetric ? m_metric : nKind == kCustom ? m_custom : m_standard;
    radio.SetValue(BST_CHECKED);
    return nKind;
}

void CPageSizeChoice::ShowPlace(int nKind)
{
    for (CControl* pCustomPart : {&m_width, &m_height, &m_times}) {
        if (nKind == kCustom)
            pCustomPart->Show();
        else
            pCustomPart->Hide();
    }
    if (nKind == kStandard)
        m_standardList.Show();
    else
        m_standardList.Hide();
    if (nKind == kMetric)
        m_metricList.Show();
    else
        m_metricList.Hide();
}

int CPageSizeChoice::SelectedRow(int nKind) const
{
    // After Show(kCustom, 4) with no later selection, kCustom gives 0 if the standard list has
    // rows, as Show put it on row 0.
    return static_cast<int>((nKind == kMetric ? m_metricList : m_standardList).GetValue());
}
