// How buttons look: raised push buttons (the default one in a dark frame,
// sunk while pushed), check boxes and radio buttons beside their text,
// group boxes as an etched frame under their caption, and owner-drawn
// buttons through WM_DRAWITEM to the parent. Text carries its '&' mnemonic
// underlined and is grey and embossed while the button is disabled.
#include <memory>

#include "platform/gdi/GdiText.h"
#include "platform/user/ButtonInternal.h"
#include "platform/user/ControlInternal.h"
#include "platform/user/ControlMessages.h"
#include "platform/user/ControlStyles.h"
#include "platform/user/FrameControl.h"
#include "platform/user/Icon.h"
#include "platform/user/SystemValues.h"
#include "platform/user/Window.h"

namespace platform::wm {
namespace {

// The side of the check box and radio button glyphs, and the gap between
// the glyph and the text.
constexpr int kGlyphSize = 13;
constexpr int kGlyphGap = 4;

CString TextOf(HWND hwnd)
{
    const int nLength = GetWindowTextLength(hwnd);
    std::unique_ptr<char[]> text(new char[nLength + 1]);
    GetWindowText(hwnd, text.get(), nLength + 1);
    return CString(text.get());
}

// The DrawText format of the label: BS_LEFT/RIGHT/CENTER across (else
// defaultAlign), BS_TOP/BOTTOM/VCENTER down (else the middle), one line
// unless BS_MULTILINE.
UINT LabelFormat(DWORD style, UINT defaultAlign)
{
    UINT format = defaultAlign;
    switch (style & BS_CENTER) {
    case BS_LEFT:
        format = DT_LEFT;
        break;
    case BS_RIGHT:
        format = DT_RIGHT;
        break;
    case BS_CENTER:
        format = DT_CENTER;
        break;
    default:
        break;
    }
    if (style & BS_MULTILINE)
        return format | DT_WORDBREAK;
    switch (style & BS_VCENTER) {
    case BS_TOP:
        return format | DT_SINGLELINE | DT_TOP;
    case BS_BOTTOM:
        return format | DT_SINGLELINE | DT_BOTTOM;
    default:
        return format | DT_SINGLELINE | DT_VCENTER;
    }
}

// Where a label of a given size goes in rc, by the style's alignment.
RECT PlaceLabel(DWORD style, UINT format, const RECT& rc, SIZE size)
{
    RECT out{rc.left, rc.top, rc.left + size.cx, rc.top + size.cy};
    int dx = 0;
    if (format & DT_CENTER)
        dx = (rc.right - rc.left - size.cx) / 2;
    else if (format & DT_RIGHT)
        dx = rc.right - rc.left - size.cx;
    int dy = (rc.bottom - rc.top - size.cy) / 2;
    if ((style & BS_VCENTER) == BS_TOP)
        dy = 0;
    else if ((style & BS_VCENTER) == BS_BOTTOM)
        dy = rc.bottom - rc.top - size.cy;
    OffsetRect(&out, dx, dy);
    return out;
}

SIZE ImageSize(const ButtonState& state)
{
    SIZE size{};
    if (state.hImage == nullptr)
        return size;
    if (state.nImageKind == IMAGE_ICON) {
        GetIconSize(static_cast<HICON>(state.hImage), &size);
    } else {
        BITMAP bm{};
        if (GetObject(state.hImage, sizeof bm, &bm) == int(sizeof bm))
            size = {bm.bmWidth, bm.bmHeight};
    }
    return size;
}

// Draws the label (the picture of a BS_BITMAP/BS_ICON button that has one,
// else the text) in rc and gives the rectangle it took.
RECT DrawLabel(HWND hwnd, HDC hdc, const ButtonState& state, const RECT& rc, UINT defaultAlign)
{
    const DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
    const UINT format = LabelFormat(style, defaultAlign);
    const SIZE sizeImage = ImageSize(state);
    if ((style & (BS_BITMAP | BS_ICON)) && sizeImage.cx > 0) {
        const RECT at = PlaceLabel(style, format, rc, sizeImage);
        if (state.nImageKind == IMAGE_ICON) {
            DrawIcon(hdc, at.left, at.top, static_cast<HICON>(state.hImage));
        } else {
            HDC hdcMem = CreateCompatibleDC(hdc);
            HGDIOBJ hOld = SelectObject(hdcMem, state.hImage);
            BitBlt(hdc, at.left, at.top, sizeImage.cx, sizeImage.cy, hdcMem, 0, 0, SRCCOPY);
            SelectObject(hdcMem, hOld);
            DeleteDC(hdcMem);
        }
        return at;
    }
    const CString text = TextOf(hwnd);
    if (text.IsEmpty())
        return {rc.left, rc.top, rc.left, rc.top};
    // Measure first, so that a multi-line label can be placed down the button.
    RECT rcCalc = rc;
    DrawText(hdc, text, -1, &rcCalc, (format & ~(DT_VCENTER | DT_BOTTOM)) | DT_CALCRECT);
    const RECT at =
        PlaceLabel(style, format, rc,
                   {std::min(rcCalc.right - rcCalc.left, rc.right - rc.left), rcCalc.bottom - rcCalc.top});
    RECT rcDraw = (format & DT_WORDBREAK) ? RECT{rc.left, at.top, rc.right, at.bottom} : rc;
    DrawControlText(hdc, text, rcDraw, format, !IsWindowEnabled(hwnd));
    return at;
}

void PaintPush(HWND hwnd, HDC hdc, const ButtonState& state, const RECT& rc, DWORD style)
{
    // The parent hears of the colours, but a push button keeps the face's.
    ControlColor(hwnd, hdc, WM_CTLCOLORBTN);
    SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
    RECT rcFace = rc;
    const bool bDefault = ButtonType(style) == BS_DEFPUSHBUTTON;
    if (bDefault) {
        FrameRect(hdc, &rcFace, GetSysColorBrush(COLOR_WINDOWFRAME));
        InflateRect(&rcFace, -1, -1);
    }
    const bool bIn = state.bPushed || state.nCheck != BST_UNCHECKED;
    RECT rcContent = rcFace;
    if (bDefault && state.bPushed) {
        // A pushed default button sinks flat: a shadow line round the face.
        FrameRect(hdc, &rcFace, GetSysColorBrush(COLOR_3DSHADOW));
        InflateRect(&rcContent, -1, -1);
        FillRect(hdc, &rcContent, GetSysColorBrush(COLOR_3DFACE));
        InflateRect(&rcContent, -1, -1);
    } else {
        UINT uState = DFCS_BUTTONPUSH | DFCS_ADJUSTRECT;
        if (bIn)
            uState |= DFCS_PUSHED;
        if (style & BS_FLAT)
            uState |= DFCS_FLAT;
        DrawFrameControl(hdc, &rcContent, DFC_BUTTON, uState);
    }
    if (bIn)
        OffsetRect(&rcContent, 1, 1);
    DrawLabel(hwnd, hdc, state, rcContent, DT_CENTER);
    if (state.bFocus) {
        RECT rcFocus = rcFace;
        InflateRect(&rcFocus, -3, -3);
        DrawFocusRect(hdc, &rcFocus);
    }
}

void PaintCheck(HWND hwnd, HDC hdc, const ButtonState& state, const RECT& rc, DWORD style)
{
    HBRUSH hbr = ControlColor(hwnd, hdc, WM_CTLCOLORSTATIC);
    FillRect(hdc, &rc, hbr);
    const UINT type = ButtonType(style);
    const bool bGlyphRight = (style & BS_LEFTTEXT) != 0;
    int yBox = rc.top + (rc.bottom - rc.top - kGlyphSize) / 2;
    if ((style & BS_VCENTER) == BS_TOP)
        yBox = rc.top;
    else if ((style & BS_VCENTER) == BS_BOTTOM)
        yBox = rc.bottom - kGlyphSize;
    const int xBox = bGlyphRight ? rc.right - kGlyphSize : rc.left;
    RECT rcBox{xBox, yBox, xBox + kGlyphSize, yBox + kGlyphSize};
    UINT uState = 0;
    if (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON)
        uState = DFCS_BUTTONRADIO;
    else if (state.nCheck == BST_INDETERMINATE)
        uState = DFCS_BUTTON3STATE;
    else
        uState = DFCS_BUTTONCHECK;
    if (state.nCheck != BST_UNCHECKED)
        uState |= DFCS_CHECKED;
    if (state.bPushed)
        uState |= DFCS_PUSHED;
    if (!IsWindowEnabled(hwnd))
        uState |= DFCS_INACTIVE;
    if (style & BS_FLAT)
        uState |= DFCS_FLAT;
    DrawFrameControl(hdc, &rcBox, DFC_BUTTON, uState);
    RECT rcText = rc;
    if (bGlyphRight)
        rcText.right -= kGlyphSize + kGlyphGap;
    else
        rcText.left += kGlyphSize + kGlyphGap;
    RECT rcLabel = DrawLabel(hwnd, hdc, state, rcText, DT_LEFT);
    if (state.bFocus && rcLabel.right > rcLabel.left) {
        InflateRect(&rcLabel, 1, 1);
        IntersectRect(&rcLabel, &rcLabel, &rc);
        DrawFocusRect(hdc, &rcLabel);
    }
}

void PaintGroup(HWND hwnd, HDC hdc, const RECT& rc)
{
    HBRUSH hbr = ControlColor(hwnd, hdc, WM_CTLCOLORSTATIC);
    TEXTMETRIC tm{};
    GetTextMetrics(hdc, &tm);
    RECT rcFrame = rc;
    rcFrame.top += tm.tmHeight / 2;
    DrawEdge(hdc, &rcFrame, EDGE_ETCHED, BF_RECT);
    const CString text = TextOf(hwnd);
    if (text.IsEmpty())
        return;
    // The caption sits on the top line, eight pixels in, on the background.
    RECT rcText{rc.left + 8, rc.top, rc.right - 8, rc.top + tm.tmHeight};
    RECT rcCalc = rcText;
    DrawText(hdc, text, -1, &rcCalc, DT_LEFT | DT_SINGLELINE | DT_CALCRECT);
    RECT rcBack{rcText.left, rcText.top, std::min(rcText.right, rcCalc.right + 4), rcText.bottom};
    FillRect(hdc, &rcBack, hbr);
    OffsetRect(&rcText, 2, 0);
    DrawControlText(hdc, text, rcText, DT_LEFT | DT_SINGLELINE, !IsWindowEnabled(hwnd));
}

void PaintOwnerDraw(HWND hwnd, HDC hdc, const ButtonState& state, const RECT& rc, UINT action)
{
    HBRUSH hbr = ControlColor(hwnd, hdc, WM_CTLCOLORBTN);
    if (action == ODA_DRAWENTIRE)
        FillRect(hdc, &rc, hbr);
    DRAWITEMSTRUCT dis;
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = static_cast<UINT>(GetWindowLong(hwnd, GWL_ID));
    dis.itemAction = action;
    dis.itemState = (state.bPushed ? ODS_SELECTED : 0) | (state.bFocus ? ODS_FOCUS : 0)
        | (IsWindowEnabled(hwnd) ? 0 : ODS_DISABLED) | (state.nCheck != BST_UNCHECKED ? ODS_CHECKED : 0);
    dis.hwndItem = hwnd;
    dis.hDC = hdc;
    dis.rcItem = rc;
    SendMessage(GetParent(hwnd), WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
}

}  // namespace

void PaintButton(HWND hwnd, HDC hdc, const ButtonState& state, UINT action)
{
    const DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
    RECT rc;
    GetClientRect(hwnd, &rc);
    const int nSaved = SaveDC(hdc);
    SelectObject(hdc, ControlFont(state.hFont));
    SetBkMode(hdc, TRANSPARENT);
    switch (ButtonType(style)) {
    case BS_OWNERDRAW:
        PaintOwnerDraw(hwnd, hdc, state, rc, action);
        break;
    case BS_GROUPBOX:
        PaintGroup(hwnd, hdc, rc);
        break;
    default:
        if (IsPushLike(style))
            PaintPush(hwnd, hdc, state, rc, style);
        else
            PaintCheck(hwnd, hdc, state, rc, style);
        break;
    }
    RestoreDC(hdc, nSaved);
}

}  // namespace platform::wm
