// CParagraphPage: the "Paragraph" page of the text format sheet: the
// horizontal alignment (mixed: -1) and three indents typed as lengths in the
// drawing's unit. The spacings and the mask only travel through it for the
// caller. The change bits name what the user touched.
#pragma once

#include <memory>

#include "dialogs/Control.h"
#include "dialogs/OptionPage.h"

class CParagraphPage : public COptionPage {
public:
    enum : int {
        kAlignmentChanged = 0x1,
        kFirstLineChanged = 0x2,
        kLeftChanged = 0x4,
        kRightChanged = 0x8,
        kBeforeChanged = 0x10,
        kAfterChanged = 0x20,
        kBetweenChanged = 0x40,
    };

    CParagraphPage();
    ~CParagraphPage() override;

    // The unit the indents are shown and read in (a compound unit is taken
    // in its decimal form).
    int m_nUnits = 0;

    // 0 left, 1 centre, 2 right, -1 mixed.
    int GetHorzAligment() const { return m_values.nHorzAlignment; }
    void SetHorzAligment(int nAlignment) { m_values.nHorzAlignment = nAlignment; }
    // Indents and spacings in page units.
    double GetIndents_fline() const { return m_values.dFirstLineIndent; }
    void SetIndents_fline(double dIndent) { m_values.dFirstLineIndent = dIndent; }
    double GetIndents_left() const { return m_values.dLeftIndent; }
    void SetIndents_left(double dIndent) { m_values.dLeftIndent = dIndent; }
    double GetIndents_right() const { return m_values.dRightIndent; }
    void SetIndents_right(double dIndent) { m_values.dRightIndent = dIndent; }
    double GetSpacingBefore() const { return m_values.dSpacingBefore; }
    void SetSpacingBefore(double dSpacing) { m_values.dSpacingBefore = dSpacing; }
    double GetSpacingAfter() const { return m_values.dSpacingAfter; }
    void SetSpacingAfter(double dSpacing) { m_values.dSpacingAfter = dSpacing; }
    int GetSpacingBetween() const { return m_values.nSpacingBetween; }
    void SetSpacingBetween(int nSpacing) { m_values.nSpacingBetween = nSpacing; }
    DWORD GetMask() const { return m_values.dwMask; }
    void SetMask(DWORD dwMask) { m_values.dwMask = dwMask; }

    int Is_Horz_Aligment_change() const { return m_values.nChanged & kAlignmentChanged; }
    int Is_Indents_fline_changed() const { return m_values.nChanged & kFirstLineChanged; }
    int Is_Indents_left_changed() const { return m_values.nChanged & kLeftChanged; }
    int Is_Indents_right_changed() const { return m_values.nChanged & kRightChanged; }
    int Is_spacing_before_changed() const { return m_values.nChanged & kBeforeChanged; }
    int Is_spacing_after_changed() const { return m_values.nChanged & kAfterChanged; }
    int Is_spacing_between_changed() const { return m_values.nChanged & kBetweenChanged; }
    BOOL WasModified() const { return m_values.nChanged != 0; }

protected:
    // Shows the values and clears the change bits and marks that filling
    // the fields caused; FALSE (no focus set).
    BOOL OnInitDialog() override;
    // Reads the alignment, and each indent the user changed (an untouched
    // one keeps its exact value); never refuses.
    BOOL OnKillActive() override;

    // Any button of the alignment row.
    afx_msg void OnAlignment();
    afx_msg void OnChangeFirstLine();
    afx_msg void OnChangeFromLeft();
    afx_msg void OnChangeFromRight();
    void DeleteControls() override;
    DECLARE_MESSAGE_MAP()

private:
    struct Values {
        int nHorzAlignment = -1;
        double dFirstLineIndent = 0;
        double dLeftIndent = 0;
        double dRightIndent = 0;
        double dSpacingBefore = 0;
        double dSpacingAfter = 0;
        int nSpacingBetween = 0;
        int nChanged = 0;
        DWORD dwMask = 0;
    };
    std::unique_ptr<CControl> m_pLeft;
    std::unique_ptr<CControl> m_pCenter;
    std::unique_ptr<CControl> m_pRight;
    std::unique_ptr<CControl> m_pFromRight;
    std::unique_ptr<CControl> m_pFromLeft;
    std::unique_ptr<CControl> m_pFirstLine;
    std::unique_ptr<CControl> m_pAlignGroup;
    std::unique_ptr<CControl> m_pFirstLineLabel;
    std::unique_ptr<CControl> m_pFromLeftLabel;
    std::unique_ptr<CControl> m_pFromRightLabel;
    Values m_values;
    // The sheet puts the values back after a run that did not end with OK.
    friend class CFontTextSheet;
};
