// CreateFetchingDataObject: formats listed up front, data brought in on the
// first read of each and kept; readers get copies, so what one reader frees
// or changes never reaches another.
#include "platform/ole/FetchingDataObject.h"

#include <algorithm>
#include <map>

#include "platform/ole/OleInternal.h"
#include "platform/ole/ReadOnlyDataObject.h"

namespace platform {
namespace {

class CFetchingDataObject final : public ole::CReadOnlyDataObject {
public:
    CFetchingDataObject(std::vector<UINT> formats, std::function<HANDLE(UINT)> fetch)
        : m_formats(std::move(formats))
        , m_fetch(std::move(fetch))
    {
    }

    HRESULT GetData(FORMATETC* pfe, STGMEDIUM* pmedium) override
    {
        if (pfe == nullptr || pmedium == nullptr)
            return E_INVALIDARG;
        *pmedium = {};
        if (HRESULT hr = QueryGetData(pfe); hr != S_OK)
            return hr;
        const UINT format = pfe->cfFormat;
        HANDLE h = nullptr;
        try {
            h = Fetched(format);
        } catch (...) {
            // A fetch that throws reads as absent and goes no further.
            return DV_E_FORMATETC;
        }
        if (h == nullptr)
            return DV_E_FORMATETC;
        return CopyToMedium(format, ole::TymedOfFormat(static_cast<CLIPFORMAT>(format)), h, pfe->tymed,
                            pmedium);
    }
    HRESULT QueryGetData(FORMATETC* pfe) override
    {
        if (pfe == nullptr)
            return E_INVALIDARG;
        if (std::find(m_formats.begin(), m_formats.end(), pfe->cfFormat) == m_formats.end())
            return DV_E_FORMATETC;
        return CheckRequest(*pfe, Tymeds(pfe->cfFormat));
    }
    HRESULT EnumFormatEtc(DWORD dwDirection, IEnumFORMATETC** ppenum) override
    {
        if (ppenum == nullptr)
            return E_POINTER;
        *ppenum = nullptr;
        if (dwDirection != DATADIR_GET)
            return E_NOTIMPL;
        std::vector<FORMATETC> list;
        for (const UINT format : m_formats)
            list.push_back(ListedFormat(format, Tymeds(format)));
        return ole::CreateFormatEnumerator(std::move(list), ppenum);
    }

private:
    ~CFetchingDataObject() override
    {
        for (auto& [format, h] : m_fetched) {
            if (h == nullptr)
                continue;
            STGMEDIUM medium{};
            medium.tymed = ole::TymedOfFormat(static_cast<CLIPFORMAT>(format));
            medium.hGlobal = h;
            ReleaseStgMedium(&medium);
        }
    }

    // Blocks may also be read as a stream.
    static DWORD Tymeds(UINT format)
    {
        const DWORD kind = ole::TymedOfFormat(static_cast<CLIPFORMAT>(format));
        return kind == TYMED_HGLOBAL ? (TYMED_HGLOBAL | TYMED_ISTREAM) : kind;
    }

    HANDLE Fetched(UINT format)
    {
        auto found = m_fetched.find(format);
        if (found != m_fetched.end())
            return found->second;
        // Marked first: a fetch that turns a loop in which the same format
        // is read again answers that read as absent instead of asking twice.
        m_fetched[format] = nullptr;
        HANDLE h = m_fetch ? m_fetch(format) : nullptr;
        m_fetched[format] = h;
        return h;
    }

    std::vector<UINT> m_formats;
    std::function<HANDLE(UINT)> m_fetch;
    std::map<UINT, HANDLE> m_fetched;  // owned data; null: absent
};

}  // namespace

IDataObject* CreateFetchingDataObject(std::vector<UINT> formats, std::function<HANDLE(UINT)> fetch)
{
    return new CFetchingDataObject(std::move(formats), std::move(fetch));
}

}  // namespace platform
