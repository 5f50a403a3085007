// The picture block of the shape records on both archives, one reader and
// one writer over the two archives' primitives.
#include "engine/render/DibBlock.h"

#include <cstdint>

#include "engine/cells/ArchiveEx.h"
#include "engine/cells/ArchiveForms.h"
#include "engine/render/BitmapUtil.h"
#include "engine/render/PackedDib.h"
#include "platform/base/Archive.h"
#include "platform/base/Exceptions.h"
#include "platform/base/GlobalMemory.h"

namespace {

// Frees a global block at the end of its scope unless released.
class CBlockOwner {
public:
    explicit CBlockOwner(HGLOBAL hBlock)
        : m_hBlock(hBlock)
    {
    }
    ~CBlockOwner()
    {
        if (m_hBlock != nullptr)
            GlobalFree(m_hBlock);
    }
    CBlockOwner(const CBlockOwner&) = delete;
    CBlockOwner& operator=(const CBlockOwner&) = delete;
    HGLOBAL Get() const { return m_hBlock; }
    // Gives up ownership, so that the destructor does not free a block that is being returned to
    // the caller.
    HGLOBAL Release()
    {
        HGLOBAL h = m_hBlock;
        m_hBlock = nullptr;
        return h;
    }

private:
    HGLOBAL m_hBlock;
};

template <class Archive>
void WriteBlock(Archive& ar, HBITMAP hBitmap)
{
    if (hBitmap == nullptr) {
        WriteInt(ar, -1);
        return;
    }
    // Conversion and size check both come before the size field is written, so a failure in either
    // leaves no half block in the archive.
    CBlockOwner dib(BitmapToDIB(hBitmap, nullptr));
    if (dib.Get() == nullptr)
        AfxThrowMemoryException();
    const size_t nSize = GlobalSize(dib.Get());
    // The size field is 32-bit and -1 means "no picture".
    if (nSize > 0x7FFFFFFF)
        AfxThrowArchiveException(CArchiveException::generic);
    WriteInt(ar, static_cast<int32_t>(nSize));
    const void* pBytes = GlobalLock(dib.Get());
    // The write may throw. The lock is undone here first, because the owner frees the block while
    // the exception passes through.
    try {
        ar.Write(pBytes, static_cast<UINT>(nSize));
    } catch (...) {
        GlobalUnlock(dib.Get());
        throw;
    }
    GlobalUnlock(dib.Get());
}

template <class Archive>
HGLOBAL ReadBlock(Archive& ar, HPALETTE* pPalette)
{
    // Cleared before anything can throw, so the caller never finds an old handle in it after a
    // failure.
    if (pPalette != nullptr)
        *pPalette = nullptr;
    const int32_t nSize = ReadInt(ar);
    if (nSize == -1)
        return nullptr;
    // The missing block, -1, was dealt with above, so this catches -2 and below, before the size
    // is converted to an unsigned type.
    if (nSize < 0)
        AfxThrowArchiveException(CArchiveException::badIndex);
    // The size comes from the file: checked against what is left before
    // anything is allocated.
    if (uint64_t(nSize) > BytesLeft(ar))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    CBlockOwner block(GlobalAlloc(GMEM_MOVEABLE, size_t(nSize)));
    if (block.Get() == nullptr)
        AfxThrowMemoryException();
    void* pBytes = GlobalLock(block.Get());
    UINT nRead = 0;
    try {
        nRead = ar.Read(pBytes, UINT(nSize));
    } catch (...) {
        GlobalUnlock(block.Get());
        throw;
    }
    // The DIB is examined only after a full read, since the tail of a short one would hold bytes
    // that did not come from the archive.
    const bool bSound = nRead == UINT(nSize) && DibIsValid(pBytes, size_t(nSize));
    // The palette is made while the block is still locked, because pDib points into it. It is made
    // only for a sound block, where neither throw below can happen, so no palette is lost to an
    // exception.
    if (bSound && pPalette != nullptr) {
        const auto* pDib = static_cast<const BITMAPINFOHEADER*>(pBytes);
        const int nColors = DibColorCount(pDib);
        if (nColors > 0 && nColors <= 256)
            *pPalette = CreateDibPalette(pDib, 0);
    }
    GlobalUnlock(block.Get());
    // A short read also clears bSound, so it is tested first to be reported as endOfFile and not
    // as badIndex.
    if (nRead != UINT(nSize))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    if (!bSound)
        AfxThrowArchiveException(CArchiveException::badIndex);
    return block.Release();
}

}  // namespace

void WriteDIBBlock(CArchive& ar, HBITMAP hBitmap)
{
    WriteBlock(ar, hBitmap);
}

void WriteDIBBlock(CArchiveEx& ar, HBITMAP hBitmap)
{
    WriteBlock(ar, hBitmap);
}

HGLOBAL ReadDIBBlock(CArchive& ar, HPALETTE* pPalette)
{
    return ReadBlock(ar, pPalette);
}

HGLOBAL ReadDIBBlock(CArchiveEx& ar, HPALETTE* pPalette)
{
    return ReadBlock(ar, pPalette);
}

HBITMAP DIBBlockToBitmap(HGLOBAL hDib)
{
    if (hDib == nullptr)
        return nullptr;
    HBITMAP hBitmap = DIBToPicture(hDib);
    // Failure throws instead of returning null, so a null result always means that there was no
    // picture.
    if (hBitmap == nullptr)
        AfxThrowMemoryException();
    return hBitmap;
}
