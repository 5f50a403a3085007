// Zeroed blocks: the heap below a threshold, mapped and populated pages
// above it, huge pages from their size on.
#include "engine/cells/ZeroedBlock.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

// Below this the heap's zeroing is as cheap and keeps small maps compact.
constexpr size_t kMappedFrom = size_t{256} << 10;
// The size of a huge page on x86-64.
constexpr size_t kHugePage = size_t{2} << 20;

// A block of whole huge pages where the kernel gives them: the chunks of the
// arenas and the tables of a large page's registry are written all over while
// the page is prepared, and with 4 KB pages the kernel zeroes and maps them a
// page at a time and every few records costs a TLB miss. The block is aligned
// to a huge page, the mapping around it given back; a kernel that refuses the
// advice leaves ordinary pages, faulted in on first touch.
void* MapHugePages(size_t nBytes)
{
    // The mapping given back behind the block starts on a page boundary.
    const auto nPage = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    const size_t nLength = (nBytes + nPage - 1) / nPage * nPage;
    const size_t nMapped = nLength + kHugePage;
    void* pRaw = mmap(nullptr, nMapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pRaw == MAP_FAILED)
        throw std::bad_alloc();
    const auto nRaw = reinterpret_cast<uintptr_t>(pRaw);
    const uintptr_t nAligned = (nRaw + kHugePage - 1) & ~(kHugePage - 1);
    const size_t nHead = nAligned - nRaw;
    if (nHead != 0)
        munmap(pRaw, nHead);
    const size_t nTail = nMapped - nHead - nLength;
    if (nTail != 0)
        munmap(reinterpret_cast<char*>(nAligned) + nLength, nTail);
    void* p = reinterpret_cast<void*>(nAligned);
    madvise(p, nBytes, MADV_HUGEPAGE);
    madvise(p, nBytes, MADV_POPULATE_WRITE);
    return p;
}

}  // namespace

void* AllocateZeroed(size_t nBytes)
{
    if (nBytes < kMappedFrom) {
        void* p = std::calloc(1, nBytes == 0 ? 1 : nBytes);
        if (p == nullptr)
            throw std::bad_alloc();
        return p;
    }
    if (nBytes >= kHugePage)
        return MapHugePages(nBytes);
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
