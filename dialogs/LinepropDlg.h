// CLinepropDlg: the "Line Properties" dialog: line style, weight and colour,
// the arrowheads at either end and their size. The caller fills the public
// members, runs it modally and, after OK, applies the properties whose
// change flag is set; after Cancel the members are as it set them.
#pragma once

#include <memory>
#include <vector>

#include "dialogs/Control.h"
#include "dialogs/ParentDlg.h"

class CLinepropDlg : public CParentDlg {
public:
    explicit CLinepropDlg(CWnd* pParent = nullptr);
    ~CLinepropDlg() override;

    // Set to 1 by the first change of each property.
    int m_bStyleChanged = 0;
    int m_bWidthChanged = 0;
    int m_bColorChanged = 0;
    int m_bBeginChanged = 0;
    int m_bEndChanged = 0;
    int m_bSizeChanged = 0;
    // Line pattern 0-16 (0: no line).
    int m_nStyle = 0;
    // Line weight: 1, 4, 8, ... 28.
    int m_nWidth = 0;
    // Index into m_pColors.
    int m_nColor = 0;
    // Arrowhead styles 0-60.
    int m_nBeginArrow = 0;
    int m_nEndArrow = 0;
    // 0 Tiny, 1 Small, 2 Medium, 3 Big, 4 Large.
    int m_nArrowSize = 0;
    // The colour table (not owned) and its length.
    COLORREF* m_pColors = nullptr;
    int m_nPaletteSize = 0;
    // The list opened at once: 1 style, 2 width, 4 begin arrow; other
    // values none.
    int m_nFocus = 0;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    // Puts every member back as it was handed in, flags included.
    void OnCancel() override;
    UINT GetHelpTopic() const override;
    afx_msg void OnSelchangeLineStyles();
    afx_msg void OnSelchangeLineWidth();
    afx_msg void OnSelchangeArrowStylesBeg();
    afx_msg void OnSelchangeArrowStylesEnd();
    afx_msg void OnSelchangeArrowSize();
    afx_msg void OnCloseupLineStyles();
    afx_msg void OnCloseupLineWidth();
    afx_msg void OnChooseColor();
    afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
    afx_msg void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    std::unique_ptr<CControl> m_pStyle;
    std::unique_ptr<CControl> m_pWidth;
    std::unique_ptr<CControl> m_pColor;
    std::unique_ptr<CControl> m_pBegin;
    std::unique_ptr<CControl> m_pEnd;
    std::unique_ptr<CControl> m_pSize;
    std::vector<int> m_handedIn;  // the members Cancel puts back
};
