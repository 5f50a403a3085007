// CDrawPropPage: the document properties sheet's "Page" page: the page's
// orientation and its size, a row of the standard or the metric list or a
// custom width and height typed in the sheet's unit. One of the two lists
// and the custom fields shows at a time, after the size kind.
#pragma once

#include <memory>

#include "dialogs/Control.h"
#include "dialogs/OptionPage.h"
#include "dialogs/PageSizeChoice.h"

class CDrawPropPage : public COptionPage {
    DECLARE_DYNCREATE(CDrawPropPage)
public:
    CDrawPropPage();
    ~CDrawPropPage() override;

    static constexpr int kStandard = CPageSizeChoice::kStandard;
    static constexpr int kMetric = CPageSizeChoice::kMetric;
    static constexpr int kCustom = CPageSizeChoice::kCustom;

    int m_nOrientation = 1;    // 1 portrait, 2 landscape
    int m_nPageSizeKind = 1;   // kStandard, kMetric or kCustom
    int m_nPageSizeIndex = 1;  // row of the standard or the metric list
    CString m_strPageWidth;    // custom size, text in the sheet's unit
    CString m_strPageHeight;

protected:
    BOOL OnInitDialog() override;
    // Takes the list's row, or checks the custom width and height: a size
    // that is not above 0 is refused (message, old text back, focus).
    BOOL OnKillActive() override;
    void DeleteControls() override;
    afx_msg void OnChangeSizeX();
    afx_msg void OnChangeSizeY();
    afx_msg void OnChangeComboStandart();
    afx_msg void OnChangeComboMetric();
    afx_msg void OnStan();
    afx_msg void OnMetric();
    afx_msg void OnCustom();
    afx_msg void OnPort();
    afx_msg void OnLand();
    DECLARE_MESSAGE_MAP()

private:
    // A custom side typed in its field, checked; FALSE refuses it.
    BOOL AcceptSide(CControl& field, CString& strSide);

    std::unique_ptr<CPageSizeChoice> m_pSize;
    std::unique_ptr<CControl> m_pPortrait;
    std::unique_ptr<CControl> m_pLandscape;
};
