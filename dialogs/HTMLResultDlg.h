// CHTMLResultDlg: the "Save As HTML" dialog shown after an HTML export. It
// lists the files written and opens the HTML page in the user's browser on
// Preview. Its upload command hands the files to the FTP dialog; no button
// sends it, since uploads are not available.
#pragma once

#include <memory>

#include "dialogs/Control.h"
#include "dialogs/ParentDlg.h"

class CHTMLResultDlg : public CParentDlg {
public:
    explicit CHTMLResultDlg(CWnd* pParent = nullptr);
    ~CHTMLResultDlg() override;

    // The server folder an upload makes.
    void SetRemotePathToCreate(const char* pszPath);

    // The page Preview opens: the first line of strFiles whose text after
    // its last '.' is "HTML" or "HTM" in any case (lines end at a carriage
    // return or a line feed; empty ones are skipped); "" when none is.
    static CString FindPage(const CString& strFiles);

    // The files written, one a line, lines joined by "\r\n".
    CString m_strFiles;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnDestroy();
    afx_msg void OnClickOK();
    afx_msg void OnClickPreview();
    afx_msg void OnUpload();

    DECLARE_MESSAGE_MAP()

private:
    CString m_strRemotePath;
    std::unique_ptr<CControl> m_pPreview;
    std::unique_ptr<CControl> m_pOK;
    std::unique_ptr<CControl> m_pFiles;
};
