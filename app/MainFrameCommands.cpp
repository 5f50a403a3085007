// The main frame's commands and window messages.
#include "app/MainFrame.h"

#include <vector>

#include "app/AppHooks.h"
#include "app/AppOptions.h"
#include "app/OpenFileDialog.h"
#include "app/ToolbarsDlg.h"
#include "app/VelmoraApp.h"
#include "engine/cells/PathUtil.h"
#include "engine/cells/TextUtil.h"
#include "engine/render/OwnerDrawMenu.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/ControlBar.h"
#include "platform/mfc/Document.h"
#include "platform/mfc/MDIChildWnd.h"
#include "platform/mfc/Menu.h"
#include "platform/ole/DroppedFiles.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Menu.h"
#include "platform/user/Messages.h"
#include "platform/user/Paint.h"
#include "platform/user/Toolbar.h"
#include "platform/user/Window.h"
#include "resources/KestravIds.h"
#include "view/VelmoraView.h"

namespace {

// Where the bars' layout is kept in the profile.
constexpr char kBarStateKey[] = "Settings\\DockToolbarsSTD";

// EnumChildWindows walks grandchildren as well, so the views inside the MDI children and the
// controls on the bars are reached too, not just the frame's direct children.
BOOL CALLBACK InvalidateChildWindowProc(HWND hWnd, LPARAM /*lParam*/)
{
    ::InvalidateRect(hWnd, nullptr, TRUE);
    // FALSE here would end the enumeration at the first window.
    return TRUE;
}

// The popup of a menu bar holding the bar toggles (the View menu), or null.
HMENU FindViewPopup(HMENU hMenuBar)
{
    if (hMenuBar == nullptr)
        return nullptr;
    const int nCount = ::GetMenuItemCount(hMenuBar);
    // The popup is found by what it holds, not by its place: a maximized MDI child puts its system
    // menu at the front of the bar and moves the other popups one to the right. A failed count is
    // -1, so the loop is then skipped and the result is null.
    for (int i = 0; i < nCount; ++i) {
        const HMENU hPopup = ::GetSubMenu(hMenuBar, i);
        if (hPopup == nullptr)
            continue;
        const int nItems = ::GetMenuItemCount(hPopup);
        for (int j = 0; j < nItems; ++j) {
            // Only direct items of the popup are compared. An item that opens a submenu reports
            // the id -1 and so cannot match.
            if (::GetMenuItemID(hPopup, j) == ID_VIEW_STATUS_BAR_TOGGLE)
                return hPopup;
        }
    }
    return nullptr;
}

bool IsKeyDown(int nVirtKey)
{
    // The high bit of the key state means held down. The state belongs to the message being
    // handled, not to the moment of the call.
    return (::GetKeyState(nVirtKey) & 0x8000) != 0;
}

}  // namespace

// --- Branch Levels ----------------------------------------------------------

CMainFramePopups::CMainFramePopups(CMainFrame* pFrame)
    : CToolbarPopups(pFrame)
    , m_pMainFrame(pFrame)
{
}

// Returns FALSE when there is no menu to show, TRUE once it has been shown and dismissed.
// TrackPopupMenu takes screen coordinates, so rcButton must already be in them. The chosen item
// reaches the main frame as WM_COMMAND, and OnExitMenuLoop then releases the button.
BOOL CMainFramePopups::OpenBranchLevels(const CRect& rcButton)
{
    const HMENU hView = m_pMainFrame->PrepareViewMenu();
    if (hView == nullptr)
        return FALSE;
    // The second submenu of the View menu is "Branch Levels".
    int nSubmenus = 0;
    HMENU hLevels = nullptr;
    const int nCount = ::GetMenuItemCount(hView);
    // Plain commands and separators have no submenu and are not counted, because the increment
    // runs only for a non-null hSub. With the items command, submenu, separator, submenu,
    // nSubmenus becomes 1 at i = 1 and 2 at i = 3, so the popup at position 3 is taken and the
    // loop ends.
    for (int i = 0; i < nCount && i < 255 && hLevels == nullptr; ++i) {
        if (const HMENU hSub = ::GetSubMenu(hView, i); hSub != nullptr && ++nSubmenus == 2)
            hLevels = hSub;
    }
    if (hLevels == nullptr)
        return FALSE;
    ::TrackPopupMenu(hLevels, TPM_LEFTBUTTON, rcButton.left, rcButton.top, 0, m_pMainFrame->m_hWnd, nullptr);
    return TRUE;
}

// Finds the View popup and has its Branch Levels brought up to date. Both ways of opening that
// submenu, the toolbar button through OpenBranchLevels and the menu bar through OnMenuSelect, come
// through here and so show the same items. A non-null result means only that the popup exists; the
// rebuild may have been skipped.
HMENU CMainFrame::PrepareViewMenu()
{
    const HMENU hView = FindViewPopup(::GetMenu(m_hWnd));
    if (hView == nullptr)
        return nullptr;
    const CVelmoraApp* pApp = GetVelmoraApp();
    // During print preview the popup is handed back as it stands, without a rebuild.
    if (pApp != nullptr && pApp->m_bInPrintPreview)
        return hView;
    CMDIChildWnd* pChild = MDIGetActive();
    // Null when no child is open, when the child has no active view, or when the view is of
    // another class. The submenu then keeps the items it had.
    auto* pView = pChild != nullptr ? dynamic_cast<CVelmoraView*>(pChild->GetActiveView()) : nullptr;
    // FromHandle may give a temporary wrapper, so the hook should use the menu during the call and
    // not keep its address.
    if (pView != nullptr && GetAppHooks().rebuildBranchLevels)
        GetAppHooks().rebuildBranchLevels(*pView, *CMenu::FromHandle(hView));
    return hView;
}

// --- Prompts ------------------------------------------------------------------

void CMainFrame::GetMessageString(UINT nID, CString& rMessage) const
{
    CMDIFrameWnd::GetMessageString(nID, rMessage);
}

LRESULT CMainFrame::OnSetMessageString(WPARAM wParam, LPARAM lParam)
{
    return CMDIFrameWnd::OnSetMessageString(wParam, lParam);
}

BOOL CMainFrame::OnToolTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult)
{
    return CMDIFrameWnd::OnToolTipText(nID, pNMHDR, pResult);
}

// --- Closing --------------------------------------------------------------------

void CMainFrame::OnClose()
{
    // The bars and the settings are kept even when the close is refused
    // afterwards; print preview goes first, so the bars are saved as the
    // user set them.
    CAppHooks& hooks = GetAppHooks();
    // The libraries close first; a library that stays keeps the frame.
    if (hooks.closeAllLibraries && !hooks.closeAllLibraries())
        return;
    // Reached only after the libraries have agreed to close. A refusal there returns earlier, with
    // the preview still open and neither the bar state nor the settings written.
    if (hooks.closePrintPreview)
        hooks.closePrintPreview(*this);
    SaveBarState(kBarStateKey);
    if (CVelmoraApp* pApp = GetVelmoraApp())
        pApp->SaveSettings();
    // The base class does the real closing and may still stop it, for instance when the user
    // cancels the prompt for a modified document.
    CMDIFrameWnd::OnClose();
}

void CMainFrame::OnCloseAll()
{
    // The class library sets this close procedure while print preview is up; closing all documents
    // would take away the view being previewed.
    if (m_lpfnCloseProc != nullptr)
        return;
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return;
    // Every modified map, the active one among them, is offered for saving
    // once; a refusal keeps them all.
    if (!pApp->SaveAllModified())
        return;
    // FALSE means the session is not ending. This call does not ask about modified documents,
    // which is why SaveAllModified has to come before it.
    pApp->CloseAllDocuments(FALSE);
}

void CMainFrame::OnCloseWindow()
{
    // Closes the active child only, and does nothing when none is open. Sending WM_CLOSE instead
    // of destroying the window takes the child through its own close handling, where the user can
    // still be asked to save and can cancel.
    CMDIChildWnd* pChild = MDIGetActive();
    if (pChild != nullptr && pChild != static_cast<CWnd*>(this))
        pChild->SendMessage(WM_CLOSE);
}

// --- Owner-drawn picker menus -----------------------------------------------

void CMainFrame::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    // A FALSE result means the item is not one of the picker menus' own, so it goes to the base
    // class. OnMeasureItem splits the work in the same way, and the two must agree about which
    // items are whose.
    if (!COwnerDrawMenu::DrawOwnerItem(lpDrawItemStruct))
        CMDIFrameWnd::OnDrawItem(nIDCtl, lpDrawItemStruct);
}

void CMainFrame::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    if (!COwnerDrawMenu::MeasureOwnerItem(lpMeasureItemStruct))
        CMDIFrameWnd::OnMeasureItem(nIDCtl, lpMeasureItemStruct);
}

// Sent when a menu loop of this frame ends, whether an item was picked or the menu was dismissed,
// so the button does not stay down after a cancelled menu. The frame's ordinary menus end here
// too.
LRESULT CMainFrame::OnExitMenuLoop(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    // A picker menu or Branch Levels has ended: its button comes up.
    m_popups.ReleasePopupButtons();
    return 0;
}

// --- System changes ------------------------------------------------------------

LRESULT CMainFrame::OnDevModeChange(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    // The metrics are renewed before the children are invalidated, so their next paint already
    // works with the new printer settings.
    if (CVelmoraApp* pApp = GetVelmoraApp())
        pApp->UpdatePrinterMetrics(TRUE);
    // Passes the message now being handled on to the default processing with its original
    // parameters.
    Default();
    ::EnumChildWindows(m_hWnd, InvalidateChildWindowProc, 0);
    return 0;
}

LRESULT CMainFrame::OnSettingChange(WPARAM /*wParam*/, LPARAM lParam)
{
    if (CVelmoraApp* pApp = GetVelmoraApp()) {
        // Any settings change renews the printer metrics, whatever section it names, since the
        // default printer can be changed this way as well.
        pApp->UpdatePrinterMetrics(TRUE);
        const auto* pszSection = reinterpret_cast<LPCTSTR>(lParam);
        // lParam may name the section that changed, or be null when none is given. Null counts as
        // a possible font change. "Fonts" matches in any letter case and refreshes the combo,
        // while "intl" leaves it alone.
        if (pszSection == nullptr || CString(pszSection).CompareNoCase("fonts") == 0)
            pApp->RefreshFontCombo();
    }
    Default();
    ::EnumChildWindows(m_hWnd, InvalidateChildWindowProc, 0);
    return 0;
}

// --- Mouse wheel, help, context menu -------------------------------------------

BOOL CMainFrame::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    // With Shift or Ctrl held the wheel is reported as not handled here and the library bar does
    // not scroll.
    if ((nFlags & (MK_SHIFT | MK_CONTROL)) != 0)
        return FALSE;
    // The library bar scrolls by the wheel when it lies under the pointer.
    if (CVelmoraApp* pApp = GetVelmoraApp())
        return pApp->ScrollLibraryBarByWheel(pt, zDelta);
    return FALSE;
}

BOOL CMainFrame::OnHelpInfo(HELPINFO* pHelpInfo)
{
    // Help with Shift, Ctrl or Alt held is left to the default processing; only the plain key
    // opens a topic here.
    if (IsKeyDown(VK_SHIFT) || IsKeyDown(VK_CONTROL) || IsKeyDown(VK_MENU))
        return static_cast<BOOL>(Default());
    // Without a HELPINFO the context id 0 is looked up, so a topic is still asked for.
    const CString strTopic =
        GetHelpTopicForPage(pHelpInfo != nullptr ? static_cast<int>(pHelpInfo->dwContextId) : 0);
    if (CVelmoraApp* pApp = GetVelmoraApp())
        pApp->ShowHelpTopic(strTopic);
    return TRUE;
}

void CMainFrame::OnContextMenu(CWnd* /*pWnd*/, CPoint pos)
{
    const CVelmoraApp* pApp = GetVelmoraApp();
    // The toolbar menu is not offered during print preview.
    if (pApp != nullptr && pApp->m_bInPrintPreview)
        return;
    CMenu menu;
    if (!menu.LoadMenu(IDR_TOOLBAR_CONTEXT_MENU))
        return;
    // A loaded menu resource is a menu bar, which cannot be tracked itself, so its first popup is
    // shown. The local CMenu owns the whole menu and destroys it on return, which is late enough
    // because TrackPopupMenu comes back only after the menu has closed.
    if (CMenu* pPopup = menu.GetSubMenu(0))
        ::TrackPopupMenu(pPopup->GetSafeHmenu(), TPM_LEFTBUTTON, pos.x, pos.y, 0, m_hWnd, nullptr);
}

void CMainFrame::OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu)
{
    // The base class sees each selection first, including those that the tests below drop, so the
    // prompts keep following the menu.
    CMDIFrameWnd::OnMenuSelect(nItemID, nFlags, hSysMenu);
    // The View menu opening: the view rebuilds its Branch Levels submenu.
    if ((nFlags & MF_POPUP) == 0 || hSysMenu == nullptr || hSysMenu != ::GetMenu(m_hWnd))
        return;
    // For an item that opens a popup, nItemID is its position in the menu and not a command id.
    // The null test above matters because a closing menu sends flags of 0xFFFF, which contain
    // MF_POPUP, together with a null menu.
    const HMENU hPopup = ::GetSubMenu(hSysMenu, static_cast<int>(nItemID));
    if (hPopup != nullptr && hPopup == FindViewPopup(hSysMenu))
        PrepareViewMenu();
}

// --- Dropped files -------------------------------------------------------------

LRESULT CMainFrame::OnDropFiles(WPARAM wParam, LPARAM /*lParam*/)
{
    const auto hDrop = reinterpret_cast<HDROP>(wParam);
    // The paths are copied out before DragFinish frees the drop handle, so opening the files no
    // longer depends on it.
    std::vector<CString> paths;
    // The index 0xFFFFFFFF asks for the number of files instead of a name.
    const UINT nCount = ::DragQueryFile(hDrop, 0xFFFFFFFFu, nullptr, 0);
    for (UINT i = 0; i < nCount; ++i) {
        // With a null buffer the call returns the length without the terminator, hence the + 1
        // below: a path of 20 characters gets a buffer of 21.
        const UINT nLength = ::DragQueryFile(hDrop, i, nullptr, 0);
        CString strPath;
        ::DragQueryFile(hDrop, i, strPath.GetBuffer(static_cast<int>(nLength) + 1), nLength + 1);
        // Sets the string's length from the terminator that was written; the string must not be
        // used between GetBuffer and this call.
        strPath.ReleaseBuffer();
        paths.push_back(strPath);
    }
    ::DragFinish(hDrop);
    // All files of one drop are passed on in a single call, and an empty drop opens nothing.
    if (CVelmoraApp* pApp = GetVelmoraApp(); pApp != nullptr && !paths.empty())
        pApp->OpenDroppedFiles(paths);
    return 0;
}

// --- Insert mode, Change Map Style ----------------------------------------------

void CMainFrame::OnInsertModeToggled(NMHDR* /*pNMHDR*/, LRESULT* pResult)
{
    if (CVelmoraApp* pApp = GetVelmoraApp())
        pApp->ToggleOverwrite();
    // The overwrite pane takes its colour from the insert mode at the time it is drawn, so the bar
    // must be repainted after the toggle. RDW_UPDATENOW does this before the handler returns.
    if (m_wndStatusBar.m_hWnd != nullptr)
        ::RedrawWindow(m_wndStatusBar.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    *pResult = 0;
}

void CMainFrame::OnMapStyleDropDown(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = TBDDRET_DEFAULT;
    // The NMHDR is the first member of the NMTOOLBAR that a drop-down notification carries, so the
    // pointer can be cast. The result is set above, which leaves a valid answer on every early
    // return.
    const auto* pToolBar = reinterpret_cast<const NMTOOLBAR*>(pNMHDR);
    if (static_cast<UINT>(pToolBar->iItem) != ID_CHANGE_MAP_STYLE)
        return;
    CRect rcButton;
    // GetRect gives the button in the bar's client coordinates, while the menu needs screen
    // coordinates; hence the conversion of the bottom left corner. The menu opens one pixel below
    // it.
    if (!m_wndOrbitaBar.GetRect(ID_CHANGE_MAP_STYLE, &rcButton))
        return;
    CPoint ptBottomLeft(rcButton.left, rcButton.bottom);
    m_wndOrbitaBar.ClientToScreen(&ptBottomLeft);

    CMenu menu;
    if (!menu.CreatePopupMenu())
        return;
    // The ids after the last style belong to Branch Levels.
    constexpr size_t kMaxStyles = ID_MAP_STYLE_LAST - ID_MAP_STYLE_FIRST + 1;
    // Without the hook the list stays empty and the menu holds just the customize item.
    std::vector<CString> names;
    if (GetAppHooks().mapStyleNames)
        names = GetAppHooks().mapStyleNames();
    size_t nAdded = 0;
    for (const CString& strName : names) {
        // Names beyond the id range are left out, since their ids would run into those of Branch
        // Levels.
        if (nAdded == kMaxStyles)
            break;
        // A style's id is the first id plus its index: the third name gets ID_MAP_STYLE_FIRST + 2,
        // and OnMapStyle subtracts the first id again to arrive at 2. The order of the names must
        // therefore match the indices that applyMapStyle expects.
        menu.AppendMenu(MF_STRING, ID_MAP_STYLE_FIRST + nAdded, strName);
        ++nAdded;
    }
    // The separator is added only when there are styles above it to set apart.
    if (nAdded > 0)
        menu.AppendMenu(MF_SEPARATOR);
    CString strCustomize;
    strCustomize.LoadString(IDS_MAP_STYLE_CUSTOMIZE);
    menu.AppendMenu(MF_STRING, ID_FORMAT_MAP, strCustomize);
    ::TrackPopupMenu(menu.GetSafeHmenu(), TPM_LEFTBUTTON, ptBottomLeft.x, ptBottomLeft.y + 1, 0, m_hWnd,
                     nullptr);
}

void CMainFrame::OnMapStyle(UINT nID)
{
    // The ids handled here must not lie below ID_MAP_STYLE_FIRST: the subtraction is unsigned and
    // would wrap round.
    if (GetAppHooks().applyMapStyle)
        GetAppHooks().applyMapStyle(static_cast<int>(nID - ID_MAP_STYLE_FIRST));
}

// --- Toolbar popups ---------------------------------------------------------------

LRESULT CMainFrame::OnPopupToolbar(WPARAM wParam, LPARAM lParam)
{
    return m_popups.OnPopupToolbar(wParam, lParam);
}

LRESULT CMainFrame::OnClosePopup(WPARAM wParam, LPARAM lParam)
{
    return m_popups.OnClosePopup(wParam, lParam);
}

// --- Bars -----------------------------------------------------------------------

CToolBarEasy* CMainFrame::ToolBarOfToggle(UINT nID)
{
    // The one table from command id to toolbar, used both for toggling and for updating the menu
    // item. A new toolbar needs a case here, or its item stays grey and its command does nothing.
    switch (nID) {
    case ID_VIEW_TOOLBAR_MAIN:
        return &m_wndMainBar;
    case ID_VIEW_TOOLBAR_DRAWING:
        return &m_wndDrawingBar;
    case ID_VIEW_TOOLBAR_ZOOM:
        return &m_wndZoomBar;
    case ID_VIEW_TOOLBAR_LINE_FILL:
        return &m_wndLineFillBar;
    case ID_VIEW_TOOLBAR_ADDITIONAL:
        return &m_wndAdditionalBar;
    case ID_VIEW_TOOLBAR_TEXT:
        return &m_wndTextBar;
    case ID_VIEW_TOOLBAR_ORBITA:
        return &m_wndOrbitaBar;
    default:
        return nullptr;
    }
}

void CMainFrame::OnToggleToolBar(UINT nID)
{
    CToolBarEasy* pBar = ToolBarOfToggle(nID);
    // The bar object exists as a member even before its window does, so the window is tested as
    // well. The last argument lets the frame put off the new layout.
    if (pBar != nullptr && pBar->m_hWnd != nullptr)
        ShowControlBar(pBar, !pBar->IsVisible(), TRUE);
}

void CMainFrame::OnUpdateToggleToolBar(CCmdUI* pCmdUI)
{
    CToolBarEasy* pBar = ToolBarOfToggle(pCmdUI->m_nID);
    // Enabling depends on the id alone, whereas the check mark also needs a window that is
    // visible.
    pCmdUI->Enable(pBar != nullptr);
    pCmdUI->SetCheck(pBar != nullptr && pBar->m_hWnd != nullptr && pBar->IsVisible() ? 1 : 0);
}

void CMainFrame::OnCustomize()
{
    CToolbarsDlg dlg(this);
    dlg.DoModal();
}

void CMainFrame::ToggleBar(CControlBar* pBar, BOOL bDelay)
{
    // With bDelay FALSE the bar is shown or hidden before the call returns, so a caller can read
    // IsVisible straight afterwards. TRUE leaves the change to the frame's next idle layout.
    if (pBar != nullptr && pBar->m_hWnd != nullptr)
        ShowControlBar(pBar, !pBar->IsVisible(), bDelay);
}

void CMainFrame::UpdateBarToggle(CCmdUI* pCmdUI, CControlBar* pBar)
{
    // A bar whose part is missing has nothing to show.
    const bool bExists = pBar != nullptr && pBar->m_hWnd != nullptr;
    pCmdUI->Enable(bExists);
    pCmdUI->SetCheck(bExists && pBar->IsVisible() ? 1 : 0);
}

void CMainFrame::OnViewLibraries()
{
    ToggleBar(m_pLibraryBar, TRUE);
}

void CMainFrame::OnUpdateViewLibraries(CCmdUI* pCmdUI)
{
    UpdateBarToggle(pCmdUI, m_pLibraryBar);
}

void CMainFrame::OnViewTextNote()
{
    ToggleBar(m_pTextNoteBar, FALSE);
}

void CMainFrame::OnUpdateViewTextNote(CCmdUI* pCmdUI)
{
    UpdateBarToggle(pCmdUI, m_pTextNoteBar);
}

void CMainFrame::OnViewSymbolsBar()
{
    // ToggleBar tolerates a missing bar, but the line after it reads the bar through the pointer,
    // so the test is needed here too.
    if (m_pSymbolsBar == nullptr || m_pSymbolsBar->m_hWnd == nullptr)
        return;
    ToggleBar(m_pSymbolsBar, FALSE);
    // The option is taken from the bar after the toggle and not flipped by itself, so the two
    // cannot drift apart.
    GetAppOptions().m_bViewSymbolsBar = m_pSymbolsBar->IsVisible() ? 1 : 0;
}

void CMainFrame::OnUpdateViewSymbolsBar(CCmdUI* pCmdUI)
{
    UpdateBarToggle(pCmdUI, m_pSymbolsBar);
}

void CMainFrame::OnViewStatusBar()
{
    // Not delayed, so the option below records the new state.
    ToggleBar(&m_wndStatusBar, FALSE);
    GetAppOptions().m_bViewStatusBar = m_wndStatusBar.IsVisible() ? 1 : 0;
}

void CMainFrame::OnUpdateViewStatusBar(CCmdUI* pCmdUI)
{
    UpdateBarToggle(pCmdUI, &m_wndStatusBar);
}

// --- Libraries ----------------------------------------------------------------------

void CMainFrame::OnOpenLibrary()
{
    CVelmoraApp* pApp = GetVelmoraApp();
    if (pApp == nullptr)
        return;
    CString strFilter;
    strFilter.LoadString(IDS_LIBRARY_FILTER);
    // The loaded text is the description, followed by its pattern. The class library turns each
    // bar into a null, and the last one together with the string's own terminator forms the double
    // null that ends the list.
    strFilter += "|*.tvl|";
    COpenFileDialog dlg(TRUE, ".tvl", "*.tvl", OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                        strFilter, AfxGetMainWnd());
    // The dialog starts in the remembered library folder; the process's
    // folder is never changed.
    dlg.m_ofn.lpstrInitialDir = pApp->m_strLibraryFolder;
    // m_ofn points into the application's folder string, so that string is changed only after the
    // dialog has ended. On cancel the folder browsed to is still remembered, if there was one.
    if (dlg.DoModal() != IDOK) {
        if (!dlg.m_strFolder.IsEmpty())
            pApp->m_strLibraryFolder = dlg.m_strFolder;
        return;
    }
    CString strLast;
    for (POSITION pos = dlg.GetStartPosition(); pos != nullptr;) {
        strLast = dlg.GetNextPathName(pos);
        // Each chosen file is tried in turn, and a failure does not stop the rest. The bar is
        // brought up only for a library that the hook reports as held.
        const BOOL bHolds = GetAppHooks().openLibrary ? GetAppHooks().openLibrary(strLast) : FALSE;
        if (bHolds && m_pLibraryBar != nullptr && m_pLibraryBar->m_hWnd != nullptr)
            ShowControlBar(m_pLibraryBar, TRUE, TRUE);
    }
    // The last chosen path sets the folder even if that library failed to open.
    if (!strLast.IsEmpty())
        pApp->m_strLibraryFolder = GetFolderPart(strLast);
}

// The library bar's commands go to the bar; without one their items stay
// disabled.
namespace {

// Without the hook the command is dropped silently.
void ForwardLibraryCommand(UINT nID)
{
    if (const CAppHooks& hooks = GetAppHooks(); hooks.libraryCommand)
        hooks.libraryCommand(nID);
}

BOOL UpdateLibraryCommand(CCmdUI* pCmdUI)
{
    const CAppHooks& hooks = GetAppHooks();
    // FALSE tells the update handlers that nobody set the item's state, and they then disable it.
    return hooks.updateLibraryCommand ? hooks.updateLibraryCommand(pCmdUI) : FALSE;
}

}  // namespace

// This handler and the five after it differ only in the id they pass, by which the one hook tells
// the commands apart.
void CMainFrame::OnLibraryOpen()
{
    ForwardLibraryCommand(ID_LIBRARY_OPEN);
}

void CMainFrame::OnLibraryClose()
{
    ForwardLibraryCommand(ID_LIBRARY_CLOSE);
}

void CMainFrame::OnLibraryCloseAll()
{
    ForwardLibraryCommand(ID_LIBRARY_CLOSE_ALL);
}

void CMainFrame::OnLibraryShowText()
{
    ForwardLibraryCommand(ID_LIBRARY_SHOW_TEXT);
}

void CMainFrame::OnLibraryShowIcons()
{
    ForwardLibraryCommand(ID_LIBRARY_SHOW_ICONS);
}

void CMainFrame::OnLibraryCopyItem()
{
    ForwardLibraryCommand(ID_LIBRARY_COPY_ITEM);
}

void CMainFrame::OnUpdateLibraryAlways(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_pLibraryBar != nullptr);
}

void CMainFrame::OnUpdateLibrarySelection(CCmdUI* pCmdUI)
{
    // The hook is asked only when there is a bar. When it answers TRUE, the state it gave the item
    // is left untouched.
    if (m_pLibraryBar == nullptr || !UpdateLibraryCommand(pCmdUI))
        pCmdUI->Enable(FALSE);
}

void CMainFrame::OnUpdateLibraryCopyItem(CCmdUI* pCmdUI)
{
    // Copying needs a view to take the item.
    if (m_pLibraryBar == nullptr || MDIGetActive() == nullptr || !UpdateLibraryCommand(pCmdUI))
        pCmdUI->Enable(FALSE);
}

void CMainFrame::OnUpdateLibraryItem(CCmdUI* pCmdUI)
{
    // Items routed here stay grey whatever the library bar holds.
    pCmdUI->Enable(FALSE);
}

// --- Combos ------------------------------------------------------------------------

void CMainFrame::OnUpdateChildActive(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(MDIGetActive() != nullptr);
}

void CMainFrame::OnUpdateAlwaysEnabled(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
}
