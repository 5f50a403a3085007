// CRasterPicture: copying a picture. The bitmap travels as a packed DIB
// through the block form of the native file format, as a copy through the
// clipboard or a file would, so the copy holds what a reader would make.
#include "engine/shapes/RasterPicture.h"

#include "engine/cells/ArchiveEx.h"
#include "engine/render/BitmapUtil.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/MemFile.h"

namespace {

// Frees a global block at the end of its scope.
class CBlockGuard {
public:
    explicit CBlockGuard(HGLOBAL hBlock = nullptr)
        : m_hBlock(hBlock)
    {
    }
    ~CBlockGuard()
    {
        if (m_hBlock != nullptr)
            GlobalFree(m_hBlock);
    }
    CBlockGuard(const CBlockGuard&) = delete;
    CBlockGuard& operator=(const CBlockGuard&) = delete;
    HGLOBAL& Get() { return m_hBlock; }

private:
    HGLOBAL m_hBlock;
};

// The block written and read back in the archive's block form; null when
// the read fails. Archive and memory exceptions reach the caller.
HGLOBAL PassThroughArchive(HGLOBAL hDib)
{
    CMemFile file;
    {
        CArchiveEx out(&file, CArchiveEx::store);
        out.WriteHGlobal(hDib);
        out.Close();
    }
    file.SeekToBegin();
    CArchiveEx in(&file, CArchiveEx::load);
    HGLOBAL hCopy = nullptr;
    if (!in.ReadHGlobal(hCopy))
        return nullptr;
    return hCopy;
}

}  // namespace

void CRasterPicture::CopyFrom(const CRasterPicture& other)
{
    // Releasing first would lose the picture to be copied.
    if (&other == this)
        return;
    ReleaseImage();
    CPaint::CopyFrom(other);
    m_StoredSize = other.m_StoredSize;

    // Failure anywhere below leaves the copy without a bitmap.
    CBlockGuard dib(BitmapToDIB(other.m_Bitmap, nullptr));
    if (dib.Get() == nullptr)
        return;
    CBlockGuard copy;
    try {
        copy.Get() = PassThroughArchive(dib.Get());
    } catch (...) {
        return;
    }
    if (copy.Get() != nullptr)
        m_Bitmap = DIBToPicture(copy.Get());
}

std::unique_ptr<CPaint> CRasterPicture::Clone() const
{
    return CloneByCopy(*this);
}
