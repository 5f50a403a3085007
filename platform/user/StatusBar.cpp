// The status-bar control: its parts and their texts (SB_ requests), the
// painting of the parts, owner-drawn parts through WM_DRAWITEM to the
// parent, the size grip in the corner, and clicks told to the parent.
#include "platform/user/StatusBar.h"

#include <algorithm>
#include <vector>

#include "platform/base/String.h"
#include "platform/gdi/GdiText.h"
#include "platform/user/ControlInternal.h"
#include "platform/user/Cursor.h"
#include "platform/user/FrameControl.h"
#include "platform/user/Mouse.h"
#include "platform/user/Paint.h"
#include "platform/user/SysCommand.h"
#include "platform/user/SystemValues.h"
#include "platform/user/Window.h"

namespace platform::wm {
namespace {

// Room above the parts, and between two parts.
constexpr int kTopMargin = 2;
constexpr int kPartGap = 2;
// A text starts kBorder + kTextPadding = 3 pixels inside its part's left edge and stops as far
// from the right one. Both values come from the header, so they change there.
constexpr int kBorder = kStatusPartBorder;
constexpr int kTextPadding = kStatusTextMargin;

struct Part {
    // Kept just as SB_SETPARTS gave it and cut to the client width only in PartRect, so a bar made
    // narrow and then wide again gets its old layout back.
    int nRight = -1;  // client x of the right edge; -1: the right end
    CString strText;
    UINT nType = 0;    // SBT_*
    // Stays 0 for a text part, just as strText stays empty for an owner-drawn one; SetText keeps
    // the two apart.
    LPARAM lData = 0;  // SBT_OWNERDRAW: given back to the owner
};

// There is at least one part at any time: the vector starts with one and SetParts refuses zero.
// WM_GETTEXT and WM_GETTEXTLENGTH read parts[0] unchecked because of that. The simple part has its
// own text, which waits here while the others are shown. The font handle is only borrowed.
struct StatusState {
    std::vector<Part> parts = std::vector<Part>(1);
    Part simple;
    bool bSimple = false;
    HFONT hFont = nullptr;
};

// The grip is shown while the style asks for it and the top-level window
// can be sized from it (it is not maximised).
bool HasGrip(HWND hwnd)
{
    if ((StyleOf(hwnd) & SBARS_SIZEGRIP) == 0)
        return false;
    const HWND hwndTop = GetAncestor(hwnd, GA_ROOT);
    return hwndTop != nullptr && !IsZoomed(hwndTop);
}

// The box is as large as the corner between two scroll bars, cut to the client area. With metrics
// of 16, a 300 by 20 bar gives left 284 and top 4; a bar only 10 high gives top 0.
RECT GripRect(HWND hwnd)
{
    RECT rc{};
    GetClientRect(hwnd, &rc);
    const int cx = GetSystemMetrics(SM_CXVSCROLL);
    const int cy = std::min<int>(GetSystemMetrics(SM_CYHSCROLL), rc.bottom);
    return RECT{std::max<int>(rc.right - cx, 0), rc.bottom - cy, rc.right, rc.bottom};
}

// The right end that parts of -1 run to: the grip's left edge.
int RightEnd(HWND hwnd)
{
    RECT rc{};
    GetClientRect(hwnd, &rc);
    return HasGrip(hwnd) ? GripRect(hwnd).left : rc.right;
}

// The outer rectangle of a part, borders included; empty for a part that
// ends left of where it starts.
RECT PartRect(HWND hwnd, const StatusState& s, size_t nPart)
{
    RECT rc{};
    GetClientRect(hwnd, &rc);
    const int nEnd = RightEnd(hwnd);
    if (s.bSimple)
        return RECT{0, kTopMargin, nEnd, rc.bottom};
    // With edges 100, 200 and -1 and a right end of 300, the parts span 0-100, 102-200 and
    // 202-300. If the right end shrinks to 150, the second becomes 102-150 and the third would run
    // from 152 back to 150; the max below makes it empty at 152 instead. nPart must be a valid
    // index here, which the callers see to.
    auto rightOf = [&](size_t i) { return s.parts[i].nRight < 0 ? nEnd : std::min(s.parts[i].nRight, nEnd); };
    const int nLeft = nPart == 0 ? 0 : rightOf(nPart - 1) + kPartGap;
    const int nRight = std::max(rightOf(nPart), nLeft);
    return RECT{nLeft, kTopMargin, nRight, rc.bottom};
}

// Each far edge is held against the near edge already moved, so the result can become empty but
// never inverted. A width of 3 shrunk by 2 on each side gives left 2 and right 2.
RECT Inside(RECT rc, int dx, int dy)
{
    rc.left = std::min<LONG>(rc.left + dx, rc.right);
    rc.right = std::max<LONG>(rc.right - dx, rc.left);
    rc.top = std::min<LONG>(rc.top + dy, rc.bottom);
    rc.bottom = std::max<LONG>(rc.bottom - dy, rc.top);
    return rc;
}

// The part under a client point: its index, SB_SIMPLEID over the simple
// part, -1 elsewhere.
int PartAt(HWND hwnd, const StatusState& s, POINT pt)
{
    if (s.bSimple) {
        const RECT rc = PartRect(hwnd, s, 0);
        return PtInRect(&rc, pt) ? static_cast<int>(SB_SIMPLEID) : -1;
    }
    for (size_t i = 0; i < s.parts.size(); ++i) {
        const RECT rc = PartRect(hwnd, s, i);
        // PtInRect leaves out the right and bottom edges, and an empty part contains no point, so
        // the gaps and the top margin fall through to -1.
        if (PtInRect(&rc, pt))
            return static_cast<int>(i);
    }
    return -1;
}

void PaintPart(HWND hwnd, HDC hdc, const Part& part, UINT nItem, RECT rc)
{
    // SBT_NOBORDERS wins over SBT_POPOUT. DrawEdge leaves rc as it is without BF_ADJUST, so the
    // inset is taken separately, and for borderless parts too, which keeps texts aligned whatever
    // their border.
    if ((part.nType & SBT_NOBORDERS) == 0)
        DrawEdge(hdc, &rc, (part.nType & SBT_POPOUT) ? BDR_RAISEDINNER : BDR_SUNKENOUTER, BF_RECT);
    const RECT rcInside = Inside(rc, kBorder, kBorder);
    if (part.nType & SBT_OWNERDRAW) {
        // The owner paints inside the border, and nowhere else.
        const int nSaved = SaveDC(hdc);
        IntersectClipRect(hdc, rcInside.left, rcInside.top, rcInside.right, rcInside.bottom);
        DRAWITEMSTRUCT dis;
        dis.CtlType = ODT_STATIC;
        dis.CtlID = static_cast<UINT>(GetWindowLong(hwnd, GWL_ID));
        dis.itemID = nItem;
        dis.itemAction = ODA_DRAWENTIRE;
        dis.hwndItem = hwnd;
        dis.hDC = hdc;
        dis.rcItem = rcInside;
        dis.itemData = static_cast<ULONG_PTR>(part.lData);
        // SendMessage returns only after the owner has drawn, so the structure can live on the
        // stack and the DC can be restored right after.
        SendMessage(GetParent(hwnd), WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
        RestoreDC(hdc, nSaved);
        return;
    }
    // DT_NOPREFIX shows an ampersand as a character instead of underlining the next letter.
    RECT rcText = Inside(rcInside, kTextPadding, 0);
    DrawText(hdc, part.strText, -1, &rcText, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void Paint(HWND hwnd, const StatusState& s)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    if (hdc == nullptr)
        return;
    RECT rc{};
    GetClientRect(hwnd, &rc);
    // The gaps, the margin and the ground behind the transparent texts are painted nowhere else.
    FillRect(hdc, &rc, GetSysColorBrush(COLOR_3DFACE));
    HGDIOBJ hOldFont = SelectObject(hdc, ControlFont(s.hFont));
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
    if (s.bSimple) {
        PaintPart(hwnd, hdc, s.simple, SB_SIMPLEID, PartRect(hwnd, s, 0));
    } else {
        for (size_t i = 0; i < s.parts.size(); ++i) {
            const RECT rcPart = PartRect(hwnd, s, i);
            // An empty part is skipped whole, so its owner gets no WM_DRAWITEM for it.
            if (rcPart.right > rcPart.left)
                PaintPart(hwnd, hdc, s.parts[i], static_cast<UINT>(i), rcPart);
        }
    }
    SelectObject(hdc, hOldFont);
    if (HasGrip(hwnd)) {
        RECT rcGrip = GripRect(hwnd);
        DrawFrameControl(hdc, &rcGrip, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
    }
    EndPaint(hwnd, &ps);
}

Part* PartOf(StatusState& s, WPARAM wParam)
{
    // The low byte is the index and the SBT_ bits lie above it: 0x1002 means part 2, owner-drawn.
    const UINT nPart = static_cast<UINT>(wParam) & 0xFFu;
    if (nPart == SB_SIMPLEID)
        return &s.simple;
    return nPart < s.parts.size() ? &s.parts[nPart] : nullptr;
}

void InvalidatePart(HWND hwnd, const StatusState& s, WPARAM wParam)
{
    const UINT nPart = static_cast<UINT>(wParam) & 0xFFu;
    // A part not shown now (the simple one, or one under it) paints later.
    if ((nPart == SB_SIMPLEID) != s.bSimple)
        return;
    // The index is not checked here: SetText calls this only after PartOf has found the part.
    const RECT rc = PartRect(hwnd, s, s.bSimple ? 0 : nPart);
    InvalidateRect(hwnd, &rc, TRUE);
}

// Setting an owner-drawn part to the value it already has repaints nothing, so an owner whose data
// changed behind the same value must invalidate the bar itself. FALSE means there is no such part.
LRESULT SetText(HWND hwnd, StatusState& s, WPARAM wParam, LPARAM lParam)
{
    Part* pPart = PartOf(s, wParam);
    if (pPart == nullptr)
        return FALSE;
    const UINT nType = static_cast<UINT>(wParam) & (SBT_NOBORDERS | SBT_POPOUT | SBT_OWNERDRAW);
    // For an owner-drawn part lParam is a plain value and must not be read as a text pointer.
    const LPCTSTR psz = lParam != 0 && (nType & SBT_OWNERDRAW) == 0 ? reinterpret_cast<LPCTSTR>(lParam) : "";
    // The same again changes nothing on the screen.
    if (nType == pPart->nType && ((nType & SBT_OWNERDRAW) ? pPart->lData == lParam : pPart->strText == psz))
        return TRUE;
    pPart->nType = nType;
    if (pPart->nType & SBT_OWNERDRAW) {
        pPart->lData = lParam;
        pPart->strText.Empty();
    } else {
        pPart->lData = 0;
        pPart->strText = psz;
    }
    InvalidatePart(hwnd, s, wParam);
    return TRUE;
}

// SB_GETTEXT answers an owner-drawn part's value; a text part's length in
// the low word and its type in the high word.
LRESULT GetText(StatusState& s, WPARAM wParam, LPARAM lParam)
{
    Part* pPart = PartOf(s, wParam);
    if (pPart == nullptr)
        return 0;
    if (pPart->nType & SBT_OWNERDRAW)
        return pPart->lData;
    // The count takes in the terminator. No buffer size comes with the request, so the copy is
    // never cut short; a null buffer just gets the length and type.
    if (auto* psz = reinterpret_cast<LPTSTR>(lParam))
        std::copy_n(static_cast<LPCTSTR>(pPart->strText), pPart->strText.GetLength() + 1, psz);
    // A five-character text with SBT_POPOUT answers 0x02000005.
    return MAKELONG(static_cast<WORD>(pPart->strText.GetLength()), static_cast<WORD>(pPart->nType));
}

LRESULT SetParts(HWND hwnd, StatusState& s, WPARAM wParam, LPARAM lParam)
{
    const auto* pRights = reinterpret_cast<const int*>(lParam);
    if (wParam == 0 || wParam > SB_MAXPARTS || pRights == nullptr)
        return FALSE;
    // The texts stay with their parts; new parts start empty.
    s.parts.resize(wParam);
    // The edges are taken unchecked; PartRect copes with ones out of order or past the end.
    for (size_t i = 0; i < wParam; ++i)
        s.parts[i].nRight = pRights[i];
    InvalidateRect(hwnd, nullptr, TRUE);
    return TRUE;
}

void Notify(HWND hwnd, const StatusState& s, UINT code, LPARAM lParam)
{
    NMMOUSE nm;
    nm.hdr.hwndFrom = hwnd;
    nm.hdr.idFrom = static_cast<UINT_PTR>(GetWindowLong(hwnd, GWL_ID));
    nm.hdr.code = code;
    // The SHORT casts keep the sign of coordinates left of or above the client area: 0xFFFB
    // becomes -5, not 65531.
    nm.pt = POINT{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
    nm.dwItemSpec = static_cast<DWORD_PTR>(static_cast<INT_PTR>(PartAt(hwnd, s, nm.pt)));
    SendMessage(GetParent(hwnd), WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
}

// Takes client coordinates packed as in a mouse message, which is why WM_SETCURSOR packs the
// pointer's position again before asking.
bool InGrip(HWND hwnd, LPARAM lParam)
{
    if (!HasGrip(hwnd))
        return false;
    const POINT pt{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
    const RECT rc = GripRect(hwnd);
    return PtInRect(&rc, pt) != FALSE;
}

LRESULT StatusHandle(HWND hwnd, StatusState* pState, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (pState == nullptr)
        return DefWindowProc(hwnd, message, wParam, lParam);
    StatusState& s = *pState;
    switch (message) {
    case SB_SETTEXT:
        return SetText(hwnd, s, wParam, lParam);
    case SB_GETTEXT:
        return GetText(s, wParam, lParam);
    case SB_GETTEXTLENGTH: {
        const Part* pPart = PartOf(s, wParam);
        return pPart != nullptr
            ? MAKELONG(static_cast<WORD>(pPart->strText.GetLength()), static_cast<WORD>(pPart->nType))
            : 0;
    }
    case SB_SETPARTS:
        return SetParts(hwnd, s, wParam, lParam);
    case SB_GETPARTS: {
        if (auto* pRights = reinterpret_cast<int*>(lParam)) {
            // At most wParam edges are written, but the answer is the full number of parts, so a
            // caller can ask with a null array first.
            const size_t n = std::min<size_t>(wParam, s.parts.size());
            for (size_t i = 0; i < n; ++i)
                pRights[i] = s.parts[i].nRight;
        }
        return static_cast<LRESULT>(s.parts.size());
    }
    case SB_GETBORDERS:
        if (auto* pBorders = reinterpret_cast<int*>(lParam)) {
            pBorders[0] = 0;
            pBorders[1] = kTopMargin;
            pBorders[2] = kPartGap;
            return TRUE;
        }
        return FALSE;
    case SB_GETRECT: {
        auto* pRect = reinterpret_cast<RECT*>(lParam);
        const UINT nPart = static_cast<UINT>(wParam);
        // The simple part answers to 0 as well as to SB_SIMPLEID. The whole wParam is compared
        // here, not just its low byte.
        if (pRect == nullptr || (s.bSimple ? nPart != 0 && nPart != SB_SIMPLEID : nPart >= s.parts.size()))
            return FALSE;
        *pRect = PartRect(hwnd, s, s.bSimple ? 0 : nPart);
        return TRUE;
    }
    case SB_SIMPLE:
        if (s.bSimple != (wParam != 0)) {
            s.bSimple = wParam != 0;
            InvalidateRect(hwnd, nullptr, TRUE);
        }
        return 0;
    case SB_ISSIMPLE:
        return s.bSimple ? TRUE : FALSE;
    // The window's text is the first part's.
    case WM_SETTEXT:
        // A wParam of 0 also means no SBT_ bits, so this turns an owner-drawn or borderless first
        // part back into a bordered text.
        return SetText(hwnd, s, 0, lParam);
    case WM_GETTEXT: {
        auto* psz = reinterpret_cast<LPTSTR>(lParam);
        // wParam counts the terminator, so 0 has to leave before wParam - 1 wraps round. With room
        // for 4, "Ready" is copied as "Rea" and 3 is answered.
        if (psz == nullptr || wParam == 0)
            return 0;
        const CString& str = s.parts[0].strText;
        const size_t n = std::min<size_t>(static_cast<size_t>(str.GetLength()), wParam - 1);
        std::copy_n(static_cast<LPCTSTR>(str), n, psz);
        psz[n] = '\0';
        return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH:
        return s.parts[0].strText.GetLength();
    case WM_SETFONT:
        s.hFont = reinterpret_cast<HFONT>(wParam);
        if (LOWORD(lParam))
            InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(s.hFont);
    case WM_SIZE:
        // Parts running to the end, and the grip, move with the edge.
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_SETCURSOR:
        if (LOWORD(lParam) == HTCLIENT) {
            // WM_SETCURSOR carries no position, so the pointer is asked for it.
            POINT pt{};
            GetCursorPos(&pt);
            ScreenToClient(hwnd, &pt);
            if (InGrip(hwnd, MAKELONG(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)))) {
                SetCursor(LoadCursor(nullptr, IDC_SIZENWSE));
                return TRUE;
            }
        }
        return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_LBUTTONDOWN:
        // A press on the grip starts sizing and is not told to the parent as a click.
        if (InGrip(hwnd, lParam)) {
            // Sizes the top-level window from its corner, as its frame would.
            POINT pt{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
            ClientToScreen(hwnd, &pt);
            // The command goes to the root window, not the parent, so a bar nested deeper still
            // sizes the outer frame. DefSysCommand splits 0xF008 into SC_SIZE and edge 8, the
            // bottom right corner.
            SendMessage(GetAncestor(hwnd, GA_ROOT), WM_SYSCOMMAND, SC_SIZE + WMSZ_BOTTOMRIGHT,
                        MAKELONG(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)));
            return 0;
        }
        Notify(hwnd, s, NM_CLICK, lParam);
        return 0;
    case WM_LBUTTONDBLCLK:
        Notify(hwnd, s, NM_DBLCLK, lParam);
        return 0;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

// Nothing reads this constant; its initialiser is there to declare the class during static
// initialisation.
[[maybe_unused]] const bool s_bStatusBarDeclared =
    DeclareControlClass(STATUSCLASSNAME, StatefulControlProc<StatusState, Paint, StatusHandle>);

}  // namespace
}  // namespace platform::wm
