// EnumEnhMetaFile: an EMF's records handed to a caller's procedure, each
// only after the walker's checks, so that readers outside the GDI (the
// picture converters) parse records with the player's own checks.
#include "platform/gdi/MetafileInternal.h"

using namespace platform::gdi;

BOOL EnumEnhMetaFile(HDC, HENHMETAFILE hemf, ENHMFENUMPROC proc, LPVOID data, const RECT*)
{
    EnhMetaFileObject* obj = EnhMetaFileFromHandle(hemf);
    if (!obj || !proc)
        return FALSE;
    EmfWalker walker;
    if (!walker.Open(obj->m_bytes.data(), obj->m_bytes.size()))
        return FALSE;
    const int nHandles = walker.Header().nHandles;
    std::vector<HGDIOBJ> table(size_t(nHandles), nullptr);
    auto* handles = reinterpret_cast<HANDLETABLE*>(table.data());
    EmfRecord rec;
    bool all = true;
    bool first = true;
    while (walker.Next(rec)) {
        // The header was checked when the walk opened.
        if (!first && !walker.CheckRecord(rec)) {
            all = false;
            continue;
        }
        first = false;
        if (!proc(nullptr, handles, reinterpret_cast<const ENHMETARECORD*>(rec.p), nHandles,
                  reinterpret_cast<LPARAM>(data)))
            return FALSE;
        if (rec.type == emr::EOF_)
            return all;
    }
    return FALSE;
}
