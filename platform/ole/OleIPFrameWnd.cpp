// The in-place frame: placement, bars in the container, merged menu, accelerators.
#include "platform/ole/OleIPFrameWnd.h"

#include "platform/ole/OleClientItem.h"
#include "platform/ole/OleDocument.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Menu.h"

// Runs the window side of editing an object in place. CreateInPlace makes a hidden child window,
// finds the container's frames and collects the bars the server adds to them; RepositionFrame then
// places and shows the window. OnShowControlBars swaps the server's bars with the container's, and
// MergeMenus swaps the menu. These changes are made in the container's own windows, so
// RemoveServerUI has to undo them, and OnDestroy calls it before the base class handler. Bars are
// kept as plain pointers and can die with their frame, so later uses first check that a frame
// still lists them.
IMPLEMENT_DYNCREATE(COleIPFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(COleIPFrameWnd, CFrameWnd)
ON_WM_DESTROY()
END_MESSAGE_MAP()

COleIPFrameWnd::COleIPFrameWnd() = default;

COleIPFrameWnd::~COleIPFrameWnd()
{
    // RemoveMergedMenu clears the handle, so nothing is left to do here once OnDestroy has run.
    if (m_hMenuMerged != nullptr)
        RemoveMergedMenu();
}

// The steps depend on their order: the window must exist before the resize bar, and the
// container's frames must be known before the server is asked for its bars. A failure after the
// window is made destroys it again.
BOOL COleIPFrameWnd::CreateInPlace(COleServerDoc* pDoc, CView* pContainerView, UINT nIDResource)
{
    if (pDoc == nullptr || pContainerView == nullptr || pContainerView->GetSafeHwnd() == nullptr)
        return FALSE;
    m_pServerDoc = pDoc;
    m_pContainerView = pContainerView;

    // Hidden until RepositionFrame places it; siblings of the view's own
    // children are clipped so the object stays on top.
    if (!Create(nullptr, nullptr, WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, CRect(0, 0, 0, 0),
                pContainerView))
        return FALSE;
    if (!m_wndResizeBar.Create(this)) {
        DestroyWindow();
        return FALSE;
    }
    m_nIDResource = nIDResource;
    if (nIDResource != 0)
        m_hAccelServer = ::LoadAccelerators(nullptr, MAKEINTRESOURCE(nIDResource));

    COleClientItem* pItem = pDoc->GetContainerItem();
    CFrameWnd* pMain = nullptr;
    CFrameWnd* pDocFrame = nullptr;
    if (pItem != nullptr)
        pItem->OnGetWindowContext(&pMain, &pDocFrame);
    // Without the item's answer: the view's own frames.
    if (pMain == nullptr) {
        pDocFrame = pContainerView->GetParentFrame();
        pMain = dynamic_cast<CFrameWnd*>(pContainerView->GetTopLevelParent());
        // When the view's parent frame is also the top-level window there is no separate document
        // frame. Null keeps the same frame from being handled twice.
        if (pDocFrame == pMain)
            pDocFrame = nullptr;
    }
    m_pMainFrame = pMain;
    m_pDocFrame = pDocFrame;

    // The bars the server makes are told apart from the container's by the
    // frames' lists before and after.
    CPtrList mainBefore;
    CPtrList docBefore;
    if (m_pMainFrame != nullptr)
        mainBefore.AddTail(&m_pMainFrame->m_listControlBars);
    if (m_pDocFrame != nullptr)
        docBefore.AddTail(&m_pDocFrame->m_listControlBars);
    // Even on failure the bars made so far are collected, because DestroyWindow leads to OnDestroy
    // and RemoveServerUI, which removes only the bars in m_listServerBars.
    if (!OnCreateControlBars(m_pMainFrame, m_pDocFrame)) {
        CollectNewBars(m_pMainFrame, mainBefore);
        CollectNewBars(m_pDocFrame, docBefore);
        DestroyWindow();
        return FALSE;
    }
    CollectNewBars(m_pMainFrame, mainBefore);
    CollectNewBars(m_pDocFrame, docBefore);
    // Shown by UI activation only, but for those the server left hidden.
    for (POSITION pos = m_listServerBars.GetHeadPosition(); pos != nullptr;) {
        // Visibility has to be read before the bar is hidden below; afterwards each bar would look
        // as if the server had left it hidden.
        auto* pBar = static_cast<CControlBar*>(m_listServerBars.GetNext(pos));
        if (pBar->GetSafeHwnd() != nullptr && !pBar->IsVisible())
            m_listQuietBars.AddTail(pBar);
        if (pBar->GetSafeHwnd() != nullptr && pBar->m_pDockSite != nullptr)
            pBar->m_pDockSite->ShowControlBar(pBar, FALSE, FALSE);
    }
    return TRUE;
}

// Compares pointers only: with A and B in the earlier list and A, B and C in the frame now, C is
// added. The second lookup keeps a bar from being listed twice.
void COleIPFrameWnd::CollectNewBars(CFrameWnd* pFrame, const CPtrList& before)
{
    if (pFrame == nullptr)
        return;
    for (POSITION pos = pFrame->m_listControlBars.GetHeadPosition(); pos != nullptr;) {
        void* p = pFrame->m_listControlBars.GetNext(pos);
        if (before.Find(p) == nullptr && m_listServerBars.Find(p) == nullptr)
            m_listServerBars.AddTail(p);
    }
}

// The default adds no bars and lets the activation go on. An override must expect either frame to
// be null.
BOOL COleIPFrameWnd::OnCreateControlBars(CFrameWnd* pWndFrame, CFrameWnd* pWndDoc)
{
    (void)pWndFrame;
    (void)pWndDoc;
    return TRUE;
}

// With bShow TRUE this only lays the frame out again; OnShowControlBars itself shows the hidden
// bars from m_listHiddenBars beforehand.
void COleIPFrameWnd::ShowBarsOf(CFrameWnd* pFrame, BOOL bShow)
{
    if (pFrame == nullptr || pFrame->GetSafeHwnd() == nullptr)
        return;
    if (!bShow) {
        for (POSITION pos = pFrame->m_listControlBars.GetHeadPosition(); pos != nullptr;) {
            auto* pBar = static_cast<CControlBar*>(pFrame->m_listControlBars.GetNext(pos));
            // A server bar may carry CBRS_HIDE_INPLACE too; it must be neither hidden here nor
            // remembered as one of the container's.
            if (m_listServerBars.Find(pBar) != nullptr || pBar->GetSafeHwnd() == nullptr)
                continue;
            // Only bars visible now are hidden and recorded, so a bar that was already hidden
            // stays hidden when the container gets its bars back.
            if ((pBar->GetBarStyle() & CBRS_HIDE_INPLACE) != 0 && (pBar->GetStyle() & WS_VISIBLE) != 0) {
                pFrame->ShowControlBar(pBar, FALSE, FALSE);
                m_listHiddenBars.AddTail(pBar);
            }
        }
    }
    pFrame->RecalcLayout();
}

void COleIPFrameWnd::OnShowControlBars(BOOL bShow)
{
    // The flag starts as FALSE, so hiding bars that were never shown, as RemoveServerUI may ask,
    // changes nothing.
    if (bShow == m_bBarsShown)
        return;
    m_bBarsShown = bShow;
    // The container's bars make room first, then the server's come in (and
    // the reverse on the way out).
    if (!bShow) {
        for (POSITION pos = m_listServerBars.GetHeadPosition(); pos != nullptr;) {
            auto* pBar = static_cast<CControlBar*>(m_listServerBars.GetNext(pos));
            // IsBarAlive must come first: the other tests read the bar object, which may have been
            // deleted.
            if (IsBarAlive(pBar) && pBar->GetSafeHwnd() != nullptr && pBar->m_pDockSite != nullptr)
                pBar->m_pDockSite->ShowControlBar(pBar, FALSE, FALSE);
        }
        for (POSITION pos = m_listHiddenBars.GetHeadPosition(); pos != nullptr;) {
            auto* pBar = static_cast<CControlBar*>(m_listHiddenBars.GetNext(pos));
            if (IsBarAlive(pBar) && pBar->GetSafeHwnd() != nullptr && pBar->m_pDockSite != nullptr)
                pBar->m_pDockSite->ShowControlBar(pBar, TRUE, FALSE);
        }
        // Emptied so that the next activation records afresh which bars it hides.
        m_listHiddenBars.RemoveAll();
        ShowBarsOf(m_pMainFrame, TRUE);
        ShowBarsOf(m_pDocFrame, TRUE);
        return;
    }
    ShowBarsOf(m_pMainFrame, FALSE);
    ShowBarsOf(m_pDocFrame, FALSE);
    for (POSITION pos = m_listServerBars.GetHeadPosition(); pos != nullptr;) {
        auto* pBar = static_cast<CControlBar*>(m_listServerBars.GetNext(pos));
        if (m_listQuietBars.Find(pBar) != nullptr || !IsBarAlive(pBar))
            continue;
        if (pBar->GetSafeHwnd() != nullptr && pBar->m_pDockSite != nullptr)
            pBar->m_pDockSite->ShowControlBar(pBar, TRUE, FALSE);
    }
}

// With a border of 4, position (10,10)-(110,60) and clip (0,0)-(50,50), the bordered frame is
// (6,6)-(114,64) and the part shown is (6,6)-(50,50).
void COleIPFrameWnd::RepositionFrame(LPCRECT lpPosRect, LPCRECT lpClipRect)
{
    if (lpPosRect == nullptr || GetSafeHwnd() == nullptr)
        return;
    m_rectPos = *lpPosRect;
    m_rectPos.NormalizeRect();
    // Without a clip rectangle the position clips itself, which cuts the border away and leaves
    // just the object's area.
    m_rectClip = lpClipRect != nullptr ? CRect(*lpClipRect) : m_rectPos;
    // The frame holds the object and the hatched border around it, cut to
    // the part of the view the container lets it show.
    CRect rectFrame = m_rectPos;
    const int nBorder = COleResizeBar::GetBorderWidth();
    rectFrame.InflateRect(nBorder, nBorder);
    CRect rectShown;
    // If nothing overlaps, the window shrinks to zero size; it is not hidden.
    if (!rectShown.IntersectRect(&rectFrame, &m_rectClip))
        rectShown.SetRectEmpty();
    ::SetWindowPos(m_hWnd, HWND_TOP, rectShown.left, rectShown.top, rectShown.Width(), rectShown.Height(),
                   SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // Must follow the move, since the layout works out its offsets from the window's new place.
    RecalcLayout();
}

void COleIPFrameWnd::RecalcLayout(BOOL bNotify)
{
    (void)bNotify;
    if (GetSafeHwnd() == nullptr || m_bInLayout)
        return;
    m_bInLayout = TRUE;
    // The frame's client origin in the view's coordinates: the border and
    // the object keep their places however much the clip cut off.
    CRect rectWnd;
    GetWindowRect(&rectWnd);
    if (m_pContainerView != nullptr)
        m_pContainerView->ScreenToClient(&rectWnd);
    // Both rectangles are shifted by the window's origin in the view. With a border of 4, an
    // object at x 10 and a window clipped to start at x 20, the bar goes to x -14 and the object
    // to x -10, so the cut-off part lies outside the window.
    const int nBorder = COleResizeBar::GetBorderWidth();
    CRect rectBar(m_rectPos);
    rectBar.InflateRect(nBorder, nBorder);
    rectBar.OffsetRect(-rectWnd.left, -rectWnd.top);
    // The resize bar covers the object's area as well as the border, so it goes to the bottom and
    // the pane to the top.
    if (m_wndResizeBar.GetSafeHwnd() != nullptr)
        ::SetWindowPos(m_wndResizeBar.m_hWnd, HWND_BOTTOM, rectBar.left, rectBar.top, rectBar.Width(),
                       rectBar.Height(), SWP_NOACTIVATE | SWP_SHOWWINDOW);
    CRect rectInside(m_rectPos);
    rectInside.OffsetRect(-rectWnd.left, -rectWnd.top);
    if (CWnd* pPane = GetDlgItem(AFX_IDW_PANE_FIRST))
        ::SetWindowPos(pPane->m_hWnd, HWND_TOP, rectInside.left, rectInside.top, rectInside.Width(),
                       rectInside.Height(), SWP_NOACTIVATE);
    m_bInLayout = FALSE;
}

// The two source menus remain the caller's and must outlive the merge, because the merged bar uses
// their popups. On failure the caller still has to free what it loaded.
BOOL COleIPFrameWnd::MergeMenus(HMENU hMenuContainerGroups, HMENU hMenuServer)
{
    if (m_pMainFrame == nullptr || m_pMainFrame->GetSafeHwnd() == nullptr || hMenuServer == nullptr)
        return FALSE;
    // An earlier merge is undone first; otherwise the GetMenu call below would save the old merged
    // bar as the container's menu.
    if (m_hMenuMerged != nullptr)
        RemoveMergedMenu();
    HMENU hMerged = ::CreateMenu();
    if (hMerged == nullptr)
        return FALSE;
    // The container keeps its first groups (File) and its last (Window);
    // the server's menus go between, its last (Help) at the end. The
    // popups stay owned by their own menus: the merged bar only lends them.
    auto appendFrom = [hMerged](HMENU hFrom, int nFirst, int nLast) {
        for (int i = nFirst; i < nLast; ++i) {
            char szText[256] = {};
            ::GetMenuString(hFrom, static_cast<UINT>(i), szText, sizeof szText, MF_BYPOSITION);
            // An item without a popup is a plain command, so it is copied with its command ID
            // instead of a submenu handle.
            HMENU hSub = ::GetSubMenu(hFrom, i);
            if (hSub != nullptr)
                ::AppendMenu(hMerged, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(hSub), szText);
            else
                ::AppendMenu(hMerged, MF_STRING, ::GetMenuItemID(hFrom, i), szText);
        }
    };
    const int nContainer = hMenuContainerGroups != nullptr ? ::GetMenuItemCount(hMenuContainerGroups) : 0;
    const int nServer = ::GetMenuItemCount(hMenuServer);
    // Container groups File and Window with server menus Edit, View and Help give the split points
    // 1 and 2, and the bar reads File, Edit, View, Window, Help. A menu with a single item goes
    // wholly into the first part, leaving its last part empty.
    const int nContainerFirst = nContainer > 1 ? nContainer - 1 : nContainer;
    const int nServerFirst = nServer > 1 ? nServer - 1 : nServer;
    appendFrom(hMenuContainerGroups, 0, nContainerFirst);
    appendFrom(hMenuServer, 0, nServerFirst);
    appendFrom(hMenuContainerGroups, nContainerFirst, nContainer);
    appendFrom(hMenuServer, nServerFirst, nServer);

    m_hMenuMerged = hMerged;
    m_hMenuContainer = ::GetMenu(m_pMainFrame->m_hWnd);
    ::SetMenu(m_pMainFrame->m_hWnd, hMerged);
    ::DrawMenuBar(m_pMainFrame->m_hWnd);
    return TRUE;
}

void COleIPFrameWnd::RemoveMergedMenu()
{
    if (m_hMenuMerged == nullptr)
        return;
    // The saved menu is put back only if the frame still shows the merged one; a menu set by
    // someone else in the meantime is left alone.
    if (m_pMainFrame != nullptr && ::IsWindow(m_pMainFrame->m_hWnd)
        && ::GetMenu(m_pMainFrame->m_hWnd) == m_hMenuMerged) {
        ::SetMenu(m_pMainFrame->m_hWnd, m_hMenuContainer);
        ::DrawMenuBar(m_pMainFrame->m_hWnd);
    }
    // Borrowed popups are taken out before the bar goes, so theirs survive.
    while (::GetMenuItemCount(m_hMenuMerged) > 0)
        ::RemoveMenu(m_hMenuMerged, 0, MF_BYPOSITION);
    ::DestroyMenu(m_hMenuMerged);
    m_hMenuMerged = nullptr;
    m_hMenuContainer = nullptr;
    // The loaded menus go last: they own popups that the merged bar was showing until the loop
    // above took them out.
    for (HMENU& hMenu : m_hMenuLoaded) {
        if (hMenu != nullptr)
            ::DestroyMenu(hMenu);
        hMenu = nullptr;
    }
}

BOOL COleIPFrameWnd::MergeResourceMenus(UINT nIDContainerGroups)
{
    if (m_nIDResource == 0 || m_pMainFrame == nullptr || m_pMainFrame->GetSafeHwnd() == nullptr)
        return FALSE;
    // Removed before anything is loaded: with nIDContainerGroups 0 the groups come from GetMenu,
    // which must return the container's own menu and not a merged bar about to be destroyed.
    RemoveMergedMenu();
    HMENU hServer = ::LoadMenu(nullptr, MAKEINTRESOURCE(m_nIDResource));
    if (hServer == nullptr)
        return FALSE;
    HMENU hGroups = nIDContainerGroups != 0 ? ::LoadMenu(nullptr, MAKEINTRESOURCE(nIDContainerGroups))
                                            : ::GetMenu(m_pMainFrame->m_hWnd);
    // The loaded menus are not yet in m_hMenuLoaded, so RemoveMergedMenu would not free them and
    // it has to be done here.
    if (!MergeMenus(hGroups, hServer)) {
        ::DestroyMenu(hServer);
        if (nIDContainerGroups != 0 && hGroups != nullptr)
            ::DestroyMenu(hGroups);
        return FALSE;
    }
    m_hMenuLoaded[0] = hServer;
    // The frame's own menu is only borrowed; a null slot keeps RemoveMergedMenu from destroying
    // it.
    m_hMenuLoaded[1] = nIDContainerGroups != 0 ? hGroups : nullptr;
    return TRUE;
}

// Looks up the pointer's value without ever reading through it, so it can be asked about a bar
// that has already been deleted.
bool COleIPFrameWnd::IsBarAlive(const void* pBar) const
{
    void* p = const_cast<void*>(pBar);
    for (CFrameWnd* pFrame : {m_pMainFrame, m_pDocFrame}) {
        if (pFrame != nullptr && pFrame->m_listControlBars.Find(p) != nullptr)
            return true;
    }
    return false;
}

// Hiding comes first, so the container's bars return while the server's are still listed in their
// frames. The lists end up empty and the menu handle null, so a second call has nothing left to
// undo.
void COleIPFrameWnd::RemoveServerUI()
{
    OnShowControlBars(FALSE);
    RemoveMergedMenu();
    for (POSITION pos = m_listServerBars.GetHeadPosition(); pos != nullptr;) {
        auto* pBar = static_cast<CControlBar*>(m_listServerBars.GetNext(pos));
        if (!IsBarAlive(pBar))
            continue;
        // The dock site is read now because the bar must not be touched after its window is
        // destroyed, while its frame still needs a new layout.
        CFrameWnd* pSite = pBar->m_pDockSite;
        if (pSite != nullptr)
            pSite->RemoveControlBar(pBar);
        if (pBar->GetSafeHwnd() != nullptr)
            pBar->DestroyWindow();
        if (pSite != nullptr && pSite->GetSafeHwnd() != nullptr)
            pSite->RecalcLayout();
    }
    m_listServerBars.RemoveAll();
    m_listQuietBars.RemoveAll();
}

void COleIPFrameWnd::OnDestroy()
{
    RemoveServerUI();
    CFrameWnd::OnDestroy();
}

BOOL COleIPFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    // Tested before the accelerators, so while a document is set Esc does not reach the server's
    // table. The key is used up here and goes no further.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE && m_pServerDoc != nullptr) {
        m_pServerDoc->OnDeactivateUI(FALSE);
        return TRUE;
    }
    // The server's keys before the container's: the container frame sees
    // the message only after this walk declines it.
    if (m_hAccelServer != nullptr && pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST
        && ::TranslateAccelerator(m_hWnd, m_hAccelServer, pMsg))
        return TRUE;
    // Calls the CWnd version by name, passing over the one in the direct base class CFrameWnd.
    return CWnd::PreTranslateMessage(pMsg);
}
