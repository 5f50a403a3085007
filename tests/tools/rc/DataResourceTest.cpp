// The resources made of bytes: BITMAP, ICON and CURSOR files (checked, kept
// in file order, the cursor's 32 x 32 image and hot spot), custom types and
// RCDATA from files and raw data, DLGINIT lists; the files found beside the
// script or on the include path and listed in the depfile; the faults.
#include <gtest/gtest.h>

#include "tests/tools/rc/CompileScript.h"
#include "tools/rc/PictureFiles.h"

namespace {

// Builds small BMP, ICO and CUR files byte by byte and checks how the compiler reads them, along
// with raw data, DLGINIT lists and file lookup. Le() writes the numbers, Dib() makes a header with
// colour table and rows, and Bmp() and IconFile() put a file header or directory in front. Most
// tests write such files into the fixture's folder and compile a script that names them; the last
// one hands the bytes straight to the readers. Damaged files are made by patching or cutting a
// good one, so that each has a known fault.
std::string Le(uint32_t value, int bytes)
{
    std::string out;
    // The lowest byte goes first: Le(40, 4) gives 28 00 00 00 in hex. Ask for at most 4 bytes, as
    // shifting a 32-bit value by 32 is undefined.
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

// An info header and rows of zero bytes; height as stored (doubled for icons).
std::string Dib(int width, int height, int bits, size_t rowsBytes, uint32_t compression = 0)
{
    // The fields take 4 + 4 + 4 + 2 + 2 + 4 bytes and the 20 zeros complete the 40 that the first
    // field announces.
    std::string out = Le(40, 4) + Le(uint32_t(width), 4) + Le(uint32_t(height), 4) + Le(1, 2)
        + Le(uint32_t(bits), 2) + Le(compression, 4) + std::string(20, '\0');
    // Up to 8 bits a pixel, a colour table of 4 bytes per colour follows the header: 64 bytes for
    // 4 bits, 1024 for 8. Deeper images have none.
    if (bits <= 8)
        out += std::string(size_t(4) << bits, '\0');
    // The rows are filled with the byte 5a hex; rowsBytes alone decides how many there are,
    // whatever the header says.
    return out + std::string(rowsBytes, '\x5a');
}

// A whole .bmp file. cutRows leaves that many rows out of the data while the header keeps the full
// height, which makes a file whose rows run past its end.
std::string Bmp(int width, int height, int bits, uint32_t compression = 0, int cutRows = 0)
{
    // Rows are padded to a multiple of 4 bytes: 3 pixels of 24 bits are 72 bits, or 9 bytes, and
    // take 12.
    const size_t stride = (size_t(width) * size_t(bits) + 31) / 32 * 4;
    std::string dib = Dib(width, height, bits, stride * size_t(height - cutRows), compression);
    // The rows start after the 14-byte file header, the 40-byte info header and the colour table,
    // so at 54 for 24 bits and at 1078 for 8.
    const size_t offset = 14 + 40 + (bits <= 8 ? size_t(4) << bits : 0);
    return "BM" + Le(uint32_t(14 + dib.size()), 4) + Le(0, 4) + Le(uint32_t(offset), 4) + dib;
}

// One square image for IconFile(). The hot spot is written only for cursors.
struct Image {
    int size;
    int bits;
    int hotX = 0;
    int hotY = 0;
};

// An .ico (kind 1) or .cur (kind 2) file of bitmap images.
std::string IconFile(int kind, const std::vector<Image>& images)
{
    std::string directory = Le(0, 2) + Le(uint32_t(kind), 2) + Le(uint32_t(images.size()), 2);
    std::string data;
    // Image data begins after the 6-byte header and one 16-byte entry per image, at 38 for two
    // images.
    const size_t start = 6 + 16 * images.size();
    for (const Image& image : images) {
        const size_t stride = (size_t(image.size) * size_t(image.bits) + 31) / 32 * 4;
        const size_t maskStride = (size_t(image.size) + 31) / 32 * 4;
        // An icon image holds its colour rows and then a 1-bit mask of the same size, hence the
        // doubled height. For 16 x 16 with 4 bits that is (8 + 4) * 16 = 192 bytes of rows.
        const std::string dib =
            Dib(image.size, 2 * image.size, image.bits, (stride + maskStride) * size_t(image.size));
        // The two fields after the reserved ones hold the hot spot in a cursor, but planes and bit
        // count in an icon. A size of 256 does not fit in a byte and is stored as 0.
        directory += Le(uint32_t(image.size % 256), 1) + Le(uint32_t(image.size % 256), 1) + Le(0, 2)
            + Le(uint32_t(kind == 2 ? image.hotX : 1), 2)
            + Le(uint32_t(kind == 2 ? image.hotY : image.bits), 2) + Le(uint32_t(dib.size()), 4)
            + Le(uint32_t(start + data.size()), 4);
        // Must follow the entry above, which uses the length of data so far as this image's
        // offset.
        data += dib;
    }
    return directory + data;
}

using KrcData = krctest::CompileScriptTest;

TEST_F(KrcData, BitmapsIconsAndCursorsFromTheirFiles)
{
    const std::string bmp = Bmp(3, 2, 24);
    m_folder.Write("pics/a.bmp", bmp);
    m_folder.Write("two.ico", IconFile(1, {{16, 4}, {32, 8}}));
    // The 16 x 16 image comes first and two of 32 x 32 follow with different hot spots, so the
    // result shows which one was taken.
    m_folder.Write("p.cur", IconFile(2, {{16, 1, 1, 1}, {32, 1, 4, 7}, {32, 1, 9, 9}}));
    krc::CompileOutput output;
    std::string error;
    // After the script's own escapes the bitmap's name is pics\a.bmp, and the file is still found
    // in the folder pics.
    ASSERT_TRUE(Compile("10 BITMAP \"pics\\\\a.bmp\"\n11 ICON DISCARDABLE \"two.ico\"\n12 CURSOR \"p.cur\"\n",
                        output, error))
        << error;
    ASSERT_EQ(output.script.bitmaps.count(10), 1u);
    // A bitmap keeps its whole file, the 14-byte file header included, while an icon image starts
    // at its info header, as checked below.
    EXPECT_EQ(output.script.bitmaps.at(10).bytes, bmp);

    const auto& icon = output.script.iconGroups.at(11);
    ASSERT_EQ(icon.images.size(), 2u);
    EXPECT_EQ(icon.images[0].width, 16);
    EXPECT_EQ(icon.images[0].bitCount, 4);
    EXPECT_EQ(icon.images[1].width, 32);
    EXPECT_EQ(icon.images[1].bitCount, 8);
    EXPECT_EQ(icon.images[1].dib.substr(0, 4), Le(40, 4));

    const auto& cursor = output.script.cursors.at(12);
    EXPECT_EQ(cursor.image.width, 32);
    EXPECT_EQ(cursor.image.xHotspot, 4);  // the first 32 x 32 image
    EXPECT_EQ(cursor.image.yHotspot, 7);
}

TEST_F(KrcData, CustomDataFromFilesAndRawData)
{
    // The length is passed because the data begins with a NUL, which would end a plain C string at
    // once.
    m_folder.Write("d.bin", std::string("\0\1\xff", 3));
    krc::CompileOutput output;
    std::string error;
    ASSERT_TRUE(Compile("#define IDR_A 5\n"
                        "IDR_A Metafile \"d.bin\"\n"
                        "6 300 \"d.bin\"\n"
                        "7 RCDATA { 1, -1, 0x12345678L, 2L \"ab\" L\"\xc3\xa9\" \"\\0\" }\n"
                        "8 RCDATA BEGIN END\n"
                        "5 RCDATA BEGIN 0xFFFF END\n",
                        output, error))
        << error;
    // Looks a resource up by type name, type number and id; a named type has number 0 and a
    // numbered type an empty name. "<missing>" keeps an absent resource apart from an empty one
    // such as 8 RCDATA.
    const auto bytes = [&](const std::string& type, uint32_t typeId, uint32_t id) {
        auto it = output.script.customs.find({type, typeId, id});
        return it == output.script.customs.end() ? std::string("<missing>") : it->second.bytes;
    };
    // The script writes the type as Metafile; type names are stored in upper case.
    EXPECT_EQ(bytes("METAFILE", 0, 5), std::string("\0\1\xff", 3));
    EXPECT_EQ(bytes("", 300, 6), std::string("\0\1\xff", 3));
    // Plain numbers take 2 bytes and those with L take 4, lowest byte first. "ab" adds two bytes
    // with no closing NUL, the L string adds e9 00 and "\0" a single zero: 2 + 2 + 4 + 4 + 2 + 2 +
    // 1 = 17.
    EXPECT_EQ(bytes("", 10, 7), std::string("\1\0\xff\xff\x78\x56\x34\x12\2\0\0\0ab\xe9\0\0", 17));
    EXPECT_EQ(bytes("", 10, 8), "");
    EXPECT_EQ(bytes("", 10, 5), "\xff\xff") << "types keep ids apart";
}

TEST_F(KrcData, DialogInitItems)
{
    krc::CompileOutput output;
    std::string error;
    // A record is control id, message, a 32-bit length and the data, and a control id of 0 closes
    // the list. The length may be two words, low one first (4, 0), or one long (2L).
    ASSERT_TRUE(Compile("9 DLGINIT\nBEGIN\n"
                        "  1001, 0x403, 4, 0\n0x6e4f, 0x0065,\n"
                        "  1001, 0x403, 3, 0\n0x6f4e, \"\\000\"\n"
                        "  1002, 0x1234, 2L, 0xBEEF\n"
                        "  0\nEND\n",
                        output, error))
        << error;
    const auto& items = output.script.dialogInits.at(9).items;
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].controlId, 1001);
    EXPECT_EQ(items[0].message, 0x403);
    // The words 6e4f and 0065 are stored low byte first and so read 4f 6e 65 00, which is "One"
    // and its NUL.
    EXPECT_EQ(items[0].data, std::string("One\0", 4));
    // An odd length works because the final "\000" adds one byte, not a word.
    EXPECT_EQ(items[1].data, std::string("No\0", 3));
    EXPECT_EQ(items[2].message, 0x1234);
    EXPECT_EQ(items[2].data, "\xef\xbe") << "other messages keep their bytes";
}

TEST_F(KrcData, FilesAreFoundBesideTheScriptThenOnTheIncludePathAndJoinTheDepfile)
{
    m_folder.Write("inc/only-here.bin", "x");
    m_folder.Write("both.bin", "script's");
    m_folder.Write("inc/both.bin", "include's");
    m_folder.Write("sub/part.rc", "3 KDATA \"near.bin\"\n");
    m_folder.Write("sub/near.bin", "near");
    krc::CompileOptions options = krctest::ScriptFolder::DefaultOptions();
    options.includeDirs.push_back(m_folder.Path("inc"));
    krc::CompileOutput output;
    std::string error;
    // both.bin exists in two places and the copy beside the script wins. near.bin is found beside
    // sub/part.rc, the script that names it, not beside main.rc.
    ASSERT_TRUE(Compile("1 KDATA \"only-here.bin\"\n2 KDATA \"both.bin\"\n4 KDATA \"both.bin\"\n"
                        "#include \"sub/part.rc\"\n",
                        output, error, options))
        << error;
    EXPECT_EQ(output.script.customs.at({"KDATA", 0, 1}).bytes, "x");
    EXPECT_EQ(output.script.customs.at({"KDATA", 0, 2}).bytes, "script's");
    EXPECT_EQ(output.script.customs.at({"KDATA", 0, 3}).bytes, "near");
    // Scripts come first and data files after them, though main.rc names its data before the
    // #include. both.bin is used twice and listed once.
    EXPECT_EQ(output.dependencies,
              (std::vector<std::string>{m_folder.Path("main.rc"), m_folder.Path("sub/part.rc"),
                                        m_folder.Path("inc/only-here.bin"), m_folder.Path("both.bin"),
                                        m_folder.Path("sub/near.bin")}));
}

TEST_F(KrcData, FaultsNameFileAndLine)
{
    m_folder.Write("good.bmp", Bmp(2, 2, 8));
    m_folder.Write("d.bin", "d");
    struct Case {
        const char* id;
        const char* script;
        const char* expected;
    };
    // In dlginit-length-beyond, the 4 bytes that remain are the word 0041 and the closing 0, which
    // counts as data here. Items are numbered from 1, and a fault in one is reported at the line
    // where its record starts. The text checks apply to message 0x403: 00e9 is stored as e9 00,
    // and a lone e9 is not valid UTF-8.
    const Case cases[] = {
        {"missing-file", "\n1 BITMAP \"nowhere.bmp\"",
         "main.rc:2: error: cannot find the file 'nowhere.bmp'"},
        {"unquoted-file", "1 BITMAP good.bmp", "main.rc:1: error: expected a quoted file name, found 'good'"},
        {"duplicate-bitmap", "1 BITMAP \"good.bmp\"\n1 BITMAP \"good.bmp\"",
         "main.rc:2: error: bitmap id 1 is defined twice (first at "},
        {"undefined-name", "\nIDB_X BITMAP \"good.bmp\"",
         "main.rc:2: error: undefined identifier 'IDB_X' (a bitmap is named by a number)"},
        {"custom-undefined-name", "IDR_X KDATA \"d.bin\"",
         "main.rc:1: error: undefined identifier 'IDR_X' (a resource of type KDATA is named by a number)"},
        {"reserved-type-number", "1 2 \"d.bin\"",
         "main.rc:1: error: resource type 2 cannot hold custom data"},
        {"custom-without-data", "1 KDATA 5",
         "main.rc:1: error: expected a file name or BEGIN after '1 KDATA'"},
        {"duplicate-custom", "1 KDATA \"d.bin\"\n\n1 kdata { 1 }",
         "main.rc:3: error: resource 1 of type KDATA is defined twice (first at "},
        {"word-too-large", "1 RCDATA\nBEGIN\n  1,\n  70000\nEND",
         "main.rc:4: error: the value 70000 does not fit in a word"},
        {"raw-without-end", "1 RCDATA\nBEGIN\n  1\n", "main.rc:1: error: RCDATA has no END"},
        {"dlginit-without-terminator", "\n4 DLGINIT BEGIN 1001, 0x403, 2, 0, 0x0041 END",
         "main.rc:2: error: DLGINIT 4 does not end with a control id of 0"},
        {"dlginit-length-beyond", "4 DLGINIT BEGIN 1001, 0x403, 9, 0, 0x0041, 0 END",
         "main.rc:1: error: DLGINIT 4 item 1 announces 9 bytes but has 4"},
        {"dlginit-fault-at-its-record",
         "4 DLGINIT\nBEGIN\n  1001, 0x403, 2, 0\n0x0041,\n  1002, 0x403, 2, 0\n0x4141,\n  0\nEND",
         "main.rc:5: error: DLGINIT 4 item 2: its text must end with one NUL"},
        {"dlginit-cut-short", "4 DLGINIT BEGIN 1001, 0x403 END",
         "main.rc:1: error: DLGINIT 4 item 1 is cut short"},
        {"dlginit-text-without-nul", "4 DLGINIT BEGIN 1001, 0x403, 2, 0, 0x4241, 0 END",
         "main.rc:1: error: DLGINIT 4 item 1: its text must end with one NUL"},
        {"dlginit-invalid-utf8", "4 DLGINIT BEGIN 1001, 0x403, 2, 0, 0x00e9, 0 END",
         "main.rc:1: error: DLGINIT 4 item 1: its text is not valid UTF-8"},
        {"dlginit-after-end", "4 DLGINIT BEGIN 0, 5 END",
         "main.rc:1: error: DLGINIT 4 has data after its closing 0"},
        {"menuex-not-built", "1 MENUEX BEGIN END", "main.rc:1: error: unknown resource type 'MENUEX'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const std::string error = Fault(c.script);
        // rfind with position 0 can only match at the very start, so this tests a prefix; some
        // messages go on after the expected part.
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error;
    }
}

// The faults of the picture files name the file and say what is wrong.
TEST_F(KrcData, PictureFaultsSayWhatIsWrong)
{
    m_folder.Write("rle.bmp", Bmp(2, 2, 8, 1));
    // The header says 4 rows and the file holds 3.
    m_folder.Write("short.bmp", Bmp(4, 4, 24, 0, 1));
    // Longer than the 54 bytes of headers, so it is its content and not its length that gets it
    // refused.
    m_folder.Write("text.bmp", "hello, not a picture at all; long enough to have a header............");
    std::string gap = Bmp(2, 2, 24);
    // Bytes 10 to 13 hold the offset of the rows. It moves from 54 to 58, and the 4 bytes added at
    // the end let the 16 bytes of rows still fit (58 + 16 = 74), which leaves the gap as the only
    // fault.
    gap.replace(10, 4, Le(14 + 40 + 4, 4));
    m_folder.Write("gap.bmp", gap + "1234");
    m_folder.Write("good.ico", IconFile(1, {{16, 4}}));
    std::string png = IconFile(1, {{16, 4}});
    // Image data starts at 6 + 16 = 22, so the PNG signature replaces the start of the info header
    // and the directory stays intact.
    png.replace(22, 8, "\x89PNG\r\n\x1a\n");
    m_folder.Write("png.ico", png);
    std::string cut = IconFile(1, {{16, 4}});
    // The directory still announces the full image, which now ends 10 bytes past the file.
    m_folder.Write("cut.ico", cut.substr(0, cut.size() - 10));
    m_folder.Write("small.cur", IconFile(2, {{16, 1}}));
    // A hot spot at x = 40 lies outside an image 32 wide.
    m_folder.Write("hot.cur", IconFile(2, {{32, 1, 40, 2}}));
    struct Case {
        const char* id;
        const char* file;
        const char* kind;
        const char* expected;
    };
    const Case cases[] = {
        {"run-length", "rle.bmp", "BITMAP", "it is run-length compressed (save it uncompressed)"},
        {"rows-cut-short", "short.bmp", "BITMAP", "its pixel rows run past the end of the file"},
        {"cursor-without-32", "small.cur", "CURSOR", "it has no 32 x 32 image"},
        {"not-a-bitmap", "text.bmp", "BITMAP", "it is not a .bmp file"},
        {"gap-before-rows", "gap.bmp", "BITMAP",
         "its pixel rows do not follow its colour table (save it without a gap)"},
        {"png-icon", "png.ico", "ICON", "image 1 is a PNG image (only bitmap images are supported)"},
        {"icon-cut-short", "cut.ico", "ICON", "image 1 runs past the end of the file"},
        {"icon-is-not-cursor", "good.ico", "CURSOR", "it is not a .cur file"},
        {"hot-spot-outside", "hot.cur", "CURSOR", "image 1: its hot spot lies outside the image"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The picture's path stays in full, because Compile() strips the folder only from the
        // start of a message.
        EXPECT_EQ(Fault("1 " + std::string(c.kind) + " \"" + c.file + "\""),
                  "main.rc:1: error: '" + m_folder.Path(c.file) + "' cannot be used: " + c.expected);
    }
}

}  // namespace

namespace {

// Picture files cut at every length are refused, never read past their end
// (the sanitizer build checks the reads).
TEST(KrcPictureFiles, TruncatedFilesAreRefused)
{
    const std::string bmp = Bmp(3, 2, 4);
    // The whole file must pass first, or the refusals below would prove nothing about the cuts.
    EXPECT_EQ(krc::CheckBitmapFile(bmp), "");
    // Runs from the empty file up to one byte short of the whole, so even a single missing byte in
    // the last row is refused.
    for (size_t size = 0; size < bmp.size(); ++size)
        EXPECT_NE(krc::CheckBitmapFile(bmp.substr(0, size)), "") << size;

    struct Case {
        const char* id;
        bool cursor;
        std::string bytes;
    };
    const Case cases[] = {
        {"icon", false, IconFile(1, {{16, 4}, {32, 1}})},
        {"cursor", true, IconFile(2, {{32, 1, 3, 3}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        std::vector<krc::IconImage> images;
        EXPECT_EQ(krc::ReadIconFile(c.bytes, c.cursor, images), "");
        for (size_t size = 0; size < c.bytes.size(); ++size) {
            // Starts each read with an empty list, so no images from the previous length are left
            // in it.
            images.clear();
            EXPECT_NE(krc::ReadIconFile(c.bytes.substr(0, size), c.cursor, images), "") << size;
        }
    }
}

}  // namespace
