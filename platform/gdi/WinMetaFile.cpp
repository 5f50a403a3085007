// The WMF object and its calls: SetMetaFileBitsEx, PlayMetaFile (the records
// converted to EMF and played from the DC's own mapping), and
// SetWinMetaFileBits, which keeps the conversion as an EMF.
#include "platform/gdi/EmfPlayerInternal.h"

namespace platform::gdi {

size_t WmfLength(const uint8_t* data, size_t size)
{
    if (!data || size < 18 || size > kMaxMetafileBytes)
        return 0;
    const uint16_t type = Rd16(data), headerWords = Rd16(data + 2);
    const uint64_t bytes = 2 * uint64_t(Rd32(data + 6));
    if ((type != 1 && type != 2) || headerWords != 9 || bytes < 18 || bytes > size)
        return 0;
    return size_t(bytes);
}

namespace {

MetaFileObject* MetaFileFromHandle(HMETAFILE h)
{
    return static_cast<MetaFileObject*>(LookupObject(h, OBJ_METAFILE));
}

}  // namespace

}  // namespace platform::gdi

using namespace platform::gdi;

HMETAFILE SetMetaFileBitsEx(UINT size, const BYTE* data)
{
    const size_t length = WmfLength(data, size);
    if (!length)
        return nullptr;
    auto obj = std::make_unique<MetaFileObject>();
    obj->m_bytes.assign(data, data + length);
    return static_cast<HMETAFILE>(RegisterObject(std::move(obj)));
}

UINT GetMetaFileBitsEx(HMETAFILE hmf, UINT size, LPVOID data)
{
    MetaFileObject* obj = MetaFileFromHandle(hmf);
    if (!obj)
        return 0;
    const UINT need = UINT(obj->m_bytes.size());
    if (!data)
        return need;
    if (size < need)
        return 0;
    std::memcpy(data, obj->m_bytes.data(), need);
    return need;
}

BOOL DeleteMetaFile(HMETAFILE hmf)
{
    MetaFileObject* obj = MetaFileFromHandle(hmf);
    if (!obj)
        return FALSE;
    DestroyObject(obj);
    return TRUE;
}

BOOL PlayMetaFile(HDC hdc, HMETAFILE hmf)
{
    MetaFileObject* obj = MetaFileFromHandle(hmf);
    if (!obj || !DCFromHandle(hdc))
        return FALSE;
    std::vector<uint8_t> emf;
    EmfWalker walker;
    if (!WmfToEmf(obj->m_bytes.data(), obj->m_bytes.size(), emf) || !walker.Open(emf.data(), emf.size()))
        return FALSE;
    // The records draw through the DC's own mapping, which their mapping
    // records change: a window extent played into an MM_ANISOTROPIC DC
    // fills the DC's viewport.
    EmfPlayer player(hdc);
    player.BeginOnDCMapping(walker.Header());
    return player.Play(emf.data(), emf.size());
}

HENHMETAFILE SetWinMetaFileBits(UINT size, const BYTE* data, HDC, const void*)
{
    std::vector<uint8_t> emf;
    if (!WmfToEmf(data, size, emf) || !EnhMetaFileLength(emf.data(), emf.size()))
        return nullptr;
    return NewEnhMetaFile(std::move(emf));
}
