// The embedded-object shape's records with the tests' item, its host being
// the document the archive carries: round trips on both archives, an item
// that cannot be read back kept byte for byte and written again unchanged
// (the host told once), a record whose inner base cannot be read kept whole,
// and sizes that are cut or patched refused.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/shapes/OleObj.h"
#include "platform/base/Exceptions.h"
#include "platform/mfc/Document.h"
#include "tests/engine/shapes/PictureArchive.h"
#include "tests/support/ByteRecord.h"
#include "tests/support/render/TestEmbeddedItem.h"

namespace {

using bytetest::ByteRecord;
using picturetest::Form;
using picturetest::FormName;
using picturetest::kVersion;
using picturetest::Load;
using picturetest::Store;

// A document that keeps the tests' items and counts the unreadable ones.
class CItemDocument : public CDocument, public CEmbeddedItemHost {
public:
    // Forwarded to the test host, which owns what it makes, so a test can count the loaded items
    // and set m_bFailCreate on m_Items to have the read fail.
    CEmbeddedItem* CreateItemFromData(CArchive& ar) override { return m_Items.CreateItemFromData(ar); }
    BOOL BeginItemUndoStep() override { return FALSE; }
    void EndItemUndoStep() override {}
    void NoteUnreadableItem() override { ++m_nUnreadable; }

    CTestItemHost m_Items;
    int m_nUnreadable = 0;
};

// Two documents keep the writing side apart from the reading side: m_Source holds the items of the
// shapes that are stored, so whatever turns up in m_Target was made by a load.
class OleObjRecord : public ::testing::Test {
protected:
    // A shape with an item holding the bytes and an extent.
    std::unique_ptr<COleObj> NewObject(const char* pszBytes = "object bytes")
    {
        // The item belongs to m_Source and the shape only points at it, so the fixture's document
        // has to outlive the shape. Bytes, colour, extent and width are all values the tests look
        // for after a round trip.
        auto pObject = std::make_unique<COleObj>();
        CTestEmbeddedItem* pItem = m_Source.m_Items.NewItem(CString(pszBytes), SIZE{600, 400});
        pItem->m_Picture = RGB(0, 128, 0);
        pObject->SetClientItem(pItem);
        pObject->GetTransformCells()->Width.SetValue(60.0);
        return pObject;
    }
    // The class library's base record of a shape without an item.
    static std::string BaseRecord()
    {
        COleObj bare;
        return Store(bare, kVersion, Form::kClassLibrary);
    }

    CItemDocument m_Source;
    CItemDocument m_Target;
};

TEST_F(OleObjRecord, RoundTripsOnBothArchives)
{
    for (const Form form : {Form::kEngine, Form::kClassLibrary}) {
        SCOPED_TRACE(FormName(form));
        auto pSource = NewObject();
        const std::string bytes = Store(*pSource, kVersion, form, &m_Source);
        COleObj read;
        EXPECT_EQ(Load(read, bytes, kVersion, form, &m_Target), 0);
        ASSERT_NE(read.GetClientItem(), nullptr);
        ASSERT_EQ(m_Target.m_Items.m_Items.size(), 1u) << "made by the archive's document";
        const CTestEmbeddedItem& item = *m_Target.m_Items.m_Items[0];
        EXPECT_EQ(read.GetClientItem(), &item);
        EXPECT_EQ(item.m_strBytes, "object bytes");
        EXPECT_EQ(item.m_Picture, RGB(0, 128, 0));
        EXPECT_EQ(item.m_Extent.cx, 600);
        EXPECT_DOUBLE_EQ(read.GetTransformCells()->Width.GetValue(), 60.0);
        EXPECT_TRUE(read.GetUnreadableData().empty());
        EXPECT_EQ(m_Target.m_nUnreadable, 0);
        // Storing what was just read must give the same bytes again, which also covers fields that
        // no expectation above names.
        EXPECT_EQ(Store(read, kVersion, form, &m_Target), bytes);
        // Emptied so that the second form again finds exactly one item. The item pointer in read
        // is stale from here on, so read must not be used after this line.
        m_Target.m_Items.m_Items.clear();
    }
}

TEST_F(OleObjRecord, TheEngineRecordWrapsTheClassLibraryRecord)
{
    auto pSource = NewObject();
    const std::string inner = Store(*pSource, kVersion, Form::kClassLibrary, &m_Source);
    const std::string outer = Store(*pSource, kVersion, Form::kEngine, &m_Source);
    // Guards the subtraction below: the sizes are unsigned, and a shorter outer record would wrap
    // nAt round to a huge offset.
    ASSERT_GT(outer.size(), inner.size() + 4);
    // The inner record is the tail of the outer one, with its length in four little-endian bytes
    // just before it. Counting back from the end finds that length without knowing how long the
    // engine's own part is.
    const size_t nAt = outer.size() - inner.size() - 4;
    EXPECT_EQ(bytetest::Le32At(outer, nAt), inner.size());
    EXPECT_EQ(outer.substr(nAt + 4), inner);
    // The inner record is the base record, then the item's data.
    EXPECT_GT(inner.size(), BaseRecord().size());
}

TEST_F(OleObjRecord, AnUnreadableItemIsKeptAndWrittenBackUnchanged)
{
    auto pSource = NewObject();
    const std::string bytes = Store(*pSource, kVersion, Form::kEngine, &m_Source);
    struct Case {
        const char* id;
        bool bDocument;    // the archive carries the document
        bool bFailCreate;  // the document cannot read the item
        int nNotes;        // the document is told
    };
    const Case cases[] = {
        {"damaged-item", true, true, 1},
        {"no-document", false, false, 0},
    };
    // Both cases leave the item's data as bytes in the shape. They differ in who hears of it: with
    // no document in the archive there is nobody to tell, so the count stays 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CItemDocument target;
        target.m_Items.m_bFailCreate = c.bFailCreate;
        CDocument* pDocument = c.bDocument ? &target : nullptr;
        COleObj read;
        // The rest of the file still reads.
        EXPECT_EQ(Load(read, bytes + "next", kVersion, Form::kEngine, pDocument), 4);
        // Only the item is lost here. The base record was read, as the width of 60 below shows, so
        // the shape has unreadable data without being an unreadable record.
        EXPECT_EQ(read.GetClientItem(), nullptr);
        EXPECT_TRUE(target.m_Items.m_Items.empty());
        EXPECT_FALSE(read.GetUnreadableData().empty());
        EXPECT_FALSE(read.IsUnreadableRecord());
        EXPECT_EQ(target.m_nUnreadable, c.nNotes);
        EXPECT_DOUBLE_EQ(read.GetTransformCells()->Width.GetValue(), 60.0);
        EXPECT_EQ(Store(read, kVersion, Form::kEngine, pDocument), bytes);

        // Moved, it writes its new cells and still the same item bytes.
        read.GetTransformCells()->Width.SetValue(80.0);
        // This time the reading document can make items, so the kept bytes must turn back into a
        // real item beside the changed width.
        COleObj again;
        CItemDocument reader;
        EXPECT_EQ(
            Load(again, Store(read, kVersion, Form::kEngine, pDocument), kVersion, Form::kEngine, &reader),
            0);
        ASSERT_NE(again.GetClientItem(), nullptr);
        EXPECT_EQ(reader.m_Items.m_Items[0]->m_strBytes, "object bytes");
        EXPECT_DOUBLE_EQ(again.GetTransformCells()->Width.GetValue(), 80.0);
    }
}

TEST_F(OleObjRecord, ARecordWhoseBaseCannotBeReadIsKeptWhole)
{
    auto pSource = NewObject();
    const std::string outer = Store(*pSource, kVersion, Form::kEngine, &m_Source);
    const std::string inner = Store(*pSource, kVersion, Form::kClassLibrary, &m_Source);
    // Everything ahead of the length field, so that a damaged inner record can be joined on with a
    // length that matches it.
    const std::string prefix = outer.substr(0, outer.size() - inner.size() - 4);
    // Five bytes that end inside the inner base record.
    const std::string damaged = prefix + ByteRecord().I32(5).Text("abcde").Str();
    COleObj read;
    // The length of 5 is truthful, so the load takes exactly those bytes, leaves 0 unread and does
    // not throw. That sets this case apart from the wrong lengths in CutAndPatchedSizesAreRefused.
    EXPECT_EQ(Load(read, damaged, kVersion, Form::kEngine, &m_Target), 0);
    EXPECT_EQ(read.GetClientItem(), nullptr);
    EXPECT_TRUE(read.IsUnreadableRecord());
    EXPECT_EQ(m_Target.m_nUnreadable, 1);
    EXPECT_EQ(Store(read, kVersion, Form::kEngine, &m_Target), damaged);
}

TEST_F(OleObjRecord, AShapeWithoutAnItemStoresNone)
{
    COleObj bare;
    const std::string bytes = Store(bare, kVersion, Form::kEngine, &m_Source);
    COleObj read;
    EXPECT_EQ(Load(read, bytes, kVersion, Form::kEngine, &m_Target), 0);
    EXPECT_EQ(read.GetClientItem(), nullptr);
    EXPECT_TRUE(read.GetUnreadableData().empty());
    EXPECT_EQ(m_Target.m_nUnreadable, 0);
}

TEST_F(OleObjRecord, CutAndPatchedSizesAreRefused)
{
    auto pSource = NewObject();
    const std::string outer = Store(*pSource, kVersion, Form::kEngine, &m_Source);
    const std::string inner = Store(*pSource, kVersion, Form::kClassLibrary, &m_Source);
    const size_t nSizeAt = outer.size() - inner.size() - 4;
    struct Case {
        const char* id;
        int32_t nSize;
        int nCause;
    };
    // The outer record ends with the inner one, so a length just one too large already asks for a
    // byte that is not there. A negative length is refused for its value, hence the other cause.
    const Case cases[] = {
        {"negative", -1, CArchiveException::badIndex},
        {"one-beyond", static_cast<int32_t>(inner.size() + 1), CArchiveException::endOfFile},
        {"huge", 0x7FFFFFFF, CArchiveException::endOfFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        std::string patched = outer;
        const std::string size = ByteRecord().I32(c.nSize).Str();
        patched.replace(nSizeAt, 4, size);
        COleObj read;
        // Caught by hand instead of with EXPECT_THROW because the cause has to be compared as well
        // as the type.
        try {
            Load(read, patched, kVersion, Form::kEngine, &m_Target);
            ADD_FAILURE() << "read";
        } catch (CArchiveException& e) {
            EXPECT_EQ(e.m_cause, c.nCause);
        }
        EXPECT_TRUE(m_Target.m_Items.m_Items.empty());
    }
    // The cuts run from a record without its length field to one that lacks only its last byte,
    // and each must throw.
    for (size_t n = nSizeAt; n < outer.size(); ++n) {
        SCOPED_TRACE(n);
        COleObj read;
        EXPECT_THROW(Load(read, outer.substr(0, n), kVersion, Form::kEngine, &m_Target), CArchiveException);
    }
    EXPECT_TRUE(m_Target.m_Items.m_Items.empty());
    // A refused record is an error for the caller, not a kept item, so the document is not told of
    // an unreadable one.
    EXPECT_EQ(m_Target.m_nUnreadable, 0);
}

// This form lacks the length that the engine record puts before the same bytes, and a failed item
// ends the load with an exception instead of being kept. The type tells a failed read from an
// archive without a document.
TEST_F(OleObjRecord, TheClassLibraryFormFailsOnAnUnreadableItem)
{
    auto pSource = NewObject();
    const std::string bytes = Store(*pSource, kVersion, Form::kClassLibrary, &m_Source);
    m_Target.m_Items.m_bFailCreate = true;
    COleObj read;
    EXPECT_THROW(Load(read, bytes, kVersion, Form::kClassLibrary, &m_Target), CArchiveException);
    EXPECT_THROW(Load(read, bytes, kVersion, Form::kClassLibrary, nullptr), CNotSupportedException);
    EXPECT_EQ(read.GetClientItem(), nullptr);
}

}  // namespace
