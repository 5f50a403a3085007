// Accelerator tables: a registry of live tables (so a destroyed or made-up
// handle fails the call), shared tables loaded from resources, and the
// lookup of key and character messages.
#include "platform/user/Accelerator.h"

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/base/Resource.h"
#include "platform/user/ControlInternal.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Messages.h"
#include "platform/user/Window.h"

namespace {

// Loading and creating both build a heap table and pass it to Register, which files it under a
// handle that is the table's own address. The destroy, copy and translate calls go through Lookup
// first, so a handle is only a key to search for and is not dereferenced until it is found. Loaded
// tables are also remembered by resource record, and their shared flag keeps them from being
// destroyed. Both maps live for the whole process and have no lock, so calls must not overlap
// between threads.
constexpr int kMaxEntries = 32767;

struct AcceleratorTable {
    std::vector<ACCEL> entries;
    bool bShared = false;
};

// The map owns the tables through unique_ptr, so a rehash moves the pointers but not the tables,
// and handles stay valid.
std::unordered_map<HACCEL, std::unique_ptr<AcceleratorTable>>& Registry()
{
    static std::unordered_map<HACCEL, std::unique_ptr<AcceleratorTable>> s_tables;
    return s_tables;
}

// The loaded tables, by their resource record.
std::unordered_map<const platform::AcceleratorTableResource*, HACCEL>& Loaded()
{
    static std::unordered_map<const platform::AcceleratorTableResource*, HACCEL> s_loaded;
    return s_loaded;
}

AcceleratorTable* Lookup(HACCEL hAccel)
{
    auto it = Registry().find(hAccel);
    return it == Registry().end() ? nullptr : it->second.get();
}

HACCEL Register(std::unique_ptr<AcceleratorTable> table)
{
    // Taken before the move below, which leaves table null.
    auto handle = reinterpret_cast<HACCEL>(table.get());
    Registry().emplace(handle, std::move(table));
    return handle;
}

bool Down(UINT vk)
{
    return GetKeyState(static_cast<int>(vk)) < 0;
}

}  // namespace

HACCEL LoadAccelerators(HINSTANCE hInstance, LPCTSTR lpTableName)
{
    UINT nID = 0;
    if (lpTableName == nullptr || !platform::ResourceNumber(lpTableName, nID))
        return nullptr;
    const platform::AcceleratorTableResource* resource =
        platform::FindAcceleratorTableResource(hInstance, nID);
    if (resource == nullptr)
        return nullptr;
    // The remembered handle cannot go stale, because DestroyAcceleratorTable refuses shared
    // tables.
    if (auto it = Loaded().find(resource); it != Loaded().end())
        return it->second;
    auto table = std::make_unique<AcceleratorTable>();
    table->bShared = true;
    // A record without entries still gives a valid handle, to an empty table that matches no key.
    for (size_t i = 0; resource->entries != nullptr && i < resource->entryCount; ++i) {
        const platform::AcceleratorResourceEntry& entry = resource->entries[i];
        table->entries.push_back(ACCEL{entry.fVirt, entry.key, entry.cmd});
    }
    HACCEL handle = Register(std::move(table));
    Loaded().emplace(resource, handle);
    return handle;
}

HACCEL CreateAcceleratorTable(const ACCEL* paccel, int cAccel)
{
    if (paccel == nullptr || cAccel <= 0 || cAccel > kMaxEntries)
        return nullptr;
    auto table = std::make_unique<AcceleratorTable>();
    table->entries.assign(paccel, paccel + cAccel);
    return Register(std::move(table));
}

BOOL DestroyAcceleratorTable(HACCEL hAccel)
{
    AcceleratorTable* table = Lookup(hAccel);
    if (table == nullptr || table->bShared)
        return FALSE;
    Registry().erase(hAccel);
    return TRUE;
}

int CopyAcceleratorTable(HACCEL hAccelSrc, ACCEL* lpAccelDst, int cAccelEntries)
{
    const AcceleratorTable* table = Lookup(hAccelSrc);
    if (table == nullptr)
        return 0;
    const int count = static_cast<int>(table->entries.size());
    if (lpAccelDst == nullptr)
        return count;
    // With 5 entries, a room of 3 copies 3, 9 copies 5, and a negative one copies none.
    const int copied = cAccelEntries < count ? (cAccelEntries > 0 ? cAccelEntries : 0) : count;
    for (int i = 0; i < copied; ++i)
        lpAccelDst[i] = table->entries[static_cast<size_t>(i)];
    return copied;
}

int TranslateAccelerator(HWND hWnd, HACCEL hAccTable, MSG* lpMsg)
{
    const AcceleratorTable* table = Lookup(hAccTable);
    if (table == nullptr || lpMsg == nullptr || !IsWindow(hWnd))
        return 0;
    const UINT message = lpMsg->message;
    const bool bKey = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
    const bool bChar = message == WM_CHAR || message == WM_SYSCHAR;
    if (!bKey && !bChar)
        return 0;
    const bool bAlt = Down(VK_MENU);
    BYTE modifiers = bAlt ? FALT : 0;
    if (Down(VK_SHIFT))
        modifiers |= FSHIFT;
    if (Down(VK_CONTROL))
        modifiers |= FCONTROL;
    for (const ACCEL& entry : table->entries) {
        // The whole wParam is compared, so a value above 0xFFFF matches no entry.
        if (entry.key != lpMsg->wParam)
            continue;
        bool bMatch = false;
        // The mask drops FVIRTKEY and FNOINVERT, leaving an exact comparison. With Ctrl and Shift
        // down modifiers is 0x0C: an entry of 0x0D matches, one of 0x09 (Ctrl alone) does not.
        if ((entry.fVirt & FVIRTKEY) != 0)
            bMatch = bKey && (entry.fVirt & (FSHIFT | FCONTROL | FALT)) == modifiers;
        else  // a character already says Shift and Ctrl
            bMatch = bChar && ((entry.fVirt & FALT) != 0) == bAlt;
        if (!bMatch)
            continue;
        // The first match wins; the table may go while the command runs.
        const WORD cmd = entry.cmd;
        // The handler runs before this returns, and its result is ignored: the key counts as used
        // once an entry matches. Command 100 arrives as wParam 0x00010064.
        SendMessage(hWnd, WM_COMMAND, MAKEWPARAM(cmd, 1), 0);
        return 1;
    }
    return 0;
}
