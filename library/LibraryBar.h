// CLibraryBar: the main frame's docking bar of shape libraries. One header
// row per open library, and below them the selected library's items as a
// grid of icons or a list of names, with a vertical scroll bar. The user
// opens, selects and closes libraries here, and takes a master to the map by
// a double-click, a drag or a copy. The bar owns its libraries. It answers
// the library queries of the lower layers (CLibraryBarSelection) and gives
// the map view its selected item (CLibraryItemSource).
#pragma once

#include <memory>
#include <vector>

#include "engine/cells/ShellServices.h"
#include "library/SizableBar.h"
#include "platform/mfc/GdiObject.h"
#include "platform/mfc/Geometry.h"
#include "platform/mfc/ScrollBar.h"
#include "platform/ole/OleDataSource.h"
#include "view/LibraryItemSource.h"
#include "view/PanOwner.h"

struct CAppHooks;
class CFontTable;
class CIconRecord;
class CLibrary;
class CPaint;

class CLibraryBar : public CSizableBar,
                    public CLibraryBarSelection,
                    public CLibraryItemSource,
                    public CPanOwner {
    DECLARE_DYNAMIC(CLibraryBar)
public:
    // Cells of the icon view; the text view's cells are the item area's
    // width less 8 by the text row height.
    static constexpr int kIconCell = 33;
    static constexpr int kEdgeWidth = 5;
    // A press moves further than this (pixels, straight line) to drag.
    static constexpr int kDragThreshold = 3;
    // Item tips are the tools kFirstToolID + item, at most kMaxTipLength
    // characters.
    static constexpr UINT kFirstToolID = 100000;
    static constexpr int kMaxTipLength = 80;
    static constexpr UINT kScrollBarID = 101;
    // The dock bars' ids (the class library's).
    static constexpr UINT kDockTop = 59419;
    static constexpr UINT kDockLeft = 59420;
    static constexpr UINT kDockRight = 59421;
    static constexpr UINT kDockBottom = 59422;

    CLibraryBar();
    ~CLibraryBar() override;

    BOOL Create(LPCTSTR lpszTitle, CWnd* pParentWnd, UINT nID, DWORD dwStyle);

    // --- Libraries (LibraryBarCommands.cpp) -------------------------------------
    // Opens the library at strPath, or selects it when the same file is open.
    // TRUE when the bar holds it afterwards.
    BOOL OpenLibrary(const CString& strPath);
    void OnOpenLibrary();
    void CloseSelectedLibrary();
    void OnCloseAllLibraries();
    // Closes every library (none refuses); FALSE keeps them all.
    BOOL CloseAllLibraries();
    void ViewAsIcons();
    void ViewAsText();
    void CopyItem();
    // The commands the main frame forwards, and their update rules.
    BOOL OnLibraryCommand(UINT nID);
    BOOL OnUpdateLibraryCommand(CCmdUI* pCmdUI);
    // The paths of the open libraries, in bar order.
    std::vector<CString> GetLibraryPaths() const;

    int GetLibraryCount() const { return static_cast<int>(m_libraries.size()); }
    CLibrary* GetLibrary(int n) const;
    CString GetLibraryPath(int n) const;
    int GetSelectedLibrary() const { return m_nSelectedLibrary; }
    int GetSelectedItemIndex() const { return m_nSelectedItem; }
    int GetView() const { return m_nView; }
    // The folder the open dialog starts in (the last library's folder).
    const CString& GetLastFolder() const { return s_strLastFolder; }

    // --- Selection (CLibraryBarSelection and the view's queries) ----------------
    BOOL HasSelection(BOOL wantItem) const override;
    BOOL HasSelectedItem() const override;
    BOOL HasSelectedMaster() const override;
    BOOL IsSelectedMaster2D() const override;
    BOOL GetSelectedMasterLockAspect() const override;
    CPaint* GetSelectedItem() const override;
    CFontTable* GetSelectedLibraryFontTable() const override;
    // The item name with every '&' doubled; FALSE outside the list.
    BOOL GetItemName(int nIndex, CString& rName) const;
    BOOL IsValidItemIndex(int nIndex) const;
    void SelectItem(int nIndex);
    void SelectLibrary(int nIndex);
    // A new icon record of the selected item (the caller owns it).
    std::unique_ptr<CIconRecord> MakeIconRecord() const override;

    // --- Layout and scrolling (LibraryBar.cpp) ------------------------------
    // bReset: the scroll position goes to 0 (a new window position); else a
    // position kept in proportion to the new range.
    void Layout(BOOL bReset = FALSE);
    CSize GetCellSize() const;
    CRect GetItemRect(int nIndex) const;
    CRect GetHeaderRect(int nIndex) const;
    int HitTestItem(CPoint point) const;
    int HitTestHeader(CPoint point) const;
    const CRect& GetHeaderArea() const { return m_rectHeaders; }
    const CRect& GetItemArea() const { return m_rectItems; }
    int GetColumns() const { return m_nColumns; }
    int GetRows() const { return m_nRows; }
    int GetFirstVisible() const { return m_nFirstVisible; }
    int GetScrollMax() const { return m_nScrollMax; }
    int GetScrollPosition() const { return m_nScrollPos; }
    int GetHeaderHeight() const { return m_nHeaderHeight; }
    // One row per wheel message; FALSE when that would leave the range.
    BOOL ScrollByWheel(int nDelta);
    // One row down (positive), up (negative) or none, within the range.
    void ScrollBy(int nAmount);
    // The pan window's step: one row in dy's direction (dx is not the
    // list's); FALSE when nothing moved.
    BOOL PanScroll(int dx, int dy) override;
    BOOL ContainsScreenPoint(int x, int y) const;
    // The edge band of a docked bar (empty when floating), client coordinates.
    CRect GetEdgeRect() const;
    UINT GetDockSide() const;
    BOOL IsTracking() const { return m_bTracking; }
    const CRect& GetTrackerRect() const { return m_rectTracker; }

    // Width or height snapped to whole cells plus the margins.
    CSize SnapToCells(CSize size) const;
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    CSize CalcDynamicLayout(int nLength, DWORD nMode) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;

    CSize m_sizeHorz{150, 150};
    CSize m_sizeVert{150, 150};
    CSize m_sizeFloat{150, 150};
    CSize m_sizeMin{30, 30};

    // --- Drag and drop (LibraryBarDrag.cpp) ---------------------------------
    // Starts the drag of the selected item; returns the drop effect.
    DROPEFFECT BeginDrag();
    // The library format's data of the selected item as the bar writes it:
    // a global block, null when no item is selected or memory is short.
    HGLOBAL RenderSelectedItem() const;
    BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point) override;
    DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    void OnDragLeave(CWnd* pWnd) override;
    DROPEFFECT OnDragScroll(CWnd* pWnd, DWORD dwKeyState, CPoint point) override;
    BOOL CheckDropData(COleDataObject* pDataObject) override;
    DROPEFFECT GetOfferedEffect() const { return m_dropOffered; }
    // The registered "Tavolen Library Object" format.
    static CLIPFORMAT GetLibraryFormat();

protected:
    void Paint(CDC* pDC);
    void InvalidateItem(int nIndex);
    void SetScrollPosition(int nPos);
    void ShowBar(BOOL bShow, BOOL bDelay);
    CFrameWnd* GetMainFrame() const;
    void SendToMain(UINT nID) const;
    void ShowContextMenu(CPoint ptScreen, CPoint ptClient);
    // Edge tracking (LibraryBarInput.cpp).
    void StartTracking(CPoint point);
    void MoveTracker(CPoint point);
    void StopTracking(BOOL bAccept);
    void DrawTracker();
    CRect TrackerAt(CPoint ptCentre) const;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint point);
    afx_msg void OnCommandIgnored();
    DECLARE_MESSAGE_MAP()

private:
    std::vector<std::unique_ptr<CLibrary>> m_libraries;
    CRect m_rectEdge;
    CRect m_rectTracker;
    CRect m_rectClient;
    CRect m_rectHeaders;
    CRect m_rectItems;
    BOOL m_bTracking = FALSE;
    CPoint m_ptTrackStart;
    BOOL m_bInRecalc = FALSE;
    int m_nHeaderHeight = 18;
    int m_nTextHeight = 17;
    BOOL m_bStatusPending = TRUE;
    int m_nSavedPaneWidth = 200;
    int m_nView = 0;
    int m_nSelectedLibrary = 0;
    int m_nSelectedItem = -1;
    int m_nColumns = 0;
    int m_nRows = 0;
    int m_nFirstVisible = 0;
    int m_nScrollMax = 0;
    int m_nScrollPos = 0;
    CScrollBar m_wndScrollBar;
    CFont m_font;
    CPoint m_ptButtonDown;
    BOOL m_bPressed = FALSE;  // the bar holds the capture for a press on an item
    DROPEFFECT m_dropOffered = DROPEFFECT_NONE;
    int m_nDragLibrary = -1;
    int m_nDragItem = -1;
    CString m_strTip;
    static CString s_strLastFolder;
};

// The main frame's library bar: created on the frame (id 182, "Libraries"),
// installed as the library queries' bar; null when it cannot be created.
CControlBar* CreateLibraryBar(CFrameWnd& frame);
// The bar the hooks act on (the one CreateLibraryBar made), or null.
CLibraryBar* GetTheLibraryBar();
// Sets the application's library hooks to this bar: creating it, opening
// libraries, their paths, the forwarded commands, closing and the wheel.
// The program installs them as it starts; tests call it themselves.
void InstallLibraryBarHooks(CAppHooks& hooks);
