// COleStreamFile: an archive stores "Contents" through it into a compound
// file and loads it back; failures come as file exceptions with the storage
// code's cause.
#include <gtest/gtest.h>

#include <string>

#include "platform/base/Archive.h"
#include "platform/ole/OleStreamFile.h"
#include "platform/ole/Storage.h"
#include "tests/platform/ole/StorageFixture.h"
#include "tests/support/TestEnv.h"

using namespace storagetest;

namespace {
// Writes and reads streams of a compound file through the file interface, and checks the data and
// the errors that come back. A save has a fixed order: create the storage, create the stream in
// it, archive into the stream, close the archive, close the file, commit the root. Failures are
// checked by their cause, and a stream is handed from one file object to another. A memory stream
// does the same work with no storage behind it.
constexpr DWORD kExclusiveTransacted = STGM_TRANSACTED | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
}

TEST(OleStreamFileTest, AnArchiveStoresAndLoadsContentsThroughIt)
{
    const std::string path = testenv::MakeTempDir("olestreamfile") + "/doc.doc";
    const std::string text(10000, 't');
    {
        CComPtr<IStorage> root;
        ASSERT_EQ(StgCreateDocfile(Ole(path).c_str(), STGM_CREATE | kExclusiveTransacted, 0, root.Receive()),
                  S_OK);
        COleStreamFile file;
        CFileException error;
        ASSERT_TRUE(file.CreateStream(root.Get(), "Contents",
                                      CFile::modeReadWrite | CFile::shareExclusive | CFile::modeCreate,
                                      &error));
        CArchive ar(&file, CArchive::store);
        ar << 37 << 2.5 << static_cast<WORD>(7);
        ar << CString(text.c_str());
        // The archive buffers its output, so it is closed before the length is read; until then
        // part of the data may not have reached the stream.
        ar.Close();
        EXPECT_EQ(file.GetLength(), 4u + 8u + 2u + 3u + text.size());  // the text's length: 0xFF and a WORD
        file.Close();
        // The root is transacted: without this commit nothing written above would be in the file
        // when it is opened again.
        ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
    }
    CComPtr<IStorage> root;
    ASSERT_EQ(
        StgOpenStorage(Ole(path).c_str(), nullptr, STGM_TRANSACTED | STGM_READ, nullptr, 0, root.Receive()),
        S_OK);
    COleStreamFile file;
    // The stream was created as "Contents"; names in a storage are compared without regard to
    // case.
    ASSERT_TRUE(file.OpenStream(root.Get(), "contents", CFile::modeRead | CFile::shareExclusive));
    CArchive ar(&file, CArchive::load);
    int version = 0;
    double scale = 0;
    WORD count = 0;
    CString loaded;
    // The archive stores no types for these values, so they must be read in the order and the
    // widths they were written.
    ar >> version >> scale >> count;
    ar >> loaded;
    EXPECT_EQ(version, 37);
    EXPECT_EQ(scale, 2.5);
    EXPECT_EQ(count, 7);
    EXPECT_EQ(loaded.str(), text);
    EXPECT_THROW(ar >> version, CArchiveException);  // the end of the stream
}

TEST(OleStreamFileTest, FailuresComeAsFileExceptionsWithTheStorageCause)
{
    CComPtr<IStorage> root;
    // A null name makes a temporary storage, so no path is needed.
    ASSERT_EQ(StgCreateDocfile(nullptr, STGM_CREATE | kExclusiveTransacted, 0, root.Receive()), S_OK);
    ASSERT_EQ(WriteStream(root.Get(), u"Contents", "abc"), S_OK);

    COleStreamFile missing;
    CFileException error;
    EXPECT_FALSE(missing.OpenStream(root.Get(), "Other", CFile::modeRead | CFile::shareExclusive, &error));
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
    EXPECT_EQ(error.m_lOsError, STG_E_FILENOTFOUND);
    EXPECT_EQ(missing.GetStream(), nullptr);

    COleStreamFile badName;
    // Forty characters are more than the 31 a storage element's name may have.
    EXPECT_FALSE(badName.CreateStream(root.Get(), std::string(40, 'n').c_str(),
                                      CFile::modeReadWrite | CFile::shareExclusive | CFile::modeCreate,
                                      &error));
    EXPECT_EQ(error.m_cause, CFileException::badPath);

    COleStreamFile reader;
    ASSERT_TRUE(reader.OpenStream(root.Get(), "Contents", CFile::modeRead | CFile::shareExclusive));
    try {
        // The stream was opened with modeRead. FAIL catches a write that returns instead of
        // throwing.
        reader.Write("x", 1);
        FAIL() << "a read-only stream took a write";
    } catch (CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::accessDenied);
    }
    EXPECT_THROW(reader.Seek(-1, CFile::begin), CFileException);
    EXPECT_THROW(reader.Open("x", CFile::modeRead), CNotSupportedException);

    // Attach and Detach pass the one reference.
    IStream* stream = reader.Detach();
    ASSERT_NE(stream, nullptr);
    COleStreamFile other;
    other.Attach(stream);
    char buffer[3];
    // Reading starts at the first byte: the refused write and seek have not moved the position
    // that came over with the stream.
    EXPECT_EQ(other.Read(buffer, 3), 3u);
    EXPECT_EQ(std::string(buffer, 3), "abc");
    other.Close();
    // Close has let the stream go, so a read now throws and does not pass for an end of file with
    // 0 bytes.
    EXPECT_THROW(other.Read(buffer, 1), CFileException);
}

TEST(OleStreamFileTest, AMemoryStreamIsAFileOfItsOwn)
{
    COleStreamFile file;
    ASSERT_TRUE(file.CreateMemoryStream());
    file.Write("hello", 5);
    // After the write the position is 5; cutting the length to 4 has to bring it back to the new
    // end.
    file.SetLength(4);
    EXPECT_EQ(file.GetPosition(), 4u);
    file.SeekToBegin();
    char buffer[8];
    // Eight bytes are asked for and only 4 are there: a short read returns the count and is no
    // error.
    EXPECT_EQ(file.Read(buffer, sizeof buffer), 4u);
    EXPECT_EQ(std::string(buffer, 4), "hell");
}
