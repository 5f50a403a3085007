// Client items made from each kind of data (an embedded object, a file list
// as a package, an enhanced metafile, a metafile picture, a DIB, a bitmap),
// bad data that makes no item and leaves the item as it was, and the verbs
// of each kind.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>

#include "platform/base/GlobalMemory.h"
#include "platform/gdi/PackedDib.h"
#include "platform/ole/Clipboard.h"
#include "platform/ole/OleClientItem.h"
#include "platform/ole/OleDataObject.h"
#include "tests/platform/ole/ItemFixture.h"
#include "tests/support/RecordingOpener.h"
#include "tests/support/TestEnv.h"

using namespace itemtest;

namespace {

// Checks what a client item becomes for each kind of data offered to it, and what its verbs then
// do. The tests are mostly tables: a row's fill function caches data in a new data source, Create
// offers that source to an item, and the loop compares the item's state with the row. Bad data is
// tried both on an empty item and on one already made, since a refusal must leave either as it
// was. Packages need real files, which WriteFile puts in a temporary folder.
std::string WriteFile(const std::string& name, const std::string& bytes)
{
    const std::string path = testenv::MakeTempDir("items") + "/" + name;
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before an item reads it.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

void CacheMetaFilePict(COleDataSource* pSource, HGLOBAL hPict)
{
    // The handle goes in unchecked, which lets the bad-data test pass a block too small to be a
    // METAFILEPICT.
    STGMEDIUM medium{};
    medium.tymed = TYMED_MFPICT;
    medium.hMetaFilePict = hPict;
    pSource->CacheData(CF_METAFILEPICT, &medium);
}

void CacheBitmap(COleDataSource* pSource, HBITMAP hbm)
{
    STGMEDIUM medium{};
    medium.tymed = TYMED_GDI;
    medium.hBitmap = hbm;
    pSource->CacheData(CF_BITMAP, &medium);
}

// Makes an item of a new data source filled by fill; the answer of
// CreateFromData (or CreateStaticFromData).
BOOL Create(COleClientItem& item, const std::function<void(COleDataSource*)>& fill, bool bStatic = false,
            BOOL* pbCan = nullptr)
{
    // Works as CreateFromSource does but returns the answer instead of asserting it, so a test can
    // also expect a refusal.
    auto* pSource = new COleDataSource;
    fill(pSource);
    COleDataObject data;
    data.Attach(pSource->GetDataObject(), FALSE);
    // Asked before the item is made, so the answer rests on the offered data alone.
    if (pbCan != nullptr)
        *pbCan = COleClientItem::CanCreateFromData(&data);
    const BOOL bMade = bStatic ? item.CreateStaticFromData(&data) : item.CreateFromData(&data);
    // The data object was attached without a reference of its own, so it must let go before the
    // source's only reference is dropped.
    data.Release();
    pSource->InternalRelease();
    return bMade;
}

std::string DataOf(const COleClientItem& item)
{
    return std::string(item.GetNativeData().begin(), item.GetNativeData().end());
}

}  // namespace

TEST(OleClientItemCreate, MakesAnItemFromEachKindOfData)
{
    const std::string textFile = WriteFile("notes.txt", "hello, package");
    // The length is given because the text starts with a zero byte, which would otherwise end it
    // at once.
    const std::string wideFile = WriteFile("chart.ods", std::string("\0\1\2\3", 4));
    const struct {
        const char* id;
        std::function<void(COleDataSource*)> fill;
        COleClientItem::ItemKind kind;
        const char* typeName;
        std::string data;
        const char* fileName;
        const char* extension;
        DVASPECT aspect;
        SIZE extent;  // 0 x 0: as the icon's
        bool bPicture;
    } cases[] = {
        {"embed source with descriptor and picture",
         [](COleDataSource* s) {
             // The descriptor says 5000 x 3000 and the picture 4000 x 2000; the expected extent
             // shows that the descriptor's wins.
             s->CacheGlobalData(EmbedSource(), Block("native bytes"));
             s->CacheGlobalData(ObjectDescriptor(), Block(Descriptor("Sketch Drawing", 5000, 3000)));
             CacheEnhMetaFile(s, RedPicture());
         },
         COleClientItem::kindEmbedded,
         "Sketch Drawing",
         "native bytes",
         "",
         "",
         DVASPECT_CONTENT,
         {5000, 3000},
         true},
        {"embed source with a metafile picture only",
         [](COleDataSource* s) {
             // With no descriptor the type name stays empty and the extent comes from the picture,
             // 4000 x 2000.
             s->CacheGlobalData(EmbedSource(), Block("x"));
             CacheMetaFilePict(s, RedMetaFilePict());
         },
         COleClientItem::kindEmbedded,
         "",
         "x",
         "",
         "",
         DVASPECT_CONTENT,
         {4000, 2000},
         true},
        {"embed source without a picture",
         [](COleDataSource* s) {
             // The extent needs no picture: the descriptor's 100 x 200 is enough.
             s->CacheGlobalData(EmbedSource(), Block("y"));
             s->CacheGlobalData(ObjectDescriptor(), Block(Descriptor("Sketch", 100, 200)));
         },
         COleClientItem::kindEmbedded,
         "Sketch",
         "y",
         "",
         "",
         DVASPECT_CONTENT,
         {100, 200},
         false},
        {"file list, 8-bit",
         [&](COleDataSource* s) { s->CacheGlobalData(CF_HDROP, Block(DropFiles({textFile}, false))); },
         COleClientItem::kindPackage,
         "Package",
         "hello, package",
         "notes.txt",
         "txt",
         DVASPECT_ICON,
         {0, 0},
         true},
        {"file list, UTF-16, first of two",
         [&](COleDataSource* s) {
             // Only the first name makes the package, so the data and extension expected are those
             // of chart.ods.
             s->CacheGlobalData(CF_HDROP, Block(DropFiles({wideFile, textFile}, true)));
         },
         COleClientItem::kindPackage,
         "Package",
         std::string("\0\1\2\3", 4),
         "chart.ods",
         "ods",
         DVASPECT_ICON,
         {0, 0},
         true},
        {"enhanced metafile",
         [](COleDataSource* s) { CacheEnhMetaFile(s, RedPicture()); },
         COleClientItem::kindStatic,
         "Picture",
         "",
         "",
         "",
         DVASPECT_CONTENT,
         {4000, 2000},
         true},
        {"metafile picture",
         [](COleDataSource* s) { CacheMetaFilePict(s, RedMetaFilePict()); },
         COleClientItem::kindStatic,
         "Picture",
         "",
         "",
         "",
         DVASPECT_CONTENT,
         {4000, 2000},
         true},
        {"DIB",
         [](COleDataSource* s) { s->CacheGlobalData(CF_DIB, Block(RedDib())); },
         COleClientItem::kindStatic,
         "Picture",
         "",
         "",
         "",
         DVASPECT_CONTENT,
         {8 * 2540 / 96, 4 * 2540 / 96},
         true},
        {"bitmap",
         [](COleDataSource* s) {
             // Goes through a bitmap handle but has the same 8 x 4 pixels as the DIB row, so the
             // same extent is expected: at 96 dpi, 8 * 2540 / 96 = 211 and 4 * 2540 / 96 = 105 in
             // whole numbers.
             const std::string dib = RedDib();
             CacheBitmap(s, platform::CreateBitmapFromPackedDib(dib.data(), dib.size()));
         },
         COleClientItem::kindStatic,
         "Picture",
         "",
         "",
         "",
         DVASPECT_CONTENT,
         {8 * 2540 / 96, 4 * 2540 / 96},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        COleClientItem item;
        BOOL bCan = FALSE;
        ASSERT_TRUE(Create(item, c.fill, false, &bCan));
        EXPECT_TRUE(bCan);
        EXPECT_EQ(item.GetItemKind(), c.kind);
        EXPECT_STREQ(item.GetTypeName(), c.typeName);
        EXPECT_EQ(DataOf(item), c.data);
        EXPECT_STREQ(item.GetFileName(), c.fileName);
        EXPECT_STREQ(item.GetExtension(), c.extension);
        EXPECT_EQ(item.GetDrawAspect(), c.aspect);
        EXPECT_EQ(item.GetCachedPicture() != nullptr, c.bPicture);
        // Starts at a value no row expects, so an extent that was never written shows up.
        SIZE extent = {-1, -1};
        ASSERT_TRUE(item.GetExtent(&extent));
        // A zero width in the table stands for a package, whose extent has to match its icon,
        // whatever size that is.
        if (c.extent.cx == 0) {
            SIZE icon{};
            ASSERT_TRUE(item.GetIconicExtent(&icon));
            EXPECT_EQ(extent.cx, icon.cx);
            EXPECT_GT(icon.cx, 0);
            HGLOBAL hPict = item.GetIconicMetafile();
            ASSERT_NE(hPict, nullptr);
            const METAFILEPICT pict = *static_cast<METAFILEPICT*>(GlobalLock(hPict));
            GlobalUnlock(hPict);
            EXPECT_EQ(pict.mm, MM_ANISOTROPIC);
            EXPECT_EQ(pict.xExt, icon.cx);
            EXPECT_EQ(pict.yExt, icon.cy);
            EXPECT_NE(pict.hMF, nullptr);
            // The block holds only the metafile's handle, so the metafile is deleted separately,
            // before the block is freed.
            DeleteMetaFile(pict.hMF);
            GlobalFree(hPict);
        } else {
            // One unit of slack allows for rounding: 8 pixels are 211.67 units, which may come out
            // as 211 or 212.
            EXPECT_NEAR(extent.cx, c.extent.cx, 1);
            EXPECT_NEAR(extent.cy, c.extent.cy, 1);
        }
    }
}

TEST(OleClientItemCreate, StaticItemsComeOnlyFromPictures)
{
    // The same item serves both halves. Embedded data alone is refused and leaves it kindNone;
    // once a DIB is offered beside that data, the picture is taken and the native bytes are
    // ignored, though the plain CreateFromData would have made an embedded object.
    COleClientItem item;
    EXPECT_FALSE(Create(
        item, [](COleDataSource* s) { s->CacheGlobalData(EmbedSource(), Block("native")); }, true));
    EXPECT_EQ(item.GetItemKind(), COleClientItem::kindNone);
    ASSERT_TRUE(Create(
        item,
        [](COleDataSource* s) {
            s->CacheGlobalData(EmbedSource(), Block("native"));
            s->CacheGlobalData(CF_DIB, Block(RedDib()));
        },
        true));
    EXPECT_EQ(item.GetItemKind(), COleClientItem::kindStatic);
    EXPECT_TRUE(item.GetNativeData().empty());
}

TEST(OleClientItemCreate, BadDataMakesNoItemAndChangesNothing)
{
    const std::string folder = testenv::MakeTempDir("items-bad");
    // A file one byte over the limit, sparse: refused before it is read.
    const std::string huge = folder + "/huge.bin";
    {
        const int fd = open(huge.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(ftruncate(fd, off_t(kMaxPackageBytes) + 1), 0);
        close(fd);
    }
    std::string noZero = DropFiles({folder + "/x"}, false);
    // Takes off both the zero that ends the name and the one that ends the list, so the name runs
    // to the very end of the block.
    noZero.resize(noZero.size() - 2);
    std::string nameOutside = Descriptor("Sketch", 10, 10);
    // Byte 44 holds the offset of the type name. The whole descriptor is 66 bytes, so 500 points
    // well outside it.
    nameOutside.replace(44, 4, U32(500));
    std::string nameUnended = Descriptor("Sketch", 10, 10);
    nameUnended.resize(nameUnended.size() - 2);
    // Cutting the name's two-byte zero leaves 64 of 66 bytes. The size field is set to 64 as well,
    // so that the missing zero is the only thing wrong and the size check cannot refuse the block
    // first.
    nameUnended.replace(0, 4, U32(static_cast<uint32_t>(nameUnended.size())));
    std::string dibShort = RedDib();
    // Leaves 126 of 136 bytes, while the header still describes 8 x 4 pixels.
    dibShort.resize(dibShort.size() - 10);
    const struct {
        const char* id;
        std::function<void(COleDataSource*)> fill;
    } cases[] = {
        {"nothing an item takes",
         [](COleDataSource* s) { s->CacheGlobalData(CF_TEXT, Block(std::string("t\0", 2))); }},
        {"descriptor shorter than its fixed part",
         [](COleDataSource* s) {
             // The embedded data is good in each descriptor row, so the refusal has to come from
             // the descriptor. Here 40 of its 52 fixed bytes are left.
             s->CacheGlobalData(EmbedSource(), Block("n"));
             s->CacheGlobalData(ObjectDescriptor(), Block(Descriptor("", 1, 1).substr(0, 40)));
         }},
        {"descriptor larger than its block",
         [](COleDataSource* s) {
             std::string d = Descriptor("", 1, 1);
             // The size field claims 400 bytes where the block has 52.
             d.replace(0, 4, U32(400));
             s->CacheGlobalData(EmbedSource(), Block("n"));
             s->CacheGlobalData(ObjectDescriptor(), Block(d));
         }},
        {"descriptor naming past its end",
         [&](COleDataSource* s) {
             s->CacheGlobalData(EmbedSource(), Block("n"));
             s->CacheGlobalData(ObjectDescriptor(), Block(nameOutside));
         }},
        {"descriptor name without its zero",
         [&](COleDataSource* s) {
             s->CacheGlobalData(EmbedSource(), Block("n"));
             s->CacheGlobalData(ObjectDescriptor(), Block(nameUnended));
         }},
        {"file list shorter than its header",
         [](COleDataSource* s) { s->CacheGlobalData(CF_HDROP, Block(std::string(10, '\0'))); }},
        {"file list pointing past its end",
         [&](COleDataSource* s) {
             std::string d = DropFiles({folder + "/x"}, false);
             // The first field is the offset of the names, and 5000 lies far beyond this short
             // block.
             d.replace(0, 4, U32(5000));
             s->CacheGlobalData(CF_HDROP, Block(d));
         }},
        {"file list without a zero", [&](COleDataSource* s) { s->CacheGlobalData(CF_HDROP, Block(noZero)); }},
        {"file list, empty",
         [](COleDataSource* s) { s->CacheGlobalData(CF_HDROP, Block(DropFiles({}, false))); }},
        {"file that is missing",
         [&](COleDataSource* s) {
             s->CacheGlobalData(CF_HDROP, Block(DropFiles({folder + "/none"}, false)));
         }},
        {"folder",
         [&](COleDataSource* s) { s->CacheGlobalData(CF_HDROP, Block(DropFiles({folder}, false))); }},
        {"package over 256 MiB",
         [&](COleDataSource* s) { s->CacheGlobalData(CF_HDROP, Block(DropFiles({huge}, false))); }},
        {"DIB shorter than its header says",
         [&](COleDataSource* s) { s->CacheGlobalData(CF_DIB, Block(dibShort)); }},
        {"metafile picture block of the wrong size",
         [](COleDataSource* s) { CacheMetaFilePict(s, Block(std::string(6, '\0'))); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        {
            // An empty item comes first: a refusal must not leave it with a kind or a picture.
            COleClientItem fresh;
            EXPECT_FALSE(Create(fresh, c.fill));
            EXPECT_EQ(fresh.GetItemKind(), COleClientItem::kindNone);
            EXPECT_EQ(fresh.GetCachedPicture(), nullptr);
        }
        COleClientItem item;
        // A complete embedded object is made first, so there is something to lose. Its
        // descriptor's 300 x 400 differs from the picture's 4000 x 2000, so an extent recomputed
        // from the picture would be noticed.
        ASSERT_TRUE(Create(item, [](COleDataSource* s) {
            s->CacheGlobalData(EmbedSource(), Block("kept"));
            s->CacheGlobalData(ObjectDescriptor(), Block(Descriptor("Kept", 300, 400)));
            CacheEnhMetaFile(s, RedPicture());
        }));
        const HENHMETAFILE hPicture = item.GetCachedPicture();
        EXPECT_FALSE(Create(item, c.fill));
        EXPECT_EQ(item.GetItemKind(), COleClientItem::kindEmbedded);
        EXPECT_EQ(DataOf(item), "kept");
        EXPECT_STREQ(item.GetTypeName(), "Kept");
        // Compares handles, not contents: the item must keep the very picture it had, not a copy
        // made again.
        EXPECT_EQ(item.GetCachedPicture(), hPicture);
        SIZE extent{};
        ASSERT_TRUE(item.GetExtent(&extent));
        EXPECT_EQ(extent.cx, 300);
        EXPECT_EQ(extent.cy, 400);
    }
}

TEST(OleClientItemCreate, OnlyDrawingRenderIsTaken)
{
    COleClientItem item;
    auto* pSource = SourceWith(CF_DIB, Block(RedDib()));
    COleDataObject data;
    data.Attach(pSource->GetDataObject(), FALSE);
    // The source does offer a DIB, so this refusal is about the render option. The call after it
    // uses the same data object with OLERENDER_DRAW and succeeds, which also shows that the
    // refusal did no harm to the item.
    EXPECT_FALSE(item.CreateFromData(&data, OLERENDER_FORMAT, CF_DIB));
    EXPECT_EQ(item.GetLastStatus(), E_INVALIDARG);
    EXPECT_TRUE(item.CreateFromData(&data, OLERENDER_DRAW, 0, nullptr));
    data.Release();
    pSource->InternalRelease();
}

TEST(OleClientItemVerbs, APackageGoesToTheDesktopOthersFailWithAReason)
{
    // The opener is not passed to the items, so it has to be in place before the first verb runs.
    testenv::RecordingOpener opener;
    const std::string file = WriteFile("report.pdf", "%PDF-1.4 body");
    COleClientItem package;
    ASSERT_TRUE(Create(
        package, [&](COleDataSource* s) { s->CacheGlobalData(CF_HDROP, Block(DropFiles({file}, false))); }));
    EXPECT_TRUE(package.DoVerb(OLEIVERB_PRIMARY));
    ASSERT_EQ(opener.calls.size(), 1u);
    // The last argument of the recorded call is the file's path. Only its ending and the file's
    // contents are compared, so the path itself may differ from that of the source file.
    const std::string opened = opener.calls[0].back();
    EXPECT_EQ(opened.substr(opened.size() - 4), ".pdf");
    std::ifstream in(opened, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "%PDF-1.4 body");

    COleClientItem embedded;
    ASSERT_TRUE(Create(embedded, [](COleDataSource* s) { s->CacheGlobalData(EmbedSource(), Block("n")); }));
    COleClientItem picture;
    ASSERT_TRUE(Create(picture, [](COleDataSource* s) { s->CacheGlobalData(CF_DIB, Block(RedDib())); }));
    const struct {
        const char* id;
        COleClientItem* pItem;
        HRESULT expected;
    } cases[] = {{"embedded", &embedded, OLE_E_NOTRUNNING}, {"picture", &picture, OLE_E_STATIC}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // Each kind fails with its own status: an embedded object has no running server here, and
        // a picture has nothing to open.
        EXPECT_FALSE(c.pItem->DoVerb(OLEIVERB_OPEN));
        EXPECT_EQ(c.pItem->GetLastStatus(), c.expected);
    }
    // Still the one call from the package: neither failing verb reached the desktop.
    EXPECT_EQ(opener.calls.size(), 1u);
}
