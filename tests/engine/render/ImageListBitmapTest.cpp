// ImageListToBitmap: every image of a list side by side in one new bitmap,
// drawn through the masks over the list's background colour.
#include <gtest/gtest.h>

#include "engine/render/BitmapUtil.h"
#include "platform/mfc/GdiObject.h"
#include "platform/mfc/ImageList.h"
#include "platform/mfc/Wnd.h"
#include "tests/support/PixelCanvas.h"
#include "tests/support/TestWindow.h"

namespace {

constexpr COLORREF kMask = RGB(192, 192, 192);

// Three 3 x 2 images: image k is the colour k + 1 in red, with a
// transparent pixel at column k of the top row.
COLORREF Strip(int x, int y)
{
    const int image = x / 3;
    return y == 0 && x % 3 == image ? kMask : RGB(50 * (image + 1), 7, 9);
}

void FillList(CImageList& list)
{
    ASSERT_TRUE(list.Create(3, 2, ILC_COLOR8 | ILC_MASK, 3, 1));
    CBitmap bitmap;
    bitmap.Attach(pixeltest::PaintedBitmap(9, 2, Strip));
    ASSERT_EQ(list.Add(&bitmap, kMask), 0);
}

TEST(ImageListToBitmap, DrawsTheImagesSideBySide)
{
    struct Case {
        const char* id;
        COLORREF listBk;
        COLORREF transparent;  // what the masked pixels show
        bool bWindow;
    };
    const Case cases[] = {
        {"no background: the new bitmap's black, the screen's DC", CLR_NONE, RGB(0, 0, 0), false},
        {"the list's background, a window's DC", RGB(0, 0, 255), RGB(0, 0, 255), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CImageList list;
        FillList(list);
        list.SetBkColor(c.listBk);
        CWnd wnd;
        if (c.bWindow)
            wnd.Attach(testenv::TestWindow("image list strip"));
        CBitmap bitmap;
        ASSERT_TRUE(ImageListToBitmap(&list, c.bWindow ? &wnd : nullptr, &bitmap));
        BITMAP bm{};
        bitmap.GetBitmap(&bm);
        EXPECT_EQ(bm.bmWidth, 9);
        EXPECT_EQ(bm.bmHeight, 2);
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 9; ++x) {
                const COLORREF expected = Strip(x, y) == kMask ? c.transparent : Strip(x, y);
                EXPECT_EQ(pixeltest::BitmapPixel(bitmap, x, y), expected) << x << "," << y;
            }
        }
        wnd.Detach();
    }
    testenv::DestroyTestWindows();
}

TEST(ImageListToBitmap, RefusesWhatItCannotFill)
{
    CImageList empty;
    ASSERT_TRUE(empty.Create(3, 2, ILC_MASK, 1, 1));
    CBitmap bitmap;
    EXPECT_FALSE(ImageListToBitmap(&empty, nullptr, &bitmap));
    EXPECT_EQ(bitmap.GetSafeHandle(), nullptr);

    CImageList list;
    FillList(list);
    CBitmap held;
    held.Attach(pixeltest::PaintedBitmap(1, 1, [](int, int) { return RGB(1, 2, 3); }));
    EXPECT_FALSE(ImageListToBitmap(&list, nullptr, &held)) << "the bitmap object holds one already";
    EXPECT_EQ(pixeltest::BitmapPixel(held, 0, 0), RGB(1, 2, 3));
    EXPECT_FALSE(ImageListToBitmap(nullptr, nullptr, &bitmap));
}

}  // namespace
