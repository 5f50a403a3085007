// COleException, the class library's exception for a failed OLE call, and
// the mapping of storage result codes to file-exception causes that
// COleStreamFile and callers reading streams use.
#pragma once

#include "platform/base/Exceptions.h"
#include "platform/ole/Com.h"

class COleException : public CException {
public:
    explicit COleException(SCODE sc = E_UNEXPECTED)
        : m_sc(sc)
    {
    }

    // The result code that stands for any exception: an OLE exception's own
    // code, E_OUTOFMEMORY for a memory exception, E_NOTIMPL for a
    // not-supported one, E_UNEXPECTED for the rest (null included).
    static SCODE Process(const CException* pAnyException);

    using CException::GetErrorMessage;
    CString GetErrorMessage() const override;

    SCODE m_sc;
};

[[noreturn]] void AfxThrowOleException(SCODE sc);

namespace platform {

// The file-exception cause for a storage result code (fileNotFound for
// STG_E_FILENOTFOUND, accessDenied for STG_E_ACCESSDENIED, diskFull for
// STG_E_MEDIUMFULL, ...; generic for codes without a closer cause).
int StorageErrorToFileCause(SCODE sc);
// Fills a file exception for a failed storage call: the cause above, the
// code as its system error, and the name.
void FillOleFileException(CFileException* pError, SCODE sc, LPCTSTR pszFileName = nullptr);
// Throws that file exception.
[[noreturn]] void ThrowOleFileException(SCODE sc, LPCTSTR pszFileName = nullptr);

}  // namespace platform
