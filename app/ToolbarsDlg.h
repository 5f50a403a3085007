// CToolbarsDlg: the Toolbars dialog (Customize...): one visibility box per
// toolbar of the main frame; OK shows and hides them accordingly.
#pragma once

#include "platform/mfc/Dialog.h"

class CMainFrame;

class CToolbarsDlg : public CDialog {
public:
    explicit CToolbarsDlg(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    CMainFrame* GetFrame() const;
};
