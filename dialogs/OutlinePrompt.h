// COutlinePrompt: the "Export to Outline" dialog that the outline exports
// (plain text, HTML, RTF) show before writing a map's branch tree: indents
// by tabs or spaces, numbering, and whether hyperlinks, text notes and text
// formatting go into the outline. The caller fills the public members, runs
// it modally and, after OK, reads the six options back.
#pragma once

#include <memory>

#include "dialogs/Control.h"
#include "dialogs/ParentDlg.h"

class COutlinePrompt : public CParentDlg {
public:
    explicit COutlinePrompt(CWnd* pParent = nullptr);
    ~COutlinePrompt() override;

    // The outline's format: 0 plain text, 1 HTML, 2 RTF. Only plain text
    // offers the indents; only HTML and RTF offer text formatting.
    BYTE m_nTarget = 0;
    int32_t m_bUseIndents = 1;
    // The indent character: 9 (tab) or 32 (space).
    char m_chIndent = '\t';
    int32_t m_bHyperlinks = 1;
    int32_t m_bTextNotes = 1;
    int32_t m_bNumbering = 0;
    int32_t m_bFormatting = 1;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    UINT GetHelpTopic() const override;
    afx_msg void OnClickUseIndents();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void EnableIndentChoice(BOOL bEnable);

    std::unique_ptr<CControl> m_pUseIndents;
    std::unique_ptr<CControl> m_pTabs;
    std::unique_ptr<CControl> m_pSpaces;
    std::unique_ptr<CControl> m_pHyperlinks;
    std::unique_ptr<CControl> m_pTextNotes;
    std::unique_ptr<CControl> m_pNumbering;
    std::unique_ptr<CControl> m_pFormatting;
};
