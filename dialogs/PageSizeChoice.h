// CPageSizeChoice: the page-size controls that the document's Page page and
// the preferences' Default page share: three radio buttons for the kind, the
// standard and the metric lists, and the custom width "X" height. The two
// lists and the custom fields lie in one place, where only the kind's shows.
#pragma once

#include "dialogs/Control.h"

class CPageSizeChoice {
public:
    static constexpr int kStandard = 1;
    static constexpr int kMetric = 2;
    static constexpr int kCustom = 3;

    // The controls' ids in the page's template.
    struct Ids {
        UINT nStandard;
        UINT nMetric;
        UINT nCustom;
        UINT nStandardList;
        UINT nMetricList;
        UINT nWidth;
        UINT nTimes;
        UINT nHeight;
    };

    // Binds the eight controls; throws as CControl does when one is missing.
    CPageSizeChoice(CDialog* pPage, const Ids& ids);

    // Shows a kind handed in by a caller: its radio button checked, its
    // place shown, its list on row nIndex and the other list on row 0. A
    // kind other than metric or custom is shown as standard; the answer is
    // the kind shown.
    int Show(int nKind, int nIndex);
    // Shows the kind's place and hides the other two.
    void ShowPlace(int nKind);
    // The selected row of the kind's list (standard for any other kind);
    // -1 when the list has none.
    int SelectedRow(int nKind) const;

    CControl m_standard;
    CControl m_metric;
    CControl m_custom;
    CControl m_standardList;
    CControl m_metricList;
    CControl m_width;
    CControl m_times;
    CControl m_height;
};
