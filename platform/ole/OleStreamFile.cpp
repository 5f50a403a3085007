// COleStreamFile: CFile's operations as IStream calls.
#include "platform/ole/OleStreamFile.h"

#include <utility>

#include "platform/base/CodePage.h"
#include "platform/base/Verify.h"
#include "platform/ole/OleException.h"
#include "platform/ole/StorageInternal.h"

// Passes file calls on to one owned IStream and turns failed HRESULTs into file exceptions. A
// stream arrives through the constructor, Attach or one of the open and create calls, and leaves
// through Detach, which hands the reference over, or Close, which releases it. The open and create
// calls report failure by FALSE and pError, while reading, writing, seeking and sizing throw, also
// when no stream is held. The stream name kept on opening goes into those exceptions.
COleStreamFile::COleStreamFile(LPSTREAM lpStream)
    : m_lpStream(lpStream)
{
}

COleStreamFile::~COleStreamFile()
{
    // In a destructor this runs the class's own Abort, not a derived override. After Close or
    // Detach there is nothing left to release.
    Abort();
}

void COleStreamFile::Attach(LPSTREAM lpStream)
{
    // Overwriting a held pointer would lose its reference, so the file must be closed or detached
    // first.
    VERIFY(m_lpStream == nullptr);
    m_lpStream = lpStream;
}

LPSTREAM COleStreamFile::Detach()
{
    return std::exchange(m_lpStream, nullptr);
}

BOOL COleStreamFile::OpenStream(LPSTORAGE lpStorage, LPCTSTR lpszStreamName, DWORD nOpenFlags,
                                CFileException* pError)
{
    return OpenOrCreate(lpStorage, lpszStreamName, nOpenFlags, false, pError);
}

BOOL COleStreamFile::CreateStream(LPSTORAGE lpStorage, LPCTSTR lpszStreamName, DWORD nOpenFlags,
                                  CFileException* pError)
{
    return OpenOrCreate(lpStorage, lpszStreamName, nOpenFlags, true, pError);
}

BOOL COleStreamFile::OpenOrCreate(LPSTORAGE lpStorage, LPCTSTR lpszStreamName, DWORD nOpenFlags, bool bCreate,
                                  CFileException* pError)
{
    VERIFY(m_lpStream == nullptr);
    // Stands as the result when the storage or the name is null, so that case takes the same
    // failure path as a failed call.
    HRESULT hr = STG_E_INVALIDPOINTER;
    std::u16string name;
    if (lpStorage && lpszStreamName) {
        name = platform::storage::PathToOleName(CString(lpszStreamName));
        // Share flags and modeCreate are the storage's own flag values;
        // the text and binary flags mean nothing to a stream.
        const DWORD grfMode = nOpenFlags & ~DWORD(typeText | typeBinary | modeNoInherit | modeNoTruncate);
        IStream* pStream = nullptr;
        // Opening drops modeCreate, since it must find an existing stream and not replace one.
        hr = bCreate
            ? lpStorage->CreateStream(name.c_str(), grfMode, 0, 0, &pStream)
            : lpStorage->OpenStream(name.c_str(), nullptr, grfMode & ~DWORD(modeCreate), 0, &pStream);
        if (SUCCEEDED(hr))
            m_lpStream = pStream;
    }
    if (FAILED(hr)) {
        platform::FillOleFileException(pError, hr, lpszStreamName);
        return FALSE;
    }
    // Set only on success, so a failed open leaves the earlier name as it was.
    m_strFileName = CString(lpszStreamName);
    return TRUE;
}

BOOL COleStreamFile::CreateMemoryStream(CFileException* pError)
{
    VERIFY(m_lpStream == nullptr);
    IStorage* pStorage = nullptr;
    HRESULT hr = StgCreateDocfile(nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE, 0, &pStorage);
    if (SUCCEEDED(hr)) {
        hr = pStorage->CreateStream(u"Memory", STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &m_lpStream);
        pStorage->Release();  // the stream keeps its bytes
    }
    if (FAILED(hr)) {
        platform::FillOleFileException(pError, hr);
        return FALSE;
    }
    return TRUE;
}

BOOL COleStreamFile::Open(LPCTSTR, UINT, CFileException*)
{
    AfxThrowNotSupportedException();
}

void COleStreamFile::Throw(HRESULT hr) const
{
    platform::ThrowOleFileException(hr, m_strFileName);
}

UINT COleStreamFile::Read(void* lpBuf, UINT nCount)
{
    if (!m_lpStream)
        Throw(STG_E_INVALIDHANDLE);
    ULONG nRead = 0;
    const HRESULT hr = m_lpStream->Read(lpBuf, nCount, &nRead);
    if (FAILED(hr))
        Throw(hr);
    // A count below nCount is no error here: at the end of the stream the caller gets what was
    // left, down to 0.
    return nRead;
}

void COleStreamFile::Write(const void* lpBuf, UINT nCount)
{
    if (!m_lpStream)
        Throw(STG_E_INVALIDHANDLE);
    ULONG nWritten = 0;
    HRESULT hr = m_lpStream->Write(lpBuf, nCount, &nWritten);
    // Write returns no count, so a short write must become an error or the caller would not learn
    // of the lost bytes.
    if (SUCCEEDED(hr) && nWritten < nCount)
        hr = STG_E_MEDIUMFULL;
    if (FAILED(hr))
        Throw(hr);
}

LONG COleStreamFile::Seek(LONG lOff, UINT nFrom)
{
    if (!m_lpStream)
        Throw(STG_E_INVALIDHANDLE);
    LARGE_INTEGER move;
    // The signed offset is widened with its sign, so -10 from the end stays -10 in 64 bits.
    move.QuadPart = lOff;
    ULARGE_INTEGER pos;
    const HRESULT hr = m_lpStream->Seek(move, nFrom, &pos);
    // Seek reports badSeek whatever the storage code was; the other calls let Throw derive the
    // cause from the code.
    if (FAILED(hr))
        AfxThrowFileException(CFileException::badSeek, hr, m_strFileName);
    return static_cast<LONG>(pos.QuadPart);
}

DWORD COleStreamFile::GetPosition() const
{
    if (!m_lpStream)
        Throw(STG_E_INVALIDHANDLE);
    LARGE_INTEGER zero;
    zero.QuadPart = 0;
    ULARGE_INTEGER pos;
    // Moving by 0 from the current position changes nothing but returns where the stream stands.
    const HRESULT hr = m_lpStream->Seek(zero, STREAM_SEEK_CUR, &pos);
    if (FAILED(hr))
        Throw(hr);
    return static_cast<DWORD>(pos.QuadPart);
}

DWORD COleStreamFile::GetLength() const
{
    if (!m_lpStream)
        Throw(STG_E_INVALIDHANDLE);
    STATSTG stat;
    // Without STATFLAG_NONAME, Stat would allocate a name that this method would have to free.
    const HRESULT hr = m_lpStream->Stat(&stat, STATFLAG_NONAME);
    if (FAILED(hr))
        Throw(hr);
    return static_cast<DWORD>(stat.cbSize.QuadPart);
}

void COleStreamFile::SetLength(DWORD dwNewLen)
{
    if (!m_lpStream)
        Throw(STG_E_INVALIDHANDLE);
    ULARGE_INTEGER size;
    size.QuadPart = dwNewLen;
    HRESULT hr = m_lpStream->SetSize(size);
    if (FAILED(hr))
        Throw(hr);
    // As CFile::SetLength does, the position moves to the new end.
    Seek(0, end);
}

void COleStreamFile::Flush()
{
    if (!m_lpStream)
        Throw(STG_E_INVALIDHANDLE);
    const HRESULT hr = m_lpStream->Commit(STGC_DEFAULT);
    if (FAILED(hr))
        Throw(hr);
}

void COleStreamFile::Close()
{
    // Detach clears the member before the release, so a second Close, or the destructor after
    // Close, does not release twice.
    if (LPSTREAM p = Detach())
        p->Release();
    m_strFileName.Empty();
}

void COleStreamFile::Abort()
{
    Close();
}
