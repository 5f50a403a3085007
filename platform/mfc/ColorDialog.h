// CColorDialog: the class library's colour dialog over the platform's
// ChooseColor. The custom colours live as long as the process: every
// CColorDialog starts from those the last one left.
#pragma once

#include "platform/mfc/Dialog.h"
#include "platform/user/ColorDialog.h"

class CColorDialog : public CDialog {
    DECLARE_DYNAMIC(CColorDialog)
public:
    // A colour other than black is shown first (CC_RGBINIT); the flags are
    // ChooseColor's. The parent's top-level window owns the dialog, else
    // the main window's last active popup.
    explicit CColorDialog(COLORREF clrInit = 0, DWORD dwFlags = 0, CWnd* pParentWnd = nullptr);

    // IDOK with the colour in m_cc.rgbResult, else IDCANCEL.
    INT_PTR DoModal() override;
    COLORREF GetColor() const { return m_cc.rgbResult; }
    void SetCurrentColor(COLORREF color);

    // The process's 16 custom colours (white at first).
    static COLORREF* GetSavedCustomColors();

    // The record handed to ChooseColor; callers may change it before
    // DoModal. hwndOwner is set by DoModal.
    CHOOSECOLOR m_cc;
};
