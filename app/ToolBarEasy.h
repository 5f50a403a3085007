// CToolBarEasy: the toolbar class of the main frame's seven toolbars. To the
// class library's toolbar it adds controls inserted in the room of a
// separator (combo boxes, edits, buttons, statics: owned by the bar, and
// moved with their separators whenever the bar lays out again), drop-down
// buttons whose arrow opens a strip of alternative images (choosing one
// turns the button into that command), popup buttons that ask the owner
// frame to open a popup ("Popup toolbar") and stay pressed until it
// releases them, and the pressing and tracking of buttons that these need.
#pragma once

#include <memory>
#include <vector>

#include "app/ToolBarDropDown.h"
#include "dialogs/ImageDropDownWnd.h"
#include "platform/mfc/GdiObject.h"
#include "platform/mfc/ToolBar.h"

// The button style bit that marks a popup button of this class.
#define TBBS_POPUPBUTTON 0x0010u

class CToolBarEasy : public CToolBar {
    DECLARE_DYNAMIC(CToolBarEasy)
public:
    CToolBarEasy();
    ~CToolBarEasy() override;

    // The class library's creation, then the drop-down arrows, the font and
    // the (hidden, sizeless) strip of alternatives.
    BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders, UINT nID);

    // The first button under a client point that is not a separator, -1
    // when none.
    virtual int HitTest(int x, int y);

    // Makes button nIndex a separator of id nID as wide as -rect.left and
    // places on it a control of pClass ("CComboBox", "CEdit", "CButton",
    // "CStatic" or any class that creates its own window): as tall as
    // -rect.top (for a combo box with its list), centred vertically by at
    // most 18 pixels of it. The control (owned by the bar), or null when its
    // window cannot be made; the separator stays.
    CWnd* InsertControl(CRuntimeClass* pClass, LPCTSTR lpszTitle, CRect& rect, UINT nIndex, UINT nID,
                        DWORD dwStyle);
    // Button nIndex becomes a drop-down button whose alternatives are the
    // images of bitmap nIDBitmap (cxImage wide). Nothing when it is one
    // already.
    void AddDropDown(int nIndex, UINT nIDBitmap, int cxImage);
    // The alternatives' commands of the drop-down button nIndex, in image
    // order; the number of records changed.
    int SetDropDownCommands(int nIndex, const UINT* pIDs, int nCount);
    void SetPopupButton(UINT nID);
    // A button whose presses the toolbar control handles itself.
    void AddNativeButton(UINT nID);
    // The drop-down button that has nID among its alternatives takes it and
    // its image; FALSE when none has.
    BOOL SelectDropDownCommand(UINT nID);
    // Button nIndex takes alternative nAlternative (command nID and its
    // image), unless a strip is open or a button is pressed.
    void SetDropDownButtonCommand(UINT nID, int nIndex, int nAlternative);
    // Releases the pressed popup button once the frame's popup has ended.
    void ReleasePopupButton();
    void InvalidateButton(int nIndex);

    // The toolbar control's own operations.
    int GetButtonCount() const;
    HIMAGELIST GetImageList() const;
    HIMAGELIST SetImageList(HIMAGELIST hImageList);
    DWORD SetExtendedStyle(DWORD dwExStyle);
    BOOL GetRect(UINT nID, LPRECT lpRect) const;

    // State, for the frame and tests.
    BOOL IsDropDownOpen() const { return m_bDropDownOpen; }
    BOOL IsPopupOpen() const { return m_bPopupOpen; }
    int GetPressedButton() const { return m_nPressed; }
    CImageDropDownWnd& GetDropDownWnd() { return m_dropDownWnd; }
    // The inserted controls, in the order they were inserted.
    std::vector<CWnd*> GetControls() const;

    // The inserted controls follow their separators after every layout.
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    CSize CalcDynamicLayout(int nLength, DWORD nMode) override;

protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnCancelMode();
    afx_msg void OnDestroy();
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpWndPos);

    DECLARE_MESSAGE_MAP()

private:
    // Gives button nIndex the command nID and alternative nAlternative's
    // image of the record.
    void TakeAlternative(int nIndex, UINT nID, const ToolBarDropDown& record, int nAlternative);
    bool IsNativeButton(UINT nID) const;
    // Sends "Popup toolbar" for button nIndex; a command the owner opens
    // nothing for releases the button again.
    void SendPopupRequest(int nIndex);
    void SetPressedStyle(int nIndex, bool bPressed);
    // Moves every inserted control to its separator.
    void PlaceControls();

    std::vector<UINT> m_nativeButtons;
    CFont m_font;
    CToolBarDropDowns m_dropDowns;
    CImageDropDownWnd m_dropDownWnd;
    BOOL m_bDropDownOpen = FALSE;
    BOOL m_bPopupOpen = FALSE;
    int m_nPressed = -1;
    struct InsertedControl {
        std::unique_ptr<CWnd> pWnd;
        int nIndex = 0;   // the separator it sits on
        int nHeight = 0;  // the height it is centred by
    };
    std::vector<InsertedControl> m_controls;
};
