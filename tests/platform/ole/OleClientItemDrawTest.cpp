// Client items drawn: the cached picture stretched onto the rectangle, a
// frame with the type name when there is no picture, and a package's icon
// with its file name.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "platform/ole/Clipboard.h"
#include "platform/ole/OleClientItem.h"
#include "platform/ole/OleDataObject.h"
#include "tests/platform/ole/ItemFixture.h"
#include "tests/support/PixelCanvas.h"
#include "tests/support/TestEnv.h"

using namespace itemtest;
using pixeltest::kWhite;
using pixeltest::PixelCanvas;

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);

// Offers native data and an object descriptor but no picture format, so the item has a type name
// to show and GetCachedPicture stays null.
void EmbedNamed(COleClientItem& item, const char* pszName)
{
    CreateFromSource(item, [&](COleDataSource* s) {
        s->CacheGlobalData(EmbedSource(), Block("n"));
        s->CacheGlobalData(ObjectDescriptor(), Block(Descriptor(pszName, 1000, 1000)));
    });
}

// Non-white pixels inside a rectangle of the canvas.
int InkIn(const PixelCanvas& canvas, const RECT& rc)
{
    // The right and bottom edges are exclusive, as in GDI: {0, 0, 200, 9} covers rows 0 to 8, and
    // an empty rectangle counts 0.
    int n = 0;
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x)
            n += canvas.Pixel(x, y) != kWhite;
    return n;
}

}  // namespace

TEST(OleClientItemDraw, ThePictureFillsTheRectangle)
{
    COleClientItem item;
    CreateFromSource(item, [](COleDataSource* s) {
        STGMEDIUM medium{};
        medium.tymed = TYMED_ENHMF;
        medium.hEnhMetaFile = RedPicture();
        s->CacheData(CF_ENHMETAFILE, &medium);
    });
    PixelCanvas canvas(200, 100);
    const RECT rc = {20, 10, 120, 60};
    ASSERT_TRUE(item.Draw(&canvas.m_dc, &rc));
    // The rectangle covers columns 20 to 119 and rows 10 to 59. The inner points lie two pixels in
    // from two opposite corners and the outer ones at least five pixels off an edge, so a rounding
    // difference at the border does not matter.
    const struct {
        const char* id;
        int x, y;
        COLORREF color;
    } points[] = {{"inside, top left", 22, 12, kRed}, {"inside, bottom right", 117, 57, kRed},
                  {"middle", 70, 35, kRed},           {"left of it", 15, 35, kWhite},
                  {"below it", 70, 65, kWhite},       {"right of it", 125, 35, kWhite}};
    for (const auto& p : points) {
        SCOPED_TRACE(p.id);
        EXPECT_EQ(canvas.Pixel(p.x, p.y), p.color) << canvas.Picture();
    }
    // Left equals right, so the width is zero and Draw has to report that it drew nothing.
    const RECT empty = {20, 10, 20, 60};
    EXPECT_FALSE(item.Draw(&canvas.m_dc, &empty));
}

TEST(OleClientItemDraw, WithoutAPictureAFrameShowsTheTypeName)
{
    COleClientItem sketch, chart;
    EmbedNamed(sketch, "Sketch");
    EmbedNamed(chart, "Chart Object");
    // With a cached picture Draw would take the other path, and the frame checks below would mean
    // nothing.
    ASSERT_EQ(sketch.GetCachedPicture(), nullptr);
    const RECT rc = {10, 10, 190, 90};
    PixelCanvas a(200, 100), b(200, 100);
    ASSERT_TRUE(sketch.Draw(&a.m_dc, &rc));
    ASSERT_TRUE(chart.Draw(&b.m_dc, &rc));
    // The bottom and right edges are exclusive, so the frame's last row is 89 and its last column
    // 189, not 90 and 190.
    const struct {
        const char* id;
        int x, y;
    } frame[] = {{"top", 100, 10}, {"bottom", 100, 89}, {"left", 10, 50}, {"right", 189, 50}};
    for (const auto& p : frame) {
        SCOPED_TRACE(p.id);
        EXPECT_NE(a.Pixel(p.x, p.y), kWhite) << a.Picture();
    }
    // The name is written inside the frame: different names, different ink.
    const RECT inside = {12, 12, 188, 88};
    EXPECT_GT(InkIn(a, inside), 0) << a.Picture();
    // Both items are drawn into the same rectangle on canvases of one size, so a different pixel
    // count comes from the name.
    EXPECT_NE(a.PixelsNot(kWhite), b.PixelsNot(kWhite));
    EXPECT_EQ(InkIn(a, RECT{0, 0, 200, 9}), 0);
}

TEST(OleClientItemDraw, APackageIsAnIconWithItsName)
{
    const std::string folder = testenv::MakeTempDir("items-draw");
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // its path is dropped.
    std::ofstream(folder + "/a.txt") << "a";
    std::ofstream(folder + "/longer-name.txt") << "b";
    COleClientItem shortName, longName;
    CreateFromSource(shortName, [&](COleDataSource* s) {
        s->CacheGlobalData(CF_HDROP, Block(DropFiles({folder + "/a.txt"}, false)));
    });
    CreateFromSource(longName, [&](COleDataSource* s) {
        s->CacheGlobalData(CF_HDROP, Block(DropFiles({folder + "/longer-name.txt"}, false)));
    });
    SIZE a{}, b{};
    ASSERT_TRUE(shortName.GetIconicExtent(&a));
    ASSERT_TRUE(longName.GetIconicExtent(&b));
    EXPECT_GT(b.cx, a.cx);  // room for the name
    // Drawn at its own size (96 dpi: HIMETRIC / 26.46).
    PixelCanvas canvas(300, 80);
    // HIMETRIC has 2540 units to the inch. Multiplying before dividing keeps the precision: 1000
    // units give 96000 / 2540 = 37 pixels, while 1000 / 2540 would already be 0.
    const RECT rc = {0, 0, b.cx * 96 / 2540, b.cy * 96 / 2540};
    ASSERT_TRUE(longName.Draw(&canvas.m_dc, &rc));
    const int mid = rc.right / 2;
    // A box 28 pixels wide and 36 high around the middle. Over 20 inked pixels out of 1008 is
    // enough for an outline, and the name is looked for from row 40 down, so neither check can be
    // met by the other's ink.
    EXPECT_GT(InkIn(canvas, RECT{mid - 14, 2, mid + 14, 38}), 20) << canvas.Picture();   // the page
    EXPECT_GT(InkIn(canvas, RECT{0, 40, rc.right, rc.bottom}), 10) << canvas.Picture();  // the name
    EXPECT_EQ(canvas.Pixel(mid, 20), kWhite);  // the page is white inside
}
