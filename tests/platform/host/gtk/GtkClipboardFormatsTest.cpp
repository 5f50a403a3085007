// The clipboard's formats through the GTK host, with xclip as the other
// program: pictures, metafiles, file lists and registered formats we copy
// are read under their MIME targets, theirs are pasted in our formats, and
// what another program sends damaged reads as absent, nothing else changed.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/base/GlobalMemory.h"
#include "platform/gdi/GdiMetafile.h"
#include "platform/gdi/PackedDib.h"
#include "platform/gdi/PictureFiles.h"
#include "platform/host/gtk/DesktopData.h"
#include "platform/ole/Clipboard.h"
#include "platform/ole/DroppedFiles.h"
#include "platform/user/Window.h"
#include "tests/platform/host/gtk/DesktopSamples.h"
#include "tests/platform/host/gtk/FakeSelectionOwner.h"
#include "tests/platform/host/gtk/GtkFixture.h"

using namespace gtktest;

namespace {

// Checks the clipboard's conversions in both directions against another X client. For data going
// out, Copy fills the clipboard and ReadTarget has xclip fetch a MIME target; for data coming in,
// Serve lets xclip offer bytes and the test asks for a clipboard format. The free helpers turn
// handles into strings or pixels, so that results compare by value. The last test uses
// CFakeSelectionOwner instead of xclip, for a peer that stays silent or offers a huge list.
HGLOBAL Block(const std::string& bytes)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(GlobalLock(h), bytes.data(), bytes.size());
    GlobalUnlock(h);
    return h;
}

// Copies by the block's size, not up to a zero byte, so binary data compares whole. The handle
// stays with its owner.
std::string BlockBytes(HANDLE h)
{
    const std::string bytes(static_cast<const char*>(GlobalLock(h)), GlobalSize(h));
    GlobalUnlock(h);
    return bytes;
}

// Goes through a bitmap, so two DIBs of different layout compare by the picture they hold. Bytes
// that make no bitmap give an empty result.
Pixels DibPixels(const std::string& dib)
{
    HBITMAP hbm = platform::CreateBitmapFromPackedDib(dib.data(), dib.size());
    if (hbm == nullptr)
        return {};
    Pixels pixels = GtkTest::ReadBitmap(hbm);
    DeleteObject(hbm);
    return pixels;
}

// A metafile of a 2 x 1 cm frame with a red square in it.
HENHMETAFILE SampleMetafile()
{
    // The frame is in hundredths of a millimetre: 2000 is 20 mm.
    const RECT frame{0, 0, 2000, 1000};
    HDC hdc = CreateEnhMetaFile(nullptr, nullptr, &frame, nullptr);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    // FillRect leaves out the right and bottom edges, so the square covers 10 to 29 each way.
    const RECT square{10, 10, 30, 30};
    FillRect(hdc, &square, red);
    DeleteObject(red);
    return CloseEnhMetaFile(hdc);
}

// The first call, without a buffer, returns the size; the second fills the string.
std::string MetafileBytes(HENHMETAFILE hemf)
{
    std::string bytes(GetEnhMetaFileBits(hemf, 0, nullptr), '\0');
    GetEnhMetaFileBits(hemf, static_cast<UINT>(bytes.size()), reinterpret_cast<BYTE*>(bytes.data()));
    return bytes;
}

class GtkClipboardFormats : public GtkTest {
protected:
    void SetUp() override
    {
        GtkTest::SetUp();
        // Without the desktop host the test was skipped (failed under CI).
        if (m_host == nullptr)
            return;
        // The window is not made visible; it serves to open the clipboard with.
        m_hwnd = CreateWindowEx(0, "Static", "clipboard", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                nullptr);
        ASSERT_NE(m_hwnd, nullptr);
    }

    // Puts data on our clipboard in the given formats.
    void Copy(const std::vector<std::pair<UINT, HANDLE>>& data)
    {
        ASSERT_TRUE(OpenClipboard(m_hwnd));
        // Emptying makes m_hwnd the clipboard's owner, which has to come before setting data. The
        // handles belong to the clipboard once set, so the tests don't free them.
        EmptyClipboard();
        for (const auto& [format, h] : data)
            SetClipboardData(format, h);
        CloseClipboard();
    }

    // What xclip reads of a target of our clipboard.
    static std::string ReadTarget(const char* target)
    {
        testenv::CChildProcess xclip;
        StartTool(xclip, {"xclip", "-o", "-selection", "clipboard", "-t", target});
        // The loop has to turn while xclip runs: this process is the one that answers its request,
        // and a plain wait would leave both waiting.
        EXPECT_TRUE(RunLoop([&] { return xclip.Poll(); })) << "xclip got no answer";
        EXPECT_EQ(xclip.ExitCode(), 0) << target;
        return xclip.Output();
    }

    // xclip serving bytes under a target, until the object goes; returns
    // once our clipboard lists the format.
    void Serve(testenv::CChildProcess& xclip, const char* target, const std::string& bytes, UINT format)
    {
        // With -quiet xclip stays in the foreground instead of forking, so the child process is
        // the one that holds the selection.
        StartTool(xclip, {"xclip", "-quiet", "-i", "-selection", "clipboard", "-t", target}, &bytes);
        EXPECT_TRUE(RunLoop([&] { return IsClipboardFormatAvailable(format) != FALSE; }))
            << "never listed: " << target;
    }

    HWND m_hwnd = nullptr;
};

}  // namespace

TEST_F(GtkClipboardFormats, PicturesWeCopyAreReadAsPngAndBmp)
{
    const std::string dib = desktoptest::SampleDib();
    Copy({{CF_DIB, Block(dib)}});
    const std::string targets = ReadTarget("TARGETS");
    EXPECT_NE(targets.find("image/png"), std::string::npos) << targets;
    EXPECT_NE(targets.find("image/bmp"), std::string::npos) << targets;
    // The PNG is compared by pixels, as its way back may give a DIB of another layout; the BMP has
    // to return the very same bytes.
    EXPECT_EQ(DibPixels(platform::PngToDib(ReadTarget("image/png"))), DibPixels(dib));
    EXPECT_EQ(platform::BmpToDib(ReadTarget("image/bmp")), dib);
}

TEST_F(GtkClipboardFormats, MetafilesWeCopyAreReadAsEmfAndAsAPictureAt96Dpi)
{
    HENHMETAFILE hemf = SampleMetafile();
    // Read before Copy, which hands the metafile over to the clipboard.
    const std::string bytes = MetafileBytes(hemf);
    Copy({{CF_ENHMETAFILE, hemf}});
    EXPECT_EQ(ReadTarget("image/emf"), bytes);
    const Pixels pixels = DibPixels(platform::PngToDib(ReadTarget("image/png")));
    // 2 x 1 cm at 96 dpi, inclusive frame: 75 x 37 pixels.
    ASSERT_EQ(pixels.size(), 75u * 37u);
    // The index is row * 75 + column. Pixel (20, 20) lies inside the square and is red; (60, 5)
    // lies to the right of it and shows the white ground, which the metafile itself doesn't draw.
    EXPECT_EQ(pixels[20 * 75 + 20], 0xFF0000u);
    EXPECT_EQ(pixels[5 * 75 + 60], 0xFFFFFFu);
}

TEST_F(GtkClipboardFormats, FileListsAndRegisteredFormatsGoOutUnderTheirTargets)
{
    const UINT drawing = RegisterClipboardFormat("Tavolen Drawing");
    // The length is given because the block holds a zero byte: 6 + 1 + 8 = 15. A copy that stopped
    // at the zero would show.
    const std::string block("shapes\0and more", 15);
    Copy({{drawing, Block(block)},
          {CF_HDROP,
           platform::MakeDropFiles({CString("/tmp/a b.kst"), CString("/tmp/Caf\xe9")}, POINT{0, 0}, FALSE)}});
    // The registered name appears in the target in lower case, with a hyphen for the space.
    EXPECT_EQ(ReadTarget("application/x-tavolen-drawing"), block);
    // The byte E9 of the path goes out as the UTF-8 pair C3 A9, percent-encoded, and the space as
    // %20.
    EXPECT_EQ(ReadTarget("text/uri-list"), "file:///tmp/a%20b.kst\r\nfile:///tmp/Caf%C3%A9\r\n");
}

TEST_F(GtkClipboardFormats, AnotherProgramsDataIsPastedInOurFormats)
{
    HENHMETAFILE hemf = SampleMetafile();
    const std::string emf = MetafileBytes(hemf);
    // This metafile never goes to the clipboard, so the test frees it itself.
    DeleteEnhMetaFile(hemf);
    const UINT drawing = RegisterClipboardFormat("Tavolen Drawing");
    const std::string dib = desktoptest::SampleDib();
    struct Row {
        const char* id;
        const char* target;
        std::string bytes;
        UINT format;
        std::string expected;  // the block's bytes; for GDI formats see below
    };
    const Row rows[] = {
        {"a PNG as a DIB", "image/png", desktoptest::PalettePng(), CF_DIB, desktoptest::PalettePngAsDib()},
        {"a BMP as a DIB", "image/bmp", platform::DibToBmp(dib), CF_DIB, dib},
        {"a PNG as a bitmap", "image/png", desktoptest::PalettePng(), CF_BITMAP, ""},
        {"a PNG's palette", "image/png", desktoptest::PalettePng(), CF_PALETTE, ""},
        {"a metafile", "image/emf", emf, CF_ENHMETAFILE, emf},
        {"files", "text/uri-list", "# two\r\nfile:///tmp/x\r\nfile:///tmp/%C3%A9\r\n", CF_HDROP, ""},
        {"a registered format", "application/x-tavolen-drawing", std::string("a\0b", 3), drawing,
         std::string("a\0b", 3)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        testenv::CChildProcess xclip;
        Serve(xclip, row.target, row.bytes, row.format);
        ASSERT_TRUE(OpenClipboard(m_hwnd));
        // The handle stays the clipboard's: it is read before CloseClipboard and not freed here.
        HANDLE h = GetClipboardData(row.format);
        ASSERT_NE(h, nullptr);
        if (row.format == CF_BITMAP) {
            EXPECT_EQ(ReadBitmap(static_cast<HBITMAP>(h)), DibPixels(desktoptest::PalettePngAsDib()));
        } else if (row.format == CF_PALETTE) {
            PALETTEENTRY entries[8] = {};
            // Eight entries are asked for and four come back, so the palette has the picture's own
            // size and isn't padded.
            EXPECT_EQ(GetPaletteEntries(static_cast<HPALETTE>(h), 0, 8, entries), 4u);
            EXPECT_EQ(entries[3].peRed, 250);
        } else if (row.format == CF_ENHMETAFILE) {
            EXPECT_EQ(MetafileBytes(static_cast<HENHMETAFILE>(h)), row.expected);
        } else if (row.format == CF_HDROP) {
            const std::vector<CString> files = platform::ReadDropFiles(static_cast<HGLOBAL>(h));
            // The line starting with # is a comment in a URI list and gives no file; %C3%A9 comes
            // back as the single byte E9.
            EXPECT_EQ(files, (std::vector<CString>{CString("/tmp/x"), CString("/tmp/\xe9")}));
        } else {
            EXPECT_EQ(BlockBytes(h), row.expected);
        }
        // The selection is held by another program, so no window of ours is the owner.
        EXPECT_EQ(GetClipboardOwner(), nullptr);
        CloseClipboard();
    }
}

TEST_F(GtkClipboardFormats, DamagedDataFromAnotherProgramReadsAsAbsentAndNothingElseChanges)
{
    const std::string png = desktoptest::PalettePng();
    std::string flipped = png;
    // One bit changes and the length stays, so the damage can't be told from the size.
    flipped[70] = static_cast<char>(flipped[70] ^ 0x40);
    struct Row {
        const char* id;
        const char* target;
        std::string bytes;
        UINT format;
    };
    // In the text row, E9 opens a UTF-8 sequence that nothing follows. The last row names a remote
    // file and a relative one, so no local path is left for the list.
    const Row rows[] = {
        {"a PNG cut short", "image/png", png.substr(0, 60), CF_DIB},
        {"a PNG with a flipped byte", "image/png", flipped, CF_BITMAP},
        {"a BMP cut short", "image/bmp", platform::DibToBmp(desktoptest::SampleDib()).substr(0, 70), CF_DIB},
        {"a damaged metafile", "image/emf", std::string(100, '\x07'), CF_ENHMETAFILE},
        {"text that is not UTF-8", "text/plain;charset=utf-8", "caf\xe9", CF_TEXT},
        {"no local file", "text/uri-list", "smb://server/share/a\r\nfile:relative\r\n", CF_HDROP},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        testenv::CChildProcess xclip;
        // Serve returns once the format is listed, which shows that listing goes by the target's
        // name; the damage comes to light when the data is read.
        Serve(xclip, row.target, row.bytes, row.format);
        ASSERT_TRUE(OpenClipboard(m_hwnd));
        // Counted before the read, since the failed read is what takes the format off the list. A
        // drop of exactly one shows that the others stay.
        const int count = CountClipboardFormats();
        EXPECT_EQ(GetClipboardData(row.format), nullptr);
        EXPECT_FALSE(IsClipboardFormatAvailable(row.format));
        EXPECT_EQ(CountClipboardFormats(), count - 1);
        CloseClipboard();
    }
}

TEST_F(GtkClipboardFormats, APeerThatIsSilentOrListsThousandsOfTargetsGivesNoFormat)
{
    struct Row {
        const char* id;
        size_t junk;  // targets besides UTF8_STRING
        bool bSilent;
        bool bText;
    };
    // The second row offers UTF8_STRING as well, yet the size of its list alone has to leave the
    // clipboard without formats.
    const Row rows[] = {
        {"a plain list", 10, false, true},
        {"thousands of targets", 3000, false, false},
        {"silent past 2 s", 10, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        std::vector<std::string> targets;
        for (size_t i = 0; i < row.junk; ++i)
            targets.push_back("x-junk-" + std::to_string(i));
        targets.emplace_back("UTF8_STRING");
        // The owner lives for one row; its destructor ends the thread and closes the connection,
        // so the next row starts with a new peer.
        CFakeSelectionOwner owner(targets, "hello", row.bSilent);
        ASSERT_TRUE(owner.Holds());
        // Taken before the clipboard is opened, so the time covers the wait whether it falls in
        // opening or in reading.
        const DWORD start = GetTickCount();
        ASSERT_TRUE(OpenClipboard(m_hwnd));
        HANDLE h = GetClipboardData(CF_TEXT);
        EXPECT_EQ(h != nullptr, row.bText);
        if (h != nullptr) {
            EXPECT_STREQ(static_cast<const char*>(GlobalLock(h)), "hello");
        }
        // The one text target counts as three clipboard formats, and the junk targets add none.
        EXPECT_EQ(CountClipboardFormats(), row.bText ? 3 : 0);
        CloseClipboard();
        if (row.bSilent) {
            // Checks the lower bound only: giving up sooner would also fail a peer that is merely
            // slow. The unsigned difference holds even if the tick count wraps.
            EXPECT_GE(GetTickCount() - start, 2000u) << "gave up before its bound";
        }
    }
}
