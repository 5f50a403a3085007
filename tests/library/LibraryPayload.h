// The library bar's drag payload ("Tavolen Library Object") read back with
// the class library's readers, field by field as the bar writes it: the
// flags, the group's cells, the library's fonts, the icon marker and
// record, the group's members.
#pragma once

#include <cstring>
#include <memory>
#include <vector>

#include "engine/render/FontTable.h"
#include "engine/render/IconRecord.h"
#include "engine/shapes/Group.h"
#include "library/Library.h"
#include "platform/base/Archive.h"
#include "platform/base/Exceptions.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/MemFile.h"

namespace libtest {

struct Payload {
    int nFlags = -1;
    std::unique_ptr<CGroup> pGroup = std::make_unique<CGroup>();
    CFontTable fonts;
    int nMarker = -1;
    CIconRecord icon{nullptr, "", ""};
};

// False when the block is missing or does not read to its end.
inline bool ReadPayload(HGLOBAL hData, Payload& payload)
{
    if (hData == nullptr)
        return false;
    const size_t size = ::GlobalSize(hData);
    std::vector<BYTE> bytes(size);
    std::memcpy(bytes.data(), ::GlobalLock(hData), size);
    ::GlobalUnlock(hData);
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    try {
        CArchive ar(&file, CArchive::load);
        ar >> payload.nFlags;
        if (!payload.pGroup->SerializeCells(ar, CLibrary::kFileVersion))
            return false;
        payload.fonts.SerializeNative(ar);
        ar >> payload.nMarker;
        payload.icon.LoadNative(ar);
        payload.pGroup->SerializeMembers(ar);
        ar.Close();
    } catch (const CException&) {
        return false;
    }
    return true;
}

}  // namespace libtest
