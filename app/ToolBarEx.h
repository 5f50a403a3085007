// CToolBarEx: the in-place frame's toolbar, a control bar that lays out,
// draws and tracks its buttons itself instead of using the toolbar control.
// Flat buttons get a raised frame under the pointer, disabled ones are
// embossed, a click on the grip rolls the bar up to a thin strip, separators
// can hold child controls, and buttons can be drop-down buttons (a strip of
// alternative commands) or popup buttons that ask the owner frame for a
// popup, as on the main frame's toolbars.
#pragma once

#include <memory>
#include <vector>

#include "app/ToolBarDropDown.h"
#include "dialogs/ImageDropDownWnd.h"
#include "platform/mfc/ControlBar.h"
#include "platform/mfc/GdiObject.h"
#include "platform/user/ImageList.h"

class CFrameWnd;

// One button or separator of a CToolBarEx.
struct ToolBarExButton {
    UINT nID = 0;           // 0 for a separator
    UINT nStyle = 0;        // TBEX_* bits
    UINT nDropDown = 0;     // TBEX_DROPDOWN, TBEX_POPUP
    int cxExtra = 0;        // added to a button's width
    int iImageOrWidth = 0;  // image index of a button, width of a separator
};

// Style bits of a ToolBarExButton.
#define TBEX_HOT 0x0001u
#define TBEX_BUTTON 0x0004u
#define TBEX_SEPARATOR 0x0008u
#define TBEX_CHECKED 0x0040u
#define TBEX_PRESSED 0x0080u
#define TBEX_DISABLED 0x0100u
#define TBEX_HIDDEN 0x0200u  // not drawn and takes no room
// Its drop-down bits.
#define TBEX_DROPDOWN 0x02u  // an arrow part 15 pixels wide opens the alternatives
#define TBEX_POPUP 0x10u     // asks the owner for a popup instead of its command

class CToolBarEx : public CControlBar {
    DECLARE_DYNAMIC(CToolBarEx)
public:
    CToolBarEx();
    ~CToolBarEx() override;

    // --- Creation and buttons (ToolBarEx.cpp) ------------------------------
    // The bar style is dwStyle's CBRS_ bits (plus CBRS_HIDE_INPLACE for the
    // id AFX_IDW_TOOLBAR). FALSE when the window cannot be made.
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID);
    // The button images: 16 pixels wide, light grey transparent. FALSE when
    // the bitmap is missing.
    BOOL LoadImages(UINT nIDBitmap);
    // Each non-zero id a button with the next image, 0 an 8-pixel separator.
    BOOL SetButtons(const UINT* lpIDArray, int nIDCount);
    int GetCount() const { return static_cast<int>(m_buttons.size()); }
    int CommandToIndex(UINT nIDFind) const;
    UINT GetItemID(int nIndex) const;
    UINT GetButtonStyle(int nIndex) const;
    // Stores a changed style and repaints the button, unless it stays pressed.
    void SetButtonStyle(int nIndex, UINT nStyle);
    int GetButtonExtraWidth(int nIndex) const;
    void SetButtonExtraWidth(int nIndex, int cxExtra);
    void GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const;
    // Sets all three and repaints the button.
    void SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage);
    // The button's rectangle in the client area (with its arrow part).
    virtual void GetItemRect(int nIndex, LPRECT lpRect) const;
    // The index of the button (not a separator) under a client point, -1
    // when none.
    virtual int HitTest(CPoint point) const;
    void InvalidateButton(int nIndex);
    // The command update of one button against the owner frame.
    void UpdateButton(int nIndex);

    // --- Drop-down and popup buttons (ToolBarExDropDown.cpp) ---------------
    // Makes button nIndex a drop-down button whose alternatives are the
    // images of nIDBitmap, cxImage wide.
    void AddDropDown(int nIndex, UINT nIDBitmap, int cxImage);
    // The commands of button nIndex's alternatives, in image order; the
    // number of records given them.
    int SetDropDownCommands(int nIndex, const UINT* pIDs, int nCount);
    // The drop-down button holding command nID takes it, with its image.
    // FALSE when no alternative is that command.
    BOOL SelectDropDownCommand(UINT nID);
    // Button nIndex takes alternative nAlternative (command nID), unless a
    // strip is open or a button is pressed.
    void SetDropDownButtonCommand(UINT nID, int nIndex, int nAlternative);
    void SetPopupButton(UINT nID);
    // The owner calls this when the popup a popup button asked for ends.
    void ReleasePopupButton();
    // A child control in the room of separator nIndex (made one, as wide as
    // rect, with id nID): lpRect holds the width (-left) and the window
    // height (-top). Null, with the separator kept, when the control cannot
    // be made; the bar owns the control.
    CWnd* InsertControl(CRuntimeClass* pClass, LPCTSTR lpszTitle, const RECT& rect, int nIndex, UINT nID,
                        DWORD dwStyle);

    // --- Rolling up -----------------------------------------------------------
    // Rolled up, the bar is a 10-pixel strip with its grip and hides its
    // controls.
    void SetRolled(BOOL bRolled);
    BOOL IsRolled() const { return m_bRolled; }

    // --- Control bar --------------------------------------------------------
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    void DoPaint(CDC* pDC) override;
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;

    // Read by tests and the frames.
    int GetPressedButton() const { return m_nPressed; }
    int GetHotButton() const { return m_nHot; }
    BOOL IsDropDownOpen() const { return m_bDropDownOpen; }
    BOOL IsPopupOpen() const { return m_bPopupOpen; }
    int GetGripWidth() const { return m_cxGrip; }
    HIMAGELIST GetImageList() const { return m_hImageList; }
    CImageDropDownWnd& GetDropDownWnd() { return m_wndDropDown; }

    static constexpr int kDropDownWidth = 15;  // the arrow part of a drop-down button
    static constexpr int kDefaultGap = 8;      // a separator's width

protected:
    // ToolBarExPaint.cpp
    void DrawGrip(CDC* pDC);
    void DrawButton(CDC* pDC, int x, int y, int iImage, UINT nStyle, UINT nDropDown);
    void DrawDisabled(CDC* pDC, const CRect& rect);

    // The client area less the borders, 1 pixel more at the top and the
    // bottom, right of the grip; an empty rectangle when bForLayout.
    CRect GetInsideRect(BOOL bForLayout) const;
    // A button's width: extra width and arrow part included.
    int GetButtonWidth(const ToolBarExButton& button) const;
    // The owner frame, the bar's parent frame when the owner is none.
    CFrameWnd* GetOwnerFrame() const;
    void SendPrompt(UINT nID);
    void ApplyAlternative(ToolBarDropDown& record, int nAlternative);
    void CancelPress();
    void StopLeaveTracking();

    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnCancelMode();
    afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    afx_msg void OnDestroy();

    DECLARE_MESSAGE_MAP()

    std::vector<ToolBarExButton> m_buttons;
    CToolBarDropDowns m_dropDowns;
    CImageDropDownWnd m_wndDropDown;
    COLORREF m_crShadow = 0;
    COLORREF m_crLight = 0;
    COLORREF m_crFace = 0;
    COLORREF m_crHighlight = 0;
    BOOL m_bDropDownOpen = FALSE;
    int m_cxGrip = 10;
    int m_cxButton = 22;
    int m_cyButton = 22;
    int m_cxImage = 16;
    int m_cyImage = 15;
    int m_nPressed = -1;
    int m_nHot = -1;
    HIMAGELIST m_hImageList = nullptr;  // owned
    CBitmap m_bmpArrow;
    CFont m_font;
    BOOL m_bRolled = FALSE;
    BOOL m_bPopupOpen = FALSE;
    std::vector<std::unique_ptr<CWnd>> m_controls;
    BOOL m_bTrackingLeave = FALSE;
};
