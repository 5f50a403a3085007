// The GTK host's format table and picture conversions, without a server: the
// MIME names of registered formats, which formats a target list gives, and
// pictures that convert both ways or, damaged, not at all.
#include "platform/host/gtk/DesktopFormats.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/gdi/PackedDib.h"
#include "platform/gdi/PictureFiles.h"
#include "platform/host/gtk/DesktopData.h"
#include "platform/ole/Clipboard.h"
#include "tests/platform/host/gtk/DesktopSamples.h"

using namespace platform;
using namespace platform::gtkhost;

// Letters become lower case; digits, '.', '+' and '_' stay; any run of other characters becomes
// one hyphen, with none at either end. "  Odd -- Name!! " thus becomes "odd-name". A name with
// nothing left, such as "!!!", has no target at all.
TEST(DesktopFormats, RegisteredNamesFoldIntoMimeTypes)
{
    struct Row {
        const char* name;
        const char* target;
    };
    const Row rows[] = {
        {"Tavolen Drawing", "application/x-tavolen-drawing"},
        {"Rich Text Format", "application/x-rich-text-format"},
        {"  Odd -- Name!! ", "application/x-odd-name"},
        {"v1.2+x_y", "application/x-v1.2+x_y"},
        {"!!!", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(RegisteredTarget(RegisterClipboardFormat(row.name)), row.target);
    }
    // CF_TEXT is a predefined format without a registered name, and no name was registered here
    // for 0xFFFF, so both give an empty target.
    EXPECT_EQ(RegisteredTarget(CF_TEXT), "");
    EXPECT_EQ(RegisteredTarget(0xFFFF), "");
}

TEST(DesktopFormats, TargetListsGiveTheFormatsWeRead)
{
    // The number of a registered format is assigned at run time, so the expected list takes it
    // from the same call.
    const UINT drawing = RegisterClipboardFormat("Tavolen Drawing");
    using Formats = std::vector<UINT>;
    struct Row {
        const char* id;
        std::vector<std::string> targets;
        Formats formats;
    };
    // Formats are compared in order, and that order is not the one of the targets: in the metafile
    // row image/emf is listed first, yet the picture formats come before CF_ENHMETAFILE.
    const Row rows[] = {
        {"text", {"TARGETS", "UTF8_STRING", "STRING"}, {CF_TEXT, CF_LOCALE, CF_UNICODETEXT}},
        {"a picture", {"image/png"}, {CF_DIB, CF_BITMAP, CF_PALETTE}},
        {"a metafile and its picture",
         {"image/emf", "image/png"},
         {CF_DIB, CF_BITMAP, CF_PALETTE, CF_ENHMETAFILE}},
        {"files", {"text/uri-list", "x-special/gnome-copied-files"}, {CF_HDROP}},
        {"a registered name", {"application/x-tavolen-drawing"}, {drawing}},
        {"unregistered names ignored", {"application/x-nobody-knows", "application/pdf"}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        Formats formats;
        for (const IncomingFormat& incoming : FormatsOfTargets(row.targets))
            formats.push_back(incoming.format);
        EXPECT_EQ(formats, row.formats);
    }
    // Exactly kMaxTargets entries are still read. One more empties the whole result instead of
    // cutting the list short, even though the added UTF8_STRING is a target we read.
    std::vector<std::string> many(kMaxTargets, "image/png");
    EXPECT_FALSE(FormatsOfTargets(many).empty());
    many.emplace_back("UTF8_STRING");
    EXPECT_TRUE(FormatsOfTargets(many).empty()) << "a list past the bound is not read";
}

TEST(DesktopFormats, PicturesConvertBothWays)
{
    const std::string dib = desktoptest::SampleDib();
    // Both round trips must give back the same bytes, header and row padding included, not just
    // the same pixels.
    EXPECT_EQ(BmpToDib(DibToBmp(dib)), dib);
    EXPECT_EQ(PngToDib(DibToPng(dib)), dib);
    // The palette PNG: its colours, and its pixels as a 24-bit DIB.
    const std::vector<PALETTEENTRY> colors = PngColors(desktoptest::PalettePng());
    // An ASSERT, because the lines below index up to entry 3. Green 128 is the 0x80 of 0x008000,
    // and red 250 is the 0xFA of 0xFAFAFA.
    ASSERT_EQ(colors.size(), 4u);
    EXPECT_EQ(colors[1].peGreen, 128);
    EXPECT_EQ(colors[3].peRed, 250);
    EXPECT_EQ(PngToDib(desktoptest::PalettePng()), desktoptest::PalettePngAsDib());
    EXPECT_TRUE(PngColors(DibToPng(dib)).empty()) << "24 bits have no palette";
}

TEST(DesktopFormats, DamagedPicturesConvertToNothing)
{
    const std::string bmp = DibToBmp(desktoptest::SampleDib());
    const std::string png = desktoptest::PalettePng();
    // Every truncation of a file, and every byte of it flipped.
    for (size_t n = 0; n < bmp.size(); ++n) {
        SCOPED_TRACE("BMP cut at " + std::to_string(n));
        EXPECT_EQ(BmpToDib(bmp.substr(0, n)), "");
    }
    for (size_t n = 0; n < png.size(); ++n) {
        SCOPED_TRACE("PNG cut at " + std::to_string(n));
        EXPECT_EQ(PngToDib(png.substr(0, n)), "");
        // A cut after the palette may still give its colours, so only the upper bound of four is
        // checked here, while the pixels must fail at every cut.
        EXPECT_TRUE(PngColors(png.substr(0, n)).size() <= 4u);
        std::string flipped = png;
        // XOR with a value other than zero changes every byte, whatever it was.
        flipped[n] = static_cast<char>(flipped[n] ^ 0x5A);
        // A PNG carries a check of every chunk: a flipped byte is noticed.
        EXPECT_EQ(PngToDib(flipped), "");
    }
    // Headers that claim more than a picture may have.
    std::string huge = png;
    // A PNG starts with 8 bytes of signature, 4 of chunk length and 4 of chunk type, so byte 16 is
    // the highest byte of the big-endian width. The width 3 becomes 0x7F000003.
    huge[16] = 0x7F;  // width far past the bound
    EXPECT_EQ(PngToDib(huge), "");
}

TEST(DesktopFormats, DataFromOtherProgramsIsCheckedBeforeItIsKept)
{
    const UINT drawing = RegisterClipboardFormat("Tavolen Drawing");
    struct Row {
        const char* id;
        UINT format;
        const char* target;
        std::string bytes;
        bool bConverts;
    };
    // The bytes are std::string with an explicit length where they hold a zero, since a plain
    // literal would end at it. The BMP cut at 60 keeps its 54 bytes of headers but only 6 of its
    // 24 pixel bytes.
    const Row rows[] = {
        {"text", CF_TEXT, kUtf8Text, "abc", true},
        {"text that is not UTF-8", CF_TEXT, kUtf8Text, "a\xff\xfe", false},
        {"its locale", CF_LOCALE, kUtf8Text, "abc", true},
        {"its Unicode form", CF_UNICODETEXT, kUtf8Text, "abc", true},
        {"a picture", CF_DIB, kPng, desktoptest::PalettePng(), true},
        {"its palette", CF_PALETTE, kPng, desktoptest::PalettePng(), true},
        {"no palette at 24 bits", CF_PALETTE, kPng, DibToPng(desktoptest::SampleDib()), false},
        {"a damaged BMP", CF_BITMAP, kBmp, DibToBmp(desktoptest::SampleDib()).substr(0, 60), false},
        {"a damaged metafile", CF_ENHMETAFILE, kEmf, std::string(40, '\x01'), false},
        {"files", CF_HDROP, kUriList, "file:///tmp/a\r\n", true},
        {"no local file", CF_HDROP, kUriList, "http://example.com/a\r\n", false},
        {"a registered format", drawing, "application/x-tavolen-drawing", std::string("\0\1\2", 3), true},
        {"under another name", drawing, "application/x-other", "x", false},
        {"nothing sent", drawing, "application/x-tavolen-drawing", "", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // A null handle is how a refusal shows. It covers damaged bytes, a target that does not
        // belong to the format, and empty data.
        HANDLE h = DataFromDesktop(row.format, row.target, row.bytes);
        EXPECT_EQ(h != nullptr, row.bConverts);
    }
}
