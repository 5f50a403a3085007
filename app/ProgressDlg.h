// CProgressDlg: the small modeless dialog a long operation shows and steps
// (a line of text, a bar and Cancel). Each step lets the interface breathe;
// a Cancel click or the application's quit ends the operation through
// CCancelException, which the operation catches, frees what it built and
// passes on. While it exists the program's other top-level windows are
// disabled, so nothing else runs inside an operation.
#pragma once

#include <memory>

#include "engine/render/ProgressSink.h"
#include "platform/mfc/Dialog.h"
#include "platform/mfc/ProgressCtrl.h"
#include "platform/mfc/Static.h"
#include "platform/user/ModalLoop.h"

class CProgressDlg : public CDialog, public CProgressSink {
    DECLARE_DYNAMIC(CProgressDlg)
public:
    // For the progress template; callers give the parent to Create.
    explicit CProgressDlg(CWnd* pParent = nullptr);
    // Destroys the window when the operation did not.
    ~CProgressDlg() override;

    // The bar's range, 32-bit (a picture may have more steps than a
    // 16-bit range holds).
    void SetRange(int nLower, int nUpper) override;
    // The line of text above the bar; nothing before the window exists.
    void SetText(const CString& strText) override;
    // Advances the bar by one, then dispatches what waits for the dialog
    // (its input and posted messages) and every window's paints and timers;
    // anything else stays queued in its order, nothing is discarded. Throws
    // CCancelException once that is done when Cancel was clicked (now or
    // earlier), or when the application is quitting: the quit stays queued,
    // so the main loop ends normally after the operation has unwound.
    // Otherwise the Cancel button is repainted at once.
    void StepIt() override;
    // Whether Cancel was clicked.
    bool IsCancelled() const { return m_bCancelled; }
    // Keeps Cancel enabled even while the find-and-replace dialog shows:
    // a search it runs can stop between two maps. Set before Create.
    void KeepCancelEnabled() { m_bKeepCancel = true; }

    CProgressCtrl m_progress;
    CStatic m_text;  // the caller sets the line of text as its window text

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // The bar steps by one; Cancel is disabled when the operation was started
    // from the visible find-and-replace dialog (it cannot be cancelled),
    // unless the search itself asked to keep it; the
    // other top-level windows are disabled until the dialog goes.
    BOOL OnInitDialog() override;
    // Ends (hides) the dialog and marks the operation cancelled; the
    // exception is thrown by the step, outside the window procedure.
    void OnCancel() override;
    // The other windows are enabled again, then the class library's clean-up.
    virtual void OnDestroy();

    DECLARE_MESSAGE_MAP()

private:
    std::unique_ptr<platform::CProgressWindowScope> m_pOthersDisabled;
    bool m_bCancelled = false;
    bool m_bKeepCancel = false;
};
