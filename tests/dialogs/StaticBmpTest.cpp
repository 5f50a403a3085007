// The picture preview control on a live window through the test driver: the
// type of a path, the fitting rules, the pixels each kind of picture file
// shows (from small files the tests write), bitmap mode, the show switch,
// and damaged files of every kind, which leave the button face alone.
#include "dialogs/StaticBmp.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/ImageFile.h"
#include "engine/render/PackedDib.h"
#include "engine/render/PngFile.h"
#include "platform/gdi/GdiMetafile.h"
#include "platform/host/TestDriver.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/GdiObject.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/SystemValues.h"
#include "tests/dialogs/DialogHarness.h"
#include "tests/support/BmpRecord.h"
#include "tests/support/ByteRecord.h"
#include "tests/support/TestEnv.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr int kSide = 200;  // the preview's client area is kSide × kSide

// ---- Picture files the tests write --------------------------------------------

// 20 × 10 pixels, the left half red and the right half blue.
COLORREF HalvesColor(int x, int)
{
    return x < 10 ? kRed : kBlue;
}

// A 24-bit .bmp of the halves whose pixels start gapBytes after the header
// (the gap holds green pixels, which a reader that ignores the offset shows).
std::string HalvesBmp(int gapBytes)
{
    std::string pixels;
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 20; ++x) {
            const COLORREF c = HalvesColor(x, y);
            pixels += char(GetBValue(c));
            pixels += char(GetGValue(c));
            pixels += char(GetRValue(c));
        }
    }
    std::string gap;
    for (int i = 0; i < gapBytes; ++i)
        gap += (i % 3 == 1) ? '\xFF' : '\0';
    return bytetest::BmpFile({.width = 20, .height = 10, .bits = 24, .sizeImage = uint32_t(pixels.size())},
                             "", gap + pixels, gapBytes);
}

// The halves as an 8-bit GIF (exact colours) or a JPEG (near ones).
void SaveHalvesImage(const std::string& path, bool bGif)
{
    CImageFile image;
    ASSERT_GT(image.Create(20, 10, bGif ? 8 : 24), 0);
    if (bGif) {
        const BYTE red[2] = {255, 0}, green[2] = {0, 0}, blue[2] = {0, 255};
        image.SetPaletteRGB(2, red, green, blue);
    }
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 20; ++x) {
            const COLORREF c = HalvesColor(x, y);
            if (bGif)
                image.SetPixelIndex(x, y, c == kRed ? 0 : 1);
            else
                image.SetPixelRGB(x, y, GetRValue(c), GetGValue(c), GetBValue(c));
        }
    }
    ASSERT_EQ(image.SaveAs(path.c_str()), 1);
}

void SaveHalvesPng(const std::string& path)
{
    BITMAPINFOHEADER* dib = CreatePackedDib(20, 10, 24);
    ASSERT_NE(dib, nullptr);
    for (int row = 0; row < 10; ++row) {
        BYTE* p = DibRow(dib, row);
        for (int x = 0; x < 20; ++x) {
            const COLORREF c = HalvesColor(x, row);
            p[3 * x] = GetBValue(c);
            p[3 * x + 1] = GetGValue(c);
            p[3 * x + 2] = GetRValue(c);
        }
    }
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(WritePNGFile(dib, f));
    std::fclose(f);
    FreeDib(dib);
}

// An enhanced metafile whose frame (1 × 0.5 inch, 96 × 48 pixels of the
// screen) is filled with green; recorded into a file, or kept in memory
// when path is null.
HENHMETAFILE RecordGreenFrame(const char* path)
{
    const RECT frame{0, 0, 2540, 1270};
    HDC hdc = CreateEnhMetaFile(nullptr, path, &frame, nullptr);
    if (hdc == nullptr)
        return nullptr;
    HBRUSH hbr = CreateSolidBrush(kGreen);
    const RECT rc{0, 0, 96, 48};
    FillRect(hdc, &rc, hbr);
    DeleteObject(hbr);
    return CloseEnhMetaFile(hdc);
}

// The green frame as a Windows metafile's bytes.
std::string GreenWmfBytes()
{
    HENHMETAFILE hemf = RecordGreenFrame(nullptr);
    if (hemf == nullptr)
        return {};
    HDC hdcScreen = GetScreenDC();
    const UINT n = GetWinMetaFileBits(hemf, 0, nullptr, MM_ANISOTROPIC, hdcScreen);
    std::string bytes(n, '\0');
    GetWinMetaFileBits(hemf, n, reinterpret_cast<BYTE*>(bytes.data()), MM_ANISOTROPIC, hdcScreen);
    DeleteDC(hdcScreen);
    DeleteEnhMetaFile(hemf);
    return bytes;
}

// The placeable header before a metafile: the key, the bounding box and
// 96 units an inch, with its checksum (the XOR of its first ten words).
std::string Placeable(int left, int top, int right, int bottom)
{
    bytetest::ByteRecord r;
    r.U32(0x9AC6CDD7u)
        .U16(0)
        .U16(unsigned(left))
        .U16(unsigned(top))
        .U16(unsigned(right))
        .U16(unsigned(bottom));
    r.U16(96).U32(0);
    unsigned sum = 0;
    for (size_t i = 0; i < 20; i += 2)
        sum ^= bytetest::Le16At(r.Str(), i);
    return r.U16(sum).Str();
}

// ---- The fixture: a preview on a visible main window ----------------------

class StaticBmpTest : public ::testing::Test {
protected:
    platform::CTestDriver driver;
    CWinApp app{"Dialog tests"};
    dialogtest::CHelpWindow mainWindow;
    CStaticBmp preview;
    std::string dir = testenv::MakeTempDir("static-bmp");
    const COLORREF face = GetSysColor(COLOR_BTNFACE);

    void SetUp() override
    {
        ASSERT_TRUE(preview.Create("", WS_CHILD | WS_VISIBLE, CRect(10, 10, 10 + kSide, 10 + kSide),
                                   &mainWindow, 1111));
    }

    std::string Write(const char* name, const std::string& bytes)
    {
        const std::string path = dir + "/" + name;
        testenv::WriteFile(path, bytes);
        return path;
    }

    // The pixels shown after the path is set with the type its extension
    // gives (all types allowed).
    std::vector<COLORREF> ShowFile(const std::string& path)
    {
        preview.SetPath(path.c_str(), CStaticBmp::TypeFromPath(path.c_str(), 255));
        return Repaint();
    }
    std::vector<COLORREF> Repaint()
    {
        preview.Invalidate();
        std::vector<COLORREF> pixels = dialogtest::Shown(driver, preview.GetSafeHwnd());
        EXPECT_EQ(pixels.size(), size_t(kSide * kSide));
        pixels.resize(kSide * kSide);
        return pixels;
    }
    static COLORREF At(const std::vector<COLORREF>& pixels, int x, int y)
    {
        return pixels[size_t(y) * kSide + x];
    }
    static void ExpectAt(const std::vector<COLORREF>& pixels, const std::vector<POINT>& points,
                         COLORREF color)
    {
        for (POINT pt : points) {
            SCOPED_TRACE("pixel " + std::to_string(pt.x) + ", " + std::to_string(pt.y));
            EXPECT_EQ(At(pixels, pt.x, pt.y), color);
        }
    }
    bool AllFace(const std::vector<COLORREF>& pixels) const
    {
        for (COLORREF c : pixels)
            if (c != face)
                return false;
        return true;
    }
    // Whether the colour is within tol of want in each channel.
    static bool Near(COLORREF c, COLORREF want, int tol)
    {
        return std::abs(GetRValue(c) - GetRValue(want)) <= tol
            && std::abs(GetGValue(c) - GetGValue(want)) <= tol
            && std::abs(GetBValue(c) - GetBValue(want)) <= tol;
    }
};

TEST(StaticBmpType, ExtensionsInTheirOrderUnderTheMask)
{
    struct Case {
        const char* path;
        int nMask;
        int nType;
    };
    const Case cases[] = {
        {"/p/a.bmp", 63, CStaticBmp::typeBmp},
        {"/p/A.BMP", 63, CStaticBmp::typeBmp},
        {"C:\\p\\photo.Jpg", 63, CStaticBmp::typeJpeg},
        {"/p/photo.jpeg", 63, 0},
        {"/p/a.gif", 63, CStaticBmp::typeGif},
        {"/p/a.emf", 63, CStaticBmp::typeEmf},
        {"/p/a.emf", 39, 0},
        {"/p/a.wmf", 31, CStaticBmp::typeWmf},
        {"/p/a.png", 31, 0},
        {"/p/a.png", 39, CStaticBmp::typePng},
        {"/p/a.tif", 63, 0},
        {"/p/a.tif", 255, CStaticBmp::typeTiff},
        {"/p/a.TIFF", 255, CStaticBmp::typeTiff},
        {"/p/a.tga", 255, CStaticBmp::typeTga},
        {"/p/a.bmp.txt", 255, 0},
        {"/p.bmp/readme", 255, 0},
        {"/p/noextension", 255, 0},
        {"", 255, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " mask " + std::to_string(c.nMask));
        EXPECT_EQ(CStaticBmp::TypeFromPath(c.path, c.nMask), c.nType);
    }
}

TEST(StaticBmpFit, BitmapsCentredOrStretchedToTheLimitingSide)
{
    struct Case {
        const char* id;
        int w, h;
        CRect rcClient;
        CRect rcExpected;
        bool bStretch;
    };
    const Case cases[] = {
        {"smaller both ways: unscaled", 100, 50, {0, 0, 200, 200}, {50, 75, 150, 125}, false},
        {"wide: to the width", 400, 100, {0, 0, 200, 200}, {0, 75, 200, 125}, true},
        {"tall: to the height", 100, 400, {0, 0, 200, 200}, {75, 0, 125, 200}, true},
        {"as wide as the client", 200, 50, {0, 0, 200, 200}, {0, 75, 200, 125}, true},
        {"square into a wide client", 300, 300, {0, 0, 400, 200}, {100, 0, 300, 200}, true},
        {"client not at the origin", 10, 10, {20, 30, 60, 50}, {35, 35, 45, 45}, false},
        {"integer width", 3, 7, {0, 0, 10, 5}, {4, 0, 6, 5}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        bool bStretch = !c.bStretch;
        EXPECT_EQ(CStaticBmp::FitBitmap(c.w, c.h, c.rcClient, bStretch), c.rcExpected);
        EXPECT_EQ(bStretch, c.bStretch);
    }
}

TEST(StaticBmpFit, MetafilesScaledIntoTheInsetClient)
{
    struct Case {
        const char* id;
        CRect rcPicture;
        CRect rcExpected;
    };
    // The client is 202 × 202, inset to (1, 1, 201, 201).
    const Case cases[] = {
        {"wide picture scaled up", {0, 0, 100, 50}, {1, 51, 201, 151}},
        {"tall picture scaled down", {0, 0, 400, 800}, {51, 1, 151, 201}},
        {"offset picture keeps only its size", {50, 50, 150, 150}, {1, 1, 201, 201}},
        {"no width: the whole inset area", {0, 0, 0, 50}, {1, 1, 201, 201}},
        {"no picture at all", {0, 0, 0, 0}, {1, 1, 201, 201}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(CStaticBmp::FitMetafile(c.rcPicture, CRect(0, 0, 202, 202)), c.rcExpected);
    }
    EXPECT_EQ(CStaticBmp::FitMetafile(CRect(0, 0, 10, 10), CRect(0, 0, 2, 2)), CRect(1, 1, 1, 1));
}

// The raster kinds show the 20 × 10 halves unscaled in the middle: (90, 95)
// to (110, 105). The BMP's pixels lie after a gap, which must not show.
TEST_F(StaticBmpTest, RasterFilesShowTheirPixelsCentred)
{
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        int nTolerance;
    };
    const Case cases[] = {
        {"gap.bmp", [](const std::string& p) { testenv::WriteFile(p, HalvesBmp(6)); }, 0},
        {"halves.gif", [](const std::string& p) { SaveHalvesImage(p, true); }, 0},
        {"halves.jpg", [](const std::string& p) { SaveHalvesImage(p, false); }, 60},
        {"halves.png", [](const std::string& p) { SaveHalvesPng(p); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir + "/" + c.name;
        c.make(path);
        const std::vector<COLORREF> px = ShowFile(path);
        // Inside, a column away from the halves' edges (JPEG blurs them).
        for (int y = 95; y < 105; ++y) {
            for (int x : {90, 91, 96, 103, 108, 109}) {
                SCOPED_TRACE("pixel " + std::to_string(x) + ", " + std::to_string(y));
                ASSERT_TRUE(Near(At(px, x, y), x < 100 ? kRed : kBlue, c.nTolerance));
            }
        }
        ExpectAt(px, {{89, 95}, {110, 100}, {100, 94}, {100, 105}, {0, 0}, {199, 199}}, face);
    }
}

// The metafile kinds. The 1 × 0.5 inch frame is 96 × 48 screen pixels (96
// dpi): scaled to the inset width, 198 × 99 or so, centred vertically. A WMF
// without the placeable header fills the whole inset area; with one, its
// bounding box (200 × 100) gives the proportions.
TEST_F(StaticBmpTest, MetafilesFillTheirFittedRectangles)
{
    const std::string emfPath = dir + "/green.emf";
    HENHMETAFILE hemf = RecordGreenFrame(emfPath.c_str());
    ASSERT_NE(hemf, nullptr);
    DeleteEnhMetaFile(hemf);
    const std::string wmf = GreenWmfBytes();
    ASSERT_GT(wmf.size(), 18u);

    const std::vector<POINT> halfHeightInside{{100, 100}, {3, 100}, {196, 100}, {100, 60}, {100, 140}};
    const std::vector<POINT> halfHeightOutside{{0, 100},  {199, 100}, {100, 10},
                                               {100, 40}, {100, 160}, {100, 190}};
    struct Case {
        const char* id;
        std::string path;
        std::vector<POINT> inside;
        std::vector<POINT> outside;
    };
    const Case cases[] = {
        {"enhanced", emfPath, halfHeightInside, halfHeightOutside},
        {"plain wmf",
         Write("plain.wmf", wmf),
         {{1, 1}, {198, 198}, {1, 198}, {100, 10}, {100, 100}},
         {{0, 0}, {199, 199}, {0, 100}, {100, 199}}},
        {"placeable wmf", Write("placeable.wmf", Placeable(0, 0, 200, 100) + wmf), halfHeightInside,
         halfHeightOutside},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const std::vector<COLORREF> px = ShowFile(c.path);
        ExpectAt(px, c.inside, kGreen);
        ExpectAt(px, c.outside, face);
    }
}

// Every damaged or unreadable file shows the face and nothing else.
TEST_F(StaticBmpTest, DamagedFilesShowOnlyTheFace)
{
    const std::string bmp = HalvesBmp(0);
    std::string bareDib = bmp.substr(14);  // a valid picture without "BM"
    std::string offsetPastEnd = bmp;
    offsetPastEnd[10] = char(0xF0);
    offsetPastEnd[11] = char(0xFF);

    SaveHalvesPng(dir + "/whole.png");
    const std::string png = testenv::ReadFile(dir + "/whole.png");
    SaveHalvesImage(dir + "/whole.gif", true);
    const std::string gif = testenv::ReadFile(dir + "/whole.gif");
    SaveHalvesImage(dir + "/whole.jpg", false);
    const std::string jpg = testenv::ReadFile(dir + "/whole.jpg");
    HENHMETAFILE hemf = RecordGreenFrame((dir + "/whole.emf").c_str());
    ASSERT_NE(hemf, nullptr);
    DeleteEnhMetaFile(hemf);
    const std::string emf = testenv::ReadFile(dir + "/whole.emf");
    const std::string wmf = GreenWmfBytes();
    // The size field (in words) claims four more bytes than the file has.
    std::string wmfLonger = wmf;
    const uint32_t words = bytetest::Le32At(wmf, 6) + 2;
    for (int i = 0; i < 4; ++i)
        wmfLonger[6 + i] = char((words >> (8 * i)) & 0xFF);
    std::string wmfType3 = wmf;
    wmfType3[0] = 3;

    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"bare-dib.bmp", bareDib},
        {"cut.bmp", bmp.substr(0, bmp.size() - 30)},
        {"offset-past-end.bmp", offsetPastEnd},
        {"header-only.bmp", bmp.substr(0, 20)},
        {"cut.png", png.substr(0, png.size() / 2)},
        {"text.png", "not a picture"},
        {"cut.gif", gif.substr(0, 20)},
        {"text.gif", "not a picture"},
        {"cut.jpg", jpg.substr(0, 100)},
        {"text.jpg", "not a picture"},
        {"cut.emf", emf.substr(0, emf.size() - 8)},
        {"text.emf", "not a picture"},
        {"longer.wmf", wmfLonger},
        {"placeable-longer.wmf", Placeable(0, 0, 200, 100) + wmfLonger},
        {"type3.wmf", wmfType3},
        {"placeable-only.wmf", Placeable(0, 0, 200, 100)},
        {"short.wmf", wmf.substr(0, 10)},
        {"empty.bmp", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(AllFace(ShowFile(Write(c.name, c.bytes))));
    }
    // Missing files, a folder, and kinds the control does not read.
    testenv::WriteFile(dir + "/a.tif", "II*\0");
    const std::string folder = dir + "/folder.bmp";
    std::filesystem::create_directory(folder);
    for (const std::string& path : {dir + "/missing.bmp", folder, dir + "/a.tif", dir + "/a.tga"}) {
        SCOPED_TRACE(path);
        EXPECT_TRUE(AllFace(ShowFile(path)));
    }
}

// A type outside the caller's mask says so in the middle of the face.
TEST_F(StaticBmpTest, TypeZeroSaysPreviewNotAvailable)
{
    preview.SetPath((dir + "/a.tif").c_str(), 0);
    const std::vector<COLORREF> px = Repaint();
    int nInk = 0, nInkOutside = 0;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            if (At(px, x, y) == face)
                continue;
            ++(y >= 85 && y < 115 ? nInk : nInkOutside);
        }
    }
    EXPECT_GT(nInk, 0);
    EXPECT_EQ(nInkOutside, 0);
}

// Bitmap mode: the bitmap handed over, fitted and shown at once; a new one
// replaces it; the show switch empties and restores the preview.
TEST_F(StaticBmpTest, BitmapModeAndTheShowSwitch)
{
    const auto makeBitmap = [](int w, int h, COLORREF c) {
        auto* pBitmap = new CBitmap;
        CDC screen;
        screen.CreateCompatibleDC(nullptr);
        pBitmap->CreateBitmap(w, h, 1, 32, nullptr);
        CBitmap* pOld = screen.SelectObject(pBitmap);
        screen.FillSolidRect(0, 0, w, h, c);
        screen.SelectObject(pOld);
        return pBitmap;
    };
    EXPECT_TRUE(AllFace(Repaint()));

    // Each bitmap handed over shows without the caller repainting.
    preview.SetBitmap(makeBitmap(100, 50, kRed));
    std::vector<COLORREF> px = dialogtest::Shown(driver, preview.GetSafeHwnd());
    ASSERT_EQ(px.size(), size_t(kSide * kSide));
    EXPECT_EQ(At(px, 50, 75), kRed);
    EXPECT_EQ(At(px, 149, 124), kRed);
    EXPECT_EQ(At(px, 49, 75), face);
    EXPECT_EQ(At(px, 150, 124), face);
    EXPECT_EQ(At(px, 50, 74), face);

    preview.SetBitmap(makeBitmap(400, 100, kBlue));
    px = dialogtest::Shown(driver, preview.GetSafeHwnd());
    ASSERT_EQ(px.size(), size_t(kSide * kSide));
    EXPECT_EQ(At(px, 0, 75), kBlue);
    EXPECT_EQ(At(px, 199, 124), kBlue);
    EXPECT_EQ(At(px, 0, 74), face);
    EXPECT_EQ(At(px, 199, 125), face);

    preview.SetShow(0);
    EXPECT_TRUE(AllFace(Repaint()));
    preview.SetShow(1);
    EXPECT_EQ(At(Repaint(), 100, 100), kBlue);

    // A file's path takes over from the bitmap; an empty one gives it back.
    px = ShowFile(Write("gap.bmp", HalvesBmp(6)));
    EXPECT_EQ(At(px, 100, 100), kBlue);
    EXPECT_EQ(At(px, 95, 100), kRed);
    EXPECT_EQ(At(px, 100, 80), face);
    preview.SetPath("", -1);
    EXPECT_EQ(At(Repaint(), 100, 80), kBlue);
    preview.SetBitmap(nullptr);
    EXPECT_TRUE(AllFace(Repaint()));
}

}  // namespace
