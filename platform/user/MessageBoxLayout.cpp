// The message box's appearance: its template in memory, the layout around
// the text measured with the box's own font, and the four icons, drawn with
// GDI figures in the box's client area.
#include "platform/user/MessageBoxInternal.h"

#include <algorithm>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiText.h"
#include "platform/user/ControlStyles.h"
#include "platform/user/MessageBox.h"
#include "platform/user/Messages.h"
#include "platform/user/Paint.h"
#include "platform/user/SystemValues.h"
#include "platform/user/Window.h"
#include "resources/PlatformIds.h"

namespace platform::wm {
namespace {

// Pixels at the fixed 96 dpi.
constexpr int kMargin = 11;
constexpr int kIconSize = 32;
constexpr int kIconGap = 12;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 6;
constexpr int kTextToButtons = 14;

// IDOK has no case of its own: it takes the default branch, as would an answer not listed here.
UINT ButtonTextId(int answer)
{
    switch (answer) {
    case IDCANCEL:
        return IDS_MSGBOX_CANCEL;
    case IDABORT:
        return IDS_MSGBOX_ABORT;
    case IDRETRY:
        return IDS_MSGBOX_RETRY;
    case IDIGNORE:
        return IDS_MSGBOX_IGNORE;
    case IDYES:
        return IDS_MSGBOX_YES;
    case IDNO:
        return IDS_MSGBOX_NO;
    default:
        return IDS_MSGBOX_OK;
    }
}

// The widest the text may grow before it wraps: three eighths of the screen.
int MaxTextWidth()
{
    // Multiplying before dividing keeps the integer result exact to the pixel: a screen 1024 wide
    // gives 3072 / 8 = 384.
    return GetSystemMetrics(SM_CXSCREEN) * 3 / 8;
}

// DT_CALCRECT makes DrawText size the rectangle instead of drawing. An empty string is measured as
// one space, so it still gets the height of a line.
SIZE MeasureText(HDC hdc, const CString& text, UINT format, int nMaxWidth)
{
    RECT rc = {0, 0, nMaxWidth, 0};
    DrawText(hdc, text.IsEmpty() ? " " : static_cast<LPCTSTR>(text), -1, &rc, format | DT_CALCRECT);
    return {rc.right - rc.left, rc.bottom - rc.top};
}

}  // namespace

// Each answer serves both as the button's control id and as the box's return value. The list holds
// at least one entry, which the callers rely on when they take buttons.front() or index it with
// nDefault; an unlisted type gets a lone OK.
std::vector<int> MessageBoxButtons(UINT type)
{
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE:
        return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL:
        return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO:
        return {IDYES, IDNO};
    case MB_RETRYCANCEL:
        return {IDRETRY, IDCANCEL};
    default:
        return {IDOK};
    }
}

CMessageBoxTemplate::CMessageBoxTemplate(const MessageBoxState& state)
{
    // Controls are tabbed through in the order they are added. WS_GROUP on the first button and
    // again on the text bounds the group, so the arrow keys move among the buttons only.
    for (size_t i = 0; i < state.buttons.size(); ++i) {
        DialogControlResource button;
        button.className = "Button";
        button.id = static_cast<DWORD>(state.buttons[i]);
        // A placeholder size in dialog units; LayOutMessageBox sets the real one in pixels.
        button.cx = 50;
        button.cy = 14;
        button.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP
            | (static_cast<int>(i) == state.nDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON)
            | (i == 0 ? WS_GROUP : 0);
        m_controls.push_back(button);
    }
    DialogControlResource text;
    text.className = "Static";
    text.id = kMessageBoxTextId;
    // SS_NOPREFIX shows an ampersand in the message as it is, matching the DT_NOPREFIX used to
    // measure it.
    text.style = WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT | SS_NOPREFIX;
    m_controls.push_back(text);

    // The close box comes with WS_SYSMENU, so it appears just when bCanClose lets MessageBoxProc
    // answer IDCANCEL.
    m_dialog.style = DS_MODALFRAME | DS_SETFONT | DS_NOIDLEMSG | WS_POPUP | WS_CAPTION
        | (state.bCanClose ? WS_SYSMENU : 0);
    m_dialog.exStyle = WS_EX_DLGMODALFRAME
        | ((state.type & (MB_TOPMOST | MB_SYSTEMMODAL)) ? WS_EX_TOPMOST : 0);
    m_dialog.cx = 100;
    m_dialog.cy = 50;
    m_dialog.font.pointSize = 8;
    m_dialog.font.face = "MS Shell Dlg";
    // The pointer is taken after the last push_back, since a growing vector would move its
    // elements. It points into this object, so a member-wise copy would refer to the original's
    // controls; hence the deleted copy operations.
    m_dialog.controls = m_controls.data();
    m_dialog.controlCount = m_controls.size();
}

// Runs from WM_INITDIALOG, after state.hwnd is set and the controls exist. It works in client
// pixels first and converts to a window size at the end.
void LayOutMessageBox(const MessageBoxState& state)
{
    HWND hwnd = state.hwnd;
    SetWindowText(hwnd, state.caption);
    HWND hwndText = GetDlgItem(hwnd, kMessageBoxTextId);
    SetWindowText(hwndText, state.text);
    for (int answer : state.buttons) {
        CString label;
        label.LoadString(ButtonTextId(answer));
        SetWindowText(GetDlgItem(hwnd, answer), label);
    }

    HDC hdc = GetDC(hwnd);
    // A fresh DC holds the system font, so the dialog's own font must be selected or the sizes
    // would not fit what the controls draw.
    HGDIOBJ hOldFont = SelectObject(hdc, reinterpret_cast<HGDIOBJ>(SendMessage(hwnd, WM_GETFONT, 0, 0)));
    const SIZE text =
        MeasureText(hdc, state.text, DT_LEFT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX, MaxTextWidth());
    // The caption is one line, so the limit is just a width it will not reach.
    const SIZE caption = MeasureText(hdc, state.caption, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX, 32767);
    SelectObject(hdc, hOldFont);
    ReleaseDC(hwnd, hdc);

    const bool bIcon = (state.type & MB_ICONMASK) != 0;
    const int nIconWidth = bIcon ? kIconSize + kIconGap : 0;
    const int nTop = std::max<int>(bIcon ? kIconSize : 0, text.cy);
    const int nButtons = static_cast<int>(state.buttons.size());
    // Gaps lie only between buttons: three take 3 * 75 + 2 * 6 = 237.
    const int nRowWidth = nButtons * kButtonWidth + (nButtons - 1) * kButtonGap;
    // The caption stays readable beside the close button.
    const int nCaptionWidth = caption.cx + 2 * GetSystemMetrics(SM_CXSIZE);
    // The widest of text row, button row and caption decides. With an icon, text of 200 by 13 and
    // two buttons, the text row needs 11 + 44 + 200 + 11 = 266 and the buttons 156 + 22 = 178, so
    // cx is 266 if the caption is narrower. The height is then 11 + 32 + 14 + 23 + 11 = 91, and
    // the text starts at 11 + 19 / 2 = 20.
    const int cx =
        std::max({kMargin + nIconWidth + text.cx + kMargin, nRowWidth + 2 * kMargin, nCaptionWidth});
    const int cy = kMargin + nTop + kTextToButtons + kButtonHeight + kMargin;

    // A text shorter than the icon stands level with its middle.
    const int nTextTop = kMargin + (bIcon && text.cy < kIconSize ? (kIconSize - text.cy) / 2 : 0);
    // Redrawn where they land: the template made them empty.
    MoveWindow(hwndText, kMargin + nIconWidth, nTextTop, text.cx, text.cy, TRUE);
    // Centres the row: with cx 266 and a row of 156, the buttons start at 55 and 136.
    int x = (cx - nRowWidth) / 2;
    for (int answer : state.buttons) {
        MoveWindow(GetDlgItem(hwnd, answer), x, cy - kMargin - kButtonHeight, kButtonWidth, kButtonHeight,
                   TRUE);
        x += kButtonWidth + kButtonGap;
    }

    // Adds the frame and caption around the client area. rc.left and rc.top turn negative, so the
    // size is taken as differences.
    RECT rc = {0, 0, cx, cy};
    AdjustWindowRectEx(&rc, static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLong(hwnd, GWL_EXSTYLE)));
    const int nWidth = rc.right - rc.left;
    const int nHeight = rc.bottom - rc.top;
    // For a box larger than the screen the centred position would be negative; 0 keeps its top
    // left corner in view.
    const int nLeft = std::max(0, (GetSystemMetrics(SM_CXSCREEN) - nWidth) / 2);
    const int nTopLeft = std::max(0, (GetSystemMetrics(SM_CYSCREEN) - nHeight) / 2);
    SetWindowPos(hwnd, nullptr, nLeft, nTopLeft, nWidth, nHeight, SWP_NOZORDER | SWP_NOACTIVATE);
}

// BeginPaint and EndPaint run even when there is no icon, because MessageBoxProc reports WM_PAINT
// as handled and the update region must still be validated.
void PaintMessageBoxIcon(HWND hwnd, UINT type)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    const int x = kMargin;
    const int y = kMargin;
    const UINT icon = type & MB_ICONMASK;
    HGDIOBJ hOldPen = SelectObject(hdc, GetStockObject(BLACK_PEN));
    HGDIOBJ hOldBrush = SelectObject(hdc, GetStockObject(WHITE_BRUSH));
    // Takes offsets from the icon's corner. FillRect leaves out the right and bottom edges, so 14
    // to 18 is four pixels, centred in the 32.
    auto fill = [&](int left, int top, int right, int bottom, COLORREF colour) {
        HBRUSH hbr = CreateSolidBrush(colour);
        RECT rc = {x + left, y + top, x + right, y + bottom};
        FillRect(hdc, &rc, hbr);
        DeleteObject(hbr);
    };
    auto disc = [&](COLORREF colour) {
        HBRUSH hbr = CreateSolidBrush(colour);
        SelectObject(hdc, hbr);
        Ellipse(hdc, x, y, x + kIconSize, y + kIconSize);
        // A GDI object must not be deleted while selected, so a stock brush takes its place first.
        // The pen and the triangle's brush below are released the same way.
        SelectObject(hdc, GetStockObject(WHITE_BRUSH));
        DeleteObject(hbr);
    };
    if (icon == MB_ICONHAND) {
        // A red disc with a white cross.
        disc(RGB(204, 0, 0));
        HPEN hPen = CreatePen(PS_SOLID, 4, RGB(255, 255, 255));
        SelectObject(hdc, hPen);
        MoveToEx(hdc, x + 10, y + 10, nullptr);
        LineTo(hdc, x + 22, y + 22);
        MoveToEx(hdc, x + 22, y + 10, nullptr);
        LineTo(hdc, x + 10, y + 22);
        SelectObject(hdc, GetStockObject(BLACK_PEN));
        DeleteObject(hPen);
    } else if (icon == MB_ICONQUESTION) {
        // A blue disc with a white question mark.
        disc(RGB(0, 64, 192));
        // A negative height asks for a character height of 24 pixels, without the internal
        // leading.
        HFONT hFont = CreateFont(-24, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                 OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                                 "Arial");
        HGDIOBJ hOldFont = SelectObject(hdc, hFont);
        SetBkMode(hdc, TRANSPARENT);
        SetTextColor(hdc, RGB(255, 255, 255));
        RECT rc = {x, y, x + kIconSize, y + kIconSize};
        DrawText(hdc, "?", 1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        SelectObject(hdc, hOldFont);
        DeleteObject(hFont);
    } else if (icon == MB_ICONEXCLAMATION) {
        // A yellow triangle with a black exclamation mark.
        HBRUSH hbr = CreateSolidBrush(RGB(255, 204, 0));
        SelectObject(hdc, hbr);
        const POINT corners[] = {{x + 16, y + 1}, {x + 31, y + 30}, {x + 1, y + 30}};
        Polygon(hdc, corners, 3);
        SelectObject(hdc, GetStockObject(WHITE_BRUSH));
        DeleteObject(hbr);
        // The stroke is 12 pixels high, the dot 4, with 2 between them.
        fill(14, 10, 18, 22, RGB(0, 0, 0));
        fill(14, 24, 18, 28, RGB(0, 0, 0));
    } else if (icon == MB_ICONASTERISK) {
        // A blue disc with a white "i".
        disc(RGB(0, 64, 192));
        fill(14, 7, 18, 11, RGB(255, 255, 255));
        fill(14, 13, 18, 26, RGB(255, 255, 255));
    }
    // The DC gets back the objects it came with before EndPaint releases it.
    SelectObject(hdc, hOldBrush);
    SelectObject(hdc, hOldPen);
    EndPaint(hwnd, &ps);
}

}  // namespace platform::wm
