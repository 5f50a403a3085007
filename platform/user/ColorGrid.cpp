// The swatch grid of the colour dialog: equal cells, eight to a row, each
// a sunken swatch with a margin that carries the selection frame. The
// arrow keys move the selection within the grid (stopping at its edges),
// a press on a cell selects it and takes the focus; both tell the parent.
#include <algorithm>
#include <vector>

#include "platform/user/ColorDialog.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/ControlInternal.h"
#include "platform/user/FrameControl.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Paint.h"
#include "platform/user/SystemValues.h"
#include "platform/user/Window.h"

namespace platform::wm {
namespace {

// A cell's number is its row times this plus its column, so cell 10 is row 1, column 2. Layout,
// hit testing and the arrow keys share this numbering.
constexpr int kColumns = 8;
constexpr int kMaxColors = 64;
// From a cell's edge to its swatch's sunken edge: the selection frame and
// the focus rectangle live in this margin.
constexpr int kSwatchInset = 3;

// nSel is -1 or an index into colors. Select stores what it is given unchecked, so its callers
// keep to that range, and CGM_SETCOLORS restores it when the list shrinks.
struct GridState {
    std::vector<COLORREF> colors;
    int nSel = -1;
};

// Rounds up, so 48 colours make 6 rows and 17 make 3. An empty grid counts as one row, which keeps
// CellRect from dividing by zero.
int RowsOf(const GridState& s)
{
    return std::max(1, (static_cast<int>(s.colors.size()) + kColumns - 1) / kColumns);
}

// Whole-pixel division leaves a strip at the right and bottom that belongs to no cell. With 48
// colours in 200 by 100 pixels, cells are 25 by 16; cell 10 is (50, 16)-(75, 32) and the last 4
// pixel rows stay empty.
RECT CellRect(HWND hwnd, const GridState& s, int nCell)
{
    RECT rc{};
    GetClientRect(hwnd, &rc);
    const int nWidth = rc.right / kColumns;
    const int nHeight = rc.bottom / RowsOf(s);
    const int x = (nCell % kColumns) * nWidth;
    const int y = (nCell / kColumns) * nHeight;
    return {x, y, x + nWidth, y + nHeight};
}

// Right and bottom edges are exclusive, so a point on a shared border belongs to one cell. The
// answer is -1 in the leftover strip and after the last colour of a short row.
int CellAt(HWND hwnd, const GridState& s, POINT pt)
{
    for (int i = 0; i < static_cast<int>(s.colors.size()); ++i) {
        const RECT rc = CellRect(hwnd, s, i);
        if (pt.x >= rc.left && pt.x < rc.right && pt.y >= rc.top && pt.y < rc.bottom)
            return i;
    }
    return -1;
}

void Paint(HWND hwnd, const GridState& s)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    if (hdc == nullptr)
        return;
    RECT rcClient{};
    GetClientRect(hwnd, &rcClient);
    // The whole client area is filled because the grid invalidates itself without asking for an
    // erase; this is what removes an old selection frame.
    FillRect(hdc, &rcClient, GetSysColorBrush(COLOR_3DFACE));
    for (int i = 0; i < static_cast<int>(s.colors.size()); ++i) {
        RECT rc = CellRect(hwnd, s, i);
        if (i == s.nSel) {
            FrameRect(hdc, &rc, GetSysColorBrush(COLOR_WINDOWTEXT));
            if (GetFocus() == hwnd) {
                RECT rcFocus = rc;
                InflateRect(&rcFocus, -1, -1);
                DrawFocusRect(hdc, &rcFocus);
            }
        }
        // The frame takes the outermost pixel and the focus rectangle the next, so an inset of 3
        // leaves both uncovered.
        InflateRect(&rc, -kSwatchInset, -kSwatchInset);
        // BF_ADJUST shrinks rc to the inside of the edge, so the fill below does not paint over
        // it.
        DrawEdge(hdc, &rc, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
        HBRUSH hbr = CreateSolidBrush(s.colors[static_cast<size_t>(i)]);
        FillRect(hdc, &rc, hbr);
        DeleteObject(hbr);
    }
    EndPaint(hwnd, &ps);
}

// Selects a cell; the parent hears of it when the user chose it.
void Select(HWND hwnd, GridState& s, int nCell, bool bNotify)
{
    // The new selection is stored before the parent is told, since its handler asks for it with
    // CGM_GETSEL.
    const int nOld = s.nSel;
    s.nSel = nCell;
    if (nOld != nCell)
        InvalidateRect(hwnd, nullptr, FALSE);
    // Pressing the cell already selected notifies too. The colour dialog relies on that: after an
    // addition selects a custom cell silently, a click on it still makes it the next one to be
    // written.
    if (bNotify)
        NotifyParent(hwnd, CGN_SELCHANGE);
}

void OnKey(HWND hwnd, GridState& s, WPARAM vk)
{
    const int nCount = static_cast<int>(s.colors.size());
    if (nCount == 0)
        return;
    if (s.nSel < 0) {
        Select(hwnd, s, 0, true);
        return;
    }
    int nCell = s.nSel;
    switch (vk) {
    case VK_LEFT:
        if (nCell % kColumns > 0)
            --nCell;
        break;
    case VK_RIGHT:
        // The second test matters in a short last row, where the colours end before column 7.
        if (nCell % kColumns < kColumns - 1 && nCell + 1 < nCount)
            ++nCell;
        break;
    case VK_UP:
        if (nCell >= kColumns)
            nCell -= kColumns;
        break;
    case VK_DOWN:
        // With 20 colours, Down takes cell 10 to 18 but leaves cell 12 alone, as there is no cell
        // 20.
        if (nCell + kColumns < nCount)
            nCell += kColumns;
        break;
    default:
        return;
    }
    // A key that runs into an edge sends no notification.
    if (nCell != s.nSel)
        Select(hwnd, s, nCell, true);
}

LRESULT GridMessage(HWND hwnd, GridState& s, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case CGM_SETCOLORS: {
        const auto* pColors = reinterpret_cast<const COLORREF*>(lParam);
        // A null pointer empties the grid, whatever count came with it.
        const size_t nCount = pColors != nullptr ? std::min<size_t>(wParam, kMaxColors) : 0;
        s.colors.assign(pColors, pColors + nCount);
        // A selection that still fits keeps its number, even if that cell now shows another
        // colour. The parent is not told when it is dropped.
        if (s.nSel >= static_cast<int>(nCount))
            s.nSel = -1;
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    }
    case CGM_SETSEL: {
        const int nOld = s.nSel;
        const int nCell = static_cast<int>(wParam);
        Select(hwnd, s, nCell >= 0 && nCell < static_cast<int>(s.colors.size()) ? nCell : -1, false);
        return nOld;
    }
    case CGM_GETSEL:
        return s.nSel;
    case CGM_GETCOLOR: {
        const int nCell = static_cast<int>(wParam);
        // Black is also a real colour, so a caller that must tell the two apart checks the cell
        // number first.
        return nCell >= 0 && nCell < static_cast<int>(s.colors.size()) ? s.colors[static_cast<size_t>(nCell)]
                                                                       : 0;
    }
    default:
        return 0;
    }
}

LRESULT GridHandle(HWND hwnd, GridState* pState, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_GETDLGCODE:
        // Without this the dialog would use the arrow keys to move the focus between controls.
        return DLGC_WANTARROWS;
    // The focus rectangle is drawn only while the grid has the focus, so gaining or losing it
    // needs a repaint.
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_KEYDOWN:
        if (pState != nullptr)
            OnKey(hwnd, *pState, wParam);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        SetFocus(hwnd);
        // Taking the focus may have run the parent's code: look again.
        if (GridState* pNow = LiveControlState<GridState>(hwnd)) {
            const int nCell =
                CellAt(hwnd, *pNow, {static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))});
            if (nCell >= 0)
                Select(hwnd, *pNow, nCell, true);
        }
        return 0;
    default:
        // The grid's messages are consecutive numbers; a new one must lie within this range to
        // reach GridMessage.
        if (message >= CGM_SETCOLORS && message <= CGM_GETCOLOR)
            return pState != nullptr ? GridMessage(hwnd, *pState, message, wParam, lParam) : 0;
        break;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

[[maybe_unused]] const bool s_bColorGridDeclared =
    DeclareControlClass(WC_COLORGRID, StatefulControlProc<GridState, Paint, GridHandle>);

}  // namespace
}  // namespace platform::wm
