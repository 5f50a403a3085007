// CDialogBar: a control bar made from a dialog template: the template's
// controls along a side of the frame (print preview's bar of buttons).
// Its controls are updated at idle time as commands of their ids against
// the owner frame, and their commands go to the owner.
#pragma once

#include "platform/mfc/ControlBar.h"

class CDialogBar : public CControlBar {
    DECLARE_DYNAMIC(CDialogBar)
public:
    CDialogBar() = default;
    ~CDialogBar() override;

    // Makes the bar from the dialog template nIDTemplate of the resource
    // chain, as child nID of pParentWnd on the side of nStyle (CBRS_*), and
    // shows it. The template's caption and frame are not used: the bar is a
    // plain child. FALSE when the template is missing or a control cannot be
    // made (nothing is left behind).
    BOOL Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID);
    BOOL Create(CWnd* pParentWnd, LPCTSTR lpszTemplateName, UINT nStyle, UINT nID);

    // The template's size; stretched along the side when bStretch.
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    // UpdateDialogControls against the owner frame.
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

    // The template's size in pixels.
    CSize m_sizeDefault;
};
