// The document's content in the native file: the byte layout of the header,
// the page table and the view-settings record, whole round trips, the
// fields each format version adds, which view a save takes its settings
// from, and the refusals of bad headers and cut files, which leave the
// document as it was or without pages, never half read.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "document/NativeFile.h"
#include "document/Page.h"
#include "engine/render/ViewContext.h"
#include "tests/document/NativeFileFixture.h"

namespace doctest {
namespace {

// Stores small documents of stub pages into a string, checks the bytes at fixed offsets or patches
// and cuts them, and loads them into a second document to see what arrives. Save writes the
// current version, 37, through SerializeContent, while SaveAt picks a version through
// StoreContent; Load hands back the reader's result, 1 for a whole read and 0 for a refusal. A
// stub root writes nothing but a four-byte marker, so the offsets can be worked out by hand from
// the page names. Tests that need views start from NewViewedDoc, the rest from a plain CFileDoc.
class NativeContent : public NativeFileFixture {
protected:
    // A document of two pages: "" (number 0, counter 5) and "Plan"
    // (number 1, counter 9).
    static void FillTwoPages(CVelmoraDoc& doc)
    {
        AddStubPage(doc, 0, "", 5);
        AddStubPage(doc, 1, "Plan", 9);
    }

    static std::string Save(CVelmoraDoc& doc)
    {
        return StoreNative([&](CArchiveEx& ar) { EXPECT_EQ(doc.SerializeContent(ar), 1); });
    }

    static std::string SaveAt(CVelmoraDoc& doc, int nVersion)
    {
        return StoreNative([&](CArchiveEx& ar) { doc.StoreContent(ar, nVersion); });
    }

    static int Load(CVelmoraDoc& doc, const std::string& bytes)
    {
        // -1 is neither of the results the tests expect, so a read that never set the value cannot
        // pass for a success or a refusal.
        int nResult = -1;
        LoadNative(bytes, [&](CArchiveEx& ar) { nResult = doc.SerializeContent(ar); });
        return nResult;
    }
};

TEST_F(NativeContent, LayoutOfHeaderPagesAndViewSettings)
{
    CFileDoc doc;
    FillTwoPages(doc);
    doc.SetShowGrid(0);
    doc.SetShowPageBreaks(1);
    // The print settings and the two print sizing values end up in the doubles checked at offsets
    // 64 and 72: the scale of 85 reappears as the fraction .00085 and the margin of 12 as -12.
    doc.SetPrint(2, 3, 2, 1, 85, 12);
    doc.GetDrawing()->SetPrintSize(1);
    doc.GetDrawing()->SetPrintSizeCount(2);
    doc.GetDrawing()->SetMeasureIndex(4);
    const std::string b = Save(doc);

    EXPECT_EQ(IntAt(b, 0), 37);
    EXPECT_EQ(IntAt(b, 4), 0) << "colour format";
    EXPECT_EQ(IntAt(b, 8), 2) << "second header word";
    // The explicit length of 8 keeps the closing zero byte, which belongs to the magic; a plain C
    // string would end after seven letters and the comparison would fail.
    EXPECT_EQ(b.substr(12, 8), std::string("VELMORA\0", 8));
    EXPECT_EQ(IntAt(b, 20), 2) << "page count";
    // Page 0: number, empty name, counter, root.
    EXPECT_EQ(IntAt(b, 24), 0);
    EXPECT_EQ(IntAt(b, 28), 0);
    EXPECT_EQ(IntAt(b, 32), 5);
    EXPECT_EQ(IntAt(b, 36), CStubRoot::kMarker);
    // Page 1.
    EXPECT_EQ(IntAt(b, 40), 1);
    // A name is its length and then its letters, with no terminator. Page 0 with its empty name
    // takes 16 bytes, 24 to 40; page 1 takes 16 + 4 for "Plan", so what follows the pages starts
    // at 60.
    EXPECT_EQ(IntAt(b, 44), 4);
    EXPECT_EQ(b.substr(48, 4), "Plan");
    EXPECT_EQ(IntAt(b, 52), 9);
    EXPECT_EQ(IntAt(b, 56), CStubRoot::kMarker);
    EXPECT_EQ(IntAt(b, 60), 4) << "measure unit";
    EXPECT_DOUBLE_EQ(DoubleAt(b, 64), -121232.00085);
    EXPECT_DOUBLE_EQ(DoubleAt(b, 72), -12.0);
    // No map view: the defaults a reader gives old files.
    for (size_t n = 80; n < 112; n += 8)
        EXPECT_EQ(DoubleAt(b, n), 0.0) << n;
    EXPECT_EQ(IntAt(b, 112), 1);
    EXPECT_EQ(IntAt(b, 116), 1);
    EXPECT_EQ(IntAt(b, 120), 1);
    EXPECT_EQ(IntAt(b, 124), 0);
    // These are the snap and glue flags with seven snap and five glue options, 1 + 7 + 1 + 5 = 14
    // bytes. They end at 142, and the two switches bring the file to 144 bytes.
    EXPECT_EQ(b.substr(128, 14), std::string("\1\0\1\0\1\0\0\1\1\0\1\0\0\1", 14));
    EXPECT_EQ(b.substr(142, 2), std::string("\0\1", 2)) << "grid and page-break switches";
}

TEST_F(NativeContent, RoundTripReplacesThePages)
{
    CFileDoc doc;
    FillTwoPages(doc);
    doc.SetShowGrid(0);
    doc.SetShowPageBreaks(0);
    doc.SetPrint(2, 1, 2, 1, 250, 40);
    doc.GetDrawing()->SetPrintSize(1);
    doc.GetDrawing()->SetPrintSizeCount(3);
    doc.GetDrawing()->SetMeasureIndex(2);
    const std::string bytes = Save(doc);

    CFileDoc back;
    // The old page and the opposite switches must give way, so a load that merely added pages or
    // skipped the switches would show.
    AddStubPage(back, 7, "Old", 1);
    back.SetShowGrid(1);
    back.SetShowPageBreaks(1);
    ASSERT_EQ(Load(back, bytes), 1);
    EXPECT_EQ(back.GetLoadError(), CVelmoraDoc::loadOk);
    CDrawing* pDrawing = back.GetDrawing();
    ASSERT_EQ(pDrawing->GetPageCount(), 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        CPage* pPage = pDrawing->GetPage(i);
        EXPECT_EQ(pPage->GetPageNumber(), i);
        EXPECT_EQ(pPage->GetID(), i) << "page ids equal page indexes";
        ASSERT_NE(StubRoot(back, i), nullptr);
        EXPECT_EQ(StubRoot(back, i)->m_nVersionSeen, 37);
    }
    EXPECT_EQ(pDrawing->GetPage(0)->GetName(), "");
    EXPECT_EQ(pDrawing->GetPage(1)->GetName(), "Plan");
    EXPECT_EQ(pDrawing->GetPage(0)->GetIdCounter(), 5);
    EXPECT_EQ(pDrawing->GetPage(1)->GetIdCounter(), 9);
    EXPECT_EQ(back.GetShowGrid(), 0);
    EXPECT_EQ(back.ShowPageBreaks(), 0);
    EXPECT_EQ(back.GetPrintPageOrder(), 2);
    EXPECT_EQ(back.GetPrintAlign(), 1);
    EXPECT_EQ(back.GetPrintOrientation(), 2);
    EXPECT_EQ(back.GetPrintCutMarks(), 1);
    EXPECT_EQ(back.GetPrintScale(), 250);
    EXPECT_EQ(back.GetPrintMargin(), 40);
    EXPECT_EQ(pDrawing->GetPrintSize(), 1);
    EXPECT_EQ(pDrawing->GetPrintSizeCount(), 3);
    EXPECT_EQ(pDrawing->GetMeasureIndex(), 2);
    EXPECT_EQ(back.ContentLoaded(), 1);
    EXPECT_EQ(back.LoadedFromFile(), 1);
    ASSERT_NE(back.GetLoadedViewSettings(), nullptr);
    ExpectGridAndSnap(*back.GetLoadedViewSettings(), CLoadedViewSettings());
    // The document keeps the record until a view takes it over.
    EXPECT_NE(back.TakeLoadedViewSettings(), nullptr);
    EXPECT_EQ(back.GetLoadedViewSettings(), nullptr);
    // Saved again, the same bytes.
    EXPECT_EQ(Save(back), bytes);
}

TEST_F(NativeContent, StoredPrintZeroGivesThePrintDefaults)
{
    CFileDoc doc;
    FillTwoPages(doc);
    std::string bytes = Save(doc);
    // Both packed doubles patched to 0.0: no print settings stored.
    bytes.replace(64, 16, std::string(16, '\0'));
    CFileDoc back;
    back.SetPrint(2, 3, 2, 1, 50, 30);
    back.GetDrawing()->SetPrintSize(1);
    back.GetDrawing()->SetPrintSizeCount(4);
    ASSERT_EQ(Load(back, bytes), 1);
    EXPECT_EQ(back.GetPrintPageOrder(), 1);
    EXPECT_EQ(back.GetPrintAlign(), 2);
    EXPECT_EQ(back.GetPrintOrientation(), 1);
    EXPECT_EQ(back.GetPrintScale(), 100);
    EXPECT_EQ(back.GetPrintCutMarks(), 0);
    EXPECT_EQ(back.GetPrintMargin(), 0);
    EXPECT_EQ(back.GetDrawing()->GetPrintSize(), 1) << "the drawing's print sizing stays";
    EXPECT_EQ(back.GetDrawing()->GetPrintSizeCount(), 4);
}

// Each version row of the header and the view record: what a file of that
// version holds, read back with the defaults for what it lacks.
TEST_F(NativeContent, VersionRowsOfHeaderAndViewRecord)
{
    const CLoadedViewSettings odd = OddSettings(1);
    CVelmoraDoc* pDoc = NewViewedDoc(2, 0, odd);
    ASSERT_NE(pDoc, nullptr);
    *pDoc->GetShowPageBreaks() = 0;  // the switches differ from the reader's
    // Each pair of rows brackets a span of versions with one layout. The header has 4 bytes up to
    // version 2, 8 from version 3 and 20 from version 30; the switches start at 12, snap and glue
    // at 15, the two Fixed ints at 21.
    struct Case {
        const char* id;
        int nVersion;
        size_t nHeaderBytes;  // before the page count
        bool bSwitches;       // grid and page-break bytes
        bool bSnapAndGlue;    // the fourteen bytes
        bool bFixedInts;      // Non-Fixed and Fixed
    } cases[] = {
        {"0", 0, 4, false, false, false},  {"2", 2, 4, false, false, false},
        {"3", 3, 8, false, false, false},  {"11", 11, 8, false, false, false},
        {"12", 12, 8, true, false, false}, {"14", 14, 8, true, false, false},
        {"15", 15, 8, true, true, false},  {"20", 20, 8, true, true, false},
        {"21", 21, 8, true, true, true},   {"29", 29, 8, true, true, true},
        {"30", 30, 20, true, true, true},  {"37", 37, 20, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const std::string bytes = SaveAt(*pDoc, c.nVersion);
        EXPECT_EQ(IntAt(bytes, 0), c.nVersion);
        EXPECT_EQ(IntAt(bytes, c.nHeaderBytes), 2) << "the page count follows the header";
        if (c.nHeaderBytes == 20) {
            EXPECT_EQ(bytes.substr(12, 8), std::string("VELMORA\0", 8));
        }

        CFileDoc back;
        // The stored switches are 1 and 0, so 5 and 6 after the load can only mean that the file
        // left them alone.
        back.SetShowGrid(5);
        back.SetShowPageBreaks(6);
        ASSERT_EQ(Load(back, bytes), 1);
        EXPECT_EQ(StubRoot(back, 1)->m_nVersionSeen, c.nVersion)
            << "the header's version reaches the records";
        const CLoadedViewSettings* pRead = back.GetLoadedViewSettings();
        ASSERT_NE(pRead, nullptr);
        const CLoadedViewSettings defaults;
        EXPECT_EQ(pRead->dGridSpacingX, odd.dGridSpacingX);
        EXPECT_EQ(pRead->nGridDensityX, odd.nGridDensityX);
        // The odd settings hold 0 and 1 here, the reverse of the 1 and 0 given to files older than
        // version 21, so the two sources cannot be confused.
        EXPECT_EQ(pRead->nNonFixed, c.bFixedInts ? odd.nNonFixed : 1);
        EXPECT_EQ(pRead->nFixed, c.bFixedInts ? odd.nFixed : 0);
        EXPECT_EQ(pRead->bSnap, c.bSnapAndGlue ? odd.bSnap : defaults.bSnap);
        EXPECT_EQ(pRead->SnapOptions, c.bSnapAndGlue ? odd.SnapOptions : defaults.SnapOptions);
        EXPECT_EQ(pRead->bGlue, c.bSnapAndGlue ? odd.bGlue : defaults.bGlue);
        EXPECT_EQ(pRead->GlueOptions, c.bSnapAndGlue ? odd.GlueOptions : defaults.GlueOptions);
        EXPECT_EQ(back.GetShowGrid(), c.bSwitches ? 1 : 5) << "older files leave the switches";
        EXPECT_EQ(back.ShowPageBreaks(), c.bSwitches ? 0 : 6);
    }
    // The versions that add a field of this record add exactly its bytes.
    struct Step {
        int nOlder;
        size_t nAdded;
    } steps[] = {{2, 4}, {11, 2}, {14, 14}, {20, 8}, {29, 12}};
    // The stub roots write the same four bytes at every version, so the difference between
    // neighbours comes from the added fields: version 21 adds two ints, hence 8, and version 30
    // adds the second header word and the magic, 4 + 8 = 12.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.nOlder);
        EXPECT_EQ(SaveAt(*pDoc, s.nOlder + 1).size(), SaveAt(*pDoc, s.nOlder).size() + s.nAdded);
    }
}

TEST_F(NativeContent, SettingsComeFromTheViewOnTheFirstShownPage)
{
    // One view on page 2 of 3: its settings, its context for every root.
    {
        SCOPED_TRACE("one view on page 2");
        CVelmoraDoc* pDoc = NewViewedDoc(3, 1, OddSettings(1));
        ASSERT_NE(pDoc, nullptr);
        const std::string bytes = Save(*pDoc);
        CViewContext* pContext = View(pDoc, 0)->GetViewContext();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(StubRoot(*pDoc, i)->m_pContextSeen, pContext) << i;
        CFileDoc back;
        ASSERT_EQ(Load(back, bytes), 1);
        ExpectGridAndSnap(*back.GetLoadedViewSettings(), OddSettings(1));
    }
    // Two views: the one on page 1 wins over the one on page 2, whichever
    // comes first in the view list.
    {
        SCOPED_TRACE("views on different pages");
        CVelmoraDoc* pDoc = NewViewedDoc(3, 1, OddSettings(1));
        ASSERT_NE(pDoc, nullptr);
        // The second window shows the first page while the first window stays on the second. The
        // seeds differ, so the grid spacing read back tells the views apart: 10.5 + 2 = 12.5
        // against 11.5.
        CMapTestView* pSecond = NewWindow(pDoc);
        ASSERT_NE(pSecond, nullptr);
        pSecond->ShowPage(0);
        pSecond->m_bFileSettings = true;
        pSecond->m_FileSettings = OddSettings(2);
        const std::string bytes = Save(*pDoc);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(StubRoot(*pDoc, i)->m_pContextSeen, pSecond->GetViewContext()) << i;
        CFileDoc back;
        ASSERT_EQ(Load(back, bytes), 1);
        ExpectGridAndSnap(*back.GetLoadedViewSettings(), OddSettings(2));
    }
    // Views that show no page: the last view's settings; the roots keep
    // the context they had.
    {
        SCOPED_TRACE("no view shows a page");
        // Page indexes 5 here and 7 below lie beyond the two pages, so neither view shows one.
        CVelmoraDoc* pDoc = NewViewedDoc(2, 5, OddSettings(1));
        ASSERT_NE(pDoc, nullptr);
        CMapTestView* pSecond = NewWindow(pDoc);
        ASSERT_NE(pSecond, nullptr);
        pSecond->ShowPage(7);
        pSecond->m_bFileSettings = true;
        pSecond->m_FileSettings = OddSettings(3);
        CFixtureContext own;
        StubRoot(*pDoc, 1)->SetViewContext(&own);
        const std::string bytes = Save(*pDoc);
        EXPECT_EQ(StubRoot(*pDoc, 1)->m_pContextSeen, &own);
        EXPECT_EQ(StubRoot(*pDoc, 1)->GetViewContext(), &own);
        CFileDoc back;
        ASSERT_EQ(Load(back, bytes), 1);
        ExpectGridAndSnap(*back.GetLoadedViewSettings(), OddSettings(3));
        // The context lives only to the end of this block, while the root stays in a document the
        // block does not destroy; without this line the root would keep a dangling pointer.
        StubRoot(*pDoc, 1)->SetViewContext(nullptr);
    }
}

TEST_F(NativeContent, BadHeadersLeaveTheDocumentAsItWas)
{
    // 224 zero bytes follow a bad header, so that the refusal comes from the value under test and
    // not from running out of data. The two cases without them are those about missing data.
    const std::string tail =
        ByteWriter().Int(0).Int(0).Int(0).Int(0).Int(0).Int(0).Bytes() + std::string(200, '\0');
    // "TAVL" and "ORA" give seven bytes and the first zero of the tail is the eighth, so only the
    // letters are wrong. The compound file starts with D0 CF 11 E0, which as a little-endian int
    // is negative, like version -1. A count of 1000 needs at least 16 bytes a page, 16000 against
    // the 224 there are. INT32_MIN times 16 wraps to 0 in 32 bits, so a size computed that way
    // would look small enough.
    struct Case {
        const char* id;
        std::string bytes;
        CVelmoraDoc::LoadError error;
    } cases[] = {
        {"version 38", ByteWriter().Int(38).Bytes() + tail, CVelmoraDoc::loadNewerVersion},
        {"version 99", ByteWriter().Int(99).Bytes() + tail, CVelmoraDoc::loadNewerVersion},
        {"version -1", ByteWriter().Int(-1).Bytes() + tail, CVelmoraDoc::loadNotMap},
        {"zero byte of the magic replaced",
         ByteWriter().Int(37).Int(0).Int(2).Raw("VELMORAX").Int(1).Bytes() + tail, CVelmoraDoc::loadNotMap},
        {"first magic word wrong", ByteWriter().Int(30).Int(0).Int(2).Raw("TAVL").Raw("ORA").Bytes() + tail,
         CVelmoraDoc::loadNotMap},
        {"a compound file's signature", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + tail,
         CVelmoraDoc::loadNotMap},
        {"page count negative", ByteWriter().Int(29).Int(0).Int(-1).Bytes() + tail, CVelmoraDoc::loadDamaged},
        {"page count beyond the data", ByteWriter().Int(29).Int(0).Int(1000).Bytes() + tail,
         CVelmoraDoc::loadDamaged},
        {"page count -2^31",
         ByteWriter().Int(37).Int(0).Int(2).Raw(std::string("VELMORA\0", 8)).Int(INT32_MIN).Bytes() + tail,
         CVelmoraDoc::loadDamaged},
        {"cut in the header", ByteWriter().Int(37).Int(0).Bytes(), CVelmoraDoc::loadDamaged},
        {"empty", std::string(), CVelmoraDoc::loadDamaged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CFileDoc doc;
        AddStubPage(doc, 3, "Keep", 4);
        doc.SetShowGrid(0);
        EXPECT_EQ(Load(doc, c.bytes), 0);
        EXPECT_EQ(doc.GetLoadError(), c.error);
        ASSERT_EQ(doc.GetDrawing()->GetPageCount(), 1);
        EXPECT_EQ(doc.GetDrawing()->GetPage(0)->GetName(), "Keep");
        EXPECT_EQ(doc.GetShowGrid(), 0);
        EXPECT_EQ(doc.GetLoadedViewSettings(), nullptr);
        EXPECT_EQ(doc.ContentLoaded(), 0);
    }
}

TEST_F(NativeContent, Version29HasTheColourFormatAloneBeforeThePages)
{
    CFileDoc doc;
    FillTwoPages(doc);
    const std::string bytes = SaveAt(doc, 29);
    EXPECT_EQ(IntAt(bytes, 0), 29);
    EXPECT_EQ(IntAt(bytes, 4), 0);
    EXPECT_EQ(IntAt(bytes, 8), 2);
    // The same bytes with a colour format of 1 are read too.
    std::string other = bytes;
    other[4] = 1;
    CFileDoc back;
    EXPECT_EQ(Load(back, other), 1);
    EXPECT_EQ(back.GetDrawing()->GetPageCount(), 2);
}

TEST_F(NativeContent, EveryCutRefusesTheFileAndKeepsNothingHalfRead)
{
    CFileDoc doc;
    FillTwoPages(doc);
    const std::string bytes = Save(doc);
    for (size_t n = 0; n < bytes.size(); ++n) {
        SCOPED_TRACE(n);
        CFileDoc back;
        AddStubPage(back, 0, "Keep", 0);
        ASSERT_EQ(Load(back, bytes.substr(0, n)), 0);
        EXPECT_EQ(back.GetLoadError(), CVelmoraDoc::loadDamaged);
        EXPECT_EQ(back.GetLoadedViewSettings(), nullptr);
        EXPECT_EQ(back.ContentLoaded(), 0);
        // Two pages need at least 2 * 16 = 32 bytes after the 24 of the header. At n = 55 only 31
        // remain, so the count is refused and "Keep" survives. At n = 56 the count passes, but the
        // real pages take 36 bytes because of "Plan", so reading fails midway. From n = 60 the
        // pages are whole and are still dropped, because the view record is cut.
        const int nPages = back.GetDrawing()->GetPageCount();
        // A cut in the header, or one that leaves too few bytes for the
        // page count, is refused before the document changes; a later cut
        // empties it.
        EXPECT_EQ(nPages, n < 24 + 2 * 16 ? 1 : 0);
    }
}

TEST_F(NativeContent, MemoryRunningOutIsToldApart)
{
    CFileDoc doc;
    FillTwoPages(doc);
    const std::string bytes = Save(doc);
    CFileDoc back;
    // NewRootGroup throws std::bad_alloc while a page is being read, after the header has been
    // accepted. The load has to turn that into a return of 0 with its own error code, neither
    // letting it escape nor reporting damage.
    back.m_Failure = CFileDoc::Failure::BadAlloc;
    EXPECT_EQ(Load(back, bytes), 0);
    EXPECT_EQ(back.GetLoadError(), CVelmoraDoc::loadNoMemory);
    EXPECT_EQ(back.GetDrawing()->GetPageCount(), 0);
}

TEST_F(NativeContent, AZeroPageDocumentRoundTrips)
{
    CFileDoc doc;
    const std::string bytes = Save(doc);
    EXPECT_EQ(IntAt(bytes, 20), 0);
    CFileDoc back;
    AddStubPage(back, 0, "Old", 0);
    // A count of zero is valid, so the load succeeds and still removes the old page; the return of
    // 1 sets this apart from a refusal that leaves no pages.
    ASSERT_EQ(Load(back, bytes), 1);
    EXPECT_EQ(back.GetDrawing()->GetPageCount(), 0);
}

}  // namespace
}  // namespace doctest
