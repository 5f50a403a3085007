// CRulGridDlg: the map view's "Grid Properties" dialog. A fixed grid takes
// its horizontal and vertical spacing as lengths typed in the document's
// unit; a non-fixed one a density (Fine, Normal, Coarse) in each direction.
// The caller fills the public members, runs it modally and reads them back.
#pragma once

#include <memory>

#include "dialogs/Control.h"
#include "dialogs/ParentDlg.h"

class CRulGridDlg : public CParentDlg {
public:
    explicit CRulGridDlg(CWnd* pParent = nullptr);
    ~CRulGridDlg() override;

    // The controls' wrappers, while the window lives.
    std::unique_ptr<CControl> m_pFixed;
    std::unique_ptr<CControl> m_pNonFixed;
    std::unique_ptr<CControl> m_pVertGridList;
    std::unique_ptr<CControl> m_pHorzGridList;
    std::unique_ptr<CControl> m_pHorzEdit;
    std::unique_ptr<CControl> m_pVertEdit;

    // The spacings as text with their unit (the fields' contents).
    CString m_strHorz;
    CString m_strVert;
    // The density rows: 0 Fine, 1 Normal, 2 Coarse.
    int m_nHorzGrid = 0;
    int m_nVertGrid = 0;
    // The radio buttons' check states (1 checked).
    int m_bFixed = 0;
    int m_bNonFixed = 0;
    // The start of the refusal message, loaded with the dialog.
    CString m_strError;
    // The row of the unit table the spacings are typed in.
    int m_nUnits = 0;
    // The drawing scale: the largest spacing accepted is 320 mm times this.
    double m_dScale = 1.0;

    // Fixed: the spacing fields on and the density lists off; else the
    // reverse. Fields switched off are read-only too.
    void CheckDisable(int bFixed);

    // The spacing a field's text gives, in page units, when the dialog
    // accepts it: a plain length in the unit (digits with at most one
    // decimal mark per number, the marks of the foot, inch and fraction
    // forms, and a unit word after a blank; no sign, exponent or other
    // letters) above 0 and at most 3200 x scale. FALSE, dValue untouched,
    // for any other text.
    static BOOL ParseSpacing(const CString& strText, int nUnits, double dScale, double& dValue);

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnGridFixed();
    afx_msg void OnGridNonFixed();
    afx_msg void OnKillFocusMinH();
    afx_msg void OnKillFocusMinV();
    afx_msg void OnEditOK();
    afx_msg void OnDestroy();
    UINT GetHelpTopic() const override;

    DECLARE_MESSAGE_MAP()

private:
    // Parses a spacing field into strText; TRUE when the length lies in
    // (0, 3200 x scale] page units, else the refusal box and the field's
    // focus.
    BOOL CheckSpacing(CControl& field, CString& strText);
    // Parses and writes back the field's text in the unit with its
    // abbreviation.
    void NormaliseField(CControl& field, CString& strText);
};
