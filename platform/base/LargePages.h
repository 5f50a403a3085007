// Large blocks mapped on their own with the kernel asked for huge pages: a
// first touch then costs one fault per 2 MiB instead of one per 4 KiB, which
// is most of what writing a fresh block of several MiB costs.
#pragma once

#include <cstddef>

namespace platform {

// Blocks from this size on are worth a mapping of their own.
constexpr size_t kLargePagesFrom = size_t(1) << 20;

// A zeroed mapping of at least nBytes in whole huge pages (2 MiB), aligned
// to one; null when the system has no memory for it. Huge pages are only
// advice: the block works the same where the kernel gives none.
void* MapLargePages(size_t nBytes);
// Gives a mapping back; nBytes as it was mapped (or last remapped) with.
void UnmapLargePages(void* p, size_t nBytes);
// Resizes a mapping, moving it when it must (its pages move with it, nothing
// is copied); null on failure, the old mapping then left as it was.
void* RemapLargePages(void* p, size_t nOldBytes, size_t nNewBytes);

}  // namespace platform
