// CToolBarEx: creation, the button records, their layout and hit-testing,
// command updates, inserted controls and rolling up.
#include "app/ToolBarEx.h"

#include <algorithm>

#include "platform/mfc/Button.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/ComboBox.h"
#include "platform/mfc/DocCommands.h"
#include "platform/mfc/Edit.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/Static.h"
#include "platform/user/Cursor.h"
#include "platform/user/Mouse.h"
#include "platform/user/SystemValues.h"
#include "platform/user/Tooltip.h"
#include "resources/KestravIds.h"

// Keeps a row of button and separator records in one vector and answers all questions about them
// by index. Positions are not stored: they are summed from the record widths, left to right,
// whenever a rectangle or a hit is needed. Command updates travel through a small command-UI
// object that writes its result back into the style bits, and a changed style repaints its button.
// The window has to exist before controls are inserted, since they become its children, and the
// button records before anything that is addressed by index. Rolling up changes the grip width and
// the height, then has the frame lay out again.
IMPLEMENT_DYNAMIC(CToolBarEx, CControlBar)

BEGIN_MESSAGE_MAP(CToolBarEx, CControlBar)
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_CANCELMODE()
ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

// The bar's command-UI object: Enable and SetCheck set the button's
// disabled and check bits; texts are not shown.
class CToolBarExCmdUI : public CCmdUI {
public:
    void Enable(BOOL bOn) override
    {
        // Tells DoUpdate that a handler has decided the state. Left unset, DoUpdate would go on to
        // enable or disable the button by whether its command has a handler at all, overriding the
        // choice made here.
        m_bEnableChanged = TRUE;
        auto* pBar = static_cast<CToolBarEx*>(m_pOther);
        const UINT nOld = pBar->GetButtonStyle(static_cast<int>(m_nIndex));
        pBar->SetButtonStyle(static_cast<int>(m_nIndex),
                             bOn ? (nOld & ~TBEX_DISABLED) : (nOld | TBEX_DISABLED));
    }
    void SetCheck(int nCheck) override
    {
        auto* pBar = static_cast<CToolBarEx*>(m_pOther);
        const UINT nOld = pBar->GetButtonStyle(static_cast<int>(m_nIndex));
        // Only 1 counts as checked: the indeterminate value 2 clears the bit just as 0 does.
        pBar->SetButtonStyle(static_cast<int>(m_nIndex),
                             nCheck == 1 ? (nOld | TBEX_CHECKED) : (nOld & ~TBEX_CHECKED));
    }
    // The base version would put the text on m_pOther, which here is the whole bar and not one
    // button.
    void SetText(LPCTSTR) override {}
};

// The tallest control the bar centres in a separator: a combo box's window
// also holds its list.
constexpr int kMaxControlHeight = 18;

}  // namespace

CToolBarEx::CToolBarEx()
{
    m_cyTopBorder = 3;
    m_cyBottomBorder = 3;
    m_crShadow = ::GetSysColor(COLOR_BTNSHADOW);
    m_crLight = ::GetSysColor(COLOR_3DLIGHT);
    m_crFace = ::GetSysColor(COLOR_BTNFACE);
    m_crHighlight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
}

CToolBarEx::~CToolBarEx()
{
    // The controls go before the bar's window, which would take theirs.
    m_controls.clear();
    if (m_hImageList != nullptr)
        ImageList_Destroy(m_hImageList);
}

BOOL CToolBarEx::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    m_dwStyle = dwStyle & CBRS_ALL;
    if (nID == AFX_IDW_TOOLBAR)
        m_dwStyle |= CBRS_HIDE_INPLACE;
    // CS_DBLCLKS is needed for the double-click entry of the message map: without it Windows sends
    // a second plain button-down instead of WM_LBUTTONDBLCLK.
    LPCTSTR lpszClass =
        AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW), ::GetSysColorBrush(COLOR_BTNFACE));
    // The CBRS_ bits are the bar's, not the window's.
    if (!CWnd::Create(lpszClass, nullptr, dwStyle & ~CBRS_ALL, CRect(0, 0, 0, 0), pParentWnd, nID))
        return FALSE;
    // Without the strip, the arrow or the font the bar still works: drop-down
    // buttons open nothing, arrows and texts are missing.
    m_wndDropDown.Create(this);
    m_bmpArrow.LoadBitmap(IDB_TOOLBAR_DROP_ARROW);
    if (m_font.CreatePointFont(80, "MS Sans Serif"))
        SetFont(&m_font);
    return TRUE;
}

BOOL CToolBarEx::LoadImages(UINT nIDBitmap)
{
    // The new list is loaded before the old one is destroyed, so a missing bitmap leaves the bar
    // with the images it had.
    HIMAGELIST hImageList =
        ImageList_LoadBitmap(nullptr, MAKEINTRESOURCE(nIDBitmap), m_cxImage, 1, RGB(0xC0, 0xC0, 0xC0));
    if (hImageList == nullptr)
        return FALSE;
    if (m_hImageList != nullptr)
        ImageList_Destroy(m_hImageList);
    m_hImageList = hImageList;
    Invalidate(FALSE);
    return TRUE;
}

// Builds the records aside and swaps them in at the end; bad arguments leave the present buttons
// alone. A count of 0 is valid and empties the bar.
BOOL CToolBarEx::SetButtons(const UINT* lpIDArray, int nIDCount)
{
    if (nIDCount < 0 || (nIDCount > 0 && lpIDArray == nullptr))
        return FALSE;
    std::vector<ToolBarExButton> buttons(static_cast<size_t>(nIDCount));
    int iImage = 0;
    for (int i = 0; i < nIDCount; ++i) {
        ToolBarExButton& button = buttons[static_cast<size_t>(i)];
        button.nID = lpIDArray[i];
        if (button.nID != 0) {
            button.nStyle = TBEX_BUTTON;
            // Only real buttons use up an image. The ids {100, 0, 101} give image 0, a gap of 8
            // pixels and image 1, so the bitmap holds no blank picture for a separator.
            button.iImageOrWidth = iImage++;
        } else {
            button.nStyle = TBEX_SEPARATOR;
            button.iImageOrWidth = kDefaultGap;
        }
    }
    m_buttons = std::move(buttons);
    // Both are indexes into the vector just replaced and would otherwise point at unrelated
    // buttons.
    m_nPressed = -1;
    m_nHot = -1;
    Invalidate();
    return TRUE;
}

// The first match wins. Searching for 0 finds the first plain separator, and a separator that
// holds a control is found by the control's id.
int CToolBarEx::CommandToIndex(UINT nIDFind) const
{
    for (size_t i = 0; i < m_buttons.size(); ++i)
        if (m_buttons[i].nID == nIDFind)
            return static_cast<int>(i);
    return -1;
}

UINT CToolBarEx::GetItemID(int nIndex) const
{
    // An index out of range gives 0, the same answer as for a plain separator, so callers who must
    // tell them apart check the index first.
    return nIndex >= 0 && nIndex < GetCount() ? m_buttons[static_cast<size_t>(nIndex)].nID : 0;
}

UINT CToolBarEx::GetButtonStyle(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_buttons[static_cast<size_t>(nIndex)].nStyle : 0;
}

void CToolBarEx::SetButtonStyle(int nIndex, UINT nStyle)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return;
    ToolBarExButton& button = m_buttons[static_cast<size_t>(nIndex)];
    const UINT nOld = button.nStyle;
    // Command updates come through here for button after button, mostly with nothing new; leaving
    // early keeps them from repainting the bar each time.
    if (nOld == nStyle)
        return;
    button.nStyle = nStyle;
    // Going from 0x0084 to 0x0085 (a pressed button becomes hot as well) repaints nothing, while
    // 0x0084 to 0x0004 (the press ends) does.
    if (!((nOld & TBEX_PRESSED) && (nStyle & TBEX_PRESSED)))
        InvalidateButton(nIndex);
}

int CToolBarEx::GetButtonExtraWidth(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_buttons[static_cast<size_t>(nIndex)].cxExtra : 0;
}

void CToolBarEx::SetButtonExtraWidth(int nIndex, int cxExtra)
{
    // Stores the width only. Every button further right moves with it, so the caller has to
    // repaint the bar.
    if (nIndex >= 0 && nIndex < GetCount())
        m_buttons[static_cast<size_t>(nIndex)].cxExtra = cxExtra;
}

void CToolBarEx::GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const
{
    if (nIndex < 0 || nIndex >= GetCount()) {
        nID = 0;
        nStyle = 0;
        iImage = 0;
        return;
    }
    const ToolBarExButton& button = m_buttons[static_cast<size_t>(nIndex)];
    nID = button.nID;
    nStyle = button.nStyle;
    // For a separator this is its width in pixels, not an image index; nStyle tells which.
    iImage = button.iImageOrWidth;
}

// The drop-down bits and the extra width of the record are kept. Only this button's rectangle is
// repainted.
void CToolBarEx::SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return;
    ToolBarExButton& button = m_buttons[static_cast<size_t>(nIndex)];
    button.nID = nID;
    button.nStyle = nStyle;
    button.iImageOrWidth = iImage;
    InvalidateButton(nIndex);
}

CRect CToolBarEx::GetInsideRect(BOOL bForLayout) const
{
    CRect rect(0, 0, 0, 0);
    // Before the window exists, the sums start from an empty rectangle, as they do for layout, so
    // positions can be asked for at any time.
    if (!bForLayout && m_hWnd != nullptr)
        GetClientRect(&rect);
    CalcInsideRect(rect, TRUE);
    // Gives the buttons one pixel back from the border at each edge: with the top border of 3 they
    // start 2 pixels down, plus whatever edge CalcInsideRect takes off.
    rect.top -= 1;
    rect.bottom += 1;
    rect.left += m_cxGrip;
    return rect;
}

int CToolBarEx::GetButtonWidth(const ToolBarExButton& button) const
{
    if (button.nStyle & TBEX_SEPARATOR)
        return button.iImageOrWidth;
    // A plain button is 22 wide and a drop-down button 22 + 15 = 37, before any extra width.
    return m_cxButton + button.cxExtra + ((button.nDropDown & TBEX_DROPDOWN) ? kDropDownWidth : 0);
}

void CToolBarEx::GetItemRect(int nIndex, LPRECT lpRect) const
{
    const CRect inside = GetInsideRect(FALSE);
    int x = inside.left;
    // Adds up the visible records to the left. With a button, a separator of 8 and another button,
    // index 2 starts at inside.left + 22 + 8 = 30 pixels in. An index past the end gives a
    // rectangle without width after the last button.
    for (int i = 0; i < nIndex && i < GetCount(); ++i) {
        const ToolBarExButton& button = m_buttons[static_cast<size_t>(i)];
        if (!(button.nStyle & TBEX_HIDDEN))
            x += GetButtonWidth(button);
    }
    const int cx = nIndex >= 0 && nIndex < GetCount() ? GetButtonWidth(m_buttons[static_cast<size_t>(nIndex)])
                                                      : 0;
    *lpRect = CRect(x, inside.top, x + cx, inside.top + m_cyButton);
}

int CToolBarEx::HitTest(CPoint point) const
{
    const CRect inside = GetInsideRect(FALSE);
    if (m_buttons.empty() || point.y < inside.top || point.y >= inside.top + m_cyButton)
        return -1;
    // A point must lie on the button itself: one over a separator, the grip
    // or the room left of the first button hits nothing.
    int x = inside.left;
    // Walks the widths just as GetItemRect does, and the two must stay in step or clicks land
    // beside the drawn buttons. The right edge is exclusive, so a point on a shared border belongs
    // to the button on the right.
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        const ToolBarExButton& button = m_buttons[i];
        if (button.nStyle & TBEX_HIDDEN)
            continue;
        const int right = x + GetButtonWidth(button);
        if (!(button.nStyle & TBEX_SEPARATOR) && point.x >= x && point.x < right)
            return static_cast<int>(i);
        x = right;
    }
    return -1;
}

void CToolBarEx::InvalidateButton(int nIndex)
{
    if (m_hWnd == nullptr || nIndex < 0 || nIndex >= GetCount())
        return;
    CRect rect;
    GetItemRect(nIndex, &rect);
    InvalidateRect(&rect, FALSE);
}

INT_PTR CToolBarEx::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    // The base class goes first, so that whatever it recognises at the point, such as an inserted
    // child control, keeps its own tip.
    const INT_PTR nHit = CControlBar::OnToolHitTest(point, pTI);
    if (nHit != -1)
        return nHit;
    const int nIndex = HitTest(point);
    if (nIndex < 0)
        return -1;
    const UINT nID = m_buttons[static_cast<size_t>(nIndex)].nID;
    if (pTI != nullptr) {
        CRect rect;
        GetItemRect(nIndex, &rect);
        pTI->hwnd = m_hWnd;
        pTI->rect = rect;
        pTI->uId = nID;
        // Makes the tooltip ask for its text when it is about to show, with the command id in uId
        // to look it up by.
        pTI->lpszText = LPSTR_TEXTCALLBACK;
    }
    return static_cast<INT_PTR>(nID);
}

CSize CToolBarEx::CalcFixedLayout(BOOL, BOOL)
{
    // The bar takes its row's whole width.
    return CSize(32676, m_bRolled ? 10 : 27);
}

// Can return null, when the owner is no frame and no parent is one either; callers test for it.
CFrameWnd* CToolBarEx::GetOwnerFrame() const
{
    CWnd* pOwner = GetOwner();
    if (pOwner != nullptr && pOwner->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
        return static_cast<CFrameWnd*>(pOwner);
    return AfxGetParentFrame(this);
}

// Brings a single button up to date at once instead of waiting for the next pass over the whole
// bar; ReleasePopupButton relies on this.
void CToolBarEx::UpdateButton(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return;
    CFrameWnd* pFrame = GetOwnerFrame();
    if (pFrame == nullptr)
        return;
    CToolBarExCmdUI state;
    state.m_pOther = this;
    state.m_nIndex = static_cast<UINT>(nIndex);
    state.m_nIndexMax = static_cast<UINT>(GetCount());
    state.m_nID = m_buttons[static_cast<size_t>(nIndex)].nID;
    state.DoUpdate(pFrame, pFrame->m_bAutoMenuEnable);
}

void CToolBarEx::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    CToolBarExCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = static_cast<UINT>(GetCount());
    for (int i = 0; i < GetCount(); ++i) {
        const ToolBarExButton& button = m_buttons[static_cast<size_t>(i)];
        // A separator holding a control carries that control's id. It is skipped here because
        // UpdateDialogControls below deals with the child controls themselves.
        if (button.nStyle & TBEX_SEPARATOR)
            continue;
        state.m_nIndex = static_cast<UINT>(i);
        state.m_nID = button.nID;
        // One state object serves the whole loop, so what a handler set for the previous button
        // must not carry over to this one.
        state.m_bEnableChanged = FALSE;
        state.m_bContinueRouting = FALSE;
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
    UpdateDialogControls(pTarget, bDisableIfNoHndler);
}

CWnd* CToolBarEx::InsertControl(CRuntimeClass* pClass, LPCTSTR lpszTitle, const RECT& rect, int nIndex,
                                UINT nID, DWORD dwStyle)
{
    if (pClass == nullptr || nIndex < 0 || nIndex >= GetCount())
        return nullptr;
    dwStyle |= WS_CHILD | WS_VISIBLE;
    const CRect rc(rect);
    const int cyControl = std::min(rc.Height(), kMaxControlHeight);

    // The record becomes a separator before any window is made, which is why a failure further
    // down still leaves a gap of the right width. A rect of (-120, -200, 0, 0) gives a width of
    // 120 and, through the limit of 18, a centring height of 18.
    ToolBarExButton& button = m_buttons[static_cast<size_t>(nIndex)];
    button.nID = nID;
    button.nStyle = TBEX_SEPARATOR;
    button.nDropDown = 0;
    button.iImageOrWidth = rc.Width();

    const CString strClass = pClass->m_lpszClassName;
    std::unique_ptr<CWnd> pControl;
    BOOL bCreated = FALSE;
    // The four standard controls need their own Create, which names the right window class. Any
    // other class is made from its runtime class and has to override CWnd::Create to supply one.
    if (strClass == "CComboBox") {
        auto pCombo = std::make_unique<CComboBox>();
        bCreated = pCombo->Create(dwStyle, rc, this, nID);
        pControl = std::move(pCombo);
    } else if (strClass == "CEdit") {
        auto pEdit = std::make_unique<CEdit>();
        bCreated = pEdit->Create(dwStyle, rc, this, nID);
        pControl = std::move(pEdit);
    } else if (strClass == "CButton") {
        auto pButton = std::make_unique<CButton>();
        bCreated = pButton->Create(lpszTitle, dwStyle, rc, this, nID);
        pControl = std::move(pButton);
    } else if (strClass == "CStatic") {
        auto pStatic = std::make_unique<CStatic>();
        bCreated = pStatic->Create(lpszTitle, dwStyle, rc, this, nID);
        pControl = std::move(pStatic);
    } else {
        // Gives null for a class that does not support dynamic creation.
        CObject* pObject = pClass->CreateObject();
        if (pObject == nullptr)
            return nullptr;
        if (!pObject->IsKindOf(RUNTIME_CLASS(CWnd))) {
            delete pObject;
            return nullptr;
        }
        pControl.reset(static_cast<CWnd*>(pObject));
        bCreated = pControl->Create(nullptr, nullptr, dwStyle, rc, this, nID);
    }
    if (!bCreated)
        return nullptr;  // the separator stays, empty

    CRect rcSeparator;
    GetItemRect(nIndex, &rcSeparator);
    CRect rcControl;
    // These are screen coordinates, but only the width and height are used: the control keeps the
    // size its window really has, and cyControl decides just the offset. In a 22-pixel separator a
    // height of 18 puts it (22 - 18) / 2 = 2 pixels down.
    pControl->GetWindowRect(&rcControl);
    pControl->MoveWindow(rcSeparator.left, rcSeparator.top + (rcSeparator.Height() - cyControl) / 2,
                         rcControl.Width(), rcControl.Height());
    pControl->SetFont(&m_font);
    if (m_bRolled)
        pControl->ShowWindow(SW_HIDE);
    else
        pControl->ShowWindow(SW_SHOWNOACTIVATE);
    m_controls.push_back(std::move(pControl));
    Invalidate();
    // The bar keeps ownership, and the caller must not delete the control. The pointer stays good
    // when more controls are added, because the vector then moves the owning pointers and not the
    // windows' objects.
    return m_controls.back().get();
}

void CToolBarEx::SetRolled(BOOL bRolled)
{
    // Reduced to TRUE or FALSE so that the comparison works: a second call with, say, 5 would
    // otherwise count as a change and triple the grip again.
    bRolled = bRolled ? TRUE : FALSE;
    if (bRolled == m_bRolled)
        return;
    m_bRolled = bRolled;
    // The grip goes from 10 to 30 and back to 10. Multiplying first makes the division exact, and
    // the early return above keeps the two steps strictly alternating.
    m_cxGrip = bRolled ? m_cxGrip * 3 : m_cxGrip / 3;
    for (const auto& pControl : m_controls)
        pControl->ShowWindow(bRolled ? SW_HIDE : SW_SHOWNOACTIVATE);
    Invalidate();
    // The new height, 10 or 27, takes effect only when the frame asks CalcFixedLayout again.
    if (CFrameWnd* pFrame = GetOwnerFrame(); pFrame != nullptr && pFrame->IsWindow())
        pFrame->RecalcLayout();
}
