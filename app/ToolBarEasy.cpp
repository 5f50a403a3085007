// CToolBarEasy: creation, inserted controls, drop-down and popup buttons,
// and the toolbar's own pressing and tracking of its buttons.
#include "app/ToolBarEasy.h"

#include <algorithm>

#include "app/PopupMessages.h"
#include "platform/mfc/Button.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/ComboBox.h"
#include "platform/mfc/Edit.h"
#include "platform/mfc/Static.h"
#include "platform/mfc/ToolBarCtrl.h"
#include "platform/user/Mouse.h"
#include "platform/user/SystemValues.h"
#include "resources/PlatformIds.h"

namespace {

// The most of an inserted control's height that centres it on its
// separator: a combo box's height includes its list.
constexpr int kMaxControlHeight = 18;
// Where a chosen alternative counts as released: inside the button.
constexpr int kReleaseInset = 5;

}  // namespace

// Runs its own press, track and release cycle for toolbar buttons, leaving buttons registered as
// native to the base class. OnLButtonDown sets m_nPressed and then takes one of three paths: a
// plain press, an open strip of alternatives (m_bDropDownOpen) or a popup requested from the owner
// (m_bPopupOpen). OnMouseMove and OnLButtonUp read these flags to know which path they are in, and
// OnCancelMode abandons a plain press or a strip. Commands and prompts go to the owner window.
// Inserted controls sit on separators and are moved again after each layout.
IMPLEMENT_DYNAMIC(CToolBarEasy, CToolBar)

BEGIN_MESSAGE_MAP(CToolBarEasy, CToolBar)
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_CANCELMODE()
ON_WM_DESTROY()
ON_WM_WINDOWPOSCHANGED()
END_MESSAGE_MAP()

CToolBarEasy::CToolBarEasy() = default;

CToolBarEasy::~CToolBarEasy()
{
    // The controls' windows go with their objects.
    m_controls.clear();
}

BOOL CToolBarEasy::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders, UINT nID)
{
    if (!CToolBar::CreateEx(pParentWnd, dwCtrlStyle, dwStyle, rcBorders, nID))
        return FALSE;
    SetExtendedStyle(TBSTYLE_EX_DRAWDDARROWS);
    // The size is in tenths of a point, so 80 is 8 points. InsertControl gives the same font to
    // its controls, so it has to live as long as they do.
    m_font.CreatePointFont(80, "MS Sans Serif");
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_font.GetSafeHandle()), TRUE);
    // The strip is created once and reused by all drop-down buttons. Failing to create it does not
    // fail the toolbar.
    if (m_dropDownWnd.Create(this))
        m_dropDownWnd.ShowWindow(SW_SHOWNOACTIVATE);
    return TRUE;
}

// --- The toolbar control's operations -----------------------------------------

int CToolBarEasy::GetButtonCount() const
{
    return static_cast<int>(::SendMessage(m_hWnd, TB_BUTTONCOUNT, 0, 0));
}

HIMAGELIST CToolBarEasy::GetImageList() const
{
    return reinterpret_cast<HIMAGELIST>(::SendMessage(m_hWnd, TB_GETIMAGELIST, 0, 0));
}

HIMAGELIST CToolBarEasy::SetImageList(HIMAGELIST hImageList)
{
    return reinterpret_cast<HIMAGELIST>(
        ::SendMessage(m_hWnd, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(hImageList)));
}

DWORD CToolBarEasy::SetExtendedStyle(DWORD dwExStyle)
{
    return static_cast<DWORD>(::SendMessage(m_hWnd, TB_SETEXTENDEDSTYLE, 0, static_cast<LPARAM>(dwExStyle)));
}

BOOL CToolBarEasy::GetRect(UINT nID, LPRECT lpRect) const
{
    return static_cast<BOOL>(::SendMessage(m_hWnd, TB_GETRECT, nID, reinterpret_cast<LPARAM>(lpRect)));
}

void CToolBarEasy::InvalidateButton(int nIndex)
{
    CRect rc;
    GetItemRect(nIndex, &rc);
    InvalidateRect(&rc, FALSE);
}

// Separators are passed over, so a point on an inserted control's place gives -1, as does a point
// outside the buttons.
int CToolBarEasy::HitTest(int x, int y)
{
    const int nCount = GetCount();
    for (int i = 0; i < nCount; ++i) {
        CRect rc;
        GetItemRect(i, &rc);
        if (rc.PtInRect(CPoint(x, y)) && !(GetButtonStyle(i) & TBBS_SEPARATOR))
            return i;
    }
    return -1;
}

// --- Inserted controls --------------------------------------------------------

CWnd* CToolBarEasy::InsertControl(CRuntimeClass* pClass, LPCTSTR lpszTitle, CRect& rect, UINT nIndex,
                                  UINT nID, DWORD dwStyle)
{
    dwStyle |= WS_CHILD | WS_VISIBLE;
    // A combo box given 200 pixels for its open list counts as 18 high when centred; a control 16
    // high keeps its 16.
    const int nHeight = std::min(rect.Height(), kMaxControlHeight);
    // For a separator the last argument is its width in pixels, not an image index. This reserves
    // the room the control will cover.
    SetButtonInfo(static_cast<int>(nIndex), nID, TBBS_SEPARATOR, rect.Width());

    std::unique_ptr<CWnd> pControl;
    BOOL bCreated = FALSE;
    // The four standard controls are matched by class name because each has its own form of
    // Create; buttons and statics also take the title.
    const CString strClass = pClass != nullptr ? CString(pClass->m_lpszClassName) : CString();
    if (strClass == "CComboBox") {
        auto* pCombo = new CComboBox;
        pControl.reset(pCombo);
        bCreated = pCombo->Create(dwStyle, rect, this, nID);
    } else if (strClass == "CEdit") {
        auto* pEdit = new CEdit;
        pControl.reset(pEdit);
        bCreated = pEdit->Create(dwStyle, rect, this, nID);
    } else if (strClass == "CButton") {
        auto* pButton = new CButton;
        pControl.reset(pButton);
        bCreated = pButton->Create(lpszTitle, dwStyle, rect, this, nID);
    } else if (strClass == "CStatic") {
        auto* pStatic = new CStatic;
        pControl.reset(pStatic);
        bCreated = pStatic->Create(lpszTitle, dwStyle, rect, this, nID);
    } else if (pClass != nullptr) {
        // The class supplies its own window class.
        CObject* pObject = pClass->CreateObject();
        // An object that is not a window gives null here and is deleted through its CObject
        // pointer. A null pObject passes the same way, since deleting null does nothing.
        auto* pWnd = dynamic_cast<CWnd*>(pObject);
        if (pWnd == nullptr) {
            delete pObject;
            return nullptr;
        }
        pControl.reset(pWnd);
        bCreated = pWnd->Create(nullptr, nullptr, dwStyle, rect, this, nID);
    }
    // A control without its window is deleted; the separator stays.
    if (pControl == nullptr || !bCreated || pControl->m_hWnd == nullptr)
        return nullptr;

    // The plain pointer is taken first because the move below empties pControl. The toolbar keeps
    // ownership, and the caller must not delete the result.
    CWnd* pWnd = pControl.get();
    m_controls.push_back({std::move(pControl), static_cast<int>(nIndex), nHeight});
    PlaceControls();
    pWnd->SetFont(&m_font, TRUE);
    pWnd->ShowWindow(SW_SHOW);
    return pWnd;
}

// The pointers are still owned by the toolbar and come in the order of insertion.
std::vector<CWnd*> CToolBarEasy::GetControls() const
{
    std::vector<CWnd*> controls;
    for (const InsertedControl& control : m_controls)
        controls.push_back(control.pWnd.get());
    return controls;
}

void CToolBarEasy::PlaceControls()
{
    for (const InsertedControl& control : m_controls) {
        // A control whose window has already been destroyed stays in the list but is skipped.
        if (control.pWnd->m_hWnd == nullptr)
            continue;
        CRect rcSeparator;
        GetItemRect(control.nIndex, &rcSeparator);
        // A separator at top 2 with height 24 and a control height of 18 gives 2 + (24 - 18) / 2 =
        // 5.
        const int top = rcSeparator.top + (rcSeparator.Height() - control.nHeight) / 2;
        CRect rcNow;
        control.pWnd->GetWindowRect(&rcNow);
        ScreenToClient(&rcNow);
        // Controls already in place are not moved, which spares needless window messages on
        // repeated layouts.
        if (rcNow.left != rcSeparator.left || rcNow.top != top)
            control.pWnd->SetWindowPos(nullptr, rcSeparator.left, top, 0, 0,
                                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

CSize CToolBarEasy::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    const CSize size = CToolBar::CalcFixedLayout(bStretch, bHorz);
    // The layout may have moved the separators, and the controls are separate windows that do not
    // follow by themselves.
    PlaceControls();
    return size;
}

CSize CToolBarEasy::CalcDynamicLayout(int nLength, DWORD nMode)
{
    const CSize size = CToolBar::CalcDynamicLayout(nLength, nMode);
    PlaceControls();
    return size;
}

void CToolBarEasy::OnWindowPosChanged(WINDOWPOS* lpWndPos)
{
    CToolBar::OnWindowPosChanged(lpWndPos);
    // Covers moves and size changes that reach the bar without a call to the layout methods.
    PlaceControls();
}

// --- Drop-down and popup buttons ----------------------------------------------

void CToolBarEasy::AddDropDown(int nIndex, UINT nIDBitmap, int cxImage)
{
    const UINT nStyle = GetButtonStyle(nIndex);
    // The style doubles as the mark that the button has been set up, so a second call adds no
    // second record.
    if (nStyle & TBSTYLE_DROPDOWN)
        return;
    SetButtonStyle(nIndex, nStyle | TBSTYLE_DROPDOWN);
    m_dropDowns.Add(nIndex, nIDBitmap, cxImage);
    InvalidateButton(nIndex);
}

int CToolBarEasy::SetDropDownCommands(int nIndex, const UINT* pIDs, int nCount)
{
    return m_dropDowns.SetCommands(nIndex, pIDs, nCount);
}

// An id that is not on the toolbar is ignored. The style makes OnLButtonDown ask the owner for a
// popup instead of waiting to send the command.
void CToolBarEasy::SetPopupButton(UINT nID)
{
    const int nIndex = CommandToIndex(nID);
    if (nIndex < 0)
        return;
    const UINT nStyle = GetButtonStyle(nIndex);
    if (!(nStyle & TBBS_POPUPBUTTON))
        SetButtonStyle(nIndex, nStyle | TBBS_POPUPBUTTON);
    InvalidateButton(nIndex);
}

// OnLButtonDown passes presses on this id to the base class, so none of the tracking here applies
// to it.
void CToolBarEasy::AddNativeButton(UINT nID)
{
    m_nativeButtons.push_back(nID);
}

bool CToolBarEasy::IsNativeButton(UINT nID) const
{
    return std::find(m_nativeButtons.begin(), m_nativeButtons.end(), nID) != m_nativeButtons.end();
}

void CToolBarEasy::TakeAlternative(int nIndex, UINT nID, const ToolBarDropDown& record, int nAlternative)
{
    UINT nOldID = 0;
    UINT nStyle = 0;
    int iImage = 0;
    // The current style and image index are read first so that changing the id keeps both.
    GetButtonInfo(nIndex, nOldID, nStyle, iImage);
    SetButtonInfo(nIndex, nID, nStyle, iImage);
    const HIMAGELIST hImageList = GetImageList();
    // The alternative replaces the picture in the button's own slot: with iImage 7 and alternative
    // 2, image 2 is copied over slot 7. Another button drawing from slot 7 would change with it.
    if (CToolBarDropDowns::CopyImage(record, nAlternative, hImageList, iImage))
        SetImageList(hImageList);
    InvalidateButton(nIndex);
}

BOOL CToolBarEasy::SelectDropDownCommand(UINT nID)
{
    ToolBarDropDown* pRecord = nullptr;
    int nAlternative = 0;
    if (!m_dropDowns.FindCommand(nID, &pRecord, &nAlternative))
        return FALSE;
    TakeAlternative(pRecord->nIndex, nID, *pRecord, nAlternative);
    return TRUE;
}

void CToolBarEasy::SetDropDownButtonCommand(UINT nID, int nIndex, int nAlternative)
{
    // While a press is under way OnMouseMove and OnLButtonUp set the command themselves, and an
    // outside change would interfere with the choice.
    if (m_bDropDownOpen || m_nPressed >= 0)
        return;
    const ToolBarDropDown* pRecord = m_dropDowns.Find(nIndex);
    // When the button already has this id the image is not copied again, so repeated calls cost
    // little.
    if (pRecord == nullptr || GetItemID(nIndex) == nID)
        return;
    TakeAlternative(nIndex, nID, *pRecord, nAlternative);
}

// Ends a popup press, whether the popup has closed or none opened. m_nPressed stays set:
// OnLButtonDown clears it if the popup ended during the request, otherwise a later move without
// the capture does.
void CToolBarEasy::ReleasePopupButton()
{
    if (!m_bPopupOpen || m_nPressed < 0)
        return;
    if (GetCapture() == this)
        ReleaseCapture();
    SetPressedStyle(m_nPressed, false);
    m_bPopupOpen = FALSE;
    UpdateWindow();
}

// --- Pressing and tracking -------------------------------------------------------

void CToolBarEasy::SetPressedStyle(int nIndex, bool bPressed)
{
    const UINT nStyle = GetButtonStyle(nIndex);
    const UINT nNew = bPressed ? nStyle | TBBS_PRESSED : nStyle & ~TBBS_PRESSED;
    // Writing the style only when it differs avoids redrawing the button on each mouse move.
    if (nNew != nStyle)
        SetButtonStyle(nIndex, nNew);
}

void CToolBarEasy::SendPopupRequest(int nIndex)
{
    CRect rcButton;
    GetItemRect(nIndex, &rcButton);
    ClientToScreen(&rcButton);
    // The owner gets a pointer to this local rectangle, in screen coordinates, so it is valid only
    // until SendMessage returns. Having no owner counts as -1, the answer for nothing opened.
    RECT rc = rcButton;
    CWnd* pOwner = GetOwner();
    const LRESULT nResult = pOwner != nullptr
        ? pOwner->SendMessage(PopupToolbarMessage(), GetItemID(nIndex), reinterpret_cast<LPARAM>(&rc))
        : -1;
    // Nothing opened for the command: nobody would ever release the button.
    if (nResult == -1)
        ReleasePopupButton();
}

void CToolBarEasy::OnLButtonDown(UINT nFlags, CPoint point)
{
    // A second press while a popup is open must not replace m_nPressed, which ReleasePopupButton
    // needs to find the button.
    if (m_bPopupOpen)
        return;
    const int nHit = HitTest(point.x, point.y);
    if (nHit < 0 || IsNativeButton(GetItemID(nHit))) {
        CToolBar::OnLButtonDown(nFlags, point);
        return;
    }
    const UINT nStyle = GetButtonStyle(nHit);
    // A disabled button does nothing, popup and drop-down buttons included.
    if (nStyle & TBBS_DISABLED) {
        m_nPressed = -1;
        return;
    }
    // Set before any popup request, since ReleasePopupButton does nothing while m_nPressed is
    // negative.
    m_nPressed = nHit;
    SetPressedStyle(nHit, true);
    const UINT nID = GetItemID(nHit);

    CRect rcButton;
    GetItemRect(nHit, &rcButton);
    // The part beyond the normal button width is the arrow. With the left edge at 40 and a width
    // of 23, x = 63 is still the button's face and x = 64 opens the strip.
    if ((nStyle & TBSTYLE_DROPDOWN) && point.x > rcButton.left + m_sizeButton.cx) {
        if (const ToolBarDropDown* pRecord = m_dropDowns.Find(nHit)) {
            m_dropDownWnd.SetImageList(pRecord->hImageList);
            const int nImages = pRecord->hImageList != nullptr ? ImageList_GetImageCount(pRecord->hImageList)
                                                               : 0;
            const int nHeight = nImages * m_sizeButton.cx + 2;
            ClientToScreen(&rcButton);
            int y = rcButton.bottom;
            // Without room below, the strip opens above the button. For a button from 980 to 1002
            // on a screen 1024 high, a strip of 94 would end at 1096, so y becomes 980 - 94 = 886.
            if (y + nHeight > ::GetSystemMetrics(SM_CYSCREEN))
                y = rcButton.top - nHeight;
            m_dropDownWnd.Show(rcButton.left - 1, y, m_sizeButton.cx, m_sizeButton.cy + 2);
            m_bDropDownOpen = TRUE;
            InvalidateButton(nHit);
            UpdateWindow();
        }
    } else if (nID != 0 && (nStyle & TBBS_POPUPBUTTON)) {
        // The flag is set before the request because the popup may end inside it, and
        // ReleasePopupButton works only while the flag is set.
        m_bPopupOpen = TRUE;
        SendPopupRequest(nHit);
        // A popup that ended (or never opened) before the call returned has
        // released the button: the release of this press has nothing to do.
        if (!m_bPopupOpen)
            m_nPressed = -1;
        return;
    }
    if (CWnd* pOwner = GetOwner())
        pOwner->SendMessage(WM_SETMESSAGESTRING, nID, 0);
    // The capture brings the moves over the strip, and a release outside the bar, to this window.
    if (GetCapture() != this)
        SetCapture();
    if (m_bDropDownOpen) {
        // Windows follows a new window and the capture with a move where the
        // pointer is; our window manager moves only when the window under
        // the pointer changes, and the strip opens beside it. So the strip
        // follows the pointer now: a click on the arrow that never reaches
        // the strip picks nothing.
        POINT ptCursor{};
        ::GetCursorPos(&ptCursor);
        m_dropDownWnd.TrackPoint(ptCursor);
    }
}

void CToolBarEasy::OnMouseMove(UINT nFlags, CPoint point)
{
    CToolBar::OnMouseMove(nFlags, point);
    if (m_bPopupOpen || m_nPressed < 0)
        return;
    // With the strip open, the capture sends its moves here, so the position is converted to
    // screen coordinates and passed on.
    if (m_bDropDownOpen) {
        CPoint ptScreen = point;
        ClientToScreen(&ptScreen);
        m_dropDownWnd.TrackPoint(ptScreen);
        const int nHot = m_dropDownWnd.m_nHot;
        const ToolBarDropDown* pRecord = m_dropDowns.Find(m_nPressed);
        // Images without a command cannot be chosen: with 5 images and 3 ids, alternatives 3 and 4
        // are ignored and the button keeps the id it has.
        if (nHot < 0 || pRecord == nullptr || nHot >= static_cast<int>(pRecord->commands.size()))
            return;
        // The command changes at once; the image waits for the release.
        const UINT nID = pRecord->commands[static_cast<size_t>(nHot)];
        UINT nOldID = 0;
        UINT nStyle = 0;
        int iImage = 0;
        // The style read here still includes the pressed state, so changing the id does not make
        // the button spring up.
        GetButtonInfo(m_nPressed, nOldID, nStyle, iImage);
        if (nOldID != nID)
            SetButtonInfo(m_nPressed, nID, nStyle, iImage);
        if (nID != 0) {
            if (CWnd* pOwner = GetOwner())
                pOwner->SendMessage(WM_SETMESSAGESTRING, nID, 0);
        }
        return;
    }
    // While captured, the button comes up when the pointer leaves it and goes down again on
    // return. Once the capture is lost the release may never arrive, so the press is given up and
    // the idle prompt restored.
    if (GetCapture() == this) {
        CRect rc;
        GetItemRect(m_nPressed, &rc);
        SetPressedStyle(m_nPressed, rc.PtInRect(point) != FALSE);
    } else {
        SetPressedStyle(m_nPressed, false);
        m_nPressed = -1;
        if (CWnd* pOwner = GetOwner())
            pOwner->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE, 0);
    }
    UpdateWindow();
}

void CToolBarEasy::OnLButtonUp(UINT nFlags, CPoint point)
{
    // No press of our own is pending, so the release belongs to the base class, as it does for
    // native buttons.
    if (m_nPressed < 0) {
        CToolBar::OnLButtonUp(nFlags, point);
        return;
    }
    // The popup decides when the button comes up, through ReleasePopupButton; releasing the mouse
    // must not do it.
    if (m_bPopupOpen)
        return;
    // The mouse is given back before the command runs, as the command may open a window that needs
    // it.
    if (GetCapture() == this)
        ReleaseCapture();
    // A local copy, since the messages sent below can run code that changes m_nPressed.
    const int nPressed = m_nPressed;
    if (m_bDropDownOpen) {
        m_bDropDownOpen = FALSE;
        m_dropDownWnd.Hide();
        // Read after Hide, so Hide must leave m_nHot as it was.
        const int nHot = m_dropDownWnd.m_nHot;
        const ToolBarDropDown* pRecord = m_dropDowns.Find(nPressed);
        // No alternative chosen: the button stays pressed until the next
        // press or a cancel.
        if (nHot < 0 || pRecord == nullptr || nHot >= static_cast<int>(pRecord->commands.size()))
            return;
        TakeAlternative(nPressed, pRecord->commands[static_cast<size_t>(nHot)], *pRecord, nHot);
        CRect rc;
        GetItemRect(nPressed, &rc);
        // The pointer was released over the strip, outside the button. A point 5 pixels inside the
        // button makes the test below pass, so the chosen command is sent like that of a plain
        // click.
        point = CPoint(rc.left + kReleaseInset, rc.top + kReleaseInset);
    }
    CRect rc;
    GetItemRect(nPressed, &rc);
    // A release outside the button sends nothing; it only ends the press.
    if (rc.PtInRect(point)) {
        CWnd* pOwner = GetOwner();
        if (pOwner != nullptr)
            pOwner->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE, 0);
        // The style is read again because the button may have been disabled since it was pressed.
        const UINT nStyle = GetButtonStyle(nPressed);
        if (!(nStyle & TBBS_DISABLED)) {
            if ((nStyle & TBBS_POPUPBUTTON) && GetItemID(nPressed) != 0) {
                SendPopupRequest(nPressed);
            } else if (pOwner != nullptr) {
                // The id is in wParam and lParam is zero, the form in which a menu command
                // arrives, so the owner's usual command handlers serve the button.
                pOwner->SendMessage(WM_COMMAND, GetItemID(nPressed), 0);
            }
        }
        // The command may have destroyed the bar.
        if (!::IsWindow(m_hWnd))
            return;
        SetPressedStyle(nPressed, false);
        UpdateWindow();
    }
    m_nPressed = -1;
}

// The strip is closed before m_nPressed is tested, so it goes away even if no button is marked as
// pressed. No command is sent.
void CToolBarEasy::OnCancelMode()
{
    CToolBar::OnCancelMode();
    // An open strip goes too: its button no longer tracks the pointer.
    if (m_bDropDownOpen) {
        m_bDropDownOpen = FALSE;
        m_dropDownWnd.Hide();
    }
    if (m_nPressed < 0)
        return;
    if (GetCapture() == this)
        ReleaseCapture();
    SetPressedStyle(m_nPressed, false);
    m_nPressed = -1;
    UpdateWindow();
}

void CToolBarEasy::OnDestroy()
{
    // The strip is a window of its own and is destroyed while the bar's window still exists.
    m_dropDownWnd.DestroyWindow();
    CToolBar::OnDestroy();
}
