// The formulas' arena: one for the process, never given back (its chunks
// serve the next page), behind a lock.
#include "engine/cells/FormulaMemory.h"

#include <mutex>
#include <new>

#include "engine/cells/RegistryArena.h"

#if defined(__SANITIZE_ADDRESS__)
#define KESTRAV_FORMULA_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KESTRAV_FORMULA_HEAP 1
#endif
#endif

namespace {

#ifndef KESTRAV_FORMULA_HEAP
struct CFormulaArena {
    std::mutex lock;
    CRegistryArena arena;
};

// Made on first use and never destroyed: formulas of static objects may be
// freed after every other static is gone.
CFormulaArena& TheArena()
{
    static CFormulaArena* pArena = new CFormulaArena;
    return *pArena;
}
#endif

}  // namespace

void* AllocateFormulaMemory(size_t nBytes)
{
#ifdef KESTRAV_FORMULA_HEAP
    return ::operator new(nBytes);
#else
    CFormulaArena& a = TheArena();
    std::lock_guard<std::mutex> guard(a.lock);
    return a.arena.Allocate(nBytes);
#endif
}

void FreeFormulaMemory(void* p, size_t nBytes) noexcept
{
#ifdef KESTRAV_FORMULA_HEAP
    // Sized, so that the sanitizers check the size; clang offers sized
    // deallocation only when asked for it.
#ifdef __cpp_sized_deallocation
    ::operator delete(p, nBytes);
#else
    (void)nBytes;
    ::operator delete(p);
#endif
#else
    if (p == nullptr)
        return;
    CFormulaArena& a = TheArena();
    std::lock_guard<std::mutex> guard(a.lock);
    a.arena.Deallocate(p, nBytes);
#endif
}
