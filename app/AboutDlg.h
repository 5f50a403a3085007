// CAboutDlg: the About box (dialog 100): the program's picture and four web
// links over it.
#pragma once

#include <array>

#include "app/WebLink.h"
#include "platform/mfc/Dialog.h"

class CAboutDlg : public CDialog {
public:
    explicit CAboutDlg(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;

protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);

    DECLARE_MESSAGE_MAP()

    std::array<CWebLink, 4> m_links;
};
