// CToolBar: the class library's toolbar, a control bar whose window is the
// toolbar common control. Buttons come from a bitmap strip and a table of
// command ids (0: a separator); the bar lays them out docked in a row (or a
// column when docked left or right) or wrapped to a width while floating,
// updates them at idle time through CCmdUI (enable, check 0/1/2), and shows
// their tooltips and prompts (CBRS_TOOLTIPS, CBRS_FLYBY).
#pragma once

#include "platform/mfc/ControlBar.h"
#include "platform/mfc/DocCommands.h"
#include "platform/user/Toolbar.h"

class CToolBarCtrl;

// The class library's button styles: the control's button style in the low
// word, its state in the high word with "enabled" turned into "disabled".
#define TBBS_BUTTON MAKELONG(TBSTYLE_BUTTON, 0)
#define TBBS_SEPARATOR MAKELONG(TBSTYLE_SEP, 0)
#define TBBS_CHECKBOX MAKELONG(TBSTYLE_CHECK, 0)
#define TBBS_GROUP MAKELONG(TBSTYLE_GROUP, 0)
#define TBBS_CHECKGROUP MAKELONG(TBSTYLE_CHECKGROUP, 0)
#define TBBS_DROPDOWN MAKELONG(TBSTYLE_DROPDOWN, 0)
#define TBBS_CHECKED MAKELONG(0, TBSTATE_CHECKED)
#define TBBS_PRESSED MAKELONG(0, TBSTATE_PRESSED)
#define TBBS_DISABLED MAKELONG(0, TBSTATE_ENABLED)
#define TBBS_INDETERMINATE MAKELONG(0, TBSTATE_INDETERMINATE)
#define TBBS_HIDDEN MAKELONG(0, TBSTATE_HIDDEN)
#define TBBS_WRAPPED MAKELONG(0, TBSTATE_WRAP)

class CToolBar : public CControlBar {
    DECLARE_DYNAMIC(CToolBar)
public:
    CToolBar();
    ~CToolBar() override;

    // --- Creation (ToolBar.cpp) --------------------------------------------
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP,
                UINT nID = AFX_IDW_TOOLBAR);
    // dwCtrlStyle: the control's TBSTYLE_ bits; dwStyle: the window and
    // CBRS_ bits; rcBorders: the bar's margins (SetBorders).
    BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT,
                  DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect rcBorders = CRect(0, 0, 0, 0),
                  UINT nID = AFX_IDW_TOOLBAR);
    // Button and image sizes (default 23 x 22 and 16 x 15).
    void SetSizes(SIZE sizeButton, SIZE sizeImage);
    // The strip of button images, cut at m_sizeImage.cx, light grey
    // (0xC0C0C0) transparent. FALSE when the bitmap is missing.
    BOOL LoadBitmap(LPCTSTR lpszResourceName);
    BOOL LoadBitmap(UINT nIDResource);
    BOOL SetBitmap(HBITMAP hbmImageWell);
    // The buttons: each non-zero id a button with the next image, 0 a
    // separator; null lpIDArray makes nIDCount empty separators to fill
    // with SetButtonInfo. FALSE when they cannot be made.
    BOOL SetButtons(const UINT* lpIDArray, int nIDCount);

    // --- Buttons (ToolBar.cpp) ---------------------------------------------
    int CommandToIndex(UINT nIDFind) const;
    UINT GetItemID(int nIndex) const;
    // The button's rectangle in the bar's client area.
    virtual void GetItemRect(int nIndex, LPRECT lpRect) const;
    UINT GetButtonStyle(int nIndex) const;
    void SetButtonStyle(int nIndex, UINT nStyle);
    void GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const;
    // A separator's iImage is its width.
    void SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage);
    // The control itself, for its messages.
    CToolBarCtrl& GetToolBarCtrl() const;
    int GetCount() const;

    // --- Layout (ToolBarLayout.cpp) ----------------------------------------
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    CSize CalcDynamicLayout(int nLength, DWORD nMode) override;
    void OnBarStyleChange(DWORD dwOldStyle, DWORD dwNewStyle) override;

    // --- Commands and tips -------------------------------------------------
    // ToolBarCmdUI.cpp: every button but the separators through the bar's
    // CCmdUI (Enable: TBBS_DISABLED; SetCheck 0/1/2: TBBS_CHECKED,
    // TBBS_INDETERMINATE), then the controls on the bar.
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    // ToolBarTips.cpp: the button under point, its id as the tool id.
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;

    CSize m_sizeButton;
    CSize m_sizeImage;

protected:
    HBITMAP m_hbmImageWell = nullptr;   // owned
    HIMAGELIST m_hImageList = nullptr;  // owned; the control's image list
    CToolBarCtrl* m_pToolBarCtrl = nullptr;

    // ToolBarPaint.cpp: the control draws the buttons; the bar its borders
    // and gripper around them in the non-client area.
    afx_msg void OnNcPaint();
    afx_msg LRESULT OnNcCalcSize(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnWindowPosChanging(WINDOWPOS* lpWndPos);
    // The floating title: the window text becomes the mini-frame's caption.
    afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    // The control's button at nIndex; FALSE when there is none.
    BOOL GetButton(int nIndex, TBBUTTON* pButton) const;
    // Gives the button at nIndex the command, image (a separator's width),
    // style, state and data of button, when they differ.
    void SetButton(int nIndex, const TBBUTTON& button);
    // Puts the image list on the control, replacing (and freeing) ours.
    void SetImageList(HIMAGELIST hImageList);

    // ToolBarLayout.cpp: the content's size with the buttons wrapped to
    // cxMax pixels (kOneRow: never, 0: after every button), written to the
    // control's wrap states when bApply.
    static constexpr int kOneRow = 0x7FFFFFFF;
    CSize WrapLayout(int cxMax, BOOL bApply);
    // The narrowest wrap width whose content is at most cyMax high (the
    // one-row width when none is).
    int FitWidthToHeight(int cyMax);
    // What the borders, margins and gripper add around the content.
    CSize FrameSize(BOOL bHorz) const;
    // The bar's orientation now: TRUE unless docked left or right.
    BOOL IsHorzLayout() const;
    BOOL IsFloatingBar() const;
    // ToolBarPaint.cpp: the mini-frame holding a floating bar shows the
    // bar's window text as its caption.
    void UpdateFloatingTitle();
};
