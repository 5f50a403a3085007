// The memory of compiled formulas. Preparing a page compiles a formula for
// nearly every placed cell, and each keeps a block of nodes and its list
// object: they are cut from an arena that the process shares, by size, and a
// freed block waits for the next of its size, so that a page's formulas
// neither cost an allocation each nor fault their pages in one at a time.
// A lock guards the arena: the engine compiles on the main thread, but
// nothing stops a test or a tool from compiling on another. Under the
// address sanitizer the heap serves instead, so that it keeps watching
// every block.
#pragma once

#include <cstddef>
#include <vector>

void* AllocateFormulaMemory(size_t nBytes);
// Takes the size given to AllocateFormulaMemory.
void FreeFormulaMemory(void* p, size_t nBytes) noexcept;

// A standard allocator over that memory.
template <typename T>
class CFormulaAllocator {
public:
    using value_type = T;
    CFormulaAllocator() noexcept = default;
    template <typename U>
    CFormulaAllocator(const CFormulaAllocator<U>&) noexcept
    {
    }
    T* allocate(size_t n) { return static_cast<T*>(AllocateFormulaMemory(n * sizeof(T))); }
    void deallocate(T* p, size_t n) noexcept { FreeFormulaMemory(p, n * sizeof(T)); }
    template <typename U>
    bool operator==(const CFormulaAllocator<U>&) const noexcept
    {
        return true;
    }
};

template <typename T>
using CFormulaVector = std::vector<T, CFormulaAllocator<T>>;
