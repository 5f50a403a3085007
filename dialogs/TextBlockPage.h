// CTextBlockPage: the "Text Block" page of the text format sheet: the
// vertical alignment, four margins typed as lengths in the drawing's unit,
// and the text's background colour or transparency. The change bits name
// what the user touched.
#pragma once

#include <memory>

#include "dialogs/Control.h"
#include "dialogs/OptionPage.h"

class CTextBlockPage : public COptionPage {
public:
    enum : int {
        kAlignmentChanged = 0x1,
        kLeftChanged = 0x2,
        kRightChanged = 0x4,
        kTopChanged = 0x8,
        kBottomChanged = 0x10,
        kBackColorChanged = 0x20,
        kTransparentChanged = 0x40,
    };

    CTextBlockPage();
    ~CTextBlockPage() override;

    // The colours m_nBackColor indexes (shared by every text block page; not
    // owned), and how many of them the colour dialog offers (-1: none).
    static COLORREF* m_pRGBArray;
    static void set_palette(COLORREF* pColors);
    int m_nPaletteSize = -1;
    // The unit the margins are shown and read in (a compound unit is taken
    // in its decimal form).
    int m_nUnits = 0;

    // 0 top, 1 middle, 2 bottom, -1 none chosen.
    int GetAligment() const { return m_values.nVertAlignment; }
    void SetAligment(int nAlignment) { m_values.nVertAlignment = nAlignment; }
    // Margins in page units.
    double GetMarginLeft() const { return m_values.dMarginLeft; }
    void SetMarginLeft(double dMargin) { m_values.dMarginLeft = dMargin; }
    double GetMarginRight() const { return m_values.dMarginRight; }
    void SetMarginRight(double dMargin) { m_values.dMarginRight = dMargin; }
    double GetMarginTop() const { return m_values.dMarginTop; }
    void SetMarginTop(double dMargin) { m_values.dMarginTop = dMargin; }
    double GetMarginBottom() const { return m_values.dMarginBottom; }
    void SetMarginBottom(double dMargin) { m_values.dMarginBottom = dMargin; }
    unsigned char GetTextBackGrndColor() const { return m_values.nBackColor; }
    void SetTextBackGrndColor(unsigned char nColor) { m_values.nBackColor = nColor; }
    // TRUE only for a transparency of exactly 1.
    BOOL IsBackGrndTransparent() const { return m_values.nTransparent == 1; }
    void SetBackGrndtransparent(int nTransparent) { m_values.nTransparent = nTransparent; }
    DWORD GetMask() const { return m_values.dwMask; }
    void SetMask(DWORD dwMask) { m_values.dwMask = dwMask; }

    int Is_Aligment_Changed() const { return m_values.nChanged & kAlignmentChanged; }
    int Is_Margins_left_Changed() const { return m_values.nChanged & kLeftChanged; }
    int Is_Margins_right_Changed() const { return m_values.nChanged & kRightChanged; }
    int Is_Margins_top_Changed() const { return m_values.nChanged & kTopChanged; }
    int Is_Margins_bottom_Changed() const { return m_values.nChanged & kBottomChanged; }
    int Is_TextBkgnd_Changed() const { return m_values.nChanged & kBackColorChanged; }
    int Is_Text_Transparent_Changed() const { return m_values.nChanged & kTransparentChanged; }
    BOOL WasModified() const { return m_values.nChanged != 0; }

protected:
    // Shows the values and clears the change bits and marks that filling
    // the fields caused; FALSE (no focus set).
    BOOL OnInitDialog() override;
    // Reads the alignment, the transparency and each margin the user
    // changed (an untouched one keeps its exact value); never refuses.
    BOOL OnKillActive() override;

    // Any button of the alignment row.
    afx_msg void OnAlignment();
    afx_msg void OnChangeMarginLeft();
    afx_msg void OnChangeMarginRight();
    afx_msg void OnChangeMarginTop();
    afx_msg void OnChangeMarginBottom();
    // A colour chosen makes the background opaque: both bits are set.
    afx_msg void OnChangeColor();
    afx_msg void OnTransparent();
    afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
    void DeleteControls() override;
    DECLARE_MESSAGE_MAP()

private:
    struct Values {
        int nVertAlignment = 0;
        double dMarginLeft = 0;
        double dMarginRight = 0;
        double dMarginTop = 0;
        double dMarginBottom = 0;
        unsigned char nBackColor = 0;
        int nTransparent = 0;
        DWORD dwMask = 0;
        int nChanged = 0;
    };
    std::unique_ptr<CControl> m_pAlignGroup;
    std::unique_ptr<CControl> m_pTop;
    std::unique_ptr<CControl> m_pMiddle;
    std::unique_ptr<CControl> m_pBottom;
    std::unique_ptr<CControl> m_pLeftLabel;
    std::unique_ptr<CControl> m_pRightLabel;
    std::unique_ptr<CControl> m_pTopLabel;
    std::unique_ptr<CControl> m_pBottomLabel;
    std::unique_ptr<CControl> m_pMarginLeft;
    std::unique_ptr<CControl> m_pMarginRight;
    std::unique_ptr<CControl> m_pMarginTop;
    std::unique_ptr<CControl> m_pMarginBottom;
    std::unique_ptr<CControl> m_pBackGroup;
    std::unique_ptr<CControl> m_pBackColor;
    std::unique_ptr<CControl> m_pTransparent;
    Values m_values;
    // The sheet puts the values back after a run that did not end with OK.
    friend class CFontTextSheet;
};
