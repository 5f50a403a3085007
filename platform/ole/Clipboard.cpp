// The process's clipboard (see Clipboard.h): who holds it open, who owns it,
// the data of each format in order of setting (null for a format waiting to
// be rendered), and the messages to the owner. The clipboard frees what it
// holds, each handle once even when several formats share it.
#include "platform/ole/Clipboard.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/host/Host.h"
#include "platform/ole/ClipboardInternal.h"
#include "platform/user/Messages.h"
#include "platform/user/Window.h"

using platform::clipboard::DataKind;
using platform::clipboard::FreeData;
using platform::clipboard::IsValidData;
using platform::clipboard::KindOf;

namespace {

struct Entry {
    UINT format = 0;
    HANDLE h = nullptr;  // owned; null while the format waits to be rendered
};

struct ClipboardState {
    bool open = false;
    HWND opener = nullptr;  // the window holding it open; null also for an opener without one
    HWND owner = nullptr;
    bool bSet = false;        // data was set since it was opened
    std::vector<Entry> data;  // owned, freed by ReleaseAll
    // The owner being asked to render (WM_RENDERFORMAT or WM_RENDERALLFORMATS):
    // it may set data without opening the clipboard meanwhile.
    HWND renderer = nullptr;
};

void DropDelayed(ClipboardState& state)
{
    std::erase_if(state.data, [](const Entry& entry) { return entry.h == nullptr; });
}

// Never destroyed, like the memory blocks it holds. Window handles are never
// reused, so a window destroyed since it opened or owned the clipboard is
// noticed here, at the next call: the clipboard it held open is closed, the
// ownership it had goes (the data stays, but for formats it never rendered).
ClipboardState& State()
{
    static auto* state = new ClipboardState;
    if (state->opener != nullptr && !IsWindow(state->opener)) {
        state->open = false;
        state->opener = nullptr;
    }
    if (state->owner != nullptr && !IsWindow(state->owner)) {
        state->owner = nullptr;
        DropDelayed(*state);
    }
    return *state;
}

std::vector<Entry>::iterator Find(ClipboardState& state, UINT format)
{
    return std::find_if(state.data.begin(), state.data.end(),
                        [format](const Entry& entry) { return entry.format == format; });
}

bool IsHeld(const std::vector<Entry>& data, HANDLE h)
{
    return std::any_of(data.begin(), data.end(), [h](const Entry& entry) { return entry.h == h; });
}

void ReleaseAll(ClipboardState& state)
{
    std::vector<Entry> data = std::move(state.data);
    state.data.clear();
    while (!data.empty()) {
        const Entry entry = data.back();
        data.pop_back();
        if (entry.h != nullptr && !IsHeld(data, entry.h))
            FreeData(entry.format, entry.h);
    }
}

// Sends a clipboard message to a window of ours. What its procedure throws
// stays here: the clipboard's callers are C-style calls, a desktop host's
// callbacks among them.
void Notify(HWND hwnd, UINT message, WPARAM wParam)
{
    try {
        SendMessage(hwnd, message, wParam, 0);
    } catch (...) {
    }
}

// Tells the owner its data goes.
void NotifyDestroy(ClipboardState& state)
{
    if (HWND owner = state.owner; owner != nullptr)
        Notify(owner, WM_DESTROYCLIPBOARD, 0);
}

// Whether data another program's format brought in is sound (see
// IsSoundClipboardBlock).
bool IsSoundDesktopData(UINT format, HANDLE h)
{
    if (KindOf(format) == DataKind::Private || !IsValidData(format, h))
        return false;
    return KindOf(format) != DataKind::GlobalBlock || platform::IsSoundClipboardBlock(format, h);
}

// Asks the owner for a format waiting to be rendered; the data it set, or
// null (and the format dropped) when it set none.
HANDLE Render(UINT format)
{
    ClipboardState& state = State();
    if (state.renderer != nullptr)
        return nullptr;  // a read while the owner renders: it has nothing to give yet
    HWND owner = state.owner;
    HANDLE hDesktop = nullptr;
    if (owner != nullptr) {
        state.renderer = owner;
        Notify(owner, WM_RENDERFORMAT, format);
    } else {
        // Listed by another program: the host brings it in.
        try {
            hDesktop = platform::GetHost().RenderDesktopFormat(format);
        } catch (...) {
            hDesktop = nullptr;
        }
    }
    ClipboardState& after = State();
    after.renderer = nullptr;
    auto found = Find(after, format);
    if (hDesktop != nullptr) {
        // Kept only where the format still waits (the host's loop may have
        // brought another program's list meanwhile) and the data is sound.
        if (found != after.data.end() && found->h == nullptr && after.owner == nullptr
            && IsSoundDesktopData(format, hDesktop)) {
            found->h = hDesktop;
            return hDesktop;
        }
        FreeData(format, hDesktop);
    }
    if (found == after.data.end())
        return nullptr;
    if (found->h == nullptr)
        after.data.erase(found);
    else
        return found->h;
    return nullptr;
}

HANDLE DataOf(UINT format)
{
    ClipboardState& state = State();
    auto found = Find(state, format);
    if (found == state.data.end())
        return nullptr;
    if (found->h != nullptr)
        return found->h;
    return Render(format);
}

}  // namespace

BOOL OpenClipboard(HWND hWndNewOwner)
{
    if (hWndNewOwner != nullptr && !IsWindow(hWndNewOwner))
        return FALSE;
    if (State().open)
        return State().opener == hWndNewOwner;
    // What another program copied shows as the clipboard's data from now on.
    platform::GetHost().ClipboardNeeded();
    ClipboardState& state = State();
    if (state.open)
        return state.opener == hWndNewOwner;
    state.open = true;
    state.opener = hWndNewOwner;
    state.bSet = false;
    return TRUE;
}

BOOL CloseClipboard()
{
    ClipboardState& state = State();
    if (!state.open)
        return FALSE;
    state.open = false;
    state.opener = nullptr;
    if (state.bSet && state.owner != nullptr) {
        state.bSet = false;
        platform::GetHost().ClipboardChanged();
    }
    return TRUE;
}

BOOL EmptyClipboard()
{
    if (!State().open)
        return FALSE;
    NotifyDestroy(State());
    ClipboardState& state = State();
    if (!state.open)
        return FALSE;  // the owner's handler took the opener's window with it
    ReleaseAll(state);
    state.owner = state.opener;
    state.bSet = true;
    return TRUE;
}

HANDLE SetClipboardData(UINT uFormat, HANDLE hMem)
{
    ClipboardState& state = State();
    const bool bRendering = state.renderer != nullptr && state.renderer == state.owner;
    if ((!state.open && !bRendering) || !state.owner || KindOf(uFormat) == DataKind::Refused
        || (hMem != nullptr && !IsValidData(uFormat, hMem)))
        return nullptr;
    auto found = Find(state, uFormat);
    // A format rendered on request changes nothing a host offers.
    if (!bRendering)
        state.bSet = true;
    if (found == state.data.end()) {
        state.data.push_back({uFormat, hMem});
    } else if (found->h != hMem) {
        HANDLE old = found->h;
        found->h = hMem;
        if (old != nullptr && !IsHeld(state.data, old))
            FreeData(uFormat, old);
    }
    return hMem;
}

HANDLE GetClipboardData(UINT uFormat)
{
    if (!State().open)
        return nullptr;
    return DataOf(uFormat);
}

BOOL IsClipboardFormatAvailable(UINT format)
{
    if (!State().open)
        platform::GetHost().ClipboardNeeded();
    ClipboardState& state = State();
    return Find(state, format) != state.data.end();
}

UINT EnumClipboardFormats(UINT format)
{
    ClipboardState& state = State();
    if (!state.open || state.data.empty())
        return 0;
    if (format == 0)
        return state.data.front().format;
    auto found = Find(state, format);
    if (found == state.data.end() || found + 1 == state.data.end())
        return 0;
    return (found + 1)->format;
}

int CountClipboardFormats()
{
    return static_cast<int>(State().data.size());
}

HWND GetClipboardOwner()
{
    return State().owner;
}

HWND GetOpenClipboardWindow()
{
    return State().opener;
}

namespace platform {

void ResetClipboard()
{
    // The owner lets go of what it keeps for the data (a data object on the
    // clipboard among them).
    NotifyDestroy(State());
    ClipboardState& state = State();
    ReleaseAll(state);
    state = ClipboardState();
}

void SetClipboardFromDesktop(const std::vector<std::pair<UINT, HANDLE>>& data)
{
    NotifyDestroy(State());
    ClipboardState& state = State();
    ReleaseAll(state);
    state.owner = nullptr;
    std::vector<std::pair<UINT, HANDLE>> refused;
    for (const auto& [format, h] : data) {
        if (h == nullptr) {
            // Listed: brought in by the host when first read.
            if (KindOf(format) != DataKind::Private && KindOf(format) != DataKind::Refused
                && Find(state, format) == state.data.end())
                state.data.push_back({format, nullptr});
            continue;
        }
        if (KindOf(format) != DataKind::Private && Find(state, format) == state.data.end()
            && IsSoundClipboardBlock(format, h))
            state.data.push_back({format, h});
        else if (KindOf(format) != DataKind::Private && IsValidData(format, h))
            refused.emplace_back(format, h);
    }
    // What was refused is freed, but for a handle a kept format shares.
    for (size_t i = 0; i < refused.size(); ++i) {
        const auto [format, h] = refused[i];
        const bool bLater = std::any_of(refused.begin() + static_cast<std::ptrdiff_t>(i) + 1, refused.end(),
                                        [handle = h](const auto& other) { return other.second == handle; });
        if (!IsHeld(state.data, h) && !bLater)
            FreeData(format, h);
    }
}

HANDLE PeekClipboardData(UINT format)
{
    try {
        return DataOf(format);
    } catch (...) {
        return nullptr;
    }
}

std::vector<UINT> ClipboardFormatList()
{
    std::vector<UINT> formats;
    for (const Entry& entry : State().data)
        formats.push_back(entry.format);
    return formats;
}

bool IsClipboardFormatDelayed(UINT format)
{
    ClipboardState& state = State();
    auto found = Find(state, format);
    return found != state.data.end() && found->h == nullptr;
}

void ClipboardWindowDestroying(HWND hWnd)
{
    ClipboardState& state = State();
    HWND owner = state.owner;
    if (hWnd == nullptr || owner == nullptr || (owner != hWnd && !IsChild(hWnd, owner))
        || !IsHeld(state.data, nullptr))
        return;
    if (state.renderer == nullptr) {
        state.renderer = owner;
        Notify(owner, WM_RENDERALLFORMATS, 0);
        State().renderer = nullptr;
    }
    DropDelayed(State());
}

}  // namespace platform
