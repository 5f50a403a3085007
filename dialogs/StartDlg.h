// CStartDlg: the "Start" dialog the program shows at a plain start. Five
// hover bitmap buttons over a 500 x 400 background choose what to do first;
// a check box switches the dialog off for later starts. The caller runs it
// modally and reads the choice (GetCurState) and the show flag.
#pragma once

#include <memory>

#include "dialogs/Control.h"
#include "dialogs/HoverBitmapButton.h"
#include "dialogs/ParentDlg.h"

class CStartDlg : public CParentDlg {
public:
    // The choices GetCurState gives.
    enum {
        stateNone = 0,
        stateCancelled = 1,
        stateBlankDocument = 2,
        stateTemplates = 3,
        stateOpenFile = 4,
        stateAssistant = 5,
        stateBrainStorm = 6,
    };

    explicit CStartDlg(CWnd* pParent = nullptr);
    ~CStartDlg() override;

    void SetCurState(int nState) { m_nState = nState; }
    int GetCurState() const { return m_nState; }
    // 0 when the user asked not to see the dialog again (read when the
    // window is destroyed), else 1.
    int GetShowThisDialog() const { return m_bShowThisDialog; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    afx_msg void OnOpenBlankDoc();
    afx_msg void OnOpenTemplate();
    afx_msg void OnStartOpenFile();
    afx_msg void OnAssistant();
    afx_msg void OnBrainStorm();
    afx_msg void OnDestroy();
    // The dialog passes the focus on to a control, except when a start
    // button the pointer left gives it away: the dialog keeps it then, so
    // that no button shows its focused picture.
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    void DeleteControls();

    DECLARE_MESSAGE_MAP()

private:
    void Choose(int nState);

    CHoverBitmapButton m_btnBlankDocument;
    CHoverBitmapButton m_btnTemplates;
    CHoverBitmapButton m_btnOpenFile;
    CHoverBitmapButton m_btnAssistant;
    CHoverBitmapButton m_btnBrainStorm;
    std::unique_ptr<CControl> m_pShowCheck;
    int m_bShowThisDialog = 1;
    int m_nState = stateNone;
};
