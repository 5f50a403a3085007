// The Toolbars dialog: the toolbars' visibility.
#include "app/ToolbarsDlg.h"

#include <array>

#include "app/MainFrame.h"
#include "app/ToolBarEasy.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/ControlMessages.h"
#include "platform/user/Dialog.h"
#include "resources/KestravIds.h"

namespace {

// Each box and the frame's accessor of its toolbar.
struct BoxAndBar {
    int nBox;
    CToolBarEasy* (CMainFrame::*pGetBar)();
};
// OnInitDialog and OnOK both walk this table, so a new toolbar needs one more row and a larger
// array size. A size beyond the rows given would leave entries with a null accessor.
constexpr std::array<BoxAndBar, 7> kBoxes = {{
    {IDC_TOOLBARS_MAIN, &CMainFrame::GetMainToolBar},
    {IDC_TOOLBARS_DRAWING, &CMainFrame::GetDrawingToolBar},
    {IDC_TOOLBARS_ADDITIONAL, &CMainFrame::GetAdditionalToolBar},
    {IDC_TOOLBARS_ZOOM, &CMainFrame::GetZoomToolBar},
    {IDC_TOOLBARS_LINE_FILL, &CMainFrame::GetLineFillToolBar},
    {IDC_TOOLBARS_TEXT, &CMainFrame::GetTextToolBar},
    {IDC_TOOLBARS_ORBITA, &CMainFrame::GetOrbitaToolBar},
}};

}  // namespace

CToolbarsDlg::CToolbarsDlg(CWnd* pParent)
    : CDialog(IDD_TOOLBARS, pParent)
{
}

BOOL CToolbarsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CMainFrame* pFrame = GetFrame();
    for (const BoxAndBar& box : kBoxes) {
        CToolBarEasy* pBar = pFrame != nullptr ? (pFrame->*box.pGetBar)() : nullptr;
        // A toolbar that is missing or has no window shows as unchecked.
        const bool bVisible = pBar != nullptr && pBar->GetSafeHwnd() != nullptr && pBar->IsVisible();
        ::CheckDlgButton(m_hWnd, box.nBox, bVisible ? BST_CHECKED : BST_UNCHECKED);
    }
    return TRUE;
}

void CToolbarsDlg::OnOK()
{
    if (CMainFrame* pFrame = GetFrame()) {
        for (const BoxAndBar& box : kBoxes) {
            CToolBarEasy* pBar = (pFrame->*box.pGetBar)();
            // Without a window there is nothing to show or hide, so the box of such a bar has no
            // effect.
            if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
                continue;
            // The last TRUE delays the frame's new layout, so several changes need not each lay it
            // out at once.
            pFrame->ShowControlBar(pBar, ::IsDlgButtonChecked(m_hWnd, box.nBox) == BST_CHECKED, TRUE);
        }
    }
    CDialog::OnOK();
}

CMainFrame* CToolbarsDlg::GetFrame() const
{
    // The parent is preferred; if it is no main frame, the application's main window is tried, and
    // the result is null when that is none either.
    if (auto* pFrame = dynamic_cast<CMainFrame*>(m_pParentWnd))
        return pFrame;
    return dynamic_cast<CMainFrame*>(AfxGetMainWnd());
}
