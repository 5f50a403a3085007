// The clipboard record's reader: what the server item writes reads back
// (shapes byte for byte, fonts, the library item's icon record, the
// position only when asked for and not a library item's); a record cut at
// any length, with counts patched huge or negative, unknown flag bits,
// library marks, shape kinds or trailing fields reads as nothing; the data
// object's block is read the same way.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

#include "document/DrawingClipRecord.h"
#include "document/NativeFile.h"
#include "engine/render/FontTable.h"
#include "engine/render/IconRecord.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/SmartConnector.h"
#include "engine/shapes/TextBlock.h"
#include "platform/base/GlobalMemory.h"
#include "platform/ole/Clipboard.h"
#include "platform/ole/OleDataObject.h"
#include "platform/ole/OleDataSource.h"
#include "tests/document/SrvrItemFixture.h"
#include "tests/support/shapes/PathSections.h"

namespace doctest {
namespace {

// Takes the bytes a real server item puts on the clipboard and hands them, whole or altered, to
// CDrawingClipRecord::Read. Record builds the item round a group, lets a setup lambda configure it
// and copies the block out of the data source; ReadBytes passes such bytes to the reader, and
// ExpectEmpty states what a refused read must leave. Shape trees are compared as serialized bytes
// through CellsOf. The damage cases depend on the tree MakeGroup builds and on the record's layout
// (flags at 0, group from 4, then the fonts), so a change to either moves their offsets.
class DrawingClipRecordTest : public SrvrItemFixture {
protected:
    // A transfer group of a path shape and a group holding another one.
    static std::unique_ptr<CGroup> MakeGroup()
    {
        // The damage cases count on this tree: it has two members at the top, so the int at offset
        // 4 is 2, and the kind of the first member follows at offset 8.
        auto pGroup = std::make_unique<CGroup>();
        pGroup->SetBounds(CDPoint(0, 0), CDPoint(40, 30));
        auto pBox = std::make_unique<CShape>();
        pBox->SetBounds(CDPoint(0, 0), CDPoint(20, 10));
        AddPolyline(*pBox, {{0, 0}, {20, 0}, {20, 10}, {0, 10}, {0, 0}});
        pGroup->AddChild(std::move(pBox));
        auto pInner = std::make_unique<CGroup>();
        pInner->SetBounds(CDPoint(20, 10), CDPoint(40, 30));
        auto pLine = std::make_unique<CShape>();
        AddPolyline(*pLine, {{0, 0}, {20, 20}});
        pInner->AddChild(std::move(pLine));
        pGroup->AddChild(std::move(pInner));
        return pGroup;
    }

    // The native block of an item built by setup.
    template <typename Setup>
    std::string Record(Setup setup, std::unique_ptr<CGroup> pGroup = MakeGroup())
    {
        // release() gives the item a raw pointer, so the caller has no group left to compare with;
        // the tests build a second one with the same code instead.
        CVelmSrvrItem item(&m_doc, pGroup.release(), TRUE);
        setup(item);
        auto* pSource = new COleDataSource;
        item.AddNativeData(pSource);
        FORMATETC fmt{static_cast<CLIPFORMAT>(item.GetNativeFormat()), nullptr, DVASPECT_CONTENT, -1,
                      TYMED_HGLOBAL};
        STGMEDIUM medium{};
        std::string bytes;
        // A request that fails leaves the string empty, so a caller can tell a missing block from
        // a record.
        if (pSource->GetDataObject()->GetData(&fmt, &medium) == S_OK) {
            const auto* p = static_cast<const char*>(GlobalLock(medium.hGlobal));
            // The length is the block's whole size, not one found in the record. The truncation
            // test needs the last byte to belong to the record: with padding at the end, a cut of
            // one byte would still read.
            bytes.assign(p, GlobalSize(medium.hGlobal));
            GlobalUnlock(medium.hGlobal);
            ReleaseStgMedium(&medium);
        }
        // The source is reference counted, so it is let go through its count and not with delete,
        // whether or not the request succeeded.
        pSource->InternalRelease();
        return bytes;
    }
    std::string PlainRecord()
    {
        return Record([](CVelmSrvrItem& item) {
            // Both numbers are exact in binary, so the tests can compare the position read back
            // with EXPECT_EQ.
            const CDPoint offset(12.5, -4.25);
            item.SetOffset(&offset);
        });
    }

    static std::string CellsOf(CGroup& group)
    {
        return StoreClassForm([&](CArchive& ar) { group.SerializeCells(ar, kNativeFileVersion); });
    }

    static BOOL ReadBytes(CDrawingClipRecord& record, const std::string& bytes, BOOL bWithPosition = TRUE)
    {
        return record.Read(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size(), bWithPosition);
    }

    // A refused read must leave no half-read result, so the group, fonts, icon and both marks are
    // checked together. The record may have been filled by an earlier read.
    static void ExpectEmpty(const CDrawingClipRecord& record)
    {
        EXPECT_EQ(record.m_pGroup, nullptr);
        EXPECT_EQ(record.m_fonts.GetSize(), 0);
        EXPECT_EQ(record.m_pIcon, nullptr);
        EXPECT_FALSE(record.m_bHasPosition);
        EXPECT_FALSE(record.m_bLibraryItem);
    }

    // The offset of the font table: after the flags and the group.
    static size_t FontsOffset() { return 4 + CellsOf(*MakeGroup()).size(); }
};

TEST_F(DrawingClipRecordTest, ReadsWhatTheServerItemWrote)
{
    const std::string bytes = PlainRecord();
    ASSERT_FALSE(bytes.empty());
    auto pExpected = MakeGroup();
    // A group read back writes the same cells as the one written.
    for (BOOL bWithPosition : {TRUE, FALSE}) {
        SCOPED_TRACE(bWithPosition ? "with the position" : "without it");
        CDrawingClipRecord record;
        ASSERT_TRUE(ReadBytes(record, bytes, bWithPosition));
        ASSERT_NE(record.m_pGroup, nullptr);
        EXPECT_EQ(record.m_pGroup->GetMemberCount(), 2);
        EXPECT_EQ(CellsOf(*record.m_pGroup), CellsOf(*pExpected));
        // The flags tell what the bytes hold, so kHasOffset stays set even when the caller did not
        // ask for the position; only m_bHasPosition follows the request.
        EXPECT_EQ(record.m_nFlags, CDrawingClipRecord::kHasOffset);
        EXPECT_FALSE(record.m_bLibraryItem);
        EXPECT_EQ(record.m_pIcon, nullptr);
        EXPECT_EQ(record.m_bHasPosition, bWithPosition);
        if (bWithPosition) {
            EXPECT_EQ(record.m_position.x, 12.5);
            EXPECT_EQ(record.m_position.y, -4.25);
        }
    }
}

TEST_F(DrawingClipRecordTest, TextShapesWithoutSectionsArePasted)
{
    // A box of text alone, or a connector with a label and no route yet,
    // copied on its own or inside a group, reads back with its text and
    // writes the same cells again.
    for (const bool bConnector : {false, true}) {
        for (const bool bInGroup : {false, true}) {
            SCOPED_TRACE(std::string(bConnector ? "connector " : "text box ")
                         + (bInGroup ? "in a group" : "on its own"));
            // Called twice for each case, once for the group that goes into the item and once for
            // the one to compare with.
            const auto make = [&] {
                auto pGroup = MakeGroup();
                std::unique_ptr<CShape> pText;
                if (bConnector)
                    pText = std::make_unique<CSmartConnector>();
                else
                    pText = std::make_unique<CShape>();
                pText->SetBounds(CDPoint(5, 5), CDPoint(35, 15));
                pText->GetTextBlock(0)->SetText("only text", nullptr);
                if (bInGroup) {
                    // Member 1 is the inner group because MakeGroup adds it after the box; the
                    // cast relies on that order.
                    static_cast<CGroup*>(pGroup->GetMember(1))->AddChild(std::move(pText));
                } else {
                    pGroup->AddChild(std::move(pText));
                }
                return pGroup;
            };
            const std::string bytes = Record([](CVelmSrvrItem&) {}, make());
            ASSERT_FALSE(bytes.empty());
            CDrawingClipRecord record;
            ASSERT_TRUE(ReadBytes(record, bytes));
            ASSERT_NE(record.m_pGroup, nullptr);
            CPaint* pParent = bInGroup ? record.m_pGroup->GetMember(1) : record.m_pGroup.get();
            ASSERT_NE(pParent, nullptr);
            // The inner group holds its line and the text, which makes 2; the outer one holds the
            // box, the inner group and the text, which makes 3. The text was added last, so it is
            // the last member.
            ASSERT_EQ(pParent->GetMemberCount(), bInGroup ? 2 : 3);
            CPaint* pText = pParent->GetMember(pParent->GetMemberCount() - 1);
            EXPECT_EQ(pText->GetType(), bConnector ? SHAPE_CONNECTOR : SHAPE_PATH);
            EXPECT_EQ(pText->GetText(), "only text");
            EXPECT_EQ(pText->GetSectionCount(), 0);
            auto pExpected = make();
            EXPECT_EQ(CellsOf(*record.m_pGroup), CellsOf(*pExpected));
        }
    }
}

TEST_F(DrawingClipRecordTest, FontsAndLibraryItem)
{
    // The table lives outside the lambda because Record writes the item only after setup has
    // returned.
    CFontTable library;
    CFontFace face;
    face.Set("Garamond", 0, 0);
    library.InsertEntry(7, face);
    const std::string bytes = Record([&](CVelmSrvrItem& item) {
        // An offset is set here too, so the missing position checked at the end comes from the
        // library mark and not from a record without one.
        const CDPoint offset(1.0, 2.0);
        item.SetOffset(&offset);
        item.SetFontTable(&library);
        item.SetLibraryItem(std::make_unique<CIconRecord>(nullptr, CString("Oak"), CString("A tree")));
    });
    CDrawingClipRecord record;
    ASSERT_TRUE(ReadBytes(record, bytes));
    ASSERT_EQ(record.m_fonts.GetSize(), 1);
    EXPECT_EQ(record.m_fonts.GetAt(0)->GetID(), 7);
    EXPECT_EQ(record.m_fonts.GetAt(0)->GetFace().GetName(), "Garamond");
    EXPECT_TRUE(record.m_bLibraryItem);
    ASSERT_NE(record.m_pIcon, nullptr);
    EXPECT_EQ(record.m_pIcon->m_strName, "Oak");
    EXPECT_EQ(record.m_pIcon->m_strDescription, "A tree");
    EXPECT_FALSE(record.m_bHasPosition) << "a library item is placed where it is put";
}

TEST_F(DrawingClipRecordTest, TruncatedAtEveryLengthReadsAsNothing)
{
    const std::string bytes = PlainRecord();
    // The loop stops one byte short of the full record. Even a cut inside the last field must be
    // refused, not filled up with defaults.
    for (size_t n = 0; n < bytes.size(); ++n) {
        CDrawingClipRecord record;
        EXPECT_FALSE(ReadBytes(record, bytes.substr(0, n))) << "cut at " << n << " of " << bytes.size();
        ExpectEmpty(record);
    }
}

TEST_F(DrawingClipRecordTest, DamagedOrNewerRecordsReadAsNothing)
{
    const std::string good = PlainRecord();
    const size_t nFonts = FontsOffset();
    // Guards the patches below: if the layout moved, they would hit other bytes and the cases
    // would be refused for the wrong reason. No font table was set, so the count is 0.
    ASSERT_EQ(IntAt(good, nFonts), 0) << "the record's font count";
    auto patchInt = [&](size_t nOffset, int32_t n) {
        std::string bytes = good;
        std::memcpy(bytes.data() + nOffset, &n, 4);
        return bytes;
    };
    // Each case changes one thing in a copy of the good record. The flag cases keep kHasOffset, so
    // only the extra bit can be the cause. A member count of 3 makes the reader take the bytes
    // after the two real members for a third. With no fonts, the library mark follows the font
    // count directly, at nFonts + 4. The trailing field gives its length of 4 because the string
    // would otherwise end at its first zero byte.
    struct Case {
        const char* id;
        std::string bytes;
    } cases[] = {
        {"unknown flag bit", patchInt(0, 4 | CDrawingClipRecord::kHasOffset)},
        {"top flag bit", patchInt(0, std::numeric_limits<int32_t>::min() | CDrawingClipRecord::kHasOffset)},
        {"member count huge", patchInt(4, 0x7fffffff)},
        {"member count negative", patchInt(4, -1)},
        {"member count one too many", patchInt(4, 3)},
        {"unknown shape kind", patchInt(8, 9999)},
        {"font count huge", patchInt(nFonts, 0x7fffffff)},
        {"font count negative", patchInt(nFonts, -5)},
        {"library mark 2", patchInt(nFonts + 4, 2)},
        {"library mark without its record", patchInt(nFonts + 4, 1)},
        {"a field after the hyperlinks", good + std::string("\x05\0\0\0", 4)},
        {"empty", std::string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CDrawingClipRecord record;
        EXPECT_FALSE(ReadBytes(record, c.bytes));
        ExpectEmpty(record);
    }
    // Zero bytes after the record are the block's padding.
    CDrawingClipRecord padded;
    EXPECT_TRUE(ReadBytes(padded, good + std::string(16, '\0')));
}

TEST_F(DrawingClipRecordTest, PositionThatIsNoNumberIsNone)
{
    // Only x is bad and y is an ordinary 3.0: one unusable coordinate drops the whole position,
    // while the rest of the record still reads.
    for (double d : {std::nan(""), std::numeric_limits<double>::infinity()}) {
        const std::string bytes = Record([&](CVelmSrvrItem& item) {
            const CDPoint offset(d, 3.0);
            item.SetOffset(&offset);
        });
        CDrawingClipRecord record;
        ASSERT_TRUE(ReadBytes(record, bytes));
        EXPECT_FALSE(record.m_bHasPosition);
    }
}

TEST_F(DrawingClipRecordTest, ReadsTheDataObjectsBlock)
{
    const std::string bytes = PlainRecord();
    const CLIPFORMAT cf = static_cast<CLIPFORMAT>(::RegisterClipboardFormat("Tavolen Drawing"));
    auto* pSource = new COleDataSource;
    HGLOBAL hBlock = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(GlobalLock(hBlock), bytes.data(), bytes.size());
    GlobalUnlock(hBlock);
    // The handle is not freed here, since the source takes it over.
    pSource->CacheGlobalData(cf, hBlock);
    COleDataObject data;
    data.Attach(pSource->GetDataObject(), FALSE);
    CDrawingClipRecord record;
    EXPECT_TRUE(record.Read(&data, cf, TRUE));
    ASSERT_NE(record.m_pGroup, nullptr);
    EXPECT_EQ(record.m_pGroup->GetMemberCount(), 2);
    EXPECT_TRUE(record.m_bHasPosition);
    // A format the data does not hold reads as nothing, and so does no data.
    EXPECT_FALSE(
        record.Read(&data, static_cast<CLIPFORMAT>(::RegisterClipboardFormat("Tavolen Other")), TRUE));
    // The record was full from the read above, so this also shows that a failed read clears
    // earlier results.
    ExpectEmpty(record);
    EXPECT_FALSE(record.Read(nullptr, cf, TRUE));
    // The data object lets go of the interface before the source gives up its own reference.
    data.Release();
    pSource->InternalRelease();
}

}  // namespace
}  // namespace doctest
