// Zeroed blocks: the heap below a threshold, mapped and populated pages
// above it.
#include "engine/cells/ZeroedBlock.h"

#include <sys/mman.h>

#include <cstdlib>
#include <new>

namespace {

// Below this the heap's zeroing is as cheap and keeps small maps compact.
constexpr size_t kMappedFrom = size_t{256} << 10;

}  // namespace

void* AllocateZeroed(size_t nBytes)
{
    if (nBytes < kMappedFrom) {
        void* p = std::calloc(1, nBytes == 0 ? 1 : nBytes);
        if (p == nullptr)
            throw std::bad_alloc();
        return p;
    }
    // Anonymous pages are zeroed by the kernel; MAP_POPULATE only saves the
    // traps, and a kernel that ignores it leaves the block correct.
    void* p =
        mmap(nullptr, nBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (p == MAP_FAILED)
        throw std::bad_alloc();
    return p;
}

void FreeZeroed(void* p, size_t nBytes) noexcept
{
    if (p == nullptr)
        return;
    if (nBytes < kMappedFrom)
        std::free(p);
    else
        munmap(p, nBytes);
}
