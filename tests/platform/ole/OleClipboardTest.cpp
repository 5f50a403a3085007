// The clipboard as a data object: a data source put on the clipboard owns it
// through the platform's clipboard window and renders each format once when
// read, by a window, a host or a data object; it is let go when the
// clipboard changes hands, is flushed or its window goes; the clipboard read
// as a data object gives copies of every kind, leaves out unsound blocks, and
// fails cleanly while another window holds the clipboard open.
#include "platform/ole/OleClipboard.h"
#include "platform/ole/OleException.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Exceptions.h"
#include "platform/base/File.h"
#include "platform/base/GlobalMemory.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiMetafile.h"
#include "platform/ole/Clipboard.h"
#include "platform/ole/OleDataObject.h"
#include "platform/ole/OleDataSource.h"
#include "platform/user/Window.h"
#include "tests/platform/ole/DataBlocks.h"
#include "tests/support/TestWindow.h"

using oletest::Block;
using oletest::BytesOf;
using oletest::MakeEmf;

namespace {

// A source that counts its renderings and may throw while rendering.
class CCountingSource : public COleDataSource {
public:
    // The flag must outlive the source, since the destructor writes through the pointer without a
    // null check.
    explicit CCountingSource(bool* pDeleted)
        : m_pDeleted(pDeleted)
    {
    }
    // The tests see the last reference go through this flag, because by then the source can no
    // longer be asked.
    ~CCountingSource() override { *m_pDeleted = true; }

    BOOL OnRenderFileData(LPFORMATETC lpFormatEtc, CFile* pFile) override
    {
        // Counted before the throw, so a failed attempt counts as a rendering too.
        ++m_nRenders;
        if (m_bThrow)
            AfxThrowMemoryException();
        // The format's number is part of the content, so data rendered for the wrong format would
        // not compare equal.
        const std::string bytes = "drawing " + std::to_string(lpFormatEtc->cfFormat);
        pFile->Write(bytes.data(), static_cast<UINT>(bytes.size()));
        return TRUE;
    }
    // Renders the enhanced metafile itself and passes other formats to the base class, from where
    // the delayed drawing reaches OnRenderFileData. The count is raised on one of the two paths
    // only, so no request counts twice.
    BOOL OnRenderData(LPFORMATETC lpFormatEtc, LPSTGMEDIUM lpStgMedium) override
    {
        if (lpFormatEtc->cfFormat != CF_ENHMETAFILE)
            return COleDataSource::OnRenderData(lpFormatEtc, lpStgMedium);
        ++m_nRenders;
        // An int is no CException, so only a handler that catches everything can stop it.
        if (m_bThrow)
            throw 7;
        lpStgMedium->tymed = TYMED_ENHMF;
        // A new metafile for each call; whoever receives the medium has to release it.
        lpStgMedium->hEnhMetaFile = MakeEmf(12);
        return TRUE;
    }

    int m_nRenders = 0;
    bool m_bThrow = false;

private:
    bool* m_pDeleted;
};

// Gives each test an empty clipboard and a registered drawing format. The clipboard is shared by
// the whole process, so it is reset both before and after a test, lest data or a source from one
// test reach the next.
class OleClipboard : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::ResetClipboard();
        // Registered format numbers lie between 0xC000 and 0xFFFF, so the cast to the 16-bit
        // CLIPFORMAT loses nothing.
        m_drawing = static_cast<CLIPFORMAT>(RegisterClipboardFormat("Kestrav Test Drawing"));
    }
    void TearDown() override
    {
        // The source is let go through OLE first, then the remaining data is cleared, and the
        // windows that may own the clipboard are destroyed last.
        OleSetClipboard(nullptr);
        platform::ResetClipboard();
        testenv::DestroyTestWindows();
    }

    // A new source offering cached text and a bitmap, a delayed drawing and
    // a delayed picture.
    CCountingSource* MakeSource(bool* pDeleted)
    {
        // The source comes back with one reference, which the test must give up: SetClipboard
        // takes it over, while after OleSetClipboard the test calls InternalRelease.
        auto* source = new CCountingSource(pDeleted);
        // The length 7 counts the closing zero, without which a CF_TEXT block would read as
        // absent.
        source->CacheGlobalData(CF_TEXT, Block(std::string("cached\0", 7)));
        STGMEDIUM medium = {};
        medium.tymed = TYMED_GDI;
        medium.hBitmap = CreateBitmap(5, 4, 1, 1, nullptr);
        source->CacheData(CF_BITMAP, &medium);
        // These two delayed formats are the ones that raise m_nRenders, which is why a full read
        // ends at 2.
        source->DelayRenderFileData(m_drawing);
        source->DelayRenderData(CF_ENHMETAFILE);
        // Not offered on the clipboard: a private format.
        source->CacheGlobalData(CF_PRIVATEFIRST, Block("private"));
        return source;
    }

    // The bytes OnRenderFileData writes for the drawing format.
    std::string Drawing() const { return "drawing " + std::to_string(m_drawing); }

    CLIPFORMAT m_drawing = 0;
};

}  // namespace

TEST_F(OleClipboard, ASourceOnTheClipboardRendersEachFormatOnceWhenRead)
{
    bool bDeleted = false;
    CCountingSource* source = MakeSource(&bDeleted);
    // From here the test has no reference of its own: source may be used only until bDeleted turns
    // true.
    source->SetClipboard();  // the clipboard holds it now
    HWND window = platform::GetOleClipboardWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(GetClipboardOwner(), window);
    EXPECT_EQ(OleIsCurrentClipboard(source->GetDataObject()), S_OK);
    EXPECT_EQ(COleDataSource::GetClipboardOwner(), source);
    // The list follows the order in which MakeSource offered the formats, cached and delayed
    // alike, without the private one.
    EXPECT_EQ(platform::ClipboardFormatList(),
              (std::vector<UINT>{CF_TEXT, CF_BITMAP, m_drawing, CF_ENHMETAFILE}));
    EXPECT_EQ(source->m_nRenders, 0) << "nothing is rendered before it is read";

    // A window reads the drawing, a host the picture: each rendered once.
    ASSERT_TRUE(OpenClipboard(testenv::TestWindow("reader")));
    EXPECT_EQ(BytesOf(GetClipboardData(m_drawing)), Drawing());
    // The repeated read has to be served from what the first one left on the clipboard; the count
    // of 2 below would otherwise be 3.
    EXPECT_EQ(BytesOf(GetClipboardData(m_drawing)), Drawing());
    EXPECT_EQ(BytesOf(GetClipboardData(CF_TEXT)), std::string("cached\0", 7));
    EXPECT_EQ(GetObjectType(GetClipboardData(CF_BITMAP)), OBJ_BITMAP);
    ASSERT_TRUE(CloseClipboard());
    // The second delayed format is rendered here, with no window holding the clipboard open.
    EXPECT_EQ(GetObjectType(platform::PeekClipboardData(CF_ENHMETAFILE)), OBJ_ENHMETAFILE);
    EXPECT_EQ(source->m_nRenders, 2);

    // A data object over the clipboard reads copies of its own.
    COleDataObject reader;
    ASSERT_TRUE(reader.AttachClipboard());
    EXPECT_TRUE(reader.IsDataAvailable(m_drawing));
    EXPECT_FALSE(reader.IsDataAvailable(CF_PRIVATEFIRST));
    // The caller owns the file that GetFileData returns.
    std::unique_ptr<CFile> file(reader.GetFileData(m_drawing));
    ASSERT_NE(file, nullptr);
    std::string bytes(file->GetLength(), '\0');
    file->Read(bytes.data(), static_cast<UINT>(bytes.size()));
    EXPECT_EQ(bytes, Drawing());
    STGMEDIUM medium;
    ASSERT_TRUE(reader.GetData(CF_ENHMETAFILE, &medium));
    EXPECT_EQ(medium.tymed, TYMED_ENHMF);
    // The medium is released on the next line, so sharing the clipboard's handle would destroy the
    // clipboard's own metafile.
    EXPECT_NE(medium.hEnhMetaFile, platform::PeekClipboardData(CF_ENHMETAFILE)) << "a copy";
    ReleaseStgMedium(&medium);
    // Still 2: the data object was served from the formats already rendered, not by asking the
    // source again.
    EXPECT_EQ(source->m_nRenders, 2);
    EXPECT_FALSE(bDeleted);

    // Another window takes the clipboard: the source goes.
    ASSERT_TRUE(OpenClipboard(testenv::TestWindow("other")));
    // Emptying the clipboard tells the previous owner window that its data is gone, and that is
    // when the source is released.
    ASSERT_TRUE(EmptyClipboard());
    ASSERT_TRUE(CloseClipboard());
    EXPECT_TRUE(bDeleted);
    EXPECT_EQ(COleDataSource::GetClipboardOwner(), nullptr);
}

// Five ways to end a source's time on the clipboard. Three of them render the delayed formats
// first, so the data outlives the source; the other two discard the data together with the source.
TEST_F(OleClipboard, TheSourceGoesWhenTheClipboardChangesOrIsFlushed)
{
    const struct {
        const char* id;
        // A plain function pointer is enough because none of the lambdas captures anything.
        void (*end)();
        bool bDataStays;  // the delayed formats were rendered first
    } cases[] = {
        {"flushed", [] { EXPECT_EQ(OleFlushClipboard(), S_OK); }, true},
        {"class-library-flush", [] { COleDataSource::FlushClipboard(); }, true},
        {"window-destroyed", [] { DestroyWindow(platform::GetOleClipboardWindow()); }, true},
        {"emptied-through-ole", [] { EXPECT_EQ(OleSetClipboard(nullptr), S_OK); }, false},
        {"another-program-takes-it",
         [] {
             platform::SetClipboardFromDesktop({{CF_TEXT, Block(std::string("theirs\0", 7))}});
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        bool bDeleted = false;
        CCountingSource* source = MakeSource(&bDeleted);
        ASSERT_EQ(OleSetClipboard(source->GetDataObject()), S_OK);
        // Fetched while the source lives; after the end step it serves only as an address to
        // compare with the object on the clipboard.
        IDataObject* object = source->GetDataObject();
        // OleSetClipboard added a reference of its own. Giving up the test's leaves the clipboard
        // as the sole holder, so bDeleted shows exactly when it lets go.
        source->InternalRelease();

        c.end();
        EXPECT_TRUE(bDeleted);
        EXPECT_EQ(OleIsCurrentClipboard(object), S_FALSE);
        EXPECT_EQ(IsClipboardFormatAvailable(m_drawing), c.bDataStays);
        if (c.bDataStays) {
            EXPECT_EQ(BytesOf(platform::PeekClipboardData(m_drawing)), Drawing());
            EXPECT_EQ(GetObjectType(platform::PeekClipboardData(CF_ENHMETAFILE)), OBJ_ENHMETAFILE);
        }
        // Flushed data stays on the clipboard without a source, so it is cleared before the next
        // case.
        platform::ResetClipboard();
    }
}

TEST_F(OleClipboard, RenderingsThatThrowReadAsAbsent)
{
    bool bDeleted = false;
    CCountingSource* source = MakeSource(&bDeleted);
    source->m_bThrow = true;
    source->SetClipboard();
    // The exception must end inside the clipboard's rendering: the reader sees null, and the
    // format is then no longer listed.
    EXPECT_EQ(platform::PeekClipboardData(m_drawing), nullptr);
    EXPECT_FALSE(IsClipboardFormatAvailable(m_drawing));
    COleDataObject reader;
    ASSERT_TRUE(reader.AttachClipboard());
    STGMEDIUM medium;
    EXPECT_FALSE(reader.GetData(CF_ENHMETAFILE, &medium));
    EXPECT_EQ(reader.GetFileData(m_drawing), nullptr);
    // One attempt each: the peek tried the drawing and GetData tried the picture. The later
    // GetFileData finds the drawing already gone and does not ask the source again.
    EXPECT_EQ(source->m_nRenders, 2);
    EXPECT_EQ(BytesOf(reader.GetGlobalData(CF_TEXT)).size(), 7u) << "the rest still reads";
    // The flush at exit renders nothing more and still lets the source go.
    EXPECT_EQ(OleFlushClipboard(), S_OK);
    EXPECT_TRUE(bDeleted);
}

TEST_F(OleClipboard, HeldOpenElsewhere)
{
    // Attached before the holder opens the clipboard, since attaching fails while it is held, as
    // the reader named late shows.
    COleDataObject early;
    ASSERT_TRUE(early.AttachClipboard());
    HWND holder = testenv::TestWindow("holder");
    ASSERT_TRUE(OpenClipboard(holder));
    ASSERT_TRUE(EmptyClipboard());
    SetClipboardData(CF_TEXT, Block(std::string("held\0", 5)));

    bool bDeleted = false;
    CCountingSource* source = MakeSource(&bDeleted);
    EXPECT_THROW(source->SetClipboard(), COleException);
    EXPECT_FALSE(bDeleted) << "the caller keeps its source";
    // Reports the failure as a code where SetClipboard throws, and must not keep a reference: the
    // single InternalRelease at the end still deletes the source.
    EXPECT_EQ(OleSetClipboard(source->GetDataObject()), CLIPBRD_E_CANT_OPEN);
    // Nothing of OLE's is on the clipboard at this point, so there is nothing to flush and the
    // held clipboard is no error.
    EXPECT_EQ(OleFlushClipboard(), S_OK);
    LPDATAOBJECT object = nullptr;
    EXPECT_EQ(OleGetClipboard(&object), CLIPBRD_E_CANT_OPEN);
    // The out pointer is null after a failure, so a caller has nothing to release.
    EXPECT_EQ(object, nullptr);
    COleDataObject late;
    EXPECT_FALSE(late.AttachClipboard());
    STGMEDIUM medium;
    EXPECT_FALSE(early.GetData(CF_TEXT, &medium));
    EXPECT_TRUE(early.IsDataAvailable(CF_TEXT)) << "asking needs no open clipboard";
    // A call that could not open the clipboard must not close it or change its owner on the way
    // out.
    EXPECT_EQ(GetOpenClipboardWindow(), holder) << "still the holder's";
    EXPECT_EQ(GetClipboardOwner(), holder);
    ASSERT_TRUE(CloseClipboard());

    // The text was put there after early was attached, so the data object reads the clipboard as
    // it is at the time of the call, not a snapshot taken on attaching.
    HGLOBAL text = early.GetGlobalData(CF_TEXT);
    EXPECT_EQ(BytesOf(text), std::string("held\0", 5));
    GlobalFree(text);
    source->InternalRelease();
    EXPECT_TRUE(bDeleted);
}

TEST_F(OleClipboard, TheClipboardAsADataObjectGivesCopiesOfEveryKind)
{
    HWND owner = testenv::TestWindow("owner");
    ASSERT_TRUE(OpenClipboard(owner));
    ASSERT_TRUE(EmptyClipboard());
    // The handles are kept for comparison only: once SetClipboardData succeeds the system owns
    // them, and the test does not free them.
    HGLOBAL text = Block(std::string("text\0", 5));
    SetClipboardData(CF_TEXT, text);
    HBITMAP bitmap = CreateBitmap(6, 3, 1, 1, nullptr);
    SetClipboardData(CF_BITMAP, bitmap);
    HENHMETAFILE emf = MakeEmf(8);
    SetClipboardData(CF_ENHMETAFILE, emf);
    HENHMETAFILE source = MakeEmf(8);
    // The first call asks for the size, the second fills the buffer with the old-style metafile
    // bits.
    std::vector<BYTE> wmf(GetWinMetaFileBits(source, 0, nullptr, MM_ANISOTROPIC, nullptr));
    GetWinMetaFileBits(source, static_cast<UINT>(wmf.size()), wmf.data(), MM_ANISOTROPIC, nullptr);
    DeleteEnhMetaFile(source);
    // The block holds a metafile handle inside it, so a copy of the block alone would share that
    // metafile with the clipboard.
    HGLOBAL pict = GlobalAlloc(GMEM_MOVEABLE, sizeof(METAFILEPICT));
    *static_cast<METAFILEPICT*>(GlobalLock(pict)) = {
        MM_ANISOTROPIC, 100, 50, SetMetaFileBitsEx(static_cast<UINT>(wmf.size()), wmf.data())};
    GlobalUnlock(pict);
    SetClipboardData(CF_METAFILEPICT, pict);
    // This value is not the handle of a memory block, so the reader must leave the format out and
    // not try to copy it.
    SetClipboardData(CF_PRIVATEFIRST, reinterpret_cast<HANDLE>(uintptr_t(1234)));
    ASSERT_TRUE(CloseClipboard());

    COleDataObject reader;
    ASSERT_TRUE(reader.AttachClipboard());
    const struct {
        const char* id;
        CLIPFORMAT format;
        DWORD tymed;  // asked for
        DWORD got;    // 0: absent
        // The handle the clipboard itself holds, which the reader must not be given.
        HANDLE clipboards;
    } cases[] = {
        {"text", CF_TEXT, TYMED_HGLOBAL, TYMED_HGLOBAL, text},
        {"text-as-stream", CF_TEXT, TYMED_ISTREAM, TYMED_ISTREAM, text},
        {"text-as-bitmap", CF_TEXT, TYMED_GDI, 0, text},
        {"bitmap", CF_BITMAP, TYMED_GDI, TYMED_GDI, bitmap},
        {"enhanced-metafile", CF_ENHMETAFILE, TYMED_ENHMF, TYMED_ENHMF, emf},
        {"metafile-picture", CF_METAFILEPICT, TYMED_MFPICT, TYMED_MFPICT, pict},
        {"private", CF_PRIVATEFIRST, TYMED_HGLOBAL, 0, nullptr},
        {"absent", CF_DIB, TYMED_HGLOBAL, 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // An lindex of -1 asks for the whole of the data, which content requests use.
        FORMATETC request = {c.format, nullptr, DVASPECT_CONTENT, -1, c.tymed};
        EXPECT_EQ(reader.IsDataAvailable(c.format, &request), c.got != 0);
        STGMEDIUM medium;
        ASSERT_EQ(reader.GetData(c.format, &medium, &request), c.got != 0);
        if (c.got == 0)
            continue;
        EXPECT_EQ(medium.tymed, c.got);
        // The medium's handles share a union, so hGlobal stands for whichever one was returned,
        // the stream pointer included.
        EXPECT_NE(medium.hGlobal, c.clipboards) << "the reader's own copy";
        if (c.got == TYMED_ISTREAM) {
            char bytes[16] = {};
            ULONG read = 0;
            // Asks for 16 bytes and gets 5, so the stream ends with the text and its zero.
            medium.pstm->Read(bytes, sizeof bytes, &read);
            EXPECT_EQ(std::string(bytes, read), std::string("text\0", 5));
        }
        ReleaseStgMedium(&medium);
    }
    // The clipboard's own data is untouched by the readers' releases.
    EXPECT_EQ(GetObjectType(bitmap), OBJ_BITMAP);
    EXPECT_EQ(GetObjectType(emf), OBJ_ENHMETAFILE);
    EXPECT_NE(GlobalFlags(pict), GMEM_INVALID_HANDLE);

    std::vector<CLIPFORMAT> seen;
    reader.BeginEnumFormats();
    FORMATETC format;
    while (reader.GetNextFormat(&format))
        seen.push_back(format.cfFormat);
    // Formats come in the order they were set; the private one was set last and is missing.
    EXPECT_EQ(seen, (std::vector<CLIPFORMAT>{CF_TEXT, CF_BITMAP, CF_ENHMETAFILE, CF_METAFILEPICT}));
}

TEST_F(OleClipboard, UnsoundBlocksReadAsAbsent)
{
    // A bitmap 2 pixels wide and 1 high at 24 bits needs 2 * 3 = 6 bytes for its row, rounded up
    // to a multiple of 4, so 8 bytes follow the 40-byte header. Cutting the block to 47 leaves the
    // row one byte short.
    std::string dib(40 + 8, '\0');
    const BITMAPINFOHEADER header = {40, 2, 1, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    std::memcpy(dib.data(), &header, sizeof header);
    // Text must end with a zero of its own character width and a locale must be exactly 4 bytes.
    // For the bad DIB, byte 14 is the low byte of biBitCount, after three 4-byte fields and the
    // 2-byte plane count, and 3 is no valid depth.
    const struct {
        const char* id;
        UINT format;
        std::string bytes;
        bool bRead;
    } cases[] = {
        {"text", CF_TEXT, std::string("ab\0", 3), true},
        {"text-without-zero", CF_TEXT, "ab", false},
        {"unicode-without-zero", CF_UNICODETEXT, std::string("a\0b\0", 4), false},
        {"locale", CF_LOCALE, std::string("\x19\x04\0\0", 4), true},
        {"locale-2-bytes", CF_LOCALE, std::string("\x19\x04", 2), false},
        {"locale-6-bytes", CF_LOCALE, std::string("\x19\x04\0\0\0\0", 6), false},
        {"dib", CF_DIB, dib, true},
        {"dib-short", CF_DIB, dib.substr(0, 47), false},
        {"dib-bad-bit-count", CF_DIB,
         [&] {
             std::string bad = dib;
             bad[14] = 3;
             return bad;
         }(),
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_TRUE(OpenClipboard(testenv::TestWindow("other")));
        ASSERT_TRUE(EmptyClipboard());
        // The clipboard accepts the unsound block as it is; the reader does the refusing.
        ASSERT_NE(SetClipboardData(c.format, Block(c.bytes)), nullptr);
        ASSERT_TRUE(CloseClipboard());
        COleDataObject reader;
        ASSERT_TRUE(reader.AttachClipboard());
        HGLOBAL h = reader.GetGlobalData(static_cast<CLIPFORMAT>(c.format));
        EXPECT_EQ(BytesOf(h), c.bRead ? c.bytes : "<none>");
        GlobalFree(h);
        // Reading as a file has to apply the same check as reading as a block.
        std::unique_ptr<CFile> file(reader.GetFileData(static_cast<CLIPFORMAT>(c.format)));
        EXPECT_EQ(file != nullptr, c.bRead);
    }
}

TEST_F(OleClipboard, AResetLetsTheSourceGo)
{
    bool bDeleted = false;
    // The only reference passes to the clipboard, so the reset alone has to delete the source.
    MakeSource(&bDeleted)->SetClipboard();
    platform::ResetClipboard();
    EXPECT_TRUE(bDeleted);
    EXPECT_EQ(COleDataSource::GetClipboardOwner(), nullptr);
}
