// The toolbar control's look. Flat style: a button has no edge until it is
// hot (a one-pixel raised edge) and a one-pixel sunken edge while pressed or
// checked; a separator is an etched line. Classic style: two-pixel raised
// and sunken edges, separators empty. Pressed and checked images move by
// (1, 1); a checked button's inside is dithered with the highlight colour;
// a disabled image is embossed (its opaque pixels but the white and face
// ones in the highlight colour a pixel down and right, then in the shadow
// colour); an indeterminate one is
// every other opaque pixel in the shadow colour. A separator that a child
// window (a control placed in it) overlaps has no line. A button whose
// image the list lacks is drawn empty. TBSTYLE_TRANSPARENT shows the
// parent's background (its WM_ERASEBKGND through our DC), else the face.
#include <vector>

#include "platform/user/FrameControl.h"
#include "platform/user/Paint.h"
#include "platform/user/SystemValues.h"
#include "platform/user/ToolbarInternal.h"
#include "platform/user/Window.h"

namespace platform::wm::toolbar {
namespace {

constexpr int kArrowGlyphWidth = 5;  // a triangle 5, 3 and 1 pixels wide
constexpr int kArrowGlyphHeight = 3;

void FillFace(HDC hdc, const RECT& rc)
{
    FillRect(hdc, &rc, GetSysColorBrush(COLOR_BTNFACE));
}

// The opaque pixels of an image, row by row (all of them without a mask).
std::vector<bool> OpaquePixels(HIMAGELIST himl, int nImage, int cx, int cy)
{
    std::vector<bool> opaque(static_cast<size_t>(cx * cy), true);
    IMAGEINFO info{};
    if (!ImageList_GetImageInfo(himl, nImage, &info) || info.hbmMask == nullptr)
        return opaque;
    HDC hdcMask = CreateCompatibleDC(nullptr);
    const HGDIOBJ hOld = SelectObject(hdcMask, info.hbmMask);
    for (int y = 0; y < cy; ++y) {
        for (int x = 0; x < cx; ++x)
            opaque[static_cast<size_t>(y * cx + x)] = GetPixel(hdcMask, x, y) == RGB(0, 0, 0);
    }
    SelectObject(hdcMask, hOld);
    DeleteDC(hdcMask);
    return opaque;
}

// The ink of a disabled image: its opaque pixels but the white and face
// ones, which read as background; so a white page or box keeps its outline
// instead of turning into a grey block.
std::vector<bool> EmbossInk(HIMAGELIST himl, int nImage, int cx, int cy)
{
    std::vector<bool> ink = OpaquePixels(himl, nImage, cx, cy);
    IMAGEINFO info{};
    if (!ImageList_GetImageInfo(himl, nImage, &info) || info.hbmImage == nullptr)
        return ink;
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    HDC hdcImage = CreateCompatibleDC(nullptr);
    const HGDIOBJ hOld = SelectObject(hdcImage, info.hbmImage);
    for (int v = 0; v < cy; ++v) {
        for (int u = 0; u < cx; ++u) {
            const COLORREF color = GetPixel(hdcImage, u, v);
            if (color == RGB(255, 255, 255) || color == face)
                ink[static_cast<size_t>(v * cx + u)] = false;
        }
    }
    SelectObject(hdcImage, hOld);
    DeleteDC(hdcImage);
    return ink;
}

void DrawEmbossed(HDC hdc, HIMAGELIST himl, int nImage, int x, int y, int cx, int cy)
{
    const std::vector<bool> ink = EmbossInk(himl, nImage, cx, cy);
    const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    for (int pass = 0; pass < 2; ++pass) {
        const int offset = pass == 0 ? 1 : 0;
        for (int v = 0; v < cy; ++v) {
            for (int u = 0; u < cx; ++u) {
                if (ink[static_cast<size_t>(v * cx + u)])
                    SetPixel(hdc, x + u + offset, y + v + offset, pass == 0 ? highlight : shadow);
            }
        }
    }
}

void DrawIndeterminate(HDC hdc, HIMAGELIST himl, int nImage, int x, int y, int cx, int cy)
{
    const std::vector<bool> opaque = OpaquePixels(himl, nImage, cx, cy);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    for (int v = 0; v < cy; ++v) {
        for (int u = 0; u < cx; ++u) {
            if (opaque[static_cast<size_t>(v * cx + u)] && (u + v) % 2 == 0)
                SetPixel(hdc, x + u, y + v, shadow);
        }
    }
}

// The checked look's inside: highlight and face in a checkerboard counted
// from the client's corner.
void Dither(HDC hdc, const RECT& rc)
{
    const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    for (int y = rc.top; y < rc.bottom; ++y) {
        for (int x = rc.left; x < rc.right; ++x)
            SetPixel(hdc, x, y, (x + y) % 2 == 0 ? highlight : face);
    }
}

void DrawArrowGlyph(HDC hdc, int x, int y, COLORREF color)
{
    for (int row = 0; row < kArrowGlyphHeight; ++row) {
        for (int col = row; col < kArrowGlyphWidth - row; ++col)
            SetPixel(hdc, x + col, y + row, color);
    }
}

void DrawSeparator(HDC hdc, const Button& b, const RECT& rc)
{
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    if (b.tb.fsState & TBSTATE_WRAP) {
        // Across the gap under its row.
        const int y = rc.top + (rc.bottom - rc.top) / 2 - 1;
        if (rc.bottom - rc.top < 2)
            return;
        for (int x = rc.left; x < rc.right; ++x) {
            SetPixel(hdc, x, y, shadow);
            SetPixel(hdc, x, y + 1, highlight);
        }
        return;
    }
    const int x = rc.left + (rc.right - rc.left) / 2 - 1;
    for (int y = rc.top; y < rc.bottom; ++y) {
        SetPixel(hdc, x, y, shadow);
        SetPixel(hdc, x + 1, y, highlight);
    }
}

struct Look {
    bool bFlat = false;
    bool bEnabled = false;
    bool bSunk = false;       // pressed, checked, or its drop-down open
    bool bRaised = false;     // hot, in the flat style
    bool bArrowDown = false;  // the arrow part during TBN_DROPDOWN
};

void DrawEdgeOf(HDC hdc, RECT rc, const Look& look, bool bSunk, bool bRaised)
{
    if (look.bFlat) {
        if (bSunk)
            DrawEdge(hdc, &rc, BDR_SUNKENOUTER, BF_RECT);
        else if (bRaised)
            DrawEdge(hdc, &rc, BDR_RAISEDINNER, BF_RECT);
    } else {
        DrawEdge(hdc, &rc, bSunk ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    }
}

void DrawImage(HDC hdc, const State& s, const Button& b, const RECT& rcButton, const Look& look)
{
    const HIMAGELIST himl = s.hImageList;
    if (himl == nullptr || b.tb.iBitmap < 0 || b.tb.iBitmap >= ImageList_GetImageCount(himl))
        return;  // fewer images than buttons: the rest are empty
    int cx = s.sizeBitmap.cx;
    int cy = s.sizeBitmap.cy;
    ImageList_GetIconSize(himl, &cx, &cy);
    const int nShift = look.bSunk ? 1 : 0;
    const int x = rcButton.left + (rcButton.right - rcButton.left - cx) / 2 + nShift;
    const int y = rcButton.top + (rcButton.bottom - rcButton.top - cy) / 2 + nShift;
    if (!look.bEnabled)
        DrawEmbossed(hdc, himl, b.tb.iBitmap, x, y, cx, cy);
    else if (b.tb.fsState & TBSTATE_INDETERMINATE)
        DrawIndeterminate(hdc, himl, b.tb.iBitmap, x, y, cx, cy);
    else
        ImageList_Draw(himl, b.tb.iBitmap, hdc, x, y, ILD_TRANSPARENT);
}

void DrawButton(HWND hwnd, HDC hdc, const State& s, int nIndex, const RECT& rc)
{
    const Button& b = s.buttons[static_cast<size_t>(nIndex)];
    const bool bArrowPart = HasArrowPart(hwnd, s, b);
    Look look;
    look.bFlat = (GetWindowLong(hwnd, GWL_STYLE) & TBSTYLE_FLAT) != 0;
    look.bEnabled = (b.tb.fsState & TBSTATE_ENABLED) != 0;
    look.bArrowDown = s.nDropDown == nIndex;
    const bool bChecked = (b.tb.fsState & TBSTATE_CHECKED) != 0;
    const bool bPressed = (b.tb.fsState & TBSTATE_PRESSED) != 0 || (look.bArrowDown && !bArrowPart);
    look.bSunk = bPressed || bChecked;
    look.bRaised = look.bEnabled && s.nHot == nIndex;

    RECT rcButton = rc;
    if (bArrowPart)
        rcButton.right -= TB_DROPDOWNARROWWIDTH;
    DrawEdgeOf(hdc, rcButton, look, look.bSunk, look.bRaised || (look.bArrowDown && bArrowPart));
    if (bChecked && !bPressed) {
        RECT rcInside = rcButton;
        const int nEdge = look.bFlat ? 1 : 2;
        InflateRect(&rcInside, -nEdge, -nEdge);
        Dither(hdc, rcInside);
    }
    DrawImage(hdc, s, b, rcButton, look);
    if (!bArrowPart)
        return;

    const RECT rcArrow{rcButton.right, rc.top, rc.right, rc.bottom};
    DrawEdgeOf(hdc, rcArrow, look, look.bArrowDown, look.bRaised || look.bSunk);
    const int nShift = look.bArrowDown ? 1 : 0;
    const int x = rcArrow.left + (TB_DROPDOWNARROWWIDTH - kArrowGlyphWidth) / 2 + nShift;
    const int y = rc.top + (rc.bottom - rc.top - kArrowGlyphHeight) / 2 + nShift;
    if (look.bEnabled) {
        DrawArrowGlyph(hdc, x, y, GetSysColor(COLOR_BTNTEXT));
    } else {
        DrawArrowGlyph(hdc, x + 1, y + 1, GetSysColor(COLOR_BTNHIGHLIGHT));
        DrawArrowGlyph(hdc, x, y, GetSysColor(COLOR_BTNSHADOW));
    }
}

// The background under the buttons: the parent's with the transparent
// style, else the button face.
void PaintBackground(HWND hwnd, HDC hdc, const RECT& rc)
{
    const HWND hwndParent = GetParent(hwnd);
    if ((GetWindowLong(hwnd, GWL_STYLE) & TBSTYLE_TRANSPARENT) && hwndParent != nullptr) {
        // The parent erases through our DC, moved to its client coordinates.
        POINT pt{0, 0};
        MapWindowPoints(hwnd, hwndParent, &pt, 1);
        POINT ptOld{};
        OffsetViewportOrgEx(hdc, -pt.x, -pt.y, &ptOld);
        const LRESULT bErased = SendMessage(hwndParent, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0);
        SetViewportOrgEx(hdc, ptOld.x, ptOld.y, nullptr);
        if (bErased)
            return;
    }
    FillFace(hdc, rc);
}

// The client rectangles of the visible child windows: the controls that
// sit in separators.
std::vector<RECT> ChildRects(HWND hwnd)
{
    std::vector<RECT> rects;
    for (HWND hwndChild = GetWindow(hwnd, GW_CHILD); hwndChild != nullptr;
         hwndChild = GetWindow(hwndChild, GW_HWNDNEXT)) {
        if (!IsWindowVisible(hwndChild))
            continue;
        RECT rc{};
        GetWindowRect(hwndChild, &rc);
        MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&rc), 2);
        rects.push_back(rc);
    }
    return rects;
}

bool Covered(const std::vector<RECT>& children, const RECT& rc)
{
    for (const RECT& rcChild : children) {
        RECT rcCommon{};
        if (IntersectRect(&rcCommon, &rcChild, &rc))
            return true;
    }
    return false;
}

}  // namespace

void Paint(HWND hwnd, const State& s)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    if (hdc == nullptr)
        return;
    RECT rcClient{};
    GetClientRect(hwnd, &rcClient);
    PaintBackground(hwnd, hdc, rcClient);
    const bool bFlat = (GetWindowLong(hwnd, GWL_STYLE) & TBSTYLE_FLAT) != 0;
    const std::vector<RECT> rects = ButtonRects(hwnd, s);
    const std::vector<RECT> children = bFlat ? ChildRects(hwnd) : std::vector<RECT>();
    for (size_t i = 0; i < s.buttons.size(); ++i) {
        const Button& b = s.buttons[i];
        if (b.tb.fsState & TBSTATE_HIDDEN)
            continue;
        if (!(b.tb.fsStyle & TBSTYLE_SEP))
            DrawButton(hwnd, hdc, s, static_cast<int>(i), rects[i]);
        else if (bFlat && !Covered(children, rects[i]))  // no line around a control in it
            DrawSeparator(hdc, b, rects[i]);
    }
    EndPaint(hwnd, &ps);
}

}  // namespace platform::wm::toolbar
