// CToolBar: creation, the image strip and the button table. The bar's window
// is the toolbar control itself; the bar keeps no copy of the buttons, every
// member reads and writes them through the control's messages.
#include "platform/mfc/ToolBar.h"

#include <vector>

#include "platform/mfc/ToolBarCtrl.h"
#include "platform/user/ResourcePictures.h"

IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

BEGIN_MESSAGE_MAP(CToolBar, CControlBar)
ON_WM_NCPAINT()
ON_MESSAGE(WM_NCCALCSIZE, OnNcCalcSize)
ON_WM_ERASEBKGND()
ON_WM_PAINT()
ON_WM_NCHITTEST()
ON_WM_WINDOWPOSCHANGING()
ON_MESSAGE(WM_SETTEXT, OnSetText)
END_MESSAGE_MAP()

namespace {

// The width of a separator that SetButtons makes.
constexpr int kSeparatorWidth = 8;
// The strip's transparent colour: light grey.
constexpr COLORREF kStripMask = RGB(192, 192, 192);

// The class library's style of a button: the style byte in the low word, the
// state in the high word with "enabled" turned into "disabled".
UINT StyleOf(const TBBUTTON& button)
{
    return MAKELONG(button.fsStyle, button.fsState ^ TBSTATE_ENABLED);
}

}  // namespace

CToolBar::CToolBar()
    : m_sizeButton(23, 22)
    , m_sizeImage(16, 15)
    , m_pToolBarCtrl(new CToolBarCtrl(this))
{
}

CToolBar::~CToolBar()
{
    // The control goes before the pictures it draws.
    if (m_hWnd != nullptr)
        DestroyWindow();
    if (m_hImageList != nullptr)
        ImageList_Destroy(m_hImageList);
    if (m_hbmImageWell != nullptr)
        ::DeleteObject(m_hbmImageWell);
    delete m_pToolBarCtrl;
}

BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    return CreateEx(pParentWnd, 0, dwStyle,
                    CRect(m_cxLeftBorder, m_cyTopBorder, m_cxRightBorder, m_cyBottomBorder), nID);
}

BOOL CToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders, UINT nID)
{
    SetBorders(&rcBorders);
    // The CBRS_ bits are the bar's; they share the window style's low word
    // with the control's TBSTYLE_ bits, and CBRS_GRIPPER is a frame style.
    const DWORD dwBarStyle = dwStyle & CBRS_ALL;
    m_dwStyle = dwBarStyle;
    // The bar places the control itself, and draws its own borders.
    const DWORD dwWindowStyle = (dwStyle & ~CBRS_ALL) | LOWORD(dwCtrlStyle) | CCS_NOPARENTALIGN | CCS_NORESIZE
        | CCS_NODIVIDER;
    if (!CWnd::CreateEx(0, TOOLBARCLASSNAME, nullptr, dwWindowStyle, CRect(0, 0, 0, 0), pParentWnd, nID))
        return FALSE;
    m_dwStyle = dwBarStyle;  // WM_CREATE may have read the control's bits as a bar style
    SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
    SetSizes(m_sizeButton, m_sizeImage);
    if (m_hImageList != nullptr)
        SendMessage(TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(m_hImageList));
    return TRUE;
}

void CToolBar::SetSizes(SIZE sizeButton, SIZE sizeImage)
{
    m_sizeButton = sizeButton;
    m_sizeImage = sizeImage;
    if (m_hWnd == nullptr)
        return;
    SendMessage(TB_SETBITMAPSIZE, 0, MAKELONG(sizeImage.cx, sizeImage.cy));
    SendMessage(TB_SETBUTTONSIZE, 0, MAKELONG(sizeButton.cx, sizeButton.cy));
    Invalidate();
}

BOOL CToolBar::LoadBitmap(LPCTSTR lpszResourceName)
{
    const HBITMAP hbm = ::LoadBitmap(nullptr, lpszResourceName);
    if (hbm == nullptr)
        return FALSE;  // the bar's pictures are unchanged
    return SetBitmap(hbm);
}

BOOL CToolBar::LoadBitmap(UINT nIDResource)
{
    return LoadBitmap(MAKEINTRESOURCE(nIDResource));
}

BOOL CToolBar::SetBitmap(HBITMAP hbmImageWell)
{
    if (hbmImageWell == nullptr)
        return FALSE;
    // The bar keeps the strip it is given, as the class library's does.
    if (hbmImageWell != m_hbmImageWell) {
        if (m_hbmImageWell != nullptr)
            ::DeleteObject(m_hbmImageWell);
        m_hbmImageWell = hbmImageWell;
    }
    const HIMAGELIST hList = ImageList_Create(m_sizeImage.cx, m_sizeImage.cy, ILC_COLOR24 | ILC_MASK, 0, 4);
    if (hList == nullptr)
        return FALSE;
    // A strip narrower than one image holds none: the buttons draw empty,
    // as they do past the end of a short strip.
    ImageList_AddMasked(hList, hbmImageWell, kStripMask);
    SetImageList(hList);
    return TRUE;
}

void CToolBar::SetImageList(HIMAGELIST hImageList)
{
    const HIMAGELIST hOld = m_hImageList;
    m_hImageList = hImageList;
    if (m_hWnd != nullptr) {
        SendMessage(TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(hImageList));
        Invalidate();
    }
    if (hOld != nullptr && hOld != hImageList)
        ImageList_Destroy(hOld);
}

BOOL CToolBar::SetButtons(const UINT* lpIDArray, int nIDCount)
{
    if (m_hWnd == nullptr || nIDCount < 0)
        return FALSE;
    for (int n = GetCount(); n > 0; --n)
        SendMessage(TB_DELETEBUTTON, static_cast<WPARAM>(n - 1));
    std::vector<TBBUTTON> buttons(static_cast<size_t>(nIDCount));
    int iImage = 0;
    for (size_t i = 0; i < buttons.size(); ++i) {
        TBBUTTON& button = buttons[i];
        button.fsState = TBSTATE_ENABLED;
        const UINT nID = lpIDArray != nullptr ? lpIDArray[i] : 0;
        if (nID == 0) {
            button.fsStyle = TBSTYLE_SEP;
            button.iBitmap = kSeparatorWidth;
        } else {
            button.fsStyle = TBSTYLE_BUTTON;
            button.idCommand = static_cast<int>(nID);
            button.iBitmap = iImage++;
        }
    }
    if (nIDCount > 0
        && !SendMessage(TB_ADDBUTTONS, static_cast<WPARAM>(nIDCount),
                        reinterpret_cast<LPARAM>(buttons.data())))
        return FALSE;
    // A floating bar is wrapped again by its mini-frame's next layout.
    if (!IsFloatingBar())
        WrapLayout(IsHorzLayout() ? kOneRow : 0, TRUE);
    Invalidate();
    return TRUE;
}

BOOL CToolBar::GetButton(int nIndex, TBBUTTON* pButton) const
{
    if (m_hWnd == nullptr || nIndex < 0 || nIndex >= GetCount())
        return FALSE;
    return ::SendMessage(m_hWnd, TB_GETBUTTON, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(pButton))
        != 0;
}

void CToolBar::SetButton(int nIndex, const TBBUTTON& button)
{
    TBBUTTON old;
    if (!GetButton(nIndex, &old))
        return;
    if (old.iBitmap == button.iBitmap && old.idCommand == button.idCommand && old.fsState == button.fsState
        && old.fsStyle == button.fsStyle && old.dwData == button.dwData)
        return;
    TBBUTTONINFO info;
    info.dwMask = TBIF_BYINDEX | TBIF_COMMAND | TBIF_IMAGE | TBIF_STYLE | TBIF_STATE | TBIF_LPARAM;
    info.idCommand = button.idCommand;
    info.iImage = button.iBitmap;
    info.fsStyle = button.fsStyle;
    info.fsState = button.fsState;
    info.lParam = button.dwData;
    SendMessage(TB_SETBUTTONINFO, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&info));
}

int CToolBar::CommandToIndex(UINT nIDFind) const
{
    const int nCount = GetCount();
    TBBUTTON button;
    for (int i = 0; i < nCount; ++i) {
        if (GetButton(i, &button) && static_cast<UINT>(button.idCommand) == nIDFind)
            return i;
    }
    return -1;
}

UINT CToolBar::GetItemID(int nIndex) const
{
    TBBUTTON button;
    return GetButton(nIndex, &button) ? static_cast<UINT>(button.idCommand) : 0;
}

void CToolBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    if (m_hWnd == nullptr
        || !::SendMessage(m_hWnd, TB_GETITEMRECT, static_cast<WPARAM>(nIndex),
                          reinterpret_cast<LPARAM>(lpRect)))
        ::SetRectEmpty(lpRect);
}

UINT CToolBar::GetButtonStyle(int nIndex) const
{
    TBBUTTON button;
    return GetButton(nIndex, &button) ? StyleOf(button) : 0;
}

void CToolBar::SetButtonStyle(int nIndex, UINT nStyle)
{
    TBBUTTON button;
    if (!GetButton(nIndex, &button))
        return;
    // The wrap state is the layout's, whatever the caller read before.
    const BYTE fsWrap = button.fsState & TBSTATE_WRAP;
    button.fsStyle = static_cast<BYTE>(LOWORD(nStyle));
    button.fsState = static_cast<BYTE>((HIWORD(nStyle) ^ TBSTATE_ENABLED) & ~TBSTATE_WRAP) | fsWrap;
    SetButton(nIndex, button);
}

void CToolBar::GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const
{
    TBBUTTON button;
    if (!GetButton(nIndex, &button)) {
        nID = 0;
        nStyle = 0;
        iImage = 0;
        return;
    }
    nID = static_cast<UINT>(button.idCommand);
    nStyle = StyleOf(button);
    iImage = button.iBitmap;
}

void CToolBar::SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage)
{
    TBBUTTON button;
    if (!GetButton(nIndex, &button))
        return;
    const bool bResized = button.iBitmap != iImage || ((button.fsStyle ^ LOWORD(nStyle)) & TBSTYLE_SEP) != 0;
    const BYTE fsWrap = button.fsState & TBSTATE_WRAP;
    button.idCommand = static_cast<int>(nID);
    button.fsStyle = static_cast<BYTE>(LOWORD(nStyle));
    button.fsState = static_cast<BYTE>((HIWORD(nStyle) ^ TBSTATE_ENABLED) & ~TBSTATE_WRAP) | fsWrap;
    button.iBitmap = iImage;
    SetButton(nIndex, button);
    // A separator's width moves the buttons after it: the wrap points of a
    // docked bar are found again; the frame's next layout gives it its size.
    if (bResized && !IsFloatingBar())
        WrapLayout(IsHorzLayout() ? kOneRow : 0, TRUE);
}

CToolBarCtrl& CToolBar::GetToolBarCtrl() const
{
    return *m_pToolBarCtrl;
}

int CToolBar::GetCount() const
{
    return m_hWnd != nullptr ? static_cast<int>(::SendMessage(m_hWnd, TB_BUTTONCOUNT, 0, 0)) : 0;
}
