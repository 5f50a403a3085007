// The "Static" window class: text (aligned, word-wrapped or not, with '&'
// mnemonics), pictures (bitmaps, icons and enhanced metafiles the control
// does not own; a metafile is played over the whole control), filled
// rectangles, frames and etched lines. Transparent to the mouse unless
// SS_NOTIFY asks for clicks.
#include <memory>

#include "platform/gdi/GdiMetafile.h"
#include "platform/gdi/GdiText.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/ControlInternal.h"
#include "platform/user/ControlMessages.h"
#include "platform/user/ControlStyles.h"
#include "platform/user/FrameControl.h"
#include "platform/user/Icon.h"
#include "platform/user/Paint.h"
#include "platform/user/ResourcePictures.h"
#include "platform/user/SystemValues.h"
#include "platform/user/Window.h"

namespace platform::wm {
namespace {

// Implements the "Static" control class: StaticProc handles the messages, and the style's type
// bits decide whether the control draws text, a picture, a plain shape or leaves drawing to its
// parent. One StaticState per window is allocated in WM_NCCREATE and freed in WM_NCDESTROY.
// Pictures arrive through STM_SETIMAGE or STM_SETICON, or by a resource name in the text, and all
// pass through SetImage, which swaps, resizes and repaints. Only a bitmap loaded from the text is
// owned and deleted here; other pictures remain the caller's.
struct StaticState {
    // Not owned: WM_SETFONT stores the caller's font and nothing here deletes it.
    HFONT hFont = nullptr;
    HANDLE hImage = nullptr;         // not owned, unless it is hOwnedBitmap
    HBITMAP hOwnedBitmap = nullptr;  // owned: a bitmap the control loaded from its text
};

// Read from the window at each call, so a changed style takes effect without any cached copy to
// update.
UINT StaticType(HWND hwnd)
{
    return static_cast<UINT>(GetWindowLong(hwnd, GWL_STYLE)) & SS_TYPEMASK;
}

bool IsPictureType(UINT type)
{
    return type == SS_ICON || type == SS_BITMAP || type == SS_ENHMETAFILE;
}

// The image kind STM_SETIMAGE and STM_GETIMAGE accept for a type (-1: none).
int ImageKindOf(UINT type)
{
    switch (type) {
    case SS_BITMAP:
        return IMAGE_BITMAP;
    case SS_ICON:
        return IMAGE_ICON;
    case SS_ENHMETAFILE:
        return IMAGE_ENHMETAFILE;
    default:
        return -1;
    }
}

// A picture static names its resource in its text: a number given as a
// pointer, "#id", or the template form (0xFF then the id as two bytes).
LPCTSTR ResourceNameOf(LPCTSTR text)
{
    // Tested before any byte is read: a value up to 0xFFFF is a resource number, not an address
    // that can be followed.
    if (text == nullptr || reinterpret_cast<uintptr_t>(text) <= 0xFFFF)
        return text;
    const auto* bytes = reinterpret_cast<const BYTE*>(text);
    // The low byte comes first: the bytes FF 2A 01 give 0x2A + 0x100 = 298.
    if (bytes[0] == 0xFF)
        return MAKEINTRESOURCE(bytes[1] | (bytes[2] << 8));
    // Empty text names no resource. A "#id" string passes through unchanged for the loader to
    // read.
    return *text != '\0' ? text : nullptr;
}

// Tells a number from real text, for WM_NCCREATE. A "#id" string does not count and stays as the
// window's text.
bool IsOrdinal(LPCTSTR text)
{
    return text != nullptr
        && (reinterpret_cast<uintptr_t>(text) <= 0xFFFF || reinterpret_cast<const BYTE*>(text)[0] == 0xFF);
}

// Gives 0 by 0 for no image, for a metafile and for a bitmap that GetObject cannot describe.
// SizeToImage and PaintPicture both take that as nothing to do.
SIZE ImageSize(UINT type, HANDLE hImage)
{
    SIZE size{};
    if (hImage == nullptr)
        return size;
    if (type == SS_ICON) {
        GetIconSize(static_cast<HICON>(hImage), &size);
    } else if (type == SS_BITMAP) {
        BITMAP bm{};
        if (GetObject(hImage, sizeof bm, &bm) == int(sizeof bm))
            size = {bm.bmWidth, bm.bmHeight};
    }
    return size;
}

// A picture static takes its picture's size unless it centres the picture
// or stretches it over itself; the top-left corner stays.
void SizeToImage(HWND hwnd, UINT type, HANDLE hImage)
{
    const DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
    const SIZE size = ImageSize(type, hImage);
    if ((style & (SS_CENTERIMAGE | SS_REALSIZECONTROL)) || size.cx <= 0 || size.cy <= 0)
        return;
    RECT rcWindow;
    RECT rcClient;
    GetWindowRect(hwnd, &rcWindow);
    GetClientRect(hwnd, &rcClient);
    // Adds the frame's thickness to the picture. A window 104 wide with a client area 100 wide has
    // 4 of frame, so a picture 32 wide makes the window 36 wide. The client rectangle starts at 0,
    // so its right edge is its width.
    const int cx = size.cx + (rcWindow.right - rcWindow.left) - rcClient.right;
    const int cy = size.cy + (rcWindow.bottom - rcWindow.top) - rcClient.bottom;
    SetWindowPos(hwnd, nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Puts a new picture in place and gives the one before (null when the kind
// does not fit the type).
HANDLE SetImage(HWND hwnd, StaticState& state, int kind, HANDLE hImage)
{
    const UINT type = StaticType(hwnd);
    const int accepted = ImageKindOf(type);
    // An icon static also takes a cursor. Types without a picture have -1 as their accepted kind
    // and refuse everything.
    if (accepted < 0 || (kind != accepted && !(type == SS_ICON && kind == IMAGE_CURSOR)))
        return nullptr;
    HANDLE hOld = state.hImage;
    // Stored before the resize, so that painting triggered by it already uses the new picture. A
    // null image clears the control, which then keeps its size.
    state.hImage = hImage;
    if (hOld != nullptr && hOld == state.hOwnedBitmap) {
        // The control loaded that one itself: nobody else holds it.
        DeleteObject(state.hOwnedBitmap);
        state.hOwnedBitmap = nullptr;
        // The deleted handle must not reach the caller, who would take it as an image to use or
        // free.
        hOld = nullptr;
    }
    SizeToImage(hwnd, type, hImage);
    InvalidateRect(hwnd, nullptr, TRUE);
    return hOld;
}

// The picture a resource name in the text stands for.
void LoadNamedImage(HWND hwnd, StaticState& state, HINSTANCE hInstance, LPCTSTR text)
{
    // A null name or a failed load leaves the present picture in place. Metafile statics load
    // nothing by name.
    LPCTSTR name = ResourceNameOf(text);
    if (name == nullptr)
        return;
    const UINT type = StaticType(hwnd);
    if (type == SS_ICON) {
        if (HICON hIcon = LoadIcon(hInstance, name))
            SetImage(hwnd, state, IMAGE_ICON, hIcon);
    } else if (type == SS_BITMAP) {
        if (HBITMAP hbm = LoadBitmap(hInstance, name)) {
            SetImage(hwnd, state, IMAGE_BITMAP, hbm);
            // Recorded only after SetImage, which compares the old picture with hOwnedBitmap to
            // decide whether to delete it. Set any earlier, the previous loaded bitmap would no
            // longer match and would leak.
            state.hOwnedBitmap = hbm;
        }
    }
}

// Turns the style into DrawText flags. SS_LEFTNOWORDWRAP keeps line breaks but does not wrap,
// SS_SIMPLE is a single line without tab expansion, and types not listed are treated as wrapped
// left-aligned text.
UINT TextFormat(DWORD style)
{
    UINT format = (style & SS_NOPREFIX) ? DT_NOPREFIX : 0;
    switch (style & SS_TYPEMASK) {
    case SS_CENTER:
        format |= DT_CENTER | DT_WORDBREAK | DT_EXPANDTABS;
        break;
    case SS_RIGHT:
        format |= DT_RIGHT | DT_WORDBREAK | DT_EXPANDTABS;
        break;
    case SS_LEFTNOWORDWRAP:
        format |= DT_LEFT | DT_EXPANDTABS;
        break;
    case SS_SIMPLE:
        format |= DT_LEFT | DT_SINGLELINE;
        break;
    default:
        format |= DT_LEFT | DT_WORDBREAK | DT_EXPANDTABS;
        break;
    }
    // One line in the middle of the control.
    if (style & SS_CENTERIMAGE)
        format = (format & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
    return format;
}

// Draws at the picture's own size in the top-left corner unless the style says otherwise. When
// both styles are set, SS_REALSIZECONTROL wins over SS_CENTERIMAGE.
void PaintPicture(HDC hdc, DWORD style, HANDLE hImage, const RECT& rc)
{
    const UINT type = style & SS_TYPEMASK;
    if (type == SS_ENHMETAFILE) {
        // A metafile is played stretched over the whole control.
        if (hImage != nullptr)
            PlayEnhMetaFile(hdc, static_cast<HENHMETAFILE>(hImage), &rc);
        return;
    }
    const SIZE size = ImageSize(type, hImage);
    if (size.cx <= 0 || size.cy <= 0)
        return;
    int x = rc.left;
    int y = rc.top;
    int cx = size.cx;
    int cy = size.cy;
    if (style & SS_REALSIZECONTROL) {
        cx = rc.right - rc.left;
        cy = rc.bottom - rc.top;
    } else if (style & SS_CENTERIMAGE) {
        // A picture 32 wide in a control 100 wide starts at (0 + 100 - 32) / 2 = 34. One 140 wide
        // starts at -20, so both sides are cut equally.
        x = (rc.left + rc.right - cx) / 2;
        y = (rc.top + rc.bottom - cy) / 2;
    }
    if (type == SS_ICON) {
        DrawIconEx(hdc, x, y, static_cast<HICON>(hImage), cx, cy, 0, nullptr, DI_NORMAL);
        return;
    }
    HDC hdcMem = CreateCompatibleDC(hdc);
    HGDIOBJ hOld = SelectObject(hdcMem, hImage);
    StretchBlt(hdc, x, y, cx, cy, hdcMem, 0, 0, size.cx, size.cy, SRCCOPY);
    // The bitmap has to leave the memory DC before the DC is deleted; a bitmap still selected in a
    // DC cannot be selected into another or deleted.
    SelectObject(hdcMem, hOld);
    DeleteDC(hdcMem);
}

// Hands the drawing to the parent. SendMessage returns only after the parent has handled the
// message, so the structure can live on the stack and the DC stays valid throughout.
void PaintOwnerDraw(HWND hwnd, HDC hdc, const RECT& rc)
{
    DRAWITEMSTRUCT dis;
    dis.CtlType = ODT_STATIC;
    dis.CtlID = static_cast<UINT>(GetWindowLong(hwnd, GWL_ID));
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = IsWindowEnabled(hwnd) ? 0 : ODS_DISABLED;
    dis.hwndItem = hwnd;
    dis.hDC = hdc;
    dis.rcItem = rc;
    SendMessage(GetParent(hwnd), WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
}

void PaintStatic(HWND hwnd, HDC hdc, const StaticState& state)
{
    const DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
    RECT rc;
    GetClientRect(hwnd, &rc);
    // Shapes and owner-drawn statics return from the switch, so WM_CTLCOLORSTATIC is used just for
    // text and pictures. The black, gray and white types use system colours and follow the colour
    // scheme rather than fixed values.
    switch (style & SS_TYPEMASK) {
    case SS_BLACKRECT:
        FillRect(hdc, &rc, GetSysColorBrush(COLOR_3DDKSHADOW));
        return;
    case SS_GRAYRECT:
        FillRect(hdc, &rc, GetSysColorBrush(COLOR_3DSHADOW));
        return;
    case SS_WHITERECT:
        FillRect(hdc, &rc, GetSysColorBrush(COLOR_3DHILIGHT));
        return;
    case SS_BLACKFRAME:
        FrameRect(hdc, &rc, GetSysColorBrush(COLOR_3DDKSHADOW));
        return;
    case SS_GRAYFRAME:
        FrameRect(hdc, &rc, GetSysColorBrush(COLOR_3DSHADOW));
        return;
    case SS_WHITEFRAME:
        FrameRect(hdc, &rc, GetSysColorBrush(COLOR_3DHILIGHT));
        return;
    case SS_ETCHEDFRAME:
        DrawEdge(hdc, &rc, EDGE_ETCHED, BF_RECT);
        return;
    case SS_ETCHEDHORZ:
        // An etched line is one edge of an etched frame: the top for a horizontal line, the left
        // for a vertical one.
        DrawEdge(hdc, &rc, EDGE_ETCHED, BF_TOP);
        return;
    case SS_ETCHEDVERT:
        DrawEdge(hdc, &rc, EDGE_ETCHED, BF_LEFT);
        return;
    case SS_OWNERDRAW:
        PaintOwnerDraw(hwnd, hdc, rc);
        return;
    default:
        break;
    }
    HBRUSH hbr = ControlColor(hwnd, hdc, WM_CTLCOLORSTATIC);
    // The background has to be filled here, because WM_ERASEBKGND reports the work as done without
    // drawing.
    FillRect(hdc, &rc, hbr);
    if (IsPictureType(style & SS_TYPEMASK)) {
        PaintPicture(hdc, style, state.hImage, rc);
        return;
    }
    const int nLength = GetWindowTextLength(hwnd);
    // One more than the length, for the terminating zero that GetWindowText writes.
    std::unique_ptr<char[]> text(new char[nLength + 1]);
    GetWindowText(hwnd, text.get(), nLength + 1);
    HGDIOBJ hOldFont = SelectObject(hdc, ControlFont(state.hFont));
    DrawControlText(hdc, text.get(), rc, TextFormat(style), !IsWindowEnabled(hwnd));
    // The DC came from BeginPaint and gets its former font back before it is returned.
    SelectObject(hdc, hOldFont);
}

LRESULT CALLBACK StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Null before WM_NCCREATE has stored the state and again once WM_NCDESTROY has cleared it,
    // which is why the cases below test it.
    StaticState* pState = ControlState<StaticState>(hwnd);
    switch (message) {
    case WM_NCCREATE: {
        SetControlState(hwnd, new StaticState);
        const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
        // Set before DefWindowProc handles the message, so the sunken edge is among the window's
        // styles from the start.
        if (cs != nullptr && (cs->style & SS_SUNKEN))
            SetWindowLong(hwnd, GWL_EXSTYLE, GetWindowLong(hwnd, GWL_EXSTYLE) | WS_EX_STATICEDGE);
        // The default handling would treat the name as a string, and a small number is not a
        // readable address. The copy is needed only during the call, and the caller's structure
        // stays unchanged.
        if (cs != nullptr && IsOrdinal(cs->lpszName)) {
            // A resource number is no text to keep.
            CREATESTRUCT copy = *cs;
            copy.lpszName = "";
            return DefWindowProc(hwnd, message, wParam, reinterpret_cast<LPARAM>(&copy));
        }
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
    case WM_CREATE: {
        const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
        // Here the name is taken from the creation data, not from the window text, which
        // WM_NCCREATE left empty for a resource number.
        if (pState != nullptr && cs != nullptr && IsPictureType(cs->style & SS_TYPEMASK))
            LoadNamedImage(hwnd, *pState, cs->hInstance, cs->lpszName);
        return 0;
    }
    case WM_NCDESTROY:
        if (pState != nullptr) {
            if (pState->hOwnedBitmap != nullptr)
                DeleteObject(pState->hOwnedBitmap);
            // The window's pointer is cleared before the state is freed, so a message arriving
            // later finds null instead of freed memory.
            SetControlState(hwnd, nullptr);
            delete pState;
        }
        return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_NCHITTEST:
        // HTTRANSPARENT passes the mouse on to the window beneath, so without SS_NOTIFY the user's
        // clicks do not reach the button cases below.
        if (!(GetWindowLong(hwnd, GWL_STYLE) & SS_NOTIFY))
            return HTTRANSPARENT;
        return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_LBUTTONDOWN:
        NotifyParent(hwnd, STN_CLICKED);
        return 0;
    // Arrives because the class is declared with CS_DBLCLKS; without that style a second click
    // would be another WM_LBUTTONDOWN.
    case WM_LBUTTONDBLCLK:
        NotifyParent(hwnd, STN_DBLCLK);
        return 0;
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    case WM_ERASEBKGND:
        // Painting fills what it owns; frames and lines leave the rest alone.
        return TRUE;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // BeginPaint and EndPaint run even when there is nothing to draw with, since they validate
        // the update region; otherwise WM_PAINT would keep coming.
        HDC hdc = BeginPaint(hwnd, &ps);
        if (hdc != nullptr && pState != nullptr)
            PaintStatic(hwnd, hdc, *pState);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_SETTEXT: {
        const UINT type = StaticType(hwnd);
        // For a picture type the new text is only a resource name: it is loaded and not stored as
        // window text. The answer is TRUE even if nothing could be loaded.
        if (IsPictureType(type)) {
            if (pState != nullptr)
                LoadNamedImage(hwnd, *pState, reinterpret_cast<HINSTANCE>(GetWindowLong(hwnd, GWL_HINSTANCE)),
                               reinterpret_cast<LPCTSTR>(lParam));
            return TRUE;
        }
        const LRESULT result = DefWindowProc(hwnd, message, wParam, lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return result;
    }
    case WM_SETFONT:
        if (pState != nullptr)
            pState->hFont = reinterpret_cast<HFONT>(wParam);
        // The low word of lParam is the sender's redraw flag; without it the new font shows at the
        // next paint.
        if (LOWORD(lParam))
            InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return pState != nullptr ? reinterpret_cast<LRESULT>(pState->hFont) : 0;
    case WM_ENABLE:
        // Disabled text is drawn differently and owner-drawn statics report ODS_DISABLED, so the
        // change needs a repaint even when no notification is sent.
        InvalidateRect(hwnd, nullptr, TRUE);
        if (GetWindowLong(hwnd, GWL_STYLE) & SS_NOTIFY)
            NotifyParent(hwnd, wParam ? STN_ENABLE : STN_DISABLE);
        return 0;
    case WM_STYLECHANGED:
        // The new style may select a different type or alignment, and painting reads it afresh.
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case STM_SETIMAGE:
        return pState != nullptr ? reinterpret_cast<LRESULT>(
                   SetImage(hwnd, *pState, static_cast<int>(wParam), reinterpret_cast<HANDLE>(lParam)))
                                 : 0;
    case STM_GETIMAGE: {
        const UINT type = StaticType(hwnd);
        const int kind = static_cast<int>(wParam);
        // The same match that SetImage makes, so an icon static answers for a cursor too.
        const bool bFits = kind == ImageKindOf(type) || (type == SS_ICON && kind == IMAGE_CURSOR);
        return pState != nullptr && bFits ? reinterpret_cast<LRESULT>(pState->hImage) : 0;
    }
    case STM_SETICON:
        // Goes through SetImage as IMAGE_ICON, so a static of another type refuses it and returns
        // 0.
        return pState != nullptr
            ? reinterpret_cast<LRESULT>(SetImage(hwnd, *pState, IMAGE_ICON, reinterpret_cast<HANDLE>(wParam)))
            : 0;
    case STM_GETICON:
        return pState != nullptr && StaticType(hwnd) == SS_ICON ? reinterpret_cast<LRESULT>(pState->hImage)
                                                                : 0;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

// Declared when the library loads; registered on first use.
[[maybe_unused]] const bool s_bStaticDeclared =
    DeclareControlClass("Static", StaticProc, CS_DBLCLKS | CS_PARENTDC);

}  // namespace
}  // namespace platform::wm
