// CReadOnlyDataObject: request checks and the reader's copy.
#include "platform/ole/ReadOnlyDataObject.h"

#include "platform/base/GlobalMemory.h"
#include "platform/ole/HGlobalStream.h"
#include "platform/ole/OleInternal.h"

namespace platform::ole {

// Checks requests for data and gives the reader a copy of its own, so the object's data stays
// untouched. CheckRequest decides whether a format can be had in a requested medium. CopyToMedium
// relies on that having passed, since it does not report a medium mismatch itself.
HRESULT CReadOnlyDataObject::GetCanonicalFormatEtc(FORMATETC* pIn, FORMATETC* pOut)
{
    if (pIn == nullptr || pOut == nullptr)
        return E_INVALIDARG;
    *pOut = *pIn;
    pOut->ptd = nullptr;
    return DATA_S_SAMEFORMATETC;
}

HRESULT CReadOnlyDataObject::CheckRequest(const FORMATETC& request, DWORD tymeds)
{
    if (request.dwAspect != DVASPECT_CONTENT)
        return DV_E_DVASPECT;
    if (request.lindex != -1)
        return DV_E_LINDEX;
    // With tymeds 0 the test fails for any request, and the code then says the format is unknown,
    // not that the medium is wrong.
    if ((request.tymed & tymeds) == 0)
        return tymeds == 0 ? DV_E_FORMATETC : DV_E_TYMED;
    return S_OK;
}

HRESULT CReadOnlyDataObject::CopyToMedium(UINT format, DWORD kind, HANDLE h, DWORD requestedTymeds,
                                          STGMEDIUM* pmedium)
{
    if ((kind & TYMED_HGLOBAL) != 0) {
        HGLOBAL copy = CopyGlobal(h);
        if (copy == nullptr)
            return E_OUTOFMEMORY;
        // A request for both block and stream gets the block.
        if ((requestedTymeds & TYMED_HGLOBAL) != 0) {
            pmedium->tymed = TYMED_HGLOBAL;
            pmedium->hGlobal = copy;
            return S_OK;
        }
        IStream* stream = nullptr;
        // TRUE makes the stream free the copy on its last release; if creation fails, the copy is
        // still ours to free.
        if (FAILED(CreateStreamOnHGlobal(copy, TRUE, &stream))) {
            GlobalFree(copy);
            return E_OUTOFMEMORY;
        }
        pmedium->tymed = TYMED_ISTREAM;
        pmedium->pstm = stream;
        return S_OK;
    }
    HANDLE copy = CopyFormatData(format, h);
    if (copy == nullptr)
        return E_OUTOFMEMORY;
    // The handle goes into hGlobal whatever the kind, as the medium's handles share one union.
    pmedium->tymed = kind;
    pmedium->hGlobal = copy;
    return S_OK;
}

}  // namespace platform::ole
