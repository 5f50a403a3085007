// COleException's texts and codes, and the storage codes as file-exception
// causes.
#include "platform/ole/OleException.h"

#include "platform/base/Printf.h"
#include "platform/ole/Storage.h"

// Converts between exceptions, OLE result codes and message texts. Process reduces an exception to
// a code, GetErrorMessage words the code an exception holds, and the functions in the platform
// namespace restate a storage code as a file exception. StorageErrorToFileCause holds the one
// mapping table; FillOleFileException writes its answer into a caller's object and
// ThrowOleFileException throws it. Both also pass on the original code as the system error, so the
// detail lost in the coarser cause can still be read.
SCODE COleException::Process(const CException* pAnyException)
{
    // A dynamic_cast of a null pointer gives null, so a null argument fails each test in turn and
    // reaches the last return.
    if (const auto* ole = dynamic_cast<const COleException*>(pAnyException))
        return ole->m_sc;
    if (dynamic_cast<const CMemoryException*>(pAnyException))
        return E_OUTOFMEMORY;
    if (dynamic_cast<const CNotSupportedException*>(pAnyException))
        return E_NOTIMPL;
    return E_UNEXPECTED;
}

CString COleException::GetErrorMessage() const
{
    const char* text = nullptr;
    // A code can have a file cause in StorageErrorToFileCause and still no text here:
    // STG_E_SHAREVIOLATION, for one, gets the numeric message.
    switch (m_sc) {
    case E_OUTOFMEMORY:
    case STG_E_INSUFFICIENTMEMORY:
        text = "There is not enough memory to complete the operation.";
        break;
    case E_NOTIMPL:
    case STG_E_UNIMPLEMENTEDFUNCTION:
        text = "The operation is not supported.";
        break;
    case STG_E_FILENOTFOUND:
        text = "The file or one of its parts could not be found.";
        break;
    case STG_E_PATHNOTFOUND:
        text = "The path of the file is not valid.";
        break;
    case E_ACCESSDENIED:
    case STG_E_ACCESSDENIED:
        text = "Access to the file was denied.";
        break;
    case STG_E_FILEALREADYEXISTS:
        text = "The file already exists.";
        break;
    case STG_E_INVALIDHEADER:
        text = "The file is not a compound document.";
        break;
    case STG_E_DOCFILECORRUPT:
        text = "The compound document is damaged.";
        break;
    case STG_E_INVALIDNAME:
        text = "The name is not valid.";
        break;
    case STG_E_MEDIUMFULL:
        text = "The disk is full.";
        break;
    case STG_E_WRITEFAULT:
    case STG_E_READFAULT:
        text = "The file could not be read or written.";
        break;
    default:
        break;
    }
    if (text)
        return CString(text);
    // The cast matches the unsigned argument that %08X expects; E_UNEXPECTED prints as 0x8000FFFF.
    return CString(platform::Format("An OLE operation failed (code 0x%08X).", static_cast<unsigned>(m_sc)));
}

void AfxThrowOleException(SCODE sc)
{
    throw COleException(sc);
}

namespace platform {

int StorageErrorToFileCause(SCODE sc)
{
    switch (sc) {
    // Only these success codes count as no error; one that is not listed comes out as generic.
    case S_OK:
    case S_FALSE:
    case STG_S_CONVERTED:
        return CFileException::none;
    case STG_E_FILENOTFOUND:
        return CFileException::fileNotFound;
    case STG_E_PATHNOTFOUND:
    case STG_E_INVALIDNAME:
        return CFileException::badPath;
    case STG_E_TOOMANYOPENFILES:
        return CFileException::tooManyOpenFiles;
    // Four different conditions share this cause, so a caller that must tell an existing file from
    // a refused access has to look at m_lOsError.
    case E_ACCESSDENIED:
    case STG_E_ACCESSDENIED:
    case STG_E_FILEALREADYEXISTS:
    case STG_E_DISKISWRITEPROTECTED:
        return CFileException::accessDenied;
    case E_HANDLE:
    case STG_E_INVALIDHANDLE:
        return CFileException::invalidFile;
    case STG_E_SEEKERROR:
        return CFileException::badSeek;
    case STG_E_READFAULT:
    case STG_E_WRITEFAULT:
        return CFileException::hardIO;
    case STG_E_SHAREVIOLATION:
        return CFileException::sharingViolation;
    case STG_E_LOCKVIOLATION:
        return CFileException::lockViolation;
    case STG_E_MEDIUMFULL:
        return CFileException::diskFull;
    default:
        return CFileException::generic;
    }
}

void FillOleFileException(CFileException* pError, SCODE sc, LPCTSTR pszFileName)
{
    // A caller that wants no details may pass null; nothing is reported then.
    if (!pError)
        return;
    pError->m_cause = StorageErrorToFileCause(sc);
    pError->m_lOsError = sc;
    pError->m_strFileName = CString(pszFileName);
}

void ThrowOleFileException(SCODE sc, LPCTSTR pszFileName)
{
    AfxThrowFileException(StorageErrorToFileCause(sc), sc, pszFileName);
}

}  // namespace platform
