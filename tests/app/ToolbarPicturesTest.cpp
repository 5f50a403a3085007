// The toolbars' pictures in the program's resources: each of the seven
// main-frame toolbars' bitmaps holds one 16 x 15 image per button of its
// table (separators have none), the Arrange button's alternatives one per
// arrange style, the in-place frame's strips and drop-down alternatives
// likewise, and the owner-drawn toolbar's arrow and grips have the
// sizes it copies. No image is empty or a copy of another of its strip.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/host/TestDriver.h"
#include "platform/mfc/GdiObject.h"
#include "platform/user/ImageList.h"
#include "resources/KestravIds.h"
#include "tests/support/PixelCanvas.h"

namespace {

struct Strip {
    const char* id;
    UINT nIDBitmap;
    std::vector<UINT> buttons;  // the toolbar's table; 0 a separator
};

const Strip kStrips[] = {
    {"Main",
     IDB_TOOLBAR_MAIN,
     {57600, 57601, 57603, 0, 57607, 57609, 0, 57635, 57634, 57637, 0, 57643, 57644, 0, 32852}},
    {"Drawing Tools",
     IDB_TOOLBAR_DRAWING,
     {32774, 32778, 33027, 0, 32777, 32787, 32788, 32789, 32790, 32791, 0, 32823, 33214, 32824, 0, 1189}},
    {"Zoom", IDB_TOOLBAR_ZOOM, {0, 0, 32799, 32813, 32815}},
    {"Line and Fill", IDB_TOOLBAR_LINE_FILL, {32899, 32900, 32901, 32896, 0, 32786, 32902, 32854}},
    {"Text",
     IDB_TOOLBAR_TEXT,
     {0, 0, 1173, 1174, 1175, 1249, 1176, 1177, 1178, 0, 1179, 1180, 1181, 0, 1183, 1184, 1185}},
    {"Additional Tools",
     IDB_TOOLBAR_ADDITIONAL,
     {32841, 33215, 0, 32792, 32793, 32784, 32785, 0, 32843, 32927, 32847}},
    {"Orbita Tools", IDB_TOOLBAR_ORBITA, {1237, 1239, 1244, 0, 33283, 33294, 34806, 35145, 34819, 33295}},
    {"Arrange styles", IDB_ARRANGE_STYLES, {33295, 33297, 33296, 33298, 33299}},
    // The in-place frame's standard, drawing and text toolbars (controls
    // and labels take separators' room) and its drop-downs' alternatives.
    {"In-place standard",
     IDB_INPLACE_STANDARD,
     {57600, 57601, 57603, 0,    57607, 57609, 0,     57635, 57634, 57637, 0,     57643,
      57644, 0,     32852, 0,    32774, 32778, 0,     32777, 32787, 32788, 32789, 32790,
      32791, 0,     32823, 1189, 0,     0,     32799, 32813, 32815, 0,     0,     0}},
    {"In-place drawing",
     IDB_INPLACE_DRAWING,
     {0,     32899, 32900, 32901, 32896, 0,     0,     32786, 32902, 32854, 0, 32862, 32869, 32991, 0,
      32841, 33158, 0,     32792, 32793, 32784, 32785, 0,     32843, 33159, 0, 32845, 32847, 0}},
    {"In-place text",
     IDB_INPLACE_TEXT,
     {0, 0, 0, 1173, 1174, 1175, 1176, 1177, 1178, 0, 1179, 1180, 1181, 0, 1183, 1184, 1185, 0}},
    {"Align Figures", IDB_INPLACE_ALIGN, {32863, 32864, 32865, 32866, 32867, 32868}},
    {"Distribute", IDB_INPLACE_DISTRIBUTE, {32870, 32871, 32872, 32873, 32874, 32875, 32876, 32877}},
    {"Make Same", IDB_INPLACE_MAKE_SAME, {33002, 33000, 33001}},
    {"Connector", IDB_INPLACE_CONNECTOR, {32823, 32824}},
    {"Edit Text", IDB_INPLACE_EDIT_TEXT, {1189, 1190}},
};

constexpr COLORREF kTransparent = RGB(0xC0, 0xC0, 0xC0);

TEST(ToolbarPictures, EveryToolbarBitmapHoldsOne16By15ImagePerButton)
{
    platform::CTestDriver driver;
    for (const Strip& strip : kStrips) {
        SCOPED_TRACE(strip.id);
        int nButtons = 0;
        for (UINT nID : strip.buttons)
            nButtons += nID != 0 ? 1 : 0;
        CBitmap bitmap;
        ASSERT_TRUE(bitmap.LoadBitmap(strip.nIDBitmap));
        BITMAP bm{};
        ASSERT_NE(bitmap.GetObject(sizeof(bm), &bm), 0);
        EXPECT_EQ(bm.bmWidth, 16 * nButtons) << "a strip as wide as its images";
        EXPECT_EQ(bm.bmHeight, 15);

        HIMAGELIST hImages =
            ImageList_LoadBitmap(nullptr, MAKEINTRESOURCE(strip.nIDBitmap), 16, 1, kTransparent);
        ASSERT_NE(hImages, nullptr);
        EXPECT_EQ(ImageList_GetImageCount(hImages), nButtons);
        int cx = 0;
        int cy = 0;
        ASSERT_TRUE(ImageList_GetIconSize(hImages, &cx, &cy));
        EXPECT_EQ(cx, 16);
        EXPECT_EQ(cy, 15);

        // Drawn over white, each image shows something, and differs from
        // every other image of its strip.
        std::set<std::vector<COLORREF>> seen;
        for (int i = 0; i < ImageList_GetImageCount(hImages); ++i) {
            pixeltest::PixelCanvas canvas(16, 15);
            ImageList_Draw(hImages, i, canvas.m_hdc, 0, 0, ILD_TRANSPARENT);
            EXPECT_GT(canvas.PixelsNot(pixeltest::kWhite).size(), 10u) << "image " << i;
            EXPECT_TRUE(seen.insert(canvas.Pixels()).second) << "image " << i << " repeats an earlier one";
        }
        ImageList_Destroy(hImages);
    }
}

TEST(ToolbarPictures, TheOwnerDrawnToolbarsArrowAndGripsHaveTheSizesItCopies)
{
    platform::CTestDriver driver;
    struct Case {
        const char* id;
        UINT nIDBitmap;
        int cx;
        int cy;
    };
    const Case cases[] = {
        {"arrow: mask and picture", IDB_TOOLBAR_DROP_ARROW, 18, 15},
        {"grip", IDB_TOOLBAR_GRIP, 6, 19},
        {"rolled-up grip", IDB_TOOLBAR_ROLLED_GRIP, 25, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CBitmap bitmap;
        ASSERT_TRUE(bitmap.LoadBitmap(c.nIDBitmap));
        BITMAP bm{};
        ASSERT_NE(bitmap.GetObject(sizeof(bm), &bm), 0);
        EXPECT_EQ(bm.bmWidth, c.cx);
        EXPECT_EQ(bm.bmHeight, c.cy);
    }

    // The arrow is drawn with its mask ANDed and its picture ORed: the mask
    // is black exactly where the picture's arrow is, the picture black all
    // over, so the arrow comes out black on any face.
    CBitmap arrow;
    ASSERT_TRUE(arrow.LoadBitmap(IDB_TOOLBAR_DROP_ARROW));
    int nArrow = 0;
    for (int y = 0; y < 15; ++y) {
        for (int x = 0; x < 9; ++x) {
            const COLORREF mask = pixeltest::BitmapPixel(arrow, x, y);
            EXPECT_TRUE(mask == RGB(0, 0, 0) || mask == RGB(255, 255, 255));
            nArrow += mask == RGB(0, 0, 0) ? 1 : 0;
            EXPECT_EQ(pixeltest::BitmapPixel(arrow, x + 9, y), RGB(0, 0, 0));
        }
    }
    EXPECT_EQ(nArrow, 5 + 3 + 1) << "a triangle five pixels wide";
}

}  // namespace
