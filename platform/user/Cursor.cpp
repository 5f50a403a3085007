// The cursor state and the system cursors. A system cursor's handle is the
// address of its entry in a static table, so it can be told from the icons
// CreateIconIndirect makes and never needs freeing.
#include "platform/user/Cursor.h"

#include <algorithm>
#include <array>

#include "platform/user/ResourcePictures.h"
#include "platform/user/SystemValues.h"
#include "platform/user/UserInternal.h"

namespace {

// One process-wide state holds the current cursor, the show count and the confining rectangle, and
// the functions here read or change it. LoadCursor matches a numeric name against the system table
// when no module is given, and otherwise asks the resource loader. ClipCursor stores its rectangle
// before calling KeepPointerInClip.
struct SystemCursor {
    int nId = 0;
};

constexpr std::array<int, 14> kSystemCursorIds = {32512, 32513, 32514, 32515, 32516, 32642, 32643,
                                                  32644, 32645, 32646, 32648, 32649, 32650, 32651};

std::array<SystemCursor, kSystemCursorIds.size()>& SystemCursors()
{
    // Filled once on first use and never resized, so the entry addresses given out as handles stay
    // valid.
    static std::array<SystemCursor, kSystemCursorIds.size()> s_cursors = [] {
        std::array<SystemCursor, kSystemCursorIds.size()> cursors;
        for (size_t i = 0; i < cursors.size(); ++i)
            cursors[i].nId = kSystemCursorIds[i];
        return cursors;
    }();
    return s_cursors;
}

struct CursorState {
    HCURSOR hCursor = nullptr;
    int nShowCount = 0;
    bool bClipped = false;
    // Meaningful only while bClipped is set; lifting the confinement leaves the old values here.
    RECT rcClip{};
};

CursorState& ProcessCursor()
{
    static CursorState s_state;
    return s_state;
}

RECT ScreenRect()
{
    return RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

}  // namespace

HCURSOR LoadCursor(HINSTANCE hInstance, LPCTSTR lpCursorName)
{
    UINT nId = 0;
    if (!lpCursorName || !platform::ResourceNumber(lpCursorName, nId))
        return nullptr;
    // A number missing from the table falls through to the loader with a null module.
    if (!hInstance) {
        for (SystemCursor& cursor : SystemCursors()) {
            if (UINT(cursor.nId) == nId)
                return reinterpret_cast<HCURSOR>(&cursor);
        }
    }
    return platform::LoadCursorResource(hInstance, nId);
}

HCURSOR SetCursor(HCURSOR hCursor)
{
    HCURSOR hPrevious = ProcessCursor().hCursor;
    ProcessCursor().hCursor = hCursor;
    return hPrevious;
}

HCURSOR GetCursor()
{
    return ProcessCursor().hCursor;
}

int ShowCursor(BOOL bShow)
{
    // The count after the change is returned: from 0, a hide gives -1 and the next show 0. Two
    // hides need two shows.
    return bShow ? ++ProcessCursor().nShowCount : --ProcessCursor().nShowCount;
}

BOOL ClipCursor(const RECT* lpRect)
{
    CursorState& state = ProcessCursor();
    if (!lpRect) {
        state.bClipped = false;
        return TRUE;
    }
    // The confining rectangle never reaches beyond the screen.
    const RECT screen = ScreenRect();
    RECT rc{std::max(lpRect->left, screen.left), std::max(lpRect->top, screen.top),
            std::min(lpRect->right, screen.right), std::min(lpRect->bottom, screen.bottom)};
    // An inverted rectangle collapses to zero width: left 50 and right 20 become 50 and 50.
    if (rc.right < rc.left)
        rc.right = rc.left;
    if (rc.bottom < rc.top)
        rc.bottom = rc.top;
    state.bClipped = true;
    state.rcClip = rc;
    platform::wm::KeepPointerInClip();
    return TRUE;
}

BOOL GetClipCursor(LPRECT lpRect)
{
    if (!lpRect)
        return FALSE;
    *lpRect = ProcessCursor().bClipped ? ProcessCursor().rcClip : ScreenRect();
    return TRUE;
}

int platform::SystemCursorId(HCURSOR hCursor)
{
    for (const SystemCursor& cursor : SystemCursors()) {
        // Only addresses are compared and the handle is never dereferenced, so a null or
        // non-system handle simply gives 0.
        if (reinterpret_cast<HCURSOR>(const_cast<SystemCursor*>(&cursor)) == hCursor)
            return cursor.nId;
    }
    return 0;
}

bool platform::IsCursorShown()
{
    return ProcessCursor().nShowCount >= 0;
}

void platform::ResetCursorState()
{
    // Back to no cursor, count 0 and no confinement; the system table is untouched, so its handles
    // survive a reset.
    ProcessCursor() = CursorState();
}
