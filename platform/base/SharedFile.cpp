// CSharedFile: a memory file on a global block (see SharedFile.h). The file
// keeps its block locked while it works on it, since a locked block's
// address is the file's buffer; Detach releases the lock.
#include "platform/base/SharedFile.h"

#include <algorithm>

CSharedFile::CSharedFile(UINT nAllocFlags, UINT nGrowBytes)
    : CMemFile(std::max<UINT>(nGrowBytes, 1))
    , m_nAllocFlags(nAllocFlags)
    , m_nGrowStep(std::max<UINT>(nGrowBytes, 1))
{
}

CSharedFile::~CSharedFile()
{
    // While this class's Free still applies.
    Close();
}

BYTE* CSharedFile::Alloc(size_t nBytes)
{
    HGLOBAL hMem = GlobalAlloc(m_nAllocFlags, nBytes);
    return hMem != nullptr ? static_cast<BYTE*>(GlobalLock(hMem)) : nullptr;
}

BYTE* CSharedFile::Realloc(BYTE* lpMem, size_t nBytes)
{
    HGLOBAL hOld = GlobalHandle(lpMem);
    if (hOld == nullptr)
        return nullptr;
    GlobalUnlock(hOld);
    HGLOBAL hNew = GlobalReAlloc(hOld, nBytes, GMEM_MOVEABLE);
    if (hNew == nullptr) {
        // The old block stays valid, and the file keeps it.
        GlobalLock(hOld);
        return nullptr;
    }
    return static_cast<BYTE*>(GlobalLock(hNew));
}

void CSharedFile::Free(BYTE* lpMem)
{
    HGLOBAL hMem = GlobalHandle(lpMem);
    GlobalUnlock(hMem);
    GlobalFree(hMem);
}

HGLOBAL CSharedFile::Detach()
{
    const DWORD nLength = GetLength();
    HGLOBAL hMem = GlobalHandle(CMemFile::Detach());
    if (hMem == nullptr)
        return nullptr;
    GlobalUnlock(hMem);
    if (GlobalSize(hMem) > nLength) {
        // A block that cannot shrink keeps its size: the data are the same.
        if (HGLOBAL hCut = GlobalReAlloc(hMem, nLength, GMEM_MOVEABLE))
            hMem = hCut;
    }
    return hMem;
}

void CSharedFile::SetHandle(HGLOBAL hGlobalMemory, BOOL bAllowGrow)
{
    auto* lpBuffer = static_cast<BYTE*>(GlobalLock(hGlobalMemory));
    const size_t nSize = GlobalSize(hGlobalMemory);
    AdoptBuffer(lpBuffer, static_cast<UINT>(std::min<size_t>(nSize, UINT(-1))), bAllowGrow ? m_nGrowStep : 0);
}
