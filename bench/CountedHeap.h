// The heap a benchmark program holds, counted: the global allocation
// functions replaced by ones that add each block's usable size to g_nHeld
// and keep the peak in g_nPeak. Included by one source of each benchmark
// program that reports its heap (it defines the replacements).
#pragma once

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// The heap this program holds as the allocator hands it out (usable sizes,
// so rounding counts) and its peak since the last reset.
std::atomic<long long> g_nHeld{0};
std::atomic<long long> g_nPeak{0};

void NoteAllocation(void* p)
{
    const long long nHeld = g_nHeld += static_cast<long long>(malloc_usable_size(p));
    long long nPeak = g_nPeak.load(std::memory_order_relaxed);
    while (nHeld > nPeak && !g_nPeak.compare_exchange_weak(nPeak, nHeld)) {}
}

void* CountedAlloc(size_t nSize)
{
    void* p = std::malloc(nSize == 0 ? 1 : nSize);
    if (p == nullptr)
        throw std::bad_alloc();
    NoteAllocation(p);
    return p;
}

void* CountedAlignedAlloc(size_t nSize, std::align_val_t align)
{
    const size_t nAlign = static_cast<size_t>(align);
    void* p = std::aligned_alloc(nAlign, (nSize + nAlign - 1) / nAlign * nAlign);
    if (p == nullptr)
        throw std::bad_alloc();
    NoteAllocation(p);
    return p;
}

void CountedFree(void* p)
{
    if (p == nullptr)
        return;
    g_nHeld -= static_cast<long long>(malloc_usable_size(p));
    std::free(p);
}

}  // namespace

void* operator new(size_t nSize)
{
    return CountedAlloc(nSize);
}
void* operator new[](size_t nSize)
{
    return CountedAlloc(nSize);
}
void* operator new(size_t nSize, std::align_val_t align)
{
    return CountedAlignedAlloc(nSize, align);
}
void* operator new[](size_t nSize, std::align_val_t align)
{
    return CountedAlignedAlloc(nSize, align);
}
void operator delete(void* p) noexcept
{
    CountedFree(p);
}
void operator delete[](void* p) noexcept
{
    CountedFree(p);
}
void operator delete(void* p, size_t) noexcept
{
    CountedFree(p);
}
void operator delete[](void* p, size_t) noexcept
{
    CountedFree(p);
}
void operator delete(void* p, std::align_val_t) noexcept
{
    CountedFree(p);
}
void operator delete[](void* p, std::align_val_t) noexcept
{
    CountedFree(p);
}
void operator delete(void* p, size_t, std::align_val_t) noexcept
{
    CountedFree(p);
}
void operator delete[](void* p, size_t, std::align_val_t) noexcept
{
    CountedFree(p);
}
