// OleGetClipboard's data object (see OleClipboard.h): every read opens the
// clipboard for the platform's clipboard window, renders a delayed format
// through the clipboard, and hands the reader a copy it owns; blocks that are
// not sound read as absent.
#include <new>
#include <vector>

#include "platform/base/GlobalMemory.h"
#include "platform/ole/Clipboard.h"
#include "platform/ole/ComObject.h"
#include "platform/ole/HGlobalStream.h"
#include "platform/ole/OleClipboard.h"
#include "platform/ole/OleInternal.h"

namespace {

using platform::ole::ClipboardTymed;

// Holds the clipboard open for one read; a clipboard held open elsewhere
// cannot be read.
class ClipboardOpen {
public:
    ClipboardOpen()
        : m_bOpen(OpenClipboard(platform::GetOleClipboardWindow()) != FALSE)
    {
    }
    ~ClipboardOpen()
    {
        if (m_bOpen)
            CloseClipboard();
    }
    ClipboardOpen(const ClipboardOpen&) = delete;
    ClipboardOpen& operator=(const ClipboardOpen&) = delete;
    bool IsOpen() const { return m_bOpen; }

private:
    bool m_bOpen;
};

HRESULT CheckRequest(const FORMATETC& format)
{
    if (format.dwAspect != DVASPECT_CONTENT)
        return DV_E_DVASPECT;
    if (format.lindex != -1)
        return DV_E_LINDEX;
    if ((format.tymed & ClipboardTymed(format.cfFormat)) == 0)
        return ClipboardTymed(format.cfFormat) == 0 ? DV_E_FORMATETC : DV_E_TYMED;
    return S_OK;
}

class CClipboardDataObject final : public CComObjectBase<IDataObject, IID_IDataObject> {
public:
    HRESULT GetData(FORMATETC* pformatetcIn, STGMEDIUM* pmedium) override
    {
        if (pformatetcIn == nullptr || pmedium == nullptr)
            return E_INVALIDARG;
        *pmedium = {};
        const FORMATETC& request = *pformatetcIn;
        if (HRESULT hr = CheckRequest(request); FAILED(hr))
            return hr;
        try {
            ClipboardOpen open;
            if (!open.IsOpen())
                return CLIPBRD_E_CANT_OPEN;
            const UINT format = request.cfFormat;
            HANDLE h = GetClipboardData(format);
            if (h == nullptr)
                return DV_E_FORMATETC;
            const DWORD kind = ClipboardTymed(format);
            if (kind & TYMED_HGLOBAL) {
                if (!platform::IsSoundClipboardBlock(format, h))
                    return DV_E_FORMATETC;
                HGLOBAL copy = platform::ole::CopyGlobal(h);
                if (copy == nullptr)
                    return E_OUTOFMEMORY;
                if (request.tymed & TYMED_HGLOBAL) {
                    pmedium->tymed = TYMED_HGLOBAL;
                    pmedium->hGlobal = copy;
                    return S_OK;
                }
                IStream* stream = nullptr;
                if (FAILED(CreateStreamOnHGlobal(copy, TRUE, &stream))) {
                    GlobalFree(copy);
                    return E_OUTOFMEMORY;
                }
                pmedium->tymed = TYMED_ISTREAM;
                pmedium->pstm = stream;
                return S_OK;
            }
            HANDLE copy = platform::ole::CopyFormatData(format, h);
            if (copy == nullptr)
                return E_OUTOFMEMORY;
            pmedium->tymed = kind;
            pmedium->hGlobal = copy;
            return S_OK;
        } catch (...) {
            return E_OUTOFMEMORY;
        }
    }
    HRESULT GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    HRESULT QueryGetData(FORMATETC* pformatetc) override
    {
        if (pformatetc == nullptr)
            return E_INVALIDARG;
        if (HRESULT hr = CheckRequest(*pformatetc); FAILED(hr))
            return hr;
        return IsClipboardFormatAvailable(pformatetc->cfFormat) ? S_OK : DV_E_FORMATETC;
    }
    HRESULT GetCanonicalFormatEtc(FORMATETC* pformatectIn, FORMATETC* pformatetcOut) override
    {
        if (pformatectIn == nullptr || pformatetcOut == nullptr)
            return E_INVALIDARG;
        *pformatetcOut = *pformatectIn;
        pformatetcOut->ptd = nullptr;
        return DATA_S_SAMEFORMATETC;
    }
    HRESULT SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT EnumFormatEtc(DWORD dwDirection, IEnumFORMATETC** ppenumFormatEtc) override
    {
        if (ppenumFormatEtc == nullptr)
            return E_POINTER;
        *ppenumFormatEtc = nullptr;
        if (dwDirection != DATADIR_GET)
            return E_NOTIMPL;
        try {
            ClipboardOpen open;
            if (!open.IsOpen())
                return CLIPBRD_E_CANT_OPEN;
            std::vector<FORMATETC> formats;
            for (UINT format = EnumClipboardFormats(0); format != 0; format = EnumClipboardFormats(format)) {
                if (const DWORD tymed = ClipboardTymed(format); tymed != 0)
                    formats.push_back(
                        {static_cast<CLIPFORMAT>(format), nullptr, DVASPECT_CONTENT, -1, tymed});
            }
            return platform::ole::CreateFormatEnumerator(std::move(formats), ppenumFormatEtc);
        } catch (...) {
            return E_OUTOFMEMORY;
        }
    }
    HRESULT DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

private:
    ~CClipboardDataObject() override = default;
};

}  // namespace

HRESULT OleGetClipboard(LPDATAOBJECT* ppDataObj)
{
    if (ppDataObj == nullptr)
        return E_INVALIDARG;
    *ppDataObj = nullptr;
    {
        ClipboardOpen open;
        if (!open.IsOpen())
            return CLIPBRD_E_CANT_OPEN;
    }
    auto* object = new (std::nothrow) CClipboardDataObject;
    if (object == nullptr)
        return E_OUTOFMEMORY;
    *ppDataObj = object;
    return S_OK;
}
