// The date-time picker ("SysDateTimePick32"): a date shown as day, month and
// year fields laid out by the locale's short date pattern, edited a field at
// a time with the arrow keys, digits and the spin of DTS_UPDOWN. The time of
// day a caller set is kept and given back untouched.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/gdi/GdiText.h"
#include "platform/user/CommonControls.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/ControlInternal.h"
#include "platform/user/FrameControl.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Paint.h"
#include "platform/user/SystemValues.h"
#include "platform/user/Window.h"

namespace platform::wm {
namespace {

enum class Field { Day, Month, Year };
constexpr int kFieldCount = 3;

// The years COleDateTime holds.
constexpr int kMinYear = 100;
constexpr int kMaxYear = 9999;
// Room between the edge and the text, and around each field's highlight.
constexpr int kMargin = 3;

// One piece of the shown text: a field, or literal text between fields.
struct Piece {
    bool bField = false;
    Field field = Field::Day;
    bool bPadded = true;  // a day or month shown with two digits
    std::string text;     // literal pieces only
};

struct PickerState {
    SYSTEMTIME st;
    std::vector<Piece> pieces;
    int nCurrent = 0;   // the current field's place among the fields, left to right
    std::string typed;  // digits typed into the current field, not yet complete
    // A typed day the month shown lacks ("29" before the year 2028 is typed
    // into 2023): the day comes back as far as a later month or year allows.
    int nWantedDay = 0;
    // Typing just completed a field and moved on: the separator typed next
    // belongs to that field ("12/" moves from the month to the day once).
    bool bMovedOn = false;
    HFONT hFont = nullptr;
};

// The pieces of a strftime-style date pattern: %d and %e the day, %m the
// month, %y and %Y the year (always shown with four digits, so a typed year
// is never ambiguous), %D and %F their usual spellings; other conversions
// are dropped. A pattern without exactly one of each field gives month, day
// and year between slashes.
std::vector<Piece> ParsePattern(const std::string& pattern, int nDepth = 0)
{
    std::vector<Piece> pieces;
    auto literal = [&pieces](char c) {
        if (pieces.empty() || pieces.back().bField)
            pieces.push_back({});
        pieces.back().text += c;
    };
    auto field = [&pieces](Field f, bool bPadded) { pieces.push_back({true, f, bPadded, {}}); };
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%') {
            literal(pattern[i]);
            continue;
        }
        bool bPadded = true;
        while (i + 1 < pattern.size()
               && std::string_view("-_0^#EO").find(pattern[i + 1]) != std::string::npos) {
            if (pattern[i + 1] == '-')
                bPadded = false;
            ++i;
        }
        if (++i >= pattern.size())
            break;
        switch (pattern[i]) {
        case 'd':
            field(Field::Day, bPadded);
            break;
        case 'e':
            field(Field::Day, false);
            break;
        case 'm':
            field(Field::Month, bPadded);
            break;
        case 'y':
        case 'Y':
            field(Field::Year, true);
            break;
        case 'D':
        case 'F':
            if (nDepth == 0) {
                for (const Piece& piece : ParsePattern(pattern[i] == 'D' ? "%m/%d/%y" : "%Y-%m-%d", 1)) {
                    if (piece.bField)
                        pieces.push_back(piece);
                    for (char c : piece.text)
                        literal(c);
                }
            }
            break;
        case '%':
            literal('%');
            break;
        default:
            break;
        }
    }
    int counts[kFieldCount] = {};
    for (const Piece& piece : pieces)
        if (piece.bField)
            ++counts[static_cast<int>(piece.field)];
    if (nDepth == 0 && !(counts[0] == 1 && counts[1] == 1 && counts[2] == 1))
        return ParsePattern("%m/%d/%Y", 1);
    return pieces;
}

Field FieldAt(const PickerState& s, int nIndex)
{
    int nSeen = 0;
    for (const Piece& piece : s.pieces)
        if (piece.bField && nSeen++ == nIndex)
            return piece.field;
    return Field::Day;
}

Field CurrentField(const PickerState& s)
{
    return FieldAt(s, s.nCurrent);
}

int Value(const SYSTEMTIME& st, Field f)
{
    return f == Field::Day ? st.wDay : f == Field::Month ? st.wMonth : st.wYear;
}

int MaxOf(const SYSTEMTIME& st, Field f)
{
    return f == Field::Day ? DaysInMonth(st.wYear, st.wMonth) : f == Field::Month ? 12 : kMaxYear;
}

int MinOf(Field f)
{
    return f == Field::Year ? kMinYear : 1;
}

// Sets a field, then fits the day to the month's length, so that the date
// stays valid (31 January, a month on, is 28 or 29 February): the day
// wanted, when there is one, else the day shown, as far as the month goes.
void SetField(SYSTEMTIME& st, Field f, int nValue, int nWantedDay)
{
    const WORD w = static_cast<WORD>(std::clamp(nValue, MinOf(f), MaxOf(st, f)));
    if (f == Field::Day)
        st.wDay = w;
    else if (f == Field::Month)
        st.wMonth = w;
    else
        st.wYear = w;
    const int nDay = f != Field::Day && nWantedDay > 0 ? nWantedDay : st.wDay;
    st.wDay = static_cast<WORD>(std::min(nDay, DaysInMonth(st.wYear, st.wMonth)));
    COleDateTime date(st);
    date.GetAsSystemTime(st);  // the day of the week follows
}

std::string FieldText(const PickerState& s, const Piece& piece, int nIndex)
{
    if (nIndex == s.nCurrent && !s.typed.empty())
        return s.typed;
    const int nValue = Value(s.st, piece.field);
    std::string text = std::to_string(nValue);
    const size_t nWidth = piece.field == Field::Year ? 4 : piece.bPadded ? 2 : 1;
    if (text.size() < nWidth)
        text.insert(0, nWidth - text.size(), '0');
    return text;
}

void Redraw(HWND hwnd)
{
    InvalidateRect(hwnd, nullptr, FALSE);
}

// DTN_DATETIMECHANGE to the parent. The parent may destroy the control.
void NotifyChange(HWND hwnd, const PickerState& s)
{
    const HWND hwndParent = GetParent(hwnd);
    if (hwndParent == nullptr)
        return;
    NMDATETIMECHANGE nm;
    nm.nmhdr.hwndFrom = hwnd;
    nm.nmhdr.idFrom = static_cast<UINT_PTR>(GetWindowLong(hwnd, GWL_ID));
    nm.nmhdr.code = DTN_DATETIMECHANGE;
    nm.dwFlags = GDT_VALID;
    nm.st = s.st;
    SendMessage(hwndParent, WM_NOTIFY, nm.nmhdr.idFrom, reinterpret_cast<LPARAM>(&nm));
}

// Sets the current field as the user does: repaints, and tells the parent
// when the date changed.
void Change(HWND hwnd, PickerState& s, Field f, int nValue)
{
    const SYSTEMTIME before = s.st;
    SetField(s.st, f, nValue, s.nWantedDay);
    Redraw(hwnd);
    if (before.wYear != s.st.wYear || before.wMonth != s.st.wMonth || before.wDay != s.st.wDay)
        NotifyChange(hwnd, s);
}

// A year typed with one or two digits falls in 1930 to 2029.
int TypedYear(int nTyped)
{
    if (nTyped >= 100)
        return nTyped;
    return nTyped < 30 ? 2000 + nTyped : 1900 + nTyped;
}

// Ends the typing of the current field: a year takes what was typed; a day
// or month already holds it.
void Commit(HWND hwnd, PickerState& s)
{
    if (s.typed.empty())
        return;
    const std::string typed = s.typed;
    s.typed.clear();
    Redraw(hwnd);
    if (CurrentField(s) == Field::Year)
        Change(hwnd, s, Field::Year, TypedYear(std::stoi(typed)));
}

void Select(HWND hwnd, PickerState& s, int nIndex)
{
    Commit(hwnd, s);
    if (LiveControlState<PickerState>(hwnd) != &s)
        return;
    s.nCurrent = std::clamp(nIndex, 0, kFieldCount - 1);
    Redraw(hwnd);
}

void Step(HWND hwnd, PickerState& s, int nDelta)
{
    Commit(hwnd, s);
    if (LiveControlState<PickerState>(hwnd) != &s)
        return;
    const Field f = CurrentField(s);
    const int nValue = Value(s.st, f) + nDelta;
    if (f == Field::Day)
        s.nWantedDay = 0;
    if (f == Field::Year) {
        Change(hwnd, s, f, nValue);  // the year stops at its ends
        return;
    }
    // Days and months go round: past the last comes the first.
    const int nMax = MaxOf(s.st, f);
    Change(hwnd, s, f, nValue > nMax ? 1 : nValue < 1 ? nMax : nValue);
}

// A digit typed into the current field. A day or month takes each digit at
// once and is complete with two digits, or with one that no second digit
// could follow (a 4 in a day, of any month: the month may be typed after
// it); a year is complete with four. A complete field hands over to the
// next one.
void Type(HWND hwnd, PickerState& s, int nDigit)
{
    const Field f = CurrentField(s);
    s.typed += static_cast<char>('0' + nDigit);
    const int nTyped = std::stoi(s.typed);
    bool bComplete = false;
    if (f == Field::Year) {
        bComplete = s.typed.size() == 4;
    } else {
        const int nMax = f == Field::Day ? 31 : 12;
        bComplete = s.typed.size() == 2 || nTyped * 10 > nMax;
        if (f == Field::Day)
            s.nWantedDay = nTyped > MaxOf(s.st, f) ? std::min(nTyped, nMax) : 0;
        if (nTyped >= 1 || bComplete)
            Change(hwnd, s, f, std::max(nTyped, 1));
        else
            Redraw(hwnd);
    }
    if (LiveControlState<PickerState>(hwnd) != &s || !bComplete)
        return;
    if (f != Field::Year)
        s.typed.clear();
    Commit(hwnd, s);
    if (LiveControlState<PickerState>(hwnd) == &s && s.nCurrent + 1 < kFieldCount) {
        Select(hwnd, s, s.nCurrent + 1);
        if (LiveControlState<PickerState>(hwnd) == &s)
            s.bMovedOn = true;
    }
}

struct Layout {
    std::vector<RECT> fields;  // left to right
    std::vector<std::pair<RECT, std::string>> texts;
    RECT rcSpin{};  // empty without DTS_UPDOWN
};

Layout MakeLayout(HWND hwnd, const PickerState& s)
{
    Layout layout;
    RECT rc{};
    GetClientRect(hwnd, &rc);
    if (GetWindowLong(hwnd, GWL_STYLE) & DTS_UPDOWN) {
        const int cx = GetSystemMetrics(SM_CXVSCROLL);
        layout.rcSpin = {std::max(rc.left, rc.right - 2 - cx), rc.top + 2, rc.right - 2, rc.bottom - 2};
    }
    HDC hdc = GetDC(hwnd);
    HGDIOBJ hOld = SelectObject(hdc, ControlFont(s.hFont));
    int x = rc.left + 2 + kMargin;
    int nIndex = 0;
    for (const Piece& piece : s.pieces) {
        const std::string text = piece.bField ? FieldText(s, piece, nIndex) : piece.text;
        SIZE size{};
        GetTextExtentPoint32(hdc, text.c_str(), static_cast<int>(text.size()), &size);
        const RECT rcText{x, rc.top + 2, x + size.cx, rc.bottom - 2};
        layout.texts.emplace_back(rcText, text);
        if (piece.bField) {
            layout.fields.push_back(rcText);
            ++nIndex;
        }
        x += size.cx;
    }
    SelectObject(hdc, hOld);
    ReleaseDC(hwnd, hdc);
    return layout;
}

void Paint(HWND hwnd, const PickerState& s)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    if (hdc == nullptr)
        return;
    RECT rc{};
    GetClientRect(hwnd, &rc);
    const bool bEnabled = IsWindowEnabled(hwnd) != FALSE;
    FillRect(hdc, &rc, GetSysColorBrush(bEnabled ? COLOR_WINDOW : COLOR_3DFACE));
    RECT rcEdge = rc;
    DrawEdge(hdc, &rcEdge, EDGE_SUNKEN, BF_RECT);
    const Layout layout = MakeLayout(hwnd, s);
    HGDIOBJ hOld = SelectObject(hdc, ControlFont(s.hFont));
    const bool bFocused = GetFocus() == hwnd;
    int nField = 0;
    for (size_t i = 0; i < layout.texts.size(); ++i) {
        const auto& [rcText, text] = layout.texts[i];
        const bool bCurrent = s.pieces[i].bField && nField++ == s.nCurrent && bFocused && bEnabled;
        if (bCurrent) {
            FillRect(hdc, &rcText, GetSysColorBrush(COLOR_HIGHLIGHT));
            SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        } else {
            SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
        }
        DrawControlText(hdc, text.c_str(), rcText, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX,
                        !bEnabled);
    }
    SelectObject(hdc, hOld);
    if (!IsRectEmpty(&layout.rcSpin)) {
        const RECT rcSpin = layout.rcSpin;
        const int yMiddle = (rcSpin.top + rcSpin.bottom) / 2;
        const UINT state = bEnabled ? 0u : DFCS_INACTIVE;
        RECT rcUp{rcSpin.left, rcSpin.top, rcSpin.right, yMiddle};
        RECT rcDown{rcSpin.left, yMiddle, rcSpin.right, rcSpin.bottom};
        DrawFrameControl(hdc, &rcUp, DFC_SCROLL, DFCS_SCROLLUP | state);
        DrawFrameControl(hdc, &rcDown, DFC_SCROLL, DFCS_SCROLLDOWN | state);
    }
    EndPaint(hwnd, &ps);
}

void OnPress(HWND hwnd, PickerState& s, POINT pt)
{
    s.bMovedOn = false;
    SetFocus(hwnd);
    if (LiveControlState<PickerState>(hwnd) != &s)
        return;
    const Layout layout = MakeLayout(hwnd, s);
    if (PtInRect(&layout.rcSpin, pt)) {
        Step(hwnd, s, pt.y < (layout.rcSpin.top + layout.rcSpin.bottom) / 2 ? 1 : -1);
        return;
    }
    for (int i = 0; i < static_cast<int>(layout.fields.size()); ++i) {
        // A field reaches to the middle of the text around it.
        RECT rcHit = layout.fields[i];
        InflateRect(&rcHit, kMargin, 0);
        if (PtInRect(&rcHit, pt)) {
            Select(hwnd, s, i);
            return;
        }
    }
}

// The separators of the pattern move on to the next field, as typing a
// complete date ("12/24/2026") expects.
bool IsSeparator(const PickerState& s, char c)
{
    for (const Piece& piece : s.pieces)
        if (!piece.bField && piece.text.find(c) != std::string::npos && c != ' ')
            return true;
    return false;
}

LRESULT PickerMessage(HWND hwnd, PickerState& s, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case DTM_GETSYSTEMTIME: {
        // What was typed counts: the date got is the date shown.
        Commit(hwnd, s);
        auto* pst = reinterpret_cast<SYSTEMTIME*>(lParam);
        if (pst == nullptr)
            return GDT_ERROR;
        if (PickerState* pNow = LiveControlState<PickerState>(hwnd))
            *pst = pNow->st;
        return GDT_VALID;
    }
    case DTM_SETSYSTEMTIME: {
        auto* pst = reinterpret_cast<const SYSTEMTIME*>(lParam);
        // Only a valid date: without DTS_SHOWNONE there is no empty state.
        if (wParam != GDT_VALID || pst == nullptr)
            return FALSE;
        const COleDateTime date(*pst);
        SYSTEMTIME st;
        if (date.m_status != COleDateTime::valid || !date.GetAsSystemTime(st))
            return FALSE;
        s.st = st;
        s.typed.clear();
        s.nWantedDay = 0;
        Redraw(hwnd);
        return TRUE;
    }
    default:
        return 0;
    }
}

PickerState* MakeState()
{
    auto* pState = new PickerState;
    COleDateTime::GetCurrentTime().GetAsSystemTime(pState->st);
    pState->pieces = ParsePattern(std::string(static_cast<LPCTSTR>(ShortDatePattern())));
    return pState;
}

LRESULT PickerHandle(HWND hwnd, PickerState* pState, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SETFONT:
        if (pState != nullptr) {
            pState->hFont = reinterpret_cast<HFONT>(wParam);
            if (LOWORD(lParam))
                Redraw(hwnd);
        }
        return 0;
    case WM_GETFONT:
        return pState != nullptr ? reinterpret_cast<LRESULT>(pState->hFont) : 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_KILLFOCUS:
        if (pState != nullptr)
            Commit(hwnd, *pState);
        Redraw(hwnd);
        return 0;
    case WM_SETFOCUS:
    case WM_ENABLE:
    case WM_SIZE:
        Redraw(hwnd);
        return 0;
    case WM_KEYDOWN:
        if (pState == nullptr)
            return 0;
        // Only the keys the picker takes: a separator's own key-down comes
        // before its character.
        if (wParam == VK_LEFT || wParam == VK_RIGHT || wParam == VK_UP || wParam == VK_DOWN)
            pState->bMovedOn = false;
        switch (wParam) {
        case VK_LEFT:
            Select(hwnd, *pState, (pState->nCurrent + kFieldCount - 1) % kFieldCount);
            break;
        case VK_RIGHT:
            Select(hwnd, *pState, (pState->nCurrent + 1) % kFieldCount);
            break;
        case VK_UP:
            Step(hwnd, *pState, 1);
            break;
        case VK_DOWN:
            Step(hwnd, *pState, -1);
            break;
        default:
            break;
        }
        return 0;
    case WM_CHAR: {
        if (pState == nullptr)
            return 0;
        const char c = static_cast<char>(wParam);
        const bool bMovedOn = std::exchange(pState->bMovedOn, false);
        if (c >= '0' && c <= '9')
            Type(hwnd, *pState, c - '0');
        else if (IsSeparator(*pState, c) && !bMovedOn && pState->nCurrent + 1 < kFieldCount)
            Select(hwnd, *pState, pState->nCurrent + 1);
        return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (pState != nullptr)
            OnPress(hwnd, *pState, {static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))});
        return 0;
    default:
        if (message == DTM_GETSYSTEMTIME || message == DTM_SETSYSTEMTIME)
            return pState != nullptr ? PickerMessage(hwnd, *pState, message, wParam, lParam) : GDT_ERROR;
        break;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// Declared when the platform's library loads; registered on first use.
[[maybe_unused]] const bool s_bDateTimePickerDeclared =
    DeclareControlClass(DATETIMEPICK_CLASS, StatefulControlProc<PickerState, Paint, PickerHandle, MakeState>);

}  // namespace
}  // namespace platform::wm
