// CSharedFile: a memory file whose bytes live in a global memory block, so
// that what an archive writes into it can be handed on as an HGLOBAL
// (clipboard data, an embedded object's saved state) and a block can be read
// back as a file.
#pragma once

#include "platform/base/GlobalMemory.h"
#include "platform/base/MemFile.h"

class CSharedFile : public CMemFile {
public:
    // The block is made with nAllocFlags at the first write and grows in
    // steps of nGrowBytes (at least 1).
    explicit CSharedFile(UINT nAllocFlags = GMEM_DDESHARE | GMEM_MOVEABLE, UINT nGrowBytes = 4096);
    // Frees a block the file still holds.
    ~CSharedFile() override;
    CSharedFile(const CSharedFile&) = delete;
    CSharedFile& operator=(const CSharedFile&) = delete;

    // A shared file always works on a global block of its own.
    void Attach(BYTE*, UINT, UINT) = delete;

    // Hands the block to the caller (who frees it with GlobalFree) and
    // leaves the file empty; null when nothing was ever written. The block
    // is cut to the file's length where it can be, so GlobalSize tells how
    // much was written. Unlike Windows, the block is not left with a lock.
    HGLOBAL Detach();
    // The file takes over hGlobalMemory (a block from GlobalAlloc; any
    // block the file held is freed) and its whole size becomes the file's
    // data. With bAllowGrow the file may grow past it; otherwise a write
    // beyond the block throws CFileException diskFull. The file frees the
    // block at Close unless Detach hands it back first.
    void SetHandle(HGLOBAL hGlobalMemory, BOOL bAllowGrow = TRUE);

protected:
    BYTE* Alloc(size_t nBytes) override;
    BYTE* Realloc(BYTE* lpMem, size_t nBytes) override;
    void Free(BYTE* lpMem) override;

private:
    UINT m_nAllocFlags = GMEM_DDESHARE | GMEM_MOVEABLE;
    UINT m_nGrowStep = 4096;
};
