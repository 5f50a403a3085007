// The progress bar ("msctls_progress32"): a range, a position and a step
// kept by the PBM_ messages, drawn as highlight-coloured blocks (one smooth
// bar with PBS_SMOOTH) on the face colour. A step past the maximum starts
// again from the minimum.
#include <algorithm>

#include "platform/user/CommonControls.h"
#include "platform/user/ControlInternal.h"
#include "platform/user/Paint.h"
#include "platform/user/SystemValues.h"
#include "platform/user/Window.h"

namespace platform::wm {
namespace {

// Pixels between two blocks; a smooth bar has no gap.
constexpr int kBlockGap = 2;

// The state of one bar. Each change of nPos goes through Clamped, so it stays within the range;
// nStep is stored as given and may be negative.
struct ProgressState {
    int nLow = 0;
    int nHigh = 100;
    int nPos = 0;
    int nStep = 10;
};

// Takes 64 bits so that a sum of position and step can't overflow before it is limited. std::clamp
// needs low <= high, so an inverted range is treated as the single value nLow.
int Clamped(const ProgressState& s, long long nPos)
{
    return static_cast<int>(std::clamp<long long>(nPos, s.nLow, std::max(s.nLow, s.nHigh)));
}

// Moves to a new position, repainting when it changed; answers the old one.
LRESULT MoveTo(HWND hwnd, ProgressState& s, int nPos)
{
    const int nOld = s.nPos;
    s.nPos = nPos;
    if (nPos != nOld)
        InvalidateRect(hwnd, nullptr, FALSE);
    return nOld;
}

// Answers the old limits as two 16-bit halves, so larger limits come back cut. The position
// follows the new range: 80 becomes 50 when the range turns to 0..50.
LRESULT SetRange(HWND hwnd, ProgressState& s, int nLow, int nHigh)
{
    const LRESULT old = MAKELONG(static_cast<WORD>(s.nLow), static_cast<WORD>(s.nHigh));
    s.nLow = nLow;
    s.nHigh = nHigh;
    s.nPos = Clamped(s, s.nPos);
    InvalidateRect(hwnd, nullptr, FALSE);
    return old;
}

void Paint(HWND hwnd, const ProgressState& s)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    if (hdc == nullptr)
        return;
    RECT rc{};
    GetClientRect(hwnd, &rc);
    // The whole face is filled each time because the invalidations here ask for no erasing;
    // otherwise old blocks would stay when the bar shrinks.
    FillRect(hdc, &rc, GetSysColorBrush(COLOR_3DFACE));
    const DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
    const bool bVertical = (style & PBS_VERTICAL) != 0;
    const int nLength = bVertical ? rc.bottom : rc.right;
    const long long range = static_cast<long long>(s.nHigh) - s.nLow;
    // For a range of 0..100, position 25 and length 200 this gives 50 pixels. An empty or inverted
    // range fills nothing and avoids dividing by zero.
    const int nFilled =
        range > 0 ? static_cast<int>((static_cast<long long>(s.nPos) - s.nLow) * nLength / range) : 0;
    // Blocks two thirds as long as the bar is thick, the last one whole.
    const int nThickness = bVertical ? rc.right : rc.bottom;
    // A smooth bar is one block as long as the fill, so the loop below runs once at most.
    const int nBlock = (style & PBS_SMOOTH) ? std::max(nFilled, 1) : std::max(1, nThickness * 2 / 3);
    const int nGap = (style & PBS_SMOOTH) ? 0 : kBlockGap;
    HBRUSH hbr = GetSysColorBrush(COLOR_HIGHLIGHT);
    // With a thickness of 18, blocks are 12 long and start at 0, 14, 28 and 42 for a fill of 50.
    // The last ends at 54, past the fill; only the bar's own length cuts it.
    for (int nAt = 0; nAt < nFilled; nAt += nBlock + nGap) {
        const int nEnd = std::min(nAt + nBlock, nLength);
        // A vertical bar grows from the bottom up.
        const RECT rcBlock = bVertical ? RECT{0, rc.bottom - nEnd, rc.right, rc.bottom - nAt}
                                       : RECT{nAt, 0, nEnd, rc.bottom};
        FillRect(hdc, &rcBlock, hbr);
    }
    EndPaint(hwnd, &ps);
}

LRESULT ProgressMessage(HWND hwnd, ProgressState& s, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case PBM_SETRANGE:
        // Both limits are unsigned 16-bit halves here; negative or larger ones need
        // PBM_SETRANGE32.
        return SetRange(hwnd, s, LOWORD(lParam), HIWORD(lParam));
    case PBM_SETRANGE32:
        return SetRange(hwnd, s, static_cast<int>(wParam), static_cast<int>(lParam));
    case PBM_GETRANGE:
        if (auto* pRange = reinterpret_cast<PBRANGE*>(lParam)) {
            pRange->iLow = s.nLow;
            pRange->iHigh = s.nHigh;
        }
        return wParam != 0 ? s.nLow : s.nHigh;
    case PBM_SETPOS:
        return MoveTo(hwnd, s, Clamped(s, static_cast<int>(wParam)));
    case PBM_DELTAPOS:
        return MoveTo(hwnd, s, Clamped(s, static_cast<long long>(s.nPos) + static_cast<int>(wParam)));
    case PBM_SETSTEP: {
        const int nOld = s.nStep;
        s.nStep = static_cast<int>(wParam);
        return nOld;
    }
    case PBM_STEPIT: {
        long long next = static_cast<long long>(s.nPos) + s.nStep;
        // In 0..100, 95 with step 10 gives 105 and goes on at 4; exactly 100 is still shown. A
        // negative step doesn't wrap but stops at the minimum.
        if (next > s.nHigh)
            next = s.nLow + (next - s.nHigh) - 1;  // past the end: round again from the start
        return MoveTo(hwnd, s, Clamped(s, next));
    }
    case PBM_GETPOS:
        return s.nPos;
    default:
        return 0;
    }
}

LRESULT ProgressHandle(HWND hwnd, ProgressState* pState, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The bar's own messages are answered here even without a state, with 0; the rest take the
    // default handling.
    if (message >= PBM_SETRANGE && message <= PBM_GETPOS)
        return pState != nullptr ? ProgressMessage(hwnd, *pState, message, wParam, lParam) : 0;
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// The variable serves only to run the declaration during static initialisation.
[[maybe_unused]] const bool s_bProgressBarDeclared =
    DeclareControlClass(PROGRESS_CLASS, StatefulControlProc<ProgressState, Paint, ProgressHandle>, 0);

}  // namespace
}  // namespace platform::wm
