// The class library's exceptions: their user-facing texts, the mapping of
// errno values to file exception causes, and the Afx throw functions. Every
// exception is thrown by value; callers catch by reference.
#include "platform/base/Exceptions.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/base/Printf.h"

namespace {

// The name shown in a message: the file as the program knows it, or a neutral
// phrase when the failure was not tied to a named file (a memory file).
std::string ShownName(const CString& name)
{
    if (name.IsEmpty())
        return "an unnamed file";
    return "'" + name.str() + "'";
}

}  // namespace

// The text comes from the virtual overload without arguments, so a derived class overrides only
// that one and this buffer version follows it.
BOOL CException::GetErrorMessage(LPTSTR pszError, UINT nMaxError, UINT* pnHelpContext) const
{
    // Cleared before the buffer is checked, so a caller reads 0 here even when the call returns
    // FALSE.
    if (pnHelpContext)
        *pnHelpContext = 0;
    CString text = GetErrorMessage();
    // A size of 0 has to leave here: the subtraction below is unsigned and would wrap to a huge
    // limit, letting the copy run past the buffer.
    if (!pszError || nMaxError == 0)
        return FALSE;
    // One byte is kept for the terminator and longer text is cut: with nMaxError 8, "Out of
    // memory." becomes "Out of " and the null.
    size_t n = std::min(static_cast<size_t>(text.GetLength()), static_cast<size_t>(nMaxError) - 1);
    std::memcpy(pszError, text.str().data(), n);
    pszError[n] = '\0';
    // Cut text still counts as success. Empty text, as CUserException has, leaves an empty string
    // in the buffer and answers FALSE.
    return text.IsEmpty() ? FALSE : TRUE;
}

CString CMemoryException::GetErrorMessage() const
{
    return CString("Out of memory.");
}

CString CResourceException::GetErrorMessage() const
{
    return CString("A resource the program needs could not be found or made.");
}

CString CInvalidArgException::GetErrorMessage() const
{
    return CString("A value the program received is not valid here.");
}

// Several errno values share one cause, so the mapping cannot be reversed; the exact number
// survives only in the exception's m_lOsError.
int CFileException::OsErrorToException(LONG lOsError)
{
    switch (lOsError) {
    case 0:
        return none;
    case ENOENT:
        return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return badPath;
    case EMFILE:
    case ENFILE:
        return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    // CFile::Open reports EISDIR itself after closing a folder it managed to open, so opening a
    // folder ends as accessDenied.
    case EISDIR:
    case EEXIST:
        return accessDenied;
    // CFile::ThrowIoError turns EBADF on an open descriptor into accessDenied first, so a failed
    // read or write gets here only when the file holds no descriptor.
    case EBADF:
        return invalidFile;
    case ESPIPE:
        return badSeek;
    case EIO:
        return hardIO;
    case EBUSY:
    case ETXTBSY:
        return sharingViolation;
    case ENOLCK:
    case EDEADLK:
        return lockViolation;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return diskFull;
    // Also takes negative values, such as the -1 that stands for no system error in the
    // constructor's default.
    default:
        return generic;
    }
}

// Keeps the raw number beside the mapped cause: ENOSPC is thrown as diskFull with ENOSPC still in
// m_lOsError.
void CFileException::ThrowOsError(LONG lOsError, LPCTSTR pszFileName)
{
    AfxThrowFileException(OsErrorToException(lOsError), lOsError, pszFileName);
}

CString CFileException::GetErrorMessage() const
{
    const std::string name = ShownName(m_strFileName);
    std::string text;
    switch (m_cause) {
    case none:
        text = "No error occurred while accessing " + name + ".";
        break;
    case fileNotFound:
        text = "The file " + name + " could not be found.";
        break;
    case badPath:
        text = "The path of " + name + " is not valid.";
        break;
    case tooManyOpenFiles:
        text = "The file " + name + " could not be opened because too many files are open.";
        break;
    case accessDenied:
        text = "Access to " + name + " was denied.";
        break;
    case invalidFile:
        text = "An invalid file handle was used with " + name + ".";
        break;
    case removeCurrentDir:
        text = "The folder " + name + " cannot be removed because it is in use.";
        break;
    case directoryFull:
        text = "The file " + name + " could not be created because its folder is full.";
        break;
    case badSeek:
        text = "The position in " + name + " could not be set.";
        break;
    case hardIO:
        text = "A hardware error occurred while accessing " + name + ".";
        break;
    case sharingViolation:
        text = "The file " + name + " is in use by another program.";
        break;
    case lockViolation:
        text = "A locked part of " + name + " could not be accessed.";
        break;
    case diskFull:
        text = "The disk is full: " + name + " could not be written.";
        break;
    case endOfFile:
        text = "An attempt was made to read past the end of " + name + ".";
        break;
    // Serves generic and any number outside the enum, but only generic gets the system error added
    // below, and only when it is positive.
    default:
        text = "An unexpected error occurred while accessing " + name + ".";
        break;
    }
    // The generic cause says nothing of what went wrong: the system's error
    // number does. (Its number, not strerror's text, which follows the
    // user's language while the rest of the message does not.)
    if (m_cause == generic && m_lOsError > 0)
        text += platform::Format(" (system error %d)", static_cast<int>(m_lOsError));
    return CString(text);
}

// The cause numbers are this class's own: 3 is endOfFile here but badPath in CFileException, so a
// cause must not be passed from one class to the other.
CString CArchiveException::GetErrorMessage() const
{
    const std::string name = ShownName(m_strFileName);
    std::string text;
    switch (m_cause) {
    case none:
        text = "No error occurred while reading or writing " + name + ".";
        break;
    case readOnly:
        text = "An attempt was made to write to " + name + " while it was being read.";
        break;
    case endOfFile:
        text = "The file " + name + " ends unexpectedly.";
        break;
    case writeOnly:
        text = "An attempt was made to read from " + name + " while it was being written.";
        break;
    case badIndex:
        text = "The file " + name + " has an invalid format.";
        break;
    case badClass:
        text = "The file " + name + " contains an unexpected object.";
        break;
    case badSchema:
        text = "The file " + name + " was written by an incompatible version.";
        break;
    // No system error number can follow, as in the file exception's text, because this class
    // stores none.
    default:
        text = "An unexpected error occurred while reading or writing " + name + ".";
        break;
    }
    return CString(text);
}

void AfxThrowMemoryException()
{
    throw CMemoryException();
}

// The class has no text of its own, so a handler that shows messages gets an empty string.
void AfxThrowUserException()
{
    throw CUserException();
}

void AfxThrowNotSupportedException()
{
    throw CNotSupportedException();
}

void AfxThrowResourceException()
{
    throw CResourceException();
}

void AfxThrowInvalidArgException()
{
    throw CInvalidArgException();
}

// Cause and system error are stored as given, without a check that they agree: CFile::Seek passes
// badSeek with EINVAL, which the errno mapping would call generic.
void AfxThrowFileException(int cause, LONG lOsError, LPCTSTR pszFileName)
{
    throw CFileException(cause, lOsError, pszFileName);
}

void AfxThrowArchiveException(int cause, LPCTSTR pszArchiveName)
{
    throw CArchiveException(cause, pszArchiveName);
}
