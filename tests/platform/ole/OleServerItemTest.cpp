// Server items' data: the formats CopyToClipboard offers read back through
// a data object (the object's data, its descriptor, a metafile picture drawn
// through OnDraw, no link), a client item made from them, and the item's
// data source rendering delayed formats through the item.
#include "platform/ole/OleServerItem.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/base/Archive.h"
#include "platform/base/GlobalMemory.h"
#include "platform/mfc/DC.h"
#include "platform/ole/Clipboard.h"
#include "platform/ole/OleClipboard.h"
#include "platform/ole/OleDataObject.h"
#include "tests/platform/ole/ItemFixture.h"
#include "tests/support/TestWindow.h"

using namespace itemtest;

namespace {

// Checks what a server item puts on the clipboard by reading it back through a data object. The
// test item writes fixed bytes, draws a rectangle and counts its drawings and renderings, which
// tells a format rendered at the copy from one rendered at a read. CopyToClipboard renders at
// once, so the item may go afterwards; the item's own data source renders when read and needs the
// item alive. The clipboard is reset around each test, so nothing carries over.
class TestServerItem : public COleServerItem {
public:
    TestServerItem(bool bExtent = true)
        : m_bExtent(bExtent)
    {
        SetFullUserTypeName("Test Drawing");
    }
    void Serialize(CArchive& ar) override
    {
        // The bytes go out raw, with no length before them, so the clipboard data can be compared
        // with native directly.
        if (ar.IsStoring())
            ar.Write(native.data(), static_cast<UINT>(native.size()));
    }
    BOOL OnDraw(CDC* pDC, CSize& rSize) override
    {
        ++draws;
        pDC->Rectangle(0, 0, 50, 30);
        rSize = CSize(3000, 2000);
        return TRUE;
    }
    BOOL OnGetExtent(DVASPECT nAspect, CSize& rSize) override
    {
        // Without an extent of its own, or for an aspect other than content, the item leaves the
        // answer to the base class; the copy then offers no picture.
        if (nAspect != DVASPECT_CONTENT || !m_bExtent)
            return COleServerItem::OnGetExtent(nAspect, rSize);
        rSize = CSize(3000, 2000);
        return TRUE;
    }
    BOOL OnRenderGlobalData(LPFORMATETC lpFormatEtc, HGLOBAL* phGlobal) override
    {
        // Counted before the format is looked at, so refused and failing requests count as well.
        ++renders;
        if (lpFormatEtc->cfFormat == RegisterClipboardFormat("Test Failing"))
            throw std::runtime_error("rendering failed");
        // A block already in *phGlobal is the caller's, to be filled in place; this item only
        // hands out a new block, so it refuses.
        if (lpFormatEtc->cfFormat != RegisterClipboardFormat("Test Private") || *phGlobal != nullptr)
            return FALSE;
        *phGlobal = Block("private data");
        return TRUE;
    }

    // The length is given because of the zero byte in the middle: 6 + 1 + 6 = 13. Without it the
    // string would end after "server".
    std::string native = std::string("server\0native", 13);
    int draws = 0;
    int renders = 0;

private:
    bool m_bExtent;
};

class OleServerItemTest : public ::testing::Test {
protected:
    void SetUp() override { platform::ResetClipboard(); }
    void TearDown() override
    {
        // Null takes the data object off the clipboard and releases it, before the clipboard is
        // reset and the test windows go.
        OleSetClipboard(nullptr);
        platform::ResetClipboard();
        testenv::DestroyTestWindows();
    }
};

std::vector<std::string> FormatNames(COleDataObject& data)
{
    std::vector<std::string> names;
    data.BeginEnumFormats();
    FORMATETC format{};
    while (data.GetNextFormat(&format)) {
        char name[64] = "";
        // Predefined formats have no registered name, so the call returns 0 and the number stands
        // in: CF_METAFILEPICT is listed as "3".
        if (GetClipboardFormatName(format.cfFormat, name, sizeof name) == 0)
            std::snprintf(name, sizeof name, "%u", unsigned(format.cfFormat));
        names.emplace_back(name);
    }
    return names;
}

}  // namespace

TEST_F(OleServerItemTest, CopyToClipboardOffersTheDataItsDescriptorAndAPicture)
{
    {
        TestServerItem item;
        item.CopyToClipboard(TRUE);
        EXPECT_EQ(item.draws, 1);
    }
    // Everything was rendered at the copy: the item is gone, its data stays.
    COleDataObject data;
    ASSERT_TRUE(data.AttachClipboard());
    EXPECT_EQ(FormatNames(data), (std::vector<std::string>{"Embed Source", "3", "Object Descriptor"}));

    EXPECT_EQ(BytesOf(data.GetGlobalData(EmbedSource())), std::string("server\0native", 13));

    const std::string descriptor = BytesOf(data.GetGlobalData(ObjectDescriptor()));
    // Twelve characters of 2 bytes each and a 2-byte terminator make 26 bytes.
    const std::string name = std::string("T\0e\0s\0t\0 \0D\0r\0a\0w\0i\0n\0g\0\0\0", 26);
    // The fixed fields end at 52, the last being 4 bytes at 48. The type name starts there, so its
    // offset field holds 52 and the total is 52 + 26 = 78. An offset of 0 for the source of copy
    // means that none is given.
    const struct {
        const char* id;
        size_t at;
        std::string bytes;
    } fields[] = {{"cbSize", 0, U32(52 + 26)},
                  {"clsid", 4, std::string(16, '\0')},
                  {"aspect", 20, U32(DVASPECT_CONTENT)},
                  {"sizel", 24, U32(3000) + U32(2000)},
                  {"pointl", 32, U32(0) + U32(0)},
                  {"status", 40, U32(0)},
                  {"type name at", 44, U32(52)},
                  {"source of copy", 48, U32(0)},
                  {"type name", 52, name}};
    // Checked first and fatally, since substr throws when its start lies past the end.
    ASSERT_EQ(descriptor.size(), 52u + 26u);
    for (const auto& f : fields) {
        SCOPED_TRACE(f.id);
        EXPECT_EQ(descriptor.substr(f.at, f.bytes.size()), f.bytes);
    }

    STGMEDIUM medium{};
    ASSERT_TRUE(data.GetData(CF_METAFILEPICT, &medium));
    ASSERT_EQ(medium.tymed, TYMED_MFPICT);
    // The struct is copied out under the lock, but its hMF still belongs to the medium, so
    // ReleaseStgMedium has to wait until the metafile has been measured.
    const METAFILEPICT pict = *static_cast<METAFILEPICT*>(GlobalLock(medium.hMetaFilePict));
    GlobalUnlock(medium.hMetaFilePict);
    EXPECT_EQ(pict.mm, MM_ANISOTROPIC);
    // With MM_ANISOTROPIC the extents are in hundredths of a millimetre, the unit of the item's
    // extent, so 3000 by 2000 appears without conversion.
    EXPECT_EQ(pict.xExt, 3000);
    EXPECT_EQ(pict.yExt, 2000);
    const UINT n = GetMetaFileBitsEx(pict.hMF, 0, nullptr);
    EXPECT_GT(n, 18u + 6u);  // more than a header and the end record: the drawing
    ReleaseStgMedium(&medium);

    // A client item made from it: the object, its name, extent and picture.
    COleClientItem client;
    ASSERT_TRUE(COleClientItem::CanCreateFromData(&data));
    ASSERT_TRUE(client.CreateFromData(&data));
    EXPECT_EQ(client.GetItemKind(), COleClientItem::kindEmbedded);
    EXPECT_EQ(std::string(client.GetNativeData().begin(), client.GetNativeData().end()),
              std::string("server\0native", 13));
    EXPECT_STREQ(client.GetTypeName(), "Test Drawing");
    SIZE extent{};
    ASSERT_TRUE(client.GetExtent(&extent));
    EXPECT_EQ(extent.cx, 3000);
    EXPECT_EQ(extent.cy, 2000);
    EXPECT_NE(client.GetCachedPicture(), nullptr);
}

TEST_F(OleServerItemTest, WithoutAnExtentThereIsNoPicture)
{
    TestServerItem item(false);
    item.CopyToClipboard();
    COleDataObject data;
    ASSERT_TRUE(data.AttachClipboard());
    EXPECT_EQ(FormatNames(data), (std::vector<std::string>{"Embed Source", "Object Descriptor"}));
    // The item is able to draw but is not asked to: with no extent there is no size to draw a
    // picture for.
    EXPECT_EQ(item.draws, 0);
    // Eight bytes from offset 24 are the descriptor's width and height, both 0 when no extent is
    // known.
    EXPECT_EQ(BytesOf(data.GetGlobalData(ObjectDescriptor())).substr(24, 8), U32(0) + U32(0));
}

TEST_F(OleServerItemTest, TheDataSourceRendersThroughTheItemWhenRead)
{
    TestServerItem item;
    const CLIPFORMAT cfPrivate = static_cast<CLIPFORMAT>(RegisterClipboardFormat("Test Private"));
    const CLIPFORMAT cfFailing = static_cast<CLIPFORMAT>(RegisterClipboardFormat("Test Failing"));
    // Only the format is entered here, with no data; a later read comes back to the item's
    // OnRenderGlobalData to get it.
    item.GetDataSource()->DelayRenderData(cfPrivate);
    item.GetDataSource()->DelayRenderData(cfFailing);
    COleDataObject data;
    // FALSE because the item goes on owning its data source; the reader must not take over that
    // reference.
    data.Attach(item.GetDataSource()->GetDataObject(), FALSE);
    EXPECT_TRUE(data.IsDataAvailable(CF_METAFILEPICT));
    EXPECT_EQ(item.draws + item.renders, 0);  // nothing rendered before a read
    EXPECT_EQ(BytesOf(data.GetGlobalData(cfPrivate)), "private data");
    EXPECT_EQ(item.renders, 1);
    EXPECT_EQ(data.GetGlobalData(cfFailing), nullptr);  // what a rendering throws reads as absent
    STGMEDIUM medium{};
    ASSERT_TRUE(data.GetData(CF_METAFILEPICT, &medium));
    EXPECT_EQ(item.draws, 1);
    ReleaseStgMedium(&medium);
    data.Release();

    // On the clipboard, the delayed formats are rendered at the copy.
    item.GetDataSource()->Empty();
    item.GetDataSource()->DelayRenderData(cfPrivate);
    item.CopyToClipboard();
    COleDataObject clip;
    ASSERT_TRUE(clip.AttachClipboard());
    EXPECT_EQ(BytesOf(clip.GetGlobalData(cfPrivate)), "private data");
}
