// OleGetClipboard's data object (see OleClipboard.h): every read opens the
// clipboard for the platform's clipboard window, renders a delayed format
// through the clipboard, and hands the reader a copy it owns; blocks that are
// not sound read as absent.
#include <new>
#include <vector>

#include "platform/ole/Clipboard.h"
#include "platform/ole/OleClipboard.h"
#include "platform/ole/OleInternal.h"
#include "platform/ole/ReadOnlyDataObject.h"

namespace {

using platform::ole::ClipboardTymed;

// Holds the clipboard open for one read; a clipboard held open elsewhere
// cannot be read.
class ClipboardOpen {
public:
    // Two of these must not overlap: opening again for the same window succeeds without nesting,
    // so the inner one's destructor would close the clipboard under the outer one.
    ClipboardOpen()
        : m_bOpen(OpenClipboard(platform::GetOleClipboardWindow()) != FALSE)
    {
    }
    ~ClipboardOpen()
    {
        // After a failed open the clipboard may be held by another window, whose hold must not be
        // ended here.
        if (m_bOpen)
            CloseClipboard();
    }
    ClipboardOpen(const ClipboardOpen&) = delete;
    ClipboardOpen& operator=(const ClipboardOpen&) = delete;
    bool IsOpen() const { return m_bOpen; }

private:
    bool m_bOpen;
};

// Keeps no data between calls, so each answer reflects the clipboard at that moment, and a format
// listed earlier may be gone when it is read.
class CClipboardDataObject final : public platform::ole::CReadOnlyDataObject {
public:
    HRESULT GetData(FORMATETC* pformatetcIn, STGMEDIUM* pmedium) override
    {
        if (pformatetcIn == nullptr || pmedium == nullptr)
            return E_INVALIDARG;
        *pmedium = {};
        const FORMATETC& request = *pformatetcIn;
        const UINT format = request.cfFormat;
        const DWORD kind = ClipboardTymed(format);
        // Checked before the clipboard is opened, so a refused request never makes the owner
        // render anything.
        if (HRESULT hr = CheckRequest(request, kind); FAILED(hr))
            return hr;
        try {
            ClipboardOpen open;
            if (!open.IsOpen())
                return CLIPBRD_E_CANT_OPEN;
            // May send WM_RENDERFORMAT to the owner; null covers both an absent format and one
            // left unrendered.
            HANDLE h = GetClipboardData(format);
            if (h == nullptr)
                return DV_E_FORMATETC;
            // Has to follow the read, as a delayed format has no block to check until then.
            if ((kind & TYMED_HGLOBAL) != 0 && !platform::IsSoundClipboardBlock(format, h))
                return DV_E_FORMATETC;
            // The copy is made while open still holds the clipboard, since h stays the clipboard's
            // property and lasts only until it is emptied or the format replaced.
            return CopyToMedium(format, kind, h, request.tymed, pmedium);
        } catch (...) {
            return E_OUTOFMEMORY;
        }
    }
    HRESULT QueryGetData(FORMATETC* pformatetc) override
    {
        if (pformatetc == nullptr)
            return E_INVALIDARG;
        if (HRESULT hr = CheckRequest(*pformatetc, ClipboardTymed(pformatetc->cfFormat)); FAILED(hr))
            return hr;
        // Works without opening and counts delayed formats, so S_OK does not promise that GetData
        // will succeed.
        return IsClipboardFormatAvailable(pformatetc->cfFormat) ? S_OK : DV_E_FORMATETC;
    }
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
            // Needs the clipboard open: EnumClipboardFormats returns 0 on a closed one, which
            // would look like an empty list.
            for (UINT format = EnumClipboardFormats(0); format != 0; format = EnumClipboardFormats(format)) {
                if (const DWORD tymed = ClipboardTymed(format); tymed != 0)
                    formats.push_back(ListedFormat(format, tymed));
            }
            return platform::ole::CreateFormatEnumerator(std::move(formats), ppenumFormatEtc);
        } catch (...) {
            return E_OUTOFMEMORY;
        }
    }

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
        // Only a probe, closed again at the end of this block; the object opens the clipboard anew
        // for its reads.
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
