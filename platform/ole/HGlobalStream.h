// A stream in memory over a global block: what data objects hand out for the
// TYMED_ISTREAM medium, and how a block is read as a stream.
#pragma once

#include "platform/ole/Storage.h"

// Makes a stream over hGlobal (null: a new empty block). The stream's bytes
// are the block's whole size; writing past its end grows the block. With
// fDeleteOnRelease the block is freed when the last stream over it (clones
// included) is released; otherwise it stays the caller's. E_INVALIDARG for a
// handle that is not a live block, E_POINTER for a null ppstm, E_OUTOFMEMORY.
HRESULT CreateStreamOnHGlobal(HGLOBAL hGlobal, BOOL fDeleteOnRelease, IStream** ppstm);
// The block under a stream made by CreateStreamOnHGlobal (its size may be
// larger than the stream's: Stat tells the stream's). E_INVALIDARG for any
// other stream.
HRESULT GetHGlobalFromStream(IStream* pstm, HGLOBAL* phglobal);
