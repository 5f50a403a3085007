// Another program's object edited by the desktop: the private copy handed to
// the recorded opener, the copy's new bytes taken into the item with its
// former record for the container's undo and the picture marked stale, and
// a copy that cannot be written or an opener that fails making the verb fail.
#include "platform/ole/ForeignItemEdit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

#include "platform/base/Archive.h"
#include "platform/base/MemFile.h"
#include "platform/gdi/PictureFiles.h"
#include "platform/ole/Clipboard.h"
#include "platform/ole/OleClientItemInternal.h"
#include "platform/ole/OleDataObject.h"
#include "platform/user/Paint.h"
#include "tests/platform/ole/ItemFixture.h"
#include "tests/platform/ole/ServerFixture.h"
#include "tests/support/RecordingOpener.h"
#include "tests/support/TestEnv.h"

using namespace servertest;

namespace {

// Each test starts with a package item made from a dropped notes.txt that holds "first text".
// Tests then activate it and play the other program by writing to the copy.
class ForeignItemEditTest : public ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        m_pItem = new CLogItem(&m_container);
        const std::string file = m_dir + "/notes.txt";
        testenv::WriteFile(file, "first text");
        COleDataSource* pSource =
            itemtest::SourceWith(CF_HDROP, itemtest::Block(itemtest::DropFiles({file}, false)));
        COleDataObject data;
        // Attached with FALSE, the data object does not take over the source's reference, so the
        // source must stay alive until data.Release() and is let go only after it.
        data.Attach(pSource->GetDataObject(), FALSE);
        ASSERT_TRUE(m_pItem->CreateFromData(&data));
        data.Release();
        pSource->InternalRelease();
        ASSERT_EQ(m_pItem->GetItemKind(), COleClientItem::kindPackage);
    }

    // Built from the whole byte range, so a zero byte within the data would not cut the comparison
    // short.
    static std::string Bytes(const COleClientItem& item)
    {
        return std::string(item.GetNativeData().begin(), item.GetNativeData().end());
    }

    CLogItem* m_pItem = nullptr;
};

TEST_F(ForeignItemEditTest, CopyGoesToTheOpenerAndComesBackChanged)
{
    // In place before the verb runs, so the launch ends up in opener.calls. Each call is an
    // argument list whose last entry is the path of the copy.
    testenv::RecordingOpener opener;
    ASSERT_TRUE(m_pItem->Activate(OLEIVERB_PRIMARY, nullptr));
    CForeignItemEdit* pEdit = CForeignItemEdit::Find(m_pItem);
    ASSERT_NE(pEdit, nullptr);
    const std::string copy(static_cast<LPCTSTR>(pEdit->GetCopyPath()));
    ASSERT_EQ(opener.calls.size(), 1u);
    EXPECT_EQ(opener.calls[0].back(), copy);
    // The copy keeps the extension of notes.txt, by which an opener can choose a program.
    EXPECT_EQ(copy.substr(copy.size() - 4), ".txt");
    EXPECT_EQ(testenv::ReadFile(copy), "first text");

    // Nothing changed yet.
    EXPECT_FALSE(pEdit->Poll());
    EXPECT_TRUE(m_pItem->codes.empty());

    testenv::WriteFile(copy, "second text, longer");
    // Poll answers TRUE only when it took new bytes. Taking them replaces the native data, marks
    // the picture stale, sends one OLE_CHANGED and hands over the former record, all checked
    // below.
    ASSERT_TRUE(pEdit->Poll());
    EXPECT_EQ(Bytes(*m_pItem), "second text, longer");
    EXPECT_TRUE(m_pItem->IsPictureStale());
    ASSERT_EQ(m_pItem->codes.size(), 1u);
    EXPECT_EQ(m_pItem->codes[0], OLE_CHANGED);
    // The record before the change reads back as the former item.
    ASSERT_EQ(m_pItem->previous.size(), 1u);
    // A copy of its own, since CMemFile reads straight from this buffer and the record is needed
    // again for SetRecord further down.
    std::vector<BYTE> record = m_pItem->previous[0];
    ASSERT_FALSE(record.empty());
    // An item with no container is enough to read the record: the bytes and the file name both
    // come from it.
    COleClientItem former;
    CMemFile file(record.data(), static_cast<UINT>(record.size()));
    CArchive ar(&file, CArchive::load);
    former.Serialize(ar);
    EXPECT_EQ(Bytes(former), "first text");
    EXPECT_STREQ(former.GetFileName(), "notes.txt");

    // Once taken, the same bytes are no change.
    EXPECT_FALSE(pEdit->Poll());
    // The record puts the former item back; bytes it cannot read leave the
    // item as it is.
    const std::vector<BYTE> changed = m_pItem->GetRecord();
    m_pItem->SetRecord(record);
    EXPECT_EQ(Bytes(*m_pItem), "first text");
    // Half a record makes the archive run out while reading. The item holds "first text" at this
    // point, so any part of the changed record that got through would be seen.
    std::vector<BYTE> damaged(changed.begin(), changed.begin() + static_cast<long>(changed.size() / 2));
    EXPECT_THROW(m_pItem->SetRecord(damaged), CArchiveException);
    EXPECT_EQ(Bytes(*m_pItem), "first text");
    m_pItem->SetRecord(changed);
    EXPECT_EQ(Bytes(*m_pItem), "second text, longer");
    // Opening again hands the same copy over.
    ASSERT_TRUE(m_pItem->Activate(OLEIVERB_OPEN, nullptr));
    // The second launch gets the same path, so opening again goes on with the running edit and its
    // copy.
    ASSERT_EQ(opener.calls.size(), 2u);
    EXPECT_EQ(opener.calls[1].back(), copy);

    // The copy goes with the item.
    m_pItem->Delete();
    EXPECT_EQ(CForeignItemEdit::Find(m_pItem), nullptr);
    // A result other than zero means that the file can no longer be found.
    EXPECT_NE(access(copy.c_str(), F_OK), 0);
}

TEST_F(ForeignItemEditTest, WatchTakesTheChangeOnItsTimer)
{
    // Poll is not called in this test: only the driver's clock moves, so the change has to arrive
    // through the timer.
    testenv::RecordingOpener opener;
    ASSERT_TRUE(m_pItem->Activate(OLEIVERB_PRIMARY, nullptr));
    const std::string copy(static_cast<LPCTSTR>(CForeignItemEdit::Find(m_pItem)->GetCopyPath()));
    testenv::WriteFile(copy, "typed in the other program");
    // Half an interval is too early for the first tick. The next step brings the clock to one and
    // a half intervals, past exactly one tick, which takes the change.
    m_driver.Advance(CForeignItemEdit::kPollInterval / 2);
    EXPECT_EQ(Bytes(*m_pItem), "first text");
    m_driver.Advance(CForeignItemEdit::kPollInterval);
    EXPECT_EQ(Bytes(*m_pItem), "typed in the other program");
    EXPECT_EQ(m_pItem->previous.size(), 1u);
    // One change, one notice, however long the watch runs.
    m_driver.Advance(CForeignItemEdit::kPollInterval * 3);
    EXPECT_EQ(m_pItem->codes.size(), 1u);
}

TEST_F(ForeignItemEditTest, PictureThePlatformDrawsIsRedrawn)
{
    // An enhanced metafile of the given frame (HIMETRIC).
    auto metafile = [](int cx, int cy) {
        // The frame is given so that the picture's size comes from it and not from the small
        // rectangle drawn inside. A width of 4000 is 40 mm.
        const RECT frame = {0, 0, cx, cy};
        HDC hdc = CreateEnhMetaFile(nullptr, nullptr, &frame, nullptr);
        Rectangle(hdc, 0, 0, 10, 10);
        HENHMETAFILE hemf = CloseEnhMetaFile(hdc);
        const std::vector<BYTE> bytes = platform::EnhMetaFileBytes(hemf);
        DeleteEnhMetaFile(hemf);
        return std::string(bytes.begin(), bytes.end());
    };
    // A grey 24-bit DIB of the given pixels.
    auto dib = [](int cx, int cy) {
        BITMAPINFOHEADER header{};
        header.biSize = sizeof header;
        header.biWidth = cx;
        header.biHeight = cy;
        header.biPlanes = 1;
        header.biBitCount = 24;
        // DIB rows are padded to a multiple of four bytes: 10 pixels take 30 bytes and a stride of
        // 32, while 300 pixels take 900 and need no padding.
        const size_t stride = (static_cast<size_t>(cx) * 3 + 3) & ~size_t{3};
        // A 24-bit DIB has no colour table, so the pixels follow the header at once.
        std::string bytes(reinterpret_cast<const char*>(&header), sizeof header);
        bytes.append(stride * static_cast<size_t>(cy), '\x80');
        return bytes;
    };
    HDC hScreen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(hScreen, LOGPIXELSX);
    ReleaseDC(nullptr, hScreen);
    // Pixels to HIMETRIC, with 2540 units to the inch. At 96 dpi, 300 by 150 pixels become 7937 by
    // 3968. The screen's own resolution is used so that the expected sizes fit whatever the
    // platform reports.
    const int cx = 300 * 2540 / dpi, cy = 150 * 2540 / dpi;
    struct Row {
        const char* name;
        std::string first, changed;
        bool bRedrawn;
        SIZE size;
    };
    // Where a redraw is expected, the changed picture differs from the first in size, so an extent
    // left over from the old one cannot pass. The broken PNG is cut to its first 60 bytes, and the
    // text file has no picture to draw.
    const Row rows[] = {
        {"drawing.emf", metafile(4000, 2000), metafile(1000, 3000), true, {1000, 3000}},
        {"picture.bmp", platform::DibToBmp(dib(10, 10)), platform::DibToBmp(dib(300, 150)), true, {cx, cy}},
        {"picture.png", platform::DibToPng(dib(10, 10)), platform::DibToPng(dib(300, 150)), true, {cx, cy}},
        {"broken.png",
         platform::DibToPng(dib(10, 10)),
         platform::DibToPng(dib(300, 150)).substr(0, 60),
         false,
         {}},
        {"notes.txt", "one", "two", false, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string file = m_dir + "/" + row.name;
        testenv::WriteFile(file, row.first);
        auto* pItem = new CLogItem(&m_container);
        COleDataSource* pSource =
            itemtest::SourceWith(CF_HDROP, itemtest::Block(itemtest::DropFiles({file}, false)));
        COleDataObject data;
        data.Attach(pSource->GetDataObject(), FALSE);
        ASSERT_TRUE(pItem->CreateFromData(&data));
        data.Release();
        pSource->InternalRelease();

        testenv::RecordingOpener opener;
        ASSERT_TRUE(pItem->Activate(OLEIVERB_PRIMARY, nullptr));
        CForeignItemEdit* pEdit = CForeignItemEdit::Find(pItem);
        ASSERT_NE(pEdit, nullptr);
        testenv::WriteFile(static_cast<LPCTSTR>(pEdit->GetCopyPath()), row.changed);
        // The new bytes are taken in every row, even from the broken picture. Only the redraw
        // depends on whether they can be drawn, and where they cannot, the old picture stays
        // marked stale.
        ASSERT_TRUE(pEdit->Poll());
        EXPECT_EQ(pItem->IsPictureStale() == FALSE, row.bRedrawn);
        if (row.bRedrawn) {
            SIZE size{};
            ASSERT_TRUE(pItem->GetExtent(&size, DVASPECT_CONTENT));
            // The tolerance of 30 units is 0.3 mm, a little over one pixel at 96 dpi, and leaves
            // room for rounding between pixels and HIMETRIC.
            EXPECT_NEAR(size.cx, row.size.cx, 30);
            EXPECT_NEAR(size.cy, row.size.cy, 30);
        }
        pItem->Delete();
    }
}

TEST_F(ForeignItemEditTest, UnwritableCopyOrFailingOpenerFailsTheVerb)
{
    testenv::RecordingOpener opener;
    const char* pszCache = std::getenv("XDG_CACHE_HOME");
    // Copied into a string before setenv, which may invalidate the pointer that getenv returned.
    const std::string cache = pszCache != nullptr ? pszCache : "";
    const std::string blocker = m_dir + "/blocker";
    testenv::WriteFile(blocker, "a file where the folder would be");
    // The cache folder would have to be made beneath an ordinary file, which fails whatever rights
    // the user running the test has.
    setenv("XDG_CACHE_HOME", (blocker + "/cache").c_str(), 1);
    EXPECT_FALSE(m_pItem->Activate(OLEIVERB_PRIMARY, nullptr));
    // Put back at once, so that the second half of the test can write its copy and get as far as
    // the opener.
    setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    EXPECT_EQ(m_pItem->GetLastStatus(), E_FAIL);
    // Writing the copy comes before the launch, so the opener is not reached, and no edit is left
    // behind for the item.
    EXPECT_TRUE(opener.calls.empty());
    EXPECT_EQ(CForeignItemEdit::Find(m_pItem), nullptr);
    EXPECT_EQ(Bytes(*m_pItem), "first text");

    std::string failedCopy;
    // Takes the place of the recorder. It notes the path it was given and reports failure through
    // a result other than zero.
    platform::SetOpenerForTests([&](const std::vector<std::string>& argv) {
        failedCopy = argv.back();
        return 2;
    });
    EXPECT_FALSE(m_pItem->Activate(OLEIVERB_PRIMARY, nullptr));
    EXPECT_EQ(m_pItem->GetLastStatus(), E_FAIL);
    EXPECT_EQ(CForeignItemEdit::Find(m_pItem), nullptr);
    // A path was recorded, so this time the copy was written and the launch itself failed. The
    // verb must then remove the copy along with the edit.
    ASSERT_FALSE(failedCopy.empty());
    EXPECT_NE(access(failedCopy.c_str(), F_OK), 0);
}

}  // namespace
