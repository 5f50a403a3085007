// CXMLResultDlg: "XML parsing result", the modal dialog after an import
// that counted warnings: the import's figures and the text of its warnings,
// which the dialog takes (the text is emptied as the dialog opens, so the
// next import starts without them).
#pragma once

#include <memory>
#include <vector>

#include "dialogs/Control.h"
#include "dialogs/ParentDlg.h"

struct CXMLImportReport;

class CXMLResultDlg : public CParentDlg {
public:
    // Both must outlive the dialog.
    CXMLResultDlg(const CXMLImportReport& report, CString& strWarnings, CWnd* pParent = nullptr);
    ~CXMLResultDlg() override;

    // "%02d:%02d:%02d".
    static CString FormatTime(int nHours, int nMinutes, int nSeconds);

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnDestroy();

    DECLARE_MESSAGE_MAP()

private:
    void SetLogText(const CString& strText);
    void FillStatistics();
    CControl* Item(UINT nID) const;

    const CXMLImportReport& m_report;
    CString& m_strWarnings;
    std::vector<std::unique_ptr<CControl>> m_controls;
};
