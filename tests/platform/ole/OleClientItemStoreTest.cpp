// Client items written and read back: in a compound document's sub-storage
// and in a plain archive; Delete takes the sub-storage with it; damaged or
// newer data throws and leaves the item as it was.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "platform/base/Archive.h"
#include "platform/base/Exceptions.h"
#include "platform/base/MemFile.h"
#include "platform/ole/Clipboard.h"
#include "platform/ole/OleClientItem.h"
#include "platform/ole/OleDataObject.h"
#include "tests/platform/ole/ItemFixture.h"
#include "tests/support/TestEnv.h"

using namespace itemtest;

namespace {

// Serializes the item into a memory file and returns a copy of the bytes. With a document that has
// a root storage this also writes the item's sub-storage, so tests call it for that effect alone
// and drop the result.
std::string Store(COleClientItem& item)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        item.Serialize(ar);
        // The archive buffers its output, so it is closed before the file's length is read.
        ar.Close();
    }
    const DWORD n = file.GetLength();
    // Detach hands the buffer over to the caller, so the length is taken beforehand and the buffer
    // is freed here once copied.
    BYTE* p = file.Detach();
    std::string bytes(reinterpret_cast<char*>(p), n);
    free(p);
    return bytes;
}

// Takes the bytes by value because the memory file works directly on a writable buffer, which has
// to live until Serialize returns. Exceptions from Serialize pass through to the test.
void Load(COleClientItem& item, std::string bytes)
{
    CMemFile file(reinterpret_cast<BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    item.Serialize(ar);
}

// Turns a metafile into bytes so that two pictures can be compared by content, as their handles
// differ. A null handle gives an empty vector, so two items without a picture compare equal.
std::vector<BYTE> PictureBytes(HENHMETAFILE hemf)
{
    if (hemf == nullptr)
        return {};
    // Called without a buffer, GetEnhMetaFileBits returns the size needed; the second call fills
    // it.
    std::vector<BYTE> bytes(GetEnhMetaFileBits(hemf, 0, nullptr));
    GetEnhMetaFileBits(hemf, static_cast<UINT>(bytes.size()), bytes.data());
    return bytes;
}

// Compares what the getters report, including whether each extent can be had at all and not just
// its size. Failures are not fatal, so one run shows every difference.
void ExpectSame(const COleClientItem& a, const COleClientItem& b)
{
    EXPECT_EQ(a.GetItemKind(), b.GetItemKind());
    EXPECT_EQ(a.GetNativeData(), b.GetNativeData());
    EXPECT_STREQ(a.GetTypeName(), b.GetTypeName());
    EXPECT_STREQ(a.GetExtension(), b.GetExtension());
    EXPECT_STREQ(a.GetFileName(), b.GetFileName());
    EXPECT_EQ(a.GetDrawAspect(), b.GetDrawAspect());
    EXPECT_EQ(PictureBytes(a.GetCachedPicture()), PictureBytes(b.GetCachedPicture()));
    SIZE sa{}, sb{};
    EXPECT_EQ(a.GetExtent(&sa, DVASPECT_CONTENT), b.GetExtent(&sb, DVASPECT_CONTENT));
    EXPECT_EQ(sa.cx, sb.cx);
    EXPECT_EQ(sa.cy, sb.cy);
    EXPECT_EQ(a.GetIconicExtent(&sa), b.GetIconicExtent(&sb));
    EXPECT_EQ(sa.cx, sb.cx);
}

// One item of each kind, made in doc.
struct Kind {
    const char* id;
    // Puts the formats for this kind on the data source from which CreateFromSource builds the
    // item.
    std::function<void(COleDataSource*)> fill;
};

// The kinds differ only in the formats offered. The package's lambda captures the path by value,
// since the returned vector outlives the reference passed in.
std::vector<Kind> Kinds(const std::string& packageFile)
{
    return {
        {"embedded",
         [](COleDataSource* s) {
             // The explicit length, 6 + 1 + 5 = 12, keeps the zero in the middle, so a reader that
             // treated native data as text would lose "bytes".
             s->CacheGlobalData(EmbedSource(), Block(std::string("native\0bytes", 12)));
             s->CacheGlobalData(ObjectDescriptor(), Block(Descriptor("Sketch", 5000, 3000)));
             STGMEDIUM medium{};
             medium.tymed = TYMED_ENHMF;
             medium.hEnhMetaFile = RedPicture();
             s->CacheData(CF_ENHMETAFILE, &medium);
         }},
        {"package",
         [=](COleDataSource* s) { s->CacheGlobalData(CF_HDROP, Block(DropFiles({packageFile}, false))); }},
        {"picture", [](COleDataSource* s) { s->CacheGlobalData(CF_DIB, Block(RedDib())); }},
    };
}

std::string PackageFile()
{
    const std::string path = testenv::MakeTempDir("items-store") + "/data.csv";
    // Binary mode keeps each \r\n exactly as written on every platform.
    std::ofstream(path, std::ios::binary) << "a,b\r\n1,2\r\n";
    return path;
}

}  // namespace

TEST(OleClientItemStore, RoundTripsInAnArchiveAndInASubStorage)
{
    for (const bool bStorage : {false, true}) {
        for (const Kind& kind : Kinds(PackageFile())) {
            SCOPED_TRACE(std::string(kind.id) + (bStorage ? ", sub-storage" : ", archive"));
            TestItemDocument doc(bStorage);
            auto* pItem = new COleClientItem(&doc);
            CreateFromSource(*pItem, kind.fill);
            const std::string bytes = Store(*pItem);
            if (bStorage) {
                EXPECT_EQ(doc.Elements(), std::vector<std::string>{"Embedding 1/"});
                EXPECT_EQ(pItem->GetItemNumber(), 1u);
                // The archive keeps the description only.
                EXPECT_LT(bytes.size(), 200u);
            } else {
                // Without a root storage everything travels in the archive, and the document gains
                // no elements.
                EXPECT_TRUE(doc.Elements().empty());
            }
            auto* pRead = new COleClientItem(&doc);
            Load(*pRead, bytes);
            ExpectSame(*pItem, *pRead);
            // The number comes from the stored bytes and is not assigned anew: in the storage case
            // both items have number 1 and refer to the same sub-storage.
            EXPECT_EQ(pRead->GetItemNumber(), pItem->GetItemNumber());
            EXPECT_EQ(doc.items.size(), 2u);
        }
    }
}

TEST(OleClientItemStore, DeleteTakesTheSubStorageAndLeavesTheList)
{
    TestItemDocument doc(true);
    auto* pFirst = new COleClientItem(&doc);
    auto* pSecond = new COleClientItem(&doc);
    CreateFromSource(*pFirst, [](COleDataSource* s) { s->CacheGlobalData(CF_DIB, Block(RedDib())); });
    CreateFromSource(*pSecond, [](COleDataSource* s) { s->CacheGlobalData(EmbedSource(), Block("n")); });
    Store(*pFirst);
    Store(*pSecond);
    EXPECT_EQ(doc.Elements(), (std::vector<std::string>{"Embedding 1/", "Embedding 2/"}));
    // Delete without an argument also destroys the object, so pFirst is not used again; the
    // document's list then holds just pSecond.
    pFirst->Delete();
    EXPECT_EQ(doc.Elements(), std::vector<std::string>{"Embedding 2/"});
    EXPECT_EQ(doc.items, std::vector<COleClientItem*>{pSecond});
    // Kept for reuse: the item stays, empty and outside the document.
    pSecond->Delete(FALSE);
    EXPECT_TRUE(doc.Elements().empty());
    EXPECT_TRUE(doc.items.empty());
    EXPECT_EQ(pSecond->GetItemKind(), COleClientItem::kindNone);
    EXPECT_EQ(pSecond->GetDocument(), nullptr);
    // Delete(FALSE) took the item out of the document but left the object to its caller, who frees
    // it here.
    delete pSecond;
}

TEST(OleClientItemStore, DamagedOrNewerDataThrowsAndChangesNothing)
{
    TestItemDocument doc(false);
    COleClientItem source(&doc);
    // The 5000 bytes of native data make the stored form far longer than the 100 bytes cut from
    // its end in the truncated case.
    CreateFromSource(
        source, [](COleDataSource* s) { s->CacheGlobalData(EmbedSource(), Block(std::string(5000, 'n'))); });
    const std::string good = Store(source);
    std::string newer = good;
    // The layout starts with 32-bit fields: the signature at byte 0, the version at 4 and the kind
    // at 8. Version 2 is one the reader does not know, and it is reported as badSchema, apart from
    // the badIndex used for damage.
    newer.replace(4, 4, U32(2));
    std::string signature = good;
    signature[0] = 'X';
    // The size field is at 4 * 7 + 3 = 31, so bytes 31 to 34 are replaced. Expecting badIndex and
    // not endOfFile shows that the size is refused by a limit before the reader runs out of bytes.
    // A change to the stored layout must move this offset too.
    std::string hugeBlock = good;
    // The data block's size field follows seven 32-bit fields and three
    // empty strings (one byte each).
    hugeBlock.replace(4 * 7 + 3, 4, U32(0x7FFFFFFF));
    std::string kind = good;
    kind.replace(8, 4, U32(9));
    TestItemDocument storageDoc(true);
    const struct {
        const char* id;
        std::string bytes;
        int cause;
        COleItemDocument* pDoc;
    } cases[] = {
        {"truncated", good.substr(0, good.size() - 100), CArchiveException::endOfFile, &doc},
        {"cut in the header", good.substr(0, 10), CArchiveException::endOfFile, &doc},
        {"a newer version", newer, CArchiveException::badSchema, &doc},
        {"not an item", signature, CArchiveException::badIndex, &doc},
        {"a block over the limit", hugeBlock, CArchiveException::badIndex, &doc},
        {"an unknown kind", kind, CArchiveException::badIndex, &doc},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        COleClientItem item(c.pDoc);
        // The item starts out with a picture, so there is a state that a failed load could spoil.
        CreateFromSource(item, [](COleDataSource* s) { s->CacheGlobalData(CF_DIB, Block(RedDib())); });
        // The handle itself is compared afterwards: an equal picture rebuilt under a new handle
        // would not count as unchanged.
        const HENHMETAFILE hPicture = item.GetCachedPicture();
        try {
            Load(item, c.bytes);
            // Reached only when Load returns normally.
            ADD_FAILURE() << "no exception";
        } catch (CArchiveException& e) {
            EXPECT_EQ(e.m_cause, c.cause);
        }
        EXPECT_EQ(item.GetItemKind(), COleClientItem::kindStatic);
        EXPECT_EQ(item.GetCachedPicture(), hPicture);
    }
}

TEST(OleClientItemStore, AMissingSubStorageThrows)
{
    TestItemDocument doc(true);
    COleClientItem item(&doc);
    CreateFromSource(item, [](COleDataSource* s) { s->CacheGlobalData(EmbedSource(), Block("n")); });
    const std::string bytes = Store(item);
    // The bytes still name sub-storage 1, but the data they rely on is no longer in the root
    // storage.
    ASSERT_EQ(doc.GetRootStorage()->DestroyElement(u"Embedding 1"), S_OK);
    COleClientItem read(&doc);
    EXPECT_THROW(Load(read, bytes), CArchiveException);
    // The item was empty before the load and must not keep the part of the description that was
    // read before the failure.
    EXPECT_EQ(read.GetItemKind(), COleClientItem::kindNone);
    // Without a root storage, data kept in one cannot be read.
    TestItemDocument plain(false);
    COleClientItem orphan(&plain);
    EXPECT_THROW(Load(orphan, bytes), CArchiveException);
}
