// Global memory blocks (HGLOBAL): the platform's allocation for data handed
// between subsystems (clipboard and drag data, pictures, file aliases). A
// handle is the address of the block's bytes, so code that uses a fixed
// block's handle as its pointer works; every call validates the handle first.
#pragma once

#include <cstddef>

#include "platform/base/WinTypes.h"

#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_NOCOMPACT 0x0010
#define GMEM_NODISCARD 0x0020
#define GMEM_ZEROINIT 0x0040
#define GMEM_MODIFY 0x0080
#define GMEM_DISCARDABLE 0x0100
#define GMEM_SHARE 0x2000
#define GMEM_DDESHARE 0x2000
#define GMEM_DISCARDED 0x4000
#define GMEM_INVALID_HANDLE 0x8000
#define GMEM_LOCKCOUNT 0x00FF
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)

// Allocates a block of exactly dwBytes (zeroed with GMEM_ZEROINIT). Returns
// null when memory is short or the size is above 1 GiB; never throws.
HGLOBAL GlobalAlloc(UINT uFlags, size_t dwBytes);
// The block's bytes; counts a lock for a moveable block (fixed blocks keep a
// lock count of 0, as on Windows). Null for an invalid handle.
LPVOID GlobalLock(HGLOBAL hMem);
// Removes a lock; TRUE while the block is still locked.
BOOL GlobalUnlock(HGLOBAL hMem);
// The size asked for at allocation; 0 for null or an invalid handle.
size_t GlobalSize(HGLOBAL hMem);
// Resizes a block (GMEM_ZEROINIT zeroes what it grows by). The block may
// move: use the returned handle. On failure returns null and the old handle
// stays valid. GMEM_MODIFY changes only the moveable flag.
HGLOBAL GlobalReAlloc(HGLOBAL hMem, size_t dwBytes, UINT uFlags);
// Frees a block: null on success, the handle when it was not a valid block.
HGLOBAL GlobalFree(HGLOBAL hMem);
// The lock count in the low byte, or GMEM_INVALID_HANDLE.
UINT GlobalFlags(HGLOBAL hMem);
// The handle of a block from its locked pointer (the same address); null
// when the pointer is not a block's.
HGLOBAL GlobalHandle(LPCVOID pMem);
