// COleDataSource (see OleDataSource.h): the cache of offered formats, the
// default renderings, and the IDataObject that serves readers. Readers get
// copies they own; a rendering that throws reads as absent, so nothing the
// program throws reaches a reader (the clipboard, a desktop host or a drag).
#include "platform/ole/OleDataSource.h"

#include <cstring>

#include "platform/base/Exceptions.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/SharedFile.h"
#include "platform/ole/HGlobalStream.h"
#include "platform/ole/OleClipboard.h"
#include "platform/ole/OleException.h"
#include "platform/ole/OleInternal.h"

// Keeps a list of formats, each with a cached medium or, marked by TYMED_NULL, a promise to render
// later, and serves it to readers through the embedded XDataObject. A read goes from XDataObject
// to GetDataFor, which looks up the entry and either copies the cached medium or calls
// OnRenderData; that turns to OnRenderGlobalData, OnRenderFileData or both. References to
// XDataObject count on the source itself. SetClipboard passes the program's reference to the
// clipboard, so the caller no longer owns one afterwards.
IMPLEMENT_DYNAMIC(COleDataSource, CCmdTarget)

namespace {

FORMATETC FillFormat(CLIPFORMAT cf, const FORMATETC* given, DWORD tymed)
{
    // The given media mask is kept, and tymed serves only when no format is given. Callers that
    // need a certain medium overwrite the mask afterwards.
    if (given != nullptr) {
        FORMATETC format = *given;
        format.cfFormat = cf;
        format.ptd = nullptr;  // target devices are not kept
        return format;
    }
    return {cf, nullptr, DVASPECT_CONTENT, -1, tymed};
}

bool SameSlot(const FORMATETC& a, const FORMATETC& b)
{
    // The masks must be equal, so one format cached as a block and as a stream takes two slots.
    // Lookup, by contrast, accepts any overlap.
    return a.cfFormat == b.cfFormat && a.dwAspect == b.dwAspect && a.lindex == b.lindex && a.tymed == b.tymed;
}

}  // namespace

COleDataSource::COleDataSource()
    : m_xDataObject(*this)
{
}

COleDataSource::~COleDataSource()
{
    Empty();
}

DWORD COleDataSource::InternalAddRef()
{
    return ++m_dwRef;
}

DWORD COleDataSource::InternalRelease()
{
    // A count already at zero stays there instead of wrapping round to the largest DWORD.
    if (m_dwRef == 0)
        return 0;
    // Kept in a local because OnFinalRelease deletes the object, after which m_dwRef can no longer
    // be read.
    const DWORD left = --m_dwRef;
    if (left == 0)
        OnFinalRelease();
    return left;
}

void COleDataSource::OnFinalRelease()
{
    // A source whose count can reach zero must therefore have been created with new.
    delete this;
}

IUnknown* COleDataSource::GetInterface(REFIID iid)
{
    if (iid == IID_IDataObject || iid == IID_IUnknown)
        return &m_xDataObject;
    return nullptr;
}

void COleDataSource::Empty()
{
    // The list is moved out first: ReleaseStgMedium can call a provider's pUnkForRelease, and code
    // run from there should meet an empty source, not one with half its media freed.
    std::vector<Entry> entries = std::move(m_entries);
    m_entries.clear();
    for (Entry& entry : entries)
        ReleaseStgMedium(&entry.medium);
}

void COleDataSource::Add(const FORMATETC& format, const STGMEDIUM& medium)
{
    for (Entry& entry : m_entries) {
        if (SameSlot(entry.format, format)) {
            // The source owns its media, so the replaced one is freed here. Caching data in the
            // slot of a delayed entry turns the promise into cached data.
            ReleaseStgMedium(&entry.medium);
            entry.medium = medium;
            return;
        }
    }
    m_entries.push_back({format, medium});
}

void COleDataSource::CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal, LPFORMATETC lpFormatEtc)
{
    STGMEDIUM medium;
    std::memset(&medium, 0, sizeof medium);
    medium.tymed = TYMED_HGLOBAL;
    medium.hGlobal = hGlobal;
    FORMATETC format = FillFormat(cfFormat, lpFormatEtc, TYMED_HGLOBAL);
    format.tymed = TYMED_HGLOBAL;
    Add(format, medium);
}

void COleDataSource::CacheData(CLIPFORMAT cfFormat, LPSTGMEDIUM lpStgMedium, LPFORMATETC lpFormatEtc)
{
    // In an entry TYMED_NULL means delayed rendering, so an empty medium would pass for a promise
    // to render.
    if (lpStgMedium == nullptr || lpStgMedium->tymed == TYMED_NULL)
        AfxThrowInvalidArgException();
    FORMATETC format = FillFormat(cfFormat, lpFormatEtc, lpStgMedium->tymed);
    format.tymed = lpStgMedium->tymed;
    Add(format, *lpStgMedium);
}

void COleDataSource::DelayRenderData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc)
{
    STGMEDIUM medium;
    std::memset(&medium, 0, sizeof medium);
    medium.tymed = TYMED_NULL;
    Add(FillFormat(cfFormat, lpFormatEtc, platform::ole::TymedOfFormat(cfFormat)), medium);
}

void COleDataSource::DelayRenderFileData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc)
{
    FORMATETC format = FillFormat(cfFormat, lpFormatEtc, TYMED_HGLOBAL | TYMED_ISTREAM);
    // A file rendering can only end in a block or a stream. TYMED_HGLOBAL | TYMED_GDI is cut to
    // TYMED_HGLOBAL; TYMED_GDI alone leaves nothing, and both media are then offered.
    format.tymed &= TYMED_HGLOBAL | TYMED_ISTREAM;
    if (format.tymed == TYMED_NULL)
        format.tymed = TYMED_HGLOBAL | TYMED_ISTREAM;
    STGMEDIUM medium;
    std::memset(&medium, 0, sizeof medium);
    medium.tymed = TYMED_NULL;
    Add(format, medium);
}

void COleDataSource::SetClipboard()
{
    const HRESULT hr = OleSetClipboard(&m_xDataObject);
    // On failure the exception leaves the program's reference in place; it is given up only once
    // the clipboard holds its own.
    if (FAILED(hr))
        AfxThrowOleException(hr);
    InternalRelease();  // the clipboard holds the source from now on
}

void COleDataSource::FlushClipboard()
{
    OleFlushClipboard();
}

COleDataSource* COleDataSource::GetClipboardOwner()
{
    CComPtr<IDataObject> current;
    if (FAILED(platform::GetOleClipboardSource(current.Receive())) || !current)
        return nullptr;
    // Our sources are known by their data object's class.
    auto* object = dynamic_cast<XDataObject*>(current.Get());
    // The pointer is not counted: current drops its reference on return, and the clipboard's
    // reference is what keeps the source alive.
    return object != nullptr ? &object->Source() : nullptr;
}

BOOL COleDataSource::OnRenderGlobalData(LPFORMATETC, HGLOBAL*)
{
    // FALSE means not rendered, which sends OnRenderData on to OnRenderFileData. A source with
    // delayed formats overrides at least one of the rendering methods.
    return FALSE;
}

BOOL COleDataSource::OnRenderFileData(LPFORMATETC, CFile*)
{
    return FALSE;
}

BOOL COleDataSource::OnSetData(LPFORMATETC, LPSTGMEDIUM, BOOL)
{
    return FALSE;
}

namespace {

// Copies a rendered block into the reader's block when it fits; frees it.
bool CopyIntoReadersBlock(HGLOBAL rendered, DWORD length, HGLOBAL target)
{
    // With 10 bytes rendered and a target whose GlobalSize is 8, nothing is written and the result
    // is false; the reader gets no cut-off data. The rendered block is freed either way.
    const bool bFits = length <= GlobalSize(target);
    if (bFits && length != 0) {
        std::memcpy(GlobalLock(target), GlobalLock(rendered), length);
        GlobalUnlock(rendered);
        GlobalUnlock(target);
    }
    GlobalFree(rendered);
    return bFits;
}

}  // namespace

BOOL COleDataSource::OnRenderData(LPFORMATETC lpFormatEtc, LPSTGMEDIUM lpStgMedium)
{
    const DWORD allowed = lpFormatEtc->tymed;
    if (lpStgMedium->tymed != TYMED_NULL) {
        // A reader's medium to fill (GetDataHere): its block or its stream.
        if (lpStgMedium->tymed == TYMED_HGLOBAL && (allowed & TYMED_HGLOBAL)) {
            HGLOBAL target = lpStgMedium->hGlobal;
            // h starts as the reader's block, so a rendering can fill it in place or put a block
            // of its own there; the comparison below tells which happened.
            HGLOBAL h = target;
            if (OnRenderGlobalData(lpFormatEtc, &h) && h != nullptr) {
                if (h == target)
                    return TRUE;
                // A block of the rendering's own: its bytes go into the reader's.
                return CopyIntoReadersBlock(h, static_cast<DWORD>(GlobalSize(h)), target);
            }
            CSharedFile file;
            if (!OnRenderFileData(lpFormatEtc, &file))
                return FALSE;
            // Read before Detach, since the file no longer holds the data afterwards.
            const DWORD length = file.GetLength();
            HGLOBAL block = file.Detach();
            return block == nullptr || CopyIntoReadersBlock(block, length, target);
        }
        if (lpStgMedium->tymed == TYMED_ISTREAM && (allowed & TYMED_ISTREAM)
            && lpStgMedium->pstm != nullptr) {
            // Rendered into a memory file, then written to the reader's stream.
            CSharedFile file;
            if (!OnRenderFileData(lpFormatEtc, &file))
                return FALSE;
            const DWORD length = file.GetLength();
            HGLOBAL block = file.Detach();
            if (block == nullptr)
                return TRUE;
            ULONG written = 0;
            const HRESULT hr = lpStgMedium->pstm->Write(GlobalLock(block), length, &written);
            GlobalUnlock(block);
            GlobalFree(block);
            // A short write counts as a failure, so the reader does not take part of the data for
            // the whole.
            return SUCCEEDED(hr) && written == length;
        }
        return FALSE;
    }
    if (allowed & TYMED_HGLOBAL) {
        HGLOBAL h = nullptr;
        // When the reader takes blocks, the block rendering is tried first; the file rendering
        // follows only if it declines or leaves h null.
        if (OnRenderGlobalData(lpFormatEtc, &h) && h != nullptr) {
            lpStgMedium->tymed = TYMED_HGLOBAL;
            lpStgMedium->hGlobal = h;
            return TRUE;
        }
    }
    if (!(allowed & (TYMED_HGLOBAL | TYMED_ISTREAM)))
        return FALSE;
    CSharedFile file;
    if (!OnRenderFileData(lpFormatEtc, &file))
        return FALSE;
    HGLOBAL block = file.Detach();
    if (block == nullptr)
        block = GlobalAlloc(GMEM_MOVEABLE, 0);  // the rendering wrote nothing: an empty block
    if (block == nullptr)
        AfxThrowMemoryException();
    if (allowed & TYMED_HGLOBAL) {
        lpStgMedium->tymed = TYMED_HGLOBAL;
        lpStgMedium->hGlobal = block;
        return TRUE;
    }
    IStream* stream = nullptr;
    // TRUE makes the stream own the block and free it with its last release. Only when creating
    // the stream fails is the block still ours to free.
    if (FAILED(CreateStreamOnHGlobal(block, TRUE, &stream))) {
        GlobalFree(block);
        AfxThrowMemoryException();
    }
    // The stream's size is the block's, which Detach cut to what was written.
    lpStgMedium->tymed = TYMED_ISTREAM;
    lpStgMedium->pstm = stream;
    return TRUE;
}

COleDataSource::Entry* COleDataSource::Lookup(const FORMATETC& request)
{
    for (Entry& entry : m_entries) {
        // The first entry that overlaps wins, in the order they were added. An entry for
        // TYMED_HGLOBAL | TYMED_ISTREAM meets a request for TYMED_ISTREAM alone. The target device
        // plays no part.
        if (entry.format.cfFormat == request.cfFormat && entry.format.dwAspect == request.dwAspect
            && entry.format.lindex == request.lindex && (entry.format.tymed & request.tymed) != 0)
            return &entry;
    }
    return nullptr;
}

HRESULT COleDataSource::GetDataFor(const FORMATETC& request, STGMEDIUM* pmedium, bool bHere)
{
    Entry* entry = Lookup(request);
    if (entry == nullptr)
        return DV_E_FORMATETC;
    if (entry->medium.tymed != TYMED_NULL) {
        if (bHere) {
            // A cached block copied into the reader's block when it fits.
            if (entry->medium.tymed != TYMED_HGLOBAL || pmedium->tymed != TYMED_HGLOBAL)
                return DV_E_TYMED;
            const size_t size = GlobalSize(entry->medium.hGlobal);
            if (GlobalSize(pmedium->hGlobal) < size)
                return STG_E_MEDIUMFULL;
            // An empty block has no bytes to lock or copy; the reader's block stays as it is.
            if (size == 0)
                return S_OK;
            std::memcpy(GlobalLock(pmedium->hGlobal), GlobalLock(entry->medium.hGlobal), size);
            GlobalUnlock(entry->medium.hGlobal);
            GlobalUnlock(pmedium->hGlobal);
            return S_OK;
        }
        // The entry keeps its medium and the reader gets a copy, so the same data can be read
        // again.
        return platform::ole::CopyStgMedium(request.cfFormat, entry->medium, pmedium);
    }
    // Delayed: the program renders it, within the media both sides accept.
    FORMATETC asked = entry->format;
    // With an entry for TYMED_HGLOBAL | TYMED_ISTREAM and a request for TYMED_ISTREAM, the
    // rendering sees TYMED_ISTREAM only. asked is a copy, and entry must not be used after this
    // point: a rendering that caches more data can make m_entries reallocate and leave the pointer
    // dangling.
    asked.tymed = entry->format.tymed & request.tymed;
    if (!bHere) {
        // OnRenderData tells the two cases apart by this: TYMED_NULL means make a medium, anything
        // else means fill the reader's.
        std::memset(pmedium, 0, sizeof *pmedium);
        pmedium->tymed = TYMED_NULL;
    }
    try {
        if (!OnRenderData(&asked, pmedium)) {
            if (!bHere)
                ReleaseStgMedium(pmedium);
            return DV_E_FORMATETC;
        }
    } catch (...) {
        // Whatever the rendering made is its own to have freed; the format
        // reads as absent.
        if (!bHere) {
            std::memset(pmedium, 0, sizeof *pmedium);
            pmedium->tymed = TYMED_NULL;
        }
        return DV_E_FORMATETC;
    }
    // Only a medium made by the rendering is checked and released here; with bHere it belongs to
    // the reader.
    if (!bHere && (pmedium->tymed & asked.tymed) == 0) {
        // A medium the reader did not ask for reads as absent.
        ReleaseStgMedium(pmedium);
        return DV_E_TYMED;
    }
    return S_OK;
}

// IDataObject of the source.

ULONG COleDataSource::XDataObject::AddRef()
{
    // Counted on the source, so a reader that holds only the IDataObject keeps the whole source
    // and its cached media alive.
    return Source().ExternalAddRef();
}

ULONG COleDataSource::XDataObject::Release()
{
    return Source().ExternalRelease();
}

HRESULT COleDataSource::XDataObject::GetData(FORMATETC* pformatetcIn, STGMEDIUM* pmedium)
{
    if (pformatetcIn == nullptr || pmedium == nullptr)
        return E_INVALIDARG;
    // Cleared up front, so a request that finds no entry leaves an empty medium that can be
    // released without effect.
    std::memset(pmedium, 0, sizeof *pmedium);
    try {
        return Source().GetDataFor(*pformatetcIn, pmedium, false);
    } catch (...) {
        return E_OUTOFMEMORY;
    }
}

HRESULT COleDataSource::XDataObject::GetDataHere(FORMATETC* pformatetc, STGMEDIUM* pmedium)
{
    if (pformatetc == nullptr || pmedium == nullptr)
        return E_INVALIDARG;
    // hGlobal and pstm share a union, so the one null test covers a missing block and a missing
    // stream.
    if ((pmedium->tymed != TYMED_HGLOBAL && pmedium->tymed != TYMED_ISTREAM) || pmedium->hGlobal == nullptr)
        return DV_E_TYMED;
    if (pmedium->tymed == TYMED_HGLOBAL && GlobalFlags(pmedium->hGlobal) == GMEM_INVALID_HANDLE)
        return DV_E_STGMEDIUM;
    FORMATETC request = *pformatetc;
    // The medium supplied decides, not the caller's mask: a request for TYMED_HGLOBAL |
    // TYMED_ISTREAM with a stream looks only for entries that offer TYMED_ISTREAM.
    request.tymed = pmedium->tymed;
    try {
        return Source().GetDataFor(request, pmedium, true);
    } catch (...) {
        return E_OUTOFMEMORY;
    }
}

HRESULT COleDataSource::XDataObject::QueryGetData(FORMATETC* pformatetc)
{
    if (pformatetc == nullptr)
        return E_INVALIDARG;
    // Only looks for an entry and renders nothing, so a delayed format answers S_OK here even if
    // its rendering later fails.
    return Source().Lookup(*pformatetc) != nullptr ? S_OK : DV_E_FORMATETC;
}

HRESULT COleDataSource::XDataObject::GetCanonicalFormatEtc(FORMATETC* pformatectIn, FORMATETC* pformatetcOut)
{
    if (pformatectIn == nullptr || pformatetcOut == nullptr)
        return E_INVALIDARG;
    *pformatetcOut = *pformatectIn;
    // Lookup ignores the target device, so requests that differ only in ptd get the same data, and
    // the canonical form has none.
    pformatetcOut->ptd = nullptr;
    return DATA_S_SAMEFORMATETC;
}

HRESULT COleDataSource::XDataObject::SetData(FORMATETC* pformatetc, STGMEDIUM* pmedium, BOOL fRelease)
{
    if (pformatetc == nullptr || pmedium == nullptr)
        return E_INVALIDARG;
    try {
        // fRelease is passed on as it came: when it is set, an OnSetData that accepts the data
        // also takes over the medium.
        return Source().OnSetData(pformatetc, pmedium, fRelease) ? S_OK : DV_E_FORMATETC;
    } catch (...) {
        return E_FAIL;
    }
}

HRESULT COleDataSource::XDataObject::EnumFormatEtc(DWORD dwDirection, IEnumFORMATETC** ppenumFormatEtc)
{
    if (ppenumFormatEtc == nullptr)
        return E_POINTER;
    *ppenumFormatEtc = nullptr;
    if (dwDirection != DATADIR_GET)
        return E_NOTIMPL;
    try {
        // The enumerator gets a snapshot, so formats cached later do not show up in a walk already
        // begun. A format with two slots is listed twice, once for each mask.
        std::vector<FORMATETC> formats;
        for (const Entry& entry : Source().m_entries)
            formats.push_back(entry.format);
        return platform::ole::CreateFormatEnumerator(std::move(formats), ppenumFormatEtc);
    } catch (...) {
        return E_OUTOFMEMORY;
    }
}

// Change notices are not offered: this and the two methods below refuse each call, so a reader has
// to ask for the data again.
HRESULT COleDataSource::XDataObject::DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*)
{
    return OLE_E_ADVISENOTSUPPORTED;
}

HRESULT COleDataSource::XDataObject::DUnadvise(DWORD)
{
    return OLE_E_ADVISENOTSUPPORTED;
}

HRESULT COleDataSource::XDataObject::EnumDAdvise(IEnumSTATDATA**)
{
    return OLE_E_ADVISENOTSUPPORTED;
}
