// The tagged chunks after a document's content: the hyperlink chunk's data
// per page, the mind-map chunk of both versions with the map layout in its
// second int, chunks of other tags kept and written back byte for byte after
// the known ones, and a chunk list that is cut, oversized or damaged inside
// ending quietly with what was read before.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "document/NativeFile.h"
#include "document/Page.h"
#include "engine/render/ViewContext.h"
#include "platform/base/GlobalMemory.h"
#include "tests/document/NativeFileFixture.h"

namespace doctest {
namespace {

// Checks the list of tagged chunks by building its bytes by hand and comparing them with what the
// document writes, or by loading them and looking at the drawing and the kept chunks. SaveChunks
// and LoadChunks both go through SerializeChunks, whose direction comes from the archive. Chunks
// of unknown tags serve as probes: one placed behind the chunk under test is kept only if the
// reader found the right place to go on. One placed before damaged bytes shows that earlier
// content survives.
class NativeChunks : public NativeFileFixture {
protected:
    // A chunk is a 4-byte size, a 4-byte tag and the data. The size leaves out these eight header
    // bytes: "xyz" has size 3 and makes 11 bytes in all.
    static std::string Chunk(uint32_t nTag, const std::string& data)
    {
        return ByteWriter().Int(static_cast<int32_t>(data.size())).UInt(nTag).Raw(data).Bytes();
    }

    static std::string SaveChunks(CVelmoraDoc& doc)
    {
        return StoreNative([&](CArchiveEx& ar) { doc.SerializeChunks(ar); });
    }

    static void LoadChunks(CVelmoraDoc& doc, const std::string& bytes)
    {
        LoadNative(bytes, [&](CArchiveEx& ar) { doc.SerializeChunks(ar); });
    }

    // The format map record as this program writes it at the version.
    static std::string FormatMapBytes(int nVersion)
    {
        // The bytes come from a default map and its own Serialize, so a change to that record
        // changes the expected bytes too. The tests check the chunk around the record, not the
        // record's inner layout.
        CFormatMap map;
        return StoreNative([&](CArchiveEx& ar) { map.Serialize(ar, nVersion); });
    }

    static std::string KeptBytes(const CVelmoraDoc::CKeptChunk& chunk)
    {
        // A chunk without data may have no memory block at all and reads as an empty string.
        // Otherwise the block's size is taken as the data's length, so a block larger than its
        // data would show up as a difference.
        if (chunk.hData == nullptr)
            return std::string();
        const size_t nSize = GlobalSize(chunk.hData);
        std::string bytes(nSize, '\0');
        std::memcpy(bytes.data(), GlobalLock(chunk.hData), nSize);
        GlobalUnlock(chunk.hData);
        return bytes;
    }
};

TEST_F(NativeChunks, HyperlinkDataOfPagesWithoutLinks)
{
    CFileDoc doc;
    AddStubPage(doc, 0, "", 0);
    AddStubPage(doc, 1, "", 0);
    // This writes the size and tag along with the data, so the result is compared with a whole
    // chunk.
    const std::string bytes = StoreNative([&](CArchiveEx& ar) { doc.SerializeHyperlinks(ar, nullptr); });
    // Twelve bytes of data: -1, -1, -666.
    EXPECT_EQ(bytes, Chunk(kChunkHyperlinks, ByteWriter().Int(-1).Int(-1).Int(-666).Bytes()));
}

TEST_F(NativeChunks, ListIsHyperlinksThenMindMapThenKeptChunks)
{
    CFileDoc doc;
    AddStubPage(doc, 0, "", 0);
    doc.GetDrawing()->SetMapLayout(MAP_LAYOUT_TOP);
    HGLOBAL hData = GlobalAlloc(GMEM_MOVEABLE, 3);
    std::memcpy(GlobalLock(hData), "xyz", 3);
    GlobalUnlock(hData);
    doc.KeptChunks().push_back({MakeFileTag('A', 'B', 'C', 'D'), hData});
    // A null handle stands for a chunk of size 0; it is still written, as its eight header bytes
    // alone.
    doc.KeptChunks().push_back({MakeFileTag('E', 'M', 'P', 'T'), nullptr});

    const std::string expected = Chunk(kChunkHyperlinks, ByteWriter().Int(-1).Int(-666).Bytes())
        + Chunk(kChunkMindMap, ByteWriter().Int(2).Int(MAP_LAYOUT_TOP).Raw(FormatMapBytes(2)).Bytes())
        + Chunk(MakeFileTag('A', 'B', 'C', 'D'), "xyz") + Chunk(MakeFileTag('E', 'M', 'P', 'T'), "");
    EXPECT_EQ(SaveChunks(doc), expected);
}

TEST_F(NativeChunks, UnknownChunksComeBackByteExactAfterTheKnownOnes)
{
    const std::string unknown = Chunk(MakeFileTag('Z', 'Q', 'X', '1'), "0123456789");
    const std::string empty = Chunk(MakeFileTag('Z', 'Q', 'X', '2'), "");
    // The unknown chunks stand before and between the known ones, so the reader has to step over
    // them to reach the map layout in the last chunk.
    const std::string input = unknown + Chunk(kChunkHyperlinks, ByteWriter().Int(-1).Int(-666).Bytes())
        + empty + Chunk(kChunkMindMap, ByteWriter().Int(2).Int(1).Raw(FormatMapBytes(2)).Bytes());
    CFileDoc doc;
    AddStubPage(doc, 0, "", 0);
    LoadChunks(doc, input);
    ASSERT_EQ(doc.KeptChunks().size(), 2u);
    EXPECT_EQ(doc.KeptChunks()[0].nTag, MakeFileTag('Z', 'Q', 'X', '1'));
    EXPECT_EQ(KeptBytes(doc.KeptChunks()[0]), "0123456789");
    EXPECT_EQ(doc.KeptChunks()[1].nTag, MakeFileTag('Z', 'Q', 'X', '2'));
    EXPECT_EQ(doc.GetDrawing()->GetMapLayout(), 1);

    const std::string saved = SaveChunks(doc);
    const std::string known = Chunk(kChunkHyperlinks, ByteWriter().Int(-1).Int(-666).Bytes())
        + Chunk(kChunkMindMap, ByteWriter().Int(2).Int(1).Raw(FormatMapBytes(2)).Bytes());
    // The places among the known chunks are not kept: both known chunks come first, then the
    // unknown ones in the order they were read.
    EXPECT_EQ(saved, known + unknown + empty);
}

// Version 1 data ends with two bytes that the others lack, the print size and the size count: 1
// and 4 here. A layout outside the known range is not refused but read as radial.
TEST_F(NativeChunks, MindMapChunkOfBothVersions)
{
    struct Case {
        const char* id;
        std::string data;
        int nLayout;
        int nPrintSize;
        int nSizeCount;
    } cases[] = {
        {"version 2", ByteWriter().Int(2).Int(MAP_LAYOUT_RIGHT).Raw(FormatMapBytes(2)).Bytes(),
         MAP_LAYOUT_RIGHT, 0, 3},
        {"version 1 carries the print sizing",
         ByteWriter().Int(1).Int(MAP_LAYOUT_LEFT).Raw(FormatMapBytes(1)).Byte(1).Byte(4).Bytes(),
         MAP_LAYOUT_LEFT, 1, 4},
        {"version 0", ByteWriter().Int(0).Int(MAP_LAYOUT_BOTTOM).Raw(FormatMapBytes(0)).Bytes(),
         MAP_LAYOUT_BOTTOM, 0, 3},
        {"a layout above the last reads radial", ByteWriter().Int(2).Int(5).Raw(FormatMapBytes(2)).Bytes(),
         MAP_LAYOUT_RADIAL, 0, 3},
        {"a negative layout reads radial", ByteWriter().Int(2).Int(-3).Raw(FormatMapBytes(2)).Bytes(),
         MAP_LAYOUT_RADIAL, 0, 3},
        {"cut after the version: nothing changes", ByteWriter().Int(2).Bytes(), MAP_LAYOUT_TOP, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CFileDoc doc;
        // These starting values differ from what a successful read must give: only the cut case
        // expects the top layout, and only version 1 expects a print size other than 0 and a count
        // other than 3. A value left untouched therefore shows.
        doc.GetDrawing()->SetMapLayout(MAP_LAYOUT_TOP);
        doc.GetDrawing()->SetPrintSize(0);
        doc.GetDrawing()->SetPrintSizeCount(3);
        // A kept chunk after it shows that the list goes on.
        LoadChunks(doc, Chunk(kChunkMindMap, c.data) + Chunk(MakeFileTag('N', 'E', 'X', 'T'), "n"));
        EXPECT_EQ(doc.GetDrawing()->GetMapLayout(), c.nLayout);
        EXPECT_EQ(doc.GetDrawing()->GetPrintSize(), c.nPrintSize);
        EXPECT_EQ(doc.GetDrawing()->GetPrintSizeCount(), c.nSizeCount);
        EXPECT_EQ(doc.KeptChunks().size(), 1u);
    }
}

TEST_F(NativeChunks, MapLayoutRoundTrips)
{
    for (int nLayout = MAP_LAYOUT_RADIAL; nLayout <= MAP_LAYOUT_BOTTOM; ++nLayout) {
        SCOPED_TRACE(nLayout);
        CFileDoc doc;
        doc.GetDrawing()->SetMapLayout(nLayout);
        CFileDoc back;
        // Starts from a different layout, so that a load that changes nothing cannot pass.
        back.GetDrawing()->SetMapLayout(nLayout == 0 ? 1 : 0);
        LoadChunks(back, SaveChunks(doc));
        EXPECT_EQ(back.GetDrawing()->GetMapLayout(), nLayout);
    }
}

// The style an Arrange records (with its former value) is saved as it
// stands after Undo and Redo.
TEST_F(NativeChunks, ArrangeStyleUndoneAndRedoneIsSavedAsItStands)
{
    CFileDoc doc;
    AddStubPage(doc, 0, "", 0);
    CViewContext context;
    context.SetDocument(doc.GetDrawing());
    doc.BeginUndoTransaction();
    // Set inside the transaction, so that the former style is recorded and OnEditUndo has
    // something to take back.
    context.SetArrangeStyle(MAP_LAYOUT_BOTTOM);
    doc.EndUndoTransaction();
    // Saves the document anew at each call and loads it into a fresh one. That one starts at the
    // left layout, which no step here expects, so the answer must come from the saved bytes.
    const auto reloaded = [&] {
        CFileDoc back;
        back.GetDrawing()->SetMapLayout(MAP_LAYOUT_LEFT);
        LoadChunks(back, SaveChunks(doc));
        return back.GetDrawing()->GetMapLayout();
    };
    EXPECT_EQ(reloaded(), MAP_LAYOUT_BOTTOM);
    ASSERT_TRUE(doc.OnEditUndo());
    EXPECT_EQ(doc.GetDrawing()->GetMapLayout(), MAP_LAYOUT_RADIAL);
    EXPECT_EQ(reloaded(), MAP_LAYOUT_RADIAL);
    ASSERT_TRUE(doc.OnEditRedo());
    EXPECT_EQ(reloaded(), MAP_LAYOUT_BOTTOM);
}

TEST_F(NativeChunks, HyperlinkDataIsReadPageByPage)
{
    // The hyperlink data may end early or run on past what two pages need. The second case holds
    // 17 bytes, of which two page ends take 8. Reading must still go on at the end given by the
    // chunk's size, or this chunk would be missed.
    const std::string after = Chunk(MakeFileTag('N', 'E', 'X', 'T'), "n");
    struct Case {
        const char* id;
        std::string data;
    } cases[] = {
        {"one end per page", ByteWriter().Int(-1).Int(-1).Int(-666).Bytes()},
        {"page ends beyond the last page: the rest is ignored",
         ByteWriter().Int(-1).Int(-1).Int(-1).Int(12345).Byte(1).Bytes()},
        {"cut before the end", ByteWriter().Int(-1).Bytes()},
        {"empty", std::string()},
        {"the end at once", ByteWriter().Int(-666).Bytes()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CFileDoc doc;
        AddStubPage(doc, 0, "", 0);
        AddStubPage(doc, 1, "", 0);
        LoadChunks(doc, Chunk(kChunkHyperlinks, c.data) + after);
        EXPECT_EQ(doc.KeptChunks().size(), 1u) << "the chunk after it is read";
    }
}

// A size is checked against the bytes really left: 7 with six bytes following ends the list. So do
// 0xFFFFFFF0, which is -16 as a signed number, and -8; neither may lead to a huge allocation or a
// step backwards.
TEST_F(NativeChunks, CutOrOversizedChunksEndTheListKeepingWhatCameBefore)
{
    // Stands whole before each damaged tail and must be the single chunk kept; a partly read
    // second chunk would raise the count to 2.
    const std::string first = Chunk(MakeFileTag('O', 'N', 'E', ' '), "first");
    struct Case {
        const char* id;
        std::string tail;
    } cases[] = {
        {"cut in the data", Chunk(MakeFileTag('T', 'W', 'O', ' '), "second").substr(0, 11)},
        {"cut in the size", std::string("\x05\x00", 2)},
        {"cut in the tag", ByteWriter().Int(5).Bytes() + "TW"},
        {"size one beyond the bytes left", ByteWriter().Int(7).Raw("TWO ").Raw("sixsix").Bytes()},
        {"size near 4 GB", ByteWriter().UInt(0xFFFFFFF0u).Raw("TWO ").Raw("data").Bytes()},
        {"negative size", ByteWriter().Int(-8).Raw("TWO ").Raw("data").Bytes()},
        {"a cut hyperlink chunk",
         Chunk(kChunkHyperlinks, ByteWriter().Int(-1).Int(-666).Bytes()).substr(0, 12)},
    };
    // The cuts fall in different parts of a chunk: substr(0, 11) leaves three of the six bytes of
    // "second", and substr(0, 12) leaves the hyperlink chunk its header and the first -1 of two
    // ints.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CFileDoc doc;
        AddStubPage(doc, 0, "", 0);
        LoadChunks(doc, first + c.tail);
        ASSERT_EQ(doc.KeptChunks().size(), 1u);
        EXPECT_EQ(KeptBytes(doc.KeptChunks()[0]), "first");
    }
}

}  // namespace
}  // namespace doctest
