// CEPSProp: the "EPS Properties" dialog that the picture export shows before
// it writes Encapsulated PostScript: which objects to write, the
// AI-compatible pattern form and embedded fonts. The caller fills the
// public members, runs it modally and, after OK, reads them back.
#pragma once

#include <memory>

#include "dialogs/Control.h"
#include "dialogs/ParentDlg.h"

class CEPSProp : public CParentDlg {
public:
    explicit CEPSProp(CWnd* pParent = nullptr);
    ~CEPSProp() override;

    // 0 the whole page, 1 all objects, 2 the selected objects.
    int32_t m_nObjects = 1;
    // "AI-compatible patterns" as shown.
    BYTE m_bAIPatterns = 0;
    BYTE m_bEmbedFonts = 0;
    // The two pattern switches of the PostScript writer: OK sets both from
    // "AI-compatible patterns".
    BYTE m_bPsOption1 = 0;
    BYTE m_bPsOption2 = 0;
    // Whether shapes are selected: without, "Selected" cannot be chosen and
    // a mode of 2 opens as 1.
    BYTE m_bHasSelection = 1;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    UINT GetHelpTopic() const override;
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    std::unique_ptr<CControl> m_pSelected;
    std::unique_ptr<CControl> m_pAll;
    std::unique_ptr<CControl> m_pWholePage;
    std::unique_ptr<CControl> m_pAIPatterns;
    std::unique_ptr<CControl> m_pEmbedFonts;
};
