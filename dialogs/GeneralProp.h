// CGeneralProp: the document properties sheet's "General" page: the
// document's five summary texts, each in an edit field.
#pragma once

#include "dialogs/OptionPage.h"

class CGeneralProp : public COptionPage {
    DECLARE_DYNCREATE(CGeneralProp)
public:
    CGeneralProp();
    ~CGeneralProp() override;

    CString m_strAuthor;
    CString m_strCompany;
    CString m_strDescription;
    CString m_strSubject;
    CString m_strTitle;

protected:
    BOOL OnInitDialog() override;
    // Reads all five fields back; never refuses.
    BOOL OnKillActive() override;
    // A field that loses the focus gives its text to its member at once.
    afx_msg void OnFieldKillFocus(UINT nID);
    DECLARE_MESSAGE_MAP()
};
