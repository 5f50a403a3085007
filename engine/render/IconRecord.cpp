// Storing an icon record as strings plus a packed DIB, and loading it back
// into a bitmap, with the stored size checked before anything is allocated.
#include "engine/render/IconRecord.h"

#include "engine/cells/ArchiveEx.h"
#include "engine/render/BitmapUtil.h"
#include "engine/render/PackedDib.h"
#include "platform/base/Archive.h"
#include "platform/base/Exceptions.h"
#include "platform/base/GlobalMemory.h"

namespace {

// Frees a global block when it goes out of scope.
class BlockOwner {
public:
    explicit BlockOwner(HGLOBAL h)
        : m_h(h)
    {
    }
    ~BlockOwner()
    {
        if (m_h)
            GlobalFree(m_h);
    }
    BlockOwner(const BlockOwner&) = delete;
    BlockOwner& operator=(const BlockOwner&) = delete;
    HGLOBAL Get() const { return m_h; }

private:
    HGLOBAL m_h = nullptr;
};

// The packed DIB of the icon's colour bitmap, or null.
HGLOBAL IconDib(HICON hIcon)
{
    ICONINFO info{};
    if (!GetIconInfo(hIcon, &info))
        return nullptr;
    HGLOBAL hDib = info.hbmColor ? BitmapToDIB(info.hbmColor, nullptr) : nullptr;
    if (info.hbmColor)
        DeleteObject(info.hbmColor);
    if (info.hbmMask)
        DeleteObject(info.hbmMask);
    return hDib;
}

}  // namespace

CIconRecord::CIconRecord(HICON hIcon, const CString& strName, const CString& strDescription)
    : m_hIcon(hIcon)
    , m_strName(strName)
    , m_strDescription(strDescription)
{
}

CIconRecord::~CIconRecord()
{
    if (m_hPicture)
        DeleteObject(m_hPicture);
}

void CIconRecord::Store(CArchiveEx& ar)
{
    ArchiveWriteString(ar, m_strName);
    ArchiveWriteString(ar, m_strDescription);
    BlockOwner dib(m_hIcon ? IconDib(m_hIcon) : nullptr);
    const size_t size = dib.Get() ? GlobalSize(dib.Get()) : 0;
    const void* bytes = dib.Get() ? GlobalLock(dib.Get()) : nullptr;
    if (!bytes) {
        ar.WriteUInt(0);
        return;
    }
    // An exception from the archive leaves through here; the owner frees
    // the block on the way.
    ar.WriteUInt(uint32_t(size));
    ar.Write(bytes, UINT(size));
    GlobalUnlock(dib.Get());
}

void CIconRecord::Load(CArchiveEx& ar)
{
    if (m_hPicture) {
        DeleteObject(m_hPicture);
        m_hPicture = nullptr;
    }
    try {
        ArchiveReadString(ar, m_strName);
        ArchiveReadString(ar, m_strDescription);
        const DWORD size = ar.ReadUInt();
        if (size == 0)
            return;
        if (size > ar.GetRemaining())
            return;  // a damaged record: nothing more of it can be trusted
        if (size > kMaxDibBytes) {
            // Too large for an icon: pass over it so the archive stays in
            // step, and keep no picture.
            BYTE scratch[4096];
            for (DWORD left = size; left > 0;) {
                UINT n = UINT(left < sizeof scratch ? left : sizeof scratch);
                if (ar.Read(scratch, n) != n)
                    return;
                left -= n;
            }
            return;
        }
        BlockOwner block(GlobalAlloc(GMEM_FIXED, size));
        if (!block.Get())
            return;
        if (ar.Read(block.Get(), UINT(size)) != size)
            return;
        if (!DibIsValid(block.Get(), size))
            return;
        m_hPicture = DIBToPicture(block.Get());
    } catch (const CArchiveException&) {
        // The record ends here; what was read is freed.
    } catch (const CFileException&) {
    }
}

void CIconRecord::StoreNative(CArchive& ar)
{
    ar << m_strName;
    ar << m_strDescription;
    BlockOwner dib(m_hIcon ? IconDib(m_hIcon) : nullptr);
    const size_t size = dib.Get() ? GlobalSize(dib.Get()) : 0;
    const void* bytes = dib.Get() ? GlobalLock(dib.Get()) : nullptr;
    if (!bytes) {
        ar << DWORD(0);
        return;
    }
    ar << DWORD(size);
    ar.Write(bytes, UINT(size));
    GlobalUnlock(dib.Get());
}

void CIconRecord::LoadNative(CArchive& ar)
{
    if (m_hPicture) {
        DeleteObject(m_hPicture);
        m_hPicture = nullptr;
    }
    try {
        ar >> m_strName;
        ar >> m_strDescription;
        DWORD size = 0;
        ar >> size;
        // A size beyond the data or above an icon's: nothing more of the
        // record can be trusted.
        if (size == 0 || size > ar.GetRemainingBytes() || size > kMaxDibBytes)
            return;
        BlockOwner block(GlobalAlloc(GMEM_FIXED, size));
        if (!block.Get())
            return;
        if (ar.Read(block.Get(), UINT(size)) != size)
            return;
        if (!DibIsValid(block.Get(), size))
            return;
        m_hPicture = DIBToPicture(block.Get());
    } catch (const CArchiveException&) {
    } catch (const CFileException&) {
    }
}
