// The document on the class library's archive (the "Contents" stream, the
// clipboard): its byte layout, a round trip, the header read without a
// check (the embedding's one-page stream says 99), every view field present
// whatever the version, and a page that cannot be read taking every page
// with it before the exception reaches the caller.
#include <gtest/gtest.h>

#include <string>

#include "document/Page.h"
#include "platform/base/Exceptions.h"
#include "tests/document/NativeFileFixture.h"

namespace doctest {
namespace {

// Saves documents to a string of bytes through Serialize and loads them back, using the same call
// for both directions since the archive decides which one runs. Several tests change or cut the
// saved bytes before loading, relying on the stream's fixed start: five integers, 20 bytes in all,
// then the page count at offset 20. Stub page roots note the version they were read at and can be
// told to refuse. After a failed load the document must hold no pages and no view settings.
class DocClassForm : public NativeFileFixture {
protected:
    static std::string Save(CVelmoraDoc& doc)
    {
        return StoreClassForm([&](CArchive& ar) { doc.Serialize(ar); });
    }
    // Exceptions thrown by Serialize pass through to the caller, which the failure tests rely on.
    static void Load(CVelmoraDoc& doc, const std::string& bytes)
    {
        LoadClassForm(bytes, [&](CArchive& ar) { doc.Serialize(ar); });
    }
};

TEST_F(DocClassForm, Layout)
{
    CFileDoc doc;
    // One page with a four-letter name fixes every offset checked below; a longer name would shift
    // all that follows it.
    AddStubPage(doc, 0, "Plan", 6);
    doc.SetShowGrid(1);
    doc.SetShowPageBreaks(0);
    doc.SetPrint(1, 2, 1, 0, 100, 0);
    doc.GetDrawing()->SetPrintSize(0);
    doc.GetDrawing()->SetPrintSizeCount(0);
    doc.GetDrawing()->SetMeasureIndex(3);
    const std::string b = Save(doc);
    EXPECT_EQ(b.substr(0, 20), ByteWriter().Int(37).Int(0).Int(2).Int(0).Int(0).Bytes());
    EXPECT_EQ(IntAt(b, 20), 1) << "page count";
    EXPECT_EQ(IntAt(b, 24), 0) << "page number";
    // The class library's string: a one-byte length.
    EXPECT_EQ(b.substr(28, 5), std::string("\4Plan", 5));
    // The name takes bytes 28 to 32, its length byte included, so the next field starts at 33.
    EXPECT_EQ(IntAt(b, 33), 6);
    EXPECT_EQ(IntAt(b, 37), CStubRoot::kMarker);
    EXPECT_EQ(IntAt(b, 41), 3) << "measure unit";
    EXPECT_DOUBLE_EQ(DoubleAt(b, 45), -121.001);
    EXPECT_EQ(DoubleAt(b, 53), -0.0);
    // Four doubles, four ints, fourteen bytes, then the switches as ints.
    EXPECT_EQ(IntAt(b, 93), 1);
    EXPECT_EQ(IntAt(b, 105), 0);
    // The length is given because the bytes contain zeros, which would otherwise end the string
    // early. They start at 93 + 4 * 4 = 109, and 14 of them lead to the first switch at 123.
    EXPECT_EQ(b.substr(109, 14), std::string("\1\0\1\0\1\0\0\1\1\0\1\0\0\1", 14));
    EXPECT_EQ(IntAt(b, 123), 1) << "grid switch";
    EXPECT_EQ(IntAt(b, 127), 0) << "page-break switch";
}

TEST_F(DocClassForm, RoundTripOfPagesSettingsAndSwitches)
{
    CVelmoraDoc* pDoc = NewViewedDoc(2, 0, OddSettings(4));
    ASSERT_NE(pDoc, nullptr);
    pDoc->GetDrawing()->GetPage(1)->SetName("Second");
    *pDoc->GetShowPageBreaks() = 0;
    const std::string bytes = Save(*pDoc);

    CFileDoc back;
    // Set to the opposite of the saved value, so that the 1 expected below can only come from the
    // stream.
    back.SetShowGrid(0);
    ASSERT_NO_THROW(Load(back, bytes));
    ASSERT_EQ(back.GetDrawing()->GetPageCount(), 2);
    EXPECT_EQ(back.GetDrawing()->GetPage(1)->GetName(), "Second");
    EXPECT_EQ(back.GetDrawing()->GetPage(1)->GetIdCounter(), 1);
    EXPECT_EQ(StubRoot(back, 0)->m_nVersionSeen, 37);
    ASSERT_NE(back.GetLoadedViewSettings(), nullptr);
    ExpectGridAndSnap(*back.GetLoadedViewSettings(), OddSettings(4));
    EXPECT_EQ(back.GetShowGrid(), 1);
    EXPECT_EQ(back.ShowPageBreaks(), 0);
    // Loading in this form marks the content as loaded but does not count as loading from a file.
    EXPECT_EQ(back.ContentLoaded(), 1);
    EXPECT_EQ(back.LoadedFromFile(), 0);
}

TEST_F(DocClassForm, HeaderIsReadWithoutACheck)
{
    CVelmoraDoc* pDoc = NewViewedDoc(1, 0, OddSettings(5));
    ASSERT_NE(pDoc, nullptr);
    const std::string saved = Save(*pDoc);
    struct Case {
        const char* id;
        int32_t nVersion;
        int nRecordVersion;  // what the page records are read at
    } cases[] = {
        {"the embedding's one-page stream", 99, 37},
        {"version 14: every view field all the same", 14, 14},
        {"version 0", 0, 0},
        {"negative", -5, 0},
        {"far above", 1000, 37},
    };
    // The version given to the page records is held between 0 and 37: 99 and 1000 become 37, -5
    // becomes 0, and 14 stays 14. The view fields are read in full in each case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        std::string bytes = saved;
        // Overwrites the whole header; the 7, 8, 9 and 10 are arbitrary and must not stop the
        // load.
        bytes.replace(0, 20, ByteWriter().Int(c.nVersion).Int(7).Int(8).Int(9).Int(10).Bytes());
        CFileDoc back;
        ASSERT_NO_THROW(Load(back, bytes));
        ASSERT_EQ(back.GetDrawing()->GetPageCount(), 1);
        EXPECT_EQ(StubRoot(back, 0)->m_nVersionSeen, c.nRecordVersion);
        ExpectGridAndSnap(*back.GetLoadedViewSettings(), OddSettings(5));
    }
}

TEST_F(DocClassForm, PageThatCannotBeReadTakesEveryPage)
{
    CFileDoc doc;
    AddStubPage(doc, 0, "", 0);
    AddStubPage(doc, 1, "", 0);
    const std::string bytes = Save(doc);
    CFileDoc back;
    // A page that was there before the load must go as well, so the count ends at 0 and not 1.
    AddStubPage(back, 0, "Was there", 0);
    // Set only after the bytes are saved; the flag is static, so it applies to the roots the load
    // creates.
    CStubRoot::s_bRefuseCells = true;
    EXPECT_THROW(Load(back, bytes), CArchiveException);
    EXPECT_EQ(back.GetDrawing()->GetPageCount(), 0);
    EXPECT_EQ(back.GetLoadedViewSettings(), nullptr);
    EXPECT_EQ(back.ContentLoaded(), 0);
}

TEST_F(DocClassForm, BadCountsAndCutsThrowAndLeaveNothingHalfRead)
{
    CFileDoc doc;
    AddStubPage(doc, 0, "One", 0);
    AddStubPage(doc, 1, "Two", 0);
    const std::string bytes = Save(doc);
    // The count sits right behind the header. Negative or far too large, it must be refused with
    // an exception and leave no page behind.
    for (int32_t nCount : {-1, INT32_MIN, 100001}) {
        SCOPED_TRACE(nCount);
        std::string patched = bytes;
        patched.replace(20, 4, ByteWriter().Int(nCount).Bytes());
        CFileDoc back;
        EXPECT_THROW(Load(back, patched), CArchiveException);
        EXPECT_EQ(back.GetDrawing()->GetPageCount(), 0);
    }
    // Tries each length from empty to one byte short of the whole, so a cut inside any field is
    // covered.
    for (size_t n = 0; n < bytes.size(); ++n) {
        SCOPED_TRACE(n);
        CFileDoc back;
        // Expects the base class CException, so the kind of exception may differ with the place of
        // the cut.
        EXPECT_THROW(Load(back, bytes.substr(0, n)), CException);
        EXPECT_EQ(back.GetDrawing()->GetPageCount(), 0);
        EXPECT_EQ(back.GetLoadedViewSettings(), nullptr);
        EXPECT_EQ(back.ContentLoaded(), 0);
    }
}

}  // namespace
}  // namespace doctest
