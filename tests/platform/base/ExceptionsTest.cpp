// The class library's exceptions: errno values mapped to file causes, the
// texts shown to the user, and the Afx throw functions.
#include "platform/base/Exceptions.h"

#include <gtest/gtest.h>

#include <cerrno>

TEST(CFileException, ErrnoMapsToCause)
{
    // Several errno values share one cause, so the mapping cannot be reversed; code that needs the
    // exact reason has to keep the errno itself. EXDEV stands for the values without a cause of
    // their own, which end up as generic.
    const struct {
        const char* id;
        int err;
        int cause;
    } rows[] = {
        {"none", 0, CFileException::none},
        {"ENOENT", ENOENT, CFileException::fileNotFound},
        {"ENOTDIR", ENOTDIR, CFileException::badPath},
        {"ENAMETOOLONG", ENAMETOOLONG, CFileException::badPath},
        {"EMFILE", EMFILE, CFileException::tooManyOpenFiles},
        {"ENFILE", ENFILE, CFileException::tooManyOpenFiles},
        {"EACCES", EACCES, CFileException::accessDenied},
        {"EPERM", EPERM, CFileException::accessDenied},
        {"EROFS", EROFS, CFileException::accessDenied},
        {"EISDIR", EISDIR, CFileException::accessDenied},
        {"ENOSPC", ENOSPC, CFileException::diskFull},
        {"EDQUOT", EDQUOT, CFileException::diskFull},
        {"EIO", EIO, CFileException::hardIO},
        {"ESPIPE", ESPIPE, CFileException::badSeek},
        {"EXDEV", EXDEV, CFileException::generic},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(CFileException::OsErrorToException(row.err), row.cause);
    }
}

TEST(CFileException, MessagesNameTheFile)
{
    CFileException missing(CFileException::fileNotFound, ENOENT, "C:\\maps\\plan.tvd");
    EXPECT_EQ(missing.GetErrorMessage(), "The file 'C:\\maps\\plan.tvd' could not be found.");

    // Every cause has a text, and each names the file.
    for (int cause = CFileException::none; cause <= CFileException::endOfFile; ++cause) {
        // The loop relies on the causes being consecutive integers from none to endOfFile. A cause
        // numbered after endOfFile would not be visited unless the bound moves with it.
        SCOPED_TRACE(cause);
        CFileException e(cause, -1, "x.tvd");
        // Find gives -1 when the text is absent. The quotes are part of the search, so the name
        // must appear in the quoted form.
        EXPECT_NE(e.GetErrorMessage().Find("'x.tvd'"), -1) << e.GetErrorMessage().str();
    }
    for (int cause = CArchiveException::none; cause <= CArchiveException::badSchema; ++cause) {
        SCOPED_TRACE(cause);
        CArchiveException e(cause, "x.tvd");
        EXPECT_NE(e.GetErrorMessage().Find("'x.tvd'"), -1) << e.GetErrorMessage().str();
    }

    // The buffer form truncates and always terminates.
    char small[9];
    // Starting from a value other than 0 shows that the call really writes the help id.
    UINT help = 99;
    // Nine bytes hold the eight characters of "The file" and the terminator. A truncated text
    // still counts as success.
    EXPECT_TRUE(missing.GetErrorMessage(small, sizeof small, &help));
    EXPECT_STREQ(small, "The file");
    EXPECT_EQ(help, 0u);
    // A user exception has no text to give, so the result is FALSE. The buffer is emptied all the
    // same: without that it would still hold "The file" from the call above.
    EXPECT_FALSE(CUserException().GetErrorMessage(small, sizeof small));
    EXPECT_STREQ(small, "");
}

TEST(CFileException, AfxThrowsAreCaughtAsTheBaseClass)
{
    try {
        AfxThrowFileException(CFileException::diskFull, ENOSPC, "out.tvd");
        // Reached only if the throw function returns; FAIL then ends the test.
        FAIL();
    } catch (CException& e) {
        // The catch is by reference, so the object keeps its real type and the cast can reach the
        // file fields. Catching by value would slice it down to CException.
        auto* file = dynamic_cast<CFileException*>(&e);
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(file->m_cause, CFileException::diskFull);
        EXPECT_EQ(file->m_lOsError, ENOSPC);
        EXPECT_EQ(file->m_strFileName, "out.tvd");
    }
    EXPECT_THROW(AfxThrowArchiveException(CArchiveException::endOfFile), CArchiveException);
    EXPECT_THROW(AfxThrowMemoryException(), CMemoryException);
    EXPECT_THROW(AfxThrowUserException(), CUserException);
    EXPECT_THROW(AfxThrowNotSupportedException(), CNotSupportedException);
}
