// The document's container item: made by the document from stored item
// data, answering the embedded-object shape from the platform's item, and
// carried by the embedded-object shape's records through a real document,
// with damaged item data kept by the shape and counted by the document.
#include "document/VelmCntrItem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/shapes/OleObj.h"
#include "platform/base/Exceptions.h"
#include "platform/base/MemFile.h"
#include "tests/document/DocFixture.h"
#include "tests/document/DocumentUndoFixture.h"
#include "tests/engine/shapes/PictureArchive.h"
#include "tests/support/ByteRecord.h"

namespace {

using bytetest::ByteRecord;
using doctest::CProbeDoc;
using picturetest::Form;
using picturetest::FormName;
using picturetest::Load;
using picturetest::Store;

// Builds the stored bytes of a package item by hand and sends them through the document's item
// factory, alone and inside the records of an embedded-object shape. PackageItemData makes the
// bytes, CreateFrom turns them into an item that the document counts, and WrittenData turns an
// item back into bytes for comparison. The good paths must end with the same bytes they began
// with. The damaged ones must leave the document's item count at 0.
constexpr int kVersion = 37;

// A string as the class library's archive writes a short one.
ByteRecord& Text(ByteRecord& r, const std::string& s)
{
    // One length byte comes before the characters, so "txt" becomes 3, t, x, t. A string of 255
    // bytes or more would need the archive's longer form.
    return r.U8(static_cast<unsigned>(s.size())).Text(s);
}

// The stored data of a package item holding a file's bytes, its extent
// known, kept in the archive (no sub-storage).
std::string PackageItemData(const std::string& bytes, uint32_t nSignature = 0x54494F4B)
{
    // The numbers are stored low byte first, so the default signature lies in the data as the
    // letters KOIT, which a later test searches for. With "hello" the whole comes to 66 bytes: 53
    // before the file's bytes, the 5 bytes themselves and two closing zeros of 4 bytes each.
    ByteRecord r;
    r.U32(nSignature).U32(1).U32(COleClientItem::kindPackage).U32(1).I32(600).I32(400).U32(1);
    Text(r, "Package");
    Text(r, "txt");
    Text(r, "note.txt");
    r.U32(static_cast<uint32_t>(bytes.size())).Text(bytes).U32(0).U32(0);
    return r.Str();
}

// Runs the document's item factory over the bytes.
CEmbeddedItem* CreateFrom(CDocumentBase& document, const std::string& bytes)
{
    CMemFile file;
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    // Writing left the position at the end, where the archive would find nothing to load.
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    return document.CreateItemFromData(ar);
}

std::string WrittenData(CEmbeddedItem& item)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    item.WriteData(ar);
    // Closing flushes the archive's buffer into the file; the length taken next would otherwise
    // miss what is still buffered.
    ar.Close();
    std::string bytes(file.GetLength(), '\0');
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

class VelmCntrItemTest : public ::testing::Test {
protected:
    // Declared before the document, so the driver is there first and outlives it.
    platform::CTestDriver m_driver;
    CProbeDoc m_Doc;
};

TEST_F(VelmCntrItemTest, TheDocumentMakesAnItemThatReadsItself)
{
    const std::string data = PackageItemData("hello");
    CEmbeddedItem* pItem = CreateFrom(m_Doc, data);
    ASSERT_NE(pItem, nullptr);
    auto* pContainer = dynamic_cast<CVelmCntrItem*>(pItem);
    ASSERT_NE(pContainer, nullptr);
    EXPECT_EQ(m_Doc.GetItemCount(), 1);
    EXPECT_EQ(pContainer->GetDocument(), &m_Doc);
    EXPECT_EQ(pContainer->GetItemKind(), COleClientItem::kindPackage);
    EXPECT_EQ(pContainer->GetFileName(), "note.txt");
    EXPECT_EQ(std::string(pContainer->GetNativeData().begin(), pContainer->GetNativeData().end()), "hello");

    SIZE extent{0, 0};
    EXPECT_TRUE(pItem->GetExtent(extent, CEmbeddedItem::kAspectContent));
    EXPECT_EQ(extent.cx, 600);
    EXPECT_EQ(extent.cy, 400);
    EXPECT_EQ(pItem->GetDrawAspect(), CEmbeddedItem::kAspectContent);
    SIZE icon{0, 0};
    EXPECT_FALSE(pItem->GetIconicExtent(icon));
    // Set before the data are written again, so the equal bytes below also show that the position
    // is not stored.
    pItem->SetPositionRect(RECT{1, 2, 30, 40});
    EXPECT_EQ(pItem->GetPositionRect().right, 30);
    // Its data written again are the data it read.
    EXPECT_EQ(WrittenData(*pItem), data);

    pItem->Delete();
    EXPECT_EQ(m_Doc.GetItemCount(), 0);
}

TEST_F(VelmCntrItemTest, DamagedDataLeaveNoItem)
{
    const std::string data = PackageItemData("hello");
    struct Case {
        const char* id;
        std::string bytes;
    };
    // The cut leaves 56 of the 66 bytes: the closing zeros and "lo" are gone, so the stored count
    // promises 5 bytes and 3 follow.
    const Case cases[] = {
        {"wrong-signature", PackageItemData("hello", 0x12345678)},
        {"cut-in-the-data", data.substr(0, data.size() - 10)},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_THROW(CreateFrom(m_Doc, c.bytes), CArchiveException);
        EXPECT_EQ(m_Doc.GetItemCount(), 0);
    }
}

TEST_F(DocumentFixture, ADocumentWithoutContainerItemsReadsNone)
{
    CMemFile file;
    CArchive ar(&file, CArchive::load);
    // The file is empty, so an attempt to read it would end in an archive exception; the other
    // type shows that the document refuses before reading.
    EXPECT_THROW(m_Document.CreateItemFromData(ar), CNotSupportedException);
}

TEST_F(VelmCntrItemTest, TheShapeRecordsCarryTheItemThroughTheDocument)
{
    for (const Form form : {Form::kEngine, Form::kClassLibrary}) {
        SCOPED_TRACE(FormName(form));
        COleObj source;
        source.SetClientItem(CreateFrom(m_Doc, PackageItemData("hello")));
        const std::string bytes = Store(source, kVersion, form, &m_Doc);

        CProbeDoc target;
        COleObj read;
        EXPECT_EQ(Load(read, bytes, kVersion, form, &target), 0);
        ASSERT_NE(read.GetClientItem(), nullptr);
        EXPECT_EQ(target.GetItemCount(), 1);
        auto* pItem = dynamic_cast<CVelmCntrItem*>(read.GetClientItem());
        ASSERT_NE(pItem, nullptr);
        EXPECT_EQ(pItem->GetDocument(), &target);
        EXPECT_EQ(std::string(pItem->GetNativeData().begin(), pItem->GetNativeData().end()), "hello");
        EXPECT_EQ(Store(read, kVersion, form, &target), bytes);
        EXPECT_EQ(target.GetUnreadableItemCount(), 0);
        // Both forms share m_Doc, so its item is removed before the next round adds another.
        source.GetClientItem()->Delete();
    }
}

TEST_F(VelmCntrItemTest, DamagedItemDataAreKeptAndCountedOnce)
{
    COleObj source;
    source.SetClientItem(CreateFrom(m_Doc, PackageItemData("hello")));
    std::string bytes = Store(source, kVersion, Form::kEngine, &m_Doc);
    // The item's signature, a unique run of bytes in the record.
    const size_t nAt = bytes.find("KOIT");
    ASSERT_NE(nAt, std::string::npos);
    // Four bytes replace four, so all lengths in the record stay right and just the item's own
    // check fails.
    bytes.replace(nAt, 4, "XXXX");

    CProbeDoc target;
    COleObj first;
    COleObj second;
    EXPECT_EQ(Load(first, bytes, kVersion, Form::kEngine, &target), 0);
    EXPECT_EQ(Load(second, bytes, kVersion, Form::kEngine, &target), 0);
    EXPECT_EQ(first.GetClientItem(), nullptr);
    EXPECT_EQ(target.GetItemCount(), 0) << "no half-read item stays";
    EXPECT_EQ(target.GetUnreadableItemCount(), 2) << "one for each object";
    // The shape has no item now, yet it writes the damaged data back byte for byte, so saving
    // loses nothing.
    EXPECT_EQ(Store(first, kVersion, Form::kEngine, &target), bytes);
}

}  // namespace
