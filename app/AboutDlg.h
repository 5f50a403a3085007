// CAboutDlg: the About box (dialog 100): the program's picture and four web
// links over the addresses it shows. Over a link the cursor is a hand and
// the status bar shows the address.
#pragma once

#include <array>

#include "app/WebLink.h"
#include "platform/mfc/Dialog.h"

class CAboutDlg : public CDialog {
public:
    explicit CAboutDlg(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;

    // The links' addresses (string ids), in the order of m_links.
    static const std::array<UINT, 4> kAddressIds;
    const std::array<CWebLink, 4>& Links() const { return m_links; }

protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);

    DECLARE_MESSAGE_MAP()

    std::array<CWebLink, 4> m_links;
};
