// CToolBar's idle-time command update of its buttons, and of the controls
// that sit on the bar.
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/ToolBar.h"

namespace {

// One button of a toolbar as an update handler sees it: m_nIndex is the
// button's index. Its text is the button's picture, so SetText does nothing.
class CToolCmdUI : public CCmdUI {
public:
    explicit CToolCmdUI(CToolBar& bar)
        : m_bar(bar)
    {
    }

    void Enable(BOOL bOn) override
    {
        m_bEnableChanged = TRUE;
        const int nIndex = static_cast<int>(m_nIndex);
        const UINT nOld = m_bar.GetButtonStyle(nIndex);
        UINT nNew = nOld & ~TBBS_DISABLED;
        // A button disabled while it is held down is let go, or it would
        // stay down once the mouse button is released.
        if (!bOn)
            nNew = (nNew | TBBS_DISABLED) & ~TBBS_PRESSED;
        if (nNew != nOld)
            m_bar.SetButtonStyle(nIndex, nNew);
    }
    void SetCheck(int nCheck) override
    {
        const int nIndex = static_cast<int>(m_nIndex);
        const UINT nOld = m_bar.GetButtonStyle(nIndex);
        UINT nNew = nOld & ~(TBBS_CHECKED | TBBS_INDETERMINATE);
        if (nCheck == 1)
            nNew |= TBBS_CHECKED;
        else if (nCheck == 2)
            nNew |= TBBS_INDETERMINATE;
        if (nNew != nOld)
            m_bar.SetButtonStyle(nIndex, nNew);
    }
    void SetText(LPCTSTR) override {}

private:
    CToolBar& m_bar;
};

}  // namespace

void CToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    CToolCmdUI state(*this);
    state.m_pOther = this;
    const int nCount = GetCount();
    state.m_nIndexMax = static_cast<UINT>(nCount);
    for (int i = 0; i < nCount; ++i) {
        UINT nID = 0;
        UINT nStyle = 0;
        int iImage = 0;
        GetButtonInfo(i, nID, nStyle, iImage);
        if (nStyle & TBBS_SEPARATOR)
            continue;
        state.m_nIndex = static_cast<UINT>(i);
        state.m_nID = nID;
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
    // Combo boxes and other controls placed on the bar.
    UpdateDialogControls(pTarget, bDisableIfNoHndler);
}
