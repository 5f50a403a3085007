// Global memory blocks (see GlobalMemory.h). Each block is one area, malloc'd
// or (from 1 MiB on) mapped with large pages: a small header (magic, flags,
// lock count, size) followed by the bytes, whose address is the handle. Live
// blocks are also kept in a set, so a handle is known valid before its header
// is read: a stale or foreign pointer is never dereferenced.
#include "platform/base/GlobalMemory.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <unordered_set>

#include "platform/base/LargePages.h"

namespace {

constexpr uint32_t kMagic = 0x424D474B;  // "KGMB"
constexpr size_t kMaxBytes = size_t(1) << 30;

struct alignas(16) BlockHeader {
    uint32_t magic = kMagic;
    uint32_t flags = 0;
    uint32_t lockCount = 0;
    size_t size = 0;
    size_t mapped = 0;  // the mapping's length for a large block, else 0
};
static_assert(sizeof(BlockHeader) % 16 == 0, "the bytes after the header keep malloc's alignment");

struct Registry {
    std::mutex mutex;
    std::unordered_set<const void*> live;
};

// Never destroyed: blocks may be freed by other objects' static destructors.
Registry& TheRegistry()
{
    static Registry* registry = new Registry;
    return *registry;
}

void* BytesOf(BlockHeader* header)
{
    return header + 1;
}

// A block's area. Large blocks are mapped on their own: the clipboard and
// drags hand blocks of many MiB around, and on the heap each would be fresh
// pages faulted in 4 KiB at a time. The header is constructed by the caller.
void* NewArea(size_t dwBytes, size_t& mapped)
{
    const size_t nArea = sizeof(BlockHeader) + dwBytes;
    mapped = 0;
    if (nArea < platform::kLargePagesFrom)
        return std::malloc(nArea);
    void* area = platform::MapLargePages(nArea);
    if (area != nullptr)
        mapped = nArea;
    return area;
}

void FreeArea(BlockHeader* header)
{
    if (header->mapped != 0)
        platform::UnmapLargePages(header, header->mapped);
    else
        std::free(header);
}

// The area resized to hold dwBytes, its bytes kept; null on failure, the old
// area then untouched. The header is kept (its size field is the caller's).
BlockHeader* ResizedArea(BlockHeader* header, size_t dwBytes)
{
    const size_t nArea = sizeof(BlockHeader) + dwBytes;
    const bool bLarge = nArea >= platform::kLargePagesFrom;
    if (header->mapped == 0 && !bLarge)
        return static_cast<BlockHeader*>(std::realloc(header, nArea));
    if (header->mapped != 0 && bLarge) {
        auto* moved = static_cast<BlockHeader*>(platform::RemapLargePages(header, header->mapped, nArea));
        if (moved != nullptr)
            moved->mapped = nArea;
        return moved;
    }
    // Between the heap and a mapping: a new area and a copy.
    size_t mapped = 0;
    auto* area = static_cast<BlockHeader*>(NewArea(dwBytes, mapped));
    if (area == nullptr)
        return nullptr;
    std::memcpy(area, header, sizeof(BlockHeader) + std::min(header->size, dwBytes));
    area->mapped = mapped;
    FreeArea(header);
    return area;
}

// The header of a live block, or null. The caller holds the mutex.
BlockHeader* Lookup(Registry& registry, const void* handle)
{
    if (!handle || registry.live.find(handle) == registry.live.end())
        return nullptr;
    auto* header = static_cast<BlockHeader*>(const_cast<void*>(handle)) - 1;
    return header->magic == kMagic ? header : nullptr;
}

}  // namespace

HGLOBAL GlobalAlloc(UINT uFlags, size_t dwBytes)
{
    if (dwBytes > kMaxBytes)
        return nullptr;
    size_t mapped = 0;
    void* area = NewArea(dwBytes, mapped);
    if (!area)
        return nullptr;
    auto* header = new (area) BlockHeader;
    header->flags = uFlags & GMEM_MOVEABLE;
    header->size = dwBytes;
    header->mapped = mapped;
    void* bytes = BytesOf(header);
    // A fresh mapping is zeroed already.
    if ((uFlags & GMEM_ZEROINIT) && mapped == 0)
        std::memset(bytes, 0, dwBytes);
    Registry& registry = TheRegistry();
    try {
        std::lock_guard<std::mutex> lock(registry.mutex);
        registry.live.insert(bytes);
    } catch (...) {
        FreeArea(header);
        return nullptr;
    }
    return bytes;
}

LPVOID GlobalLock(HGLOBAL hMem)
{
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    BlockHeader* header = Lookup(registry, hMem);
    if (!header)
        return nullptr;
    if ((header->flags & GMEM_MOVEABLE) && header->lockCount < GMEM_LOCKCOUNT)
        ++header->lockCount;
    return hMem;
}

BOOL GlobalUnlock(HGLOBAL hMem)
{
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    BlockHeader* header = Lookup(registry, hMem);
    if (!header || header->lockCount == 0)
        return FALSE;
    --header->lockCount;
    return header->lockCount > 0 ? TRUE : FALSE;
}

size_t GlobalSize(HGLOBAL hMem)
{
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    BlockHeader* header = Lookup(registry, hMem);
    return header ? header->size : 0;
}

HGLOBAL GlobalReAlloc(HGLOBAL hMem, size_t dwBytes, UINT uFlags)
{
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    BlockHeader* header = Lookup(registry, hMem);
    if (!header)
        return nullptr;
    if (uFlags & GMEM_MODIFY) {
        if (uFlags & GMEM_MOVEABLE)
            header->flags |= GMEM_MOVEABLE;
        return hMem;
    }
    if (dwBytes > kMaxBytes)
        return nullptr;
    const size_t oldSize = header->size;
    void* area = ResizedArea(header, dwBytes);
    if (!area)
        return nullptr;
    // The set's node is reused for the new address: nothing is allocated
    // once the block has moved, so nothing can fail there.
    auto node = registry.live.extract(hMem);
    header = static_cast<BlockHeader*>(area);
    header->size = dwBytes;
    void* bytes = BytesOf(header);
    if ((uFlags & GMEM_ZEROINIT) && dwBytes > oldSize)
        std::memset(static_cast<BYTE*>(bytes) + oldSize, 0, dwBytes - oldSize);
    node.value() = bytes;
    registry.live.insert(std::move(node));
    return bytes;
}

HGLOBAL GlobalFree(HGLOBAL hMem)
{
    if (!hMem)
        return nullptr;
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    BlockHeader* header = Lookup(registry, hMem);
    if (!header)
        return hMem;
    registry.live.erase(hMem);
    header->magic = 0;
    FreeArea(header);
    return nullptr;
}

UINT GlobalFlags(HGLOBAL hMem)
{
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    BlockHeader* header = Lookup(registry, hMem);
    return header ? (header->lockCount & GMEM_LOCKCOUNT) : GMEM_INVALID_HANDLE;
}

HGLOBAL GlobalHandle(LPCVOID pMem)
{
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    return Lookup(registry, pMem) ? const_cast<void*>(pMem) : nullptr;
}
