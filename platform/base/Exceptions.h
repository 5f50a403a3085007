// The class library's exceptions. They are thrown by value and caught by
// reference (catch (CFileException& e)); CException& catches them all.
#pragma once

#include "platform/base/String.h"

class CException {
public:
    virtual ~CException() = default;
    // The user-facing text of the failure; FALSE when there is none.
    virtual BOOL GetErrorMessage(LPTSTR pszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const;
    virtual CString GetErrorMessage() const { return CString(); }
    // Kept for code written in the pointer-throwing style: a no-op here.
    void Delete() {}
    // The class library's error box (ExceptionReport.cpp, with the message
    // boxes): the exception's own text, else the string nMessageID (the
    // internal-failure text for 0), in a box of nType (MB_OK for 0).
    // Returns the box's answer.
    int ReportError(UINT nType = 0, UINT nMessageID = 0) const;
};

class CMemoryException : public CException {
public:
    using CException::GetErrorMessage;
    CString GetErrorMessage() const override;
};

class CUserException : public CException {};

class CNotSupportedException : public CException {};

// A resource the program needs (a window class, a string, a dialog
// template) could not be found or made.
class CResourceException : public CException {
public:
    using CException::GetErrorMessage;
    CString GetErrorMessage() const override;
};

// A caller passed an argument the function cannot work with.
class CInvalidArgException : public CException {
public:
    using CException::GetErrorMessage;
    CString GetErrorMessage() const override;
};

// A long operation cancelled by the user (the Cancel button of a progress
// dialog). Thrown out of the progress step; whoever runs the operation frees
// what it made and passes it on.
class CCancelException : public CException {
public:
    CCancelException() = default;
    explicit CCancelException(const CString& text)
        : m_strText(text)
    {
    }

    using CException::GetErrorMessage;
    CString GetErrorMessage() const override { return m_strText; }

    CString m_strText = "Process is canceled by user";
};

class CFileException : public CException {
public:
    enum {
        none = 0,
        generic = 1,
        fileNotFound = 2,
        badPath = 3,
        tooManyOpenFiles = 4,
        accessDenied = 5,
        invalidFile = 6,
        removeCurrentDir = 7,
        directoryFull = 8,
        badSeek = 9,
        hardIO = 10,
        sharingViolation = 11,
        lockViolation = 12,
        diskFull = 13,
        endOfFile = 14,
    };

    explicit CFileException(int cause = none, LONG lOsError = -1, LPCTSTR pszFileName = nullptr)
        : m_cause(cause)
        , m_lOsError(lOsError)
        , m_strFileName(pszFileName)
    {
    }

    // Maps an errno value to a cause code.
    static int OsErrorToException(LONG lOsError);
    [[noreturn]] static void ThrowOsError(LONG lOsError, LPCTSTR pszFileName = nullptr);

    using CException::GetErrorMessage;
    CString GetErrorMessage() const override;

    int m_cause;
    LONG m_lOsError;
    CString m_strFileName;
};

class CArchiveException : public CException {
public:
    enum {
        none = 0,
        generic = 1,
        readOnly = 2,
        endOfFile = 3,
        writeOnly = 4,
        badIndex = 5,
        badClass = 6,
        badSchema = 7,
    };

    explicit CArchiveException(int cause = none, LPCTSTR pszArchiveName = nullptr)
        : m_cause(cause)
        , m_strFileName(pszArchiveName)
    {
    }

    using CException::GetErrorMessage;
    CString GetErrorMessage() const override;

    int m_cause;
    CString m_strFileName;
};

[[noreturn]] void AfxThrowMemoryException();
[[noreturn]] void AfxThrowUserException();
[[noreturn]] void AfxThrowNotSupportedException();
[[noreturn]] void AfxThrowResourceException();
[[noreturn]] void AfxThrowInvalidArgException();
[[noreturn]] void AfxThrowFileException(int cause, LONG lOsError = -1, LPCTSTR pszFileName = nullptr);
[[noreturn]] void AfxThrowArchiveException(int cause, LPCTSTR pszArchiveName = nullptr);
