// CSetingPage: the document properties sheet's "Settings" page: the unit of
// measure (the one the whole sheet shows lengths in), the undo depth, the
// snap sensitivity and the shadow offset.
#pragma once

#include <memory>

#include "dialogs/Control.h"
#include "dialogs/OptionPage.h"

class CSetingPage : public COptionPage {
    DECLARE_DYNCREATE(CSetingPage)
public:
    CSetingPage();
    ~CSetingPage() override;

    CString m_strUndoDepth;  // integer text
    CString m_strSnap;       // integer text, pixels
    int m_nUnits = 0;        // row of the units list
    CString m_strShadowRight;
    CString m_strShadowDown;

protected:
    BOOL OnInitDialog() override;
    // Refuses an undo depth outside 1 to 1000 and a snap sensitivity below
    // 1 (message, old text back, focus); takes the rest as typed.
    BOOL OnKillActive() override;
    void DeleteControls() override;
    // A new unit re-expresses the sheet's lengths in it: the shadow offset,
    // the Page page's custom size and a margin typed on the Printing page.
    afx_msg void OnChangeComboMeasure();
    DECLARE_MESSAGE_MAP()

private:
    std::unique_ptr<CControl> m_pUnits;
    std::unique_ptr<CControl> m_pUndoDepth;
    std::unique_ptr<CControl> m_pSnap;
    std::unique_ptr<CControl> m_pShadowRight;
    std::unique_ptr<CControl> m_pShadowDown;
};
