// DrawFrameControl in the classic look: a 3-D edge from DrawEdge and a glyph
// made of small filled rectangles in the system colours, so that no font is
// needed. Glyph sizes follow the space the edge leaves, so a larger button
// gets a larger glyph.
#include "platform/user/FrameControl.h"

#include <algorithm>

#include "platform/user/SystemValues.h"

namespace {

// Fills cx x cy pixels at (x, y) in a system colour.
void Block(HDC hdc, int x, int y, int cx, int cy, int nColor)
{
    if (cx <= 0 || cy <= 0)
        return;
    const RECT rc{x, y, x + cx, y + cy};
    FillRect(hdc, &rc, GetSysColorBrush(nColor));
}

// A glyph drawn at an origin in one colour; its size is known beforehand so
// that it can be centred.
struct Glyph {
    int cx = 0;
    int cy = 0;
    void (*draw)(HDC hdc, int x, int y, int k, int nColor) = nullptr;
    int k = 0;  // the glyph's scale
};

void DrawClose(HDC hdc, int x, int y, int k, int nColor)
{
    // Two strokes, each two pixels wide, crossing in the middle.
    for (int i = 0; i < k; ++i) {
        Block(hdc, x + i, y + i, 2, 1, nColor);
        Block(hdc, x + k - 1 - i, y + i, 2, 1, nColor);
    }
}

void DrawMin(HDC hdc, int x, int y, int k, int nColor)
{
    Block(hdc, x, y + k - 2, k - 1, 2, nColor);
}

// A window outline with a thick top, k + 2 wide and k + 1 high.
void DrawBox(HDC hdc, int x, int y, int cx, int cy, int nColor)
{
    Block(hdc, x, y, cx, 2, nColor);
    Block(hdc, x, y + 2, 1, cy - 2, nColor);
    Block(hdc, x + cx - 1, y + 2, 1, cy - 2, nColor);
    Block(hdc, x, y + cy - 1, cx, 1, nColor);
}

void DrawMax(HDC hdc, int x, int y, int k, int nColor)
{
    DrawBox(hdc, x, y, k + 2, k + 1, nColor);
}

void DrawRestore(HDC hdc, int x, int y, int k, int nColor)
{
    // The window behind shows its top and right edge above the one in front.
    const int cx = k - 1;
    const int cy = k - 2;
    const int d = 3;
    Block(hdc, x + d, y, cx, 2, nColor);
    Block(hdc, x + d + cx - 1, y + 2, 1, cy - 2, nColor);
    Block(hdc, x + cx, y + cy - 1, d, 1, nColor);
    DrawBox(hdc, x, y + d, cx, cy, nColor);
}

void DrawHelp(HDC hdc, int x, int y, int /*k*/, int nColor)
{
    // A question mark, 6 x 9.
    Block(hdc, x + 1, y, 4, 1, nColor);
    Block(hdc, x, y + 1, 2, 2, nColor);
    Block(hdc, x + 4, y + 1, 2, 2, nColor);
    Block(hdc, x + 3, y + 3, 2, 1, nColor);
    Block(hdc, x + 2, y + 4, 2, 2, nColor);
    Block(hdc, x + 2, y + 7, 2, 2, nColor);
}

// Triangles: d is 0 up, 1 down, 2 left, 3 right; k rows of 1, 3, 5... pixels.
void DrawArrow(HDC hdc, int x, int y, int k, int d, int nColor)
{
    for (int i = 0; i < k; ++i) {
        const int n = 2 * i + 1;
        switch (d) {
        case 0:
            Block(hdc, x + k - 1 - i, y + i, n, 1, nColor);
            break;
        case 1:
            Block(hdc, x + i, y + i, 2 * k - 1 - 2 * i, 1, nColor);
            break;
        case 2:
            Block(hdc, x + i, y + k - 1 - i, 1, n, nColor);
            break;
        default:
            Block(hdc, x + i, y + i, 1, 2 * k - 1 - 2 * i, nColor);
            break;
        }
    }
}

// The glyph centred in rc, embossed when inactive, shifted when pushed.
void DrawGlyph(HDC hdc, const RECT& rc, const Glyph& glyph, UINT uState)
{
    int x = rc.left + (rc.right - rc.left - glyph.cx) / 2;
    int y = rc.top + (rc.bottom - rc.top - glyph.cy) / 2;
    if (uState & DFCS_PUSHED) {
        ++x;
        ++y;
    }
    if (uState & DFCS_INACTIVE) {
        glyph.draw(hdc, x + 1, y + 1, glyph.k, COLOR_BTNHIGHLIGHT);
        glyph.draw(hdc, x, y, glyph.k, COLOR_BTNSHADOW);
    } else {
        glyph.draw(hdc, x, y, glyph.k, COLOR_BTNTEXT);
    }
}

UINT EdgeLook(UINT uState)
{
    if (uState & DFCS_MONO)
        return BF_MONO;
    if (uState & DFCS_FLAT)
        return BF_FLAT;
    return 0;
}

// A button's edge and face; rc becomes what the edge encloses.
void DrawButtonFace(HDC hdc, RECT& rc, UINT uState, UINT soft)
{
    const bool bIn = (uState & (DFCS_PUSHED | DFCS_CHECKED)) != 0;
    UINT flags = BF_RECT | BF_ADJUST | EdgeLook(uState) | soft;
    if (!(uState & DFCS_TRANSPARENT))
        flags |= BF_MIDDLE;
    DrawEdge(hdc, &rc, bIn ? EDGE_SUNKEN : EDGE_RAISED, flags);
    if ((uState & DFCS_CHECKED) && !(uState & DFCS_PUSHED) && !(uState & DFCS_TRANSPARENT)) {
        // A button held down shows a dither of the face and the highlight.
        for (int y = rc.top; y < rc.bottom; ++y) {
            for (int x = rc.left + ((y - rc.top) & 1); x < rc.right; x += 2)
                Block(hdc, x, y, 1, 1, COLOR_BTNHIGHLIGHT);
        }
    }
}

int Scale(const RECT& rc)
{
    const int m = std::min(rc.right - rc.left, rc.bottom - rc.top);
    return std::max(3, (2 * m + 1) / 3);
}

BOOL DrawCaptionButton(HDC hdc, RECT& rc, UINT uState)
{
    Glyph glyph;
    const UINT kind = uState & 0xFFu;
    RECT rcFace = rc;
    DrawButtonFace(hdc, rcFace, uState & ~DFCS_CHECKED, 0);
    const int k = Scale(rcFace);
    switch (kind) {
    case DFCS_CAPTIONCLOSE:
        glyph = {k + 1, k, DrawClose, k};
        break;
    case DFCS_CAPTIONMIN:
        glyph = {k - 1, k, DrawMin, k};
        break;
    case DFCS_CAPTIONMAX:
        glyph = {k + 2, k + 1, DrawMax, k};
        break;
    case DFCS_CAPTIONRESTORE:
        glyph = {k + 2, k + 1, DrawRestore, k};
        break;
    case DFCS_CAPTIONHELP:
        glyph = {6, 9, DrawHelp, k};
        break;
    default:
        return FALSE;
    }
    DrawGlyph(hdc, rcFace, glyph, uState);
    if (uState & DFCS_ADJUSTRECT)
        rc = rcFace;
    return TRUE;
}

// The size grip: grooves at 45 degrees in the bottom-right corner, each a
// highlight line and two shadow lines, four pixels apart.
void DrawSizeGrip(HDC hdc, const RECT& rc, UINT uState)
{
    if (!(uState & DFCS_TRANSPARENT))
        FillRect(hdc, &rc, GetSysColorBrush(COLOR_BTNFACE));
    const int n = std::min(rc.right - rc.left, rc.bottom - rc.top);
    for (int s = 1; s <= n - 4; ++s) {
        const int phase = s % 4;
        if (phase == 0)
            continue;
        const int nColor = phase == 1 ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW;
        // The pixels whose distances from the right and bottom edges add up to s.
        for (int i = 0; i <= s; ++i)
            Block(hdc, rc.right - 1 - i, rc.bottom - 1 - (s - i), 1, 1, nColor);
    }
}

void DrawArrowUp(HDC hdc, int x, int y, int k, int nColor)
{
    DrawArrow(hdc, x, y, k, 0, nColor);
}
void DrawArrowDown(HDC hdc, int x, int y, int k, int nColor)
{
    DrawArrow(hdc, x, y, k, 1, nColor);
}
void DrawArrowLeft(HDC hdc, int x, int y, int k, int nColor)
{
    DrawArrow(hdc, x, y, k, 2, nColor);
}
void DrawArrowRight(HDC hdc, int x, int y, int k, int nColor)
{
    DrawArrow(hdc, x, y, k, 3, nColor);
}

BOOL DrawScrollPart(HDC hdc, RECT& rc, UINT uState)
{
    const UINT kind = uState & 0xFFu;
    if (kind == DFCS_SCROLLSIZEGRIP || kind == DFCS_SCROLLSIZEGRIPRIGHT) {
        DrawSizeGrip(hdc, rc, uState);
        return TRUE;
    }
    RECT rcFace = rc;
    // A pushed arrow goes flat rather than sunken.
    const UINT uFace = (uState & DFCS_PUSHED) ? (uState & ~DFCS_PUSHED) | DFCS_FLAT : uState;
    DrawButtonFace(hdc, rcFace, uFace & ~DFCS_CHECKED, 0);
    const int m = std::min(rcFace.right - rcFace.left, rcFace.bottom - rcFace.top);
    const int k = std::max(2, (m / 2 + 2) / 2);  // rows: a 16-pixel button's arrow is 4 high, 7 wide
    Glyph glyph;
    switch (kind) {
    case DFCS_SCROLLUP:
        glyph = {2 * k - 1, k, DrawArrowUp, k};
        break;
    case DFCS_SCROLLDOWN:
    case DFCS_SCROLLCOMBOBOX:
        glyph = {2 * k - 1, k, DrawArrowDown, k};
        break;
    case DFCS_SCROLLLEFT:
        glyph = {k, 2 * k - 1, DrawArrowLeft, k};
        break;
    case DFCS_SCROLLRIGHT:
        glyph = {k, 2 * k - 1, DrawArrowRight, k};
        break;
    default:
        return FALSE;
    }
    DrawGlyph(hdc, rcFace, glyph, uState);
    if (uState & DFCS_ADJUSTRECT)
        rc = rcFace;
    return TRUE;
}

// The largest square centred in rc.
RECT CentredSquare(const RECT& rc, int n)
{
    const int x = rc.left + (rc.right - rc.left - n) / 2;
    const int y = rc.top + (rc.bottom - rc.top - n) / 2;
    return {x, y, x + n, y + n};
}

void DrawCheckBox(HDC hdc, RECT& rc, UINT uState)
{
    const int n = std::min(rc.right - rc.left, rc.bottom - rc.top);
    RECT rcBox = CentredSquare(rc, n);
    const bool bGrey = (uState & (DFCS_PUSHED | DFCS_INACTIVE)) != 0;
    DrawEdge(hdc, &rcBox, EDGE_SUNKEN, BF_RECT | BF_ADJUST | EdgeLook(uState));
    if (!(uState & DFCS_TRANSPARENT))
        FillRect(hdc, &rcBox, GetSysColorBrush(bGrey ? COLOR_BTNFACE : COLOR_WINDOW));
    if (uState & DFCS_CHECKED) {
        // The tick: seven columns three pixels high, down to the third, then up.
        const int nColor = (uState & (DFCS_INACTIVE | DFCS_BUTTON3STATE)) ? COLOR_BTNSHADOW
                                                                          : COLOR_WINDOWTEXT;
        const int x = rcBox.left + (rcBox.right - rcBox.left - 7) / 2;
        const int y = rcBox.top + (rcBox.bottom - rcBox.top - 7) / 2;
        for (int i = 0; i < 7; ++i)
            Block(hdc, x + i, y + (i <= 2 ? 2 + i : 6 - i), 1, 3, nColor);
    }
    if (uState & DFCS_ADJUSTRECT)
        rc = rcBox;
}

// The rows of a disc of the given diameter (8, 10 or 12), as the first pixel
// of each of its upper rows; rows mirror below the middle, columns too.
const int* DiscRows(int nDiameter)
{
    static const int k12[] = {4, 2, 1, 1, 0, 0};
    static const int k10[] = {3, 1, 1, 0, 0};
    static const int k8[] = {2, 1, 0, 0};
    return nDiameter == 12 ? k12 : nDiameter == 10 ? k10 : k8;
}

bool InDisc(int nDiameter, int x, int y)
{
    if (x < 0 || y < 0 || x >= nDiameter || y >= nDiameter)
        return false;
    const int row = std::min(y, nDiameter - 1 - y);
    const int first = DiscRows(nDiameter)[row];
    return x >= first && x < nDiameter - first;
}

void DrawRadio(HDC hdc, RECT& rc, UINT uState)
{
    constexpr int kSize = 12;
    const RECT rcSquare = CentredSquare(rc, kSize);
    const int x0 = rcSquare.left;
    const int y0 = rcSquare.top;
    const UINT kind = uState & 0xFFu;
    if (kind == DFCS_BUTTONRADIOMASK) {
        // Black where the button is, white around it, for a transparent blit.
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x)
                SetPixel(hdc, x0 + x, y0 + y, InDisc(kSize, x, y) ? RGB(0, 0, 0) : RGB(255, 255, 255));
        }
        return;
    }
    const bool bGrey = (uState & (DFCS_PUSHED | DFCS_INACTIVE)) != 0;
    const bool bPlain = (uState & (DFCS_FLAT | DFCS_MONO)) != 0;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            if (!InDisc(kSize, x, y))
                continue;
            // Above the diagonal from bottom-left to top-right is the lit half.
            const bool bUpper = x + y < kSize - 1;
            int nColor = bGrey ? COLOR_BTNFACE : COLOR_WINDOW;
            if (!InDisc(10, x - 1, y - 1)) {
                nColor = (uState & DFCS_MONO) ? COLOR_WINDOWFRAME
                    : bPlain                  ? COLOR_BTNSHADOW
                    : bUpper                  ? COLOR_BTNSHADOW
                                              : COLOR_BTNHIGHLIGHT;
            } else if (!InDisc(8, x - 2, y - 2)) {
                if (!bPlain)
                    nColor = bUpper ? COLOR_3DDKSHADOW : COLOR_3DLIGHT;
            } else if (uState & DFCS_TRANSPARENT) {
                continue;
            }
            Block(hdc, x0 + x, y0 + y, 1, 1, nColor);
        }
    }
    if (uState & DFCS_CHECKED) {
        // The dot: four by four less its corners, in the middle.
        const int nColor = (uState & DFCS_INACTIVE) ? COLOR_BTNSHADOW : COLOR_WINDOWTEXT;
        Block(hdc, x0 + 5, y0 + 4, 2, 4, nColor);
        Block(hdc, x0 + 4, y0 + 5, 4, 2, nColor);
    }
    if (uState & DFCS_ADJUSTRECT)
        rc = rcSquare;
}

BOOL DrawButton(HDC hdc, RECT& rc, UINT uState)
{
    const UINT kind = uState & 0xFFu;
    if (kind & DFCS_BUTTONPUSH) {
        RECT rcFace = rc;
        DrawButtonFace(hdc, rcFace, uState, BF_SOFT);
        if (uState & DFCS_ADJUSTRECT)
            rc = rcFace;
        return TRUE;
    }
    if (kind & (DFCS_BUTTONRADIO | DFCS_BUTTONRADIOIMAGE | DFCS_BUTTONRADIOMASK)) {
        DrawRadio(hdc, rc, (uState & ~0xFFu) | (kind & DFCS_BUTTONRADIOMASK));
        return TRUE;
    }
    DrawCheckBox(hdc, rc, uState);
    return TRUE;
}

// Fills one-pixel-high runs with a brush.
void Run(HDC hdc, HBRUSH hbr, int x, int y, int cx, int cy)
{
    const RECT rc{x, y, x + cx, y + cy};
    FillRect(hdc, &rc, hbr);
}

BOOL DrawMenuMask(HDC hdc, const RECT& rc, UINT uState)
{
    FillRect(hdc, &rc, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    platform::DrawMenuGlyph(hdc, rc, uState & 0xFFu, RGB(0, 0, 0));
    return TRUE;
}

}  // namespace

void platform::DrawMenuGlyph(HDC hdc, const RECT& rc, UINT uGlyph, COLORREF color)
{
    HBRUSH hbr = CreateSolidBrush(color);
    const int cx = rc.right - rc.left;
    const int cy = rc.bottom - rc.top;
    switch (uGlyph) {
    case DFCS_MENUCHECK: {
        // A tick 7 wide and 7 high, its stroke three pixels tall: down
        // for three columns, then up for four.
        const int x = rc.left + (cx - 7) / 2;
        const int y = rc.top + (cy - 7) / 2;
        static const int kTop[7] = {2, 3, 4, 3, 2, 1, 0};
        for (int i = 0; i < 7; ++i)
            Run(hdc, hbr, x + i, y + kTop[i], 1, 3);
        break;
    }
    case DFCS_MENUBULLET: {
        // A round dot six pixels across.
        const int x = rc.left + (cx - 6) / 2;
        const int y = rc.top + (cy - 6) / 2;
        Run(hdc, hbr, x + 1, y, 4, 6);
        Run(hdc, hbr, x, y + 1, 6, 4);
        break;
    }
    case DFCS_MENUARROW:
    case DFCS_MENUARROWRIGHT: {
        // A triangle four wide and seven high, pointing right (or left).
        const int x = rc.left + (cx - 4) / 2;
        const int y = rc.top + (cy - 7) / 2;
        for (int i = 0; i < 4; ++i) {
            const int col = uGlyph == DFCS_MENUARROW ? i : 3 - i;
            Run(hdc, hbr, x + col, y + i, 1, 7 - 2 * i);
        }
        break;
    }
    default:
        break;
    }
    DeleteObject(hbr);
}

BOOL DrawFrameControl(HDC hdc, LPRECT lprc, UINT uType, UINT uState)
{
    if (lprc == nullptr)
        return FALSE;
    switch (uType) {
    case DFC_CAPTION:
        return DrawCaptionButton(hdc, *lprc, uState);
    case DFC_SCROLL:
        return DrawScrollPart(hdc, *lprc, uState);
    case DFC_BUTTON:
        return DrawButton(hdc, *lprc, uState);
    case DFC_MENU:
    case DFC_POPUPMENU:
        return DrawMenuMask(hdc, *lprc, uState);
    default:
        return FALSE;
    }
}
