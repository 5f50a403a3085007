// The process's clipboard (see Clipboard.h): who holds it open, who owns it,
// and the data of each format in order of setting. The clipboard frees what
// it holds, each handle once even when several formats share it.
#include "platform/ole/Clipboard.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/base/GlobalMemory.h"
#include "platform/gdi/Gdi.h"
#include "platform/host/Host.h"
#include "platform/user/Window.h"

namespace {

enum class DataKind { Refused, GlobalBlock, GdiObject };

struct ClipboardState {
    bool open = false;
    HWND opener = nullptr;  // the window holding it open; null also for an opener without one
    HWND owner = nullptr;
    bool bSet = false;                          // data was set since it was opened
    std::vector<std::pair<UINT, HANDLE>> data;  // owned, freed by Release
};

// Never destroyed, like the memory blocks it holds. Window handles are never
// reused, so a window destroyed since it opened or owned the clipboard is
// noticed here, at the next call: the clipboard it held open is closed, the
// ownership it had goes (the data stays).
ClipboardState& State()
{
    static auto* state = new ClipboardState;
    if (state->opener != nullptr && !IsWindow(state->opener)) {
        state->open = false;
        state->opener = nullptr;
    }
    if (state->owner != nullptr && !IsWindow(state->owner))
        state->owner = nullptr;
    return *state;
}

DataKind KindOf(UINT format)
{
    if (format == 0 || format == CF_METAFILEPICT || format == CF_ENHMETAFILE)
        return DataKind::Refused;  // FIXME(issue 48): metafile data on the clipboard
    if (format >= CF_PRIVATEFIRST && format <= CF_PRIVATELAST)
        return DataKind::Refused;  // FIXME(issue 48): its owner frees it, which needs clipboard messages
    if (format == CF_BITMAP || format == CF_PALETTE || (format >= CF_GDIOBJFIRST && format <= CF_GDIOBJLAST))
        return DataKind::GdiObject;
    return DataKind::GlobalBlock;
}

bool IsValidData(UINT format, DataKind kind, HANDLE h)
{
    if (kind == DataKind::GlobalBlock)
        return GlobalFlags(h) != GMEM_INVALID_HANDLE;
    const int type = GetObjectType(h);
    if (format == CF_BITMAP)
        return type == OBJ_BITMAP;
    if (format == CF_PALETTE)
        return type == OBJ_PAL;
    return type != 0;
}

void Free(UINT format, HANDLE h)
{
    if (KindOf(format) == DataKind::GdiObject)
        DeleteObject(h);  // fails, leaving the object, only while a DC has it selected
    else
        GlobalFree(h);
}

bool IsHeld(const std::vector<std::pair<UINT, HANDLE>>& data, HANDLE h)
{
    return std::any_of(data.begin(), data.end(), [h](const auto& entry) { return entry.second == h; });
}

void ReleaseAll(ClipboardState& state)
{
    std::vector<std::pair<UINT, HANDLE>> data = std::move(state.data);
    state.data.clear();
    while (!data.empty()) {
        const auto [format, h] = data.back();
        data.pop_back();
        if (!IsHeld(data, h))
            Free(format, h);
    }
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
    ClipboardState& state = State();
    if (!state.open)
        return FALSE;
    ReleaseAll(state);
    state.owner = state.opener;
    state.bSet = true;
    return TRUE;
}

HANDLE SetClipboardData(UINT uFormat, HANDLE hMem)
{
    ClipboardState& state = State();
    const DataKind kind = KindOf(uFormat);
    if (!state.open || !state.owner || !hMem || kind == DataKind::Refused
        || !IsValidData(uFormat, kind, hMem))
        return nullptr;
    auto found = std::find_if(state.data.begin(), state.data.end(),
                              [uFormat](const auto& entry) { return entry.first == uFormat; });
    state.bSet = true;
    if (found == state.data.end()) {
        state.data.emplace_back(uFormat, hMem);
    } else if (found->second != hMem) {
        HANDLE old = found->second;
        found->second = hMem;
        if (!IsHeld(state.data, old))
            Free(uFormat, old);
    }
    return hMem;
}

HANDLE GetClipboardData(UINT uFormat)
{
    ClipboardState& state = State();
    if (!state.open)
        return nullptr;
    for (const auto& [format, h] : state.data) {
        if (format == uFormat)
            return h;
    }
    return nullptr;
}

BOOL IsClipboardFormatAvailable(UINT format)
{
    if (!State().open)
        platform::GetHost().ClipboardNeeded();
    const ClipboardState& state = State();
    return std::any_of(state.data.begin(), state.data.end(),
                       [format](const auto& entry) { return entry.first == format; });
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
    ClipboardState& state = State();
    ReleaseAll(state);
    state = ClipboardState();
}

void SetClipboardFromDesktop(const std::vector<std::pair<UINT, HANDLE>>& data)
{
    ClipboardState& state = State();
    ReleaseAll(state);
    state.owner = nullptr;
    for (const auto& [format, h] : data) {
        if (h != nullptr && KindOf(format) == DataKind::GlobalBlock
            && IsValidData(format, DataKind::GlobalBlock, h))
            state.data.emplace_back(format, h);
    }
}

HANDLE PeekClipboardData(UINT format)
{
    for (const auto& [id, h] : State().data) {
        if (id == format)
            return h;
    }
    return nullptr;
}

}  // namespace platform
