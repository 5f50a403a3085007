// COleDataObject (see OleDataObject.h): requests filled in with the class
// library's defaults, and the data handed over as a medium, a block or a
// memory file over a block.
#include "platform/ole/OleDataObject.h"

#include <memory>

#include "platform/base/GlobalMemory.h"
#include "platform/base/SharedFile.h"
#include "platform/ole/OleClipboard.h"
#include "platform/ole/OleInternal.h"

// Wraps one IDataObject and its format enumerator for reading. Attach and AttachClipboard first
// let go of what was held, and the destructor does the same through Release. Requests go through
// Request, which fills in defaults; the data comes back as the provider's medium, or TakeBlock
// reduces it to a global block, which GetFileData wraps in a memory file. The media, blocks and
// files handed out belong to the caller.
COleDataObject::~COleDataObject()
{
    Release();
}

void COleDataObject::Attach(LPDATAOBJECT lpDataObject, BOOL bAutoRelease)
{
    // Has to come first: Release sets m_bAutoRelease back to true and would undo the flag stored
    // below.
    Release();
    m_lpDataObject = lpDataObject;
    m_bAutoRelease = bAutoRelease != FALSE;
}

LPDATAOBJECT COleDataObject::Detach()
{
    // The enumerator walks the object being given up, so it goes too; GetNextFormat then answers
    // FALSE until BeginEnumFormats runs again.
    if (m_lpEnumerator != nullptr) {
        m_lpEnumerator->Release();
        m_lpEnumerator = nullptr;
    }
    LPDATAOBJECT lpDataObject = m_lpDataObject;
    m_lpDataObject = nullptr;
    return lpDataObject;
}

void COleDataObject::Release()
{
    const bool bAutoRelease = m_bAutoRelease;
    if (LPDATAOBJECT lpDataObject = Detach(); lpDataObject != nullptr && bAutoRelease)
        lpDataObject->Release();
    m_bAutoRelease = true;
}

BOOL COleDataObject::AttachClipboard()
{
    Release();
    LPDATAOBJECT lpDataObject = nullptr;
    if (FAILED(OleGetClipboard(&lpDataObject)) || lpDataObject == nullptr)
        return FALSE;
    Attach(lpDataObject, TRUE);
    return TRUE;
}

LPDATAOBJECT COleDataObject::GetIDataObject(BOOL bAddRef)
{
    if (m_lpDataObject != nullptr && bAddRef)
        m_lpDataObject->AddRef();
    return m_lpDataObject;
}

void COleDataObject::BeginEnumFormats()
{
    if (m_lpEnumerator != nullptr) {
        m_lpEnumerator->Release();
        m_lpEnumerator = nullptr;
    }
    if (m_lpDataObject != nullptr && FAILED(m_lpDataObject->EnumFormatEtc(DATADIR_GET, &m_lpEnumerator)))
        m_lpEnumerator = nullptr;
}

BOOL COleDataObject::GetNextFormat(LPFORMATETC lpFormatEtc)
{
    if (m_lpEnumerator == nullptr || lpFormatEtc == nullptr)
        return FALSE;
    ULONG fetched = 0;
    return m_lpEnumerator->Next(1, lpFormatEtc, &fetched) == S_OK && fetched == 1;
}

FORMATETC COleDataObject::Request(CLIPFORMAT cfFormat, const FORMATETC* lpFormatEtc, DWORD tymed)
{
    if (lpFormatEtc != nullptr) {
        // The caller's own media mask stands here; the tymed argument counts only when no
        // FORMATETC is given.
        FORMATETC request = *lpFormatEtc;
        request.cfFormat = cfFormat;
        return request;
    }
    return {cfFormat, nullptr, DVASPECT_CONTENT, -1, tymed};
}

BOOL COleDataObject::IsDataAvailable(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc)
{
    if (m_lpDataObject == nullptr)
        return FALSE;
    FORMATETC request = Request(cfFormat, lpFormatEtc, platform::ole::kAnyTymed);
    return m_lpDataObject->QueryGetData(&request) == S_OK;
}

BOOL COleDataObject::GetData(CLIPFORMAT cfFormat, LPSTGMEDIUM lpStgMedium, LPFORMATETC lpFormatEtc)
{
    if (m_lpDataObject == nullptr || lpStgMedium == nullptr)
        return FALSE;
    FORMATETC request = Request(cfFormat, lpFormatEtc, platform::ole::kAnyTymed);
    *lpStgMedium = {};
    // The medium is cleared again after a failure, so a caller that releases it anyway frees
    // nothing.
    if (FAILED(m_lpDataObject->GetData(&request, lpStgMedium))) {
        *lpStgMedium = {};
        return FALSE;
    }
    return TRUE;
}

namespace {

// The medium's bytes in a block of the caller's: the medium's own block when
// nobody else holds it, else a copy. The medium is used up.
HGLOBAL TakeBlock(STGMEDIUM& medium)
{
    HGLOBAL h = nullptr;
    if (medium.tymed == TYMED_HGLOBAL) {
        if (medium.pUnkForRelease == nullptr) {
            h = medium.hGlobal;
            medium.tymed = TYMED_NULL;
        } else {
            h = platform::ole::CopyGlobal(medium.hGlobal);
        }
    } else if (medium.tymed == TYMED_ISTREAM) {
        // Read from where the seek pointer stands, with no rewind.
        h = platform::ole::ReadStreamToGlobal(medium.pstm);
    }
    ReleaseStgMedium(&medium);
    return h;
}

}  // namespace

HGLOBAL COleDataObject::GetGlobalData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc)
{
    FORMATETC request = Request(cfFormat, lpFormatEtc, TYMED_HGLOBAL | TYMED_ISTREAM);
    // TakeBlock can only make a block from these two media. TYMED_HGLOBAL | TYMED_GDI is cut to
    // TYMED_HGLOBAL; TYMED_GDI alone becomes 0 and gives null. The narrowed request is passed to
    // GetData as its lpFormatEtc, so Request copies it unchanged.
    request.tymed &= TYMED_HGLOBAL | TYMED_ISTREAM;
    STGMEDIUM medium;
    if (request.tymed == 0 || !GetData(cfFormat, &medium, &request))
        return nullptr;
    return TakeBlock(medium);
}

CFile* COleDataObject::GetFileData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc)
{
    HGLOBAL h = GetGlobalData(cfFormat, lpFormatEtc);
    if (h == nullptr)
        return nullptr;
    std::unique_ptr<CSharedFile> file;
    // Until SetHandle the block has no owner but this method, so it is freed here if creating the
    // file throws.
    try {
        file = std::make_unique<CSharedFile>();
    } catch (...) {
        GlobalFree(h);
        throw;
    }
    file->SetHandle(h, FALSE);  // the file frees the block when it closes
    return file.release();
}
