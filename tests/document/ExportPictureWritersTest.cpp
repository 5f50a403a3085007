// The picture writers: BMP and PNG at each depth, JPEG and GIF, read back by
// the image layer's readers; GIF's progress and a cancel at each of its
// steps (no file, the old one intact, no GDI object left); a folder that
// refuses the file and a disk that fills: one message naming the file and
// the cause, nothing under the name but the old file.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/resource.h>

#include "engine/render/ImageExportInfo.h"
#include "engine/render/ImageFile.h"
#include "engine/render/PackedDib.h"
#include "engine/render/PngFile.h"
#include "engine/render/ProgressSink.h"
#include "platform/base/Exceptions.h"
#include "platform/gdi/GuiResources.h"
#include "tests/document/ExportPictureFixture.h"
#include "tests/support/TestEnv.h"
#include "tests/support/Unprivileged.h"

namespace doctest {
namespace {

namespace fs = std::filesystem;

// Two boxes are drawn on a page, written through the document's picture writers and judged by the
// file, the folder and the recorded messages. Save picks the writer and ReadBackFile the reader
// from the last three letters of the path; the result is a ReadBack whose sampled pixels Near
// compares. The failure tests first put this old text under a target name, so the file's content
// and the folder's listing show whether a failed save touched anything.
const std::string kOldPicture = "an older picture";

// A colour of a packed DIB at (x, y), y counted from the top.
COLORREF DibPixel(const BITMAPINFOHEADER* pDib, int x, int y)
{
    // Row 0 is the bottom one, so y is turned over: in a picture 201 high, y 30 is row 170.
    const BYTE* pRow = DibRow(pDib, DibHeight(pDib) - 1 - y);
    const int nBits = DibBitCount(pDib);
    if (nBits == 24)
        return RGB(pRow[3 * x + 2], pRow[3 * x + 1], pRow[3 * x]);
    const int nBit = x * nBits;
    // The leftmost pixel sits in the highest bits of its byte. At 1 bit, x 10 is bit 10: byte 1,
    // shifted right by 5, mask 1. At 4 bits, x 5 starts at bit 20: byte 2, no shift, mask 15.
    const int nIndex = (pRow[nBit / 8] >> (8 - nBits - nBit % 8)) & ((1 << nBits) - 1);
    const RGBQUAD q = DibColorTable(pDib)[nIndex];
    return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
}

// A file read back: its size, depth and three pixels (a black box, a red
// box and the background).
struct ReadBack {
    int width = 0;
    int height = 0;
    int bits = 0;
    COLORREF black = 0;
    COLORREF red = 0;
    COLORREF white = 0;
};

// Takes over the DIB and frees it, so the caller must not use the pointer afterwards. A null DIB
// gives an all-zero result, which fails the caller's size check instead of crashing.
ReadBack ReadBackDib(BITMAPINFOHEADER* pDib)
{
    ReadBack r;
    if (pDib == nullptr)
        return r;
    r.width = DibWidth(pDib);
    r.height = DibHeight(pDib);
    r.bits = DibBitCount(pDib);
    r.black = DibPixel(pDib, 50, 30);
    r.red = DibPixel(pDib, 250, 130);
    r.white = DibPixel(pDib, 10, 10);
    FreeDib(pDib);
    return r;
}

ReadBack ReadBackImage(const std::string& path)
{
    ReadBack r;
    CImageFile image;
    if (!image.Load(path.c_str()) || image.GetImpl() == nullptr)
        return r;
    r.width = image.GetWidth();
    r.height = image.GetHeight();
    r.bits = image.GetBitsPerPixel();
    auto at = [&](int x, int y) {
        BYTE red = 0;
        BYTE green = 0;
        BYTE blue = 0;
        // The image counts rows from the bottom. The lambda holds r by reference, so r.height has
        // to be filled in before the first call.
        image.GetImpl()->GetPixelRGB(x, r.height - 1 - y, red, green, blue);
        return RGB(red, green, blue);
    };
    r.black = at(50, 30);
    r.red = at(250, 130);
    r.white = at(10, 10);
    return r;
}

ReadBack ReadBackFile(const std::string& path)
{
    // Needs a path of at least three characters, since a shorter one makes the subtraction wrap
    // and substr throw.
    const std::string ext = path.substr(path.size() - 3);
    if (ext == "bmp")
        return ReadBackDib(ReadDibFile(path.c_str()));
    if (ext == "png") {
        FILE* pFile = std::fopen(path.c_str(), "rb");
        if (pFile == nullptr)
            return ReadBack();
        ReadBack r = ReadBackDib(ReadPNGFile(pFile));
        std::fclose(pFile);
        return r;
    }
    return ReadBackImage(path);
}

// The limit is inclusive and applies to each channel by itself; a tolerance of 0 asks for equal
// colours. The channels widen to int before the subtraction, so a negative difference does not
// wrap.
bool Near(COLORREF a, COLORREF b, int nTolerance)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= nTolerance
        && std::abs(GetGValue(a) - GetGValue(b)) <= nTolerance
        && std::abs(GetBValue(a) - GetBValue(b)) <= nTolerance;
}

// Cancels by throwing from inside the writer's own progress call. The count is raised before it is
// compared, so the first step is 1 and the default of 0 does not cancel; the cancelling step is
// counted too.
class CCountingProgress : public CProgressSink {
public:
    explicit CCountingProgress(int nCancelAt = 0)
        : m_nCancelAt(nCancelAt)
    {
    }
    void StepIt() override
    {
        if (++m_nSteps == m_nCancelAt)
            throw CCancelException();
    }
    int m_nSteps = 0;
    int m_nCancelAt;
};

class ExportPictureWriters : public ExportPictureFixture {
protected:
    void SetUp() override
    {
        ExportPictureFixture::SetUp();
        AddBox(100, 50, 200, 100, kBlack);
        AddBox(500, 250, 200, 100, kRed);
        RecordMessages();
    }

    // Writes the whole page at the depth with the writer the extension names.
    BOOL Save(const std::string& path, int nBits, CProgressSink* pProgress = nullptr)
    {
        CImageExportInfo info = Info(0);
        info.bitsPerPixel = static_cast<uint16_t>(nBits);
        const std::string ext = path.substr(path.size() - 3);
        // Only the GIF writer gets pProgress; it is ignored for the other three. Any extension not
        // named here also goes to GIF.
        if (ext == "bmp")
            return m_pDoc->SaveBMP(path.c_str(), &info);
        if (ext == "png")
            return m_pDoc->SavePNG(path.c_str(), &info);
        if (ext == "jpg")
            return m_pDoc->SaveJPEG(path.c_str(), &info, 90);
        return m_pDoc->SaveGIF(path.c_str(), &info, pProgress, nullptr);
    }

    // The files of the folder.
    std::vector<std::string> Entries() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_strFolder))
            names.push_back(entry.path().filename().string());
        // A directory iterator promises no order, so the names are sorted before tests compare
        // them with a list.
        std::sort(names.begin(), names.end());
        return names;
    }
};

// The name serves twice: its first three letters are the file's extension ("png24" gives map.png),
// and the whole is the test's suffix, so it must be unique and hold only letters and digits. The
// two depths can differ: png4 asks for 4 bits and is read back at 8.
struct FormatCase {
    const char* name;
    int bits;      // asked for
    int readBits;  // as the reader gives it back
    bool exact;    // colours kept exactly (JPEG is lossy)
    bool red;      // the depth keeps red
};

class ExportPictureFormats : public ExportPictureWriters, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(ExportPictureFormats, FileReadsBackAsThePicture)
{
    const FormatCase& c = GetParam();
    const std::string path = TempFolder() + "/map." + std::string(c.name).substr(0, 3);
    ASSERT_TRUE(Save(path, c.bits));
    EXPECT_TRUE(m_Messages.empty());
    const ReadBack r = ReadBackFile(path);
    EXPECT_EQ(r.width, 401);
    EXPECT_EQ(r.height, 201);
    EXPECT_EQ(r.bits, c.readBits);
    // For JPEG, a channel drawn as 255 may come back as low as 231.
    const int nTolerance = c.exact ? 0 : 24;
    EXPECT_TRUE(Near(r.black, kBlack, nTolerance)) << std::hex << r.black;
    EXPECT_TRUE(Near(r.white, kWhite, nTolerance)) << std::hex << r.white;
    if (c.red) {
        EXPECT_TRUE(Near(r.red, kRed, nTolerance)) << std::hex << r.red;
    }
    // Only the file itself is left in the folder.
    EXPECT_EQ(Entries().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Depths, ExportPictureFormats,
    ::testing::Values(FormatCase{"bmp1", 1, 1, true, false}, FormatCase{"bmp4", 4, 4, true, true},
                      FormatCase{"bmp8", 8, 8, true, true}, FormatCase{"bmp24", 24, 24, true, true},
                      FormatCase{"png1", 1, 1, true, false}, FormatCase{"png4", 4, 8, true, true},
                      FormatCase{"png8", 8, 8, true, true}, FormatCase{"png24", 24, 24, true, true},
                      FormatCase{"jpg24", 24, 24, false, true}, FormatCase{"gif8", 8, 8, true, true}),
    [](const ::testing::TestParamInfo<FormatCase>& i) { return std::string(i.param.name); });

// A 24-bit row of 401 pixels takes 1203 bytes and is padded to 1204. Mistaking one length for the
// other shifts each row one byte more than the last, about 46 pixels by row 139, so the test looks
// at several rows down the box's edge.
TEST_F(ExportPictureWriters, JpegOfAWidthNotAMultipleOfFourIsNotSkewed)
{
    // 401 pixels a row: the 24-bit rows are padded, the JPEG rows are not.
    const std::string path = TempFolder() + "/map.jpg";
    ASSERT_TRUE(Save(path, 24));
    CImageFile image;
    ASSERT_TRUE(image.Load(path.c_str()));
    // The red box's corners stay where they were drawn, on every row.
    for (int y : {101, 120, 139}) {
        BYTE r = 0;
        BYTE g = 0;
        BYTE b = 0;
        image.GetImpl()->GetPixelRGB(203, 200 - y, r, g, b);
        EXPECT_GT(r, 200) << y;
        EXPECT_LT(g, 60) << y;
        image.GetImpl()->GetPixelRGB(196, 200 - y, r, g, b);
        // Green tells the background from the box, because red is high in both. The two columns,
        // 196 and 203, stay a few pixels apart to leave room for JPEG's blur at the edge.
        EXPECT_GT(g, 200) << y;
    }
}

// The cancel test below loops over steps 1 to 6 and relies on this count; change both together.
TEST_F(ExportPictureWriters, GifStepsItsProgressSixTimes)
{
    CCountingProgress progress;
    ASSERT_TRUE(Save(TempFolder() + "/map.gif", 8, &progress));
    EXPECT_EQ(progress.m_nSteps, 6);
}

TEST_F(ExportPictureWriters, GifCancelledAtAnyStepLeavesNoFileAndNoObject)
{
    const std::string path = TempFolder() + "/map.gif";
    testenv::WriteFile(path, kOldPicture);
    for (int nStep = 1; nStep <= 6; ++nStep) {
        // Counted afresh for each step, so that an object lost at one step is not blamed on the
        // later ones.
        const DWORD nObjects = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS);
        CCountingProgress progress(nStep);
        EXPECT_THROW(Save(path, 8, &progress), CCancelException) << nStep;
        EXPECT_EQ(::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS), nObjects) << nStep;
        EXPECT_EQ(testenv::ReadFile(path), kOldPicture) << nStep;
        EXPECT_EQ(Entries(), std::vector<std::string>{"map.gif"}) << nStep;
    }
    EXPECT_TRUE(m_Messages.empty());
}

TEST_F(ExportPictureWriters, WrittenFilesLeaveNoObjectBehind)
{
    const DWORD nObjects = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS);
    for (const char* name : {"a.bmp", "a.png", "a.jpg", "a.gif"})
        ASSERT_TRUE(Save(TempFolder() + "/" + name, 24)) << name;
    EXPECT_EQ(::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS), nObjects);
}

TEST_F(ExportPictureWriters, NothingToExportWritesNothing)
{
    const std::string folder = TempFolder();
    testenv::WriteFile(folder + "/old.png", kOldPicture);
    for (const char* name : {"new.bmp", "new.png", "new.jpg", "new.gif", "old.png"}) {
        m_Messages.clear();
        CImageExportInfo info = Info(2);  // nothing is selected
        const std::string path = folder + "/" + name;
        // The writers are called directly because Save always takes Info(0), the whole page.
        const std::string ext = path.substr(path.size() - 3);
        const BOOL bWritten = ext == "bmp" ? m_pDoc->SaveBMP(path.c_str(), &info)
            : ext == "png"                 ? m_pDoc->SavePNG(path.c_str(), &info)
            : ext == "jpg"                 ? m_pDoc->SaveJPEG(path.c_str(), &info, 75)
                                           : m_pDoc->SaveGIF(path.c_str(), &info, nullptr, nullptr);
        EXPECT_FALSE(bWritten) << name;
        EXPECT_EQ(m_Messages.size(), 1u) << name;
    }
    EXPECT_EQ(Entries(), std::vector<std::string>{"old.png"});
    EXPECT_EQ(testenv::ReadFile(folder + "/old.png"), kOldPicture);
}

// Results a child reports through its exit status.
constexpr int kToldAndRefused = 0;
// Checked first: the save succeeded where it had to fail.
constexpr int kWritten = 1;
// No message, or more than one.
constexpr int kNotTold = 2;
constexpr int kToldWrongly = 3;

TEST_F(ExportPictureWriters, RefusedOrFullTargetIsToldAndTheOldFileStays)
{
    struct Row {
        const char* id;
        const char* name;
        bool bFull;  // a file-size limit in a child; else a folder an ordinary user may not write
        const char* cause;
    };
    const Row rows[] = {
        {"bmp-folder", "map.bmp", false, "denied"}, {"png-folder", "map.png", false, "denied"},
        {"jpg-folder", "map.jpg", false, "denied"}, {"gif-folder", "map.gif", false, "denied"},
        {"bmp-full", "map.bmp", true, ""},          {"png-full", "map.png", true, ""},
        {"gif-full", "map.gif", true, ""},          {"jpg-full", "map.jpg", true, ""},
    };
    const std::string folder = TempFolder();
    testenv::LetOthersSearch(folder);
    for (const Row& row : rows) {
        const std::string path = folder + "/" + row.name;
        ::chmod(folder.c_str(), 0755);
        fs::remove(path);
        // The file itself is open to everyone, so a refusal can only come from the folder. A
        // writer that wrote straight into the old file would succeed here and be reported as
        // kWritten.
        testenv::WriteFile(path, kOldPicture);
        ::chmod(path.c_str(), 0666);
        // Runs in a child, whose m_Messages the parent does not see, so the verdict travels back
        // as a number. The parent then checks the file and the folder itself.
        const auto body = [&] {
            m_Messages.clear();
            // By default SIGXFSZ ends the process; once it is ignored, the write past the limit
            // fails with an error the writer can report.
            if (row.bFull) {
                ::signal(SIGXFSZ, SIG_IGN);
                // Below even a compressed picture of these few colours.
                struct rlimit limit {
                    // Soft and hard limit, in bytes. A lowered hard limit cannot be raised again
                    // by an ordinary process, which is why this is done only in a child.
                    256, 256
                };
                ::setrlimit(RLIMIT_FSIZE, &limit);
            }
            if (Save(path, 24))
                return kWritten;
            if (m_Messages.size() != 1)
                return kNotTold;
            const std::string& text = m_Messages[0];
            return text.find(path) != std::string::npos && text.find(row.cause) != std::string::npos
                ? kToldAndRefused
                : kToldWrongly;
        };
        int nResult = 0;
        if (row.bFull) {
            nResult = testenv::RunInChild(body);
        } else {
            ::chmod(folder.c_str(), 0555);
            // Root passes over folder permissions, so the refusal shows only when the save runs as
            // an ordinary user. The folder becomes writable again afterwards, so that the file can
            // be removed.
            nResult = testenv::RunUnprivileged(body);
            ::chmod(folder.c_str(), 0755);
        }
        EXPECT_EQ(nResult, kToldAndRefused) << row.id;
        EXPECT_EQ(testenv::ReadFile(path), kOldPicture) << row.id;
        EXPECT_EQ(Entries(), std::vector<std::string>{row.name}) << row.id;
        fs::remove(path);
    }
}

}  // namespace
}  // namespace doctest
