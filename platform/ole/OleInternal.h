// What the data-transfer modules share (private to the platform): copying
// the data of a format or medium so that a reader owns its copy, and the
// medium a format travels in by default.
#pragma once

#include <vector>

#include "platform/ole/DataObject.h"

namespace platform::ole {

// Every medium a reader may accept.
constexpr DWORD kAnyTymed = TYMED_HGLOBAL | TYMED_FILE | TYMED_ISTREAM | TYMED_ISTORAGE | TYMED_GDI
    | TYMED_MFPICT | TYMED_ENHMF;

// The medium of a clipboard format: TYMED_GDI for CF_BITMAP and CF_PALETTE,
// TYMED_MFPICT for CF_METAFILEPICT, TYMED_ENHMF for CF_ENHMETAFILE, else
// TYMED_HGLOBAL.
DWORD TymedOfFormat(CLIPFORMAT cf);

// The media a clipboard format travels in between a data object and the
// clipboard: TYMED_HGLOBAL and TYMED_ISTREAM for blocks, TYMED_GDI for
// CF_BITMAP and CF_PALETTE, TYMED_ENHMF, TYMED_MFPICT; 0 for private and
// other GDI formats, which only the program that set them understands.
DWORD ClipboardTymed(UINT format);

// A new global block with the bytes of h (its whole size); null when h is
// not a live block or memory is short.
HGLOBAL CopyGlobal(HGLOBAL h);

// A copy of a clipboard format's data (a block, a bitmap, a palette, an
// enhanced metafile, or a METAFILEPICT block with its own metafile); null
// when h is not live data of that kind or the copy fails.
HANDLE CopyFormatData(UINT format, HANDLE h);

// Fills *pDest with a copy of src that the receiver owns (pUnkForRelease
// null). A stream is cloned with its seek pointer at the start, sharing the
// bytes. DV_E_TYMED for a medium that cannot be copied, E_OUTOFMEMORY when
// a copy fails; *pDest is then TYMED_NULL.
HRESULT CopyStgMedium(CLIPFORMAT cf, const STGMEDIUM& src, STGMEDIUM* pDest);

// An enumerator over a fixed list of format descriptions (target devices
// are never given: ptd is null in each).
HRESULT CreateFormatEnumerator(std::vector<FORMATETC> formats, IEnumFORMATETC** ppenum);

// The bytes of a stream from its seek pointer to its end in a new global
// block; null when the stream fails or holds more than 256 MiB.
HGLOBAL ReadStreamToGlobal(IStream* pstm);

}  // namespace platform::ole
