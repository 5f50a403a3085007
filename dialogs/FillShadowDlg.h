// CFillShadowDlg: the "Fill & Shadow" dialog: foreground and background
// colour and pattern of a shape's fill and of its shadow. The caller fills
// the public members, runs it modally and, after OK, applies the
// properties whose change flag is set; after Cancel the members are as it
// set them.
#pragma once

#include <memory>
#include <vector>

#include "dialogs/Control.h"
#include "dialogs/ParentDlg.h"

class CFillShadowDlg : public CParentDlg {
public:
    explicit CFillShadowDlg(CWnd* pParent = nullptr);
    ~CFillShadowDlg() override;

    // Set to 1 by the first change of each property.
    int m_bShadowPatternChanged = 0;
    int m_bShadowForeChanged = 0;
    int m_bShadowBackChanged = 0;
    int m_bFillBackChanged = 0;
    int m_bFillPatternChanged = 0;
    int m_bFillForeChanged = 0;
    // Colour indices of the fill.
    int m_nFillFore = 0;
    int m_nFillBack = 0;
    // Fill code: 0 none, 1 solid, 2 to m_nPatterns + 1 a pattern, 50-53 a
    // graded fill.
    int m_nFillPattern = 0;
    // Colour indices and code of the shadow (no graded fills).
    int m_nShadowFore = 0;
    int m_nShadowBack = 0;
    int m_nShadowPattern = 0;
    // The colour table (not owned) and its length.
    COLORREF* m_pColors = nullptr;
    int m_nPaletteSize = 0;
    // The pattern bits (not owned), 16 bytes a pattern, and their count.
    const BYTE* m_pPatterns = nullptr;
    BYTE m_nPatterns = 0;
    // 1 opens the fill pattern list at start, 2 the shadow's.
    int m_nFocus = 0;

    // Frees the control wrappers.
    void DeleteControls();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    UINT GetHelpTopic() const override;
    afx_msg void OnFillForgnd();
    afx_msg void OnFillBackgnd();
    afx_msg void OnShadowForgnd();
    afx_msg void OnShadowBackgnd();
    afx_msg void OnSelchangeFillPattern();
    afx_msg void OnSelchangeShadowPattern();
    afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    // Runs the colour dialog for one colour; the first change marks the
    // label and sets the flag. The group's pattern list and the button are
    // repainted either way.
    void ChooseColor(int& rnIndex, int& rbChanged, int nLabelID, CControl* pButton, CControl* pList);
    COLORREF ColorOf(int nIndex) const;

    std::unique_ptr<CControl> m_pFillFore;
    std::unique_ptr<CControl> m_pFillBack;
    std::unique_ptr<CControl> m_pFillPattern;
    std::unique_ptr<CControl> m_pShadowFore;
    std::unique_ptr<CControl> m_pShadowBack;
    std::unique_ptr<CControl> m_pShadowPattern;
    std::vector<int> m_handedIn;  // the members Cancel puts back
};
