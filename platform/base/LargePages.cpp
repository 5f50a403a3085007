// Large-page mappings (see LargePages.h): anonymous mappings of whole huge
// pages (the kernel backs only those with one), aligned to a huge page by
// mapping one more and giving back the ends. The last huge page is only
// partly used; pages never touched take no memory.
#include "platform/base/LargePages.h"

#include <algorithm>
#include <cstdint>
#include <sys/mman.h>

namespace platform {
namespace {

constexpr size_t kHugePage = size_t(2) << 20;

size_t MappedLength(size_t nBytes)
{
    return (std::max<size_t>(nBytes, 1) + kHugePage - 1) / kHugePage * kHugePage;
}

}  // namespace

void* MapLargePages(size_t nBytes)
{
    const size_t nLength = MappedLength(nBytes);
    const size_t nSlack = kHugePage;
    void* pRaw = mmap(nullptr, nLength + nSlack, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pRaw == MAP_FAILED)
        return nullptr;
    const auto nRaw = reinterpret_cast<uintptr_t>(pRaw);
    const uintptr_t nStart = (nRaw + kHugePage - 1) & ~(kHugePage - 1);
    const size_t nHead = nStart - nRaw;
    if (nHead != 0)
        munmap(pRaw, nHead);
    if (nSlack - nHead != 0)
        munmap(reinterpret_cast<char*>(nStart) + nLength, nSlack - nHead);
    void* p = reinterpret_cast<void*>(nStart);
    (void)madvise(p, nLength, MADV_HUGEPAGE);
    return p;
}

void UnmapLargePages(void* p, size_t nBytes)
{
    if (p != nullptr)
        munmap(p, MappedLength(nBytes));
}

void* RemapLargePages(void* p, size_t nOldBytes, size_t nNewBytes)
{
    const size_t nOld = MappedLength(nOldBytes);
    const size_t nNew = MappedLength(nNewBytes);
    if (nOld == nNew)
        return p;
    void* q = mremap(p, nOld, nNew, MREMAP_MAYMOVE);
    if (q == MAP_FAILED)
        return nullptr;
    (void)madvise(q, nNew, MADV_HUGEPAGE);
    return q;
}

}  // namespace platform
