// What the clipboard's modules share (private to the platform): the kinds of
// data a format holds, checking and freeing a handle of a kind.
#pragma once

#include "platform/base/WinTypes.h"

namespace platform::clipboard {

// How the clipboard checks and frees a format's handle.
enum class DataKind {
    Refused,       // format 0
    GlobalBlock,   // a global memory block, freed with GlobalFree
    GdiObject,     // CF_BITMAP, CF_PALETTE and CF_GDIOBJFIRST..LAST: DeleteObject
    EnhMetaFile,   // CF_ENHMETAFILE: DeleteEnhMetaFile
    MetaFilePict,  // CF_METAFILEPICT: a block holding a METAFILEPICT; both freed
    Private,       // CF_PRIVATEFIRST..LAST: any handle, freed by its owner
};

DataKind KindOf(UINT format);
// Whether h is a live handle of the format's kind.
bool IsValidData(UINT format, HANDLE h);
// Frees a handle of the format's kind (private handles are left alone).
void FreeData(UINT format, HANDLE h);

}  // namespace platform::clipboard
