// Zeroed memory for the large tables of a recalculation. A table that
// grows to megabytes is touched all over at once when it is rehashed; its
// pages are faulted in with the allocation, in one call, rather than one
// trap at a time on first touch (on a virtual machine a trap can cost tens
// of microseconds). Small blocks come from the heap.
#pragma once

#include <cstddef>

// Throws std::bad_alloc when no memory is left.
void* AllocateZeroed(size_t nBytes);
// Takes the size given to AllocateZeroed.
void FreeZeroed(void* p, size_t nBytes) noexcept;
