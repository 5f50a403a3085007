// Image lists on pixels: adding with a mask bitmap or a mask colour, every
// drawing style over a known background, icons out of and into a list, the
// list's bookkeeping, and the class library's wrapper.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/mfc/DC.h"
#include "platform/mfc/GdiObject.h"
#include "platform/mfc/ImageList.h"
#include "platform/user/ImageList.h"
#include "platform/user/ResourcePictures.h"
#include "platform/user/SystemValues.h"
#include "platform/user/WindowTypes.h"
#include "tests/data/resources/TestResourceIds.h"
#include "tests/support/PixelCanvas.h"

namespace {

using pixeltest::PixelCanvas;

// Checks image lists by drawing each image onto a small canvas of known background and comparing
// the pixels with a model computed from Source. Source defines two images side by side, and the
// bitmap, the mask and the expectations follow that same layout, so a change to it must be carried
// into SourceMask by hand. Drawn yields the actual pixels and Expected the modelled ones. The
// later tests cover indexes, failing calls and who owns a list or icon.
constexpr int kCx = 4;
constexpr int kCy = 2;
constexpr COLORREF kMaskColor = RGB(255, 0, 255);
constexpr COLORREF kA = RGB(10, 20, 30);
constexpr COLORREF kB = RGB(200, 100, 50);
constexpr COLORREF kC = RGB(0, 128, 0);
constexpr COLORREF kBackground = RGB(255, 255, 0);
constexpr COLORREF kListBk = RGB(0, 0, 255);
constexpr COLORREF kBlend = RGB(1, 2, 3);

// Two 4 x 2 images side by side; the mask colour marks their transparent
// pixels.
COLORREF Source(int x, int y)
{
    static const COLORREF first[kCy][kCx] = {{kA, kMaskColor, kB, kMaskColor}, {kMaskColor, kA, kA, kB}};
    if (x < kCx)
        return first[y][x];
    // Image 1 is kC throughout except its bottom right pixel: x = 2 * 4 - 1 = 7, y = 1.
    return x == 2 * kCx - 1 && y == 1 ? kMaskColor : kC;
}

HBITMAP SourceBitmap()
{
    return pixeltest::PaintedBitmap(2 * kCx, kCy, Source);
}

// The mask of SourceBitmap as a monochrome bitmap (rows of 16-bit words).
HBITMAP SourceMask()
{
    // A set bit marks a transparent pixel, leftmost pixel in the highest bit. Row 0 is 0x50 =
    // 01010000, so x = 1 and 3; row 1 is 0x81 = 10000001, so x = 0 and 7, the places where Source
    // gives kMaskColor. The second byte of each row only pads it to 16 bits.
    const BYTE bits[] = {0x50, 0x00, 0x81, 0x00};
    return CreateBitmap(2 * kCx, kCy, 1, 1, bits);
}

bool Transparent(int image, int x, int y)
{
    // Turns image coordinates into bitmap coordinates: image 1 at (3, 1) looks at Source(7, 1),
    // which is transparent.
    return Source(image * kCx + x, y) == kMaskColor;
}

// What image `image` drawn at (0, 0) over kBackground leaves at (x, y).
using Expect = std::function<COLORREF(int image, int x, int y)>;

COLORREF ThroughMask(int image, int x, int y)
{
    return Transparent(image, x, y) ? kBackground : Source(image * kCx + x, y);
}

// Each call starts from a fresh canvas, so nothing left by an earlier drawing can show through the
// transparent pixels.
std::vector<COLORREF> Drawn(const std::function<void(HDC)>& draw)
{
    PixelCanvas canvas(kCx, kCy);
    canvas.Clear(kBackground);
    draw(canvas.m_hdc);
    return canvas.Pixels();
}

std::vector<COLORREF> Expected(int image, const Expect& expect)
{
    std::vector<COLORREF> pixels;
    // Goes row by row from the top; this order has to match that of PixelCanvas::Pixels, because
    // the two vectors are compared element by element.
    for (int y = 0; y < kCy; ++y)
        for (int x = 0; x < kCx; ++x)
            pixels.push_back(expect(image, x, y));
    return pixels;
}

// The 8-pixel-wide bitmap is cut into two images of 4, and the call returns the index of the
// first, 0. The caller destroys the list. The check is an EXPECT because ASSERT macros can't be
// used in a function that returns a value.
HIMAGELIST MaskedList()
{
    HIMAGELIST himl = ImageList_Create(kCx, kCy, ILC_COLOR8 | ILC_MASK, 2, 1);
    HBITMAP hbm = SourceBitmap();
    EXPECT_EQ(ImageList_AddMasked(himl, hbm, kMaskColor), 0);
    DeleteObject(hbm);
    return himl;
}

TEST(ImageList, EveryStyleDrawsItsPixels)
{
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    struct Case {
        const char* id;
        UINT style;
        COLORREF listBk;
        COLORREF rgbBk;
        COLORREF rgbFg;
        Expect expect;
    };
    const Case cases[] = {
        {"normal without a background draws through the mask", ILD_NORMAL, CLR_NONE, CLR_DEFAULT, CLR_DEFAULT,
         ThroughMask},
        {"normal over the list's background", ILD_NORMAL, kListBk, CLR_DEFAULT, CLR_DEFAULT,
         [](int i, int x, int y) { return Transparent(i, x, y) ? kListBk : Source(i * kCx + x, y); }},
        {"normal with no background asked for", ILD_NORMAL, kListBk, CLR_NONE, CLR_DEFAULT, ThroughMask},
        {"transparent ignores the background", ILD_TRANSPARENT, kListBk, CLR_DEFAULT, CLR_DEFAULT,
         ThroughMask},
        {"the mask alone", ILD_MASK, CLR_NONE, CLR_DEFAULT, CLR_DEFAULT,
         [](int i, int x, int y) { return Transparent(i, x, y) ? RGB(255, 255, 255) : RGB(0, 0, 0); }},
        {"selected dithers half the pixels with the highlight", ILD_SELECTED, CLR_NONE, CLR_DEFAULT,
         CLR_DEFAULT,
         [highlight](int i, int x, int y) {
             // The pattern is a checkerboard that skips transparent pixels. In image 0 it hits (0,
             // 0), (2, 0), (1, 1) and (3, 1), so of the five opaque pixels only (2, 1) keeps its
             // own colour, kA.
             return !Transparent(i, x, y) && (x + y) % 2 == 0 ? highlight : ThroughMask(i, x, y);
         }},
        {"focus dithers a quarter with the colour given", ILD_FOCUS, CLR_NONE, CLR_DEFAULT, kBlend,
         [](int i, int x, int y) {
             // Only pixels with both coordinates even are blended: (0, 0) and (2, 0), two of the
             // eight. Row 1 stays as it is.
             return !Transparent(i, x, y) && x % 2 == 0 && y % 2 == 0 ? kBlend : ThroughMask(i, x, y);
         }},
    };
    HIMAGELIST himl = MaskedList();
    ASSERT_EQ(ImageList_GetImageCount(himl), 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // All cases share one list, so the background is set every time; otherwise the colour of
        // the previous case would carry over.
        ImageList_SetBkColor(himl, c.listBk);
        for (int image = 0; image < 2; ++image) {
            SCOPED_TRACE(image);
            // The zero width and height ask for the whole image.
            EXPECT_EQ(Drawn([&](HDC hdc) {
                          ImageList_DrawEx(himl, image, hdc, 0, 0, 0, 0, c.rgbBk, c.rgbFg, c.style);
                      }),
                      Expected(image, c.expect));
        }
    }
    EXPECT_TRUE(ImageList_Destroy(himl));
}

TEST(ImageList, MaskBitmapAndMaskColourGiveTheSameImages)
{
    HIMAGELIST byColour = MaskedList();
    HIMAGELIST byBitmap = ImageList_Create(kCx, kCy, ILC_COLOR8 | ILC_MASK, 2, 1);
    HBITMAP hbm = SourceBitmap();
    HBITMAP mask = SourceMask();
    EXPECT_EQ(ImageList_Add(byBitmap, hbm, mask), 0);
    // The caller's bitmap keeps its mask-coloured pixels; the list's copy
    // holds them as black, so that it can be drawn through the mask.
    EXPECT_EQ(pixeltest::BitmapPixel(hbm, 1, 0), kMaskColor);
    for (HIMAGELIST himl : {byColour, byBitmap}) {
        IMAGEINFO info{};
        // The bitmaps in info are the list's own, so the test reads them and doesn't delete them.
        ASSERT_TRUE(ImageList_GetImageInfo(himl, 0, &info));
        EXPECT_EQ(info.rcImage.right, kCx);
        // (1, 0) is transparent in image 0 and (0, 0) is opaque, so one pixel must be blackened
        // and the other kept, whichever way the mask was given.
        EXPECT_EQ(pixeltest::BitmapPixel(info.hbmImage, 1, 0), RGB(0, 0, 0));
        EXPECT_EQ(pixeltest::BitmapPixel(info.hbmImage, 0, 0), kA);
        for (int image = 0; image < 2; ++image)
            EXPECT_EQ(Drawn([&](HDC hdc) { ImageList_Draw(himl, image, hdc, 0, 0, ILD_TRANSPARENT); }),
                      Expected(image, ThroughMask));
    }
    DeleteObject(hbm);
    DeleteObject(mask);
    ImageList_Destroy(byColour);
    ImageList_Destroy(byBitmap);
}

TEST(ImageList, UnmaskedListDrawsEveryPixel)
{
    HIMAGELIST himl = ImageList_Create(kCx, kCy, ILC_COLOR8, 2, 1);
    HBITMAP hbm = SourceBitmap();
    // Without ILC_MASK the list has nowhere to keep transparency, so the mask colour stays an
    // ordinary colour.
    EXPECT_EQ(ImageList_AddMasked(himl, hbm, kMaskColor), 0);
    DeleteObject(hbm);
    for (UINT style : {ILD_NORMAL, ILD_TRANSPARENT}) {
        SCOPED_TRACE(style);
        // Image 1 has one mask-coloured pixel, (3, 1). It must come out as kMaskColor, even with
        // ILD_TRANSPARENT.
        EXPECT_EQ(Drawn([&](HDC hdc) { ImageList_Draw(himl, 1, hdc, 0, 0, style); }),
                  Expected(1, [](int i, int x, int y) { return Source(i * kCx + x, y); }));
    }
    ImageList_Destroy(himl);
}

TEST(ImageList, IconsComeOutAndGoBackIn)
{
    HIMAGELIST himl = MaskedList();
    HICON icon = ImageList_GetIcon(himl, 0, ILD_NORMAL);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(Drawn([&](HDC hdc) { DrawIcon(hdc, 0, 0, icon); }), Expected(0, ThroughMask));

    // The list holds images 0 and 1, so the added icon becomes 2.
    EXPECT_EQ(ImageList_AddIcon(himl, icon), 2);
    EXPECT_EQ(ImageList_ReplaceIcon(himl, 1, icon), 1);
    // Indexes now run from 0 to 2; replacing at 3 fails and doesn't append.
    EXPECT_EQ(ImageList_ReplaceIcon(himl, 3, icon), -1);
    // Both slots were filled from the icon of image 0, so both must show image 0 with its
    // transparent pixels intact.
    for (int image : {1, 2}) {
        SCOPED_TRACE(image);
        EXPECT_EQ(Drawn([&](HDC hdc) { ImageList_Draw(himl, image, hdc, 0, 0, ILD_TRANSPARENT); }),
                  Expected(0, ThroughMask));
    }
    DestroyIcon(icon);
    ImageList_Destroy(himl);
}

TEST(ImageList, AMonochromeIconGivesItsMaskAndItsImage)
{
    // The AND mask (rows 0-1) over the XOR image (rows 2-3), 4 pixels wide.
    const BYTE bits[] = {0xA0, 0, 0x00, 0, 0x50, 0, 0xC0, 0};
    // With no colour bitmap, the mask is twice the icon's height and holds both halves. The AND
    // rows are 1010 and 0000, the XOR rows 0101 and 1100.
    HBITMAP mask = CreateBitmap(kCx, 2 * kCy, 1, 1, bits);
    ICONINFO info{TRUE, 0, 0, mask, nullptr};
    HICON icon = CreateIconIndirect(&info);
    DeleteObject(mask);
    ASSERT_NE(icon, nullptr);
    HIMAGELIST himl = ImageList_Create(kCx, kCy, ILC_COLOR8 | ILC_MASK, 1, 1);
    ASSERT_EQ(ImageList_AddIcon(himl, icon), 0);
    const COLORREF white = RGB(255, 255, 255);
    const COLORREF black = RGB(0, 0, 0);
    // Each pixel is the background ANDed with the mask, then XORed with the image. In row 0, AND 1
    // with XOR 0 keeps the background and AND 0 with XOR 1 gives white; in row 1 the AND bits are
    // all 0, so 1100 gives white, white, black, black.
    const std::vector<COLORREF> expected = {kBackground, white, kBackground, white,
                                            white,       white, black,       black};
    EXPECT_EQ(Drawn([&](HDC hdc) { ImageList_Draw(himl, 0, hdc, 0, 0, ILD_TRANSPARENT); }), expected);
    EXPECT_EQ(Drawn([&](HDC hdc) { DrawIcon(hdc, 0, 0, icon); }), expected) << "as the icon draws itself";
    DestroyIcon(icon);
    ImageList_Destroy(himl);
}

TEST(ImageList, KeepsItsImagesInOrder)
{
    HIMAGELIST himl = MaskedList();
    HBITMAP hbm = SourceBitmap();
    // A part narrower than an image is dropped: 8 pixels make one 5-wide image.
    HIMAGELIST wide = ImageList_Create(5, kCy, ILC_MASK, 1, 1);
    EXPECT_EQ(ImageList_AddMasked(wide, hbm, kMaskColor), 0);
    EXPECT_EQ(ImageList_GetImageCount(wide), 1);
    HIMAGELIST tooWide = ImageList_Create(9, kCy, ILC_MASK, 1, 1);
    // Not even one 9-wide image fits into 8 pixels, so nothing is added and the result is -1
    // rather than an index.
    EXPECT_EQ(ImageList_AddMasked(tooWide, hbm, kMaskColor), -1);
    EXPECT_EQ(ImageList_GetImageCount(tooWide), 0);

    // Added images follow; removing one moves the later ones down.
    EXPECT_EQ(ImageList_AddMasked(himl, hbm, kMaskColor), 2);
    // The four images are source images 0, 1, 0, 1; without the first, three remain and index 0
    // shows source image 1.
    EXPECT_TRUE(ImageList_Remove(himl, 0));
    EXPECT_EQ(ImageList_GetImageCount(himl), 3);
    EXPECT_EQ(Drawn([&](HDC hdc) { ImageList_Draw(himl, 0, hdc, 0, 0, ILD_TRANSPARENT); }),
              Expected(1, ThroughMask));
    EXPECT_TRUE(ImageList_Replace(himl, 0, hbm, nullptr));
    EXPECT_EQ(Drawn([&](HDC hdc) { ImageList_Draw(himl, 0, hdc, 0, 0, ILD_TRANSPARENT); }),
              Expected(0, [](int i, int x, int y) { return Source(i * kCx + x, y); }))
        << "replaced without a mask: opaque";
    // Three images are left, so index 3 is just past the end for both calls.
    EXPECT_FALSE(ImageList_Replace(himl, 3, hbm, nullptr));
    EXPECT_FALSE(ImageList_Remove(himl, 3));
    // An index of -1 removes all images but leaves the list itself alive, so it can still be
    // destroyed below.
    EXPECT_TRUE(ImageList_Remove(himl, -1));
    EXPECT_EQ(ImageList_GetImageCount(himl), 0);
    PixelCanvas canvas(kCx, kCy);
    EXPECT_FALSE(ImageList_Draw(himl, 0, canvas.m_hdc, 0, 0, ILD_NORMAL));

    DeleteObject(hbm);
    for (HIMAGELIST list : {himl, wide, tooWide})
        EXPECT_TRUE(ImageList_Destroy(list));
    // A list that is gone fails every call.
    EXPECT_FALSE(ImageList_Destroy(himl));
    // The handle is not null but no longer names a list; the count is then 0, the same answer as
    // for an empty list.
    EXPECT_EQ(ImageList_GetImageCount(himl), 0);
    EXPECT_EQ(ImageList_GetIcon(himl, 0, 0), nullptr);
    EXPECT_EQ(ImageList_Create(0, kCy, ILC_MASK, 1, 1), nullptr);
}

TEST(ImageList, LoadsABitmapResourceCutIntoImages)
{
    HBITMAP source = LoadBitmap(nullptr, MAKEINTRESOURCE(IDB_TEST_24));  // 10 x 6
    ASSERT_NE(source, nullptr);
    // The top left pixel serves as the mask colour, so at least one pixel of image 0 is
    // transparent.
    const COLORREF mask = pixeltest::BitmapPixel(source, 0, 0);
    CImageList list;
    ASSERT_TRUE(list.Create(IDB_TEST_24, 3, 1, mask));
    EXPECT_FALSE(list.Create(IDB_TEST_24, 3, 1, mask)) << "the wrapper holds a list already";
    // 10 / 3 leaves three whole images, and the tenth column is dropped. The height of 6 comes
    // from the bitmap.
    ASSERT_EQ(list.GetImageCount(), 3);
    int cx = 0;
    int cy = 0;
    ASSERT_TRUE(ImageList_GetIconSize(list, &cx, &cy));
    EXPECT_EQ(cx, 3);
    EXPECT_EQ(cy, 6);

    PixelCanvas canvas(3, 6);
    for (int image = 0; image < 3; ++image) {
        SCOPED_TRACE(image);
        canvas.Clear(kBackground);
        ASSERT_TRUE(list.Draw(&canvas.m_dc, image, POINT{0, 0}, ILD_TRANSPARENT));
        for (int y = 0; y < 6; ++y) {
            for (int x = 0; x < 3; ++x) {
                // Image 2 at x = 2 reads column 2 * 3 + 2 = 8, the last one used.
                const COLORREF pixel = pixeltest::BitmapPixel(source, image * 3 + x, y);
                EXPECT_EQ(canvas.Pixel(x, y), pixel == mask ? kBackground : pixel) << x << "," << y;
            }
        }
    }
    DeleteObject(source);

    EXPECT_EQ(ImageList_LoadBitmap(nullptr, MAKEINTRESOURCE(1), 3, 1, CLR_NONE), nullptr);
    CImageList missing;
    EXPECT_FALSE(missing.Create(1u, 3, 1, CLR_NONE));
}

TEST(ImageList, WrapperOwnsItsListUntilDetached)
{
    HIMAGELIST himl = nullptr;
    {
        CImageList list;
        ASSERT_TRUE(list.Create(kCx, kCy, ILC_COLOR8 | ILC_MASK, 1, 1));
        CBitmap bitmap;
        // The CBitmap takes over the handle and deletes the bitmap at the end of the block.
        bitmap.Attach(SourceBitmap());
        EXPECT_EQ(list.Add(&bitmap, kMaskColor), 0);
        // The bitmap gave images 0 and 1, so the icon of image 1 goes back in as 2. The extracted
        // icon is the caller's to destroy.
        HICON icon = list.ExtractIcon(1);
        EXPECT_EQ(list.Add(icon), 2);
        DestroyIcon(icon);
        // Copies the handle without taking ownership, so that it can be tried after the wrapper is
        // gone.
        himl = list.GetSafeHandle();
    }
    EXPECT_EQ(ImageList_GetImageCount(himl), 0) << "destroyed with its wrapper";

    CImageList list;
    ASSERT_TRUE(list.Create(kCx, kCy, ILC_MASK, 1, 1));
    // Detach empties the wrapper and leaves the list alive, so DeleteImageList has nothing to
    // delete until Attach hands the list back.
    himl = list.Detach();
    EXPECT_EQ(list.GetSafeHandle(), nullptr);
    EXPECT_FALSE(list.DeleteImageList());
    EXPECT_TRUE(list.Attach(himl));
    EXPECT_TRUE(list.DeleteImageList());
    // Fails because DeleteImageList destroyed the list itself and didn't merely forget the handle.
    EXPECT_FALSE(ImageList_Destroy(himl));
}

}  // namespace
