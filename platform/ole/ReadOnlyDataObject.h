// The common part of the platform's data objects that only hand data out
// (the clipboard's and the fetching one): the checks of a request, the copy
// the reader receives in the medium it asked for, and the calls such an
// object does not support.
#pragma once

#include "platform/ole/ComObject.h"
#include "platform/ole/DataObject.h"

namespace platform::ole {

class CReadOnlyDataObject : public CComObjectBase<IDataObject, IID_IDataObject> {
public:
    HRESULT GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    HRESULT GetCanonicalFormatEtc(FORMATETC* pIn, FORMATETC* pOut) override;
    HRESULT SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

protected:
    // S_OK when the request asks for the content, as a whole, in one of
    // tymeds (the media its format is read in; 0: the format is not).
    static HRESULT CheckRequest(const FORMATETC& request, DWORD tymeds);
    // Gives the reader its own copy of h, data of format kept in the medium
    // kind: a block goes as a block when the request takes one, else as a
    // stream over the copy; other kinds as they are.
    static HRESULT CopyToMedium(UINT format, DWORD kind, HANDLE h, DWORD requestedTymeds, STGMEDIUM* pmedium);
    // A list entry for EnumFormatEtc: the content of format in tymeds.
    static FORMATETC ListedFormat(UINT format, DWORD tymeds)
    {
        return {static_cast<CLIPFORMAT>(format), nullptr, DVASPECT_CONTENT, -1, tymeds};
    }
};

}  // namespace platform::ole
