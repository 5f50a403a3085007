// CDockBar: the bar of one side of a frame (or of a mini-frame) that holds
// docked control bars in rows. m_arrBars lists the bars row by row: a null
// entry ends a row (the list starts with one), and a placeholder (a bar's
// id as a small number) keeps the place of a bar that floats so that it can
// dock back there. The dock bar is as thick as its rows; along the top and
// bottom the bars of a row lie left to right, along the left and right top
// to bottom.
#pragma once

#include "platform/base/PtrArray.h"
#include "platform/mfc/ControlBar.h"

class CDockBar : public CControlBar {
    DECLARE_DYNAMIC(CDockBar)
public:
    // bFloating: the dock bar of a mini-frame (one row, no borders).
    explicit CDockBar(BOOL bFloating = FALSE);
    ~CDockBar() override;

    // Made by the frame (EnableDocking) or the mini-frame, with the side's
    // CBRS_ALIGN_* bit in dwStyle and an id AFX_IDW_DOCKBAR_*.
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID);
    BOOL IsDockBar() const override { return TRUE; }

    // --- Rows (DockBar.cpp) -------------------------------------------------
    // Adds pBar (made the dock bar's child) in a new last row, or, with
    // lpRect (screen coordinates), in the row under the rectangle's middle
    // at that place (a new row when it falls between rows).
    void DockControlBar(CControlBar* pBar, LPCRECT lpRect = nullptr);
    // As DockControlBar, in place of the bar's placeholder when it has one.
    void ReDockControlBar(CControlBar* pBar, LPCRECT lpRect = nullptr);
    // Takes pBar out of its entry (not the one at nPosExclude; its row goes
    // when it was alone); nAddPlaceHolder 1 leaves its id in its place, -1
    // takes its placeholder out too. The frame lays out again; a floating
    // dock bar left without bars destroys its mini-frame (and itself).
    // FALSE when it was not there.
    BOOL RemoveControlBar(CControlBar* pBar, int nPosExclude = -1, int nAddPlaceHolder = 0);
    void RemovePlaceHolder(CControlBar* pBar);
    // The position of pBar in m_arrBars (not nPosExclude); -1 none.
    int FindBar(CControlBar* pBar, int nPosExclude = -1) const;
    // The position of pBar's placeholder; -1 none.
    int FindPlaceHolder(CControlBar* pBar, int nPosExclude = -1) const;
    // The bar at a position: null for a row end or a placeholder.
    CControlBar* GetDockedControlBar(int nPos) const;
    int GetDockedCount() const;
    virtual int GetDockedVisibleCount() const;
    // Shows or hides every bar it holds (at the next idle time).
    void ShowAll(BOOL bShow);
    // The number of rows (a row may hold only placeholders or hidden bars).
    int GetRowCount() const;

    // --- Layout (DockBarLayout.cpp) ---------------------------------------
    // Lays the rows out (bars at their places, pushed right or down so none
    // overlap and none leaves the side) and answers the thickness they take;
    // with m_bLayoutQuery nothing moves.
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void DoPaint(CDC* pDC) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

    // Bars (CControlBar*), row ends (null) and placeholders (ids below
    // 0x10000, kept as pointers).
    CPtrArray m_arrBars;
    BOOL m_bFloating = FALSE;
    BOOL m_bLayoutQuery = FALSE;
    CRect m_rectLayout;  // the free rectangle the frame's layout offered

protected:
    // Docks pBar: at its placeholder when bToPlaceHolder and it has one,
    // else as DockControlBar.
    void Dock(CControlBar* pBar, LPCRECT lpRect, bool bToPlaceHolder);
    // Puts pBar in the row under rect's middle (client coordinates) after
    // the bars that start before it, or in a new row; answers its position.
    int Insert(CControlBar* pBar, const CRect& rect);
    // Takes out the entry at nPos and its row's end when the row is empty.
    void RemoveEntry(int nPos);
    // The frame (or mini-frame) whose layout holds this dock bar lays out.
    void RecalcParentLayout();

    afx_msg LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
    afx_msg void OnDestroy();
    afx_msg void OnWindowPosChanging(WINDOWPOS* lpWndPos);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);

    DECLARE_MESSAGE_MAP()
};
