// The registry of drop targets by window, the search for the nearest target
// under the pointer, the key state drag calls carry, and the effects told to
// peers in other processes.
#include "platform/ole/DragDrop.h"

#include <algorithm>
#include <vector>

#include "platform/ole/DragDropInternal.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Window.h"

namespace platform::ole {
namespace {

// Holds at most one entry per window, since RegisterDragDrop refuses a second, and each entry
// carries one reference to its target. nSerial is the last number handed out; it is raised before
// use, so the first registration gets 1.
struct Registry {
    std::vector<DropTargetEntry> entries;
    unsigned nSerial = 0;
};

Registry& TheRegistry()
{
    static Registry s_registry;
    return s_registry;
}

// Registrations of windows destroyed without RevokeDragDrop go, and their
// references with them. Released after the list is consistent, since a
// release may run any code.
void ForgetDeadWindows()
{
    std::vector<IDropTarget*> dead;
    auto& entries = TheRegistry().entries;
    std::erase_if(entries, [&](const DropTargetEntry& e) {
        if (IsWindow(e.hwnd))
            return false;
        dead.push_back(e.pTarget);
        return true;
    });
    for (IDropTarget* p : dead)
        p->Release();
}

// The pointer leads into the vector, so adding or erasing an entry may leave it dangling; use or
// copy the entry before any call that may do so.
const DropTargetEntry* EntryOf(HWND hwnd)
{
    for (const DropTargetEntry& e : TheRegistry().entries) {
        if (e.hwnd == hwnd)
            return &e;
    }
    return nullptr;
}

}  // namespace

// The answer is a copy, so it outlives changes to the registry, but its pTarget carries no
// reference of its own. Check it with IsStillRegistered before a later call.
std::optional<DropTargetEntry> FindDropTargetEntry(HWND hwnd)
{
    ForgetDeadWindows();
    for (HWND h = hwnd; h != nullptr && IsWindow(h);) {
        if (const DropTargetEntry* e = EntryOf(h))
            return *e;
        // The climb ends at the first window without WS_CHILD, because GetParent on a popup can
        // give its owner, whose target must not stand in for the popup's.
        if (!(GetWindowLong(h, GWL_STYLE) & WS_CHILD))
            break;
        h = GetParent(h);
    }
    return std::nullopt;
}

bool IsStillRegistered(const DropTargetEntry& entry)
{
    if (!IsWindow(entry.hwnd))
        return false;
    const DropTargetEntry* e = EntryOf(entry.hwnd);
    // The window alone is not enough: if it was entered under serial 3, then revoked and
    // registered again as 4, the old entry no longer counts, even with the same target.
    return e != nullptr && e->nSerial == entry.nSerial;
}

}  // namespace platform::ole

using namespace platform::ole;

HRESULT RegisterDragDrop(HWND hwnd, IDropTarget* pDropTarget)
{
    ForgetDeadWindows();
    if (!IsWindow(hwnd))
        return DRAGDROP_E_INVALIDHWND;
    if (pDropTarget == nullptr)
        return E_INVALIDARG;
    if (EntryOf(hwnd) != nullptr)
        return DRAGDROP_E_ALREADYREGISTERED;
    pDropTarget->AddRef();
    Registry& registry = TheRegistry();
    registry.entries.push_back({hwnd, pDropTarget, ++registry.nSerial});
    return S_OK;
}

HRESULT RevokeDragDrop(HWND hwnd)
{
    auto& entries = TheRegistry().entries;
    // Searched before dead windows are swept, so a destroyed window still listed is revoked with
    // S_OK.
    auto it = std::find_if(entries.begin(), entries.end(),
                           [hwnd](const DropTargetEntry& e) { return e.hwnd == hwnd; });
    if (it == entries.end()) {
        ForgetDeadWindows();
        return DRAGDROP_E_NOTREGISTERED;
    }
    IDropTarget* p = it->pTarget;
    // Erased before Release, which may run code that changes the registry and would invalidate the
    // iterator.
    entries.erase(it);
    p->Release();
    ForgetDeadWindows();
    return S_OK;
}

IDropTarget* platform::FindDropTarget(HWND hwnd, HWND* phwndTarget)
{
    const auto entry = FindDropTargetEntry(hwnd);
    if (phwndTarget != nullptr)
        *phwndTarget = entry ? entry->hwnd : nullptr;
    return entry ? entry->pTarget : nullptr;
}

// The climb only tests for disabled windows; the answer is the window hit itself, or null when the
// point hits none.
HWND platform::DropWindowAt(POINT ptScreen)
{
    HWND hwnd = WindowFromPoint(ptScreen);
    // A window disabled, or below a disabled one (a modal dialog's owner), takes no drop.
    for (HWND h = hwnd; h != nullptr; h = (GetWindowLong(h, GWL_STYLE) & WS_CHILD) ? GetParent(h) : nullptr) {
        if (!IsWindowEnabled(h))
            return nullptr;
    }
    return hwnd;
}

DWORD platform::CurrentDragKeyState()
{
    static const struct {
        int vk;
        DWORD mk;
    } kKeys[] = {{VK_LBUTTON, MK_LBUTTON}, {VK_RBUTTON, MK_RBUTTON}, {VK_MBUTTON, MK_MBUTTON},
                 {VK_SHIFT, MK_SHIFT},     {VK_CONTROL, MK_CONTROL}, {VK_MENU, MK_ALT}};
    DWORD state = 0;
    for (const auto& key : kKeys) {
        // The high bit of the result, its sign, means the key is down; the low toggle bit plays no
        // part.
        if (GetKeyState(key.vk) < 0)
            state |= key.mk;
    }
    return state;
}

DWORD platform::CrossProcessDropEffect(DWORD effect)
{
    constexpr DWORD kStandard = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK | DROPEFFECT_SCROLL;
    // For example, 0x14 keeps the link bit (4) here and gains copy (1) below, giving 5; 0x30 keeps
    // nothing here and ends as copy and move, 3.
    DWORD out = effect & kStandard;
    if (effect & (0x10u | 0x40u))
        out |= DROPEFFECT_COPY;
    if (effect & (0x20u | 0x80u))
        out |= DROPEFFECT_MOVE;
    return out;
}
