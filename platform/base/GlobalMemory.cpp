// Global memory blocks (see GlobalMemory.h). Each block is one malloc'd area:
// a small header (magic, flags, lock count, size) followed by the bytes, whose
// address is the handle. Live blocks are also kept in a set, so a handle is
// known valid before its header is read: a stale or foreign pointer is never
// dereferenced.
#include "platform/base/GlobalMemory.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <unordered_set>

namespace {

constexpr uint32_t kMagic = 0x424D474B;  // "KGMB"
constexpr size_t kMaxBytes = size_t(1) << 30;

struct alignas(16) BlockHeader {
    uint32_t magic = kMagic;
    uint32_t flags = 0;
    uint32_t lockCount = 0;
    size_t size = 0;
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
    void* area = std::malloc(sizeof(BlockHeader) + dwBytes);
    if (!area)
        return nullptr;
    auto* header = new (area) BlockHeader;
    header->flags = uFlags & GMEM_MOVEABLE;
    header->size = dwBytes;
    void* bytes = BytesOf(header);
    if (uFlags & GMEM_ZEROINIT)
        std::memset(bytes, 0, dwBytes);
    Registry& registry = TheRegistry();
    try {
        std::lock_guard<std::mutex> lock(registry.mutex);
        registry.live.insert(bytes);
    } catch (...) {
        std::free(area);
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
    void* area = std::realloc(header, sizeof(BlockHeader) + dwBytes);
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
    std::free(header);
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
