// CToolbarPopups: which popup a button opens, where it goes, the list of
// open popups and the release of the pressed buttons.
#include "app/ToolbarPopups.h"

#include <algorithm>
#include <memory>

#include "app/FillPatternMenu.h"
#include "app/LineStyleMenu.h"
#include "app/LineWidthMenu.h"
#include "app/PopupToolbarWnd.h"
#include "app/ToolBarEasy.h"
#include "document/VelmoraDoc.h"
#include "engine/render/ArrowStyleMenu.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/user/SystemValues.h"
#include "resources/KestravIds.h"

namespace {

// Built on the first call and not changed afterwards, so the pointers FindColorPopup hands out
// into it stay valid. The items stand in the order CreateWithItems gets them, and each row's
// nGridID is also one of its items.
const std::vector<CToolbarPopups::ColorPopupInfo>& ColorPopups()
{
    static const std::vector<CToolbarPopups::ColorPopupInfo> s_popups = {
        {ID_POPUP_LINE_COLOR,
         ID_LINE_COLOR_GRID,
         {ID_LINE_COLOR_NONE, 0, ID_LINE_COLOR_GRID, 0, ID_LINE_COLOR_MORE}},
        {ID_POPUP_FILL_COLOR,
         ID_FILL_COLOR_GRID,
         {ID_FILL_COLOR_NONE, 0, ID_FILL_COLOR_GRID, 0, ID_FILL_COLOR_MORE}},
        {ID_POPUP_FILL_SHADOW, ID_SHADOW_GRID, {ID_SHADOW_NONE, 0, ID_SHADOW_GRID, 0, ID_SHADOW_MORE}},
        {ID_POPUP_TEXT_COLOR, ID_TEXT_COLOR_GRID, {ID_TEXT_COLOR_GRID, 0, ID_TEXT_COLOR_MORE}},
        {ID_POPUP_TEXT_BACKGROUND,
         ID_TEXT_BACKGROUND_GRID,
         {ID_TEXT_BACKGROUND_TRANSPARENT, 0, ID_TEXT_BACKGROUND_GRID, 0, ID_TEXT_BACKGROUND_MORE}},
    };
    return s_popups;
}

// The picker menu of a button's command; null for none.
std::unique_ptr<COwnerDrawMenu> MakePickerMenu(UINT nCommand, UINT* pnMenu)
{
    // *pnMenu is written only when a menu is returned; for other commands the caller's value
    // stays.
    switch (nCommand) {
    case ID_POPUP_LINE_WIDTH:
        *pnMenu = IDR_LINEWIDTH_MENU;
        return std::make_unique<CLineWidthMenu>();
    case ID_POPUP_LINE_STYLE:
        *pnMenu = IDR_LINESTYLE_MENU;
        return std::make_unique<CLineStyleMenu>();
    case ID_POPUP_ARROW_STYLE:
        *pnMenu = IDR_ARROWSTYLE_MENU;
        return std::make_unique<CArrowStyleMenu>();
    case ID_POPUP_FILL_PATTERN:
        *pnMenu = IDR_PATTERNSTYLE_MENU;
        return std::make_unique<CFillPatternMenu>();
    default:
        return nullptr;
    }
}

}  // namespace

CToolbarPopups::CToolbarPopups(CFrameWnd* pFrame)
    : m_pFrame(pFrame)
{
}

CToolbarPopups::~CToolbarPopups() = default;

void CToolbarPopups::AddToolBar(CToolBarEasy* pBar)
{
    if (pBar != nullptr && std::find(m_toolBars.begin(), m_toolBars.end(), pBar) == m_toolBars.end())
        m_toolBars.push_back(pBar);
}

const CToolbarPopups::ColorPopupInfo* CToolbarPopups::FindColorPopup(UINT nButton)
{
    for (const ColorPopupInfo& info : ColorPopups()) {
        if (info.nButton == nButton)
            return &info;
    }
    return nullptr;
}

// The colour table is asked first, then the branch levels, and whatever is left goes to the picker
// menus, whose switch turns unknown commands into -1. CToolBarEx::OnLButtonDown raises its button
// again on -1.
LRESULT CToolbarPopups::OnPopupToolbar(WPARAM wParam, LPARAM lParam)
{
    const UINT nCommand = static_cast<UINT>(wParam);
    const auto* pRect = reinterpret_cast<const RECT*>(lParam);
    if (pRect == nullptr)
        return -1;
    // The sender's rectangle is valid during the call only.
    const CRect rcButton(*pRect);
    if (const ColorPopupInfo* pInfo = FindColorPopup(nCommand)) {
        OpenColorPopup(*pInfo, rcButton);
        // 0 even when the popup failed to open, because OpenColorPopup has then released the
        // buttons itself.
        return 0;
    }
    if (nCommand == ID_POPUP_BRANCH_LEVELS)
        return OpenBranchLevels(rcButton) ? 0 : -1;
    return OpenPickerMenu(nCommand, rcButton) ? 0 : -1;
}

CWnd* CToolbarPopups::MenuOwner() const
{
    CWnd* pWnd = m_pFrame;
    // Climbs from the frame while the window is a child with a parent; a null m_pFrame gives null,
    // and a frame that is no child is returned at once.
    while (pWnd != nullptr && (pWnd->GetStyle() & WS_CHILD) && pWnd->GetParent() != nullptr)
        pWnd = pWnd->GetParent();
    return pWnd;
}

BOOL CToolbarPopups::OpenPickerMenu(UINT nCommand, const CRect& rcButton)
{
    UINT nMenu = 0;
    std::unique_ptr<COwnerDrawMenu> pMenu = MakePickerMenu(nCommand, &nMenu);
    if (pMenu == nullptr)
        return FALSE;
    // A menu that cannot be loaded opens nothing; the menu loop's end
    // releases the button all the same.
    if (!pMenu->LoadMenu(nMenu) || pMenu->GetPopupMenu() == nullptr) {
        ReleasePopupButtons();
        return TRUE;
    }
    // pMenu must outlive the menu's display. TrackPopupMenu returns only after the menu has
    // closed, so the local owner is enough.
    const HMENU hPopup = pMenu->GetPopupMenu();
    // Above the button when the items would run past the screen's bottom.
    const int nItems = ::GetMenuItemCount(hPopup);
    int y = rcButton.bottom;
    if (rcButton.top + nItems * ::GetSystemMetrics(SM_CYMENU) > ::GetSystemMetrics(SM_CYSCREEN))
        y = rcButton.top;
    CWnd* pOwner = MenuOwner();
    ::TrackPopupMenu(hPopup, TPM_LEFTBUTTON, rcButton.left, y, 0,
                     pOwner != nullptr ? pOwner->m_hWnd : nullptr, nullptr);
    return TRUE;
}

bool CToolbarPopups::GetActivePalette(std::array<COLORREF, 16>& colors)
{
    if (m_pFrame == nullptr)
        return false;
    CFrameWnd* pActive = m_pFrame->GetActiveFrame();
    // A missing frame, a missing document and a document of another class all end as a null pDoc;
    // colors is left untouched then.
    auto* pDoc = dynamic_cast<CVelmoraDoc*>(pActive != nullptr ? pActive->GetActiveDocument() : nullptr);
    if (pDoc == nullptr || pDoc->GetDrawing() == nullptr)
        return false;
    for (int i = 0; i < 16; ++i)
        colors[static_cast<size_t>(i)] = pDoc->GetDrawing()->GetPaletteColor(i);
    return true;
}

BOOL CToolbarPopups::OpenBranchLevels(const CRect&)
{
    // OnPopupToolbar turns this into -1, which lets the button come up.
    return FALSE;
}

BOOL CToolbarPopups::OpenColorPopup(const ColorPopupInfo& info, const CRect& rcButton)
{
    std::array<COLORREF, 16> colors{};
    // Without an active document there is no palette to show: nothing opens
    // and the button comes up again.
    if (!GetActivePalette(colors)) {
        ReleasePopupButtons();
        return FALSE;
    }
    auto* pPopup = new CPopupToolbarWnd;
    pPopup->m_colors = colors;
    // Created at the button's corner first, because its size is read from the finished window; the
    // final place is worked out below.
    if (!pPopup->CreateWithItems(m_pFrame, rcButton.left, rcButton.top, info.items.data(),
                                 static_cast<int>(info.items.size()), info.nGridID)) {
        // No window, so nothing deletes it but us.
        delete pPopup;
        ReleasePopupButtons();
        return FALSE;
    }
    CRect rc;
    pPopup->GetWindowRect(&rc);
    const int cxScreen = ::GetSystemMetrics(SM_CXSCREEN);
    const int cyScreen = ::GetSystemMetrics(SM_CYSCREEN);
    // Below the button if it fits, otherwise with its bottom edge at the button's top. With a
    // screen height of 768, a button from 700 to 722 and a popup 100 high, 722 + 100 = 822 is too
    // far down, so the popup spans 600 to 700.
    if (rcButton.bottom + rc.Height() > cyScreen || rc.bottom > cyScreen)
        rc.OffsetRect(0, rcButton.top - rc.bottom);
    else
        rc.OffsetRect(0, rcButton.bottom - rc.top);
    // A popup that crosses the right edge is aligned with the button's right side instead of its
    // left: on a 1280 wide screen, one from 1200 to 1350 at a button ending at 1223 moves by -127
    // to start at 1073.
    if (rc.right > cxScreen)
        rc.OffsetRect(rcButton.right - rc.right, 0);
    else
        rc.OffsetRect(rcButton.left - rc.left, 0);
    pPopup->SetWindowPos(nullptr, rc.left, rc.top, rc.Width(), rc.Height(),
                         SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    pPopup->SetCapture();
    m_openPopups.push_back({pPopup, pPopup->m_hWnd});
    return TRUE;
}

LRESULT CToolbarPopups::OnClosePopup(WPARAM, LPARAM lParam)
{
    const auto* pPopup = reinterpret_cast<const CPopupList*>(lParam);
    // The pointer is only compared, never followed, so a popup that is already being destroyed can
    // be named here.
    std::erase_if(m_openPopups, [&](const OpenPopup& open) { return open.pPopup == pPopup; });
    ReleasePopupButtons();
    return 0;
}

void CToolbarPopups::ReleasePopupButtons()
{
    // Every registered bar is told, since the callers do not know which one holds the pressed
    // button.
    for (CToolBarEasy* pBar : m_toolBars)
        pBar->ReleasePopupButton();
}

// Goes by the stored handle, because pPopup may point to a deleted object.
void CToolbarPopups::ForgetDestroyedPopups()
{
    // Window handles are never reused, so a handle that is no window means
    // the popup has deleted itself.
    std::erase_if(m_openPopups, [](const OpenPopup& open) { return !::IsWindow(open.hWnd); });
}

BOOL CToolbarPopups::PreTranslateMessage(MSG* pMsg)
{
    ForgetDestroyedPopups();
    if (m_openPopups.empty())
        return FALSE;
    BOOL bHandled = FALSE;
    // A copy: a popup's handling may reach the frame.
    const std::vector<OpenPopup> popups = m_openPopups;
    // Each handle is tested again just before use, as one popup's handling may have closed another
    // in the copy.
    for (const OpenPopup& open : popups) {
        if (::IsWindow(open.hWnd))
            bHandled = open.pPopup->PreTranslateMessage(pMsg);
    }
    return bHandled;
}

std::vector<CPopupList*> CToolbarPopups::GetOpenPopups() const
{
    // The method is const, so dead entries are skipped rather than erased.
    std::vector<CPopupList*> popups;
    for (const OpenPopup& open : m_openPopups) {
        if (::IsWindow(open.hWnd))
            popups.push_back(open.pPopup);
    }
    return popups;
}
