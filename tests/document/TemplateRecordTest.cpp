// The template trailer after a map's content (the saved folder and the
// library files of the application's state) and the header test that tells
// a native document file from anything else by its first twenty bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/AppFileState.h"
#include "document/TemplateRecord.h"
#include "platform/ole/Storage.h"
#include "tests/document/NativeFileFixture.h"
#include "tests/support/TestEnv.h"

namespace doctest {
namespace {

// Checks two things: the trailer that SerializeTemplate writes and reads after a document's
// content, and IsNativeDocumentFile, which judges a file on disk. The trailer tests store bytes or
// build them by hand, read them through Load into a fresh document and application state, and
// compare both afterwards. FillState plants known values before a read and ExpectUnchanged looks
// for exactly those, so the two must be edited together. Content gives the bytes without a
// trailer, which shows where the trailer begins.
class TemplateRecord : public NativeFileFixture {
protected:
    // The application's state as the tests find it before a read.
    static void FillState(CAppFileState& state)
    {
        state.m_bAltFileForm = 1;
        state.m_SavedFolder = "C:\\Old";
        state.m_LibraryPathList = {"C:\\Old\\x.tvl"};
    }
    static void ExpectUnchanged(const CAppFileState& state)
    {
        EXPECT_EQ(state.m_bAltFileForm, 1);
        EXPECT_EQ(state.m_SavedFolder, "C:\\Old");
        // A fatal check, because the next line indexes element 0; it leaves only this helper, and
        // the calling test goes on.
        ASSERT_EQ(state.m_LibraryPathList.size(), 1u);
        EXPECT_EQ(state.m_LibraryPathList[0], "C:\\Old\\x.tvl");
    }
    static std::string Content(CVelmoraDoc& doc)
    {
        return StoreNative([&](CArchiveEx& ar) { doc.SerializeContent(ar); });
    }
    static int Load(CVelmoraDoc& doc, CAppFileState& state, const std::string& bytes)
    {
        // SerializeTemplate's results in these tests are 1 for success and 0 for refusal, so -1
        // shows that the callback never ran.
        int nResult = -1;
        LoadNative(bytes, [&](CArchiveEx& ar) { nResult = SerializeTemplate(ar, doc, state); });
        return nResult;
    }
};

TEST_F(TemplateRecord, TrailerFollowsTheContentAndRoundTrips)
{
    CFileDoc doc;
    AddStubPage(doc, 0, "Start", 2);
    // The application keeps the trailer's fields; this test's application
    // gives its own.
    CAppFileState& state = *m_pApp->GetFileState();
    // Set to 1 on purpose: the trailer byte expected below is still 0, which proves that the flag
    // is not copied into the file.
    state.m_bAltFileForm = 1;
    state.m_SavedFolder = "C:\\Maps";
    state.m_LibraryPathList = {"C:\\Maps\\a.tvl", "b.tvl"};
    int nStored = 0;
    const std::string bytes =
        StoreNative([&](CArchiveEx& ar) { nStored = SerializeTemplate(ar, doc, state); });
    EXPECT_EQ(nStored, 1);
    const std::string content = Content(doc);
    // Without this check, a result shorter than the content would make the later substr throw
    // instead of failing the test.
    ASSERT_GT(bytes.size(), content.size());
    EXPECT_EQ(bytes.substr(0, content.size()), content);
    // The alternative-form byte is written 0: this program's paths use
    // backslashes.
    EXPECT_EQ(bytes.substr(content.size()),
              ByteWriter().Int(0).Byte(0).Str("C:\\Maps").Int(2).Str("C:\\Maps\\a.tvl").Str("b.tvl").Bytes());

    CFileDoc back;
    CAppFileState read;
    // Starting from filled values shows which fields are replaced and which are extended: the flag
    // and folder change, while the one old library path stays ahead of the two read, giving three.
    FillState(read);
    ASSERT_EQ(Load(back, read, bytes), 1);
    ASSERT_EQ(back.GetDrawing()->GetPageCount(), 1);
    EXPECT_EQ(read.m_bAltFileForm, 0);
    EXPECT_EQ(read.m_SavedFolder, "C:\\Maps");
    const std::vector<CString> expected = {"C:\\Old\\x.tvl", "C:\\Maps\\a.tvl", "b.tvl"};
    EXPECT_EQ(read.m_LibraryPathList, expected) << "the paths are appended";
}

TEST_F(TemplateRecord, AlternativeFormByteIsKept)
{
    CFileDoc doc;
    AddStubPage(doc, 0, "", 0);
    // The trailer is built by hand because storing writes the alternative-form byte as 0, so a
    // stored document could not supply the 1 this test reads.
    const std::string bytes =
        Content(doc) + ByteWriter().Int(0).Byte(1).Str("C:Maps:").Int(1).Str("C:Maps:a.tvl").Bytes();
    CFileDoc back;
    CAppFileState state;
    ASSERT_EQ(Load(back, state, bytes), 1);
    EXPECT_EQ(state.m_bAltFileForm, 1);
    EXPECT_EQ(state.m_SavedFolder, "C:Maps:");
}

TEST_F(TemplateRecord, RefusalsLeaveTheApplicationStateAlone)
{
    CFileDoc doc;
    AddStubPage(doc, 0, "", 0);
    const std::string content = Content(doc);
    const std::string good = content + ByteWriter().Int(0).Byte(0).Str("C:\\T").Int(1).Str("a.tvl").Bytes();
    // Each case damages one thing. The first swaps the leading four-byte version for 38 and keeps
    // the rest of the good bytes. A count of 50 is followed by a single path, so the data runs
    // out. The count of 5000 is followed by 80,000 zero bytes, 16 for each claimed path, so that
    // the limit on the count is tested rather than a shortage of data.
    struct Case {
        const char* id;
        std::string bytes;
        CVelmoraDoc::LoadError error;
    } cases[] = {
        {"content refused", ByteWriter().Int(38).Bytes() + good.substr(4), CVelmoraDoc::loadNewerVersion},
        {"negative library count", content + ByteWriter().Int(0).Byte(0).Str("C:\\T").Int(-1).Bytes(),
         CVelmoraDoc::loadDamaged},
        {"library count -2^31", content + ByteWriter().Int(0).Byte(0).Str("C:\\T").Int(INT32_MIN).Bytes(),
         CVelmoraDoc::loadDamaged},
        {"library count beyond the data",
         content + ByteWriter().Int(0).Byte(0).Str("C:\\T").Int(50).Str("a.tvl").Bytes(),
         CVelmoraDoc::loadDamaged},
        {"library count above the maximum",
         content + ByteWriter().Int(0).Byte(0).Str("C:\\T").Int(5000).Bytes() + std::string(20000 * 4, '\0'),
         CVelmoraDoc::loadDamaged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CFileDoc back;
        CAppFileState state;
        FillState(state);
        EXPECT_EQ(Load(back, state, c.bytes), 0);
        EXPECT_EQ(back.GetLoadError(), c.error);
        // The content before a bad trailer is itself valid, so zero pages means that a late
        // refusal also discards what was already read.
        EXPECT_EQ(back.GetDrawing()->GetPageCount(), 0);
        ExpectUnchanged(state);
    }
    // Every cut of the trailer.
    for (size_t n = content.size(); n < good.size(); ++n) {
        SCOPED_TRACE(n);
        CFileDoc back;
        CAppFileState state;
        FillState(state);
        EXPECT_EQ(Load(back, state, good.substr(0, n)), 0);
        EXPECT_EQ(back.GetDrawing()->GetPageCount(), 0);
        EXPECT_EQ(back.GetLoadedViewSettings(), nullptr);
        ExpectUnchanged(state);
    }
}

class NativeFileTest : public NativeFileFixture {};

std::u16string OleName(const std::string& path)
{
    return std::u16string(path.begin(), path.end());  // the test's paths are ASCII
}

TEST_F(NativeFileTest, RecognisesNativeDocumentsByTheirHeader)
{
    const std::string dir = testenv::MakeTempDir("native-file-test");
    // The explicit length keeps the zero byte; built from the bare literal, the string would end
    // after seven characters.
    const std::string magic("VELMORA\0", 8);
    // Three four-byte integers and the eight magic bytes make 20, so the version is at offset 0
    // and the magic at offset 12.
    auto header = [&](int32_t nVersion, const std::string& strMagic) {
        return ByteWriter().Int(nVersion).Int(0).Int(2).Raw(strMagic).Bytes();
    };
    auto padded = [](std::string bytes, size_t nSize) {
        bytes.resize(nSize, '\0');
        return bytes;
    };
    CFileDoc doc;
    AddStubPage(doc, 0, "", 0);
    std::string saved = StoreNative([&](CArchiveEx& ar) {
        doc.SerializeContent(ar);
        doc.SerializeChunks(ar);
    });

    // The cases sit in pairs on either side of a limit: 100 bytes against 99, version 31 against
    // 30. Version 38 is recognised here although loading refuses it as newer, so a positive answer
    // does not promise that the file can be loaded.
    struct Case {
        const char* id;
        std::string bytes;
        int nNative;
    } cases[] = {
        {"a saved document", saved, 1},
        {"100 bytes", padded(header(37, magic), 100), 1},
        {"99 bytes", padded(header(37, magic), 99), 0},
        {"version 31", padded(header(31, magic), 200), 1},
        {"version 30 is not recognised", padded(header(30, magic), 200), 0},
        {"version 29", padded(header(29, magic), 200), 0},
        {"a newer version", padded(header(38, magic), 200), 1},
        {"the zero byte of the magic replaced", padded(header(37, std::string("VELMORAX")), 200), 0},
        {"the first magic word wrong", padded(header(37, std::string("TAVLORA\0", 8)), 200), 0},
        {"empty", std::string(), 0},
        {"text", std::string(300, 'a'), 0},
    };
    // The first case needs a saved document that reaches the 100-byte minimum; otherwise it would
    // fail for its size alone.
    ASSERT_GE(saved.size(), 100u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const std::string path = dir + "/file.tvd";
        testenv::WriteFile(path, c.bytes);
        EXPECT_EQ(IsNativeDocumentFile(path.c_str()), c.nNative);
        // The file was closed: it can be removed and made again.
        EXPECT_EQ(::remove(path.c_str()), 0);
    }

    {
        SCOPED_TRACE("a compound file");
        const std::string path = dir + "/compound.tvd";
        CComPtr<IStorage> root;
        ASSERT_EQ(StgCreateDocfile(OleName(path).c_str(),
                                   STGM_CREATE | STGM_TRANSACTED | STGM_READWRITE | STGM_SHARE_DENY_WRITE, 0,
                                   root.Receive()),
                  S_OK);
        CComPtr<IStream> stream;
        ASSERT_EQ(root->CreateStream(u"Contents", STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0,
                                     stream.Receive()),
                  S_OK);
        ASSERT_EQ(stream->Write(saved.data(), static_cast<ULONG>(saved.size()), nullptr), S_OK);
        stream.Reset();
        // The storage was opened transacted, so the stream reaches the file only with this commit;
        // releasing the root then closes the file before it is examined.
        ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
        root.Reset();
        // Confirms a real compound file, so the 0 below is an answer about the container, even
        // though its stream holds valid native bytes.
        ASSERT_EQ(StgIsStorageFile(OleName(path).c_str()), S_OK);
        EXPECT_EQ(IsNativeDocumentFile(path.c_str()), 0);
    }
    EXPECT_EQ(IsNativeDocumentFile((dir + "/missing.tvd").c_str()), 0);
    EXPECT_EQ(IsNativeDocumentFile(dir.c_str()), 0) << "a folder";
}

}  // namespace
}  // namespace doctest
